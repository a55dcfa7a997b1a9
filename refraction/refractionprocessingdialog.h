#pragma once
// The refraction (GRM) window: the T-x curves of every shot with the layer
// editor and the per-shot options, the phantoms, the tV and tG functions, and
// the velocity and refractor profile plots with their exports. All edits go
// straight into the refraction record that the caller owns.

#include "refraction_utils.h"

#include <QDialog>

#include <functional>
#include <vector>

class Logger;
class QCheckBox;
class QComboBox;
class QListWidget;
class QPushButton;
class QScrollArea;
class QTabWidget;
class TomoDocument;
class editTravelTimesWidget;
class refractionDataStructure;
class refractionPlot;
class viewOptionsWidget;
class xyPlot;
struct BoreholeSet;
struct GrmRunResult;

class RefractionProcessingDialog : public QDialog {
    Q_OBJECT
public:
    explicit RefractionProcessingDialog(QWidget* parent = nullptr);
    ~RefractionProcessingDialog() override;

    void setTomoDoc(TomoDocument* doc);
    void setRefractionData(refractionDataStructure* data);
    void setBoreholes(BoreholeSet* set, bool show);
    void rebuildShotOptions();
    void fillLayerList();

    Logger* logger = nullptr;
    // Runs the modal dialogs this window opens (the reciprocal-shot choice);
    // QDialog::exec when empty.
    std::function<int(QDialog&)> dialogRunner;
    QString lastExportDir;

    // The widgets, for the caller and for tests.
    QTabWidget* tabs() const { return tabRefraction; }
    editTravelTimesWidget* travelTimes() const { return TTWidget; }
    editTravelTimesWidget* phantoms() const { return phantomView; }
    editTravelTimesWidget* tvWidget() const { return widgetTV; }
    editTravelTimesWidget* tgWidget() const { return widgetTG; }
    xyPlot* velocityPlot() const { return widgetVelocity; }
    refractionPlot* profilePlot() const { return widgetRefrProfile; }
    QListWidget* layerList() const { return listWidget; }
    QListWidget* phantomLayerList() const { return phantomListWidget; }
    QComboBox* functionLayerBox() const { return layerListCB; }
    QCheckBox* boreholesBox() const { return showBoreholesCB; }
    const std::vector<viewOptionsWidget*>& shotRows() const { return shotOptions; }

    // The results of the record loaded into the plots (done after each run
    // and when a record with results is handed over).
    void loadResults();

signals:
    void layerSelChanged(int layer);

public slots:
    void on_listWidget_itemSelectionChanged();
    void on_phantomListWidget_itemSelectionChanged();
    void on_layerListCB_currentIndexChanged(int index);
    void on_showBoreholesCB_toggled(bool checked);
    void on_pushAutoPhantButton_clicked();
    void on_segmentRefractionButton_2_clicked();
    void on_pushButton_clicked();
    void on_exportRefPNGButton_clicked();
    void on_exportReportButton_clicked();

private:
    void buildForm();
    void setupPlots();
    void log(const QString& text) const;
    int runDialog(QDialog& dialog);
    // Runs an export; an error it raises is shown instead of leaving the slot.
    void guarded(const std::function<void()>& work);
    void exportCsv();
    void exportPicture();
    void exportReport();

    TomoDocument* tomoDoc = nullptr;
    refractionDataStructure* refrData = nullptr;
    refractionUtils utils;
    std::vector<viewOptionsWidget*> shotOptions;

    QTabWidget* tabRefraction = nullptr;
    editTravelTimesWidget* TTWidget = nullptr;
    editTravelTimesWidget* phantomView = nullptr;
    editTravelTimesWidget* widgetTV = nullptr;
    editTravelTimesWidget* widgetTG = nullptr;
    xyPlot* widgetVelocity = nullptr;
    refractionPlot* widgetRefrProfile = nullptr;
    QListWidget* listWidget = nullptr;
    QListWidget* phantomListWidget = nullptr;
    QComboBox* layerListCB = nullptr;
    QCheckBox* showBoreholesCB = nullptr;
    QScrollArea* scrollArea = nullptr;
};
