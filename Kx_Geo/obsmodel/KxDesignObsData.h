#pragma once
// KxDesignObsData: the planned stations of a network design built from the network's planned records, the
// counting of the measured observations and GNSS baselines against them, and the fulfilment of the plan. A second
// instance collects what was measured without being planned.

#include "obsmodel/KxDesObStation.h"

#include <QHash>
#include <QList>
#include <functional>

class KxObsPoints;
class KxReports;
class KxObsTable;

class KxDesignObsData
{
public:
    /// `points` (not owned) names the network points of the planned records.
    explicit KxDesignObsData(const KxObsPoints& points) : m_points(points) {}

    /// Plans every record of the table: direction sets of more than one direction become stations, distances,
    /// height differences, zenith angles and the first record of each baseline are planned to their station.
    /// False when a record names no network point.
    bool BuildPlan(const KxObsTable& plan);
    /// Plans one record to the station of its station point (made when missing).
    bool PlanObs(int netKind, const QString& station, const QString& target);
    /// Counts a measured target in the first planned station of that name that has its target; false when none.
    bool CountRealized(const QString& station, const KxObsTarget& target);
    /// Counts a target in the station of that name, made when missing.
    bool AddUnplanned(const QString& station, const KxObsTarget& target);
    bool CountRealizedBaseline(const QString& station, const QString& target);
    bool AddUnplannedBaseline(const QString& station, const QString& target);
    qsizetype GetStationCount() const { return m_stations.size(); }
    const KxDesObStation& GetStation(qsizetype index) const { return m_stations.at(index); }
    /// The mean fulfilment over all targets of all stations (0 without any).
    double GetFulfilment() const;
    /// Lists the fulfilment of every station in order; false at the first that cannot be listed.
    bool ReportStations(KxReports& reports) const;

private:
    QString NetPointName(std::int64_t netNumber);
    KxDesObStation& StationOf(const QString& name);
    /// Offers to the planned stations of the name in order until one counts; false when none did.
    bool CountInPlan(const QString& station, const std::function<bool(KxDesObStation&)>& count);

    const KxObsPoints& m_points;
    QList<KxDesObStation> m_stations;
    QHash<std::int64_t, std::int64_t> m_pointOfNet;
};
