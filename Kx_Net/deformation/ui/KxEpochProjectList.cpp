/*
 * Shows the epoch set's projects in a list with name, date and time, and edits the date and time
 * of the selected row through two pickers. Fill writes the rows, LoadPickers copies a row into the
 * pickers and StorePicker writes a picker back as text. Edits stay in the list's cells until a
 * caller fetches them with Rows. Each row's key is the project's index in the set, and it links
 * rows to projects wherever they meet.
 */
#include "deformation/ui/KxEpochProjectList.h"

#include "api/KxDatum.h"
#include "api/KxProject.h"
#include "deformation/KxEpochSet.h"
#include "framework/ui/KxDateTimeCtrl.h"
#include "list/ui/KxListCtrl.h"
#include "utilities/KxTime.h"

#include <cmath>

namespace kxepochprojectlist
{
/// Whether the project has a coordinate system that is no local one.
bool HasGlobalSystem(const KxDatum* datum)
{
    return datum && datum->IsValid(1) && !datum->IsLocal();
}

/// Whether both systems differ: one has a global system the other lacks, or both have one and they differ (with
/// the geoid).
bool SystemsDiffer(const KxDatum* a, const KxDatum* b)
{
    const bool validA = a && a->IsValid(1);
    const bool validB = b && b->IsValid(1);
    // If only one side has a valid system, it counts as a difference only when that system is
    // global; a local system against none is treated as equal.
    if (validA != validB) return validA ? HasGlobalSystem(a) : HasGlobalSystem(b);
    if (!validA) return false;
    QString geoidA;
    QString geoidB;
    a->GetDefinition(geoidA);
    b->GetDefinition(geoidB);
    return a->Compare(*b) != 0 || geoidA != geoidB;
}
} // namespace kxepochprojectlist

KxEpochProjectList::KxEpochProjectList(KxEpochSet& set) : m_set(set) {}

KxEpochProjectList::~KxEpochProjectList()
{
    if (m_list) m_list->DestroyWindow();
    for (const auto& picker : {m_date.get(), m_time.get()})
        if (picker) picker->DestroyWindow();
}

// The pickers are created before the list because Fill ends in LoadPickers, which needs all three
// controls. If the list cannot be created, m_list is null again and the query methods treat it as
// empty.
bool KxEpochProjectList::Create(kxw::Dialog* page, unsigned listId, unsigned dateId, unsigned timeId,
                                unsigned columnsId)
{
    m_date = std::make_unique<KxDateTimeCtrl>();
    m_date->Create(page, dateId, 1);
    m_time = std::make_unique<KxDateTimeCtrl>();
    m_time->Create(page, timeId, 0);
    m_list = std::make_unique<KxListCtrl>();
    if (!m_list->Create(listId, page, nullptr)) {
        m_list.reset();
        return false;
    }
    m_list->SetTitle(columnsId, 1.18);
    m_list->SetListMode(1, 1);
    Fill();
    return true;
}

void KxEpochProjectList::Fill()
{
    KxTime today;
    for (int i = 0; i < m_set.GetCount(0); ++i) {
        KxProject* project = m_set.GetProject(i, 0);
        QString date = today.FormatDate();
        QString time;
        // A project time below 0.5 counts as not set: the row then shows today's date and an empty
        // time.
        if (project->GetTime() >= 0.5) {
            KxTime own;
            own.SetTime(project->GetTime(), 0);
            date = own.FormatDate();
            time = own.FormatTime();
        }
        m_list->InsertItem(i, project->GetName(0) + u'|' + date + u'|' + time, static_cast<std::uint64_t>(i), 1);
    }
    if (m_list->GetItemCount() <= 0) return;
    m_list->SetCurSel(0);
    LoadPickers(0);
}

void KxEpochProjectList::LoadPickers(int row)
{
    if (!m_list || !m_date || !m_time || row < 0 || row >= m_list->GetItemCount()) return;
    KxTime time;
    time.SetUserTime(m_list->GetItemText(row, 1) + QStringLiteral(", ") + m_list->GetItemText(row, 2), 1);
    // The pickers' own notifications would write the values back into the row.
    m_loading = true;
    // The date picker gets the whole part only, the time picker the full value: 100.75 is passed
    // on as 100 and 100.75.
    m_date->SetTime(std::floor(time.GetTime(0)));
    m_time->SetTime(time.GetTime(0));
    m_loading = false;
}

void KxEpochProjectList::StorePicker(int column)
{
    KxDateTimeCtrl* picker = column == 1 ? m_date.get() : m_time.get();
    const int row = m_list ? m_list->GetCurSel() : -1;
    // Nothing is written while LoadPickers fills the controls or when no row is selected.
    if (m_loading || !picker || row < 0) return;
    const double value = picker->GetTime(0, 0);
    // Values this large are treated as no time, and the cell keeps its text.
    if (value >= 1e99) return;
    KxTime time;
    time.SetTime(value, 0);
    m_list->SetItemText(row, column, column == 1 ? time.FormatDate() : time.FormatTime());
}

int KxEpochProjectList::TickCurrent()
{
    int ticked = 0;
    for (int row = 0; m_list && row < m_list->GetItemCount(); ++row) {
        // Project 0 of the set is ticked again before counting, so the result includes it even if
        // the user had cleared it.
        if (m_list->GetKey(row) == 0) m_list->SetCheck(row, 1);
        ticked += m_list->GetCheck(row) ? 1 : 0;
    }
    return ticked;
}

std::vector<KxEpochRow> KxEpochProjectList::Rows() const
{
    // The result is ordered by project index, not by list row; a project without a row keeps a
    // default entry.
    std::vector<KxEpochRow> rows(static_cast<std::size_t>(m_set.GetCount(0)));
    for (int row = 0; m_list && row < m_list->GetItemCount(); ++row) {
        const auto index = static_cast<std::size_t>(m_list->GetKey(row));
        if (index >= rows.size()) continue;
        rows[index] = {m_list->GetCheck(row) != 0, m_list->GetItemText(row, 1), m_list->GetItemText(row, 2)};
    }
    return rows;
}

QString KxEpochProjectList::DifferingSystems(QString& first) const
{
    const KxProject* reference = nullptr;
    QString list;
    for (int row = 0; m_list && row < m_list->GetItemCount(); ++row) {
        if (!m_list->GetCheck(row)) continue;
        const KxProject* project = m_set.GetProject(static_cast<int>(m_list->GetKey(row)), 0);
        // The first ticked row is the reference for the others, which are not compared with each
        // other. With nothing ticked, first is left untouched and the result is empty.
        if (!reference) {
            reference = project;
            first = project->GetName(0);
            continue;
        }
        if (kxepochprojectlist::SystemsDiffer(reference->GetDatum(), project->GetDatum()))
            list += project->GetName(0) + u'\n';
    }
    return list;
}

int KxEpochProjectList::RowOfSameTime(double limit) const
{
    std::vector<double> earlier;
    for (int row = 0; m_list && row < m_list->GetItemCount(); ++row) {
        if (!m_list->GetCheck(row)) continue;
        // The time comes from the project, not from the cells, so edits in the list count only
        // after they have been stored in the projects.
        const double time = m_set.GetProject(static_cast<int>(m_list->GetKey(row)), 0)->GetTime();
        // Each ticked row is compared with all earlier ticked ones, not just its neighbour: with
        // times 10, 20 and 10.3 and a limit of 0.5, the third row is returned. A distance equal to
        // the limit is accepted.
        for (double t : earlier)
            if (std::abs(time - t) < limit) return row;
        earlier.push_back(time);
    }
    return -1;
}
