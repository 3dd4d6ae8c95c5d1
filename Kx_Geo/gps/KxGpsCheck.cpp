/*
 * Compares measured GNSS baselines with the positions of their network and reports the
 * differences. Prepare runs the stages in a fixed order: the build supplies the points and their
 * name index, from which the rows and map points are derived, and the stored station positions are
 * compared last. Lookups, picking and the report then read these results. Rows refer back to the
 * project data by index, so its stations and baselines must not be reordered or removed between
 * computing the rows and using them.
 */
#include "gps/KxGpsCheck.h"

#include "api/KxDatum.h"
#include "app/KxReports.h"
#include "gps/KxGpsData.h"
#include "obs/KxObsPoints.h"

#include <cmath>

namespace KxGpsCheckSteps
{
// A project coordinate at or above this counts as not given when ConvertToMap counts the known
// points.
constexpr double kUnset = 1e99;
constexpr int kNameLength = 16;

QString Fixed(double value)
{
    return QString::number(value, 'f', 3);
}
const QString kVector[] = {QStringLiteral("XDIFF"), QStringLiteral("YDIFF"), QStringLiteral("ZDIFF")};
const QString kWgs[] = {QStringLiteral("DX"), QStringLiteral("DY"), QStringLiteral("DZ")};
const QString kLocal[] = {QStringLiteral("DEAST"), QStringLiteral("DNORTH"), QStringLiteral("DHEIGHT")};

double Length(const std::array<double, 3>& v)
{
    return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
}
} // namespace KxGpsCheckSteps

KxGpsCheck::KxGpsCheck(KxGpsData& data, const KxDatum* datum, KxFeedback& feedback)
    : m_data(data), m_datum(datum), m_feedback(feedback)
{}

bool KxGpsCheck::Prepare(KxReports* reports)
{
    // Earlier results go first, so a failed build leaves no old rows or points, and the empty
    // m_slots makes FindWgsPoint return null.
    m_points.clear();
    m_slots.clear();
    m_hashes.clear();
    m_map.clear();
    m_mapIndex.clear();
    m_rows.clear();
    m_stationRows.clear();
    m_planCount = m_heightCount = 0;
    if (reports) reports->OpenTmpList(2, 0);
    KxGpsWgsNet net(m_data, m_feedback);
    KxGpsWgsNet::Options options;
    options.refine = true;
    options.heightMode = 0;
    options.adjust = m_adjust;
    options.reports = reports;
    std::vector<KxGpsWgsPoint> points;
    if (net.Build(points, options) == 0) return false;
    SetWgsPoints(std::move(points));
    ComputeRows();
    ConvertToMap(reports);
    CompareStations(reports);
    return true;
}

void KxGpsCheck::SetWgsPoints(std::vector<KxGpsWgsPoint> points)
{
    m_points = std::move(points);
    // The size is a power of two, so that Probe can wrap with a mask, and at least twice the
    // number of points, so that a probe meets an empty slot and ends. 8 points get 16 slots, 9
    // points get 32.
    std::size_t size = 16;
    while (size < 2 * m_points.size())
        size *= 2;
    m_slots.assign(size, 0);
    m_hashes.resize(m_points.size());
    for (std::size_t i = 0; i < m_points.size(); ++i) {
        m_hashes[i] = qHash(m_points[i].name);
        const std::size_t slot = Probe(m_points[i].name, m_hashes[i]);
        // For a repeated name Probe returns the slot already taken by the first point, which
        // therefore stays the one found. The point number is stored plus 1 because 0 marks an
        // empty slot.
        if (m_slots[slot] == 0) m_slots[slot] = static_cast<std::uint32_t>(i + 1);
    }
}

// Linear probing: from the slot given by the low bits of the hash it steps on until the name or an
// empty slot turns up. With 16 slots, a hash of 0x2F starts at slot 15 and goes on at slot 0. The
// table must not be empty, as the mask is its size minus 1.
std::size_t KxGpsCheck::Probe(const QString& name, std::size_t hash) const
{
    const std::size_t mask = m_slots.size() - 1;
    std::size_t slot = hash & mask;
    for (; m_slots[slot] != 0; slot = (slot + 1) & mask) {
        const std::size_t i = m_slots[slot] - 1;
        // The stored hash is compared first, so that strings are compared only when the hashes
        // agree.
        if (m_hashes[i] == hash && m_points[i].name == name) break;
    }
    return slot;
}

void KxGpsCheck::ComputeRows()
{
    m_rows.clear();
    m_rows.reserve(static_cast<std::size_t>(m_data.GetBaselineCount(false)));
    const QList<KxGpsStation>& stations = m_data.GetStations();
    for (qsizetype s = 0; s < stations.size(); ++s) {
        const KxGpsWgsPoint* from = FindWgsPoint(stations[s].GetName());
        const QList<KxGpsTarget>& targets = stations[s].GetTargets();
        for (qsizetype t = 0; t < targets.size(); ++t) {
            // The row is added before its end points are looked up: WriteStationBlock walks the
            // rows in step with the baselines and would shift if one were left out.
            Row& row = m_rows.emplace_back();
            row.station = s;
            row.baseline = t;
            const KxGpsWgsPoint* to = from ? FindWgsPoint(targets[t].name) : nullptr;
            if (!to) continue;
            row.placed = true;
            // Network vector minus measured vector: points 100.010 m apart in X against a measured
            // 100.000 m give +0.010 m.
            for (int k = 0; k < 3; ++k)
                row.wgs[k] = (to->xyz[k] - from->xyz[k]) - targets[t].d[k];
            KxDatum::WgsToLocalVector(from->xyz.data(), row.wgs.data(), row.local.data());
        }
    }
}

const KxGpsTarget& KxGpsCheck::Target(const Row& row) const
{
    return m_data.GetStation(row.station)->GetTargetPtr(row.baseline);
}

QString KxGpsCheck::FromName(const Row& row) const
{
    return m_data.GetStation(row.station)->GetName();
}

// The shortened name is for the lists; GetPlanSegment searches with the full stored name.
QString KxGpsCheck::ToName(const Row& row) const
{
    return Target(row).name.left(KxGpsCheckSteps::kNameLength).trimmed();
}

// On false, from may still be set when only the rover lacks a map point, so callers must go by the
// result.
bool KxGpsCheck::GetPlanSegment(const Row& row, const MapPoint*& from, const MapPoint*& to) const
{
    from = FindMapPoint(FromName(row));
    to = from ? FindMapPoint(Target(row).name) : nullptr;
    return to != nullptr;
}

const KxGpsWgsPoint* KxGpsCheck::FindWgsPoint(const QString& name) const
{
    // Before the first SetWgsPoints there are no slots, and Probe needs at least one.
    if (m_slots.empty()) return nullptr;
    const std::uint32_t point = m_slots[Probe(name, qHash(name))];
    return point == 0 ? nullptr : &m_points[point - 1];
}

// The pointer leads into m_map and holds until the next Prepare, which clears that vector.
const KxGpsCheck::MapPoint* KxGpsCheck::FindMapPoint(const QString& name) const
{
    const auto it = m_mapIndex.constFind(name);
    return it == m_mapIndex.constEnd() ? nullptr : &m_map[*it];
}

// The conversion and the counts run without reports too; only the listing depends on the template.
void KxGpsCheck::ConvertToMap(KxReports* reports)
{
    bool loaded = false;
    if (reports && reports->OpenTmpList(3, 0)) loaded = reports->LoadTemplate(QStringLiteral("Gps.Check2"), 0) != 0;
    const KxObsPoints* project = m_data.GetPoints();
    for (const KxGpsWgsPoint& p : m_points) {
        double grid[3] = {0, 0, 0};
        double wgs[3] = {p.xyz[0], p.xyz[1], p.xyz[2]};
        // Here grid receives the map position and wgs is the input, whatever the method's name
        // suggests.
        if (m_datum && m_datum->TerrestrialToWgs(grid, wgs, 0, 0, nullptr) == 1) {
            // The size before push_back is the index the new point will get. A later point of the
            // same name still enters m_map, but the lookup by name keeps giving the first.
            if (!m_mapIndex.contains(p.name)) m_mapIndex.insert(p.name, m_map.size());
            m_map.push_back({p.name, grid[0], grid[1], grid[2]});
            const std::int64_t index = project ? project->FindPoint(p.name) : -1;
            if (index >= 0) {
                const KxPoint3D known = project->Position(index);
                // Plan and height are counted apart: a project point with only a height raises
                // m_heightCount alone. Points that fail the conversion are not counted.
                if (known.x < KxGpsCheckSteps::kUnset && known.y < KxGpsCheckSteps::kUnset) ++m_planCount;
                if (known.z < KxGpsCheckSteps::kUnset) ++m_heightCount;
            }
        }
        // This test stands outside the conversion branch, so a point without a map position is
        // still listed with its WGS coordinates.
        if (!loaded) continue;
        reports->SetListValue(QStringLiteral("$NAME"), p.name);
        reports->SetListValue(QStringLiteral("XWGS"), p.xyz[0]);
        reports->SetListValue(QStringLiteral("YWGS"), p.xyz[1]);
        reports->SetListValue(QStringLiteral("ZWGS"), p.xyz[2]);
        reports->SetListValue(QStringLiteral("NETNO"), static_cast<std::int64_t>(p.network));
    }
    if (!loaded) return;
    reports->SetListValue(QStringLiteral("COUNTHZ"), static_cast<std::int64_t>(m_planCount));
    reports->SetListValue(QStringLiteral("COUNTVT"), static_cast<std::int64_t>(m_heightCount));
    reports->OutputList(1);
}

void KxGpsCheck::CompareStations(KxReports* reports)
{
    for (const KxGpsStation& station : m_data.GetStations()) {
        const KxGpsStationRecord record = station.GetData();
        const KxGpsWgsPoint* net = FindWgsPoint(record.name);
        // Every bit of kxGpsVector must be set; a station with only some of them is left out of
        // the comparison.
        if ((record.flags & kxGpsVector) != kxGpsVector || !net) continue;
        StationRow row;
        row.name = record.name;
        row.stored = {record.x, record.y, record.z};
        for (int k = 0; k < 3; ++k)
            row.diff[k] = net->xyz[k] - row.stored[k];
        row.remark = DistanceRemark(KxGpsCheckSteps::Length(row.diff));
        m_stationRows.push_back(std::move(row));
    }
    // The rows are complete by now, so GetStationRows serves callers without reports as well.
    if (!reports || !reports->OpenTmpList(4, 0) || !reports->LoadTemplate(QStringLiteral("Gps.Check3"), 0)) return;
    for (const StationRow& row : m_stationRows) {
        reports->SetListValue(QStringLiteral("$NAME"), row.name);
        reports->SetListValue(QStringLiteral("XWGS"), row.stored[0]);
        reports->SetListValue(QStringLiteral("YWGS"), row.stored[1]);
        reports->SetListValue(QStringLiteral("ZWGS"), row.stored[2]);
        reports->SetListValue(QStringLiteral("XDIFF"), row.diff[0]);
        reports->SetListValue(QStringLiteral("YDIFF"), row.diff[1]);
        reports->SetListValue(QStringLiteral("ZDIFF"), row.diff[2]);
        reports->SetListValue(QStringLiteral("$REMARK"), row.remark);
    }
    reports->OutputList(reports->GotListValues(1));
}

QString KxGpsCheck::RowText(const Row& row) const
{
    using KxGpsCheckSteps::Fixed;
    QStringList columns{FromName(row), ToName(row)};
    // A missing misclosure still gives three empty cells, which keeps the measured vector in cells
    // 5 to 7, counted from 0.
    for (int k = 0; k < 3; ++k)
        columns << (row.placed ? Fixed(row.local[k]) : QString());
    const KxGpsTarget& t = Target(row);
    for (int k = 0; k < 3; ++k)
        columns << Fixed(t.d[k]);
    return columns.join(u'|');
}

std::int64_t KxGpsCheck::PickBaseline(double x, double y, double catchDistance) const
{
    for (std::size_t n = 0; n < m_rows.size(); ++n) {
        const MapPoint *a = nullptr, *b = nullptr;
        if (!GetPlanSegment(m_rows[n], a, b)) continue;
        const double dx = b->x - a->x, dy = b->y - a->y, length2 = dx * dx + dy * dy;
        // Ends that coincide in plan give no direction and would make the next line divide by
        // zero.
        if (length2 <= 0) continue;
        // t is the foot's place along the segment, 0 at the reference point and 1 at the rover.
        // For a segment from (0, 0) to (10, 0) and the position (4, 3), t is 0.4 and the offset is
        // 30 / 10 = 3, which a catch distance of 5 accepts and one of 3 does not.
        const double t = ((x - a->x) * dx + (y - a->y) * dy) / length2;
        if (t < 0 || t > 1) continue;
        const double offset = std::abs((x - a->x) * dy - (y - a->y) * dx) / std::sqrt(length2);
        if (offset < catchDistance) return static_cast<std::int64_t>(n);
    }
    return -1;
}

QString KxGpsCheck::SigmaRemark(double m, double sigma)
{
    if (m <= 100 * sigma) return QString();
    QString remark = QStringLiteral("??");
    if (m > 250 * sigma) remark += u'?';
    if (m > 500 * sigma) remark += u'?';
    return remark;
}

QString KxGpsCheck::DistanceRemark(double d)
{
    if (d <= 100) return QString();
    QString remark = QStringLiteral("?");
    for (const double limit : {500.0, 1000.0, 2000.0})
        if (d > limit) remark += u'?';
    return remark;
}

// The result is false only when list 5 cannot be opened; a template that does not load leaves out
// its part without changing the result.
bool KxGpsCheck::WriteReport(KxReports& reports) const
{
    if (reports.OpenTmpList(1, 0) && reports.LoadTemplate(QStringLiteral("Gps.Check1"), 1)) reports.OutputList(1);
    if (!reports.OpenTmpList(5, 0)) return false;
    if (reports.LoadTemplate(QStringLiteral("Gps.Check4"), 0)) reports.OutputList(1);
    // One counter runs through all stations: if the first has 3 baselines, it takes rows 0 to 2
    // and the second starts at row 3.
    std::size_t row = 0;
    for (std::int64_t s = 0; s < m_data.GetStationCount(); ++s)
        if (!WriteStationBlock(reports, s, row)) break;
    return true;
}

bool KxGpsCheck::WriteStationBlock(KxReports& reports, std::int64_t station, std::size_t& row) const
{
    if (!reports.LoadTemplate(QStringLiteral("Gps.Check5"), 0)) return false;
    const KxGpsStation* s = m_data.GetStation(station);
    reports.SetListValue(QStringLiteral("$NAME"), s->GetName());
    for (qsizetype t = 0; t < s->GetTargetCount() && row < m_rows.size(); ++t) {
        const Row& r = m_rows[row++];
        // The station's name stands on its first baseline line only.
        reports.SetListValue(QStringLiteral("$NAME1"), t == 0 ? s->GetName() : QString());
        reports.SetListValue(QStringLiteral("$NAME2"), ToName(r));
        for (int k = 0; k < 3; ++k)
            reports.SetListValue(KxGpsCheckSteps::kVector[k], Target(r).d[k]);
        WriteMisclosure(reports, r);
    }
    reports.OutputList(1);
    return true;
}

void KxGpsCheck::WriteMisclosure(KxReports& reports, const Row& r) const
{
    using namespace KxGpsCheckSteps;
    // A baseline without network positions keeps its line with empty misclosures.
    for (int k = 0; k < 3; ++k) {
        if (r.placed) {
            reports.SetListValue(kWgs[k], r.wgs[k]);
            reports.SetListValue(kLocal[k], r.local[k]);
        } else {
            reports.SetListValue(kWgs[k], QString());
            reports.SetListValue(kLocal[k], QString());
        }
    }
    const KxGpsTarget& t = Target(r);
    const double sigma = std::sqrt(t.s[0] * t.s[0] + t.s[1] * t.s[1] + t.s[2] * t.s[2]);
    reports.SetListValue(QStringLiteral("$REMARK"), r.placed ? SigmaRemark(Length(r.wgs), sigma) : QString());
    reports.SetListValue(QStringLiteral("$HINTHZ"),
                         r.placed ? SigmaRemark(std::hypot(r.local[0], r.local[1]), sigma) : QString());
    reports.SetListValue(QStringLiteral("$HINTVT"), r.placed ? SigmaRemark(std::abs(r.local[2]), sigma) : QString());
}
