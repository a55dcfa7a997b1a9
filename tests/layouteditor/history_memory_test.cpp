// Undo history of a layout carrying a large picture: bounded by the bytes its
// snapshots hold, and edits, undo and redo going on when memory runs short.
#define QUOVERA_COUNTING_ALLOCATOR
#include "allocation_meter.h"
#include "editor_fixture.h"

#include <QAction>
#include <QBuffer>
#include <QImage>
#include <QRandomGenerator>
#include <QStatusBar>

using namespace printlayout;
using editortest::EditorTest;
using editortest::makeElement;
using testsupport::AllocationMeter;

namespace {

// A PNG of noise (it does not compress), as the editor embeds it: about 2.6 MB of base64.
std::string noisePictureBase64()
{
    QImage photo(800, 800, QImage::Format_RGB888);
    QRandomGenerator random(7);
    for (int y = 0; y < photo.height(); ++y)
        random.fillRange(reinterpret_cast<quint32*>(photo.scanLine(y)), photo.bytesPerLine() / 4);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    photo.save(&buffer, "PNG", 100);
    return png.toBase64().toStdString();
}

class HistoryMemoryTest : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        auto photo = makeElement(ElementImage, "image-1", 10, 10, 100, 80);
        photo.image.base64 = noisePictureBase64();
        pictureBytes = photo.image.base64.size();
        layout.pages.resize(1);
        layout.pages[0].elements.push_back(photo);
        bind();
        select({"image-1"});
    }
    void TearDown() override { AllocationMeter::failBeyond(0); }

    // Moves the picture right by 1 mm `times` times, each move its own undo step.
    void move(int times)
    {
        for (int i = 0; i < times; ++i) {
            now += 2000;
            editor->nudgeSelection(1.0, 0.0);
        }
    }
    double x() { return find("image-1")->x; }

    std::size_t pictureBytes = 0;
};

TEST_F(HistoryMemoryTest, PicturesBoundTheHistoryByItsBytes)
{
    ASSERT_GT(pictureBytes, std::size_t(2) << 20);
    struct Case {
        const char* what;
        std::size_t budget;
        int moves;
        std::size_t steps;
    };
    for (const Case c : {Case{"room for ten pictures", 10 * pictureBytes, 30, 9},
                         Case{"less than one picture", pictureBytes / 2, 5, 1}}) {
        SCOPED_TRACE(c.what);
        editor->setLayout(&layout);
        editor->setHistoryBudget(c.budget);
        select({"image-1"});
        const double start = x();
        move(c.moves);
        ASSERT_EQ(editor->undoDepth(), c.steps);
        EXPECT_TRUE(editor->historyBytes() <= c.budget || editor->undoDepth() == 1) << editor->historyBytes();
        // The newest steps go back one move each; the oldest are gone.
        for (std::size_t k = 1; k <= c.steps; ++k) {
            editor->undo();
            EXPECT_DOUBLE_EQ(x(), start + c.moves - double(k)) << "undo " << k;
        }
        EXPECT_FALSE(editor->undoCommand()->isEnabled());
        EXPECT_DOUBLE_EQ(x(), start + c.moves - double(c.steps));
        EXPECT_TRUE(editor->historyBytes() <= c.budget || editor->redoDepth() == 1) << editor->historyBytes();
        while (editor->redoDepth() > 0)
            editor->redo();
        EXPECT_DOUBLE_EQ(x(), start + c.moves);
    }
}

TEST_F(HistoryMemoryTest, ShortOfMemoryAnEditDropsOldStepsToKeepItsOwn)
{
    move(6);
    // Room for less than one more copy of the picture.
    AllocationMeter::failBeyond(pictureBytes / 2);
    EXPECT_NO_THROW(move(1));
    AllocationMeter::failBeyond(0);
    EXPECT_DOUBLE_EQ(x(), 17.0);
    EXPECT_GE(editor->undoDepth(), 1u);
    EXPECT_LT(editor->undoDepth(), 7u) << "older steps made room";
    editor->undo();
    EXPECT_DOUBLE_EQ(x(), 16.0) << "the move that ran short is undone on its own";
}

TEST_F(HistoryMemoryTest, ShortOfMemoryWithNothingToDropTheEditGoesOnWithoutAStep)
{
    AllocationMeter::failBeyond(pictureBytes / 2);
    EXPECT_NO_THROW(move(2));
    AllocationMeter::failBeyond(0);
    EXPECT_DOUBLE_EQ(x(), 12.0);
    EXPECT_EQ(editor->undoDepth(), 0u);
    EXPECT_FALSE(editor->undoCommand()->isEnabled());
    EXPECT_FALSE(editor->statusBar()->currentMessage().isEmpty()) << "told without a box";
}

TEST_F(HistoryMemoryTest, ShortOfMemoryUndoAndRedoStillStep)
{
    move(3);
    AllocationMeter::failBeyond(pictureBytes / 2);
    EXPECT_NO_THROW(editor->undo());
    EXPECT_DOUBLE_EQ(x(), 12.0);
    EXPECT_NO_THROW(editor->undo());
    EXPECT_DOUBLE_EQ(x(), 11.0);
    EXPECT_NO_THROW(editor->redo());
    AllocationMeter::failBeyond(0);
    EXPECT_DOUBLE_EQ(x(), 12.0);
    EXPECT_EQ(editor->undoDepth(), 2u);
    EXPECT_EQ(editor->redoDepth(), 1u);
}

} // namespace
