/*
 * Lets the user choose automatic gain settings and, once a shot is supplied, shows that shot
 * gained with them. The widgets themselves hold the settings: setParameters writes them,
 * getParameters reads them back, and every preview run calls getParameters again. A change travels
 * from a widget's signal to schedulePreview, which restarts a short timer, and the timeout calls
 * runPreview on previewDoc, the dialog's own copy of the shot. Until setPreviewShot has succeeded
 * there is no preview widget, and scheduling or running a preview does nothing.
 */
#include "agc_dialog.h"

#include "drawTraces.h"
#include "number_spin_box.h"
#include "trace_processing.h"
#include "preview_shot.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

AGCDialog::AGCDialog(double rate, QWidget* parent) : QDialog(parent), samplingRate(rate), previewDoc(nullptr)
{
    setWindowTitle(tr("AGC - Automatic Gain Control"));
    setMinimumWidth(450);
    auto* top = new QHBoxLayout(this);
    auto* layout = new QVBoxLayout;
    top->addLayout(layout);

    auto* windowGroup = new QGroupBox(tr("AGC Window"), this);
    auto* windowForm = new QFormLayout(windowGroup);
    auto* lengthRow = new QHBoxLayout;
    windowLength = new NumberSpinBox(windowGroup);
    windowLength->setRange(10, 5000);
    windowLength->setValue(100);
    windowLength->setSuffix(QStringLiteral(" ms"));
    windowLength->setDecimals(0);
    windowLength->setSingleStep(10);
    windowLength->setToolTip(tr(
        "Length of the moving window used to compute the amplitude.\n\n• Very short window (30-120 ms): best to "
        "highlight very early arrivals (may amplify noise)\n• Short window (100-300 ms): better preservation of "
        "detail, may amplify noise\n• Medium window (300-700 ms): good balance for deeper surveys\n\nDefault for "
        "shallow surveys (first arrivals <= 100 ms): 100 ms. Try 50-150 ms."));
    windowSamples = new QLabel(windowGroup);
    lengthRow->addWidget(windowLength);
    lengthRow->addWidget(windowSamples);
    windowForm->addRow(tr("Window Length:"), lengthRow);
    method = new QComboBox(windowGroup);
    // The order matters: the row index is used directly as the parameters' type, 0 to 2, in
    // getParameters and setParameters.
    method->addItems({tr("RMS (Root Mean Square)"), tr("Mean Absolute Value"), tr("Instantaneous (Hilbert)")});
    method->setToolTip(tr("Algorithm used to calculate local amplitude:\n\n• RMS: Most common for seismic, good "
                          "noise resistance\n• Mean Absolute: Less sensitive to spikes, faster\n• Instantaneous: "
                          "Uses Hilbert envelope, best phase preservation"));
    windowForm->addRow(tr("AGC Type:"), method);
    layout->addWidget(windowGroup);

    auto* gainGroup = new QGroupBox(tr("Gain Control"), this);
    auto* gainForm = new QFormLayout(gainGroup);
    targetLevel = new NumberSpinBox(gainGroup);
    targetLevel->setRange(0.1, 10);
    targetLevel->setValue(1.0);
    targetLevel->setDecimals(2);
    targetLevel->setSingleStep(0.1);
    targetLevel->setToolTip(tr("Target amplitude level after AGC.\n1.0 = normalized to unit amplitude."));
    gainForm->addRow(tr("Target Level:"), targetLevel);
    minGain = new NumberSpinBox(gainGroup);
    // Decimals come before the range because QDoubleSpinBox rounds its limits to its current
    // decimals: with the usual two, a lower limit of 0.001 would be rounded to 0.
    minGain->setDecimals(3);
    minGain->setRange(0.001, 1.0);
    minGain->setValue(0.02);
    minGain->setSingleStep(0.01);
    minGain->setToolTip(tr("Minimum gain factor to apply.\nPrevents excessive amplification in noisy/quiet "
                           "zones.\nFor shallow surveys, slightly higher minGain (e.g., 0.02) prevents "
                           "overamplifying noise."));
    gainForm->addRow(tr("Minimum Gain:"), minGain);
    maxGain = new NumberSpinBox(gainGroup);
    maxGain->setRange(1, 1000);
    maxGain->setValue(50);
    maxGain->setDecimals(0);
    maxGain->setSingleStep(5);
    maxGain->setToolTip(tr("Maximum gain factor to apply.\nPrevents clipping and excessive noise amplification.\n"
                           "For shallow/noisy data, values between 30-50 are reasonable."));
    gainForm->addRow(tr("Maximum Gain:"), maxGain);
    layout->addWidget(gainGroup);

    auto* optionsGroup = new QGroupBox(tr("Application Options"), this);
    auto* options = new QVBoxLayout(optionsGroup);
    applyToAll = new QCheckBox(tr("Apply to all traces"), optionsGroup);
    applyToAll->setChecked(true);
    applyToAll->setToolTip(tr("If checked, AGC will be applied to all loaded traces.\nOtherwise, only the "
                              "currently selected trace set will be processed."));
    options->addWidget(applyToAll);
    preserveRelative = new QCheckBox(tr("Preserve relative amplitudes between traces"), optionsGroup);
    preserveRelative->setChecked(false);
    preserveRelative->setToolTip(tr("If checked, all traces will be scaled by the same factor,\npreserving "
                                    "amplitude relationships between traces.\nUseful when amplitude variations "
                                    "are meaningful (e.g., attenuation studies)."));
    options->addWidget(preserveRelative);
    layout->addWidget(optionsGroup);

    auto* note = new QLabel(
        tr("<i>AGC equalizes amplitude variations along traces, enhancing weak arrivals at far offsets. For "
           "shallow refraction (first arrivals ≤ 100 ms) a window of 50-150 ms is recommended; default: 100 ms. "
           "RMS AGC with minGain=0.02 and maxGain=50 is a good starting point.</i>"),
        this);
    note->setWordWrap(true);
    note->setStyleSheet(QStringLiteral("color: gray; padding: 5px;"));
    layout->addWidget(note);

    buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // A ResetRole button triggers neither accepted nor rejected, so pressing it leaves the dialog
    // open; its clicked signal is connected separately.
    QPushButton* reset = buttons->addButton(tr("Reset to defaults"), QDialogButtonBox::ResetRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(reset, &QPushButton::clicked, this, &AGCDialog::onResetDefaultsClicked);
    layout->addWidget(buttons);

    connect(windowLength, &QDoubleSpinBox::valueChanged, this, &AGCDialog::onWindowLengthChanged);
    // The length was set before its signal was connected, so the label gets its first text here.
    updateWindowSamplesLabel();

    previewTimer = new QTimer(this);
    // Each further change restarts the 150 ms wait, so changes that follow each other faster than
    // that lead to one gain run, after the last of them.
    previewTimer->setSingleShot(true);
    previewTimer->setInterval(150);
    connect(previewTimer, &QTimer::timeout, this, &AGCDialog::runPreview);
    // applyToAll is left out of these connections: the preview gains a single trace set, the first
    // one in previewDoc.
    for (QDoubleSpinBox* box : {windowLength, targetLevel, minGain, maxGain})
        connect(box, &QDoubleSpinBox::valueChanged, this, &AGCDialog::schedulePreview);
    connect(method, &QComboBox::currentIndexChanged, this, &AGCDialog::schedulePreview);
    connect(preserveRelative, &QCheckBox::toggled, this, &AGCDialog::schedulePreview);
}

AGCDialog::~AGCDialog() = default;

AGCParameters AGCDialog::getParameters() const
{
    AGCParameters p;
    p.windowLength_ms = windowLength->value();
    const int m = method->currentIndex();
    // currentIndex() is -1 when nothing is selected; that, like any index other than 1 or 2,
    // becomes type 0.
    p.type = (m == 1 || m == 2) ? m : 0;
    p.targetLevel = targetLevel->value();
    p.minGain = minGain->value();
    p.maxGain = maxGain->value();
    p.applyToAll = applyToAll->isChecked();
    p.preserveRelative = preserveRelative->isChecked();
    return p;
}

// Values pass through the spin boxes, so they are limited to the boxes' ranges and rounded to
// their decimals: a window of 5 ms comes back from getParameters as 10. Boxes whose value changes
// emit their signals, which schedules an existing preview anew.
void AGCDialog::setParameters(const AGCParameters& p)
{
    windowLength->setValue(p.windowLength_ms);
    // A type outside 0 to 2 leaves the current method selected; handing it on would make the combo
    // box lose its selection.
    if (p.type >= 0 && p.type <= 2)
        method->setCurrentIndex(p.type);
    targetLevel->setValue(p.targetLevel);
    minGain->setValue(p.minGain);
    maxGain->setValue(p.maxGain);
    applyToAll->setChecked(p.applyToAll);
    preserveRelative->setChecked(p.preserveRelative);
    updateWindowSamplesLabel();
}

void AGCDialog::onWindowLengthChanged(double)
{
    updateWindowSamplesLabel();
}

void AGCDialog::updateWindowSamplesLabel()
{
    // samplingRate counts samples per second, hence the division by 1000 for a length in
    // milliseconds. The cast drops the fraction: 50 ms at 250 samples per second gives 12.5 and is
    // shown as 12.
    const long long n = static_cast<long long>(windowLength->value() * samplingRate / 1000.0);
    windowSamples->setText(tr("(%1 samples)").arg(n));
}

void AGCDialog::onResetDefaultsClicked()
{
    // Blocking the signals keeps the five changes from each restarting the preview timer. It also
    // silences onWindowLengthChanged, which is why the label is refreshed and one preview
    // scheduled by hand afterwards.
    for (QWidget* w : std::initializer_list<QWidget*>{windowLength, method, minGain, maxGain, targetLevel})
        w->blockSignals(true);
    windowLength->setValue(100);
    method->setCurrentIndex(0);
    minGain->setValue(0.02);
    maxGain->setValue(50);
    targetLevel->setValue(1.0);
    for (QWidget* w : std::initializer_list<QWidget*>{windowLength, method, minGain, maxGain, targetLevel})
        w->blockSignals(false);
    updateWindowSamplesLabel();
    schedulePreview();
}

// Fills previewDoc with the shot, points the widget at it and gains it at once, without the timer.
// With no document, or when the copy fails, it returns before touching the widget. A further call
// for another shot reuses the widget made by the first.
void AGCDialog::setPreviewShot(const TomoDocument* doc, int shot)
{
    if (!doc || !copyShotForPreview(*doc, shot, previewDoc))
        return;
    if (!previewWidget) {
        previewWidget = new drawTraces(this);
        previewWidget->setMinimumSize(360, 300);
        previewWidget->pickMode = false;
        previewWidget->samplingWindowMode = false;
        // The cast relies on the constructor having made the dialog's own layout a QHBoxLayout.
        // Stretch 1 lets the preview take the extra width when the dialog grows.
        static_cast<QHBoxLayout*>(layout())->addWidget(previewWidget, 1);
    }
    previewWidget->setTomoDoc(&previewDoc);
    previewWidget->setIndex(0);
    // runPreview puts its result in each trace's filtered member, so the widget is told to show
    // that.
    previewWidget->showFiltered = true;
    runPreview();
}

const TraceSet* AGCDialog::previewSet() const
{
    // The pointer leads into previewDoc and is null while that holds no trace set; fetch it again
    // after another setPreviewShot.
    return previewDoc.traceSets.empty() ? nullptr : &previewDoc.traceSets.front();
}

void AGCDialog::schedulePreview()
{
    // Settings made before there is a preview need no timer run, since setPreviewShot reads them
    // itself.
    if (previewWidget)
        previewTimer->start();
}

void AGCDialog::flushPreview()
{
    // Stopping the timer first keeps the same update from running a second time at the timeout.
    // With nothing pending, nothing is done.
    if (previewTimer->isActive()) {
        previewTimer->stop();
        runPreview();
    }
}

void AGCDialog::runPreview()
{
    if (!previewWidget || previewDoc.traceSets.empty())
        return;
    TraceSet& set = previewDoc.traceSets.front();
    std::vector<std::vector<double>> out;
    // The loop below takes one result per trace, so out must hold at least as many entries as
    // set.traces. The results can be moved because out ends with this call.
    gainControlTraces(set, getParameters(), out);
    for (std::size_t i = 0; i < set.traces.size(); ++i)
        set.traces[i].filtered = std::move(out[i]);
    previewWidget->repaint();
}
