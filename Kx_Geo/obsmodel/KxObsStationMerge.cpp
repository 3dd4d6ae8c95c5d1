// Merging the repeated targets of a KxObsStation: per name, groups of targets that agree within tolerances become
// one target of their means (and one zenith target); levelled height differences are never mixed with others.

#include "obsmodel/KxObsStation.h"

#include "obs/KxObsSet.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace kxobsmerge {
constexpr double kLevelledMark = -0.5;
// Given as sigma to distances whose sigmaE is a negative mark and so cannot serve as an accuracy.
constexpr double kMarkerSigma = 20;
constexpr double kHeightsTolerance = 0.001;
constexpr double kRefractionTolerance = 0.01;

// A zenith target is ruled out because its sigmaE holds the refraction coefficient, which must not
// be read as a levelling mark.
bool IsLevelled(const KxObsTarget& t)
{
    return t.sigmaE < kLevelledMark && !t.Has(kxObsZenith);
}

/// Instrument minus target height of a zenith angle: kept in E when the target has no distance.
double HeightsDifference(const KxObsTarget& t)
{
    return t.Has(kxObsDistance) ? t.ih - t.th : t.e;
}
} // namespace kxobsmerge

/// The statistics of one group of targets of a name.
struct KxObsStation::MergeGroup
{
    KxObsSet distances{5, 0};
    // The sets of angles are given the full circle of 400 gon, those of lengths and heights 0.
    KxObsSet directions{5, 400};
    KxObsSet heights{5, 0};
    KxObsSet zeniths{5, 400};
    // The negative sigmaE marks are collected apart from the distances, so that a levelled mean
    // can get its mark back.
    KxObsSet markers{5, 0};
    double heightsDifference = 0; ///< instrument minus target height of the zenith angles
    double refraction = 0;        ///< their refraction coefficient
};

// Tests every value of the target before it adds the first one. A refused target thus leaves the
// group untouched and can be tried in the next group.
bool KxObsStation::MergeTarget(const KxObsTarget& t, const MergeTolerances& tol, MergeGroup& g)
{
    const bool zenith = t.Has(kxObsZenith);
    const double heightsDifference = kxobsmerge::HeightsDifference(t);
    if (t.Has(kxObsDistance) && (t.sigmaE >= 0 || kxobsmerge::IsLevelled(t)) && !g.distances.CanAdd(t.e, tol.distance))
        return false;
    if (t.Has(kxObsDirection) && !g.directions.CanAdd(t.hz, tol.direction))
        return false;
    if (t.Has(kxObsHeight) && !zenith && !g.heights.CanAdd(t.dH, tol.height))
        return false;
    // The first zenith angle of a group has nothing to be compared with, hence the count. Later
    // ones must also agree in heights and refraction, because a mean angle has a meaning only for
    // the same geometry.
    if (zenith && (!g.zeniths.CanAdd(t.dH, tol.zenith) ||
                   (g.zeniths.GetCount() > 0 &&
                    (std::fabs(heightsDifference - g.heightsDifference) > kxobsmerge::kHeightsTolerance ||
                     std::fabs(t.sigmaE - g.refraction) > kxobsmerge::kRefractionTolerance))))
        return false;
    // The group keeps the values of the latest member, and the next one is compared with these.
    // Height differences of 1.5000, 1.5008 and 1.5016 all pass a tolerance of 0.001, although the
    // first and last differ by more.
    if (zenith) {
        g.heightsDifference = heightsDifference;
        g.refraction = t.sigmaE;
    }
    if (t.Has(kxObsDistance)) {
        if (t.sigmaE < 0)
            g.markers.Add(t.sigmaE, 1);
        g.distances.Add(t.e, t.sigmaE < 0 ? kxobsmerge::kMarkerSigma : t.sigmaE);
    }
    if (t.Has(kxObsDirection))
        g.directions.Add(t.hz, t.sigmaHz);
    // For a zenith target dH is an angle and belongs in the set of zeniths, not among the height
    // differences.
    if (t.Has(kxObsHeight) && !zenith)
        g.heights.Add(t.dH, t.sigmaDH);
    if (zenith)
        g.zeniths.Add(t.dH, t.sigmaDH);
    return true;
}

// An unmerged group is reported with its original targets, a merged one with the targets written
// for it and the sigmas of its sets.
void KxObsStation::ReportGroup(const MergeGroup& group, bool levelledPass, bool merged, const QString& remark,
                               const QList<KxObsTarget>& members, const QList<KxObsTarget>& appended,
                               QList<MergeRow>& rows)
{
    if (!merged) {
        for (const KxObsTarget& t : members)
            rows.append({t, remark});
        return;
    }
    // A single value shows no scatter, so -1 stands for a sigma that cannot be given. Distances of
    // the levelled pass always get -1, since their sigmaE is a mark.
    const auto sigmaOf = [](const KxObsSet& set) { return set.GetCount() < 2 ? -1.0 : set.GetProbableSigma(); };
    const double sigmas[4] = {levelledPass ? -1.0 : sigmaOf(group.distances), sigmaOf(group.directions),
                              sigmaOf(group.heights), sigmaOf(group.zeniths)};
    const QString shown = remark.isEmpty() ? QStringLiteral("Mittel") : remark;
    for (const KxObsTarget& t : appended)
        rows.append({t, shown, {sigmas[0], sigmas[1], sigmas[2], sigmas[3]}});
}

// Takes the indices of one name and appends the resulting targets to merged, including those left
// as they were. Returns whether any group ended with fewer targets than it had members.
bool KxObsStation::MergeName(const QList<qsizetype>& targets, const MergeTolerances& tolerances,
                             KxObsStation& merged, QList<MergeRow>* rows) const
{
    bool anyMerged = false;
    // Levelled targets get a pass of their own, so their height differences cannot enter a mean
    // with the others.
    for (const bool levelledPass : {false, true}) {
        QList<qsizetype> left;
        for (qsizetype i : targets) {
            if (kxobsmerge::IsLevelled(m_record.targets[i]) == levelledPass)
                left.append(i);
        }
        // Each round fills one group and hands the refused targets to the next. With a distance
        // tolerance of 0.01, the distances 10.001, 10.002 and 10.500 form two groups. The loop
        // ends only because an empty group accepts its first target; a test that refused it would
        // leave the list as long as before.
        for (int groupNumber = 0; !left.isEmpty(); ++groupNumber) {
            MergeGroup group;
            KxObsTarget merge;
            QList<qsizetype> rest;
            QList<KxObsTarget> memberTargets;
            qsizetype members = 0;
            for (qsizetype i : left) {
                const KxObsTarget& t = m_record.targets[i];
                if (!MergeTarget(t, tolerances, group)) {
                    rest.append(i);
                    continue;
                }
                memberTargets.append(t);
                if (members++ == 0) {
                    // The first member provides the name, the link and the heights. The value
                    // flags start cleared and are set again below for the values that have a mean.
                    merge = KxObsTarget{t.name, t.pointIndex, t.flags & kxObsHeights, 0, 0, 0, 0, 0, 0,
                                        t.ih, t.th, t.objInfo};
                } else if (t.Has(kxObsHeights)) {
                    // The last member with heights decides them, while objInfo comes from the
                    // first member that has any.
                    merge.ih = t.ih;
                    merge.th = t.th;
                    merge.flags |= kxObsHeights;
                }
                if (merge.objInfo.isEmpty())
                    merge.objInfo = t.objInfo;
            }
            left = rest;
            // Marks where the targets of this group begin in merged; both the merge test and the
            // report below count from here.
            const qsizetype before = merged.GetTargetCount();
            const bool zeniths = group.zeniths.GetCount() > 0;
            bool directionTaken = false;
            // A group of zenith angles alone needs just the zenith target further down. If it also
            // holds height differences, both targets are written, because dH can carry only one of
            // the two.
            if (!zeniths || group.heights.GetCount() > 0) {
                KxObsTarget t = merge;
                if (group.distances.GetCount() > 0) {
                    t.e = group.distances.GetMean();
                    // In the levelled pass sigmaE must stay a mark and not become an accuracy.
                    // Marks of -1 and -2 have the mean -1.5, which is cut to -1.
                    t.sigmaE = levelledPass ? std::trunc(group.markers.GetMean()) : group.distances.GetProbableSigma();
                    t.flags |= kxObsDistance | kxObsSigmas;
                }
                if (group.directions.GetCount() > 0) {
                    t.hz = group.directions.GetMean();
                    t.sigmaHz = group.directions.GetProbableSigma();
                    t.flags |= kxObsDirection | kxObsSigmas;
                    directionTaken = true;
                }
                if (group.heights.GetCount() > 0) {
                    t.dH = group.heights.GetMean();
                    t.sigmaDH = group.heights.GetProbableSigma();
                    t.flags |= kxObsHeight | kxObsSigmas;
                }
                // A target without any observed value is not written.
                if ((t.flags & kxObsValueFlags) != 0)
                    merged.m_record.targets.append(t);
            }
            if (zeniths) {
                // The zenith target carries the direction and the distance only when no target above took them,
                // so that the station holds each mean once.
                KxObsTarget t = merge;
                if (!directionTaken && group.directions.GetCount() > 0) {
                    t.hz = group.directions.GetMean();
                    t.sigmaHz = group.directions.GetProbableSigma();
                    t.flags |= kxObsDirection;
                }
                // Without a distance, E carries the instrument minus target height, just as
                // HeightsDifference reads it back. With a distance, that difference comes from ih
                // and th.
                t.e = group.heightsDifference;
                if (!directionTaken && group.distances.GetCount() > 0) {
                    t.e = group.distances.GetMean();
                    t.flags |= kxObsDistance;
                }
                // For a zenith target this field is the refraction coefficient and not the sigma
                // of the distance.
                t.sigmaE = group.refraction;
                t.dH = group.zeniths.GetMean();
                t.sigmaDH = group.zeniths.GetProbableSigma();
                t.flags |= kxObsZenith | kxObsSigmas;
                merged.m_record.targets.append(t);
            }
            // Three members that end in one target count as merged. A height difference and a
            // zenith angle that end in two targets do not, and are reported unchanged.
            const bool groupMerged = members > merged.GetTargetCount() - before;
            anyMerged = anyMerged || groupMerged;
            if (rows)
                ReportGroup(group, levelledPass, groupMerged, groupNumber == 0 ? QString() : QStringLiteral("???"),
                            memberTargets, merged.m_record.targets.mid(before), *rows);
        }
    }
    return anyMerged;
}

std::unique_ptr<KxObsStation> KxObsStation::Merge(const MergeTolerances& tolerances) const
{
    return Merge(tolerances, nullptr);
}

// Returns null when nothing could be merged, but rows is filled in that case too. The caller owns
// the new station; this one is not changed.
std::unique_ptr<KxObsStation> KxObsStation::Merge(const MergeTolerances& tolerances, QList<MergeRow>* rows) const
{
    // The copy keeps the data of the station itself, and only the targets are built anew.
    KxObsStationRecord record = m_record;
    record.targets.clear();
    auto merged = std::make_unique<KxObsStation>(m_points, record);
    merged->m_stationIndex = m_stationIndex;
    QList<qsizetype> order(m_record.targets.size());
    std::iota(order.begin(), order.end(), 0);
    // Sorting indices brings equal names together without touching the record. It must be stable:
    // the order of observation decides which member opens a group and which heights come last.
    std::stable_sort(order.begin(), order.end(),
                     [this](qsizetype a, qsizetype b) { return m_record.targets[a].name < m_record.targets[b].name; });
    bool anyMerged = false;
    for (qsizetype first = 0; first < order.size();) {
        qsizetype end = first;
        QList<qsizetype> sameName;
        while (end < order.size() && m_record.targets[order[end]].name == m_record.targets[order[first]].name)
            sameName.append(order[end++]);
        // MergeName stands first in the condition, since after an earlier success the short
        // circuit would otherwise skip the remaining names.
        anyMerged = MergeName(sameName, tolerances, *merged, rows) || anyMerged;
        first = end;
    }
    if (!anyMerged)
        return nullptr;
    return merged;
}
