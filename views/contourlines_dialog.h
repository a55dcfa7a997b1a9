#pragma once
// The contour-lines dialog: on which layer the lines are drawn (velocity,
// vertical gradient or Laplacian), filled or not, equally spaced levels or a
// list of custom levels (saved to and loaded from an isolines file), label
// frequency, label size and line colour. Values are shown in display units
// and handed back in internal units (metres per second for velocities).

#include "isolines_file.h"

#include <QColor>
#include <QDialog>

#include <cfloat>
#include <map>
#include <set>
#include <vector>

class Grid;
class QCheckBox;
class QDialogButtonBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QSpinBox;
class QToolButton;
class QVBoxLayout;

class contourlines_dialog : public QDialog {
    Q_OBJECT
public:
    // The values the levels of a layer can take (internal units), their unit
    // quantity and the unit shown beside them.
    struct LevelRange {
        double minimum = 0.0;
        double maximum = 1.0;
        int quantity = 0;
        QString unitText;
    };
    // The range of the levels for each choice of the layer: filled velocity
    // contours (the filled box checked), the vertical gradient, the Laplacian,
    // and otherwise the tomographic profile.
    struct LevelRanges {
        LevelRange filled;
        LevelRange gradient;
        LevelRange laplacian;
        LevelRange profile;
    };

    // The levels' boxes take the range of the layer chosen, at the start and
    // at every choice; saved levels outside it are left out with a notice.
    contourlines_dialog(Grid* grid, bool equallySpaced, int numberOfValues, bool customized,
                        std::set<double> customValues, bool filled, bool onProfile, bool onGradient,
                        bool onLaplacian, QColor color, int labelSize, const LevelRanges& ranges,
                        QWidget* parent = nullptr);
    // One range whatever the layer.
    contourlines_dialog(Grid* grid, bool equallySpaced, int numberOfValues, bool customized,
                        std::set<double> customValues, bool filled, bool onProfile, bool onGradient,
                        bool onLaplacian, QColor color, int labelSize, double minimum, double maximum, int quantity,
                        const QString& unitText, QWidget* parent = nullptr);

    bool isCustomized() const;
    bool isEquallySpaced() const;
    int numberOfValues() const;
    std::set<double> values() const;
    bool showProfileContours() const;
    bool showGradientContours() const;
    bool showLaplacianGradientContours() const;
    bool showFilledContours() const;
    int labelEveryN() const;
    int fontSize() const;

    // The values of the value boxes in display units, in their order.
    std::vector<double> shownValues() const;
    // Isolines file: one "value<separator>true" line per value (the value in
    // the shortest form that reads back exactly), then an empty line. The
    // reader takes the leading number of each line's first field.
    static bool writeIsolines(const QString& path, const std::vector<double>& values, const QString& separator);
    // Most values an isolines file may hold, and its largest size in bytes.
    static constexpr int maxIsolineLevels = isolines::maxLevels;
    static constexpr qint64 maxIsolinesFileBytes = isolines::maxFileBytes;
    // False, with a translated message in `error` (when given), when the file
    // cannot be opened, is too large or holds more than maxIsolineLevels
    // values; a line whose first field does not start with a finite number is
    // skipped and named in `skipped` (when given); `values` receives the
    // values read.
    static bool readIsolines(const QString& path, const QString& separator, std::vector<double>& values,
                             QString* error = nullptr, QStringList* skipped = nullptr);
    // The separator text of a choice ("(blank space)", "(tab)" or the character).
    static QString separatorOf(const QString& choice);
    // Loads the values of a file into the boxes; values outside the range are
    // dropped and reported. False when the file could not be read.
    bool loadValues(const QString& path, const QString& separator);

    QColor color;

    QCheckBox* equallySpacedCB = nullptr;
    QSpinBox* spinBox = nullptr;
    QCheckBox* customizedCB = nullptr;
    QLabel* label = nullptr;
    QScrollArea* scrollArea = nullptr;
    QPushButton* add_button = nullptr;
    QPushButton* save_button = nullptr;
    QPushButton* load_button = nullptr;
    QPushButton* remove_all_button = nullptr;
    QRadioButton* profileContours = nullptr;
    QCheckBox* filledContours = nullptr;
    QRadioButton* gradientContours = nullptr;
    QToolButton* toolColorButton = nullptr;
    QRadioButton* laplacianGradientContours = nullptr;
    QSpinBox* every_N_contour_lines_spinBox = nullptr;
    QSpinBox* fontSizeBox = nullptr;
    QDialogButtonBox* buttonBox = nullptr;

public slots:
    void add_value(double value = DBL_MAX);
    void enable_add_more_values(bool on);
    void enable_add_number_of_values(bool on);
    void enable_filled_contours();
    void on_save_button_clicked();
    void on_load_button_clicked();
    void on_remove_all_button_clicked();
    void on_toolColorButton_clicked();

private:
    void buildForm();
    // The range of the layer the buttons choose now, given to every box.
    void applyLayerRange();
    // Adds the values (display units) that lie in the range; false when some did not.
    bool addValuesInRange(const std::vector<double>& shown);
    void reportValuesOutOfRange();
    void showColour();
    void setOkEnabled(bool on);
    void updateRemoveAll();

    Grid* grid = nullptr;
    LevelRanges ranges;
    // The choice whose range the boxes hold, and the levels (internal units)
    // typed for the other choices, set aside while another layer is chosen.
    const LevelRange* shownRange = nullptr;
    std::map<const LevelRange*, std::vector<double>> setAside;
    double minimum = 0.0;
    double maximum = 0.0;
    std::vector<QDoubleSpinBox*> valueBoxes;
    int unitSystem = 0;
    int quantity = 0;
    QString unitText;
    QVBoxLayout* valuesLayout = nullptr;
};
