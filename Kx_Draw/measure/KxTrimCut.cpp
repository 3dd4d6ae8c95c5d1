/*
 * Cuts a line at its crossings with an edge, or finds the crossing up to which it can be extended,
 * with the click position choosing among several. Calculate collects the crossings and then either
 * divides the line and sets the heights at the cuts, or only selects a crossing. The coordinate
 * and station lists are parallel, so one index addresses the same crossing in all of them. m_nSpan
 * holds the choice, and -1 means that the next Calculate works anew. The result elements belong to
 * the object and are freed on recalculation and destruction, whereas line and edge are not freed
 * here.
 */
#include "measure/KxTrimCut.h"

#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "drawing/KxPolyVertex.h"
#include "geometry/KxPoint.h"
#include "sheet/KxDrawSheet.h"

#include <cmath>

namespace kxtrimcut
{
/// Crossings this close to an end of the line (in stations) are the end itself.
constexpr double kEndTolerance = 1e-5;
/// Two crossings closer than this are one.
constexpr double kSameCrossing = 1e-6;
/// A segment shorter than this has no slope to follow.
constexpr double kNoLength = 1e-9;
/// Prolongation codes of the line operations: none, both ends.
constexpr int kNoProlongation = 0;
constexpr int kBothEnds = 3;

// A null element gives an empty list, which the functions below treat as no crossings or height 0.
std::vector<tagPOLYVERTEX> RealVertices(const tagDRAWDESC* e)
{
    std::vector<tagPOLYVERTEX> list;
    if (e) KxDrawBase::GetVerticesOfPolyline(e, list, 1);
    return list;
}

std::vector<double> Stations(const std::vector<tagPOLYVERTEX>& list)
{
    std::vector<double> stations;
    KxDrawBase::GetStationsOfVertices(list, stations);
    return stations;
}

/// The height from vertex `from` carried over `distance` along the slope from vertex `to` to `from`.
double Continued(const std::vector<tagPOLYVERTEX>& v, const std::vector<double>& s, std::size_t from, std::size_t to,
                 double distance)
{
    return v[from].z + distance * (v[from].z - v[to].z) / std::abs(s[to] - s[from]);
}

/// The height at the station: linear between the enclosing vertices, the end segments continued outside.
double HeightAtStation(const std::vector<tagPOLYVERTEX>& v, double station)
{
    // With heights 10 at station 0 and 12 at station 4, station 1 gives 10.5 and station -2 gives
    // 10 + 2 * (10 - 12) / 4 = 9.
    const std::vector<double> s = Stations(v);
    const std::size_t n = std::min(s.size(), v.size());
    if (n == 0) return 0.0;
    if (station < s[0]) {
        // Looks for the first vertex far enough from the end, so that repeated vertices do not
        // lead to a division by almost zero.
        for (std::size_t i = 1; i < n; ++i)
            if (s[i] - s[0] >= kNoLength) return Continued(v, s, 0, i, s[0] - station);
        return v[0].z;
    }
    if (station > s[n - 1]) {
        for (std::size_t i = n - 1; i > 0; --i)
            if (s[n - 1] - s[i - 1] >= kNoLength) return Continued(v, s, n - 1, i - 1, station - s[n - 1]);
        return v[n - 1].z;
    }
    for (std::size_t i = 0; i + 1 < n; ++i) {
        if (station > s[i + 1]) continue;
        const double length = s[i + 1] - s[i];
        if (length < kNoLength) return v[i].z;
        return v[i].z + (v[i + 1].z - v[i].z) * (station - s[i]) / length;
    }
    return v[n - 1].z;
}
} // namespace kxtrimcut

KxTrimCut::KxTrimCut(KxDrawSheet* sheet, tagDRAWDESC* line, tagDRAWDESC* edge, double clickX, double clickY, int trim,
                     int interpolate, int heightSource, std::int64_t serial)
    : m_pSheet(sheet), m_pLine(line), m_pHeightLine(line), m_pEdge(edge), m_dClickX(clickX), m_dClickY(clickY),
      m_nTrim(trim), m_nInterpolate(interpolate), m_nHeightSource(heightSource), m_nSerial(serial)
{}

KxTrimCut::~KxTrimCut()
{
    FreeResults();
}

std::int64_t KxTrimCut::Calculate()
{
    // A finished result is reused. Without a usable crossing m_nSpan stays -1, and each call
    // searches again.
    if (m_nSpan != -1) return GetCount();
    FreeResults();
    FindCrossings();
    if (m_x.empty()) return 0;
    if (m_nTrim)
        MakeTrimResults();
    else
        ChooseExtendCrossing();
    return GetCount();
}

std::int64_t KxTrimCut::Reset(tagDRAWDESC* line, tagDRAWDESC* heights)
{
    // Must run before m_pLine is replaced: without a separate height element, the heights continue
    // to come from the previous line, which therefore has to stay alive.
    m_pHeightLine = heights ? heights : m_pLine;
    m_pLine = line;
    m_nSpan = -1;
    return Calculate();
}

void KxTrimCut::SetHeights(int interpolate, int heightSource)
{
    m_nInterpolate = interpolate;
    m_nHeightSource = heightSource;
    // The kept parts carry cut heights, so a change of the height settings invalidates them; the
    // work itself waits for the next Calculate.
    m_nSpan = -1;
}

double KxTrimCut::GetHeightAt(int which, std::int64_t i) const
{
    if (i < 0 || i >= GetCount()) return 0.0;
    const auto k = static_cast<std::size_t>(i);
    if (which == kEdge) return kxtrimcut::HeightAtStation(kxtrimcut::RealVertices(m_pEdge), m_edgeStations[k]);
    // The station was measured on m_pLine but is looked up on m_pHeightLine, so both must have the
    // same course and start in plan.
    return kxtrimcut::HeightAtStation(kxtrimcut::RealVertices(m_pHeightLine), m_lineStations[k]);
}

// Without interpolation each cut gets height 0. The mean of 10 on the line and 12 on the edge is
// 11; source values other than edge and mean use the line.
double KxTrimCut::GetCutHeight(std::int64_t i) const
{
    if (!m_nInterpolate) return 0.0;
    if (m_nHeightSource == kHeightOfEdge) return GetHeightAt(kEdge, i);
    if (m_nHeightSource == kMeanHeight) return (GetHeightAt(kLine, i) + GetHeightAt(kEdge, i)) / 2.0;
    return GetHeightAt(kLine, i);
}

// Index of the first vertex strictly after the crossing. With vertex stations 0, 5 and 9, station
// 6 gives 2, station 5 also gives 2, and station 9 gives -2. A station before the start or an
// invalid crossing index gives -1.
std::int64_t KxTrimCut::GetSegmentAfter(int which, std::int64_t i) const
{
    const std::vector<double> s = kxtrimcut::Stations(kxtrimcut::RealVertices(which == kEdge ? m_pEdge : m_pLine));
    if (s.empty() || i < 0 || i >= GetCount()) return -1;
    const auto k = static_cast<std::size_t>(i);
    const double station = which == kEdge ? m_edgeStations[k] : m_lineStations[k];
    if (station < s.front()) return -1;
    for (std::size_t j = 0; j < s.size(); ++j)
        if (s[j] > station) return static_cast<std::int64_t>(j);
    return -2;
}

void KxTrimCut::FreeResults()
{
    for (tagDRAWDESC** e : {&m_pRemoved, &m_pKeptBefore, &m_pKeptAfter, &m_pRebuiltAfter}) {
        // Setting each pointer to null after freeing makes repeated calls harmless, as on
        // recalculation followed by destruction.
        if (*e) KxDrawBase::FreeElement(*e);
        *e = nullptr;
    }
}

void KxTrimCut::FindCrossings()
{
    m_x.clear();
    m_y.clear();
    m_lineStations.clear();
    m_edgeStations.clear();
    const std::vector<tagPOLYVERTEX> line = kxtrimcut::RealVertices(m_pLine);
    const std::vector<tagPOLYVERTEX> edge = kxtrimcut::RealVertices(m_pEdge);
    if (line.size() < 2 || edge.size() < 2) return;
    const std::vector<double> s = kxtrimcut::Stations(line);
    std::vector<KxPoint> points;
    std::vector<double> lineStations;
    std::vector<double> edgeStations;
    // Trimming needs crossings on the line itself, extending those on its prolongations. The edge
    // is prolonged at both ends either way.
    const int lineProlongation = m_nTrim ? kxtrimcut::kNoProlongation : kxtrimcut::kBothEnds;
    KxDrawBase::CalcIntersection(line, edge, points, lineProlongation, kxtrimcut::kBothEnds, &lineStations,
                                 &edgeStations, kxtrimcut::kSameCrossing, nullptr, nullptr);
    const double first = s.front();
    const double last = s.back();
    for (std::size_t i = 0; i < points.size(); ++i) {
        const double station = lineStations[i];
        const bool inside =
            std::abs(station - first) > kxtrimcut::kEndTolerance && std::abs(station - last) > kxtrimcut::kEndTolerance;
        const bool outside = station < first - kxtrimcut::kEndTolerance || station > last + kxtrimcut::kEndTolerance;
        // Crossings at an end of the line are neither inside nor outside and drop out in both
        // modes. For a line from 0 to 10, trimming keeps 4 but not 10, and extending keeps -2 and
        // 13 but not 0.
        if (m_nTrim ? !inside : !outside) continue;
        m_x.push_back(points[i].x);
        m_y.push_back(points[i].y);
        m_lineStations.push_back(station);
        m_edgeStations.push_back(edgeStations[i]);
    }
}

void KxTrimCut::MakeTrimResults()
{
    ChooseTrimSpan();
    if (m_nSpan < 0) {
        // A crossing the sheet could not divide at: nothing usable.
        FreeResults();
        m_x.clear();
        m_y.clear();
        m_lineStations.clear();
        m_edgeStations.clear();
        return;
    }
    RebuildKeptParts();
}

// Walks along the line, splitting the remaining tail at one crossing after another until the click
// is at least as near to the stretch just split off as to the rest. This relies on the crossings
// being in order along the line. Span 0 is the stretch before the first crossing, span i the one
// between crossings i - 1 and i, span n the one after the last.
void KxTrimCut::ChooseTrimSpan()
{
    const std::int64_t n = GetCount();
    tagDRAWDESC* first = nullptr;
    tagDRAWDESC* tail = nullptr;
    if (!Divide(m_pLine, 0, &first, &tail)) return;
    if (ClickDistance(first) <= ClickDistance(tail)) {
        m_nSpan = 0;
        m_pRemoved = first;
        m_pKeptAfter = tail;
        return;
    }
    m_pKeptBefore = first;
    tagDRAWDESC* candidate = nullptr;
    for (std::int64_t i = 1; i < n; ++i) {
        tagDRAWDESC* between = nullptr;
        tagDRAWDESC* after = nullptr;
        const bool divided = Divide(tail, i, &between, &after);
        // The tail has been replaced by its two pieces and is freed even when dividing failed.
        KxDrawBase::FreeElement(tail);
        tail = after;
        // From the second crossing on, the stretch before the previous one stays with the part kept before.
        if (candidate) m_pKeptBefore = Join(m_pKeptBefore, candidate);
        candidate = between;
        // Either a failed division or a failed join ends the search; m_nSpan stays -1, which
        // MakeTrimResults takes as no result.
        if (!divided || !m_pKeptBefore) {
            if (candidate) KxDrawBase::FreeElement(candidate);
            if (tail) KxDrawBase::FreeElement(tail);
            FreeResults();
            return;
        }
        if (ClickDistance(candidate) <= ClickDistance(tail)) {
            m_nSpan = i;
            m_pRemoved = candidate;
            m_pKeptAfter = tail;
            return;
        }
    }
    // The click belongs to the last stretch, so the final candidate is kept as well. With two
    // crossings, the kept part is the first two stretches and m_nSpan becomes 2.
    if (candidate) m_pKeptBefore = Join(m_pKeptBefore, candidate);
    // Assigned before the check so that FreeResults also releases the tail if the join failed.
    m_pRemoved = tail;
    if (!m_pKeptBefore) {
        FreeResults();
        return;
    }
    m_nSpan = n;
}

void KxTrimCut::RebuildKeptParts()
{
    if (m_pKeptBefore) {
        const std::vector<tagPOLYVERTEX> heights = kxtrimcut::RealVertices(m_pHeightLine);
        const double firstZ = heights.empty() ? 0.0 : heights.front().z;
        // The part before the gap ends at crossing m_nSpan - 1 and the part after it starts at
        // crossing m_nSpan. Span 0 has no part before and span n none after, so both indices stay
        // valid.
        const double lastZ = GetCutHeight(m_nSpan - 1);
        tagDRAWDESC* rebuilt = WithEndHeights(m_pKeptBefore, &firstZ, &lastZ);
        KxDrawBase::FreeElement(m_pKeptBefore);
        m_pKeptBefore = rebuilt;
    }
    if (m_pKeptAfter) {
        const double firstZ = GetCutHeight(m_nSpan);
        // The divided part keeps its own heights in m_pKeptAfter; the copy with the new start
        // height is a separate element.
        m_pRebuiltAfter = WithEndHeights(m_pKeptAfter, &firstZ, nullptr);
    }
}

// Picks the crossing nearest to the end that was clicked. With stations -5, -2 and 12, a click
// near the start picks -2 and one near the end picks 12. If that end has no crossing, the one
// nearest to the other end is used: with 12 and 15, a click near the start gives 12.
void KxTrimCut::ChooseExtendCrossing()
{
    m_nSpan = 0;
    const std::int64_t n = GetCount();
    if (n < 2) return;
    const std::vector<tagPOLYVERTEX> v = kxtrimcut::RealVertices(m_pLine);
    const double toFirst = std::hypot(m_dClickX - v.front().x, m_dClickY - v.front().y);
    const double toLast = std::hypot(m_dClickX - v.back().x, m_dClickY - v.back().y);
    // Equal distances count as a click at the start.
    if (!(toLast < toFirst)) {
        for (std::int64_t i = n - 1; i >= 0; --i) {
            if (m_lineStations[static_cast<std::size_t>(i)] >= 0.0) continue;
            m_nSpan = i;
            return;
        }
        return;
    }
    m_nSpan = n - 1;
    for (std::int64_t i = 0; i < n; ++i) {
        if (m_lineStations[static_cast<std::size_t>(i)] <= 0.0) continue;
        m_nSpan = i;
        return;
    }
}

double KxTrimCut::ClickDistance(const tagDRAWDESC* part) const
{
    return KxDrawBase::GetDistToLine(m_dClickX, m_dClickY, KxDrawDesc::Slots(part), KxDrawDesc::VertexCount(part),
                                     nullptr);
}

// The cut is given by its coordinates, as the stored stations count from the start of the whole
// line while the part may be a tail of it. The caller has to free both pieces.
bool KxTrimCut::Divide(const tagDRAWDESC* part, std::int64_t i, tagDRAWDESC** first, tagDRAWDESC** second) const
{
    *first = *second = nullptr;
    const auto k = static_cast<std::size_t>(i);
    return m_pSheet->DivideLine(part, m_x[k], m_y[k], first, second, 0.0) != 0;
}

// Consumes both inputs, even when the merge fails or one of them is null, so callers must not use
// the old pointers afterwards.
tagDRAWDESC* KxTrimCut::Join(tagDRAWDESC* first, tagDRAWDESC* second) const
{
    tagDRAWDESC* joined = first && second ? m_pSheet->MergeLine(first, second, 0) : nullptr;
    if (first) KxDrawBase::FreeElement(first);
    if (second) KxDrawBase::FreeElement(second);
    return joined;
}

tagDRAWDESC* KxTrimCut::WithEndHeights(const tagDRAWDESC* part, const double* firstZ, const double* lastZ)
{
    tagDRAWDESC* copy = KxDrawBase::CopyElement(part, 0);
    if (!copy) return nullptr;
    const std::int64_t n = KxDrawDesc::VertexCount(copy);
    // Without vertices the index of the last height would be negative.
    if (n == 0) return copy;
    double* d = KxDrawDesc::Slots(copy);
    if (firstZ) d[2] = *firstZ;
    // Each vertex takes four slots with the height in the third: for three vertices the last
    // height is slot 4 * 2 + 2 = 10.
    if (lastZ) d[4 * (n - 1) + 2] = *lastZ;
    return copy;
}
