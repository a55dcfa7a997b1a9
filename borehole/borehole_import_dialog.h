#pragma once
// Imports boreholes from a table file (CSV, TXT, XLSX, ODS) whose columns the
// user maps to borehole fields, or from an AGS4 file whose boreholes the user
// places along the profile. The caller reads importedBoreholes after the
// dialog was accepted and merges them into its own register.

#include "ags4_reader.h"
#include "borehole_register.h"
#include "borehole_table_reader.h"

#include <QDialog>

#include <functional>
#include <vector>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QStackedWidget;
class QTableWidget;

namespace Ui {
class BoreholeImportDialog;
}

class BoreholeImportDialog : public QDialog {
    Q_OBJECT

public:
    // `topography` gives the ground elevation at a position along the profile;
    // empty when the survey has no geophone positions.
    explicit BoreholeImportDialog(std::function<double(double)> topography, QWidget* parent = nullptr);
    ~BoreholeImportDialog() override;

    // Reads `path` as the chosen file (what Browse does after the file dialog).
    void loadFile(const QString& path);

    std::vector<Borehole> importedBoreholes;

public slots:
    void onBrowse();
    void onReloadPreview();
    void onAccept();

private:
    void fillMappingCombo(QComboBox* combo, const QStringList& columns, const QStringList& keywords);
    void autoDetectContent();
    void updateMappingVisibility();
    void refreshPreview();
    void fillAgs4Table();
    bool buildFromTable(QString& message);
    bool buildFromAgs4Selection(QString& message);
    // Column whose header is `name` (letter case ignored), -1 without one.
    int headerColumn(const QString& name) const;
    // Ticks "elevation from topography" only while no elevation column is mapped.
    void followElevationColumn();

    std::function<double(double)> topography;
    BoreholeTable tableRows;
    std::vector<Borehole> agsBoreholes;
    bool isAgs4File = false;
    bool contentChosenByUser = false;
    Ui::BoreholeImportDialog* ui;

    QLineEdit* fileEdit = nullptr;
    QStackedWidget* pageStack = nullptr;
    QComboBox* contentCombo = nullptr;
    QComboBox* delimiterCombo = nullptr;
    QCheckBox* headerCheck = nullptr;
    QComboBox* idCombo = nullptr;
    QComboBox* xCombo = nullptr;
    QComboBox* elevationCombo = nullptr;
    QComboBox* topCombo = nullptr;
    QComboBox* baseCombo = nullptr;
    QComboBox* descriptionCombo = nullptr;
    QComboBox* depthCombo = nullptr;
    QComboBox* valueCombo = nullptr;
    QLabel* topLabel = nullptr;
    QLabel* baseLabel = nullptr;
    QLabel* descriptionLabel = nullptr;
    QLabel* depthLabel = nullptr;
    QLabel* valueLabel = nullptr;
    QGroupBox* logGroup = nullptr;
    QLineEdit* logNameEdit = nullptr;
    QLineEdit* logUnitEdit = nullptr;
    QComboBox* plotAsCombo = nullptr;
    QLineEdit* defaultIdEdit = nullptr;
    QDoubleSpinBox* defaultXSpin = nullptr;
    QCheckBox* topographyCheck = nullptr;
    QTableWidget* previewTable = nullptr;
    QLabel* agsInfoLabel = nullptr;
    QTableWidget* agsTable = nullptr;
    QCheckBox* agsTopographyCheck = nullptr;
    QLabel* statusLabel = nullptr;
};
