#pragma once
// The print layout editor: a window of its own in which the user composes the
// pages of the project's layout. It edits the main window's layout in place,
// keeps whole-layout snapshots for undo and redo, and reports every edit by
// layoutModified.

#include "layout_renderer.h"
#include "print_layout.h"
#include "render_context.h"

#include <QMainWindow>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

class QAction;
class QComboBox;
class QListWidget;
class QListWidgetItem;
class QMenu;

namespace printlayout {

class LayoutElementItem;
class LayoutPropertiesPanel;
class LayoutRuler;
class LayoutView;
class PageScene;

class PrintLayoutEditor : public QMainWindow {
    Q_OBJECT
public:
    // Pushes closer together than this (ms) make one undo step when they coalesce.
    static constexpr std::int64_t coalesceWindowMs = 800;
    // Most undo snapshots kept.
    static constexpr int maxUndoSnapshots = 60;
    // Bytes the undo and redo snapshots may hold together; past it the oldest
    // go, though the newest of each stack always stays. A layout without
    // pictures takes a few kilobytes, so its sixty steps cost nothing; pictures
    // dominate, an accepted picture file of up to 20 MB being about 27 MB of
    // base64 text in each snapshot. 256 MB keeps all sixty steps for picture
    // files up to about 3 MB and still nine for the largest, while staying a small
    // share of a desktop's memory beside the project's traces and views.
    static constexpr std::size_t defaultHistoryBudget = std::size_t(256) << 20;

    explicit PrintLayoutEditor(QWidget* parent = nullptr);
    ~PrintLayoutEditor() override;

    // ---- For the main window.
    void setLayout(PrintLayout* layout);
    void setRenderContext(const RenderContext& context);
    PrintLayout* editedLayout() const { return layout; }
    const LayoutRenderer& layoutRenderer() const { return renderer; }

    // Milliseconds since the epoch; tests replace it to drive undo coalescing.
    using Clock = std::function<std::int64_t()>;
    void setClock(Clock clock);

    // ---- State shared by the commands.
    void rebuildAll();
    void rebuildScene();
    void refreshPageList();
    void refreshWarnings();
    void markModified();
    // Takes an undo snapshot of the layout before an edit. Short of memory it
    // drops the oldest snapshots and tries once more; failing again, the edit
    // goes ahead without an undo step (told in the status bar). Never throws.
    void pushUndo(bool coalesce);
    // Puts `snapshot` in force and returns the layout it replaced.
    PrintLayout restoreSnapshot(PrintLayout snapshot);
    LayoutPage* currentPage() const;
    int currentPageNumber() const { return currentPageIndex; }
    LayoutElementItem* singleSelectedItem() const;
    std::vector<std::pair<LayoutElementItem*, LayoutElement*>> selectedElements() const;
    LayoutElementItem* itemForId(const QString& id) const;
    void updateZoomIndicator();
    void setCurrentPage(int index);
    std::size_t undoDepth() const { return undoStack.size(); }
    std::size_t redoDepth() const { return redoStack.size(); }
    // Bytes the undo and redo snapshots hold, as estimated against the budget.
    std::size_t historyBytes() const;
    // Replaces defaultHistoryBudget (tests reach a small one with small pictures).
    void setHistoryBudget(std::size_t bytes);

    // ---- Commands without a slot of their own.
    std::string newElementId(int type) const;
    std::string newPageName(int kind) const;
    void renewElementIds(LayoutPage& page) const;
    void alignSelection(int mode);
    void distributeSelection(bool horizontal);
    void matchSize(bool width, bool height);
    void nudgeSelection(double dx, double dy);
    void zoomFitPage();

    // ---- Widgets, for the view, the main window and tests.
    PageScene* scene() const { return pageScene; }
    LayoutView* pageView() const { return view; }
    QComboBox* zoomSelector() const { return zoomBox; }
    QListWidget* pagesList() const { return pageList; }
    QListWidget* warnings() const { return warningsList; }
    LayoutRuler* ruler(int orientation) const { return orientation == 0 ? horizontalRuler : verticalRuler; }
    QWidget* rulerCornerWidget() const { return rulerCorner; }
    LayoutPropertiesPanel* properties() const { return propertiesPanel; }
    QAction* undoCommand() const { return undoAction; }
    QAction* redoCommand() const { return redoAction; }
    // Shows a message in the status bar for `ms` milliseconds.
    void showStatus(const QString& text, int ms);

signals:
    void layoutModified();

public slots:
    void addElement(int type);
    void deleteSelected();
    void duplicateSelected();
    void selectAll();
    void bringForward();
    void sendBackward();
    void addPage(int kind);
    void duplicatePage();
    void deletePage();
    void movePage(int delta);
    void renamePage();
    void onPageSelectionChanged();
    void undo();
    void redo();
    void zoomIn();
    void zoomOut();
    void zoomFitWidth();
    void zoomSelection();
    void zoomActual();
    void setHandTool(bool on);
    void applyZoomText(const QString& text);
    void toggleRulers(bool on);
    void pageSetup();
    void exportLayout();
    void saveAsTemplate();
    void manageTemplates();
    void onSelectionChanged();
    void onItemEdited();
    void onPanelEdited(bool contentChanged);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildUi();
    void buildMenus();
    void buildDocks();
    void updateUndoActions();
    // Copies the layout onto the undo stack; false when memory ran short twice.
    bool keepUndoSnapshot();
    // Drops the oldest snapshots beyond maxUndoSnapshots and the budget.
    void trimHistory();
    // Undo or redo: the current layout goes to `to`, the newest of `from` comes in force.
    void stepHistory(std::vector<PrintLayout>& from, std::vector<PrintLayout>& to);
    void decorateAction(QAction* action, const char* iconKey, const QString& tip);
    QAction* addArrangeAction(QMenu* menu, const QString& text, const char* iconKey, const QString& tip,
                              std::function<void()> operation, QList<QAction*>& list);
    void onPageRenamed(QListWidgetItem* item);
    void addItemFor(const LayoutElement& element, bool repeated);
    void selectOnly(const std::vector<std::string>& ids);
    std::int64_t now() const;

    PrintLayout* layout = nullptr;
    LayoutRenderer renderer;
    PageScene* pageScene = nullptr;
    LayoutView* view = nullptr;
    QComboBox* zoomBox = nullptr;
    LayoutPropertiesPanel* propertiesPanel = nullptr;
    QListWidget* warningsList = nullptr;
    QListWidget* pageList = nullptr;
    LayoutRuler* horizontalRuler = nullptr;
    LayoutRuler* verticalRuler = nullptr;
    QWidget* rulerCorner = nullptr;
    int currentPageIndex = 0;
    std::vector<PrintLayout> undoStack;
    std::vector<PrintLayout> redoStack;
    std::size_t historyBudget = defaultHistoryBudget;
    std::int64_t lastPushTime = 0;
    // A coalescing push may join the last snapshot (cleared by undo and redo).
    bool joinOpen = false;
    QAction* undoAction = nullptr;
    QAction* redoAction = nullptr;
    bool fitOnFirstShow = true;
    Clock clock;
};

// The editor's action icons, drawn at 24, 48 and 72 pixels.
QIcon paintIcon(const QString& key, const QPalette& palette);

} // namespace printlayout
