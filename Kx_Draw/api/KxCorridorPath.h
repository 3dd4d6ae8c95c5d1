#pragma once
// KxCorridorPath: one line of a corridor search - a polyline or an alignment - as the search sees it: the foot of
// a plan point within a station window and an offset window, the height of its gradient at a station, and the box
// outside which no foot can lie. Stations and offsets in metres, offsets positive to the right of the direction,
// stations from the start; x east, y north.
//
// Prepare fixes the windows of one search; at the ends of an open line the station window is widened by 1 mm and
// the line prolonged along its end tangents, so that a point a hair beyond an end still finds its foot.

#include <cstdint>
#include <utility>
#include <vector>

struct KxCorridorBox
{
    double minX = 1e100;
    double minY = 1e100;
    double maxX = -1e100;
    double maxY = -1e100;

    bool IsEmpty() const { return minX > maxX || minY > maxY; }
    bool Contains(double x, double y) const { return x >= minX && x <= maxX && y >= minY && y <= maxY; }
    void Add(double x, double y)
    {
        if (x < minX) minX = x;
        if (x > maxX) maxX = x;
        if (y < minY) minY = y;
        if (y > maxY) maxY = y;
    }
    void Add(const KxCorridorBox& other)
    {
        if (other.IsEmpty()) return;
        Add(other.minX, other.minY);
        Add(other.maxX, other.maxY);
    }
    void Inflate(double d)
    {
        minX -= d;
        minY -= d;
        maxX += d;
        maxY += d;
    }
};

class KxCorridorPath
{
public:
    virtual ~KxCorridorPath() = default;

    /// Fixes the station window [sMin, sMax] and the offset window [dMin, dMax] (m) of the searches that follow.
    /// false when no foot can be found in them.
    virtual bool Prepare(double sMin, double sMax, double dMin, double dMax) = 0;
    /// The plan box outside which no foot lies in the prepared windows (empty before Prepare).
    virtual KxCorridorBox GetBox() const = 0;
    /// The foot of (x, y) in the prepared windows with the smallest absolute offset, preferring stations on the
    /// line itself to its prolongations: result[0] the offset, result[1] the station. 0 when none (result kept).
    virtual int FindFoot(double x, double y, double result[2]) const = 0;
    /// 1 when the line has a gradient (a height at each of its stations).
    virtual int HasGradient() const = 0;
    /// The gradient's height (m) at the station; 0 when there is none there.
    virtual int GetElevation(double station, double* height) const = 0;
    /// The station range of the line; 0 when it has none.
    virtual int GetStationRange(double* first, double* last) const = 0;
    /// The plan positions (x, y) of the parallel at the offset between the stations, for drawing; arcs by points
    /// at most `step` radians apart. Empty when the line cannot give it.
    virtual std::vector<std::pair<double, double>> OffsetCurve(double /*offset*/, double /*from*/, double /*to*/,
                                                               double /*step*/) const
    {
        return {};
    }
};
