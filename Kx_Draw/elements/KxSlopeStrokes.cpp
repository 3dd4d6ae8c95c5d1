// KxSlopeStrokes: strokes, phase choice and the slope record.

#include "elements/KxSlopeStrokes.h"

#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "sheet/KxSlopeElements.h"
#include "sheet/KxSlopeHatching.h"
#include "utilities/KxArrays.h"

#include <algorithm>
#include <cstring>

namespace kxslopestrokes
{
// Hatches the area between two slope edges and packs the result into a slope record. Compute runs
// the hatching for one phase; FindBestPhase calls it for each candidate and keeps the most
// productive. MakeSlope does not hatch for that phase itself: it takes the points Compute returned
// and should get the same parameters, since it stores their spacing and ratio beside them.
constexpr double kMmPerCm = 10.0;
constexpr double kPhaseStep = 0.05;
} // namespace kxslopestrokes

std::vector<double> KxSlopeStrokes::PhaseOrder()
{
    std::vector<double> phases;
    // Multiplying an integer avoids the rounding error that repeated adding of 0.05 would build
    // up. The order matters because FindBestPhase settles ties in favour of the earlier phase.
    for (int i = 10; i >= 1; --i)
        phases.push_back(i * kxslopestrokes::kPhaseStep);
    for (int i = 11; i <= 19; ++i)
        phases.push_back(i * kxslopestrokes::kPhaseStep);
    return phases;
}

KxSlopeStrokes::Points KxSlopeStrokes::Compute(const tagDRAWDESC* upper, const tagDRAWDESC* lower, const Params& params,
                                               double phase, KxFeedback& feedback)
{
    using namespace kxslopestrokes;
    Points points;
    // The fixed spacing is tested even in dynamic mode: 0.05 mm becomes 0.005 and yields no
    // points, whatever minSpacing says.
    if (!upper || !lower || params.spacing / kMmPerCm < kSmallestSpacing) return points;
    KxSlopeElements::EdgeArrays edges(upper, lower);
    KxDoubleArray xs;
    KxDoubleArray ys;
    KxDoubleArray zs;
    // A spacing of 0 is passed for dynamic mode, leaving minSpacing as the distance given to the
    // hatching.
    const double spacing = params.dynamic ? 0.0 : params.spacing / kMmPerCm;
    KxSlopeHatching::HatchSlope(edges.x.data(), edges.y.data(), edges.z.data(), edges.Capacity(), edges.n1, edges.n2,
                                spacing, &xs, &ys, &zs, params.ratio, params.minSpacing / kMmPerCm, phase,
                                params.higherFirst ? 1 : 0, feedback);
    // Points are taken in pairs, so an unpaired last one is dropped: five give four. MakeSlope
    // relies on this when it halves the count.
    for (std::int64_t i = 0; i + 1 < xs.GetSize(); i += 2)
        for (std::int64_t j = i; j < i + 2; ++j) {
            points.x.push_back(xs[j]);
            points.y.push_back(ys[j]);
            points.z.push_back(zs[j]);
        }
    return points;
}

double KxSlopeStrokes::FindBestPhase(const tagDRAWDESC* upper, const tagDRAWDESC* lower, const Params& params,
                                     KxFeedback& feedback)
{
    double best = 0.5;
    std::int64_t most = 0;
    for (double phase : PhaseOrder()) {
        const std::int64_t count = Compute(upper, lower, params, phase, feedback).Count();
        // Only a strictly larger count replaces the best phase. As the count starts at 0, phases
        // without strokes leave 0.5 in place.
        if (count <= most) continue;
        most = count;
        best = phase;
    }
    return best;
}

double KxSlopeStrokes::StoredSpacing(const Params& params)
{
    // The sign records the mode: dynamic with a minimum of 1 stores -1, fixed with 2 stores 2.
    return params.dynamic ? -params.minSpacing : params.spacing;
}

tagDRAWDESC* KxSlopeStrokes::MakeSlope(const tagDRAWDESC* upper, const tagDRAWDESC* lower, const Params& params,
                                       const Points& strokes, double lineFactor, bool edgesVisible, std::uint32_t pen,
                                       KxLineType* lineType)
{
    using namespace KxDrawDesc;
    // This record supplies the header and the edge slots. Its spacing of 1.0 is temporary and is
    // overwritten in slot 1 below.
    tagDRAWDESC* bare =
        KxDrawBase::CreateSlope(upper, lower, 1.0, params.ratio, edgesVisible ? 1 : 0, pen, lineType, lineFactor);
    if (!bare) return nullptr;
    const auto ih = static_cast<std::int64_t>(Slots(bare)[kSlopeIHSlot]);
    const std::int64_t count = strokes.Count() / 2;
    // The size covers the slots before ih, one for the count and six per stroke, at 8 bytes each.
    // With ih = 20 and 3 strokes that is 39 slots or 312 bytes after the header.
    tagDRAWDESC* slope = KxDrawBase::AllocRecord(kHeaderSize + std::size_t(8 * (ih + 1 + 6 * count)));
    if (!slope) {
        KxDrawBase::FreeElement(bare);
        return nullptr;
    }
    std::memcpy(static_cast<void*>(slope), bare, kHeaderSize);
    std::memcpy(Slots(slope), Slots(bare), std::size_t(8 * ih));
    KxDrawBase::FreeElement(bare);
    // The copied header brings the links of the freed record with it; the new element must start
    // unlinked.
    slope->pNext = slope->pPrev = nullptr;
    double* d = Slots(slope);
    d[1] = StoredSpacing(params);
    d[ih] = static_cast<double>(count);
    // The loop runs over points, not strokes: point 3, the end of the second stroke, fills slots
    // ih + 10 to ih + 12, which matches the layout KxSlopeExtraction::Strokes reads.
    for (std::int64_t i = 0; i < 2 * count; ++i) {
        d[ih + 1 + 3 * i] = strokes.x[std::size_t(i)];
        d[ih + 2 + 3 * i] = strokes.y[std::size_t(i)];
        d[ih + 3 + 3 * i] = strokes.z[std::size_t(i)];
    }
    return slope;
}
