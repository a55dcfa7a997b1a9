/*
 * Shows a model, its filtered version and their difference as three coloured cell maps with
 * captions. setContext copies the grid's drawable cells into three arrays, gathers the ranges, and
 * hands each view its values together with a function that maps a value to a colour. The views
 * keep both and repaint from them alone, so a later change in the document shows only after
 * another setContext call. The two velocity maps share one colour scale, and the difference map
 * has its own, centred on zero.
 */
#include "ai_filter_comparison_dialog.h"

#include "grid.h"
#include "tomodocument.h"
#include "units.h"

#include <QDialogButtonBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QSplitter>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <limits>

ComparisonSectionView::ComparisonSectionView(QWidget* parent) : QWidget(parent)
{
    // Together with the non-collapsible splitter this keeps a panel from being dragged too narrow
    // to read.
    setMinimumWidth(260);
}

// Takes over a row-major array, the cell of row r and column c being at c + r * columns. The sizes
// are not checked here but when painting, and update() only schedules that repaint.
void ComparisonSectionView::setValues(int r, int c, std::vector<double> v, Colouring colours)
{
    rows = r;
    columns = c;
    values = std::move(v);
    colouring = std::move(colours);
    update();
}

void ComparisonSectionView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    // Protects the divisions and the indexing below: with no cells, no colour function or too few
    // values the panel stays white.
    if (rows <= 0 || columns <= 0 || !colouring || values.size() < std::size_t(rows) * std::size_t(columns))
        return;
    // Square cells, as large as the panel allows, centred.
    const double side = std::min(double(width()) / columns, double(height()) / rows);
    // A 600 x 400 panel with 100 columns and 50 rows gets cells of min(6, 8) = 6 pixels, so the
    // picture is 300 high with 50 free pixels above and below.
    const double left = (width() - side * columns) / 2.0;
    const double top = (height() - side * rows) / 2.0;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            const double v = values[std::size_t(c) + std::size_t(r) * std::size_t(columns)];
            if (std::isnan(v))
                continue;
            // The extra half pixel makes neighbours overlap, so that no white seams show between
            // cells at fractional positions.
            p.fillRect(QRectF(left + c * side, top + r * side, side + 0.5, side + 0.5), colouring(v));
        }
}

// A negative or NaN error leaves the RMSE part out, while 3.456 adds "RMSE 3.46%". This is a free
// function, so it borrows the dialog's tr() to keep its texts in that translation context.
QString inversionCaption(bool hasRays, double rmsePercent)
{
    QString text = hasRays ? AiFilterComparisonDialog::tr("SIRT inversion, with rays")
                           : AiFilterComparisonDialog::tr("SIRT inversion");
    if (rmsePercent >= 0.0)
        text += AiFilterComparisonDialog::tr(", RMSE %1%").arg(QString::number(rmsePercent, 'f', 2));
    return text;
}

namespace {

// Only the plus sign is added by hand, since a negative number brings its own minus and zero stays
// unsigned.
QString velocityText(double v, int system, bool signedValue)
{
    QString text = units::formatValue(v, units::Velocity, 0, system, false);
    if (signedValue && v > 0.0)
        text.prepend(QLatin1Char('+'));
    return text + QLatin1Char(' ') + units::velocityUnit(system);
}

} // namespace

QString filteredCaption(double minimum, double maximum, int system)
{
    // Passing both texts to a single arg() call fills the two places in one pass, so the first
    // text is never searched for placeholders.
    return AiFilterComparisonDialog::tr("%1 to %2").arg(velocityText(minimum, system, false),
                                                        velocityText(maximum, system, false));
}

QString differenceCaption(double minimum, double maximum, int system)
{
    if (!std::isfinite(minimum) || !std::isfinite(maximum) || minimum > maximum)
        return QString();
    // The bound farther from zero sets the scale: -120 to 80 gives 120, the same value setContext
    // uses for the colours.
    const double scale = std::max(std::abs(minimum), std::abs(maximum));
    return AiFilterComparisonDialog::tr("%1 to %2 (scale +/-%3)")
        .arg(velocityText(minimum, system, true), velocityText(maximum, system, true),
             velocityText(scale, system, false));
}

// The other two channels fade as the magnitude grows: -50 on a scale of 100 gives f = -0.5 and
// fade = 128, a half-strength blue. A scale of zero paints everything white.
QColor differenceColour(double d, double scale)
{
    const double f = scale > 0.0 ? std::clamp(d / scale, -1.0, 1.0) : 0.0;
    const int fade = static_cast<int>(std::lround(255.0 * (1.0 - std::abs(f))));
    return f < 0.0 ? QColor(fade, fade, 255) : QColor(255, fade, fade);
}

AiFilterComparisonDialog::AiFilterComparisonDialog(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(tr("AI Filter Comparison - Tarvik M3"));
    resize(1500, 780);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(8, 8, 8, 8);
    outer->setSpacing(8);
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setHandleWidth(6);
    splitter->setChildrenCollapsible(false);

    // Builds one column and passes the new view and caption back through the pointer references,
    // which is how the class members get set. The object names must match the selectors of the
    // style sheet below.
    const auto panel = [&](const QString& heading, ComparisonSectionView*& view, QLabel*& caption) {
        auto* frame = new QFrame(splitter);
        frame->setObjectName(QStringLiteral("aiComparisonPanel"));
        frame->setFrameShape(QFrame::NoFrame);
        auto* layout = new QVBoxLayout(frame);
        layout->setContentsMargins(1, 1, 1, 1);
        layout->setSpacing(0);
        auto* title = new QLabel(heading, frame);
        title->setObjectName(QStringLiteral("aiComparisonHeading"));
        title->setAlignment(Qt::AlignCenter);
        caption = new QLabel(frame);
        caption->setObjectName(QStringLiteral("aiComparisonCaption"));
        caption->setAlignment(Qt::AlignCenter);
        view = new ComparisonSectionView(frame);
        layout->addWidget(title);
        layout->addWidget(caption);
        layout->addWidget(view, 1);
        splitter->addWidget(frame);
    };
    panel(tr("Original model"), inversionView, inversionCaptionLabel);
    panel(tr("AI filtered (Tarvik M3)"), filteredView, filteredCaptionLabel);
    panel(tr("Difference (AI - original)"), differenceView, differenceCaptionLabel);
    for (int i = 0; i < 3; ++i)
        splitter->setStretchFactor(i, 1);
    outer->addWidget(splitter, 1);

    auto* bottom = new QHBoxLayout();
    auto* legend = new QLabel(tr("Difference map: blue = AI slower than the original model, white = unchanged, red = "
                                 "AI faster. Its scale is symmetric around zero and independent of the project "
                                 "palette."),
                              this);
    legend->setObjectName(QStringLiteral("aiComparisonLegend"));
    legend->setWordWrap(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // The Close button has the reject role, so it arrives here as rejected(). Hiding keeps the
    // widgets and their contents for the next showing.
    connect(buttons, &QDialogButtonBox::rejected, this, &QWidget::hide);
    bottom->addWidget(legend, 1);
    bottom->addWidget(buttons);
    outer->addLayout(bottom);

    setStyleSheet(QStringLiteral(
        "QFrame#aiComparisonPanel { background: #ffffff; border: 1px solid #d0d4d9; border-radius: 4px; }"
        "QLabel#aiComparisonHeading { font-weight: 600; padding: 6px 8px 0 8px; }"
        "QLabel#aiComparisonCaption { color: #667080; padding: 0 8px 6px 8px; }"
        "QLabel#aiComparisonLegend { color: #667080; }"));
}

// The pointer is stored even when the grid check fails, and in that case the panels and captions
// keep what they showed before. Cells that are not to be drawn stay NaN in all three arrays, which
// the views skip.
void AiFilterComparisonDialog::setContext(TomoDocument* doc, const ColorPalette& palette, int system, int fontScale)
{
    document = doc;
    if (!doc || !doc->isGridInitialized("AiFilterComparisonDialog::setContext"))
        return;
    const Grid& g = *doc->g;
    const std::size_t n = g.cells.size();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    std::vector<double> original(n, nan), filtered(n, nan), difference(n, nan);
    // The ranges start reversed, minimum at +infinity and maximum at -infinity. If no cell is
    // drawn they stay so, which the caption code below recognises and answers with an empty text.
    double fMin = std::numeric_limits<double>::infinity(), fMax = -fMin;
    double dMin = fMin, dMax = -fMin;
    for (std::size_t i = 0; i < n; ++i) {
        const GridCell& cell = g.cells[i];
        if (!cell.to_be_draw)
            continue;
        // A cell without a positive slowness has no velocity to compare: left undefined.
        original[i] = cell.slowness > 0.0 ? velocityOfSlowness(cell.slowness) : nan;
        filtered[i] = cell.aiFilteredValue;
        difference[i] = cell.aiDiffValue;
        // The running bound must stay the first argument: std::min and std::max then return it
        // when the cell value is NaN, so such a cell cannot spoil the range.
        fMin = std::min(fMin, cell.aiFilteredValue);
        fMax = std::max(fMax, cell.aiFilteredValue);
        dMin = std::min(dMin, cell.aiDiffValue);
        dMax = std::max(dMax, cell.aiDiffValue);
    }
    // Both velocity panels share one scale: the palette's colours spread over
    // the velocities the two of them hold. The palette's own range belongs
    // to whatever layer the section shows, which need not be a velocity.
    double vMin = std::numeric_limits<double>::infinity(), vMax = -vMin;
    for (const std::vector<double>* panelValues : {&original, &filtered})
        for (double v : *panelValues)
            if (std::isfinite(v)) {
                vMin = std::min(vMin, v);
                vMax = std::max(vMax, v);
            }
    const ColorGradient gradient = palette.color_gradient;
    // Captures by value because the views keep this function long after setContext returns. With
    // velocities from 400 to 2400, a value of 900 sits at 0.25 of the gradient; a single velocity,
    // or none, gives position 0.
    const auto paletteColour = [gradient, vMin, vMax](double v) {
        const double span = vMax - vMin;
        const double x = span > 0.0 ? std::clamp((v - vMin) / span, 0.0, 1.0) : 0.0;
        return gradient.getColor(x);
    };
    // Infinite when no cell was drawn; the colour function below then falls back to 0.
    const double scale = std::max(std::abs(dMin), std::abs(dMax));
    inversionView->setValues(g.righe, g.col, original, paletteColour);
    filteredView->setValues(g.righe, g.col, filtered, paletteColour);
    differenceView->setValues(g.righe, g.col, difference,
                              [scale](double d) { return differenceColour(d, std::isfinite(scale) ? scale : 0.0); });

    // Starts from the dialog's own font and not from the labels', so repeated calls do not shrink
    // or enlarge the captions further. A 10 point font becomes 8.5 for setting 0, 12 for setting 2
    // and stays 10 otherwise.
    QFont font = this->font();
    font.setPointSizeF(font.pointSizeF() * (fontScale == 0 ? 0.85 : fontScale == 2 ? 1.2 : 1.0));
    for (QLabel* l : {inversionCaptionLabel, filteredCaptionLabel, differenceCaptionLabel})
        l->setFont(font);

    inversionCaptionLabel->setText(inversionCaption(!doc->rays.empty(), doc->RMSE_tomography));
    filteredCaptionLabel->setText(fMin <= fMax ? filteredCaption(fMin, fMax, system) : QString());
    differenceCaptionLabel->setText(differenceCaption(dMin, dMax, system));
}
