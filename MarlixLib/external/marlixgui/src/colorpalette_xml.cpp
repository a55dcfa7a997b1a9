// XML form of a colour palette.
#include "marlixgui/colorpalette.h"

#include "number_text.h"
#include "xml_limits.h"

#include <QFile>

#include <cereal/archives/xml.hpp>

#include <cmath>
#include <sstream>
#include <stdexcept>
#include <string_view>

namespace {

void writeText(cereal::XMLOutputArchive& ar, const char* name, const std::string& value)
{
    ar.setNextName(name);
    ar.startNode();
    ar.saveValue(value);
    ar.finishNode();
}

// Leaves the entered node whatever happens inside.
struct Leave {
    cereal::XMLInputArchive& ar;
    ~Leave() { ar.finishNode(); }
};

std::string readText(cereal::XMLInputArchive& ar, const char* name)
{
    ar.setNextName(name);
    ar.startNode();
    Leave leave{ar};
    std::string s;
    ar.loadValue(s);
    return s;
}

double readReal(cereal::XMLInputArchive& ar, const char* name)
{
    if (auto v = numtext::toDouble(readText(ar, name)))
        return *v;
    throw std::invalid_argument(std::string("stod: bad number in ") + name);
}

bool readBool(cereal::XMLInputArchive& ar, const char* name)
{
    if (auto v = numtext::toBool(readText(ar, name)))
        return *v;
    throw std::invalid_argument(std::string("bad boolean in ") + name);
}

void readCount(cereal::XMLInputArchive& ar, const char* name)
{
    if (!numtext::toInt64(readText(ar, name)))
        throw std::invalid_argument(std::string("stoul: bad count in ") + name);
}

} // namespace

bool ColorPalette::save(const ColorPalette& palette, cereal::XMLOutputArchive& ar)
{
    try {
        // Ascending by position; of several points at one position the first stays.
        std::vector<GradientColorPoint> sorted;
        for (const GradientColorPoint& p : palette.color_gradient) {
            auto at = sorted.begin();
            bool drop = false;
            for (; at != sorted.end(); ++at) {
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
        writeText(ar, "name", palette.name);
        writeText(ar, "n_colors", numtext::toString(static_cast<long long>(palette.color_gradient.size())));
        writeText(ar, "is_editable", numtext::toString(palette.is_editable));
        writeText(ar, "min_db", numtext::toString(palette.min_db, 17));
        writeText(ar, "max_db", numtext::toString(palette.max_db, 17));
        ar.setNextName("color_gradient");
        ar.startNode();
        writeText(ar, "n_colors", numtext::toString(static_cast<long long>(sorted.size())));
        ar.setNextName("color");
        ar.startNode();
        ar.appendAttribute("size", "dynamic");
        for (const GradientColorPoint& p : sorted) {
            ar.setNextName(nullptr);
            ar.startNode();
            writeText(ar, "mr", numtext::toString(p.mr, 17));
            writeText(ar, "mg", numtext::toString(p.mg, 17));
            writeText(ar, "mb", numtext::toString(p.mb, 17));
            writeText(ar, "mval", numtext::toString(p.mval, 17));
            ar.finishNode();
        }
        ar.finishNode();
        ar.finishNode();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool ColorPalette::load(ColorPalette& palette, cereal::XMLInputArchive& ar)
{
    try {
        palette.name = readText(ar, "name");
        readCount(ar, "n_colors");
        palette.is_editable = readBool(ar, "is_editable");
        palette.min_db = readReal(ar, "min_db");
        palette.max_db = readReal(ar, "max_db");
        ColorGradient gradient;
        ar.setNextName("color_gradient");
        ar.startNode();
        {
            Leave leaveGradient{ar};
            readCount(ar, "n_colors");
            ar.setNextName("color");
            ar.startNode();
            Leave leaveColors{ar};
            std::size_t n = 0;
            ar.loadSize(n);
            gradient.resize(n);
            for (GradientColorPoint& p : gradient) {
                ar.setNextName(nullptr);
                ar.startNode();
                Leave leavePoint{ar};
                p.mr = readReal(ar, "mr");
                p.mg = readReal(ar, "mg");
                p.mb = readReal(ar, "mb");
                p.mval = readReal(ar, "mval");
            }
        }
        palette.color_gradient = std::move(gradient);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool ColorPalette::readFile(const QString& path, ColorPalette& palette)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    if (!xmllimits::refusal(std::string_view(bytes.constData(), size_t(bytes.size()))).empty())
        return false;
    try {
        std::istringstream text(bytes.toStdString());
        cereal::XMLInputArchive archive(text);
        ColorPalette read;
        read.color_gradient.clear();
        if (!ColorPalette::load(read, archive))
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
            cereal::XMLOutputArchive archive(text, cereal::XMLOutputArchive::Options(17, true, false));
            ok = ColorPalette::save(palette, archive);
        }
        if (!ok)
            return false;
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        const std::string s = text.str();
        return file.write(s.data(), static_cast<qint64>(s.size())) == static_cast<qint64>(s.size());
    } catch (const std::exception&) {
        return false;
    }
}
