#pragma once
// "Set survey geometry": the shots of the survey (file, spread, position) and
// the geophone spreads, edited on copies with a live preview. The owner takes
// the three collections back after OK.

#include "survey_records.h"

#include <QDialog>

#include <string>
#include <vector>

class geomTextWidget;
class showGeometry;
namespace Ui {
class DialogSetGeometry;
}

class DialogSetGeometry : public QDialog {
    Q_OBJECT

public:
    DialogSetGeometry(const std::vector<std::vector<Point2D>>& spreads, const std::vector<TravelTime>& shots,
                      const std::vector<TraceSet>& sets, QWidget* parent = nullptr);
    ~DialogSetGeometry() override;

    void refreshLists();
    showGeometry* preview() const;
    // Whether the collections edited here differ from the given ones (those
    // of the constructor, or the document's now): a spread, a shot's spread,
    // record, position or picks, or a shot or seismic record added or removed.
    bool differsFrom(const std::vector<std::vector<Point2D>>& spreads, const std::vector<TravelTime>& shots,
                     const std::vector<TraceSet>& sets) const;

    std::vector<geomTextWidget*> geometryRows;
    std::vector<geomTextWidget*> shotRows;
    std::vector<std::vector<Point2D>> goephonesStringSet;
    std::vector<TravelTime> ttArray;
    std::vector<TraceSet> traceSets;
    // Per shot, the index it had in the collections given to the constructor
    // (-1 for a shot added here), so the owner can carry per-shot records along.
    std::vector<int> shotOrigin;
    // The line the survey's map coordinates were projected onto, for the
    // seismic files added here (not found: they give positions along the line).
    MapLine mapLine;

    Ui::DialogSetGeometry* ui;

public slots:
    void on_SelectAllButton_clicked();
    void on_selectAllStesaButton_clicked();
    void update_gtw_edit_button_status();
    void update_gtw_remove_button_status();
    void update_gte_edit_button_status();
    void on_addStesa_clicked();
    void on_pushGeomEditButton_clicked();
    void on_editShotButton_clicked();
    void on_removeShotButton_clicked();
    void on_loadShotsButton_clicked();
    void on_saveShotsButton_clicked();
    void on_addShotButton_clicked() {}
    // Adds shots from SEG-2 files the user picks (no button of this form calls it).
    void addSeismicFiles();

private:
    void refreshShotTexts();
};
