// KxGpsStation: merging repeated baselines of one station to the same rover into their weighted mean.

#include "gps/KxGpsStation.h"

#include "gps/KxGpsDataTexts.h"
#include "gps/KxGpsObjInfo.h"
#include "obs/KxObsSet.h"

#include <QStringList>
#include <algorithm>

namespace kxgpsmerge
{
/// Start, duration, ratio and antenna heights of `into` after `from` joined it.
void MergeExtras(KxGpsTarget& into, const KxGpsTarget& from)
{
    // The larger ratio wins whichever baseline holds it, while the antenna heights below are taken
    // over only when `into` has none.
    if ((from.flags & kxGpsRatio) && (!(into.flags & kxGpsRatio) || from.ratio > into.ratio)) {
        into.ratio = from.ratio;
        into.flags |= kxGpsRatio;
    }
    if ((from.flags & kxGpsHeights) && !(into.flags & kxGpsHeights)) {
        into.heights[0] = from.heights[0];
        into.heights[1] = from.heights[1];
        into.flags |= kxGpsHeights;
    }
    const bool intoStart = into.flags & kxGpsStart, intoDuration = into.flags & kxGpsDuration;
    const bool fromStart = from.flags & kxGpsStart, fromDuration = from.flags & kxGpsDuration;
    // The end must be taken before start can move back. Start 10.0 with duration 0.5, joined by
    // start 9.8 with duration 0.4, ends at 10.5; start becomes 9.8 and duration max(10.5, 10.2) -
    // 9.8 = 0.7, so a gap between sessions counts too.
    const double intoEnd = into.start + into.duration;
    if (fromStart && (!intoStart || from.start < into.start)) {
        into.start = from.start;
        into.flags |= kxGpsStart;
    }
    if (intoDuration && intoStart && fromStart && fromDuration)
        into.duration = std::max(intoEnd, from.start + from.duration) - into.start;
    else if (intoDuration && !intoStart && fromDuration)
        into.duration = std::max(into.duration, from.duration);
    else if (!intoDuration && fromDuration) {
        into.duration = from.duration;
        into.flags |= kxGpsDuration;
    }
}

void AddToSets(KxObsSet sets[3], const KxGpsTarget& t)
{
    for (int c = 0; c < 3; ++c)
        sets[c].Add(t.d[c], t.s[c]);
}

bool FitsSets(const KxObsSet sets[3], const KxGpsTarget& t, double tolerance)
{
    for (int c = 0; c < 3; ++c)
        if (!sets[c].CanAdd(t.d[c], tolerance)) return false;
    return true;
}
} // namespace kxgpsmerge

void KxGpsStation::ListTargets(QList<KxGpsUniteRow>& rows) const
{
    for (const KxGpsTarget& t : m_targets)
        rows.push_back(KxGpsUniteRow{GetName(), t, QString()});
}

bool KxGpsStation::Merge(double tolerance, QList<KxGpsUniteRow>* rows)
{
    if (tolerance < 0) return false;
    // The inner loop runs from the end so that removeAt does not shift the indices still to be
    // visited; of equal baselines the first stays.
    for (qsizetype i = 0; i < m_targets.size(); ++i)
        for (qsizetype j = m_targets.size() - 1; j > i; --j)
            if (IsEqualTarget(m_targets[i], m_targets[j])) m_targets.removeAt(j);
    // The run search below compares neighbours, so the baselines of one rover must be adjacent
    // first.
    SortTargets();
    if (m_targets.size() == 1) {
        if (rows) ListTargets(*rows);
        return false;
    }
    // Names are gathered first because MergeTarget removes baselines, which would invalidate i and
    // end. Rows of single baselines therefore precede those of repeated ones.
    QStringList repeated;
    for (qsizetype i = 0; i < m_targets.size();) {
        qsizetype end = i + 1;
        while (end < m_targets.size() && CompareName(m_targets[end].name, m_targets[i].name) == 0)
            ++end;
        if (end - i > 1)
            repeated.push_back(m_targets[i].name);
        else if (rows)
            rows->push_back(KxGpsUniteRow{GetName(), m_targets[i], QString()});
        i = end;
    }
    bool merged = false;
    // MergeTarget stands left of || so that it still runs for the later rovers once one has
    // merged.
    for (const QString& rover : repeated)
        merged = MergeTarget(rover, tolerance, rows) || merged;
    return merged;
}

// Each baseline of the rover in turn opens a group and absorbs later ones that fit its current
// mean; the others stay and open groups of their own. With tolerance 0.01 and equal sigmas, x
// values 0.000, 0.004 and 0.030 end as 0.002 and 0.030.
bool KxGpsStation::MergeTarget(const QString& rover, double tolerance, QList<KxGpsUniteRow>* rows)
{
    if (m_targets.size() <= 1) return false;
    bool any = false;
    for (qsizetype i = 0; i < m_targets.size(); ++i) {
        if (CompareName(m_targets[i].name, rover) != 0) continue;
        KxObsSet sets[3];
        KxGpsTarget working = m_targets[i];
        SetDefaultSigmas(working);
        kxgpsmerge::AddToSets(sets, working);
        bool merged = false;
        // After a removal j stays put, because the next baseline has moved into its place.
        for (qsizetype j = i + 1; j < m_targets.size();) {
            KxGpsTarget& other = m_targets[j];
            if (CompareName(other.name, rover) != 0 || !kxgpsmerge::FitsSets(sets, other, tolerance)) {
                ++j;
                continue;
            }
            // The sigma passed to the sets must exist before the baseline is added.
            SetDefaultSigmas(other);
            kxgpsmerge::AddToSets(sets, other);
            KxGpsObjInfo::Complete(working.objInfo, other.objInfo);
            kxgpsmerge::MergeExtras(working, other);
            for (int c = 0; c < 3; ++c) {
                working.d[c] = sets[c].GetMean();
                working.s[c] = sets[c].GetEffectiveSigma();
            }
            // Writing back only on a merge leaves a baseline without partners as it was, without
            // the default sigmas given to the working copy.
            m_targets[i] = working;
            m_targets.removeAt(j);
            merged = true;
        }
        any = any || merged;
        if (rows)
            rows->push_back(
                KxGpsUniteRow{GetName(), m_targets[i], merged ? kxgps::Text(21651) : QStringLiteral("???")});
    }
    return any;
}
