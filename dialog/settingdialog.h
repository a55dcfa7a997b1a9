#pragma once

#include "language_entry.h"

#include <QDialog>
#include <memory>
#include <vector>

namespace Ui {
class SettingDialog;
}

// The user's preferences: language, units, style, display options, AI switches.
// Holds the values in its controls; the caller reads them after exec().
class SettingDialog : public QDialog {
    Q_OBJECT
public:
    SettingDialog(const std::vector<LanguageEntry>& languages, int currentLanguage, QWidget* parent = nullptr);
    ~SettingDialog() override;

    void setZoomIn(bool on);
    void setCutHorizontal(bool on);
    void setShowFiltered(bool on);
    void setFillWiggle(bool on);
    void setShowAllTraces(bool on);
    void setTwoColors(bool on);
    void setAiPickingEnabled(bool on);
    void setAiAutoPickOnNewProject(bool on);
    void setAiFilterEnabled(bool on);
    void setAppStyle(int style);
    void setMeasurementUnitSystem(int units);

    bool getZoomIn() const;
    bool getCutHorizontal() const;
    bool getFillWiggle() const;
    bool getShowFiltered() const;
    bool getShowAllTraces() const;
    bool getTwoColors() const;
    bool getAiPickingEnabled() const;
    bool getAiAutoPickOnNewProject() const;
    bool getAiFilterEnabled() const;

    // The first-start language chooser: one page, OK only.
    void setFirstRunMode();

    int selected_language = -1;
    int selected_measurement_units = 0;
    int selected_app_style = 0;


public slots:
    void update_selected_language(int index);
    void update_selected_measurement_units(int index);
    void on_app_style_comboBox_currentIndexChanged(int index);

private:
    void decorateAiPage();
    void syncAutoPickEnabled();

    std::unique_ptr<Ui::SettingDialog> ui;
};
