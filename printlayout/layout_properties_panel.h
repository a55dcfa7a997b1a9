#pragma once
// The Properties dock of the print layout editor: the form of the selected
// element. This is the panel's frame: it knows which element it shows and
// announces edits; the element's groups of fields are added to it.

#include "print_layout.h"

#include <QString>
#include <QStringList>
#include <QWidget>

class QLabel;

namespace printlayout {

class LayoutPropertiesPanel : public QWidget {
    Q_OBJECT
public:
    explicit LayoutPropertiesPanel(QWidget* parent = nullptr);
    ~LayoutPropertiesPanel() override;

    // Shows the element `id` of `layout`; an empty id shows no element.
    void setElement(PrintLayout* layout, const QString& id);
    // Reloads position and size of the shown element.
    void refreshGeometry();
    void setPaletteNames(const QStringList& names);

    const QString& elementId() const { return shownId; }
    const QStringList& paletteNames() const { return palettes; }
    // The shown element, looked up by id; null when none.
    LayoutElement* shownElement() const;

signals:
    void elementAboutToChange();
    void elementEdited(bool contentChanged);

private:
    void loadElement();

    PrintLayout* layout = nullptr;
    QString shownId;
    QStringList palettes;
    QLabel* summary = nullptr;
    bool updating = false;
};

} // namespace printlayout
