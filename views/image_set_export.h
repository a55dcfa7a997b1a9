#pragma once
// A set of PNG pictures of a project written into one folder: the chosen
// views of the velocity section, the traveltime diagram and one seismogram
// per shot, named <base>_<plot>.png. The caller decides about replacing
// existing files and learns of every file written, skipped or failed.

#include "section_export.h"

#include <QImage>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class SectionScene;
class TomoDocument;

struct ImageSetChoices {
    bool traces = false;
    bool travelTimes = false;
    bool profile = false;
    bool profileRays = false;
    bool profileIsolines = false;
    bool profileIsolinesFilled = false;
    bool profileGradient = false;
    bool profileLaplacian = false;
    bool profileGradientRays = false;
    bool profileLaplacianRays = false;
    bool profileGradientIsolines = false;
    bool profileLaplacianIsolines = false;
};

// kind: 0 seismogram of `shot`, 1 traveltime diagram, any other value the
// display mode of a section picture.
struct ImageSetJob {
    QString path;
    bool existed = false;
    int kind = 0;
    int shot = -1;
};
inline bool isSectionImageJob(const ImageSetJob& job) { return job.kind != 0 && job.kind != 1; }

// A base name safe in a file name: path separators, characters that no file
// system accepts and control characters become "_", blanks at both ends go.
QString sanitizeImageBaseName(const QString& name);

// The jobs in writing order; `existed` is read from the folder now.
std::vector<ImageSetJob> buildImageSetJobs(const QString& folder, const QString& baseName,
                                           const ImageSetChoices& choices, int shotCount);

enum class ReplaceAnswer { Yes, YesToAll, No, Cancel };

struct ImageSetResult {
    QStringList written;
    QStringList skipped;
    QStringList failures;  // "path: reason"
    bool cancelled = false;
};

// Writes the jobs in order. For a file that existed, `ask` decides (until
// it answered Yes to All); Cancel stops before the file. `write` returns an
// empty text on success or the reason of the failure.
ImageSetResult runImageSetJobs(const std::vector<ImageSetJob>& jobs,
                               const std::function<ReplaceAnswer(const QString&)>& ask,
                               const std::function<QString(const ImageSetJob&)>& write);

// The 2000 x 1666 pictures of the traveltime diagram and of one shot's
// seismogram. The seismogram is null with `error` set when the shot has no
// trace set.
QImage travelTimePicture(TomoDocument* doc, bool monochrome);
QImage seismogramPicture(TomoDocument* doc, int shot, QString* error);

// Writes one job: seismogram, traveltime diagram or section picture (with
// `section` as options apart from the mode).
QString writeImageSetJob(const ImageSetJob& job, TomoDocument* doc, SectionScene* scene,
                         const SectionExportOptions& section, bool monochrome);
