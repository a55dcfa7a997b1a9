// Mouse and keyboard on the page view: dragging an element makes one undo
// step, panning with the middle button, the hand tool and Space.
#include "editor_fixture.h"

#include <QAction>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>

using namespace printlayout;
using editortest::EditorTest;
using editortest::makeElement;

namespace {

// Delivers one mouse event synchronously, so its effect can be checked on the next line without
// running the event loop. Button is the one that changed and held is the state after the event: a
// press passes its button in both, a move passes NoButton with the button still held, a release
// passes NoButton as held.
void sendMouse(QWidget* viewport, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held)
{
    QMouseEvent event(type, QPointF(at), viewport->mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &event);
}

} // namespace

TEST_F(EditorTest, DraggingAnItemSnapsAndMakesOneUndoStep)
{
    layout.pages.resize(1);
    layout.pages[0].elements.push_back(makeElement(ElementShape, "shape-1", 40, 40, 60, 40));
    bind();
    editor->resize(1200, 800);
    editor->show();
    editor->zoomActual();
    LayoutView* view = editor->pageView();
    view->centerOn(70, 60);
    QWidget* port = view->viewport();
    // Taken only after the resize, the zoom and centerOn, because each of them changes how scene
    // points map to viewport pixels. (70, 60) is the middle of the 60 by 40 element placed at (40,
    // 40).
    const QPoint start = view->mapFromScene(QPointF(70, 60));
    const double pxPerMm = view->transform().m11();
    sendMouse(port, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    // The fifth move ends at 5 * 2.3 = 11.5 mm right and 5 mm down, the same point as the release,
    // so the element should land near (51.5, 45). The value now advances by 250 over the drag, and
    // that must not split it into several undo steps.
    for (int step = 1; step <= 5; ++step) {
        const QPoint at = start + QPoint(int(std::lround(step * 2.3 * pxPerMm)), int(std::lround(step * pxPerMm)));
        sendMouse(port, QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton);
        now += 50;
    }
    const QPoint end = start + QPoint(int(std::lround(11.5 * pxPerMm)), int(std::lround(5 * pxPerMm)));
    sendMouse(port, QEvent::MouseButtonRelease, end, Qt::LeftButton, Qt::NoButton);

    const LayoutElement* e = find("shape-1");
    // The tolerance allows one half-millimetre grid step, since rounding the mouse path to whole
    // pixels can tip the snap to the neighbouring grid line.
    EXPECT_NEAR(e->x, 51.5, 0.51);
    EXPECT_NEAR(e->y, 45.0, 0.51);
    // Doubling turns multiples of 0.5 into whole numbers: 51.5 gives 103 with remainder 0, while
    // 51.3 would give 102.6 and fail.
    EXPECT_DOUBLE_EQ(std::fmod(e->x * 2, 1.0), 0.0) << "on the half-millimetre grid";
    EXPECT_DOUBLE_EQ(std::fmod(e->y * 2, 1.0), 0.0);
    EXPECT_EQ(editor->undoDepth(), 1u) << "a whole drag is one step";
    EXPECT_TRUE(editor->isWindowModified());
    editor->undo();
    // The element is looked up again, so the check does not rely on the earlier pointer staying
    // valid across the undo.
    EXPECT_DOUBLE_EQ(find("shape-1")->x, 40);
    EXPECT_DOUBLE_EQ(find("shape-1")->y, 40);
}

TEST_F(EditorTest, PanningWithMiddleButtonHandToolAndSpace)
{
    bind();
    editor->resize(1200, 800);
    editor->show();
    editor->zoomActual();
    // At 400% the page is far larger than the viewport, which gives both scroll bars room to move.
    // Otherwise the offsets of 40 and 25 could be cut off at the end of a range.
    editor->pageView()->setZoomPercent(400);
    LayoutView* view = editor->pageView();
    QWidget* port = view->viewport();
    const QPoint from(300, 300);

    struct Case {
        const char* name;
        Qt::MouseButton button;
        bool handTool;
        bool space;
    };
    for (const Case& c : {Case{"middle button", Qt::MiddleButton, false, false},
                          Case{"hand tool", Qt::LeftButton, true, false},
                          Case{"space", Qt::LeftButton, false, true}}) {
        editor->setHandTool(c.handTool);
        if (c.space)
            QTest::keyPress(view, Qt::Key_Space);
        // Read again in each round, because the previous round has already scrolled the view.
        const int h = view->horizontalScrollBar()->value();
        const int v = view->verticalScrollBar()->value();
        sendMouse(port, QEvent::MouseButtonPress, from, c.button, c.button);
        EXPECT_TRUE(view->isPanning()) << c.name;
        sendMouse(port, QEvent::MouseMove, from + QPoint(40, 25), Qt::NoButton, c.button);
        // The page follows the mouse, so the scroll value falls as the mouse moves right: from
        // 500, a move of 40 pixels gives 460.
        EXPECT_EQ(view->horizontalScrollBar()->value(), h - 40) << c.name;
        EXPECT_EQ(view->verticalScrollBar()->value(), v - 25) << c.name;
        sendMouse(port, QEvent::MouseButtonRelease, from + QPoint(40, 25), c.button, Qt::NoButton);
        EXPECT_FALSE(view->isPanning()) << c.name;
        if (c.space)
            QTest::keyRelease(view, Qt::Key_Space);
        EXPECT_FALSE(view->spaceIsHeld());
    }
    editor->setHandTool(false);

    // A plain left press does not pan; losing the focus ends Space and panning.
    sendMouse(port, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    EXPECT_FALSE(view->isPanning());
    sendMouse(port, QEvent::MouseButtonRelease, from, Qt::LeftButton, Qt::NoButton);
    QTest::keyPress(view, Qt::Key_Space);
    sendMouse(port, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    // Without a running pan the two checks after the focus loss would prove nothing. Neither the
    // key nor the button is released here, so the FocusOut event alone has to clear both states.
    ASSERT_TRUE(view->isPanning());
    QFocusEvent focusOut(QEvent::FocusOut);
    QCoreApplication::sendEvent(view, &focusOut);
    EXPECT_FALSE(view->isPanning());
    EXPECT_FALSE(view->spaceIsHeld());
}

TEST_F(EditorTest, MiddleDoubleClickFitsThePage)
{
    bind();
    editor->resize(1200, 800);
    editor->show();
    editor->zoomFitPage();
    // The fitted zoom is noted first, then the view goes back to 100%, so that the middle double
    // click has a change to make.
    const double fitted = editor->pageView()->zoomPercent();
    editor->zoomActual();
    QWidget* port = editor->pageView()->viewport();
    sendMouse(port, QEvent::MouseButtonDblClick, QPoint(100, 100), Qt::LeftButton, Qt::LeftButton);
    EXPECT_NEAR(editor->pageView()->zoomPercent(), 100.0, 1e-6) << "a left double click does not fit";
    sendMouse(port, QEvent::MouseButtonDblClick, QPoint(100, 100), Qt::MiddleButton, Qt::MiddleButton);
    EXPECT_NEAR(editor->pageView()->zoomPercent(), fitted, 1e-6);
}
