// Cross sections and longitudinal profiles of the design heights of a pavement book: profiles of the project made
// from the road surface, which the caller merges into its profiles.

#include "surface/KxSurface.h"

#include "api/KxProfile.h"
#include "axis/KxAxis.h"
#include "utilities/KxArrays.h"
#include "utilities/KxFeedback.h"

namespace kxsurfacesections
{
/// The blank name of a profile point.
const QString kBlankName(16, u' ');
constexpr unsigned kPointFlags = 7;
/// Shares of the progress span: the lanes of a side, the extra offsets.
constexpr double kLaneShare = 0.3;
constexpr double kOffsetShare = 0.4;

/// The profile when it holds more than one point, else null.
std::unique_ptr<KxProfile> Kept(std::unique_ptr<KxProfile> profile)
{
    return profile->GetPointCount() > 1 ? std::move(profile) : nullptr;
}
} // namespace kxsurfacesections

// Takes the heights at surfaceStation but places the points at profileStation, so the two may
// differ. Null comes back when the axis has no elevation there, a point can't be added, Progress
// returns false or fewer than two points result; a half-built profile is released with its
// unique_ptr.
std::unique_ptr<KxProfile> KxSurface::InterpolateCrossSection(KxAxes* axes, const KxAxis& axis, double surfaceStation,
                                                              double profileStation, const KxDoubleArray& offsets,
                                                              int lanes, const tag_OBJINFO* info, double shift,
                                                              KxFeedback& feedback, double progressStart,
                                                              double progressSpan) const
{
    using namespace kxsurfacesections;
    double elevation = 0.0;
    if (axis.GetElevation(surfaceStation, &elevation) != 1) return nullptr;
    double origin = 0.0;
    // Rise of the surface at the alignment above the axis elevation. Both sides start their sums
    // from it.
    GetRise(surfaceStation, 0.0, origin, 0.0, 1, 0);
    auto profile = std::make_unique<KxProfile>(axes, axis.GetName(), KxProfile::kCrossSection, profileStation);
    const auto add = [&](double offset, double height) {
        return profile->AddPoint(kBlankName, offset, profileStation, height, info, kPointFlags) >= 0;
    };
    if (!add(0.0, elevation + origin + shift)) return nullptr;
    if (lanes)
        for (const auto* side : {&m_right, &m_left}) {
            // Starts afresh for each side, so that the left lanes don't build on the sums of the
            // right ones.
            double offset = 0.0, rise = origin;
            for (size_t k = 0; k < side->size(); ++k) {
                const KxLane& lane = *(*side)[k];
                // Widths and rises add up from the alignment outward. With elevation 100, origin
                // and shift 0, and lanes of 3.5 wide with rise -0.0875 and 1.5 wide with rise
                // -0.06, the second edge lies at 5.0 and 99.8525. No sign is applied here: the sum
                // takes the widths as GetWidth gives them.
                offset += lane.GetWidth(surfaceStation, 1, 0);
                rise += lane.GetRise(surfaceStation, 0);
                if (!add(offset, elevation + rise + shift)) return nullptr;
                if (!feedback.Progress(progressStart + kLaneShare * progressSpan * (k + 1) / side->size()))
                    return nullptr;
            }
        }
    const std::int64_t count = offsets.GetSize();
    for (std::int64_t i = 0; i < count; ++i) {
        double rise = 0.0;
        // An offset without a rise is passed over, but a point that can't be added ends the whole
        // section.
        if (GetRise(surfaceStation, offsets.GetAt(i), rise, 0.0, 1, 0) &&
            !add(offsets.GetAt(i), elevation + rise + shift))
            return nullptr;
        if (!feedback.Progress(progressStart + kOffsetShare * progressSpan * i / count)) return nullptr;
    }
    return Kept(std::move(profile));
}

std::unique_ptr<KxProfile> KxSurface::InterpolateProfile(KxAxes* axes, const KxAxis& axis,
                                                         const KxDoubleArray& stations, double offset,
                                                         const tag_OBJINFO* info, double shift, KxFeedback& feedback,
                                                         double progressStart, double progressSpan) const
{
    using namespace kxsurfacesections;
    double first = 0.0, last = 0.0;
    // Without a station range there is nothing to evaluate, so no profile is begun.
    if (!GetMinMaxStation(first, last)) return nullptr;
    auto profile = std::make_unique<KxProfile>(axes, axis.GetName(), KxProfile::kLongSection, offset);
    const std::int64_t count = stations.GetSize();
    for (std::int64_t i = 0; i < count; ++i) {
        const double station = stations.GetAt(i);
        double elevation = 0.0, rise = 0.0;
        // The order of the tests matters: AddPoint runs only once range, elevation and rise have
        // all succeeded, and only its failure returns null. For a book from 10 to 100, stations 0,
        // 20 and 40 give two points, which is just enough for Kept.
        if (station >= first && station <= last && axis.GetElevation(station, &elevation) == 1 &&
            GetRise(station, offset, rise, 0.0, 1, 0) &&
            profile->AddPoint(kBlankName, offset, station, elevation + rise + shift, info, kPointFlags) < 0)
            return nullptr;
        // Skipped stations count as progress too. Multiplying by the span first keeps the division
        // in floating point; (i + 1) / count alone would be 0 until the last station.
        if (!feedback.Progress(progressStart + progressSpan * (i + 1) / count)) return nullptr;
    }
    return Kept(std::move(profile));
}
