#pragma once
// "Grid Settings": maximum depth, cell size and nodes per cell side of the
// tomography grid, with the line length for reference. Lengths are metres in
// the members and the display unit in the form.

#include <QDialog>

namespace Ui {
class gridDialog;
}

class gridDialog : public QDialog {
    Q_OBJECT

public:
    explicit gridDialog(QWidget* parent = nullptr);
    ~gridDialog() override;

    void setParameters(double lineLength, double proposedCellSize, int nodes);

    double cellSize = 0.0;
    double maxDepth = 0.0;
    double nodesPerSide = 0.0;
    double arrayLength = 0.0;

    Ui::gridDialog* ui;

public slots:
    // Stores the values and accepts; a depth of 0 gives no grid, so it is
    // refused with a message and the dialog stays open.
    void on_buttonBox_accepted();
};
