// Frame of the editor's properties panel.
#include "layout_properties_panel.h"

#include <QLabel>
#include <QVBoxLayout>

namespace printlayout {

LayoutPropertiesPanel::LayoutPropertiesPanel(QWidget* parent) : QWidget(parent)
{
    auto* box = new QVBoxLayout(this);
    summary = new QLabel(this);
    summary->setWordWrap(true);
    box->addWidget(summary);
    box->addStretch(1);
    setElement(nullptr, QString());
}

LayoutPropertiesPanel::~LayoutPropertiesPanel() = default;

void LayoutPropertiesPanel::setElement(PrintLayout* target, const QString& id)
{
    layout = target;
    shownId = id;
    loadElement();
}

LayoutElement* LayoutPropertiesPanel::shownElement() const
{
    if (!layout || shownId.isEmpty())
        return nullptr;
    const std::string id = shownId.toStdString();
    for (auto& page : layout->pages)
        for (auto& e : page.elements)
            if (e.id == id)
                return &e;
    return nullptr;
}

void LayoutPropertiesPanel::loadElement()
{
    updating = true;
    const LayoutElement* e = shownElement();
    if (!e) {
        summary->setText(tr("Select an element to edit its properties."));
    } else {
        summary->setText(QStringLiteral("%1 [%2]").arg(elementTypeName(e->type), shownId));
        refreshGeometry();
    }
    updating = false;
}

void LayoutPropertiesPanel::refreshGeometry()
{
    // The geometry fields join the panel with its form.
}

void LayoutPropertiesPanel::setPaletteNames(const QStringList& names) { palettes = names; }

} // namespace printlayout
