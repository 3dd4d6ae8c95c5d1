/*
 * Builds a net of triangles at its hull and writes it out as a sorted table of lines. Start makes
 * the first triangle, Split takes one off the hull and Join adds a point to a stretch of it; Load
 * fills the mesh from a finished net instead. Each side and what lies across it refer to each
 * other, and every operation has to renew both directions. CountLines must run directly before
 * Emit, which uses up the places it prepared; the net must not change between the two.
 */
#include "dtm/KxDtmBuildMesh.h"

#include "utilities/KxLargeMemory.h"

#include <algorithm>
#include <utility>

KxDtmBuildMesh::KxDtmBuildMesh(std::int64_t points)
{
    Reset(points);
}

void KxDtmBuildMesh::Reset(std::int64_t points)
{
    m_points = std::max<std::int64_t>(points, 1);
    m_triangles.clear();
    m_marks.clear();
    m_freeMarks.clear();
    m_free = kNone;
    // A plane net of n points has at most 2n - 5 triangles, so 100 points need 195 and get room
    // for 208.
    const auto room = static_cast<std::size_t>(2 * m_points + 8);
    if (m_triangles.capacity() < room) {
        m_triangles = {};
        m_triangles.reserve(room);
        KxLargeMemory::Advise(m_triangles.data(), m_triangles.capacity() * sizeof(Triangle));
    }
}

std::uint32_t KxDtmBuildMesh::NewTriangle(std::int64_t a, std::int64_t b, std::int64_t c)
{
    std::uint32_t triangle = m_free;
    if (triangle == kNone) {
        triangle = static_cast<std::uint32_t>(m_triangles.size());
        m_triangles.emplace_back();
    }
    m_free = kNone;
    Triangle& t = m_triangles[triangle];
    t.point[0] = static_cast<std::uint32_t>(a);
    t.point[1] = static_cast<std::uint32_t>(b);
    t.point[2] = static_cast<std::uint32_t>(c);
    // kNone leaves the top bit clear, so every side of a new triangle begins with slot 0. Join
    // relies on this for the side it leaves open until the next triangle.
    t.twin[0] = t.twin[1] = t.twin[2] = kNone;
    return triangle;
}

std::uint32_t KxDtmBuildMesh::NewMark(std::uint32_t side, int slot)
{
    std::uint32_t mark = 0;
    if (m_freeMarks.empty()) {
        mark = static_cast<std::uint32_t>(m_marks.size());
        m_marks.push_back(side);
    } else {
        mark = m_freeMarks.back();
        m_freeMarks.pop_back();
        m_marks[mark] = side;
    }
    // The mark and the side now name each other; HullSide reads one direction, Across the other.
    SetTwin(side, kMarkBase + mark, slot);
    return mark;
}

void KxDtmBuildMesh::Start(std::int64_t a, std::int64_t b, std::int64_t c, std::uint32_t marks[3])
{
    // The corner sits in the low two bits of a side's name, so adding k to the side at corner 0
    // gives the side at corner k.
    const std::uint32_t first = SideOf(NewTriangle(a, b, c), 0);
    for (std::uint32_t k = 0; k < 3; ++k)
        marks[k] = NewMark(first + k, 0);
}

void KxDtmBuildMesh::Split(std::uint32_t mark, std::uint32_t marks[2])
{
    // The mark must face a triangle; one left with kNone by an earlier Split has none to remove.
    const std::uint32_t side = m_marks[mark];
    const std::uint32_t triangle = TriangleOf(side);
    const std::uint32_t k = CornerOf(side);
    const std::uint32_t across[2] = {Twin(SideOf(triangle, (k + 1) % 3)), Twin(SideOf(triangle, (k + 2) % 3))};
    // Freed before the loop, so the first inner side that comes to the hull takes this same
    // number. The caller must go by marks[] and not treat the old mark as gone.
    m_freeMarks.push_back(mark);
    for (int e = 0; e < 2; ++e) {
        if (across[e] < kMarkBase) {
            marks[e] = NewMark(across[e], 0);
        } else {
            marks[e] = across[e] - kMarkBase;
            m_marks[marks[e]] = kNone;
        }
    }
    // Point numbers start at 1, so a first point of 0 tells ForEachLine to pass over the triangle.
    // m_free remembers a single triangle, which the next NewTriangle fills.
    m_triangles[triangle].point[0] = 0;
    m_free = triangle;
}

void KxDtmBuildMesh::Join(const std::int64_t* chain, const std::uint32_t* hull, std::int64_t count,
                          std::int64_t point, std::uint32_t* joined, std::uint32_t ends[2])
{
    std::uint32_t previous = kNone;   // the side chain[k] → point of triangle k - 1
    for (std::int64_t k = 0; k < count; ++k) {
        const std::uint32_t side = SideOf(NewTriangle(chain[k], chain[k + 1], point), 0);
        // The hull line takes the point in its free slot.
        const std::uint32_t outer = m_marks[hull[k]];
        if (outer == kNone) {
            SetTwin(side, kMarkBase + hull[k], 0);
            m_marks[hull[k]] = side;
        } else {
            m_freeMarks.push_back(hull[k]);
            // The new third point takes whichever slot the triangle already there does not use;
            // PointBack leaves that triangle's own slot unchanged.
            SetTwin(side, outer, 1 - Slot(outer));
            PointBack(side, outer);
        }
        // The line chain[k]–point has t1 = chain[k - 1] (triangle k - 1) and t2 = chain[k + 1] (this one); the
        // first one only t1 = chain[1].
        if (k == 0) {
            ends[0] = NewMark(side + 2, 0);
        } else {
            SetTwin(side + 2, previous, 1);
            PointBack(side + 2, previous);
        }
        joined[k] = side;
        previous = side + 1;
    }
    ends[1] = NewMark(previous, 0);
}

void KxDtmBuildMesh::Load(const std::vector<std::uint32_t>& corners, const std::vector<std::int32_t>& across)
{
    m_marks.clear();
    m_freeMarks.clear();
    m_free = kNone;
    const std::size_t count = corners.size() / 3;
    m_triangles.resize(count);
    for (std::size_t t = 0; t < count; ++t) {
        Triangle& triangle = m_triangles[t];
        for (std::uint32_t k = 0; k < 3; ++k) {
            triangle.point[k] = corners[3 * t + k];
            const std::int32_t u = across[3 * t + k];
            if (u < 0) {
                // Only says that this is the hull, with slot 0. No entry in m_marks belongs to it,
                // so HullSide cannot be used after Load.
                triangle.twin[k] = kMarkBase;
                continue;
            }
            std::uint32_t j = 0;
            // Finds the side of u that looks back at t; when neither 0 nor 1 does, 2 is taken
            // without a test. For side 1 of triangle 0 against side 0 of triangle 2 the names are
            // 1 and 8, so side 1 gets slot 0 and side 8 slot 1.
            while (j < 2 && across[3 * static_cast<std::size_t>(u) + j] != static_cast<std::int32_t>(t))
                ++j;
            const std::uint32_t side = SideOf(static_cast<std::uint32_t>(t), k);
            const std::uint32_t twin = SideOf(static_cast<std::uint32_t>(u), j);
            SetTwin(side, twin, side < twin ? 0 : 1);
        }
    }
}

// Counting sort on p1: the lines of each first point are counted, placed and then put in order of p2
// (a handful per point). A line is written by the side with the smaller number, or by a hull side.
template <typename Visit> void KxDtmBuildMesh::ForEachLine(Visit&& visit, bool fetchAcross) const
{
    // The triangles across are fetched some steps ahead when their third points are read.
    constexpr std::uint32_t kAhead = 16;
    const auto count = static_cast<std::uint32_t>(m_triangles.size());
    for (std::uint32_t t = 0; t < count; ++t) {
        if (fetchAcross && t + kAhead < count) {
            for (const std::uint32_t twin : m_triangles[t + kAhead].twin) {
                if ((twin & kNone) < kMarkBase)
                    __builtin_prefetch(&m_triangles[TriangleOf(twin & kNone)]);
            }
        }
        const Triangle& triangle = m_triangles[t];
        if (triangle.point[0] == 0)
            continue;
        // The names of the triangle's points, read once for its three sides.
        const std::int64_t named[3] = {Name(triangle.point[0]), Name(triangle.point[1]), Name(triangle.point[2])};
        for (std::uint32_t k = 0; k < 3; ++k) {
            const std::uint32_t side = SideOf(t, k);
            const std::uint32_t twin = Across(side);
            // An inner line is seen from both its triangles but visited from the smaller side
            // only; a hull line has just one side.
            if (twin == kNone || side < twin)
                visit(triangle, named, k, twin);
        }
    }
}

std::int64_t KxDtmBuildMesh::CountLines(const std::int64_t* names)
{
    m_names = names;
    std::vector<std::uint32_t>& place = m_place;
    if (place.capacity() < static_cast<std::size_t>(m_points + 2)) {
        place = {};
        place.reserve(static_cast<std::size_t>(m_points + 2));
        KxLargeMemory::Advise(place.data(), place.capacity() * sizeof(std::uint32_t));
    }
    // Sized by the points given to Reset or the constructor, so no point number or name may exceed
    // that, after Load either.
    place.assign(static_cast<std::size_t>(m_points + 2), 0);
    std::int64_t lines = 0;
    ForEachLine([&](const Triangle&, const std::int64_t named[3], std::uint32_t k, std::uint32_t) {
        // Counted one place further on, so that the running sum turns counts into starts: with 2
        // lines for point 1 and 1 for point 2, place[1] becomes 0 and place[2] becomes 2.
        ++place[static_cast<std::size_t>(std::min(named[k], named[kNext[k]]) + 1)];
        ++lines;
    }, false);
    for (std::size_t p = 1; p < place.size(); ++p)
        place[p] += place[p - 1];
    return lines;
}

void KxDtmBuildMesh::Emit(std::int64_t* out, std::int64_t hullWord)
{
    std::vector<std::uint32_t>& place = m_place;
    ForEachLine([&](const Triangle& triangle, const std::int64_t named[3], std::uint32_t k, std::uint32_t twin) {
        const std::int64_t a = named[k], b = named[kNext[k]];
        std::int64_t* line = out + 5 * static_cast<std::size_t>(place[static_cast<std::size_t>(std::min(a, b))]++);
        line[0] = std::min(a, b);
        line[1] = std::max(a, b);
        // Slot 0 puts the own third point in word 2 and the one across in word 3; slot 1 exchanges
        // them.
        const int slot = static_cast<int>(triangle.twin[k] >> 31);
        line[2 + slot] = named[kNext[kNext[k]]];
        line[3 - slot] = twin == kNone ? 0 : Name(Third(twin));
        line[4] = twin == kNone ? hullWord : 0;
    }, true);
    // place[p] is now the end of the lines of p (and the start of those of p + 1).
    std::size_t begin = 0;
    for (std::size_t p = 0; p + 1 < place.size(); ++p) {
        const std::size_t end = place[p];
        // Insertion sort of whole five-word lines within one first point, so comparing the second
        // point is enough.
        for (std::size_t k = begin + 1; k < end; ++k) {
            for (std::size_t m = k; m > begin && out[5 * m + 1] < out[5 * (m - 1) + 1]; --m)
                std::swap_ranges(out + 5 * m, out + 5 * m + 5, out + 5 * (m - 1));
        }
        begin = end;
    }
}
