#pragma once
// KxCoorLine: one polyline of a project. It holds no coordinates of its own: its entries are indices into the
// project's point store, so moving a point moves every polyline that uses it.
//
// Entries: a value >= 0 is a vertex (a real index of the point store); -1 is a hole (a vertex whose point was
// deleted; walks skip it, saving drops it, an insertion renumbering fills it again); a value <= -2 is an arc
// marker: the leg from the vertex before it to the vertex after it is an arc. The k-th marker owns the k-th
// radius and arc kind; its magnitude is the number of interpolated points the cache holds for the arc (2 to
// 120, -2 until the cache is first built).
//
// Radius sign: positive runs clockwise, negative counter-clockwise. Arc kind 0 is the arc of at most a half
// circle, kind 1 the long arc.
//
// A direction line has exactly one vertex and a direction (gon, clockwise from north) with a length; its
// geometry is the segment from the point along the direction.
//
// The coordinate cache holds the plane positions of the vertices with each arc replaced by its interpolated
// points. It is released by every change of entries, radii, kinds or direction and rebuilt by the first reader.
// Readers that look at heights or write files walk the entry list itself, so a released cache never hides
// vertices from them.
//
// An index out of range raises kx::InvalidArgument. UI thread only.

#include "coorbase/KxLineProjectParts.h"
#include "geometry/KxPoint.h"
#include "geometry/KxRect.h"
#include "objects/KxObjectType.h"
#include "utilities/KxArrays.h"
#include "utilities/KxFeedback.h"

#include <QString>
#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

class KxCoreServices;
class KxDatum;
class KxDrawSheet;
class KxFeedback;
class KxLineType;
class KxPointArray;
class KxPolyVertexArray;
class KxReports;
class KxStdFile;
class KxStringArray;
class KxTransformation;
class KxAxes;
class KxProfile;
struct tagPOLYVERTEX;
class QBrush;
class QPoint;
class QRegion;
namespace kxw
{
class DC;
}

class KxCoorLine
{
public:
    static constexpr int kNameLength = 16;
    static constexpr double kNoHeight = -9999.999;
    static constexpr double kUnset = 1e100;
    static constexpr std::int64_t kHole = -1;
    static constexpr int kMaxArcPoints = 120;

    /// An empty polyline: the first 16 characters of the name without trailing blanks, right-aligned; the
    /// code copied or reset. The services are those of the project the polyline belongs to: its settings,
    /// tolerances, tables and report writer (not owned; they outlive the polyline).
    KxCoorLine(int presentationIndex, const char16_t* name, KxPointArray* store, const tag_OBJINFO* code, int ownsStore,
               KxCoreServices& services);
    KxCoorLine(int presentationIndex, const QString& name, KxPointArray* store, const tag_OBJINFO* code, int ownsStore,
               KxCoreServices& services);
    virtual ~KxCoorLine();
    KxCoorLine(const KxCoorLine&) = delete;
    KxCoorLine& operator=(const KxCoorLine&) = delete;

    // ---- Construction and ending ----------------------------------------------------------------------

    /// Appends a vertex; a repetition of the last vertex is not stored (and drops a marker before it).
    int AddPoint(std::int64_t pointIndex);
    /// Looks the point up by name (and position when the flags hold bit 1 or 2); an unknown point is skipped.
    int AddPoint(const char16_t* name, double x, double y, double z, unsigned flags);
    /// Appends an arc marker for the leg the next AddPoint completes; ignored on an empty list or after a marker.
    int AddRadius(double radius, unsigned kind);
    /// Finishes the polyline; 1 valid, 0 rejected. With a direction: a direction line of one vertex.
    int EndLine(double* direction, int needDistinct, double* length);
    /// A new ended polyline of the entries [from, to) (to 0: the end); null when EndLine rejects it.
    KxCoorLine* CopyLine(std::int64_t from, std::int64_t to, int needDistinct);
    void RemoveAll();

    // ---- Vertex and entry access ------------------------------------------------------------------------

    std::int64_t GetCountInArray() const { return m_arrIndex.GetSize(); }
    std::int64_t GetValueInArray(std::int64_t i) const;
    std::int64_t GetVertexCount() const;
    std::int64_t GetIndexOfVertex(std::int64_t n) const;
    std::int64_t GetVertexOfIndex(std::int64_t pointIndex) const;
    void SetIndexOfVertex(std::int64_t n, std::int64_t pointIndex);
    int HasVertex(std::int64_t value) const;
    /// Vertices whose point index occurs in the ascending vector.
    std::int64_t CountVertices(const std::vector<std::int64_t>& sorted) const;
    int HasSelectedPoints(int all) const;
    /// With z: from the store, the validity bits; without: x, y of the cache position, 3. 0 when not found.
    unsigned GetVertex(std::int64_t n, double* x, double* y, double* z, char16_t* name);
    KxPointArray* GetPointArray() const { return m_pPoints; }
    /// The services the polyline was made with.
    KxCoreServices& Services() const { return m_services; }
    int IsClosed() const;
    int IsFull2D() const;
    int IsFull3D() const;
    int GetMinMaxElevation(double* minimum, double* maximum) const;
    double GetMeanElevation() const;
    int CanInterpolate() const;
    void SetAzimuth(double direction, double length);
    int GetAzimuth(double* direction) const;
    double GetAzimuthLength() const { return m_dAzimuthLength; }

    // ---- Arc access ---------------------------------------------------------------------------------------

    std::int64_t GetArcCount() const { return m_arrRadius.GetSize(); }
    /// Radius (and kind) of the first marker at or after entry i.
    double GetRadius(std::int64_t i, unsigned* kind) const;
    unsigned GetArcType(std::int64_t i) const;
    int HasRadius(std::int64_t n) const;
    double GetRadiusOfVertex(std::int64_t n) const;
    unsigned GetArcTypeOfVertex(std::int64_t n) const;
    void SetArcTypeOfVertex(std::int64_t n, unsigned kind);

    // ---- Name, code and information ------------------------------------------------------------------------

    /// Trimmed (MAX8: last 8 characters of a longer name); aligned: padded in front to 16.
    QString GetName(int aligned) const;
    void SetName(const char16_t* name);
    void SetName(const QString& name);
    /// 1 when valid; an invalid name is reported with report set (error file in a sum report of the services'
    /// report writer, else a box).
    static int CheckName(const QString& name, int report, KxFeedback& feedback, KxCoreServices& services);
    int GetObjType() const { return m_nObjType; }
    void SetObjType(int presentationIndex) { m_nObjType = presentationIndex; }
    tag_OBJINFO* GetCode() { return &m_ObjInfo; }
    void GetCode(tag_OBJINFO* code) const;
    void SetCode(const tag_OBJINFO* code);
    int IsSelected() const { return m_bSelected; }
    void Select(int on) { m_bSelected = on; }
    QString GetInfo(unsigned kind);
    QString GetTipText(int decimals);

    // ---- Coordinate cache ------------------------------------------------------------------------------------

    /// Builds the cache if released, renumbers for a point deleted (mode -1) or inserted (mode 1) at the
    /// index, refills the cache. 0 when the cache cannot be built.
    int UpdatePoints(std::int64_t pointIndex, int mode);
    void ReleaseCoords();
    std::int64_t GetCoordCount() const { return m_Coord; }
    KxPoint GetCoordPoint(std::int64_t i) const;
    int GetMinMaxBox(KxRect* rect);
    int GetPolyVertices(KxPolyVertexArray* vertices, KxStringArray* names, int noArcPoints);
    int GetPolyVertices(std::vector<tagPOLYVERTEX>& vertices, KxStringArray* names, int noArcPoints);

    // ---- Vertex edits ----------------------------------------------------------------------------------------

    int ReplaceVertex(std::int64_t oldIndex, std::int64_t newIndex);
    /// The polyline without the (ascending) deleted points, renumbered for their removal; null on failure.
    KxCoorLine* DeleteVertices(const std::vector<std::int64_t>& deleted);

    // ---- Files -----------------------------------------------------------------------------------------------

    /// Line file records: header (flags 32, code), per vertex the point transformed for saving, per arc a record
    /// of 16 blanks with radius and kind (flags 1). 1, or 0 on a failed write.
    int SaveInLfile(KxStdFile* file, int onlySelected, unsigned transFlags, KxDatum* datum, int trans1, int trans2,
                    int trans3, int sameFolder, const QString& targetFolder, const QString& projectFolder,
                    int updateCodes);
    /// Vertex file records: header (flags 32), per vertex its name (flags 4), per arc radius and kind (flags 4).
    int SaveInVfile(KxStdFile* file, int onlySelected);

    // ---- Geometry -----------------------------------------------------------------------------------------------

    double GetLength();
    KxPoint GetPosition(double station);
    double GetElevation(double station);
    std::int64_t GetNearestVertex(double x, double y, std::int64_t* entry);
    double GetNearestPos(double x, double y, double* fx, double* fy);
    /// The point index of the vertex a click at (x, y) means: of the leg with the nearest perpendicular foot the
    /// nearer end, unless the first or the last vertex lies nearer still; -1 when none.
    std::int64_t GetNearestVertexAlongLine(double x, double y, KxLineProjectParts project);

    // ---- Checks -----------------------------------------------------------------------------------------------
    //
    // With report set a check lists at most 20 cases in a question to the user (module "CoorLine"); the out
    // vectors (may be null) receive the numbers of every case. Legs count from 1 along the line, vertices from 0.

    /// Legs that run twice (the same way with the same radius, or back with the opposite one): both leg numbers
    /// of each pair. Report: 0 when none or the user takes the line ("&Weiter"), else 1; silent: 1 when found.
    int HasDoubledLegs(int report, std::vector<int>* legs, KxFeedback& feedback);
    /// Straight legs to a point and at once back: the vertex number of the turning point. Results as above.
    int HasReverseLegs(int report, std::vector<int>* vertices, KxFeedback& feedback);
    /// Self-intersections of the cache polygon (with close set also of the leg back to the start): the vertex
    /// numbers of the ends of both crossing legs. 1 acceptable (none, or the user answers "&Ja"), else 0; 0 when
    /// the cache cannot be built.
    int CheckIntersect(int close, int report, std::vector<int>* vertices, KxFeedback& feedback);
    /// Legs lying on another leg (both their vertices within 1 cm of it): the number of the later vertex.
    /// Results as HasDoubledLegs.
    int HasOverlappingLegs(int report, std::vector<int>* vertices, KxFeedback& feedback);
    /// The same point at two vertices in a row (arc markers and holes between passed): the entry index of the
    /// first. 1 when found; the report only informs.
    int HasDoubledPoints(int report, std::vector<int>* entries, KxFeedback& feedback);
    /// The largest radius (m) of fillets whose tangents take at most two thirds of every straight leg at its
    /// corners with straight neighbours; 1 when some leg limits it (else the radius stays 1e20 and 0).
    int GetMaxHzRadius(double* radius);
    /// The largest vertical radius (m) of curves whose tangents take at most two thirds of every leg's
    /// horizontal chord at its changes of grade; 0 (radius 1e20) unless every vertex has a height, else 1.
    int GetMaxVtRadius(double* radius);
    /// Whether two polylines are the same: presentation entry, code text and name; entries one by one (an
    /// unfilled arc marker equals a filled one); direction (angle tolerance) for direction lines; radii
    /// (distance tolerance) and arc kinds. 0 when either is null.
    static int IsEqual(const KxCoorLine* a, const KxCoorLine* b);
    /// Whether the plan point lies inside the polyline taken as a ring (arcs as their cache points, closed back
    /// to the start): 1 inside, or within 0.001 m of the border when borderInside is 1; else 0.
    int IsPtInside(double x, double y, int borderInside);

    // ---- Long section -------------------------------------------------------------------------------------

    /// Whether the line has heights enough for a long section: more than one positioned vertex with a height.
    /// extent (may be null): x 0 to the length, y the range of those heights (1e20 to -1e20 without any).
    /// With ask set, too few heights are told and partly missing heights asked ("&Ja" draws).
    int CanDraw(KxRect* extent, int ask, KxFeedback& feedback);
    /// The sheet of the long section, for KxDrawDoc::StartSheet (plan units, cm): x0 -75, y0 the reference
    /// height - 5, the factors 0.1, 0, 0, 1 (a metre of station is 0.1 plan units, a metre of height 1), the width
    /// length x 0.1 + 9 and the height range + 6, the range being the heights' plus 3.2 at the top and at least
    /// 10; the reference height (m) lies 1.5 below the range, rounded and made even. 0 when CanDraw refuses.
    int GetProfileSheet(double params[8], double* referenceHeight, KxFeedback& feedback);
    /// Draws the long section into a sheet started with GetProfileSheet's parameters: the title box, the bands
    /// of heights and stations, the reference height, the line through the vertices with heights (station,
    /// height) and, for each of them, a vertical line with its name, height and station. 0 when the sheet
    /// refuses an element.
    int DrawProfile(KxDrawSheet& sheet, double referenceHeight);
    /// The line as a long section of the alignments (CanDraw asking first): named like the line without blanks at
    /// the ends, counted up from the character before the last while an alignment has that name, with a point
    /// (name, offset 0, station, height, code, validity) for every vertex with position and height. Null when
    /// refused or with fewer than two such vertices.
    std::unique_ptr<KxProfile> MakeProfile(KxAxes* axes, KxFeedback& feedback);

    // ---- Station and offset -------------------------------------------------------------------------------

    /// The indices of the station-and-offset result of OffsetPoint.
    enum OffsetResult
    {
        kFootX = 0,         ///< x of the foot (m)
        kFootY = 1,         ///< y of the foot (m)
        kStation = 2,       ///< station of the foot along the polyline (m)
        kOffset = 3,        ///< offset of the point, positive to the right (m)
        kLegStation = 4,    ///< station of the foot within its leg (along the arc or the extended tangent)
        kChordStation = 5,  ///< station on the chord of an arc leg; as kLegStation on a straight leg; 0 else
        kBearingToFoot = 6, ///< bearing from the point to its foot (gon, 0 to 400)
        kFootDirection = 7, ///< direction at the foot (gon); at a corner the bearing from the corner to the point
        kOffsetResultSize = 8
    };
    /// The foot of the plan point (x, y) on the polyline: result[kOffsetResultSize] as OffsetResult names it,
    /// vertices[2] the point indices of the start and end vertex of the foot's leg. With extend set an open
    /// line also counts the extensions of its end legs (straight, or the tangents of end arcs). 1 foot on a leg,
    /// -1 on an extension, -2 the nearest corner vertex (offset +-distance, + where the line turns left), 0
    /// nothing found (outputs untouched). Tolerance: the core tolerance of kind 2, tenth.
    int OffsetPoint(double x, double y, double* result, std::int64_t* vertices, int extend);
    /// A copy of the polyline (not ended) with the points inserted at their stations: those between two
    /// vertices after the first, those before the line (up to 1000 m, 1000 m beside it) in front, those beyond it
    /// at the end; the points are expected in ascending stations (the scan of a leg stops at the first point
    /// beyond it). An arc goes on through the points inserted in it, each piece with its kind. Null with fewer
    /// than two vertices or when no point was inserted.
    std::unique_ptr<KxCoorLine> IntegratePoints(const std::vector<std::int64_t>& points);

    // ---- Intersections --------------------------------------------------------------------------------------------

    std::int64_t IntersectLine(KxCoorLine* other, KxDoubleArray* xs, KxDoubleArray* ys, int mode, int otherMode,
                               KxDoubleArray* stations, KxDoubleArray* otherStations, double tolerance);
    std::int64_t IntersectLine(KxCoorLine* other, KxDoubleArray* stations, KxDoubleArray* otherStations,
                               KxDoubleArray* xs, KxDoubleArray* ys, double tolerance);
    std::int64_t IntersectCircle(double cx, double cy, double radius, KxDoubleArray* stations,
                                 KxDoubleArray* circleStations, KxDoubleArray* xs, KxDoubleArray* ys);

    // ---- Changing and combining -------------------------------------------------------------------------------------

    void Reverse();
    /// 0 not, 1 this end at the other's start, 2 end-end, 3 start-start, 4 this start at the other's end.
    int HowDockLine(KxCoorLine* other, double tolerance, double heightTolerance, int sameCode);
    KxCoorLine* JoinLine(KxCoorLine* other, double tolerance, double heightTolerance, int sameCode);
    KxCoorLine* DivideLine(std::int64_t entry, int first);
    /// 0, or which polyline lies on the other: 1 this one, 2 the other. The geometric test needs the project.
    unsigned IsRedundantLine(KxCoorLine* other, KxLineProjectParts project);

    // ---- Arc edits ----------------------------------------------------------------------------------------------

    /// A new polyline in which the corner at the vertex of the entry is replaced by two arcs on the circle through
    /// it and its neighbouring vertices, or an arc at that vertex is removed (the user chooses when asked); null
    /// when nothing is to be done. The result is not ended; its cache is released.
    KxCoorLine* SetArcAtVertex(std::int64_t entry, int ask, KxFeedback& feedback);
    /// Adapts the arcs to a transformation of the given points (of all with count 0): a conformal one scales the
    /// radii of arcs whose both ends moved and removes arcs with one moved end; any other removes every arc it
    /// touches. With apply 0 nothing changes (a dry run). The number of arcs removed (or to be removed).
    std::int64_t ScaleArcs(const KxTransformation* transformation, const std::int64_t* points, std::int64_t count,
                           int apply);
    /// Adapts the arcs to an exchange of coordinates of the given points (of all with count 0): exchange 0 (x
    /// and y swapped, a mirror image) negates the radii of arcs whose both ends moved and removes arcs with one
    /// moved end; any other exchange (a height into the plan) removes every arc it touches. Apply 0: a dry run.
    /// The number of arcs removed (or to be removed).
    std::int64_t ScaleArcs(int exchange, const std::int64_t* points, std::int64_t count, int apply);
    /// Scales every radius for a change of datum, after the points were converted from `from` to `to`: by the
    /// ratio of a step at the centre of the extent in the new grid to the same step in the old one. 1 done, 0
    /// when nothing was to do or the step cannot be converted (radii unchanged).
    int ScaleArcs(const KxDatum* from, const KxDatum* to);
    /// Removes every arc; the number there was.
    std::int64_t RemoveArcs();
    /// The radii of the arcs in marker order, and the same put back (a list of another length is ignored).
    std::vector<double> GetRadii() const;
    void SetRadii(const std::vector<double>& radii);

    // ---- Reports ---------------------------------------------------------------------------------------------------
    // Lists go through the report templates of the writer given (null: the application's).

    /// The plane length (lengths[0]) and, when every vertex has a height (is3D), the space length (lengths[1], else
    /// 0), arcs by their arc length; with a datum each leg is reduced into the observation horizon at its start
    /// vertex and mean height (the site level without heights). With list the length list ("Geo.CalcLineLength1"
    /// to "5", stationed "6" to "9" from the start station) with reduced and coordinate values. 0 when the cache
    /// cannot be built.
    int CalculateLength(double lengths[2], int* is3D, int list, int stationed, double startStation,
                        KxReports* reports = nullptr, KxDatum* datum = nullptr);
    /// Writes the polyline list: "CoorLine.List2" with lengths, counts and, when closed, the area; a row per vertex
    /// ("CoorLine.List3") and per arc ("CoorLine.List4"); the footer "CoorLine.List4a". With reduce and a datum the
    /// lengths, the area and the radii are also given reduced into the observation horizon. 1 when complete, 0
    /// without writer or store or when a template before the footer is missing.
    int List(KxReports* reports = nullptr, KxDatum* datum = nullptr, int reduce = 0);
    /// Converts a station (length from the first vertex) between the plane and the observation horizon through the
    /// datum: direction 0 a plane station into lengths[0] reduced, 1 a reduced station into lengths[0] in the
    /// plane; lengths[1] the space length up to it (0 for a negative station). The heights of the vertices before
    /// the vertex of the point heightLimit (all for -1) decide is3D and give the fallback height (their mean, else
    /// the site level). Without datum lengths[0] is the station. 0 when the cache cannot be built.
    int CalculateLengthStation(double station, double lengths[2], int* is3D, KxDatum* datum,
                               std::int64_t heightLimit, int direction);
    /// The distance reduced through the datum (flag as KxDatum::ReduceDist) at the centre of the extent and the
    /// polyline's mean height plus the offset (the site level without heights); negative in, negative out. The
    /// distance itself without datum.
    double GetReduceDist(double distance, KxDatum* datum, int flag, double heightOffset);
    /// The enclosed area (m², absolute; an open polyline closed by a straight leg) with centroid x, y and perimeter
    /// into result. 0 when the cache holds too few positions or the user does not accept a self-intersection.
    /// With number >= 0 the area list ("Line.CalculateArea1" to "4") is written, its title the given one or the name.
    double CalculateArea(double result[3], const QString* title, int number, KxReports* reports,
                         KxFeedback& feedback);
    /// Gives vertices without height a height along the stations: with extrapolate those before the first two and
    /// after the last two with heights, with inner those between two with heights. The points of `done` (shared by
    /// the polylines of one run) are listed as already given; every vertex given a height appends its point to
    /// `done` and its height to `heights`. The store is not changed. The number of vertices given a height; with
    /// list the list "CoorLine.InterpolateElev2".
    std::int64_t InterpolateElevations(int inner, int extrapolate, int list, std::vector<std::int64_t>* done,
                                       std::vector<double>* heights, KxReports* reports = nullptr);

    // ---- Drawing on a device context ---------------------------------------------------------------------------
    //
    // View mapping: plan (x, y) lies at the device point (int((x - x0) sx + 0.5), int((ytop - y) sy + 0.5)).

    /// Draws the line into dc: with the line type (its pattern restarts at the first segment only) or plainly.
    /// With a line type and a gap of 1e-6 or more (plan units) the line leaves a gap around each vertex point
    /// of gap/2 times the ratio of the point's symbol size to the line's (no gaps without a project or when
    /// the line's symbol size is not positive); points at the ends of arcs get none. Unless `noDecorations`,
    /// a filled arrow in the middle of each leg at least two arrow sizes long when the layer table's
    /// line-direction setting is 2, or 1 with no project or `direction` set; and the hyperlink mark of a line
    /// with hyperlinks in its attributes, its position added to `hyperlinkPoints` (a point named like the
    /// line, validity 3, with the line's code). Nothing when the cache fails.
    void Draw(kxw::DC* dc, double sx, double x0, double sy, double ytop, const QPoint* origin, double gap,
              KxLineType* lineType, KxLineProjectParts project, const QRegion* clip, int noDecorations, int direction,
              KxPointArray* hyperlinkPoints);
    /// The parallel of the vertices (with bulges) at the signed distance, positive to the right, as the
    /// drawing sheet builds it: with `raw` the vertices with bulges, else normalised run by run through a
    /// polyline on a private point store under the services (arcs expanded into their arc points; `runStarts`
    /// and `indexMap` then index the expanded list, an arc point mapping as the vertex its arc starts at).
    /// `runStarts`, `indexMap` and `problem` as the sheet fills them; every output may be null. 0 below 2
    /// vertices or when no parallel can be built.
    static int CalcParallel(const std::vector<tagPOLYVERTEX>& vertices, double distance,
                            std::vector<tagPOLYVERTEX>* result, std::vector<std::int64_t>* runStarts, int raw,
                            std::vector<std::int64_t>* indexMap, std::int64_t* problem, KxCoreServices& services);
    /// 1 when the parallel of this polyline's vertices (with bulges) can be built; `problem` as above.
    int CanParallel(double distance, std::int64_t* problem);
    /// A new polyline "Parallel" (presentation 0, no code) on a point store of its own, the exact parallel
    /// with its arcs; null when |distance| is below the distance tolerance or no parallel exists. The
    /// caller owns it.
    KxCoorLine* GetParallelLine(double distance);
    /// Draws the parallel at the signed distance (positive to the right) as plain lines: the line itself when
    /// |distance| is below the distance tolerance; with `markStart` a circle of 5 pixels marks the vertex
    /// where no parallel can be built. 1 when drawn (or the line itself), else 0.
    int DrawParallel(kxw::DC* dc, double sx, double x0, double sy, double ytop, double distance, bool markStart);
    /// Fills the polygon of the cache positions (an open line closed back to its start, alternate filling)
    /// with the brush; nothing without one.
    void DrawFill(kxw::DC* dc, double sx, double x0, double sy, double ytop, const QBrush* brush);

    // ---- Drawing into a sheet ---------------------------------------------------------------------------------

    /// Adds the line and its name to the sheet (plan generation): spline creation by `spline`; line type
    /// number style[1] at factor 1 and pen style[0] (none and 0 without a style). A closed line with `asArea`
    /// becomes an area with its object type's pattern (with `alignHatch` turned by the direction of its
    /// longest segment). Each vertex carries its height (0 when unset), a gap of 0.1 times the symbol size of
    /// its point's presentation entry when `gaps` is set (`symbolSizes` indexed by the entry) and its bulge;
    /// the first also the line's name and code text. The name (above a text height of 0.01) goes centred
    /// at the centroid of an area, else along the longest segment, 0.3 height + 0.05 to its left;
    /// `textFlags` is the text's background mode. 1 done, 0 when the cache fails or the sheet refuses an
    /// element (those added before stay).
    int DrawInPlan(KxDrawSheet* sheet, int asArea, int alignHatch, int spline, int gaps, KxLineProjectParts project,
                   const std::vector<double>& symbolSizes, double textHeight, const std::int64_t* style,
                   int textFlags);

private:
    /// The arc radius of the marker at the entry reduced through the datum at the middle of the chord between the
    /// vertices around it, with the radius's sign.
    double ReduceArcRadius(std::int64_t entry, double radius, KxDatum& datum) const;
    /// The plan positions of the cache in the sheet and the longest segment between them (the first of equal
    /// ones): its index (of its start; -1 when all have length 0) and direction in degrees (0 to 360).
    std::int64_t LongestPlanSegment(const KxDrawSheet& sheet, std::vector<KxPoint>& plan, double* direction);
    // Drawing helpers
    void DrawArrows(kxw::DC* dc, double sx, double x0, double sy, double ytop);
    /// The segments of the cached positions as plain lines (cache built).
    void DrawPlainSegments(kxw::DC* dc, double sx, double x0, double sy, double ytop) const;
    /// The hyperlinks in the first attributes (core setting 55) of the line, each attribute split at ">".
    int CountHyperlinks() const;
    /// The hyperlink mark at the middle of the first leg when the layer table shows hyperlinks, core setting 56
    /// is on, the line is at least 45 pixels long and holds a hyperlink; its position goes into the list.
    void DrawHyperlinkMark(kxw::DC* dc, double sx, double x0, double sy, double ytop, unsigned lineDirection,
                           KxPointArray* hyperlinkPoints);
    double GapOfPoint(const KxLineProjectParts& project, std::int64_t point, double base) const;

    int AssignCoords();
    /// The station of a point with a position on the polyline (extend: its end tangents too); found when its
    /// offset is at most maxOffset (m).
    double StationOfPoint(std::int64_t point, double maxOffset, int extend, bool* found);
    void UpdateVertices();
    int ReserveCache();
    bool IsCacheBuilt() const { return m_cacheXY != nullptr; }
    /// Built for the entries as they stand (every change of their number releases it; this guards the rest).
    bool IsCacheFitting() const
    {
        return IsCacheBuilt() && m_nCachedCount == m_arrIndex.GetSize() && m_arrRadius.GetSize() <= m_nCachedArcs;
    }
    /// Makes room for `needed` cache positions (those placed are not kept); false, cache released, when memory
    /// is short.
    bool GrowCache(std::int64_t needed);
    void PutCachePoint(double x, double y);
    void UpdateExtent();
    std::int64_t MarkerOrdinalAt(std::int64_t entry) const;
    std::int64_t EntryOfVertex(std::int64_t n) const;
    void RemoveLastMarker();
    std::int64_t FirstVertexAfter(std::int64_t entry) const;
    void AppendEntries(KxCoorLine* target, std::int64_t from, std::int64_t to, int backward) const;
    int NearestLegFoot(double x, double y, std::int64_t* start, std::int64_t* end, double* offset);
    int IsEqualPoint(std::int64_t a, std::int64_t b, double tolerance, double heightTolerance, double* distance);
    static int RedundantByTopology(KxCoorLine* shortLine, KxCoorLine* longLine, bool* decided);
    unsigned RedundantByGeometry(KxCoorLine* other);

    KxDoubleArray m_arrRadius;
    KxUIntArray m_arrArcType;
    KxPointArray* m_pPoints = nullptr;
    KxCoreServices& m_services;
    int m_bOwnsPoints = 0;
    int m_nObjType = -1;
    QString m_strName;
    tag_OBJINFO m_ObjInfo;
    std::int64_t m_nCachedCount = 0;
    std::int64_t m_nCachedArcs = 0;
    /// Eastings at [0, m_Coord), northings at [m_nCacheCapacity, m_nCacheCapacity + m_Coord); the rest is
    /// neither written nor read, so reserving the most points every arc can take costs no memory traffic.
    std::unique_ptr<double[]> m_cacheXY;
    std::int64_t m_nCacheCapacity = 0;
    std::vector<std::int64_t> m_entryPos; ///< cache position of entry i; entry i placed m_entryPos[i+1] - [i]
    std::int64_t m_Coord = 0;
    int m_bHasAzimuth = 0;
    /// Beside the other flag, so that the two share one eight-byte slot before the doubles: that slot pays for the
    /// services reference, which millions of lines hold.
    int m_bSelected = 0;
    double m_dAzimuth = 0.0;
    double m_dAzimuthLength = 100.0;
    KxRect m_rcExtent;
    KxIntArray m_arrIndex;
};
