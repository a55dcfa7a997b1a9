/*
 * Turns the results held in a refraction record into a delimited table and saves it as UTF-8 text.
 * The row builder starts with the header, then walks the depths of the first refractor, taking
 * position and elevation from the first entry of phnt_A and the rest from the result data. It
 * throws when positions run short, and the writer turns that into a false return with a message
 * before it opens the target. Header names and row cells are two separate lists, so their order
 * must be kept in step.
 */
#include "grm_results_csv.h"

#include "refraction_data.h"
#include "units.h"

#include <QCoreApplication>
#include <QLocale>
#include <QSaveFile>

#include <stdexcept>
#include <vector>

namespace {

const QString kNotAvailable = QStringLiteral("NA");

// Six significant digits, as a plain stream writes a double.
QString plainNumber(double v) { return QLocale::c().toString(v, 'g', 6); }

// A quantity of 0 selects the plain number form, used for tV and tG, and leaves decimals and
// system unused.
QString listValue(const std::vector<double>& list, std::size_t count, std::size_t i, int quantity, int decimals,
                  int system)
{
    // The test looks at the whole list, so a column is NA in every row or in none: with 24 depths,
    // an empty z2 list gives 24 NA cells. It also keeps list[i] in range, since the caller passes
    // i below count.
    if (list.size() != count)
        return kNotAvailable;
    if (quantity == 0)
        return plainNumber(list[i]);
    return units::formatValue(list[i], quantity, decimals, system, false);
}

} // namespace

QString refractionCsvHeader(const QString& separator, int unitSystem)
{
    const QString len = QLatin1Char('(') + units::lengthUnit(unitSystem) + QLatin1Char(')');
    const QString vel = units::velocityUnitLabel(unitSystem, QLatin1Char('('), QLatin1Char(')'));
    const QStringList names{QStringLiteral("X_") + len,  QStringLiteral("Elev_") + len, QStringLiteral("z_") + len,
                            QStringLiteral("z2_") + len, QStringLiteral("tV"),          QStringLiteral("tV2"),
                            QStringLiteral("tG"),        QStringLiteral("tG2"),         QStringLiteral("V1_") + vel,
                            QStringLiteral("V2_") + vel, QStringLiteral("V3_") + vel};
    return names.join(separator);
}

QStringList refractionCsvLines(const refractionDataStructure& record, const QString& separator, int unitSystem)
{
    QStringList lines{refractionCsvHeader(separator, unitSystem)};
    const auto& out = record.refractData;
    if (out.cData.empty())
        return lines;
    // A static empty object lets second bind by reference, without a copy, when only one refractor
    // has results; its empty lists then come out as NA.
    static const refractionDataStructure::processingData::computedData none;
    const auto& first = out.cData[0];
    const auto& second = out.cData.size() > 1 ? out.cData[1] : none;
    const std::size_t n = first.z.size();
    // A record without depths passes even with no phantom and yields the header alone.
    if (n > 0 && (record.phnt_A.empty() || record.phnt_A[0].pos.size() < n))
        throw std::out_of_range("fewer phantom positions than depths");
    for (std::size_t i = 0; i < n; ++i) {
        const Point2D& p = record.phnt_A[0].pos.at(i);
        const QStringList cells{units::formatValue(p.x, units::Length, 2, unitSystem, false),
                                units::formatValue(p.z, units::Length, 2, unitSystem, false),
                                units::formatValue(first.z[i], units::Length, 3, unitSystem, false),
                                listValue(second.z, n, i, units::Length, 3, unitSystem),
                                listValue(first.tV, n, i, 0, 0, unitSystem),
                                listValue(second.tV, n, i, 0, 0, unitSystem),
                                listValue(first.tG, n, i, 0, 0, unitSystem),
                                listValue(second.tG, n, i, 0, 0, unitSystem),
                                units::formatValue(out.v1, units::Velocity, 0, unitSystem, false),
                                listValue(out.v2, n, i, units::Velocity, 0, unitSystem),
                                listValue(out.v3, n, i, units::Velocity, 0, unitSystem)};
        lines.push_back(cells.join(separator));
    }
    return lines;
}

bool writeRefractionCsv(const QString& path, const refractionDataStructure& record, const QString& separator,
                        int unitSystem, QString* error)
{
    // The caller may pass a null error and then gets only the false return.
    auto fail = [&](const QString& text) {
        if (error)
            *error = text;
        return false;
    };
    QStringList lines;
    try {
        lines = refractionCsvLines(record, separator, unitSystem);
    } catch (const std::exception&) {
        return fail(QCoreApplication::translate("RefractionCsv",
                                                "The refraction results are incomplete (fewer positions than depths)."));
    }
    // QSaveFile replaces the target only on commit, which is reached after a complete write; an
    // earlier return leaves an existing file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return fail(QCoreApplication::translate("RefractionCsv", "Cannot write %1: %2").arg(path, file.errorString()));
    const QByteArray text = (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
    if (file.write(text) != text.size() || !file.commit())
        return fail(QCoreApplication::translate("RefractionCsv", "Cannot write %1: %2").arg(path, file.errorString()));
    return true;
}

// The match is exact and case-sensitive, so "(Tab)" would itself become the separator.
QString csvSeparatorFromChoice(const QString& choice)
{
    if (choice == QLatin1String("(blank space)"))
        return QStringLiteral(" ");
    if (choice == QLatin1String("(tab)"))
        return QStringLiteral("\t");
    return choice;
}
