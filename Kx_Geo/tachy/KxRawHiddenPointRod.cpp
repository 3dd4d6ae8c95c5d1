// KxRawHiddenPointRod: several prisms mounted on one rod at known heights, each measured as a target of its own;
// the line fitted through their points gives the rod's tip, which takes the first target's place, and repeated
// tips of one point are merged into their means.

#include "tachy/KxRawHiddenPointRod.h"

#include "tachy/KxPrisms.h"
#include "tachy/KxRawStation.h"

#include <cmath>

namespace kxrawhiddenpointrod
{
constexpr double kRodRho = kxtachy::kRho;

bool HasAllRod(uint32_t flags)
{
    // The three low bits must all be set, whatever the higher ones are: flags 7 and 15 pass, 5
    // fails.
    return (flags & 7u) == 7u;
}

double Distance(const KxRodPoint& a, const KxRodPoint& b)
{
    return std::sqrt(std::pow(a.x - b.x, 2) + std::pow(a.y - b.y, 2) + std::pow(a.z - b.z, 2));
}
} // namespace kxrawhiddenpointrod

using kxrawhiddenpointrod::kRodRho;

KxRawHiddenPointRod::KxRawHiddenPointRod(KxRawStation& station)
    : m_station(station), m_targets(station.m_record.targets), m_reports(station.Reports())
{
    // A rod target has a 17th character in its name other than '0'; names of 16 characters or
    // fewer never count.
    for (const KxObsTarget& t : m_targets)
        m_rods += t.name.size() > 16 && t.name.at(16) != u'0';
}

bool KxRawHiddenPointRod::IsRod(size_t t) const
{
    // The length is tested first because at(16) is out of range for a shorter name.
    return m_targets[t].name.size() > 16 && m_targets[t].name.at(16) != u'0';
}

// Has to run before FitTip and MergeTips, which read the list state, the tolerance and the
// per-target prism numbers and heights set here.
void KxRawHiddenPointRod::Start(int list)
{
    m_list = list;
    if (m_list) {
        m_station.ListReductionStart();
        m_station.ListStationStart();
        // The load result replaces the list switch, so a template that fails to load also silences
        // the tip and merge lists.
        m_list = m_reports.LoadTemplate(QStringLiteral("Raw.ApplyHiddenPointRod1"), 0);
        if (m_list)
            m_reports.OutputList(1);
    }
    const KxRawParams& params = m_station.m_params;
    // Deviations are compared as spatial distances, which mix horizontal and vertical parts, so
    // the stricter of the two tolerances applies.
    m_tolerance = std::min(params[KxRawParams::kTolDistance], params[KxRawParams::kTolHeight]);
    // Prism number and target height of every rod target (one reading each).
    m_prismOf.assign(m_targets.size(), 0);
    m_thOf.assign(m_targets.size(), 0);
    for (const KxRawReading& r : m_station.m_readings)
        if (const int64_t t = m_station.FindTarget(r, 0); t >= 0 && r.SetChar() != u'0') {
            m_prismOf[t] = r.prism;
            // A height that is not given counts as 0; the values stay in mm until FitTip divides
            // by 1000.
            m_thOf[t] = r.th < kxtachy::kHeightGivenBelow ? r.th : 0;
        }
}

/// Rod target r and the later complete ones of its name and prism, up to the prism's count.
std::vector<size_t> KxRawHiddenPointRod::Members(size_t r, size_t count) const
{
    std::vector<size_t> members{r};
    // r is already in the list, so a count of 0 or 1 adds nothing. With a count of 3 and four
    // later matches, the first two join and the others stay complete.
    for (size_t o = r + 1; o < m_station.TargetSlots() && members.size() < std::max<size_t>(count, 1); ++o)
        if (IsRod(o) && kxrawhiddenpointrod::HasAllRod(m_targets[o].flags) && m_prismOf[o] == m_prismOf[r] &&
            m_targets[o].name.left(16) == m_targets[r].name.left(16))
            members.push_back(o);
    return members;
}

bool KxRawHiddenPointRod::FitTip(size_t r)
{
    if (!IsRod(r) || !kxrawhiddenpointrod::HasAllRod(m_targets[r].flags))
        return false;
    // Zeroed values make the count 0 when there are no prisms, so r stays alone and the fit is
    // declined below.
    KxPrisms::Values values{};
    if (m_station.m_prisms)
        m_station.m_prisms->GetPrismValues(m_prismOf[r], values);
    const size_t count = static_cast<size_t>(values[4]);
    const std::vector<size_t> members = Members(r, count);
    std::vector<double> heights;
    std::vector<KxRodPoint> points;
    for (size_t m : members) {
        const KxObsTarget& t = m_targets[m];
        // Directions are in gon and run from the y axis towards x: e = 10 with hz = 100 gives x =
        // 10, y = 0.
        const double hzr = t.hz / kRodRho;
        heights.push_back((values[2] + m_thOf[m] + values[3]) / 1000);
        points.push_back({t.e * std::sin(hzr), t.e * std::cos(hzr), t.dH});
    }
    const QString name = m_targets[r].name.left(16).trimmed();
    if (members.size() < count)
        m_station.Warn(2, 24110u, name, static_cast<int64_t>(members.size()));
    // A line needs two points. An incomplete rod with at least two is still fitted, after the
    // warning above.
    if (members.size() < 2)
        return false;
    // Clearing the flags takes the other points out of the complete targets, so neither a later
    // FitTip nor MergeTips picks them up again; r keeps its flags and carries the tip.
    for (size_t i = 1; i < members.size(); ++i)
        m_targets[members[i]].flags = 0;
    KxRodPoint tip;
    KxRodPoint direction;
    const int fitted = KxRawStation::FitRodLine(heights, points, tip, direction);
    double top = -1e300;
    for (const KxRodPoint& p : points)
        top = std::max(top, p.z);
    // Warns when the tip lies above even the highest measured point.
    if (top < tip.z)
        m_station.Warn(1, 24108u, name);
    // Listed before the tip is stored, because the rows read each member's direction and distance
    // from its record, and the first member is r itself.
    if (m_list && m_reports.LoadTemplate(QStringLiteral("Raw.ApplyHiddenPointRod2"), 0))
        ListTip(r, members, heights, points, tip, direction, (values[2] + values[3]) / 1000);
    KxObsTarget& target = m_targets[r];
    target.e = std::hypot(tip.x, tip.y);
    // atan2 takes x first to match the direction from the y axis. It can be negative, hence the
    // wrap: x = -10, y = 0 gives -100, stored as 300.
    target.hz = kxtachy::Into400(std::atan2(tip.x, tip.y) * kRodRho);
    target.dH = tip.z;
    if (!fitted)
        m_station.Warn(2, 24109u, name);
    m_used += static_cast<int64_t>(members.size()) + 1;
    return true;
}

/// One row per point of the rod with its distance from the fitted line, then the tip.
void KxRawHiddenPointRod::ListTip(size_t r, const std::vector<size_t>& members, const std::vector<double>& heights,
                                  const std::vector<KxRodPoint>& points, const KxRodPoint& tip,
                                  const KxRodPoint& direction, double prismHeights)
{
    const QString name = m_targets[r].name.left(16).trimmed();
    for (size_t i = 0; i < members.size(); ++i) {
        // Heights count along the rod from the tip at 0, so this is where the fitted line puts the
        // prism.
        const KxRodPoint on = {tip.x + heights[i] * direction.x, tip.y + heights[i] * direction.y,
                               tip.z + heights[i] * direction.z};
        const double diff = kxrawhiddenpointrod::Distance(points[i], on);
        m_reports.SetListValue(QStringLiteral("$NAME"), name);
        m_reports.SetListValue(QStringLiteral("PRISM"), static_cast<std::int64_t>(m_prismOf[r]));
        // Taking off the constant prism part leaves the member's own target height in m.
        m_reports.SetListValue(QStringLiteral("HEIGHT"), heights[i] - prismHeights);
        m_reports.SetListValue(QStringLiteral("AZIM"), m_targets[members[i]].hz);
        m_reports.SetListValue(QStringLiteral("DIST"), m_targets[members[i]].e);
        m_reports.SetListValue(QStringLiteral("DIFF"), diff);
        m_reports.SetListValue(QStringLiteral("$REMARK"), diff > m_tolerance ? QStringLiteral("????") : QString());
    }
    m_reports.SetListValue(QStringLiteral("$TNAME"), name);
    m_reports.SetListValue(QStringLiteral("TAZIM"), kxtachy::Into400(std::atan2(tip.x, tip.y) * kRodRho));
    m_reports.SetListValue(QStringLiteral("TDIST"), std::hypot(tip.x, tip.y));
    m_reports.SetListValue(QStringLiteral("HDIFF"), tip.z);
    m_reports.OutputList(1);
}

void KxRawHiddenPointRod::WarnUnused() const
{
    if (m_used < m_rods)
        m_station.Warn(2, 24111u);
}

void KxRawHiddenPointRod::MergeTips()
{
    // Tips merged into an earlier one have their flags cleared, so the loop passes over them and
    // each name's first tip collects the rest.
    for (size_t r = 0; r < m_station.TargetSlots(); ++r)
        if (IsRod(r) && kxrawhiddenpointrod::HasAllRod(m_targets[r].flags))
            MergeTip(r);
}

/// The later tips of r's name join r's running means (directions by whole turns); the spread is the largest
/// half distance of a tip from the means before it.
void KxRawHiddenPointRod::MergeTip(size_t r)
{
    KxObsTarget& target = m_targets[r];
    double e = target.e, hz = target.hz, dh = target.dH, spread = 0;
    int merged = 1;
    for (size_t o = r + 1; o < m_station.TargetSlots(); ++o) {
        KxObsTarget& other = m_targets[o];
        if (!IsRod(o) || !kxrawhiddenpointrod::HasAllRod(other.flags) || other.name.left(16) != target.name.left(16))
            continue;
        double ohz = other.hz;
        // Brings the direction next to the mean across the zero: 399.99 and 0.01 average as 399.99
        // and 400.01 to 400, not to 200.
        kxtachy::Fits(hz, ohz, 400, 400);
        // The direction difference as an arc in m at the mean distance: 0.01 gon at 100 m is about
        // 0.016 m.
        const double dHz = (ohz - hz) * e / kRodRho;
        // Must precede the updates below, as it compares with the means so far. For two tips 4 mm
        // apart the half distance is 2 mm, the offset of each from their mean.
        spread = std::max(spread, std::sqrt(std::pow(other.e - e, 2) + dHz * dHz + std::pow(other.dH - dh, 2)) / 2);
        // The old mean weighs as many tips as it holds: 10.000 and 10.004 give 10.002, then 10.008
        // gives (2 * 10.002 + 10.008) / 3 = 10.004.
        e = (e * merged + other.e) / (merged + 1);
        hz = (hz * merged + ohz) / (merged + 1);
        dh = (dh * merged + other.dH) / (merged + 1);
        ++merged;
        other.flags = 0;
    }
    // A tip without repeats keeps its record unchanged and gets no row.
    if (merged < 2)
        return;
    target.e = e;
    // The running mean may have passed 400 through the shifted directions.
    target.hz = kxtachy::Into400(hz);
    target.dH = dh;
    if (!m_list || !m_reports.LoadTemplate(QStringLiteral("Raw.ApplyHiddenPointRod3"), 0))
        return;
    m_reports.SetListValue(QStringLiteral("$NAME"), target.name.left(16).trimmed());
    m_reports.SetListValue(QStringLiteral("DIST"), e);
    m_reports.SetListValue(QStringLiteral("AZIM"), target.hz);
    m_reports.SetListValue(QStringLiteral("HDIFF"), dh);
    m_reports.SetListValue(QStringLiteral("SIGMA"), spread);
    m_reports.SetListValue(QStringLiteral("$REMARK"), spread > m_tolerance ? QStringLiteral("????") : QString());
    m_reports.OutputList(1);
}
