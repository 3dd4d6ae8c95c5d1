#pragma once
// KxGpsCheck: the check of a project's GNSS baselines against their WGS network. It builds the network (which
// places every reference and rover point it reaches and may store a derived position in a station without one,
// marking the data modified), converts the network points into the map system, compares stored station positions
// with the network and gives for every baseline its misclosure: the difference of the two network positions minus
// the measured vector, in WGS cartesian components and as east, north and up at the reference point. Baselines are
// numbered over the stations in list order and their baselines in station order, from 0; a baseline one of whose
// points has no network position keeps its number without values. Points are found by name through a hash table,
// so the check grows with the number of baselines.
//
// Lists (temporary lists of the report writer): 2 the network build, 3 "Gps.Check2" (the network points), 4
// "Gps.Check3" (stored station positions against the network); the report: 1 "Gps.Check1", 5 "Gps.Check4" with
// one "Gps.Check5" block per station.

#include "gps/KxGpsWgsNet.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <vector>

class KxDatum;
class KxFeedback;
class KxGpsData;
class KxReports;

class KxGpsCheck
{
public:
    /// One baseline against the network (its station and baseline indices in the data).
    struct Row
    {
        std::int64_t station = -1;
        qsizetype baseline = -1;
        bool placed = false;           ///< both points have network positions (else no misclosure)
        std::array<double, 3> wgs{};   ///< misclosure X, Y, Z (m)
        std::array<double, 3> local{}; ///< misclosure east, north, up at the reference point (m)
    };
    /// A network point in the map system (x east, y north, height; m).
    struct MapPoint
    {
        QString name;
        double x = 0, y = 0, h = 0;
    };
    /// A station with a stored position against its network position ("Gps.Check3").
    struct StationRow
    {
        QString name;
        std::array<double, 3> stored{};
        std::array<double, 3> diff{}; ///< network − stored (m)
        QString remark;
    };

    /// The network build may store derived positions into the data's stations (it refines with the reference system
    /// of the data's points). The datum (not owned, may be null: no map points) converts into the map system; the
    /// feedback hears the build's notes.
    KxGpsCheck(KxGpsData& data, const KxDatum* datum, KxFeedback& feedback);

    /// The least-squares stage of the network refinement (the network library's); none: the refinement ends
    /// after the robust fit.
    void SetAdjuster(KxGpsWgsNet::Adjuster adjust) { m_adjust = std::move(adjust); }

    /// Builds the network (refined, height mode 0), the map points, the station comparison and the rows; with
    /// reports the lists 2 to 4. False when no network could be built (then there are no rows).
    bool Prepare(KxReports* reports);
    /// Takes the network points (of a network built elsewhere) and indexes them by name.
    void SetWgsPoints(std::vector<KxGpsWgsPoint> points);
    /// The rows of every baseline against the network points held.
    void ComputeRows();

    const std::vector<KxGpsWgsPoint>& GetWgsPoints() const { return m_points; }
    const std::vector<MapPoint>& GetMapPoints() const { return m_map; }
    const std::vector<Row>& GetRows() const { return m_rows; }
    const std::vector<StationRow>& GetStationRows() const { return m_stationRows; }
    /// Network points with a project point of their name that has a position / a height.
    int GetPlanCount() const { return m_planCount; }
    int GetHeightCount() const { return m_heightCount; }
    /// The first network point of the name, null when none.
    const KxGpsWgsPoint* FindWgsPoint(const QString& name) const;
    /// The map point of the name, null when none.
    const MapPoint* FindMapPoint(const QString& name) const;

    /// The measured baseline of a row.
    const KxGpsTarget& Target(const Row& row) const;
    /// The reference point's name and the rover's (16 characters at most, trimmed).
    QString FromName(const Row& row) const;
    QString ToName(const Row& row) const;
    /// The map points of both ends; false when one of them has none.
    bool GetPlanSegment(const Row& row, const MapPoint*& from, const MapPoint*& to) const;
    /// The list text of a row: "from|to|east|north|up|dX|dY|dZ" (3 decimals; the misclosure empty when not placed).
    QString RowText(const Row& row) const;
    /// The number of the first baseline whose plan segment between its two map points passes the position
    /// closer than the catch distance, with its foot on the segment; -1 when none.
    std::int64_t PickBaseline(double x, double y, double catchDistance) const;

    /// The remark of a misclosure m against the baseline's sigma: "" up to 100 σ, "??" beyond, "???" beyond 250 σ,
    /// "????" beyond 500 σ.
    static QString SigmaRemark(double m, double sigma);
    /// The remark of a stored station position that lies d (m) off the network: "" up to 100 m, then one "?" and
    /// one more beyond each of 500, 1000 and 2000 m.
    static QString DistanceRemark(double d);

    /// The report: list 1 "Gps.Check1" (a new list), list 5 "Gps.Check4" and a "Gps.Check5" block per station as
    /// long as it loads. False when "Gps.Check1" does not load.
    bool WriteReport(KxReports& reports) const;

private:
    /// The slot of the name's point, or the empty slot where it would go.
    std::size_t Probe(const QString& name, std::size_t hash) const;
    void ConvertToMap(KxReports* reports);
    void CompareStations(KxReports* reports);
    bool WriteStationBlock(KxReports& reports, std::int64_t station, std::size_t& row) const;
    void WriteMisclosure(KxReports& reports, const Row& row) const;

    KxGpsData& m_data;
    const KxDatum* m_datum = nullptr;
    KxFeedback& m_feedback;
    KxGpsWgsNet::Adjuster m_adjust;
    std::vector<KxGpsWgsPoint> m_points;
    /// The first network point of each name: an open-addressing table of point numbers + 1 (0 empty) over the
    /// names' hashes, small enough to stay in the cache where a table of strings would not.
    std::vector<std::uint32_t> m_slots;
    std::vector<std::size_t> m_hashes;
    std::vector<MapPoint> m_map;
    QHash<QString, std::size_t> m_mapIndex;
    std::vector<Row> m_rows;
    std::vector<StationRow> m_stationRows;
    int m_planCount = 0;
    int m_heightCount = 0;
};
