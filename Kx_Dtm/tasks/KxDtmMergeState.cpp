/*
 * Classifies how the outlines of two models lie to each other and builds the border that fits.
 * Update refreshes outlines and parallels and hands over to Evaluate, which tests containment,
 * shared vertices, crossings and parallels in that order, each step relying on what the earlier
 * ones ruled out. Borders come from TraceBorder, which needs paired stations on both outlines, or
 * from the standard border; both then pass through Complete, which closes them and may still
 * change the state. Update empties m_newBorder before Evaluate, because the branch for model 1
 * inside model 2 only appends to it.
 */
#include "tasks/KxDtmMergeState.h"

#include "facade/KxDtmFacade.h"
#include "platform/KxTrace.h"
#include "tasks/KxDtmMergeStandardBorder.h"
#include "tasks/KxDtmRingIndex.h"

#include <cmath>
#include <unordered_map>

namespace kxdtmmergestate
{
// In metres. It is the limit for shared vertices and also the cell size of the grid, so two
// positions closer than this lie in the same or in neighbouring cells; a larger limit on the same
// grid would lose pairs.
constexpr double kTolerance = 0.001;

/// Whether the closed segments p0-p1 and q0-q1 cross (no extension).
bool SegmentsCross(double ax, double ay, double bx, double by, double cx, double cy, double dx, double dy)
{
    const auto side = [](double px, double py, double qx, double qy, double rx, double ry) {
        return (qx - px) * (ry - py) - (qy - py) * (rx - px);
    };
    const double d1 = side(cx, cy, dx, dy, ax, ay);
    const double d2 = side(cx, cy, dx, dy, bx, by);
    const double d3 = side(ax, ay, bx, by, cx, cy);
    const double d4 = side(ax, ay, bx, by, dx, dy);
    // Both products must be below 0, so the ends of each segment lie strictly on opposite sides of
    // the other. An end that just touches, or segments on one line, give 0 and do not count.
    return d1 * d2 < 0.0 && d3 * d4 < 0.0;
}

KxDtmRingIndex IndexOf(const KxDtmMergeOutline& outline)
{
    return KxDtmRingIndex(outline.xs, outline.ys);
}

/// The stations along the outline (from its first vertex) of its vertices.
std::vector<double> VertexStations(const KxDtmMergeOutline& outline)
{
    std::vector<double> stations(outline.xs.size(), 0.0);
    for (std::size_t k = 1; k < outline.xs.size(); ++k)
        stations[k] = stations[k - 1] + std::hypot(outline.xs[k] - outline.xs[k - 1], outline.ys[k] - outline.ys[k - 1]);
    return stations;
}

/// The cell key of a position on a 1 mm grid.
std::int64_t CellKey(double x, double y)
{
    // Rounding down, not towards zero, keeps the cells around 0 equally wide: -0.0005 falls into
    // cell -1 and 0.0005 into cell 0.
    const auto cx = static_cast<std::int64_t>(std::floor(x / kTolerance));
    const auto cy = static_cast<std::int64_t>(std::floor(y / kTolerance));
    // Different cells can share a key, so a match on the key is only a candidate and the distance
    // has to be checked.
    return cx * 73856093 ^ cy * 19349663;
}
} // namespace kxdtmmergestate

int KxDtmMergeState::Update(KxDtmFacade& model1, KxDtmFacade* model2, Choice& choice)
{
    // GetModelOutline leaves its target alone when it finds no ring, so without this an outline
    // from the previous call would survive.
    m_outline1.Clear();
    m_outline2.Clear();
    m_parallel1.Clear();
    m_parallel2.Clear();
    KxDtmMergeOutline::GetModelOutline(model1, choice.considerBorder1, 0.0, m_outline1);
    // With a distance of 0 or less the parallel is the outline itself, numbers included.
    KxDtmMergeOutline::GetModelOutline(model1, choice.considerBorder1, choice.parallel1, m_parallel1);
    if (model2) {
        KxDtmMergeOutline::GetModelOutline(*model2, choice.considerBorder2, 0.0, m_outline2);
        KxDtmMergeOutline::GetModelOutline(*model2, choice.considerBorder2, choice.parallel2, m_parallel2);
    }
    // This comes before the border is cleared, so the state that is kept still has its border.
    if (m_outline1.IsEmpty() && m_outline2.IsEmpty()) return m_state;
    m_newBorder.clear();
    m_state = model2 && !m_outline1.IsEmpty() && !m_outline2.IsEmpty() ? Evaluate(model1, *model2, choice) : kNone;
    return m_state;
}

void KxDtmMergeState::SharedVertexStations(std::vector<double>& stations1, std::vector<double>& stations2) const
{
    using namespace kxdtmmergestate;
    // The vertices of outline 2 by their millimetre cell, so that each vertex of outline 1 looks at its neighbours.
    std::unordered_multimap<std::int64_t, std::size_t> cells;
    const std::vector<double> along2 = VertexStations(m_outline2);
    for (std::size_t j = 0; j + 1 < m_outline2.xs.size(); ++j)
        cells.emplace(CellKey(m_outline2.xs[j], m_outline2.ys[j]), j);
    const std::vector<double> along1 = VertexStations(m_outline1);
    for (std::size_t i = 0; i + 1 < m_outline1.xs.size(); ++i) {
        const double x = m_outline1.xs[i];
        const double y = m_outline1.ys[i];
        std::vector<std::size_t> near;
        // A vertex less than 1 mm away can lie across a cell edge, hence the nine cells.
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy) {
                const auto range = cells.equal_range(CellKey(x + dx * kTolerance, y + dy * kTolerance));
                for (auto it = range.first; it != range.second; ++it)
                    near.push_back(it->second);
            }
        // If two of the nine cells share a key, the same vertex is found twice; a double entry
        // would become a second crossing.
        std::sort(near.begin(), near.end());
        near.erase(std::unique(near.begin(), near.end()), near.end());
        for (const std::size_t j : near) {
            if (std::hypot(m_outline2.xs[j] - x, m_outline2.ys[j] - y) >= kTolerance) continue;
            // The extra 0.1 mm moves the station off the vertex onto the edge that starts there,
            // for example 12.5 to 12.5001. Both lists grow together, since entry k must mean the
            // same crossing in each.
            stations1.push_back(along1[i] + 0.0001);
            stations2.push_back(along2[j] + 0.0001);
        }
    }
}

bool KxDtmMergeState::TraceBorder(KxDtmFacade& model1, KxDtmFacade& model2, const std::vector<double>& stations1,
                                  const std::vector<double>& stations2, std::int64_t n,
                                  const KxDtmMergeOutline& testRing)
{
    KxDtmMergeMarkers::MarkedList list1;
    KxDtmMergeMarkers::MarkedList list2;
    list1.model = &model1;
    list1.modelNumber = 1;
    list2.model = &model2;
    list2.modelNumber = 2;
    // Both lists must take all n markers, as a crossing marked in one list only would leave the
    // trace no place to change over.
    if (KxDtmMergeMarkers::InsertIntersectionPoints(m_outline1.numbers, m_outline1.xs, m_outline1.ys, stations1,
                                                    list1.entries) != n ||
        KxDtmMergeMarkers::InsertIntersectionPoints(m_outline2.numbers, m_outline2.xs, m_outline2.ys, stations2,
                                                    list2.entries) != n)
        return false;
    const KxDtmRingIndex ring(testRing.xs, testRing.ys);
    return KxDtmMergeMarkers::TraceNewBorder(list1, list2, n, ring, m_newBorder);
}

int KxDtmMergeState::Evaluate(KxDtmFacade& model1, KxDtmFacade& model2, Choice& choice)
{
    using namespace kxdtmmergestate;
    const KxDtmRingIndex ring1 = IndexOf(m_outline1);
    const KxDtmRingIndex ring2 = IndexOf(m_outline2);
    // Step 1: outline 2 against outline 1.
    std::int64_t inside = 0;
    std::int64_t onRing = 0;
    // The closing vertex is skipped here, otherwise the first vertex would count twice.
    for (std::int64_t k = 0; k + 1 < m_outline2.Count(); ++k) {
        const int position = ring1.PosToRing(m_outline2.xs[k], m_outline2.ys[k], kTolerance);
        inside += position == 2;
        onRing += position == 0;
    }
    if (inside == m_outline2.Count() - 1) return kInsideModel1;
    // Step 2: shared vertices.
    int state = kNone;
    std::int64_t n = 0;
    std::vector<double> stations1;
    std::vector<double> stations2;
    if (onRing >= 1 && inside == 0) {
        state = kTouching;
        // n counts the vertices of outline 2 anywhere on outline 1, also between two of its
        // vertices, while the stations cover only vertex pairs. Where the numbers differ,
        // TraceBorder gives false and the state is 0.
        n = onRing;
        SharedVertexStations(stations1, stations2);
    }
    // Step 3: model 1 within model 2.
    bool within = true;
    // Only a vertex clearly outside ends the test; vertices on outline 2 are allowed. This result
    // takes precedence over the touching state found in step 2.
    for (std::int64_t k = 0; k < m_outline1.Count() && within; ++k)
        within = ring2.PosToRing(m_outline1.xs[k], m_outline1.ys[k], kTolerance) != 1;
    if (within) {
        for (std::int64_t k = 0; k < m_outline2.Count(); ++k)
            if (ring1.PosToRing(m_outline2.xs[k], m_outline2.ys[k], kTolerance) == 1)
                m_newBorder.push_back({m_outline2.xs[k], m_outline2.ys[k], 2, m_outline2.numbers[k]});
        return kModel1Inside;
    }
    // Step 4: crossings, else the parallels.
    std::vector<double> crossStations1;
    std::vector<KxDtmRingCrossing> q;
    std::vector<KxDtmRingCrossing> r;
    std::vector<double> qStations;
    std::vector<double> rStations;
    if (state == kNone) {
        const std::vector<KxDtmRingCrossing> crossings =
            ring2.PolylineCrossings(m_outline1.xs, m_outline1.ys, crossStations1);
        for (std::size_t k = 0; k < crossings.size(); ++k)
            kxw::Trace(QStringLiteral("jj: %Id, ISecX: %f, ISecY: %f, Station1: %f, Station2: %f "),
                       static_cast<std::int64_t>(k), crossings[k].x, crossings[k].y, crossStations1[k],
                       crossings[k].ringStation);
        n = static_cast<std::int64_t>(crossings.size());
        // Two closed rings that properly cross do so an even number of times, so an odd count is
        // not used and the parallels are tried.
        if (n >= 2 && n % 2 == 0) {
            state = kTouching;
            stations1 = crossStations1;
            for (const KxDtmRingCrossing& c : crossings)
                stations2.push_back(c.ringStation);
            // Written back to the caller's choice, and it also keeps step 5 from building the
            // standard border for crossing outlines.
            choice.borderMode = 0;
        } else {
            q = IndexOf(m_parallel2).PolylineCrossings(m_outline1.xs, m_outline1.ys, qStations);
            r = IndexOf(m_parallel1).PolylineCrossings(m_outline2.xs, m_outline2.ys, rStations);
            // Each outline must be cut exactly twice. Otherwise border mode 0 ends here, with
            // parallel 2 reported first: counts 4 and 0 give state 8, counts 2 and 0 give state 9.
            // Border mode 1 goes on to step 5.
            if (q.size() == 2 && r.size() == 2)
                state = kApart;
            else if (choice.borderMode == 0)
                return q.size() != 2 ? kParallel2Count : kParallel1Count;
        }
    }
    // Step 5: the standard border overrides touching outlines and the parallels.
    if (choice.borderMode == 1) {
        if (!KxDtmMergeStandardBorder::Build(model1, m_outline1, model2, m_outline2, m_newBorder)) return kNone;
        return Complete(kStandard);
    }
    if (state == kTouching) {
        if (!TraceBorder(model1, model2, stations1, stations2, n, m_outline2)) return kNone;
        return Complete(kTouching);
    }
    // With q at (0,0) and (0,10) and r at (5,10) and (5,0), the two connections cross at (2.5,5),
    // so the r stations change places and (0,0) is paired with (5,0).
    if (state == kApart) {
        // Crossing 0 on outline 1 is paired with the crossing on outline 2 that its connection does not cross.
        if (SegmentsCross(q[0].x, q[0].y, r[0].x, r[0].y, q[1].x, q[1].y, r[1].x, r[1].y))
            std::swap(rStations[0], rStations[1]);
        // The markers come from crossings with the parallels, so the trace is tested against
        // parallel 2 and not outline 2.
        if (!TraceBorder(model1, model2, qStations, rStations, 2, m_parallel2)) return kNone;
        return Complete(kApart);
    }
    return kNone;
}

int KxDtmMergeState::Complete(int state)
{
    using namespace kxdtmmergestate;
    // Closing comes first because the checks below expect a ring that ends where it starts.
    if (m_newBorder.size() > 1) m_newBorder.push_back(m_newBorder.front());
    const auto count = static_cast<std::int64_t>(m_newBorder.size());
    std::vector<double> xs;
    std::vector<double> ys;
    std::vector<std::int64_t> indices;
    for (std::int64_t k = 0; k < count; ++k) {
        xs.push_back(m_newBorder[k].x);
        ys.push_back(m_newBorder[k].y);
        indices.push_back(k);
    }
    // A count of 4 with the closing vertex means three corners, the least that can enclose an
    // area.
    if (count < 4 || !KxDtmRingIndex::IsSimplePolygon(indices.data(), count, xs.data(), ys.data())) return kSelfCrossing;
    // Only the border between separate outlines is checked for vertices left outside; a vertex on
    // the border is accepted, and the first one beyond it decides.
    if (state != kApart) return state;
    const KxDtmRingIndex border(xs, ys);
    for (const KxDtmMergeOutline* outline : {&m_outline1, &m_outline2})
        for (std::int64_t k = 0; k < outline->Count(); ++k)
            if (border.PosToRing(outline->xs[k], outline->ys[k], kTolerance) == 1) return kLeavesOutside;
    return state;
}
