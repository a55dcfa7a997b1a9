// The print layout editor window: the edited layout, the current page and its
// items, the Pages and Warnings lists, and undo and redo by whole-layout
// snapshots.
#include "print_layout_editor.h"

#include "layout_element_item.h"
#include "layout_page_view.h"
#include "layout_properties_panel.h"

#include <QAction>
#include <QComboBox>
#include <QDateTime>
#include <QLineEdit>
#include <QListWidget>
#include <QShowEvent>
#include <QStatusBar>

#include <algorithm>
#include <cmath>

namespace printlayout {

namespace {

const QString tracesPagePrefix = QStringLiteral("\u29C9 ");

} // namespace

PrintLayoutEditor::PrintLayoutEditor(QWidget* parent) : QMainWindow(parent)
{
    setWindowFlag(Qt::Window, true);
    setWindowTitle(tr("Print layout editor") + QStringLiteral("[*]"));
    resize(1200, 800);
    clock = [] { return QDateTime::currentMSecsSinceEpoch(); };
    buildUi();
}

PrintLayoutEditor::~PrintLayoutEditor()
{
    // The scene is a child of the window and goes after this body; the view
    // it would let go of then reports its scrolling to a window half gone.
    if (view)
        view->setScene(nullptr);
    // Clearing the scene then deselects its items, and its selection signal
    // would reach this window's slots after this body.
    if (pageScene)
        QObject::disconnect(pageScene, nullptr, this, nullptr);
}

void PrintLayoutEditor::setClock(Clock replacement)
{
    clock = replacement ? std::move(replacement) : Clock([] { return QDateTime::currentMSecsSinceEpoch(); });
}

std::int64_t PrintLayoutEditor::now() const { return clock(); }

void PrintLayoutEditor::setLayout(PrintLayout* edited)
{
    layout = edited;
    undoStack.clear();
    redoStack.clear();
    joinOpen = false;
    if (undoAction)
        undoAction->setEnabled(false);
    if (redoAction)
        redoAction->setEnabled(false);
    rebuildAll();
}

void PrintLayoutEditor::setRenderContext(const RenderContext& context)
{
    renderer.setContext(context);
    if (propertiesPanel)
        propertiesPanel->setPaletteNames(renderer.paletteNames());
    if (layout)
        rebuildAll();
}

void PrintLayoutEditor::showStatus(const QString& text, int ms) { statusBar()->showMessage(text, ms); }

LayoutPage* PrintLayoutEditor::currentPage() const
{
    if (!layout || layout->pages.empty())
        return nullptr;
    if (currentPageIndex < 0 || currentPageIndex >= int(layout->pages.size()))
        return &layout->pages.front();
    return &layout->pages[std::size_t(currentPageIndex)];
}

void PrintLayoutEditor::rebuildAll()
{
    if (!layout)
        return;
    PrintLayout::ensurePage(*layout);
    if (currentPageIndex < 0 || currentPageIndex >= int(layout->pages.size()))
        currentPageIndex = 0;
    refreshPageList();
    if (pageScene)
        pageScene->setPageSetup(currentPage()->page);
    rebuildScene();
    refreshWarnings();
    if (propertiesPanel)
        propertiesPanel->setElement(layout, QString());
    setWindowModified(false);
}

void PrintLayoutEditor::addItemFor(const LayoutElement& element, bool repeated)
{
    auto* item = new LayoutElementItem(element.id, layout, &renderer);
    item->setData(0, repeated);
    if (repeated)
        item->setToolTip(tr("Repeated from another page. Delete hides it on this page only; edit it from its "
                            "own page or here \u2014 it is the same element everywhere."));
    pageScene->addItem(item);
    connect(item, &LayoutElementItem::modelEdited, this, &PrintLayoutEditor::onItemEdited);
    connect(item, &LayoutElementItem::dragStarted, this, [this] { pushUndo(true); });
}

void PrintLayoutEditor::rebuildScene()
{
    if (!pageScene)
        return;
    const bool blocked = pageScene->blockSignals(true);
    pageScene->clear();
    pageScene->blockSignals(blocked);
    LayoutPage* page = currentPage();
    if (!page)
        return;
    for (const auto& element : page->elements)
        addItemFor(element, false);
    for (const LayoutElement* element : PrintLayout::repeatedElementsFor(*layout, *page))
        addItemFor(*element, true);
}

void PrintLayoutEditor::refreshPageList()
{
    if (!pageList || !layout)
        return;
    const bool blocked = pageList->blockSignals(true);
    pageList->clear();
    for (std::size_t i = 0; i < layout->pages.size(); ++i) {
        const LayoutPage& page = layout->pages[i];
        QString label = page.name.empty() ? tr("Page %1").arg(i + 1) : QString::fromStdString(page.name);
        if (page.kind == 1)
            label.prepend(tracesPagePrefix);
        auto* item = new QListWidgetItem(label, pageList);
        item->setFlags(item->flags() | Qt::ItemIsEditable);
    }
    if (currentPageIndex >= 0 && currentPageIndex < pageList->count())
        pageList->setCurrentRow(currentPageIndex);
    pageList->blockSignals(blocked);
}

void PrintLayoutEditor::onPageRenamed(QListWidgetItem* item)
{
    if (!layout || !pageList || !item)
        return;
    const int row = pageList->row(item);
    if (row < 0 || row >= int(layout->pages.size()))
        return;
    QString text = item->text();
    if (text.startsWith(tracesPagePrefix))
        text.remove(0, tracesPagePrefix.size());
    const std::string name = text.trimmed().toStdString();
    if (name == layout->pages[std::size_t(row)].name)
        return;
    // A rename is an edit like any other: it can be undone.
    pushUndo(false);
    layout->pages[std::size_t(row)].name = name;
    markModified();
}

void PrintLayoutEditor::refreshWarnings()
{
    if (!warningsList)
        return;
    warningsList->clear();
    if (!layout)
        return;
    const QStringList warnings = renderer.collectWarnings(*layout);
    for (const QString& warning : warnings) {
        auto* item = new QListWidgetItem(QStringLiteral("\u26A0 ") + warning, warningsList);
        item->setForeground(QColor(190, 120, 0));
    }
    if (warnings.isEmpty()) {
        auto* item = new QListWidgetItem(tr("No warnings."), warningsList);
        item->setForeground(QColor(Qt::gray));
    }
}

void PrintLayoutEditor::markModified()
{
    if (layout)
        layout->modified = QDateTime::currentDateTime().toString(Qt::ISODate).toStdString();
    setWindowModified(true);
    emit layoutModified();
}

void PrintLayoutEditor::pushUndo(bool coalesce)
{
    if (!layout)
        return;
    const std::int64_t t = now();
    if (coalesce && joinOpen && !undoStack.empty() && t - lastPushTime < coalesceWindowMs) {
        lastPushTime = t;
        return;
    }
    lastPushTime = t;
    joinOpen = true;
    undoStack.push_back(*layout);
    if (int(undoStack.size()) > maxUndoSnapshots)
        undoStack.erase(undoStack.begin());
    redoStack.clear();
    updateUndoActions();
}

void PrintLayoutEditor::stepHistory(std::vector<PrintLayout>& from, std::vector<PrintLayout>& to)
{
    if (!layout || from.empty())
        return;
    to.push_back(*layout);
    PrintLayout snapshot = std::move(from.back());
    from.pop_back();
    // The next drag or panel edit starts a step of its own instead of joining
    // the one just undone or redone.
    joinOpen = false;
    restoreSnapshot(snapshot);
    updateUndoActions();
}

void PrintLayoutEditor::undo() { stepHistory(undoStack, redoStack); }

void PrintLayoutEditor::redo() { stepHistory(redoStack, undoStack); }

void PrintLayoutEditor::restoreSnapshot(const PrintLayout& snapshot)
{
    if (!layout)
        return;
    LayoutElementItem* selected = singleSelectedItem();
    const QString keep = selected ? QString::fromStdString(selected->elementId()) : QString();
    *layout = snapshot;
    PrintLayout::ensurePage(*layout);
    if (currentPageIndex < 0 || currentPageIndex >= int(layout->pages.size()))
        currentPageIndex = int(layout->pages.size()) - 1;
    refreshPageList();
    if (pageScene)
        pageScene->setPageSetup(currentPage()->page);
    rebuildScene();
    refreshWarnings();
    LayoutElementItem* again = itemForId(keep);
    if (again)
        again->setSelected(true);
    if (propertiesPanel)
        propertiesPanel->setElement(layout, again ? keep : QString());
    setWindowModified(true);
    emit layoutModified();
}

void PrintLayoutEditor::updateUndoActions()
{
    if (undoAction)
        undoAction->setEnabled(!undoStack.empty());
    if (redoAction)
        redoAction->setEnabled(!redoStack.empty());
}

void PrintLayoutEditor::onItemEdited()
{
    if (propertiesPanel)
        propertiesPanel->refreshGeometry();
    markModified();
}

void PrintLayoutEditor::onPanelEdited(bool contentChanged)
{
    if (LayoutElementItem* item = singleSelectedItem()) {
        item->syncFromElement();
        if (contentChanged) {
            item->invalidateRender();
            refreshWarnings();
        } else {
            item->update();
        }
    } else if (contentChanged) {
        refreshWarnings();
    }
    markModified();
}

void PrintLayoutEditor::onSelectionChanged()
{
    if (!propertiesPanel)
        return;
    LayoutElementItem* item = singleSelectedItem();
    propertiesPanel->setElement(layout, item ? QString::fromStdString(item->elementId()) : QString());
}

void PrintLayoutEditor::onPageSelectionChanged()
{
    if (!pageList)
        return;
    const int row = pageList->currentRow();
    if (row >= 0 && row != currentPageIndex)
        setCurrentPage(row);
}

LayoutElementItem* PrintLayoutEditor::singleSelectedItem() const
{
    if (!pageScene)
        return nullptr;
    const QList<QGraphicsItem*> selected = pageScene->selectedItems();
    if (selected.size() != 1)
        return nullptr;
    return dynamic_cast<LayoutElementItem*>(selected.front());
}

std::vector<std::pair<LayoutElementItem*, LayoutElement*>> PrintLayoutEditor::selectedElements() const
{
    std::vector<std::pair<LayoutElementItem*, LayoutElement*>> result;
    if (!pageScene)
        return result;
    for (QGraphicsItem* g : pageScene->selectedItems()) {
        auto* item = dynamic_cast<LayoutElementItem*>(g);
        if (!item)
            continue;
        if (LayoutElement* e = item->element())
            result.emplace_back(item, e);
    }
    return result;
}

LayoutElementItem* PrintLayoutEditor::itemForId(const QString& id) const
{
    if (id.isEmpty() || !pageScene)
        return nullptr;
    const std::string wanted = id.toStdString();
    for (QGraphicsItem* g : pageScene->items(Qt::DescendingOrder)) {
        auto* item = dynamic_cast<LayoutElementItem*>(g);
        if (item && item->elementId() == wanted)
            return item;
    }
    return nullptr;
}

void PrintLayoutEditor::selectOnly(const std::vector<std::string>& ids)
{
    if (!pageScene)
        return;
    pageScene->clearSelection();
    for (const auto& id : ids)
        if (LayoutElementItem* item = itemForId(QString::fromStdString(id)))
            item->setSelected(true);
}

void PrintLayoutEditor::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (fitOnFirstShow && view && view->viewport()->width() > 0) {
        fitOnFirstShow = false;
        zoomFitPage();
    }
}

void PrintLayoutEditor::updateZoomIndicator()
{
    if (zoomBox && view && !(zoomBox->lineEdit() && zoomBox->lineEdit()->hasFocus())) {
        const bool blocked = zoomBox->blockSignals(true);
        const double p = view->zoomPercent();
        zoomBox->setEditText(QStringLiteral("%1%").arg(std::lround(p)));
        zoomBox->blockSignals(blocked);
    }
    if (horizontalRuler)
        horizontalRuler->update();
    if (verticalRuler)
        verticalRuler->update();
}

} // namespace printlayout
