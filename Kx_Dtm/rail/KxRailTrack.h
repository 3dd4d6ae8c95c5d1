#pragma once
// KxRailTrack: the axis points of a rail track computed profile by profile from track-staff measurements. The
// measured points of the project are recognised by their object types (contact, counter and axis point types) and
// grouped into profiles by their distances; each profile is evaluated (KxRailProfile), every good one gives a new
// axis point, named by a mask, typed and optionally given attributes, in a result store of its own. The result
// goes to temporary list 1 ("Rail.ByProfiles1" to "4" with the staff's "Rail.TrackStaff"); Apply adds the new
// points to the project in one undo group and selects the measured points, so that they can be deleted.
//
//     KxRailTrack track(project, feedback);
//     KxRailTrack::Options options;                      // staff, distance, height reference, mask, types
//     if (track.Compute(options, reports) == 1) track.Apply();
//
// Grouping: a point joins the first profile in list order that it fits, else a new one. For a profile the
// distance that decides is the one to its contact point (unless the new point is one), then to its counter point,
// then to its axis point, the last existing one counting; the profile fits when that distance is below 5 cm, or
// within 5 cm of the staff length or of half of it. Profiles are found through a grid of their points' positions,
// so that grouping many profiles stays linear, with the same result as the scan over all profiles.
//
// Questions and error lines go through the feedback it was handed (module "RailDlgs"). UI thread only.

#include "objects/KxObjectType.h"
#include "rail/KxRailGrid.h"
#include "rail/KxRailProfile.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class KxCoreServices;
class KxFeedback;
class KxPointArray;
class KxProject;
class KxReports;

class KxRailTrack
{
public:
    static constexpr unsigned kHelpId = 17980;
    /// The longest reference distance beyond the staff length (mm).
    static constexpr double kDistanceRange = 1000.0;
    /// Points within this of a fitting distance join a profile (m).
    static constexpr double kGroupTolerance = 0.05;

    /// What a computation is run with.
    struct Options
    {
        tagRAILSTAFF staff;
        double distance = 1500.0; ///< reference distance D (mm)
        int reference = KxRailProfile::kLowerRail;
        QString referenceText; ///< the height reference's name in the list
        QString mask = QStringLiteral("*_A");
        bool increment = false; ///< the mask is counted up (it has no placeholder and increment names is set)
        tag_OBJINFO newInfo;    ///< object information of the new axis points
        const KxObjectType* contactType = nullptr;
        const KxObjectType* counterType = nullptr;
        const KxObjectType* axisType = nullptr;
        bool writeAttributes = false;
        std::vector<tag_ATTRIB> attributes; ///< 1 profile number, 2 superelevation, 3 bearing
    };

    /// The core settings (services) decide whether one name for all new points is allowed.
    KxRailTrack(KxProject& project, KxFeedback& feedback, KxCoreServices& services);
    ~KxRailTrack();

    /// Groups the project's points of the three types into profiles (the old ones deleted); the profile count.
    std::size_t Group(const KxObjectType* contactType, const KxObjectType* counterType, const KxObjectType* axisType,
                      double staffLength);
    /// The reference distance D (mm) must lie above the staff length L and at most 1 m beyond it; else 17988.
    bool CheckDistance(double distance, double staffLength);
    /// The mask of names without counting up: a valid name, not too long for the contact points' names, and a
    /// placeholder where names must be unique (16901, 16902 or the name check's own message).
    bool CheckMask(const QString& mask);

    /// The whole computation: grouping, the checks, the evaluation, names, types and attributes of the new points
    /// and the result list (into temporary list 1 when reports are given). 1 when done; 0 when refused (its
    /// message given). With increment names, options.mask comes back as the last name given.
    int Compute(Options& options, KxReports* reports);
    /// Selects the measured points of the evaluated profiles and adds the new points to the project in one undo
    /// group; tells the user how many were taken and how many profiles were dropped. The count added.
    std::size_t Apply();

    const std::vector<std::unique_ptr<KxRailProfile>>& Profiles() const { return m_profiles; }
    /// The new axis points of the last computation (null before the first).
    const KxPointArray* Points() const { return m_points.get(); }
    /// Profiles the last computation dropped as not evaluable.
    std::size_t Dropped() const { return m_dropped; }
    /// The error lines written since the last computation began.
    std::int64_t Notes() const;

    /// The staff's block of the list ("Rail.TrackStaff", continuing the current list); 0 without the template.
    static int WriteStaffList(KxReports& reports, const tagRAILSTAFF& staff);

private:
    class Counter;
    struct Placed;
    int KindOf(std::int64_t index, const KxObjectType* contactType, const KxObjectType* counterType,
               const KxObjectType* axisType) const;
    std::size_t FindProfile(double x, double y, int kind, double staffLength) const;
    void Register(std::size_t profile, int kind, double x, double y);
    bool Evaluate(Options& options);
    QString NameOf(const KxRailProfile& profile, int number, Options& options);
    tag_OBJINFO InfoOf(const KxRailProfile& profile, const tagRAILRESULT& result, int number, Options& options) const;
    void WriteList(KxReports& reports, const Options& options) const;

    KxProject& m_project;
    KxFeedback& m_feedback;
    KxCoreServices& m_services;
    std::unique_ptr<Counter> m_counter;
    std::vector<std::unique_ptr<KxRailProfile>> m_profiles;
    std::vector<Placed> m_placed;
    KxRailGrid m_grid;
    std::unique_ptr<KxPointArray> m_points;
    std::int64_t m_nameCounter = 1;
    std::size_t m_dropped = 0;
};
