/*
 * Filters copies of one shot's traces through a chain of high-pass, low-pass and notch filters,
 * and shows the result as traces and as a summed spectrum beside the original. Control takes two
 * paths through the same filter code. Apply runs on the GUI thread, reports problems and stores
 * its results in the working traces, from which appliedFilteredSamples reads. A parameter change
 * instead starts a timer, then a background run whose result goes to the view alone. A busy flag,
 * a rerun flag and a generation number keep the two paths apart, so Apply has to cancel any
 * preview before it starts.
 */
#include "dofilteringdialog.h"

#include "ui_dofilteringdialog.h"

#include "preview_shot.h"
#include "prompt_service.h"
#include "traveltime_ranges.h"

#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <cmath>

namespace {

// The traces as the filter chain takes them.
std::vector<const std::vector<double>*> pointersTo(const std::vector<std::vector<double>>& traces)
{
    // The pointers refer to the elements of the argument, so that vector must outlive them and
    // must not be resized while they are in use.
    std::vector<const std::vector<double>*> out;
    out.reserve(traces.size());
    for (const std::vector<double>& t : traces)
        out.push_back(&t);
    return out;
}

// Sampling rate in Hz from the interval, or 0.0 when the interval gives no usable rate. An
// interval of 0.0005 gives 2000; an interval of 0 gives infinity, which the finite test turns into
// 0.0, and a negative one fails the sign test.
double rateOfTrace(const Trace& t)
{
    const double r = 1.0 / t.sampleInterval;
    return std::isfinite(r) && r > 0.0 ? r : 0.0;
}

// Outcome of one run over all traces. The results stand in input order; code and stage describe
// the trace named by failedTrace and mean nothing while that is -1.
struct ChainRun {
    std::vector<std::vector<double>> results;
    int failedTrace = -1;
    int code = 0;
    FilterChainStage stage = FilterChainStage::None;
    bool ok() const { return failedTrace < 0; }
};

// Filters every trace (side by side: traces are independent). Touches no
// widget, so it may run off the GUI thread.
ChainRun filterTraces(const std::vector<const std::vector<double>*>& inputs, const std::vector<double>& rates,
                      const FilterChainSettings& s)
{
    const std::size_t n = inputs.size();
    ChainRun run;
    // Every slot exists before the loop starts, so each thread writes to its own element and no
    // vector grows while others use it.
    run.results.assign(n, {});
    std::vector<int> codes(n, 0);
    std::vector<FilterChainStage> stages(n, FilterChainStage::None);
#pragma omp parallel for schedule(dynamic)
    // Dynamic scheduling hands out traces as threads become free, which evens out traces of
    // different length. The counter is signed because some OpenMP implementations accept no
    // unsigned one.
    for (long long i = 0; i < static_cast<long long>(n); ++i) {
        const auto k = static_cast<std::size_t>(i);
        codes[k] = applyFilterChain(*inputs[k], rates[k], s, run.results[k], &stages[k]);
    }
    // The codes are searched in order after the parallel part, so the failure reported does not
    // depend on thread timing: if traces 3 and 7 both fail, it is trace 3. Results of the other
    // traces stay in the run, and callers go by ok().
    for (std::size_t i = 0; i < n; ++i)
        if (codes[i] != 0) {
            run.failedTrace = static_cast<int>(i);
            run.code = codes[i];
            run.stage = stages[i];
            break;
        }
    return run;
}

} // namespace

doFilteringDialog::doFilteringDialog(TomoDocument* document, int shot, QWidget* parent)
    : QDialog(parent), doc(document), previewDoc(nullptr), ui(new Ui::doFilteringDialog)
{
    ui->setupUi(this);
    setWindowTitle(tr("Seismic Trace Filtering - Zero-Phase IIR Filters"));
    setMinimumWidth(800);
    ui->tracesWidget->pickMode = false;
    ui->tracesWidget->samplingWindowMode = false;
    ui->spectrumWidget->xAxisTitle = tr("Frequency (Hz)").toStdString();
    ui->spectrumWidget->yAxisTitle = tr("Amplitude").toStdString();
    // The original samples are the input at first; filtered input is offered once an Apply has
    // succeeded.
    ui->applyToOriginal->setChecked(true);
    ui->applyToFiltered->setChecked(false);
    ui->applyToFiltered->setEnabled(false);
    ui->displayOriginal->setChecked(true);
    ui->displayFiltered->setEnabled(false);
    ui->button_apply_filter->setEnabled(false);

    // The shot's trace set, copied into the working traces and the preview.
    const TraceSet* set = doc ? traceSetOfShot(*doc, shot) : nullptr;
    // Without a document or a trace set for the shot the working traces stay empty, and the loops
    // over them further on simply do nothing.
    if (set) {
        setIndex = doc->ttArray[static_cast<std::size_t>(shot)].traceSetID;
        // Remembers whether the set came with filtered samples, and keeps a copy of them below,
        // since Apply overwrites those in the working traces.
        hadFilteredSamples = set->hasFiltered;
        workingTraces = set->traces;
        if (hadFilteredSamples)
            for (const Trace& t : set->traces)
                savedFilteredSamples.push_back(t.filtered.toVector());
        copyShotForPreview(*doc, shot, previewDoc);
    }
    // The widget gets the address of the member previewDoc, so a later change to that document
    // shows after a repaint without setting it again.
    ui->tracesWidget->setTomoDoc(&previewDoc);
    ui->tracesWidget->setIndex(0);
    ui->tracesWidget->showFiltered = false;

    // The clicked signal comes from the user's clicks and not from setChecked, which is why
    // setFilterParameters has to call updateApplyButton itself.
    for (QCheckBox* box : {ui->hiPassCBox, ui->lowPassCBox, ui->notchCBox})
        connect(box, &QCheckBox::clicked, this, &doFilteringDialog::updateApplyButton);
    updateApplyButton();

    // The first trace's rate stands for the whole shot in the control ranges, the parameter checks
    // and the spectra. The filter runs themselves use the rate of each trace.
    if (!workingTraces.empty() && rateOfTrace(workingTraces.front()) > 0.0) {
        sampleRate = rateOfTrace(workingTraces.front());
        nyquistFrequency = sampleRate * 0.5;
    }
    // Must follow the Nyquist frequency, from which the ranges are derived, and precede the
    // connections below: setting the start values would otherwise call schedulePreview before its
    // timer exists.
    setupControls();

    // Kept in a named vector because the spectrum call works through pointers to its elements.
    std::vector<std::vector<double>> originals;
    for (const Trace& t : workingTraces)
        originals.push_back(t.samples.toVector());
    std::vector<double> f, a;
    sumSpectrum(pointersTo(originals), sampleRate, f, a);
    ui->spectrumWidget->addLine("Original", f, a, QColor(0, 0, 0));
    ui->spectrumWidget->showAllLines();

    // The previews follow every change of the parameters, coalesced.
    previewTimer = new QTimer(this);
    // Single shot, so one burst of changes ends in one preview instead of a repeating one.
    previewTimer->setSingleShot(true);
    previewTimer->setInterval(150);
    connect(previewTimer, &QTimer::timeout, this, &doFilteringDialog::runPreview);
    previewWatcher = new QFutureWatcher<PreviewResult>(this);
    connect(previewWatcher, &QFutureWatcher<PreviewResult>::finished, this, &doFilteringDialog::previewReady);
    // Here toggled is used rather than clicked, so that boxes set from code through
    // setFilterParameters also bring up a preview.
    for (QCheckBox* box : {ui->hiPassCBox, ui->lowPassCBox, ui->notchCBox})
        connect(box, &QCheckBox::toggled, this, &doFilteringDialog::schedulePreview);
    for (QDoubleSpinBox* box : {ui->doubleFxHighPass, ui->doubleFxLowpass, ui->doubleFxNotch, ui->doubleFxNotchQ})
        connect(box, &QDoubleSpinBox::valueChanged, this, &doFilteringDialog::schedulePreview);
    for (QSpinBox* box : {ui->hiPassOrder, ui->lowPassOrder})
        connect(box, &QSpinBox::valueChanged, this, &doFilteringDialog::schedulePreview);
    // One connection is enough for the choice of input, as toggled fires both when this button is
    // chosen and when it is left.
    connect(ui->applyToFiltered, &QRadioButton::toggled, this, &doFilteringDialog::schedulePreview);
}

doFilteringDialog::~doFilteringDialog()
{
    // The worker reads the working traces: let it finish first.
    if (previewBusy)
        previewWatcher->waitForFinished();
    // The timer and the watcher are children of the dialog, so Qt deletes them; the form object is
    // no QObject child and is deleted here.
    delete ui;
}

// Sets ranges before values, because a spin box clamps a value to the range it has at that moment.
void doFilteringDialog::setupControls()
{
    const double N = nyquistFrequency;
    const QString nyq = QString::number(N, 'f', 1);
    // The upper limit stays 5% below Nyquist, as a cutoff at or above it is refused. With a
    // Nyquist of 500 Hz the box ends at 475; with 8 Hz it ends at 7.6, and the start value of 10
    // set below becomes 7.6.
    ui->doubleFxHighPass->setRange(0.1, 0.95 * N);
    ui->doubleFxHighPass->setSingleStep(1.0);
    ui->doubleFxHighPass->setDecimals(1);
    ui->doubleFxHighPass->setSuffix(QStringLiteral(" Hz"));
    ui->doubleFxHighPass->setValue(10.0);
    ui->hiPassOrder->setRange(1, 8);
    ui->hiPassOrder->setValue(4);
    ui->doubleFxLowpass->setRange(1.0, 0.95 * N);
    ui->doubleFxLowpass->setSingleStep(5.0);
    ui->doubleFxLowpass->setDecimals(1);
    ui->doubleFxLowpass->setSuffix(QStringLiteral(" Hz"));
    // Starts at 150 Hz unless that comes too close to Nyquist: 500 Hz gives min(400, 150) = 150,
    // while 125 Hz gives min(100, 150) = 100.
    ui->doubleFxLowpass->setValue(std::min(0.8 * N, 150.0));
    ui->lowPassOrder->setRange(1, 8);
    ui->lowPassOrder->setValue(4);
    ui->doubleFxNotch->setRange(0.1, 0.95 * N);
    ui->doubleFxNotch->setSingleStep(1.0);
    ui->doubleFxNotch->setDecimals(1);
    ui->doubleFxNotch->setSuffix(QStringLiteral(" Hz"));
    ui->doubleFxNotch->setValue(50.0);
    ui->doubleFxNotchQ->setRange(1.0, 200.0);
    ui->doubleFxNotchQ->setSingleStep(1.0);
    ui->doubleFxNotchQ->setDecimals(1);
    ui->doubleFxNotchQ->setValue(30.0);

    ui->hiPassCBox->setToolTip(tr(
        "<b>High-Pass Filter</b><br><br>Removes frequencies <b>below</b> the cutoff frequency.<br><br><b>Use "
        "for:</b><br>• Removing ground roll and surface waves<br>• Eliminating low-frequency drift<br>• Reducing "
        "DC offset and baseline wander<br><br><b>Typical values for seismic refraction:</b><br>• 5-15 Hz for "
        "shallow surveys<br>• 10-25 Hz for deep surveys<br><br><i>Zero-phase filtering preserves arrival "
        "times.</i>"));
    ui->doubleFxHighPass->setToolTip(
        tr("<b>High-Pass Cutoff Frequency</b><br><br>Frequencies below this value will be "
           "attenuated.<br><br><b>Nyquist frequency: %1 Hz</b><br>(Maximum valid frequency for your sample "
           "rate)<br><br><b>Guidelines:</b><br>• Too low: noise may pass through<br>• Too high: may cut useful "
           "signal<br><br><b>Recommended: 5-15 Hz</b> for refraction seismic")
            .arg(nyq));
    ui->hiPassOrder->setToolTip(tr(
        "<b>Filter Order</b><br><br>Controls the steepness of the frequency cutoff.<br><br><b>Higher "
        "order:</b><br>• Sharper cutoff (better frequency separation)<br>• More ringing artifacts possible<br>• "
        "Longer filter transient<br><br><b>Lower order:</b><br>• Gentler cutoff (smoother transition)<br>• Less "
        "ringing<br>• Better phase linearity<br><br><b>Recommended: 4</b> (Butterworth, good balance)"));
    ui->lowPassCBox->setToolTip(tr(
        "<b>Low-Pass Filter</b><br><br>Removes frequencies <b>above</b> the cutoff frequency.<br><br><b>Use "
        "for:</b><br>• Removing high-frequency noise<br>• Anti-aliasing before resampling<br>• Smoothing noisy "
        "data<br><br><b>Typical values for seismic refraction:</b><br>• 80-150 Hz for most surveys<br>• 60-80%% "
        "of Nyquist for safety<br><br><i>Zero-phase filtering preserves arrival times.</i>"));
    ui->doubleFxLowpass->setToolTip(
        tr("<b>Low-Pass Cutoff Frequency</b><br><br>Frequencies above this value will be "
           "attenuated.<br><br><b>Nyquist frequency: %1 Hz</b><br>(Maximum valid frequency for your sample "
           "rate)<br><br><b>Guidelines:</b><br>• Too high: noise may pass through<br>• Too low: may blur first "
           "arrivals<br><br><b>Recommended: 80-150 Hz</b> or 60-80%% of Nyquist")
            .arg(nyq));
    ui->lowPassOrder->setToolTip(tr(
        "<b>Filter Order</b><br><br>Controls the steepness of the frequency cutoff.<br><br><b>Higher "
        "order:</b><br>• Sharper cutoff (better frequency separation)<br>• More ringing artifacts "
        "possible<br><br><b>Lower order:</b><br>• Gentler cutoff (smoother transition)<br>• Less "
        "ringing<br><br><b>Recommended: 4</b> (Butterworth)"));
    ui->notchCBox->setToolTip(
        tr("Enable a narrow band-stop (notch) filter to remove steady narrowband noise such as mains hum."));
    ui->doubleFxNotch->setToolTip(tr("Center frequency for the notch (e.g., 50 or 60 Hz)."));
    ui->doubleFxNotchQ->setToolTip(
        tr("Quality factor (Q). Higher Q -> narrower notch. Q=30 is typically narrow (~1.7 Hz at 50Hz)."));
    ui->button_apply_filter->setToolTip(tr(
        "<b>Apply Filter</b><br><br>Applies the selected filter(s) to the seismic traces.<br><br><b>Filter "
        "characteristics:</b><br>• Zero-phase (forward-backward) filtering<br>• Butterworth IIR filter "
        "design<br>• Cosine taper applied to reduce edge effects<br>• Reflection padding for "
        "stability<br><br><i>Preview the result before clicking OK.</i>"));
    ui->applyToOriginal->setToolTip(
        tr("Apply filter to the <b>original</b> seismic data.<br>Use this for fresh filtering."));
    ui->applyToFiltered->setToolTip(
        tr("Apply filter to <b>already filtered</b> data.<br>Use this to cascade multiple filters."));
    ui->displayOriginal->setToolTip(tr("Show the original unfiltered traces"));
    ui->displayFiltered->setToolTip(tr("Show the filtered traces (available after applying filter)"));
}

// Puts given parameters into the controls. The boxes clamp them to the ranges from setupControls,
// so an order of 12 reads back as 8. Each change restarts the preview timer, so the whole set
// leads to a single preview.
void doFilteringDialog::setFilterParameters(bool highPassOn, double highPassCutoff, int highPassOrderValue,
                                            bool lowPassOn, double lowPassCutoff, int lowPassOrderValue,
                                            bool applyToOriginalData, bool notchOn, double notchFrequencyValue,
                                            double notchQValue)
{
    ui->hiPassCBox->setChecked(highPassOn);
    ui->doubleFxHighPass->setValue(highPassCutoff);
    ui->hiPassOrder->setValue(highPassOrderValue);
    ui->lowPassCBox->setChecked(lowPassOn);
    ui->doubleFxLowpass->setValue(lowPassCutoff);
    ui->lowPassOrder->setValue(lowPassOrderValue);
    // The wanted button is checked instead of unchecking the other, because Qt does not let the
    // checked button of an exclusive group be switched off directly.
    if (applyToOriginalData)
        ui->applyToOriginal->setChecked(true);
    else
        ui->applyToFiltered->setChecked(true);
    ui->notchCBox->setChecked(notchOn);
    ui->doubleFxNotch->setValue(notchFrequencyValue);
    ui->doubleFxNotchQ->setValue(notchQValue);
    updateApplyButton();
}

bool doFilteringDialog::isApplyToOriginal() const { return ui->applyToOriginal->isChecked(); }
bool doFilteringDialog::isHighPassEnabled() const { return ui->hiPassCBox->isChecked(); }
double doFilteringDialog::highPassFrequency() const { return ui->doubleFxHighPass->value(); }
int doFilteringDialog::highPassOrder() const { return ui->hiPassOrder->value(); }
bool doFilteringDialog::isLowPassEnabled() const { return ui->lowPassCBox->isChecked(); }
double doFilteringDialog::lowPassFrequency() const { return ui->doubleFxLowpass->value(); }
int doFilteringDialog::lowPassOrder() const { return ui->lowPassOrder->value(); }
bool doFilteringDialog::isNotchEnabled() const { return ui->notchCBox->isChecked(); }
double doFilteringDialog::notchFrequency() const { return ui->doubleFxNotch->value(); }
double doFilteringDialog::notchQ() const { return ui->doubleFxNotchQ->value(); }

// A snapshot by value, which a background run can use without touching a widget. Cutoffs and
// orders are filled in for switched-off filters too; the three flags tell which of them count.
FilterChainSettings doFilteringDialog::settings() const
{
    FilterChainSettings s;
    s.highPass = isHighPassEnabled();
    s.highPassCutoff = highPassFrequency();
    s.highPassOrder = highPassOrder();
    s.lowPass = isLowPassEnabled();
    s.lowPassCutoff = lowPassFrequency();
    s.lowPassOrder = lowPassOrder();
    s.notch = isNotchEnabled();
    s.notchFrequency = notchFrequency();
    s.notchQ = notchQ();
    return s;
}

// One entry per working trace, in the same order. Previews are not in it: before a successful
// Apply the entries are the filtered samples the traces were copied with, which may be empty.
std::vector<std::vector<double>> doFilteringDialog::appliedFilteredSamples() const
{
    std::vector<std::vector<double>> out;
    out.reserve(workingTraces.size());
    for (const Trace& t : workingTraces)
        out.push_back(t.filtered.toVector());
    return out;
}

// The unused parameter is there to match the clicked(bool) signal.
void doFilteringDialog::updateApplyButton(bool)
{
    ui->button_apply_filter->setEnabled(ui->hiPassCBox->isChecked() || ui->lowPassCBox->isChecked() ||
                                        ui->notchCBox->isChecked());
}

void doFilteringDialog::on_displayOriginal_clicked()
{
    ui->tracesWidget->showFiltered = false;
    ui->tracesWidget->repaint();
}

void doFilteringDialog::on_displayFiltered_clicked()
{
    ui->tracesWidget->showFiltered = true;
    ui->tracesWidget->repaint();
}

// The choice is made trace by trace: with filtered input selected, a trace that has no filtered
// samples still gives its original ones. The reference points into workingTraces and holds as long
// as that trace is not changed.
const TraceSamples& doFilteringDialog::inputSamples(std::size_t i) const
{
    const Trace& t = workingTraces[i];
    if (ui->applyToFiltered->isChecked() && !t.filtered.empty())
        return t.filtered;
    return t.samples;
}

QString doFilteringDialog::lowestCutoffShown(int decimals) const
{
    // Rounded up to what the box takes, so that the value shown is accepted.
    const double scale = std::pow(10.0, decimals);
    // With one decimal a limit of 0.234 becomes 2.34, is rounded up to 3 and shown as 0.3; plain
    // rounding would show 0.2, which lies below the limit. The small subtraction keeps a product
    // that floating-point error puts just above 3 from becoming 4.
    return QString::number(std::ceil(lowestFilterCutoff(nyquistFrequency) * scale - 1e-6) / scale);
}

// Returns title and text. Messages about the lowest cutoff name the sample rate, which is twice
// the Nyquist frequency.
std::pair<QString, QString> doFilteringDialog::problemMessage(FilterChainProblem problem,
                                                              const FilterChainSettings& s) const
{
    const QString N = QString::number(nyquistFrequency);
    switch (problem) {
    case FilterChainProblem::None:
        break;
    case FilterChainProblem::LowPassAboveNyquist:
        return {tr("Invalid Parameter"),
                tr("Low-pass cutoff frequency must be less than Nyquist frequency (%1 Hz).").arg(N)};
    case FilterChainProblem::HighPassAboveNyquist:
        return {tr("Invalid Parameter"),
                tr("High-pass cutoff frequency must be less than Nyquist frequency (%1 Hz).").arg(N)};
    case FilterChainProblem::BandInverted:
        // Both numbers go in through one arg call, so text inserted for %1 is not searched again
        // for %2.
        return {tr("Invalid Parameters"),
                tr("For bandpass filtering, high-pass frequency (%1 Hz) must be less than low-pass frequency (%2 "
                   "Hz).")
                    .arg(QString::number(s.highPassCutoff), QString::number(s.lowPassCutoff))};
    case FilterChainProblem::NotchAboveNyquist:
        return {tr("Invalid Parameter"), tr("Notch frequency must be less than Nyquist frequency (%1 Hz).").arg(N)};
    case FilterChainProblem::BadOrder:
        return {tr("Caution"), tr("Filter order must be greater than 0.")};
    case FilterChainProblem::LowPassBelowLowest:
        return {tr("Invalid Parameter"),
                tr("Low-pass cutoff frequency must be at least %1 Hz at this sample rate (%2 Hz): a lower cutoff "
                   "cannot be designed accurately.")
                    .arg(lowestCutoffShown(ui->doubleFxLowpass->decimals()), QString::number(2 * nyquistFrequency))};
    case FilterChainProblem::HighPassBelowLowest:
        return {tr("Invalid Parameter"),
                tr("High-pass cutoff frequency must be at least %1 Hz at this sample rate (%2 Hz): a lower cutoff "
                   "cannot be designed accurately.")
                    .arg(lowestCutoffShown(ui->doubleFxHighPass->decimals()), QString::number(2 * nyquistFrequency))};
    }
    return {};
}

// True means that a problem was found and the user has been told, so the caller must stop.
bool doFilteringDialog::reportProblem(FilterChainProblem problem, const FilterChainSettings& s) const
{
    if (problem == FilterChainProblem::None)
        return false;
    const auto [title, text] = problemMessage(problem, s);
    prompts().warning(nullptr, title, text);
    return true;
}

// Runs the chain on the calling thread and waits for it. The outputs are overwritten on failure
// too, so results may be used only when this returns true.
bool doFilteringDialog::runChain(const FilterChainSettings& s, std::vector<std::vector<double>>& results,
                                 int& failedTrace, int& code, FilterChainStage& stage) const
{
    std::vector<std::vector<double>> inputs;
    std::vector<double> rates;
    chainInputs(inputs, rates);
    // The pointers lead into the local inputs, which live until the run has returned.
    ChainRun run = filterTraces(pointersTo(inputs), rates, s);
    results = std::move(run.results);
    failedTrace = run.failedTrace;
    code = run.code;
    stage = run.stage;
    return run.ok();
}

// Copies the chosen samples so that a run does not depend on later changes to the working traces.
// Entry i of both vectors belongs to trace i. Call it on the GUI thread, since inputSamples reads
// a radio button.
void doFilteringDialog::chainInputs(std::vector<std::vector<double>>& inputs, std::vector<double>& rates) const
{
    inputs.clear();
    rates.clear();
    for (std::size_t i = 0; i < workingTraces.size(); ++i) {
        inputs.push_back(inputSamples(i).toVector());
        rates.push_back(rateOfTrace(workingTraces[i]));
    }
}

// Shared by Apply and the preview. Takes over the results and leaves the working traces as they
// are.
void doFilteringDialog::showResult(std::vector<std::vector<double>>&& results)
{
    std::vector<const std::vector<double>*> traces;
    for (const std::vector<double>& r : results)
        traces.push_back(&r);
    std::vector<double> f, a;
    // The spectrum has to be computed before the vectors are moved into the preview document
    // below, because the pointers refer to them.
    sumSpectrum(traces, sampleRate, f, a);
    if (!previewDoc.traceSets.empty()) {
        TraceSet& shown = previewDoc.traceSets.front();
        for (std::size_t i = 0; i < shown.traces.size() && i < results.size(); ++i)
            shown.traces[i].filtered = std::move(results[i]);
    }
    ui->displayFiltered->setEnabled(true);
    ui->displayFiltered->setChecked(true);
    // Set directly, because setChecked does not emit the clicked signal that would otherwise run
    // on_displayFiltered_clicked.
    ui->tracesWidget->showFiltered = true;
    ui->tracesWidget->repaint();

    Chart2DViewer& chart = *ui->spectrumWidget;
    // The former curve is taken out first, both from the chart and from its map of lines, so
    // repeated runs show one filtered curve.
    if (chart.lines.count("Filtered")) {
        chart.removeLine("Filtered");
        chart.lines.erase("Filtered");
    }
    chart.addLine("Filtered", f, a, QColor(255, 0, 0, 255));
    chart.showAllLines();
}

void doFilteringDialog::on_button_apply_filter_clicked()
{
    // The waiting timer and any running preview are ended first; otherwise a preview result could
    // arrive later and replace the applied one in the view.
    previewTimer->stop();
    dropPreview();
    const FilterChainSettings s = settings();
    // Parameters are checked before any trace is filtered. On a problem the method ends here, with
    // the working traces unchanged.
    if (reportProblem(checkFilterChain(s, nyquistFrequency), s))
        return;
    std::vector<std::vector<double>> results;
    int failed = -1, code = 0;
    FilterChainStage stage = FilterChainStage::None;
    if (!runChain(s, results, failed, code, stage)) {
        // The run filtered copies: the working traces, the view and what OK
        // takes stay as the last successful run left them.
        if (stage == FilterChainStage::Notch)
            prompts().warning(nullptr, tr("Filter Error"),
                              tr("Notch filter error on trace %1. Error code: %2").arg(failed).arg(code));
        else
            prompts().warning(nullptr, tr("Filter Error"),
                              tr("Filter error on trace %1. Error code: %2").arg(failed).arg(code));
        return;
    }
    // Copied here and moved into the view afterwards, so this must come before showResult. With
    // filtered input selected the next Apply starts from these samples, and pressing the button
    // twice filters twice.
    for (std::size_t i = 0; i < workingTraces.size(); ++i)
        workingTraces[i].filtered = results[i];
    filterApplied = true;
    ui->applyToFiltered->setEnabled(true);
    showResult(std::move(results));
}

// Starting a running timer begins its interval anew: changes at 0, 100 and 200 ms give one preview
// at about 350 ms.
void doFilteringDialog::schedulePreview()
{
    previewTimer->start();
}

// Brings the view up to date before returning, without waiting for the timer or the event loop.
void doFilteringDialog::flushPreview()
{
    if (previewTimer->isActive()) {
        previewTimer->stop();
        runPreview();
    }
    // A loop, because previewReady may start another run when parameters changed during the last
    // one. The finished signal that arrives later finds the busy flag cleared and does nothing.
    while (previewBusy) {
        previewWatcher->waitForFinished();
        previewReady();
    }
}

// Cancels the preview but not the timer, which the caller stops itself. It blocks until a running
// preview has ended, so that an Apply does not compete with it for the processor.
void doFilteringDialog::dropPreview()
{
    ++previewGeneration; // a result still on its way is not shown
    previewAgain = false;
    if (previewBusy)
        previewWatcher->waitForFinished();
    // With the flag cleared, the finished signal still queued for this run makes previewReady
    // return at once.
    previewBusy = false;
}

void doFilteringDialog::runPreview()
{
    // A preview of the parameters as they stand, filtered off the GUI thread;
    // nothing is kept and no message is shown for parameters that cannot run.
    if (previewBusy) {
        // One run at a time. However many requests come in meanwhile, they leave one mark, and the
        // rerun reads the parameters as they are then.
        previewAgain = true;
        return;
    }
    const FilterChainSettings s = settings();
    // With no filter chosen or with parameters that fail the check, the last picture stays on
    // view.
    if (!(s.highPass || s.lowPass || s.notch) || checkFilterChain(s, nyquistFrequency) != FilterChainProblem::None)
        return;
    std::vector<std::vector<double>> inputs;
    std::vector<double> rates;
    chainInputs(inputs, rates);
    previewBusy = true;
    const int generation = ++previewGeneration;
    // The task owns its inputs, rates and settings and touches no member of the dialog. It carries
    // its generation number back in the result, which is how previewReady recognises a run that
    // has been dropped.
    previewWatcher->setFuture(QtConcurrent::run([inputs = std::move(inputs), rates, s, generation] {
        ChainRun run = filterTraces(pointersTo(inputs), rates, s);
        PreviewResult r;
        r.generation = generation;
        // A failed run returns no samples, and its false flag keeps the view as it was.
        if (run.ok())
            r.results = std::move(run.results);
        r.ok = run.ok();
        return r;
    }));
}

void doFilteringDialog::previewReady()
{
    // Reached from the finished signal and from flushPreview. The first test turns away a result
    // already taken or dropped, the second a late signal of an earlier run while a new one is
    // still filtering.
    if (!previewBusy || !previewWatcher->isFinished())
        return;
    // Cleared before the rerun below, as runPreview would otherwise just set the rerun mark again
    // and start nothing.
    previewBusy = false;
    // The result is moved out of the future and can be taken once per run, which the busy flag
    // ensures.
    PreviewResult r = previewWatcher->future().takeResult();
    // If run 5 was dropped, the current generation is 6 and its result is ignored. A run that
    // merely has a rerun waiting keeps its number, so its result is shown until the newer one
    // replaces it.
    if (r.generation == previewGeneration && r.ok)
        showResult(std::move(r.results));
    if (previewAgain) {
        previewAgain = false;
        runPreview();
    }
}
