#pragma once
// One selectable row of the shot and spread lists of the geometry dialogs: a
// check box and a read-only rich-text box whose HTML the owner writes.

#include "point2d.h"

#include <QWidget>

#include <vector>

class QScrollArea;
class QVBoxLayout;
namespace Ui {
class geomTextWidget;
}

class geomTextWidget : public QWidget {
    Q_OBJECT

public:
    explicit geomTextWidget(QWidget* parent = nullptr);
    ~geomTextWidget() override;

    bool isChecked() const;
    void setChecked(bool checked);
    void setHtml(const QString& html);
    QString html() const;
    void setIndex(int i) { index = i; }

    std::vector<std::vector<Point2D>>* spreads = nullptr; // the owner's spreads (spread rows only)
    int index = -1;                                       // announced by clicked(); -1: silent

signals:
    void changed_selection_status();
    void clicked(int index);

public slots:
    void changed_selection(int state);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    // A press on the text box counts as a press on the row.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Ui::geomTextWidget* ui;
};

// Helpers of the row lists.
bool anyRowChecked(const std::vector<geomTextWidget*>& rows);
void checkAllRows(const std::vector<geomTextWidget*>& rows);
// Installs a new, empty list widget in the scroll area (the previous one and
// its rows are freed) and returns its top-aligned vertical layout.
QVBoxLayout* installRowList(QScrollArea* area, int spacing, int margin);
