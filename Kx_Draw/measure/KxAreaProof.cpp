/*
 * Splits a polygon by a constrained triangulation and writes the length of each visible side
 * beside it. Sides does the shared work: it copies the vertices into a temporary point store, runs
 * the terrain model on that store and translates the model's numbers back to vertex indices.
 * Triangles and Build each ask it for one of its two outputs. Build then appends lines and labels
 * to the caller's list, taking the lengths from SideLength. A correction shows up in the labels
 * only if SetCorrection ran before Build.
 */
#include "measure/KxAreaProof.h"

#include "api/KxDatum.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "dtm/KxDtmSimple.h"
#include "measure/KxDimensionText.h"
#include "points/KxPointArray.h"
#include "utilities/KxNumbers.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace kxareaproof
{
/// The model works in thousandths of a plan unit.
constexpr double kModelScale = 1000.0;
constexpr double kLabelDistance = 0.1;
// Words per entry of the model's line table; Sides reads the end point numbers from words 0 and 1
// and the flags from word 4.
constexpr int kLineWords = 5;
} // namespace kxareaproof

KxAreaProof::KxAreaProof(const KxDrawBase* base, const Options& options, const KxDimensionLabel::Style& style)
    : m_pBase(base), m_options(options), m_style(style)
{}

void KxAreaProof::SetCorrection(KxDatum* datum, const double meanPoint[3])
{
    // The datum is kept as a bare pointer and must outlive the calls of Build. Without a datum,
    // meanPoint is not read.
    m_pDatum = datum;
    for (int i = 0; i < 3; ++i)
        m_meanPoint[i] = datum ? meanPoint[i] : 0.0;
}

bool KxAreaProof::Sides(const std::vector<tagPOLYVERTEX>& vertices, int closed, KxFeedback& feedback,
                        std::vector<Side>* sides, std::vector<std::array<int, 3>>* triangles) const
{
    using namespace kxareaproof;
    const auto v = static_cast<std::int64_t>(vertices.size());
    // The repeated closing vertex must not enter the store as a second point: a closed square has
    // v = 5 and n = 4.
    const std::int64_t n = closed ? v - 1 : v;
    // Here and at the later false returns both output lists are still untouched, because they are
    // filled only once the boundary is set.
    if (n <= 2) return false;
    KxPointArray store(n + 1, 0);
    std::vector<std::int64_t> ring;
    for (std::int64_t k = 0; k < n; ++k) {
        const std::u16string name = QString::number(k).toStdU16String();
        const tagPOLYVERTEX& p = vertices[std::size_t(k)];
        ring.push_back(store.AddPoint(name.c_str(), 0x7u | KxPointArray::kDtmPoint, p.x, p.y, p.z, nullptr, nullptr, -1,
                                      nullptr, 1));
        if (ring.back() < 0) return false;
    }
    ring.push_back(ring.front());
    store.Scale(kModelScale);
    KxDtmSimple model(&store);
    const auto count = static_cast<std::int64_t>(ring.size());
    if (model.IsPolySelfIntersecting(ring.data(), count)) return false;
    // Up to here the ring holds store indices, which the crossing test above takes; this call
    // replaces them with the model's own. The loop below makes them one-based for the boundary
    // call.
    if (!store.DtmSubset().RealToDtm(ring.data(), count)) return false;
    for (std::int64_t& entry : ring)
        ++entry;
    // The outline was found not to cross itself above: the boundary is forced without that test again.
    if (!model.TriangulateAll(1, feedback, 0.001, 0) || !model.SetCheckedBoundary(ring.data(), count, feedback))
        return false;
    const auto vertexOf = [&](std::int64_t number) {
        // The points entered an empty store in vertex order, so the real index serves as the
        // vertex index.
        const std::int64_t real = model.GetRealIndex(number - 1);
        return static_cast<int>(real);
    };
    std::int64_t lines = 0;
    const std::int64_t* table = model.GetLineTable(&lines);
    for (std::int64_t k = 0; sides && k < lines; ++k) {
        const std::int64_t* line = table + kLineWords * k;
        if (line[4] & KxDtmCore::kHidden) continue;
        // Model coordinates are scaled by kModelScale and have to be divided by it to give plan
        // values again.
        const KxPoint a = model.GetPoint(line[0] - 1), b = model.GetPoint(line[1] - 1);
        sides->push_back({vertexOf(line[0]), vertexOf(line[1]), a.x / kModelScale, a.y / kModelScale, b.x / kModelScale,
                          b.y / kModelScale});
    }
    std::int64_t a = 0, b = 0, c = 0;
    // The call with 1 starts the walk, those with 0 continue it until 0 comes back. The corners
    // arrive zero-based, while IsInvisibleTriangle and vertexOf take one-based numbers.
    for (std::int64_t run = model.GetNextTriangle(&a, &b, &c, 1, nullptr); triangles && run;
         run = model.GetNextTriangle(&a, &b, &c, 0, nullptr)) {
        if (model.IsInvisibleTriangle(a + 1, b + 1, c + 1) == 0)
            triangles->push_back({vertexOf(a + 1), vertexOf(b + 1), vertexOf(c + 1)});
    }
    return true;
}

std::vector<std::array<int, 3>> KxAreaProof::Triangles(const std::vector<tagPOLYVERTEX>& vertices, int closed,
                                                       KxFeedback& feedback) const
{
    std::vector<std::array<int, 3>> triangles;
    if (!Sides(vertices, closed, feedback, nullptr, &triangles)) triangles.clear();
    return triangles;
}

double KxAreaProof::SideLength(const Side& side) const
{
    double length = std::hypot(side.x2 - side.x1, side.y2 - side.y1);
    if (m_pBase) {
        // The ends are converted first and measured afterwards, so the result is a world length;
        // without a base the plan length stands.
        const KxPoint a = m_pBase->PlanToUtm(side.x1, side.y1), b = m_pBase->PlanToUtm(side.x2, side.y2);
        length = std::hypot(b.x - a.x, b.y - a.y);
    }
    if (m_pDatum) {
        double point[3] = {m_meanPoint[0], m_meanPoint[1], m_meanPoint[2]};
        length = m_pDatum->ReduceDist(point, length, 0.0, 0);
    }
    return length;
}

int KxAreaProof::Build(const std::vector<tagPOLYVERTEX>& vertices, int closed, std::vector<tagDRAWDESC*>& out,
                       KxFeedback& feedback) const
{
    using namespace kxareaproof;
    std::vector<Side> sides;
    if (!Sides(vertices, closed, feedback, &sides, nullptr)) return 0;
    const int n = static_cast<int>(closed ? vertices.size() - 1 : vertices.size());
    int written = 0;
    for (const Side& side : sides) {
        const int low = std::min(side.from, side.to), high = std::max(side.from, side.to);
        // In a closed square (n = 4) the side 3-0 gives low 0 and high 3 and is the closing side,
        // while 0-2 differs by 2 and is a diagonal. In an open figure 0-3 counts as a diagonal and
        // gets a line.
        const bool closing = closed && low == 0 && high == n - 1;
        const bool outline = high - low == 1 || closing;
        // A bulge is stored at the vertex where its segment starts: the last distinct vertex for
        // the closing side, otherwise the lower index.
        const double bulge = closing ? vertices[std::size_t(n - 1)].bulge : vertices[std::size_t(low)].bulge;
        if (!outline || std::fabs(bulge) > 0.0) {
            tagPOLYVERTEX p, q;
            p.x = side.x1, p.y = side.y1, q.x = side.x2, q.y = side.y2;
            tagDRAWDESC* line = KxDrawBase::CreateItemFromVertices(std::vector<tagPOLYVERTEX>{p, q}, kDrawPolyline, 0);
            // A side whose line cannot be created gets no label either.
            if (!line) continue;
            line->pLayer = m_style.layer;
            line->dwPen = m_style.pen;
            out.push_back(line);
            ++written;
        }
        QString text;
        FormatLength(text, SideLength(side), m_options.decimals, 0, m_options.unit, 0, m_pDatum ? 1 : 0, 0);
        const double dx = side.x2 - side.x1, dy = side.y2 - side.y1;
        const double length = std::hypot(dx, dy);
        // Unit normal to the left of the side: from (0,0) to (4,0) it is (0,1), which puts the
        // label at (2, 0.1). A side without length keeps a zero normal, avoiding the division.
        const double nx = length > 0.0 ? -dy / length : 0.0, ny = length > 0.0 ? dx / length : 0.0;
        const KxDimensionLabel::Point at = {(side.x1 + side.x2) / 2.0 + nx * kLabelDistance,
                                            (side.y1 + side.y2) / 2.0 + ny * kLabelDistance, 0.0};
        const double angle = ArcTan(dy, dx, KxAngleDegree, 1);
        if (tagDRAWDESC* label =
                KxDimensionLabel::Make(m_style, text, at, at, angle, KxDimensionLabel::kBottomCentre)) {
            out.push_back(label);
            ++written;
        }
    }
    return written;
}
