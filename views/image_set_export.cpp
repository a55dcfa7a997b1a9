/*
 * Plans and writes a batch of PNG pictures. buildImageSetJobs settles paths, order and which files
 * already exist; runImageSetJobs walks that list, settles replacements through `ask` and passes
 * each job to `write`, without knowing how a picture is made. writeImageSetJob does the drawing
 * and picks the route by the job's kind. Results travel as text: an empty string means written,
 * anything else is the reason that ends up among the failures.
 */
#include "image_set_export.h"

#include "drawTraces.h"
#include "section_scene.h"
#include "tomodocument.h"
#include "traveltime_plot_painter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPainter>

namespace {

constexpr int pictureWidth = 2000;
// 2000 / 1.2 is 1666.67; the cast for the image size cuts it to 1666 rows, while the traveltime
// painter receives the fraction too.
constexpr double pictureHeight = 2000.0 / 1.2;

QString tr(const char* text) { return QCoreApplication::translate("ImageSetExport", text); }

} // namespace

QString sanitizeImageBaseName(const QString& name)
{
    QString out;
    for (const QChar c : name) {
        const bool bad = c.unicode() < 0x20 || c.unicode() == 0x7F || QStringLiteral("/\\:*?\"<>|").contains(c);
        out += bad ? QLatin1Char('_') : c;
    }
    // Trimming follows the replacement, so a leading tab has already become "_" and stays, while
    // plain blanks go: " a/b:c " gives "a_b_c".
    out = out.trimmed();
    // "." and ".." would name folders.
    if (out == QLatin1String(".") || out == QLatin1String(".."))
        out = QStringLiteral("_");
    return out;
}

std::vector<ImageSetJob> buildImageSetJobs(const QString& folder, const QString& baseName,
                                           const ImageSetChoices& c, int shotCount)
{
    // The base name is sanitized before joining, so it cannot add a folder level: "/data" and
    // "a/b" give the prefix "/data/a_b_".
    const QString prefix = QDir(folder).absolutePath() + QLatin1Char('/') + sanitizeImageBaseName(baseName) +
                           QLatin1Char('_');
    // Row order is writing order. Kinds other than 0 and 1 are passed on as the section's display
    // mode, so a new section row must not use those two.
    const struct {
        bool chosen;
        const char* name;
        int kind;
    } plots[] = {
        {c.profile, "profile.png", 5},
        {c.profileRays, "profile_rays.png", 4},
        {c.profileIsolines, "profile_isolines.png", 2},
        {c.profileIsolinesFilled, "profile_isolines_filled.png", 3},
        {c.profileGradient, "profile_vertical_gradient.png", 7},
        {c.profileLaplacian, "profile_laplacian_gradient.png", 13},
        {c.profileGradientRays, "profile_gradient_rays.png", 9},
        {c.profileLaplacianRays, "profile_laplacian_gradient_rays.png", 15},
        {c.profileGradientIsolines, "profile_gradient_isolines.png", 8},
        {c.profileLaplacianIsolines, "profile_laplacian_isolines.png", 14},
        {c.travelTimes, "traveltimes.png", 1},
    };
    std::vector<ImageSetJob> jobs;
    const auto add = [&](const QString& path, int kind, int shot) {
        jobs.push_back({path, QFile::exists(path), kind, shot});
    };
    for (const auto& p : plots)
        if (p.chosen)
            add(prefix + QLatin1String(p.name), p.kind, -1);
    // Seismograms come last and their file names count shots from 0, whereas the error texts count
    // from 1. A shot without traces still gets a job here and fails only when drawn.
    if (c.traces)
        for (int shot = 0; shot < shotCount; ++shot)
            add(prefix + QStringLiteral("trace_%1.png").arg(shot), 0, shot);
    return jobs;
}

ImageSetResult runImageSetJobs(const std::vector<ImageSetJob>& jobs,
                               const std::function<ReplaceAnswer(const QString&)>& ask,
                               const std::function<QString(const ImageSetJob&)>& write)
{
    ImageSetResult result;
    bool replaceAll = false;
    for (const ImageSetJob& job : jobs) {
        // Relies on the state recorded when the jobs were built; the disk is not looked at again.
        if (job.existed && !replaceAll) {
            // Without a callback nobody can agree to a replacement, so existing files are skipped.
            const ReplaceAnswer answer = ask ? ask(job.path) : ReplaceAnswer::No;
            if (answer == ReplaceAnswer::Cancel) {
                // Results gathered so far are kept; this job and the later ones appear in none of
                // the lists.
                result.cancelled = true;
                break;
            }
            if (answer == ReplaceAnswer::No) {
                result.skipped << job.path;
                continue;
            }
            if (answer == ReplaceAnswer::YesToAll)
                replaceAll = true;
        }
        // A failed job is recorded and the loop goes on, so one bad shot does not cost the
        // remaining pictures.
        const QString error = write(job);
        if (error.isEmpty())
            result.written << job.path;
        else
            result.failures << job.path + QStringLiteral(": ") + error;
    }
    return result;
}

QImage travelTimePicture(TomoDocument* doc, bool monochrome)
{
    QImage image(pictureWidth, static_cast<int>(pictureHeight), QImage::Format_RGB32);
    // A new QImage has undefined pixels, so the background must be filled before painting.
    image.fill(Qt::white);
    TravelTimePlotPainter painter;
    painter.thickLines = true;
    painter.showComputed = true;
    painter.twoColors = monochrome;
    painter.setTomoDoc(doc);
    QPainter p(&image);
    painter.paint(p, pictureWidth, pictureHeight);
    return image;
}

QImage seismogramPicture(TomoDocument* doc, int shot, QString* error)
{
    const auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        return QImage();
    };
    if (!doc || shot < 0 || shot >= static_cast<int>(doc->ttArray.size()))
        return fail(tr("There is no shot %1.").arg(shot + 1));
    // The trace set is found through the shot's traceSetID, not through the shot number, and that
    // index needs its own range check.
    const int set = doc->ttArray[static_cast<std::size_t>(shot)].traceSetID;
    if (set < 0 || set >= static_cast<int>(doc->traceSets.size()) ||
        doc->traceSets[static_cast<std::size_t>(set)].traces.empty())
        return fail(tr("Shot %1 has no traces to draw.").arg(shot + 1));
    const TraceSet& traces = doc->traceSets[static_cast<std::size_t>(set)];
    QImage image(pictureWidth, static_cast<int>(pictureHeight), QImage::Format_RGB32);
    image.fill(Qt::white);
    drawTraces view;
    view.setPrintMode(true);
    view.setTomoDoc(doc);
    // The filtered traces are shown only if the set has them and its own switch asks for them.
    view.showFiltered = traces.hasFiltered && traces.showFiltered;
    view.setIndex(shot);
    QPainter p(&image);
    // draw gets the picture size less the margin totals, unlike the traveltime painter, which gets
    // the full size.
    view.draw(p, pictureWidth - drawTraces::horizontalMarginTotal, pictureHeight - drawTraces::verticalMarginTotal);
    return image;
}

QString writeImageSetJob(const ImageSetJob& job, TomoDocument* doc, SectionScene* scene,
                         const SectionExportOptions& section, bool monochrome)
{
    if (job.kind == 1)
        return saveImageAtomically(travelTimePicture(doc, monochrome), job.path);
    if (job.kind == 0) {
        QString error;
        const QImage image = seismogramPicture(doc, job.shot, &error);
        // A null image is the only sign of failure, and its text must not be empty or the job
        // would count as written.
        return image.isNull() ? error : saveImageAtomically(image, job.path);
    }
    if (!scene)
        return tr("There is no velocity section to export: build the grid first.");
    // The options are shared by all section jobs, so the mode is changed in a copy.
    SectionExportOptions options = section;
    options.mode = job.kind;
    return writeSectionPng(*scene, job.path, options);
}
