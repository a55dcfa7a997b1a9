/*
 * Shows and edits the widget's own copy of a palette; whoever owns the original learns of edits
 * through modified() and reads the copy back. Handle i and gradient stop i describe the same stop,
 * so code that inserts or removes one must do the same to the other. A handle's position in 0..1
 * is the lasting value and its integer slider value is derived from it whenever the range changes.
 * Mouse events arrive at the widget, which finds the handle, updates the stop and redraws the
 * preview. setPalette rebuilds the handles and emits nothing.
 */
#include "marlixgui/widgets/colorpalettewidget.h"

#include "number_spin_box.h"
#include "prompt_service.h"
#include "shared_constants.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <limits>
#include <locale>
#include <sstream>
#include <utility>

namespace {

const char* const kBoxStyle = "border: 1px solid grey;";
// With 21 columns the boxes and labels at columns 0, 5, 10, 15 and 20 are evenly spaced, and the
// bar and the handles span the full width beneath them.
constexpr int kGridColumns = 21;
// Slider units kept between a dragged stop and its neighbours (half a display unit).
constexpr int kNeighbourGap = 50;

// Truncation toward zero into the int range of a slider; NaN gives 0.
int toSliderInt(double v)
{
    // Tested first because neither the clamp nor the cast below can deal with NaN.
    if (std::isnan(v))
        return 0;
    // Clamping comes before the cast, since converting a double outside the int range is
    // undefined. The bounds are symmetric, so the lowest int is not used.
    constexpr double lo = -static_cast<double>(std::numeric_limits<int>::max());
    constexpr double hi = static_cast<double>(std::numeric_limits<int>::max());
    return static_cast<int>(std::clamp(std::trunc(v), lo, hi));
}

// Position 0..1 of a slider value inside its range. A range of zero width
// (minimum equal to maximum) has no inside: the value is at position 0.
double positionInRange(int value, int lo, int hi)
{
    if (hi <= lo)
        return 0.0;
    // Widened to double before subtracting, so a range from a large negative to a large positive
    // value cannot overflow int. 2500 in 0..10000 gives 0.25.
    return (static_cast<double>(value) - lo) / (static_cast<double>(hi) - lo);
}

QString twoDigits(double v)
{
    // Two significant digits, not two decimals: 12.34 gives 12, and 250 gives 2.5e+02.
    return QString::number(v, 'g', 2);
}

QString plainHandleStyle(const QColor& c)
{
    return QStringLiteral("QSlider::handle:horizontal {background-color:") + c.name() + QStringLiteral(";}");
}

QString selectedHandleStyle(const QColor& c)
{
    const QString blanks(25, QLatin1Char(' '));
    return QStringLiteral("QSlider::handle:horizontal {") + blanks + QStringLiteral("border: 8px solid ") + c.name() +
           QStringLiteral(";") + blanks + QStringLiteral("border-radius: 5px;") + blanks + QStringLiteral("}");
}

} // namespace

// ---------------------------------------------------------------- SliderHandle

SliderHandle::SliderHandle(QWidget* parent) : QSlider(Qt::Horizontal, parent)
{
    valueLabel = new QLabel(this);
    valueLabel->setStyleSheet(QStringLiteral("border: 1px solid grey; font-size: 11px;"));
    valueLabel->hide();
    // Disabled: mouse events go on to the palette widget.
    setEnabled(false);
}

// Draws the knob alone, without groove or tick marks. The handles lie on top of one another in a
// single grid cell, so a groove drawn by one would cover the knobs of those below it.
void SliderHandle::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    QStyleOptionSlider opt;
    initStyleOption(&opt);
    opt.sliderValue = value();
    opt.sliderPosition = value();
    opt.subControls = QStyle::SC_SliderHandle;
    if (color.isValid())
        opt.palette = QPalette(color);
    style()->drawComplexControl(QStyle::CC_Slider, &opt, &painter, this);
}

// ------------------------------------------------------------- AddHandleDialog

AddHandleDialog::AddHandleDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("AddHandleDialog"));
    resize(400, 166);
    setWindowTitle(tr("Add handle"));

    buttonBox = new QDialogButtonBox(this);
    buttonBox->setGeometry(QRect(30, 120, 341, 32));
    buttonBox->setOrientation(Qt::Horizontal);
    buttonBox->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    // The standard buttons end exec() with Accepted or Rejected, which is what addHandle tests
    // before it changes the palette.
    connect(buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* container = new QWidget(this);
    container->setGeometry(QRect(20, 20, 251, 61));
    auto* grid = new QGridLayout(container);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(new QLabel(tr("Velocity Value"), container), 1, 0);
    valueBox = new QSpinBox(container);
    valueBox->setObjectName(QStringLiteral("valueBox"));
    grid->addWidget(valueBox, 1, 1);

    errorLabel = new QLabel(this);
    errorLabel->setObjectName(QStringLiteral("errorLabel"));
    errorLabel->setGeometry(QRect(30, 90, 331, 16));
    errorLabel->setText(QString());
    errorLabel->setStyleSheet(QStringLiteral("font-size: 11px; color: red;"));
}

void AddHandleDialog::setErrorMessage(const QString& text)
{
    errorLabel->setText(text);
}

// Runs on each change of the number box, and once by hand from addHandle for the value shown at
// the start. OK and the message change together, so a refused value has its reason beside it.
void AddHandleDialog::updateErrorMessage(int value)
{
    QPushButton* ok = buttonBox->button(QDialogButtonBox::Ok);
    if (usedValues.count(value)) {
        if (ok)
            ok->setEnabled(false);
        setErrorMessage(tr("ERROR. Color already set for this value."));
    } else {
        if (ok)
            ok->setEnabled(true);
        setErrorMessage(QString());
    }
    update();
}

// ---------------------------------------------------------- ColorPaletteWidget

ColorPaletteWidget::ColorPaletteWidget(QWidget* parent) : QWidget(parent)
{
    buildLayout();
}

ColorPaletteWidget::ColorPaletteWidget(const ColorPalette& p, QWidget* parent) : QWidget(parent)
{
    // The layout must exist first: setPalette shows, hides and fills the widgets made there.
    buildLayout();
    setPalette(p);
}

void ColorPaletteWidget::buildLayout()
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(2, 2, 2, 2);
    outer->setSpacing(2);

    gridLayout = new QGridLayout();
    gridLayout->setContentsMargins(0, 0, 0, 0);
    gridLayout->setSpacing(2);

    auto makeBox = [this](Qt::Alignment align) {
        auto* box = new NumberSpinBox(this);
        // These bounds are in display units. Slider values are 100 times larger, so toSliderInt
        // saturates them beyond about 21474836 display units.
        box->setRange(-2147483647.0, 2147483647.0);
        // The range is taken when the typing is done (Return, leaving the
        // box or the arrows), not at every key: while "5000" is typed the
        // box would otherwise pass through 5, 50 and 500, and a partial
        // value that crosses the other bound is refused and overwritten.
        box->setKeyboardTracking(false);
        box->setMaximumHeight(20);
        box->setAlignment(align);
        box->setStyleSheet(QString::fromLatin1(kBoxStyle));
        return box;
    };
    auto makeLabel = [this](int maxHeight) {
        auto* label = new QLabel(this);
        label->setAlignment(Qt::AlignCenter);
        label->setMaximumHeight(maxHeight);
        label->setStyleSheet(QString::fromLatin1(kBoxStyle));
        return label;
    };
    minValueBox = makeBox(Qt::AlignLeft);
    maxValueBox = makeBox(Qt::AlignRight);
    quarterLabel = makeLabel(16);
    middleLabel = makeLabel(16);
    threeQuarterLabel = makeLabel(16);
    gridLayout->addWidget(minValueBox, 0, 0);
    gridLayout->addWidget(quarterLabel, 0, 5);
    gridLayout->addWidget(middleLabel, 0, 10);
    gridLayout->addWidget(threeQuarterLabel, 0, 15);
    gridLayout->addWidget(maxValueBox, 0, 20);

    gradientPreview = new QLabel(this);
    gradientPreview->setAutoFillBackground(true);
    // Only a strip of colour: updateGradientPreview paints it through the label's style sheet.
    gradientPreview->setFixedHeight(10);
    gridLayout->addWidget(gradientPreview, 1, 0, 1, kGridColumns);
    outer->addLayout(gridLayout);

    selectedHandleBox = new QGroupBox(tr("Selected Handle"), this);
    auto* boxLayout = new QHBoxLayout(selectedHandleBox);
    boxLayout->addWidget(new QLabel(tr("Value: "), selectedHandleBox));
    selectedValueLabel = new QLabel(selectedHandleBox);
    selectedValueLabel->setMaximumHeight(16);
    selectedValueLabel->setStyleSheet(QString::fromLatin1(kBoxStyle));
    boxLayout->addWidget(selectedValueLabel);
    boxLayout->addSpacing(120);
    colorButton = new QPushButton(QIcon(QString::fromStdString(colorIconPath)), tr("Set Selected Slider Color "),
                                  selectedHandleBox);
    deleteButton = new QPushButton(QIcon(QString::fromStdString(deleteIconPath)), tr("Delete Selected Slider "),
                                   selectedHandleBox);
    boxLayout->addWidget(colorButton);
    boxLayout->addWidget(deleteButton);
    outer->addWidget(selectedHandleBox);

    auto* buttonRow = new QHBoxLayout();
    addButton = new QPushButton(QIcon(QString::fromStdString(addIconPath)), tr("Add Slider "), this);
    buttonRow->addWidget(addButton);
    outer->addLayout(buttonRow);

    // The editing controls start hidden, and setPalette shows them for an editable palette. The
    // two selection buttons wait for a selected handle as well.
    addButton->hide();
    selectedHandleBox->hide();
    colorButton->setEnabled(false);
    deleteButton->setEnabled(false);

    connect(addButton, &QPushButton::clicked, this, &ColorPaletteWidget::addHandle);
    connect(deleteButton, &QPushButton::clicked, this, &ColorPaletteWidget::deleteHandle);
    connect(colorButton, &QPushButton::clicked, this, &ColorPaletteWidget::updateHandleColor);
    connect(minValueBox, &QDoubleSpinBox::valueChanged, this, &ColorPaletteWidget::updateMinValue);
    connect(maxValueBox, &QDoubleSpinBox::valueChanged, this, &ColorPaletteWidget::updateMaxValue);
}

SliderHandle* ColorPaletteWidget::selected() const
{
    // The index may outlive the handle it named, so callers go through this check and treat null
    // as no selection.
    if (selectedHandle < 0 || static_cast<std::size_t>(selectedHandle) >= handles.size())
        return nullptr;
    return handles[static_cast<std::size_t>(selectedHandle)];
}

void ColorPaletteWidget::setPalette(const ColorPalette& p)
{
    palette = p;
    editable = p.is_editable;
    selectedHandleBox->setVisible(editable);
    addButton->setVisible(editable);

    // Each handle is deleted before its pointer leaves the vector. Deleting a child widget also
    // takes it out of its parent and the grid layout, so no old knob remains under the new ones.
    while (!handles.empty()) {
        delete handles.back();
        handles.pop_back();
    }
    // A selection that the new palette has no stop for is dropped.
    if (selectedHandle >= static_cast<int>(palette.color_gradient.size()))
        selectedHandle = -1;

    const double min = palette.min_db;
    const double max = palette.max_db;
    for (std::size_t k = 0; k < palette.color_gradient.size(); ++k) {
        const double mval = palette.color_gradient[k].mval;
        // Passing k instead of -1 tells createHandle that the stop exists, so it adds a handle
        // only. With the range 0..99.99 and a stop at 0.5 the value is 4999.5, cut to 4999.
        const int index = createHandle(toSliderInt((min + (max - min) * mval) * sliderScale), static_cast<int>(k));
        SliderHandle* h = handles[static_cast<std::size_t>(index)];
        // createHandle worked the position out from the cut slider value, here 4999 / 9999 or
        // about 0.49995. The stop's exact position replaces it, so later range edits start from
        // 0.5.
        h->position = mval;
        h->setValue(toSliderInt((h->maximum() - h->minimum()) * mval + h->minimum()));
        h->color = palette.color_gradient.getColor(mval);
        h->setStyleSheet(plainHandleStyle(h->color));
    }

    // Done with the signals of the boxes blocked, so loading a palette does not come back as an
    // edit of its range.
    showRangeInBoxes();
    if (!selected()) {
        colorButton->setEnabled(false);
        deleteButton->setEnabled(false);
    }
    // Gives the handles their final slider range and recomputes their values from the positions
    // set above.
    updateRangeLabels();
    updateGradientPreview();
}

// Makes a handle for a slider value and returns its index. With index -1 it also puts a matching
// stop into the gradient, or returns the handle already at that position; with any other index the
// stop is expected to exist and the gradient is left alone.
int ColorPaletteWidget::createHandle(int value, int index)
{
    std::cout << "creating handle value : " << value << " MIN: " << palette.min_db << std::endl;

    const int lo = toSliderInt(sliderScale * palette.min_db);
    const int hi = toSliderInt(sliderScale * palette.max_db);
    const double position = positionInRange(value, lo, hi);
    // Read from the gradient before the new stop goes in: the stop starts with the colour already
    // shown there, so adding it hardly alters the picture.
    const QColor colour = palette.color_gradient.getColor(position);

    ColorGradient& stops = palette.color_gradient;
    if (index == -1) {
        std::size_t at = stops.size();
        for (std::size_t i = 0; i < stops.size(); ++i) {
            if (stops[i].mval == position) {
                // A stop already sits there: select it rather than stacking a
                // second handle on a single stop.
                if (i < handles.size())
                    return static_cast<int>(i);
                at = i;
                break;
            }
            // Inserting before the first larger position keeps the stops ascending, which getColor
            // and the neighbour limits of dragging depend on.
            if (stops[i].mval > position) {
                at = i;
                stops.insert(stops.begin() + static_cast<std::ptrdiff_t>(i),
                             GradientColorPoint(colour.red() / 255.0, colour.green() / 255.0, colour.blue() / 255.0,
                                                position));
                break;
            }
        }
        // Still true only if the loop neither matched nor inserted: an insertion makes the vector
        // longer than at. The new stop then lies above the others and goes to the end.
        if (at == stops.size())
            stops.push_back(
                GradientColorPoint(colour.red() / 255.0, colour.green() / 255.0, colour.blue() / 255.0, position));
        index = static_cast<int>(at);
    }

    auto* h = new SliderHandle(this);
    h->setRange(lo, hi);
    h->minimumValue = lo;
    h->maximumValue = hi;
    h->position = position;
    h->setValue(value);
    h->color = colour;

    // An index past the end is cut to an append. setPalette creates handles in rising order, so
    // there each index equals the current count.
    const std::size_t at = std::min(static_cast<std::size_t>(std::max(index, 0)), handles.size());
    h->index = static_cast<int>(at);
    handles.insert(handles.begin() + static_cast<std::ptrdiff_t>(at), h);
    renumberHandles(at);

    // Qt does not show a child by itself when it is added to a parent that is already visible.
    h->show();
    h->setStyleSheet(plainHandleStyle(h->color));
    // The same cell for every handle: they overlap completely and only their knobs tell them
    // apart.
    gridLayout->addWidget(h, 2, 0, 1, kGridColumns);
    return h->index;
}

// Call this after an insertion or removal, from the place of the change on; handles before it keep
// their number.
void ColorPaletteWidget::renumberHandles(std::size_t from)
{
    for (std::size_t i = from; i < handles.size(); ++i)
        handles[i]->index = static_cast<int>(i);
}

int ColorPaletteWidget::knobLength(const SliderHandle* h) const
{
    // The knob's length belongs to the style, so it is asked for and not assumed. Both hit testing
    // and dragging need it to turn pixels into values.
    QStyleOptionSlider opt;
    opt.initFrom(h);
    opt.orientation = Qt::Horizontal;
    return h->style()->pixelMetric(QStyle::PM_SliderLength, &opt, h);
}

QPoint ColorPaletteWidget::knobCentre(int handleIndex) const
{
    if (handleIndex < 0 || static_cast<std::size_t>(handleIndex) >= handles.size())
        return {};
    const SliderHandle* h = handles[static_cast<std::size_t>(handleIndex)];
    const int len = knobLength(h);
    // The knob's left edge travels over the width less the knob's length. For a width of 220, a
    // knob of 20 and the value 5000 in 0..10000, pos is 100 and the centre lies at 110.
    const int pos = QStyle::sliderPositionFromValue(h->minimum(), h->maximum(), h->value(), h->width() - len);
    return h->mapTo(this, QPoint(pos + len / 2, h->height() / 2));
}

void ColorPaletteWidget::mousePressEvent(QMouseEvent* event)
{
    if (!editable || handles.empty())
        return;
    const QPoint mouse = event->position().toPoint();
    for (std::size_t i = 0; i < handles.size(); ++i) {
        const QPoint c = knobCentre(static_cast<int>(i));
        // Within 10 pixels sideways and half the handle's height up or down. Where knobs overlap
        // the lowest index wins, because the search stops at the first hit. A press that hits
        // nothing keeps the earlier selection.
        if (std::abs(mouse.x() - c.x()) <= 10 && std::abs(mouse.y() - c.y()) <= handles[i]->height() / 2) {
            selectedHandle = static_cast<int>(i);
            break;
        }
    }
    updateHandleStyles();
    if (selected()) {
        // The first and last stops hold the ends of the gradient, so Delete stays disabled for
        // them.
        const bool end = selectedHandle == 0 || selectedHandle == static_cast<int>(handles.size()) - 1;
        deleteButton->setEnabled(!end);
        updateSelectedHandleLabel();
        colorButton->setEnabled(true);
    }
}

void ColorPaletteWidget::mouseMoveEvent(QMouseEvent* event)
{
    SliderHandle* h = selected();
    if (!editable || !h)
        return;
    // The end handles do not move. This also guarantees a neighbour on both sides for the index
    // arithmetic below; a lone handle has index 0 and stops here.
    if (selectedHandle == 0) {
        std::cout << "Cannot move handle at mimimum value. " << std::endl;
        return;
    }
    if (selectedHandle == static_cast<int>(handles.size()) - 1) {
        std::cout << "Cannot move handle at maximum value. " << std::endl;
        return;
    }
    if (h->maximum() <= h->minimum())
        return; // a range of zero width: nowhere to move

    const int len = knobLength(h);
    // The reverse of knobCentre: half the knob is taken off so that its centre, not its left edge,
    // follows the pointer.
    const int x = h->mapFrom(this, event->position().toPoint()).x() - len / 2;
    int value = QStyle::sliderValueFromPosition(h->minimum(), h->maximum(), x, h->width() - len);

    const int prev = handles[static_cast<std::size_t>(selectedHandle) - 1]->value();
    const int next = handles[static_cast<std::size_t>(selectedHandle) + 1]->value();
    // The gap is applied only when the pointer reaches or passes a neighbour: with prev at 2000, a
    // pointer at 1900 gives 2050, while 2010 is kept as it is.
    if (value <= prev)
        value = prev + kNeighbourGap;
    else if (value >= next)
        value = next - kNeighbourGap;
    // With prev 2000 and next 2030 the gap would give 2050, beyond next, so the middle, 2015, is
    // used.
    if (value <= prev || value >= next) {
        // Neighbours closer than the gap: keep strictly between them, or stay.
        const long long mid = (static_cast<long long>(prev) + next) / 2;
        // Neighbours one unit apart leave no integer between them: 2000 and 2001 have the middle
        // 2000, and the handle stays put.
        if (mid <= prev || mid >= next)
            return;
        value = static_cast<int>(mid);
    }

    h->setValue(value);
    std::cout << "new value: " << value << std::endl;
    updateSelectedHandleLabel();

    const double position = positionInRange(value, h->minimum(), h->maximum());
    h->position = position;
    // Handle and stop take the same position, so the order of the stops still matches that of the
    // handles.
    if (static_cast<std::size_t>(selectedHandle) < palette.color_gradient.size())
        palette.color_gradient[static_cast<std::size_t>(selectedHandle)].mval = position;
    updateGradientPreview();
    emit modified();
}

void ColorPaletteWidget::addHandle()
{
    // A new stop keeps about 50 display units from either bound. The range 0..5000 allows
    // 50..4950, while 0..99.99 gives 50 and 49 and is refused below.
    const int lo = toSliderInt(palette.min_db + 50);
    const int hi = toSliderInt(palette.max_db - 50);
    if (hi < lo) {
        prompts().warning(this, tr("Add handle"),
                          tr("The palette range is too narrow for another colour stop: widen it first."));
        return;
    }

    const int scale = static_cast<int>(sliderScale);
    const SliderHandle* sel = selected();
    long long p = lo;
    // The proposal is 50 units above the selected handle: one at slider value 100000 stands for
    // 1000 and proposes 1050. With nothing or the last handle selected it is the lowest allowed
    // value.
    if (sel && selectedHandle != static_cast<int>(handles.size()) - 1)
        p = static_cast<long long>(sel->value() / scale) + 50;
    auto used = [&](long long v) {
        return std::any_of(handles.begin(), handles.end(),
                           [&](const SliderHandle* h) { return static_cast<long long>(h->value()) == v * scale; });
    };
    // Each handle can block one whole value at most, so a free one turns up within as many steps
    // as there are handles; the guard bounds the loop.
    for (std::size_t guard = 0; guard <= handles.size() && used(p); ++guard)
        ++p;

    AddHandleDialog dialog(this);
    dialog.valueBox->setRange(lo, hi);
    // Whole display units, as the box offers nothing finer: a handle at 12345 blocks 123.
    for (const SliderHandle* h : handles)
        dialog.usedValues.insert(h->value() / scale);
    // The walk past used values may have left the allowed range. The box then keeps the value
    // setRange gave it.
    if (p >= lo && p <= hi)
        dialog.valueBox->setValue(static_cast<int>(p));
    connect(dialog.valueBox, &QSpinBox::valueChanged, &dialog, &AddHandleDialog::updateErrorMessage);
    // The signal reports changes only, so the value shown on opening has to be checked by hand.
    dialog.updateErrorMessage(dialog.valueBox->value());

    // Nothing is added unless the user confirms.
    if (dialog.exec() != QDialog::Accepted)
        return;
    const int chosen = dialog.valueBox->value();
    if (dialog.usedValues.count(chosen))
        return;

    // Index -1 makes createHandle add stop and handle together; the result becomes the selection.
    selectedHandle = createHandle(toSliderInt(static_cast<double>(chosen) * scale), -1);
    deleteButton->setEnabled(true);
    colorButton->setEnabled(true);
    updateHandleStyles();
    updateSelectedHandleLabel();
    emit modified();
}

void ColorPaletteWidget::deleteHandle()
{
    SliderHandle* h = selected();
    if (!h)
        return;
    // The index serves both vectors, so it is saved before anything is erased. h still points to
    // the widget after the vector lets go of it and is deleted last.
    const auto at = static_cast<std::size_t>(selectedHandle);
    handles.erase(handles.begin() + static_cast<std::ptrdiff_t>(at));
    if (at < palette.color_gradient.size())
        palette.color_gradient.erase(palette.color_gradient.begin() + static_cast<std::ptrdiff_t>(at));
    renumberHandles(at);
    delete h;
    // Cleared because the old index now names the following handle.
    selectedHandle = -1;
    deleteButton->setEnabled(false);
    colorButton->setEnabled(false);
    selectedValueLabel->hide();
    updateGradientPreview();
    emit modified();
}

void ColorPaletteWidget::updateHandleColor()
{
    SliderHandle* h = selected();
    if (!h)
        return;
    const QColor c = prompts().getColor(this, h->color, tr("Pick a color"));
    if (!c.isValid())
        return; // cancelled: the stop keeps its colour
    // Only red, green and blue are kept, since a gradient stop has no alpha.
    h->color = QColor(c.red(), c.green(), c.blue());
    const auto at = static_cast<std::size_t>(selectedHandle);
    if (at < palette.color_gradient.size()) {
        GradientColorPoint& stop = palette.color_gradient[at];
        stop.mr = c.red() / 255.0;
        stop.mg = c.green() / 255.0;
        stop.mb = c.blue() / 255.0;
    }
    updateHandleStyles();
    emit modified();
}

void ColorPaletteWidget::rederiveHandleValues()
{
    // Starts from position, not from the current value, which was cut to an integer and perhaps
    // clamped by the slider. Position 0.25 gives 2500 in 0..10000 and 5000 once the maximum is
    // 20000, and repeated edits add up no rounding.
    for (SliderHandle* h : handles)
        h->setValue(toSliderInt((static_cast<double>(h->maximum()) - h->minimum()) * h->position + h->minimum()));
}

void ColorPaletteWidget::showRangeInBoxes()
{
    // Both boxes with the same decimals, those of the bound that needs more.
    const double span = palette.max_db - palette.min_db;
    const int decimals = std::max(decimalsToShow(palette.min_db, span), decimalsToShow(palette.max_db, span));
    for (auto [box, value] : {std::pair{minValueBox, palette.min_db}, std::pair{maxValueBox, palette.max_db}}) {
        // setDecimals and setValue can both change the number in the box. Unblocked, valueChanged
        // would send the rounded number back into the palette as an edit.
        const QSignalBlocker quiet(box);
        box->setDecimals(decimals);
        box->setValue(value);
    }
}

void ColorPaletteWidget::updateMinValue(double value)
{
    // A minimum above the maximum is refused; the maximum is compared cut to
    // an integer, as the boxes have always done, and also as it is (the cut
    // rounds a negative maximum up).
    if (value > std::trunc(palette.max_db) || value > palette.max_db) {
        // The palette is untouched by a refused value, so showing its range again puts the old
        // number back in the box.
        showRangeInBoxes();
        return;
    }
    palette.min_db = value;
    updateValueLabels();
    const int lo = toSliderInt(sliderScale * value);
    for (SliderHandle* h : handles) {
        // Raising the minimum can push slider values up to it. The positions are unaffected, and
        // rederiveHandleValues puts the values right after the loop.
        h->setMinimum(lo);
        h->minimumValue = lo;
    }
    rederiveHandleValues();
    emit modified();
}

void ColorPaletteWidget::updateMaxValue(double value)
{
    // A maximum equal to the minimum is accepted. All handles then share one value, but their
    // positions survive and spread them again when the range is widened.
    if (value < palette.min_db) {
        showRangeInBoxes();
        return;
    }
    palette.max_db = value;
    updateValueLabels();
    const int hi = toSliderInt(sliderScale * value);
    for (SliderHandle* h : handles) {
        h->setMaximum(hi);
        h->maximumValue = hi;
    }
    rederiveHandleValues();
    emit modified();
}

void ColorPaletteWidget::updateValueLabels()
{
    const double min = palette.min_db;
    const double max = palette.max_db;
    const double c = (min + max) / 2.0;
    // The quarter points are midpoints between c and each bound: the range 0..100 shows 25, 50 and
    // 75.
    quarterLabel->setText(twoDigits((min + c) / 2.0));
    middleLabel->setText(twoDigits(c));
    threeQuarterLabel->setText(twoDigits((max + c) / 2.0));
}

// Brings labels and handles in line with the stored range without emitting modified(), unlike
// updateMinValue and updateMaxValue, which handle edits.
void ColorPaletteWidget::updateRangeLabels()
{
    updateValueLabels();
    const int lo = toSliderInt(sliderScale * palette.min_db);
    const int hi = toSliderInt(sliderScale * palette.max_db);
    for (SliderHandle* h : handles) {
        h->setMaximum(hi);
        h->setMinimum(lo);
        h->maximumValue = hi;
        h->minimumValue = lo;
    }
    rederiveHandleValues();
}

void ColorPaletteWidget::updateSelectedHandleLabel()
{
    const SliderHandle* h = selected();
    if (!h)
        return;
    // Signed division: a negative value must not wrap around.
    selectedValueLabel->setText(twoDigits(h->value() / static_cast<int>(sliderScale)));
    // deleteHandle hides the label, so it has to be shown again for the next selection.
    selectedValueLabel->show();
}

void ColorPaletteWidget::updateGradientPreview()
{
    std::ostringstream text;
    // Style sheets need a decimal point; under a locale with a decimal comma the stop positions
    // would break up the list.
    text.imbue(std::locale::classic());
    text << "border: 1px solid grey; font-size: 11px; background-color: qlineargradient( x1: 0, y1: 0, x2: 1, y2: 0,";
    for (std::size_t i = 0; i < palette.color_gradient.size(); ++i) {
        const GradientColorPoint& s = palette.color_gradient[i];
        // A component outside 0..1 is clamped first, because QColor is invalid for values outside
        // 0..255.
        const QColor c(toSliderInt(std::clamp(s.mr, 0.0, 1.0) * 255), toSliderInt(std::clamp(s.mg, 0.0, 1.0) * 255),
                       toSliderInt(std::clamp(s.mb, 0.0, 1.0) * 255));
        // The opening text already ends in a comma, so separators start with the second stop. A
        // green stop in the middle adds stop:0.5 #00ff00.
        if (i > 0)
            text << ",";
        text << " stop:" << s.mval << " " << c.name().toStdString();
    }
    text << ");";
    std::cout << text.str() << "\n\n";
    gradientPreview->setStyleSheet(QString::fromStdString(text.str()));
}

void ColorPaletteWidget::updateHandleStyles()
{
    if (!selected())
        return;
    // All handles are restyled, not just the selected one, so that the previous selection loses
    // its border.
    for (std::size_t i = 0; i < handles.size(); ++i) {
        SliderHandle* h = handles[i];
        h->setStyleSheet(static_cast<int>(i) == selectedHandle ? selectedHandleStyle(h->color)
                                                               : plainHandleStyle(h->color));
    }
    // addHandle and updateHandleColor do not refresh the preview themselves; they rely on this
    // call.
    updateGradientPreview();
}
