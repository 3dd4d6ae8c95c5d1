#pragma once
// KxProfByLines: profiles of a reference alignment cut out of the project's 3D polylines. Either cross sections at
// a list of stations, each from the offset `left` to the offset `right`, or one longitudinal profile along the
// parallel at an axis distance. Every crossing of a section trace or of the parallel with a polyline becomes a
// profile point whose height is the polyline's height there (linear between its vertex heights along the plan
// length), plus the height shift.
//
// A cross section at station v: the trace is a straight alignment that starts at the point of offset `left` and runs
// at right angles to the reference alignment, to the right, for right - left metres, so that its station h is the
// offset h + left. The longitudinal profile intersects the reference alignment at the axis distance itself. The
// reference alignment is lengthened along its end tangents (by half its length, at least 1000 m) at the end where
// the stations asked for (the from and to stations of the longitudinal profile, the first and the last cross
// section) reach beyond it; a from or to station less than 1 mm from the alignment's end counts as the end.
//
// Points closer than the tolerance (at least 5e-5 m) in offset, station and height with equal flags are one
// profile point; the report still lists every crossing, ordered by offset (cross sections) or station.
//
// Carrying it out (Create) is one undo group of the project: each profile with points is renumbered and merged
// into the project's profiles; the answer the user gives for all profiles settles the following merges. The edit
// lock of the running task is released only while writing and restored on every exit.

#include "objects/KxObjectType.h"

#include <QString>

#include <cstdint>
#include <vector>

class KxAxis;
class KxFeedback;
class KxProfile;
class KxProfLineIndex;
class KxProject;
class KxReports;
struct KxTaskCall;
class KxTaskDialog;

class KxProfByLines
{
public:
    /// The kinds of profile this task makes.
    static constexpr int kLongitudinal = 2;
    static constexpr int kCrossSections = 3;
    /// The smallest tolerance of identical points (m).
    static constexpr double kMinTolerance = 5e-5;
    /// A from or to station this close to the alignment's end counts as the end (m).
    static constexpr double kEndSnap = 0.001;
    /// The extension flags: before the start, after the end.
    static constexpr int kExtendStart = 1;
    static constexpr int kExtendEnd = 2;
    /// The report templates: the longitudinal profile, the heading of the cross sections, one cross section.
    static QString LongTemplate();
    static QString HeadTemplate();
    static QString SectionTemplate();

    /// One crossing as the report lists it.
    struct Record
    {
        double offset = 0.0;
        double station = 0.0; ///< on the reference alignment (longitudinal profile only)
        double height = 0.0;  ///< with the height shift
        QString line;
        double lineStation = 0.0; ///< on the polyline's own stationing
        double east = 0.0;        ///< the middle of the positions on the two alignments
        double north = 0.0;
    };

    struct Request
    {
        int kind = kCrossSections;
        std::vector<double> stations; ///< of the cross sections, ascending
        double left = -30.0;
        double right = 30.0;
        double from = 0.0; ///< of the longitudinal profile
        double to = 0.0;
        double distance = 0.0;    ///< the axis distance of the longitudinal profile, + right
        double heightShift = 0.0; ///< added to every height (m)
        double tolerance = 0.0005;
        bool ownType = false; ///< the points get `pointType` instead of the polyline's type
        tag_OBJINFO pointType;
        bool report = false;
    };

    /// Whether the polyline's object type shows (its layer visible; a polyline without a type shows).
    static bool IsLineVisible(const KxProject& project, std::int64_t line);
    /// The tolerance used for a typed one.
    static double UsedTolerance(double typed);
    /// The stations that the request covers (first, last) and the extension flags of the reference alignment.
    static int ExtensionFlags(const KxAxis& reference, const Request& request, double& first, double& last);

    /// How the polylines near a trace are found: through the grid, or by walking every polyline (the slow way the
    /// grid must give the same answer as).
    enum class Search
    {
        kIndex,
        kEvery
    };

    /// The crossings of the trace at station v with the polylines, in offset order; the points go into the profile
    /// (may be null) with the tolerance, of the request's type when ownType, else of the polyline's.
    static std::vector<Record> CrossSection(const KxProfLineIndex& lines, const KxAxis& reference, double station,
                                            const Request& request, int extend, KxProfile* profile,
                                            Search search = Search::kIndex);
    /// The crossings of the parallel at the axis distance, in station order; the points as above.
    static std::vector<Record> LongSection(const KxProfLineIndex& lines, const KxAxis& reference,
                                           const Request& request, int extend, KxProfile* profile);

    struct Result
    {
        int taken = 0;    ///< profiles that went into the project
        int profiles = 0; ///< profiles with points
        int answer = 0;   ///< the merge answer at the end
    };

    /// Carries the request out over the polylines (project indices, in list order) in one undo group. reports may
    /// be null (no report). Nothing is done without an undo memory or a profiles part.
    static Result Create(KxProject& project, const KxAxis& reference, const std::vector<std::int64_t>& lines,
                         const Request& request, KxFeedback& feedback, KxReports* reports);

    /// The starter of the task that the user interface installs (null: none).
    using Starter = KxTaskDialog* (*)(KxTaskCall& call);
    static void SetStarter(Starter starter);
    static Starter GetStarter();

private:
    static void AddCrossing(KxProfile* profile, const Request& request, const tag_OBJINFO& lineInfo, double offset,
                            double station, double height, double tolerance);
    static void ReportHead(KxReports& reports, const KxAxis& reference);
    static void ReportSection(KxReports& reports, double station, const Request& request,
                              const std::vector<Record>& records);
    static void ReportLong(KxReports& reports, const KxAxis& reference, const Request& request, double first,
                           double last, const std::vector<Record>& records);
};
