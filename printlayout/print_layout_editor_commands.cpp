// Element, page and zoom commands of the print layout editor.
#include "layout_element_item.h"
#include "layout_page_view.h"
#include "layout_properties_panel.h"
#include "print_layout_editor.h"

#include "prompt_service.h"

#include <QGraphicsView>
#include <QListWidget>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace printlayout {

namespace {

// Highest number n of the names "<prefix><separator>n" (0 when none).
template <class Names>
int highestNumber(const Names& names, const std::string& stem)
{
    // A name counts when it begins with the stem and the whole rest reads as a decimal integer
    // that fits an int; a bare "Page " or "Page 3 old" is passed over. With the stem "Page " and
    // the names "Page 2", "Page 7" and "Cover" the result is 7, to which the callers add one.
    int n = 0;
    for (const std::string& name : names) {
        if (name.size() <= stem.size() || name.compare(0, stem.size(), stem) != 0)
            continue;
        bool ok = false;
        const int value = QString::fromStdString(name.substr(stem.size())).toInt(&ok, 10);
        if (ok && value > n)
            n = value;
    }
    return n;
}

// Every id the layout names: those of its elements, and those a page's hidden
// repeats or an element's link still refer to after their element was
// deleted. None of them is given to a new element, which would otherwise
// inherit the old one's link or its place in a page's hidden list.
std::vector<std::string> allElementIds(const PrintLayout& layout)
{
    // Duplicates stay in the list, since its users only look for the highest number in it. If the
    // element "x-9" was deleted while a page still hides it or a link still names it, the next
    // number for that prefix is 10, not 9.
    std::vector<std::string> ids;
    for (const auto& page : layout.pages) {
        ids.insert(ids.end(), page.suppressedRepeats.begin(), page.suppressedRepeats.end());
        for (const auto& e : page.elements) {
            ids.push_back(e.id);
            if (!e.binding.linkElementId.empty())
                ids.push_back(e.binding.linkElementId);
        }
    }
    return ids;
}

// Points the links of the elements in [first, last) that name an old id of
// `renamed` (old id, new id, in the order given) to the new id of its first
// entry; links to other elements stay.
template <class Iterator>
void relink(Iterator first, Iterator last, const std::vector<std::pair<std::string, std::string>>& renamed)
{
    // Run this only after the whole group has its new ids: a link may name an element that stands
    // later in the range. A link is looked up once and replaced at most once, so with the pairs
    // (a-1, a-2) and (a-2, a-3) a link to a-1 ends at a-2 and does not run on to a-3.
    for (; first != last; ++first) {
        std::string& link = first->binding.linkElementId;
        if (link.empty())
            continue;
        const auto hit = std::find_if(renamed.begin(), renamed.end(), [&](const auto& r) { return r.first == link; });
        if (hit != renamed.end())
            link = hit->second;
    }
}

// Numbers go on from the highest one taken and gaps are not filled: for a prefix p with p-1 and
// p-4 taken, the result is p-5. An empty list gives p-1.
std::string numberedId(int type, const std::vector<std::string>& taken)
{
    const std::string prefix = elementIdPrefix(type);
    return prefix + "-" + std::to_string(highestNumber(taken, prefix + "-") + 1);
}

// Display mode a new tomographic profile takes from the section view.
int profileShowType(const RenderContext& context)
{
    // Without views there is no section mode to take over, so the fixed mode 5 is used.
    if (!context.views)
        return 5;
    const int mode = context.views->sectionState().mode;
    // The modes 0, 1, 6 and 27 and those above 30 are not taken over for a profile and become 5;
    // mode 12, for example, passes through unchanged, while 31 turns into 5.
    if (mode > 30 || mode == 0 || mode == 1 || mode == 6 || mode == 27)
        return 5;
    return mode;
}

// Fills in size, text and binding by type and leaves id and position alone, so the caller may set
// those before or after. A type without a case keeps the values the element was constructed with.
// Translated texts are stored in the element as they read at this moment; a later change of
// language does not alter them. The ${...} placeholders are stored unexpanded.
void applyDefaults(LayoutElement& e, const RenderContext& context)
{
    switch (e.type) {
    case ElementTomoProfile:
        e.w = 160; e.h = 100;
        e.binding.showType = profileShowType(context);
        break;
    case ElementTraveltime: e.w = 130; e.h = 90; break;
    case ElementTraces:
        e.w = 130; e.h = 90;
        e.binding.selectMode = 2;
        break;
    case ElementColorBar:
        e.w = 28; e.h = 90;
        e.binding.numLabels = 6;
        e.binding.colorbarInheritRange = true;
        e.text.content = "Velocity [${units}/s]";
        e.text.fontSize = 10;
        break;
    case ElementTitleBlock: {
        e.w = 95; e.h = 60;
        e.text.content = "${layout.name}";
        e.text.fontSize = 9;
        e.style.borderOn = true;
        const std::pair<const char*, const char*> rows[] = {
            {QT_TRANSLATE_NOOP("printlayout::PrintLayoutEditor", "Project"), "${project.title}"},
            {QT_TRANSLATE_NOOP("printlayout::PrintLayoutEditor", "File"), "${project.file}"},
            {QT_TRANSLATE_NOOP("printlayout::PrintLayoutEditor", "Date"), "${date}"},
            {QT_TRANSLATE_NOOP("printlayout::PrintLayoutEditor", "Author"), "${author}"},
            {QT_TRANSLATE_NOOP("printlayout::PrintLayoutEditor", "RMSE"), "${profile.rmse}"}};
        // QT_TRANSLATE_NOOP above only marks the labels for translation and leaves them in the
        // source language; the lookup happens here. Both macro and tr must name the same context,
        // PrintLayoutEditor, or the translation is not found.
        for (const auto& [label, value] : rows)
            e.titleBlockFields.push_back(
                {PrintLayoutEditor::tr(label).toStdString(), std::string(value)});
        break;
    }
    case ElementText:
        e.w = 120; e.h = 18;
        e.text.content = PrintLayoutEditor::tr("Title \u2014 ${project.title}").toStdString();
        e.text.fontSize = 16;
        e.text.bold = true;
        break;
    case ElementImage: e.w = 60; e.h = 35; break;
    case ElementShape: e.w = 60; e.h = 40; break;
    case ElementLegend:
        e.w = 70; e.h = 55;
        e.text.content = PrintLayoutEditor::tr("Legend").toStdString();
        e.style.backgroundOn = true;
        e.style.backgroundColor = {255, 255, 255, 255};
        e.text.fontSize = 9;
        e.style.borderOn = true;
        break;
    case ElementGeometry:
        e.w = 100; e.h = 55;
        e.text.content = PrintLayoutEditor::tr("Spread geometry").toStdString();
        e.text.fontSize = 9;
        e.style.borderOn = true;
        break;
    case ElementRefractionProfile: e.w = 160; e.h = 115; break;
    case ElementRefractionLayers: e.w = 130; e.h = 90; break;
    default: break;
    }
}

} // namespace

// ---------------------------------------------------------------- element commands

std::string PrintLayoutEditor::newElementId(int type) const
{
    // The result depends on the layout's present content alone, so two calls with the same type
    // give the same id unless the first element was put into the layout in between.
    return numberedId(type, layout ? allElementIds(*layout) : std::vector<std::string>{});
}

// Builds the element completely before the snapshot and the insertion, then rebuilds the scene and
// selects the new element. A tomographic profile arrives as a group of three elements: the
// profile, a title above it and a colour bar linked to it.
void PrintLayoutEditor::addElement(int type)
{
    LayoutPage* page = currentPage();
    if (!page)
        return;
    LayoutElement e;
    e.type = type;
    e.id = newElementId(type);
    // Staggers new elements so that they do not cover each other exactly: the offset from the
    // margin corner grows by 5 per element already on the page and starts again after six. An
    // empty page gives margin + 5, a page with seven elements gives c = 1 and margin + 10.
    const int c = int(page->elements.size()) % 6;
    e.x = page->page.marginLeft + 5 + 5 * c;
    e.y = page->page.marginTop + 5 + 5 * c;
    applyDefaults(e, renderer.context());
    // One snapshot covers the whole group, so a single undo takes away the profile together with
    // its title and colour bar. It comes after the early return, so a call without a page leaves
    // no undo step.
    pushUndo(false);
    page->elements.push_back(e);
    const std::string newId = e.id;
    if (type == ElementTomoProfile) {
        LayoutElement title;
        title.type = ElementText;
        // The profile is already in the page at this point, and the title will be before the bar
        // asks for its id; this order keeps the ids of the group apart.
        title.id = newElementId(ElementText);
        title.x = e.x;
        title.y = e.y;
        title.w = e.w;
        title.h = 10;
        title.text.content = tr("Tomographic Profile \u2014 ${project.title}").toStdString();
        title.text.fontSize = 14;
        title.text.bold = true;
        title.text.align = 1;
        page->elements.push_back(title);
        LayoutElement bar;
        bar.type = ElementColorBar;
        bar.id = newElementId(ElementColorBar);
        bar.x = e.x + e.w + 4;
        // `e` is the local copy and still has the unshifted position. With e.y = 15 the title
        // covers 15 to 25, the bar starts at 27, and the loop below moves the profile in the page
        // to 27 as well, leaving a gap of 2 under the title.
        bar.y = e.y + 12;
        bar.w = 26;
        bar.h = e.h;
        bar.binding.linkElementId = e.id;
        bar.binding.colorbarInheritRange = true;
        bar.binding.barOrientation = 0;
        bar.binding.numLabels = 6;
        bar.text.content.clear();
        bar.text.fontSize = 9;
        page->elements.push_back(bar);
        // Finds the profile by its id, because the two push_back calls may have moved the page's
        // elements in memory and a reference taken earlier could be stale.
        for (auto& element : page->elements)
            if (element.id == newId)
                element.y += 12;
    }
    rebuildScene();
    markModified();
    refreshWarnings();
    // Must follow rebuildScene, which provides the item to select. Of a profile group only the
    // profile itself is selected, not its title or bar.
    selectOnly({newId});
}

// Handles two kinds of selected items differently: elements of this page are removed from it,
// while repeats that come from another page are merely entered in this page's hidden list. Their
// element stays on its own page and goes on showing on the others.
void PrintLayoutEditor::deleteSelected()
{
    LayoutPage* page = currentPage();
    if (!page || !pageScene)
        return;
    std::vector<std::string> own, repeated;
    for (QGraphicsItem* g : pageScene->selectedItems()) {
        auto* item = dynamic_cast<LayoutElementItem*>(g);
        if (!item)
            continue;
        (item->data(0).toBool() ? repeated : own).push_back(item->elementId());
    }
    if (own.empty() && repeated.empty())
        return;
    // Both kinds of change share this one snapshot, so undo brings back the removed elements and
    // the hidden repeats together.
    pushUndo(false);
    auto& elements = page->elements;
    elements.erase(std::remove_if(elements.begin(), elements.end(),
                                  [&](const LayoutElement& e) {
                                      return std::find(own.begin(), own.end(), e.id) != own.end();
                                  }),
                   elements.end());
    auto& hidden = page->suppressedRepeats;
    // An id is entered once at most, so that taking it out again, as page setup does with a single
    // erase, really shows the repeat again.
    for (const auto& id : repeated)
        if (std::find(hidden.begin(), hidden.end(), id) == hidden.end())
            hidden.push_back(id);
    // Erasing moves the remaining elements in memory, so element pointers from before are no
    // longer valid; the scene is rebuilt before anything else uses its items. The panel then gets
    // an empty id, since the element it showed may be gone.
    rebuildScene();
    if (propertiesPanel)
        propertiesPanel->setElement(layout, QString());
    markModified();
    refreshWarnings();
}

void PrintLayoutEditor::duplicateSelected()
{
    LayoutPage* page = currentPage();
    const auto selection = selectedElements();
    if (!page || selection.empty())
        return;
    pushUndo(false);
    // Copies the elements by value first. The selection holds pointers into the page, and the
    // first push_back below may move the elements and leave those pointers dangling.
    std::vector<LayoutElement> copies;
    for (const auto& entry : selection)
        copies.push_back(*entry.second);
    std::vector<std::string> newIds;
    std::vector<std::pair<std::string, std::string>> renamed;
    // Each finished copy joins the page before the next id is requested, which keeps the ids of
    // two copies of one type apart. Repetition is switched off, so a copied repeat appears on the
    // current page alone. The old and new ids are collected for the relinking, which works on the
    // copies in the page, not on those in this vector.
    for (auto& copy : copies) {
        const std::string old = copy.id;
        copy.id = newElementId(copy.type);
        copy.x += 5;
        copy.y += 5;
        copy.repeatOnAllPages = false;
        newIds.push_back(copy.id);
        renamed.emplace_back(old, copy.id);
        page->elements.push_back(copy);
    }
    // A colour bar copied with its section describes the copy.
    relink(page->elements.end() - std::ptrdiff_t(copies.size()), page->elements.end(), renamed);
    rebuildScene();
    markModified();
    refreshWarnings();
    selectOnly(newIds);
}

void PrintLayoutEditor::selectAll()
{
    if (!pageScene)
        return;
    // The scene may also hold items that are not layout elements; the cast leaves them unselected.
    for (QGraphicsItem* g : pageScene->items())
        if (dynamic_cast<LayoutElementItem*>(g))
            g->setSelected(true);
}

namespace {

// Works on exactly one selected element and does nothing otherwise. Only the z value changes, by
// one step, and the order in page.elements stays. Several steps may therefore be needed to pass an
// element whose z is further away.
void restack(PrintLayoutEditor& editor, int delta)
{
    LayoutElementItem* item = editor.singleSelectedItem();
    LayoutElement* e = item ? item->element() : nullptr;
    if (!e)
        return;
    editor.pushUndo(false);
    e->z += delta;
    item->syncFromElement();
    editor.markModified();
}

} // namespace

void PrintLayoutEditor::bringForward() { restack(*this, +1); }

void PrintLayoutEditor::sendBackward() { restack(*this, -1); }

void PrintLayoutEditor::alignSelection(int mode)
{
    const auto selection = selectedElements();
    if (!layout || selection.empty())
        return;
    double left, top, right, bottom;
    LayoutPage* page = currentPage();
    // A single element has nothing to align with but the page, so the area inside the margins is
    // the reference. On a page 297 wide with margins of 10 the edges are 10 and 287, and an
    // element 100 wide is centred by mode 1 at 148.5 - 50 = 98.5.
    if (selection.size() == 1 && page) {
        const QSizeF size = PageSetup::pageSizeMm(page->page);
        left = page->page.marginLeft;
        top = page->page.marginTop;
        right = size.width() - page->page.marginRight;
        bottom = size.height() - page->page.marginBottom;
    } else {
        // Several elements align to the box that encloses them all. It is computed in full before
        // the first one moves; otherwise the edges would shift during the loop.
        const LayoutElement* first = selection.front().second;
        left = first->x;
        top = first->y;
        right = first->x + first->w;
        bottom = first->y + first->h;
        for (const auto& [item, e] : selection) {
            left = std::min(left, e->x);
            top = std::min(top, e->y);
            right = std::max(right, e->x + e->w);
            bottom = std::max(bottom, e->y + e->h);
        }
    }
    // From here on only fields of existing elements change and none is added or removed, so the
    // pointers in the selection stay valid. That is why syncing the items is enough and the scene
    // need not be rebuilt, which also keeps the selection.
    pushUndo(false);
    for (const auto& [item, e] : selection) {
        switch (mode) {
        case 0: e->x = left; break;
        case 1: e->x = (left + right) / 2 - e->w / 2; break;
        case 2: e->x = right - e->w; break;
        case 3: e->y = top; break;
        case 4: e->y = (top + bottom) / 2 - e->h / 2; break;
        case 5: e->y = bottom - e->h; break;
        default: break;
        }
        item->syncFromElement();
    }
    if (propertiesPanel)
        propertiesPanel->refreshGeometry();
    markModified();
}

void PrintLayoutEditor::distributeSelection(bool horizontal)
{
    // Spaces the elements evenly by the gaps between them, not by their centres. The first and
    // last in order of position stay where they are and those between are moved, so at least three
    // are needed.
    auto selection = selectedElements();
    if (selection.size() < 3) {
        showStatus(tr("Select at least three elements to distribute."), 4000);
        return;
    }
    // Returns a reference, so the same helper reads the position for sorting and writes it in the
    // loop below.
    auto p = [horizontal](LayoutElement* e) -> double& { return horizontal ? e->x : e->y; };
    auto s = [horizontal](const LayoutElement* e) { return horizontal ? e->w : e->h; };
    std::sort(selection.begin(), selection.end(),
              [&](const auto& a, const auto& b) { return p(a.second) < p(b.second); });
    LayoutElement* first = selection.front().second;
    LayoutElement* last = selection.back().second;
    // Free room between the end of the first and the start of the last, less the sizes between.
    // With starts 0, 30, 100 and sizes 10, 10, 20 it is 90 - 10 = 80, the gap is 80 / 2 = 40 and
    // the middle element moves to 50. If the elements are too large for the room, the gap is
    // negative and they overlap by equal amounts.
    double space = p(last) - (p(first) + s(first));
    for (std::size_t i = 1; i + 1 < selection.size(); ++i)
        space -= s(selection[i].second);
    const double gap = space / double(selection.size() - 1);
    pushUndo(false);
    double pos = p(first) + s(first);
    for (std::size_t i = 1; i + 1 < selection.size(); ++i) {
        LayoutElement* e = selection[i].second;
        pos += gap;
        p(e) = pos;
        pos += s(e);
        selection[i].first->syncFromElement();
    }
    if (propertiesPanel)
        propertiesPanel->refreshGeometry();
    markModified();
}

void PrintLayoutEditor::matchSize(bool width, bool height)
{
    const auto selection = selectedElements();
    if (selection.size() < 2) {
        showStatus(tr("Select at least two elements to match sizes."), 4000);
        return;
    }
    // The largest width and the largest height are found separately and may come from different
    // elements: 40 x 30 and 60 x 20 both become 60 x 30. Positions stay, so elements grow to the
    // right and downwards.
    double maxW = 0.0, maxH = 0.0;
    for (const auto& entry : selection) {
        maxW = std::max(maxW, entry.second->w);
        maxH = std::max(maxH, entry.second->h);
    }
    pushUndo(false);
    for (const auto& [item, e] : selection) {
        if (width)
            e->w = maxW;
        if (height)
            e->h = maxH;
        item->syncFromElement();
    }
    if (propertiesPanel)
        propertiesPanel->refreshGeometry();
    markModified();
}

void PrintLayoutEditor::nudgeSelection(double dx, double dy)
{
    const auto selection = selectedElements();
    if (selection.empty())
        return;
    // Coalescing lets a held arrow key or quick repeated nudges end up in one undo step instead of
    // filling the history with tiny moves.
    pushUndo(true);
    for (const auto& [item, e] : selection) {
        e->x += dx;
        e->y += dy;
        item->syncFromElement();
    }
    if (propertiesPanel)
        propertiesPanel->refreshGeometry();
    markModified();
}

// ---------------------------------------------------------------- page commands

std::string PrintLayoutEditor::newPageName(int kind) const
{
    const QString base = kind == 1 ? tr("Traces page") : tr("Page");
    std::vector<std::string> names;
    if (layout)
        for (const auto& page : layout->pages)
            names.push_back(page.name);
    // The base is translated, so only names in the present language count, and the two kinds are
    // numbered separately: "Page 1", "Page 3" and "Traces page 8" give "Page 4" for an ordinary
    // page.
    const int n = highestNumber(names, (base + QLatin1Char(' ')).toStdString());
    return QStringLiteral("%1 %2").arg(base).arg(n + 1).toStdString();
}

// For a page that is about to join the layout. New ids avoid those in the layout and, as each is
// added to `taken`, also the ones given earlier in this loop. The page's list of hidden repeats is
// not touched, as it names elements of other pages.
void PrintLayoutEditor::renewElementIds(LayoutPage& page) const
{
    std::vector<std::string> taken = layout ? allElementIds(*layout) : std::vector<std::string>{};
    std::vector<std::pair<std::string, std::string>> renamed;
    for (auto& e : page.elements) {
        const std::string old = e.id;
        e.id = numberedId(e.type, taken);
        taken.push_back(e.id);
        renamed.emplace_back(old, e.id);
    }
    // Done after the loop, so a colour bar that stands before its section in the page still finds
    // the section's new id.
    relink(page.elements.begin(), page.elements.end(), renamed);
}

void PrintLayoutEditor::addPage(int kind)
{
    if (!layout)
        return;
    pushUndo(false);
    LayoutPage page;
    page.kind = kind;
    page.name = newPageName(kind);
    // The new page starts with paper, margins and background of the current one. This has to
    // happen before the sizes below are worked out from them.
    if (const LayoutPage* current = currentPage())
        page.page = current->page;
    if (kind == 1) {
        const QSizeF size = PageSetup::pageSizeMm(page.page);
        const PageSetup& m = page.page;
        // The rest of the printable area, with a lower limit so that small paper or wide margins
        // do not give a tiny or negative size. For 297 x 210 with margins of 10 this gives 267 x
        // 165; placed at 15, 25 the traces end at 282 and 190, inside the margin edges 287 and
        // 200.
        const double tracesWidth = std::max(size.width() - m.marginLeft - m.marginRight - 10, 60.0);
        const double tracesHeight = std::max(size.height() - m.marginTop - m.marginBottom - 25, 50.0);
        LayoutElement heading;
        heading.type = ElementText;
        // The page is not in the layout yet, so newElementId cannot see the elements made here.
        // Two elements of the same type in this block would get the same id.
        heading.id = newElementId(ElementText);
        heading.x = m.marginLeft + 5;
        heading.y = m.marginTop + 3;
        heading.w = tracesWidth;
        heading.h = 10;
        heading.text.content = tr("Shot ${shot.index} / ${shot.count} \u2014 ${project.title}").toStdString();
        heading.text.fontSize = 12;
        heading.text.bold = true;
        LayoutElement traces;
        traces.type = ElementTraces;
        traces.id = newElementId(ElementTraces);
        traces.x = m.marginLeft + 5;
        traces.y = m.marginTop + 15;
        traces.w = tracesWidth;
        traces.h = tracesHeight;
        traces.binding.selectMode = 3;
        page.elements.push_back(heading);
        page.elements.push_back(traces);
    }
    layout->pages.push_back(page);
    currentPageIndex = int(layout->pages.size()) - 1;
    // The list needs its new row before setCurrentPage can select it there.
    refreshPageList();
    setCurrentPage(currentPageIndex);
    markModified();
}

void PrintLayoutEditor::deletePage()
{
    if (!layout || layout->pages.size() <= 1) {
        showStatus(tr("A layout must keep at least one page."), 4000);
        return;
    }
    if (prompts().question(this, tr("Delete page"), tr("Delete the current page and all its elements?"),
                           PromptService::Yes | PromptService::No)
        != PromptService::Yes)
        return;
    pushUndo(false);
    const int index = std::clamp(currentPageIndex, 0, int(layout->pages.size()) - 1);
    layout->pages.erase(layout->pages.begin() + index);
    // The page that followed takes the deleted one's place as the current page; after deleting the
    // last one, the page before it does. With three pages, deleting index 2 gives min(2, 1) = 1.
    currentPageIndex = std::min(index, int(layout->pages.size()) - 1);
    refreshPageList();
    setCurrentPage(currentPageIndex);
    markModified();
}

void PrintLayoutEditor::duplicatePage()
{
    const LayoutPage* current = currentPage();
    if (!current)
        return;
    pushUndo(false);
    // A copy by value, taken before the insertion below, which may move the pages and invalidate
    // `current`. It gets its name and ids while still outside the layout, so both are checked
    // against the original page too.
    LayoutPage copy = *current;
    copy.name = newPageName(copy.kind);
    renewElementIds(copy);
    const int index = std::clamp(currentPageIndex, 0, int(layout->pages.size()) - 1);
    layout->pages.insert(layout->pages.begin() + index + 1, std::move(copy));
    currentPageIndex = index + 1;
    refreshPageList();
    setCurrentPage(currentPageIndex);
    markModified();
}

void PrintLayoutEditor::movePage(int delta)
{
    if (!layout)
        return;
    const int count = int(layout->pages.size());
    if (currentPageIndex < 0 || currentPageIndex >= count)
        return;
    const int target = currentPageIndex + delta;
    if (target < 0 || target >= count)
        return;
    pushUndo(false);
    // Exchanges two pages, which for a delta of +1 or -1 equals moving one place. The current
    // index follows the page, so the same page stays open.
    std::swap(layout->pages[std::size_t(currentPageIndex)], layout->pages[std::size_t(target)]);
    currentPageIndex = target;
    refreshPageList();
    setCurrentPage(target);
    markModified();
}

void PrintLayoutEditor::renamePage()
{
    if (!pageList || !currentPage() || !pageList->currentItem())
        return;
    // Opens the list's own inline editor and returns at once; the layout is not changed here, so
    // there is no snapshot.
    pageList->editItem(pageList->currentItem());
}

// The common end of the page commands. It accepts an index outside the range and clamps it, then
// gives the scene the page's paper before rebuilding it, and clears the panel because the elements
// of the previous page are no longer shown.
void PrintLayoutEditor::setCurrentPage(int index)
{
    if (!layout || layout->pages.empty())
        return;
    currentPageIndex = std::clamp(index, 0, int(layout->pages.size()) - 1);
    if (pageScene)
        pageScene->setPageSetup(layout->pages[std::size_t(currentPageIndex)].page);
    rebuildScene();
    refreshWarnings();
    if (propertiesPanel)
        propertiesPanel->setElement(layout, QString());
    zoomFitPage();
    if (pageList && pageList->currentRow() != currentPageIndex) {
        // The page is already current, so the list's selection signal would only start the same
        // switch again. The earlier blocking state is restored instead of plain false, in case a
        // caller had blocked the signals itself.
        const bool blocked = pageList->blockSignals(true);
        pageList->setCurrentRow(currentPageIndex);
        pageList->blockSignals(blocked);
    }
}

// ---------------------------------------------------------------- zoom

void PrintLayoutEditor::zoomIn()
{
    // 1.25 and the 0.8 of zoomOut are reciprocals, so one step in and one step out return to the
    // same zoom as long as no limit is hit.
    if (view)
        view->zoomBy(1.25, false);
}

void PrintLayoutEditor::zoomOut()
{
    if (view)
        view->zoomBy(0.8, false);
}

void PrintLayoutEditor::zoomActual()
{
    if (!view)
        return;
    const double p = view->zoomPercent();
    // zoomBy takes a factor relative to the present zoom: at 250 % it is 0.4. The check before it
    // keeps a zoom of zero out of the division.
    if (p > 0.0)
        view->zoomBy(100.0 / p, false);
}

// Keeps the zoom inside its limits after a fit.
static void clampZoom(LayoutView* view)
{
    // QGraphicsView::fitInView sets the scale directly and knows nothing of the view's limits. A
    // percentage of zero or less is left alone, as it gives no usable zoom to correct.
    const double p = view->zoomPercent();
    if (p > LayoutView::maxZoomPercent)
        view->setZoomPercent(LayoutView::maxZoomPercent);
    else if (p > 0.0 && p < LayoutView::minZoomPercent)
        view->setZoomPercent(LayoutView::minZoomPercent);
}

void PrintLayoutEditor::zoomFitPage()
{
    const LayoutPage* page = currentPage();
    if (!page || !view)
        return;
    const QSizeF size = PageSetup::pageSizeMm(page->page);
    // Shows the page with 10 mm of room on every side: a 297 x 210 page is fitted as a rectangle
    // of 317 x 230 that starts at -10, -10.
    view->fitInView(QRectF(-10.0, -10.0, size.width() + 20.0, size.height() + 20.0), Qt::KeepAspectRatio);
    clampZoom(view);
    updateZoomIndicator();
}

void PrintLayoutEditor::zoomFitWidth()
{
    const LayoutPage* page = currentPage();
    if (!page || !view)
        return;
    const QSize port = view->viewport()->size();
    if (port.width() <= 0)
        return;
    const QSizeF size = PageSetup::pageSizeMm(page->page);
    const double w = size.width() + 20.0;
    // Gives the rectangle the viewport's proportions, so the width alone decides the scale. A
    // viewport of 800 x 400 and w = 317 give h = 158.5. A viewport without width has been turned
    // away above, as it would divide by zero here.
    const double h = port.height() * w / port.width();
    view->fitInView(QRectF(-10.0, -10.0, w, h), Qt::KeepAspectRatio);
    clampZoom(view);
    // Clamping may have changed the scale after the fit, so the view is centred again. The
    // rectangle runs from -10 to h - 10, hence the middle at h / 2 - 10, which shows the top of
    // the page.
    view->centerOn(size.width() / 2.0, h / 2.0 - 10.0);
    updateZoomIndicator();
}

void PrintLayoutEditor::zoomSelection()
{
    if (!pageScene || !view)
        return;
    const QList<QGraphicsItem*> selected = pageScene->selectedItems();
    if (selected.isEmpty()) {
        showStatus(tr("Select an element to zoom to it."), 3000);
        return;
    }
    QRectF r;
    for (QGraphicsItem* item : selected)
        r = r.united(item->sceneBoundingRect());
    // A border of a tenth of the longer side, but at least 5: a selection of 160 x 100 gets 16,
    // one of 28 x 30 gets 5 instead of 3.
    const double m = std::max(0.1 * std::max(r.width(), r.height()), 5.0);
    view->fitInView(r.adjusted(-m, -m, m, m), Qt::KeepAspectRatio);
    clampZoom(view);
    updateZoomIndicator();
}

void PrintLayoutEditor::applyZoomText(const QString& text)
{
    if (text == tr("Fit page")) {
        zoomFitPage();
    } else if (text == tr("Fit width")) {
        zoomFitWidth();
    } else if (view) {
        // "150 %" and "150" both give 150. Text that is no positive number, such as "87,5" with
        // its comma, leaves the zoom as it is, and updateZoomIndicator at the end brings the
        // display back in line with the view.
        QString number = text;
        number.remove(QLatin1Char('%'));
        number = number.trimmed();
        bool ok = false;
        const double value = number.toDouble(&ok); // QString::toDouble reads the C notation
        if (ok && value > 0.0)
            view->setZoomPercent(value);
    }
    if (view)
        view->setFocus();
    updateZoomIndicator();
}

void PrintLayoutEditor::setHandTool(bool on)
{
    if (!view)
        return;
    view->setHandTool(on);
    view->updateCursor();
}

void PrintLayoutEditor::toggleRulers(bool on)
{
    // The casts give the list one common element type, which the loop needs. The pointers start
    // out null in the class, so a widget that has not been built is skipped.
    for (QWidget* w : {static_cast<QWidget*>(horizontalRuler), static_cast<QWidget*>(verticalRuler), rulerCorner})
        if (w)
            w->setVisible(on);
}

} // namespace printlayout
