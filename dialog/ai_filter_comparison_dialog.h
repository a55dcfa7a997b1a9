#pragma once

#include "marlixgui/colorpalette.h"

#include <QDialog>
#include <QString>

#include <functional>
#include <vector>

class QLabel;
class TomoDocument;

// A picture of one section: one colour per cell of a rows x columns grid
// (row 0 at the top); a NaN value is not drawn.
class ComparisonSectionView : public QWidget {
    Q_OBJECT
public:
    using Colouring = std::function<QColor(double)>;

    explicit ComparisonSectionView(QWidget* parent = nullptr);
    void setValues(int rows, int columns, std::vector<double> values, Colouring colouring);

    int rows = 0;
    int columns = 0;
    std::vector<double> values;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Colouring colouring;
};

// The captions of the three panels.
QString inversionCaption(bool hasRays, double rmsePercent);
// "<min> to <max>" as whole velocities with their unit.
QString filteredCaption(double minimum, double maximum, int unitSystem);
// "<min> to <max> (scale +/-<largest magnitude>)" with signs; empty when a
// bound is not finite or the bounds are reversed.
QString differenceCaption(double minimum, double maximum, int unitSystem);
// The difference map's colour: blue below zero, white at zero, red above,
// saturated at +/- scale.
QColor differenceColour(double difference, double scale);

// Three sections side by side: the inverted model, the same model after the
// AI post-filter and their difference. Created once by the main window and
// kept; Close only hides it.
class AiFilterComparisonDialog : public QDialog {
    Q_OBJECT
public:
    explicit AiFilterComparisonDialog(QWidget* parent = nullptr);

    // Refills the panels from the document; nothing happens for a null
    // document or one without a grid. The two velocity panels take the
    // palette's colours over the range of their own finite velocities, not
    // the palette's range.
    void setContext(TomoDocument* document, const ColorPalette& palette, int unitSystem, int fontScale);

    TomoDocument* document = nullptr;
    ComparisonSectionView* inversionView = nullptr;
    ComparisonSectionView* filteredView = nullptr;
    ComparisonSectionView* differenceView = nullptr;
    QLabel* inversionCaptionLabel = nullptr;
    QLabel* filteredCaptionLabel = nullptr;
    QLabel* differenceCaptionLabel = nullptr;
};
