#pragma once
// KxAxis: one alignment of a project: a named chain of horizontal elements (KxHzElement) that carries a stationing,
// and a gradient (KxAxisGradient of vertical elements) that may be empty. It finds the element at a station, checks
// and corrects the stationing, gives the point, direction and curvature at any station and offset and the station
// and offset of any point, and forwards the gradient evaluation to its gradient table.
//
// Stationing: each element keeps its own start and end station; stations ascend along the table once it is sorted
// (ReorderHz), but an element may start at another station than its predecessor's end (a station jump; more than
// 0.003 m is a station gap). A station in a gap belongs to no element.
//
// Units and conventions: metres, x east, y north; directions are bearings in gon clockwise from north; an offset is
// positive to the right of the direction of stationing; a curvature is positive for a right turn.
//
// Results of point evaluation: the element index (0 or more), or kBeforeStart / kBeyondEnd (extrapolated along the
// end tangents, a point is given), kInvalid / kNoConvergence (evaluation errors), kKink (a tangent kink at a joint:
// the point with the mean tangent) and kNoElement (no element at the station, nothing written).
//
// Speed: the element at a station is found by a binary search over the start stations and the running maximum of
// the end stations (the same element as a scan from the first one); the station of a point searches only the
// elements whose cached extents, widened by the offset window, hold the point (kept in a tree of extents over
// consecutive elements). Both caches are rebuilt after a change of the table; whoever changes an element through
// the pointer of GetHzElement calls TouchHz afterwards (the non-const GetHzElement does so itself).
//
// Families and where they live: the table, stationing, checks and comparisons: KxAxis.cpp; positions, stations of
// points and the element texts: KxAxisStations.cpp; the extents tree: KxAxisExtents.cpp; the name checks of the
// alignment files: KxAxisNames.cpp; the native alignment file: KxAxisStandard.cpp (over KxAxisStandardFile); the
// alignment along a drawn polyline: KxAxisPolyline.cpp. The station, radius and point-mask texts are KxAxisTexts.
// UI thread only.

#include "axis/KxAxisGradient.h"
#include "axis/KxVtElement.h"
#include "geometry/KxPoint.h"

#include <QString>

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

class KxCoreServices;
class KxDatum;
class KxFeedback;
class KxFile;
class KxHzElement;
class KxRect;
class KxReports;
class KxProject;
class KxSurface;
struct KxOffsetPointsRequest;
struct KxStakeOutRequest;
struct tagDRAWDESC;

class KxAxis
{
public:
    /// Results of GetPosition besides the element index (0 or more).
    static constexpr int kBeforeStart = -1;
    static constexpr int kBeyondEnd = -2;
    static constexpr int kInvalid = -3;
    static constexpr int kNoConvergence = -4;
    static constexpr int kKink = -5;
    static constexpr int kNoElement = -6;
    /// Largest difference between an element's start station and its predecessor's end that is no gap (m).
    static constexpr double kStationGap = 0.003;
    /// Width of a name field of the alignment files.
    static constexpr int kNameLength = 16;
    /// The position tolerance of the standard precision (m): the one of an alignment without precision services.
    static constexpr double kStandardPositionTolerance = 5e-5;

    // ---- Construction and names ----------------------------------------------------------------------------

    /// An alignment without elements and gradient.
    explicit KxAxis(const QString& name = QString());
    /// An alignment of one element from (x1, y1) to (x2, y2) starting at startStation: an arc of the signed radius
    /// (m; the long one with longArc) or, for |radius| <= 1e-4, a straight. Coinciding points give no element.
    KxAxis(const QString& name, double x1, double y1, double x2, double y2, double startStation, double radius,
           int longArc);
    /// An alignment along a drawn polyline: a straight per straight segment and an arc per bulged one, stationed
    /// from 0; with withGradient a gradient through the vertex elevations (vertices of elevation 0 count as
    /// without one), rounded with the radius (m; 0.005 or less: none).
    KxAxis(const tagDRAWDESC* polyline, const QString& name, int withGradient, double roundingRadius);
    /// An alignment of straights along the vertices (at least two, none repeated) from the station of its first one.
    KxAxis(const QString& name, const std::vector<KxPoint>& vertices, double startStation = 0.0);
    ~KxAxis();
    KxAxis(const KxAxis&) = delete;
    KxAxis& operator=(const KxAxis&) = delete;

    /// Appends the element from (x1, y1) to (x2, y2) as the two-point constructor describes; 1, or 0 with nothing
    /// appended when the element cannot be set (coinciding points).
    int AddLineOrArc(double x1, double y1, double x2, double y2, double startStation, double radius, int longArc);

    const QString& GetName() const { return m_name; }
    /// Stores the name with leading and trailing white space removed.
    void SetName(const QString& name);
    const QString& GetDescription() const { return m_description; }
    void SetDescription(const QString& description);
    /// The text as a name field of 16 characters: leading blanks dropped, left-aligned, padded with blanks; with cut
    /// only its first 16 characters are considered.
    static QString GetName(const QString& text, int cut);
    int IsSelected() const { return m_selected; }
    void Select(int state) { m_selected = state; }

    /// Whom questions go to (not owned; null: KxFeedback::Silent()).
    void SetFeedback(KxFeedback* feedback) { m_feedback = feedback; }
    KxFeedback& Feedback() const;
    /// Where the findings of the checks go (the error file of the application's reports; not owned; null: they are
    /// only counted).
    void SetReports(KxReports* reports) { m_reports = reports; }
    /// The services whose precision level gives the position tolerance of the station search (not owned; null: the
    /// standard precision's kStandardPositionTolerance). The alignment collection hands every alignment it takes its
    /// services, so that the tolerance follows the precision the program works at; copies keep the source.
    void SetPrecision(KxCoreServices* services) { m_precision = services; }
    KxCoreServices* GetPrecision() const { return m_precision; }
    /// The position tolerance (m) at the precision level of the services handed in.
    double PositionTolerance() const;

    // ---- Horizontal table ------------------------------------------------------------------------------------

    std::int64_t GetHzElementCount() const { return static_cast<std::int64_t>(m_hz.size()); }
    /// The element at the index; an index outside the table raises kx::InvalidArgument. The non-const form counts
    /// as a change (TouchHz).
    KxHzElement* GetHzElement(std::int64_t index);
    const KxHzElement* GetHzElement(std::int64_t index) const;
    /// The index of the first element with s1 - 1e-4 <= station <= s2 + 1e-4, or -1; with clamp a station before
    /// the alignment's start gives 0 and one after its end the last index.
    std::int64_t GetHzElement(double station, int clamp) const;
    /// Appends the element (taken over; made for this alignment), setting its index and owner; 1 (0 for null).
    int AddHzElement(std::unique_ptr<KxHzElement> element);
    /// Appends a new element set by KxHzElement::SetParams (gon, m, 1/m); 1, or 0 with nothing appended when
    /// SetParams refuses it.
    int AddHzElement(double x1, double y1, double phi1, double s1, double s2, double k1, double k2, int type);
    /// The same as AddHzElement: an element that SetParams refuses is not appended (0).
    int SetHzParams(double x1, double y1, double phi1, double s1, double s2, double k1, double k2, int type);
    /// A clone of the element (the caller owns it).
    std::unique_ptr<KxHzElement> CopyHzElement(std::int64_t index) const;
    /// Deletes the element; the others are renumbered.
    void DeleteHzElement(std::int64_t index);
    /// Removes the element and hands it over (owner none, index -1); the others are renumbered.
    std::unique_ptr<KxHzElement> RemoveHzElement(std::int64_t index);
    /// Sorts by start station (the first of equal start stations stays first), then ReassignHz.
    void ReorderHz();
    /// Sets every element's index to its position and its owner to this alignment.
    void ReassignHz();
    void FreeHzTable();
    /// After a change of an element's geometry or stations through its pointer: the lookups are rebuilt.
    void TouchHz() { m_cacheValid = false; }

    /// The element's start (end): point, tangent and curvature (outputs may be null); answers φ1 (φ2) in gon.
    double GetElementStart(std::int64_t index, KxPoint* point, KxPoint* tangent, double* curvature) const;
    double GetElementEnd(std::int64_t index, KxPoint* point, KxPoint* tangent, double* curvature) const;
    void GetElementMinMaxStation(std::int64_t index, double* s1, double* s2) const;
    /// KxHzElement::GetPosition of the element at the index.
    int GetPosition(std::int64_t index, double station, double offset, KxPoint& point, KxPoint& tangent,
                    double* curvature) const;
    /// KxHzElement::GetKind of the element (out: three doubles or null); 0 for an index outside the table.
    int GetElementInfo(std::int64_t index, double* out) const;
    /// 1 when the station lies within 1e-5 m of the element's start or end station.
    int IsHzElementMinMax(std::int64_t index, double station) const;
    /// 1 when an element has a type greater than 1.
    int HasSpecialHzElements() const;
    /// 1 when a transition (|k2 - k1| > 1e-8) meets a neighbour whose curvature at the joint differs by more than
    /// 1e-8.
    int HasClothoideDisCont() const;
    /// 1 when two consecutive elements leave a station gap.
    int HasStationGap() const;

    // ---- Stationing -------------------------------------------------------------------------------------------

    /// The first element's start and the last element's end station of the horizontal table (horizontal set) or
    /// of the gradient; 0 for an empty table, else 1.
    int GetMinMaxStation(double* first, double* last, int horizontal) const;
    /// Moves the stationing so that it starts at the station (m); with a gradient and a shift of more than 1 mm it
    /// asks whether the gradient moves too (16047). 1, or 0 when cancelled (nothing changed).
    int SetStartStation(double station);
    /// The same shift without asking; the gradient moves with withGradient.
    void SetStartStation(double station, int withGradient);
    /// With summed element lengths deviating from the start stations by more than 1 mm it asks (16048) whether to
    /// make the stationing continuous. 1, or 0 when cancelled.
    int AdjustStations();
    /// Every element after the first starts at its predecessor's end station; the lengths stay.
    void AdjustHzStations();
    /// The checks after loading (sorting first): station jumps, position jumps and tangent kinks go to the error
    /// file, with ask one summary question. 0 for an alignment without elements (with ask after message 16000);
    /// else the result of the gradient check, 1 without gradient. The geometry stays as it is.
    int CheckLoaded(int ask);
    /// Closes gaps of 0.1 mm to 1 cm between elements by turning and lengthening the earlier one, then
    /// AdjustHzStations.
    void SmoothCurve();

    // ---- Other queries ------------------------------------------------------------------------------------------

    /// 1 when the last element's end lies closer than the tolerance (m) to the first element's start.
    int IsClosed(double tolerance) const;
    /// 1 when both tables and the gradient arc flag are equal (with withNames also the names' first 16 characters
    /// and the descriptions).
    int IsEqual(const KxAxis& other, int withNames, double positionTolerance, double directionTolerance,
                double tangentTolerance) const;

    // ---- Positions and stations of points (KxAxisStations.cpp) --------------------------------------------------

    /// The point at the station and offset (m): the element index or a negative result (see above). direction
    /// receives the unit tangent (sin, cos), the bearing in gon (-200..200) and the curvature of the offset line.
    int GetPosition(double station, double offset, double point[2], double direction[4], int clamp) const;
    /// The same with the point in x and y.
    int GetPosition(double station, double offset, double* x, double* y, double direction[4], int clamp) const;
    /// GetPosition's point alone, in x and y, for callers that place many stations: no direction, and at offset 0
    /// a kink at a joint is answered as the element's index (its mean tangent moves no point there).
    int GetPlace(double station, double offset, double& x, double& y, int clamp) const;
    /// The point on the alignment at a station with what a list row needs besides it, from one look-up.
    struct Foot
    {
        std::int64_t element = -1; ///< GetHzElement(station, 1)
        double point[2] = {0.0, 0.0};
        double direction[4] = {0.0, 0.0, 0.0, 0.0};
        double curvature = 0.0; ///< GetCurvature(station)
    };
    /// GetPosition(station, 0, ..., 1) into foot's point and direction (both left 0 where GetPosition leaves them),
    /// with the element that holds the station and the curvature there; answers what GetPosition answers.
    int GetFoot(double station, Foot& foot) const;
    /// The station and offset of (x, y) within the station window [sMin, sMax] and the offset window [dMin, dMax]:
    /// result receives (offset, station), foot (may be null) the point on the alignment at that station. 1 a foot
    /// on the alignment, -1 on the extended end tangents, -2 in the wedge outside a kink, 0 none (result untouched).
    int GetStation(double x, double y, double sMin, double sMax, double dMin, double dMax, double result[2],
                   double foot[2]) const;
    /// The offset of the point from the alignment with the foot; 0 and the start point when no foot lies within
    /// 50 m of the alignment (from 50 m before its start to 50 m beyond its end).
    double GetNearestPos(double x, double y, double* footX, double* footY) const;
    /// The element with the nearest foot within the tolerance (m): index, whether the foot lies in its first half
    /// and the station; 1 when that foot is no farther than the tolerance.
    int GetNearestHzElement(double x, double y, double tolerance, std::int64_t* index, int* atStart,
                            double* station) const;
    /// The element curvature at the station (1/m), 0 without element.
    double GetCurvature(double station) const;
    /// The mean of 50 curvature samples between the stations; 0 when a sample has no element.
    double GetMeanCurvature(double from, double to) const;
    /// The extent of the alignment at the offset between the stations (±1e100: unlimited), with the extrapolated
    /// points before the start and beyond the end.
    void GetMinMaxBox(KxRect& rect, double tolerance, double offset, double fromStation, double toStation) const;
    /// The largest tangent kink at an element joint (radians).
    double GetMaxInflectionAngle() const;
    /// The text of the element at the station: "Gerade", the radius with `decimals` decimals, the clothoid
    /// parameter; empty for the other kinds and without element.
    QString GetInfo(double station, int decimals) const;
    /// The display kind of the element at the station (out: three doubles or null); 0 without element.
    int GetInfo(double station, double* out) const;
    /// Line 1..4 of the alignment's summary (name, start station, end station, element count); empty otherwise.
    QString GetInfo(int line) const;
    /// The type text of the element at the (clamped) station; for a clothoid its parameter text.
    QString GetHzInfo(double station) const;

    /// The crossings of the segment (x1, y1) - (x2, y2) with the alignment's line at the offset between the
    /// stations: per crossing the station and the plan distance from (x1, y1), in the order of the elements. Their
    /// number; -1 for a segment of no length or an alignment without elements.
    int IntersectLine(double x1, double y1, double x2, double y2, std::vector<double>& stations,
                      std::vector<double>& distances, double offset, double first, double last) const;
    /// IntersectLine's crossings with the one element (0-based) alone, for a caller that knows which element the
    /// segment may cross; -1 also for an element that does not exist.
    int IntersectLineAt(std::int64_t element, double x1, double y1, double x2, double y2,
                        std::vector<double>& stations, std::vector<double>& distances, double offset, double first,
                        double last) const;

    // ---- Name checks of the alignment files (KxAxisNames.cpp) -------------------------------------------------

    /// 1 when the name holds a character other than a blank and none of , ; ? *; an invalid name is reported when
    /// report is set (16046: to the error file during a sum report of the reports, else as a question).
    int CheckName(const QString& name, int report) const;
    /// 1 when the line of the native alignment file has a 16-character name field.
    static int IsNewFormat16(const QString& line);
    /// The name in a line of an alignment file of the format code (2000 native, 2002, 2101, 2003, 2017): 1 when the
    /// line holds one (field: 16 characters, cut after the last non-blank one), 0 when it holds none. For another
    /// format the field is only cut.
    static int ReadName(const QString& line, QString& field, int format, int nameRecord);

    // ---- The native alignment file (KxAxisStandard.cpp) ------------------------------------------------------

    /// Writes the lines of this alignment at the file's end (KxAxisStandardFile::WriteAxis): nothing for one
    /// without horizontal element. 1, or 0 when a line could not be written.
    int SaveStandard(KxFile* file) const;
    /// Adds the description and the elements of the lines of this alignment's name in the native file (the
    /// horizontal ones only with withHorizontal), then CheckLoaded(0); 0 when the file cannot be opened.
    int LoadStandard(const QString& path, int withHorizontal);
    /// Reads the gradient of the gradient file of the code (2100 to 2113) into this alignment, which has its
    /// horizontal elements and no gradient (axis/formats/KxAxisVerticalLoad.cpp); 1 when it has a gradient
    /// element afterwards, else 0.
    int LoadVertical(const QString& path, int code, unsigned helpId, KxFeedback& feedback);

    // ---- Gradient (KxAxisGradient) --------------------------------------------------------------------------

    KxAxisGradient& Gradient() { return m_gradient; }
    const KxAxisGradient& Gradient() const { return m_gradient; }
    std::int64_t GetVtElementCount() const { return m_gradient.GetVtElementCount(); }
    KxVtElement* GetVtElement(std::int64_t index) const { return m_gradient.GetVtElement(index); }
    std::int64_t GetVtElement(double station) const { return m_gradient.GetVtElement(station); }
    int AddVtElement(std::unique_ptr<KxVtElement> element) { return m_gradient.AddVtElement(std::move(element)); }
    int AddVtElement(double h1, double h2, double s1, double s2, double kStart, double kEnd)
    {
        return m_gradient.AddVtElement(h1, h2, s1, s2, kStart, kEnd);
    }
    void DeleteVtElement(std::int64_t index) { m_gradient.DeleteVtElement(index); }
    std::unique_ptr<KxVtElement> CopyVtElement(std::int64_t index) const { return m_gradient.CopyVtElement(index); }
    std::unique_ptr<KxVtElement> RemoveVtElement(std::int64_t index) { return m_gradient.RemoveVtElement(index); }
    int AddGradientOf(const KxAxis& other, double delta) { return m_gradient.AddGradientOf(other.m_gradient, delta); }
    double GetVtElementStart(std::int64_t index, double* elevation, double* tangentLength, double* curvature) const
    {
        return m_gradient.GetVtElementStart(index, elevation, tangentLength, curvature);
    }
    double GetVtElementEnd(std::int64_t index, double* elevation, double* tangentLength, double* curvature) const
    {
        return m_gradient.GetVtElementEnd(index, elevation, tangentLength, curvature);
    }
    void GetVtElementMinMaxStation(std::int64_t index, double* s1, double* s2) const
    {
        m_gradient.GetVtElementMinMaxStation(index, s1, s2);
    }
    int IsVtElementMinMax(std::int64_t index, double station) const
    {
        return m_gradient.IsVtElementMinMax(index, station);
    }
    int GetNearestVtElement(double station, std::int64_t* index, int* atStart) const
    {
        return m_gradient.GetNearestVtElement(station, index, atStart);
    }
    double GetVtElementGradient(std::int64_t index) const { return m_gradient.GetVtElementGradient(index); }
    double GetVtElementGradient(std::int64_t index, double station) const
    {
        return m_gradient.GetVtElementGradient(index, station);
    }
    double GetElevation(std::int64_t index, double station, int withRounding) const
    {
        return m_gradient.GetElevation(index, station, withRounding);
    }
    int GetElevation(double station, double offset, int mode, double* elevation,
                     const KxAxisGradient::SurfaceRise& surfaceRise) const
    {
        return m_gradient.GetElevation(station, offset, mode, elevation, surfaceRise);
    }
    double GetNextVtStation(double station, double step) const { return m_gradient.GetNextVtStation(station, step); }
    void ReorderVt() { m_gradient.ReorderVt(); }
    void FreeVtTable() { m_gradient.FreeVtTable(); }
    void ShiftVtStations(double delta) { m_gradient.ShiftVtStations(delta); }
    int GetGradientArc() const { return m_gradient.GetGradientArc(); }
    void SetGradientArc(int flag) { m_gradient.SetGradientArc(flag); }
    int GetElevation(double station, double* elevation) const { return m_gradient.GetElevation(station, elevation); }
    int GetGradient(double station, double* grade) const { return m_gradient.GetGradient(station, grade); }
    int GetMinMaxElevation(double* minimum, double* maximum) const
    {
        return m_gradient.GetMinMaxElevation(minimum, maximum);
    }
    int GetApex(std::int64_t index, double* station, double* elevation) const
    {
        return m_gradient.GetApex(index, station, elevation);
    }
    double GetMeanElevation() const { return m_gradient.GetMeanElevation(); }
    int IterateGradient(const std::vector<double>& elevations, int passes)
    {
        return m_gradient.IterateGradient(elevations, passes);
    }
    std::int64_t ApplyVtTangents(const std::vector<double>& tangentLengths, double* change)
    {
        return m_gradient.ApplyVtTangents(tangentLengths, change);
    }
    /// The gradient check with this alignment's name, stations, reports and feedback.
    int CheckGradient(int stopOnError, int ask) const;

    // ---- Construction (KxAxisConstruct) ----------------------------------------------------------------------

    /// The constructions of KxAxisConstruct on this alignment (see there).
    int CreateLine(const double* x, const double* y, double* weights, std::int64_t n, double startStation,
                   double* statistics, double tolerance);
    int CreateCircle(const double* x, const double* y, double* weights, std::int64_t n, double startStation,
                     const QString& name, double* statistics, double tolerance);
    int CreateSpline(const double* x, const double* y, std::int64_t n, const double parameters[3], int ask);
    int CreateTangentLine(const double* x, const double* y, const double* radii, std::int64_t n, double startStation,
                          const QString& name, std::int64_t* failedVertex);
    double CreateFromCrossLines(const std::vector<class KxLine>& lines, const std::vector<double>& stations,
                                double startStation, double startDistance, int* check, KxReports* reports);
    int CreateFromLine(const class KxProject& project, std::int64_t line, int withGradient, double kinkRadius,
                       double roundingRadius);

    // ---- Spatial lengths, offsets and reduced stations (KxAxisSpatial) ----------------------------------------
    // (defined in KxAxisSpatial.cpp; see KxAxisSpatial for the details)

    double GetLength3D(double station) const;
    /// The station of a length in space along the gradient (within 1e-4 m).
    double GetStation(double length3D) const;
    double MultiplyByTang3D(double station, const double point[3], double* distance, double* offset) const;
    int OffsetSpatial(const double point[3], std::uint32_t validity, double dMin, double dMax, double extremes[5],
                      KxReports* reports, double foot[3]) const;
    int TransSpatial(double length3D, double offset, double height, double result[12], KxReports* reports) const;
    double GetReducedDist(double distance, KxDatum* datum, int inverse) const;
    double GetReducedStation(double station, KxDatum* datum, int inverse) const;
    double GetRefStation(const KxAxis* reference, double station) const;
    double GetStationFromRefStation(const KxAxis* reference, double refStation) const;
    /// The road surface of this alignment: the first pavement book of the project's profile collection that belongs
    /// to it; null when the project has no profile collection or no book for it (defined with the profiles, in
    /// profile/KxAxisSurface.cpp, which the alignment model does not include).
    KxSurface* GetSurface(const KxProject& project) const;

    // ---- Element lists (KxAxisLists) --------------------------------------------------------------------------
    // (defined in KxAxisLists.cpp; see KxAxisLists)

    int ListHzElements(KxReports& reports) const;
    int ListVtElements(KxReports& reports, const QString& laneDescription) const;
    int ListHzDifferences(KxReports& reports) const;

    // ---- Offset and stake-out points (KxAxisOffsetPoints) -----------------------------------------------------
    // (defined in KxAxisOffsetPoints.cpp; see KxAxisOffsetPoints, which also holds the station merge)

    int OffsetPoints(KxProject& project, const KxOffsetPointsRequest& request, KxReports& reports) const;
    int StakeOut(KxStakeOutRequest& request, KxReports* reports) const;

    // ---- Intersections, areas, copies and parallels (KxAxisIntersections) -------------------------------------

    /// KxAxisIntersections::IntersectAxis (lists of the program's reports).
    int IntersectAxis(const KxAxis& other, class KxDoubleArray& stations, KxDoubleArray& otherStations, double offset,
                      double otherOffset, int extend, int otherExtend) const;
    /// KxAxisIntersections::IntersectLine: from/to (1e100: none) lengthen the first and the last element.
    int IntersectLine(double x1, double y1, double x2, double y2, KxDoubleArray& stations, KxDoubleArray* distances,
                      double offset, double from, double to) const;
    /// KxAxisIntersections::IntersectOrthoSingle.
    int IntersectOrthoSingle(const KxAxis& other, double station, double offsetA, double offsetB,
                             KxDoubleArray& otherStations, KxPoint* point, KxPoint* tangent, double otherOffset) const;
    /// KxAxisIntersections::IntersectOrtho.
    std::int64_t IntersectOrtho(const KxAxis& other, const KxDoubleArray& stations, double offsetA, double offsetB,
                                std::vector<struct KxAxisCrossPoint>& points,
                                std::vector<KxAxisCrossPoint>& otherPoints, KxDoubleArray& pointStations, int list,
                                double distance, double otherDistance) const;
    /// KxAxisIntersections::CalculateArea.
    double CalculateArea(double* east, double* north, double* perimeter, double offset, const QString* title,
                         int listNumber) const;
    /// KxAxisCopies::CopyAxis and CreateParallel.
    static std::unique_ptr<KxAxis> CopyAxis(const KxAxis& axis, int withGradient, double extension);
    static std::unique_ptr<KxAxis> CreateParallel(const KxAxis& axis, double distance, int approximate,
                                                  int withGradient, std::int64_t* errorPosition);
    /// KxAxisCopies::Reverse, Transform, ShiftLevel and AddDxfElement.
    void Reverse(int withGradient);
    void Transform(double fromX, double fromY, double toX, double toY, double rotation, double stationShift,
                   std::int64_t firstElement);
    void ShiftLevel(std::int64_t micrometres);
    static int AddDxfElement(double x1, double y1, double bulge, double x2, double y2, double nextBulge,
                             double& direction, double& station, KxAxis& axis);

    // ---- Gradient sheets and plan bands (KxAxisSheet) ---------------------------------------------------------

private:
    /// A foot found by GetStation: station, offset (m) and its result.
    struct Candidate
    {
        double station = 0.0;
        double offset = 0.0;
        int code = 0;
    };
    /// A node of the extents tree: the union of the extents of elements [first, last) (m); its children follow it
    /// (the first at the next position, the second at `second`; none, second 0, for a leaf, whose elements' own
    /// extents are looked at one by one).
    struct ExtentNode
    {
        double left = 0.0, bottom = 0.0, right = 0.0, top = 0.0;
        std::int64_t first = 0, last = 0;
        std::size_t second = 0;
    };
    /// The extent of one element at offset 0 (m).
    struct ElementExtent
    {
        double left = 0.0, bottom = 0.0, right = 0.0, top = 0.0;
    };
    /// What the station of a point asks of each element it passes over: its stations, its ends with their
    /// tangents, and whether it turns too much to be ruled out by its ends. Side by side for the elements near a
    /// point, which follow one another.
    struct ElementEnds
    {
        double s1 = 0.0, s2 = 0.0;
        KxPoint start, startTangent, end, endTangent;
        bool turnsMuch = false;
    };
    /// A query box of the extents tree (m), and the range of element indexes looked at (all unless narrowed).
    /// With a reach (m) an element counts only when its extent also comes that near to the box's centre.
    struct Box
    {
        double left = 0.0, bottom = 0.0, right = 0.0, top = 0.0;
        std::int64_t firstElement = 0;
        std::int64_t lastElement = std::numeric_limits<std::int64_t>::max();
        double reach = -1.0;
    };

    void CheckIndex(std::int64_t index) const;
    /// Rebuilds the station lookup and the extents tree when the table changed.
    void UpdateCache() const;
    bool StationsAscend() const;
    std::int64_t FindByScan(double station) const;
    std::int64_t FindBySearch(double station) const;
    /// The first index whose running maximum of end stations is not below the key (the size for none).
    std::size_t EndMaxLowerBound(double key) const;
    double BucketBound(std::size_t bucket) const;
    /// The station buckets of EndMaxLowerBound: as many as elements, of equal width over the running maxima.
    void BuildStationBuckets() const;
    /// The station jumps, position jumps and kinks of the sorted table, written to the error file.
    void CheckJoints(std::int64_t counts[3]) const;
    /// The indexes of the elements in the box's range whose extent at offset 0 meets the box, ascending.
    void ElementsNear(const Box& box, std::vector<std::int64_t>& found) const;
    /// Narrows the box's range to the elements whose station window within [sMin, sMax] may hold a station (those
    /// outside it have an empty one), where the stations ascend.
    void NarrowToWindow(double sMin, double sMax, Box& box) const;
    /// The straight element from (x1, y1) to (x2, y2) that IntersectLine cuts with; false for no length.
    static bool SegmentElement(double x1, double y1, double x2, double y2, KxHzElement& segment);
    /// Appends the crossings of the element at the offset with the segment whose stations lie in [first, last];
    /// their number.
    static int CrossingsWith(const KxHzElement& element, const KxHzElement& segment, std::vector<double>& stations,
                             std::vector<double>& distances, double offset, double first, double last);
    void BuildExtents() const;
    std::size_t BuildNode(std::int64_t first, std::int64_t last) const;
    void CollectNear(std::size_t node, const Box& box, std::vector<std::int64_t>& found) const;
    /// The elements of leaf `node` in the box's range that meet the box, appended ascending.
    void CollectLeaf(std::size_t node, const Box& box, std::vector<std::int64_t>& found) const;
    /// The grid of the tree's leaves over the root's extent, when their number and sizes allow one.
    void BuildLeafGrid() const;
    /// The grid's columns or rows [first, last] that a span from low to high (m) meets along one axis; false
    /// for a span that is not finite.
    bool GridSpan(double low, double high, double origin, std::int64_t count, std::int64_t& first,
                  std::int64_t& last) const;
    /// CollectNear from the root through the grid: false (nothing collected) when the box covers too many cells.
    bool CollectThroughGrid(const Box& box, std::vector<std::int64_t>& found) const;
    /// Whether element i's extent at offset 0 meets the box; made first in part and whole only when the part does
    /// not meet it.
    bool ElementMeets(std::int64_t i, const Box& box) const;
    /// ElementMeets for an element whose part does not meet the box: its part widened by its frame (once), and
    /// whether that meets it; false without a frame.
    bool FrameMeets(std::int64_t i, const Box& box) const;
    /// Whether an extent (a node's or an element's) meets the box, and comes within its reach of its centre.
    template <class Extent> static bool Meets(const Extent& extent, const Box& box);
    /// The station window of element i within [sMin, sMax]; an open alignment's first and last window reach out.
    void ElementWindow(std::int64_t i, double sMin, double sMax, bool closed, double* from, double* to) const;
    /// The joint kink check of GetPosition: the mean tangent and kKink where the neighbour's direction differs.
    int ApplyKink(std::int64_t index, double station, KxPoint& tangent) const;
    /// Whether element i, searched over all its stations, surely gives no foot of (x, y): the point lies beyond
    /// both of its ends on the same side.
    bool EndsOnOneSide(std::int64_t i, double x, double y, double from, double to) const;
    /// The outer corner at the joint before element i.
    bool CornerCandidate(std::int64_t i, double x, double y, double dMin, double dMax, Candidate& candidate) const;

    std::vector<std::unique_ptr<KxHzElement>> m_hz;
    KxAxisGradient m_gradient;
    QString m_name;
    QString m_description;
    int m_selected = 0;
    KxFeedback* m_feedback = nullptr;
    KxReports* m_reports = nullptr;
    KxCoreServices* m_precision = nullptr;

    // Lookup caches, rebuilt after a change of the table.
    mutable bool m_cacheValid = false;
    mutable bool m_ascending = false;
    mutable std::vector<double> m_starts;
    mutable std::vector<double> m_ends;
    /// The largest end station of the elements up to each index.
    mutable std::vector<double> m_endMax;
    /// By bucket bound: the first index whose running maximum reaches it (empty: no buckets).
    mutable std::vector<std::size_t> m_bucketLow;
    mutable double m_bucketBase = 0.0, m_bucketStep = 0.0;
    /// The extents tree: node k covers elements [first, last) with the union of their extents at offset 0.
    mutable std::vector<ExtentNode> m_extents;
    /// By element: its extent at offset 0, side by side for the leaves of the tree.
    mutable std::vector<ElementExtent> m_elementExtents;
    /// How much of each element's extent is made: the whole, a part within the whole, or nothing yet.
    mutable std::vector<std::uint8_t> m_extentMade;
    /// The tree is a single leaf, whose box is not made: its elements' extents are made when a search asks.
    mutable bool m_extentLeafRoot = false;
    /// By element: its ends for the station of a point.
    mutable std::vector<ElementEnds> m_elementEnds;
    /// IsClosed(0.01) of the table, for the station of a point.
    mutable bool m_closed = false;
    /// The tree's leaves by square cell of m_gridCell (m) from (m_gridLeft, m_gridBottom), m_gridColumns a row:
    /// cell k holds the leaf nodes m_gridLeaves[m_gridStarts[k], m_gridStarts[k + 1]), each leaf in every cell
    /// that its box meets. Empty without a grid.
    mutable std::vector<std::uint32_t> m_gridStarts;
    mutable std::vector<std::uint32_t> m_gridLeaves;
    mutable double m_gridLeft = 0.0, m_gridBottom = 0.0, m_gridCell = 0.0;
    mutable std::int64_t m_gridColumns = 0, m_gridRows = 0;
    /// Scratch list of CollectThroughGrid.
    mutable std::vector<std::uint32_t> m_gridFound;
    /// The range of element indexes NarrowToWindow found last, and its window.
    struct WindowRange
    {
        double sMin = 0.0, sMax = 0.0;
        std::int64_t first = 0, last = 0;
        bool valid = false;
    };
    mutable WindowRange m_windowRange;
    /// Scratch lists of GetStation, kept to spare an allocation per point.
    mutable std::vector<std::int64_t> m_near;
    mutable std::vector<Candidate> m_candidates;
};
