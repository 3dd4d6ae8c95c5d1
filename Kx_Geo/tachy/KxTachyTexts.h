#pragma once
// The strings of the tachymeter tables, the raw station reduction and the refraction determination (21700 to
// 24153), registered in the string table of the geodetic library; a program may override them with its own.

#include "app/KxReports.h"
#include "platform/KxFormat.h"

#include <QString>

namespace kxtachy
{
/// String `id` of the string table.
QString Text(unsigned id);
/// The module tag of the raw data messages and lists.
inline const QString& RawModule()
{
    static const QString module = QStringLiteral("RawData");
    return module;
}
/// Gon per radian as the raw reductions use it (truncated on purpose: the reduced values depend on it).
inline constexpr double kRho = 63.66197723;
/// A height or eccentricity in millimetres counts as given below this; 99999 is written for "not given".
inline constexpr double kHeightGivenBelow = 99998.5;
inline constexpr double kNotGiven = 99999.0;
/// Temperature (degrees Celsius) and pressure (hPa) of a reading without weather.
inline constexpr double kNoTemperature = -999.0;
inline constexpr double kNoPressure = 0.0;

/// `reports` when given, else one that writes nowhere.
KxReports& ReportsOr(KxReports* reports);

/// Writes message `id` with its arguments to the error file of `reports` (level 1 warning, 2 error). The text is
/// formatted here, so that a writer that records or gathers messages sees the finished message.
template <class... A>
int Report(KxReports& reports, int level, const QString& module, unsigned id, const A&... args)
{
    return reports.WriteError(level, module, kxw::Format(Text(id), args...));
}
} // namespace kxtachy
