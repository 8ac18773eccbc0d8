#pragma once
// The measurement units of rulers and grid, and the divisions per unit each allows: 1..10 per inch, 1..5 per
// centimetre. A value outside them becomes 4, so that a typed slip or a hostile document never asks the
// designer for more grid lines than a finger can use.

#include <QLocale>
#include <QString>

namespace Rad::Iviru::Util::GridDivisions {

inline const QString Inches = QStringLiteral("Inches");
inline const QString Centimeters = QStringLiteral("Centimeters");
inline constexpr int Minimum = 1;
inline constexpr int Fallback = 4;

// Every test is an exact comparison with "Inches": any other text counts as centimetres.
inline bool IsInches(const QString& units)
{
    return units == Inches;
}

inline int Maximum(const QString& units)
{
    return IsInches(units) ? 10 : 5;
}

inline bool InRange(int count, const QString& units)
{
    return count >= Minimum && count <= Maximum(units);
}

// The count itself when it lies in the unit's range, else the fallback.
inline int Clamp(int count, const QString& units)
{
    return InRange(count, units) ? count : Fallback;
}

// A typed count, read as a decimal integer in `locale`; not a number or out of range gives the fallback.
inline int Parse(const QString& text, const QString& units, const QLocale& locale = QLocale())
{
    bool ok = false;
    const int count = locale.toInt(text.trimmed(), &ok);
    return ok ? Clamp(count, units) : Fallback;
}

// The caption of the divisions box.
inline QString Caption(const QString& units)
{
    return IsInches(units) ? QStringLiteral("Divisions per Inch (1..10)")
                           : QStringLiteral("Divisions per Centimeter (1..5)");
}

} // namespace Rad::Iviru::Util::GridDivisions
