/*
 * Keeps the target list of one set-up, the links from names to project points and the cached
 * station height. Targets arrive through the load methods or one by one, AssignIndices then links
 * them by name, and UpdateIndices shifts the links when the point list changes. GetLevel works
 * through these links, so without them it finds no heights. Methods that change targets also drop
 * the sort state, since an order formed earlier may no longer fit the list.
 */
#include "obsmodel/KxObsStation.h"

#include "obs/KxObsPoints.h"
#include "obs/KxObsTexts.h"
#include "utilities/KxFeedback.h"

#include <numeric>
#include <stdexcept>

namespace kxobsstation {
constexpr double kMinSigma = 1e-7;
// sigmaE does double duty: a value below this marks a levelled height difference instead of giving
// a distance sigma, so a levelled target does not count as kind 3 in HasObsType.
constexpr double kLevelledMark = -0.5;

bool HasNonLevelledHeight(const KxObsTarget& t)
{
    return t.Has(kxObsHeight) && t.sigmaE > kLevelledMark;
}
} // namespace kxobsstation

KxObsStation::KxObsStation(const KxObsPoints* points, KxObsStationRecord record)
    : KxStation(std::move(record)), m_points(points)
{
}

KxObsStation::KxObsStation(const KxObsPoints* points, const KxStation& setUp) : m_points(points)
{
    SetData(setUp);
}

// Targets, selection and point links stay as they are; after a change of name the station link
// follows only with AssignIndices.
void KxObsStation::SetData(const KxObsStationRecord& record, bool invalidate)
{
    m_record.name = record.name;
    m_record.objInfo = record.objInfo;
    InvalidatePos(invalidate);
}

void KxObsStation::SetData(const KxStation& setUp)
{
    // A raw set-up keeps its name as the right-aligned field of the Z-file.
    m_record.name = setUp.GetName().trimmed();
    m_record.objInfo = setUp.GetInfo();
    InvalidatePos(true);
}

bool KxObsStation::LoadTargets(const KxStation& setUp, std::uint32_t flags)
{
    if (setUp.GetTargetCount() == 0)
        return false;
    KxObsTarget t;
    for (qsizetype i = 0; i < setUp.GetTargetCount(); ++i) {
        setUp.GetTargetRecord(i, t);
        // One shared bit is enough, and the target is then copied with all its values. The result
        // is true even when no target passes this test.
        if (t.Has(flags))
            m_record.targets.append(t);
    }
    ReleaseSort();
    return true;
}

bool KxObsStation::LoadRawStation(const KxStation& setUp)
{
    return LoadTargets(setUp, kxObsValueFlags);
}

bool KxObsStation::LoadNivPart(const KxStation& setUp)
{
    return LoadTargets(setUp, kxObsHeight);
}

const KxObsTarget& KxObsStation::GetTarget(qsizetype index) const
{
    if (index < 0 || index >= m_record.targets.size())
        throw std::out_of_range("KxObsStation::GetTarget");
    return m_record.targets[index];
}

void KxObsStation::SetTarget(qsizetype index, const KxObsTarget& target)
{
    // Called only for its range check, which throws before anything is changed.
    GetTarget(index);
    m_record.targets[index] = target;
    m_sortMode = -1;
}

void KxObsStation::ReplaceTarget(qsizetype index, int mode, KxObsTarget& target)
{
    m_sortMode = -1;
    if (mode > 0) {
        // An insertion may also name the index just past the end, which appends; removal and
        // exchange need an existing target.
        if (index < 0 || index > m_record.targets.size())
            throw std::out_of_range("KxObsStation::ReplaceTarget");
        m_record.targets.insert(index, target);
        return;
    }
    GetTarget(index);
    // A removed target is not handed back, so a caller that wants to restore it must copy it
    // first. The exchange undoes itself when repeated with the same arguments.
    if (mode < 0)
        m_record.targets.removeAt(index);
    else
        std::swap(m_record.targets[index], target);
}

void KxObsStation::RemoveTarget(qsizetype index)
{
    GetTarget(index);
    m_record.targets.removeAt(index);
    ReleaseSort();
}

qsizetype KxObsStation::GetDistCount() const
{
    return std::count_if(m_record.targets.begin(), m_record.targets.end(),
                         [](const KxObsTarget& t) { return t.Has(kxObsDistance); });
}

qsizetype KxObsStation::GetHeightCount() const
{
    return std::count_if(m_record.targets.begin(), m_record.targets.end(),
                         [](const KxObsTarget& t) { return t.Has(kxObsHeight); });
}

qsizetype KxObsStation::GetAzimuthCount() const
{
    const qsizetype count = std::count_if(m_record.targets.begin(), m_record.targets.end(),
                                          [](const KxObsTarget& t) { return t.Has(kxObsDirection); });
    // A single direction only fixes the unknown orientation of its own set and says nothing about
    // the points, so it does not count.
    return count == 1 ? 0 : count;
}

bool KxObsStation::HasObsType(unsigned kind) const
{
    return std::any_of(m_record.targets.begin(), m_record.targets.end(), [kind](const KxObsTarget& t) {
        switch (kind) {
        case 3:
            return t.Has(kxObsDistance) && t.sigmaE >= kxobsstation::kMinSigma;
        case 4:
            return t.Has(kxObsDirection);
        case 6:
            return t.Has(kxObsHeight) && t.sigmaE < kxobsstation::kLevelledMark;
        case 7:
            return kxobsstation::HasNonLevelledHeight(t);
        default:
            return t.Has(kxObsZenith);
        }
    });
}

void KxObsStation::CountHeights(qsizetype& others, qsizetype& levelled) const
{
    // Targets without a height difference count as others too. The counters are added to, not
    // reset, so the caller sets their start values and can sum over several stations.
    for (const KxObsTarget& t : m_record.targets)
        ++(t.IsLevelled() ? levelled : others);
}

void KxObsStation::AssignIndices()
{
    // Without a point list every link becomes -1, which the other methods read as not linked.
    m_stationIndex = m_points ? m_points->FindPoint(m_record.name) : -1;
    for (KxObsTarget& t : m_record.targets)
        t.pointIndex = m_points ? m_points->FindPoint(t.name) : -1;
}

void KxObsStation::UpdateIndices(std::int64_t index, int mode)
{
    // Inserting at 5 turns link 5 into 6 and leaves 4; deleting 5 turns link 5 into -1 and 6 into
    // 5. An unlinked -1 stays -1 for any valid index.
    const auto update = [index, mode](std::int64_t& link) {
        if (mode >= 0 && link >= index)
            ++link;
        else if (mode < 0 && link == index)
            link = -1;
        else if (mode < 0 && link > index)
            --link;
    };
    update(m_stationIndex);
    for (KxObsTarget& t : m_record.targets)
        update(t.pointIndex);
}

bool KxObsStation::HasPoint(const QString& name, bool targetsOnly) const
{
    if (!targetsOnly && m_record.name == name)
        return true;
    return std::any_of(m_record.targets.begin(), m_record.targets.end(),
                       [&name](const KxObsTarget& t) { return t.name == name; });
}

bool KxObsStation::HasPoint(const QList<std::int64_t>& indices) const
{
    // The test for >= 0 keeps an unlinked station from matching a -1 in the list.
    if (m_stationIndex >= 0 && indices.contains(m_stationIndex))
        return true;
    return std::any_of(m_record.targets.begin(), m_record.targets.end(), [&indices](const KxObsTarget& t) {
        return t.pointIndex >= 0 && indices.contains(t.pointIndex);
    });
}

bool KxObsStation::CheckSingleAzimuth(bool ask, KxFeedback& feedback)
{
    qsizetype found = -1;
    for (qsizetype i = 0; i < m_record.targets.size(); ++i) {
        if (!m_record.targets[i].Has(kxObsDirection))
            continue;
        // A second direction makes the set usable, so nothing is asked or changed.
        if (found >= 0)
            return false;
        found = i;
    }
    if (found < 0)
        return false;
    if (ask && feedback.Ask(QStringLiteral("Station"), 21110, 1075, 0, kxobs::Text(21650), m_record.name) != 1)
        return false;
    m_sortMode = -1;
    KxObsTarget& target = m_record.targets[found];
    target.flags &= ~uint32_t(kxObsDirection);
    // removeAt ends the life of the reference `target`, so it must not be used after this.
    if (!target.Has(kxObsDistance | kxObsHeight | kxObsZenith))
        m_record.targets.removeAt(found);
    return true;
}

bool KxObsStation::AddLevelEstimates(QList<double>& estimates, bool heightTargetsOnly) const
{
    if (!m_points)
        return false;
    for (const KxObsTarget& t : m_record.targets) {
        if (t.pointIndex < 0 || (heightTargetsOnly && !t.Has(kxObsHeight)))
            continue;
        const KxPoint3D p = m_points->Position(t.pointIndex);
        // Each target gives the station height as its point's height less the height difference:
        // 101.50 with dH 1.48 gives 100.02.
        if (p.ValidZ())
            estimates.append(p.z - t.dH);
    }
    // Tells whether the list holds anything at all, including entries the caller put in before,
    // not whether this call added one.
    return !estimates.isEmpty();
}

bool KxObsStation::GetLevel(double& level)
{
    if (!m_levelValid) {
        QList<double> estimates;
        if (m_points && m_stationIndex >= 0 && m_points->Position(m_stationIndex).ValidZ())
            estimates.append(m_points->Position(m_stationIndex).z);
        // The station's own height alone makes the first call succeed. The second call, which
        // takes targets without a height difference as well, runs only when there is no estimate
        // yet. On failure `level` is left untouched and nothing is cached.
        if (!AddLevelEstimates(estimates, true) && !AddLevelEstimates(estimates, false))
            return false;
        // Plain mean with equal weights: 100.00 from the station's point and 100.02 from one
        // target give 100.01.
        m_level = std::accumulate(estimates.begin(), estimates.end(), 0.0) / double(estimates.size());
        m_levelValid = true;
    }
    level = m_level;
    return true;
}

void KxObsStation::InvalidatePos(bool position)
{
    m_rect = QRectF();
    m_level = 0;
    m_levelValid = false;
    // Rectangle and level are dropped in any case; plan position and orientation survive when the
    // caller passes false.
    if (!position)
        return;
    m_positionValid = false;
    m_orientation = kNoOrientation;
}
