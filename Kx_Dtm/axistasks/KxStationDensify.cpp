/*
 * Refines a station list where the alignment curves, with steps shorter than the base step c. Run
 * first handles the vertical roundings, cutting them out of the base intervals and recording them
 * as dense triples, and then the horizontal curves, whose single stations go into the curve list.
 * That order matters: a curve station inside a rounding is taken only when its step is finer than
 * the rounding's, which Wanted looks up in the dense triples. Triples are grids of from, to and
 * step, and CutStretch and CutAt remove whole grid steps from them.
 */
#include "axistasks/KxStationDensify.h"

#include "axis/KxAxis.h"
#include "axis/KxHzElement.h"

#include <cmath>

namespace kxstationdensify
{
constexpr double kLeastStep = 1e-4;
/// Slack of "up to the end" for the candidates of the number-of-sections mode.
constexpr double kSectionSlack = 1e-4;
/// Slack of the other candidate runs against the rounding of length / n · n.
constexpr double kRoundingSlack = 1e-9;
constexpr double kZeroCurvature = 0.001;
constexpr int kRefinements = 25;
constexpr double kRefined = 1e-4;
constexpr double kShortRest = 0.05;
enum Mode
{
    kSagitta = 0,
    kSections = 1,
    kStep = 2,
};
constexpr int kStraight = 1;
constexpr int kArc = 2;

/// Whole steps from the triple's start to the station, truncated toward zero.
double Steps(const KxStationTriple& triple, double station)
{
    return std::trunc((station - triple.from) / triple.step);
}

/// The chord (m) whose sagitta on a circle of the curvature (1/m) is the value: √(8 · value / curvature).
double Chord(double sagitta, double curvature)
{
    // A sagitta of 0.01 m at curvature 0.005 (radius 200 m) gives √16 = 4 m.
    return std::sqrt(8.0 * sagitta / curvature);
}
} // namespace kxstationdensify

KxStationDensify::KxStationDensify(const KxAxis& axis, const KxStationDensifyOptions& options)
    : m_axis(axis), m_options(options)
{}

KxStationList::Densifier KxStationDensify::Densifier(const KxAxis& axis, const KxStationDensifyOptions& options)
{
    // The alignment is captured by reference and must outlive the returned function; the options
    // are copied. Each call works on a fresh object, so no stations carry over between calls.
    return [&axis, options](double a, double b, double c, std::vector<KxStationTriple>& intervals,
                            std::vector<double>& curve, std::vector<KxStationTriple>& dense) {
        KxStationDensify densify(axis, options);
        densify.Run(a, b, c, intervals);
        curve = densify.CurveStations();
        dense = densify.DenseTriples();
    };
}

void KxStationDensify::Run(double a, double b, double c, std::vector<KxStationTriple>& intervals)
{
    m_curve.clear();
    m_dense.clear();
    if (!(c > kxstationdensify::kLeastStep) || !(a < b)) return;
    if (m_options.vertical) AddVerticalStations(a, b, c, intervals);
    if (m_options.horizontal) AddHorizontalStations(a, b, c, intervals);
}

// ---- Triple lists ---------------------------------------------------------------------------------------------

void KxStationDensify::CutStretch(double from, double to, std::vector<KxStationTriple>& triples)
{
    using kxstationdensify::Steps;
    // Running backwards keeps the indices still to come valid when a triple is erased or a rest is
    // inserted behind it.
    for (auto i = std::ptrdiff_t(triples.size()) - 1; i >= 0; --i) {
        KxStationTriple& triple = triples[std::size_t(i)];
        const double s = triple.from;
        const double e = triple.to;
        const double st = triple.step;
        // A stretch that reaches the triple's end covers its tail (also when it ends exactly there).
        if (s < from && from < e && to >= e) {
            // With 0 to 100 by 20 and a stretch from 50 to 100, the triple now ends at 40, the
            // last grid station not beyond the stretch's start.
            triple.to = s + Steps(triple, from) * st;
        } else if (from <= s) {
            // The same triple under a stretch from −10 to 50 starts at 60; a triple covered whole
            // disappears, and one that starts at or after the stretch's end is left alone.
            if (s < to && to < e)
                triple.from = s + (Steps(triple, to) + 1.0) * st;
            else if (to >= e)
                triples.erase(triples.begin() + i);
        } else if (from < e && to < e) {
            // A stretch of 30 to 50 splits it into 0 to 20 and 60 to 100. The insertion comes last
            // because it can move the elements and invalidate the reference.
            const KxStationTriple rest{s + (Steps(triple, to) + 1.0) * st, e, st};
            triple.to = s + Steps(triple, from) * st;
            triples.insert(triples.begin() + i + 1, rest);
        }
    }
}

void KxStationDensify::CutAt(double station, std::vector<KxStationTriple>& triples)
{
    for (auto i = std::ptrdiff_t(triples.size()) - 1; i >= 0; --i) {
        const KxStationTriple triple = triples[std::size_t(i)];
        if (!(triple.from < station && station < triple.to)) continue;
        // Takes out the one grid step that holds the station: 0 to 100 by 20 cut at 50 becomes 0
        // to 40 and 60 to 100. Cut at 10, k is 0, so the head is erased and only 20 to 100
        // remains.
        const double k = kxstationdensify::Steps(triple, station);
        const double restStart = triple.from + (k + 1.0) * triple.step;
        if (restStart < triple.to) triples.insert(triples.begin() + i + 1, {restStart, triple.to, triple.step});
        if (k > 0.0)
            triples[std::size_t(i)].to = triple.from + k * triple.step;
        else
            triples.erase(triples.begin() + i);
        return;
    }
}

double KxStationDensify::StepAt(double station, const std::vector<KxStationTriple>& triples)
{
    for (const KxStationTriple& triple : triples)
        if (triple.from < station && station < triple.to) return triple.step;
    return -1.0;
}

// ---- Element ranges -------------------------------------------------------------------------------------------

bool KxStationDensify::ElementRange(double a, double b, bool horizontal, long long& first, long long& last) const
{
    const long long count = horizontal ? m_axis.GetHzElementCount() : m_axis.GetVtElementCount();
    if (count <= 0) return false;
    first = horizontal ? m_axis.GetHzElement(a, 0) : m_axis.GetVtElement(a);
    last = horizontal ? m_axis.GetHzElement(b, 0) : m_axis.GetVtElement(b);
    if (first < 0 || last < 0) {
        double start = 0.0;
        double end = 0.0;
        if (!m_axis.GetMinMaxStation(&start, &end, horizontal ? 1 : 0)) return false;
        // A range that sticks out past the alignment is clipped to its first or last element; one
        // lying wholly outside keeps a negative index and yields false.
        if (first < 0 && a < start) first = 0;
        if (last < 0 && b > end && a < end) last = count - 1;
    }
    return first >= 0 && last >= 0;
}

// ---- Vertical roundings ---------------------------------------------------------------------------------------

double KxStationDensify::RoundingStep(long long joint, double length) const
{
    using namespace kxstationdensify;
    const double value = m_options.verticalValue;
    if (!(value > 0.0)) return -1.0;
    switch (m_options.verticalMode) {
    case kSections:
        return length / value;
    case kStep:
        return length / std::ceil(length / value);
    default: {
        double curvature = 0.0;
        m_axis.GetVtElementStart(joint, nullptr, nullptr, &curvature);
        if (!(std::fabs(curvature) > 0.0)) return -1.0;
        // The same formula as Chord, then evened out: value 0.01 and curvature 0.0005 give 12.65
        // m, so a length of 60 gets 5 steps of 12.
        return length / std::ceil(length / (2.0 * std::sqrt(2.0 * value / std::fabs(curvature))));
    }
    }
}

void KxStationDensify::AddVerticalStations(double a, double b, double c, std::vector<KxStationTriple>& intervals)
{
    long long first = -1;
    long long last = -1;
    if (!ElementRange(a, b, false, first, last)) return;
    // A rounding sits at the joint between elements i − 1 and i, so the loop starts at 1 at the
    // earliest. The tangent lengths give its stretch, clipped to a..b.
    for (long long i = std::max(first, 1LL); i <= last; ++i) {
        double endTangent = 0.0;
        double startTangent = 0.0;
        const double t = std::max(m_axis.GetVtElementEnd(i - 1, nullptr, &endTangent, nullptr) - endTangent, a);
        const double e = std::min(m_axis.GetVtElementStart(i, nullptr, &startTangent, nullptr) + startTangent, b);
        if (!(t < e)) continue;
        const double step = RoundingStep(i, e - t);
        if (!(step > 0.0) || !(step < c)) continue;
        if (m_options.verticalMode != kxstationdensify::kSagitta && !(step > kxstationdensify::kLeastStep)) continue;
        CutStretch(t, e, intervals);
        m_dense.push_back({t, e, step});
    }
}

// ---- Horizontal curves ----------------------------------------------------------------------------------------

bool KxStationDensify::Wanted(double station, double step) const
{
    const double rounding = StepAt(station, m_dense);
    return rounding < 0.0 || step < rounding;
}

void KxStationDensify::Take(double station)
{
    // Cutting the grid step around the station out of the rounding means that later candidates in
    // that gap find no dense step and are wanted whatever their step.
    CutAt(station, m_dense);
    m_curve.push_back(station);
}

bool KxStationDensify::Offer(double station, double step)
{
    if (!Wanted(station, step)) return false;
    Take(station);
    return true;
}

void KxStationDensify::AddHorizontalStations(double a, double b, double c, std::vector<KxStationTriple>& intervals)
{
    using namespace kxstationdensify;
    long long first = -1;
    long long last = -1;
    if (!ElementRange(a, b, true, first, last)) return;
    const double value = m_options.horizontalValue;
    if (!(value > 0.0)) return;
    for (long long i = first; i <= last; ++i) {
        const KxHzElement& element = *m_axis.GetHzElement(std::int64_t(i));
        const int kind = element.GetKind();
        if (kind <= kStraight) continue;
        double s1 = 0.0;
        double s2 = 0.0;
        element.GetStations(&s1, &s2);
        const double from = std::max(s1, a);
        const double to = std::min(s2, b);
        const double length = to - from;
        switch (m_options.horizontalMode) {
        case kSections:
            DensifyBySteps(from, to, c, length / value, kSectionSlack, intervals);
            break;
        case kStep:
            if (length > 0.0)
                DensifyBySteps(from, to, c, length / std::ceil(length / value), kRoundingSlack, intervals);
            break;
        default:
            if (kind == kArc) {
                double curvature = 0.0;
                element.GetStart(nullptr, nullptr, &curvature);
                DensifyArc(from, to, c, std::fabs(curvature), intervals);
            } else if (from <= to) {
                DensifyTransition(i, from, to, c, intervals);
            }
        }
    }
}

void KxStationDensify::DensifyBySteps(double from, double to, double c, double step, double slack,
                                      std::vector<KxStationTriple>& intervals)
{
    if (!(step > kxstationdensify::kLeastStep) || !(step < c)) return;
    CutStretch(from, to, intervals);
    for (long long k = 0;; ++k) {
        // Multiplying instead of adding up keeps rounding errors from growing, and the slack lets
        // the end itself in: 100 to 160 by 20 offers 100, 120, 140 and 160.
        const double station = from + double(k) * step;
        if (station > to + slack) break;
        Offer(station, step);
    }
}

void KxStationDensify::DensifyArc(double from, double to, double c, double curvature,
                                  std::vector<KxStationTriple>& intervals)
{
    using namespace kxstationdensify;
    if (!(curvature > 0.0) || !(to > from)) return;
    const double length = to - from;
    const double step = length / std::ceil(length / Chord(m_options.horizontalValue, curvature));
    if (!(step > kLeastStep) || !(step < c)) return;
    CutStretch(from, to, intervals);
    double lastCandidate = from;
    bool lastTaken = false;
    for (long long k = 0;; ++k) {
        const double station = from + double(k) * step;
        if (station > to + kRoundingSlack) break;
        lastCandidate = station;
        lastTaken = Offer(station, step);
    }
    const double rest = to - lastCandidate;
    // The last candidate normally falls on the end, so it gives way to the exact end station
    // instead of standing beside a near duplicate. Without the test of lastTaken the pop could
    // remove a different station.
    if (rest < kShortRest * step && lastTaken) m_curve.pop_back();
    if (Wanted(to, rest)) Take(to);
}

void KxStationDensify::DensifyTransition(long long element, double from, double to, double c,
                                         std::vector<KxStationTriple>& intervals)
{
    using namespace kxstationdensify;
    const KxHzElement& hz = *m_axis.GetHzElement(std::int64_t(element));
    const std::size_t before = m_curve.size();
    double step = 0.0;
    double station = from;
    bool firstStep = true;
    while (station <= to) {
        for (int k = 0; k < kRefinements; ++k) {
            double curvature = std::fabs(hz.GetCurvature(station + step / 2.0));
            if (curvature == 0.0) curvature = kZeroCurvature;
            const double chord = Chord(m_options.horizontalValue, curvature);
            if (std::fabs(step - chord) <= kRefined) {
                step = chord;
                break;
            }
            // The step needs the curvature at its own middle, so it is found by iteration,
            // starting from the previous step. With a constant chord of 4 it goes 0, 2.67, 3.56,
            // 3.85; after the last round the value reached is used.
            step = (2.0 * chord + step) / 3.0;
        }
        station += step;
        // Where the step is c or more the walk goes on without a station, so the base grid stays
        // in the flatter part; hence the single cuts here instead of CutStretch.
        if (step < c && station <= to) {
            CutAt(station, intervals);
            if (Wanted(station, step)) {
                if (firstStep) Take(from);
                Take(station);
            }
        } else if (step < c) {
            CutAt(to, intervals);
            if (Wanted(to, step)) {
                // Evens out the last two gaps: after 90 and 98 with the end at 100, 98 moves to
                // 95. Counting from before keeps stations of earlier elements from being moved.
                if (m_curve.size() - before >= 2) m_curve.back() = (m_curve[m_curve.size() - 2] + to) / 2.0;
                Take(to);
            }
        }
        firstStep = false;
    }
}
