#pragma once
// KxPlanAxis: one alignment as the plan generation draws and describes it - its drawing descriptions (description 0
// the alignment itself, 1 and up its parallels, each a "|" text with a station list), its horizontal elements with
// their stations, curvatures and extents, positions at stations and offsets, and its gradient's pointer values,
// apexes and elevations. The alignment library implements it over its alignment model (KxAxes::GetPlanAxis); the
// plan builders and dialogs see nothing else of that model.
//
// Stations and offsets in m, offsets positive to the right of the direction of stationing; curvatures in 1/m,
// positive for a right turn; x east, y north. Valid while the alignments stay unchanged. UI thread only.

#include "geometry/KxPoint.h"

#include <QString>

#include <cstdint>
#include <vector>

class KxPlanAxis
{
public:
    /// The kinds of a horizontal element as the plan labels them.
    static constexpr int kStraight = 1;
    static constexpr int kArc = 2;
    static constexpr int kTransition = 3;

    /// One horizontal element: its kind (above; other values for the special kinds), its start and end station and
    /// its curvature at both ends.
    struct Element
    {
        int kind = 0;
        double s1 = 0.0;
        double s2 = 0.0;
        double k1 = 0.0;
        double k2 = 0.0;
    };

    virtual ~KxPlanAxis() = default;

    virtual QString GetName() const = 0;
    /// The station range of the horizontal alignment (horizontal set) or of its gradient; 0 when it has none.
    virtual int GetMinMaxStation(double* first, double* last, int horizontal) const = 0;

    // ---- Drawing descriptions (the main one is made on first demand from the station range) -----------------

    virtual std::int64_t GetDrawInfoCount() const = 0;
    /// The text of the description; empty outside the list.
    virtual QString GetDrawInfo(std::int64_t index) const = 0;
    /// The station list of the description; empty outside the list.
    virtual std::vector<double> GetDrawInfoStations(std::int64_t index) const = 0;
    /// Replaces the text and the station list of description 0.
    virtual void SetMainDrawInfo(const QString& text, const std::vector<double>& stations) = 0;
    /// Replaces the station list of the description (nothing outside the list).
    virtual void SetDrawInfoStations(std::int64_t index, const std::vector<double>& stations) = 0;
    virtual void RemoveAllDrawInfo() = 0;
    /// Appends a description with its station list.
    virtual void AddDrawInfo(const QString& text, const std::vector<double>& stations) = 0;

    // ---- Horizontal elements ---------------------------------------------------------------------------------

    virtual std::int64_t GetHzElementCount() const = 0;
    /// The element of the index (0 to GetHzElementCount - 1); 0 outside the table.
    virtual int GetHzElement(std::int64_t index, Element& element) const = 0;
    /// The extent of the element's parallel at the offset kept by the model: minimum x, minimum y, maximum x,
    /// maximum y; 0 outside the table.
    virtual int GetElementExtent(std::int64_t index, double offset, double box[4]) const = 0;
    /// The point at the station and offset with the unit tangent (sin, cos of the bearing: dx, dy): the element's
    /// index, -1 before the start, -2 beyond the end, -5 at a kink, other negative values without a point.
    virtual int GetPosition(double station, double offset, double point[2], double tangent[2]) const = 0;
    /// GetPosition as the plan builders take it: valid where there is a point, a kink included.
    struct Position
    {
        bool valid = false;
        KxPoint point;
        KxPoint tangent;
    };
    Position PositionAt(double station, double offset) const
    {
        constexpr int kKink = -5;
        double point[2] = {0.0, 0.0};
        double tangent[2] = {0.0, 1.0};
        const int result = GetPosition(station, offset, point, tangent);
        return {result >= 0 || result == kKink, KxPoint(point[0], point[1]), KxPoint(tangent[0], tangent[1])};
    }
    /// The mean curvature between the stations (0 where a station has no element).
    virtual double GetMeanCurvature(double from, double to) const = 0;

    // ---- Gradient --------------------------------------------------------------------------------------------

    virtual std::int64_t GetVtElementCount() const = 0;
    /// The values of gradient vertex k (0 to GetVtElementCount): station, elevation, rounding radius, tangent
    /// length, the rounding's rise at the vertex, the grade (%) and the length of the element; 0 outside.
    virtual int GetDrawGradiParams(std::int64_t vertex, double out[7]) const = 0;
    /// The high (1) or low (-1) point of the rounding at vertex k with its station and elevation; 0 without one.
    virtual int GetApex(std::int64_t vertex, double* station, double* elevation) const = 0;
    /// The gradient's elevation at the station; 0 when there is none there.
    virtual int GetElevation(double station, double* elevation) const = 0;
    /// The gradient text of the profile library: the rise over the distance with the decimals, unit 1 percent,
    /// 2 per mille (0 chosen by size).
    virtual QString FormatGradient(double distance, double rise, int decimals, int unit) const = 0;
};
