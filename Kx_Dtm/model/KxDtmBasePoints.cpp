// KxDtmBase: a project point joins the triangulation, or a model point leaves it, without triangulating the model
// anew; every step is recorded in the undo memory when one is given.

#include "model/KxDtmBase.h"

#include "framework/KxUndoMemory.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxTrace.h"
#include "points/KxPointArray.h"
#include "utilities/KxArrays.h"

#include <algorithm>
#include <cmath>

namespace kxdtmbasepoints
{
/// The notice that nothing was done, and its picture.
constexpr unsigned kNothingDone = 1004;
constexpr unsigned kNothingDonePicture = 1050;
/// The strings told before a border or a hole goes with the point deleted.
constexpr unsigned kBorderGoesText = 16989;
constexpr unsigned kHoleGoesText = 16990;

/// The hidden bits that new lines in a triangle of the hiding state take.
std::int64_t HiddenInfo(int hidden)
{
    if (hidden == 1)
        return KxDtmCore::kOutside;
    return hidden == 2 ? KxDtmCore::kInHole : 0;
}

/// The closed ring of point numbers without zeros.
KxIntArray Ring(std::initializer_list<std::int64_t> points)
{
    KxIntArray ring;
    for (const std::int64_t p : points) {
        if (p != 0)
            ring.Add(p);
    }
    return ring;
}

/// Chains the sides into one closed ring of point numbers (first repeated at the end); false unless every corner
/// is met by exactly two sides and they form a single cycle.
bool ChainSides(const std::vector<std::pair<std::int64_t, std::int64_t>>& sides, const std::vector<int>& degree,
                KxIntArray& ring)
{
    if (sides.size() < 3)
        return false;
    // Two slots per point number for the far ends of its two sides; the degree test below keeps a
    // third side from overwriting one.
    std::vector<std::int64_t> other(2 * degree.size(), 0);
    for (const auto& [a, b] : sides) {
        if (degree[static_cast<std::size_t>(a)] != 2 || degree[static_cast<std::size_t>(b)] != 2)
            return false;
        for (const auto& [p, q] : {std::pair{a, b}, std::pair{b, a}}) {
            std::int64_t* slot = &other[2 * static_cast<std::size_t>(p)];
            (slot[0] == 0 ? slot[0] : slot[1]) = q;
        }
    }
    const std::int64_t first = sides.front().first;
    std::int64_t previous = 0;
    std::int64_t current = first;
    do {
        ring.Add(current);
        const std::int64_t* slot = &other[2 * static_cast<std::size_t>(current)];
        // Goes on to the neighbour it did not come from; previous starts at 0, which no filled
        // slot holds.
        const std::int64_t step = slot[0] != previous ? slot[0] : slot[1];
        previous = current;
        current = step;
    } while (current != first && ring.GetSize() <= static_cast<std::int64_t>(sides.size()));
    ring.Add(first);
    // Sides that form several cycles fail on the count: two separate triangles have six sides, but
    // the walk is back after three, with 4 entries instead of 7.
    return current == first && ring.GetSize() == static_cast<std::int64_t>(sides.size()) + 1;
}
} // namespace kxdtmbasepoints

KXW_REGISTER_RESOURCES(KxDtmBasePoints)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(
        module, kxdtmbasepoints::kBorderGoesText,
        QString::fromUtf8("Der zu löschende Punkt ist Teil einer Außengrenze, die daher entfernt werden muss.\n\n"
                          "Diese Operation kann rückgängig gemacht werden."));
    r.AddString(module, kxdtmbasepoints::kHoleGoesText,
                QString::fromUtf8("Der zu löschende Punkt ist Teil einer Aussparungsfläche, die daher entfernt werden "
                                  "muss.\n\nDiese Operation kann rückgängig gemacht werden."));
}

// The sign of c tells the two uses apart: negative when a triangle is taken out, positive when
// three neighbours of a removed point close into one.
void KxDtmBase::SaveTriangleRecord(KxUndoMemory* undo, std::int64_t a, std::int64_t b, std::int64_t c)
{
    if (undo)
        undo->SaveRecord(static_cast<std::uint64_t>(a), b, c, nullptr, kUndoTriangle);
}

// Takes the store index and returns the model number, counted from one. The new point pushes up
// the numbers from its own onwards, so callers raise the point numbers they took before the call.
std::int64_t KxDtmBase::JoinPoint(std::int64_t index, KxUndoMemory* undo)
{
    if (undo)
        undo->SaveRecord(static_cast<std::uint64_t>(index), 1, 0, nullptr, kUndoPoint);
    MovePoint(index, 1);
    return m_pPoints->DtmSubset().GetIndex(index) + 1;
}

void KxDtmBase::LeavePoint(std::int64_t index, KxUndoMemory* undo)
{
    MovePoint(index, -1);
    if (undo)
        undo->SaveRecord(static_cast<std::uint64_t>(index), -1, 0, nullptr, kUndoPoint);
}

// Picks the way in by how many entries of hit are filled: three for inside a triangle, two for on
// a line, one for on an existing point, which is refused, none for outside the net. Returns 0 when
// not connected.
int KxDtmBase::ConnectPoint(std::int64_t index, KxUndoMemory* undo, bool report, KxFeedback& feedback)
{
    if (!m_pPoints || index < 0 || index >= m_pPoints->GetCount())
        return 0;
    const std::uint32_t validity = m_pPoints->GetValidity(index);
    if ((validity & 0x7u) != 0x7u || (validity & KxPointArray::kDtmPoint))
        return 0;
    char16_t name[17] = {};
    const KxPoint position = m_pPoints->GetPoint(index, name);
    std::int64_t hit[3] = {0, 0, 0};
    GetTriangle(position.x, position.y, hit, 1e-6);
    InvalidateMinMaxHeight();
    if (hit[0] != 0 && hit[1] == 0) {
        const QString text = QStringLiteral("Der Punkt '%1' konnte nicht ins DGM eingebaut werden!")
                                 .arg(QString::fromUtf16(name).trimmed());
        feedback.Note(QStringLiteral("DtmBase"), text);
        if (report)
            feedback.Ask(QStringLiteral("DtmBase"), 0, kxdtmbasepoints::kNothingDonePicture, 0,
                         kxdtmbasepoints::kNothingDone);
        return 0;
    }
    if (hit[0] != 0 && hit[2] != 0)
        return ConnectInTriangle(index, hit, undo);
    if (hit[0] != 0)
        return ConnectOnLine(index, hit, undo);
    return ConnectOutside(index, undo);
}

// Replaces one triangle by three: the old one is taken out, the point joins, and a line goes from
// it to each corner. The new lines take over the hidden state of the old triangle.
int KxDtmBase::ConnectInTriangle(std::int64_t index, const std::int64_t hit[3], KxUndoMemory* undo)
{
    std::int64_t b = hit[0], c = hit[1], d = hit[2];
    FillTriangle(b, c, -d);
    SaveTriangleRecord(undo, b, c, -d);
    const std::int64_t info = kxdtmbasepoints::HiddenInfo(IsInvisibleTriangle(b, c, d));
    const std::int64_t f = JoinPoint(index, undo);
    // Corners 3, 7, 9 and a new number 5 become 3, 8, 10.
    for (std::int64_t* p : {&b, &c, &d})
        *p += *p >= f ? 1 : 0;
    if (!AddLine(f, b, c, d, info, undo) || !AddLine(f, c, b, d, info, undo) || !AddLine(f, d, b, c, info, undo))
        return 0;
    KxIntArray ring = kxdtmbasepoints::Ring({b, c, d, b});
    return ImproveRing(f, &ring, 1, 0.001, undo);
}

int KxDtmBase::ConnectOnLine(std::int64_t index, const std::int64_t hit[3], KxUndoMemory* undo)
{
    std::int64_t b = hit[0], c = hit[1];
    const std::int64_t line = GetLineIndex(b, c);
    if (line == 0)
        return 0;
    // Third points and info are read now because the row goes with DeleteLine.
    std::int64_t h = Row(line - 1)[2];
    std::int64_t l = Row(line - 1)[3];
    const std::int64_t info = Row(line - 1)[4] & ~kMark;
    // The two halves of the split line keep its bits apart from the mark, border bits included;
    // the lines to h and l take the hidden bits only, or they would count as borders too.
    const std::int64_t hidden = info & kHidden;
    if (!DeleteLine(b, c, undo))
        return 0;
    const std::int64_t g = JoinPoint(index, undo);
    for (std::int64_t* p : {&b, &c, &h, &l})
        *p += *p >= g ? 1 : 0;
    if (!AddLine(g, b, h, l, info, undo))
        return 0;
    if (h != 0 && !AddLine(g, h, b, c, hidden, undo))
        return 0;
    if (l != 0 && !AddLine(g, l, b, c, hidden, undo))
        return 0;
    if (!AddLine(g, c, h, l, info, undo))
        return 0;
    // The neighbours of the new point in turn around it: b, h, c, l.
    KxIntArray ring = kxdtmbasepoints::Ring({b, h, c, l, b});
    return ImproveRing(g, &ring, 1, 0.001, undo);
}

// Joins the point to the hull from outside. The hull is collected before JoinPoint, so its numbers
// have to be raised afterwards.
int KxDtmBase::ConnectOutside(std::int64_t index, KxUndoMemory* undo)
{
    if (m_nLineCount <= 2)
        return 0;
    if ((GetContentFlags() & 1) && !RemoveAllBorders(undo, 0))
        return 0;
    KxIntArray hull;
    if (GetHull(&hull, 1, 1, 1) != 1)
        return 0;
    const std::int64_t f = JoinPoint(index, undo);
    for (std::int64_t k = 0; k < hull.GetSize(); ++k) {
        if (hull[k] >= f)
            hull[k] += 1;
    }
    return AddPoint(f, &hull, 1, 1, undo);
}

// Takes out the lines round the point, closes the gap with new lines and drops the point last, as
// the polygon is held in numbers that still count it. index is the store's, n the model's.
int KxDtmBase::RemovePoint(std::int64_t index, KxUndoMemory* undo, KxFeedback& feedback)
{
    kxw::Trace(QStringLiteral("DtmBase.RemovePoint: started for index=%Id"), index);
    if (!m_pPoints || index < 0 || index >= m_pPoints->GetCount() ||
        !(m_pPoints->GetValidity(index) & KxPointArray::kDtmPoint))
        return 0;
    const std::int64_t n = m_pPoints->DtmSubset().GetIndex(index) + 1;
    if (m_pPoints->DtmSubset().GetCount() == 3)
        return RemoveLastTriangle(undo);
    KxIntArray fan;
    if (GetSurroundingPoints(n, fan, 0, 0) == 0 || fan.GetSize() < 2)
        return 0;
    std::vector<std::int64_t> polygon(fan.GetData(), fan.GetData() + fan.GetSize());
    // Round an inner point the fan comes back to its first neighbour; on the hull it stays open
    // and the point itself closes it: fan 4, 7, 9 round point 5 gives 4, 7, 9, 5, 4.
    const bool onHull = polygon.front() != polygon.back();
    if (onHull) {
        polygon.push_back(n);
        polygon.push_back(polygon.front());
        if (polygon.size() > 200)
            return 0;
    }
    kxw::Trace(QStringLiteral("DtmBase.RemovePoint: Surrounding points %Id envelope=%d"),
               static_cast<std::int64_t>(polygon.size()), onHull ? 1 : 0);
    // Without the closing entries each neighbour stands once: 4, 7, 9 in that example.
    std::vector<std::int64_t> neighbours(polygon.begin(), polygon.end() - (onHull ? 2 : 1));
    std::int64_t fillInfo = 0;
    // Borders are settled while the lines still exist, since their info bits tell which border
    // runs through the point.
    if (!ClearBordersAt(n, neighbours, undo, feedback, &fillInfo))
        return 0;
    kxw::Trace(QStringLiteral("DtmBase.RemovePoint: lines checked - start deleting lines to envelope"));
    for (const std::int64_t neighbour : neighbours) {
        if (!DeleteLine(n, neighbour, undo))
            return 0;
    }
    // Three neighbours round an inner point leave a plain triangle. FillPolygon draws no line in a
    // ring of four entries, so the triangle is entered here.
    if (neighbours.size() == 3 && !onHull) {
        FillTriangle(neighbours[0], neighbours[1], neighbours[2]);
        SaveTriangleRecord(undo, neighbours[0], neighbours[1], neighbours[2]);
    }
    kxw::Trace(QStringLiteral("DtmBase.RemovePoint: lines deleted - start retriangulation"));
    if (!FillPolygon(polygon, onHull, fillInfo, undo))
        return 0;
    kxw::Trace(QStringLiteral("DtmBase.RemovePoint: retriangulation complete - shift table indices"));
    LeavePoint(index, undo);
    return 1;
}

// With three points left, removing one ends the whole net: the triangle, its lines and all three
// points go. They are numbered 1, 2 and 3, whichever was asked for.
int KxDtmBase::RemoveLastTriangle(KxUndoMemory* undo)
{
    FillTriangle(1, 2, -3);
    SaveTriangleRecord(undo, 1, 2, -3);
    for (const auto& [a, b] : {std::pair{1, 2}, std::pair{2, 3}, std::pair{1, 3}}) {
        if (GetLineIndex(a, b) != 0 && !DeleteLine(a, b, undo))
            return 0;
    }
    // The store indices first: clearing a flag renumbers the others.
    std::vector<std::int64_t> indices;
    for (std::int64_t k = 0; k < 3; ++k)
        indices.push_back(GetRealIndex(k));
    for (const std::int64_t real : indices) {
        if (undo)
            undo->SaveRecord(static_cast<std::uint64_t>(real), -1, 0, nullptr, kUndoPoint);
        m_pPoints->DtmSubset().SetFlag(real, 0);
    }
    DropCaches();
    return 1;
}

// Removes the borders running through point n and works out the hidden bits for the lines that
// will fill the gap. The messages inform only: their answer is not used.
bool KxDtmBase::ClearBordersAt(std::int64_t n, const std::vector<std::int64_t>& neighbours, KxUndoMemory* undo,
                               KxFeedback& feedback, std::int64_t* fillInfo)
{
    int visible = 0;
    int holeOnly = 0;
    int outside = 0;
    for (const std::int64_t neighbour : neighbours) {
        const std::int64_t line = GetLineIndex(n, neighbour);
        if (line == 0) {
            ShowError(0);
            return false;
        }
        const std::int64_t info = GetLineInfo(line);
        visible += (info & kHidden) == 0 ? 1 : 0;
        holeOnly += (info & kInHole) && !(info & kOutside) ? 1 : 0;
        outside += (info & kOutside) ? 1 : 0;
        if (info & kOuterBorder) {
            feedback.Ask(QStringLiteral("DtmBase"), 0, 0, 0, kxdtmbasepoints::kBorderGoesText);
            if (!RemoveAllBorders(undo, 0))
                return false;
        } else if (info & kHoleBorder) {
            feedback.Ask(QStringLiteral("DtmBase"), 0, 0, 0, kxdtmbasepoints::kHoleGoesText);
            if (!RemoveHole(line - 1, undo))
                return false;
        }
    }
    *fillInfo = 0;
    // The bits are passed on only when the lines agree: five outside give kOutside, five only in a
    // hole give kInHole, four outside and one only in a hole give 0.
    if (visible == 0 && holeOnly == 0 && outside > 0)
        *fillInfo = kOutside;
    else if (holeOnly > 0 && visible == 0 && outside == 0)
        *fillInfo = kInHole;
    return true;
}

// Cuts ears off a closed ring: each pass joins the two neighbours of the best-shaped corner by a
// line and drops that corner. The ring repeats its first point, so 4 entries are a triangle, which
// needs no further line.
bool KxDtmBase::FillPolygon(std::vector<std::int64_t> polygon, bool onHull, std::int64_t info, KxUndoMemory* undo)
{
    const double whole = AreaOfPolygon(polygon.data(), static_cast<std::int64_t>(polygon.size()));
    while (polygon.size() > 4) {
        const std::int64_t entries = static_cast<std::int64_t>(polygon.size());
        const double current = AreaOfPolygon(polygon.data(), entries);
        // On the hull, 5 entries are three neighbours, the removed point and the closing entry.
        // Cutting the middle neighbour leaves just the triangle at the removed point, which goes
        // with it.
        const bool lastHullEar = onHull && entries == 5;
        // Corners whose ear holds neither the removed point (on the hull) nor the closing entry.
        const std::int64_t lastCorner = onHull ? entries - 4 : entries - 3;
        std::int64_t best = -1;
        double bestQuality = -1.0;
        for (std::int64_t k = 1; k <= lastCorner; ++k) {
            const double ear = GetTriangleArea(polygon[k - 1], polygon[k], polygon[k + 1]);
            // An ear must turn the same way as the whole polygon, which rules out reflex corners,
            // and must not be flat.
            const bool sameSign = (ear > 0.0) == (whole > 0.0) && std::fabs(ear) > 1e-8;
            // If the removed point lies straight between its two outer neighbours, the last ear is
            // as large as the polygon left, and a strict comparison would refuse it; the 1e-8 lets
            // it pass.
            const double limit = lastHullEar ? std::fabs(current) + 1e-8 : std::fabs(current);
            if (!sameSign || std::fabs(ear) >= limit)
                continue;
            const int position = GetLinePosToRing(polygon.data(), entries, polygon[k - 1], polygon[k + 1], 1e-5);
            if (position != 2 && !(lastHullEar && position == 0))
                continue;
            const double quality = GetTriangleQuality(polygon[k - 1], polygon[k], polygon[k + 1]);
            if (quality > bestQuality) {
                best = k;
                bestQuality = quality;
            }
        }
        // A hull may stay notched where no ear fits. An inner gap has to be closed, so there
        // corner 2 is cut regardless and the ring keeps shrinking.
        if (best < 0 && onHull)
            break;
        if (best < 0)
            best = 2;
        // With four corners left inside, the last line has a triangle on both sides: in a, b, c,
        // d, a with best 1, line a-c gets b and polygon[3], which is d. Otherwise the far side
        // gets 0.
        const std::int64_t other = !onHull && entries == 5 ? polygon[(best + 2) % 4] : 0;
        if (!AddLine(polygon[best - 1], polygon[best + 1], polygon[best], other, info, undo))
            return false;
        polygon.erase(polygon.begin() + best);
    }
    return true;
}

// Removes many points without undo records. Connected groups of inner points are cut out together
// and their holes triangulated; points on the hull or a border, and groups that cannot be cut, go
// singly through RemovePoint. Returns the number removed.
std::int64_t KxDtmBase::RemovePoints(const std::int64_t* indices, std::int64_t count, KxFeedback& feedback)
{
    if (!m_pPoints || count <= 0)
        return 0;
    ClearLineMarks();
    KxPointDtmSubset& subset = m_pPoints->DtmSubset();
    const std::int64_t points = subset.GetCount();
    std::vector<char> candidate(static_cast<std::size_t>(points) + 1, 0);
    for (std::int64_t k = 0; k < count; ++k) {
        const std::int64_t modelIndex = subset.GetIndex(indices[k]);
        if (modelIndex >= 0)
            candidate[static_cast<std::size_t>(modelIndex + 1)] = 1;
    }
    // Points on the hull or on border and hole lines leave one by one after the groups.
    std::vector<std::int64_t> deferred;
    for (std::int64_t r = 0; r < m_nLineCount; ++r) {
        const std::int64_t* row = Row(r);
        if (row[3] != 0 && !(row[4] & (kHoleBorder | kOuterBorder)))
            continue;
        for (int end = 0; end < 2; ++end) {
            if (candidate[static_cast<std::size_t>(row[end])]) {
                // Unmarking keeps the point out of the groups and from being deferred twice, as
                // several such rows may end in it. Store indices outlast the renumbering by
                // earlier removals.
                candidate[static_cast<std::size_t>(row[end])] = 0;
                deferred.push_back(GetRealIndex(row[end] - 1));
            }
        }
    }
    std::vector<std::vector<std::int64_t>> groups;
    if (!GroupCandidates(candidate, groups, feedback))
        return 0;
    std::int64_t removed = 0;
    for (std::size_t g = 0; g < groups.size(); ++g) {
        if (!feedback.Progress(20.0 + 30.0 * static_cast<double>(g) / static_cast<double>(groups.size())))
            break;
        // Negative means the rows are cut but the hole was not filled; zero means nothing was
        // touched, so the group can go singly.
        const int cut = CutOutGroup(groups[g]);
        if (cut < 0)
            break;
        if (cut == 0)
            deferred.insert(deferred.end(), groups[g].begin(), groups[g].end());
        else
            removed += static_cast<std::int64_t>(groups[g].size());
    }
    for (std::size_t k = 0; k < deferred.size(); ++k) {
        if (!feedback.Progress(50.0 + 50.0 * static_cast<double>(k) / static_cast<double>(deferred.size())) ||
            RemovePoint(deferred[k], nullptr, feedback) != 1)
            break;
        ++removed;
    }
    DropCaches();
    return removed;
}

bool KxDtmBase::GroupCandidates(std::vector<char>& candidate, std::vector<std::vector<std::int64_t>>& groups,
                                KxFeedback& feedback)
{
    // The neighbours of every point from the table, then the connected groups of candidates; a group keeps
    // store indices, since removing an earlier group renumbers the model points.
    const std::size_t points = candidate.size();
    std::vector<std::int64_t> start(points + 1, 0);
    for (std::int64_t r = 0; r < m_nLineCount; ++r) {
        ++start[static_cast<std::size_t>(Row(r)[0])];
        ++start[static_cast<std::size_t>(Row(r)[1])];
    }
    std::int64_t sum = 0;
    for (std::int64_t& s : start) {
        const std::int64_t n = s;
        s = sum;
        sum += n;
    }
    std::vector<std::int64_t> next(start.begin(), start.end() - 1);
    std::vector<std::int64_t> neighbours(static_cast<std::size_t>(sum));
    for (std::int64_t r = 0; r < m_nLineCount; ++r) {
        const std::int64_t a = Row(r)[0];
        const std::int64_t b = Row(r)[1];
        neighbours[static_cast<std::size_t>(next[static_cast<std::size_t>(a)]++)] = b;
        neighbours[static_cast<std::size_t>(next[static_cast<std::size_t>(b)]++)] = a;
    }
    const double total = static_cast<double>(std::count(candidate.begin(), candidate.end(), 1));
    for (std::size_t first = 1; first < points; ++first) {
        if (!candidate[first])
            continue;
        std::vector<std::int64_t> group{static_cast<std::int64_t>(first)};
        candidate[first] = 0;
        // The group is its own queue and grows while being walked; it goes by index because
        // push_back may move the elements. Unmarking on entry keeps a point from entering twice.
        for (std::size_t k = 0; k < group.size(); ++k) {
            const auto p = static_cast<std::size_t>(group[k]);
            for (std::int64_t e = start[p]; e < start[p + 1]; ++e) {
                const auto q = static_cast<std::size_t>(neighbours[static_cast<std::size_t>(e)]);
                if (candidate[q]) {
                    candidate[q] = 0;
                    group.push_back(static_cast<std::int64_t>(q));
                }
            }
        }
        for (std::int64_t& number : group)
            number = GetRealIndex(number - 1);
        groups.push_back(std::move(group));
        if (!feedback.Progress(20.0 * static_cast<double>(groups.size()) / std::max(total, 1.0)))
            return false;
    }
    return true;
}

// Takes a whole group out in one pass over the rows. Returns 1 when its hole is filled again, 0
// when no single ring surrounds it and nothing was changed, -1 when the rows are cut but the
// filling failed.
int KxDtmBase::CutOutGroup(const std::vector<std::int64_t>& group)
{
    KxPointDtmSubset& subset = m_pPoints->DtmSubset();
    const std::int64_t points = subset.GetCount();
    std::vector<char> inGroup(static_cast<std::size_t>(points) + 1, 0);
    for (const std::int64_t real : group)
        inGroup[static_cast<std::size_t>(subset.GetIndex(real) + 1)] = 1;
    const auto member = [&](std::int64_t p) { return p > 0 && inGroup[static_cast<std::size_t>(p)]; };
    // The sides of the hole: rows without a group point at their ends that have one as third point; they must
    // form one closed ring (every corner met twice, one cycle).
    std::vector<std::pair<std::int64_t, std::int64_t>> sides;
    std::vector<int> degree(static_cast<std::size_t>(points) + 1, 0);
    for (std::int64_t r = 0; r < m_nLineCount; ++r) {
        const std::int64_t* row = Row(r);
        if (member(row[0]) || member(row[1]) || !(member(row[2]) || member(row[3])))
            continue;
        sides.emplace_back(row[0], row[1]);
        ++degree[static_cast<std::size_t>(row[0])];
        ++degree[static_cast<std::size_t>(row[1])];
    }
    KxIntArray ring;
    // Up to here the model is only read, so the caller can still choose another way.
    if (!kxdtmbasepoints::ChainSides(sides, degree, ring))
        return 0;
    // The renumbering: every point loses the group points below it.
    std::vector<std::int64_t> map(static_cast<std::size_t>(points) + 1, 0);
    // With six points and the group 3, 5 the new numbers are 1, 2, 0, 3, 0, 4. Their order is
    // preserved, so rows sorted by their ends stay sorted.
    std::int64_t below = 0;
    for (std::int64_t p = 1; p <= points; ++p) {
        below += inGroup[static_cast<std::size_t>(p)];
        map[static_cast<std::size_t>(p)] = member(p) ? 0 : p - below;
    }
    std::int64_t kept = 0;
    for (std::int64_t r = 0; r < m_nLineCount; ++r) {
        const std::int64_t* row = Row(r);
        if (member(row[0]) || member(row[1]))
            continue;
        // Compacts in place: kept does not run ahead of r, so no unread row is overwritten. The
        // values are collected first because out can be the very row being read.
        std::int64_t* out = Row(kept++);
        const std::int64_t values[5] = {map[static_cast<std::size_t>(row[0])], map[static_cast<std::size_t>(row[1])],
                                        map[static_cast<std::size_t>(row[2])], map[static_cast<std::size_t>(row[3])],
                                        row[4]};
        std::copy(values, values + 5, out);
        // A third point from the group has become 0. The remaining one moves to the first slot,
        // since RemovePoints knows an open side by its empty second slot.
        if (out[2] == 0) {
            out[2] = out[3];
            out[3] = 0;
        }
    }
    m_nLineCount = kept;
    for (const std::int64_t real : group)
        subset.SetFlag(real, 0);
    for (std::int64_t k = 0; k < ring.GetSize(); ++k)
        ring[k] = map[static_cast<std::size_t>(ring[k])];
    DropCaches();
    // The hole is filled without a progress display of its own.
    KxSilentFeedback quiet;
    return TriangulateArea(&ring, 0, quiet, 0.0, 100.0) == 1 ? 1 : -1;
}
