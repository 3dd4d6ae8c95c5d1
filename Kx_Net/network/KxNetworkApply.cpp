// KxNetwork: writing the adjusted coordinates into the project's point store as one undo step, with the control
// components kept on request and the points outside the network losing what the network changed; and the list of
// the new standard deviations that the points' object types can hold.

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
constexpr unsigned kEast = 1;
constexpr unsigned kNorth = 2;
constexpr unsigned kHeight = 4;
constexpr unsigned kPosition = kEast | kNorth;

/// The components a network of the kind adjusts.
unsigned NetworkComponents(unsigned kind)
{
    if (kind == KxNetwork::kVertical) return kHeight;
    if (kind == KxNetwork::kPlan) return kPosition;
    return kind == KxNetwork::kSpatial ? kPosition | kHeight : 0;
}

/// Index 0 easting, 1 northing, 2 height of the component bit.
std::size_t ComponentIndex(unsigned component)
{
    return component == kEast ? 0 : (component == kNorth ? 1 : 2);
}

/// The project's precision quantity of the component: 0 positions, 1 heights.
unsigned Quantity(unsigned component)
{
    return component == kHeight ? 1 : 0;
}
} // namespace kxnetworkapply

std::vector<unsigned> KxNetwork::KeptComponents(int keep) const
{
    using namespace kxnetworkapply;
    const std::size_t n = static_cast<std::size_t>(m_netPointCount);
    std::vector<unsigned> kept(n, 0);
    if (!keep) return kept;
    const std::vector<std::int64_t>* datum = m_engine ? m_engine->GetDatumPointList() : nullptr;
    if (IsFreeNetwork() && datum && datum->size() < n) {
        for (const std::int64_t i : *datum)
            if (i >= 0 && static_cast<std::size_t>(i) < n) kept[static_cast<std::size_t>(i)] = kPosition | kHeight;
        return kept;
    }
    std::int64_t count = 0;
    const std::int64_t start = GetObsBlock(kxNetFixed, &count);
    for (std::int64_t k = start; k < start + count; ++k) {
        const KxNetObs& record = GetObs(k);
        if (record.from < 1 || static_cast<std::size_t>(record.from) > n) continue;
        const unsigned component = m_kind == kVertical || record.to == 3 ? kHeight : (record.to == 1 ? kEast : kNorth);
        kept[static_cast<std::size_t>(record.from - 1)] |= component;
    }
    return kept;
}

int KxNetwork::ComponentsChanged(unsigned components, int keep) const
{
    using namespace kxnetworkapply;
    const std::size_t n = static_cast<std::size_t>(m_netPointCount);
    if (m_provisional.size() != 3 * n) return 0;
    const std::vector<unsigned> kept = KeptComponents(keep);
    const unsigned tested = components & NetworkComponents(m_kind);
    KxCoreServices& services = KxCoreServices::Get();
    for (std::size_t i = 0; i < n; ++i) {
        double stored[3] = {};
        GetNetPointCoords(static_cast<std::int64_t>(i), &stored[0], &stored[1], &stored[2]);
        for (const unsigned c : {kEast, kNorth, kHeight}) {
            if (!(tested & c) || (kept[i] & c)) continue;
            const std::size_t at = ComponentIndex(c);
            const double d = m_provisional[at * n + i] - stored[at];
            if (IntOfDouble(d / services.GetTolerance(Quantity(c), 0)) != 0) return 1;
        }
    }
    return 0;
}

int KxNetwork::PositionsChanged(int keep) const
{
    return ComponentsChanged(kxnetworkapply::kPosition, keep);
}

int KxNetwork::HeightsChanged(int keep) const
{
    return ComponentsChanged(kxnetworkapply::kHeight, keep);
}

bool KxNetwork::InvalidateOutsidePoints(bool positions, bool heights)
{
    if (!m_pPoints || GetCount(1) <= 0) return true;
    std::vector<std::int64_t> outside;
    for (std::int64_t i = 0; i < m_pPoints->GetCount(); ++i) {
        const std::uint32_t validity = m_pPoints->GetValidity(i);
        if (validity == 0 || (validity & KxPointArray::kNetPoint)) continue;
        const bool chosen =
            positions ? (heights || (validity & KxPointArray::kPosition)) : (validity & KxPointArray::kHeight);
        if (chosen) outside.push_back(i);
    }
    if (outside.empty()) return true;
    int removed = 1;
    if (m_kind != kPlan) removed = m_project.RemoveTaskPointValues(outside, 1);
    if (m_kind != kVertical) removed = m_project.RemoveTaskPointValues(outside, 0);
    return removed != 0;
}

bool KxNetwork::WriteAdjustedCoordinates(const std::vector<unsigned>& kept, KxFeedback& feedback)
{
    using namespace kxnetworkapply;
    const std::size_t n = static_cast<std::size_t>(m_netPointCount);
    const unsigned written = NetworkComponents(m_kind);
    KxCoreServices& services = KxCoreServices::Get();
    for (std::size_t i = 0; i < n; ++i) {
        const std::int64_t index = GetPointIndex(static_cast<std::int64_t>(i));
        if (index < 0) return false;
        double value[3] = {};
        std::uint32_t validity = GetNetPointCoords(static_cast<std::int64_t>(i), &value[0], &value[1], &value[2]);
        bool changed = false;
        for (const unsigned c : {kEast, kNorth, kHeight}) {
            if (!(written & c) || (kept[i] & c)) continue;
            const std::size_t at = ComponentIndex(c);
            const double rounded = Round(m_provisional[at * n + i], services.GetDecimals(Quantity(c)));
            changed = changed || rounded != value[at];
            value[at] = rounded;
            validity |= c == kHeight ? KxPointArray::kHeight : KxPointArray::kPosition;
        }
        if (changed &&
            !m_project.SetTaskPointCoordinates(index, KxPoint3D(value[0], value[1], value[2]), validity, feedback))
            return false;
    }
    return true;
}

int KxNetwork::ApplyCoordinates(int keep, int invalidate, KxFeedback& feedback)
{
    const std::size_t n = static_cast<std::size_t>(m_netPointCount);
    if (n == 0 || m_provisional.size() != 3 * n) return 0;
    const int heights = HeightsChanged(keep);
    const int positions = PositionsChanged(keep);
    if (!heights && !positions) {
        m_state = kApplied;
        return 1;
    }
    const std::vector<unsigned> kept = KeptComponents(keep);
    if (!m_project.StartUndoGroup(0, 0)) return 0;
    const bool done = (!invalidate || InvalidateOutsidePoints(positions != 0, heights != 0)) &&
                      WriteAdjustedCoordinates(kept, feedback);
    m_project.CloseUndoGroup();
    if (!done) return 0;
    if (KxCoreServices::IsInstalled())
        if (KxReports* reports = KxCoreServices::Get().GetReports(1)) ListAppliedCoordinates(*reports, keep);
    m_state = kApplied;
    return 1;
}

std::vector<unsigned> KxNetwork::WeightedControlComponents() const
{
    std::vector<unsigned> components(static_cast<std::size_t>(m_netPointCount), 0);
    for (const KxNetObs& record : m_table) {
        if (record.type != kxNetFixed || std::fabs(record.sigma) <= kFixedSigma || record.from < 1 ||
            record.from > m_netPointCount)
            continue;
        const std::int64_t mark = m_kind == kVertical ? 3 : std::clamp<std::int64_t>(record.to, 1, 3);
        components[static_cast<std::size_t>(record.from - 1)] |= 1u << (mark - 1);
    }
    return components;
}

void KxNetwork::SetControlVectors()
{
    using namespace kxnetworkapply;
    const std::size_t n = static_cast<std::size_t>(m_netPointCount);
    auto* geo = dynamic_cast<KxGeo*>(m_project.MakeFacade(KxCoorFacadeKind::Geo));
    if (!geo || m_provisional.size() != 3 * n) return;
    geo->ClearVectors();
    const std::vector<unsigned> weighted = WeightedControlComponents();
    for (std::size_t i = 0; i < n; ++i) {
        if (weighted[i] == 0) continue;
        double x = 0, y = 0, z = 0;
        GetNetPointCoords(static_cast<std::int64_t>(i), &x, &y, &z);
        const double de = weighted[i] & kEast ? m_provisional[i] - x : 0.0;
        const double dn = weighted[i] & kNorth ? m_provisional[n + i] - y : 0.0;
        const double dh = weighted[i] & kHeight ? m_provisional[2 * n + i] - z : 0.0;
        const std::uint32_t flags = (weighted[i] & kPosition ? 3u : 0u) | (weighted[i] & kHeight ? 4u : 0u);
        // A levelling network's displacement is drawn as an arrow up or down the plan.
        const bool added = m_kind == kVertical
                               ? geo->AddVector(GetPointIndex(static_cast<std::int64_t>(i)), 0, dh, 0, 3)
                               : geo->AddVector(GetPointIndex(static_cast<std::int64_t>(i)), de, dn, dh, flags);
        if (!added) return;
    }
}

void KxNetwork::ListAppliedCoordinates(KxReports& reports, int keep) const
{
    using namespace kxnetworkapply;
    const std::size_t n = static_cast<std::size_t>(m_netPointCount);
    std::vector<unsigned> marked = WeightedControlComponents();
    const std::vector<std::int64_t>* datum = m_engine ? m_engine->GetDatumPointList() : nullptr;
    if (IsFreeNetwork() && datum)
        for (const std::int64_t i : *datum)
            if (i >= 0 && static_cast<std::size_t>(i) < n)
                marked[static_cast<std::size_t>(i)] = NetworkComponents(m_kind);
    if (reports.LoadTemplate(QStringLiteral("Network.ListAppliedCoor"), 1)) {
        auto figure = [](bool has, double value) { return has ? QString::asprintf("%.8f", value) : QString(); };
        auto mark = [](unsigned bits, unsigned bit) { return bits & bit ? QStringLiteral("*") : QString(); };
        for (std::size_t i = 0; i < n; ++i) {
            double x = 0, y = 0, z = 0;
            GetNetPointCoords(static_cast<std::int64_t>(i), &x, &y, &z);
            reports.SetListValue(QStringLiteral("$NAME"), GetNetPointName(static_cast<std::int64_t>(i)).trimmed());
            reports.SetListValue(QStringLiteral("EAST"), figure(m_kind != kVertical, x));
            reports.SetListValue(QStringLiteral("NORTH"), figure(m_kind != kVertical, y));
            reports.SetListValue(QStringLiteral("HEIGHT"), figure(m_kind != kPlan, z));
            reports.SetListValue(QStringLiteral("$EFIXED"), mark(marked[i], kEast));
            reports.SetListValue(QStringLiteral("$NFIXED"), mark(marked[i], kNorth));
            reports.SetListValue(QStringLiteral("$HFIXED"), mark(marked[i], kHeight));
        }
        reports.OutputList(1);
    }
    if (GetCount(3) > 0 && reports.LoadTemplate(keep ? QStringLiteral("Network.ListAppliedCoorCP2")
                                                     : QStringLiteral("Network.ListAppliedCoorCP1"),
                                                1))
        reports.OutputList(1);
}

// ---- Accuracy list ----------------------------------------------------------------------------------------------

int KxNetwork::AccuracyAttributeType(int c) const
{
    if (c == 0) return m_kind == kVertical ? 7 : 5;
    return c == 1 ? 6 : 7;
}

bool KxNetwork::CanSaveAccuracy() const
{
    const int d = static_cast<int>(m_kind);
    for (std::int64_t i = 0; i < m_netPointCount; ++i) {
        tag_OBJINFO info;
        if (GetNetPoint(i, nullptr, nullptr, nullptr, nullptr, &info) < 0 || !info.pObjType) continue;
        for (int c = 0; c < d; ++c)
            if (info.pObjType->GetAttributePos(AccuracyAttributeType(c)) >= 0) return true;
    }
    kxw::Trace(QStringLiteral("AdjDlg.CanSaveAccuracy: No"));
    return false;
}

std::vector<KxNetAccuracyRow> KxNetwork::AccuracyRows(KxFeedback& feedback) const
{
    std::vector<KxNetAccuracyRow> rows;
    if (!HasAdjustedEngine()) return rows;
    const double s = m_posterior ? m_engine->GetUnitWeightSigma() : m_sigma0;
    const int decimals = std::max(0, KxCoreServices::Get().GetDecimals(0) - 2);
    const int d = static_cast<int>(m_kind);
    const QString letters = m_kind == kVertical ? QStringLiteral("H") : QStringLiteral("ENH");
    for (std::int64_t i = 0; i < m_netPointCount; ++i) {
        tag_OBJINFO info;
        if (GetNetPoint(i, nullptr, nullptr, nullptr, nullptr, &info) < 0 || !info.pObjType) continue;
        for (int c = 0; c < d; ++c) {
            const int position = info.pObjType->GetAttributePos(AccuracyAttributeType(c));
            if (position < 0) continue;
            const double sigma = m_engine->ComponentSigma(i, c, s, feedback);
            rows.push_back({GetNetPointName(i).trimmed(), letters.at(c), KxObjectTypes::GetValueOfAtt(info, position),
                            sigma < 0 ? QStringLiteral("0.00") : QString::number(sigma * 1000, 'f', decimals),
                            i * d + c});
        }
    }
    return rows;
}

std::int64_t KxNetwork::PrepareSectionPlan(const std::vector<bool>*, const std::vector<bool>*)
{
    return m_kind == kPlan || m_kind == kSpatial ? 1 : 0;
}
