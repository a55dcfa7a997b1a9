#pragma once
// Editor of one colour palette: a horizontal colour bar with one draggable
// handle per gradient stop, the range in two number boxes, the values at a
// quarter, half and three quarters of the range, and (for editable palettes)
// buttons that add a stop, recolour the selected one and delete it.
//
// Handles hold integer slider values: a value v in display units is the slider
// value trunc(v * sliderScale).

#include "marlixgui/colorpalette.h"

#include <QDialog>
#include <QSlider>

#include <set>
#include <vector>

class QDialogButtonBox;
class QDoubleSpinBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QPushButton;
class QSpinBox;

// One gradient stop drawn as a slider knob. Handles are disabled, so mouse
// input goes on to the palette widget beneath them.
class SliderHandle : public QSlider {
    Q_OBJECT
public:
    explicit SliderHandle(QWidget* parent = nullptr);

    QLabel* valueLabel = nullptr;
    QColor color;
    double position = 0.0;
    int minimumValue = 0;
    int maximumValue = 0;
    int index = -1;

signals:
    void handlePressed(int hid);
    void handleMoved(int value);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// Asks for the value of a new stop; OK is refused for a value that already
// carries a stop.
class AddHandleDialog : public QDialog {
    Q_OBJECT
public:
    explicit AddHandleDialog(QWidget* parent = nullptr);

    void setErrorMessage(const QString& text);

    std::set<int> usedValues;
    QSpinBox* valueBox = nullptr;
    QLabel* errorLabel = nullptr;
    QDialogButtonBox* buttonBox = nullptr;

public slots:
    void updateErrorMessage(int value);
};

class ColorPaletteWidget : public QWidget {
    Q_OBJECT
public:
    explicit ColorPaletteWidget(QWidget* parent = nullptr);
    ColorPaletteWidget(const ColorPalette& palette, QWidget* parent = nullptr);

    void setPalette(const ColorPalette& p);

    bool editable = false;
    unsigned int sliderScale = 100;
    ColorPalette palette;
    QLabel* gradientPreview = nullptr;
    QGridLayout* gridLayout = nullptr;
    std::vector<SliderHandle*> handles;
    QGroupBox* selectedHandleBox = nullptr;
    QPushButton* addButton = nullptr;
    QPushButton* colorButton = nullptr;
    QPushButton* deleteButton = nullptr;
    QDoubleSpinBox* minValueBox = nullptr;
    QDoubleSpinBox* maxValueBox = nullptr;
    QLabel* quarterLabel = nullptr;
    QLabel* middleLabel = nullptr;
    QLabel* threeQuarterLabel = nullptr;
    QLabel* selectedValueLabel = nullptr;
    int selectedHandle = -1;

    // The selected handle, or null when none (or a stale index) is selected.
    SliderHandle* selected() const;
    // Pixel centre of a handle's knob in widget coordinates.
    QPoint knobCentre(int handleIndex) const;

signals:
    void added_handle();
    void modified();
    void changed_min_value(int);
    void changed_max_value(int);

public slots:
    void addHandle();
    void deleteHandle();
    void updateHandleColor();
    void updateMinValue(double value);
    void updateMaxValue(double value);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

    int createHandle(int value, int index);
    void updateValueLabels();
    void updateRangeLabels();
    void updateGradientPreview();
    void updateSelectedHandleLabel();
    void updateHandleStyles();

private:
    void buildLayout();
    void renumberHandles(std::size_t from);
    void rederiveHandleValues();
    // Shows the range of the palette in the boxes as it is, with the decimals
    // it needs; no edit of the range follows (the palette keeps its exact
    // bounds, which the boxes may show rounded).
    void showRangeInBoxes();
    int knobLength(const SliderHandle* h) const;
};
