#include "quovera_mainwindows.h"

#include "ui_quovera_mainwindows.h"

#include "app_style.h"
#include "dialogabout.h"
#include "draw_all_traces_widget.h"
#include "drawTraces.h"
#include "drawttime.h"
#include "grid.h"
#include "logger.h"
#include "marlixgui/widgets/colorpalettewidget.h"
#include "marlixgui/widgets/dropdowntoolbutton.h"
#include "plot_attenuation.h"
#include "project_writer.h"
#include "prompt_service.h"
#include "refraction_data.h"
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
    logger->log("Application Start", 0);
    settings.filePath = settingsFilePath;

    zoomTracesButton = addZoomButton(QStringLiteral("Zoom In"), QStringLiteral("Zoom Out"),
                                     QStringLiteral(":/icons/zoomInOriz.png"), QStringLiteral(":/icons/zoomOutOriz.png"),
                                     &Quovera_MainWindows::on_actionZoom_in_traces_triggered,
                                     &Quovera_MainWindows::on_actionZoom_out_traces_triggered, zoomInAction,
                                     zoomOutAction);

    ui->actionSet_travel_times_tollerance->setEnabled(false);
    ui->tt_at_tabs->setTabEnabled(1, false);
    ui->tab_target_2->setTabEnabled(1, false);
    ui->actionRefraction_options->setEnabled(false);

    zoomTimeButton = addZoomButton(QStringLiteral("Zoom Time In"), QStringLiteral("Zoom Time Out"),
                                   QStringLiteral(":/icons/zoomInVert.png"), QStringLiteral(":/icons/zoomOutVert.png"),
                                   &Quovera_MainWindows::on_actionZoomT_in_traces_triggered,
                                   &Quovera_MainWindows::on_actionZoomT_out_traces_triggered, zoomTimeInAction,
                                   zoomTimeOutAction);

    // The action's name does not match its slot's, so it is connected here.
    connect(ui->actionExportSurferGrd, &QAction::triggered, this,
            &Quovera_MainWindows::on_actionExport_surfer_grd_triggered);
    ui->actionExportSurferGrd->setEnabled(false);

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

    set_actions_enabled(false);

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
    in->setEnabled(false);
    out->setEnabled(false);
    button->setEnabled(false);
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
    delete logger;
    delete refractionData;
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

namespace {

bool gridHasAiResults(const TomoDocument& doc)
{
    return doc.g != nullptr && doc.g->has_ai_filtered;
}

} // namespace

void Quovera_MainWindows::set_actions_enabled(bool d)
{
    Ui_Quovera_MainWindows& f = *ui;
    const bool T = tomoDoc.has_tomographic_info;
    const bool A = tomoDoc.attenuation_enabled;

    f.menuProject->setEnabled(true);
    f.actionGeometry->setEnabled(d);
    f.actionSet_title->setEnabled(d);
    f.actionGrid->setEnabled(d);
    f.actionEnable_attenuation_processing->setCheckable(true);
    f.actionEnable_attenuation_processing->setChecked(A);
    f.actionEnable_attenuation_processing->setEnabled(d);

    f.actionSet_geography_coordinates->setEnabled(d);
    f.actionDefine_frequence->setEnabled(A);

    f.menuProcessing->setEnabled(true);
    f.actionDefine_model_velocity->setEnabled(d);
    f.actionRun_tomography_inversion->setEnabled(d);
    f.actionRefraction->setEnabled(d);
    f.actionExport_TravelTimes->setEnabled(d);
    f.actionApply_smoothing->setEnabled(d);

    f.menuTraces->setEnabled(true);
    f.actionAutoPick->setEnabled(d);
    f.actionApply_Tacet->setEnabled(d);
    f.actionShow_intensity_map->setEnabled(d);
    f.actionTrace_magnifier->setEnabled(d);
    f.actionView_travel_times_table->setEnabled(d);

    f.menuView->setEnabled(true);
    f.actionPalette->setEnabled(d);
    f.actionScreenshot->setEnabled(d);
    f.actionSVG->setEnabled(d);
    f.actionDXF->setEnabled(d);

    for (QAction* a : {zoomInAction, zoomOutAction, zoomTimeInAction, zoomTimeOutAction})
        a->setEnabled(d);
    zoomTracesButton->setDisabled(!d);
    zoomTimeButton->setDisabled(!d);
    if (!d) {
        zoomTracesButton->setDefaultAction(zoomInAction);
        zoomTimeButton->setDefaultAction(zoomTimeInAction);
    }

    f.actionNext_file->setEnabled(d);
    f.actionPrev_file->setEnabled(d);
    f.actionSet_travel_times_tollerance->setEnabled(d);
    f.menuExport->setEnabled(d);
    f.actionSave_Project->setEnabled(d);
    f.actionSave_Project_As->setEnabled(d);

    f.actionExport_tomographic_data->setEnabled(T);
    f.actionVertical_average_velocity_profile->setEnabled(T);
    f.actionExportTomographic_profile_2_KML->setEnabled(T);
    f.actionExportSurferGrd->setEnabled(T);

    f.actionExportSeismic_line->setEnabled(d);
    f.actionImages->setEnabled(d);
    f.actionODT->setEnabled(d);
    f.actionPDF->setEnabled(d);

    f.tabWidget->setEnabled(d);
    for (int i = 0; i < 3; ++i)
        f.tabWidget->setTabEnabled(i, false);
    if (d) {
        f.tabWidget->setTabEnabled(0, tomoDoc.getTravelTimeCount() > 0);
        f.tabWidget->setTabEnabled(1, tomoDoc.hasTravelTimes());
        f.tabWidget->setTabEnabled(2, T);
        f.showSimTT_CB->setEnabled(T);
    }

    applyModelViewActionStates();
    f.actionShow_Tomographic_Profile->setEnabled(T);

    f.actionShow_refraction->setEnabled(false);
    f.actionRefraction_options->setEnabled(false);
    if (refractionData) {
        f.actionShow_refraction->setEnabled(refractionHasDepths());
        f.actionShow_refraction->setCheckable(true);
        f.actionShow_refraction->setChecked(false);
        f.actionRefraction_options->setEnabled(f.actionShow_refraction->isChecked());
    }

    f.actionReset_View->setEnabled(T);

    f.menuShow_velocity_gradient->setEnabled(T);
    for (QAction* a : {f.actionVertical_Gradient, f.actionLaplacian_Gradient, f.actionShow_Information_Density_Layer})
        a->setCheckable(true);

    for (QAction* a : {f.actionShow_Attenuation_Tomography_Profile, f.actionShow_Q_Factor_Tomography}) {
        a->setEnabled(T && A);
        a->setCheckable(true);
    }

    for (QAction* a : {f.actionShow_AI_Filtered_Model, f.actionShow_AI_Difference_Map})
        a->setCheckable(true);

    for (QAction* a : {f.actionLargeGeo, f.actionSmallGeo, f.actionNormalGeo})
        a->setCheckable(true);
}

void Quovera_MainWindows::applyModelViewActionStates()
{
    Ui_Quovera_MainWindows& f = *ui;
    const bool T = tomoDoc.has_tomographic_info;
    const bool AI = gridHasAiResults(tomoDoc);
    f.actionShow_rays->setEnabled(!tomoDoc.rays.empty());
    for (QAction* a : {f.actionShow_Contour_Lines, f.actionVertical_Gradient, f.actionLaplacian_Gradient,
                       f.actionShow_Information_Density_Layer})
        a->setEnabled(T);
    f.menuShow_Geophones->setEnabled(T);
    const std::pair<QAction*, bool> shown[] = {{f.actionShow_scalarbar, modelViewScalarBar()},
                                               {f.actionShow_Grid_Lines, modelViewGridLines()},
                                               {f.actionShow_title, modelViewTitle()}};
    for (const auto& [action, checked] : shown) {
        action->setEnabled(T);
        action->setChecked(checked);
    }
    for (QAction* a : {f.actionShow_AI_Filtered_Model, f.actionShow_AI_Difference_Map, f.actionAI_Filter_Comparison})
        a->setEnabled(AI);
    f.actionRestore_previous_model->setEnabled(tomoDoc.hasModelBackup);
}

void Quovera_MainWindows::on_tabWidget_tabBarClicked(int index)
{
    Ui_Quovera_MainWindows& f = *ui;
    const bool T = tomoDoc.has_tomographic_info;
    const bool hasGrid = tomoDoc.g != nullptr;

    const auto disableTraceActions = [&] {
        for (QAction* a : {zoomInAction, zoomOutAction, zoomTimeInAction, zoomTimeOutAction, f.actionShow_intensity_map,
                           f.actionTrace_magnifier, f.actionNext_file, f.actionPrev_file, f.actionFill_wiggle,
                           f.actionApply_Tacet, f.actionSet_sempling_window, f.actionFilter, f.actionAGC,
                           f.actionAutoPick, f.actionSample_amplitudes})
            a->setEnabled(false);
        zoomTracesButton->setEnabled(false);
        zoomTimeButton->setEnabled(false);
    };
    const auto disableModelViewActions = [&] {
        for (QAction* a : {f.actionShow_rays, f.actionShow_Contour_Lines, f.actionVertical_Gradient,
                           f.actionNormalized_vertical_gradient, f.actionLaplacian_Gradient,
                           f.actionShow_Information_Density_Layer, f.actionShow_Attenuation_Tomography_Profile,
                           f.actionShow_Q_Factor_Tomography})
            a->setEnabled(false);
        f.menuShow_Geophones->setEnabled(false);
    };

    switch (index) {
    case 2:
        if (hasGrid) {
            f.actionPalette->setEnabled(true);
            f.actionScreenshot->setEnabled(true);
            applyModelViewActionStates();
            for (QAction* a : {f.actionNormalized_vertical_gradient, f.actionExportSurferGrd, f.actionSVG, f.actionDXF})
                a->setEnabled(T);
            const bool attenuation = tomoDoc.has_tomographic_attenuation && tomoDoc.attenuation_enabled;
            f.actionShow_Attenuation_Tomography_Profile->setEnabled(attenuation);
            f.actionShow_Q_Factor_Tomography->setEnabled(attenuation);
        } else {
            for (QAction* a :
                 {f.actionPalette, f.actionScreenshot, f.actionShow_Contour_Lines, f.actionVertical_Gradient,
                  f.actionNormalized_vertical_gradient, f.actionLaplacian_Gradient,
                  f.actionShow_Information_Density_Layer, f.actionSVG, f.actionDXF, f.actionShow_scalarbar,
                  f.actionShow_Grid_Lines, f.actionShow_title, f.actionShow_Attenuation_Tomography_Profile,
                  f.actionShow_Q_Factor_Tomography, f.actionShow_AI_Filtered_Model, f.actionShow_AI_Difference_Map,
                  f.actionAI_Filter_Comparison})
                a->setEnabled(false);
            f.menuShow_Geophones->setEnabled(false);
            f.actionShow_AI_Filtered_Model->setChecked(false);
            f.actionShow_AI_Difference_Map->setChecked(false);
        }
        disableTraceActions();
        break;
    case 1:
        f.actionPalette->setEnabled(false);
        f.actionScreenshot->setEnabled(true);
        f.actionSVG->setEnabled(false);
        f.actionDXF->setEnabled(false);
        disableTraceActions();
        disableModelViewActions();
        break;
    case 0: {
        f.actionPalette->setEnabled(false);
        f.actionScreenshot->setEnabled(false);
        f.actionSVG->setEnabled(false);
        f.actionDXF->setEnabled(false);
        // The trace tools work on the loaded records: picking and filtering
        // come before any grid, and a traveltime-only project has nothing to
        // show them on.
        const bool traces = !tomoDoc.traceSets.empty();
        for (QAction* a : {zoomInAction, zoomOutAction, zoomTimeInAction, zoomTimeOutAction})
            a->setEnabled(traces);
        zoomTracesButton->setDisabled(!traces);
        zoomTimeButton->setDisabled(!traces);
        for (QAction* a : {f.actionFill_wiggle, f.actionNext_file, f.actionPrev_file, f.actionApply_Tacet,
                           f.actionSet_sempling_window, f.actionShow_intensity_map, f.actionTrace_magnifier,
                           f.actionFilter, f.actionAGC, f.actionAutoPick, f.actionSample_amplitudes})
            a->setEnabled(traces);
        if (traces && tomoDoc.traceSets.size() == 1) {
            for (QAction* a : {zoomInAction, zoomOutAction, zoomTimeInAction, zoomTimeOutAction})
                a->setEnabled(false);
            zoomTracesButton->setEnabled(false);
            zoomTimeButton->setEnabled(false);
        }
        disableModelViewActions();
        break;
    }
    default:
        break;
    }
}

void Quovera_MainWindows::enable_draw_travel_times()
{
    ui->tabWidget->setTabEnabled(1, true);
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
    palettes = ColorPaletteList::defaultCatalogue();
    palettes.curr_palette = 0;
    ui->vtk_widget->setPalette(palettes.getCurrentPalette());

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

    ui->actionNext_file->setEnabled(!settings.showAllTraces);
    ui->actionPrev_file->setEnabled(!settings.showAllTraces);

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
