/*
 * Moves the labels of a profile sideways until neighbours have room, changing labelX while the
 * true abscissae in x stay the reference. The points are cut into runs between anchors, which keep
 * their place, and each run is solved on its own. A run first links the points of equal band, then
 * computes the gaps needed at a width factor and relaxes the labels; if that does not settle, it
 * tries a smaller factor. The gaps must be computed before a run is tested or relaxed, and all
 * lengths depend on the scale and smallest move stored at the start of the call.
 */
#include "profile_plans/KxProfileLabelSpread.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <new>
#include <utility>

namespace kxprofilelabelspread
{
// Below this angle a label counts as written along the axis and needs its text length; otherwise
// its text height decides.
constexpr double kFlatAngle = 1e-8;
/// The room (cm) an inclined label needs beside its text height.
constexpr double kInclinedRoom = 0.13;
/// The characters an elevation label needs beside its decimals.
constexpr double kElevationCharacters = 3.5;
/// Two labels read the same when their values differ by less than this part of their last place.
constexpr double kSameText = 0.4;
/// The smallest move (sheet cm), and the width (sheet cm) that the small gap approaches.
constexpr double kMinMove = 0.01;
constexpr double kSmallGapWidth = 0.6;
constexpr double kTwoOverPi = 0.6366;
constexpr double kStartDamping = 0.6;
constexpr double kDampingStep = 0.01;
constexpr double kMaxDamping = 0.98;
constexpr std::int64_t kMinIterations = 100;
constexpr double kFactorStep = 0.1;
// Lies between the last factor used, 0.1, and the following 0.0, so rounding cannot add or drop a
// step.
constexpr double kLastFactor = 0.05;
/// The part of the sizes summed that covers their rounding in the proof that a run cannot settle.
constexpr double kRoundingMargin = 1e-9;
} // namespace kxprofilelabelspread

double KxProfileLabelSpread::Rows::StationWidth(double factor) const
{
    using namespace kxprofilelabelspread;
    if (!ShowsStations()) return 0.0;
    if (stationAngle >= kFlatAngle) return stationHeight * factor + kInclinedRoom;
    // A stack of 0 counts as one line, which also avoids the division by zero.
    const int levels = std::max(stationStack, 1);
    return stationHeight * factor * (std::abs(stationDecimals) + std::abs(stationCode)) / levels;
}

// At factor 1 a flat text of height 0.2 with 2 decimals needs 0.2 x 5.5 = 1.1 cm, an inclined one
// 0.2 + 0.13 = 0.33 cm.
double KxProfileLabelSpread::Rows::ElevationWidth(double factor) const
{
    using namespace kxprofilelabelspread;
    if (!ShowsElevations()) return 0.0;
    if (std::abs(elevationAngle) >= kFlatAngle) return elevationHeight * factor + kInclinedRoom;
    return elevationHeight * factor * (elevationDecimals + kElevationCharacters);
}

KxProfileLabelSpread::KxProfileLabelSpread(std::vector<Rows> rows) : m_rows(std::move(rows)) {}

// ---- All runs ---------------------------------------------------------------------------------------------------

int KxProfileLabelSpread::MoveForSpace(const double transformation[8], Points& points)
{
    using namespace kxprofilelabelspread;
    m_iterations = 0;
    m_factor = transformation[2];
    const std::int64_t first = FirstBandPoint(points);
    const std::int64_t last = LastBandPoint(points);
    // Without a positive scale or any point with a band no label is moved, but the added edge
    // points are still removed below.
    if (m_factor > 0.0 && first >= 0) {
        // Converts the smallest move from sheet cm to the unit of the abscissae: at a scale of 0.5
        // it is 0.02.
        m_minMove = kMinMove / m_factor;
        // Both codes are saved before either is overwritten, so a single band point, being first
        // and last at once, gets its own code back as well.
        const std::int64_t firstCode = points.codes[first];
        const std::int64_t lastCode = points.codes[last];
        points.codes[first] = kAnchorCode;
        points.codes[last] = kAnchorCode;
        // Neighbouring runs share their anchor. Anchors at 0, 4 and 9 give runs of 1, 5 and 6
        // points, the first of which has nothing to do.
        std::int64_t start = 0;
        for (std::int64_t i = 0; i < points.count; ++i) {
            if (points.codes[i] != kAnchorCode) continue;
            // A run that fails ends the loop but not the function, because the borrowed codes must
            // still be restored.
            if (!MoveForSpace(points, start, i - start + 1)) break;
            start = i;
        }
        points.codes[last] = lastCode;
        points.codes[first] = firstCode;
    }
    // Edge points that were added take part in the spreading and are dropped afterwards. This has
    // to follow the restoring of the codes, since removing an entry shifts the indexes. Clearing
    // the flag keeps a second call from removing a real point.
    if (points.leftEdgeAdded) {
        if (const std::int64_t edge = FirstBandPoint(points); edge >= 0) RemoveEntry(points, edge);
        points.leftEdgeAdded = 0;
    }
    if (points.rightEdgeAdded) {
        if (const std::int64_t edge = LastBandPoint(points); edge >= 0) RemoveEntry(points, edge);
        points.rightEdgeAdded = 0;
    }
    return 1;
}

// Counts entries with a positive band only; BandOf, in contrast, takes the absolute value.
std::int64_t KxProfileLabelSpread::FirstBandPoint(const Points& points)
{
    for (std::int64_t i = 0; i < points.count; ++i)
        if (points.bands[i] >= 1) return i;
    return -1;
}

std::int64_t KxProfileLabelSpread::LastBandPoint(const Points& points)
{
    for (std::int64_t i = points.count - 1; i >= 0; --i)
        if (points.bands[i] >= 1) return i;
    return -1;
}

// Closes the gap in all five parallel arrays, which must stay in step. The index must lie within
// the count, and the count drops last because the shifts still read it.
void KxProfileLabelSpread::RemoveEntry(Points& points, std::int64_t index)
{
    const auto shift = [&](auto* values) {
        std::move(values + index + 1, values + points.count, values + index);
    };
    shift(points.x);
    shift(points.labelX);
    shift(points.z);
    shift(points.bands);
    shift(points.codes);
    --points.count;
}

// ---- One run ----------------------------------------------------------------------------------------------------

int KxProfileLabelSpread::MoveForSpace(Points& points, std::int64_t first, std::int64_t count)
{
    using namespace kxprofilelabelspread;
    if (count < 2) return 1;
    // The distance back to the previous point of a band is stored in 32 bits.
    if (count > std::numeric_limits<std::int32_t>::max()) return 0;
    Run run;
    run.first = first;
    run.count = count;
    // Running out of memory ends the run before any of its labels has moved.
    try {
        run.work.resize(static_cast<size_t>(count));
        LinkBands(points, run);
    } catch (const std::bad_alloc&) {
        return 0;
    }
    // Tries the factors 1.0, 0.9 and so on down to 0.1. A factor that does not settle leaves its
    // labels where they are, and the next one goes on from there.
    for (int step = 0; WidthFactor(step) > kLastFactor; ++step) {
        ComputeGaps(points, run, WidthFactor(step));
        if (NoFactorSettles(points, run, step)) break;
        if (Relax(points, run)) return 1;
    }
    // No factor settled, so the labels return to their true abscissae and may overlap.
    std::copy(points.x + first, points.x + first + count, points.labelX + first);
    return 1;
}

// The band number counts from 1; 0 stands for a point without a row, which covers numbers beyond
// the rows given. Callers subtract 1 for the index into m_rows.
std::int64_t KxProfileLabelSpread::BandOf(const Points& points, std::int64_t i) const
{
    const std::int64_t band = std::abs(points.bands[i]);
    return band >= 1 && band <= static_cast<std::int64_t>(m_rows.size()) ? band : 0;
}

// Stores for each point the distance back to the previous one of its band, 0 for none, and orders
// the points by band with a counting sort. Counts are kept one place higher, so that after summing
// perBand[band] is the band's first place. The bands 2, 1, 2 give the order 1, 0, 2.
void KxProfileLabelSpread::LinkBands(const Points& points, Run& run) const
{
    std::vector<std::int64_t> lastOfBand(m_rows.size() + 1, -1);
    std::vector<std::int64_t> perBand(m_rows.size() + 2, 0);
    for (std::int64_t k = 0; k < run.count; ++k) {
        Slot& slot = run.work[static_cast<size_t>(k)];
        slot.anchor = points.codes[run.first + k] == kAnchorCode ? 1 : 0;
        const std::int64_t band = BandOf(points, run.first + k);
        slot.back = band && lastOfBand[band] >= 0 ? static_cast<std::int32_t>(k - lastOfBand[band]) : 0;
        if (band) {
            lastOfBand[band] = k;
            ++perBand[band + 1];
        }
    }
    // With one band the band order is the plan order.
    if (std::count_if(perBand.begin(), perBand.end(), [](std::int64_t n) { return n > 0; }) <= 1) return;
    for (size_t band = 1; band < perBand.size(); ++band)
        perBand[band] += perBand[band - 1];
    run.byBand.assign(static_cast<size_t>(perBand.back()), 0);
    for (std::int64_t k = 0; k < run.count; ++k)
        if (const std::int64_t band = BandOf(points, run.first + k)) run.byBand[perBand[band]++] = k;
}

// The gap for points that need no full label width. It levels off at the small width, 0.6 at scale
// 1: a distance of 0.1 asks for about 0.12, 0.3 for about 0.3, and any larger one for less than it
// already has. So only points closer than half the width are pushed apart.
double KxProfileLabelSpread::SmallGap(double distance) const
{
    using namespace kxprofilelabelspread;
    const double width = kSmallGapWidth / m_factor;
    return std::atan(2.0 * distance / width) * width * kTwoOverPi;
}

// Refills both gaps of every slot for one width factor, in the unit of the abscissae. The first
// point has no left neighbour and keeps 0.
void KxProfileLabelSpread::ComputeGaps(const Points& points, Run& run, double factor) const
{
    using namespace kxprofilelabelspread;
    const double* x = points.x + run.first;
    const double* z = points.z + run.first;
    const std::int64_t* bands = points.bands + run.first;
    for (std::int64_t k = 0; k < run.count; ++k) {
        Slot& slot = run.work[static_cast<size_t>(k)];
        slot.sameGap = 0.0;
        slot.leftGap = 0.0;
        if (k == 0) continue;
        const std::int64_t band = BandOf(points, run.first + k);
        const std::int64_t previous = slot.Previous(k);
        if (band && previous >= 0) {
            const Rows& rows = m_rows[static_cast<size_t>(band - 1)];
            const bool stations = rows.ShowsStations();
            const bool elevations = rows.ShowsElevations();
            const double dx = x[k] - x[previous];
            // Compares values instead of texts: with 2 decimals, stations less than 0.004 apart
            // count as reading the same.
            const bool sameStation = dx < kSameText / std::pow(10.0, rows.stationDecimals);
            const bool sameElevation = std::abs(z[k] - z[previous]) < kSameText / std::pow(10.0, rows.elevationDecimals);
            // A row that is not shown cannot make two labels differ.
            const bool sameText = (!stations || sameStation) && (!elevations || sameElevation);
            slot.sameGap = sameText ? SmallGap(dx)
                                    : std::max(rows.StationWidth(factor), rows.ElevationWidth(factor)) / m_factor;
        }
        // The neighbour gap of two points of different bands is the small gap of their distance; beside a point of
        // the same band the same-band gap holds.
        if (std::abs(bands[k]) != std::abs(bands[k - 1]))
            slot.leftGap = SmallGap(x[k] - x[k - 1]);
        else
            slot.leftGap = slot.sameGap;
    }
}

// Computed from the step instead of by repeated subtraction, so both loops over the factors see
// exactly the same values.
double KxProfileLabelSpread::WidthFactor(int step)
{
    return 1.0 - step * kxprofilelabelspread::kFactorStep;
}

bool KxProfileLabelSpread::TooShort(const Points& points, const Run& run) const
{
    using namespace kxprofilelabelspread;
    // An iteration without a move leaves every neighbour pair less than c / d short of its gap, d >= 0.6: the pairs
    // of the run then sum to the distance of its two anchors, which never move. Where the gaps exceed that distance
    // by more than these shortfalls, the factor cannot settle; the margin covers the rounding.
    const std::int64_t last = run.count - 1;
    // The comparison with the span holds only between two fixed ends and with a point between them
    // to move.
    if (run.count < 3 || !run.work.front().anchor || !run.work[static_cast<size_t>(last)].anchor) return false;
    const double span = points.labelX[run.first + last] - points.labelX[run.first];
    const double shortfalls = static_cast<double>(last) * m_minMove / kStartDamping;
    double gaps = 0.0, sizes = std::fabs(span) + shortfalls;
    for (std::int64_t k = 1; k <= last; ++k) {
        gaps += run.work[static_cast<size_t>(k)].leftGap;
        sizes += std::fabs(run.work[static_cast<size_t>(k)].leftGap);
    }
    return gaps - span > shortfalls + kRoundingMargin * sizes;
}

// Probes the later factors in the run's own gaps, which are thereby overwritten. After true the
// gaps belong to the last factor probed and must not be used.
bool KxProfileLabelSpread::NoFactorSettles(const Points& points, Run& run, int step) const
{
    using namespace kxprofilelabelspread;
    if (!TooShort(points, run)) return false;
    // The labels go back to the true abscissae only when every later factor is too short as well; else the run
    // is relaxed from this factor on, with its gaps.
    for (int later = step + 1; WidthFactor(later) > kLastFactor; ++later) {
        ComputeGaps(points, run, WidthFactor(later));
        if (!TooShort(points, run)) {
            // The caller relaxes with this step's gaps next, so they have to be computed again.
            ComputeGaps(points, run, WidthFactor(step));
            return false;
        }
    }
    return true;
}

// Repeats both sweeps until neither moves a label, then returns true. It gives up after 100
// iterations, or after as many as the most moves seen in one iteration if that is more. Damping
// grows from 0.6 by 0.01 per iteration until it reaches about 0.98.
bool KxProfileLabelSpread::Relax(Points& points, const Run& run)
{
    using namespace kxprofilelabelspread;
    double damping = kStartDamping;
    std::int64_t mostMoves = 0;
    for (std::int64_t iteration = 1;; ++iteration) {
        ++m_iterations;
        const std::int64_t moves = SweepBands(points, run, damping) + SweepNeighbours(points, run, damping);
        if (moves == 0) return true;
        mostMoves = std::max(mostMoves, moves);
        if (iteration > std::max(kMinIterations, mostMoves)) return false;
        if (damping < kMaxDamping) damping += kDampingStep;
    }
}

std::int64_t KxProfileLabelSpread::Push(double* labelX, const Slot* work, std::int64_t left, std::int64_t right,
                                        double shift)
{
    std::int64_t moved = 0;
    if (!work[left].anchor) {
        labelX[left] -= shift;
        moved = 1;
    }
    if (!work[right].anchor) {
        labelX[right] += shift;
        moved = 1;
    }
    return moved;
}

// Handles one point and its predecessor in the same band, whatever lies between them. Smaller
// shifts are dropped, which lets the iteration come to rest.
std::int64_t KxProfileLabelSpread::SweepBand(double* labelX, const Run& run, std::int64_t k, double damping) const
{
    const Slot& slot = run.work[static_cast<size_t>(k)];
    const std::int64_t previous = slot.Previous(k);
    if (previous < 0) return 0;
    const double present = labelX[k] - labelX[previous];
    if (slot.sameGap <= present) return 0;
    const double shift = (slot.sameGap - present) * damping;
    return shift > m_minMove ? Push(labelX, run.work.data(), previous, k, shift) : 0;
}

std::int64_t KxProfileLabelSpread::SweepBands(Points& points, const Run& run, double damping) const
{
    std::int64_t moves = 0;
    double* labelX = points.labelX + run.first;
    if (run.byBand.empty()) {
        for (std::int64_t k = 1; k < run.count; ++k)
            moves += SweepBand(labelX, run, k, damping);
        return moves;
    }
    // Works through one band after the other, within a band from left to right.
    for (const std::int64_t k : run.byBand)
        moves += SweepBand(labelX, run, k, damping);
    return moves;
}

std::int64_t KxProfileLabelSpread::SweepNeighbours(Points& points, const Run& run, double damping) const
{
    std::int64_t moves = 0;
    double* labelX = points.labelX + run.first;
    const Slot* work = run.work.data();
    // Each pair sees the moves of the pairs before it in the same sweep, so a push can travel
    // along the run at once.
    for (std::int64_t k = 1; k < run.count; ++k) {
        const double present = labelX[k] - labelX[k - 1];
        if (work[k].leftGap <= present) continue;
        const double shift = (work[k].leftGap - present) * damping;
        if (shift >= m_minMove) moves += Push(labelX, work, k - 1, k, shift);
    }
    return moves;
}
