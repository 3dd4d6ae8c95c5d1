/*
 * Turns the records of a network plan into stations with targets and sets the measured
 * observations against them. BuildPlan translates network numbers into point names, and from then
 * on stations and targets are matched by name alone. A name can occur on several stations, because
 * each direction set it accepts becomes a station of its own. Counting therefore searches the
 * stations of a name in turn, while planning and adding single records use the first.
 */
#include "obsmodel/KxDesignObsData.h"

#include "obs/KxObsPoints.h"
#include "obs/KxObsTable.h"

#include <algorithm>

QString KxDesignObsData::NetPointName(std::int64_t netNumber)
{
    // The index is built on first use and kept, so points that change after that are not seen. If
    // several points carry the same network index, the first one gives the name.
    if (m_pointOfNet.isEmpty()) {
        for (std::int64_t i = 0; i < m_points.PointCount(); ++i) {
            const std::int64_t net = m_points.NetIndex(i);
            if (net >= 0 && !m_pointOfNet.contains(net)) m_pointOfNet.insert(net, i);
        }
    }
    // Network numbers in the records start at 1 and NetIndex at 0, so record number 5 looks up
    // index 4. An empty name tells the caller that no point was found.
    const auto it = m_pointOfNet.constFind(netNumber - 1);
    return it == m_pointOfNet.constEnd() ? QString() : m_points.PointName(*it);
}

// The reference leads into m_stations and must not be kept across a call that may append a
// station.
KxDesObStation& KxDesignObsData::StationOf(const QString& name)
{
    for (KxDesObStation& s : m_stations) {
        if (s.GetName() == name) return s;
    }
    m_stations.append(KxDesObStation(name));
    return m_stations.last();
}

bool KxDesignObsData::PlanObs(int netKind, const QString& station, const QString& target)
{
    return StationOf(station).PlanObs(netKind, target);
}

bool KxDesignObsData::BuildPlan(const KxObsTable& plan)
{
    // The direction records are read as sets lying one after the other, and this position marks
    // the start of the current one.
    qsizetype at = plan.GetStartOf(kxNetDirection);
    for (int set = 0; set < plan.GetStationCount(); ++set) {
        const int size = plan.GetSetSize(set);
        if (size > 1) {
            const QString station = NetPointName(plan.GetObs(at).from);
            if (station.isEmpty()) return false;
            KxDesObStation planned(station);
            for (int k = 0; k < size; ++k) {
                KxDesObStation::Target t{NetPointName(plan.GetObs(at + k).to), {}, {}};
                t.planned[KxDesObStation::kDirection] = true;
                planned.AddTarget(t);
            }
            // Appended directly and not through StationOf, so two sets observed on the same point
            // stay two stations.
            m_stations.append(planned);
        }
        // Sets of one direction or none are not planned, but the position must still move past
        // them or the following sets would read the wrong records.
        at += size;
    }
    for (const int kind : {kxNetDistance, kxNetLevelled, kxNetHeight, kxNetZenith, kxNetBaseline}) {
        const qsizetype start = plan.GetStartOf(kind);
        const qsizetype count = plan.GetCountOf(kind);
        // A baseline takes up three consecutive records, so stepping by 3 plans it once and not
        // three times.
        for (qsizetype i = start; i < start + count; i += kind == kxNetBaseline ? 3 : 1) {
            const QString station = NetPointName(plan.GetObs(i).from);
            const QString target = NetPointName(plan.GetObs(i).to);
            if (station.isEmpty() || target.isEmpty()) return false;
            PlanObs(kind, station, target);
        }
    }
    return true;
}

// With two sets on A, the first holding B and the second C, a measured target C is refused by the
// first station and counted in the second. The search stops there, so nothing is counted twice.
bool KxDesignObsData::CountInPlan(const QString& station, const std::function<bool(KxDesObStation&)>& count)
{
    for (KxDesObStation& s : m_stations) {
        if (s.GetName() == station && count(s)) return true;
    }
    return false;
}

bool KxDesignObsData::CountRealized(const QString& station, const KxObsTarget& target)
{
    return CountInPlan(station, [&target](KxDesObStation& s) { return s.CountObs(target); });
}

bool KxDesignObsData::AddUnplanned(const QString& station, const KxObsTarget& target)
{
    return StationOf(station).AddObs(target);
}

bool KxDesignObsData::CountRealizedBaseline(const QString& station, const QString& target)
{
    return CountInPlan(station, [&target](KxDesObStation& s) { return s.CountBaseline(target); });
}

bool KxDesignObsData::AddUnplannedBaseline(const QString& station, const QString& target)
{
    return StationOf(station).AddBaseline(target);
}

// The mean runs over targets, not over stations: one station with a single target at 100 and
// another with three at 0 give 25, not 50.
double KxDesignObsData::GetFulfilment() const
{
    double sum = 0;
    qsizetype targets = 0;
    for (const KxDesObStation& s : m_stations) {
        for (qsizetype i = 0; i < s.GetTargetCount(); ++i)
            sum += KxDesObStation::GetFulfilment(s.GetTarget(i));
        targets += s.GetTargetCount();
    }
    return targets == 0 ? 0 : sum / double(targets);
}

bool KxDesignObsData::ReportStations(KxReports& reports) const
{
    return std::all_of(m_stations.begin(), m_stations.end(),
                       [&reports](const KxDesObStation& s) { return s.ReportFulfilment(reports); });
}
