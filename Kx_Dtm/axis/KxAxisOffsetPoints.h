#pragma once
// KxAxisOffsetPoints: points related to an alignment. OffsetPoints lists the project's points within a station and
// an offset window with their station, offset, distance to a parallel, the alignment's elevation, grade and
// pavement height at the foot ("Axis.OffsetPoints1", "...1Ref" with a reference alignment, "...3" spatial, "...4"
// for a line). StakeOut makes points at given stations, at the main points of the plan and at the gradient points,
// at an offset and with a height from the gradient or the pavement book, names them by a mask, stores and lists
// them ("Axis.Points"), and lists their position relative to the segments of a base polyline ("Axis.StakeOut2",
// "Axis.StakeOut3"). With the write-attributes flag OffsetPoints also writes computed values into attribute
// slots of each listed point's object information, all points in one undo group. GetNextStation merges the three
// station streams that drive StakeOut; its cursors live in this object, and every run starts with a reset.
//
// Units: metres, gon; offsets positive to the right of the stationing. Point validity bits 1 and 2 position, 4
// height. Speed: a point outside the corridor's box (the extents of the elements within the station window and the
// prolonged end tangents, widened by the offset window) is passed over before any projection; the station of each
// other point comes from KxAxis::GetStation (the elements near the point through the alignment's tree of cached
// extents), once per point; the sorted station output is sorted once at the end.
// UI thread only.

#include "axis/KxAxisGradient.h"

#include <QString>

#include <cstdint>
#include <vector>

class KxAxis;
class KxDatum;
class KxPointArray;
class KxProject;
class KxReports;
struct tag_ATTRIB;
struct tag_OBJINFO;

/// What OffsetPoints lists and how.
struct KxOffsetPointsRequest
{
    int selectedOnly = 0;
    double stationFrom = -1e100, stationTo = 1e100;
    double offsetFrom = -1e100, offsetTo = 1e100; ///< left and right limits (m)
    double parallel = 0.0;                        ///< parallel distance (m)
    std::vector<double>* stations = nullptr;      ///< out: the reduced stations, ascending (may be null)
    std::vector<std::int64_t>* indexes = nullptr; ///< out: the point indexes in row order (may be null)
    int spatial = 0;
    QString lineName;     ///< a line instead of an alignment (template "Axis.OffsetPoints4")
    int stationOrder = 0; ///< rows in station order instead of slot order
    int reduce = 0;       ///< reduce stations and offsets with the datum
    KxDatum* datum = nullptr;
    const KxAxis* reference = nullptr;
    int referenceMode = 0; ///< 0 the foot point, 1 the point itself goes to the reference alignment
    /// The rise of the pavement book of the alignment (null or empty: no pavement book).
    KxAxisGradient::SurfaceRise surfaceRise;
    /// Write the slots' values into the attributes of every listed point (with undo, in one group).
    int writeAttributes = 0;
    /// The attribute slots to fill: the kind is the record's number (1 the alignment's name, 2 the station text,
    /// 3 the offset, 4 elevation minus height, 5 the elevation, 6 height minus elevation, 7 the reference
    /// alignment's name, 8 the station text on it; other kinds are left as they are), the slot its index.
    std::vector<tag_ATTRIB>* attributes = nullptr;
};

/// A vertex of the base polyline of a stake-out.
struct KxStakeOutVertex
{
    QString name;
    double x = 0.0, y = 0.0;
    std::uint32_t validity = 3;
};

/// What StakeOut makes and lists.
struct KxStakeOutRequest
{
    /// Height sources.
    enum Height : int
    {
        kNoHeight = 0,
        kGradient = 1,
        kPavement = 2,
        kGradientPlus = 3,
        kPavementPlus = 4,
    };
    KxPointArray* target = nullptr; ///< the point store (null: nothing is stored)
    std::vector<double> stations;   ///< given stations (m)
    double offset = 0.0;
    int heightSource = kNoHeight;
    int wanted[2] = {1, 1}; ///< given stations, main points
    int store[2] = {1, 1};  ///< store given-station points, main points
    QString mask;           ///< in and out: the name mask
    const tag_OBJINFO* givenInfo = nullptr;
    const tag_OBJINFO* mainInfo = nullptr;
    int list = 1;
    QString polylineName;                   ///< the base polyline (no vertices: none)
    std::vector<KxStakeOutVertex> polyline; ///< its vertices
    double extension = 0.0;
    int backwards = 0;
    double heightOffset = 0.0;
    int maskIncrement = 0;
    KxAxisGradient::SurfaceRise surfaceRise;
};

class KxAxisOffsetPoints
{
public:
    /// Source bits of GetNextStation.
    static constexpr int kGiven = 1, kMainPoint = 2, kGradientPoint = 4;

    explicit KxAxisOffsetPoints(const KxAxis& axis) : m_axis(axis) {}

    /// The next station of the merge (out: station) and its source bits; 0 when exhausted. With reset the cursors
    /// go back before the first items first. wanted: [0] the given stations, [1] the main points and gradient
    /// points.
    int GetNextStation(const std::vector<double>& given, const int wanted[2], double* station, int reset);
    /// The stake-out: the number of points stored, or -1 when the alignment has no horizontal element or nothing
    /// is wanted. reports may be null without list and polyline.
    int StakeOut(KxStakeOutRequest& request, KxReports* reports);
    /// The offset-point list of the project's points: 1 when at least one point was listed, else 0.
    int OffsetPoints(KxProject& project, const KxOffsetPointsRequest& request, KxReports& reports) const;

    /// A text of the alignment's lists by its string-table number (16019, 16020, 16026, 16033, 16077, 16092,
    /// 16093, 16701), part `part` of a "|"-separated one (-1: whole).
    static QString Text(unsigned id, int part = -1);

private:
    struct Found;
    struct Extremes;
    double MainPoint(int stream, std::int64_t item) const;
    std::int64_t StreamSize(const std::vector<double>& given, int stream) const;
    bool StakeOutPoint(KxStakeOutRequest& request, KxReports* reports, double t, int bits, int* stored, QString* name);
    /// The side list of the polygon; `names` holds the name each station's point got, in station order.
    void StakeOutPolyline(const KxStakeOutRequest& request, KxReports& reports, const std::vector<QString>& names);
    struct RowValues;
    struct RowScratch;
    void SetOffsetRow(KxProject& project, const KxOffsetPointsRequest& request, const Found& found, KxReports& reports,
                      Extremes& extremes, RowScratch& scratch) const;
    void SetObjectFields(const KxProject& project, std::int64_t index, KxReports& reports,
                         std::vector<QString>& parts) const;
    void WriteAttributes(KxProject& project, const KxOffsetPointsRequest& request, std::int64_t index,
                         const RowValues& values) const;

    const KxAxis& m_axis;
    std::int64_t m_cursor[3] = {-1, -1, -1};
};
