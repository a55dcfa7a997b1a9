#include "section_modes.h"

#include "units.h"

#include <QCoreApplication>

bool isIsolineType(int m)
{
    switch (m) {
    case 2: case 3: case 8: case 11: case 14: case 17: case 20: case 23: case 26: case 29:
        return true;
    default:
        return false;
    }
}

bool isRayType(int m)
{
    switch (m) {
    case 4: case 9: case 12: case 15: case 18: case 21: case 24: case 30:
        return true;
    default:
        return false;
    }
}

bool isAiFilteredType(int m) { return m == 25 || m == 26; }
bool isAiDifferenceType(int m) { return m >= 28 && m <= 30; }
bool isAiType(int m) { return isAiFilteredType(m) || isAiDifferenceType(m); }

SectionArray arrayForMode(int m)
{
    if (m >= 7 && m <= 9) return SectionArray::VerticalGradient;
    if (m >= 10 && m <= 12) return SectionArray::NormalizedGradient;
    if (m >= 13 && m <= 15) return SectionArray::Laplacian;
    if (m >= 16 && m <= 18) return SectionArray::InformationDensity;
    if (m >= 19 && m <= 21) return SectionArray::Attenuation;
    if (m >= 22 && m <= 24) return SectionArray::QFactor;
    if (isAiFilteredType(m)) return SectionArray::AiFiltered;
    if (isAiDifferenceType(m)) return SectionArray::AiDifference;
    return SectionArray::Velocity;
}

const char* sectionArrayName(SectionArray a)
{
    switch (a) {
    case SectionArray::Velocity: return "Isovalues";
    case SectionArray::VerticalGradient: return "VerticalGradientIsovalues";
    case SectionArray::NormalizedGradient: return "NormalizedVerticalGradientIsovalues";
    case SectionArray::Laplacian: return "LaplacianIsovalues";
    case SectionArray::InformationDensity: return "information_density";
    case SectionArray::Attenuation: return "Attenuation";
    case SectionArray::QFactor: return "Q factor";
    case SectionArray::AiFiltered: return "AI Filtered Model";
    case SectionArray::AiDifference: return "AI Difference Map";
    }
    return "Isovalues";
}

int unitQuantity(int m)
{
    if ((m >= 2 && m <= 5) || (m >= 7 && m <= 9) || (m >= 13 && m <= 15) || m == 25 || m == 26 ||
        (m >= 28 && m <= 30))
        return units::Velocity;
    return 0;
}

const char* modeTitleSource(int m)
{
    switch (m) {
    case 2: return QT_TRANSLATE_NOOP("vtkViewer", "Tomographic Profile - Velocity with Isolines");
    case 3: return QT_TRANSLATE_NOOP("vtkViewer", "Tomographic Profile - Velocity with Filled Isolines");
    case 4: return QT_TRANSLATE_NOOP("vtkViewer", "Tomographic Profile - Velocity with Rays");
    case 5: return QT_TRANSLATE_NOOP("vtkViewer", "Tomographic Profile - Velocity");
    case 7: return QT_TRANSLATE_NOOP("vtkViewer", "Tomographic Profile - Vertical Gradient");
    case 8: return QT_TRANSLATE_NOOP("vtkViewer", "Tomographic Profile - Vertical Gradient with Isolines");
    case 9: return QT_TRANSLATE_NOOP("vtkViewer", "Tomographic Profile - Vertical Gradient with Rays");
    case 10: return QT_TRANSLATE_NOOP("vtkViewer", "Tomographic Profile - Normalized Vertical Gradient");
    case 11: return QT_TRANSLATE_NOOP("vtkViewer", "Tomographic Profile - Normalized Vertical Gradient with Isolines");
    case 12: return QT_TRANSLATE_NOOP("vtkViewer", "Tomographic Profile - Normalized Vertical Gradient with Rays");
    case 13: return QT_TRANSLATE_NOOP("vtkViewer", "Tomographic Profile - Laplacian Gradient");
    case 14: return QT_TRANSLATE_NOOP("vtkViewer", "Tomographic Profile - Laplacian Gradient with Isolines");
    case 15: return QT_TRANSLATE_NOOP("vtkViewer", "Tomographic Profile - Laplacian Gradient with Rays");
    case 16: case 17: case 18: return QT_TRANSLATE_NOOP("vtkViewer", "Ray density");
    case 19: case 20: case 21: return QT_TRANSLATE_NOOP("vtkViewer", "Attenuation tomography");
    case 22: case 23: case 24: return QT_TRANSLATE_NOOP("vtkViewer", "Quality Factor tomography");
    case 25: case 26: return QT_TRANSLATE_NOOP("vtkViewer", "Tomographic Profile - AI Filtered (Tarvik M3)");
    case 28: case 29: case 30: return QT_TRANSLATE_NOOP("vtkViewer", "AI Difference Map (Filtered - Original)");
    default: return "";
    }
}

QString modeTitle(int m)
{
    const char* source = modeTitleSource(m);
    return *source ? QCoreApplication::translate("vtkViewer", source) : QString();
}

QString unitLabel(int m, int system)
{
    const QString velocity = units::velocityUnitLabel(system, QLatin1Char('('), QLatin1Char(')'));
    if (m >= 10 && m <= 12) return QString();
    if (m >= 16 && m <= 18) return QStringLiteral("ray/cell");
    if (m >= 19 && m <= 21) return QStringLiteral("dB");
    if (m >= 22 && m <= 24) return QStringLiteral("Q-Factor");
    if (isAiDifferenceType(m)) return QString(QChar(0x0394)) + QLatin1Char(' ') + velocity;
    return velocity;
}

double toInternalUnits(double value, int displayType)
{
    return isVelocityValuedMode(displayType) ? units::toMetres(value, units::unitSystem()) : value;
}

double toDisplayUnits(double value, int displayType)
{
    return units::toDisplay(value, isVelocityValuedMode(displayType) ? units::Velocity : 0);
}
