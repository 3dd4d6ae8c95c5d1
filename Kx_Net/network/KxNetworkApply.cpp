// KxNetworkApply: writing the adjusted coordinates into the project's point store as one undo step, with the
// control components kept on request and the points outside the network losing what the network changed; and the
// list of the new standard deviations that the points' object types can hold.

#include "network/KxNetworkApply.h"

#include "network/KxNetwork.h"

#include "adjust/KxNetAdjustment.h"
#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "geometry/KxPoint3D.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxTrace.h"
#include "points/KxPointArray.h"
#include "utilities/KxNumbers.h"

#include <algorithm>
#include <cmath>

namespace kxnetworkapply
{
// Component bits shared by the masks of this file. WeightedControlComponents builds the same
// values by shifting (1, 2, 3 become 1, 2, 4), so they cannot be renumbered here alone.
constexpr unsigned kEast = 1;
constexpr unsigned kNorth = 2;
constexpr unsigned kHeight = 4;
constexpr unsigned kPosition = kEast | kNorth;

/// The components a network of the kind adjusts.
unsigned NetworkComponents(unsigned kind)
{
    // An unknown kind yields 0, so that nothing is tested or written for it.
    if (kind == KxNetwork::kVertical) return kHeight;
    if (kind == KxNetwork::kPlan) return kPosition;
    return kind == KxNetwork::kSpatial ? kPosition | kHeight : 0;
}

/// Index 0 easting, 1 northing, 2 height of the component bit.
std::size_t ComponentIndex(unsigned component)
{
    // Expects a single bit; a combined mask would fall through to 2.
    return component == kEast ? 0 : (component == kNorth ? 1 : 2);
}

/// The project's precision quantity of the component: 0 positions, 1 heights.
unsigned Quantity(unsigned component)
{
    return component == kHeight ? 1 : 0;
}
} // namespace kxnetworkapply

// The list belongs to the engine and is only borrowed; null when there is no engine.
const std::vector<std::int64_t>* KxNetworkApply::DatumPointList() const
{
    const KxNetAdjustment* engine = m_network.GetEngine();
    return engine ? engine->GetDatumPointList() : nullptr;
}

// One mask per network point of the components that must keep their stored values; all zero when
// keep is 0. A free network with a partial datum keeps its datum points, other networks keep the
// components named by their control records. The masks may hold bits the network does not adjust,
// so callers also test NetworkComponents.
std::vector<unsigned> KxNetworkApply::KeptComponents(int keep) const
{
    using namespace kxnetworkapply;
    const std::size_t n = static_cast<std::size_t>(m_network.GetNetPointCount());
    std::vector<unsigned> kept(n, 0);
    if (!keep) return kept;
    const std::vector<std::int64_t>* datum = DatumPointList();
    // A datum made of all points would keep everything and leave nothing to write, so that case
    // goes on to the control records.
    if (m_network.IsFreeNetwork() && datum && datum->size() < n) {
        for (const std::int64_t i : *datum)
            if (i >= 0 && static_cast<std::size_t>(i) < n) kept[static_cast<std::size_t>(i)] = kPosition | kHeight;
        return kept;
    }
    std::int64_t count = 0;
    const std::int64_t start = m_network.GetObsBlock(kxNetFixed, &count);
    for (std::int64_t k = start; k < start + count; ++k) {
        const KxNetObs& record = m_network.GetObs(k);
        // Record points count from 1, network points from 0.
        if (record.from < 1 || static_cast<std::size_t>(record.from) > n) continue;
        // In a levelling network every control record is a height, whatever its target says. The
        // bits accumulate, so a point with an easting and a northing record ends at 1 | 2 = 3.
        const unsigned component =
            m_network.GetType() == KxNetwork::kVertical || record.to == 3 ? kHeight : (record.to == 1 ? kEast : kNorth);
        kept[static_cast<std::size_t>(record.from - 1)] |= component;
    }
    return kept;
}

// Compares the adjusted with the stored coordinates, leaving out kept components and those the
// network does not adjust, and stops at the first real change. It also returns 0 when there is no
// complete set of adjusted coordinates, so 0 alone does not prove that an adjustment agrees with
// the store.
int KxNetworkApply::ComponentsChanged(unsigned components, int keep) const
{
    using namespace kxnetworkapply;
    const std::size_t n = static_cast<std::size_t>(m_network.GetNetPointCount());
    const std::vector<double>& provisional = m_network.ProvisionalCoordinates();
    if (provisional.size() != 3 * n) return 0;
    const std::vector<unsigned> kept = KeptComponents(keep);
    const unsigned tested = components & NetworkComponents(m_network.GetType());
    KxCoreServices& services = m_network.Services();
    for (std::size_t i = 0; i < n; ++i) {
        double stored[3] = {};
        m_network.GetNetPointCoords(static_cast<std::int64_t>(i), &stored[0], &stored[1], &stored[2]);
        for (const unsigned c : {kEast, kNorth, kHeight}) {
            if (!(tested & c) || (kept[i] & c)) continue;
            const std::size_t at = ComponentIndex(c);
            // The adjusted values lie component by component: n eastings, n northings, n heights.
            // With n = 4, the height of point 2 is at 2 * 4 + 2 = 10.
            const double d = provisional[at * n + i] - stored[at];
            // The difference is counted in whole tolerances: at a tolerance of 0.001, 0.0002 gives
            // 0 and passes as unchanged, while 0.003 gives 3.
            if (IntOfDouble(d / services.GetTolerance(Quantity(c), 0)) != 0) return 1;
        }
    }
    return 0;
}

// Gives 0 for a levelling network, whose component mask has no position bits.
int KxNetworkApply::PositionsChanged(int keep) const
{
    return ComponentsChanged(kxnetworkapply::kPosition, keep);
}

// Gives 0 for a plan network, whose component mask has no height bit.
int KxNetworkApply::HeightsChanged(int keep) const
{
    return ComponentsChanged(kxnetworkapply::kHeight, keep);
}

bool KxNetworkApply::InvalidateOutsidePoints(bool positions, bool heights)
{
    const KxPointArray* points = m_network.GetPointArray();
    if (!points || m_network.GetCount(1) <= 0) return true;
    std::vector<std::int64_t> outside;
    for (std::int64_t i = 0; i < points->GetCount(); ++i) {
        const std::uint32_t validity = points->GetValidity(i);
        // Points without any valid value have nothing to lose, and the network's own points are
        // the ones being updated.
        if (validity == 0 || (validity & KxPointArray::kNetPoint)) continue;
        // When both changed, any point with a valid value is chosen; when only one changed, only
        // points that have that value are.
        const bool chosen =
            positions ? (heights || (validity & KxPointArray::kPosition)) : (validity & KxPointArray::kHeight);
        if (chosen) outside.push_back(i);
    }
    if (outside.empty()) return true;
    KxProject& project = m_network.GetProject();
    int removed = 1;
    if (m_network.GetType() != KxNetwork::kPlan) removed = project.RemoveTaskPointValues(outside, 1);
    if (m_network.GetType() != KxNetwork::kVertical) removed = project.RemoveTaskPointValues(outside, 0);
    return removed != 0;
}

// Writes point by point and stops at the first failure, leaving the earlier points written; the
// caller therefore wraps it in an undo group. The masks must have been made by KeptComponents for
// the same points, as they are indexed by network point.
bool KxNetworkApply::WriteAdjustedCoordinates(const std::vector<unsigned>& kept, KxFeedback& feedback)
{
    using namespace kxnetworkapply;
    const std::size_t n = static_cast<std::size_t>(m_network.GetNetPointCount());
    const unsigned written = NetworkComponents(m_network.GetType());
    const std::vector<double>& provisional = m_network.ProvisionalCoordinates();
    KxCoreServices& services = m_network.Services();
    for (std::size_t i = 0; i < n; ++i) {
        const auto point = static_cast<std::int64_t>(i);
        const std::int64_t index = m_network.GetPointIndex(point);
        if (index < 0) return false;
        double value[3] = {};
        // The stored values are the starting point, so kept components and those not adjusted go
        // back unchanged when the point is written.
        std::uint32_t validity = m_network.GetNetPointCoords(point, &value[0], &value[1], &value[2]);
        bool changed = false;
        for (const unsigned c : {kEast, kNorth, kHeight}) {
            if (!(written & c) || (kept[i] & c)) continue;
            const std::size_t at = ComponentIndex(c);
            // Rounding comes before the comparison, so digits the project does not carry cause no
            // write: 100.12345 at three decimals becomes 100.123 and equals a stored 100.123.
            const double rounded = Round(provisional[at * n + i], services.GetDecimals(Quantity(c)));
            changed = changed || rounded != value[at];
            value[at] = rounded;
            // Bits are only added: a point that had no height gains a valid one, and a kept
            // component leaves the validity alone. Easting and northing share one bit.
            validity |= c == kHeight ? KxPointArray::kHeight : KxPointArray::kPosition;
        }
        if (changed && !m_network.GetProject().SetTaskPointCoordinates(index, KxPoint3D(value[0], value[1], value[2]),
                                                                       validity, feedback))
            return false;
    }
    return true;
}

// Returns 1 when the store agrees with the adjustment or has been updated, 0 when there are no
// results or a step fails. The state becomes applied only in the first case.
int KxNetworkApply::ApplyCoordinates(int keep, int invalidate, KxFeedback& feedback)
{
    const std::size_t n = static_cast<std::size_t>(m_network.GetNetPointCount());
    if (n == 0 || m_network.ProvisionalCoordinates().size() != 3 * n) return 0;
    // Both tests must run before anything is written, because they compare with the stored
    // coordinates.
    const int heights = HeightsChanged(keep);
    const int positions = PositionsChanged(keep);
    // No change still counts as applied, but adds no empty undo step.
    if (!heights && !positions) {
        m_network.SetState(KxNetwork::kApplied);
        return 1;
    }
    const std::vector<unsigned> kept = KeptComponents(keep);
    KxProject& project = m_network.GetProject();
    if (!project.StartUndoGroup(0, 0)) return 0;
    // Outside points are treated first; if that fails, no adjusted coordinate is written.
    const bool done = (!invalidate || InvalidateOutsidePoints(positions != 0, heights != 0)) &&
                      WriteAdjustedCoordinates(kept, feedback);
    // Closed on failure too, so that later edits do not fall into this group.
    project.CloseUndoGroup();
    if (!done) return 0;
    if (KxCoreServices::IsInstalled())
        if (KxReports* reports = m_network.Services().GetReports(1)) ListAppliedCoordinates(*reports, keep);
    m_network.SetState(KxNetwork::kApplied);
    return 1;
}

// One mask per network point of the control components that may move in the adjustment, that is,
// whose standard deviation exceeds the limit for a fixed value. Components held fixed are left
// out, as they get no displacement.
std::vector<unsigned> KxNetworkApply::WeightedControlComponents() const
{
    const std::int64_t count = m_network.GetNetPointCount();
    std::vector<unsigned> components(static_cast<std::size_t>(count), 0);
    for (std::int64_t k = 0; k < m_network.GetObsCount(); ++k) {
        const KxNetObs& record = m_network.GetObs(k);
        if (record.type != kxNetFixed || std::fabs(record.sigma) <= KxNetwork::kFixedSigma || record.from < 1 ||
            record.from > count)
            continue;
        // Clamping keeps the shift below within 0 to 2: a target of 3 gives 1 << 2 = 4, the height
        // bit, and a target of 0 is taken as 1.
        const std::int64_t mark =
            m_network.GetType() == KxNetwork::kVertical ? 3 : std::clamp<std::int64_t>(record.to, 1, 3);
        components[static_cast<std::size_t>(record.from - 1)] |= 1u << (mark - 1);
    }
    return components;
}

// Makes a displacement vector, adjusted minus stored, for each point with weighted control. Run it
// before the coordinates are applied: afterwards the stored values equal the rounded adjusted
// ones, except where kept, and the vectors shrink to rounding remainders.
void KxNetworkApply::SetControlVectors()
{
    using namespace kxnetworkapply;
    const std::size_t n = static_cast<std::size_t>(m_network.GetNetPointCount());
    auto* geo = dynamic_cast<KxGeo*>(m_network.GetProject().MakeFacade(KxCoorFacadeKind::Geo));
    const std::vector<double>& provisional = m_network.ProvisionalCoordinates();
    if (!geo || provisional.size() != 3 * n) return;
    // Cleared only after the checks, so that a call without results keeps the earlier vectors.
    geo->ClearVectors();
    const std::vector<unsigned> weighted = WeightedControlComponents();
    for (std::size_t i = 0; i < n; ++i) {
        if (weighted[i] == 0) continue;
        const auto point = static_cast<std::int64_t>(i);
        double x = 0, y = 0, z = 0;
        m_network.GetNetPointCoords(point, &x, &y, &z);
        // A component without weighted control is set to 0 even if the adjustment moved it, so
        // that the vector shows control displacements alone.
        const double de = weighted[i] & kEast ? provisional[i] - x : 0.0;
        const double dn = weighted[i] & kNorth ? provisional[n + i] - y : 0.0;
        const double dh = weighted[i] & kHeight ? provisional[2 * n + i] - z : 0.0;
        // Either position component sets both position bits; 4 is the bit that
        // PlotHeightDisplacements tests.
        const std::uint32_t flags = (weighted[i] & kPosition ? 3u : 0u) | (weighted[i] & kHeight ? 4u : 0u);
        // A levelling network's displacement is drawn as an arrow up or down the plan.
        const bool added = m_network.GetType() == KxNetwork::kVertical
                               ? geo->AddVector(m_network.GetPointIndex(point), 0, dh, 0, 3)
                               : geo->AddVector(m_network.GetPointIndex(point), de, dn, dh, flags);
        if (!added) return;
    }
}

void KxNetworkApply::ListAppliedCoordinates(KxReports& reports, int keep) const
{
    using namespace kxnetworkapply;
    const std::size_t n = static_cast<std::size_t>(m_network.GetNetPointCount());
    // The asterisks mark weighted control components and, in a free network, all adjusted
    // components of the datum points.
    std::vector<unsigned> marked = WeightedControlComponents();
    const std::vector<std::int64_t>* datum = DatumPointList();
    if (m_network.IsFreeNetwork() && datum)
        for (const std::int64_t i : *datum)
            if (i >= 0 && static_cast<std::size_t>(i) < n)
                marked[static_cast<std::size_t>(i)] = NetworkComponents(m_network.GetType());
    if (reports.LoadTemplate(QStringLiteral("Network.ListAppliedCoor"), 1)) {
        // Components that the network does not adjust are left blank instead of being listed as
        // numbers.
        auto figure = [](bool has, double value) { return has ? QString::asprintf("%.8f", value) : QString(); };
        auto mark = [](unsigned bits, unsigned bit) { return bits & bit ? QStringLiteral("*") : QString(); };
        const bool plan = m_network.GetType() != KxNetwork::kVertical;
        const bool height = m_network.GetType() != KxNetwork::kPlan;
        for (std::size_t i = 0; i < n; ++i) {
            const auto point = static_cast<std::int64_t>(i);
            double x = 0, y = 0, z = 0;
            m_network.GetNetPointCoords(point, &x, &y, &z);
            reports.SetListValue(QStringLiteral("$NAME"), m_network.GetNetPointName(point).trimmed());
            reports.SetListValue(QStringLiteral("EAST"), figure(plan, x));
            reports.SetListValue(QStringLiteral("NORTH"), figure(plan, y));
            reports.SetListValue(QStringLiteral("HEIGHT"), figure(height, z));
            reports.SetListValue(QStringLiteral("$EFIXED"), mark(marked[i], kEast));
            reports.SetListValue(QStringLiteral("$NFIXED"), mark(marked[i], kNorth));
            reports.SetListValue(QStringLiteral("$HFIXED"), mark(marked[i], kHeight));
        }
        reports.OutputList(1);
    }
    if (m_network.GetCount(3) > 0 && reports.LoadTemplate(keep ? QStringLiteral("Network.ListAppliedCoorCP2")
                                                               : QStringLiteral("Network.ListAppliedCoorCP1"),
                                                          1))
        reports.OutputList(1);
}

// ---- Accuracy list ----------------------------------------------------------------------------------------------

int KxNetworkApply::AccuracyAttributeType(int c) const
{
    // A levelling network has one component, so its index 0 means height and must give the same
    // type 7 as index 2 of a spatial network.
    if (c == 0) return m_network.GetType() == KxNetwork::kVertical ? 7 : 5;
    return c == 1 ? 6 : 7;
}

// One point whose object type has one matching attribute is enough for true; points without an
// object type do not count.
bool KxNetworkApply::CanSaveAccuracy() const
{
    // The numeric value of the network type serves as its number of components, here and in
    // AccuracyRows.
    const int d = static_cast<int>(m_network.GetType());
    for (std::int64_t i = 0; i < m_network.GetNetPointCount(); ++i) {
        tag_OBJINFO info;
        if (m_network.GetNetPoint(i, nullptr, nullptr, nullptr, nullptr, &info) < 0 || !info.pObjType) continue;
        for (int c = 0; c < d; ++c)
            if (info.pObjType->GetAttributePos(AccuracyAttributeType(c)) >= 0) return true;
    }
    kxw::Trace(QStringLiteral("AdjDlg.CanSaveAccuracy: No"));
    return false;
}

std::vector<KxNetAccuracyRow> KxNetworkApply::AccuracyRows(KxFeedback& feedback) const
{
    std::vector<KxNetAccuracyRow> rows;
    // Also protects the dereference of the engine in the next line.
    if (!m_network.HasAdjustedEngine()) return rows;
    const KxNetAdjustment& engine = *m_network.GetEngine();
    // The standard deviations are scaled with the sigma from the adjustment when the posterior
    // setting is on, otherwise with the one given beforehand.
    const double s = m_network.GetPosterior() ? engine.GetUnitWeightSigma() : m_network.GetSigma0();
    // Values are listed in millimetres, so fewer decimals are needed than in metres: three
    // coordinate decimals leave one, and 0.00234 m appears as 2.3. The lower limit of 0 covers
    // projects with fewer than two decimals.
    const int decimals = std::max(0, m_network.Services().GetDecimals(0) - 2);
    const int d = static_cast<int>(m_network.GetType());
    const QString letters = m_network.GetType() == KxNetwork::kVertical ? QStringLiteral("H") : QStringLiteral("ENH");
    for (std::int64_t i = 0; i < m_network.GetNetPointCount(); ++i) {
        tag_OBJINFO info;
        if (m_network.GetNetPoint(i, nullptr, nullptr, nullptr, nullptr, &info) < 0 || !info.pObjType) continue;
        for (int c = 0; c < d; ++c) {
            const int position = info.pObjType->GetAttributePos(AccuracyAttributeType(c));
            if (position < 0) continue;
            // A negative result means that no standard deviation is available; the row stays in
            // the list and shows 0.00.
            const double sigma = engine.ComponentSigma(i, c, s, feedback);
            // The last field numbers the component across the network: point 4, northing, in a
            // spatial network gives 4 * 3 + 1 = 13. Dividing by d gives the point back, the
            // remainder the component.
            rows.push_back(
                {m_network.GetNetPointName(i).trimmed(), letters.at(c), KxObjectTypes::GetValueOfAtt(info, position),
                 sigma < 0 ? QStringLiteral("0.00") : QString::number(sigma * 1000, 'f', decimals), i * d + c});
        }
    }
    return rows;
}
