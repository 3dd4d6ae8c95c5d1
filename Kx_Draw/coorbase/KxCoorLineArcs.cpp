// KxCoorLine: the fillet at a vertex and the adaptation of the arcs to a transformation of the points. The corner at
// a vertex v between its neighbouring vertices p and q becomes two arcs on the circle through p, v and q; an arc
// already there can be removed instead. A radius is a number, not derived from the points: a transformation that is
// not a pure shift scales it (conformal) or leaves the arc without meaning (anything else), and the arc goes.

#include "coorbase/KxCoorLine.h"

#include "app/KxCoreServices.h"
#include "geometry/KxRect.h"
#include "points/KxPointArray.h"
#include "api/KxDatum.h"
#include "transform/KxTransformation.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxFrameworkText.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace kxcoorlinearcs
{
constexpr unsigned kHelp = 11510;
constexpr unsigned kPicture = 1095;
constexpr unsigned kDistanceTolerance = 2;

QString NoLegsText()
{
    return kxframework::Text(11209);
}

QString ExistingArcText()
{
    return kxframework::Text(11210);
}

QString NoRadiusText()
{
    return kxframework::Text(11208);
}

/// The entry of the nearest vertex from `from` in steps of `step` (-1 when there is none) and whether an arc
/// marker lies between.
std::int64_t NeighbourVertex(const KxCoorLine& line, std::int64_t from, std::int64_t step, bool* arcBetween)
{
    const std::int64_t n = line.GetCountInArray();
    for (std::int64_t e = from; e >= 0 && e < n; e += step) {
        const std::int64_t value = line.GetValueInArray(e);
        if (value >= 0) return e;
        if (value <= -2) *arcBetween = true;
    }
    return -1;
}
/// Whether the transformation keeps shapes in the plane, and its scale when it does. Types 0 and 1 do not change
/// the plane (no arc changes); 2 and 3 are similarities; 4 is spatial; any other is measured on two unit steps.
struct ArcTransformKind
{
    bool planeChanges = true;
    bool conformal = false;
    double scale = 1.0;
};

ArcTransformKind ClassifyArcTransform(const KxTransformation& transformation)
{
    const unsigned type = transformation.GetType();
    if (type == 0 || type == 1) return {false, true, 1.0};
    if (type == 2 || type == 3) return {true, true, transformation.GetScale(3)};
    if (type == 4) return {true, false, 1.0};
    double origin[3] = {1000.0, 1000.0, 0.0};
    double east[3] = {1001.0, 1000.0, 100.0};
    double north[3] = {1000.0, 1001.0, 50.0};
    transformation.TransPoint(origin[0], origin[1], origin[2], origin, 7);
    transformation.TransPoint(east[0], east[1], east[2], east, 7);
    transformation.TransPoint(north[0], north[1], north[2], north, 7);
    const double d1 = std::hypot(east[0] - origin[0], east[1] - origin[1]);
    const double d2 = std::hypot(north[0] - origin[0], north[1] - origin[1]);
    if (std::fabs(d1 - d2) < 0.0001) return {true, true, (d1 + d2) / 2.0};
    return {true, false, 1.0};
}
/// The point indices to look up, ascending.
std::vector<std::int64_t> SortedPoints(const std::int64_t* points, std::int64_t count)
{
    std::vector<std::int64_t> sorted;
    if (count > 0 && points) sorted.assign(points, points + count);
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}

/// How often the two vertices around the arc marker at entry e occur among the (ascending) moved points.
std::int64_t TouchedArcEnds(const KxCoorLine& line, std::int64_t e, const std::vector<std::int64_t>& moved)
{
    const auto occurrences = [&moved](std::int64_t point) {
        const auto range = std::equal_range(moved.begin(), moved.end(), point);
        return static_cast<std::int64_t>(range.second - range.first);
    };
    bool ignored = false;
    const std::int64_t before = NeighbourVertex(line, e - 1, -1, &ignored);
    const std::int64_t after = NeighbourVertex(line, e + 1, 1, &ignored);
    return (before >= 0 ? occurrences(line.GetValueInArray(before)) : 0) +
           (after >= 0 ? occurrences(line.GetValueInArray(after)) : 0);
}
} // namespace kxcoorlinearcs

KxCoorLine* KxCoorLine::SetArcAtVertex(std::int64_t entry, int ask, KxFeedback& feedback)
{
    const QString module = QStringLiteral("CoorLine");
    if (entry < 0 || entry >= GetCountInArray() || GetValueInArray(entry) < 0) return nullptr;
    bool arcBetween = false;
    const std::int64_t before = kxcoorlinearcs::NeighbourVertex(*this, entry - 1, -1, &arcBetween);
    const std::int64_t after = kxcoorlinearcs::NeighbourVertex(*this, entry + 1, 1, &arcBetween);
    if (before < 0 || after < 0) {
        if (ask) feedback.Ask(module, kxcoorlinearcs::kHelp, kxcoorlinearcs::kPicture, 0, kxcoorlinearcs::NoLegsText());
        return nullptr;
    }
    bool remove = false;
    if (arcBetween && ask) {
        const std::int64_t answer =
            feedback.Ask(module, kxcoorlinearcs::kHelp, kxcoorlinearcs::kPicture, 0, kxcoorlinearcs::ExistingArcText());
        if (answer != 1 && answer != -2) return nullptr;
        remove = answer == -2;
    }
    const std::int64_t p = GetValueInArray(before);
    const std::int64_t v = GetValueInArray(entry);
    const std::int64_t q = GetValueInArray(after);
    unsigned firstKind = 0;
    unsigned secondKind = 0;
    double radius = 0.0;
    if (!remove) {
        radius = m_pPoints->CalculateRadius(p, q, v, &firstKind, &secondKind);
        if (!(std::fabs(radius) > m_services.GetTolerance(kxcoorlinearcs::kDistanceTolerance, 0))) {
            if (ask)
                feedback.Ask(module, kxcoorlinearcs::kHelp, kxcoorlinearcs::kPicture, 0,
                             kxcoorlinearcs::NoRadiusText());
            return nullptr;
        }
    }
    ReleaseCoords();
    KxCoorLine* result = CopyLine(0, before + 1, 0);
    if (!result) return nullptr;
    if (!remove) result->AddRadius(radius, firstKind);
    result->AddPoint(v);
    if (!remove) result->AddRadius(radius, secondKind);
    for (std::int64_t e = after; e < GetCountInArray(); ++e) {
        const std::int64_t value = GetValueInArray(e);
        if (value >= 0) {
            result->AddPoint(value);
        } else if (value <= -2) {
            unsigned kind = 0;
            const double r = GetRadius(e, &kind);
            result->AddRadius(r, kind);
        }
    }
    result->ReleaseCoords();
    return result;
}

std::int64_t KxCoorLine::ScaleArcs(const KxTransformation* transformation, const std::int64_t* points,
                                   std::int64_t count, int apply)
{
    const std::int64_t arcs = GetArcCount();
    if (arcs == 0 || !transformation) return 0;
    const kxcoorlinearcs::ArcTransformKind kind = kxcoorlinearcs::ClassifyArcTransform(*transformation);
    if (!kind.planeChanges) return 0;
    const std::vector<std::int64_t> moved = kxcoorlinearcs::SortedPoints(points, count);
    std::int64_t removed = 0;
    std::int64_t ordinal = arcs;
    // Backwards, so that removing a marker leaves the entries and ordinals still to come in place.
    for (std::int64_t e = GetCountInArray() - 1; e >= 0; --e) {
        if (m_arrIndex.GetAt(e) > -2) continue;
        --ordinal;
        const std::int64_t touched = moved.empty() ? 2 : kxcoorlinearcs::TouchedArcEnds(*this, e, moved);
        const bool scale = kind.conformal && touched == 2;
        const bool remove = kind.conformal ? touched == 1 : touched >= 1;
        if (scale && apply) {
            m_arrRadius.SetAt(ordinal, m_arrRadius.GetAt(ordinal) * kind.scale);
            ReleaseCoords();
        } else if (remove) {
            ++removed;
            if (apply) {
                m_arrIndex.RemoveAt(e);
                m_arrRadius.RemoveAt(ordinal);
                m_arrArcType.RemoveAt(ordinal);
                ReleaseCoords();
            }
        }
    }
    return removed;
}

std::int64_t KxCoorLine::ScaleArcs(int exchange, const std::int64_t* points, std::int64_t count, int apply)
{
    // Swapped x and y mirror the plan (arcs turn the other way); a height swapped into the plan leaves no arc.
    const std::vector<std::int64_t> moved = kxcoorlinearcs::SortedPoints(points, count);
    std::int64_t removed = 0;
    std::int64_t ordinal = GetArcCount();
    for (std::int64_t e = GetCountInArray() - 1; e >= 0; --e) {
        if (m_arrIndex.GetAt(e) > -2) continue;
        --ordinal;
        const std::int64_t touched = moved.empty() ? 2 : kxcoorlinearcs::TouchedArcEnds(*this, e, moved);
        const bool remove = exchange != 0 ? touched >= 1 : touched == 1;
        if (remove) {
            ++removed;
            if (apply) {
                m_arrIndex.RemoveAt(e);
                m_arrRadius.RemoveAt(ordinal);
                m_arrArcType.RemoveAt(ordinal);
            }
        } else if (exchange == 0 && touched == 2 && apply) {
            m_arrRadius.SetAt(ordinal, -m_arrRadius.GetAt(ordinal));
        }
    }
    if (apply) ReleaseCoords();
    return removed;
}

int KxCoorLine::ScaleArcs(const KxDatum* from, const KxDatum* to)
{
    if (GetArcCount() == 0 || !from || !to) return 0;
    KxRect extent;
    if (!GetMinMaxBox(&extent)) return 0;
    ReleaseCoords();
    const double cx = (extent.left + extent.right) / 2.0, cy = (extent.bottom + extent.top) / 2.0;
    // A step of (1, 1) in the new grid, measured in the old one: the radii scale as the points did.
    double ends[2][3] = {{cx, cy, 0.0}, {cx + 1.0, cy + 1.0, 0.0}};
    for (auto& p : ends) {
        double wx = 0.0, wy = 0.0, wz = 0.0;
        int ok = 1;
        if (!to->TerrestrialToWgs(&p[0], &p[1], &p[2], &wx, &wy, &wz, 1, 0, &ok) || !ok) return 0;
        if (!from->TerrestrialToWgs(&p[0], &p[1], &p[2], &wx, &wy, &wz, 0, 0, &ok) || !ok) return 0;
    }
    const double b = std::hypot(ends[1][0] - ends[0][0], ends[1][1] - ends[0][1]);
    if (!(b > 0.0)) return 0;
    const double factor = 1.4142135623731 / b;
    for (std::int64_t k = 0; k < GetArcCount(); ++k)
        m_arrRadius.SetAt(k, m_arrRadius.GetAt(k) * factor);
    return 1;
}

std::vector<double> KxCoorLine::GetRadii() const
{
    std::vector<double> radii;
    for (std::int64_t k = 0; k < GetArcCount(); ++k)
        radii.push_back(m_arrRadius.GetAt(k));
    return radii;
}

void KxCoorLine::SetRadii(const std::vector<double>& radii)
{
    if (static_cast<std::int64_t>(radii.size()) != GetArcCount()) return;
    ReleaseCoords();
    for (std::int64_t k = 0; k < GetArcCount(); ++k)
        m_arrRadius.SetAt(k, radii[static_cast<std::size_t>(k)]);
}

std::int64_t KxCoorLine::RemoveArcs()
{
    const std::int64_t arcs = GetArcCount();
    for (std::int64_t e = GetCountInArray() - 1; e >= 0; --e) {
        if (m_arrIndex.GetAt(e) <= -2) m_arrIndex.RemoveAt(e);
    }
    m_arrRadius.RemoveAll();
    m_arrArcType.RemoveAll();
    ReleaseCoords();
    return arcs;
}
