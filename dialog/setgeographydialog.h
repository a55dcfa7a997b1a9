#pragma once
// The geographic reference of the line: projected coordinates of the first
// and last geophone and the EPSG code of their reference system. OK checks
// the texts and refuses, with a message, what is not a number or not a known
// code.

#include <QDialog>

#include <QString>

namespace Ui {
class setGeographyDialog;
}

class setGeographyDialog : public QDialog {
    Q_OBJECT

public:
    static const char* const EpsgListUrl;

    explicit setGeographyDialog(QWidget* parent = nullptr);
    ~setGeographyDialog() override;

    void setValues(double eastFirst, double eastLast, double northFirst, double northLast, unsigned epsg);

    // Reads the five texts; an empty text when they are valid, otherwise the
    // reason. A coordinate may use a decimal point or a single decimal comma;
    // the code must name a projected or geographic system that can be
    // transformed to WGS 84.
    static QString parseValues(const QString& eastFirst, const QString& eastLast, const QString& northFirst,
                               const QString& northLast, const QString& epsg, double out[4], unsigned* code);

    double eastFirst = 0.0;
    double eastLast = 0.0;
    double northFirst = 0.0;
    double northLast = 0.0;
    unsigned epsg = 0;

    Ui::setGeographyDialog* ui;

public slots:
    void on_buttonBox_accepted();
};
