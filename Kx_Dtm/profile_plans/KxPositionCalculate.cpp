// KxPosition: the volume of a position along the axis - the areas between its bounding lines at every station,
// summed by mean areas with the curvature factor of their centroids, closed and opened by the calculation limits.

#include "profile_plans/KxPosition.h"

#include "api/KxProfile.h"
#include "app/KxReports.h"
#include "axis/KxAxis.h"
#include "platform/KxResourceRegistry.h"
#include "profile_plans/KxEllingGeometry.h"
#include "profile_plans/KxEllingIntegration.h"
#include "utilities/KxFeedback.h"

#include <QTextStream>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace kxpositioncalculate
{
constexpr int kWarning = 2;
// Marks that no station has been reached yet. It lies beyond any limit, so the closing step at the
// end of Calculate finds no limit behind it and adds nothing.
constexpr double kNoStation = 1e100;
// Stations closer than this count as one. A limit whose begin and end differ by no more is a
// single cut, not a range.
constexpr double kSameStation = 1e-4;
// The curvature factor may jump at a station, so it is taken this far before and this far after
// it, never at the station itself.
constexpr double kFactorStep = KxEllingIntegration::kFactorStep;
constexpr unsigned kWarningsPicture = 1090;
// The answer that opens the error report: the second button, "&Zeigen", in kVolumeWarningsText.
constexpr std::int64_t kShowButton = 2;

/// Sorts the line by ascending offset (points of equal offset keep their order); false when it was not sorted.
bool SortByOffset(KxStationAreas::Line& line)
{
    // A line already in order is left untouched, and the caller uses the result to choose the
    // quicker extension.
    if (std::is_sorted(line.x.begin(), line.x.end())) return true;
    std::vector<std::size_t> order(line.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Indices are sorted instead of points, so that x and y move together. Offsets 3, 1, 1 with
    // heights a, b, c give the order 1, 2, 0 and so 1, 1, 3 with b, c, a.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return line.x[a] < line.x[b]; });
    KxStationAreas::Line sorted;
    for (const std::size_t k : order) {
        sorted.x.push_back(line.x[k]);
        sorted.y.push_back(line.y[k]);
    }
    line = std::move(sorted);
    return false;
}

/// Asks the processor for the memory of later stations while the current one is computed, so that it is at hand
/// when they come: the list of cross sections three stations ahead, the cross sections themselves two ahead and
/// what is left of the records noted before now; the point records of the next station are noted in ahead, to be
/// asked for while this station's records are read (all at once they would hold up the work until the first have
/// come).
void Prefetch(const std::vector<KxPosition::CalcStation>& stations, std::size_t k,
              std::pair<const char*, const char*>& ahead)
{
    constexpr std::size_t kLine = 64;
    constexpr std::size_t kAhead = 1;
    // One request per 64 bytes: a block of 150 bytes is asked for at offsets 0, 64 and 128. These
    // are hints to the processor and change no result.
    const auto lines = [](const void* at, std::size_t bytes) {
        const char* begin = static_cast<const char*>(at);
        for (std::size_t offset = 0; offset < bytes; offset += kLine) __builtin_prefetch(begin + offset);
    };
    if (k + kAhead + 2 < stations.size())
        lines(stations[k + kAhead + 2].sections.data(),
              stations[k + kAhead + 2].sections.size() * sizeof(KxPosition::CalcSection));
    if (k + kAhead + 1 < stations.size())
        for (const KxPosition::CalcSection& section : stations[k + kAhead + 1].sections)
            if (section.profile) lines(section.profile, sizeof(KxProfile));
    // GetHorizonPoints is given the same pair as room.ahead while it reads the current station, so
    // this covers what is left of it. The pair is emptied next, because its addresses belong to a
    // station whose turn has now come.
    if (ahead.first < ahead.second) lines(ahead.first, static_cast<std::size_t>(ahead.second - ahead.first));
    ahead = {};
    if (k + kAhead >= stations.size()) return;
    for (const KxPosition::CalcSection& section : stations[k + kAhead].sections) {
        if (!section.profile) continue;
        const std::int64_t count = section.profile->GetPointCount();
        // A profile without points has no record 0 whose address could be taken.
        if (count == 0) continue;
        const char* from = reinterpret_cast<const char*>(&section.profile->GetPoint(0));
        const std::size_t bytes = static_cast<std::size_t>(count) * sizeof(PTPROF);
        // The pair holds one block, that of the first cross section with points. The records of
        // the station's further cross sections are asked for at once.
        if (ahead.first == nullptr)
            ahead = {from, from + bytes};
        else
            lines(from, bytes);
    }
}

/// The mean volume between two stations: the areas' mean times the distance times the mean of both factors.
double MeanVolume(double area, double previousArea, double distance, double factor, double previousFactor)
{
    // Areas 12 and 8 at a distance of 5 with factors 1.0 and 1.1 give 10 * 5 * 1.05 = 52.5. An
    // area of 0 at one end gives the wedge that opens or closes the volume, and a distance of 0
    // gives no volume.
    return (area + previousArea) * 0.5 * distance * (factor + previousFactor) * 0.5;
}
} // namespace kxpositioncalculate

KXW_REGISTER_RESOURCES(KxPositionCalculate)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    // The placeholders are filled in the order of the arguments where the text is used, here name
    // and station, so a changed text must keep their order and types.
    r.AddString(module, KxPosition::kMissingDataText,
                QStringLiteral("Position %s: In Station %.3f fehlen Daten zum oberen oder unteren Horizont. Die "
                               "Station kann nicht berechnet werden."));
    r.AddString(module, KxPosition::kRadiusText,
                QStringLiteral("Bei Station %.3f beträgt der Achsradius nur %.3f m. Die Fläche liegt außerhalb des "
                               "erlaubten Bereiches."));
    r.AddString(module, KxPosition::kSideLettersText, QStringLiteral("ORUL"));
    r.AddString(module, KxPosition::kVolumeWarningsText,
                QStringLiteral("Bei der Volumenberechnung von Position %s wurden %Id Warnungen ausgegeben."
                               "|&Weiter|&Zeigen"));
}

/// The state of one computation from station to station.
struct KxPosition::CalcRun
{
    // Where the next distance starts: the last computed station, a limit, or a station outside all
    // intervals.
    double previousStation = kxpositioncalculate::kNoStation;
    // 0 means that the volume is closed and opens again with the next computed station.
    double previousArea = 0.0;
    // The limits have no cross section of their own, so their factors use this centroid of the
    // last computed station.
    KxPoint previousCentroid{0.0, 0.0};
    // The factor just after previousStation, which is the starting end of the next piece of
    // volume.
    double previousFactor = 1.0;
    std::int64_t previousInterval = -1;
    // The station of previousSet. It differs from previousStation when a limit was used in between
    // or the station could not be computed.
    double previousSetStation = kxpositioncalculate::kNoStation;
    const CalcStation* previousSet = nullptr;
    std::int64_t computed = 0;
    // Index of the last limit used, -1 before the first. Limits up to it are not looked at again
    // by UseLimitsBefore.
    std::int64_t lastLimit = -1;
};

bool KxPosition::BuildBounds(const CalcStation& station, KxStationAreas::Bounds& bounds,
                             std::array<double, 2>& autoOffsets) const
{
    // For a single station, without buffers kept from one call to the next.
    KxStationAreas::Room room;
    return BuildBounds(station, bounds, autoOffsets, room);
}

// Fills the four bounding lines from the sides in m_current, so these must already belong to the
// wanted interval. The result is false when the upper or lower horizon has no cross section or no
// points; the bounds are then not fit for use.
bool KxPosition::BuildBounds(const CalcStation& station, KxStationAreas::Bounds& bounds,
                             std::array<double, 2>& autoOffsets, KxStationAreas::Room& room) const
{
    using namespace kxpositioncalculate;
    // Each horizon's cross section: the last of the station that belongs to its entry's project.
    std::array<const KxProfile*, kSides> sections{};
    std::array<int, kSides> codes{};
    for (int side = 0; side < kSides; ++side) {
        const int index = m_current[static_cast<std::size_t>(side)];
        // Unbounded and automatic sides have no entry in m_horizons and keep a null cross section.
        if (index < 0 || index >= static_cast<int>(m_horizons.size())) continue;
        const KxVolHorizon& entry = m_horizons[static_cast<std::size_t>(index)];
        codes[static_cast<std::size_t>(side)] = entry.code;
        for (const CalcSection& section : station.sections)
            if (section.profiles == entry.profiles) sections[static_cast<std::size_t>(side)] = section.profile;
    }
    if (!sections[kUpper] || !sections[kLower]) return false;
    // This order must follow the side constants, because the array is indexed by side below.
    std::array<KxStationAreas::Line*, kSides> lines{&bounds.upper, &bounds.right, &bounds.lower, &bounds.left};
    // The bounds are used again for the next station, so the lines of the last one must go before
    // new points are added.
    for (KxStationAreas::Line* line : lines) {
        line->x.clear();
        line->y.clear();
    }
    // The points of each horizon, taken from its cross section once, and the horizon lines of the sides bounded
    // by one; the horizons of one cross section in one pass.
    std::array<KxStationAreas::Line, kSides>& points = room.points;
    std::array<bool, kSides> sorted{};
    std::array<bool, kSides> taken{};
    for (int side = 0; side < kSides; ++side) {
        const std::size_t s = static_cast<std::size_t>(side);
        const bool wanted = m_current[s] >= 0 || side == kUpper || side == kLower;
        if (!wanted || taken[s] || !sections[s]) continue;
        std::array<int, kSides> sameCodes{};
        std::array<KxStationAreas::Line*, kSides> samePoints{};
        std::array<KxStationAreas::Line*, kSides> sameLines{};
        std::array<int, kSides> sameSides{};
        std::array<bool, kSides> sameSorted{};
        std::array<std::size_t, kSides> sameSide{};
        std::size_t same = 0;
        // Collects the sides that read the same cross section. If upper and lower share one, both
        // are gathered at the first of them and marked as taken, so the records are read once and
        // the later side is skipped.
        for (std::size_t t = s; t < kSides; ++t) {
            const bool alsoWanted =
                m_current[t] >= 0 || t == static_cast<std::size_t>(kUpper) || t == static_cast<std::size_t>(kLower);
            if (!alsoWanted || taken[t] || sections[t] != sections[s]) continue;
            taken[t] = true;
            sameCodes[same] = codes[t];
            samePoints[same] = &points[t];
            sameLines[same] = m_current[t] >= 0 ? lines[t] : nullptr;
            // The area functions count the sides from 1, the arrays here from 0.
            sameSides[same] = static_cast<int>(t) + 1;
            // The gathered arrays are packed, so the side of each entry is kept to bring its
            // sorted flag back to the right place.
            sameSide[same++] = t;
        }
        KxStationAreas::GetHorizonPoints(*sections[s], sameCodes.data(), samePoints.data(), sameLines.data(),
                                         sameSides.data(), sameSorted.data(), same, &room.ahead);
        for (std::size_t i = 0; i < same; ++i) sorted[sameSide[i]] = sameSorted[i];
    }
    // An automatic side is built from the points of the upper and lower horizons, so this has to
    // follow the loop that reads them.
    for (int side = 0; side < kSides; ++side) {
        const std::size_t s = static_cast<std::size_t>(side);
        if (m_current[s] == kAutoVertical)
            KxStationAreas::BuildAutoVertical(points[kUpper], sorted[kUpper], points[kLower], sorted[kLower], side + 1,
                                              *lines[s]);
    }
    if (bounds.upper.size() == 0 || bounds.lower.size() == 0) return false;
    // Taken before sorting and extending, which can change the first point. A side without a line
    // gives 0.0, and the side flags of the record tell this from a real offset of 0.
    autoOffsets = {bounds.left.size() > 0 ? bounds.left.x[0] : 0.0, bounds.right.size() > 0 ? bounds.right.x[0] : 0.0};
    bounds.leftAutomatic = m_current[kLeft] == kAutoVertical;
    const bool rightAutomatic = m_current[kRight] == kAutoVertical;
    for (int side = 0; side < kSides; ++side) {
        const std::size_t s = static_cast<std::size_t>(side);
        if (lines[s]->size() == 0) continue;
        // A horizon line in its own order keeps its points 0.001 m apart, so that the extension drops none.
        const bool spaced = SortByOffset(*lines[s]) && m_current[s] >= 0;
        if (spaced)
            KxStationAreas::ExtendSpacedHorizon(*lines[s], m_currentExtensions[s], side + 1, bounds.leftAutomatic,
                                                rightAutomatic);
        else
            KxStationAreas::ExtendHorizon(*lines[s], m_currentExtensions[s], side + 1, bounds.leftAutomatic,
                                          rightAutomatic);
    }
    bounds.upperExtension = m_currentExtensions[kUpper];
    bounds.rightExtension = m_currentExtensions[kRight];
    bounds.lowerExtension = m_currentExtensions[kLower];
    bounds.leftExtension = m_currentExtensions[kLeft];
    return true;
}

// Gives 1 when the run came to its end or there was too little to compute, and 0 when the progress
// callback stopped it. m_volume then holds the sum up to that station.
int KxPosition::Calculate(const std::vector<CalcStation>& stations, const CalcOptions& options)
{
    using namespace kxpositioncalculate;
    m_volume = 0.0;
    // A limit counts as two, a station as one. One station alone encloses no volume (1 < 2), while
    // one station with one limit does go on (1 + 2 = 3).
    if (stations.size() + 2 * m_limits.size() < 2) return 1;
    m_records068.clear();
    ListHead(options);
    if (options.reports) options.reports->StartSumReport();
    const KxEllingIntegration factors(options.axis, options.reports);
    CalcRun run;
    StationWork work;
    bool cancelled = false;
    for (std::size_t k = 0; k < stations.size() && !cancelled; ++k) {
        Prefetch(stations, k, work.room.ahead);
        const CalcStation& station = stations[k];
        // Each call uses up one limit, so several limits between two stations are worked off in
        // order before the station is computed.
        while (UseLimitsBefore(station.station, options, factors, run)) {
        }
        const double at = options.meanStation ? station.meanStation : station.station;
        // The skipped station also leaves previousSet and previousStation alone, so the next one
        // is measured from the end of the range.
        if (InsideUsedRange(at, options)) continue;
        const std::int64_t interval = FindInterval(at);
        if (interval < 0) {
            // Outside all intervals the area is 0. If station 10 lies outside and station 20 has
            // an area of 6, the volume there opens over these 10 as a wedge of 30, given factors
            // of 1 and something computed before.
            run.previousArea = 0.0;
            run.previousStation = at;
        } else {
            // The previous station is repeated when it also lies in the new interval and is still
            // where the volume stands. After a limit or a failed station, previousStation and
            // previousSetStation differ and nothing is repeated.
            const bool switched = run.previousSet && interval != run.previousInterval &&
                                  IsInInterval(interval, run.previousStation) &&
                                  std::fabs(run.previousStation - run.previousSetStation) < kSameStation;
            if (switched) {
                // The previous station once more with this interval's sides (distance 0); the volume goes on
                // from its first area.
                CalcRun again = run;
                // The copy takes the changes of state and is dropped, while the list line and the
                // stored record with the new sides remain.
                ComputeStation(*run.previousSet, run.previousStation, options, factors, again, work);
            }
            // A station that fails leaves the run as it was. If 20 fails between 10 and 30, the
            // volume at 30 is taken over the whole distance of 20 from the area at 10.
            if (ComputeStation(station, at, options, factors, run, work)) run.previousInterval = interval;
        }
        run.previousSet = &station;
        run.previousSetStation = at;
        if (options.progress && !options.progress(100.0 * static_cast<double>(k + 1) / static_cast<double>(stations.size())))
            cancelled = true;
    }
    if (!cancelled) {
        // After the last station, the first usable limit still open closes the volume, if it lies
        // beyond that station. Later limits have no area before them, hence the break.
        for (std::int64_t i = run.lastLimit + 1; i < GetLimitCount(); ++i) {
            const Limit& limit = m_limits[static_cast<std::size_t>(i)];
            if (!limit.active[0] || (limit.kind == kZeroProfile && !options.zeroProfiles)) continue;
            if (limit.begin > run.previousStation) {
                Limit closing = limit;
                // The copy is cut to a single station, so that CloseAtLimit does not open the
                // volume again at the end of a range. The stored limit keeps its end.
                closing.end = limit.begin;
                CloseAtLimit(closing, options, factors, run);
            }
            break;
        }
    }
    FinishCalculation(options);
    return cancelled ? 0 : 1;
}

bool KxPosition::InsideUsedRange(double station, const CalcOptions& options) const
{
    using namespace kxpositioncalculate;
    // A station within a range adds nothing: the range closes the volume at its begin and opens it at its end.
    return std::any_of(m_limits.begin(), m_limits.end(), [&](const Limit& limit) {
        // With a range from 100 to 120, station 110 is skipped, while 100 and 120 are computed:
        // they give the area where the volume closes and where it opens again.
        return limit.active[0] && (limit.kind != kZeroProfile || options.zeroProfiles) &&
               limit.end - limit.begin > kSameStation && station > limit.begin + kSameStation &&
               station < limit.end - kSameStation;
    });
}

bool KxPosition::UseLimitsBefore(double station, const CalcOptions& options, const KxEllingIntegration& factors,
                                 CalcRun& run)
{
    // Relies on limits in ascending order of begin, as the search ends at the first usable one not
    // before the station.
    for (std::int64_t i = run.lastLimit + 1; i < GetLimitCount(); ++i) {
        const Limit& limit = m_limits[static_cast<std::size_t>(i)];
        if (!limit.active[0] || (limit.kind == kZeroProfile && !options.zeroProfiles)) continue;
        // A limit exactly at the station waits for the next call, so the area of that station is
        // computed first and closing there adds a distance of 0.
        if (limit.begin >= station) return false;
        run.lastLimit = i;
        CloseAtLimit(limit, options, factors, run);
        return true;
    }
    return false;
}

void KxPosition::CloseAtLimit(const Limit& limit, const CalcOptions& options, const KxEllingIntegration& factors,
                              CalcRun& run)
{
    using namespace kxpositioncalculate;
    const auto close = [&](double at) {
        const double before = factors.Factor(at - kFactorStep, run.previousCentroid.x);
        // The area falls to 0 at the limit: an area of 8 at station 40 with a limit at 43 and
        // factors of 1 adds 8 * 0.5 * 3 = 12.
        if (run.previousArea != 0.0)
            m_volume += MeanVolume(0.0, run.previousArea, at - run.previousStation, before, run.previousFactor);
        const double after = factors.Factor(at + kFactorStep, run.previousCentroid.x);
        run.previousFactor = after;
        // Before the first computed station previousStation may still be kNoStation, so the listed
        // distance is set to 0.
        ListLimit(options, limit, at, run.computed == 0 ? 0.0 : at - run.previousStation, before, after);
    };
    close(limit.begin);
    if (options.store068) AddRecord068(limit.begin, limit.end, 0, m_current, 0.0, 0.0);
    if (limit.end - limit.begin > kSameStation) {
        // Within the range there is no area, so the second call adds no volume. It lists the
        // length of the range and leaves the factor just after its end.
        run.previousArea = 0.0;
        run.previousStation = limit.begin;
        close(limit.end);
    }
    run.previousStation = limit.end - limit.begin > kSameStation ? limit.end : limit.begin;
    run.previousArea = 0.0;
}

// Adds the piece of volume between the previous station and this one and moves the run on. On
// missing data it writes a warning and returns before anything in the run or the volume has
// changed.
bool KxPosition::ComputeStation(const CalcStation& station, double at, const CalcOptions& options,
                                const KxEllingIntegration& factors, CalcRun& run, StationWork& work)
{
    using namespace kxpositioncalculate;
    KxStationAreas::Bounds& bounds = work.bounds;
    std::array<double, 2> autoOffsets{};
    if (!BuildBounds(station, bounds, autoOffsets, work.room)) {
        if (options.reports) options.reports->WriteError(kWarning, Module(), kMissingDataText, m_name, at);
        return false;
    }
    KxStationAreas::Areas& areas = work.areas;
    KxStationAreas::BuildStationAreas(bounds, at, m_name, m_feedback, work.room, areas);
    double radius = 0.0;
    // Points beyond the axis radius give a warning, but the station still counts.
    if (options.axis && areas.points.size() > 0 &&
        !KxEllingGeometry::CheckEllingRadius(options.axis, at, areas.points.x, &radius) && options.reports)
        options.reports->WriteError(kWarning, Module(), kRadiusText, at, radius);
    // The factor left by CloseAtLimit belongs to the centroid before the limit. As the volume
    // opens again here, it is replaced by one at the centroid of this station.
    if (run.previousArea == 0.0 && run.lastLimit >= 0)
        run.previousFactor = factors.Factor(m_limits[static_cast<std::size_t>(run.lastLimit)].begin + kFactorStep,
                                            areas.centroid.x);
    // The first station with no limit before it has nothing to measure from; a distance of 0 makes
    // its volume 0 and keeps kNoStation out of the sum.
    if (run.computed == 0 && run.lastLimit < 0) run.previousStation = at;
    const double before = factors.Factor(at - kFactorStep, areas.centroid.x);
    const double volume = MeanVolume(areas.area, run.previousArea, at - run.previousStation, before, run.previousFactor);
    const double after = factors.Factor(at + kFactorStep, areas.centroid.x);
    run.previousFactor = after;
    m_volume += volume;
    ++run.computed;
    // Listing needs the distance from the previous station, so previousStation may be moved on
    // only after it.
    ListStation(options, areas, at, at - run.previousStation, before, after);
    if (options.recordNumber != 0 && options.result)
        *options.result << QString::asprintf("%d|%.3f|%.3f|%.3f|%.9f|%.3f|%.3f\n", options.recordNumber, at,
                                             areas.area, areas.centroid.x, before, volume, m_volume);
    if (options.store068) {
        // Upper and lower are set without a test, because BuildBounds succeeds only with both.
        unsigned sides = kFlagUpper | kFlagLower;
        if (bounds.left.size() > 0) sides |= kFlagLeft;
        if (bounds.right.size() > 0) sides |= kFlagRight;
        AddRecord068(at, at, sides, m_current, autoOffsets[0], autoOffsets[1]);
    }
    run.previousArea = areas.area;
    run.previousStation = at;
    run.previousCentroid = areas.centroid;
    return true;
}

// Also runs after a cancelled calculation, so that the sum report begun in Calculate is ended in
// either case.
void KxPosition::FinishCalculation(const CalcOptions& options)
{
    using namespace kxpositioncalculate;
    if (!options.reports) return;
    if (options.reports->LoadTemplate(QStringLiteral("Profile.Volume5"), 0) == 1) {
        options.reports->SetListValue(QStringLiteral("VOLUME"), m_volume);
        options.reports->OutputList(1);
    }
    // Read while the sum report is still open, as the question below comes after its end.
    const std::int64_t warnings = options.reports->GetSumCount(kWarning);
    options.reports->EndSumReport(QString());
    if (warnings > 0 &&
        m_feedback.Ask(Module(), kHelpId, kWarningsPicture, 0, kVolumeWarningsText, m_name, warnings) == kShowButton)
        options.reports->ShowErrorReport(0);
}
