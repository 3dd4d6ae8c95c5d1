#pragma once
// KxStationList: the rules of a station list along one alignment as the stations dialog builds it: stations are kept
// ascending and unique within half a unit of the last shown decimal; a range with a step gives the stations of its
// grid; the alignment's main points are the starts of its horizontal elements and the end of the last; the summary
// text shows the first three stations. Stations are metres. No state; any thread.

#include <QString>

#include <cstdint>
#include <vector>

class KxAxis;
class KxDoubleArray;

class KxStationList
{
public:
    /// The duplicate tolerance (m) of a list shown with `decimals` decimals: 5 x 10^-(decimals + 1).
    static double Tolerance(int decimals);
    /// Inserts the station at its ascending place; -1 (nothing changed) when a station within the tolerance is
    /// already there, else the index of the new station.
    static std::int64_t Add(KxDoubleArray& stations, double station, double tolerance);
    /// The grid start, start + step, start + 2 step, ... below end + tolerance (step > 0; the end itself only when
    /// it falls on the grid).
    static std::vector<double> Interval(double start, double end, double step, double tolerance);
    /// The start station of every horizontal element and the end station of the last.
    static std::vector<double> MainPoints(const KxAxis& axis);
    /// The first three stations as station texts (3 decimals, trailing zeros dropped) joined by ", ", followed by
    /// "..." when there are more; empty for no stations.
    static QString FormatInfo(const KxDoubleArray& stations);
};
