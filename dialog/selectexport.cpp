/*
 * Builds the export dialog in code and turns its widgets into plain members for the caller. Every
 * plot box starts locked; a plot slot called with true unlocks and ticks it through
 * enableChoice(), so the user can only choose among plots that were offered. Clicks write to the
 * plot members at once, while font scale and label density are collected from the widgets on OK.
 * plotChoices() ties each plot box to its member and serves both the click handlers and the final
 * reading. The choices have to be set up before the dialog runs, and the members count only after
 * acceptance.
 */
#include "selectexport.h"

#include "number_spin_box.h"
#include "prompt_service.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QRadioButton>
#include <QToolButton>

selectExport::selectExport(const QColor& background, QWidget* parent) : QDialog(parent), backgroundColor(background)
{
    setWindowTitle(tr("Export Images"));
    resize(519, 568);
    auto* grid = new QGridLayout(this);
    basenameLabel = new QLabel(tr("File Basename: "), this);
    basename = new QLineEdit(QStringLiteral("Figure"), this);
    basename->setObjectName(QStringLiteral("basename"));
    grid->addWidget(basenameLabel, 0, 0);
    grid->addWidget(basename, 0, 1);
    grid->addWidget(new QLabel(tr("Background Color:"), this), 1, 0);
    botton_background = new QToolButton(this);
    botton_background->setText(QStringLiteral("..."));
    botton_background->setMinimumSize(25, 25);
    grid->addWidget(botton_background, 1, 1);
    grid->addWidget(new QLabel(tr("Equidistant palette labels"), this), 3, 0);
    equidistantCB = new QCheckBox(this);
    grid->addWidget(equidistantCB, 3, 1);
    grid->addWidget(new QLabel(tr("Horizontal color bar"), this), 4, 0);
    horizontalBarCB = new QCheckBox(this);
    horizontalBarCB->setChecked(true);
    grid->addWidget(horizontalBarCB, 4, 1);
    grid->addWidget(new QLabel(tr("Font scaling factor:"), this), 5, 0);
    fontScaleSpinBox = new NumberSpinBox(this);
    fontScaleSpinBox->setValue(1.0);
    fontScaleSpinBox->setToolTip(tr("Font scale: values greater than 1 -> larger font"));
    grid->addWidget(fontScaleSpinBox, 5, 1);
    grid->addWidget(new QLabel(tr("Use new image rendering engine"), this), 6, 0);
    newRenderEngine = new QCheckBox(this);
    newRenderEngine->setChecked(true);
    newRenderEngine->setToolTip(
        tr("Quovera uses a graphical engine based on user hardware. The new engine tries to maximize the size of "
           "the profile."));
    grid->addWidget(newRenderEngine, 6, 1);
    grid->addWidget(new QLabel(tr("Number of isolines labels: "), this), 7, 0);
    auto* row = new QHBoxLayout;
    less = new QRadioButton(tr("Less"), this);
    normal = new QRadioButton(tr("Normal"), this);
    more = new QRadioButton(tr("More"), this);
    normal->setChecked(true);
    // The group makes the three buttons exclude one another whatever other radio buttons the
    // dialog may get.
    auto* group = new QButtonGroup(this);
    for (QRadioButton* b : {less, normal, more}) {
        group->addButton(b);
        row->addWidget(b);
    }
    grid->addLayout(row, 7, 1);
    grid->addWidget(new QLabel(tr("Plots to be exported:    "), this), 8, 0);
    // Makes a plot box that is greyed out and cannot hold a tick until enableChoice() unlocks it.
    const auto box = [&](const QString& text, int r) {
        auto* b = new QCheckBox(text, this);
        b->setEnabled(false);
        b->setCheckable(false);
        grid->addWidget(b, r, 1);
        return b;
    };
    checkTraces = box(tr("Traces"), 8);
    checkTT = box(tr("Travel times"), 10);
    checkProf = box(tr("Profile"), 11);
    checkProfLaplacian = box(tr("Profile with laplacian gradient"), 12);
    checkProfGradient = box(tr("Profile with vertical gradient"), 13);
    checkProfGradientRays = box(tr("Profile with rays + vertical gradient"), 14);
    checkProfRays = box(tr("Profile with rays"), 15);
    checkProfLaplacianRays = box(tr("Profile with rays + laplacian gradient"), 16);
    checkProfGradientIsolines = box(tr("Profile with isolines + vertical gradient"), 17);
    checkProfIsolines = box(tr("Profile with isolines"), 18);
    checkProfIsolinesFilled = box(tr("Profile with filled isolines "), 19);
    checkProfLaplacianIsolines = box(tr("Profile with isolines + laplacian gradient"), 20);
    buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    grid->addWidget(buttonBox, 21, 1);

    connect(buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Listens to the dialog rather than the button box, so the members are also refreshed when
    // accept() is called from code, and before exec() returns.
    connect(this, &QDialog::accepted, this, &selectExport::on_buttonBox_accepted);
    connect(botton_background, &QToolButton::clicked, this, &selectExport::on_botton_background_clicked);
    connect(horizontalBarCB, &QCheckBox::toggled, this, [this](bool on) { horizontalColorBar = on; });
    connect(newRenderEngine, &QCheckBox::clicked, this, &selectExport::setUsesNewEngine);
    connect(newRenderEngine, &QCheckBox::toggled, this, [this](bool on) { usesNewEngine = on; });
    connect(equidistantCB, &QCheckBox::toggled, this, &selectExport::setExportEquidistantLabels);
    // The user's clicks keep every plot member in step with its box.
    for (const auto& [b, member] : plotChoices()) {
        // Copied because a structured binding cannot be captured by a lambda before C++20. The
        // pointer leads into this dialog, which is also the connection's context, so both end
        // together.
        bool* m = member;
        connect(b, &QCheckBox::toggled, this, [m](bool on) { *m = on; });
    }
    paintColourButton();
}

// The pairs copy the box pointers, so this may be called only once all boxes exist. Both the click
// handlers and OK go through this table: a new plot needs an entry here, or neither its clicks nor
// its final state reach a member. The pairing counts, not the order: checkProfGradientIsolines,
// for example, belongs to exportProfIsolinesOnGradient.
std::vector<std::pair<QCheckBox*, bool*>> selectExport::plotChoices()
{
    return {
        {checkTraces, &exportTraces},
        {checkTT, &exportTT},
        {checkProf, &exportProf},
        {checkProfRays, &exportProfRays},
        {checkProfIsolines, &exportProfIsolines},
        {checkProfIsolinesFilled, &exportProfIsolinesFilled},
        {checkProfGradientIsolines, &exportProfIsolinesOnGradient},
        {checkProfLaplacianIsolines, &exportProfIsolinesOnLaplacian},
        {checkProfGradient, &exportProfGradient},
        {checkProfGradientRays, &exportProfGradientRays},
        {checkProfLaplacian, &exportProfLaplacian},
        {checkProfLaplacianRays, &exportProfLaplacianRays},
    };
}

// Records whether a plot is on offer and, if so, preselects it. With v false only the member is
// written, so a box that was never unlocked stays grey.
void selectExport::enableChoice(bool& member, QCheckBox* box, bool v)
{
    member = v;
    if (!v)
        return;
    box->setEnabled(true);
    // Must precede setChecked(), which a button that is not checkable ignores.
    box->setCheckable(true);
    box->setChecked(true);
}

void selectExport::setExportTraces(bool v) { enableChoice(exportTraces, checkTraces, v); }
void selectExport::setExportTT(bool v) { enableChoice(exportTT, checkTT, v); }
void selectExport::setExportProf(bool v) { enableChoice(exportProf, checkProf, v); }
void selectExport::setExportProfIsolines(bool v) { enableChoice(exportProfIsolines, checkProfIsolines, v); }
void selectExport::setExportProfIsolinesOnGradient(bool v)
{
    enableChoice(exportProfIsolinesOnGradient, checkProfGradientIsolines, v);
}
void selectExport::setExportProfIsolinesOnLaplacian(bool v)
{
    enableChoice(exportProfIsolinesOnLaplacian, checkProfLaplacianIsolines, v);
}
void selectExport::setExportProfIsolinesFilled(bool v)
{
    enableChoice(exportProfIsolinesFilled, checkProfIsolinesFilled, v);
}
void selectExport::setExportProfVelocityRays(bool v) { enableChoice(exportProfRays, checkProfRays, v); }
void selectExport::setExportProfGradient(bool v) { enableChoice(exportProfGradient, checkProfGradient, v); }
void selectExport::setExportProfGradientRays(bool v)
{
    enableChoice(exportProfGradientRays, checkProfGradientRays, v);
}
void selectExport::setExportProfLaplacian(bool v) { enableChoice(exportProfLaplacian, checkProfLaplacian, v); }
void selectExport::setExportProfLaplacianRays(bool v)
{
    enableChoice(exportProfLaplacianRays, checkProfLaplacianRays, v);
}

void selectExport::setUsesNewEngine(bool v)
{
    usesNewEngine = v;
    if (v)
        newRenderEngine->setChecked(true);
}

void selectExport::setExportEquidistantLabels(bool v)
{
    equidistantLabels = v;
    // A changed tick emits toggled, which calls this slot again; the second call finds the box
    // already in that state, emits nothing, and the chain stops.
    equidistantCB->setChecked(v);
}

void selectExport::setExportHorizontalColorBar(bool v)
{
    horizontalColorBar = v;
    horizontalBarCB->setChecked(v);
}

void selectExport::setFontScaleFactor(double v)
{
    fontScaleSpinBox->setValue(v);
    // Read back because the spin box may limit or round the value; the member then equals what is
    // displayed.
    fontScaleFactor = fontScaleSpinBox->value();
}

void selectExport::setNumberOfLabels(int n)
{
    (n == 0 ? less : n == 2 ? more : normal)->setChecked(true);
    // Anything but 0 and 2 counts as normal: 5 selects the middle button and stores 1.
    numberOfLabels = n == 0 ? 0 : n == 2 ? 2 : 1;
}

void selectExport::setDocumentMode()
{
    // The field is only hidden: getBasename() still returns its text, "Figure" unless edited.
    basename->hide();
    basenameLabel->hide();
    setWindowTitle(tr("Set images to be included in the document"));
}

void selectExport::disableTracesExport()
{
    checkTraces->setChecked(false);
    checkTraces->setEnabled(false);
    // Needed on its own, as a box that is already unticked emits no toggled signal. With the box
    // disabled, OK writes false as well.
    exportTraces = false;
}

QString selectExport::getBasename() const { return basename->text(); }

void selectExport::on_buttonBox_accepted()
{
    // A box the project cannot fill never counts, whatever its state.
    for (const auto& [b, member] : plotChoices())
        *member = b->isEnabled() && b->isChecked();
    // Font scale and label density have no change handlers, so this is where the user's edits
    // reach the members.
    fontScaleFactor = fontScaleSpinBox->value();
    numberOfLabels = more->isChecked() ? 2 : normal->isChecked() ? 1 : 0;
    equidistantLabels = equidistantCB->isChecked();
    horizontalColorBar = horizontalBarCB->isChecked();
    usesNewEngine = newRenderEngine->isChecked();
}

void selectExport::on_botton_background_clicked()
{
    const QColor c = prompts().getColor(this, backgroundColor, tr("Select background color"));
    // An invalid colour means nothing was chosen, and the old one stays.
    if (!c.isValid())
        return;
    backgroundColor = c;
    paintColourButton();
}

void selectExport::paintColourButton()
{
    QPixmap square(50, 50);
    square.fill(backgroundColor);
    // With an icon set, a tool button in its default style no longer shows the "..." text; the
    // square is scaled down to the button's icon size.
    botton_background->setIcon(QIcon(square));
}
