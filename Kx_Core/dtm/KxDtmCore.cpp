// KxDtmCore: the line table, its edits with their undo records, and the triangle queries.

#include "dtm/KxDtmCore.h"

#include "app/KxCoreServices.h"
#include "dtm/KxDtmBuildMesh.h"
#include "dtm/KxDtmBuildTable.h"
#include "dtm/KxDtmLineSearch.h"
#include "framework/KxUndoMemory.h"
#include "platform/KxStringTable.h"
#include "platform/KxTrace.h"
#include "points/KxPointArray.h"
#include "utilities/KxArrays.h"
#include "utilities/KxLargeMemory.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

namespace
{
// A full table grows by this many lines at a time, so a run of insertions copies the whole table
// once per 1000 lines.
constexpr std::int64_t kGrowLines = 1000;
constexpr std::int64_t kGuessThreshold = 10000;

// Negative when the line sorts before the key (lo, hi), positive when after. The caller passes lo
// < hi, because lines are stored with the smaller point number first.
int CompareKey(const std::int64_t* line, std::int64_t lo, std::int64_t hi)
{
    if (line[0] != lo) return line[0] < lo ? -1 : 1;
    if (line[1] != hi) return line[1] < hi ? -1 : 1;
    return 0;
}

double Cross(double ax, double ay, double bx, double by)
{
    return ax * by - ay * bx;
}
} // namespace

KxDtmCore::KxDtmCore() : m_services(KxCoreServices::Get())
{
}

KxDtmCore::~KxDtmCore() = default;

// ---- Overridables ------------------------------------------------------------------------------

double KxDtmCore::AreaOfPolygon(const std::int64_t* points, std::int64_t count) const
{
    // The closing edge is not added, so the list must repeat its first point at the end, as
    // GetSurroundingPoints does for a closed ring. Counterclockwise lists give a negative area:
    // the unit square (0,0), (1,0), (1,1), (0,1), (0,0) sums to -2 and returns -1.
    double sum = 0.0;
    for (std::int64_t k = 1; k < count; ++k) {
        const KxPoint prev = Pt(points[k - 1]);
        const KxPoint cur = Pt(points[k]);
        sum += (prev.y - cur.y) * (cur.x + prev.x);
    }
    return sum / 2.0;
}

// 0 when at least one line at the point is not hidden or the ring cannot be walked. Otherwise the
// last line of the ring decides: 1 when it has kOutside, 2 when it does not.
int KxDtmCore::IsInvisiblePoint(std::int64_t pointNumber)
{
    KxIntArray ring;
    if (!GetSurroundingPoints(pointNumber, ring, 0, 0)) return 0;
    int result = 0;
    for (std::int64_t k = 0; k < ring.GetSize(); ++k) {
        const std::int64_t line = GetLineIndex(pointNumber, ring[k]);
        const std::int64_t info = line ? GetLineInfo(line) : 0;
        if (!(info & kHidden)) return 0;
        result = (info & kOutside) ? 1 : 2;
    }
    return result;
}

void KxDtmCore::SetLineInfo(std::int64_t lineIndex, std::int64_t info)
{
    // Line indices are 1-based, and 0 is what the lookups return for a missing line, so a failed
    // lookup passed straight in changes nothing.
    if (lineIndex < 1 || lineIndex > m_nLineCount) return;
    Line(lineIndex)[4] = info;
    // The numbering of visible triangles depends on the hidden bits in info, so it has to be
    // rebuilt after this.
    InvalidateTriangleNumbers();
}

// ---- Points ------------------------------------------------------------------------------------

std::int64_t KxDtmCore::GetPointCount(int mode)
{
    // Mode 0 counts hidden points too, mode 1 leaves out those with state 1, and other modes count
    // just the points with state 0. Modes other than 0 walk the ring of each point, which is far
    // slower.
    const std::int64_t count = m_pPoints ? m_pPoints->DtmSubset().GetCount() : 0;
    if (mode == 0) return count;
    std::int64_t visible = 0;
    for (std::int64_t p = 1; p <= count; ++p) {
        const int state = IsInvisiblePoint(p);
        visible += (state == 0 || (mode == 1 && state == 2)) ? 1 : 0;
    }
    return visible;
}

void KxDtmCore::GetPoint(std::int64_t modelIndex, double* x, double* y, double* z, char16_t* name,
                         tag_OBJINFO* info) const
{
    m_pPoints->DtmSubset().GetPoint(modelIndex, x, y, z, name, info);
    // modelIndex is 0-based, one less than the point number used in the line table. The KxPoint
    // overload below applies no height offset.
    if (z && m_pHeightOffsets) *z += m_pHeightOffsets[modelIndex];
}

void KxDtmCore::GetPoints(std::vector<double>& x, std::vector<double>& y, std::vector<double>& z) const
{
    m_pPoints->DtmSubset().GetCoordinates(x, y, z);
    if (!m_pHeightOffsets) return;
    for (std::size_t k = 0; k < z.size(); ++k)
        z[k] += m_pHeightOffsets[k];
}

KxPoint KxDtmCore::GetPoint(std::int64_t modelIndex) const
{
    return m_pPoints->DtmSubset().GetPoint(modelIndex);
}

void KxDtmCore::GetPointName(std::int64_t modelIndex, char16_t* name) const
{
    m_pPoints->DtmSubset().GetPoint(modelIndex, nullptr, nullptr, nullptr, name, nullptr);
}

std::int64_t KxDtmCore::GetRealIndex(std::int64_t modelIndex) const
{
    return m_pPoints->DtmSubset().GetRealIndex(modelIndex);
}

KxPoint KxDtmCore::StorePt(std::int64_t pointNumber) const
{
    // Point number 0 wraps to a huge slot and so fails the range test instead of reading before
    // the arrays.
    const auto slot = static_cast<std::size_t>(pointNumber - 1);
    if (slot < m_nStoreCount)
        return KxPoint(m_pStoreX[slot], m_pStoreY[slot]);
    // Counts the reads the position arrays could not serve.
    ++m_nStoreReads;
    return m_pPoints->DtmSubset().GetPoint(pointNumber - 1);
}

// ---- Line lookup ---------------------------------------------------------------------------------

std::int64_t* KxDtmCore::GetLineTable(std::int64_t* count)
{
    if (count) *count = m_nLineCount;
    return m_pLines.get();
}

std::int64_t KxDtmCore::GetLineCount(std::int64_t* stats) const
{
    if (!stats) return m_nLineCount;
    // The slots are: 0 plain visible lines, 1 visible border lines, 2 visible break lines, 3
    // hidden lines, 4 triangles. A border line is counted in slot 1 and again in slot 0 or 2, so
    // slots 0, 2 and 3 add up to the line count.
    std::fill(stats, stats + 5, 0);
    for (std::int64_t k = 1; k <= m_nLineCount; ++k) {
        const std::int64_t* line = Line(k);
        // A triangle is counted at the line of its two smallest points, where the third point
        // exceeds p2. Triangle 3, 7, 9 is thus counted at line (3, 7) and not at (3, 9) or (7, 9).
        // Hidden triangles count as well, since this comes before the hidden test.
        stats[4] += (line[2] > line[1] ? 1 : 0) + (line[3] > line[1] ? 1 : 0);
        if (line[4] & kHidden) {
            ++stats[3];
            continue;
        }
        if (line[4] & (kHoleBorder | kOuterBorder)) ++stats[1];
        ++stats[(line[4] & kBreakLine) ? 2 : 0];
    }
    return m_nLineCount;
}

// A planar net has about three lines per point, so line 3·lo lies near the key; two probes narrow the
// bisection to a small window in large tables. Returns the index when a probe hits the key.
std::int64_t KxDtmCore::GuessBounds(std::int64_t lo, std::int64_t hi, std::int64_t* lower, std::int64_t* upper) const
{
    // The result 0 means that no probe hit and the caller must bisect between the bounds. Bounds
    // not written here keep the caller's full range.
    const std::int64_t g = std::min(m_nLineCount, 3 * lo);
    const int first = CompareKey(Line(g), lo, hi);
    if (first == 0) return g;
    const std::int64_t e = Line(g)[0];
    if (first < 0) {
        // The second probe corrects the guess by three lines per point still missing and
        // overshoots by 67 to land beyond the key. With lo = 5000, g = 15000 and a line there
        // starting at point 4990, it looks at 15000 + 30 + 67 = 15097.
        const std::int64_t s = std::min(m_nLineCount, g + 3 * (lo - e) + 67);
        const int second = CompareKey(Line(s), lo, hi);
        if (second == 0) return s;
        *lower = g + 1;
        if (second > 0) *upper = s;
        return 0;
    }
    // The same step downward: lo - e is zero or negative here, and the margin is subtracted so
    // that the probe lands before the key.
    const std::int64_t s = std::max<std::int64_t>(1, g + 3 * (lo - e) - 67);
    const int second = CompareKey(Line(s), lo, hi);
    if (second == 0) return s;
    *upper = g - 1;
    *lower = second > 0 ? 1 : s;
    return 0;
}

std::int64_t KxDtmCore::GetLineIndex(std::int64_t a, std::int64_t b) const
{
    if (a <= 0 || b <= 0 || a == b || m_nLineCount <= 0) return 0;
    const std::int64_t lo = std::min(a, b);
    const std::int64_t hi = std::max(a, b);
    std::int64_t lower = 1;
    std::int64_t upper = m_nLineCount;
    if (m_nLineCount > kGuessThreshold) {
        if (const std::int64_t hit = GuessBounds(lo, hi, &lower, &upper)) return hit;
    }
    // When a probe has already ruled out every line, lower is above upper and the loop is skipped.
    while (lower <= upper) {
        const std::int64_t mid = lower + (upper - lower) / 2;
        const int order = CompareKey(Line(mid), lo, hi);
        if (order == 0) return mid;
        if (order < 0)
            lower = mid + 1;
        else
            upper = mid - 1;
    }
    return 0;
}

std::vector<std::int64_t>
KxDtmCore::GetLineIndices(const std::vector<std::pair<std::int64_t, std::int64_t>>& pairs) const
{
    return KxDtmLineSearch::FindAll(m_pLines.get(), m_nLineCount, m_nLineCount > kGuessThreshold, pairs);
}

// Finds some line that ends at the point, not a particular one. The sorted table has no index by
// p2, so the search spreads out from the place where lines starting at this point are likely.
std::int64_t KxDtmCore::GetLineIndex(std::int64_t point) const
{
    if (point <= 0 || m_nLineCount <= 0) return 0;
    const std::int64_t start = std::min(m_nLineCount, 3 * point);
    for (std::int64_t step = 0; step < 2 * m_nLineCount; ++step) {
        // Steps alternate around the start: start, start - 1, start + 1, start - 2 and so on.
        // Twice the line count is enough steps to reach both ends of the table from anywhere in
        // it.
        const std::int64_t k = (step % 2 == 0) ? start + step / 2 : start - (step + 1) / 2;
        if (k < 1 || k > m_nLineCount) continue;
        const std::int64_t* line = Line(k);
        if (line[0] == point || line[1] == point) return k;
        // If the point is the third corner of this line's triangle, the line from p1 to the point
        // must exist as well, and a keyed lookup ends the search early.
        if (line[2] == point) return GetLineIndex(line[0], point);
    }
    return 0;
}

std::int64_t KxDtmCore::GetLineInfo(std::int64_t lineIndex) const
{
    if (lineIndex < 1 || lineIndex > m_nLineCount) return 0;
    return Line(lineIndex)[4];
}

unsigned KxDtmCore::GetContentFlags() const
{
    // Bit 1 stands for an outer border, 2 for a hole border, 4 for a break line. The scan stops
    // once the three have been seen.
    unsigned flags = 0;
    for (std::int64_t k = 1; k <= m_nLineCount && flags != 7; ++k) {
        const std::int64_t info = Line(k)[4];
        flags |= ((info & kOuterBorder) ? 1u : 0u) | ((info & kHoleBorder) ? 2u : 0u) | ((info & kBreakLine) ? 4u : 0u);
    }
    return flags;
}

// The 1-based index of the first line not below the key, which is where a new line has to go. It
// is m_nLineCount + 1 when the key lies beyond the last line, and 1 for an empty table.
std::int64_t KxDtmCore::SortedPlace(std::int64_t lo, std::int64_t hi) const
{
    std::int64_t place = 1;
    for (std::int64_t lower = 1, upper = m_nLineCount; lower <= upper;) {
        const std::int64_t mid = lower + (upper - lower) / 2;
        if (CompareKey(Line(mid), lo, hi) < 0)
            lower = place = mid + 1;
        else
            upper = mid - 1;
    }
    return place;
}

// While a build table exists, lookups go to it instead of the sorted table. A pointer into the
// sorted table goes stale with AddLine and DeleteLine, which shift the records behind the edited
// place.
std::int64_t* KxDtmCore::FindLine(std::int64_t a, std::int64_t b) const
{
    if (m_pBuild) return m_pBuild->Find(a, b);
    const std::int64_t index = GetLineIndex(a, b);
    return index ? Line(index) : nullptr;
}

// The 0-based place used by the undo records and line marks; -1 when the line does not exist.
std::int64_t KxDtmCore::LinePosition(std::int64_t a, std::int64_t b) const
{
    return GetLineIndex(a, b) - 1;
}

// ---- Table edits ---------------------------------------------------------------------------------

std::int64_t* KxDtmCore::AllocLineTable(std::int64_t pointCount)
{
    const std::int64_t lines = 3 * std::max<std::int64_t>(pointCount, 0);
    if (m_nLineCapacity < lines || !m_pLines) {
        // The old table is released first, so that two large tables are not held at once. Its
        // contents are lost even if the new allocation fails; capacity 0 and a null result then
        // tell the caller.
        m_pLines.reset();
        m_nLineCapacity = 0;
        m_pLines.reset(new (std::nothrow) std::int64_t[static_cast<std::size_t>(5 * std::max<std::int64_t>(lines, 1))]);
        if (m_pLines) {
            m_nLineCapacity = lines;
            KxLargeMemory::Advise(m_pLines.get(), static_cast<std::size_t>(5 * lines) * sizeof(std::int64_t));
        }
    }
    // A table that is large enough is reused, and its old lines are dropped by the count alone.
    m_nLineCount = 0;
    InvalidateTriangleNumbers();
    return m_pLines.get();
}

int KxDtmCore::GrowLineTable(std::int64_t lines)
{
    // The table grows by `lines`, not to `lines`. On failure the old table and its capacity stay
    // as they were, so the caller can give up without losing the net.
    const std::int64_t capacity = m_nLineCapacity + lines;
    std::unique_ptr<std::int64_t[]> table(new (std::nothrow) std::int64_t[static_cast<std::size_t>(5 * capacity)]);
    if (!table) return 0;
    if (m_nLineCount > 0)
        std::memcpy(table.get(), m_pLines.get(), static_cast<std::size_t>(5 * m_nLineCount) * sizeof(std::int64_t));
    m_pLines = std::move(table);
    m_nLineCapacity = capacity;
    return 1;
}

void KxDtmCore::CompleteLine(std::int64_t point, std::int64_t* line)
{
    // A third point of 0 marks a free side. A point already entered is not entered twice, and a
    // line with both sides taken stays unchanged.
    if (!line || line[2] == point || line[3] == point) return;
    if (line[2] == 0)
        line[2] = point;
    else if (line[3] == 0)
        line[3] = point;
}

// `from` must be one of the line's two third points: slot 3 is written without a test when slot 2
// does not hold it. Passing 0 as `to` frees the side.
void KxDtmCore::ReplaceThird(std::int64_t* line, std::int64_t from, std::int64_t to)
{
    if (!line) return;
    if (line[2] == from)
        line[2] = to;
    else
        line[3] = to;
}

void KxDtmCore::SaveLineRecord(KxUndoMemory* undo, std::int64_t position, std::int64_t sign,
                               const std::int64_t values[5])
{
    auto* block = static_cast<std::int64_t*>(::operator new(5 * sizeof(std::int64_t), std::nothrow));
    // The edit itself has already been made. An undo chain lacking this step would put lines back
    // at the wrong positions, so the undo memory is told to clear instead.
    if (!block) {
        undo->Clear(1);
        return;
    }
    std::copy_n(values, 5, block);
    // A missing line comes in as position -1, which would become a huge number in the unsigned
    // cast. The sign tells an added line (1) from a deleted one (-1).
    undo->SaveRecord(static_cast<std::uint64_t>(std::max<std::int64_t>(position, 0)), sign, 0, block, kUndoLine);
}

int KxDtmCore::AddLine(std::int64_t a, std::int64_t b, std::int64_t t1, std::int64_t t2, std::int64_t info,
                       KxUndoMemory* undo)
{
    if (a <= 0 || b <= 0 || a == b) return 0;
    // This must come before the line pointer is taken, because growing moves the table. It also
    // guarantees room for the one record that the memmove pushes past the end.
    if (m_nLineCount >= m_nLineCapacity && !GrowLineTable(kGrowLines)) return 0;
    const std::int64_t lo = std::min(a, b);
    const std::int64_t hi = std::max(a, b);
    const std::int64_t place = SortedPlace(lo, hi);
    std::int64_t* line = Line(place);
    std::memmove(line + 5, line, static_cast<std::size_t>(5 * (m_nLineCount - place + 1)) * sizeof(std::int64_t));
    const std::int64_t values[5] = {lo, hi, t1, t2, info};
    std::copy_n(values, 5, line);
    ++m_nLineCount;
    // The new line closes a triangle with t1 and with t2, so the other two sides of that triangle
    // learn their new third point. Sides not yet in the table are skipped.
    for (const std::int64_t t : {t1, t2}) {
        if (t <= 0) continue;
        CompleteLine(hi, FindLine(lo, t));
        CompleteLine(lo, FindLine(hi, t));
    }
    if (undo) SaveLineRecord(undo, LinePosition(lo, hi), 1, values);
    InvalidateTriangleNumbers();
    return 1;
}

int KxDtmCore::DeleteLine(std::int64_t a, std::int64_t b, KxUndoMemory* undo)
{
    const std::int64_t index = GetLineIndex(a, b);
    if (!index) return 0;
    std::int64_t* line = Line(index);
    // The values are copied before the memmove, which overwrites the record. The loop below and
    // the undo record both depend on the copy.
    const std::int64_t values[5] = {a, b, line[2], line[3], line[4]};
    const std::int64_t position = index - 1;
    std::memmove(line, line + 5, static_cast<std::size_t>(5 * (m_nLineCount - index)) * sizeof(std::int64_t));
    --m_nLineCount;
    for (const std::int64_t t : {values[2], values[3]}) {
        if (t <= 0) continue;
        // The triangle a, b, t is gone with the line, so its two remaining sides become open on
        // that side. The lookups come after the removal, when the table is sorted and gap-free
        // again.
        ReplaceThird(FindLine(a, t), b, 0);
        ReplaceThird(FindLine(b, t), a, 0);
    }
    if (undo) SaveLineRecord(undo, position, -1, values);
    InvalidateTriangleNumbers();
    return 1;
}

void KxDtmCore::ClearLineMarks()
{
    for (std::int64_t k = 1; k <= m_nLineCount; ++k)
        Line(k)[4] &= ~kMark;
}

// Takes a 0-based position, unlike SetLineInfo. The mark bit plays no part in triangle numbering,
// so the numbers stay valid.
void KxDtmCore::SetLineMark(std::int64_t position, int on)
{
    if (position < 0 || position >= m_nLineCount) return;
    std::int64_t* line = Line(position + 1);
    line[4] = on ? (line[4] | kMark) : (line[4] & ~kMark);
}

void KxDtmCore::SetLineMark(std::int64_t a, std::int64_t b, int on)
{
    // A missing line has index 0 and becomes position -1, which the range test ignores.
    SetLineMark(GetLineIndex(a, b) - 1, on);
}

int KxDtmCore::IsLineMarked(std::int64_t position) const
{
    if (position < 0 || position >= m_nLineCount) return 0;
    return (Line(position + 1)[4] & kMark) ? 1 : 0;
}

int KxDtmCore::IsLineMarked(std::int64_t a, std::int64_t b) const
{
    return IsLineMarked(GetLineIndex(a, b) - 1);
}

// The walk turns around the point from line to line through the third points; an open fan (a hull
// point) is completed by walking the other way from the first line.
int KxDtmCore::GetSurroundingPoints(std::int64_t point, KxIntArray& ring, std::int64_t lineIndex, int mark)
{
    ring.RemoveAll();
    const std::int64_t start = lineIndex ? lineIndex : GetLineIndex(point);
    if (start < 1 || start > m_nLineCount) return 0;
    const std::int64_t* firstLine = Line(start);
    if (firstLine[0] != point && firstLine[1] != point) return 0;
    const std::int64_t first = firstLine[0] == point ? firstLine[1] : firstLine[0];
    ring.Add(first);
    std::int64_t current = first;
    std::int64_t previous = 0;
    int hullEdges = 0;
    // The limit ends the walk on a table whose third points form a loop that misses the first
    // point.
    for (std::int64_t guard = 0; guard <= 2 * m_nLineCount + 2; ++guard) {
        std::int64_t* line = FindLine(point, current);
        if (!line) return 0;
        if (mark) line[4] |= kMark;
        // Of the two triangles at the line, the walk takes the one it did not come from. At the
        // start previous is 0, so a hull line whose free side is in slot 2 goes on through slot 3.
        const std::int64_t next = line[2] != previous ? line[2] : line[3];
        if (next == first) {
            ring.Add(first);
            return 1;
        }
        if (next <= 0) {
            if (++hullEdges == 2) return 1;
            // Reversing puts the first point last, so that points found the other way can be
            // appended. A walk 8, 9, 3 that meets the hull at 3 becomes 3, 9, 8 and goes on from 8
            // with previous 9. The second hull line ends it.
            std::reverse(ring.GetData(), ring.GetData() + ring.GetSize());
            previous = ring.GetSize() > 1 ? ring[ring.GetSize() - 2] : 0;
            current = first;
            continue;
        }
        ring.Add(next);
        previous = current;
        current = next;
    }
    return 0;
}

// ---- Triangles -----------------------------------------------------------------------------------

std::int64_t KxDtmCore::GetNextTriangle(std::int64_t* a, std::int64_t* b, std::int64_t* c, int restart, double* percent)
{
    // The place of the walk is kept in members between calls, so there is one walk per object, and
    // editing the table in between shifts the lines under it. Start with restart set.
    if (restart) {
        m_nTriangleRun = 0;
        m_nTriangleLine = 0;
        m_nTriangleSlot = 2;
    }
    for (; m_nTriangleLine < m_nLineCount; ++m_nTriangleLine, m_nTriangleSlot = 2) {
        const std::int64_t* line = Line(m_nTriangleLine + 1);
        while (m_nTriangleSlot <= 3) {
            const std::int64_t t = line[m_nTriangleSlot++];
            // Each triangle comes out once, at the line of its two smallest points. The numbers
            // handed out are 0-based with a < b < c, and the return value counts from 1 up to the
            // final 0.
            if (t <= line[1]) continue;
            *a = line[0] - 1;
            *b = line[1] - 1;
            *c = t - 1;
            if (percent) *percent = static_cast<double>(m_nTriangleLine) * 100.0 / static_cast<double>(m_nLineCount);
            return ++m_nTriangleRun;
        }
    }
    return 0;
}

int KxDtmCore::BuildTriangleNumbers()
{
    // One entry per line is enough, because a planar net has fewer triangles than lines.
    m_pTriangleNumbers.reset(new (std::nothrow) std::int64_t[static_cast<std::size_t>(m_nLineCount + 1)]);
    if (!m_pTriangleNumbers) return 0;
    std::int64_t running = 0;
    std::int64_t number = 0;
    for (std::int64_t k = 1; k <= m_nLineCount; ++k) {
        const std::int64_t* line = Line(k);
        // The order of lines and slots must match GetNextTriangle, since the running number it
        // returns is the index here. Three triangles with the second one hidden are stored as 1,
        // 0, 2.
        for (int slot = 2; slot <= 3; ++slot) {
            if (line[slot] <= line[1]) continue;
            const int hidden = IsInvisibleTriangle(line[0], line[1], line[slot]);
            m_pTriangleNumbers[running++] = hidden == 0 ? ++number : 0;
        }
    }
    return 1;
}

std::int64_t KxDtmCore::GetTriangleNumber(std::int64_t running)
{
    // The numbers are built on first use after an edit. -1 means there was no memory for them, 0 a
    // hidden triangle or a number out of range.
    if (!m_pTriangleNumbers && !BuildTriangleNumbers()) return -1;
    if (running < 1 || running > m_nLineCount) return 0;
    return m_pTriangleNumbers[running - 1];
}

void KxDtmCore::InvalidateTriangleNumbers()
{
    m_pTriangleNumbers.reset();
    // The cached extremes depend on the same table and are dropped together with the numbers.
    m_bMinMaxValid = 0;
}

// -1 when the three points are not joined by lines, 0 when visible. One hidden line is enough to
// hide the triangle; the first one found in the order ab, ac, bc decides between 1 (outside) and
// 2.
int KxDtmCore::IsInvisibleTriangle(std::int64_t a, std::int64_t b, std::int64_t c) const
{
    const std::int64_t ab = GetLineIndex(a, b);
    const std::int64_t lines[3] = {ab, LineIndexNear(a, c, ab), GetLineIndex(b, c)};
    if (!lines[0] || !lines[1] || !lines[2]) return -1;
    for (const std::int64_t line : lines) {
        const std::int64_t info = GetLineInfo(line);
        if (info & kHidden) return (info & kOutside) ? 1 : 2;
    }
    return 0;
}

double KxDtmCore::GetTriangleArea(std::int64_t a, std::int64_t b, std::int64_t c, double areas[2],
                                  double* quality) const
{
    double x[3];
    double y[3];
    double z[3];
    const std::int64_t points[3] = {a, b, c};
    for (int k = 0; k < 3; ++k)
        GetPoint(points[k] - 1, &x[k], &y[k], &z[k], nullptr, nullptr);
    // The signed plan area, negative for counterclockwise corners as in AreaOfPolygon: (0,0),
    // (1,0), (0,1) gives -0.5.
    const double area = 0.5 * ((y[1] - y[0]) * (x[2] - x[0]) - (y[2] - y[0]) * (x[1] - x[0]));
    const double u[3] = {x[1] - x[0], y[1] - y[0], z[1] - z[0]};
    const double v[3] = {x[2] - x[0], y[2] - y[0], z[2] - z[0]};
    const double n[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
    areas[0] = std::fabs(area);
    // areas[0] is the plan area without sign, areas[1] the area of the sloping surface, half the
    // length of the normal n. The latter includes the height offsets, which GetPoint has added to
    // z.
    areas[1] = 0.5 * std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    if (quality) *quality = TriangleQuality(KxPoint(x[0], y[0]), KxPoint(x[1], y[1]), KxPoint(x[2], y[2]));
    return area;
}

double KxDtmCore::GetTriangleQuality(std::int64_t a, std::int64_t b, std::int64_t c) const
{
    // Scaled by 1.5, unlike the quality GetTriangleArea hands out, so the two values are not
    // directly comparable.
    return 1.5 * TriangleQuality(Pt(a), Pt(b), Pt(c));
}

int KxDtmCore::CalcTriangle(double tol, std::int64_t tri[3], double dx[2], double dy[2], double len[2],
                            double* ratio) const
{
    const auto vectors = [&]() {
        const KxPoint p0 = Pt(tri[0]);
        const KxPoint p1 = Pt(tri[1]);
        const KxPoint p2 = Pt(tri[2]);
        dx[0] = p1.x - p2.x;
        dy[0] = p1.y - p2.y;
        dx[1] = p0.x - p2.x;
        dy[1] = p0.y - p2.y;
        return dy[0] * dx[1] - dy[1] * dx[0];
    };
    double o = vectors();
    // Swapping the first two corners turns the triangle around, so that o is not negative
    // afterwards. The vectors are taken again to match the new order, and the caller's tri stays
    // swapped whatever the result.
    if (o < 0.0) {
        std::swap(tri[0], tri[1]);
        o = vectors();
    }
    len[0] = std::hypot(dx[0], dy[0]);
    len[1] = std::hypot(dx[1], dy[1]);
    // Returning here leaves ratio unwritten.
    if (len[0] < tol || len[1] < tol) return -1;
    *ratio = tol / (len[0] + len[1]);
    // |o| is len[0]·len[1]·sin of the angle at tri[2], so this rejects a triangle whose sine is
    // below ratio. With tol 0.01 and sides 2 and 3 the limit is 0.01 / 5 = 0.002.
    return (*ratio * len[0] * len[1] > std::fabs(o)) ? -1 : 0;
}

// The indices come in 0-based, the hits go out as 1-based point numbers. One number filled means a
// corner, two an edge, three the interior; callers tell the cases apart by the zeros.
int KxDtmCore::PtInTriangle(double x, double y, std::int64_t i0, std::int64_t i1, std::int64_t i2, double x0, double y0,
                            double x1, double y1, double x2, double y2, std::int64_t hit[3], double tol,
                            double* dist) const
{
    hit[0] = hit[1] = hit[2] = 0;
    if (dist) *dist = 0.0;
    const double px[3] = {x0, x1, x2};
    const double py[3] = {y0, y1, y2};
    const std::int64_t numbers[3] = {i0 + 1, i1 + 1, i2 + 1};
    // Corners are tested before edges, and edges before the interior, so a position near a corner
    // is reported as that corner and not as a nearby edge.
    for (int k = 0; k < 3; ++k) {
        if (std::hypot(x - px[k], y - py[k]) < tol) {
            hit[0] = numbers[k];
            return 1;
        }
    }
    static constexpr int kEdges[3][2] = {{0, 1}, {0, 2}, {1, 2}};
    double best = 1e10;
    for (const auto& edge : kEdges) {
        const double ex = px[edge[1]] - px[edge[0]];
        const double ey = py[edge[1]] - py[edge[0]];
        const double length2 = ex * ex + ey * ey;
        if (length2 <= 0.0) continue;
        // t is the foot of the perpendicular as a fraction of the edge. For the edge (0,0) to
        // (4,0) and position (1, 0.005), t = 4/16 = 0.25 and d = 0.02/4 = 0.005, a hit when tol is
        // 0.01.
        const double t = ((x - px[edge[0]]) * ex + (y - py[edge[0]]) * ey) / length2;
        const double d = std::fabs(Cross(ex, ey, x - px[edge[0]], y - py[edge[0]])) / std::sqrt(length2);
        if (t <= 0.0 || t >= 1.0 || d >= tol || d >= best) continue;
        best = d;
        hit[0] = numbers[edge[0]];
        hit[1] = numbers[edge[1]];
    }
    if (hit[0]) {
        if (dist) *dist = best;
        return 1;
    }
    const double ux = x1 - x0, uy = y1 - y0, vx = x2 - x0, vy = y2 - y0;
    const double o = Cross(ux, uy, vx, vy);
    const double lengths = std::hypot(ux, uy) * std::hypot(vx, vy);
    // The quotient is the sine of the angle at the first corner. A nearly flat triangle has no
    // usable interior, and this also keeps o away from zero in the divisions below.
    if (lengths <= 0.0 || std::fabs(o) / lengths <= 1e-8) return 0;
    const double wx = x - x0, wy = y - y0;
    // u and v are the shares of the two sides in the position. Dividing by the signed o makes the
    // test independent of the direction in which the corners run.
    const double u = Cross(wx, wy, vx, vy) / o;
    const double v = Cross(ux, uy, wx, wy) / o;
    if (u <= 0.0 || v <= 0.0 || u + v >= 1.0) return 0;
    hit[0] = numbers[0];
    hit[1] = numbers[1];
    hit[2] = numbers[2];
    return 1;
}

void KxDtmCore::GetTriangle(double x, double y, std::int64_t hit[3], double tol)
{
    if (LocateByWalk(x, y, hit, tol)) return;
    ScanTriangle(x, y, hit, tol);
    // Only an interior hit has three corners from which the next walk can start; corner and edge
    // hits leave the old start in place.
    if (hit[2] != 0) std::copy_n(hit, 3, m_walkFrom);
}

// Point numbers grow with x and a line owns the triangles whose third point lies beyond p2, so the
// upward scan ends at the first line that starts right of the position. It reads three positions for each row it
// looks at, from the subset's positions side by side (TakeStorePositions) unless a caller took them already.
void KxDtmCore::ScanTriangle(double x, double y, std::int64_t hit[3], double tol)
{
    hit[0] = hit[1] = hit[2] = 0;
    if (m_nLineCount <= 0) return;
    const bool takesPositions = m_nStoreCount == 0;
    if (takesPositions) TakeStorePositions();
    // The last hit is a good start when positions follow each other closely. A hint that no longer
    // fits the table gives way to its middle.
    const std::int64_t hint = (m_nSearchHint >= 0 && m_nSearchHint < m_nLineCount) ? m_nSearchHint : m_nLineCount / 2;
    double best = 1e10;
    bool upward = true;
    bool downward = true;
    bool found = false;
    for (std::int64_t step = 0; !found && (upward || downward); ++step) {
        const bool up = step % 2 == 0;
        if ((up && !upward) || (!up && !downward)) continue;
        const std::int64_t position = up ? hint + step / 2 : hint - (step + 1) / 2;
        if (position < 0) {
            downward = false;
            continue;
        }
        if (position >= m_nLineCount) {
            upward = false;
            continue;
        }
        const std::int64_t* line = Line(position + 1);
        const KxPoint p1 = Pt(line[0]);
        if (up && p1.x > x) {
            upward = false;
            continue;
        }
        for (int slot = 2; slot <= 3; ++slot) {
            const std::int64_t t = line[slot];
            if (t <= line[1]) continue;
            const KxPoint p2 = Pt(line[1]);
            const KxPoint p3 = Pt(t);
            const double low = std::min({p1.y, p2.y, p3.y}) - tol;
            const double high = std::max({p1.y, p2.y, p3.y}) + tol;
            // The third point has the largest number and so the largest x. This cheap test spares
            // most rows the full one.
            if (!(x - tol < p3.x) || y < low || y > high) continue;
            std::int64_t h[3];
            double d = 0.0;
            if (!PtInTriangle(x, y, line[0] - 1, line[1] - 1, t - 1, p1.x, p1.y, p2.x, p2.y, p3.x, p3.y, h, tol, &d))
                continue;
            // An edge hit is kept but the search goes on, because another edge may lie nearer. A
            // corner or interior hit is final.
            const bool edgeHit = h[1] != 0 && h[2] == 0;
            if (edgeHit && d >= best) continue;
            std::copy_n(h, 3, hit);
            m_nSearchHint = position;
            found = !edgeHit;
            if (found) break;
            best = d;
        }
    }
    // Positions taken here are given up again, so that StorePt goes back to the subset; those a
    // caller took stay in use. An early return from the loop would skip this.
    if (takesPositions) m_nStoreCount = 0;
}

// ---- Messages ------------------------------------------------------------------------------------

std::int64_t KxDtmCore::ShowError(int withButtons)
{
    // After three messages further errors are answered with 1 without asking, so a damaged net
    // does not bury the user in dialogs.
    if (m_nErrors++ < 3) return AskInternalError(Feedback(), withButtons);
    return 1;
}

// The strings 1001 and 1002 (the buttons) joined, as the suite's internal-error message shows them.
std::int64_t KxDtmCore::AskInternalError(KxFeedback& feedback, int withButtons)
{
    QString text = kxw::LoadString(1001);
    if (withButtons) text += kxw::LoadString(1002);
    return feedback.Ask(QStringLiteral("DtmCore"), 0, 1095, 1, text);
}

double KxDtmCore::GetCoordTolerance() const
{
    return m_services.GetTolerance(0, 0);
}

void KxDtmCore::TraceLine(const char* format, std::int64_t value) const
{
    // The quiet count goes down with each call, even while tracing is off.
    if (m_nQuietTraces > 0) {
        --m_nQuietTraces;
        return;
    }
    if (kxw::IsTraceOn()) kxw::Trace(QString::fromLatin1(format), value);
}
