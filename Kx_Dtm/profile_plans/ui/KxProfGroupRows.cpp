/*
 * Translates between the groups of a wizard page and their list rows. The ticks live only in the
 * list, and lookups go through the row key, so a row number must not be used as a group index. The
 * projects are a stored result: GetProjects gives what the last CollectProjects found, so that has
 * to run again when ticks change outside PickRow.
 */
#include "profile_plans/ui/KxProfGroupRows.h"

#include "api/KxAxes.h"
#include "api/KxProfile.h"
#include "api/KxProject.h"
#include "list/ui/KxListCtrl.h"
#include "profile/KxProfilesFacade.h"

int KxProfGroupRows::GetRowCount() const
{
    return m_pList ? m_pList->GetItemCount() : 0;
}

int KxProfGroupRows::RowOfGroup(int group) const
{
    return m_pList && group >= 0 ? m_pList->SeekIndexOfKey(static_cast<std::uint64_t>(group)) : -1;
}

KxProfile* KxProfGroupRows::GetProfile(int i) const
{
    if (i < 0 || i >= static_cast<int>(m_groups.size())) return nullptr;
    const int row = RowOfGroup(i);
    // RowOfGroup gives -1 without a list, so a row from 0 up proves that the list exists.
    if (row < 0 || !m_pList->GetCheck(row)) return nullptr;
    return KxProfStationGroups::FirstProfile(m_groups[static_cast<size_t>(i)]);
}

int KxProfGroupRows::GetProjects(std::vector<KxProject*>* projects) const
{
    if (projects) *projects = m_projects;
    return static_cast<int>(m_projects.size());
}

int KxProfGroupRows::CountChecked() const
{
    int ticked = 0;
    for (int row = 0; row < GetRowCount(); ++row)
        ticked += m_pList->GetCheck(row) ? 1 : 0;
    return ticked;
}

void KxProfGroupRows::CollectProjects()
{
    std::vector<bool> ticks(m_groups.size(), false);
    for (int row = 0; row < GetRowCount(); ++row) {
        // A tick on the first row with key 2 sets ticks[2], not ticks[0]. Groups without a row
        // count as not ticked.
        const auto key = static_cast<size_t>(m_pList->GetKey(row));
        if (key < ticks.size()) ticks[key] = m_pList->GetCheck(row) != 0;
    }
    m_projects = KxProfStationGroups::CollectProjects(m_groups, ticks);
}

int KxProfGroupRows::PickRow(const KxProfile* profile, bool toggle)
{
    const int row = RowOfGroup(KxProfStationGroups::FindProfile(m_groups, profile));
    if (row < 0) return -1;
    if (toggle) {
        m_pList->SetCheck(row, m_pList->GetCheck(row) ? 0 : 1);
        CollectProjects();
    }
    m_pList->SetCurSel(row);
    return row;
}

int KxProfGroupRows::CatchNearest(KxProject& project, KxAxes* axes, KxProfilesFacade* profiles, double x, double y,
                                  double distance, unsigned type, const QString& axisName) const
{
    const std::int64_t axis = axes ? axes->GetNearestItem(x, y, distance, -1) : -1;
    if (axis >= 0) {
        project.ActivateAxis(axis);
        return 1;
    }
    const std::int64_t index = profiles ? profiles->GetNearestProfile(x, y, distance, -1) : -1;
    KxProfile* profile = index >= 0 ? profiles->GetProfile(index) : nullptr;
    // Only the nearest profile is tried: when it has the wrong type, alignment or no group, a
    // fitting one farther away is not looked for.
    if (!profile || profile->GetType() != type) return 0;
    if (!axisName.isEmpty() && profile->GetAxisName() != axisName) return 0;
    if (KxProfStationGroups::FindProfile(m_groups, profile) < 0) return 0;
    project.ActivateProfile(index);
    return 1;
}
