// Editor window: actions, shortcuts, tool tips, icons, tool bars, zoom and rulers.
#include "editor_fixture.h"

#include <QAction>
#include <QComboBox>
#include <QDockWidget>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPixmap>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QWheelEvent>

#include <cmath>

using namespace printlayout;
using editortest::EditorTest;
using editortest::makeElement;

namespace {

// Searches all descendants of the window and returns the first action whose text matches exactly,
// mnemonic ampersand included: "&Undo" is found, "Undo" is not. Gives nullptr when nothing
// matches, so check the result before using it.
QAction* actionNamed(QWidget* window, const QString& text)
{
    for (QAction* a : window->findChildren<QAction*>())
        if (a->text() == text)
            return a;
    return nullptr;
}

// Scene units are millimetres and an inch is 25.4 mm, so at 96 dpi this is about 3.78 pixels per
// mm.
double pixelsPerMmAt100(const LayoutView* view) { return view->logicalDpiX() / 25.4; }

} // namespace

TEST_F(EditorTest, ShortcutsAndToolTips)
{
    struct Case {
        const char* text;
        QList<QKeySequence> shortcuts;
        QString toolTip;
    };
    // Shortcuts are spelled differently on each platform, so the expected tool tips are built with
    // the same native text instead of fixed strings.
    auto native = [](const QKeySequence& k) { return k.toString(QKeySequence::NativeText); };
    const QKeySequence redoKey(QKeySequence::Redo);
    const QKeySequence deleteKey(QKeySequence::Delete);
    const QKeySequence undoKey(QKeySequence::Undo);
    // The text and the tool tip are checked separately because they may differ. Where an action
    // has two shortcuts, as Redo does, the tool tip names only the first, while the shortcut list
    // must hold both in this order.
    const Case cases[] = {
        {"&Export page...", {QKeySequence(QStringLiteral("Ctrl+E"))}, "Export page (" + native(QKeySequence("Ctrl+E")) + ")"},
        {"&Undo", {undoKey}, "Undo (" + native(undoKey) + ")"},
        {"&Redo", {redoKey, QKeySequence(QStringLiteral("Ctrl+Y"))}, "Redo (" + native(redoKey) + ")"},
        {"&Delete element", {deleteKey, QKeySequence(Qt::Key_Backspace)}, "Delete element (" + native(deleteKey) + ")"},
        {"D&uplicate element", {QKeySequence(QStringLiteral("Ctrl+D"))}, "Duplicate element (" + native(QKeySequence("Ctrl+D")) + ")"},
        {"&Fit page", {QKeySequence(QStringLiteral("Ctrl+0"))}, "Fit whole page in the window (" + native(QKeySequence("Ctrl+0")) + ")"},
        {"&Actual size (100%)", {QKeySequence(QStringLiteral("Ctrl+1"))},
         "Actual size (100%, real paper size on screen) (" + native(QKeySequence("Ctrl+1")) + ")"},
        {"&Pan tool (Space / middle button)", {QKeySequence(Qt::Key_H)},
         "Pan tool: drag to move the view (or hold Space / middle button) (H)"},
        {"Tomographic profile", {}, "Insert: Tomographic profile"},
        {"Distribute hori&zontally", {}, "Distribute horizontally (3+ elements)"},
        {"Bring &forward", {}, "Bring forward"},
    };
    for (const Case& c : cases) {
        QAction* a = actionNamed(editor.get(), QString::fromUtf8(c.text));
        ASSERT_NE(a, nullptr) << c.text;
        EXPECT_EQ(a->shortcuts(), c.shortcuts) << c.text;
        EXPECT_EQ(a->toolTip(), c.toolTip) << c.text;
        // Cuts at the last " (" only, so "Actual size (100%, real paper size on screen) (Ctrl+1)"
        // keeps its first bracket. Entries without a shortcut must skip the cut, or "Distribute
        // horizontally (3+ elements)" would lose part of its own text.
        const QString status = c.shortcuts.isEmpty() ? c.toolTip : c.toolTip.left(c.toolTip.lastIndexOf(" ("));
        EXPECT_EQ(a->statusTip(), status) << "status tips carry no shortcut: " << c.text;
    }
    for (const char* plain : {"&Close", "Match &width", "&Save as template..."}) {
        QAction* a = actionNamed(editor.get(), QString::fromUtf8(plain));
        ASSERT_NE(a, nullptr) << plain;
        EXPECT_TRUE(a->icon().isNull()) << plain;
        EXPECT_TRUE(a->statusTip().isEmpty()) << plain;
    }
}

TEST_F(EditorTest, MenusToolBarsAndDocks)
{
    QStringList menus;
    for (QAction* a : editor->menuBar()->actions())
        menus << a->text();
    // Compares the order as well as the names, so moving a menu means changing this list.
    EXPECT_EQ(menus, QStringList({"&File", "&Insert", "&Edit", "&Arrange", "&Page", "&View", "&Templates"}));
    struct Bar {
        const char* name;
        int actions;
    };
    // QToolBar::actions() also returns separators and the actions that stand for embedded widgets,
    // so these counts can be higher than the number of buttons. Adding a separator changes them
    // too.
    for (const Bar& b : {Bar{"layoutToolbarEdit", 10}, Bar{"layoutToolbarPages", 7}, Bar{"layoutToolbarView", 12},
                         Bar{"layoutToolbarInsertData", 8}, Bar{"layoutToolbarInsertAnnotations", 4},
                         Bar{"layoutToolbarArrange", 9}}) {
        // Tool bars and docks are found by object name, not by title; renaming the object makes
        // the lookup return nullptr.
        auto* bar = editor->findChild<QToolBar*>(QLatin1String(b.name));
        ASSERT_NE(bar, nullptr) << b.name;
        EXPECT_EQ(bar->actions().size(), b.actions) << b.name;
        EXPECT_EQ(bar->iconSize(), QSize(22, 22));
    }
    for (const char* name : {"layoutPropsDock", "layoutIssuesDock", "layoutPagesDock"}) {
        auto* dock = editor->findChild<QDockWidget*>(QLatin1String(name));
        ASSERT_NE(dock, nullptr) << name;
        EXPECT_FALSE(dock->features() & QDockWidget::DockWidgetClosable) << name;
        EXPECT_TRUE(dock->features() & QDockWidget::DockWidgetFloatable) << name;
    }
}

TEST_F(EditorTest, EveryIconHasThreeSharpSizes)
{
    const char* keys[] = {"export", "undo", "redo", "duplicate", "delete", "select", "forward", "backward",
                          "pagesetup", "pageadd", "pagedel", "pagetraces", "pagedup", "pagerename", "pan",
                          "zoomin", "zoomout", "fitpage", "fitwidth", "actual", "zoomsel", "rulers", "alignl",
                          "alignch", "alignr", "alignt", "aligncv", "alignb", "disth", "distv", "tomography",
                          "profile", "dromochrone", "traveltimes", "traces", "colorbar", "legend", "geometry",
                          "text", "titleblock", "image", "shape", "", "nonsense", "alignxyz"};
    // Fixed colours keep the pictures independent of the desktop theme the tests run under.
    QPalette palette;
    palette.setColor(QPalette::WindowText, Qt::black);
    palette.setColor(QPalette::Base, Qt::white);
    for (const char* key : keys) {
        const QIcon icon = paintIcon(QLatin1String(key), palette);
        const QList<QSize> sizes = icon.availableSizes();
        // The sizes are one, two and three times 24 pixels, so high-density screens get a drawn
        // picture instead of an enlarged one.
        EXPECT_EQ(sizes, QList<QSize>({QSize(24, 24), QSize(48, 48), QSize(72, 72)})) << key;
        const QImage image = icon.pixmap(QSize(72, 72)).toImage();
        // Counts pixels that are not fully transparent. Of the 5184 in a 72 by 72 picture more
        // than 30 must be painted, which catches a key that yields a blank icon.
        int inked = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                inked += image.pixelColor(x, y).alpha() > 0;
        EXPECT_GT(inked, 30) << "drawn: " << key;
    }
    // Unknown keys fall back to the square, "align..." and "dist..." to the distribute picture.
    auto pixels = [&](const char* key) { return paintIcon(QLatin1String(key), palette).pixmap(24, 24).toImage(); };
    EXPECT_EQ(pixels(""), pixels("whatever"));
    EXPECT_EQ(pixels("alignxyz"), pixels("distv"));
    // Shows that the two distribute pictures differ, so the match above really identifies the
    // "distv" one.
    EXPECT_NE(pixels("disth"), pixels("distv"));
    // A dark palette gives light outlines and dark paper; colour fills stay.
    QPalette dark;
    dark.setColor(QPalette::WindowText, Qt::white);
    dark.setColor(QPalette::Base, Qt::black);
    const QImage sheet = paintIcon(QStringLiteral("pagesetup"), dark).pixmap(24, 24).toImage();
    EXPECT_EQ(sheet.pixelColor(12, 12), QColor(Qt::black)) << "paper";
    // Lightness runs from 0 to 255; asking only for the brighter half leaves room for antialiased
    // edges.
    EXPECT_GT(sheet.pixelColor(5, 12).lightness(), 128) << "outline";
    const QImage bars = paintIcon(QStringLiteral("alignl"), dark).pixmap(24, 24).toImage();
    EXPECT_EQ(bars.pixelColor(12, 8), QColor(40, 110, 200));
}

TEST_F(EditorTest, UndoRedoEnablingFollowsTheStacks)
{
    bind();
    QAction* undoAction = editor->undoCommand();
    QAction* redoAction = editor->redoCommand();
    editor->addElement(ElementText);
    EXPECT_TRUE(undoAction->isEnabled());
    EXPECT_FALSE(redoAction->isEnabled());
    // Undo and redo go through the actions rather than the editor's methods, so this covers their
    // connections as well as their enabled state.
    undoAction->trigger();
    EXPECT_FALSE(undoAction->isEnabled());
    EXPECT_TRUE(redoAction->isEnabled());
    redoAction->trigger();
    EXPECT_TRUE(undoAction->isEnabled());
    EXPECT_FALSE(redoAction->isEnabled());
    // The redo must bring back exactly one element, neither losing it nor adding a second.
    EXPECT_EQ(layout.pages[0].elements.size(), 1u);
}

TEST_F(EditorTest, ZoomIsClampedAndFollowsTheCommands)
{
    bind();
    editor->show();
    LayoutView* view = editor->pageView();
    editor->zoomActual();
    EXPECT_NEAR(view->zoomPercent(), 100.0, 1e-6);
    EXPECT_NEAR(view->transform().m11(), pixelsPerMmAt100(view), 1e-9);
    editor->zoomIn();
    EXPECT_NEAR(view->zoomPercent(), 125.0, 1e-6);
    EXPECT_EQ(editor->zoomSelector()->currentText(), QStringLiteral("125%"));
    // Zooming out divides by the same 1.25 that zooming in multiplies by, so the pair returns to
    // 100%. Taking off 25% instead would end at 93.75%.
    editor->zoomOut();
    EXPECT_NEAR(view->zoomPercent(), 100.0, 1e-6);
    // 100% times 1000 stops at the upper limit of 1600%, and 1600% times 1e-6 would be 0.0016% but
    // stops at the lower limit of 5%.
    view->zoomBy(1000.0, false);
    EXPECT_NEAR(view->zoomPercent(), 1600.0, 1e-6);
    view->zoomBy(1e-6, false);
    EXPECT_NEAR(view->zoomPercent(), 5.0, 1e-6);

    struct Typed {
        const char* text;
        double percent;
    };
    // The order of the rows matters, because rejected text leaves the zoom as it was. The first
    // row expects the 5% left by the clamp above, and "abc", "0" and "-20" expect the 250% set
    // before them. A number that is too large is clamped, not rejected.
    for (const Typed& t : {Typed{" 2 50 %", 5.0}, Typed{"250 %", 250.0}, Typed{"abc", 250.0}, Typed{"0", 250.0},
                           Typed{"-20", 250.0}, Typed{"99999", 1600.0}, Typed{"150", 150.0}}) {
        editor->applyZoomText(QString::fromUtf8(t.text));
        EXPECT_NEAR(view->zoomPercent(), t.percent, 1e-6) << t.text;
        // The box shows the zoom in force even after rejected input, so "abc" is replaced by
        // "250%".
        EXPECT_EQ(editor->zoomSelector()->currentText(), QStringLiteral("%1%").arg(std::lround(t.percent)));
    }
    EXPECT_EQ(editor->zoomSelector()->count(), 10) << "typed texts never become entries";

    // Nothing is selected at this point, so the command reports that in the status bar.
    editor->zoomSelection();
    EXPECT_EQ(editor->statusBar()->currentMessage(), QStringLiteral("Select an element to zoom to it."));
}

TEST_F(EditorTest, ZoomBoxEntriesAndTypingApply)
{
    bind();
    editor->show();
    QComboBox* box = editor->zoomSelector();
    box->setCurrentIndex(box->findText(QStringLiteral("Fit width")));
    // QComboBox emits activated only for a choice made by the user, not for setCurrentIndex, so
    // the test emits it by hand.
    emit box->activated(box->currentIndex());
    const double fitted = editor->pageView()->zoomPercent();
    const int viewportWidth = editor->pageView()->viewport()->width();
    // The view keeps 2 px free on each side of a fitted rectangle.
    EXPECT_NEAR(fitted / 100.0 * pixelsPerMmAt100(editor->pageView()) * 317.0, viewportWidth - 4, 1.0)
        << "page width plus 10 mm each side fills the viewport";
    // Moves the zoom away from the fitted value; without this the second pick would pass even if
    // it did nothing.
    editor->zoomIn();
    box->setCurrentIndex(box->findText(QStringLiteral("Fit width")));
    emit box->activated(box->currentIndex());
    EXPECT_NEAR(editor->pageView()->zoomPercent(), fitted, 1e-6) << "picking it again fits again";

    box->lineEdit()->setText(QStringLiteral("150"));
    QTest::keyClick(box->lineEdit(), Qt::Key_Return);
    EXPECT_NEAR(editor->pageView()->zoomPercent(), 150.0, 1e-6);
    // An editable QComboBox by default appends typed text as a new entry on Return, so an
    // unchanged count shows that this does not happen here.
    EXPECT_EQ(box->count(), 10);
}

TEST_F(EditorTest, WheelAndKeyboardZoom)
{
    bind();
    editor->show();
    LayoutView* view = editor->pageView();
    editor->zoomActual();
    // The wheel event is placed at the centre of the viewport, in viewport coordinates.
    const QPointF at(view->viewport()->width() / 2.0, view->viewport()->height() / 2.0);
    QWheelEvent ctrlWheel(at, view->viewport()->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
                          Qt::ControlModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(view->viewport(), &ctrlWheel);
    // An angle delta of 120 is one notch of a common mouse wheel. The factor is 1.0015 to the
    // power of the delta, so one notch takes 100% to about 119.7%.
    EXPECT_NEAR(view->zoomPercent(), 100.0 * std::pow(1.0015, 120), 1e-6);

    editor->zoomActual();
    QAction* zoomInAction = actionNamed(editor.get(), QStringLiteral("Zoom &in"));
    ASSERT_NE(zoomInAction, nullptr);
    EXPECT_EQ(zoomInAction->shortcut(), QKeySequence(QKeySequence::ZoomIn));
    editor->activateWindow();
    // Shortcuts are matched against the active window, so the key presses below would have no
    // effect before the window is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(editor.get()));
    view->setFocus();
    QTest::keySequence(editor.get(), QKeySequence(QKeySequence::ZoomIn));
    EXPECT_NEAR(view->zoomPercent(), 125.0, 1e-6) << "the standard zoom-in key";
    QTest::keySequence(editor.get(), QKeySequence(QStringLiteral("Ctrl+1")));
    EXPECT_NEAR(view->zoomPercent(), 100.0, 1e-6) << "Ctrl+1: actual size";
    QAction* pan = actionNamed(editor.get(), QStringLiteral("&Pan tool (Space / middle button)"));
    QTest::keyClick(editor.get(), Qt::Key_H);
    EXPECT_TRUE(pan->isChecked());
    EXPECT_TRUE(view->handToolOn()) << "H toggles the pan tool";
    QTest::keyClick(editor.get(), Qt::Key_H);
    EXPECT_FALSE(view->handToolOn());

    // Arrow keys nudge the selection through the view.
    editor->addElement(ElementShape);
    // The position is stored before the keys are sent, since the element in the layout is changed
    // in place of a fixed start value being known here.
    const double x = layout.pages[0].elements[0].x;
    QTest::keyClick(view, Qt::Key_Right);
    QTest::keyClick(view, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_DOUBLE_EQ(layout.pages[0].elements[0].x, x + 1);
    // An arrow key moves by 1 mm and with Shift by 5 mm. This measures y from the starting x, so
    // it also requires a new element to start with equal x and y.
    EXPECT_DOUBLE_EQ(layout.pages[0].elements[0].y, x + 5);
}

TEST_F(EditorTest, RulerStepsFollowTheScale)
{
    struct Case {
        double pixelsPerMm;
        double major, minor;
    };
    const double at100 = 96.0 / 25.4;
    // The chosen steps keep lines apart at readable distances: at 100% a major step of 20 mm spans
    // about 76 pixels and a minor step of 4 mm about 15. A minor step equal to the major one means
    // no subdivision. At 0.001 pixels per mm the major step stays at 5000, although that spans
    // only 5 pixels.
    for (const Case& c : {Case{at100, 20, 4}, Case{at100 * 0.05, 500, 100}, Case{at100 * 16, 1, 1},
                          Case{at100 * 4, 5, 1}, Case{0.001, 5000, 5000}}) {
        const double major = LayoutRuler::majorStep(c.pixelsPerMm);
        EXPECT_DOUBLE_EQ(major, c.major) << c.pixelsPerMm;
        EXPECT_DOUBLE_EQ(LayoutRuler::minorStep(major, c.pixelsPerMm), c.minor) << c.pixelsPerMm;
    }
}

TEST_F(EditorTest, RulersHideAndHandToolTogglesWithTheAction)
{
    bind();
    // A child widget counts as visible only while its window is shown, so the ruler checks depend
    // on this call.
    editor->show();
    QAction* rulers = actionNamed(editor.get(), QStringLiteral("Show &rulers"));
    ASSERT_NE(rulers, nullptr);
    EXPECT_TRUE(rulers->isChecked());
    rulers->trigger();
    EXPECT_FALSE(editor->ruler(0)->isVisible());
    EXPECT_FALSE(editor->ruler(1)->isVisible());
    EXPECT_FALSE(editor->rulerCornerWidget()->isVisible());
    rulers->trigger();
    EXPECT_TRUE(editor->ruler(0)->isVisible());

    QAction* pan = actionNamed(editor.get(), QStringLiteral("&Pan tool (Space / middle button)"));
    ASSERT_NE(pan, nullptr);
    pan->trigger();
    EXPECT_TRUE(editor->pageView()->handToolOn());
    // The cursor is read from the viewport, the child widget that lies under the mouse, not from
    // the view itself.
    EXPECT_EQ(editor->pageView()->viewport()->cursor().shape(), Qt::OpenHandCursor);
    pan->trigger();
    EXPECT_FALSE(editor->pageView()->handToolOn());
}

TEST_F(EditorTest, SceneBackgroundDrawsPaperGridAndMargins)
{
    bind();
    PageScene* scene = editor->scene();
    // Slightly larger than the area rendered below, so the right and bottom edges stay
    // transparent.
    QImage image(400, 300, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        // The painter lives in its own block so that it has finished with the image before pixels
        // are read.
        QPainter painter(&image);
        // Source and target have the same size, so one pixel is one millimetre and image
        // coordinates are scene coordinates plus 40. Pixel (10, 10) is scene point (-30, -30),
        // outside the paper, and (45, 45) is (5, 5), inside it.
        scene->render(&painter, QRectF(0, 0, 377, 290), QRectF(-40, -40, 377, 290));
    }
    EXPECT_EQ(image.pixelColor(10, 10), QColor(82, 84, 88)) << "surround";
    EXPECT_EQ(image.pixelColor(45, 45).red(), 255) << "paper, inside a grid cell";
    PageSetup noMargins;
    // Together the side margins take 400 mm, more than the 297 mm page width, so no room is left
    // between them. The scene rectangle must still be the paper plus 40 mm on all sides: 297 + 80
    // by 210 + 80.
    noMargins.marginLeft = noMargins.marginRight = 200;
    scene->setPageSetup(noMargins);
    EXPECT_EQ(scene->sceneRect(), QRectF(-40, -40, 377, 290));
}

TEST_F(EditorTest, RulerLabelsStandInsideBothRulers)
{
    bind();
    editor->resize(1200, 800);
    editor->show();
    editor->zoomActual();
    for (int orientation : {0, 1}) {
        const QImage image = editor->ruler(orientation)->grab().toImage();
        const bool horizontal = orientation == 0;
        const int length = horizontal ? image.width() : image.height();
        // Lines across the ruler's whole thickness are major ticks; labels
        // darken many more lines between them.
        int ticks = 0, inked = 0;
        // Walks along the ruler and looks at one line across it at a time, a column for the
        // horizontal ruler and a row for the vertical one.
        for (int i = 0; i < length; ++i) {
            int dark = 0;
            // Leaves out the last pixel of the thickness, so a line has to be dark in all the
            // others to count as a tick.
            for (int j = 0; j < LayoutRuler::thickness - 1; ++j) {
                const QColor c = horizontal ? image.pixelColor(i, j) : image.pixelColor(j, i);
                dark += c.red() < 120;
            }
            ticks += dark >= LayoutRuler::thickness - 1;
            inked += dark > 0;
        }
        EXPECT_GT(ticks, 3) << orientation;
        // Tick lines are counted as inked too, so the factor of 3 demands many dark lines besides
        // them: with 10 ticks at least 31 lines must hold a dark pixel.
        EXPECT_GT(inked, 3 * ticks) << "labels drawn, orientation " << orientation;
    }
}

TEST_F(EditorTest, ZoomBoxKeepsTypingWhileRulersFollowTheMouse)
{
    bind();
    editor->resize(1200, 800);
    editor->show();
    editor->activateWindow();
    // A line edit gets the keyboard focus only in an active window, and the behaviour tested here
    // depends on that focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(editor.get()));
    editor->zoomActual();
    QLineEdit* edit = editor->zoomSelector()->lineEdit();
    edit->setFocus();
    ASSERT_TRUE(edit->hasFocus());
    edit->setText(QStringLiteral("12"));
    // Without the focus this would replace the text with the new percentage.
    editor->zoomIn();
    EXPECT_EQ(edit->text(), QStringLiteral("12")) << "half-typed text stays while the box has the focus";

    LayoutView* view = editor->pageView();
    const QPoint at = view->mapFromScene(QPointF(50, 40));
    QMouseEvent move(QEvent::MouseMove, QPointF(at), view->viewport()->mapToGlobal(QPointF(at)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    // Qt drops moves with no button held for a widget without mouse tracking, so this also needs
    // tracking to be on for the viewport.
    QCoreApplication::sendEvent(view->viewport(), &move);
    EXPECT_TRUE(editor->ruler(0)->cursorShown());
    EXPECT_TRUE(editor->ruler(1)->cursorShown());
    QEvent leave(QEvent::Leave);
    // The leave event goes to the view, while the move went to its viewport; both rulers must drop
    // their cursor mark in response.
    QCoreApplication::sendEvent(view, &leave);
    EXPECT_FALSE(editor->ruler(0)->cursorShown());
    EXPECT_FALSE(editor->ruler(1)->cursorShown());
}
