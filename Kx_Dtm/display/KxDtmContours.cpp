/*
 * Chooses contour levels for a terrain model and cuts its triangles at them, either into connected
 * polylines or into single segments drawn at once. Polylines are first followed through the
 * triangle mesh; the levels the mesh leaves are cut triangle by triangle and joined by keys.
 * Drawing and joining share one rule for cutting a triangle, but differ in which levels they let
 * through to it. The searches for a triangle's levels are binary, so level lists must be
 * ascending. Work on several threads takes no locks, because each part writes only to places of
 * its own.
 */
#include "display/KxDtmContours.h"

#include "display/KxDtmContourJoiner.h"
#include "display/KxDtmContourMesh.h"
#include "display/KxDtmDrawArea.h"
#include "display/KxDtmLineBatch.h"
#include "display/KxDtmTriangleWalk.h"
#include "model/KxDtmBase.h"
#include "platform/KxDC.h"
#include "utilities/KxBitmap.h"

#include <QPen>

#include <algorithm>
#include <cmath>
#include <exception>
#include <functional>
#include <system_error>
#include <thread>

#ifdef __linux__
#include <sched.h>
#endif

namespace
{
/// The base step and scale of the automatic step by the height range (m).
void ContourBaseStep(double range, double* step, double* scale)
{
    struct Band
    {
        double below;
        double step;
        double scale;
    };
    static constexpr Band bands[] = {{0.002, 0.0001, 0.001}, {0.02, 0.001, 0.01}, {0.2, 0.01, 0.1},
                                     {2.0, 0.1, 1.0},        {4.0, 0.2, 1.0},     {10.0, 0.5, 1.0}};
    // The first band whose limit lies above the range wins, so a range of exactly 2.0 takes the
    // step 0.2 of the next band. From 10 m on the step is 1, and above 50 m it is 10.
    for (const Band& band : bands) {
        if (range < band.below) {
            *step = band.step;
            *scale = band.scale;
            return;
        }
    }
    *step = range <= 50.0 ? 1.0 : 10.0;
    *scale = 1.0;
}

/// The levels of the sorted list that can give a drawn segment in a triangle of the height range.
std::pair<std::size_t, std::size_t> ContourLevelsIn(const std::vector<double>& levels, double low, double high)
{
    // A level equal to the lowest corner is left out, one equal to the highest is kept: heights 10
    // to 12 with levels 10, 11, 12 give 11 and 12. The 1e-6 matches the tolerance with which
    // Segment takes a corner as lying on the level.
    const auto from = std::upper_bound(levels.begin(), levels.end(), low) - levels.begin();
    const auto to = std::upper_bound(levels.begin(), levels.end(), high + 1e-6) - levels.begin();
    return {static_cast<std::size_t>(from), static_cast<std::size_t>(std::max(from, to))};
}

/// The parts a table of that many lines is cut in at the same time: one for a small table, otherwise one per
/// processor the program may run on, up to eight.
std::size_t ContourParts(std::int64_t lines)
{
    if (lines < 8192) return 1;
    // May be 0 when the number is not known; the clamp below makes that one part.
    std::size_t processors = std::thread::hardware_concurrency();
#ifdef __linux__
    // The process may be confined to fewer processors than the machine has; the count of the
    // allowed ones then replaces the first figure.
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) processors = static_cast<std::size_t>(CPU_COUNT(&allowed));
#endif
    return std::clamp<std::size_t>(processors, 1, 8);
}

/// Runs the work for each part, the first on the calling thread and the others on threads of their own (on the
/// calling thread too when no thread can be had); passes on the first failure once all have ended.
void ContourInParts(std::size_t parts, const std::function<void(std::size_t)>& work)
{
    // One slot per part, so threads store failures without a lock. An exception that left a
    // thread's function would end the program, which is why it is caught and carried over here.
    std::vector<std::exception_ptr> failures(parts);
    const auto guarded = [&](std::size_t part) {
        try {
            work(part);
        } catch (...) {
            failures[part] = std::current_exception();
        }
    };
    std::vector<std::thread> threads;
    for (std::size_t part = 1; part < parts; ++part) {
        try {
            threads.emplace_back(guarded, part);
        } catch (const std::system_error&) {
            // The thread could not be started, so its part is done here before the next one is
            // tried.
            guarded(part);
        }
    }
    guarded(0);
    // All threads are joined before anything is thrown on: they use the caller's work and the
    // local failures, and destroying a thread not yet joined would end the program.
    for (std::thread& thread : threads)
        thread.join();
    for (const std::exception_ptr& failure : failures) {
        if (failure) std::rethrow_exception(failure);
    }
}
} // namespace

double KxDtmContours::GetAutoInterval(KxDtmBase& model, double density, double* first, double* lowest, double* highest)
{
    double low = 0.0;
    double high = 0.0;
    // Without valid heights the result is 0 and the output values stay untouched.
    if (!model.GetMinMaxElevation(&low, &high) || low > high) return 0.0;
    // A flat model gets a height range of 0.0001 m, and highest reports the raised value.
    if (high - low < 0.0001) high = low + 0.0001;
    double step = 0.0;
    double scale = 0.0;
    ContourBaseStep(high - low, &step, &scale);
    int i = 0;
    double x = density;
    // A higher density makes the step finer along 1, 0.5, 0.25, 0.2, 0.1: the factor 0.8 at every
    // fourth turn keeps the steps round, and four turns make a tenth. With base step 1, scale 1
    // and density 4 two turns give 0.25.
    for (; scale * x > 1.01; ++i, x *= 0.5)
        step *= (i % 4 == 2) ? 0.8 : 0.5;
    // The way to coarser steps, 1, 2, 2.5, 5, 10, with 1.25 as the odd factor. With base step 1,
    // scale 1 and density 0.25 two turns give 2.5. The density must be above zero, since doubling
    // zero never ends the loop.
    for (; scale * x < 0.99; ++i, x *= 2.0)
        step *= (i % 4 == 1) ? 1.25 : 2.0;
    if (first) *first = GetFirstLevel(low, 0.0, step);
    if (lowest) *lowest = low;
    if (highest) *highest = high;
    return step;
}

// The result is a multiple of the step: for a positive value the first one not below it, for a
// negative value the first one strictly above it. With step 5, 12.3 gives 15 and 10 gives 10, but
// -10 gives -5 and -12.3 gives -10. A value of zero or a step that is not positive gives 0.
double KxDtmContours::GetFirstLevel(double value, double /*unused*/, double step)
{
    if (value == 0.0 || !(step > 0.0)) return 0.0;
    if (value > 0.0) {
        double k = std::max(1.0, std::ceil(value / step));
        // The division may round across a whole number, so k is corrected against the product k *
        // step, which is what is returned. It does not go below 1 here.
        while (k > 1.0 && (k - 1.0) * step >= value)
            k -= 1.0;
        while (k * step < value)
            k += 1.0;
        return k * step;
    }
    double k = std::floor(value / step) + 1.0;
    while ((k - 1.0) * step > value)
        k -= 1.0;
    while (k * step <= value)
        k += 1.0;
    return k * step;
}

void KxDtmContours::GetLevels(KxDtmBase& model, double interval, double density, std::vector<double>& levels)
{
    levels.clear();
    // An interval of 0 means no levels and a negative one asks for the automatic step. The negated
    // test also refuses a density that is not a number.
    if (interval == 0.0 || !(density > 0.0)) return;
    double low = 0.0;
    double high = 0.0;
    if (interval < 0.0) {
        // Asked with density 1, because the caller's density is applied to the interval
        // afterwards; otherwise it would count twice.
        interval = GetAutoInterval(model, 1.0, nullptr, &low, &high);
        if (interval == 0.0) return;
    } else if (!model.GetMinMaxElevation(&low, &high) || low > high) {
        return;
    }
    const double step = interval / density;
    // A step far too small for the range would ask for more levels than memory holds: none then.
    if (!((high - low) / step < kMaxLevels)) return;
    const double first = GetFirstLevel(low, 0.0, step);
    // Each level is computed from the first one, so rounding does not add up over a long list. The
    // highest point's own height is left out: from 12.3 to 20 with step 2.5 the levels are 12.5,
    // 15 and 17.5.
    for (double k = 0.0;; k += 1.0) {
        const double level = first + k * step;
        if (!(level < high)) break;
        levels.push_back(level);
    }
}

// Looks for sides whose ends lie strictly on either side of the level and, if there are fewer than
// two, for corners on the level. Exactly two points make a segment. Heights 10, 11, 12 at level 11
// give the crossing of the first and third corner's side plus the second corner; the result is 1
// for a segment and 0 for none.
int KxDtmContours::Segment(const double x[3], const double y[3], const double z[3], double level, double minimal,
                           double segment[4], const std::uint64_t* sideKeys, const std::uint64_t* cornerKeys,
                           std::uint64_t* keys)
{
    static constexpr int sides[3][2] = {{0, 1}, {0, 2}, {1, 2}};
    int found = 0;
    double points[4][2];
    std::uint64_t foundKeys[4] = {0, 0, 0, 0};
    for (int s = 0; s < 3; ++s) {
        const auto& side = sides[s];
        const double za = z[side[0]];
        const double zb = z[side[1]];
        if (!((za < level && level < zb) || (zb < level && level < za))) continue;
        SideCrossing(x[side[0]], y[side[0]], za, x[side[1]], y[side[1]], zb, level, minimal, points[found]);
        foundKeys[found] = sideKeys ? sideKeys[s] : 0;
        ++found;
    }
    // Settled before the loop, so that all three corners are tested even after a second point is
    // found. With two real crossings a corner close to the level must not add a third point.
    const bool addCorners = found < 2;
    for (int k = 0; k < 3 && addCorners; ++k) {
        if (std::fabs(z[k] - level) <= 1e-6) {
            points[found][0] = x[k];
            points[found][1] = y[k];
            foundKeys[found] = cornerKeys ? cornerKeys[k] : 0;
            ++found;
        }
    }
    // A triangle lying flat on the level finds three corners and gives nothing, as does one the
    // level only touches at a single corner.
    if (found != 2) return 0;
    segment[0] = points[0][0];
    segment[1] = points[0][1];
    segment[2] = points[1][0];
    segment[3] = points[1][1];
    // Written only together with a segment; the keys stay in the order of its two ends.
    if (keys) {
        keys[0] = foundKeys[0];
        keys[1] = foundKeys[1];
    }
    return 1;
}

int KxDtmContours::DrawnSegment(const double x[3], const double y[3], const double z[3], double level,
                                double segment[4])
{
    // A side lying on the level is drawn from a triangle that reaches below it, not from one
    // above: at level 12 the heights 10, 12, 12 give the side, 12, 12, 14 do not.
    if (!(level > std::min({z[0], z[1], z[2]}))) return 0;
    return Segment(x, y, z, level, 0.0, segment);
}

int KxDtmContours::PolylineSegment(const double x[3], const double y[3], const double z[3], double level,
                                   double segment[4])
{
    // Both ends of the height range count here. A level just outside it is refused, although
    // Segment alone would accept a corner within 1e-6.
    if (level < std::min({z[0], z[1], z[2]}) || level > std::max({z[0], z[1], z[2]})) return 0;
    return Segment(x, y, z, level, 0.0001, segment);
}

std::vector<std::vector<double>> KxDtmContours::GetContourPolylines(KxDtmBase& model, double level)
{
    return std::move(GetContourPolylines(model, std::vector<double>{level}).front());
}

std::vector<std::vector<std::vector<double>>> KxDtmContours::GetContourPolylines(KxDtmBase& model,
                                                                                 const std::vector<double>& levels)
{
    std::vector<std::vector<std::vector<double>>> result(levels.size());
    std::int64_t lineCount = 0;
    if (!model.GetLineTable(&lineCount) || lineCount == 0 || levels.empty()) return result;
    const KxDtmTriangleWalk walk(model);
    const std::size_t parts = ContourParts(lineCount);
    // Starts at 1 for every level, so that all of them go to the joiner when the mesh cannot be
    // used. Separate char elements may be written by different threads at once, which a vector of
    // bool would not allow.
    std::vector<char> left(levels.size(), 1);
    {
        // The mesh lives only in this block, so its memory is given back before the remaining
        // levels are joined.
        const KxDtmContourMesh mesh(model, walk, levels);
        // Each part follows its own levels over the whole mesh: no more parts than levels.
        const std::size_t traces = std::min(parts, levels.size());
        if (mesh.Usable())
            ContourInParts(traces, [&](std::size_t part) { mesh.Trace(part, traces, result, left); });
    }
    std::vector<double> rest;
    for (std::size_t k = 0; k < levels.size(); ++k) {
        if (left[k]) rest.push_back(levels[k]);
    }
    if (rest.empty()) return result;
    auto joined = JoinedPolylines(walk, rest, parts);
    // The joined levels come in the order of rest, so j moves on only at levels left over. With
    // levels 10, 11, 12 and only 11 left, joined[0] goes to result[1].
    for (std::size_t k = 0, j = 0; k < levels.size(); ++k) {
        if (left[k]) result[k] = std::move(joined[j++]);
    }
    return result;
}

std::vector<std::vector<std::vector<double>>> KxDtmContours::JoinedPolylines(const KxDtmTriangleWalk& walk,
                                                                             const std::vector<double>& levels,
                                                                             std::size_t parts)
{
    std::vector<std::vector<std::vector<double>>> result(levels.size());
    // The walk cuts the visible triangles at the levels within their heights, in parts of the table at the same
    // time; each level keeps its segments in the triangles' order (part after part), so that joining them reads
    // one level's segments one after the other. The levels are then joined at the same time, each on its own.
    struct Cut
    {
        std::uint64_t keys[2];
        double segment[4];
    };
    // Indexed by part, then level: each thread fills its own table and needs no lock.
    std::vector<std::vector<std::vector<Cut>>> byPart(parts, std::vector<std::vector<Cut>>(levels.size()));
    ContourInParts(parts, [&](std::size_t part) {
        std::vector<std::vector<Cut>>& byLevel = byPart[part];
        std::int64_t tri[3];
        double x[3], y[3], z[3];
        const auto rows = static_cast<std::size_t>(walk.LineCount());
        // The shares meet without gap or overlap: 10 rows in 3 parts are 0-2, 3-5 and 6-9.
        const auto last = static_cast<std::int64_t>(rows * (part + 1) / parts);
        for (auto row = static_cast<std::int64_t>(rows * part / parts); row < last; ++row) {
            for (int slot = 2; slot <= 3; ++slot) {
                if (!walk.At(row, slot, tri, x, y, z)) continue;
                const double low = std::min({z[0], z[1], z[2]});
                const double high = std::max({z[0], z[1], z[2]});
                // Levels equal to the lowest or the highest corner are both included, unlike in
                // ContourLevelsIn, so a segment through corners is not lost to the joiner.
                const auto from = std::lower_bound(levels.begin(), levels.end(), low) - levels.begin();
                const auto to = std::upper_bound(levels.begin(), levels.end(), high) - levels.begin();
                if (from >= to || walk.Invisible(tri) != 0) continue;
                // The sides must be in the order in which Segment goes through them (1-2, 1-3,
                // 2-3), or a crossing would carry another line's key and be joined to the wrong
                // neighbour.
                const std::uint64_t sides[3] = {KxDtmContourJoiner::LineKey(tri[0], tri[1]),
                                                KxDtmContourJoiner::LineKey(tri[0], tri[2]),
                                                KxDtmContourJoiner::LineKey(tri[1], tri[2])};
                const std::uint64_t corners[3] = {KxDtmContourJoiner::kCornerKey | static_cast<std::uint64_t>(tri[0]),
                                                  KxDtmContourJoiner::kCornerKey | static_cast<std::uint64_t>(tri[1]),
                                                  KxDtmContourJoiner::kCornerKey | static_cast<std::uint64_t>(tri[2])};
                // The levels of the range lie within the triangle's heights, as PolylineSegment asks.
                for (auto k = from; k < to; ++k) {
                    Cut cut;
                    if (Segment(x, y, z, levels[static_cast<std::size_t>(k)], 0.0001, cut.segment, sides, corners,
                                cut.keys))
                        byLevel[static_cast<std::size_t>(k)].push_back(cut);
                }
            }
        }
    });
    ContourInParts(parts, [&](std::size_t part) {
        KxDtmContourJoiner joiner;
        // Levels are dealt out in turn, so each belongs to one thread alone: with 4 parts, part 1
        // takes levels 1, 5, 9 and so on. One joiner serves them all, started afresh for each.
        for (std::size_t k = part; k < levels.size(); k += parts) {
            std::size_t segments = 0;
            for (const auto& byLevel : byPart)
                segments += byLevel[k].size();
            joiner.Start(segments);
            for (auto& byLevel : byPart) {
                for (const Cut& cut : byLevel[k])
                    joiner.Add(cut.keys[0], cut.segment[0], cut.segment[1], cut.keys[1], cut.segment[2],
                               cut.segment[3]);
                // The swap gives the memory back at once, level by level; clearing would keep it
                // reserved.
                std::vector<Cut>().swap(byLevel[k]);
            }
            result[k] = joiner.Finish();
        }
    });
    return result;
}

int KxDtmContours::DrawContourLines(KxDtmBase& model, KxDtmDrawArea& area, double interval, double density, int flags,
                                    std::uint32_t equidistantColor, std::uint32_t individualColor,
                                    const std::vector<double>& individual)
{
    std::vector<double> equidistant;
    if (flags & kEquidistant) GetLevels(model, interval, density, equidistant);
    std::vector<double> chosen = (flags & kIndividual) ? individual : std::vector<double>();
    // The caller's list may be in any order, but the search for a triangle's levels needs an
    // ascending one, so a copy is sorted.
    std::sort(chosen.begin(), chosen.end());
    kxw::DC& dc = area.Dc();
    const QPen pens[2] = {QPen(KxBitmap::ToQColor(area.Contrast(equidistantColor)), 1),
                          QPen(KxBitmap::ToQColor(area.Contrast(individualColor)), 1)};
    // The index of a list is also that of its pen. Within a triangle the individual levels come
    // second, after the equidistant ones.
    const std::vector<double>* lists[2] = {&equidistant, &chosen};
    const QPen before = dc.SelectPen(pens[0]);
    KxDtmLineBatch batch(dc);
    const int result =
        area.DrawTriangles(model, false, [&](const std::int64_t*, const double* x, const double* y, const double* z) {
            const double low = std::min({z[0], z[1], z[2]});
            const double high = std::max({z[0], z[1], z[2]});
            double segment[4];
            for (int p = 0; p < 2; ++p) {
                const auto [from, to] = ContourLevelsIn(*lists[p], low, high);
                // A list without a level in this triangle is passed over before its pen is
                // selected, which avoids needless pen changes.
                if (from == to) continue;
                if (dc.SelectedPen() != pens[p]) batch.SelectPen(pens[p]);
                for (std::size_t k = from; k < to; ++k) {
                    if (DrawnSegment(x, y, z, (*lists[p])[k], segment))
                        batch.Add(area.Map(segment[0], segment[1]), area.Map(segment[2], segment[3]));
                }
            }
        });
    // Has to come before the former pen is put back, so that segments still collected are drawn
    // with their own pen.
    batch.Flush();
    dc.SelectPen(before);
    return result;
}
