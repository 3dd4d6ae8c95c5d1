// KxGpsData: uniting the selected stations of one name into one station and merging their repeated baselines.

#include "gps/KxGpsData.h"

#include "gps/KxGpsDataTexts.h"
#include "gps/KxGpsObjInfo.h"

#include <QStringList>
#include <algorithm>

// Works name by name: each distinct name among the selected stations goes to UniteStation once. A
// negative tolerance merges no baselines, but several stations of one name are still united. The
// result is true when at least one name changed the station list.
bool KxGpsData::Unite(double tolerance, bool undo, QList<KxGpsUniteRow>* rows, QList<KxGpsUniteHead>* heads)
{
    QStringList names;
    for (const KxGpsStation& s : m_stations)
        if (s.IsSelected()) names.push_back(s.GetName());
    if (names.isEmpty()) return false;
    std::stable_sort(names.begin(), names.end(),
                     [](const QString& a, const QString& b) { return KxGpsStation::CompareName(a, b) < 0; });
    // std::unique drops only neighbouring duplicates, so it depends on the sort above using the
    // same CompareName.
    names.erase(std::unique(names.begin(), names.end(),
                            [](const QString& a, const QString& b) { return KxGpsStation::CompareName(a, b) == 0; }),
                names.end());
    const bool group = undo && m_undo;
    if (group) m_undo->StartGroup();
    bool changed = false;
    // The call stands left of || so that it runs for every name; the other way round, the first
    // change would end the work for the names after it.
    for (const QString& name : names)
        changed = UniteStation(name, tolerance, undo, rows, heads) || changed;
    if (group) m_undo->CloseGroup();
    return changed;
}

bool KxGpsData::UniteStation(const QString& name, double tolerance, bool undo, QList<KxGpsUniteRow>* rows,
                             QList<KxGpsUniteHead>* heads)
{
    // The group: the run of selected stations of the name, up to the first selected station of another name.
    std::vector<std::int64_t> members;
    for (qsizetype i = 0; i < m_stations.size(); ++i) {
        const KxGpsStation& s = m_stations[i];
        if (!s.IsSelected()) continue;
        if (KxGpsStation::CompareName(s.GetName(), name) == 0)
            members.push_back(i);
        else if (!members.empty())
            break;
    }
    if (members.empty()) return false;
    KxGpsStationRecord record;
    record.name = m_stations[members.front()].GetName();
    double sum[3] = {0, 0, 0};
    int known = 0;
    for (std::int64_t i : members) {
        const KxGpsStation& s = m_stations[i];
        KxGpsObjInfo::Complete(record.objInfo, s.GetInfo());
        if (!s.IsKnown()) continue;
        double wgs[3];
        s.GetWgs(wgs);
        for (int c = 0; c < 3; ++c)
            sum[c] += wgs[c];
        ++known;
    }
    KxGpsUniteHead head{record.name.trimmed(), std::nullopt, members.size() > 1};
    // The united position is the plain mean of the members that know theirs. With X of 10, unknown
    // and 20, known is 2 and the mean is 15. When no member knows its position, the head carries
    // none.
    if (known > 0) {
        record.flags = kxGpsVector;
        record.x = sum[0] / known;
        record.y = sum[1] / known;
        record.z = sum[2] / known;
        head.wgs = std::array<double, 3>{record.x, record.y, record.z};
    }
    if (heads) heads->push_back(head);
    if (members.size() == 1) {
        const std::int64_t index = members.front();
        if (tolerance < 0) {
            if (rows) m_stations[index].ListTargets(*rows);
            return false;
        }
        // Merging a copy keeps the station list and the undo log untouched when Merge reports no
        // change.
        KxGpsStation copy = m_stations[index].Copy();
        if (!copy.Merge(tolerance, rows)) return false;
        ReplaceStation(index, std::nullopt, -1, undo);
        ReplaceStation(-1, std::move(copy), index, undo);
        return true;
    }
    KxGpsStation united(m_points, record);
    united.Select(true);
    for (std::int64_t i : members) {
        const KxGpsStation& s = m_stations[i];
        for (qsizetype k = 0; k < s.GetTargetCount(); ++k)
            united.InsertTarget(k, s.GetTargetPtr(k));
    }
    // Removal runs from the back because each one moves the later stations down by one. With
    // members 2 and 5, taking out 5 first leaves 2 valid, and members.front() is still the right
    // insert position afterwards.
    for (auto it = members.rbegin(); it != members.rend(); ++it)
        ReplaceStation(*it, std::nullopt, -1, undo);
    if (tolerance >= 0)
        united.Merge(tolerance, rows);
    else if (rows)
        united.ListTargets(*rows);
    ReplaceStation(-1, std::move(united), members.front(), undo);
    return true;
}
