// The image export actions of the main window: DXF, SVG, screenshot and the
// image set, driven from their menu actions with scripted answers.
#include "app_fixture.h"

#include "confirm_file_replace.h"
#include "dialogsetgeometry.h"
#include "grid.h"
#include "griddialog.h"
#include "print_layout_views.h"
#include "section_export.h"
#include "selectexport.h"
#include "set_screenshot_scale_dialog.h"
#include "vtkviewer.h"

#include <QCheckBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QScopeGuard>
#include <QTabWidget>

#include <algorithm>
#include <functional>
#include <map>

namespace {

// Drives the export actions of a main window into a temporary folder and checks the files written,
// the prompts raised and the layer the view shows afterwards. Every test gets a fresh folder and
// window; withSection gives the window a small synthetic grid to draw. Answers are queued in
// `prompter` or supplied through `answerDialog` before the action is triggered, because its
// dialogs run during that call. Afterwards path, count and contentOf are used to read the outcome.
// Helpers further down judge pictures by their colours and compare the displayed velocity range
// with that of the grid.
class ImageExportActions : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        ASSERT_TRUE(out.isValid());
        w = start();
    }
    void TearDown() override
    {
        // Members are destroyed only after TearDown has finished, so without this reset the window
        // would outlive the base fixture's teardown.
        w.reset();
        AppTest::TearDown();
    }
    void withSection()
    {
        // The grid takes slowness, the reciprocal of velocity: r = 0 gives 1/300 and r = 1 gives
        // 1/400, so the velocity grows by 100 per step of r and does not change along the line.
        w->tomoDoc.g = new Grid(10, 40, 3, 1.0, [](double) { return 0.0; },
                                [](int r, int) { return 1.0 / (300.0 + 100.0 * r); });
        w->tomoDoc.has_tomographic_info = true;
        w->showTomographicSection(5);
    }
    void trigger(QAction* a)
    {
        // QAction::trigger does nothing on a disabled action. Enabling it first lets a test reach
        // the handler whatever state the window gave the action, so tests that use this helper say
        // nothing about that state.
        a->setEnabled(true);
        a->trigger();
    }
    QString path(const QString& name) const { return out.filePath(name); }
    int count(PromptService::Kind k) const { return int(prompter.count(k)); }

    QTemporaryDir out;
    std::unique_ptr<Quovera_MainWindows> w;
};

QByteArray contentOf(const QString& path)
{
    // A file that is missing or cannot be opened reads as empty, so an equality check against
    // non-empty bytes also proves that the file exists.
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST_F(ImageExportActions, DrawingsAreRefusedWithoutASection)
{
    // withSection is not called here, so each action has to refuse with one warning. The count of
    // zero save dialogs shows that the refusal comes before a path is asked for.
    for (QAction* a : {w->form()->actionDXF, w->form()->actionSVG}) {
        trigger(a);
    }
    EXPECT_EQ(count(PromptService::Kind::Warning), 2);
    EXPECT_EQ(count(PromptService::Kind::SaveFile), 0);
}

TEST_F(ImageExportActions, DxfAndSvgGetTheirSuffixAndAreReported)
{
    withSection();
    // A suffix is added only when the name lacks it, and case does not matter: "drawing" becomes
    // "drawing.dxf", but "upper.DXF" stays as typed. The pictures beside a DXF take the name
    // without its suffix, as in "upper_profile.png".
    struct Case {
        QAction* action;
        QString answer, expected;
        QStringList beside;
    } cases[] = {
        {w->form()->actionDXF, "drawing", "drawing.dxf", {"drawing_profile.png", "drawing_scalarbar.png"}},
        {w->form()->actionDXF, "upper.DXF", "upper.DXF", {"upper_profile.png"}},
        {w->form()->actionSVG, "section", "section.svg", {}},
        {w->form()->actionSVG, "keep.SVG", "keep.SVG", {}},
    };
    int informed = 0;
    for (const Case& c : cases) {
        prompter.answerFile(path(c.answer));
        trigger(c.action);
        EXPECT_TRUE(QFile::exists(path(c.expected))) << c.expected.toStdString();
        for (const QString& b : c.beside)
            EXPECT_TRUE(QFile::exists(path(b))) << b.toStdString();
        // The prompter is not cleared between the cases, so the count grows by exactly one message
        // per export, from 1 to 4.
        EXPECT_EQ(count(PromptService::Kind::Information), ++informed);
        EXPECT_TRUE(prompter.calls().back().text.contains(c.expected));
    }
    EXPECT_TRUE(contentOf(path("section.svg")).contains("<svg"));
    EXPECT_EQ(w->form()->vtk_widget->showType, 5);
    // A folder that does not exist is reported as a failure.
    prompter.answerFile(path("missing/drawing.dxf"));
    // The folder "missing" was never created, so the drawing cannot be written. No case before
    // this one may have warned, or the count would exceed 1.
    trigger(w->form()->actionDXF);
    EXPECT_EQ(count(PromptService::Kind::Warning), 1);
}

// A name typed without the drawing's suffix gets it after the save dialog; a
// file of the suffixed name is replaced only when the user says so.
TEST_F(ImageExportActions, DxfAndSvgAskBeforeReplacingTheFileTheirSuffixNames)
{
    withSection();
    const QByteArray earlier("earlier drawing");
    const struct {
        QAction* action;
        const char* file;
        PromptService::Button answer;
    } cases[] = {
        {w->form()->actionDXF, "drawing.dxf", PromptService::No},
        {w->form()->actionDXF, "drawing.dxf", PromptService::Yes},
        {w->form()->actionSVG, "section.svg", PromptService::No},
        {w->form()->actionSVG, "section.svg", PromptService::Yes},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + (c.answer == PromptService::Yes ? " yes" : " no"));
        const QString existing = path(QString::fromLatin1(c.file));
        {
            // The file is written anew for each case because a Yes leaves a new drawing behind.
            // The inner block closes it, which flushes the bytes to disk before the action looks
            // at the file.
            QFile f(existing);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(earlier);
        }
        prompter.clear();
        // Cutting four characters turns "drawing.dxf" into "drawing". The action adds the suffix
        // again and so arrives at an existing file that the name given to the save dialog did not
        // mention.
        prompter.answerFile(existing.chopped(4));
        prompter.answerButton(c.answer);
        trigger(c.action);
        EXPECT_EQ(count(PromptService::Kind::Question), 1);
        if (c.answer == PromptService::No) {
            EXPECT_EQ(contentOf(existing), earlier);
            EXPECT_EQ(count(PromptService::Kind::Information) + count(PromptService::Kind::Warning), 0);
            continue;
        }
        // Written and reported (a failure too, where no display renders the section).
        EXPECT_EQ(count(PromptService::Kind::Information) + count(PromptService::Kind::Warning), 1);
        // Changed contents are required only when success was reported; after a warning the file
        // is not examined.
        if (count(PromptService::Kind::Information) == 1)
            EXPECT_NE(contentOf(existing), earlier);
    }
}

// The pictures a DXF drawing refers to are files of their own: one that
// exists is replaced only after the same question, and a No writes nothing,
// neither the drawing nor any picture.
TEST_F(ImageExportActions, DxfAsksBeforeReplacingThePicturesBesideIt)
{
    withSection();
    const QByteArray earlier("earlier picture");
    const QStringList pictures{"drawing_profile.png", "drawing_scalarbar.png"};
    const struct {
        const char* what;
        QStringList existing;
        // One answer for each question expected, in the order they are asked. The test compares
        // the number of questions with the length of this list, so "both, yes then no" must ask
        // exactly twice.
        std::vector<PromptService::Button> answers;
        bool written;
    } cases[] = {
        {"profile picture, no", {"drawing_profile.png"}, {PromptService::No}, false},
        {"bar picture, no", {"drawing_scalarbar.png"}, {PromptService::No}, false},
        {"both, yes then no", pictures, {PromptService::Yes, PromptService::No}, false},
        {"profile picture, yes", {"drawing_profile.png"}, {PromptService::Yes}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The drawing and both pictures from the previous case are removed, so that only the files
        // listed in `existing` can raise a question. A leftover drawing.dxf would add one of its
        // own.
        for (const QString& name : QStringList{"drawing.dxf"} + pictures)
            QFile::remove(path(name));
        for (const QString& name : c.existing) {
            QFile f(path(name));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(earlier);
        }
        prompter.clear();
        prompter.answerFile(path("drawing"));
        for (PromptService::Button b : c.answers)
            prompter.answerButton(b);
        trigger(w->form()->actionDXF);
        EXPECT_EQ(count(PromptService::Kind::Question), int(c.answers.size()));
        for (const auto& call : prompter.calls())
            if (call.kind == PromptService::Kind::Question)
                EXPECT_EQ(call.title, QStringLiteral("Replace File"));
        if (!c.written) {
            EXPECT_FALSE(QFile::exists(path("drawing.dxf")));
            // A picture may exist after a No only if it was there before: none is created, and
            // none of the old ones is lost. In the "yes then no" case this also shows that the
            // first Yes has not replaced its picture by the time the second question is refused.
            for (const QString& name : pictures)
                EXPECT_EQ(QFile::exists(path(name)), c.existing.contains(name)) << name.toStdString();
            for (const QString& name : c.existing)
                EXPECT_EQ(contentOf(path(name)), earlier) << name.toStdString();
            EXPECT_EQ(count(PromptService::Kind::Information) + count(PromptService::Kind::Warning), 0);
            continue;
        }
        // Written and reported (a failure too, where no display renders the section).
        EXPECT_EQ(count(PromptService::Kind::Information) + count(PromptService::Kind::Warning), 1);
        if (count(PromptService::Kind::Information) == 1)
            EXPECT_NE(contentOf(path("drawing_profile.png")), earlier);
    }
}

TEST_F(ImageExportActions, EveryDrawingFormatOfTheTableHasItsEntryAndDialog)
{
    // Each row gives its entry of the Export menu (enabled with a section
    // shown), its save dialog and its file.
    withSection();
    // The entries are triggered directly below, not through the fixture's helper, so the window
    // itself has to enable them. That is why the actions are switched on and the section's tab is
    // selected first.
    w->set_actions_enabled(true);
    w->form()->tabWidget->setCurrentIndex(2); // the section shown
    const QList<QAction*> menu = w->form()->menuExport->actions();
    qsizetype previous = -1;
    for (const SectionFileFormat& format : sectionFileFormats()) {
        SCOPED_TRACE(format.action);
        QAction* entry = w->findChild<QAction*>(QString::fromLatin1(format.action));
        ASSERT_NE(entry, nullptr);
        // indexOf gives -1 for an entry that is not in the menu, and `previous` starts at -1, so
        // the strict comparison fails for a missing entry as well as for one out of order.
        // Positions 2, 3, 5 would pass, while 3, 2 would not.
        const qsizetype at = menu.indexOf(entry);
        EXPECT_GT(at, previous) << "in the Export menu, in the table's order";
        previous = at;
        EXPECT_TRUE(entry->isEnabled()) << "a drawing of the section shown";

        // Clearing for each format makes the save dialog count start at zero and leaves the first
        // recorded call to be this format's dialog.
        prompter.clear();
        prompter.answerFile(path(QStringLiteral("named")));
        entry->trigger();
        ASSERT_EQ(count(PromptService::Kind::SaveFile), 1);
        const auto& asked = prompter.calls().front();
        EXPECT_EQ(asked.title, QString::fromLatin1(format.caption));
        EXPECT_EQ(asked.text, QString::fromLatin1(format.filter));
        EXPECT_TRUE(QFile::exists(path(QStringLiteral("named") + QString::fromLatin1(format.suffix))));
    }
    // The two formats the program has always offered keep their dialog texts.
    EXPECT_EQ(sectionFileFormat(QStringLiteral("actionDXF"))->caption, std::string("Save DXF"));
    EXPECT_EQ(sectionFileFormat(QStringLiteral("actionDXF"))->filter,
              std::string("AutoCAD DXF (*.dxf);;All Files (*)"));
    EXPECT_EQ(sectionFileFormat(QStringLiteral("actionSVG"))->caption, std::string("Save SVG"));
    EXPECT_EQ(sectionFileFormat(QStringLiteral("actionSVG"))->filter,
              std::string("Scalable Vector Graphics (*.svg);;All Files (*)"));
}

TEST_F(ImageExportActions, ScreenshotOfTheSectionFollowsTheScale)
{
    withSection();
    w->form()->tabWidget->setCurrentIndex(2);
    vtkViewer* view = w->form()->vtk_widget;
    view->resize(300, 200);
    answerDialog = [](QDialog& d) {
        auto* s = dynamic_cast<set_screenshot_scale_dialog*>(&d);
        // Any dialog other than the scale dialog is rejected, so an unexpected one cannot pass
        // unnoticed as accepted.
        if (!s)
            return int(QDialog::Rejected);
        s->screenshot_scale_SpinBox->setValue(2.0);
        return int(QDialog::Accepted);
    };
    prompter.answerFile(path("shot"));
    trigger(w->form()->actionScreenshot);
    const QImage image(path("shot.png"));
    // The expected size is taken from the view and not from the 300 x 200 requested above, since a
    // layout may change it. A view that kept that size would give 600 x 400. The typed name "shot"
    // also has to gain ".png" for the image to load.
    EXPECT_EQ(image.size(), QSize(2 * view->width(), 2 * view->height()));

    // The traveltime page gives the 2000 x 1666 diagram without asking a scale.
    w->form()->tabWidget->setCurrentIndex(1);
    // Forgetting the scale dialog of the first screenshot makes the final check cover the
    // traveltime page alone.
    dialogs.clear();
    prompter.answerFile(path("curves.png"));
    trigger(w->form()->actionScreenshot);
    EXPECT_EQ(QImage(path("curves.png")).size(), QSize(2000, 1666));
    EXPECT_TRUE(dialogs.empty());
}

TEST_F(ImageExportActions, ImageSetAsksBeforeReplacingAndStopsOnCancel)
{
    withSection();
    // This file occupies the name of the first picture of the set, which is what provokes the
    // replace question.
    QFile old(path("line1_profile.png"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    // Both variables are captured by reference, so the second round changes the answer without
    // installing a new handler, and `questions` counts over both rounds.
    int replaceAnswer = QMessageBox::Cancel;
    int questions = 0;
    answerDialog = [&](QDialog& d) {
        if (auto* s = dynamic_cast<selectExport*>(&d)) {
            // Offered: the three plain section plots; the rays need a tomography.
            EXPECT_TRUE(s->checkProf->isEnabled());
            EXPECT_TRUE(s->checkProfGradient->isEnabled());
            EXPECT_FALSE(s->checkProfRays->isEnabled());
            EXPECT_FALSE(s->checkTraces->isEnabled());
            s->checkProfLaplacian->setChecked(false);
            s->newRenderEngine->setChecked(false); // the writer that fills the whole width
            s->basename->setText("line1");
            return int(QDialog::Accepted);
        }
        if (dynamic_cast<Confirm_File_Replace*>(&d)) {
            ++questions;
            return replaceAnswer;
        }
        return int(QDialog::Rejected);
    };
    prompter.answerFile(out.path());
    trigger(w->form()->actionImages);
    EXPECT_EQ(questions, 1);
    EXPECT_EQ(contentOf(path("line1_profile.png")), QByteArray("old"));
    // The gradient picture was selected too and its name was free, so its absence shows that
    // Cancel ends the whole set and does not merely skip one file.
    EXPECT_FALSE(QFile::exists(path("line1_profile_vertical_gradient.png")));
    ASSERT_FALSE(prompter.calls().empty());
    EXPECT_EQ(prompter.calls().back().kind, PromptService::Kind::Information);

    replaceAnswer = QMessageBox::YesToAll;
    prompter.answerFile(out.path());
    trigger(w->form()->actionImages);
    // One question from each round makes two. The first round wrote nothing, so in the second only
    // line1_profile.png is in the way.
    EXPECT_EQ(questions, 2);
    EXPECT_EQ(QImage(path("line1_profile.png")).width(), 4096);
    EXPECT_EQ(QImage(path("line1_profile_vertical_gradient.png")).width(), 4096);
    EXPECT_FALSE(QFile::exists(path("line1_profile_laplacian_gradient.png")));
    EXPECT_TRUE(prompter.calls().back().text.contains("line1_profile_vertical_gradient.png"));
    EXPECT_EQ(w->form()->vtk_widget->showType, 5);
}

namespace {

// Share of the picture's middle band held by its commonest colour (to 1/32
// of each channel): near 1 where a layer is drawn in one colour.
double commonestColourShare(const QImage& image)
{
    std::map<int, int> counts;
    int n = 0;
    // Samples are taken from a quarter to half of the height, every third row, and over the middle
    // 80 % of the width, every seventh column. That keeps the outer margins out of the count.
    for (int y = image.height() / 4; y < image.height() / 2; y += 3)
        for (int x = image.width() / 10; x < image.width() * 9 / 10; x += 7) {
            const QRgb c = image.pixel(x, y);
            // Dividing by 8 leaves five bits per channel, packed into one 15-bit key, so slightly
            // different shades can share an entry. For example (200, 100, 50) gives 25, 12 and 6,
            // and the key 25990.
            ++counts[(qRed(c) / 8) << 10 | (qGreen(c) / 8) << 5 | (qBlue(c) / 8)];
            ++n;
        }
    int most = 0;
    for (const auto& [colour, k] : counts)
        most = std::max(most, k);
    // A picture without samples counts as one single colour, which fails the caller's limit of 0.5
    // and avoids a division by zero.
    return n > 0 ? double(most) / n : 1.0;
}

} // namespace

// Every layer of the image set is coloured over its own values, whichever
// layer the view shows: the velocity palette over the gradient's small
// values, or the gradient's over the velocities, paints one colour.
TEST_F(ImageExportActions, ImageSetColoursEachLayerOverItsOwnValues)
{
    // Velocity rising faster with depth, and a little along the line.
    w->tomoDoc.g = new Grid(10, 40, 3, 1.0, [](double) { return 0.0; },
                            [](int r, int c) { return 1.0 / (300.0 + 30.0 * r * r + 5.0 * c); });
    // The squared term is needed for the gradient picture. At c = 0 the velocities are 300, 330,
    // 420 and 570, with steps of 30, 90 and 150, so the gradient varies with depth. The linear
    // model of withSection has equal steps and could rightly give a gradient of one colour.
    w->tomoDoc.has_tomographic_info = true;
    // Both layers are exported from each of two views, so a palette range taken from the layer on
    // display would be wrong for at least one picture.
    for (int shown : {5, 7}) {
        SCOPED_TRACE(shown);
        w->showTomographicSection(shown);
        answerDialog = [](QDialog& d) {
            if (auto* s = dynamic_cast<selectExport*>(&d)) {
                s->checkProf->setChecked(true);
                s->checkProfGradient->setChecked(true);
                s->checkProfLaplacian->setChecked(false);
                s->newRenderEngine->setChecked(false);
                s->basename->setText("layers");
                return int(QDialog::Accepted);
            }
            return int(QDialog::Accepted); // replace the pictures of the first round
        };
        prompter.answerFile(out.path());
        trigger(w->form()->actionImages);
        for (const char* name : {"layers_profile.png", "layers_profile_vertical_gradient.png"}) {
            SCOPED_TRACE(name);
            const QImage image(path(QLatin1String(name)));
            ASSERT_FALSE(image.isNull());
            EXPECT_LT(commonestColourShare(image), 0.5);
        }
        // Exporting the other layers must leave the view on the one it showed before.
        EXPECT_EQ(w->form()->vtk_widget->showType, shown);
    }
}

namespace {

// The velocity range of the drawn cells of a grid.
ValueRange velocityRangeOf(const Grid& g)
{
    ValueRange r;
    // Cells not marked for drawing are skipped, so they cannot widen the range. Each slowness is
    // converted before it is compared because the order reverses: slownesses 1/400 and 1/300 give
    // the range 300 to 400.
    for (const GridCell& cell : g.cells)
        if (cell.to_be_draw)
            r.widen(velocityOfSlowness(cell.slowness));
    return r;
}

} // namespace

// The pictures of a project replaced by New or by a traveltime import are
// drawn from its own grid (the starting model) or, without a grid, not
// offered at all: never from the model of the project before.
TEST_F(ImageExportActions, ImageSetOfAReplacedProjectDrawsItsOwnGridOrNoSection)
{
    const QString savedDir = QDir::currentPath();
    QDir::setCurrent(home.path()); // the grid set-up writes its debug log there
    // The working directory belongs to the whole process. The guard restores it even when a failed
    // ASSERT returns early, so later tests do not run in this test's folder.
    const auto restoreDir = qScopeGuard([&] { QDir::setCurrent(savedDir); });
    withSection();
    w->set_actions_enabled(true);
    const vtkViewer& view = *w->form()->vtk_widget;

    // Captured by reference, so each case below decides through this flag whether the geometry
    // dialog is accepted and a grid gets built.
    bool buildGrid = true;
    answerDialog = [&buildGrid](QDialog& d) {
        if (auto* s = dynamic_cast<selectExport*>(&d)) {
            // Rejecting here ends the export before it asks for a folder, so the folder answer
            // stays in the queue. The cases without a grid rely on that further down.
            if (!s->checkProf->isEnabled())
                return int(QDialog::Rejected); // no section offered
            // With every other box cleared, the velocity section is the only picture requested,
            // and "line_profile.png" is the one file to look for.
            for (QCheckBox* other : {s->checkTraces, s->checkTT, s->checkProfGradient, s->checkProfLaplacian,
                                     s->checkProfRays, s->checkProfGradientRays, s->checkProfLaplacianRays,
                                     s->checkProfIsolines, s->checkProfIsolinesFilled, s->checkProfGradientIsolines,
                                     s->checkProfLaplacianIsolines})
                other->setChecked(false);
            s->basename->setText("line");
            return int(QDialog::Accepted);
        }
        if (dynamic_cast<DialogSetGeometry*>(&d))
            return buildGrid ? int(QDialog::Accepted) : int(QDialog::Rejected);
        if (dynamic_cast<gridDialog*>(&d))
            return answerGridDialog(d, 15.0, 1.0);
        return int(QDialog::Rejected);
    };
    int round = 0;
    // The velocity section of the image set, written into a folder of its own.
    const auto profilePicture = [&] {
        // A new folder for each call means that no replace question can arise, and that an export
        // which writes nothing yields a null image instead of an older picture.
        const QString folder = path(QString::number(++round));
        EXPECT_TRUE(QDir().mkpath(folder));
        prompter.answerFile(folder);
        trigger(w->form()->actionImages);
        return QImage(folder + QStringLiteral("/line_profile.png"));
    };
    // This picture of withSection's model is the reference that the replaced projects must not
    // reproduce.
    const QImage previous = profilePicture();
    ASSERT_FALSE(previous.isNull());

    QStringList shots;
    for (int k = 1; k <= 5; ++k)
        shots << QStringLiteral(QUOVERA_SOURCE_DIR "/examples/two_layer_survey/shot_0%1.sg2").arg(k);
    const struct {
        const char* how;
        // A pointer to member lets the table name an action without a window; it is resolved
        // against the form when the case is run.
        QAction* Ui_Quovera_MainWindows::*action;
        bool grid;
        std::function<void()> answers;
    } cases[] = {
        {"New with a grid", &Ui_Quovera_MainWindows::actionNew, true, [&] { prompter.answerFiles(shots); }},
        {"New without a grid", &Ui_Quovera_MainWindows::actionNew, false, [&] { prompter.answerFiles(shots); }},
        {"traveltimes imported with a grid", &Ui_Quovera_MainWindows::actionLoad_TT, true,
         [&] {
             prompter.answerFile(QStringLiteral(QUOVERA_SOURCE_DIR "/examples/two_layer_survey/picks.otte"));
             prompter.answerButton(PromptService::No); // without their shot records
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        // The Discard is queued before the case's own answers because the question about unsaved
        // changes comes first; the traveltime case adds a No that must follow it. It is queued
        // only for a modified project, since an unused answer would upset the check of pending
        // answers.
        if (w->tomoDoc.modified)
            prompter.answerButton(PromptService::Discard);
        buildGrid = c.grid;
        c.answers();
        trigger(w->form()->*c.action);
        const TomoDocument& doc = w->tomoDoc;
        ASSERT_EQ(doc.g != nullptr, c.grid);
        ASSERT_FALSE(doc.has_tomographic_info);
        ProjectLayoutViews layout;
        // Only the section view is filled in, which is enough to ask the layout whether it finds a
        // model grid there.
        layout.section = w->form()->vtk_widget;
        EXPECT_EQ(layout.hasModelGrid(), c.grid) << "the layout's tomography element";
        const QImage drawn = profilePicture();
        if (!c.grid) {
            EXPECT_EQ(view.getGrid(), nullptr);
            EXPECT_TRUE(drawn.isNull()) << "a section offered without a grid";
            // The single answer left is the folder queued by profilePicture, which shows that the
            // export stopped at its dialog. It is cleared so that the next case does not receive
            // it.
            EXPECT_EQ(prompter.pendingAnswers(), 1u) << "the folder was asked for";
            prompter.clear();
            continue;
        }
        ASSERT_FALSE(drawn.isNull());
        // QImage compares the picture contents, so an export that still drew the old model would
        // be caught here.
        EXPECT_FALSE(drawn == previous) << "the picture of the project before";
        EXPECT_EQ(view.sectionArrays().pointCount(), doc.g->cellCount());
        const ValueRange model = velocityRangeOf(*doc.g);
        // The range held by the view has to match the one computed from the new grid's cells. A
        // matching point count alone would not show that the values were refreshed.
        const ValueRange shown = view.sectionArrays().usableRange(SectionArray::Velocity);
        EXPECT_DOUBLE_EQ(shown.min, model.min);
        EXPECT_DOUBLE_EQ(shown.max, model.max);
    }
}
