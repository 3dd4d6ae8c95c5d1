#pragma once
// KxLineAxis: one alignment as the line constructions of the geodetic library use it - an alignment made from a
// project polyline (KxAxes::CreateLineAxis) or one of the project's alignments (KxAxes::GetLineAxis). The alignment
// library implements it over its alignment model; the constructions see nothing else of that model.
//
// Stations run from the alignment's start, offsets are positive to the right of its direction; metres, x east,
// y north. UI thread only.

#include <QString>

#include <cstdint>
#include <vector>

class KxDatum;
class KxProject;
class KxReports;
struct tag_ATTRIB;
namespace kxw
{
class DC;
}

/// What KxLineAxis::OffsetPoints lists and how.
struct KxLineAxisOffsetRequest
{
    int selectedOnly = 0;
    double stationFrom = -1e100; ///< the station window (m)
    double stationTo = 1e100;
    double left = -1e100; ///< the offset window (m), negative to the left
    double right = 1e100;
    /// Out: the indexes of the listed points in list order (may be null; appended to).
    std::vector<std::int64_t>* indexes = nullptr;
    /// The name of the line the alignment stands for (the list of a line instead of an alignment).
    QString lineName;
    int stationOrder = 0; ///< rows by station instead of by name
    int reduce = 0;       ///< stations and offsets reduced with the datum
    KxDatum* datum = nullptr;
    /// Write the values into the attributes of every listed point (in one undo group).
    int writeAttributes = 0;
    /// The attributes to fill, by value kind: 1 the line's name, 2 the station text, 3 the offset, 4 the height
    /// difference (line minus point), 5 the line height.
    std::vector<tag_ATTRIB>* attributes = nullptr;
};

class KxLineAxis
{
public:
    virtual ~KxLineAxis() = default;

    virtual QString GetName() const = 0;
    /// The station range of the horizontal alignment (horizontal set) or of its gradient; 0 when it has none.
    virtual int GetMinMaxStation(double* first, double* last, int horizontal) const = 0;
    /// 1 when the end of the last element lies within the tolerance (m) of the start of the first.
    virtual int IsClosed(double tolerance) const = 0;
    /// The number of vertical elements (0: no gradient).
    virtual std::int64_t GetVtElementCount() const = 0;
    /// The plan position at the station and the signed offset; 0 when the station has no position.
    virtual int GetPosition(double station, double offset, double* x, double* y) const = 0;
    /// The foot of (x, y) with a station in [sMin, sMax] and an offset in [dMin, dMax] (the ends of an open alignment
    /// prolonged): result[0] the offset, result[1] the station, foot (may be null) the foot point. 1 a foot on the
    /// alignment, -1 on a prolongation, -2 at a joint, 0 none (result untouched).
    virtual int GetStation(double x, double y, double sMin, double sMax, double dMin, double dMax, double result[2],
                           double foot[2]) const = 0;
    /// The gradient's height (m) at the station; 0 when there is none there.
    virtual int GetElevation(double station, double* height) const = 0;
    /// Draws the alignment's parallel at the offset between the stations with the pen selected in the context;
    /// transform: pixels per metre and the plan x of pixel column 0, pixels per metre and the plan y of pixel row 0.
    virtual void Draw(kxw::DC& dc, const double transform[4], double offset, double from, double to) const = 0;
    /// Lists the project's points within the windows of the request into the running list and, when asked, writes
    /// their attributes; 1 when a point was listed, else 0.
    virtual int OffsetPoints(KxProject& project, const KxLineAxisOffsetRequest& request, KxReports& reports) const = 0;

    // ---- The alignment as a facade (the model's answers; an implementation without them answers none) --------

    /// The extent of the alignment's parallel at the offset between the stations (+-1e100: unlimited; the ends of an
    /// open alignment prolonged to stations beyond them), grown by the tolerance (m): box = minimum x, minimum y,
    /// maximum x, maximum y. 0 when the alignment has no elements (box untouched).
    virtual int GetMinMaxBox(double /*box*/[4], double /*tolerance*/, double /*offset*/, double /*from*/,
                             double /*to*/) const
    {
        return 0;
    }
    /// The crossings of the segment from (x1, y1) to (x2, y2) with the alignment's parallel at the offset, the
    /// alignment lengthened along its end tangents by `extension` (m) at both ends: the plan distances from (x1, y1),
    /// appended in the order of the alignment's elements. Their number; 0 for none, a segment of no length or an
    /// alignment without elements.
    virtual int IntersectSegment(double /*x1*/, double /*y1*/, double /*x2*/, double /*y2*/, double /*offset*/,
                                 double /*extension*/, std::vector<double>& /*distances*/) const
    {
        return 0;
    }
    /// The number of horizontal elements.
    virtual std::int64_t GetHzElementCount() const { return 0; }
    /// The start and end station of the horizontal element of the index (0 to GetHzElementCount - 1).
    virtual void GetElementMinMaxStation(std::int64_t /*index*/, double* /*s1*/, double* /*s2*/) const {}
    /// The lowest and the highest elevation (m) of the gradient; 0 when it has none.
    virtual int GetMinMaxElevation(double* /*lowest*/, double* /*highest*/) const { return 0; }
    /// The station reduced into the observation horizon element by element through the datum (inverse: the
    /// coordinate station of a reduced one); the station itself without datum.
    virtual double GetReducedStation(double station, KxDatum* /*datum*/, int /*inverse*/) const { return station; }
};
