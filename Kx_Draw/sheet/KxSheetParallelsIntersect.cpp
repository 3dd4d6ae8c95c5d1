// KxSheetParallels::GetVertexSegment and KxSheetParallels::IntersectPara: one segment of a vertex list on its own, and
// the meeting of two segments of a parallel under clean-up (measured, inserted, or resolved by cutting out what lies
// between them).

#include "sheet/KxSheetParallels.h"

#include "drawing/KxDrawBase.h"
#include "geometry/KxPoint.h"
#include "sheet/KxParallelSegment.h"

#include <algorithm>
#include <cmath>

namespace sheetintersect
{
using sheetparallel::Meeting;
using sheetparallel::Segment;

/// True when the position lies on the segment or on the extension allowed at its start or end.
bool OnExtended(double along, double length, bool beforeStart, bool beyondEnd)
{
    constexpr double kEdge = 1e-9;
    return (beforeStart || along >= -kEdge) && (beyondEnd || along <= length + kEdge);
}

/// Crossings at a vertex do not count; an extended segment i takes only crossings on its extension.
bool Refused(const Meeting& m, double lengthI, double lengthJ, int extension, double tolerance)
{
    const auto atEnd = [tolerance](double along, double length) {
        return std::fabs(along) <= tolerance || std::fabs(along - length) <= tolerance;
    };
    if (atEnd(m.along1, lengthI) || atEnd(m.along2, lengthJ)) return true;
    if (extension == 1 && m.along1 >= 0.0) return true;
    return extension == 2 && m.along1 <= lengthI;
}

bool Listed(const std::vector<KxSheetParallels::ParaCrossing>& crossings, std::int64_t i, std::int64_t j)
{
    return std::any_of(crossings.begin(), crossings.end(), [i, j](const KxSheetParallels::ParaCrossing& c) {
        return (c.i == i && c.j == j) || (c.i == j && c.j == i);
    });
}

/// The height at the position along the segment from a to b; 1e100 when either end has none.
double HeightAlong(const tagPOLYVERTEX& a, const tagPOLYVERTEX& b, double along, double length)
{
    if (a.z >= 1e99 || b.z >= 1e99) return 1e100;
    return length > 0.0 ? a.z + along / length * (b.z - a.z) : a.z;
}

/// The accepted meeting of segment i with segment j and what it means for both.
struct Accepted
{
    Meeting m;
    std::int64_t i, j;
    double lengthI, lengthJ;
    bool insideI, insideJ;
    std::int64_t found;
};

/// The crossing point for the line, with its height from both segments.
tagPOLYVERTEX CrossingVertex(const KxSheetParallels::ParaLine& line, const Accepted& a)
{
    const auto& v = line.vertices;
    const auto i = static_cast<std::size_t>(a.i), j = static_cast<std::size_t>(a.j);
    tagPOLYVERTEX x{};
    x.x = a.m.at.x;
    x.y = a.m.at.y;
    const double zi = HeightAlong(v[i], v[i + 1], a.m.along1, a.lengthI);
    const double zj = HeightAlong(v[j], v[j + 1], a.m.along2, a.lengthJ);
    x.z = zi < 1e99 && zj < 1e99 ? (zi + zj) / 2.0 : 1e100;
    return x;
}

/// The segment k split at X (when X lies inside it): its start keeps the arc up to X; answers the bulge of the
/// copy of X, which carries the rest of the arc.
double SplitArc(KxSheetParallels::ParaLine& line, std::size_t k, const tagPOLYVERTEX& x, bool inside)
{
    const Segment s = sheetparallel::MakeSegment(line.vertices[k], line.vertices[k + 1]);
    if (!s.arc || !inside) return 0.0;
    line.vertices[k].bulge = sheetparallel::ArcBulge(s.cx, s.cy, s.ax, s.ay, x.x, x.y, s.ccw);
    return sheetparallel::ArcBulge(s.cx, s.cy, x.x, x.y, s.bx, s.by, s.ccw);
}

void InsertVertex(KxSheetParallels::ParaLine& line, std::size_t at, const tagPOLYVERTEX& v, int kind,
                  std::int64_t source)
{
    const auto place = static_cast<std::ptrdiff_t>(at);
    line.vertices.insert(line.vertices.begin() + place, v);
    line.kinds.insert(line.kinds.begin() + place, kind);
    line.indexMap.insert(line.indexMap.begin() + place, source);
}

void EraseVertices(KxSheetParallels::ParaLine& line, std::size_t from, std::size_t to)
{
    const auto f = static_cast<std::ptrdiff_t>(from), t = static_cast<std::ptrdiff_t>(to);
    line.vertices.erase(line.vertices.begin() + f, line.vertices.begin() + t);
    line.kinds.erase(line.kinds.begin() + f, line.kinds.begin() + t);
    line.indexMap.erase(line.indexMap.begin() + f, line.indexMap.begin() + t);
}

/// A reversed mark next to an extended segment i goes when the crossing lies outside i.
void LiftReversedMark(KxSheetParallels::ParaLine& line, const KxSheetParallels::ParaSearch& search, bool insideI)
{
    if (insideI || search.extension == 0) return;
    std::int64_t at = search.i - 1;
    if (search.direction > 0) at = search.extension == 1 ? search.i : search.i + 1;
    if (at >= 0 && at < static_cast<std::int64_t>(line.kinds.size()) && line.kinds[static_cast<std::size_t>(at)] == 1)
        line.kinds[static_cast<std::size_t>(at)] = 0;
}

/// Both copies of X inserted, after vertex i and after vertex j; the listed crossings follow.
void InsertBoth(KxSheetParallels::ParaLine& line, const Accepted& a,
                std::vector<KxSheetParallels::ParaCrossing>* crossings, int kind)
{
    const tagPOLYVERTEX x = CrossingVertex(line, a);
    const auto i = static_cast<std::size_t>(a.i), j = static_cast<std::size_t>(a.j);
    tagPOLYVERTEX copyI = x, copyJ = x;
    copyI.bulge = SplitArc(line, i, x, a.insideI);
    copyJ.bulge = SplitArc(line, j, x, a.insideJ);
    const std::int64_t sourceI = line.indexMap[i], sourceJ = line.indexMap[j];
    // The later place first, so that the earlier one keeps its index.
    if (j > i) {
        InsertVertex(line, j + 1, copyJ, kind, sourceJ);
        InsertVertex(line, i + 1, copyI, kind, sourceI);
    } else {
        InsertVertex(line, i + 1, copyI, kind, sourceI);
        InsertVertex(line, j + 1, copyJ, kind, sourceJ);
    }
    if (!crossings || !a.insideI || !a.insideJ) return;
    for (KxSheetParallels::ParaCrossing& c : *crossings) {
        for (std::int64_t* k : {&c.i, &c.j})
            *k += (*k > a.i ? 1 : 0) + (*k > a.j ? 1 : 0);
    }
}

/// The renumbered crossings after the vertices between segments first and last were replaced by X: crossings
/// on the removed segments, past X on the first and before X on the last go, as does the resolved pair.
void RenumberAfterCut(std::vector<KxSheetParallels::ParaCrossing>& crossings, const Accepted& a, std::int64_t first,
                      std::int64_t last, double alongFirst, double alongLast, std::int64_t shift)
{
    std::vector<KxSheetParallels::ParaCrossing> kept;
    for (KxSheetParallels::ParaCrossing c : crossings) {
        if ((c.i == a.i && c.j == a.j) || (c.i == a.j && c.j == a.i)) continue;
        bool keep = true;
        const auto move = [&](std::int64_t& k, double& along) {
            if (k == first && along >= alongFirst) keep = false;
            if (k > first && k < last) keep = false;
            if (k == last) {
                along -= alongLast;
                keep = keep && along > 0.0;
                k = first + 1;
            } else if (k > last) {
                k -= last - first - 1;
            }
            k -= shift;
        };
        move(c.i, c.alongI);
        move(c.j, c.alongJ);
        if (keep && c.i >= 0 && c.j >= 0) kept.push_back(c);
    }
    crossings = std::move(kept);
}

/// One copy of X between the earlier segment's start and the later segment's end; X before the line's start
/// or beyond its end takes that end's place.
void Resolve(KxSheetParallels::ParaLine& line, const Accepted& a,
             std::vector<KxSheetParallels::ParaCrossing>* crossings, int kind, KxSheetParallels::ParaHit& hit)
{
    const bool forward = a.i < a.j;
    const std::int64_t first = std::min(a.i, a.j), last = std::max(a.i, a.j);
    const double alongFirst = forward ? a.m.along1 : a.m.along2, alongLast = forward ? a.m.along2 : a.m.along1;
    const bool insideFirst = forward ? a.insideI : a.insideJ, insideLast = forward ? a.insideJ : a.insideI;
    const auto count = static_cast<std::int64_t>(line.vertices.size());
    const bool beforeStart = first == 0 && alongFirst < 0.0;
    const bool beyondEnd = last == count - 2 && alongLast > (forward ? a.lengthJ : a.lengthI);
    tagPOLYVERTEX x = CrossingVertex(line, a);
    const auto f = static_cast<std::size_t>(first), l = static_cast<std::size_t>(last);
    const Segment lastSegment = sheetparallel::MakeSegment(line.vertices[l], line.vertices[l + 1]);
    if (lastSegment.arc && insideLast && !beyondEnd)
        x.bulge = sheetparallel::ArcBulge(lastSegment.cx, lastSegment.cy, x.x, x.y, lastSegment.bx, lastSegment.by,
                                          lastSegment.ccw);
    SplitArc(line, f, x, insideFirst);
    const std::int64_t source = line.indexMap[insideFirst ? f : l];
    // X takes the place of the first vertex that goes (the vertices from f + 1 to l), so that the rest of the
    // line moves once.
    line.vertices[f + 1] = x;
    line.kinds[f + 1] = kind;
    line.indexMap[f + 1] = source;
    EraseVertices(line, f + 2, l + 1);
    if (beyondEnd) EraseVertices(line, f + 2, f + 3);
    if (beforeStart) EraseVertices(line, 0, 1);
    const std::int64_t shift = beforeStart ? 1 : 0;
    hit.removalStart = beforeStart ? 0 : first + 1;
    if (a.insideJ && !a.insideI) hit.vertex = (forward ? first : first + 1) - shift;
    if (crossings) RenumberAfterCut(*crossings, a, first, last, alongFirst, alongLast, shift);
}

/// Applies the accepted meeting as the search asks; the number of its meeting points.
std::int64_t Apply(KxSheetParallels::ParaLine& line, const KxSheetParallels::ParaSearch& search, const Accepted& a,
                   std::vector<KxSheetParallels::ParaCrossing>* crossings, int* nextId, KxSheetParallels::ParaHit& hit)
{
    hit.j = a.j;
    if (search.collect) {
        hit.distance = 0.0;
        if (!a.insideI && search.extension == 1) hit.distance = std::fabs(a.m.along1);
        if (!a.insideI && search.extension == 2) hit.distance = a.m.along1 - a.lengthI;
        if (crossings && a.insideI && a.insideJ && !Listed(*crossings, a.i, a.j))
            crossings->push_back({a.i, a.j, a.m.along1, a.m.along2});
        return a.found;
    }
    LiftReversedMark(line, search, a.insideI);
    const int kind = nextId && (a.insideI || a.insideJ) ? (*nextId)-- : 0;
    if (search.resolve) {
        Resolve(line, a, crossings, kind, hit);
        return a.found;
    }
    InsertBoth(line, a, crossings, kind);
    const auto lastSegment = static_cast<std::int64_t>(line.vertices.size()) - 2;
    if ((a.i == 0 || a.i == lastSegment) && line.kinds[static_cast<std::size_t>(a.i)] == 1)
        line.kinds[static_cast<std::size_t>(a.i)] = 0;
    return a.found;
}
} // namespace sheetintersect

int KxSheetParallels::GetVertexSegment(const std::vector<tagPOLYVERTEX>& vertices, std::int64_t index,
                                       std::vector<tagPOLYVERTEX>* segment, double* length, double* radius,
                                       unsigned* largeArc, int approximate, KxPoint* normal, KxPoint* centre,
                                       KxRect* box)
{
    if (!segment) return 0;
    segment->clear();
    if (index < 0 || index + 1 >= static_cast<std::int64_t>(vertices.size())) return 0;
    const tagPOLYVERTEX& a = vertices[static_cast<std::size_t>(index)];
    const tagPOLYVERTEX& b = vertices[static_cast<std::size_t>(index) + 1];
    tagPOLYVERTEX start{}, end{};
    start.x = a.x;
    start.y = a.y;
    start.z = a.z;
    start.bulge = a.bulge;
    end.x = b.x;
    end.y = b.y;
    end.z = b.z;
    *segment = {start, end};
    double r = 0.0, arcLength = 0.0, cx = 0.0, cy = 0.0;
    unsigned large = 0;
    const bool arc = std::fabs(a.bulge) > sheetparallel::kStraight;
    if (arc) KxDrawBase::BulgeToRadius(a.x, a.y, b.x, b.y, a.bulge, &r, &large, &cx, &cy, &arcLength);
    if (!arc) {
        arcLength = std::hypot(b.x - a.x, b.y - a.y);
        cx = (a.x + b.x) / 2.0;
        cy = (a.y + b.y) / 2.0;
    }
    if (arc && approximate) {
        std::vector<tagPOLYVERTEX> chords;
        KxDrawBase::ApproxPolyline(*segment, chords, 0.001);
        *segment = std::move(chords);
    }
    if (length) *length = arcLength;
    if (radius) *radius = r;
    if (largeArc) *largeArc = large;
    if (centre) *centre = KxPoint(cx, cy);
    const double chord = std::hypot(b.x - a.x, b.y - a.y);
    if (normal) *normal = chord > 0.0 ? KxPoint((b.y - a.y) / chord, -(b.x - a.x) / chord) : KxPoint(0.0, 0.0);
    if (box) {
        box->AddPoint(a.x, a.y, 1);
        box->AddPoint(b.x, b.y, 1);
    }
    return 1;
}

std::int64_t KxSheetParallels::IntersectPara(ParaLine& line, const ParaSearch& search,
                                             std::vector<ParaCrossing>* crossings, int* nextId, ParaHit* hit)
{
    using namespace sheetintersect;
    ParaHit ignored;
    if (!hit) hit = &ignored;
    const auto count = static_cast<std::int64_t>(line.vertices.size());
    const double tolerance = sheetparallel::Tolerance();
    if (search.i < 0 || search.i > count - 2 || line.kinds.size() != line.vertices.size() ||
        line.indexMap.size() != line.vertices.size())
        return 0;
    const auto at = [&line](std::int64_t k) { return line.vertices[static_cast<std::size_t>(k)]; };
    const Segment si = sheetparallel::MakeSegment(at(search.i), at(search.i + 1));
    const double lengthI = si.Length();
    if (lengthI < tolerance) return 0;
    const int step = search.direction < 0 ? -1 : 1;
    for (std::int64_t j = search.firstJ >= 0 ? search.firstJ : search.i + 2 * step; j >= 0 && j < count - 1;
         j += step) {
        if (j == search.i || line.kinds[static_cast<std::size_t>(j)] == 1) continue;
        const Segment sj = sheetparallel::MakeSegment(at(j), at(j + 1));
        const double lengthJ = sj.Length();
        if (lengthJ < tolerance) continue;
        std::vector<Meeting> found;
        for (const Meeting& m : sheetparallel::Meetings(si, sj))
            if (OnExtended(m.along1, lengthI, search.extension == 1, search.extension == 2) &&
                OnExtended(m.along2, lengthJ, j == 0, j == count - 2))
                found.push_back(m);
        if (found.empty()) {
            if (!search.keepSearching) return 0;
            continue;
        }
        // The first meeting along i that is not refused: a leg crossing an arc twice keeps its second crossing
        // when the first one lies at a vertex.
        std::sort(found.begin(), found.end(), [](const Meeting& a, const Meeting& b) { return a.along1 < b.along1; });
        const auto usable = std::find_if(found.begin(), found.end(), [&](const Meeting& m) {
            return !Refused(m, lengthI, lengthJ, search.extension, tolerance);
        });
        if (usable == found.end()) continue;
        const Meeting& m = *usable;
        const Accepted accepted{m,
                                search.i,
                                j,
                                lengthI,
                                lengthJ,
                                m.along1 > 0.0 && m.along1<lengthI, m.along2> 0.0 && m.along2 < lengthJ,
                                static_cast<std::int64_t>(found.size())};
        return Apply(line, search, accepted, crossings, nextId, *hit);
    }
    return 0;
}
