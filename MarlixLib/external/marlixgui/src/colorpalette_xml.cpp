// XML form of a colour palette.
#include "marlixgui/colorpalette.h"

#include "xml_archive.h"

#include <QSaveFile>

#include <sstream>
#include <stdexcept>

namespace {

// The count a palette writes before its points; only checked to be an integer.
void readCount(xmlio::In& in, const char* name) { xmlio::parseInteger(in.text(name), name); }

} // namespace

// The points are sorted before the first key goes out, and the keys follow in the order load asks
// for them. An exception from the archive becomes false.
bool ColorPalette::save(const ColorPalette& palette, xmlio::Out& out)
{
    try {
        // Ascending by position; of several points at one position the first stays.
        std::vector<GradientColorPoint> sorted;
        for (const GradientColorPoint& p : palette.color_gradient) {
            auto at = sorted.begin();
            bool drop = false;
            for (; at != sorted.end(); ++at) {
                // An insertion sort: p goes in front of the first larger position. Positions 0, 1,
                // 0.5, 1 become 0, 0.5, 1, the second 1 being dropped.
                if (at->mval > p.mval)
                    break;
                if (at->mval == p.mval) {
                    drop = true;
                    break;
                }
            }
            if (!drop)
                sorted.insert(at, p);
        }
        out.text("name", palette.name);
        // This count is that of the palette as held, the one inside color_gradient that of the
        // points written: four points with one duplicate give 4 and 3. load only checks that both
        // are integers; neither sizes the gradient.
        out.integer("n_colors", static_cast<long long>(palette.color_gradient.size()));
        out.boolean("is_editable", palette.is_editable);
        out.real("min_db", palette.min_db);
        out.real("max_db", palette.max_db);
        out.record("color_gradient", [&] {
            out.integer("n_colors", static_cast<long long>(sorted.size()));
            out.sequence("color", sorted, [&](const GradientColorPoint& p) {
                out.real("mr", p.mr);
                out.real("mg", p.mg);
                out.real("mb", p.mb);
                out.real("mval", p.mval);
            });
        });
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool ColorPalette::load(ColorPalette& palette, xmlio::In& in)
{
    try {
        palette.name = in.text("name");
        readCount(in, "n_colors");
        palette.is_editable = in.boolean("is_editable");
        palette.min_db = in.real("min_db");
        palette.max_db = in.real("max_db");
        // Filled apart from the palette and moved in at the end, so an error among the points
        // leaves the old gradient whole, although name, flag and range may already be new.
        ColorGradient gradient;
        in.record("color_gradient", [&] {
            readCount(in, "n_colors");
            in.sequence("color", gradient, [&](GradientColorPoint& p) {
                p.mr = in.real("mr");
                p.mg = in.real("mg");
                p.mb = in.real("mb");
                p.mval = in.real("mval");
            });
        });
        palette.color_gradient = std::move(gradient);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool ColorPalette::readFile(const QString& path, ColorPalette& palette)
{
    try {
        std::string text;
        if (!xmlio::readFile(path, text, std::size_t(maxFileBytes)))
            return false;
        xmlio::InputFile file(std::move(text));
        xmlio::In in(file.reader());
        // load can fail halfway with some keys already set, so it works on a local palette and the
        // caller's is assigned only after success.
        ColorPalette read;
        read.color_gradient.clear();
        if (!ColorPalette::load(read, in))
            return false;
        palette = read;
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool ColorPalette::writeFile(const QString& path, const ColorPalette& palette)
{
    try {
        std::ostringstream text;
        bool ok = false;
        {
            // The inner block ends the archive's life before text.str() is called: cereal's XML
            // output archive writes its document to the stream in its destructor, so reading
            // earlier would give an incomplete text.
            cereal::XMLOutputArchive archive(text, xmlio::archiveOptions());
            xmlio::Out out(archive);
            ok = ColorPalette::save(palette, out);
        }
        if (!ok)
            return false;
        // Into a temporary file, renamed over the target only when all of it
        // was written: a full disk fails here and leaves the old file.
        // Unbuffered, so that no write waits for the commit's flush.
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return false;
        const std::string s = text.str();
        // A short write skips commit(), and a QSaveFile destroyed without a commit discards its
        // temporary file.
        return file.write(s.data(), static_cast<qint64>(s.size())) == static_cast<qint64>(s.size())
               && file.commit();
    } catch (const std::exception&) {
        return false;
    }
}
