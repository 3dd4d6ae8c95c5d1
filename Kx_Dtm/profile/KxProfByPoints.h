#pragma once
// KxProfByPoints: one cross section made from surveyed points of a project. The profile line runs from a start
// point S to an end point E (typed, picked, or the ends of the best-fit line through the selected points). A short
// straight auxiliary alignment crosses it at right angles at the distance d from S: from 1 m right of the line to
// 1 m left of it, starting at station s - 1, so that the crossing lies at the nominal station s and the alignment's
// right side faces E. Every point then gets offset = its distance along the line from S, less d, and station = s
// less its signed distance to the right of the line.
//
// Two methods choose the points: the best-fit method takes every selected point with a position (the station
// tolerance reported is the largest distance of one from the line); the two-points method takes every point inside
// the search area: offsets from -d - e1 to (L - d) + e2 (L the line's length, e1 and e2 the extensions before S and
// beyond E) and stations within s +- |w|, all bounds included.
//
// Carrying it out (Create) is one undo group of the project: the auxiliary alignment joins the project's alignments
// and the points, in name order, become the cross section of that alignment at s, merged into the project's
// profiles (the user is asked when one is there). With no point taken the project stays as it was. The edit lock of
// the running task is released only while writing and restored on every exit.

#include "geometry/KxPoint.h"
#include "objects/KxObjectType.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class KxAxis;
class KxFeedback;
class KxProject;
class KxReports;
struct KxTaskCall;
class KxTaskDialog;

class KxProfByPoints
{
public:
    /// Half the length of the auxiliary alignment (m) on either side of the profile line.
    static constexpr double kAuxHalfLength = 1.0;
    /// The longest name of an alignment.
    static constexpr int kNameLength = 16;
    /// The display item of the profiles in the project views.
    static constexpr unsigned kProfilesItem = 13;
    /// The report templates: the heading and the rows.
    static QString HeadTemplate();
    static QString RowTemplate();

    // ---- The profile line and the auxiliary alignment ---------------------------------------------------------

    /// The indices of the project's selected points in index order.
    static std::vector<std::int64_t> SelectedPoints(const KxProject& project);
    /// The straight alignment of the name along the best-fit line through the points of the indices (each of
    /// weight 1, a point without position weight 0), stationed from 0 and directed from the first point towards the
    /// last; null when fewer than two points count.
    static std::unique_ptr<KxAxis> BuildFitAxis(const QString& name, KxProject& project,
                                                const std::vector<std::int64_t>& indices);
    /// The ends of the first element of the alignment rounded to 3 decimals, exchanged when reversed; false
    /// without element.
    static bool FitEnds(const KxAxis& fit, bool reversed, KxPoint& start, KxPoint& end);
    /// The auxiliary alignment of the name across the line from start to end at the distance from the start, with
    /// the nominal station at the crossing; null when start and end coincide.
    static std::unique_ptr<KxAxis> MakeAuxAxis(const QString& name, const KxPoint& start, const KxPoint& end,
                                               double distance, double station);

    // ---- Names ------------------------------------------------------------------------------------------------

    /// The prefix followed by the station without decimals (0+100), its first 16 characters, trimmed.
    static QString MakeAxisName(const QString& prefix, double station);
    /// The prefix of a typed name: up to and including its last character that is not a digit, "+" or "-"; a name
    /// made only of such characters is its own prefix.
    static QString PrefixOfName(const QString& name);

    // ---- The computation ------------------------------------------------------------------------------------

    struct Request
    {
        KxPoint start;
        KxPoint end;
        double distance = 0.0;    ///< d: from the start point to the auxiliary alignment along the line (m)
        double before = 0.5;      ///< e1: the search area beyond the start point (m)
        double after = 0.5;       ///< e2: beyond the end point (m)
        double stationDiff = 0.5; ///< w: largest distance from the line, both sides (m)
        double station = 0.0;     ///< s: the nominal station
        double heightShift = 0.0; ///< added to every height (m)
        bool bestFit = false;     ///< the selected points, projections beyond the ends allowed
        bool onlyHeight = true;   ///< only points with a valid height
        bool onlyVisible = false; ///< only points that `visible` lets pass
        bool ownType = false;     ///< the profile points get `pointType` instead of their own
        bool report = true;
        tag_OBJINFO pointType;
        /// Whether a point is visible (null: every point is).
        std::function<bool(std::int64_t)> visible;
    };

    /// One point taken for the cross section.
    struct Taken
    {
        std::int64_t index = -1; ///< the project point
        QString name;
        double offset = 0.0;
        double station = 0.0;
        double height = 0.0; ///< with the height shift
        std::uint32_t validity = 0;
        tag_OBJINFO info; ///< the point's own object info, or the request's point type
    };

    struct Selection
    {
        std::vector<Taken> points; ///< in name order
        double stationTolerance = 0.0;
        double minOffset = 0.0;
        double maxOffset = 0.0;
        double length = 0.0; ///< L
    };

    /// The points the request takes, projected on the profile line of the auxiliary alignment.
    static Selection Collect(KxProject& project, const KxAxis& aux, const Request& request);

    struct Result
    {
        int added = 0;  ///< points that went into the cross section (0: nothing changed)
        int merged = 0; ///< the cross section went into the profiles (0: the user cancelled the merge)
        double stationTolerance = 0.0;
    };

    /// Carries the request out in one undo group of the project (see above): a copy of the auxiliary alignment
    /// joins the project. reports may be null (no report).
    static Result Create(KxProject& project, const KxAxis& aux, const Request& request, KxFeedback& feedback,
                         KxReports* reports);

    /// The starter of the task that the user interface installs (null: none).
    using Starter = KxTaskDialog* (*)(KxTaskCall& call);
    static void SetStarter(Starter starter);
    static Starter GetStarter();

private:
    static void ReportHead(KxReports& reports, const QString& axisName, const Request& request,
                           const Selection& selection);
    static void ReportRow(KxReports& reports, KxProject& project, const Taken& point);
};
