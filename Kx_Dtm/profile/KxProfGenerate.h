#pragma once
// KxProfGenerate: profiles of an alignment made from the points of its project. Detail points and a longitudinal
// section take the points inside one solution range (a station window and an offset band along the alignment,
// found by KxAxis::GetStation); cross sections take, for each given station m, the points inside a narrow band
// around the section line L, the straight line across the alignment at m from offset a (left) to offset b (right).
//
// A point of a cross section: (p, q) = its distance to the right of L and its distance along L from the left end;
// it is taken when its foot lies on L, |p| <= t (the band's half width) and a <= q + a <= b. Its offset is q + a,
// its station m - p, on a curve m - p / (1 - o k) (o the offset, k the alignment's curvature at m, positive for a
// right turn) when |1 - o k| exceeds 0.01: a point 20 m right on a right-turning arc of radius 100 m that lies 1 m
// from L towards the lower stations gets m - 1.25. A station where the alignment gives no plain position (outside
// its range, or at a kink of its tangent) has no section line: the user is asked (17219) whether to go on.
//
// Carrying it out (Run) is one undo group of the project: each profile that got points is merged into the
// project's profiles (the user is asked when one of the same identity exists; the answer given for all settles
// the following ones). The edit lock of the running task is released only while writing and restored on every
// exit. The height shift moves the profile points; the report shows each project point's own coordinates.
//
// Speed: a run reads the point store once, front to back, and copies the points that may lie in the bounding box
// of one of its section bands (KxProfPointGrid::BoxMask) and pass its filters (RunPoints: position, height,
// validity, name and object info of each point; the positions in a grid of their own, KxProfPointGrid). The points
// of a cross section are those of that grid in the bounding box of its band, tested exactly as every point would be
// and taken in index order, so that the result equals a test of every point; the sections never read the store's
// scattered records. CollectSection also takes a list of candidates (or none: every point) so that the ways can be
// compared.

#include "geometry/KxLine.h"
#include "geometry/KxRect.h"
#include "objects/KxObjectType.h"
#include "profile/KxProfPointGrid.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class KxAxis;
class KxFeedback;
class KxProject;
class KxReports;
struct KxTaskCall;
class KxTaskDialog;

class KxProfGenerate
{
public:
    /// The profile types that can be made.
    enum Type : unsigned
    {
        kDetailPoints = 1,
        kLongitudinal = 2,
        kCrossSections = 3,
    };
    /// The question at a station without section line ("OK" goes on, else everything stops).
    static constexpr unsigned kNoPositionText = 17219;
    static constexpr unsigned kNoPositionPicture = 1090;
    /// A station within this distance (m) of an end of the alignment counts as that end.
    static constexpr double kEndSnap = 0.001;
    /// The least size of the curve factor 1 - o k that corrects a station.
    static constexpr double kLeastCurveFactor = 0.01;
    /// The display item of the profiles in the project views.
    static constexpr unsigned kProfilesItem = 13;
    /// The module tag of the messages.
    static const QString& Module();
    /// The report templates: the heading of a type (1 to 3) and the rows of one cross section.
    static QString HeadTemplate(unsigned type);
    static QString SectionTemplate();

    struct Request
    {
        unsigned type = kCrossSections;
        std::vector<double> stations; ///< m of the cross sections (ascending)
        double fromStation = 0.0;     ///< the station window of the other types (m)
        double toStation = 0.0;
        double minOffset = -2.0; ///< the offset band of the other types (m, negative left)
        double maxOffset = 2.0;
        double left = -60.0;       ///< a: the left end of a cross section (m)
        double right = 60.0;       ///< b: its right end
        double band = 2.0;         ///< t: the half width of a cross section's station band (m; its size counts)
        double heightShift = 0.0;  ///< added to every profile point's height (m)
        bool onlySelected = false; ///< only the project's selected points
        bool onlyVisible = false;  ///< only points that `visible` lets pass
        bool only3D = true;        ///< only points with a valid height
        bool ownType = false;      ///< the profile points get `pointType` instead of their own
        bool report = true;
        tag_OBJINFO pointType;
        /// Whether a point is visible (null: every point is).
        std::function<bool(std::int64_t)> visible;
    };

    /// One point taken for a profile.
    struct Taken
    {
        std::int64_t index = -1; ///< the project point
        QString name;
        double offset = 0.0;
        double station = 0.0;
        double height = 0.0; ///< with the height shift
        std::uint32_t validity = 0;
        tag_OBJINFO info; ///< the point's own object info, or the request's point type
        int status = 1;   ///< 1 on the alignment, -1 beyond an end by extension, -2 in the wedge of a kink
    };

    struct Result
    {
        std::int64_t points = 0; ///< profile points that went into the project's profiles
        int profiles = 0;        ///< profiles filed
        bool stopped = false;    ///< the user ended it (a station question or a merge question)
    };

    /// The station snapped to the nearer end of [first, last] when within kEndSnap of it.
    static double SnapToEnds(double station, double first, double last);
    /// The section line at station m from offset a to offset b (m); an unset line when the alignment gives no
    /// plain position at m (before its start, beyond its end, at a kink, or no element).
    static KxLine SectionLine(const KxAxis& axis, double m, double a, double b);
    /// The rectangle (plan metres) that holds the band of the section line with half width t.
    static void SectionBox(const KxLine& line, double t, double box[4]);
    /// The points of the cross section at m on its valid section line, among the candidates (ascending project
    /// indices; null: every point of the project), in index order.
    static std::vector<Taken> CollectSection(KxProject& project, const KxAxis& axis, const Request& request, double m,
                                             const KxLine& line, const std::vector<std::int64_t>* candidates);
    /// The points a run may take, copied from the store: their positions in a grid, and beside it (by the grid
    /// entries' slots) their names and object infos.
    struct RunPoints
    {
        KxProfPointGrid grid;
        std::vector<std::array<char16_t, 17>> names; ///< as the store gives them, ended by a 0
        std::vector<tag_OBJINFO> infos;
        std::size_t GetCount() const { return grid.GetCount(); }
    };
    /// The points of the project in the rectangles (plan metres, edges included; positions that are not numbers
    /// too, as no comparison excludes them) that pass the request's filters (selection, visibility, position, height).
    static RunPoints MakeGrid(KxProject& project, const Request& request, const std::vector<KxRect>& boxes);
    /// The points of the cross section at m on its valid section line among the points of the grid (made by
    /// MakeGrid for the same request with the section's box among its rectangles), in index order: the same points
    /// as every point of the project would give.
    static std::vector<Taken> CollectSection(KxProject& project, const KxAxis& axis, const Request& request, double m,
                                             const KxLine& line, const RunPoints& points);
    /// The points of the solution range of the other types, in index order.
    static std::vector<Taken> CollectRange(KxProject& project, const KxAxis& axis, const Request& request);
    /// Carries the request out in one undo group of the project (see above). reports may be null (no report).
    static Result Run(KxProject& project, const KxAxis& axis, const Request& request, KxFeedback& feedback,
                      KxReports* reports);

    /// The starter of the task that the user interface installs (null: none).
    using Starter = KxTaskDialog* (*)(KxTaskCall& call);
    static void SetStarter(Starter starter);
    static Starter GetStarter();

private:
    /// The stored position, height and validity of a point.
    struct Plain
    {
        double x = 0.0;
        double y = 0.0;
        double z = 0.0;
        std::uint32_t validity = 0;
    };
    /// Whether the point passes the request's filters (selection, visibility, position, height); its values.
    static bool Accept(KxProject& project, const Request& request, std::int64_t index, Plain& plain);
    /// Whether the point of the read values passes the request's filters.
    static bool Passes(KxProject& project, const Request& request, std::int64_t index, const Plain& plain);
    /// The place of a point in the cross section at m with curvature k: whether its foot lies on the line, inside
    /// the band and between the ends; its offset and its station then.
    static bool Place(const KxLine& line, const Request& request, double m, double k, double x, double y,
                      double& offset, double& station);
    /// The point as taken: name, height with the shift, object info (offset and station still to be set).
    static Taken Take(KxProject& project, const Request& request, std::int64_t index, const Plain& plain);
    static void ReportHead(KxReports& reports, const KxAxis& axis, const Request& request);
    static void ReportRow(KxReports& reports, KxProject& project, const Taken& point);
};
