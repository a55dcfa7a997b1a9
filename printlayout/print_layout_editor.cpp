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
#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace printlayout {

namespace {

// Only a mark in the Pages list: refreshPageList puts it before the label and onPageRenamed takes
// it off again, so it never reaches the stored page name by that route.
const QString tracesPagePrefix = QStringLiteral("\u29C9 ");

// Snapshots move in and out of the stacks; a move that could throw would
// leave a stack half changed when memory runs short.
static_assert(std::is_nothrow_move_constructible_v<PrintLayout> && std::is_nothrow_move_assignable_v<PrintLayout>);

// What a snapshot of the layout holds, about: its structures and their texts,
// embedded pictures foremost.
std::size_t snapshotBytes(const PrintLayout& layout)
{
    // Texts count by length, not by reserved capacity, so this is an estimate to compare with the
    // budget. A picture of 2,000,000 base64 characters adds 2,000,000 bytes and outweighs the rest
    // of a usual page.
    std::size_t bytes = sizeof(PrintLayout) + layout.name.size() + layout.author.size();
    for (const LayoutPage& page : layout.pages) {
        bytes += sizeof(LayoutPage) + page.name.size();
        for (const std::string& id : page.suppressedRepeats)
            bytes += sizeof(std::string) + id.size();
        for (const LayoutElement& e : page.elements) {
            bytes += sizeof(LayoutElement) + e.id.size() + e.text.content.size() + e.image.base64.size();
            for (const TitleBlockField& field : e.titleBlockFields)
                bytes += sizeof(TitleBlockField) + field.label.size() + field.valueTemplate.size();
        }
    }
    return bytes;
}

std::size_t snapshotBytes(const std::vector<PrintLayout>& stack)
{
    std::size_t bytes = 0;
    for (const PrintLayout& snapshot : stack)
        bytes += snapshotBytes(snapshot);
    return bytes;
}

} // namespace

PrintLayoutEditor::PrintLayoutEditor(QWidget* parent) : QMainWindow(parent)
{
    setWindowFlag(Qt::Window, true);
    // Qt shows its modified mark at the [*] placeholder; without it setWindowModified would have
    // no place in the title to show the state.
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
    // An empty function brings back the system clock, because now() calls the stored one unchecked
    // and calling an empty std::function throws.
    clock = replacement ? std::move(replacement) : Clock([] { return QDateTime::currentMSecsSinceEpoch(); });
}

std::int64_t PrintLayoutEditor::now() const { return clock(); }

// Keeps the pointer, not a copy: edits go straight into the caller's object, which must outlive
// its use here. The history is dropped because its snapshots belong to the previous layout, and an
// undo would swap that one's content into the new one.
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

// Null only without a layout or without pages; an index out of range falls back to the first page.
// The result points into the pages vector, so it must not be kept across a restore or a change to
// the number of pages.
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
    // Has to come before the index check and the currentPage() call below, which is dereferenced
    // without a null test.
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
    // The item is given the element's id and the layout rather than the element's address. Once
    // added, it belongs to the scene, which deletes it on clear().
    auto* item = new LayoutElementItem(element.id, layout, &renderer);
    item->setData(0, repeated);
    if (repeated)
        item->setToolTip(tr("Repeated from another page. Delete hides it on this page only; edit it from its "
                            "own page or here \u2014 it is the same element everywhere."));
    pageScene->addItem(item);
    connect(item, &LayoutElementItem::modelEdited, this, &PrintLayoutEditor::onItemEdited);
    // The snapshot must be taken when the drag starts, while the layout still holds the old
    // position. Passing true lets drags in quick succession share one undo step.
    connect(item, &LayoutElementItem::dragStarted, this, [this] { pushUndo(true); });
}

// Deletes the items and makes new ones, so item pointers taken earlier dangle afterwards;
// restoreSnapshot finds its item again by id for this reason.
void PrintLayoutEditor::rebuildScene()
{
    if (!pageScene)
        return;
    // Clearing deselects items, and the selection signal would run onSelectionChanged in the
    // middle of the teardown. Callers therefore have to update the properties panel themselves.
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
    // Clearing, setting flags and choosing the row would otherwise be reported like user actions,
    // as renames or page changes. The earlier blocking state is put back at the end, so nested
    // blocking still works.
    const bool blocked = pageList->blockSignals(true);
    pageList->clear();
    for (std::size_t i = 0; i < layout->pages.size(); ++i) {
        const LayoutPage& page = layout->pages[i];
        // The numbered label is for display only; the page's name stays empty. Index 0 without a
        // name shows as "Page 1".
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
    // Leaving here when nothing changed avoids an empty undo step and a false modified mark. The
    // comparison uses the text without prefix and outer spaces, so adding a trailing space to a
    // name is no rename.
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
    // Covers the whole layout, not just the current page.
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

// Call it after the edit, with pushUndo before it: the snapshot then holds the earlier time stamp
// too, and undo brings that back with the content.
void PrintLayoutEditor::markModified()
{
    if (layout)
        layout->modified = QDateTime::currentDateTime().toString(Qt::ISODate).toStdString();
    setWindowModified(true);
    emit layoutModified();
}

// Must run before the edit, since it saves the layout as it stands. Joining measures from the
// latest push, not the first: with a window of 800 ms, joining pushes at 0, 500 and 1000 ms make
// one step, because each moves lastPushTime on.
void PrintLayoutEditor::pushUndo(bool coalesce)
{
    if (!layout)
        return;
    const std::int64_t t = now();
    if (coalesce && joinOpen && !undoStack.empty() && t - lastPushTime < coalesceWindowMs) {
        lastPushTime = t;
        // The redo stack needs no clearing here: the push that opened the join emptied it, and
        // stepHistory, which fills it, closes the join.
        return;
    }
    lastPushTime = t;
    // The edit to come ends the redo history; let it go before copying.
    redoStack.clear();
    // Without a snapshot the next drag tries for a step of its own again.
    joinOpen = keepUndoSnapshot();
    trimHistory();
    updateUndoActions();
}

// Returns whether a snapshot was stored; the edit goes ahead either way. A push_back that fails
// leaves the stack as it was, so the second attempt starts from a whole history.
bool PrintLayoutEditor::keepUndoSnapshot()
{
    try {
        undoStack.push_back(*layout);
        return true;
    } catch (const std::bad_alloc&) {
    }
    // Make room: the older half of the snapshots, and more while they hold
    // less than the copy needs.
    const std::size_t needed = snapshotBytes(*layout);
    std::size_t dropped = 0;
    std::size_t freed = 0;
    // With five snapshots of 10 MB and 10 MB needed, the first condition drops three (2 * 3 is no
    // longer below 5) and 30 MB is enough. With 40 MB needed, the second condition drops a fourth.
    while (dropped < undoStack.size() && (2 * dropped < undoStack.size() || freed < needed))
        freed += snapshotBytes(undoStack[dropped++]);
    undoStack.erase(undoStack.begin(), undoStack.begin() + std::ptrdiff_t(dropped));
    try {
        undoStack.push_back(*layout);
        return true;
    } catch (const std::bad_alloc&) {
    }
    // Building and showing the message takes memory as well, so it may fail in turn; the edit must
    // still go on without it.
    try {
        showStatus(tr("Not enough memory to keep an undo step: this edit cannot be undone."), 10000);
    } catch (const std::bad_alloc&) {
    }
    return false;
}

void PrintLayoutEditor::trimHistory()
{
    const auto dropOldest = [](std::vector<PrintLayout>& stack, std::size_t count) {
        stack.erase(stack.begin(), stack.begin() + std::ptrdiff_t(count));
    };
    // The back of each stack is the next step to take, so both limits cut from the front.
    for (std::vector<PrintLayout>* stack : {&undoStack, &redoStack})
        if (stack->size() > std::size_t(maxUndoSnapshots))
            dropOldest(*stack, stack->size() - std::size_t(maxUndoSnapshots));
    // Undo steps go first, the farthest back; then redo steps, the farthest ahead.
    std::size_t held = historyBytes();
    for (std::vector<PrintLayout>* stack : {&undoStack, &redoStack}) {
        std::size_t count = 0;
        // The last snapshot of each stack stays even when it alone exceeds the budget, so one step
        // remains possible. With a budget of 100, undo sizes 40, 40, 40 and redo size 30, held
        // falls from 150 to 110 to 70: two undo steps go and redo is untouched.
        while (held > historyBudget && stack->size() - count > 1)
            held -= snapshotBytes((*stack)[count++]);
        dropOldest(*stack, count);
    }
}

std::size_t PrintLayoutEditor::historyBytes() const { return snapshotBytes(undoStack) + snapshotBytes(redoStack); }

void PrintLayoutEditor::setHistoryBudget(std::size_t bytes)
{
    historyBudget = bytes;
    trimHistory();
    updateUndoActions();
}

// Undo and redo are the same move with the stacks exchanged. With undo holding A, B and the layout
// at C, an undo leaves A on the undo stack, B as the layout and C on the redo stack.
void PrintLayoutEditor::stepHistory(std::vector<PrintLayout>& from, std::vector<PrintLayout>& to)
{
    if (!layout || from.empty())
        return;
    PrintLayout snapshot = std::move(from.back());
    from.pop_back();
    // The next drag or panel edit starts a step of its own instead of joining
    // the one just undone or redone.
    joinOpen = false;
    // Snapshots move, never copy: a step needs no memory for a second layout.
    PrintLayout replaced = restoreSnapshot(std::move(snapshot));
    try {
        to.push_back(std::move(replaced));
    } catch (const std::bad_alloc&) {
        // The stack could not grow: the step is taken without its way back.
    }
    trimHistory();
    updateUndoActions();
}

void PrintLayoutEditor::undo() { stepHistory(undoStack, redoStack); }

void PrintLayoutEditor::redo() { stepHistory(redoStack, undoStack); }

// Exchanges content, not objects: the layout keeps its address, so pointers to it held by the
// panel and the new items stay good. Returns the state that was replaced, for the opposite stack.
PrintLayout PrintLayoutEditor::restoreSnapshot(PrintLayout snapshot)
{
    if (!layout)
        return snapshot;
    LayoutElementItem* selected = singleSelectedItem();
    // Kept as an id because the swap and rebuildScene below leave neither the old element nor the
    // old item to refer to.
    const QString keep = selected ? QString::fromStdString(selected->elementId()) : QString();
    std::swap(*layout, snapshot);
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
    // Needed also when nothing is selected again, since the scene was cleared with its signals
    // blocked and the panel would still be set to the old element.
    if (propertiesPanel)
        propertiesPanel->setElement(layout, again ? keep : QString());
    setWindowModified(true);
    emit layoutModified();
    return snapshot;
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
    // The item has already changed the layout, so only the panel's figures need to catch up. No
    // undo step is taken here; dragStarted took it before the move.
    if (propertiesPanel)
        propertiesPanel->refreshGeometry();
    markModified();
}

void PrintLayoutEditor::onPanelEdited(bool contentChanged)
{
    if (LayoutElementItem* item = singleSelectedItem()) {
        item->syncFromElement();
        // A content change makes the item's earlier rendering stale and can alter the warnings;
        // other changes need only a sync and a repaint.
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
    // Row -1 means no current row, and the page already shown is not set up again.
    if (row >= 0 && row != currentPageIndex)
        setCurrentPage(row);
}

LayoutElementItem* PrintLayoutEditor::singleSelectedItem() const
{
    if (!pageScene)
        return nullptr;
    const QList<QGraphicsItem*> selected = pageScene->selectedItems();
    // None and several selected both give null, so callers treat a multiple selection like no
    // selection.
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
        // Items that no longer find their element are left out, so the pointers in the result are
        // not null. They hold only until the scene or the page's elements change.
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
    // Searches the current scene from the top down, so among items with the same id the topmost
    // wins.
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
    // Ids without an item on the current page are passed over, so the selection may end up smaller
    // than the list.
    pageScene->clearSelection();
    for (const auto& id : ids)
        if (LayoutElementItem* item = itemForId(QString::fromStdString(id)))
            item->setSelected(true);
}

void PrintLayoutEditor::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Fitting needs a viewport with a real width. The flag is cleared only once there is one, so
    // otherwise a later show tries again.
    if (fitOnFirstShow && view && view->viewport()->width() > 0) {
        fitOnFirstShow = false;
        zoomFitPage();
    }
}

void PrintLayoutEditor::updateZoomIndicator()
{
    // While the user is typing in the box its text is left alone; the rulers below are repainted
    // regardless.
    if (zoomBox && view && !(zoomBox->lineEdit() && zoomBox->lineEdit()->hasFocus())) {
        const bool blocked = zoomBox->blockSignals(true);
        const double p = view->zoomPercent();
        // Rounded to whole percent: 66.7 shows as "67%". The view keeps its exact zoom, and the
        // blocked signals stop this text from coming back as a zoom request.
        zoomBox->setEditText(QStringLiteral("%1%").arg(std::lround(p)));
        zoomBox->blockSignals(blocked);
    }
    if (horizontalRuler)
        horizontalRuler->update();
    if (verticalRuler)
        verticalRuler->update();
}

} // namespace printlayout
