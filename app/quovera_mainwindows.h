#pragma once
// The application's main window: owns the open project (survey document,
// boreholes, print layout, palettes), the user settings, the log, the work
// folder and the form with its views, and carries the actions of the menus.
//
// Slots are connected by name ("on_<object>_<signal>") at the end of the
// form's set-up. The slots are defined in one source file per group of
// actions (mainwindow_*.cpp); the help, update and settings actions are in
// quovera_mainwindows.cpp with the construction.

#include "action_states.h"
#include "marlixgui/colorpalette.h"
#include "section_modes.h"
#include "language_entry.h"
#include "user_settings.h"

#include "borehole_register.h"
#include "print_layout.h"
#include "project_report.h"
#include "auto_pick_run.h"
#include "tomodocument.h"

#include <QColor>
#include <QPointer>
#include <QMainWindow>
#include <QString>
#include <QUrl>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

class ColorPaletteWidget;
class drawTraces;
class FolderLock;
class DropDownToolButton;
class Logger;
class QProgressBar;
class QTranslator;
class QAction;
class ProjectWriter;
class UpdateCheck;
class TomographyRun;
struct TomographyRunParameters;
struct TomographyRunOutcome;
struct MisfitStatistics;
class refractionDataStructure;
class AiFilterComparisonDialog;
struct SectionFileFormat;
class SectionModeLook;
class SectionScene;
namespace printlayout {
class PrintLayoutEditor;
struct RenderContext;
}
class Ui_Quovera_MainWindows;

class Quovera_MainWindows : public QMainWindow {
    Q_OBJECT

public:
    explicit Quovera_MainWindows(QWidget* parent = nullptr);
    ~Quovera_MainWindows() override;

    // ---- State routines (action states, tabs, title).
    // After a project was replaced (New, Open, traveltime import): its
    // states, with the seismograms unzoomed.
    void set_actions_enabled(bool hasData);
    void updateWindowTitle(bool modified);
    void setModified(bool modified);

    // ---- Start-up pieces, also used again by later actions.
    void init_palettes();
    void init_translations();
    void apply_measurement_units();

    // Rebuilds the seismograms of the all-traces view after the document's
    // trace sets changed (loads, New, geometry set-up).
    void resetTraces();

    // Makes `index` of `languages` the interface language: loads its file into
    // the translator, installs it, retranslates the form and stores the code in
    // the settings. False (logged, language unchanged) when the file does not load.
    bool switchLanguage(int index);

    // Re-sets every text of the form in the current language and the title.
    void retranslate();

    // Server of the version file for the update check (the deployment's by default).
    void setUpdateServer(const QUrl& server);

    // Saves the project under a name the user chooses; true only when the
    // project was written.
    bool saveProjectAs();

    Ui_Quovera_MainWindows* form() const { return ui; }

    // ---- Members (the project, the settings, display state).
    QTranslator* translator = nullptr;
    QTranslator* qtTranslator = nullptr; // Qt's own texts (standard buttons), when installed
    QString languagesFolder = QStringLiteral(":/languages/");
    UserSettings settings;
    QColor exportBackground = QColor(235, 235, 235, 255);
    double exportFontScaleFactor = 1.0;
    int exportFontScale = 1;
    TomoDocument tomoDoc;
    refractionDataStructure* refractionData = nullptr; // created by the refraction and project actions
    BoreholeSet boreholeSet;
    printlayout::PrintLayout printLayout;
    int currentTraceSetIndex = -1;
    double zoomTime = 1.0;
    double zoomTraces = 1.0;
    std::string workFolder;
    std::string logFilePath;
    std::string settingsFilePath;
    std::string historyFilePath;
    ColorPaletteList palettes;
    std::vector<LanguageEntry> languages;
    int currentLanguage = -1;
    int zoomTracesSteps = 0;
    int zoomTimeSteps = 0;
    bool checkboxPanelCollapsed = true;
    std::string applicationTitle;
    bool hasProjectFile = false;
    std::string projectFilePath;
    ColorPaletteWidget* paletteWidget = nullptr;
    printlayout::PrintLayoutEditor* printLayoutEditor = nullptr;
    AiFilterComparisonDialog* aiComparisonDialog = nullptr;
    int contourCount = 0;
    bool contourEquallySpaced = false;
    std::set<double> contourValues;
    bool contourCustomized = false;
    bool contourOnVelocity = false;
    bool contourOnVerticalGradient = false;
    bool contourOnLaplacianGradient = false;
    bool contourOnInfoDensity = false;
    bool contourOnNormalizedGradient = false;
    bool contourFilled = false;
    bool contourShown = false;
    QColor contourColor = Qt::darkGray;
    int contourFontSize = 11;

    Ui_Quovera_MainWindows* ui = nullptr;
    QProgressBar* progressBar = nullptr;
    Logger* logger = nullptr;
    QAction* printLayoutAction = nullptr;
    DropDownToolButton* zoomTracesButton = nullptr;
    QAction* zoomInAction = nullptr;
    QAction* zoomOutAction = nullptr;
    DropDownToolButton* zoomTimeButton = nullptr;
    QAction* zoomTimeInAction = nullptr;
    QAction* zoomTimeOutAction = nullptr;
    bool stopRequested = false;

public slots:
    void on_tomo_stopped();
    void on_vtk_palette_changed();
    void enable_draw_travel_times();
    void on_pickEdited();
    void on_mousemoved(int i);
    void update_palette_min(int min);
    void update_palette_max(int max);
    void update_show_traces(bool show_filtered);
    void on_update_available(QString latestVersion);

protected:
    bool event(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private slots:
    // Window form.
    void on_actionExit_triggered();
    void on_splitter_splitterMoved(int pos, int index);
    void on_actionShow_Geophones_triggered();
    void on_actionImport_from_Csv_triggered();
    void on_actionSet_sempling_window_triggered();
    void on_tabWidget_tabBarClicked(int index);

    // Help, About, update check, settings.
    void on_actionSettings_triggered();
    void on_actionAbout_triggered();
    void on_actionHelp_triggered();
    void on_actionUser_guide_triggered();
    void on_actionCheck_for_update_triggered();

    // AI auto pick.
    void on_actionAutoPick_triggered();

public:
    // Picks every trace of the current shot, or of all shots, with the
    // network picker, then rejects each shot's outlying picks. A progress
    // dialog offers Cancel, which stops after the shot being picked. True when
    // no trace reported an error (the first one goes to *error); the counts
    // are the valid (> 0) and other measured times of the picked shots.
    bool runAiAutoPick(bool allTraceSets, bool useFiltered, QString* error, int* validCount, int* invalidCount);
    void setAutoPickProgress(int current, int total);

    // Load summary and field checks. The summary window lists the records'
    // time base and the geometry warnings after New and a seismic import;
    // the picks are checked (trigger faults) after an auto pick, and after
    // hand picks once the picking pauses.
    void showLoadSummary();
    void reviewPickedRecords();
    // Brings the records and warnings, and a summary window that exists, up
    // to date with the document (after Open and geometry changes) without
    // showing the window.
    void updateLoadSummary();
    // The same with the geometry check an auto-pick run made after its picks.
    void reviewPickedRecords(const AutoPickRunResult& run);
    void schedulePickReview();
    class LoadSummaryWindow* loadSummaryWindow = nullptr;
    class QTimer* pickReviewTimer = nullptr;
    std::vector<std::string> summaryRecords, summaryWarnings;

private:
    // Redraws the seismograms and traveltime views after picks changed.
    void refreshPickViewsAfterAutoPick();
    // The trace sets an auto pick works on: all, or the current one.
    std::vector<int> autoPickTraceSets(bool allTraceSets) const;
    // The AI auto pick with its outcome in the status bar or an error box.
    void runAiAutoPickAndReport(bool allTraceSets, bool useFiltered);
    // The last AI auto pick was stopped by Cancel before its last shot.
    bool autoPickCancelled = false;
    // What the last AI auto pick did (its picked shots, counts and geometry check).
    AutoPickRunResult lastAutoPickRun;
    // Shows the geometry warnings after picking in the load summary window:
    // always after an auto pick, after hand picks when the warnings changed.
    void showPickReview(std::vector<std::string> warnings, bool afterAutoPick);

private slots:
    // Project.
    void on_actionNew_triggered();
    void on_actionLoad_Project_triggered();
    void on_actionSave_Project_triggered();
    void on_actionSave_Project_As_triggered();
    void on_actionSet_title_triggered();

public:
    // Opens a project file; true when the project was replaced by it. A file
    // that does not load leaves the open project as it was.
    bool loadProject(const std::string& path);
    // Saves to the project's file, or under a new name when it has none.
    bool saveProject();
    // Asks about unsaved changes; true when the caller may go on (saved,
    // discarded or nothing to save), false when the user cancelled or the
    // save failed.
    bool confirmUnsavedChanges();
    // The work of the save thread: the open project written to `path` through
    // the writer. SaveProject by default; tests replace it.
    // `palettes` is a copy owned by the save thread.
    std::function<int(ProjectWriter* writer, const std::string& path, ColorPaletteList* palettes)> projectSaveBody;

private:
    // Writes the project to `path` on a worker thread behind the save log;
    // true when the file was put in place.
    bool writeProjectFile(const std::string& path);
    // Replaces the open project by a new one made of the document's trace
    // sets just loaded: geometry, refraction record, views, title.
    void startNewProjectFromTraces();
    // Hands the document and the current shot to the trace, traveltime and
    // attenuation views and redraws them.
    void bindViewsToDocument();
    // The geometry and grid set-up after New and the traveltime import.
    void runGeometryAndGridSetup();
    // Gives the print layout editor, when open, the current layout again.
    void refreshPrintLayoutEditor();
    // Redraws the model view with the current palette after a load.
    void redrawModelViewAfterLoad();
    // Forgets the contour line settings of the previous project.
    void resetContourSettings();
    // The trace display options of the settings, applied to the trace views.
    void applyTraceDisplaySettings();
    std::string historyFolder() const;
    void rememberFolderOf(const QString& file);
    // A save or load is running: project actions and closing wait for it.
    bool projectBusy = false;
    // The extraction folder of the opened project, locked while the project is
    // open (the trace sets refer to its files); null for a project made here.
    std::unique_ptr<FolderLock> projectFolder;
    // Makes `folder` (may be null) the open project's folder; the folder of the
    // project it replaces is released and removed.
    void holdProjectFolder(std::unique_ptr<FolderLock> folder);
    // The built-in palettes only, the first one current, as a project starts.
    void resetPaletteCatalogue();

private slots:
    // Seismic and traveltime import.
    void on_actionLoad_TT_triggered();
    void on_actionNext_file_triggered();
    void on_actionPrev_file_triggered();

public:
    // Asks for seismic files and, when at least one loads, makes them the
    // document's only trace sets (the rest of the document is emptied). A
    // cancelled dialog or files that all fail leave the document as it was.
    // True when the document was replaced.
    bool loadTraces_PWave();

private:
    // Asks for seismic files and appends them to the document's traveltime
    // shots, the k-th file to the k-th shot.
    void load_seismic_data_from_otte();
    // The warning on a seismic load that stopped at files[failed]: the
    // readers' reasons logged since errorMark, the files after it (not
    // loaded), then `note`.
    void reportTraceLoadError(int status, const QStringList& files, qsizetype failed, std::size_t errorMark,
                              const QString& note = QString());
    static QString traceLoadStatusMessage(int status);
    // Rebuilds the trace views after a load; false (reported) when that failed.
    bool rebuildTraceViews(const char* tag);

private slots:

    // Trace processing.
    void on_actionFilter_triggered();
    void on_actionAGC_triggered();
    void on_actionAuto_improve_triggered();
    void on_actionApply_Tacet_triggered();
    void on_actionSample_amplitudes_triggered();
    void on_actionSet_sempling_window_changed();
    void on_actionSet_travel_times_tollerance_triggered();

private:
    // ---- Trace processing helpers (mainwindow_processing.cpp).
    // Trace set of the shot in view, -1 when it has none.
    int currentTraceSet() const;
    // Every trace set, or the current one alone (none when it has no set).
    std::vector<int> traceSetsToProcess(bool all) const;
    // widget_3 and the "Show Filtered Traces" box show processed samples (or not).
    void showProcessedTraces(bool show);
    // Every seismogram of the all-traces view shows processed samples.
    void showProcessedInAllTraces();
    // Samples the amplitudes of every pick with a window (ms) and refreshes the amplitude preview.
    void sampleAmplitudesWith(double window_ms);
    // A value saved with the project changed: marks it unsaved, title included.
    void markSurveyParameterChanged();
    // Check state of "Enable attenuation processing" when its changed() signal
    // last ran: only a change of that state is a switch (enabling is not).
    bool attenuationActionChecked = false;
    // Enables or disables the attenuation actions, plots and tabs; the
    // attenuation page of the target curves also needs sampled amplitudes.
    void set_attenuation_ui_enabled(bool enabled);

private slots:
    // Trace display.
    void on_actionZoom_in_traces_triggered();
    void on_actionZoom_out_traces_triggered();
    void on_actionZoomT_in_traces_triggered();
    void on_actionZoomT_out_traces_triggered();
    void show_fill_wiggle(bool b);
    void cutWaveForm(bool b);
    void zoomInWindow(bool b);
    void updateWindowZooming();
    void on_showAllPicksCB_stateChanged(int state);
    void on_showTravelTimeCB_stateChanged(int state);
    void on_showSimTT_CB_stateChanged(int state);
    void on_showSamplingWindCB_stateChanged(int state);
    void on_showUncertaintyCBox_stateChanged(int state);
    void on_pushButton_clicked();
    void on_actionView_travel_times_table_triggered();
    void on_actionShow_intensity_map_changed();
    void on_actionTrace_magnifier_changed();

public:
    // After picks were set by a whole-set operation (automatic picking, New):
    // repaints the seismograms and the traveltime and amplitude views.
    void refreshPickViews();

private:
    // Every seismogram: widget_3 first, then those of the all-traces view.
    std::vector<drawTraces*> seismograms() const;
    // Shows shot `index` in widget_3 and the previews and restores the
    // filtered-display state of its trace set.
    void showShot(int index);
    // Applies one check state to widget_3 and to the all-traces view's
    // seismograms, logging a count mismatch between them and the trace sets.
    void applyToSeismogramsGuarded(bool on, void (*apply)(drawTraces&, bool));
    // One zoom step of a factor (in: x 1.25; out: / 1.25, only while zoom-in
    // steps remain) handed to every seismogram.
    void stepZoom(double& factor, int& steps, bool in);
    // Hands the zoom factors to every seismogram.
    void showZoomOnSeismograms();
    // No zoom and no step to undo, on the seismograms and the zoom buttons.
    void resetZoom();
    // A zoom button with no zoom-in step to undo offers zooming in.
    void showZoomInOnSpentButtons();

private slots:

    // Geometry, tomography, views and exports.
    void on_actionShow_Contour_Lines_triggered();
    void on_actionRun_tomography_inversion_triggered();
    void on_actionExport_tomographic_data_triggered();
    void on_actionExport_surfer_grd_triggered();
    void on_actionDefine_model_velocity_triggered();
    void on_actionImages_triggered();
    void on_actionGeometry_triggered();
    void on_actionPDF_triggered();
    void on_actionPalette_triggered();
    void on_actionODT_triggered();
    void on_actionGrid_triggered();
    void on_actionShow_rays_triggered();
    void on_actionSet_geography_coordinates_triggered();

    // ---- Data exports, reports and the traveltime table (mainwindow_exports.cpp).
public:
    // Pictures of the project report (traveltime plot, seismograms, section
    // views); a null picture, or no provider, gives a plain stand-in.
    report::FigureProvider reportPictures;
    // The report may hold section views (once a section renderer provides them).
    bool reportSectionsAvailable = false;

private:
    // Sets reportPictures to the views' painters (traveltime plot, seismogram,
    // section scene) unless a provider is already set.
    void installReportPictures();
    QImage reportPicture(const report::FigureRequest& request);
    // The section views the report being written could not draw, each with why.
    QStringList reportPictureProblems;
    // `scene` dressed for a picture of `mode` (the report's and the image
    // set's section pictures): its palette from `shown` as the view would
    // switch to the mode, and the contour lines the user chose for the view.
    SectionModeLook sectionLookFor(SectionScene& scene, const ColorPalette& shown, int mode) const;
    // Save dialog of an export; empty when cancelled. The start folder is the
    // remembered one (or the home folder), and the chosen folder is remembered.
    QString askExportFile(const QString& caption, const QString& filter, bool rememberedFolder);
    // Tells the user that the file was written, or why not.
    void reportExportOutcome(bool written, const QString& path, const std::string& why);
    // Writes the text of an export (an empty optional: refused for the reason in why) and reports it.
    void writeTextExport(const QString& path, const std::optional<QByteArray>& text, const std::string& why);
    // Text exports from the menu: asks for the file (remembered folder), logs
    // logPrefix + file name, builds the text and writes it.
    void runTextExport(const QString& caption, const QString& filter, const std::string& logPrefix,
                       const std::function<std::optional<QByteArray>(std::string*)>& build);
    void writeReport(bool pdf);
    // True when the project has a geographic reference; otherwise tells the user.
    bool geographicReferenceForKml();
    // True when the project has grid cells to export; otherwise tells the
    // user, before any file is asked for.
    bool gridToExport();

private:
    // ---- Geometry and grid set-up (mainwindow_geometry.cpp).
public:
    // Lets the user edit the survey geometry (when editGeometry) and builds a
    // new grid from the grid settings; returns the document's grid afterwards
    // (null when there is none). *changed (when given) tells whether the
    // geometry or the grid changed, *geometryChanged whether the geometry did
    // (a geometry dialog confirmed without an edit changes nothing).
    Grid* setupGeometryAndGrid(bool editGeometry, bool* changed = nullptr, bool* geometryChanged = nullptr);

private:
    // Survey geometry dialog on copies; true when accepted. The document
    // takes the dialog's collections only when they differ from its own, and
    // `edited` tells whether they did.
    bool editSurveyGeometry(bool& edited);
    // The rays (and the information density) of a model with tomography
    // results, traced on the document's grid as after opening the project.
    void traceModelRays();
    // Rebinds the trace and traveltime views to the document after a geometry
    // or grid change.
    void rebindViewsAfterGeometryChange();
    // Redraws the section view for the new geometry and grid; empty until the
    // section view is connected to the main window.
    void redrawSectionAfterGeometryChange();

private slots:
    void on_actionReset_View_triggered();
    void on_actionVertical_Gradient_triggered();
    void on_actionLaplacian_Gradient_triggered();
    void on_actionShow_Tomographic_Profile_triggered();
    void on_actionRefraction_triggered();
    void on_actionSmallGeo_triggered();
    void on_actionLargeGeo_triggered();
    void on_actionNormalGeo_triggered();
    void on_actionShow_refraction_triggered();
    void on_actionImport_Boreholes_triggered();
    void on_actionBoreholes_triggered();
    void on_actionShow_Boreholes_triggered();
    void on_actionShow_Borehole_Stratigraphy_Legend_triggered();

private:
    // Ground elevation (m) at a position along the profile, linear between the
    // geophones of all spreads sorted by x; empty without geophone positions.
    std::function<double(double)> topographyInterpolator() const;
    // Hands the register and the show-boreholes state to the section view and
    // redraws it; the section view reads `boreholeSet` when it builds a scene.
    void redrawSectionBoreholes();

private slots:
    void on_actionShow_scalarbar_triggered();
    void on_actionScreenshot_triggered();
    void on_actionExport_TravelTimes_triggered();
    void on_actionShow_Information_Density_Layer_triggered();
    void on_actionShow_Grid_Lines_triggered();
    void on_actionShow_title_triggered();
    void on_actionExportTomographic_profile_2_KML_triggered();
    void on_actionExportSeismic_line_triggered();
    void on_actionGridded_Data_triggered();
    void on_actionVertical_average_velocity_profile_triggered();
    void on_actionNormalized_vertical_gradient_triggered();
    void on_actionShow_Attenuation_Tomography_Profile_triggered();
    void on_actionShow_Q_Factor_Tomography_triggered();
    void on_actionShow_AI_Filtered_Model_triggered();
    void on_actionShow_AI_Difference_Map_triggered();
    void on_actionAI_Filter_Comparison_triggered();
    void on_actionRestore_previous_model_triggered();

private:
    // ---- Tomography run and model actions (mainwindow_tomography.cpp).
    // While the run (or the AI filter, or a restore) owns the document, every
    // action and the window's widgets are disabled and closing is refused.
    void lockDocumentActions(bool locked);
    // Runs an action's body; an exception is logged and reported, never let out.
    void runGuarded(const char* action, const std::function<void()>& body);
    void runTomographyAction();
    // Processes events until ready() (which may wait up to 16 ms) is true.
    void waitForBackgroundTask(const std::function<bool()>& ready);
    bool offerGridSetUp();
    // True when the user keeps the changed AI-filter choice for the whole project.
    bool askAiFilterScope(bool checked);
    // Runs the iterations on the worker with the progress window; returns the
    // number of completed iterations.
    TomographyRunOutcome runTomographyIterations(const TomographyRunParameters& parameters);
    // The results box, with the line of the kept iteration when `outcome` is given.
    void reportMisfitStatistics(const MisfitStatistics& statistics, long long seconds,
                                const TomographyRunOutcome* outcome = nullptr);
    // Unchecks the layer actions for a new model, shown as velocity with rays.
    void uncheckSectionLayers();
    void refreshTraceViewsAfterRun();
    // The section view shows the current model (velocity with rays).
    void showTomographySection(bool switchToSectionTab);
    void rebuildAiSectionValues();
    void runAiPostFilterWithIndicator();
    void refreshAiComparisonWindow();

    TomographyRun* tomographyRun = nullptr; // the run in progress, owned by the run action
    bool tomographyStopRequested = false;
    std::vector<QPointer<QAction>> lockedActions;
    // The document's other windows (the print layout editor, the AI
    // comparison) that the lock disabled.
    std::vector<QPointer<QWidget>> lockedWindows;
    QObject* documentLockFilter = nullptr;

public:
    bool isTomographyRunning() const { return tomographyRun != nullptr; }

private slots:
    void on_actionEnable_attenuation_processing_changed();
    void on_actionDefine_frequence_triggered();
    void on_actionRefraction_options_triggered();
    void on_actionDXF_triggered();
    void on_actionSVG_triggered();

private:
    // Image exports (mainwindow_image_exports.cpp): the section as a drawing
    // of one of the formats of sectionFileFormats(), and the report of a
    // finished export.
    void exportSection(const SectionFileFormat& format);
    // Adds to the Export menu an entry for every format the form has none for.
    void addSectionExportActions();
    // The entries added so, with their formats (their texts follow the language).
    std::vector<std::pair<QAction*, const SectionFileFormat*>> addedSectionExportActions;
    void reportImageExport(const QString& title, const QStringList& written, const QStringList& failures,
                           const QStringList& notes);

    // ---- Section view: display modes, overlays and palettes (mainwindow_views.cpp).
public:
    // Shows the tomographic section after the grid changed (tomography run,
    // project load, model restore): rebuilds every array of the view, resets
    // the palette range to the new velocities, remakes the contour lines from
    // the contour settings and draws `mode` (4: velocity with rays).
    void showTomographicSection(int mode);
    // Sets the range of every palette, reloads the palette editor and redraws.
    void set_vtk_palette_min_max(double min, double max);
    void set_palette_range(double min, double max);
    // Palette range from the velocities of the drawn cells.
    void reset_palette_min_max();
    void update_palette_widget();
    // The section view's arrays rebuilt from the document's grid, with the
    // palette range of its velocities, or emptied when there is no grid;
    // called whenever the project or its grid is replaced.
    void rebuildSectionData();

private:
    struct LayerChoice;
    void switchLayer(const LayerChoice& layer);
    void uncheckLayerAction(QAction* action, bool clearFlag);
    // Checks the layer entry of the array `mode` shows, and only that one.
    void checkLayerOf(int mode);
    void setPaletteRangeOf(SectionArray array);
    void rebuildQFactorLayer();
    void showModelTab();
    void setGeophoneSize(QAction* chosen, double scale);
    void rebuildContourFilter(int mode);
    SectionArray contourArrayOf(int mode) const;
    // Redraws the model view in `mode` with the current refraction record.
    void redrawModelView(int mode);

private:
    void openPrintLayoutEditor();
    // What the print layout draws from: the open project's document, palettes,
    // refraction record and boreholes, its file, the work folder, the unit and
    // the current shot, and the trace and traveltime painters.
    printlayout::RenderContext printLayoutContext();
    // Gives the open editor a render context filled from the open project.
    void updatePrintLayoutContext();
    // The editor changed the layout: the project needs saving.
    void onPrintLayoutModified();
    // While a worker thread changes the document, the section view and the
    // layout editor do not read it; they take it again afterwards.
    void shieldDocumentFromViews(bool workerOwnsDocument);
    void runFirstStart();
    ColorPalette currentPaletteInDisplayUnits() const;
    DropDownToolButton* addZoomButton(const QString& inText, const QString& outText, const QString& inIcon,
                                      const QString& outIcon, void (Quovera_MainWindows::*inSlot)(),
                                      void (Quovera_MainWindows::*outSlot)(), QAction*& in, QAction*& out);
    void loadQtTranslation(const QString& code);
    void reportUpdateOutcome(int outcome, const QString& latest, const QString& error);
    void logSlot(const char* name);

    // ---- Action states (quovera_mainwindows.cpp, the rule in action_states.cpp).
public:
    // What the action states depend on, as the document and the view are now.
    ActionInputs actionInputs() const;
    // Sets every entry the rule covers from actionInputs(); called after
    // every change of what the rule reads.
    void applyActionStates();

private:
    // Finds the objects the rule names; the constructor calls it once the
    // form, the zoom tools and the export entries exist.
    void collectStateTargets();
    bool documentHasData = false; // set by set_actions_enabled
    int actionPage = 0;           // the page given to on_tabWidget_tabBarClicked
    bool pickLanded = false;      // a pick since the last set_actions_enabled
    std::map<std::string, QPointer<QObject>> stateTargets;
    bool applyingActionStates = false;
    bool actionStatesStale = false;
    // The refraction record's first refractor holds computed depths.
    bool refractionHasDepths() const;
    // Hands the refraction record, whether its line is shown and the line's
    // colour and width (user settings) to the section view and redraws it.
    void updateRefractionLineOnSection();
    // Whether the section view draws the refraction line ("Show refraction").
    bool refractionLineShown = false;
    // The line is not drawn until the user asks for it (a new or opened project).
    void hideRefractionLine();
    // Makes `record` (owned, may be null) the project's refraction record and
    // the one the section view draws; the previous record is deleted.
    void replaceRefractionRecord(refractionDataStructure* record);

    QUrl updateServer;
};

// The icon of the "Print layout editor..." action: a page with a header, a
// picture and lines of text.
QIcon makePrintLayoutIcon();
