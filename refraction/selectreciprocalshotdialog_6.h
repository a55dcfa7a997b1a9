#pragma once
// Modal choice of the direct and reverse shot of a refractor, asked by the
// GRM run when the automatic search finds none. Both lists offer the shots
// taken into the interpretation; an item's data is its shot index.

#include <QDialog>

class QComboBox;
class QLabel;
class TomoDocument;
class refractionDataStructure;

class SelectReciprocalShotDialog_6 : public QDialog {
    Q_OBJECT
public:
    SelectReciprocalShotDialog_6(TomoDocument* doc, refractionDataStructure* data, const QString& message,
                                 QWidget* parent = nullptr);
    // The same with shots `direct` and `reverse` preselected.
    SelectReciprocalShotDialog_6(TomoDocument* doc, refractionDataStructure* data, const QString& message, int direct,
                                 int reverse, QWidget* parent = nullptr);
    ~SelectReciprocalShotDialog_6() override;

    QComboBox* directBox() const { return directComboBox; }
    QComboBox* reverseBox() const { return reverseComboBox; }
    QString message() const;

    // The chosen shot indices, -1 when no shot could be offered.
    int directIndex = 0;
    int reverseIndex = 0;

public slots:
    void on_buttonBox_accepted();

private:
    QLabel* msgLabel = nullptr;
    QComboBox* directComboBox = nullptr;
    QComboBox* reverseComboBox = nullptr;
};
