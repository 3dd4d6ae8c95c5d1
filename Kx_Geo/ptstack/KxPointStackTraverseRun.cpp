#include "ptstack/KxPointStackTraverseRun.h"

#include "api/KxDatum.h"
#include "api/KxProject.h"
#include "facade/KxGeoFacade.h"
#include "obs/KxObsPairQuery.h"
#include "points/KxPointArray.h"
#include "ptcalc/KxMultiPtMerge.h"
#include "ptstack/KxPointStackCalc.h"
#include "ptstack/KxPointStackRuns.h"
#include "traverse/KxGpsTraverse.h"
#include "traverse/KxTraverse1d.h"
#include "traverse/KxTraverse2d.h"
#include "utilities/KxArrays.h"
#include "utilities/KxFeedback.h"

#include <cmath>

namespace kxpointstacktraverserun
{
/// The value brought into [0, 400) gon.
double FullCircle(double gon)
{
    const double value = std::fmod(gon, 400.0);
    return value < 0 ? value + 400.0 : value;
}

/// The working index of the named point, -1 when it is not there.
std::int64_t IndexIn(KxPointArray& points, const QString& name)
{
    char16_t key[17] = {};
    for (qsizetype i = 0; i < name.size() && i < KxPointArray::kNameLength; ++i)
        key[i] = name[i].unicode();
    return points.GetIndex(key);
}

/// The components that the merge mode asks of a point: 3 a full position, 4 a height.
std::uint32_t Needed(unsigned mergeMode)
{
    return ((mergeMode & 3) ? KxPointArray::kPosition : 0u) | (mergeMode & KxPointArray::kHeight);
}
} // namespace kxpointstacktraverserun

KxPointStackTraverseRun::KxPointStackTraverseRun(KxPointStackCalc& calc, KxPointStackRuns& runs)
    : m_calc(calc), m_runs(runs)
{}

void KxPointStackTraverseRun::CalcTraverses()
{
    KxFeedback& feedback = m_calc.Feedback();
    m_calc.continueAnswer = 0;
    const int selected = m_calc.TickedCount();
    for (;;) {
        if (selected > 0 && !feedback.Progress(100.0 * (selected - m_calc.TickedCount()) / selected)) break;
        m_calc.UpdateMergeMode();
        const unsigned mode = m_calc.MergeMode();
        KxIntArray candidates;
        m_calc.TickedKeys(candidates);
        if (candidates.GetSize() == 0) break;
        KxUIntArray sequence;
        KxPointArray& working = m_calc.Working();
        if (m_calc.Geo().SeekTraverse(working, mode, candidates, sequence, 0) >= kMinPoints &&
            CalcTraverse(sequence, false))
            continue;
        if (m_calc.Geo().SeekTraverse(working, mode, candidates, sequence, 1) >= kMinPoints &&
            CalcTraverse(sequence, true))
            continue;
        const qsizetype row = m_calc.SelectNextPoint(&candidates);
        if (row < 0 || !m_runs.CalcOnePoint(working, m_calc.Rows()[row].name, row, true, &m_calc.continueAnswer)) break;
    }
    feedback.EndProgress();
}

bool KxPointStackTraverseRun::CalcTraverse(const KxUIntArray& sequence, bool gnss)
{
    QStringList names;
    if (sequence.GetSize() < kMinPoints || !NamesOf(sequence, names) || !EndsGiven(names)) return false;
    Arrays arrays = BuildArrays(names);
    if (gnss && !TakeBaselines(arrays)) return false;
    if (!gnss && (m_calc.MergeMode() & 3)) {
        TakePlaneLegs(arrays);
        TakeAngles(arrays);
    }
    if (!gnss && (m_calc.MergeMode() & 4)) TakeHeightLegs(arrays);
    if (Compute(arrays, gnss) < 0) return false;
    FileInnerPoints(arrays);
    return true;
}

bool KxPointStackTraverseRun::NamesOf(const KxUIntArray& sequence, QStringList& names) const
{
    for (qsizetype i = 0; i < sequence.GetSize(); ++i) {
        const qsizetype row = m_calc.RowOfKey(std::int64_t(sequence.GetAt(i)) - 1);
        if (row < 0) return false;
        names.append(m_calc.Rows()[row].name);
    }
    return true;
}

// The height search of the observations hands back its last attempt when no walk reaches a second given point; a
// line that hangs from one end only is no traverse between given points.
bool KxPointStackTraverseRun::EndsGiven(const QStringList& names) const
{
    const std::uint32_t needed = kxpointstacktraverserun::Needed(m_calc.MergeMode());
    return (m_calc.WorkingValidity(names.first()) & needed) == needed &&
           (m_calc.WorkingValidity(names.last()) & needed) == needed;
}

KxPointStackTraverseRun::Arrays KxPointStackTraverseRun::BuildArrays(const QStringList& names) const
{
    const qsizetype n = names.size();
    Arrays arrays{KxTraversePoints::Named(names), KxTraverseObs::Empty(n), QList<double>(n, 0.0), QList<double>(n, 0.0),
                  QList<double>(n, 0.0)};
    arrays.obs.flags.fill(0);
    TakeEnds(arrays);
    return arrays;
}

void KxPointStackTraverseRun::TakeEnds(Arrays& arrays) const
{
    KxPointArray& working = m_calc.Working();
    KxTraversePoints& p = arrays.points;
    for (const qsizetype i : {qsizetype(0), p.Count() - 1}) {
        const std::int64_t index = kxpointstacktraverserun::IndexIn(working, p.names[i]);
        if (index >= 0) p.given[i] = int(working.GetPoint(index, &p.east[i], &p.north[i], &p.height[i]) & 7);
    }
}

bool KxPointStackTraverseRun::TakeBaselines(Arrays& arrays) const
{
    const QStringList& names = arrays.points.names;
    for (qsizetype i = 0; i + 1 < names.size(); ++i) {
        double xyz[3] = {0, 0, 0};
        if (!m_calc.Geo().GetBaseline(names[i], names[i + 1], xyz, 0, m_calc.geoid)) return false;
        arrays.dE[i] = xyz[0], arrays.dN[i] = xyz[1], arrays.dH[i] = xyz[2];
        arrays.obs.distances[i] = xyz[0], arrays.obs.angles[i] = xyz[1], arrays.obs.heightDiffs[i] = xyz[2];
        arrays.obs.flags[i] = kTravHasDistance | kTravHasAngle | kTravHasHeightDiff;
    }
    return true;
}

void KxPointStackTraverseRun::TakePlaneLegs(Arrays& arrays) const
{
    const QStringList& names = arrays.points.names;
    for (qsizetype i = 0; i + 1 < names.size(); ++i) {
        const KxObsPairQuery::Mean d = KxObsPairQuery::WeightedMean(m_calc.Geo().GetHzDist(names[i], names[i + 1], 3));
        arrays.obs.distances[i] = d.found ? d.value : kDefaultLeg;
        if (d.found) arrays.obs.flags[i] |= kTravHasDistance;
    }
}

// Inner points: the angle from the direction to the previous point to the direction to the next one, both of one
// set-up. The ends: the oriented bearing of the first leg at the first point, and at the last point the angle from
// the last leg back to north, so that both end orientations are 0 (grid north).
void KxPointStackTraverseRun::TakeAngles(Arrays& arrays) const
{
    using kxpointstacktraverserun::FullCircle;
    const QStringList& names = arrays.points.names;
    const qsizetype last = names.size() - 1;
    const KxGeoFacade& geo = m_calc.Geo();
    for (qsizetype i = 1; i < last; ++i) {
        const auto directions = geo.GetAzimuths(names[i], QStringList{names[i - 1], names[i + 1]});
        if (!directions || directions->size() < 2) continue;
        arrays.obs.angles[i] = FullCircle(directions->at(1).value - directions->at(0).value);
        arrays.obs.flags[i] |= kTravHasAngle;
    }
    if (const auto first = geo.GetBearing(names[0], names[1])) {
        arrays.obs.angles[0] = FullCircle(first->value);
        arrays.obs.flags[0] |= kTravHasAngle;
    }
    if (const auto end = geo.GetBearing(names[last], names[last - 1])) {
        arrays.obs.angles[last] = FullCircle(400.0 - end->value);
        arrays.obs.flags[last] |= kTravHasAngle;
    }
}

// A leg's length for the height traverse: the horizontal distance, else the levelling sight length, else the default.
// The method follows the last leg that had a length: quadratic after a measured distance, linear after a sight length.
void KxPointStackTraverseRun::TakeHeightLegs(Arrays& arrays) const
{
    const QStringList& names = arrays.points.names;
    const KxGeoFacade& geo = m_calc.Geo();
    for (qsizetype i = 0; i + 1 < names.size(); ++i) {
        const KxObsPairQuery::Mean rise = KxObsPairQuery::WeightedMean(geo.GetHeight(names[i], names[i + 1], 3));
        if (rise.found) {
            arrays.obs.heightDiffs[i] = rise.value;
            arrays.obs.flags[i] |= kTravHasHeightDiff;
        }
        const KxObsPairQuery::Mean d = KxObsPairQuery::WeightedMean(geo.GetHzDist(names[i], names[i + 1], 3));
        if (d.found) {
            arrays.obs.distances[i] = d.value;
            arrays.heightMethod = kTravHeightQuadratic;
            continue;
        }
        const KxObsPairQuery::Mean rough = geo.GetRoughDist(names[i], names[i + 1]);
        arrays.obs.distances[i] = rough.found ? rough.value : kDefaultLeg;
        if (rough.found) arrays.heightMethod = kTravHeightLinear;
    }
}

// With reduce the plane and the spatial traverse are computed twice: unreduced for the mid-points of the legs, then
// with the reduced lengths. The plane traverse lists only its second pass, the spatial one both.
int KxPointStackTraverseRun::Compute(Arrays& arrays, bool gnss) const
{
    KxReports* reports = m_calc.Reports();
    double misclosures[7] = {0, 0, 0, 0, 0, 0, 0};
    const unsigned mode = m_calc.MergeMode();
    if (gnss)
        return CalcGpsTraverse(arrays.points, arrays.dE, arrays.dN, arrays.dH, mode, m_calc.Feedback(), misclosures,
                               nullptr, reports);
    if (mode == 4) {
        KxHeightClosure closure;
        return CalcTraverse1d(arrays.points, arrays.obs, arrays.heightMethod, &closure, reports, m_calc.Settings());
    }
    const bool spatial = mode == 7;
    auto pass = [&](KxReports* list) {
        double orientations[2] = {0, 0};
        KxPersistence* settings = m_calc.Settings();
        return spatial ? CalcTraverse3d(arrays.points, arrays.obs, orientations, 0, kTravHeightQuadratic, misclosures,
                                        list, settings)
                       : CalcTraverse2d(arrays.points, arrays.obs, orientations, 0, misclosures, list, settings);
    };
    if (m_calc.reduce && pass(spatial ? reports : nullptr) >= 0) ReduceTraverseDistances(arrays.points, arrays.obs);
    return pass(reports);
}

void KxPointStackTraverseRun::ReduceTraverseDistances(const KxTraversePoints& points, KxTraverseObs& obs) const
{
    KxDatum* datum = m_calc.Project().GetDatum();
    if (!datum || !datum->CanReduce()) return;
    const qsizetype last = points.Count() - 1;
    double sum = 0;
    int heights = 0;
    for (const qsizetype i : {qsizetype(0), last}) {
        if (points.given[i] & kTravGivenHeight) sum += points.height[i], ++heights;
    }
    const double height = heights ? sum / heights : datum->GetSiteLevel();
    for (qsizetype i = 0; i < last; ++i) {
        if (!(obs.flags[i] & kTravHasDistance)) continue;
        const double mid[3] = {(points.east[i] + points.east[i + 1]) / 2, (points.north[i] + points.north[i + 1]) / 2,
                               height};
        obs.distances[i] = datum->ReduceDist(mid, obs.distances[i], 0, 1);
    }
}

void KxPointStackTraverseRun::FileInnerPoints(const Arrays& arrays) const
{
    const KxTraversePoints& p = arrays.points;
    const unsigned mode = m_calc.MergeMode();
    for (qsizetype i = 1; i + 1 < p.Count(); ++i)
        m_calc.FileResult(p.names[i], p.east[i], p.north[i], p.height[i], mode, KxMultiPtMerge::kAdjusted, true);
}
