/*
 * Saves contour values as text lines and reads them back leniently. Writing ends the list with an
 * empty line, which is also where reading stops. Reading takes the number at the start of each
 * first field, ignores the remaining fields and reports lines without a number instead of failing
 * on them.
 */
#include "isolines_file.h"

#include "number_text.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <QTextStream>

#include <cmath>
#include <optional>

namespace isolines {

namespace {

QString tr(const char* text) { return QCoreApplication::translate("contourlines_dialog", text); }

// The longest leading part of a field that reads as a decimal number, when it
// is there and finite.
std::optional<double> leadingNumber(const QString& field)
{
    // Anchored at the start only, so trailing text is tolerated: "12.5abc" gives 12.5 and "1e"
    // gives 1, while "abc" gives nothing.
    static const QRegularExpression number(QStringLiteral("^\\s*[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?"));
    const QRegularExpressionMatch m = number.match(field);
    if (!m.hasMatch())
        return std::nullopt;
    const std::optional<double> v = numtext::toDouble(m.captured(0).toStdString());
    // A field such as "1e999" fits the pattern but has no finite value as a double.
    if (!v || !std::isfinite(*v))
        return std::nullopt;
    return v;
}

} // namespace

bool write(const QString& path, const std::vector<double>& values, const QString& separator)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return false;
    QTextStream out(&file);
    for (double v : values)
        out << QString::fromStdString(numtext::toString(v)) << separator << "true\n";
    out << "\n";
    return true;
}

bool read(const QString& path, const QString& separator, std::vector<double>& values, QString* error,
          QStringList* skipped)
{
    const auto fail = [error](const QString& text) {
        if (error)
            *error = text;
        return false;
    };
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return fail(tr("Cannot open file ") + path);
    if (file.size() > maxFileBytes)
        return fail(tr("Cannot load file ") + path + tr(": larger than %1 bytes.").arg(maxFileBytes));
    // Cleared only after the open and size checks, so those two failures leave the caller's old
    // values in place.
    values.clear();
    if (skipped)
        skipped->clear();
    // The separator is used as a set of characters: with "; " a semicolon or a blank each splits
    // the line.
    const QRegularExpression separators(QStringLiteral("[%1]+").arg(QRegularExpression::escape(separator)));
    for (int lineNumber = 1; !file.atEnd(); ++lineNumber) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        // Runs of separators count as one; a line without a field ends the list.
        const QStringList fields = line.split(separators, Qt::SkipEmptyParts);
        if (fields.isEmpty() || fields.front().trimmed().isEmpty())
            break;
        const std::optional<double> v = leadingNumber(fields.front());
        if (!v) {
            // A line without a number is left out; the others are still read.
            constexpr int shownCharacters = 60;
            if (skipped)
                skipped->append(tr("line %1: %2")
                                    .arg(lineNumber)
                                    .arg(line.size() > shownCharacters ? line.left(shownCharacters) + QStringLiteral("...")
                                                                       : line));
            continue;
        }
        // Checked before adding: value 1000 is accepted, value 1001 fails and leaves the first
        // 1000 in `values`. Skipped lines do not count.
        if (int(values.size()) == maxLevels)
            return fail(tr("Cannot load file ") + path + tr(": more than %1 values.").arg(maxLevels));
        values.push_back(*v);
    }
    return true;
}

} // namespace isolines
