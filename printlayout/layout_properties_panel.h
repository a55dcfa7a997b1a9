#pragma once
// The Properties dock of the print layout editor: the form of the selected
// element. The panel keeps the layout and the element's id, never a pointer to
// the element, and looks it up at every access. Each widget writes only its own
// field, so values the user did not touch (more decimals than a spin box shows,
// sizes outside a spin box's range, fonts that are not installed, codes no combo
// item carries) survive an edit of another field.

#include "print_layout.h"

#include <QByteArray>
#include <QColor>
#include <QString>
#include <QStringList>
#include <QToolButton>
#include <QWidget>

#include <functional>
#include <vector>

class QComboBox;
class QLabel;
class QStackedWidget;
class QTableWidget;

namespace printlayout {

// A swatch button for one colour; a click opens the colour chooser.
class ColorButton : public QToolButton {
    Q_OBJECT
public:
    explicit ColorButton(QWidget* parent = nullptr);
    QColor color() const { return current; }
    // Shows `c`; emits nothing.
    void setColor(const QColor& c);

signals:
    // The user chose a colour in the chooser.
    void colorChanged(const QColor& c);

private:
    void choose();
    QColor current{0, 0, 0, 255};
};

QColor toQColor(const RgbaColor& c);
RgbaColor toRgba(const QColor& c);

// Largest image file the panel embeds in a layout.
inline constexpr qint64 maxEmbeddedImageBytes = 20LL * 1024 * 1024;

// Embeds `bytes` read from `fileName` as the element's picture, exactly as they
// are: false (with a translated reason) for bytes no image reader accepts and for
// more than maxEmbeddedImageBytes; the element is then untouched.
bool embedImage(LayoutElement& element, const QByteArray& bytes, const QString& fileName, QString* error,
                QSize* pixelSize = nullptr);

class LayoutPropertiesPanel : public QWidget {
    Q_OBJECT
public:
    explicit LayoutPropertiesPanel(QWidget* parent = nullptr);
    ~LayoutPropertiesPanel() override;

    // Shows the element `id` of `layout`; an empty id shows no element.
    void setElement(PrintLayout* layout, const QString& id);
    // Reloads position and size of the shown element.
    void refreshGeometry();
    // Refills the colour bar's palette list, keeping the selected palette when it is still there.
    void setPaletteNames(const QStringList& names);
    // Embeds an image file into the shown image element (the "Load image..." command
    // after its file dialog); false with a message box when the file is refused.
    bool loadImageFile(const QString& path);

    const QString& elementId() const { return shownId; }
    const QStringList& paletteNames() const { return palettes; }
    // The shown element, looked up by id; null when none.
    LayoutElement* shownElement() const;
    // The kind page shown below the Geometry and Style groups (0: none).
    int kindPage() const;

signals:
    void elementAboutToChange();
    void elementEdited(bool contentChanged);

private:
    using Write = std::function<void(LayoutElement&)>;
    using Load = std::function<void(const LayoutElement&)>;

    void loadElement();
    // Writes into the shown element between the two signals; nothing while loading.
    void edit(bool contentChanged, const Write& write);
    QWidget* buildGeometryGroup();
    QWidget* buildStyleGroup();
    void buildDataPages();
    void buildContentPages();
    void addPage(QWidget* group);
    // Loaders of the Geometry and Style groups (-1) and of every kind page.
    void onLoad(int page, Load load);
    // Re-applies the enabling rules of the kind pages.
    void updateEnabling();
    void syncTitleBlockFields();
    void loadImage();

    PrintLayout* layout = nullptr;
    QString shownId;
    QStringList palettes;
    bool updating = false;
    QLabel* summary = nullptr;
    QStackedWidget* pages = nullptr;
    std::vector<std::pair<int, Load>> loaders;
    std::vector<std::function<void()>> enablers;
    QComboBox* paletteBox = nullptr;
    QTableWidget* titleRows = nullptr;
    QLabel* imageStatus = nullptr;
};

} // namespace printlayout
