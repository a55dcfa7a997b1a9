#pragma once
// Modal dialog for the parameters of the automatic segmentation: number of
// layers, fewest picks per layer and one velocity range per layer, shown in the
// program's unit system. It only clamps; the caller validates what it returns.

#include "grm_segmentation_parameters.h"

#include <QDialog>

#include <vector>

class QDoubleSpinBox;
class QLabel;
class QWidget;

namespace Ui {
class SegmentationParametersDialog;
}

// The widgets of one velocity-range row (owned by their Qt parent).
struct VelocityRangeRow {
    QWidget* container = nullptr;
    QLabel* layerLabel = nullptr;
    QDoubleSpinBox* minBox = nullptr;
    QDoubleSpinBox* maxBox = nullptr;
    QLabel* minLabel = nullptr;
    QLabel* maxLabel = nullptr;
};

class SegmentationParametersDialog : public QDialog {
    Q_OBJECT
public:
    explicit SegmentationParametersDialog(QWidget* parent = nullptr);
    ~SegmentationParametersDialog() override;

    void setParameters(const GrmSegmentationParameters& p);
    GrmSegmentationParameters getParameters() const;

    // The rows currently shown, in layer order (for the caller's checks and tests).
    const std::vector<VelocityRangeRow>& rows() const { return velocityRows; }

public slots:
    void onNumLayersChanged(int layers);

private:
    VelocityRangeRow createVelocityRow(int layerNumber, double minVelocity, double maxVelocity);
    void rebuildVelocityRows(int count);
    void clearVelocityRows();
    void setBoxRange(QDoubleSpinBox* box) const;

    Ui::SegmentationParametersDialog* ui;
    int unitSystem;
    std::vector<VelocityRangeRow> velocityRows;
};
