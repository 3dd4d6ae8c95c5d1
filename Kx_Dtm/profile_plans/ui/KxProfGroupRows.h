#pragma once
// KxProfGroupRows: the profile groups of a wizard page (stations of cross sections, axis distances of longitudinal
// profiles) and the list that shows them, one row per group with the group index as key. It answers the chosen
// groups by tick (also after the list was sorted), collects their projects and finds the profile picked in a view.

#include "profile_plans/KxProfStationGroups.h"

#include <vector>

class KxListCtrl;
class KxProfile;
class KxProfilesFacade;
class KxProject;
class KxAxes;

class KxProfGroupRows
{
public:
    using Group = KxProfStationGroups::Group;

    void SetList(KxListCtrl* list) { m_pList = list; }
    KxListCtrl* List() const { return m_pList; }
    std::vector<Group>& Groups() { return m_groups; }
    const std::vector<Group>& Groups() const { return m_groups; }

    int GetRowCount() const;
    /// The first profile of group i when its row has a tick; null otherwise.
    KxProfile* GetProfile(int i) const;
    int GetProjects(std::vector<KxProject*>* projects) const;
    /// The row of the group (the list may be sorted); -1 when none.
    int RowOfGroup(int group) const;
    int CountChecked() const;
    void CollectProjects();
    /// The row of the group holding the profile (its tick toggled with toggle); -1 when no group holds it.
    int PickRow(const KxProfile* profile, bool toggle);
    /// A view click: the nearest alignment within the distance becomes active, else the nearest profile of the
    /// type and alignment name when it stands in a group. 1 when something became active.
    int CatchNearest(KxProject& project, KxAxes* axes, KxProfilesFacade* profiles, double x, double y,
                     double distance, unsigned type, const QString& axisName) const;

private:
    KxListCtrl* m_pList = nullptr;
    std::vector<Group> m_groups;
    std::vector<KxProject*> m_projects;
};
