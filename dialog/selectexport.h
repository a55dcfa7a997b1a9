/*
 * Holds the outcome of the export choice in public members that stay readable after the dialog
 * closes. The caller uses the public slots to unlock each plot it can supply and to preset the
 * options, runs the dialog, and reads the members if it was accepted. Each plot has a member, a
 * box and a slot, matched through plotChoices() and the slots' calls to enableChoice().
 */
#pragma once
// The choice of pictures for an image export or a report: which plots the
// project can give (only those become selectable), background, font scale,
// label density, colour-bar layout and the file base name.

#include <QColor>
#include <QDialog>

#include <utility>
#include <vector>

class QCheckBox;
class QDialogButtonBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QToolButton;

class selectExport : public QDialog {
    Q_OBJECT
public:
    explicit selectExport(const QColor& background, QWidget* parent = nullptr);

    // Changes as soon as a colour is picked, not on OK.
    QColor backgroundColor;
    bool exportTraces = false;
    bool exportTT = false;
    bool exportProf = false;
    // Set through setExportProfVelocityRays(), the one plot slot whose name differs from its
    // member.
    bool exportProfRays = false;
    bool exportProfIsolines = false;
    bool exportProfIsolinesFilled = false;
    bool exportProfIsolinesOnGradient = false;
    bool exportProfIsolinesOnLaplacian = false;
    bool exportProfGradient = false;
    bool exportProfGradientRays = false;
    bool exportProfLaplacian = false;
    bool exportProfLaplacianRays = false;
    // The option defaults from here on must match the initial widget states, which the constructor
    // sets before it connects any signal.
    bool equidistantLabels = false;
    bool horizontalColorBar = true;
    bool usesNewEngine = true;
    // Follows setFontScaleFactor() and OK; turning the spin box alone does not change it.
    double fontScaleFactor = 1.0;
    // 0 for less, 1 for normal, 2 for more isoline labels.
    int numberOfLabels = 1;

    void setDocumentMode();
    void disableTracesExport();
    QString getBasename() const;

    // Widgets, reachable for tests.
    QCheckBox* checkTraces;
    QCheckBox* checkTT;
    QCheckBox* checkProf;
    QCheckBox* checkProfLaplacian;
    QCheckBox* checkProfGradient;
    QCheckBox* checkProfGradientRays;
    QCheckBox* checkProfRays;
    QCheckBox* checkProfLaplacianRays;
    QCheckBox* checkProfGradientIsolines;
    QCheckBox* checkProfIsolines;
    QCheckBox* checkProfIsolinesFilled;
    QCheckBox* checkProfLaplacianIsolines;
    QCheckBox* equidistantCB;
    QCheckBox* horizontalBarCB;
    QCheckBox* newRenderEngine;
    QDoubleSpinBox* fontScaleSpinBox;
    QRadioButton* less;
    QRadioButton* normal;
    QRadioButton* more;
    QLineEdit* basename;
    QLabel* basenameLabel;
    QToolButton* botton_background;
    QDialogButtonBox* buttonBox;

public slots:
    void setExportTraces(bool v);
    void setExportTT(bool v);
    void setExportProf(bool v);
    void setExportProfIsolines(bool v);
    void setExportProfIsolinesOnGradient(bool v);
    void setExportProfIsolinesOnLaplacian(bool v);
    void setExportProfIsolinesFilled(bool v);
    void setExportProfVelocityRays(bool v);
    void setExportProfGradient(bool v);
    void setExportProfGradientRays(bool v);
    void setExportProfLaplacian(bool v);
    void setExportProfLaplacianRays(bool v);
    void setUsesNewEngine(bool v);
    void setExportEquidistantLabels(bool v);
    void setExportHorizontalColorBar(bool v);
    void setFontScaleFactor(double v);
    void setNumberOfLabels(int n);

private slots:
    void on_buttonBox_accepted();
    void on_botton_background_clicked();

private:
    // Every plot box with the member it decides.
    std::vector<std::pair<QCheckBox*, bool*>> plotChoices();
    // Member and box must be the same pair as in plotChoices(), or OK would overwrite the member
    // from another box.
    void enableChoice(bool& member, QCheckBox* box, bool v);
    void paintColourButton();
};
