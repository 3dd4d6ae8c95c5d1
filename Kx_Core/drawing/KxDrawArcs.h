#pragma once
// KxDrawArcs: the vertices and arcs of polylines and areas - vertex lists of records and records of vertex
// lists, bulges and radii, chord points of arcs, arc tables in records, stations, tangents and lengths. It
// holds no state. Plan units; angles in degrees counter-clockwise. KxDrawBase derives from it, so that callers
// keep writing KxDrawBase::ApproxPolyline.

#include <cstdint>
#include <vector>

class KxDoubleArray;
class KxLine;
class KxPolyVertexArray;
struct tagDRAWDESC;
struct tagPOLYVERTEX;

class KxDrawArcs
{
public:
    // A bulge is tan(theta / 4) of an arc's central angle, positive counter-clockwise; a signed radius is
    // positive for a clockwise arc (negative bulge). Angles in degrees (57.2957795 per radian), lengths in
    // plan units. Vertex lists: drawing/KxPolyVertex.h. Indices outside a list raise kx::InvalidArgument.

    /// Appends the vertices of a polyline or area (other types give none); with realOnly no arc points.
    /// Arc points carry their arc's bulge and gap 0.
    static void GetVerticesOfPolyline(const tagDRAWDESC* e, KxPolyVertexArray& list, int realOnly);
    static void GetVerticesOfPolyline(const tagDRAWDESC* e, std::vector<tagPOLYVERTEX>& list, int realOnly);
    /// A new polyline (1) or area (4) of all entries, its arc table from the real entries' bulges (an arc
    /// still open at the end keeps last index 0), `textLength` empty text slots, on the first layer of the
    /// application's table with the layer's pen and line factor 1; null for other types, more entries than
    /// the record's 24-bit vertex count holds, or when the allocator fails.
    static tagDRAWDESC* CreateItemFromVertices(const KxPolyVertexArray& list, unsigned type, int textLength);
    static tagDRAWDESC* CreateItemFromVertices(const std::vector<tagPOLYVERTEX>& list, unsigned type,
                                               int textLength);
    /// The arc of the bulge from P1 to P2: signed radius, large-arc flag (sweep 180 degrees or more), centre
    /// (written when both pointers are given), arc length, start and end angle (counter-clockwise, start <=
    /// end; for a clockwise arc the start belongs to P2) and sweep in degrees; every output may be null. A
    /// bulge of exactly +-1 is a half circle: sweep 180, flag 1 for +1 and 0 for -1. Without an arc (bulge 0,
    /// chord below 1e-10): radius 0, flag 0, the chord's midpoint, the chord length, angles 0.
    static void BulgeToRadius(double x1, double y1, double x2, double y2, double bulge, double* radius,
                              unsigned* largeArc, double* centreX = nullptr, double* centreY = nullptr,
                              double* length = nullptr, double* startAngle = nullptr, double* endAngle = nullptr,
                              double* sweep = nullptr);
    /// The bulge of the arc of the signed radius from P1 to P2 (large-arc flag 0 or 1); 1, or 0 with bulge 0
    /// for a chord below 1e-10 or a radius shorter than half the chord by more than 3 tolerances (shorter by
    /// less gives a half circle; so does a height of the centre h with h^2 < 2 |R| tolerance).
    static int RadiusToBulge(double x1, double y1, double x2, double y2, double radius, unsigned largeArc,
                             double* bulge, double tolerance);
    /// Chord points of the arc from P1 to P2 (angular step sqrt(0.08 / R) radians, heights linear), count
    /// into *count: all x, then all y, then all z, from P1 to P2. Empty with count 0 for a bulge of 0, a chord
    /// below 1e-10 or a radius below 1e-5. The tolerance (plan units) enters only as a bound: no chord is shorter
    /// than a hundredth of it; an arc has at most 24576 segments.
    static std::vector<double> ApproxBulge(double x1, double y1, double z1, double x2, double y2, double z2,
                                           double bulge, int* count, double tolerance);
    /// Appends the real entries of `in`, each arc followed by fresh arc points (bulge 0, gap 0) towards the
    /// next real entry. An arc that cannot be approximated (no real entry after it, a chord below 1e-10, a
    /// radius below 1e-5) is appended as a straight segment (bulge 0). The tolerance bounds each arc as in
    /// ApproxBulge; the result has at most 500000 entries (the arcs share what the real entries leave), and a
    /// cut is noted in the error file.
    static void ApproxPolyline(const KxPolyVertexArray& in, KxPolyVertexArray& out, double tolerance);
    static void ApproxPolyline(const std::vector<tagPOLYVERTEX>& in, std::vector<tagPOLYVERTEX>& out,
                               double tolerance);
    /// A new element (the caller's) of the polyline or area with freshly computed arc points; it takes the
    /// layer, pen, line type, line factor, text and area slots of `e`. Null for other types or when the
    /// allocator fails; `e` is unchanged.
    static tagDRAWDESC* ApproxItem(const tagDRAWDESC* e, double tolerance);
    /// 1 when the list holds an arc point, or (strict 0) when no entry has a bulge.
    static int IsApproximated(const KxPolyVertexArray& list, int strict);
    static int IsApproximated(const std::vector<tagPOLYVERTEX>& list, int strict);
    /// Arc count of a polyline or area (0 for other types) / stores it.
    static std::int64_t GetBulgeCount(const tagDRAWDESC* e);
    static void SetBulgeCount(tagDRAWDESC* e, std::int64_t count);
    /// Slot of the first bulge triple, -1 without arcs or for other types.
    static std::int64_t GetBulgeIndex(const tagDRAWDESC* e);
    /// Arc counts of a slope's border lines packed as B2 x 10000 + B1 (0 for other types) / stores them.
    static std::int64_t GetBulgeSlope(const tagDRAWDESC* e);
    static void SetBulgeSlope(tagDRAWDESC* e, std::int64_t packed);
    /// Element form: the last real vertex at or before the stored index (its real index into *realIndex)
    /// and the first real vertex after it (or a copy of the first), both with arcPoint 0. 0 for other
    /// types, a null output or an index outside 0 .. vertex count - 1.
    static int SeekPolyVertices(const tagDRAWDESC* e, std::int64_t index, tagPOLYVERTEX* first,
                                tagPOLYVERTEX* second, std::int64_t* realIndex);
    /// List forms: first = the last real entry at or before the index (0 when there is none), with its
    /// stored and real index (outputs may be null); second = the first real entry after the index; 1 only
    /// when a second was found.
    static int SeekPolyVertices(const KxPolyVertexArray& list, std::int64_t index, tagPOLYVERTEX* first,
                                tagPOLYVERTEX* second, std::int64_t* storedIndex, std::int64_t* realIndex);
    static int SeekPolyVertices(const std::vector<tagPOLYVERTEX>& list, std::int64_t index, tagPOLYVERTEX* first,
                                tagPOLYVERTEX* second, std::int64_t* storedIndex, std::int64_t* realIndex);
    /// Stored index of the real vertex of that real index; -1 when none or for other types.
    static std::int64_t GetPolyRepresentIndex(const tagDRAWDESC* e, std::int64_t realIndex);
    /// Deletes every entry and empties the list.
    static void FreePolyVertices(KxPolyVertexArray& list);
    /// Lines of 10000 plan units that continue the line tangentially before its start and beyond its end;
    /// 0 for fewer than two entries. The value form needs real second and second-last entries.
    static int GetTangentialExtensions(const KxPolyVertexArray& list, KxLine* start, KxLine* end);
    static int GetTangentialExtensions(const std::vector<tagPOLYVERTEX>& list, KxLine* start, KxLine* end);
    /// Appends the running length (arcs by their length) at every real entry; an empty list gives 0.
    static void GetStationsOfVertices(const KxPolyVertexArray& list, KxDoubleArray* stations);
    static void GetStationsOfVertices(const std::vector<tagPOLYVERTEX>& list, std::vector<double>& stations);
    /// Direction (degrees counter-clockwise from the x axis) of the line at the station; 0 for a negative
    /// station, fewer than two entries or a station beyond the line.
    static int GetTangentDirection(const KxPolyVertexArray& list, double station, double* direction, int unused);
    /// Length from the real vertex `first` to the real vertex `last` (0 when first >= last).
    static double GetLineLength(const tagDRAWDESC* e, int first, int last);
};
