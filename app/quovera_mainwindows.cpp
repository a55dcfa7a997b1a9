#include "quovera_mainwindows.h"

#include "ui_quovera_mainwindows.h"

#include "action_states.h"
#include "app_style.h"
#include "dialogabout.h"
#include "draw_all_traces_widget.h"
#include "drawTraces.h"
#include "drawttime.h"
#include "folder_lock.h"
#include "grid.h"
#include "logger.h"
#include "marlixgui/widgets/colorpalettewidget.h"
#include "marlixgui/widgets/dropdowntoolbutton.h"
#include "plot_attenuation.h"
#include "project_writer.h"
#include "prompt_service.h"
#include "refraction_data.h"
#include "section_export.h"
#include "settingdialog.h"
#include "shell_hooks.h"
#include "units.h"
#include "update_check.h"
#include "version_checker.h"
#include "vtkviewer.h"
#include "work_folder.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDebug>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLinearGradient>
#include <QLocale>
#include <QPainter>
#include <QPixmap>
#include <QProgressBar>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTranslator>

#include <iostream>
#include <utility>

// ---------------------------------------------------------------------------
// Construction and teardown

Quovera_MainWindows::Quovera_MainWindows(QWidget* parent)
    : QMainWindow(parent), tomoDoc(nullptr), applicationTitle(std::string("Quovera ") + quoveraVersionText),
      ui(new Ui_Quovera_MainWindows), updateServer(UpdateCheck::deploymentServer())
{
    ui->setupUi(this);
    setWindowTitle(QString::fromStdString(applicationTitle));

    printLayoutAction = new QAction(makePrintLayoutIcon(), tr("Print layout editor..."), this);
    printLayoutAction->setToolTip(tr("Open the print layout editor"));
    connect(printLayoutAction, &QAction::triggered, this, &Quovera_MainWindows::openPrintLayoutEditor);
    ui->menuFile->insertAction(ui->actionScreenshot, printLayoutAction);
    ui->mainToolBar->addSeparator();
    ui->mainToolBar->addAction(printLayoutAction);

    progressBar = new QProgressBar(this);
    progressBar->hide();
    progressBar->setTextVisible(true);
    progressBar->setMinimumWidth(260);
    progressBar->setMaximumWidth(360);
    statusBar()->addPermanentWidget(progressBar, 0);

    workFolder = workfolder::defaultWorkFolder();
    workfolder::ensureExists(workFolder); // later file operations report their own failures
    removeSaveLeftovers(workFolder); // what saves killed in an earlier run left behind
    logFilePath = workFolder + "Quovera_log.log";
    settingsFilePath = workFolder + "Quovera_settings.xml";
    historyFilePath = workFolder + "Quovera_history.txt";

    logger = new Logger(logFilePath);
    // What the document's loaders and readers report reaches the log file and
    // the warnings that list the errors logged.
    tomoDoc.logger = logger;
    logger->log("Application Start", 0);
    settings.filePath = settingsFilePath;

    zoomTracesButton = addZoomButton(QStringLiteral("Zoom In"), QStringLiteral("Zoom Out"),
                                     QStringLiteral(":/icons/zoomInOriz.png"), QStringLiteral(":/icons/zoomOutOriz.png"),
                                     &Quovera_MainWindows::on_actionZoom_in_traces_triggered,
                                     &Quovera_MainWindows::on_actionZoom_out_traces_triggered, zoomInAction,
                                     zoomOutAction);

    zoomTimeButton = addZoomButton(QStringLiteral("Zoom Time In"), QStringLiteral("Zoom Time Out"),
                                   QStringLiteral(":/icons/zoomInVert.png"), QStringLiteral(":/icons/zoomOutVert.png"),
                                   &Quovera_MainWindows::on_actionZoomT_in_traces_triggered,
                                   &Quovera_MainWindows::on_actionZoomT_out_traces_triggered, zoomTimeInAction,
                                   zoomTimeOutAction);
    for (int i = 0; i < 4; ++i)
        (i == 0 ? zoomInAction : i == 1 ? zoomOutAction : i == 2 ? zoomTimeInAction : zoomTimeOutAction)
            ->setObjectName(QString::fromLatin1(zoomActionNames[i]));
    zoomTracesButton->setObjectName(QString::fromLatin1(zoomButtonNames[0]));
    zoomTimeButton->setObjectName(QString::fromLatin1(zoomButtonNames[1]));
    addSectionExportActions();

    // The action's name does not match its slot's, so it is connected here.
    connect(ui->actionExportSurferGrd, &QAction::triggered, this,
            &Quovera_MainWindows::on_actionExport_surfer_grd_triggered);

    ui->actionShow_Borehole_Stratigraphy_Legend->setChecked(boreholeSet.showStratigraphyLegend);

    // The model view reads the survey document and the borehole register.
    ui->vtk_widget->setTomoDoc(&tomoDoc);
    ui->vtk_widget->setWorkFolder(workFolder);
    ui->vtk_widget->boreholes = &boreholeSet;
    ui->vtk_widget->showBoreholes = ui->actionShow_Boreholes->isChecked();

    init_palettes();
    init_translations();
    apply_measurement_units();

    exportBackground = QColor(235, 235, 235, 255);

    if (!settings.fileExists() || !settings.load())
        runFirstStart();

    applyStyleSelection(settings.app_style, logger);
    ui->vtk_widget->setRefractionLineColor(settings.refractionLineRed, settings.refractionLineGreen,
                                           settings.refractionLineBlue);
    ui->vtk_widget->setRefractionLineWidth(settings.refractionLineWidth);

    collectStateTargets();
    set_actions_enabled(false);
    // The states follow the page shown, also when it changes without a click
    // (from the keyboard, or when the shown page is disabled).
    connect(ui->tabWidget, &QTabWidget::currentChanged, this, &Quovera_MainWindows::on_tabWidget_tabBarClicked);

    // The seismograms report picks and the shot under the mouse.
    connect(ui->widget_3, &drawTraces::pick_added, this, &Quovera_MainWindows::enable_draw_travel_times);
    connect(ui->widget_3, &drawTraces::pick_edited, this, &Quovera_MainWindows::on_pickEdited);
    connect(ui->widget_3, &drawTraces::mouse_moved, this, &Quovera_MainWindows::on_mousemoved);
    connect(ui->showTracesWidget, &DrawAllTracesWidget::pick_added, this,
            &Quovera_MainWindows::enable_draw_travel_times);
    connect(ui->showTracesWidget, &DrawAllTracesWidget::pick_edited, this, &Quovera_MainWindows::on_pickEdited);
    connect(ui->showTracesWidget, &DrawAllTracesWidget::mouse_moved, this, &Quovera_MainWindows::on_mousemoved);

    const int w = ui->parentOfSplit->width();
    const int a = static_cast<int>(w * 0.618);
    ui->splitter->setSizes({a, w - a});

    ui->showTracesWidget->hide();
    ui->tabWidget->setCurrentIndex(0);
    on_tabWidget_tabBarClicked(0);

    connect(ui->show_filtered_cb, &QCheckBox::clicked, this, &Quovera_MainWindows::update_show_traces);

    updateWindowTitle(tomoDoc.modified);
}

DropDownToolButton* Quovera_MainWindows::addZoomButton(const QString& inText, const QString& outText,
                                                       const QString& inIcon, const QString& outIcon,
                                                       void (Quovera_MainWindows::*inSlot)(),
                                                       void (Quovera_MainWindows::*outSlot)(), QAction*& in,
                                                       QAction*& out)
{
    // The zoom actions keep their English texts: they are not part of the form.
    in = new QAction(inText, this);
    out = new QAction(outText, this);
    connect(in, &QAction::triggered, this, inSlot);
    connect(out, &QAction::triggered, this, outSlot);
    auto* button = new DropDownToolButton();
    button->addMenuAction(in, inIcon);
    button->addMenuAction(out, outIcon);
    button->setDefaultAction(in);
    // After the button made the action used its face.
    connect(button, &QToolButton::triggered, this, &Quovera_MainWindows::showZoomInOnSpentButtons);
    ui->trace_toolBar->insertWidget(ui->actionShow_intensity_map, button); // the tool bar owns it
    return button;
}

Quovera_MainWindows::~Quovera_MainWindows()
{
    for (QTranslator* t : {translator, qtTranslator}) {
        if (t) {
            QCoreApplication::removeTranslator(t);
            delete t;
        }
    }
    delete ui;
    delete refractionData;
    // The document outlives this body: it logs nothing from here on.
    tomoDoc.logger = nullptr;
    for (signal_decay& d : tomoDoc.att_array)
        d.logger = nullptr;
    delete logger;
}

void Quovera_MainWindows::runFirstStart()
{
    SettingDialog dialog(languages, currentLanguage, this);
    dialog.setFirstRunMode();
    if (shellhooks::runDialog(dialog) != QDialog::Accepted)
        return; // nothing saved: the dialog comes back at the next start

    const int chosen = dialog.selected_language;
    settings.measurementUnitSystem = dialog.selected_measurement_units;
    if (chosen != currentLanguage)
        switchLanguage(chosen);
    if (!settings.save())
        logger->log("Settings file not saved: " + settingsFilePath, 1);
    apply_measurement_units();
}

bool Quovera_MainWindows::event(QEvent* e)
{
    if (e->type() == QEvent::NonClientAreaMouseButtonRelease) {
        // A move or resize of the window: the model view redraws its current mode.
        redrawModelView(ProfileShowType::Redraw);
    }
    return QMainWindow::event(e);
}

void Quovera_MainWindows::closeEvent(QCloseEvent* e)
{
    // Cancelled, a failed save or a save still running: the work stays open.
    if (confirmUnsavedChanges())
        e->accept();
    else
        e->ignore();
}

void Quovera_MainWindows::logSlot(const char* name)
{
    if (logger)
        logger->log(name, 0);
}

QIcon makePrintLayoutIcon()
{
    QPixmap pixmap(256, 256);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);

    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 50));
    p.drawRoundedRect(QRectF(30, 22, 196, 228), 14, 14);

    QLinearGradient page(0, 12, 0, 240);
    page.setColorAt(0, Qt::white);
    page.setColorAt(1, QColor(228, 234, 242));
    p.setPen(QPen(QColor(70, 84, 110), 8, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    p.setBrush(page);
    p.drawRoundedRect(QRectF(26, 14, 196, 228), 14, 14);

    p.setPen(Qt::NoPen);
    p.setBrush(QColor(38, 99, 170));
    p.drawRoundedRect(QRectF(46, 34, 156, 30), 6, 6);

    const QRectF picture(46, 76, 156, 88);
    QLinearGradient colours(picture.topLeft(), picture.bottomLeft());
    colours.setColorAt(0, QColor(214, 64, 52));
    colours.setColorAt(0.35, QColor(246, 190, 52));
    colours.setColorAt(0.65, QColor(72, 176, 110));
    colours.setColorAt(1, QColor(44, 92, 190));
    p.setBrush(colours);
    p.drawRoundedRect(picture, 6, 6);

    p.setBrush(QColor(150, 166, 190));
    p.drawRoundedRect(QRectF(46, 176, 62, 50), 5, 5);

    p.setBrush(QColor(120, 134, 158));
    p.drawRoundedRect(QRectF(120, 178, 82, 9), 4, 4);
    p.drawRoundedRect(QRectF(120, 198, 82, 9), 4, 4);
    p.drawRoundedRect(QRectF(120, 218, 54, 9), 4, 4);
    p.end();
    return QIcon(pixmap);
}

// ---------------------------------------------------------------------------
// Action states, tabs and title

void Quovera_MainWindows::set_actions_enabled(bool d)
{
    documentHasData = d;
    pickLanded = false; // the curves page follows the document's picks again
    // A zoom kept from the project before may have no step this one can undo
    // (zooming needs two shots).
    resetZoom();
    applyActionStates();
}

void Quovera_MainWindows::on_tabWidget_tabBarClicked(int index)
{
    // Called with the page the window shows; it never changes the current
    // page itself. A click on the tab bar (any button) comes before the page
    // changes, if it does: currentChanged brings the page that is shown.
    if (index < 0 || index > 2 || index != ui->tabWidget->currentIndex())
        return;
    actionPage = index;
    applyActionStates();
}

void Quovera_MainWindows::enable_draw_travel_times()
{
    // The seismogram reports its first pick while it paints: of the states
    // only the curves page depends on it, and it alone is set, since setting
    // actions may repaint the seismogram inside its own paint.
    pickLanded = true;
    const std::string curves = "tabWidget/1";
    if (!stateTargets.empty())
        ui->tabWidget->setTabEnabled(1, actionStates(actionInputs()).at(curves).enabled);
}

void Quovera_MainWindows::collectStateTargets()
{
    // The objects by name, once: later windows and dialogs (the print layout
    // editor among them) may hold objects of the same names.
    for (const auto& entry : actionStates(ActionInputs{})) {
        const std::string& name = entry.first;
        const QString object = QString::fromStdString(name.substr(0, name.find('/')));
        QObject* target = findChild<QObject*>(object);
        if (!target && logger)
            logger->log("No object for the action state " + name, 1);
        stateTargets[name] = target;
    }
}

ActionInputs Quovera_MainWindows::actionInputs() const
{
    const vtkViewer& view = *ui->vtk_widget;
    ActionInputs in;
    in.hasData = documentHasData;
    in.page = actionPage;
    in.traceSets = tomoDoc.traceSets.size();
    in.travelTimeRecords = tomoDoc.getTravelTimeCount();
    in.picked = pickLanded || tomoDoc.hasTravelTimes();
    in.grid = tomoDoc.g != nullptr;
    in.tomography = tomoDoc.has_tomographic_info;
    in.tomographicAttenuation = tomoDoc.has_tomographic_attenuation;
    in.amplitudes = tomoDoc.has_attenuation;
    in.attenuationEnabled = tomoDoc.attenuation_enabled;
    in.aiResults = tomoDoc.g != nullptr && tomoDoc.g->has_ai_filtered;
    in.rays = !tomoDoc.rays.empty();
    in.modelBackup = tomoDoc.hasModelBackup;
    in.refractionDepths = refractionHasDepths();
    in.refractionShown = refractionLineShown;
    in.scalarBar = view.showScalarBar;
    in.gridLines = view.showGridLines;
    in.title = view.showTitle;
    in.traceZoomSteps = zoomTracesSteps;
    in.timeZoomSteps = zoomTimeSteps;
    in.busy = documentLockFilter != nullptr;
    return in;
}

void Quovera_MainWindows::applyActionStates()
{
    // Setting a state can run code that changes an input (a tab disabled
    // under the shown page moves the page; the attenuation action acts on its
    // own change): the states are then worked out again once this pass ends.
    if (applyingActionStates) {
        actionStatesStale = true;
        return;
    }
    if (stateTargets.empty())
        return; // the window is still being built
    applyingActionStates = true;
    do {
        actionStatesStale = false;
        for (const auto& [name, state] : actionStates(actionInputs())) {
            QObject* target = stateTargets[name];
            const std::size_t slash = name.find('/');
            if (auto* action = qobject_cast<QAction*>(target)) {
                action->setEnabled(state.enabled);
                if (state.checked)
                    action->setChecked(*state.checked);
            } else if (auto* tabs = qobject_cast<QTabWidget*>(target); tabs && slash != std::string::npos) {
                tabs->setTabEnabled(std::stoi(name.substr(slash + 1)), state.enabled);
            } else if (auto* widget = qobject_cast<QWidget*>(target)) {
                widget->setEnabled(state.enabled);
            }
        }
    } while (actionStatesStale);
    applyingActionStates = false;
}


void Quovera_MainWindows::updateWindowTitle(bool modified)
{
    std::string title = applicationTitle;
    if (hasProjectFile) {
        title += " - " + projectFilePath;
        if (modified)
            title += " * ";
    }
    setWindowTitle(QString::fromUtf8(title.c_str()));
    if (!modified)
        tomoDoc.modified = false;
}

void Quovera_MainWindows::setModified(bool modified)
{
    tomoDoc.modified = modified;
    if (modified && hasProjectFile)
        updateWindowTitle(true);
    applyActionStates(); // what the project holds may have changed
}

// ---------------------------------------------------------------------------
// Palettes, languages, units

ColorPalette Quovera_MainWindows::currentPaletteInDisplayUnits() const
{
    // Bounds in display units only where the shown values are velocities.
    ColorPalette shown = palettes.getCurrentPalette();
    shown.min_db = toDisplayUnits(shown.min_db, ui->vtk_widget->showType);
    shown.max_db = toDisplayUnits(shown.max_db, ui->vtk_widget->showType);
    return shown;
}

void Quovera_MainWindows::init_palettes()
{
    resetPaletteCatalogue();
    if (paletteWidget) {
        ui->vtk_layout->removeWidget(paletteWidget);
        delete paletteWidget;
        paletteWidget = nullptr;
    }
    paletteWidget = new ColorPaletteWidget(currentPaletteInDisplayUnits(), ui->vtk_tab);
    ui->vtk_layout->addWidget(paletteWidget, 0);
    ui->vtk_layout->setStretchFactor(ui->vtk_widget, 2);

    connect(paletteWidget, &ColorPaletteWidget::changed_max_value, this, &Quovera_MainWindows::update_palette_max);
    connect(paletteWidget, &ColorPaletteWidget::changed_min_value, this, &Quovera_MainWindows::update_palette_min);
    connect(paletteWidget, &ColorPaletteWidget::modified, this, &Quovera_MainWindows::on_vtk_palette_changed);
}

void Quovera_MainWindows::init_translations()
{
    QStringList files;
    QDirIterator it(languagesFolder, {QStringLiteral("*.qm")});
    while (it.hasNext())
        files << it.next();
    files.sort(); // English first, then Italian

    units::setUnitSystem(0);
    const bool loaded = settings.fileExists() && settings.load();
    const std::string wanted = loaded ? settings.language : std::string("en");
    // Without a settings file the views take the default settings' colours.
    ui->travelTimePreview->twoColors = settings.twoColors;
    ui->target_tt_plot->twoColors = settings.twoColors;
    if (loaded) {
        units::setUnitSystem(settings.measurementUnitSystem == 1 ? 1 : 0);
        ui->actionFill_wiggle->setChecked(settings.fillWiggle);
        show_fill_wiggle(settings.fillWiggle);
        if (settings.showFiltered && currentTraceSetIndex >= 0 &&
            static_cast<std::size_t>(currentTraceSetIndex) < tomoDoc.traceSets.size() &&
            tomoDoc.traceSets[static_cast<std::size_t>(currentTraceSetIndex)].hasFiltered) {
            ui->show_filtered_cb->setChecked(true);
            ui->widget_3->showFiltered = true;
            ui->widget_3->repaint();
        }
        // The refraction line style goes to the model view, which takes it
        // from the settings when it is built.
    }

    for (const QString& path : files) {
        const QString file = path.section(QLatin1Char('/'), -1);
        QString code = QFileInfo(file).completeBaseName();
        const qsizetype underscore = code.indexOf(QLatin1Char('_'));
        if (underscore >= 0)
            code = code.mid(underscore + 1);
        languages.push_back({code, file});
        if (code.toStdString() != wanted)
            continue;
        currentLanguage = static_cast<int>(languages.size()) - 1;
        translator = new QTranslator();
        if (!translator->load(file, languagesFolder, QString(), QString()))
            logger->log("Translation file not loaded: " + file.toStdString(), 0);
        QCoreApplication::installTranslator(translator);
        loadQtTranslation(code);
        retranslate();
        settings.language = code.toStdString();
    }
}

void Quovera_MainWindows::loadQtTranslation(const QString& code)
{
    if (!qtTranslator)
        qtTranslator = new QTranslator();
    QCoreApplication::removeTranslator(qtTranslator);
    // Qt's own texts come with the Qt installation; without them they stay English.
    if (qtTranslator->load(QStringLiteral("qtbase_") + code, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qtTranslator);
}

bool Quovera_MainWindows::switchLanguage(int index)
{
    if (index < 0 || index >= static_cast<int>(languages.size()))
        return false;
    const LanguageEntry& entry = languages[static_cast<std::size_t>(index)];
    if (!translator)
        translator = new QTranslator(); // the settings named a language without a file
    QCoreApplication::removeTranslator(translator);
    logger->log("Loading language " + entry.file.toStdString(), 0);
    QLocale::setDefault(QLocale(entry.code));
    if (!translator->load(entry.file, languagesFolder, QString(), QString())) {
        logger->log("Loading language " + entry.file.toStdString(), 1);
        return false;
    }
    QCoreApplication::installTranslator(translator);
    loadQtTranslation(entry.code);
    currentLanguage = index;
    retranslate();
    settings.language = entry.code.toStdString();
    return true;
}

void Quovera_MainWindows::retranslate()
{
    ui->retranslateUi(this);
    // "Ctrl+A" opens a project; the auto picker keeps its button and menu entry.
    ui->actionAutoPick->setShortcut(QKeySequence());
    if (printLayoutAction) {
        printLayoutAction->setText(tr("Print layout editor..."));
        printLayoutAction->setToolTip(tr("Open the print layout editor"));
    }
    for (const auto& [action, format] : addedSectionExportActions)
        action->setText(tr(format->menuText));
    updateWindowTitle(tomoDoc.modified);
}

void Quovera_MainWindows::apply_measurement_units()
{
    const bool imperial = settings.measurementUnitSystem == 1;
    units::setUnitSystem(imperial ? 1 : 0);
    const QString label = QStringLiteral("(%1)").arg(units::lengthUnit());
    for (plot_attenuation* plot : {ui->target_att_plot, ui->plotAttPreview}) {
        plot->xQuantity = units::Length;
        plot->yQuantity = 0;
        plot->xLabel = label;
        plot->update();
    }
    ui->target_tt_plot->repaint();
    ui->travelTimePreview->repaint();
    ui->widget_3->repaint();
    ui->showTracesWidget->repaintVisibleTraces();
    ui->vtk_widget->setImperial(imperial);
    if (paletteWidget)
        paletteWidget->setPalette(currentPaletteInDisplayUnits());
    redrawModelView(ProfileShowType::Redraw);
    // An open layout editor labels its tables, colour bars and profiles in the
    // new unit too; while a worker holds the document the editor gets the new
    // context when the worker is done.
    if (!ui->vtk_widget->documentInUse)
        updatePrintLayoutContext();
}

// ---------------------------------------------------------------------------
// Help, About, update check, settings

void Quovera_MainWindows::on_actionAbout_triggered()
{
    logSlot("Quovera_MainWindows::on_actionAbout_triggered");
    DialogAbout about;
    shellhooks::runDialog(about);
}

void Quovera_MainWindows::setUpdateServer(const QUrl& server)
{
    updateServer = server;
}

void Quovera_MainWindows::on_actionCheck_for_update_triggered()
{
    auto* check = new UpdateCheck(this);
    check->setServer(updateServer);
    connect(check, &UpdateCheck::finished, this,
            [this, check](UpdateCheck::Outcome outcome, const QString& latest, const QString& error) {
                check->deleteLater();
                reportUpdateOutcome(static_cast<int>(outcome), latest, error);
            });
    check->start(QString::fromLatin1(quoveraVersionText));
}

void Quovera_MainWindows::reportUpdateOutcome(int outcome, const QString& latest, const QString& error)
{
    switch (static_cast<UpdateCheck::Outcome>(outcome)) {
    case UpdateCheck::Outcome::Failed:
        qDebug() << "Failed to download the file:" << error;
        prompts().warning(nullptr, QStringLiteral("Quovera"), tr("Failed to check for updates."));
        break;
    case UpdateCheck::Outcome::UpdateAvailable:
        if (prompts().question(nullptr, tr("New version available!"),
                               tr("A new version of Quovera is available. Do you want to download it?"),
                               PromptService::Yes | PromptService::No, PromptService::Yes) == PromptService::Yes) {
            const QUrl page = UpdateCheck::deploymentProductPage();
            if (page.isValid() && !page.isEmpty())
                shellhooks::openUrl(page);
        }
        break;
    case UpdateCheck::Outcome::NoUpdate:
        qDebug() << "Latest published version:" << latest;
        prompts().information(nullptr, QStringLiteral("Quovera"), tr("No updates available."));
        break;
    case UpdateCheck::Outcome::NoServer:
        prompts().information(nullptr, QStringLiteral("Quovera"),
                              tr("This installation names no update server, so it cannot look for a newer "
                                 "version. Version %1 is installed.")
                                  .arg(QString::fromLatin1(quoveraVersionText)));
        break;
    }
}

void Quovera_MainWindows::on_update_available(QString latestVersion) {}

void Quovera_MainWindows::on_actionHelp_triggered()
{
    logSlot("Quovera_MainWindows::on_actionHelp_triggered");
    // The help this installation names (the guide shipped with the program),
    // else the documents of the product's web site.
    QUrl page = UpdateCheck::deploymentHelpPage();
    if (page.isEmpty()) {
        page = UpdateCheck::deploymentProductPage();
        if (page.isValid() && !page.host().isEmpty()) {
            page.setScheme(QStringLiteral("https"));
            page.setPath(QStringLiteral("/wp/category/documents/"));
        }
    }
    if (page.isEmpty() || !page.isValid() || (!page.isLocalFile() && page.host().isEmpty())) {
        prompts().information(this, QStringLiteral("Quovera"),
                              tr("This installation names no on-line help. The quick-start guide is in the "
                                 "Help menu."));
        return;
    }
    shellhooks::openUrl(page);
}

void Quovera_MainWindows::on_actionUser_guide_triggered()
{
    // The guide in the interface language, or the English one shipped with
    // every installation when there is none in that language.
    const QString folder = QCoreApplication::applicationDirPath();
    QString path = folder + tr("/QuickstartQuovera.pdf");
    if (!QFileInfo::exists(path))
        path = folder + QStringLiteral("/QuickstartQuovera.pdf");
    // Without a program for PDF files the desktop opens nothing: say where
    // the guide is, so that it can be opened by hand.
    if (!shellhooks::openUrl(QUrl::fromLocalFile(path)))
        prompts().information(this, tr("User guide"),
                              tr("No program to show PDF files was found. The user guide is the file %1.")
                                  .arg(QDir::toNativeSeparators(path)));
}

void Quovera_MainWindows::on_actionSettings_triggered()
{
    SettingDialog dialog(languages, currentLanguage, this);
    dialog.setZoomIn(settings.zoomIn);
    dialog.setCutHorizontal(settings.cutHorizontal);
    dialog.setShowFiltered(settings.showFiltered);
    dialog.setFillWiggle(settings.fillWiggle);
    dialog.setShowAllTraces(settings.showAllTraces);
    dialog.setTwoColors(settings.twoColors);
    dialog.setAiPickingEnabled(settings.aiPickingEnabled);
    dialog.setAiAutoPickOnNewProject(settings.aiAutoPickOnNewProject);
    dialog.setAiFilterEnabled(settings.aiFilterEnabled);
    dialog.setAppStyle(settings.app_style);
    dialog.setMeasurementUnitSystem(settings.measurementUnitSystem);
    if (shellhooks::runDialog(dialog) != QDialog::Accepted)
        return;

    const UserSettings old = settings;
    settings.zoomIn = dialog.getZoomIn();
    settings.cutHorizontal = dialog.getCutHorizontal();
    settings.fillWiggle = dialog.getFillWiggle();
    settings.showFiltered = dialog.getShowFiltered();
    settings.showAllTraces = dialog.getShowAllTraces();
    settings.twoColors = dialog.getTwoColors();
    settings.aiPickingEnabled = dialog.getAiPickingEnabled();
    settings.aiAutoPickOnNewProject = dialog.getAiAutoPickOnNewProject();
    settings.aiFilterEnabled = dialog.getAiFilterEnabled();
    settings.app_style = dialog.selected_app_style;
    settings.measurementUnitSystem = dialog.selected_measurement_units;

    if (dialog.selected_language != currentLanguage)
        switchLanguage(dialog.selected_language);

    if (settings.cutHorizontal != old.cutHorizontal)
        cutWaveForm(settings.cutHorizontal);
    if (settings.zoomIn != old.zoomIn)
        zoomInWindow(settings.zoomIn);
    if (settings.showFiltered != old.showFiltered)
        update_show_traces(settings.showFiltered); // only where processed traces exist
    if (settings.fillWiggle != old.fillWiggle) {
        ui->actionFill_wiggle->setChecked(settings.fillWiggle);
        show_fill_wiggle(settings.fillWiggle);
    }
    if (settings.showAllTraces != old.showAllTraces) {
        if (settings.showAllTraces)
            ui->showTracesWidget->setAttenuationPlot(ui->widget_3->attenuationPlot);
        ui->scrollArea->setVisible(!settings.showAllTraces);
        ui->showTracesWidget->setVisible(settings.showAllTraces);
    }
    if (settings.twoColors != old.twoColors) {
        ui->travelTimePreview->twoColors = settings.twoColors;
        ui->target_tt_plot->twoColors = settings.twoColors;
        ui->travelTimePreview->update();
        ui->target_tt_plot->update();
    }
    if (settings.measurementUnitSystem != old.measurementUnitSystem)
        apply_measurement_units();

    applyStyleSelection(settings.app_style, logger);
    if (!settings.save())
        prompts().warning(this, tr("Settings"),
                          tr("The settings could not be written to %1.").arg(QString::fromStdString(settingsFilePath)));
}

// ---------------------------------------------------------------------------
// Window form

void Quovera_MainWindows::on_actionExit_triggered()
{
    QCoreApplication::quit();
}

void Quovera_MainWindows::on_splitter_splitterMoved(int, int)
{
    updateWindowZooming();
}

// The slots of the project, import, trace, tomography, view, export,
// refraction, borehole and layout actions live in mainwindow_<group>.cpp.
