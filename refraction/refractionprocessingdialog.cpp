/*
 * Guides a refraction line from travel-time picks to velocity and depth plots and exports the
 * outcome. The owner hands in the document and then the record, both kept as plain pointers;
 * segmentation and the GRM run work on them, and loadResults copies the record's results to the
 * plots. Buttons and lists are wired by object name through connectSlotsByName, so the names given
 * in buildForm must match the slot names. Modal dialogs go through prompts() or runDialog, and the
 * exports run inside guarded, which turns exceptions into a warning.
 */
#include "refractionprocessingdialog.h"

#include "borehole_register.h"
#include "edittraveltimeswidget.h"
#include "grm_plot_series.h"
#include "grm_processor.h"
#include "grm_results_csv.h"
#include "logger.h"
#include "prompt_service.h"
#include "save_path.h"
#include "refraction_data.h"
#include "refraction_report.h"
#include "refractionplot.h"
#include "segmentation_run.h"
#include "segmentationparametersdialog.h"
#include "selectreciprocalshotdialog_6.h"
#include "tomodocument.h"
#include "units.h"
#include "viewoptionswidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QSpacerItem>
#include <QTabWidget>
#include <QTextDocument>
#include <QVBoxLayout>

#include <iostream>
#include <memory>

namespace {

// The name decides which on_<name>_clicked slot the button reaches. Auto-default is off so that
// Enter elsewhere in the dialog does not start an export.
QPushButton* iconButton(QWidget* parent, const char* name, const QString& icon, int iconSize)
{
    auto* b = new QPushButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setFixedSize(48, 48);
    b->setIcon(QIcon(icon));
    b->setIconSize(QSize(iconSize, iconSize));
    b->setAutoDefault(false);
    return b;
}

} // namespace

// The widgets must exist before anything else touches them, and connectSlotsByName comes last
// because it looks up children by object name. Filling the lists before it means that no slot runs
// during construction.
RefractionProcessingDialog::RefractionProcessingDialog(QWidget* parent) : QDialog(parent)
{
    buildForm();
    tabRefraction->setCurrentIndex(0);
    phantomListWidget->clear();
    fillLayerList();
    connect(this, &RefractionProcessingDialog::layerSelChanged, TTWidget, &editTravelTimesWidget::layerSelChange);
    QMetaObject::connectSlotsByName(this);
}

RefractionProcessingDialog::~RefractionProcessingDialog() = default;

// Builds the four tabs: curves, phantoms, tV/tG functions, and velocity with profile. Renaming an
// object here silently breaks its slot, because the connection is made from the name at run time.
void RefractionProcessingDialog::buildForm()
{
    setObjectName(QStringLiteral("RefractionProcessingDialog"));
    resize(980, 760);
    setMinimumHeight(32);
    setWindowTitle(tr("Refraction (GRM)"));
    auto* grid = new QGridLayout(this);
    tabRefraction = new QTabWidget(this);
    tabRefraction->setObjectName(QStringLiteral("tabRefraction"));
    grid->addWidget(tabRefraction, 0, 0);

    // T-x curves.
    auto* tab = new QWidget();
    tab->setObjectName(QStringLiteral("tab"));
    auto* txRow = new QHBoxLayout(tab);
    TTWidget = new editTravelTimesWidget(tab);
    TTWidget->setObjectName(QStringLiteral("TTWidget"));
    txRow->addWidget(TTWidget, 2);
    auto* tools = new QWidget(tab);
    tools->setObjectName(QStringLiteral("toolWidget"));
    tools->setMinimumWidth(100);
    tools->setMaximumWidth(300);
    auto* toolColumn = new QVBoxLayout(tools);
    auto* segment = new QPushButton(tr("Automatic layer selection"), tools);
    segment->setObjectName(QStringLiteral("segmentRefractionButton_2"));
    segment->setMinimumHeight(32);
    segment->setAutoDefault(false);
    toolColumn->addWidget(segment);
    auto* panel = new QWidget(tools);
    panel->setObjectName(QStringLiteral("widget"));
    panel->setMinimumSize(10, 210);
    auto* panelGrid = new QGridLayout(panel);
    panelGrid->addWidget(new QLabel(tr("Select layer:"), panel), 1, 0);
    listWidget = new QListWidget(panel);
    listWidget->setObjectName(QStringLiteral("listWidget"));
    listWidget->setMinimumSize(100, 90);
    listWidget->setMaximumHeight(100);
    // These texts are what on_listWidget_itemSelectionChanged compares with, so both places have
    // to change together.
    listWidget->addItems({QStringLiteral("*"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    panelGrid->addWidget(listWidget, 8, 0);
    auto* build = new QPushButton(tr("- Build profiles -"), panel);
    build->setObjectName(QStringLiteral("pushAutoPhantButton"));
    build->setMinimumHeight(32);
    build->setAutoDefault(false);
    panelGrid->addWidget(build, 9, 0);
    toolColumn->addWidget(panel);
    scrollArea = new QScrollArea(tools);
    scrollArea->setObjectName(QStringLiteral("scrollArea"));
    scrollArea->setMinimumHeight(300);
    scrollArea->setWidgetResizable(true);
    toolColumn->addWidget(scrollArea);
    txRow->addWidget(tools);
    tabRefraction->addTab(tab, tr("T-x curves"));

    // Phantoms.
    auto* phantomTab = new QWidget();
    phantomTab->setObjectName(QStringLiteral("tabPhantoming"));
    auto* phantomRow = new QHBoxLayout(phantomTab);
    phantomView = new editTravelTimesWidget(phantomTab);
    phantomView->setObjectName(QStringLiteral("phantomView"));
    phantomRow->addWidget(phantomView, 5);
    auto* tools2 = new QWidget(phantomTab);
    tools2->setObjectName(QStringLiteral("toolWidget_2"));
    auto* tools2Column = new QVBoxLayout(tools2);
    tools2Column->addWidget(new QLabel(tr("Show layer:"), tools2));
    phantomListWidget = new QListWidget(tools2);
    phantomListWidget->setObjectName(QStringLiteral("phantomListWidget"));
    tools2Column->addWidget(phantomListWidget);
    auto* editable = new QCheckBox(tr("Editable"), tools2);
    editable->setObjectName(QStringLiteral("editableCB"));
    editable->setEnabled(false);
    tools2Column->addWidget(editable);
    auto* scroll2 = new QScrollArea(tools2);
    scroll2->setObjectName(QStringLiteral("scrollArea_2"));
    tools2Column->addWidget(scroll2);
    phantomRow->addWidget(tools2, 2);
    tabRefraction->addTab(phantomTab, tr("Phantoming"));

    // tV / tG.
    auto* functionTab = new QWidget();
    functionTab->setObjectName(QStringLiteral("tabtVtG"));
    auto* functionColumn = new QVBoxLayout(functionTab);
    auto* strip = new QWidget(functionTab);
    strip->setObjectName(QStringLiteral("widget_3"));
    strip->setMinimumHeight(36);
    strip->setMaximumHeight(40);
    auto* stripForm = new QFormLayout(strip);
    layerListCB = new QComboBox(strip);
    layerListCB->setObjectName(QStringLiteral("layerListCB"));
    layerListCB->setMinimumWidth(60);
    layerListCB->setMaximumWidth(120);
    stripForm->addRow(new QLabel(tr("Show layer:"), strip), layerListCB);
    functionColumn->addWidget(strip);
    auto* pair = new QWidget(functionTab);
    pair->setObjectName(QStringLiteral("widget_2"));
    auto* pairRow = new QHBoxLayout(pair);
    widgetTV = new editTravelTimesWidget(pair);
    widgetTV->setObjectName(QStringLiteral("widgetTV"));
    widgetTG = new editTravelTimesWidget(pair);
    widgetTG->setObjectName(QStringLiteral("widgetTG"));
    pairRow->addWidget(widgetTV);
    pairRow->addWidget(widgetTG);
    functionColumn->addWidget(pair, 1);
    tabRefraction->addTab(functionTab, tr("tV/tG"));

    // Velocity and profile.
    auto* profileTab = new QWidget();
    profileTab->setObjectName(QStringLiteral("widgetVelProfile"));
    auto* profileColumn = new QVBoxLayout(profileTab);
    profileColumn->setSpacing(8);
    auto* toolBar = new QWidget(profileTab);
    toolBar->setObjectName(QStringLiteral("toolBarRefraction"));
    toolBar->setFixedHeight(50);
    toolBar->setMinimumWidth(100);
    auto* toolGrid = new QGridLayout(toolBar);
    toolGrid->setContentsMargins(0, 0, 0, 0);
    toolGrid->addWidget(iconButton(toolBar, "exportRefPNGButton", QStringLiteral(":/icons/png.png"), 48), 0, 0);
    toolGrid->addWidget(iconButton(toolBar, "pushButton", QStringLiteral(":/csv"), 42), 0, 1);
    auto* report = iconButton(toolBar, "exportReportButton",
                              QStringLiteral(":/icons/odt-document-outlined-interface-symbol.png"), 42);
    report->setToolTip(tr("Export GRM report (PDF/ODT)"));
    toolGrid->addWidget(report, 0, 2);
    showBoreholesCB = new QCheckBox(tr("Show boreholes / logs"), toolBar);
    showBoreholesCB->setObjectName(QStringLiteral("showBoreholesCB"));
    showBoreholesCB->setToolTip(tr("Show the project boreholes and vertical logs over the GRM profile"));
    // Stays disabled until setBoreholes receives a set that holds at least one borehole.
    showBoreholesCB->setEnabled(false);
    toolGrid->addWidget(showBoreholesCB, 0, 3);
    toolGrid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 4);
    profileColumn->addWidget(toolBar);
    widgetVelocity = new xyPlot(profileTab);
    widgetVelocity->setObjectName(QStringLiteral("widgetVelocity"));
    widgetVelocity->setMinimumHeight(140);
    widgetVelocity->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    profileColumn->addWidget(widgetVelocity, 2);
    widgetRefrProfile = new refractionPlot(profileTab);
    widgetRefrProfile->setObjectName(QStringLiteral("widgetRefrProfile"));
    widgetRefrProfile->setMinimumHeight(320);
    widgetRefrProfile->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    profileColumn->addWidget(widgetRefrProfile, 3);
    tabRefraction->addTab(profileTab, tr("Velocity/Profile"));
}

// Without a logger the text is dropped.
void RefractionProcessingDialog::log(const QString& text) const
{
    if (logger)
        logger->log(text.toStdString(), 0);
}

// A dialogRunner, when set, takes the place of exec() and supplies the result code, so a dialog
// can be answered without a modal loop.
int RefractionProcessingDialog::runDialog(QDialog& dialog)
{
    return dialogRunner ? dialogRunner(dialog) : dialog.exec();
}

// Units are read when this runs, so a later change of the unit system reaches these labels with
// the next setTomoDoc.
void RefractionProcessingDialog::setupPlots()
{
    const QString lengthParen = units::lengthUnitLabel(QLatin1Char('('), QLatin1Char(')'));
    const QString lengthSquare = units::lengthUnitLabel(QLatin1Char('['), QLatin1Char(']'));
    auto editor = [&](editTravelTimesWidget* w, const QString& title) {
        w->title = title;
        w->xLabel = lengthParen;
        w->yLabel = tr("time (ms)");
        w->xQuantity = units::Length;
        w->yQuantity = 0;
    };
    editor(TTWidget, tr("Travel times"));
    editor(widgetTV, tr("tV"));
    editor(widgetTG, tr("tG"));
    editor(phantomView, tr("Phantom travel times"));
    widgetVelocity->title = tr("Velocity");
    widgetVelocity->xLabel = lengthSquare;
    widgetVelocity->yLabel = units::velocityUnit();
    widgetVelocity->xQuantity = units::Length;
    widgetVelocity->yQuantity = units::Velocity;
    widgetRefrProfile->title = tr("Refraction Profile");
    widgetRefrProfile->xLabel = lengthSquare;
    widgetRefrProfile->yLabel = lengthSquare;
    widgetRefrProfile->xQuantity = units::Length;
    widgetRefrProfile->yQuantity = units::Length;
}

// Call this before setRefractionData: the shot rows are built there and need both pointers.
// Setting a document alone does not build them.
void RefractionProcessingDialog::setTomoDoc(TomoDocument* doc)
{
    tomoDoc = doc;
    TTWidget->setTomoDoc(doc);
    widgetTV->setTomoDoc(doc);
    widgetTG->setTomoDoc(doc);
    setupPlots();
    if (doc) {
        // Resizing keeps the flags of existing shots; added ones start visible and enabled.
        TTWidget->visibleShots.resize(doc->ttArray.size(), true);
        TTWidget->enabledShots.resize(doc->ttArray.size(), true);
    }
}

// Puts the three editors into their modes, rebuilds the shot rows and, if the first refractor
// already has depths, shows the stored results without a new run.
void RefractionProcessingDialog::setRefractionData(refractionDataStructure* data)
{
    refrData = data;
    for (editTravelTimesWidget* w : {TTWidget, widgetTV, widgetTG}) {
        w->setRefractionData(data);
        // Goes with the axis label in milliseconds: a value of 0.025 is labelled 25.
        w->yLabelFactor = 1000.0;
    }
    TTWidget->mode = editTravelTimesWidget::TravelTimes;
    for (editTravelTimesWidget* w : {widgetTV, widgetTG}) {
        // The tV and tG curves are results of the run, so these views are read-only.
        w->mode = editTravelTimesWidget::Functions;
        w->readOnly = true;
    }
    rebuildShotOptions();
    // Results of an earlier run come back on the plots.
    if (data && !data->refractData.cData.empty() && !data->refractData.cData[0].z.empty())
        loadResults();
}

// The plot keeps a pointer into the set and no copy, so the set must outlive it or be replaced
// through a call with null.
void RefractionProcessingDialog::setBoreholes(BoreholeSet* set, bool show)
{
    widgetRefrProfile->boreholes = set ? &set->boreholes : nullptr;
    const bool available = set && !set->boreholes.empty();
    showBoreholesCB->setEnabled(available);
    {
        // Blocks on_showBoreholesCB_toggled; the flag is copied to the plot once, below.
        const QSignalBlocker block(showBoreholesCB);
        showBoreholesCB->setChecked(available && show);
    }
    // The box ends up checked only if there are boreholes and show is set, so an empty set turns
    // the overlay off.
    widgetRefrProfile->showBoreholes = showBoreholesCB->isChecked();
    widgetRefrProfile->update();
}

// Recreates one row per shot and resets the two flag lists of TTWidget with them. Every shot
// becomes visible again, while the enabled state comes from the record.
void RefractionProcessingDialog::rebuildShotOptions()
{
    // The rows go before setWidget, because the scroll area deletes its previous content and would
    // take the rows with it, leaving dangling pointers in shotOptions.
    for (viewOptionsWidget* row : shotOptions) {
        row->setParent(nullptr);
        delete row;
    }
    shotOptions.clear();
    auto* content = new QWidget();
    auto* column = new QVBoxLayout(content);
    scrollArea->setWidget(content);
    if (!tomoDoc || !refrData)
        return;
    TTWidget->visibleShots.clear();
    TTWidget->enabledShots.clear();
    for (std::size_t k = 0; k < refrData->ttLayer.size(); ++k) {
        auto& entry = refrData->ttLayer[k];
        auto* row = new viewOptionsWidget(content);
        // Rows are addressed by their position in the record, which is the
        // shot's index in the document, whatever the entry's stored id.
        row->setShot(tomoDoc, &entry, static_cast<int>(k));
        row->setVisibleChecked(true);
        row->setEnabledChecked(entry.enabled);
        column->addWidget(row);
        connect(row, &viewOptionsWidget::visibleChanged, TTWidget, &editTravelTimesWidget::visibleChanged);
        connect(row, &viewOptionsWidget::enableChanged, TTWidget, &editTravelTimesWidget::enableChanged);
        shotOptions.push_back(row);
        // Both lists grow in step with the rows, so position k means the same shot in the record,
        // the rows and the plot.
        TTWidget->visibleShots.push_back(true);
        TTWidget->enabledShots.push_back(entry.enabled);
    }
    // The stretch takes the spare height and keeps a few rows together at the top.
    column->addStretch(1);
}

// Lists the refractors that have phantom times. Once the slots are connected, clearing the combo
// reports index -1, and the first item added becomes current, which makes
// on_layerListCB_currentIndexChanged load that refractor's tV and tG.
void RefractionProcessingDialog::fillLayerList()
{
    phantomListWidget->clear();
    layerListCB->clear();
    if (!refrData)
        return;
    // The item data is the refractor's index in the results.
    for (int k = 0; k < 2; ++k) {
        if (!refrData->hasPhantomTimes(static_cast<unsigned char>(k)))
            continue;
        // Refractor index 0 is the top of layer 2, so the text is the index plus 2. If only index
        // 1 has phantoms, the list holds a single "3" at position 0.
        const QString text = QString::number(k + 2);
        auto* item = new QListWidgetItem(text, phantomListWidget);
        item->setData(Qt::UserRole, k);
        layerListCB->addItem(text, k);
    }
}

// Passes the chosen layer on to TTWidget through layerSelChanged, with "*" sent as 0 and the
// others as their number.
void RefractionProcessingDialog::on_listWidget_itemSelectionChanged()
{
    // There may be no current item, for example after the list is cleared.
    const QListWidgetItem* item = listWidget->currentItem();
    if (!item)
        return;
    const QString text = item->text();
    std::cout << "LOG layerselected " << text.toStdString() << std::endl;
    log(QStringLiteral("Layer selected ") + text);
    log(QStringLiteral("Layer selected: ") + text);
    if (text == QLatin1String("*"))
        emit layerSelChanged(0);
    else if (text == QLatin1String("1") || text == QLatin1String("2") || text == QLatin1String("3"))
        emit layerSelChanged(text.toInt());
}

void RefractionProcessingDialog::on_phantomListWidget_itemSelectionChanged()
{
    const QListWidgetItem* item = phantomListWidget->currentItem();
    if (!item)
        return;
    std::cout << "LOG layerselected " << item->text().toStdString() << std::endl;
    log(QStringLiteral("Phantom layer selected: ") + item->text());
    // The view needs the refractor index from the item data; the shown text is 2 higher.
    phantomView->currentLayer = item->data(Qt::UserRole).toInt();
    phantomView->repaint();
}

void RefractionProcessingDialog::on_layerListCB_currentIndexChanged(int index)
{
    std::cout << "LOG layerselected " << index << std::endl;
    log(QStringLiteral("Layer combo box changed to index: ") + QString::number(index));
    // Index -1 arrives when fillLayerList clears the combo.
    if (!refrData || index < 0)
        return;
    // The combo lists only the refractors with phantoms: its item data, not
    // its position, is the refractor's index in the results.
    const int k = layerListCB->itemData(index).toInt();
    // Phantom times and result entries are stored apart, so an index from the list is checked
    // against the results before use.
    if (k < 0 || static_cast<std::size_t>(k) >= refrData->refractData.cData.size())
        return;
    const auto& data = refrData->refractData.cData[static_cast<std::size_t>(k)];
    widgetTV->curveValues = data.tV;
    widgetTV->curvesPerXY = data.tVs;
    widgetTG->curveValues = data.tG;
    widgetTG->curvesPerXY = data.tGs;
    // The positions come from the refractor's own phantom.
    widgetTV->currentLayer = k;
    widgetTG->currentLayer = k;
    widgetTV->repaint();
    widgetTG->repaint();
}

void RefractionProcessingDialog::on_showBoreholesCB_toggled(bool checked)
{
    widgetRefrProfile->showBoreholes = checked;
    widgetRefrProfile->update();
}

// Copies the record's results to the plots and lists. It replaces what is there, so it can run
// after each GRM run as well as on first load.
void RefractionProcessingDialog::loadResults()
{
    if (!refrData)
        return;
    const GrmPlotSeries plots = grmPlotSeries(*refrData);
    // Series are appended, so the old ones must go first or a second run would draw over the
    // first.
    widgetVelocity->clearSeries();
    for (const PlotSeries& s : plots.velocity)
        widgetVelocity->addSeries(s);
    widgetVelocity->autoYMin = true;
    widgetRefrProfile->clearSeries();
    for (const PlotSeries& s : plots.profile)
        widgetRefrProfile->addSeries(s);
    widgetRefrProfile->legendVelocities = plots.legendVelocities;
    widgetRefrProfile->autoYMin = true;
    widgetRefrProfile->yLabel = units::lengthUnitLabel(QLatin1Char('('), QLatin1Char(')'));

    const auto& cData = refrData->refractData.cData;
    if (!cData.empty()) {
        // The first refractor is the default; fillLayerList below may switch both views to the
        // first one that has phantoms.
        widgetTV->curveValues = cData[0].tV;
        widgetTV->curvesPerXY = cData[0].tVs;
        widgetTG->curveValues = cData[0].tG;
        widgetTG->curvesPerXY = cData[0].tGs;
        widgetTV->currentLayer = 0;
        widgetTG->currentLayer = 0;
    }
    phantomView->mode = editTravelTimesWidget::Phantoms;
    phantomView->readOnly = true;
    phantomView->yLabelFactor = 1000.0;
    // This view gets its document and record here and not in the setters, so it has neither until
    // results are loaded.
    phantomView->setTomoDoc(tomoDoc);
    phantomView->setRefractionData(refrData);
    // Runs after the default curves are set, so a selection made by the combo has the last word.
    fillLayerList();
    for (QWidget* w : {static_cast<QWidget*>(widgetTV), static_cast<QWidget*>(widgetTG),
                       static_cast<QWidget*>(phantomView), static_cast<QWidget*>(widgetVelocity),
                       static_cast<QWidget*>(widgetRefrProfile)})
        w->update();
}

// Runs the GRM on the current record. The processor reports through callbacks, so warnings, log
// lines and the choice of reciprocal shots all pass through this dialog.
void RefractionProcessingDialog::on_pushAutoPhantButton_clicked()
{
    if (!tomoDoc || !refrData)
        return;
    GrmProcessor grm(tomoDoc, refrData);
    grm.onWarning = [this](const QString& text) { prompts().warning(this, tr("Warning"), text); };
    grm.onLog = [this](const std::string& line) {
        if (logger)
            logger->log(line, 0);
    };
    // shotA and shotR carry suggestions in and the choice out. False means that the user cancelled
    // or left a shot unselected, and then both stay as they were.
    grm.chooseReciprocalShots = [this](int, const QString& message, int& shotA, int& shotR) {
        std::unique_ptr<SelectReciprocalShotDialog_6> ask;
        // -1 stands for no suggestion; the dialog is opened with a preselection only when both
        // shots are known.
        if (shotA != -1 && shotR != -1)
            ask = std::make_unique<SelectReciprocalShotDialog_6>(tomoDoc, refrData, message, shotA, shotR, this);
        else
            ask = std::make_unique<SelectReciprocalShotDialog_6>(tomoDoc, refrData, message, this);
        if (runDialog(*ask) != QDialog::Accepted)
            return false;
        if (ask->directIndex < 0 || ask->reverseIndex < 0)
            return false;
        shotA = ask->directIndex;
        shotR = ask->reverseIndex;
        return true;
    };
    try {
        grm.run();
    } catch (const std::exception& e) {
        prompts().warning(this, tr("Warning"), tr("The GRM run stopped: %1").arg(QString::fromLocal8Bit(e.what())));
    }
    // Also runs after a stopped run, so the plots show whatever the record holds now.
    loadResults();
}

// Assigns layers to the picks by running the segmentation with the parameters the user confirms.
// They start from those stored in the document; cancelling leaves the record alone.
void RefractionProcessingDialog::on_segmentRefractionButton_2_clicked()
{
    if (!tomoDoc || !refrData) {
        prompts().warning(this, tr("Segmentation"), tr("Invalid document"));
        return;
    }
    log(QStringLiteral("Starting automatic segmentation with velocity constraints"));
    SegmentationParametersDialog parameters(this);
    parameters.setParameters(tomoDoc->segmentationParameters);
    if (runDialog(parameters) != QDialog::Accepted) {
        log(QStringLiteral("Segmentation cancelled by user"));
        return;
    }
    const SegmentationRunResult result = runConstrainedSegmentation(
        tomoDoc, refrData, parameters.getParameters(), [this](const std::string& line) {
            if (logger)
                logger->log(line, 0);
        });
    if (result.status == SegmentationRunResult::Status::Done) {
        TTWidget->repaint();
        // The rows are built anew so that their enabled boxes agree with the record after the run.
        rebuildShotOptions();
        // The per-shot summary goes into the expandable details, so the box
        // keeps its buttons on screen however many shots the survey has.
        QMessageBox box(QMessageBox::Information, result.title, result.text, QMessageBox::Ok, this);
        box.setObjectName(QStringLiteral("segmentationSummaryBox"));
        box.setDetailedText(result.summary);
        // Uses runDialog and not exec(), so a dialogRunner can answer this box too.
        runDialog(box);
    } else {
        prompts().warning(this, result.title, result.text);
    }
}

// The button named pushButton is the CSV export on the profile toolbar.
void RefractionProcessingDialog::on_pushButton_clicked()
{
    guarded([this] { exportCsv(); });
}

void RefractionProcessingDialog::exportCsv()
{
    if (!refrData)
        return;
    log(QStringLiteral("Exporting refraction data to csv"));
    const QString path =
        prompts().getSaveFileName(this, tr("Export refraction data"), lastExportDir, tr("Comma separated values (*.csv)"));
    if (path.isEmpty()) {
        log(QStringLiteral("Empty filename to be saved"));
        return;
    }
    bool ok = false;
    const QStringList choices{QStringLiteral("(blank space)"), QStringLiteral(";"), QStringLiteral(","),
                              QStringLiteral("(tab)")};
    // Index 1 preselects the semicolon. The texts are labels; csvSeparatorFromChoice turns the
    // chosen one into the separator.
    const QString choice =
        prompts().getItem(this, tr("CSV separator"), tr("Field separator:"), choices, 1, &ok);
    if (!ok || choice.isEmpty())
        return;
    QString error;
    if (!writeRefractionCsv(path, *refrData, csvSeparatorFromChoice(choice), units::unitSystem(), &error)) {
        log(QStringLiteral("Error exporting refraction data on:") + path);
        prompts().warning(this, tr("Export Error"), error);
    }
}

void RefractionProcessingDialog::on_exportRefPNGButton_clicked()
{
    guarded([this] { exportPicture(); });
}

void RefractionProcessingDialog::on_exportReportButton_clicked()
{
    guarded([this] { exportReport(); });
}

// An exception must not travel out of a slot into Qt's event loop, so those derived from
// std::exception end here as a warning. Other types are not caught.
void RefractionProcessingDialog::guarded(const std::function<void()>& work)
{
    try {
        work();
    } catch (const std::exception& e) {
        prompts().warning(this, tr("Export Error"), QString::fromLocal8Bit(e.what()));
    }
}

// Saves velocity plot and profile as one PNG, painted by the on-screen widgets themselves with
// larger fonts for the time of the export.
void RefractionProcessingDialog::exportPicture()
{
    const QString path =
        prompts().getSaveFileName(this, tr("Export refraction profile"), lastExportDir, tr("Png image (*.png)"));
    if (path.isEmpty()) {
        log(QStringLiteral("Empty filename to be saved"));
        return;
    }
    // File dialogs opened later start in this folder.
    lastExportDir = QFileInfo(path).absolutePath();
    const QImage image = composeRefractionImage(
        [this](QPainter& p, int w, int h) {
            widgetVelocity->largeFont = true;
            widgetVelocity->render(&p, w, h);
            // Both flags belong to the live widget, so they are put back or the screen would show
            // the large font.
            widgetVelocity->largeFont = false;
            widgetVelocity->fontScale = 1.0;
        },
        [this](QPainter& p, int w, int h) {
            widgetRefrProfile->enlarge = true;
            widgetRefrProfile->paintToPainter(p, w, h);
            widgetRefrProfile->enlarge = false;
            // paintToPainter leaves the scale at 1.6 after an enlarged paint; legendHeight reads
            // it as well.
            widgetRefrProfile->scale = 1.0;
        });
    if (!image.save(path, "PNG"))
        prompts().warning(this, tr("Export Error"), tr("Failed to export image to:\n%1").arg(path));
}

// Renders three figures from the widgets, builds the report document and writes it in the chosen
// format. The name and any replacement are settled first, so a refusal costs no rendering.
void RefractionProcessingDialog::exportReport()
{
    QString chosenFilter;
    QString path = prompts().getSaveFileName(this, tr("Export GRM Report"), lastExportDir,
                                             tr("PDF files (*.pdf);;OpenDocument Text (*.odt)"), &chosenFilter);
    if (path.isEmpty()) {
        log(QStringLiteral("Export report cancelled by user"));
        return;
    }
    bool added = false;
    // reportFormatForPath may extend path: "line1" with the ODT filter becomes "line1.odt". The
    // original name is kept so that mayReplaceSuffixedFile can compare the two.
    const QString chosen = path;
    const GrmReportFormat format = reportFormatForPath(path, chosenFilter, &added);
    if (added)
        log(QStringLiteral("Added missing file extension: ") + path);
    if (!mayReplaceSuffixedFile(this, chosen, path))
        return;
    const QString formatName = format == GrmReportFormat::Pdf ? QStringLiteral("PDF") : QStringLiteral("ODT");
    log(QStringLiteral("Generating GRM report in ") + formatName + QStringLiteral(" format"));

    GrmReportInput input;
    input.record = refrData;
    // -1 tells the report that there is no document, as opposed to one with 0 shots.
    input.shotCount = tomoDoc ? static_cast<int>(tomoDoc->getTravelTimeCount()) : -1;
    // Both follow the section's length and depth.
    input.velocityFigure =
        renderReportFigure([this](QPainter& p, int w, int h) { widgetVelocity->render(&p, w, h); },
                           reportFigureSize(refrData, kReportFigureLeastHeight));
    input.profileFigure = renderReportFigure(
        [this](QPainter& p, int w, int h) {
            // No enlargement here, because renderReportFigure already scales up tall figures.
            widgetRefrProfile->enlarge = false;
            widgetRefrProfile->paintToPainter(p, w, h);
        },
        reportFigureSize(refrData, kReportFigureLeastHeight));
    // The travel-time figure has a fixed size, as it shows times and does not follow the section's
    // depth.
    input.travelTimeFigure = renderReportFigure(
        [this](QPainter& p, int w, int h) { TTWidget->paintToPainter(p, w, h); }, QSizeF(2400, 1500));
    QTextDocument doc;
    buildGrmReport(doc, input);
    QString error;
    const bool ok = format == GrmReportFormat::Pdf ? writeGrmReportPdf(doc, path, &error)
                                                   : writeGrmReportOdt(doc, path, &error);
    if (!ok) {
        log(QStringLiteral("Error exporting GRM report to: ") + path + QStringLiteral(" (") + error +
            QStringLiteral(")"));
        // The user sees both the path and the writer's own message, which tells a wrong folder
        // from other failures.
        prompts().warning(this, tr("Export Error"),
                          tr("Failed to export report to:\n%1").arg(path) + QStringLiteral("\n\n") + error);
        return;
    }
    log(QStringLiteral("GRM report exported successfully to: ") + path);
    QString done = tr("Report exported successfully to:\n%1").arg(path);
    // A report of a line the GRM has not run on holds no results table.
    if (!hasGrmResults(refrData)) {
        // The export still counts as successful; the closing message repeats the sentence that the
        // report holds in place of the table.
        log(QStringLiteral("The GRM report holds no results table"));
        done += QStringLiteral("\n\n") + noGrmResultsText();
    }
    prompts().information(this, tr("Export Complete"), done);
}
