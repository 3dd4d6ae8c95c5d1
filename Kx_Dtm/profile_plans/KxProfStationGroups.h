#pragma once
// KxProfStationGroups: the rows of the profile lists of the plan wizards. The profiles of every open project that
// stand at one place of an alignment form a group with one slot per project: cross sections (type 3) by station,
// longitudinal profiles (type 2) by axis distance, places within 0.00005 m being one. A group's count is the number
// of profiles that went into it (a later profile of the same project and place replaces the earlier one in its slot
// and still counts). The profiles are sorted by place (the collections keep them in order, so each project's run
// is merged in linear time) and only places within twice the tolerance of each other are filed against each
// other, so that building the list costs about a sort of the places.
//
// UI thread only (the profiles belong to the projects).

#include <QString>

#include <vector>

class KxProfile;
class KxProject;

class KxProfStationGroups
{
public:
    /// Places (m) closer than this are one.
    static constexpr double kTolerance = 0.00005;

    struct Group
    {
        QString axisName;
        double position = 0.0;           ///< station or axis distance (m)
        std::vector<KxProfile*> byProject;   ///< one per project, null where the project has none
        unsigned count = 0;              ///< profiles that went into the group
    };

    /// The cross-section groups of the alignments of the names, alignment after alignment in the order given,
    /// each alignment's stations ascending.
    static std::vector<Group> BuildCross(const std::vector<QString>& axisNames, const std::vector<KxProject*>& projects);
    /// The longitudinal-profile groups of the alignment of the name, axis distances ascending.
    static std::vector<Group> BuildLong(const QString& axisName, const std::vector<KxProject*>& projects);
    /// The groups of one alignment's profiles of the type (3 by station, 2 by axis distance), appended to groups.
    static void AddGroups(const QString& axisName, unsigned type, const std::vector<KxProject*>& projects,
                          std::vector<Group>& groups);

    /// The distinct projects of the profiles in the chosen groups (chosen[i] for group i), in project order.
    static std::vector<KxProject*> CollectProjects(const std::vector<Group>& groups, const std::vector<bool>& chosen);
    /// The first profile of the group in project order; null when it has none.
    static KxProfile* FirstProfile(const Group& group);
    /// The group's profile of the project; null when it has none there.
    static KxProfile* ProfileOf(const Group& group, const KxProject* project);
    /// The index of the group that holds the profile; -1 when none.
    static int FindProfile(const std::vector<Group>& groups, const KxProfile* profile);
};
