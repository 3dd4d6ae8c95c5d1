// The targets of a KxObsStation: kinds usable, names and links from the points, the orders by names and
// directions, and the comparison of targets and stations.

#include "obsmodel/KxObsStation.h"

#include "app/KxCoreServices.h"
#include "obs/KxObsData.h"
#include "obs/KxObsPoints.h"
#include "objects/KxObjectType.h"

#include <cmath>
#include <numeric>

namespace kxobstargets {
constexpr double kHeightsTolerance = 0.001;
constexpr double kNoDirectionKey = 999.999;

double DirectionKey(const KxObsTarget& t)
{
    if (!t.Has(kxObsDirection))
        return kNoDirectionKey;
    const double hz = std::fmod(t.hz, 400);
    return hz < 0 ? hz + 400 : hz;
}
} // namespace kxobstargets

qsizetype KxObsStation::GetValidTargets(unsigned kind) const
{
    return std::count_if(m_record.targets.begin(), m_record.targets.end(), [kind](const KxObsTarget& t) {
        const bool polar = t.Has(kxObsDistance) && t.Has(kxObsDirection);
        if (kind == 3)
            return polar;
        if (kind == 4)
            return t.Has(kxObsHeight);
        return polar || t.Has(kxObsHeight);
    });
}

bool KxObsStation::UpdateNames()
{
    if (m_points && m_stationIndex >= 0)
        m_record.name = m_points->PointName(m_stationIndex);
    bool distinct = true;
    for (KxObsTarget& t : m_record.targets) {
        if (m_points && t.pointIndex >= 0)
            t.name = m_points->PointName(t.pointIndex);
        distinct = distinct && t.name != m_record.name;
    }
    m_sortMode = -1;
    return distinct;
}

QList<std::int64_t> KxObsStation::DeletePoints(const QList<std::int64_t>& deleted)
{
    QList<std::int64_t> links{m_stationIndex};
    for (const KxObsTarget& t : m_record.targets)
        links.append(t.pointIndex);
    if (deleted.contains(m_stationIndex))
        m_stationIndex = -1;
    for (KxObsTarget& t : m_record.targets) {
        if (deleted.contains(t.pointIndex))
            t.pointIndex = -1;
    }
    return links;
}

void KxObsStation::ReplaceIndices(QList<std::int64_t>& links)
{
    if (links.isEmpty())
        return;
    std::swap(links[0], m_stationIndex);
    for (qsizetype i = 0; i < m_record.targets.size() && i + 1 < links.size(); ++i)
        std::swap(links[i + 1], m_record.targets[i].pointIndex);
}

qsizetype KxObsStation::GetRealIndex(qsizetype position, int mode)
{
    if (m_record.targets.size() <= 1) {
        m_sortMode = -1;
        return position;
    }
    if (m_sortMode != mode || m_sortIndex.size() != m_record.targets.size()) {
        m_sortIndex.resize(m_record.targets.size());
        std::iota(m_sortIndex.begin(), m_sortIndex.end(), 0);
        const QList<KxObsTarget>& targets = m_record.targets;
        if (mode == 0) {
            std::stable_sort(m_sortIndex.begin(), m_sortIndex.end(),
                             [&targets](qsizetype a, qsizetype b) { return targets[a].name < targets[b].name; });
        } else {
            std::stable_sort(m_sortIndex.begin(), m_sortIndex.end(), [&targets](qsizetype a, qsizetype b) {
                return kxobstargets::DirectionKey(targets[a]) < kxobstargets::DirectionKey(targets[b]);
            });
        }
        m_sortMode = mode;
    }
    return m_sortIndex.at(position);
}

KxObsStation::Tolerances KxObsStation::CoreTolerances(KxCoreServices& core)
{
    return {core.GetTolerance(2, 0), core.GetTolerance(3, 0), core.GetTolerance(4, 0)};
}

bool KxObsStation::IsEqualTarget(const KxObsTarget& a, const KxObsTarget& b, const Tolerances& tol)
{
    const auto within = [](double x, double y, double limit) { return std::fabs(x - y) <= limit; };
    return a.name == b.name && a.objInfo == b.objInfo && a.flags == b.flags && within(a.e, b.e, tol.distance) &&
           within(a.hz, b.hz, tol.angle) && within(a.dH, b.dH, tol.height) &&
           within(a.sigmaE, b.sigmaE, 0.1 * tol.distance) && within(a.sigmaHz, b.sigmaHz, 0.1 * tol.angle) &&
           within(a.sigmaDH, b.sigmaDH, 0.1 * tol.height) && within(a.ih, b.ih, kxobstargets::kHeightsTolerance) &&
           within(a.th, b.th, kxobstargets::kHeightsTolerance);
}

bool KxObsStation::IsEqual(KxObsStation& other, const Tolerances& tolerances)
{
    if (m_record.name != other.m_record.name || m_record.objInfo != other.m_record.objInfo ||
        GetTargetCount() != other.GetTargetCount())
        return false;
    for (qsizetype i = 0; i < GetTargetCount(); ++i) {
        if (!IsEqualTarget(GetTarget(GetRealIndex(i, 0)), other.GetTarget(other.GetRealIndex(i, 0)), tolerances))
            return false;
    }
    return true;
}

bool KxObsStation::ChangedIhTh(const KxObsStation& other) const
{
    if (GetTargetCount() != other.GetTargetCount())
        return false;
    for (qsizetype i = 0; i < GetTargetCount(); ++i) {
        const KxObsTarget& a = m_record.targets[i];
        const KxObsTarget& b = other.m_record.targets[i];
        if (a.name == b.name && a.Has(kxObsHeights) && b.Has(kxObsHeights) &&
            (std::fabs(a.ih - b.ih) > kxobstargets::kHeightsTolerance ||
             std::fabs(a.th - b.th) > kxobstargets::kHeightsTolerance))
            return true;
    }
    return false;
}

bool KxObsStation::AddUserTarget(std::int64_t point, const double values[3], std::uint32_t flags,
                                 const double* sigmas, const KxObsData* defaults)
{
    if (!m_points || point < 0 || point >= m_points->PointCount())
        return false;
    KxObsTarget t;
    t.name = m_points->PointName(point);
    t.objInfo = m_points->ObjectInfo(point);
    t.flags = flags & (kxObsDistance | kxObsDirection | kxObsHeight);
    double* const value[3] = {&t.e, &t.hz, &t.dH};
    double* const sigma[3] = {&t.sigmaE, &t.sigmaHz, &t.sigmaDH};
    const std::uint32_t kinds[3] = {kxObsDistance, kxObsDirection, kxObsHeight};
    for (int i = 0; i < 3; ++i) {
        if (!t.Has(kinds[i]))
            continue;
        *value[i] = values[i];
        if (sigmas)
            *sigma[i] = sigmas[i];
    }
    if (sigmas)
        t.flags |= kxObsSigmas;
    else if (defaults)
        defaults->SetDefaultSigmas(t);
    m_record.targets.append(t);
    m_sortMode = -1;
    return true;
}

std::unique_ptr<KxObsStation> KxObsStation::Copy(bool withPosition) const
{
    auto copy = std::make_unique<KxObsStation>(m_points, m_record);
    copy->m_stationIndex = m_stationIndex;
    // the targets keep their values, so a reduced station's copy is reduced too
    copy->m_reduced = m_reduced;
    if (!withPosition)
        return copy;
    copy->m_position = m_position;
    copy->m_positionValid = m_positionValid;
    copy->m_orientation = m_orientation;
    copy->m_rect = m_rect;
    return copy;
}

bool KxObsStation::GetPointInfo(const QString& name, QString& info, bool targetsOnly) const
{
    const auto hasCode = [](const QString& text) { return !text.section(u'|', 0, 0).trimmed().isEmpty(); };
    if (!targetsOnly && m_record.name == name) {
        info = m_record.objInfo;
        return hasCode(info);
    }
    for (const KxObsTarget& t : m_record.targets) {
        if (t.name == name) {
            info = t.objInfo;
            return hasCode(info);
        }
    }
    return false;
}

int KxObsStation::GetMaxUsedAttribs() const
{
    int most = 0;
    for (const KxObsTarget& t : m_record.targets) {
        if (t.objInfo.contains(u'|'))
            most = std::max(most, KxObjectType::GetMaxUsedAttribs(t.objInfo.section(u'|', 1)));
    }
    return most;
}
