/*
 * Edits the settings for contour lines: equally spaced or custom levels, the layer they go on,
 * their colour and labels. Each custom level lives in a spin box listed in valueBoxes and is shown
 * in display units, while values() and add_value work in stored units. applyLayerRange takes the
 * range of the chosen layer and sets minimum, maximum, quantity and unitText, which the level
 * methods rely on, so it has to run before a box is added. Levels arrive from the constructor or a
 * file through addValuesInRange, and leave through values() or, for a file, shownValues().
 */
#include "contourlines_dialog.h"

#include "grid.h"
#include "isolines_file.h"
#include "number_spin_box.h"
#include "number_text.h"
#include "prompt_service.h"
#include "save_path.h"
#include "units.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLocale>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTextStream>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <iostream>

namespace {

// Gives all four layers the same range. applyLayerRange compares ranges by content, so with these
// a change of layer leaves the typed levels in their boxes.
contourlines_dialog::LevelRanges sameRanges(double minimum, double maximum, int quantity, const QString& unitText)
{
    const contourlines_dialog::LevelRange range{minimum, maximum, quantity, unitText};
    return {range, range, range, range};
}

} // namespace

// For callers with one range for every layer: it only wraps min, max, q and unit with sameRanges
// and hands over to the constructor below.
contourlines_dialog::contourlines_dialog(Grid* g, bool equallySpaced, int numberOfValues, bool customized,
                                         std::set<double> customValues, bool filled, bool onProfile,
                                         bool onGradient, bool onLaplacian, QColor c, int labelSize, double min,
                                         double max, int q, const QString& unit, QWidget* parent)
    : contourlines_dialog(g, equallySpaced, numberOfValues, customized, std::move(customValues), filled, onProfile,
                          onGradient, onLaplacian, c, labelSize, sameRanges(min, max, q, unit), parent)
{
}

// The order of steps matters: the widgets are built first, the layer choice is set next,
// applyLayerRange then fixes the limits and units, and only after that are the given levels turned
// into boxes. The range limits and customValues are expected in stored units; both are converted
// with units::toDisplay.
contourlines_dialog::contourlines_dialog(Grid* g, bool equallySpaced, int numberOfValues, bool customized,
                                         std::set<double> customValues, bool filled, bool onProfile,
                                         bool onGradient, bool onLaplacian, QColor c, int labelSize,
                                         const LevelRanges& layerRanges, QWidget* parent)
    : QDialog(parent), grid(g), ranges(layerRanges), unitSystem(units::unitSystem())
{
    buildForm();
    setWindowTitle(QStringLiteral("Contour Lines - Settings"));
    spinBox->setMinimum(1);
    // The count is limited to 1 up to grid->righe, and to exactly 1 without a grid. With righe at
    // 40, a numberOfValues of 60 is cut to 40 by the spin box.
    spinBox->setMaximum(grid ? std::max(1, grid->righe) : 1);
    spinBox->setValue(numberOfValues);

    // The lambda drops the checked flag that clicked carries. Connected directly, the flag would
    // be converted to a number and taken as a level of 0.
    connect(add_button, &QPushButton::clicked, this, [this] { add_value(); });
    // clicked is emitted for the user's action but not by setChecked, so the slots can call
    // setChecked themselves without being called again, and the constructor can set the boxes
    // without running them.
    connect(customizedCB, &QCheckBox::clicked, this, &contourlines_dialog::enable_add_more_values);
    connect(equallySpacedCB, &QCheckBox::clicked, this, &contourlines_dialog::enable_add_number_of_values);
    for (QRadioButton* b : {gradientContours, laplacianGradientContours, profileContours})
        connect(b, &QRadioButton::clicked, this, &contourlines_dialog::enable_filled_contours);
    connect(save_button, &QPushButton::clicked, this, &contourlines_dialog::on_save_button_clicked);
    connect(load_button, &QPushButton::clicked, this, &contourlines_dialog::on_load_button_clicked);
    connect(remove_all_button, &QPushButton::clicked, this, &contourlines_dialog::on_remove_all_button_clicked);
    connect(toolColorButton, &QToolButton::clicked, this, &contourlines_dialog::on_toolColorButton_clicked);

    gradientContours->setChecked(onGradient);
    profileContours->setChecked(onProfile);
    laplacianGradientContours->setChecked(onLaplacian);
    // Filling goes with the profile layer only, so a filled flag given together with another layer
    // is ignored.
    filledContours->setEnabled(onProfile);
    filledContours->setChecked(onProfile && filled);
    // The choice given is set before the boxes follow it: setting it must not
    // set levels aside for a choice the user never saw.
    for (QRadioButton* b : {gradientContours, laplacianGradientContours, profileContours})
        connect(b, &QRadioButton::toggled, this, &contourlines_dialog::applyLayerRange);
    connect(filledContours, &QCheckBox::toggled, this, &contourlines_dialog::applyLayerRange);
    // The buttons were set before their toggled signals were connected, so the first range has to
    // be applied by hand. The levels further down are checked against the limits this call sets.
    applyLayerRange();

    equallySpacedCB->setChecked(equallySpaced);
    spinBox->setEnabled(equallySpaced);
    customizedCB->setChecked(customized);
    for (QWidget* w : std::initializer_list<QWidget*>{add_button, scrollArea, save_button, load_button})
        w->setEnabled(customized);
    spinBox->setValue(numberOfValues);
    // Saved levels are those of the layer they were given for: outside the
    // range of the layer chosen now they are left out, and the user is told.
    // A level kept at a box's end may lie a rounding outside the layer's
    // range (the box's ends are rounded to its decimals): that is the end.
    const double slack = 1e-6 * std::max(maximum - minimum, std::fabs(maximum));
    std::vector<double> saved;
    for (double v : customValues) {
        double shown = units::toDisplay(v, quantity, unitSystem);
        if (shown < minimum && shown >= minimum - slack)
            shown = minimum;
        if (shown > maximum && shown <= maximum + slack)
            shown = maximum;
        saved.push_back(shown);
    }
    if (!addValuesInRange(saved))
        reportValuesOutOfRange();
    // With no level given, or none in range, one box is still offered; add_value() without an
    // argument puts it at the middle of the range.
    if (valueBoxes.empty())
        add_value();
    for (QDoubleSpinBox* box : valueBoxes)
        box->setEnabled(customized);

    color = c;
    fontSizeBox->setValue(labelSize);
    showColour();
    setOkEnabled(true);
    // add_value switches Remove All on whatever the customized box says, so the button's state is
    // settled again once the boxes exist.
    updateRemoveAll();
}

// Brings limits, units, label and level boxes in line with the chosen layer. Moving from one radio
// button to another toggles both, so this runs twice for one click; the second run finds the range
// already shown and keeps the boxes. The filled tick is tested before the radio buttons and so
// decides first.
void contourlines_dialog::applyLayerRange()
{
    // The layer the lines go on, as the main window reads the choice.
    const LevelRange& range = filledContours->isChecked()             ? ranges.filled
                              : gradientContours->isChecked()          ? ranges.gradient
                              : laplacianGradientContours->isChecked() ? ranges.laplacian
                                                                       : ranges.profile;
    // Levels belong to the layer they were typed for: a look at another layer
    // sets them aside (a box would clamp them into the other range) and the
    // way back brings them again.
    const bool otherLayer = shownRange && (shownRange->minimum != range.minimum || shownRange->maximum != range.maximum ||
                                           shownRange->quantity != range.quantity || shownRange->unitText != range.unitText);
    if (otherLayer) {
        // The levels must be read before quantity, minimum and maximum change below, because
        // values() clamps and converts with them. As they come from a set, they return in
        // ascending order without duplicates: boxes with 3, 1, 3 come back as 1, 3.
        const std::set<double> typed = values();
        setAside[shownRange] = std::vector<double>(typed.begin(), typed.end());
        for (QDoubleSpinBox* box : valueBoxes)
            delete box;
        // The deleted boxes must leave the list too, or the loops over valueBoxes would use
        // dangling pointers.
        valueBoxes.clear();
    }
    quantity = range.quantity;
    unitText = range.unitText;
    minimum = units::toDisplay(range.minimum, quantity, unitSystem);
    maximum = units::toDisplay(range.maximum, quantity, unitSystem);
    // std::clamp, used here and in values(), requires the lower limit not to exceed the upper one,
    // so limits that arrive the other way round are swapped.
    if (minimum > maximum)
        std::swap(minimum, maximum);
    label->setText(unitText.trimmed().isEmpty() ? tr("Values") : tr("Values (%1)").arg(unitText.trimmed()));
    // After a change to a different range the list is empty here; the loop meets only boxes that
    // stayed because the ranges are equal. Decimals are set before the range, since the box rounds
    // its limits to them.
    for (QDoubleSpinBox* box : valueBoxes) {
        box->setDecimals(decimalsToShow(std::clamp(box->value(), minimum, maximum), maximum - minimum));
        box->setRange(minimum, maximum);
        box->setSuffix(unitText);
    }
    if (otherLayer) {
        // The levels set aside are in stored units, as add_value expects. On the first visit to a
        // layer there are none, and a single box at the middle of its range is made instead.
        const auto kept = setAside.find(&range);
        if (kept != setAside.end())
            for (double v : kept->second)
                add_value(v);
        if (valueBoxes.empty())
            add_value();
        // New boxes start enabled, so they have to follow the customized tick, and Remove All
        // after them.
        for (QDoubleSpinBox* box : valueBoxes)
            box->setEnabled(customizedCB->isChecked());
        updateRemoveAll();
    }
    // Set last, because the comparison and the setAside key above need the layer shown before. The
    // address of the range serves as that key.
    shownRange = &range;
}

// Takes levels in display units, unlike add_value, and adds a box for each one from minimum to
// maximum, both ends included. A false result means at least one was left out; an empty list gives
// true.
bool contourlines_dialog::addValuesInRange(const std::vector<double>& shown)
{
    bool all = true;
    for (double v : shown) {
        // add_value converts to display units itself, so a velocity is first turned back with
        // toMetres; otherwise it would be converted twice.
        if (minimum <= v && v <= maximum)
            add_value(quantity == units::Velocity ? units::toMetres(v, unitSystem) : v);
        else
            all = false;
    }
    return all;
}

// Called once after a whole batch, so the user sees one message however many levels were dropped.
void contourlines_dialog::reportValuesOutOfRange()
{
    prompts().information(nullptr, tr("Warning"), tr("Some loaded isovalues were out of range. Ignored."));
}

void contourlines_dialog::buildForm()
{
    setObjectName(QStringLiteral("contourlines_dialog"));
    resize(958, 488);
    // This local layout hides the member grid, the data grid given to the constructor, for the
    // rest of the method.
    auto* grid = new QGridLayout(this);
    equallySpacedCB = new QCheckBox(tr(" Equally spaced contour values"), this);
    equallySpacedCB->setObjectName(QStringLiteral("equallySpacedCB"));
    auto* label2 = new QLabel(tr("# Values"), this);
    spinBox = new QSpinBox(this);
    spinBox->setObjectName(QStringLiteral("spinBox"));
    spinBox->setEnabled(false);
    customizedCB = new QCheckBox(tr("Customized Contour Values"), this);
    customizedCB->setObjectName(QStringLiteral("customizedCB"));
    // The label stays without text here; applyLayerRange writes it, with the unit of the layer
    // shown.
    label = new QLabel(this);
    label->setObjectName(QStringLiteral("label"));
    scrollArea = new QScrollArea(this);
    scrollArea->setObjectName(QStringLiteral("scrollArea"));
    scrollArea->setWidgetResizable(true);
    scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto* inner = new QWidget(scrollArea);
    valuesLayout = new QVBoxLayout(inner);
    // The stretch keeps the boxes packed at the top and must remain the last item, since add_value
    // inserts just before it.
    valuesLayout->addStretch(1);
    scrollArea->setWidget(inner);
    add_button = new QPushButton(tr("Add One More Value"), this);
    add_button->setObjectName(QStringLiteral("add_button"));
    save_button = new QPushButton(tr("Save Isovalues"), this);
    save_button->setObjectName(QStringLiteral("save_button"));
    load_button = new QPushButton(tr("Load Isovalues"), this);
    load_button->setObjectName(QStringLiteral("load_button"));
    remove_all_button = new QPushButton(tr("Remove All"), this);
    remove_all_button->setObjectName(QStringLiteral("remove_all_button"));
    // All four start disabled; the constructor enables them as far as the customized choice and
    // the existing boxes allow.
    for (QPushButton* b : {add_button, save_button, load_button, remove_all_button})
        b->setEnabled(false);
    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {add_button, save_button, load_button, remove_all_button})
        buttons->addWidget(b);

    grid->addWidget(equallySpacedCB, 1, 0);
    grid->addWidget(label2, 2, 1);
    grid->addWidget(spinBox, 2, 2);
    grid->addWidget(customizedCB, 3, 0);
    grid->addWidget(label, 4, 1);
    grid->addWidget(scrollArea, 4, 2);
    grid->addLayout(buttons, 4, 3);

    auto* line = new QFrame(this);
    line->setObjectName(QStringLiteral("line_2"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    grid->addWidget(line, 5, 0, 1, 4);

    auto* second = new QGridLayout;
    // The three radio buttons share the dialog as parent, which makes Qt treat them as one
    // exclusive group: checking one clears the others.
    profileContours = new QRadioButton(tr("Show Contours (on top of  Tomographic Profile)"), this);
    profileContours->setObjectName(QStringLiteral("profileContours"));
    filledContours = new QCheckBox(tr("Show Filled Contours"), this);
    filledContours->setObjectName(QStringLiteral("filledContours"));
    gradientContours = new QRadioButton(tr("Show Contours (on Vertical Gradient of Velocity)"), this);
    gradientContours->setObjectName(QStringLiteral("gradientContours"));
    auto* label3 = new QLabel(tr("Contours color:"), this);
    toolColorButton = new QToolButton(this);
    toolColorButton->setObjectName(QStringLiteral("toolColorButton"));
    toolColorButton->setText(QStringLiteral("..."));
    laplacianGradientContours = new QRadioButton(tr("Show Contours (on Laplacian Gradient of Velocity)"), this);
    laplacianGradientContours->setObjectName(QStringLiteral("laplacianGradientContours"));
    auto* label4 = new QLabel(tr("Show label every N contour lines"), this);
    every_N_contour_lines_spinBox = new QSpinBox(this);
    every_N_contour_lines_spinBox->setObjectName(QStringLiteral("every_N_contour_lines_spinBox"));
    every_N_contour_lines_spinBox->setMaximumWidth(100);
    // Zero can be chosen, so code that divides by labelEveryN() has to check for it first.
    every_N_contour_lines_spinBox->setMinimum(0);
    every_N_contour_lines_spinBox->setValue(2);
    auto* label5 = new QLabel(tr("Label size"), this);
    fontSizeBox = new QSpinBox(this);
    fontSizeBox->setObjectName(QStringLiteral("fontSize"));
    fontSizeBox->setMaximumWidth(100);
    fontSizeBox->setMinimum(1);
    fontSizeBox->setValue(11);
    auto* colourRow = new QHBoxLayout;
    colourRow->addWidget(label3);
    colourRow->addWidget(toolColorButton);
    auto* everyRow = new QHBoxLayout;
    everyRow->addWidget(label4);
    everyRow->addWidget(every_N_contour_lines_spinBox);
    auto* sizeRow = new QHBoxLayout;
    sizeRow->addWidget(label5);
    sizeRow->addWidget(fontSizeBox);
    second->addWidget(profileContours, 0, 0);
    second->addWidget(filledContours, 0, 1);
    second->addWidget(gradientContours, 1, 0);
    second->addLayout(colourRow, 1, 1);
    second->addWidget(laplacianGradientContours, 3, 0);
    second->addLayout(everyRow, 3, 1);
    second->addLayout(sizeRow, 6, 0);
    grid->addLayout(second, 6, 0, 1, 4);

    buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    connect(buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    grid->addWidget(buttonBox, 7, 0, 1, 4);
}

bool contourlines_dialog::isCustomized() const { return customizedCB->isChecked(); }
bool contourlines_dialog::isEquallySpaced() const { return equallySpacedCB->isChecked(); }
int contourlines_dialog::numberOfValues() const { return spinBox->value(); }
bool contourlines_dialog::showProfileContours() const { return profileContours->isChecked(); }
bool contourlines_dialog::showGradientContours() const { return gradientContours->isChecked(); }
bool contourlines_dialog::showLaplacianGradientContours() const { return laplacianGradientContours->isChecked(); }
bool contourlines_dialog::showFilledContours() const { return filledContours->isChecked(); }
int contourlines_dialog::labelEveryN() const { return every_N_contour_lines_spinBox->value(); }
int contourlines_dialog::fontSize() const { return fontSizeBox->value(); }

// Returns the levels in stored units, ascending and without duplicates, whether or not the
// customized box is ticked; isCustomized() tells that. Example of the clamp: with an upper limit
// of 1234.567 and two decimals, a box at its end reads 1234.57, but 1234.567 is used.
std::set<double> contourlines_dialog::values() const
{
    std::set<double> out;
    for (QDoubleSpinBox* box : valueBoxes) {
        // A box's ends are its range rounded to its decimals: a level at an
        // end is the layer's end, never a hair beyond it.
        const double shown = std::clamp(box->value(), minimum, maximum);
        out.insert(quantity == units::Velocity ? units::toMetres(shown, unitSystem) : shown);
    }
    return out;
}

// Gives the numbers as the boxes show them: display units, box order, duplicates kept. Saving uses
// these, and loadValues likewise takes the numbers in a file as display values.
std::vector<double> contourlines_dialog::shownValues() const
{
    std::vector<double> out;
    for (QDoubleSpinBox* box : valueBoxes)
        out.push_back(box->value());
    return out;
}

void contourlines_dialog::setOkEnabled(bool on)
{
    if (QPushButton* ok = buttonBox->button(QDialogButtonBox::Ok))
        ok->setEnabled(on);
}

void contourlines_dialog::updateRemoveAll()
{
    // Both conditions count: levels can be present while the customized choice is off, and then
    // they must not be removable.
    remove_all_button->setEnabled(customizedCB->isChecked() && !valueBoxes.empty());
}

void contourlines_dialog::showColour()
{
    QPixmap swatch(50, 50);
    swatch.fill(color);
    toolColorButton->setIcon(QIcon(swatch));
}

// Appends a box for a level in stored units. DBL_MAX stands for no level given and is replaced by
// the middle of the range, already in display units: 2650 for 300 to 5000.
void contourlines_dialog::add_value(double value)
{
    auto* box = new NumberSpinBox(this);
    const double shown = value == DBL_MAX ? (minimum + maximum) / 2.0 : units::toDisplay(value, quantity, unitSystem);
    // Digits enough for the level and for a thousandth of the layer's range:
    // the box rounds to its decimals, and small-valued layers (gradient,
    // attenuation) have their levels in the third decimal and below.
    box->setDecimals(decimalsToShow(shown, maximum - minimum));
    // The range has to be set before the value: a fresh QDoubleSpinBox ends at 99.99 and would cut
    // a level of 2650 down to that.
    box->setRange(minimum, maximum);
    box->setSuffix(unitText);
    box->setValue(shown);
    // The last layout item is the stretch: with three boxes the count is 4, the new box goes in at
    // index 3 and the stretch moves to 4.
    valuesLayout->insertWidget(valuesLayout->count() - 1, box);
    valueBoxes.push_back(box);
    scrollArea->verticalScrollBar()->setValue(scrollArea->verticalScrollBar()->maximum());
    remove_all_button->setEnabled(true);
}

void contourlines_dialog::enable_add_more_values(bool on)
{
    customizedCB->setChecked(on);
    for (QWidget* w : std::initializer_list<QWidget*>{add_button, scrollArea, save_button, load_button,
                                                       remove_all_button})
        w->setEnabled(on);
    for (QDoubleSpinBox* box : valueBoxes)
        box->setEnabled(on);
    // The loop above switched Remove All along with the other buttons; this turns it off again
    // when there is no box to remove.
    updateRemoveAll();
    setOkEnabled(true);
}

void contourlines_dialog::enable_add_number_of_values(bool on)
{
    equallySpacedCB->setChecked(on);
    spinBox->setEnabled(on);
    setOkEnabled(true);
}

// Reads the profile button instead of relying on which button was clicked, so one slot serves all
// three.
void contourlines_dialog::enable_filled_contours()
{
    filledContours->setEnabled(profileContours->isChecked());
}

void contourlines_dialog::on_remove_all_button_clicked()
{
    for (QDoubleSpinBox* box : valueBoxes)
        delete box;
    valueBoxes.clear();
    remove_all_button->setEnabled(false);
    // With the levels gone and equal spacing off, no contour value is left to draw, so the dialog
    // cannot be accepted in this state.
    if (!equallySpacedCB->isChecked())
        setOkEnabled(false);
}

void contourlines_dialog::on_toolColorButton_clicked()
{
    const QColor chosen = prompts().getColor(this, color, tr("Select background color"));
    // An invalid colour is what a cancelled colour choice yields; the current one is kept.
    if (!chosen.isValid())
        return;
    color = chosen;
    showColour();
}

// Turns a list entry into the text put between values: the entries written in words stand for
// characters that would be invisible in a list, so "(tab)" becomes a tab character. Others, such
// as ";", pass unchanged.
QString contourlines_dialog::separatorOf(const QString& choice)
{
    if (choice == QLatin1String("(blank space)"))
        return QStringLiteral(" ");
    if (choice == QLatin1String("(tab)"))
        return QStringLiteral("\t");
    return choice;
}

namespace {

// The separator choice of every CSV file of the program.
QString askSeparator(QWidget* parent)
{
    // Being a free function, this has no tr() of its own, so the texts name the dialog's
    // translation context. The semicolon, at index 0, is preselected.
    const QStringList choices{QStringLiteral(";"), QStringLiteral(","), QStringLiteral("(blank space)"),
                              QStringLiteral("(tab)")};
    bool ok = false;
    const QString choice =
        prompts().getItem(parent, QCoreApplication::translate("contourlines_dialog", "CSV separator"),
                          QCoreApplication::translate("contourlines_dialog", "Separator:"), choices, 0, &ok);
    // An empty result means the choice was cancelled, and callers stop on it. A blank or a tab is
    // a string of length 1, so neither is mistaken for that.
    return ok && !choice.isEmpty() ? contourlines_dialog::separatorOf(choice) : QString();
}

} // namespace

bool contourlines_dialog::writeIsolines(const QString& path, const std::vector<double>& values,
                                        const QString& separator)
{
    return isolines::write(path, values, separator);
}

bool contourlines_dialog::readIsolines(const QString& path, const QString& separator, std::vector<double>& values,
                                       QString* error, QStringList* skipped)
{
    return isolines::read(path, separator, values, error, skipped);
}

// Replaces all boxes with the levels of a file. False means the file could not be read; true says
// nothing about how many levels were kept, since skipped lines and levels out of range are only
// reported to the user.
bool contourlines_dialog::loadValues(const QString& path, const QString& separator)
{
    std::vector<double> read;
    QString error;
    QStringList skipped;
    if (!readIsolines(path, separator, read, &error, &skipped)) {
        prompts().critical(nullptr, tr("Error"), error);
        return false;
    }
    // The old boxes go only after the read has succeeded, so a file that cannot be read leaves the
    // typed levels in place.
    for (QDoubleSpinBox* box : valueBoxes)
        delete box;
    valueBoxes.clear();
    const bool allInRange = addValuesInRange(read);
    if (!skipped.isEmpty()) {
        // The message lists at most ten lines to keep it readable: with 13 skipped, ten are quoted
        // and the last line says that 3 more follow.
        constexpr int shownLines = 10;
        QString text = tr("Some lines of %1 hold no number and were skipped. The other lines were read.").arg(path);
        for (int i = 0; i < skipped.size() && i < shownLines; ++i)
            text += QLatin1Char('\n') + skipped[i];
        if (skipped.size() > shownLines)
            text += QLatin1Char('\n') + tr("... and %1 more lines.").arg(skipped.size() - shownLines);
        prompts().warning(nullptr, tr("Warning"), text);
    }
    if (!allInRange)
        reportValuesOutOfRange();
    remove_all_button->setEnabled(!valueBoxes.empty());
    // OK needs something to draw: equal spacing, or the customized choice with at least one box
    // left after loading.
    setOkEnabled(equallySpacedCB->isChecked() || (customizedCB->isChecked() && !valueBoxes.empty()));
    return true;
}

void contourlines_dialog::on_save_button_clicked()
{
    const QString separator = askSeparator(this);
    if (separator.isEmpty())
        return;
    const QString path = withSuffixAsked(
        this, prompts().getSaveFileName(this, tr("Save Isovalues"), QDir::homePath(), tr("Isolines (*.csv)")),
        QStringLiteral(".csv"), Qt::CaseSensitive);
    // No file name means there is nowhere to write, so saving ends here without a message.
    if (path.isEmpty())
        return;
    if (!writeIsolines(path, shownValues(), separator))
        prompts().critical(nullptr, tr("Error"), tr("Cannot save file ") + path);
}

void contourlines_dialog::on_load_button_clicked()
{
    QString path = prompts().getOpenFileName(this, tr("Load Isovalues"), QDir::homePath(), tr("Isolines (*.csv)"));
    if (path.isEmpty())
        return;
    // A name without the ending gets it added, so "levels" is read as "levels.csv".
    if (!path.endsWith(QLatin1String(".csv")))
        path += QStringLiteral(".csv");
    const QString separator = askSeparator(this);
    if (separator.isEmpty())
        return;
    // The result can be ignored, as loadValues shows its own messages.
    loadValues(path, separator);
}
