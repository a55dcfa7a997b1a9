// Image sets written into a folder: names, the replace questions, shots
// without traces, and the pictures themselves.
#include "../views/synthetic_shot.h"
#include "image_set_export.h"
#include "section_fixture.h"
#include "section_scene.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Keeps the job order and drops the folder, so expected lists need not contain the random path of
// the temporary directory.
QStringList names(const std::vector<ImageSetJob>& jobs)
{
    QStringList out;
    for (const ImageSetJob& j : jobs)
        out << QFileInfo(j.path).fileName();
    return out;
}

// ASSERT_TRUE leaves only this helper when the file cannot be opened; the calling test goes on.
// The default content "old" is the mark that contentOf reads back later to prove that a file was
// not replaced.
void touch(const QString& path, const QByteArray& content = "old")
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
}

// A file that cannot be opened reads as empty, so a missing file never compares equal to "old".
QByteArray contentOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(ImageSetJobs, NamesFollowTheChoicesInWritingOrder)
{
    QTemporaryDir dir;
    ImageSetChoices c;
    c.traces = true;
    c.travelTimes = true;
    c.profile = true;
    c.profileLaplacianIsolines = true;
    c.profileRays = true;
    // With traces on, three shots give one job each, so the list holds three profile pictures, one
    // travel-time picture and three trace pictures.
    const auto jobs = buildImageSetJobs(dir.path(), "line1", c, 3);
    EXPECT_EQ(names(jobs), QStringList({"line1_profile.png", "line1_profile_rays.png",
                                        "line1_profile_laplacian_isolines.png", "line1_traveltimes.png",
                                        "line1_trace_0.png", "line1_trace_1.png", "line1_trace_2.png"}));
    // Kinds in the order of the names above: 5 for the profile, 4 for its rays, 14 for its
    // Laplacian isolines, 1 for the travel times and 0 for each trace.
    const std::vector<int> kinds = {5, 4, 14, 1, 0, 0, 0};
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        EXPECT_EQ(jobs[i].kind, kinds[i]) << i;
        EXPECT_EQ(QFileInfo(jobs[i].path).absolutePath(), QDir(dir.path()).absolutePath());
    }
    // Shot indexes count from 0 like the number in the file name, so the last of the three shots
    // is 2.
    EXPECT_EQ(jobs[6].shot, 2);
    // An empty base name is accepted and leaves the suffix with its leading underscore.
    EXPECT_EQ(names(buildImageSetJobs(dir.path(), "", c, 1)).first(), "_profile.png");
}

TEST(ImageSetJobs, BaseNameIsSanitised)
{
    // Each separator, wildcard or tab becomes one underscore, while outer spaces are trimmed and
    // accented letters stay. Dots may remain beside other characters, because without a separator
    // they cannot lead out of the folder; a name of just ".." is replaced whole.
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"line1", "line1"},         {"../../etc/x", ".._.._etc_x"}, {"a\\b:c*d?", "a_b_c_d_"},
        {"  spaced  ", "spaced"},   {"..", "_"},                    {"tab\tname", "tab_name"},
        {"Profilo \xc3\xa8", "Profilo \xc3\xa8"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sanitizeImageBaseName(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
    QTemporaryDir dir;
    ImageSetChoices choice;
    choice.profile = true;
    // The slash turns into an underscore, so the picture lands in the chosen folder and not in its
    // parent.
    const auto jobs = buildImageSetJobs(dir.path(), "../escape", choice, 0);
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(QFileInfo(jobs[0].path).absolutePath(), QDir(dir.path()).absolutePath());
}

TEST(ImageSetJobs, ReplaceAnswersDecideEachExistingFile)
{
    QTemporaryDir dir;
    ImageSetChoices c;
    c.profile = true;
    c.travelTimes = true;
    c.traces = true;
    // Both files must exist before the jobs are built, because each job already carries its
    // existed flag when the list is returned.
    touch(dir.filePath("b_profile.png"));
    touch(dir.filePath("b_traveltimes.png"));
    const auto jobs = buildImageSetJobs(dir.path(), "b", c, 2);
    ASSERT_TRUE(jobs[0].existed);
    ASSERT_TRUE(jobs[1].existed);
    ASSERT_FALSE(jobs[2].existed);

    // Four jobs, of which two exist, so at most two questions come up. With No then Yes the
    // profile is skipped, and the travel times and both traces make three written. With Yes then
    // Cancel just the profile is written, and the jobs after the cancel do not count as skipped.
    struct Case {
        std::vector<ReplaceAnswer> answers;
        int asked, written, skipped;
        bool cancelled;
    } cases[] = {
        {{ReplaceAnswer::Yes, ReplaceAnswer::Yes}, 2, 4, 0, false},
        {{ReplaceAnswer::YesToAll}, 1, 4, 0, false},
        {{ReplaceAnswer::No, ReplaceAnswer::Yes}, 2, 3, 1, false},
        {{ReplaceAnswer::No, ReplaceAnswer::No}, 2, 2, 2, false},
        {{ReplaceAnswer::Cancel}, 1, 0, 0, true},
        {{ReplaceAnswer::Yes, ReplaceAnswer::Cancel}, 2, 1, 0, true},
    };
    for (const Case& k : cases) {
        // Counts the questions and also picks the next scripted answer; a question too many makes
        // at() throw instead of passing unnoticed.
        int asked = 0;
        QStringList writes;
        const auto result = runImageSetJobs(
            jobs,
            [&](const QString&) { return k.answers.at(static_cast<std::size_t>(asked++)); },
            [&](const ImageSetJob& j) {
                writes << j.path;
                return QString();
            });
        EXPECT_EQ(asked, k.asked);
        EXPECT_EQ(result.written.size(), k.written);
        // The writer returned an empty string, which means success, so the result must list the
        // same paths in the order they were written.
        EXPECT_EQ(writes, result.written);
        EXPECT_EQ(result.skipped.size(), k.skipped);
        EXPECT_EQ(result.cancelled, k.cancelled);
    }
    // Failures are collected with their reason and do not stop the others.
    const auto result = runImageSetJobs(
        jobs, [](const QString&) { return ReplaceAnswer::YesToAll; },
        [](const ImageSetJob& j) { return j.kind == 1 ? QStringLiteral("disk full") : QString(); });
    // Only the travel times have kind 1, so one of the four jobs fails and three are written.
    EXPECT_EQ(result.written.size(), 3);
    ASSERT_EQ(result.failures.size(), 1);
    EXPECT_TRUE(result.failures[0].endsWith("disk full"));
}

TEST(ImageSetPictures, TwelveSeismogramsAndShotsWithoutTraces)
{
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        GTEST_SKIP() << "needs a display (run under xvfb-run)";
    QTemporaryDir dir;
    TomoDocument doc;
    synthetic::fill(doc, 0.0, 12);
    ImageSetChoices c;
    c.traces = true;
    c.travelTimes = true;
    auto jobs = buildImageSetJobs(dir.path(), "line1", c, static_cast<int>(doc.ttArray.size()));
    // The document is captured by reference, so the trace set ids changed further down reach the
    // second run too. No scene is needed for traces and travel times.
    const auto write = [&](const ImageSetJob& j) { return writeImageSetJob(j, &doc, nullptr, {}, false); };
    // The folder is new, so no question can arise and the callback for it may be null.
    auto result = runImageSetJobs(jobs, nullptr, write);
    EXPECT_TRUE(result.failures.isEmpty()) << result.failures.join('\n').toStdString();
    for (int i = 0; i < 12; ++i) {
        // A missing or unreadable file loads as a null image of size 0 x 0, so the size check also
        // proves that the picture was written.
        const QImage image(dir.filePath(QStringLiteral("line1_trace_%1.png").arg(i)));
        ASSERT_EQ(image.size(), QSize(2000, 1666)) << i;
        // Wiggles in black on white somewhere in the plot.
        int dark = 0;
        // Looks at every seventh pixel inside the margins, 215 rows by 258 columns, which is
        // enough to tell drawn wiggles from an empty plot.
        for (int y = 100; y < 1600; y += 7)
            for (int x = 100; x < 1900; x += 7)
                dark += qGray(image.pixel(x, y)) < 100 ? 1 : 0;
        EXPECT_GT(dark, 50) << i;
    }
    EXPECT_EQ(QImage(dir.filePath("line1_traveltimes.png")).size(), QSize(2000, 1666));

    // Shots whose trace set is missing are reported, the others written.
    doc.ttArray[3].traceSetID = -1;
    doc.ttArray[5].traceSetID = 99;
    // A second folder keeps the pictures of the first run from satisfying the checks below or
    // raising questions.
    QTemporaryDir second;
    jobs = buildImageSetJobs(second.path(), "x", c, static_cast<int>(doc.ttArray.size()));
    result = runImageSetJobs(jobs, nullptr, write);
    // Twelve traces and the travel times make 13 jobs; two fail and 11 remain. Shot 4, between the
    // two bad ones, must still be written.
    EXPECT_EQ(result.failures.size(), 2);
    EXPECT_EQ(result.written.size(), 11);
    EXPECT_FALSE(QFile::exists(second.filePath("x_trace_3.png")));
    EXPECT_TRUE(QFile::exists(second.filePath("x_trace_4.png")));
}

TEST(ImageSetPictures, SectionPicturesAndRefusalWithoutGrid)
{
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        GTEST_SKIP() << "needs a display (run under xvfb-run)";
    QTemporaryDir dir;
    auto doc = sectiontest::twoLayerDocument(10, 40);
    SectionScene scene;
    scene.setTomoDoc(doc.get());
    // The scene needs its document first and its values built before a section picture can be
    // written.
    scene.buildAllValues();
    ImageSetChoices c;
    c.profile = true;
    c.profileGradient = true;
    touch(dir.filePath("s_profile.png"));
    const auto jobs = buildImageSetJobs(dir.path(), "s", c, 0);
    SectionExportOptions o;
    o.width = 1024;
    auto result = runImageSetJobs(
        jobs, [](const QString&) { return ReplaceAnswer::No; },
        [&](const ImageSetJob& j) { return writeImageSetJob(j, doc.get(), &scene, o, false); });
    EXPECT_EQ(contentOf(dir.filePath("s_profile.png")), QByteArray("old"));
    EXPECT_EQ(QImage(dir.filePath("s_profile_vertical_gradient.png")).width(), 1024);

    SectionScene empty;
    result = runImageSetJobs(
        jobs, [](const QString&) { return ReplaceAnswer::YesToAll; },
        [&](const ImageSetJob& j) { return writeImageSetJob(j, nullptr, &empty, o, false); });
    EXPECT_EQ(result.failures.size(), 2);
    // Even after YesToAll the old picture survives, so a refused job must fail before it opens the
    // target file.
    EXPECT_EQ(contentOf(dir.filePath("s_profile.png")), QByteArray("old"));
}
