#pragma once
// A survey geometry dialog for SEG-2 records that carry a trigger trace among
// the geophone traces: it finds each file's trigger channel (from the trace
// descriptors or as the user picks it in the channel list), excludes that
// channel's pick and keeps one copy of a spread per trigger channel its shots
// use. The owner takes `model` back after OK.

#include "trigger_geometry.h"

#include <QDialog>

#include <vector>

class geomTextWidget;
namespace Ui {
class TriggerAwareGeometryDialog;
}

class TriggerAwareGeometryDialog : public QDialog {
    Q_OBJECT

public:
    TriggerAwareGeometryDialog(const std::vector<std::vector<Point2D>>& spreads,
                               const std::vector<TravelTime>& shots, const std::vector<TraceSet>& sets,
                               QWidget* parent = nullptr);
    ~TriggerAwareGeometryDialog() override;

    void refreshLists();
    // Trace set of the first checked shot row; -1 when none.
    int selectedFile() const;

    TriggerGeometry model;
    // The line the survey's map coordinates were projected onto, for the
    // seismic files added here (not found: they give positions along the line).
    MapLine mapLine;
    std::vector<geomTextWidget*> shotRows;
    std::vector<geomTextWidget*> geometryRows;

    Ui::TriggerAwareGeometryDialog* ui;

public slots:
    void on_pushGeomEditButton_clicked();
    void on_editShotButton_clicked();
    void on_pushButton_2_clicked();
    void on_SelectAllButton_clicked();
    void on_selectAllStesaButton_clicked();
    void on_addStesa_clicked();
    void on_removeShotButton_clicked();
    void on_saveShotsButton_clicked();
    void on_loadShotsButton_clicked();
    void update_gtw_remove_button_status();
    void update_gtw_edit_button_status();
    void update_gte_edit_button_status();
    void on_fileSelectionChanged();
    void on_triggerChannelChanged(int channel);
    void on_propagateTrigger(int fileIndex, int triggerChannel);
    void on_shotClicked(int idx);
    void on_removeTriggerButton_clicked();

private:
    QString shotHtml(std::size_t i) const;
    QString spreadHtml(std::size_t s) const;
    void showChannels(int set);
};
