// One point of the point stack with its observations: the rows of the observation list, the ticks, the
// reorientation of the direction sets onto the current position, and the recomputation through PtStack.

#include "ptstack/KxSinglePtCalc.h"

#include "obs/KxObsSet.h"
#include "obs/KxObsTable.h"
#include "points/KxPointArray.h"
#include "ptstack/PtStackObs.h"
#include "ptstack/PtStackReport.h"

namespace kxsingleptcalc
{
constexpr qsizetype kSetRoom = 10;

/// A direction into 0..400 gon.
double IntoCircle(double direction)
{
    AdaptCyclically(200, &direction, 400, 0);
    return direction;
}
} // namespace kxsingleptcalc

KxSinglePtCalc::KxSinglePtCalc(KxPointArray& points, const QString& name, int reduce, KxObsTable& plain,
                               KxObsTable& working, const PTSTACKPOS& result, unsigned mask,
                               const KxPtCalcTolerances& tolerances)
    : m_points(points), m_name(name.trimmed()), m_reduce(reduce), m_plain(plain), m_working(working), m_mask(mask),
      m_tolerances(tolerances)
{
    m_point[0] = result.x1;
    m_point[1] = result.y1;
    m_point[2] = result.z1;
    // Both checks measure against m_point, so it must hold the result first. They run on each
    // table so that the same observations drop out of both. m_failed is still 0 here, so until a
    // Recompute the whole mask counts as computed.
    PtStack::CheckObs(m_points, m_plain, m_point, m_mask, m_mask, 1, nullptr);
    PtStack::CheckObs(m_points, m_working, m_point, m_mask, m_mask, 1, nullptr);
}

std::uint32_t KxSinglePtCalc::StoredValidity() const
{
    const std::int64_t index = m_points.GetIndex(reinterpret_cast<const char16_t*>(m_name.utf16()));
    if (index < 0) return 0;
    double x = 0, y = 0, z = 0;
    // Keeps the three component bits only: 3 for the position, 4 for the height.
    return m_points.GetPoint(index, &x, &y, &z) & 7;
}

QString KxSinglePtCalc::EndName(std::int64_t number) const
{
    // Records number the points from 1 and use 0 for the computed point: number 5 is index 4 in
    // the array.
    return number <= 0 ? m_name : m_points.GetName(number - 1).trimmed();
}

void KxSinglePtCalc::ReorientSets(KxObsTable& table, qsizetype first, qsizetype count) const
{
    if (count < 2) return;
    KxObsSet values(kxsingleptcalc::kSetRoom, 400);
    int set = -1;
    qsizetype setFirst = first;
    qsizetype setLast = first - 1;
    // Turns the whole set, switched-off directions too, so that their differences stay comparable
    // with the rest. A set without an active direction to a target with a position has no mean and
    // keeps its values.
    const auto closeSet = [&]() {
        if (values.GetCount() > 0) {
            const double mean = values.GetMean();
            for (qsizetype i = setFirst; i <= setLast; ++i) {
                KxNetObs& o = table.GetObs(i);
                // The span from setFirst to setLast can enclose records of other stations, which
                // must not be turned.
                if (o.from == 0 && table.GetStationIndex(i) == set)
                    o.value = kxsingleptcalc::IntoCircle(o.value + mean);
            }
        }
        values.Empty();
    };
    for (qsizetype k = first; k < first + count; ++k) {
        const KxNetObs& o = table.GetObs(k);
        if (o.from != 0) continue;
        const int station = table.GetStationIndex(k);
        if (station != set) {
            closeSet();
            set = station;
            setFirst = k;
        }
        setLast = k;
        const PtStackObs::Known target = PtStackObs::Point(m_points, o.to);
        if (PtStackObs::IsActive(o) && target.HasPosition())
            values.Add(PtStackObs::Bearing(target.x - m_point[0], target.y - m_point[1]) - o.value, 1.0);
    }
    // No later record closes the last set.
    closeSet();
}

void KxSinglePtCalc::AddRows(int kind)
{
    const qsizetype start = m_working.GetStartOf(kind);
    const qsizetype count = m_working.GetCountOf(kind);
    // Must come before the rows are read, as it changes the values in the working table. Repeating
    // it at the same position and ticks adds a mean of about 0.
    if (kind == kxNetDirection) ReorientSets(m_working, start, count);
    int first = 0;
    int last = 0;
    PtStack::GetComponentRange(first, last, m_mask);
    // A baseline has one record per component, one after the other, so the component is counted
    // along: with a range of 1 to 3, six records get 1, 2, 3, 1, 2, 3.
    int component = first;
    for (qsizetype k = start; k < start + count; ++k) {
        const KxNetObs& o = m_working.GetObs(k);
        Row row;
        row.key = k;
        row.kind = kind;
        row.component = kind == kxNetBaseline ? component : 0;
        row.from = EndName(o.from);
        row.to = EndName(o.to);
        row.type = PtStackReport::TypeText(kind, row.component);
        double computed[3];
        PtStack::CheckObservation(m_points, m_point, o.from - 1, o.to - 1, kind, o.value, o.sigma, computed,
                                  row.component, nullptr);
        row.measured = o.value;
        row.computed = computed[0];
        row.difference = computed[1];
        row.reduced = computed[2];
        row.ticked = PtStackObs::IsActive(o);
        m_rows.append(row);
        if (kind == kxNetBaseline) component = component >= last ? first : component + 1;
    }
}

const QList<KxSinglePtCalc::Row>& KxSinglePtCalc::BuildRows()
{
    m_rows.clear();
    for (int kind = kxNetDistance; kind <= kxNetBaseline; ++kind)
        AddRows(kind);
    return m_rows;
}

qsizetype KxSinglePtCalc::RowOfKey(qsizetype key) const
{
    for (qsizetype i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].key == key) return i;
    return -1;
}

// Counts back from the row's component to the first one, relying on the components being adjacent
// in the list. With a range of 1 to 3, row 12 with component 2 starts at 11 and gives 11, 12 and
// 13.
QList<qsizetype> KxSinglePtCalc::BaselineRows(qsizetype row) const
{
    if (row < 0 || row >= m_rows.size()) return {};
    const Row& r = m_rows[row];
    if (r.kind != kxNetBaseline) return {row};
    int first = 0;
    int last = 0;
    PtStack::GetComponentRange(first, last, m_mask);
    const qsizetype start = row - (r.component - first);
    QList<qsizetype> rows;
    for (qsizetype i = start; i <= start + (last - first); ++i)
        if (i >= 0 && i < m_rows.size() && m_rows[i].kind == kxNetBaseline) rows.append(i);
    return rows;
}

// Changes the rows only. BuildRows reads the ticks back from the working table, so a call to it
// before ApplyChecks loses them.
QList<qsizetype> KxSinglePtCalc::SetTick(qsizetype row, bool ticked)
{
    QList<qsizetype> changed;
    for (qsizetype i : BaselineRows(row)) {
        if (m_rows[i].ticked == ticked) continue;
        m_rows[i].ticked = ticked;
        changed.append(i);
    }
    m_current = false;
    return changed;
}

void KxSinglePtCalc::ApplyChecks()
{
    for (const Row& row : m_rows) {
        const int link = row.ticked ? 0 : -1;
        if (row.key < m_plain.GetCount()) m_plain.GetObs(row.key).group = link;
        if (row.key < m_working.GetCount()) m_working.GetObs(row.key).group = link;
    }
}

void KxSinglePtCalc::Recompute()
{
    // The stages compute from the working table, so the ticks must be in it first.
    ApplyChecks();
    PTSTACKPOS local;
    local.x1 = local.x2 = m_point[0];
    local.y1 = local.y2 = m_point[1];
    local.z1 = local.z2 = m_point[2];
    m_failed = 0;
    if (m_mask & 3) {
        // A failure marks both position bits and leaves m_point alone. The height stage follows
        // because it takes the same `local`, with the new east and north after a success.
        if (PtStack::CalcPosition(m_name, m_points, m_working, m_mask, local, m_stat, 0, nullptr, false, m_tolerances)) {
            m_point[0] = local.x1;
            m_point[1] = local.y1;
        } else {
            m_failed |= m_mask & 3;
        }
    }
    if (m_mask & 4) {
        if (PtStack::CalcHeight(m_name, m_points, m_working, local, m_mask, &m_stat.sigmaZ, nullptr))
            m_point[2] = local.z1;
        else
            m_failed |= 4;
    }
    m_current = true;
    // Comes last, so that directions and differences refer to the new position.
    BuildRows();
}

// Lists the tables and m_stat as they stand: ticks count only once ApplyChecks or Recompute has
// written them.
bool KxSinglePtCalc::Report(KxReports& reports, bool lateral)
{
    PTSTACKPOS result;
    result.x1 = result.x2 = m_point[0];
    result.y1 = result.y2 = m_point[1];
    result.z1 = result.z2 = m_point[2];
    return PtStackReport::ReportPoint(reports, m_name, m_points, m_plain, m_working, m_reduce, result, Computed(),
                                      m_stat, lateral ? 1 : 0);
}

// Fills all three coordinates whatever the mask, so the caller must use only the components in the
// returned bits.
unsigned KxSinglePtCalc::GetResult(double coordinates[3]) const
{
    coordinates[0] = m_point[0];
    coordinates[1] = m_point[1];
    coordinates[2] = m_point[2];
    return Computed();
}
