// The height stage of the point stack engine: one candidate height per height difference, zenith angle and GNSS
// height component, pooled; the largest pool's weighted mean is the height.

#include "ptstack/PtStack.h"

#include "obs/KxObsTable.h"
#include "obsmodel/KxPools.h"
#include "ptstack/PtStackObs.h"

#include <cmath>

namespace
{
// Derives the height of a new point from known points with a height. Each source turns its active
// observations into absolute candidate heights and adds them to one shared KxPools, from which
// PtStack::CalcHeight takes pool 0. Zenith angles also need the plan position, so result.x1 and
// result.y1 must be filled before CalcHeight is called.
void StackHeightFromDifferences(KxPointArray& points, const KxObsTable& table, int kind, double weight, KxPools& pools)
{
    const qsizetype start = table.GetStartOf(kind);
    const qsizetype end = start + table.GetCountOf(kind);
    for (qsizetype k = start; k < end; ++k) {
        const KxNetObs& o = table.GetObs(k);
        const PtStackObs::Known p = PtStackObs::Point(points, PtStackObs::KnownEnd(o));
        if (!PtStackObs::IsActive(o) || !p.HasHeight())
            continue;
        // The observed difference runs from `from` to `to`. With a known height of 100 and a value
        // of 2.5, the new point is at 102.5 if the known point is the from end and at 97.5 if it
        // is the to end.
        const double h = p.z + PtStackObs::Sign(o) * o.value;
        pools.Add(&h, weight);
    }
}

void StackHeightFromZenithAngles(KxPointArray& points, const KxObsTable& table, const PTSTACKPOS& result, KxPools& pools)
{
    const qsizetype start = table.GetStartOf(kxNetZenith);
    const qsizetype end = start + table.GetCountOf(kxNetZenith);
    for (qsizetype k = start; k < end; ++k) {
        const KxNetObs& o = table.GetObs(k);
        const PtStackObs::Known p = PtStackObs::Point(points, PtStackObs::KnownEnd(o));
        if (!PtStackObs::IsActive(o) || !p.HasPosition() || !p.HasHeight())
            continue;
        const double tangent = std::tan(o.value / kRhoGon);
        // A vertical sight would divide by zero below and gives no height.
        if (tangent == 0)
            continue;
        const double d = std::hypot(result.x1 - p.x, result.y1 - p.y);
        // At 50 gon the tangent is 1, so a known from end at height 100 and a distance of 30 m
        // give 130. Beyond 100 gon the tangent is negative and the sight goes downwards.
        const double h = p.z + PtStackObs::Sign(o) * d / tangent;
        pools.Add(&h, 0.01);
    }
}

void StackHeightFromBaselines(KxPointArray& points, const KxObsTable& table, unsigned mask, KxPools& pools)
{
    int first = 0;
    int last = 0;
    PtStack::GetComponentRange(first, last, mask);
    int component = first;
    const qsizetype start = table.GetStartOf(kxNetBaseline);
    const qsizetype end = start + table.GetCountOf(kxNetBaseline);
    for (qsizetype k = start; k < end; ++k) {
        const KxNetObs& o = table.GetObs(k);
        const int c = component;
        // Advances before any record is skipped. Component numbers are not stored but follow from
        // the position in the block, so a skipped record must still be counted or later ones would
        // be taken for the wrong component.
        component = component == last ? first : component + 1;
        const PtStackObs::Known p = PtStackObs::Point(points, PtStackObs::KnownEnd(o));
        if (c != 3 || !PtStackObs::IsActive(o) || !p.HasHeight())
            continue;
        const double h = p.z + PtStackObs::Sign(o) * o.value;
        pools.Add(&h, 0.01);
    }
}
} // namespace

int PtStack::CalcHeight(const QString& /*name*/, KxPointArray& points, const KxObsTable& table, PTSTACKPOS& result,
                        unsigned mask, double* heightSigma, const double* tolerances)
{
    result.z1 = 0;
    result.z2 = 0;
    KxPools pools(1, 10, 10);
    const double tolerance = PtStackObs::HeightTolerance(tolerances);
    pools.SetTolerances(&tolerance);
    StackHeightFromDifferences(points, table, kxNetLevelled, 0.001, pools);
    StackHeightFromDifferences(points, table, kxNetHeight, 0.01, pools);
    if (mask & 4)
        StackHeightFromZenithAngles(points, table, result, pools);
    StackHeightFromBaselines(points, table, mask, pools);
    // Without a candidate both heights stay 0 and heightSigma is not written, so the caller has to
    // look at the return value.
    if (pools.GetPoolCount() == 0)
        return 0;
    double mean = 0;
    pools.GetPoolMean(&mean, 0);
    result.z1 = mean;
    // Both solutions get the same height, although the zenith angles were evaluated with the first
    // position only.
    result.z2 = mean;
    if (heightSigma)
        pools.GetPoolSigmas(heightSigma, 0);
    return 1;
}
