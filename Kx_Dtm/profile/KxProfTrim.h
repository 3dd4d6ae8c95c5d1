#pragma once
// KxProfTrim: cutting cross sections back at a cut edge. The cut edge (another cross section's trace or a
// polyline of the project) crosses the line of the cross section to trim; of its crossings only those that lie
// within 0.01 m of the cross section's station and at most 1 m beyond its first and last offset count, and the one
// nearest the alignment (smallest absolute offset; the first of equal ones) gives the cut offset. A recorded trim
// names the alignment, the station, the cut offset and the projects in which it is to be carried out; carrying out
// the trims brackets each project's changes in one undo group of that project, and in each the cross section of
// that alignment name and station (within 0.001 m) keeps the part on the alignment's side of the cut offset.

#include "geometry/KxPoint.h"

#include <QString>

#include <cstdint>
#include <vector>

class KxFeedback;
class KxProfile;
class KxProfilesFacade;
class KxProject;
struct KxTaskCall;
class KxTaskDialog;

class KxProfTrim
{
public:
    /// The station window (m) of a crossing, the margin (m) beyond the end offsets, the station tolerance (m) of the
    /// same cross section in another project.
    static constexpr double kStationWindow = 0.01;
    static constexpr double kOffsetMargin = 1.0;
    static constexpr double kSameStation = 0.001;

    struct Cut
    {
        bool found = false;
        double offset = 0.0;
        KxPoint point;
    };

    struct Record
    {
        KxProfile* profile = nullptr;
        QString axisName;
        double station = 0.0;
        double offset = 0.0;
        std::vector<KxProject*> projects;
    };

    /// The trace of the cross section as a two-point cut edge; empty without geometry.
    static std::vector<KxPoint> TraceOf(KxProfile& profile);
    /// The vertices of the project's polyline.
    static std::vector<KxPoint> LineOf(const KxProject& project, std::int64_t line);
    /// Where the cut edge (a polyline through the vertices) cuts the cross section.
    static Cut FindCut(KxProfile& profile, const std::vector<KxPoint>& edge);
    /// The plan segment of the profile that a cut at the offset keeps (from and to); false without geometry.
    static bool KeptSegment(KxProfile& profile, double offset, KxPoint& from, KxPoint& to);
    /// The cross section of the alignment name within 0.001 m of the station in the collection; -1 when none.
    static std::int64_t FindSection(const KxProfilesFacade& profiles, const QString& axisName, double station);
    /// The projects among the open ones whose collection holds that cross section.
    static std::vector<KxProject*> ProjectsWith(const std::vector<KxProject*>& open, const QString& axisName,
                                                double station);
    /// Carries out the records: one undo group in each project concerned (in the order of their first appearance),
    /// the edit lock of each released meanwhile. The number of cross sections replaced.
    static int Apply(const std::vector<Record>& records);

    /// The starter of the trimming task that the user interface installs (null: none).
    using Starter = KxTaskDialog* (*)(KxTaskCall& call);
    static void SetStarter(Starter starter);
    static Starter GetStarter();
};
