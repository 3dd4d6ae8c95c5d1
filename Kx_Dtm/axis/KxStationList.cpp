/*
 * Gathers candidate stations from a range and from an alignment's elements, and merges such
 * candidates into an ascending list where no new station lies within the tolerance of one already
 * taken. Collect only gathers: its result may hold duplicates and is unsorted, and its order
 * matters because the merge keeps the earlier of two near stations. The range filter is a separate
 * test that Collect does not apply, so the caller runs it on the stations. Nothing is kept between
 * calls; lists and tolerance come in as arguments.
 */
#include "axis/KxStationList.h"

#include "axis/KxAxis.h"
#include "axis/KxAxisTexts.h"
#include "utilities/KxArrays.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace kxstationlist
{
// Steps up to this (m) lay no grid, only the given bounds are taken. It also bounds the size of a
// list: 1 km at this step would already be ten million stations.
constexpr double kLeastStep = 1e-4;
constexpr double kNoRounding = 1e-12;

void Append(std::vector<double>& to, const std::vector<double>& from)
{
    to.insert(to.end(), from.begin(), from.end());
}

/// The grid from, from + step, ... below `below` (each station from its count of steps, so that long runs do not
/// drift by summed rounding).
void AppendGrid(std::vector<double>& to, double from, double below, double step)
{
    // The loop below ends only when a station reaches the bound, so a zero or negative step or an
    // infinite bound must not get through. Written as a negation, the test turns away a NaN step
    // too.
    if (!(step > 0.0) || !std::isfinite(from) || !std::isfinite(below)) return;
    for (std::int64_t k = 0;; ++k) {
        const double station = from + double(k) * step;
        // The bound itself is excluded: from 0 below 10 by 5 gives 0 and 5. Callers that want a
        // station on the bound raise it by the tolerance or append it themselves.
        if (!(station < below)) break;
        to.push_back(station);
    }
}
} // namespace kxstationlist

double KxStationList::Tolerance(int decimals)
{
    // For 3 decimals this is 5 x 10^-4 = 0.0005 m, half of the last shown digit 0.001.
    return 5.0 * std::pow(10.0, -(decimals + 1));
}

std::int64_t KxStationList::Add(KxDoubleArray& stations, double station, double tolerance)
{
    // A station that is not finite gets the same -1 as a duplicate, so the caller cannot tell the
    // two apart by the result.
    if (!std::isfinite(station) || stations.FindIndex(station, tolerance) >= 0) return -1;
    const std::int64_t index = stations.GetIndex(station);
    stations.InsertAt(index, station);
    return index;
}

std::vector<double> KxStationList::AddAll(KxDoubleArray& stations, KxDoubleArray* nominal,
                                          const std::vector<double>& candidates, double tolerance,
                                          const std::vector<double>* candidateNominal)
{
    // The stations of the list (rank 0) and the candidates (rank 1, 2, ... in their order), sorted by value: only
    // values in one run of gaps up to the tolerance can be near each other, and within such a run the list's
    // stations and then the candidates in their order decide, as one-by-one adds would.
    struct Item
    {
        double value;
        double nominal;
        std::size_t rank;
        // True from the start for the list's own stations; a candidate gets it only when nothing
        // taken lies within the tolerance. Only taken items reach the rebuilt list.
        bool taken;
    };
    // Nominal values pair with stations by index, so a nominal list of another length is left
    // untouched and only the stations are filled.
    const bool withNominal = nominal && nominal->GetSize() == stations.GetSize();
    std::vector<Item> items;
    items.reserve(std::size_t(stations.GetSize()) + candidates.size());
    for (std::int64_t i = 0; i < stations.GetSize(); ++i)
        items.push_back({stations[i], withNominal ? (*nominal)[i] : stations[i], 0, true});
    for (std::size_t c = 0; c < candidates.size(); ++c) {
        // A NaN would break the strict order the sort relies on. The skipped candidate still uses
        // up its rank, so ranks stay equal to place + 1.
        if (!std::isfinite(candidates[c])) continue;
        // A shorter list of nominal values is allowed: candidates beyond its end take their own
        // station as nominal.
        const bool given = candidateNominal && c < candidateNominal->size();
        items.push_back({candidates[c], given ? (*candidateNominal)[c] : candidates[c], c + 1, false});
    }
    const auto before = [](const Item& a, const Item& b) {
        return a.value < b.value || (a.value == b.value && a.rank < b.rank);
    };
    // Stations read from a file or laid on a grid mostly come in order already.
    if (!std::is_sorted(items.begin(), items.end(), before)) std::sort(items.begin(), items.end(), before);
    std::vector<std::size_t> run;
    std::vector<std::size_t> taken;
    for (std::size_t first = 0; first < items.size();) {
        std::size_t last = first;
        // The gap is measured between neighbours, so a run can be longer than the tolerance. With
        // 0.0005, the values 10.0000, 10.0004 and 10.0008 form one run although the outer two are
        // 0.0008 apart.
        while (last + 1 < items.size() && items[last + 1].value - items[last].value <= tolerance)
            ++last;
        run.clear();
        for (std::size_t k = first; k <= last; ++k)
            run.push_back(k);
        // Most runs hold one station: sorting them would only fetch a buffer.
        if (last > first)
            std::stable_sort(run.begin(), run.end(),
                             [&items](std::size_t a, std::size_t b) { return items[a].rank < items[b].rank; });
        for (const std::size_t k : run) {
            if (items[k].rank == 0) continue;
            bool near = false;
            // Only taken stations block a candidate. Offered as 10.0000, 10.0004, 10.0008 with
            // tolerance 0.0005, the second is refused, and the third is then taken, being 0.0008
            // from the first. Offered with 10.0004 first, that one stays and both others are
            // refused.
            for (std::size_t j = first; j <= last && !near; ++j)
                near = items[j].taken && std::fabs(items[j].value - items[k].value) <= tolerance;
            if (near) continue;
            items[k].taken = true;
            taken.push_back(k);
        }
        first = last + 1;
    }
    std::vector<double> order;
    // With nothing new, both lists stay exactly as they were.
    if (taken.empty()) return order;
    // The ranks of the candidates are their places 1, 2, ...: each taken one goes to its place, in one pass.
    std::vector<std::size_t> byRank(candidates.size() + 1, items.size());
    for (const std::size_t k : taken)
        byRank[items[k].rank] = k;
    order.reserve(taken.size());
    // The value items.size() marks a place without a taken candidate, so refused and non-finite
    // ones drop out and the result follows the order of the candidates, not of the stations.
    for (const std::size_t k : byRank)
        if (k < items.size()) order.push_back(items[k].value);
    // Sized once: growing element by element would copy a large list over and over.
    const std::int64_t count = stations.GetSize() + std::int64_t(taken.size());
    stations.SetSize(count);
    if (withNominal) nominal->SetSize(count);
    std::int64_t index = 0;
    // The items are copies in ascending order, so the list can be overwritten from index 0 without
    // losing a station still to be written.
    for (const Item& item : items) {
        if (!item.taken) continue;
        stations.SetAt(index, item.value);
        if (withNominal) nominal->SetAt(index, item.nominal);
        ++index;
    }
    return order;
}

std::vector<double> KxStationList::Interval(double start, double end, double step, double tolerance)
{
    std::vector<double> grid;
    // The raised bound lets in an end that lies on the grid: 0 to 10 by 2.5 gives 0, 2.5, 5, 7.5
    // and 10, while 0 to 11 by 2.5 also stops at 10.
    kxstationlist::AppendGrid(grid, start, end + tolerance, step);
    return grid;
}

std::vector<double> KxStationList::MainPoints(const KxAxis& axis)
{
    std::vector<double> stations;
    const std::int64_t count = axis.GetHzElementCount();
    for (std::int64_t i = 0; i < count; ++i) {
        double from = 0.0;
        double to = 0.0;
        axis.GetElementMinMaxStation(i, &from, &to);
        stations.push_back(from);
        // Elements adjoin, so each gives its start only and the last one closes the list; taking
        // every end would offer each joint twice.
        if (i == count - 1) stations.push_back(to);
    }
    return stations;
}

std::vector<double> KxStationList::TsPoints(const KxAxis& axis)
{
    std::vector<double> stations;
    const std::int64_t count = axis.GetVtElementCount();
    for (std::int64_t i = 0; i < count; ++i) {
        stations.push_back(axis.GetVtElementStart(i, nullptr, nullptr, nullptr));
        if (i == count - 1) stations.push_back(axis.GetVtElementEnd(i, nullptr, nullptr, nullptr));
    }
    return stations;
}

std::vector<double> KxStationList::RoundingPoints(const KxAxis& axis)
{
    std::vector<double> stations;
    // Joint i lies between elements i - 1 and i, hence the start at 1; fewer than two elements
    // give no stations.
    for (std::int64_t i = 1; i < axis.GetVtElementCount(); ++i) {
        double endTangent = 0.0;
        double endCurvature = 0.0;
        double startTangent = 0.0;
        double startCurvature = 0.0;
        const double end = axis.GetVtElementEnd(i - 1, nullptr, &endTangent, &endCurvature);
        const double start = axis.GetVtElementStart(i, nullptr, &startTangent, &startCurvature);
        // A joint is passed over only when both sides show no curvature; one curved side is enough
        // to keep it.
        if (std::fabs(endCurvature) <= kxstationlist::kNoRounding &&
            std::fabs(startCurvature) <= kxstationlist::kNoRounding)
            continue;
        // A joint at 100 with tangents of 12 on both sides gives 88 and 112.
        stations.push_back(end - endTangent);
        stations.push_back(start + startTangent);
    }
    return stations;
}

std::vector<double> KxStationList::ApexPoints(const KxAxis& axis)
{
    std::vector<double> stations;
    for (std::int64_t i = 1; i < axis.GetVtElementCount(); ++i) {
        double station = 0.0;
        if (axis.GetApex(i, &station, nullptr) != 0) stations.push_back(station);
    }
    return stations;
}

void KxStationList::CollectRange(const KxStationRequest& request, const Densifier& densifier,
                                 std::vector<double>& stations)
{
    const double t = Tolerance(request.decimals);
    const double step = request.step;
    if (step <= kxstationlist::kLeastStep) {
        if (request.hasStart) stations.push_back(request.start);
        if (request.hasEnd) stations.push_back(request.end);
        return;
    }
    // A grid is counted from the start, so without one the end is all that can be offered.
    if (!request.hasStart) {
        if (request.hasEnd) stations.push_back(request.end);
        return;
    }
    // An end at most one step past the start, or before it, gives just the two bounds: 0 to 20 by
    // 20 gives 0 and 20.
    if (!request.hasEnd || !(request.end > request.start + step)) {
        stations.push_back(request.start);
        if (request.hasEnd) stations.push_back(request.end);
        return;
    }
    std::vector<KxStationTriple> intervals{{request.start, request.end, step}};
    if (request.densify && densifier) {
        std::vector<double> curve;
        std::vector<KxStationTriple> denseTriples;
        // The densifier may cut the intervals, so the regular grid at the end covers only what it
        // leaves. Without a densifier the single triple stays the whole range.
        densifier(request.start, request.end, step, intervals, curve, denseTriples);
        kxstationlist::Append(stations, curve);
        for (const KxStationTriple& dense : denseTriples) {
            // The dense grid stops short of its end, which is then appended once whether or not
            // the step fits: 100 to 112 by 5 gives 100, 105, 110 and 112.
            kxstationlist::AppendGrid(stations, dense.from, dense.to, dense.step);
            stations.push_back(dense.to);
        }
    }
    for (const KxStationTriple& interval : intervals)
        kxstationlist::AppendGrid(stations, interval.from, interval.to + t, interval.step);
}

std::vector<double> KxStationList::Collect(const KxAxis* axis, const KxStationRequest& request,
                                           const Densifier& densifier)
{
    std::vector<double> stations;
    // The range goes first, so its stations win over special ones within the tolerance. It needs
    // no alignment and is returned even when the axis is null.
    if (request.range) CollectRange(request, densifier, stations);
    if (!axis) return stations;
    if (request.mainPoints) kxstationlist::Append(stations, MainPoints(*axis));
    if (axis->GetVtElementCount() > 0) {
        if (request.tsPoints) kxstationlist::Append(stations, TsPoints(*axis));
        if (request.roundings) kxstationlist::Append(stations, RoundingPoints(*axis));
        if (request.apexes) kxstationlist::Append(stations, ApexPoints(*axis));
    }
    return stations;
}

bool KxStationList::InRange(const KxStationRequest& request, double station)
{
    if (!request.range || !request.applyToSpecial) return true;
    const double t = Tolerance(request.decimals);
    const double start = request.hasStart ? request.start : 0.0;
    const double end = request.hasEnd ? request.end : 0.0;
    // Both bounds are widened by the tolerance: with a start of 100 and 3 decimals, 99.9996 passes
    // and 99.999 does not.
    return !(station < start - t || station > end + t);
}

QString KxStationList::FormatInfo(const KxDoubleArray& stations)
{
    constexpr std::int64_t kShown = 3;
    QStringList parts;
    for (std::int64_t i = 0; i < stations.GetSize() && i < kShown; ++i)
        parts << KxAxisTexts::FormatStation(stations[i], 3, 1);
    QString info = parts.join(QStringLiteral(", "));
    if (stations.GetSize() > kShown) info += QStringLiteral("...");
    return info;
}
