/*
 * Declares the dialog's interface: two public members carry the result out, the slots take the
 * edits of boreholes, layers and logs, and the private members hold the widgets and the copied
 * data. The widget classes and the generated Ui class are merely forward-declared, so code that
 * includes this header needs none of their definitions. Copied layers and logs are held as
 * structures beside their text, because the text form has no room for colours and patterns.
 */
#pragma once
// Editor of the project's boreholes. It works on a copy of the register: the
// caller takes `boreholes` and `showStratigraphyLegend` back only when the
// dialog was accepted. Layers are checked for reversed and overlapping
// intervals while they are edited and again on OK.

#include "borehole_clipboard.h"
#include "borehole_register.h"

#include <QDialog>

#include <functional>
#include <vector>

class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QWidget;

namespace Ui {
class BoreholeManagerDialog;
}

class BoreholeManagerDialog : public QDialog {
    Q_OBJECT

public:
    BoreholeManagerDialog(const BoreholeSet& set, std::function<double(double)> topography,
                          QWidget* parent = nullptr);
    ~BoreholeManagerDialog() override;

    std::vector<Borehole> boreholes;
    bool showStratigraphyLegend = false;

public slots:
    void accept() override;

private slots:
    void onBoreholeSelected(int row);
    void onAddBorehole();
    void onImport();
    void onExport();
    void onRemove();
    void onPropertiesEdited();
    void onLayerCellDoubleClicked(int row, int column);
    void onLayerItemChanged();
    void onLogCellDoubleClicked(int row, int column);
    void onLogItemChanged();
    void onAddLayer();
    void onRemoveLayer();
    void onAddLog();
    void onEditLogSamples();
    void onRemoveLog();
    void onDuplicateBorehole();
    void onCopyLayers();
    void onPasteLayers();
    void onCopyLogs();
    void onPasteLogs();

private:
    Borehole* currentBorehole();
    void rebuildBoreholeList(int select);
    void fillLayerTable();
    void fillLogTable();
    void updateLayerConflictMarks();
    void updateBoreholeListIcons();

    // Held as long as the dialog exists, so whatever the callable captures by reference has to
    // outlive the dialog.
    std::function<double(double)> topography;
    bool updating = false;
    // Full layers: layersToClipboardText writes top, base and description, which leaves out the
    // code, colour and pattern.
    std::vector<BoreholeStratLayer> copiedLayers;
    QString copiedLayersText;
    std::vector<BoreholeLog> copiedLogs;
    QString copiedLogsText;
    // It has no initialiser, unlike the widget pointers below, so the constructor must set it.
    // Deleting it needs the complete Ui type, hence a destructor defined outside this header.
    Ui::BoreholeManagerDialog* ui;

    QListWidget* boreholeList = nullptr;
    QLineEdit* idEdit = nullptr;
    QDoubleSpinBox* xSpin = nullptr;
    QDoubleSpinBox* elevationSpin = nullptr;
    QDoubleSpinBox* depthSpin = nullptr;
    QDoubleSpinBox* widthSpin = nullptr;
    QCheckBox* visibleCheck = nullptr;
    QCheckBox* legendCheck = nullptr;
    QTabWidget* tabs = nullptr;
    QTableWidget* layerTable = nullptr;
    QWidget* conflictBanner = nullptr;
    QLabel* conflictLabel = nullptr;
    QTableWidget* logTable = nullptr;
    QPushButton* importButton = nullptr;
    QPushButton* exportButton = nullptr;
    QPushButton* removeButton = nullptr;
    QPushButton* duplicateButton = nullptr;
};
