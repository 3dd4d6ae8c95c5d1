#include "axis/KxStationList.h"

#include "axis/KxAxis.h"
#include "axis/KxAxisTexts.h"
#include "utilities/KxArrays.h"

#include <QStringList>

#include <cmath>

double KxStationList::Tolerance(int decimals)
{
    return 5.0 * std::pow(10.0, -(decimals + 1));
}

std::int64_t KxStationList::Add(KxDoubleArray& stations, double station, double tolerance)
{
    if (!std::isfinite(station) || stations.FindIndex(station, tolerance) >= 0) return -1;
    const std::int64_t index = stations.GetIndex(station);
    stations.InsertAt(index, station);
    return index;
}

std::vector<double> KxStationList::Interval(double start, double end, double step, double tolerance)
{
    std::vector<double> grid;
    if (!(step > 0.0) || !std::isfinite(start) || !std::isfinite(end)) return grid;
    // Each station from its count of steps, so that long runs do not drift by summed rounding.
    for (std::int64_t k = 0;; ++k) {
        const double station = start + double(k) * step;
        if (!(station < end + tolerance)) break;
        grid.push_back(station);
    }
    return grid;
}

std::vector<double> KxStationList::MainPoints(const KxAxis& axis)
{
    std::vector<double> stations;
    const std::int64_t count = axis.GetHzElementCount();
    for (std::int64_t i = 0; i < count; ++i) {
        double from = 0.0;
        double to = 0.0;
        axis.GetElementMinMaxStation(i, &from, &to);
        stations.push_back(from);
        if (i == count - 1) stations.push_back(to);
    }
    return stations;
}

QString KxStationList::FormatInfo(const KxDoubleArray& stations)
{
    constexpr std::int64_t kShown = 3;
    QStringList parts;
    for (std::int64_t i = 0; i < stations.GetSize() && i < kShown; ++i)
        parts << KxAxisTexts::FormatStation(stations[i], 3, 1);
    QString info = parts.join(QStringLiteral(", "));
    if (stations.GetSize() > kShown) info += QStringLiteral("...");
    return info;
}
