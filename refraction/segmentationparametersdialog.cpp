/*
 * Builds one row of minimum and maximum velocity boxes per layer and moves segmentation parameters
 * in and out of them. A change of the layer count throws all rows away and builds new ones with
 * default ranges, so typed velocities do not survive it. Stored values are converted to display
 * units on the way in and back on the way out, with the unit system read once at construction.
 */
#include "segmentationparametersdialog.h"
#include "ui_segmentationparametersdialog.h"

#include "number_spin_box.h"
#include "units.h"

#include <QHBoxLayout>
#include <QLabel>

#include <algorithm>
#include <cmath>

namespace {

// Limits of every velocity box, m/s.
constexpr double lowestVelocity = 50.0;
constexpr double highestVelocity = 10000.0;
// Most rows shown for a stored layer count.
constexpr int maxShownLayers = 20;

} // namespace

SegmentationParametersDialog::SegmentationParametersDialog(QWidget* parent)
    : QDialog(parent), ui(new Ui::SegmentationParametersDialog), unitSystem(units::unitSystem())
{
    // The slot is connected only after this call, so values set by the form do not reach it; the
    // first rows are therefore built explicitly below.
    ui->setupUi(this);
    connect(ui->spinBoxNumLayers, qOverload<int>(&QSpinBox::valueChanged), this,
            &SegmentationParametersDialog::onNumLayersChanged);
    rebuildVelocityRows(2);
}

SegmentationParametersDialog::~SegmentationParametersDialog()
{
    // Has to run before ui is deleted, because it takes the rows out of ui->velocityLayout.
    clearVelocityRows();
    delete ui;
}

// Must be called before a value is set: a spin box clamps to its current range, and Qt's default
// maximum of 99.99 would cut 3000 down.
void SegmentationParametersDialog::setBoxRange(QDoubleSpinBox* box) const
{
    box->setRange(units::toDisplay(lowestVelocity, units::Velocity, unitSystem),
                  units::toDisplay(highestVelocity, units::Velocity, unitSystem));
}

VelocityRangeRow SegmentationParametersDialog::createVelocityRow(int layerNumber, double minVelocity,
                                                                 double maxVelocity)
{
    VelocityRangeRow row;
    // Created without a parent; the caller has to add it to a layout, which then takes it over.
    // The labels and boxes become its children through the row layout.
    row.container = new QWidget;
    auto* layout = new QHBoxLayout(row.container);
    layout->setContentsMargins(0, 0, 0, 0);
    row.layerLabel = new QLabel(tr("Layer %1:").arg(layerNumber));
    row.layerLabel->setMinimumWidth(60);
    row.minLabel = new QLabel(tr("Min:"));
    row.maxLabel = new QLabel(tr("Max:"));
    row.minBox = new NumberSpinBox;
    row.maxBox = new NumberSpinBox;
    for (QDoubleSpinBox* box : {row.minBox, row.maxBox}) {
        box->setSuffix(units::velocityUnitSuffix(unitSystem));
        box->setDecimals(1);
        setBoxRange(box);
    }
    row.minBox->setValue(units::toDisplay(minVelocity, units::Velocity, unitSystem));
    row.maxBox->setValue(units::toDisplay(maxVelocity, units::Velocity, unitSystem));
    layout->addWidget(row.layerLabel);
    layout->addWidget(row.minLabel);
    layout->addWidget(row.minBox);
    layout->addWidget(row.maxLabel);
    layout->addWidget(row.maxBox);
    return row;
}

void SegmentationParametersDialog::clearVelocityRows()
{
    for (VelocityRangeRow& row : velocityRows) {
        ui->velocityLayout->removeWidget(row.container);
        // Deletes the labels and boxes with it, so pointers taken earlier from rows() are invalid
        // after any rebuild.
        delete row.container;
    }
    velocityRows.clear();
}

void SegmentationParametersDialog::rebuildVelocityRows(int count)
{
    clearVelocityRows();
    GrmSegmentationParameters defaults;
    defaults.setDefaultRanges(count);
    for (int i = 0; i < count; ++i) {
        // Layers for which the defaults hold no range fall back to 250 to 3000 m/s.
        const VelocityRange range = static_cast<std::size_t>(i) < defaults.velocityRanges.size()
            ? defaults.velocityRanges[static_cast<std::size_t>(i)]
            : VelocityRange{250.0, 3000.0};
        velocityRows.push_back(createVelocityRow(i + 1, range.minVelocity, range.maxVelocity));
        ui->velocityLayout->addWidget(velocityRows.back().container);
    }
}

void SegmentationParametersDialog::onNumLayersChanged(int layers)
{
    rebuildVelocityRows(layers);
}

void SegmentationParametersDialog::setParameters(const GrmSegmentationParameters& p)
{
    // May already rebuild the rows through onNumLayersChanged, but an unchanged value emits no
    // signal, so the rebuild below is still needed to restore the defaults.
    ui->spinBoxNumLayers->setValue(p.numLayers);
    ui->spinBoxMinPoints->setValue(p.minPointsPerLayer);
    // A stored count outside 1 to 3 still shows all its rows, so that what the
    // file holds is visible; the caller refuses such a record when it comes back.
    // The count is bounded so that a damaged record cannot build thousands of rows.
    rebuildVelocityRows(std::clamp(p.numLayers, 0, maxShownLayers));
    // Surplus ranges are ignored and rows without one keep their default: with three rows and two
    // stored ranges, the third row is left alone.
    const std::size_t n = std::min(p.velocityRanges.size(), velocityRows.size());
    for (std::size_t i = 0; i < n; ++i) {
        VelocityRangeRow& row = velocityRows[i];
        setBoxRange(row.minBox);
        setBoxRange(row.maxBox);
        // A value that is not a number leaves the row's default in place.
        const VelocityRange& range = p.velocityRanges[i];
        // Finite values beyond the limits are clamped by the box, so a stored 20 m/s shows as 50
        // m/s.
        if (std::isfinite(range.minVelocity))
            row.minBox->setValue(units::toDisplay(range.minVelocity, units::Velocity, unitSystem));
        if (std::isfinite(range.maxVelocity))
            row.maxBox->setValue(units::toDisplay(range.maxVelocity, units::Velocity, unitSystem));
    }
}

GrmSegmentationParameters SegmentationParametersDialog::getParameters() const
{
    GrmSegmentationParameters p;
    p.setDefaultRanges(ui->spinBoxNumLayers->value());
    p.minPointsPerLayer = ui->spinBoxMinPoints->value();
    // The ranges come from the rows on screen, in layer order, instead of the defaults.
    p.velocityRanges.clear();
    for (const VelocityRangeRow& row : velocityRows)
        p.velocityRanges.push_back({units::toMetres(row.minBox->value(), unitSystem),
                                    units::toMetres(row.maxBox->value(), unitSystem)});
    return p;
}
