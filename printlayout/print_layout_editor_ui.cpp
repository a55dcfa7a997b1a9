// The editor window's widgets: page view with rulers, the Properties, Warnings
// and Pages docks, menus, tool bars, the zoom box and the status bar hint.
#include "layout_page_view.h"
#include "layout_properties_panel.h"
#include "print_layout_editor.h"

#include <QAction>
#include <QComboBox>
#include <QDockWidget>
#include <QGridLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace printlayout {

// Puts the editor window together and ties each widget's signals to the editor's own methods.
// Control enters at buildUi, which creates the scene, the view and the rulers around it, then
// calls buildDocks and buildMenus. The menus create the QAction objects and the tool bars at the
// end of buildMenus reuse them, so enabled state, check marks and icons stay in step in both
// places. Widgets that later code needs, such as pageList, undoAction and zoomBox, are kept in
// fields, while the rest are reached only through their Qt parents. An action's shortcut must be
// set before decorateAction runs, because its text is copied into the tool tip.
void PrintLayoutEditor::decorateAction(QAction* action, const char* iconKey, const QString& tip)
{
    action->setIcon(paintIcon(QLatin1String(iconKey), palette()));
    QString toolTip = tip;
    // Returns only the first shortcut of an action that has several. With Ctrl+E set, the tip
    // "Export page" becomes "Export page (Ctrl+E)", or the symbol form on macOS; with none set,
    // the tip stays as passed.
    const QKeySequence shortcut = action->shortcut();
    if (!shortcut.isEmpty())
        toolTip += QStringLiteral(" (%1)").arg(shortcut.toString(QKeySequence::NativeText));
    action->setToolTip(toolTip);
    action->setStatusTip(tip);
}

// Creates one Arrange menu entry and also appends it to the caller's list. buildMenus later hands
// that list to the tool bar, so the order of calls is also the order of the buttons.
QAction* PrintLayoutEditor::addArrangeAction(QMenu* menu, const QString& text, const char* iconKey,
                                             const QString& tip, std::function<void()> operation,
                                             QList<QAction*>& list)
{
    QAction* action = menu->addAction(text);
    // The lambda holds its own copy of the operation, which therefore outlives this call, and it
    // drops the checked flag that triggered carries.
    connect(action, &QAction::triggered, this, [operation] { operation(); });
    decorateAction(action, iconKey, tip);
    list.append(action);
    return action;
}

// Fills the right side with Properties and then Warnings, and the left side with Pages. The local
// helpers capture by reference where they are used only during this call; handlers that run later
// capture by value.
void PrintLayoutEditor::buildDocks()
{
    auto dock = [this](const QString& title, const char* name, QWidget* widget, Qt::DockWidgetArea area) {
        auto* d = new QDockWidget(title, this);
        // QMainWindow's saveState and restoreState match docks by object name, so these names must
        // stay unique and unchanged for a stored arrangement to be found again.
        d->setObjectName(QLatin1String(name));
        // DockWidgetClosable is left out, so the user can move or float a dock but gets no close
        // button, and the menus built here need no entry to bring one back.
        d->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
        d->setWidget(widget);
        addDockWidget(area, d);
        return d;
    };

    propertiesPanel = new LayoutPropertiesPanel(this);
    connect(propertiesPanel, &LayoutPropertiesPanel::elementEdited, this, &PrintLayoutEditor::onPanelEdited);
    // Undo hangs on this signal and not on elementEdited. The panel has to emit it before it
    // alters the element if the recorded state is to be the old one.
    connect(propertiesPanel, &LayoutPropertiesPanel::elementAboutToChange, this, [this] { pushUndo(true); });
    dock(tr("Properties"), "layoutPropsDock", propertiesPanel, Qt::RightDockWidgetArea);

    warningsList = new QListWidget(this);
    warningsList->setSelectionMode(QAbstractItemView::NoSelection);
    dock(tr("Warnings"), "layoutIssuesDock", warningsList, Qt::RightDockWidgetArea);

    auto* pages = new QWidget(this);
    auto* box = new QVBoxLayout(pages);
    box->setContentsMargins(4, 4, 4, 4);
    pageList = new QListWidget(pages);
    // These triggers work only on items that carry the ItemIsEditable flag, which a
    // QListWidgetItem lacks by default, so whatever fills the list has to set it for renaming in
    // place.
    pageList->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    // Also fires when code changes the current row, with -1 when no row is current. The lambda
    // drops the row number, so the handler has to look it up itself.
    connect(pageList, &QListWidget::currentRowChanged, this, [this] { onPageSelectionChanged(); });
    // itemChanged reports changes made by code as well as a finished edit by the user, so setting
    // the text or flags of an item already in the list reaches onPageRenamed unless signals are
    // blocked.
    connect(pageList, &QListWidget::itemChanged, this, &PrintLayoutEditor::onPageRenamed);
    // Stretch 1 here against 0 for the button grid gives the page list all the spare height of the
    // dock.
    box->addWidget(pageList, 1);
    auto* grid = new QGridLayout;
    // Makes a push button in the given grid cell and returns it, so that the connection can be
    // made in the same statement. An empty tip leaves the button without a tool tip.
    auto button = [&](const QString& text, const QString& tip, int row, int column) {
        auto* b = new QPushButton(text, pages);
        if (!tip.isEmpty())
            b->setToolTip(tip);
        grid->addWidget(b, row, column);
        return b;
    };
    // The lambda supplies the page kind: 0 for a blank page, 1 for a traces page, the same codes
    // the Page menu uses. Connected directly, addPage would be offered the button's checked flag
    // instead.
    connect(button(tr("+ Page"), tr("Add a new blank page"), 0, 0), &QPushButton::clicked, this,
            [this] { addPage(0); });
    connect(button(tr("+ Traces"), tr("Add a page that replicates one shot per page"), 0, 1),
            &QPushButton::clicked, this, [this] { addPage(1); });
    connect(button(tr("Duplicate"), tr("Duplicate the current page"), 1, 0), &QPushButton::clicked, this,
            &PrintLayoutEditor::duplicatePage);
    connect(button(tr("Delete"), QString(), 1, 1), &QPushButton::clicked, this, &PrintLayoutEditor::deletePage);
    // Adds an arrow button in the third grid row. The delta is captured by value because the click
    // comes long after this helper has returned: -1 is the up arrow, +1 the down arrow.
    auto arrow = [&](Qt::ArrowType type, int column, int delta) {
        auto* b = new QToolButton(pages);
        b->setArrowType(type);
        grid->addWidget(b, 2, column);
        connect(b, &QToolButton::clicked, this, [this, delta] { movePage(delta); });
    };
    arrow(Qt::UpArrow, 0, -1);
    arrow(Qt::DownArrow, 1, +1);
    // The grid was created without a parent; this call makes it part of the box layout, which then
    // owns it.
    box->addLayout(grid, 0);
    dock(tr("Pages"), "layoutPagesDock", pages, Qt::LeftDockWidgetArea);
}

// The order matters: the view is built on the scene, and both rulers take the view, so each must
// exist before the next is created.
void PrintLayoutEditor::buildUi()
{
    pageScene = new PageScene(this);
    view = new LayoutView(pageScene, this, this);

    auto* central = new QWidget(this);
    auto* grid = new QGridLayout(central);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    rulerCorner = new QWidget(central);
    // A square as wide as the rulers are thick fills the cell where they meet, so that each ruler
    // starts level with the edge of the view.
    rulerCorner->setFixedSize(LayoutRuler::thickness, LayoutRuler::thickness);
    // A plain QWidget does not fill itself with its palette's Window colour unless this is on;
    // without it the grey set below would not show.
    rulerCorner->setAutoFillBackground(true);
    QPalette cornerPalette = rulerCorner->palette();
    cornerPalette.setColor(QPalette::Window, QColor(235, 235, 235, 255));
    rulerCorner->setPalette(cornerPalette);
    horizontalRuler = new LayoutRuler(0, view, central);
    verticalRuler = new LayoutRuler(1, view, central);
    grid->addWidget(rulerCorner, 0, 0);
    // The horizontal ruler shares the view's column and the vertical one shares its row, so the
    // layout keeps their lengths equal to the view's width and height as the window is resized.
    grid->addWidget(horizontalRuler, 0, 1);
    grid->addWidget(verticalRuler, 1, 0);
    grid->addWidget(view, 1, 1);
    setCentralWidget(central);

    connect(pageScene, &QGraphicsScene::selectionChanged, this, &PrintLayoutEditor::onSelectionChanged);
    buildDocks();
    buildMenus();
    // Without a timeout the hint stays until another message replaces it, which the status tip of
    // a hovered action does.
    statusBar()->showMessage(tr("Drag to move, use the handles to resize; Ctrl+wheel or pinch zooms; "
                                "Space+drag or middle button pans. Data elements refresh from the current "
                                "project."));
}

// Builds the menus first and the tool bars last in one method, because most of the actions are
// held only in local variables that the tool bars pick up at the end.
void PrintLayoutEditor::buildMenus()
{
    // The slot parameter is auto so that it accepts member pointers of different classes, such as
    // those of PrintLayoutEditor and QWidget::close. The action is returned for a shortcut and
    // decoration to be added.
    auto plain = [this](QMenu* menu, const QString& text, auto slot) {
        QAction* a = menu->addAction(text);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };

    // File
    QMenu* file = menuBar()->addMenu(tr("&File"));
    QAction* exportAction = plain(file, tr("&Export page..."), &PrintLayoutEditor::exportLayout);
    exportAction->setShortcut(QKeySequence(QStringLiteral("Ctrl+E")));
    decorateAction(exportAction, "export", tr("Export page"));
    file->addSeparator();
    // close() sends the window a close event, so this entry takes the same path as the title bar's
    // close button.
    plain(file, tr("&Close"), &QWidget::close);

    // Insert
    struct Kind {
        // One insertable element: the type number passed to elementTypeName and addElement, the
        // icon key, and whether its button goes on the data or the annotation tool bar.
        int type;
        const char* key;
        bool data;
    };
    // Row order, not type number, sets the order in the menu and on the tool bars: type 10 comes
    // second in the menu and second on the data bar. The numbers must agree with those
    // elementTypeName and addElement expect.
    static const Kind kinds[] = {{0, "tomography", true}, {10, "profile", true}, {1, "dromochrone", true},
                                 {11, "traveltimes", true}, {2, "traces", true}, {3, "colorbar", true},
                                 {8, "legend", true},      {9, "geometry", true}, {5, "text", false},
                                 {4, "titleblock", false}, {6, "image", false},  {7, "shape", false}};
    QMenu* insert = menuBar()->addMenu(tr("&Insert"));
    QList<QAction*> dataActions, annotationActions;
    for (const Kind& k : kinds) {
        const QString name = elementTypeName(k.type);
        QAction* a = insert->addAction(name);
        // Copied into a local so that the lambda can capture the number by value.
        const int type = k.type;
        connect(a, &QAction::triggered, this, [this, type] { addElement(type); });
        decorateAction(a, k.key, tr("Insert: %1").arg(name));
        (k.data ? dataActions : annotationActions).append(a);
    }

    // Edit
    QMenu* edit = menuBar()->addMenu(tr("&Edit"));
    undoAction = plain(edit, tr("&Undo"), &PrintLayoutEditor::undo);
    undoAction->setShortcut(QKeySequence::Undo);
    decorateAction(undoAction, "undo", tr("Undo"));
    // Undo and redo start disabled; both actions are fields so that other methods can switch them,
    // and their tool bar buttons follow.
    undoAction->setEnabled(false);
    redoAction = plain(edit, tr("&Redo"), &PrintLayoutEditor::redo);
    // Ctrl+Y is accepted besides the platform's own redo key. The tool tip names only the first
    // entry of the list.
    redoAction->setShortcuts({QKeySequence(QKeySequence::Redo), QKeySequence(QStringLiteral("Ctrl+Y"))});
    decorateAction(redoAction, "redo", tr("Redo"));
    redoAction->setEnabled(false);
    edit->addSeparator();
    QAction* duplicate = plain(edit, tr("D&uplicate element"), &PrintLayoutEditor::duplicateSelected);
    duplicate->setShortcut(QKeySequence(QStringLiteral("Ctrl+D")));
    decorateAction(duplicate, "duplicate", tr("Duplicate element"));
    QAction* remove = plain(edit, tr("&Delete element"), &PrintLayoutEditor::deleteSelected);
    remove->setShortcuts({QKeySequence(QKeySequence::Delete), QKeySequence(Qt::Key_Backspace)});
    decorateAction(remove, "delete", tr("Delete element"));
    QAction* selectEverything = plain(edit, tr("Select &all"), &PrintLayoutEditor::selectAll);
    selectEverything->setShortcut(QKeySequence::SelectAll);
    decorateAction(selectEverything, "select", tr("Select all"));
    edit->addSeparator();
    QAction* forward = plain(edit, tr("Bring &forward"), &PrintLayoutEditor::bringForward);
    decorateAction(forward, "forward", tr("Bring forward"));
    QAction* backward = plain(edit, tr("Send &backward"), &PrintLayoutEditor::sendBackward);
    decorateAction(backward, "backward", tr("Send backward"));

    // Arrange
    QMenu* arrange = menuBar()->addMenu(tr("&Arrange"));
    // Filled through addArrangeAction as the entries are made. Menu separators are not recorded,
    // so the tool bar adds its own between the two groups.
    QList<QAction*> alignActions, distributeActions;
    // Modes 0 to 2 are left, centre and right; 3 to 5 are top, centre and bottom. They must match
    // what alignSelection expects.
    auto align = [&](const QString& text, const char* key, const QString& tip, int mode) {
        addArrangeAction(arrange, text, key, tip, [this, mode] { alignSelection(mode); }, alignActions);
    };
    align(tr("Align &left"), "alignl", tr("Align left"), 0);
    align(tr("Align &horizontal center"), "alignch", tr("Align horizontal center"), 1);
    align(tr("Align &right"), "alignr", tr("Align right"), 2);
    arrange->addSeparator();
    align(tr("Align &top"), "alignt", tr("Align top"), 3);
    align(tr("Align &vertical center"), "aligncv", tr("Align vertical center"), 4);
    align(tr("Align &bottom"), "alignb", tr("Align bottom"), 5);
    arrange->addSeparator();
    addArrangeAction(arrange, tr("Distribute hori&zontally"), "disth", tr("Distribute horizontally (3+ elements)"),
                     [this] { distributeSelection(true); }, distributeActions);
    addArrangeAction(arrange, tr("Distribute verti&cally"), "distv", tr("Distribute vertically (3+ elements)"),
                     [this] { distributeSelection(false); }, distributeActions);
    arrange->addSeparator();
    // The two flags choose width and height, and both are set for size. These three entries are
    // not added to a list, so they appear in the menu only.
    connect(arrange->addAction(tr("Match &width")), &QAction::triggered, this, [this] { matchSize(true, false); });
    connect(arrange->addAction(tr("Match hei&ght")), &QAction::triggered, this, [this] { matchSize(false, true); });
    connect(arrange->addAction(tr("Match &size")), &QAction::triggered, this, [this] { matchSize(true, true); });

    // Page
    QMenu* pageMenu = menuBar()->addMenu(tr("&Page"));
    QAction* setup = plain(pageMenu, tr("Page &setup..."), &PrintLayoutEditor::pageSetup);
    decorateAction(setup, "pagesetup", tr("Page setup (size, orientation, margins)"));
    pageMenu->addSeparator();
    QAction* addNormal = pageMenu->addAction(tr("&Add page"));
    connect(addNormal, &QAction::triggered, this, [this] { addPage(0); });
    decorateAction(addNormal, "pageadd", tr("Add page"));
    QAction* addTraces = pageMenu->addAction(tr("Add &traces page (one shot per page)"));
    connect(addTraces, &QAction::triggered, this, [this] { addPage(1); });
    decorateAction(addTraces, "pagetraces", tr("Add traces page (one shot per page)"));
    QAction* dupPage = plain(pageMenu, tr("D&uplicate page"), &PrintLayoutEditor::duplicatePage);
    decorateAction(dupPage, "pagedup", tr("Duplicate page"));
    QAction* rename = plain(pageMenu, tr("&Rename page..."), &PrintLayoutEditor::renamePage);
    decorateAction(rename, "pagerename", tr("Rename page"));
    QAction* delPage = plain(pageMenu, tr("&Delete page"), &PrintLayoutEditor::deletePage);
    decorateAction(delPage, "pagedel", tr("Delete page"));

    // View
    QMenu* viewMenu = menuBar()->addMenu(tr("&View"));
    QAction* in = plain(viewMenu, tr("Zoom &in"), &PrintLayoutEditor::zoomIn);
    in->setShortcut(QKeySequence::ZoomIn);
    decorateAction(in, "zoomin", tr("Zoom in (Ctrl+wheel / pinch)"));
    QAction* out = plain(viewMenu, tr("Zoom &out"), &PrintLayoutEditor::zoomOut);
    out->setShortcut(QKeySequence::ZoomOut);
    decorateAction(out, "zoomout", tr("Zoom out"));
    QAction* fitPage = plain(viewMenu, tr("&Fit page"), &PrintLayoutEditor::zoomFitPage);
    fitPage->setShortcut(QKeySequence(QStringLiteral("Ctrl+0")));
    decorateAction(fitPage, "fitpage", tr("Fit whole page in the window"));
    QAction* fitWidth = plain(viewMenu, tr("Fit &width"), &PrintLayoutEditor::zoomFitWidth);
    fitWidth->setShortcut(QKeySequence(QStringLiteral("Ctrl+2")));
    decorateAction(fitWidth, "fitwidth", tr("Fit page width"));
    QAction* toSelection = plain(viewMenu, tr("Zoom to &selection"), &PrintLayoutEditor::zoomSelection);
    toSelection->setShortcut(QKeySequence(QStringLiteral("Ctrl+3")));
    decorateAction(toSelection, "zoomsel", tr("Zoom to the selected elements"));
    QAction* actual = plain(viewMenu, tr("&Actual size (100%)"), &PrintLayoutEditor::zoomActual);
    actual->setShortcut(QKeySequence(QStringLiteral("Ctrl+1")));
    decorateAction(actual, "actual", tr("Actual size (100%, real paper size on screen)"));
    viewMenu->addSeparator();
    QAction* pan = viewMenu->addAction(tr("&Pan tool (Space / middle button)"));
    pan->setCheckable(true);
    // A bare letter as a window shortcut: a line edit with the focus claims the key first, so an
    // "h" typed into the zoom box remains text.
    pan->setShortcut(QKeySequence(Qt::Key_H));
    // toggled follows every change of the check state, including setChecked from code, so the hand
    // tool cannot drift from the check mark that way.
    connect(pan, &QAction::toggled, this, &PrintLayoutEditor::setHandTool);
    decorateAction(pan, "pan", tr("Pan tool: drag to move the view (or hold Space / middle button)"));
    viewMenu->addSeparator();
    QAction* rulers = viewMenu->addAction(tr("Show &rulers"));
    rulers->setCheckable(true);
    // Matches the rulers that buildUi has just laid out.
    rulers->setChecked(true);
    // Unlike toggled, triggered does not fire on setChecked, so only activating the action runs
    // toggleRulers.
    connect(rulers, &QAction::triggered, this, &PrintLayoutEditor::toggleRulers);
    decorateAction(rulers, "rulers", tr("Show / hide rulers"));

    // Templates
    QMenu* templates = menuBar()->addMenu(tr("&Templates"));
    plain(templates, tr("&Save as template..."), &PrintLayoutEditor::saveAsTemplate);
    plain(templates, tr("&Manage templates..."), &PrintLayoutEditor::manageTemplates);

    // Zoom box
    zoomBox = new QComboBox(this);
    zoomBox->setEditable(true);
    // Typed percentages are applied but not added to the list, which keeps the fixed levels and
    // the two fit entries.
    zoomBox->setInsertPolicy(QComboBox::NoInsert);
    zoomBox->setFixedWidth(84);
    zoomBox->setToolTip(tr("Zoom level: pick one or type a percentage"));
    for (const char* level : {"25%", "50%", "75%", "100%", "150%", "200%", "400%", "800%"})
        zoomBox->addItem(QLatin1String(level));
    // The fit entries are translated and the handlers pass on the displayed text, so applyZoomText
    // receives them in the user's language.
    zoomBox->addItem(tr("Fit page"));
    zoomBox->addItem(tr("Fit width"));
    // activated fires only when the user picks an entry, even the current one again, so setting
    // the box's text from code does not trigger another zoom.
    connect(zoomBox, &QComboBox::activated, this, [this] { applyZoomText(zoomBox->currentText()); });
    // Covers typed values that match no entry, such as 130%. The line edit exists only because the
    // box was made editable above.
    connect(zoomBox->lineEdit(), &QLineEdit::returnPressed, this, [this] { applyZoomText(zoomBox->currentText()); });

    // Tool bars
    auto toolBar = [this](const QString& title, const char* name) {
        QToolBar* bar = addToolBar(title);
        bar->setObjectName(QLatin1String(name));
        bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
        bar->setIconSize(QSize(22, 22));
        return bar;
    };
    // The doubled ampersand shows as a single one; alone it would mark a mnemonic.
    QToolBar* editBar = toolBar(tr("File && Edit"), "layoutToolbarEdit");
    editBar->addAction(exportAction);
    editBar->addSeparator();
    editBar->addActions({undoAction, redoAction});
    editBar->addSeparator();
    editBar->addActions({duplicate, remove});
    editBar->addSeparator();
    editBar->addActions({forward, backward});
    QToolBar* pagesBar = toolBar(tr("Pages"), "layoutToolbarPages");
    pagesBar->addAction(setup);
    pagesBar->addSeparator();
    pagesBar->addActions({addNormal, addTraces, dupPage, rename, delPage});
    QToolBar* viewBar = toolBar(tr("View"), "layoutToolbarView");
    viewBar->addAction(pan);
    viewBar->addSeparator();
    viewBar->addAction(out);
    viewBar->addWidget(zoomBox);
    viewBar->addAction(in);
    viewBar->addSeparator();
    viewBar->addActions({fitPage, fitWidth, actual, toSelection});
    viewBar->addSeparator();
    viewBar->addAction(rulers);
    // Bars added after this start on a new row, so it has to come before the insert and arrange
    // bars are created.
    addToolBarBreak();
    toolBar(tr("Insert data"), "layoutToolbarInsertData")->addActions(dataActions);
    toolBar(tr("Insert annotations"), "layoutToolbarInsertAnnotations")->addActions(annotationActions);
    QToolBar* arrangeBar = toolBar(tr("Arrange"), "layoutToolbarArrange");
    arrangeBar->addActions(alignActions);
    arrangeBar->addSeparator();
    arrangeBar->addActions(distributeActions);
}

} // namespace printlayout
