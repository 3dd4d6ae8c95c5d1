// KxCoorLine: drawing of the polyline on a device context - segments with the line type or plainly, gaps
// around the symbols of its vertex points, direction arrows and the area fill.

#include "coorbase/KxCoorLine.h"

#include "app/KxCoreServices.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxPolyVertex.h"
#include "files/KxFileAPI.h"
#include "objects/KxLayers.h"
#include "objects/KxLineType.h"
#include "objects/KxLineTypeDC.h"
#include "objects/KxLineTypes.h"
#include "platform/KxDC.h"
#include "points/KxPointArray.h"
#include "sheet/KxDrawSheet.h"

#include <QBrush>
#include <QGuiApplication>
#include <QPen>
#include <QPoint>
#include <QPolygon>
#include <QRect>
#include <QScreen>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace
{
/// Core settings: the number of attributes, and whether attributes may hold hyperlinks.
constexpr unsigned kCoorLineAttributeCountSetting = 55;
constexpr unsigned kCoorLineHyperlinkSetting = 56;
/// Size of the hyperlink mark in pixels.
constexpr int kCoorLineHyperlinkSize = 15;

/// The view mapping of the drawing operations.
struct CoorLineDrawView
{
    double sx;
    double x0;
    double sy;
    double ytop;

    QPoint Map(double x, double y) const
    {
        // Plan y grows upwards and pixel y downwards, hence ytop - y. Adding 0.5 before the cast
        // rounds non-negative values to the nearest pixel: with sx = 2 and x0 = 100, x = 110.3
        // gives 21.1 and so pixel 21.
        return {static_cast<int>((x - x0) * sx + 0.5), static_cast<int>((ytop - y) * sy + 0.5)};
    }
};

/// The arrow size in pixels: 12 points at the horizontal screen resolution (96 dpi without a screen).
int CoorLineArrowSize()
{
    // Asking for the primary screen needs a QGuiApplication. Under a plain QCoreApplication, or
    // with no application object, the cast yields null and the 96 dpi apply, which makes the arrow
    // 16 pixels.
    const QScreen* screen =
        qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::primaryScreen() : nullptr;
    const double dpi = screen ? screen->logicalDotsPerInchX() : 96.0;
    return static_cast<int>(std::lround(12.0 * dpi / 72.0));
}

/// Draws the segments of the line one by one: with the line type (the pattern restarts at the first one
/// only) or as plain lines.
class CoorLineSegmentPainter
{
public:
    // The device context, line type and clip region are only pointed to and must outlive the
    // painter; the origin is copied. The clip region reaches the line type only, plain segments do
    // not use it.
    CoorLineSegmentPainter(kxw::DC* dc, const CoorLineDrawView& view, KxLineType* lineType, const QPoint* origin,
                           const QRegion* clip)
        : m_dc(dc), m_view(view), m_lineType(lineType), m_origin(origin ? *origin : QPoint(0, 0)), m_clip(clip)
    {}

    void Segment(KxPoint from, KxPoint to)
    {
        const QPoint points[2] = {m_view.Map(from.x, from.y), m_view.Map(to.x, to.y)};
        if (m_lineType) {
            m_lineType->Draw(points, 2, m_origin, 1.0, m_clip, m_first ? 1 : 0);
        } else {
            m_dc->MoveTo(points[0]);
            m_dc->LineTo(points[1]);
        }
        m_first = false;
    }

private:
    kxw::DC* m_dc;
    CoorLineDrawView m_view;
    KxLineType* m_lineType;
    QPoint m_origin;
    const QRegion* m_clip;
    bool m_first = true;
};
} // namespace

// Half the gap, scaled by the size of the point's symbol relative to the line's own. With a gap of
// 4 and a line size of 2 the base is 1, and a point whose symbol size is 3 keeps 3 units free. The
// object type comes from the point's user data; a value outside the project's types gives no gap.
double KxCoorLine::GapOfPoint(const KxLineProjectParts& project, std::int64_t point, double base) const
{
    if (!m_pPoints || point < 0) return 0.0;
    const auto entry = static_cast<std::int64_t>(m_pPoints->GetUserData(point, 0));
    if (entry < 0 || entry >= project.GetObjTypeCount()) return 0.0;
    return base * project.GetObjTypeSymbolSize(entry);
}

// Chooses between three ways: plain segments straight from the cache, segments with the line type,
// and segments with the line type shortened around the point symbols. Gaps need a line type, so a
// plainly drawn line has none. Arrows and the hyperlink mark follow on top.
void KxCoorLine::Draw(kxw::DC* dc, double sx, double x0, double sy, double ytop, const QPoint* origin, double gap,
                      KxLineType* lineType, KxLineProjectParts project, const QRegion* clip, int noDecorations, int direction,
                      KxPointArray* hyperlinkPoints)
{
    if (!dc) return;
    // The line type draws through a device context held by the services, which must be set to dc
    // before the first segment.
    if (KxLineTypeDC* lineTypeDC = lineType ? m_services.GetLineTypes()->GetLineTypeDC() : nullptr)
        lineTypeDC->SetDC(dc);
    if (!AssignCoords()) return;
    // A line with an azimuth is drawn without gaps.
    if (m_bHasAzimuth) gap = 0.0;
    const CoorLineDrawView view{sx, x0, sy, ytop};
    CoorLineSegmentPainter painter(dc, view, lineType, origin, clip);

    // The base of the gaps: none without a project or when the line's symbol size is not positive.
    double base = 0.0;
    if (lineType && gap >= 1e-6 && project.IsSet() && m_nObjType >= 0 && m_nObjType < project.GetObjTypeCount()) {
        const double lineSize = project.GetObjTypeSymbolSize(m_nObjType);
        if (lineSize > 0.0) base = gap * 0.5 / lineSize;
    }
    if (base <= 0.0 && !lineType) {
        DrawPlainSegments(dc, view.sx, view.x0, view.sy, view.ytop);
    } else if (base <= 0.0) {
        for (std::int64_t i = 1; i < m_Coord; ++i)
            painter.Segment(GetCoordPoint(i - 1), GetCoordPoint(i));
    } else {
        const std::int64_t count = m_nCachedCount;
        // Gives the half-open range of cached positions that belong to an entry; the last entry
        // runs up to m_Coord.
        const auto positionsOf = [&](std::int64_t entry) {
            const std::int64_t end = entry + 1 < count ? m_entryPos[static_cast<std::size_t>(entry + 1)] : m_Coord;
            return std::pair(m_entryPos[static_cast<std::size_t>(entry)], end);
        };
        KxPoint start = GetCoordPoint(0);
        double startGap = count > 0 && m_arrIndex[0] >= 0 ? GapOfPoint(project, m_arrIndex[0], base) : 0.0;
        std::int64_t entry = 1;
        while (entry < count) {
            const std::int64_t value = m_arrIndex[entry];
            if (value == kHole) {
                startGap = 0.0;
                ++entry;
                continue;
            }
            // The positions the leg covers: a vertex its own; an arc its points and the vertex after it.
            std::vector<std::int64_t> covered;
            double endGap = 0.0;
            auto [from, to] = positionsOf(entry);
            for (std::int64_t p = from; p < to; ++p)
                covered.push_back(p);
            if (value >= 0) {
                endGap = GapOfPoint(project, value, base);
                ++entry;
            } else {
                // An arc takes its closing vertex along, and entry then jumps past that vertex so
                // that it is not drawn again as a straight leg.
                const std::int64_t next = FirstVertexAfter(entry);
                if (next >= 0 && next < count) {
                    const auto [vertexFrom, vertexTo] = positionsOf(next);
                    for (std::int64_t p = vertexFrom; p < vertexTo; ++p)
                        covered.push_back(p);
                }
                entry = next >= 0 ? next + 1 : count;
            }
            // Only a straight leg stops short of its end vertex. An arc is drawn right up to it,
            // and the leg after an arc starts without a gap too.
            const double segmentEndGap = value >= 0 ? endGap : 0.0;
            for (const std::int64_t p : covered) {
                const KxPoint end = GetCoordPoint(p);
                const double dx = end.x - start.x, dy = end.y - start.y;
                const double length = std::hypot(dx, dy);
                // A segment shorter than its two gaps disappears; the next one starts from the same point.
                if (startGap + segmentEndGap >= length) continue;
                // A segment of length 10 with a gap of 2 at the start and 3 at the end has a = 0.2
                // and b = 0.7 and is drawn from 2 to 7. The test before it also catches length 0,
                // so the division is sound.
                const double a = startGap / length, b = 1.0 - segmentEndGap / length;
                painter.Segment(KxPoint(start.x + a * dx, start.y + a * dy),
                                KxPoint(start.x + b * dx, start.y + b * dy));
                start = end;
                // The start gap is used up by the first segment drawn; the further chords of an
                // arc join without a break.
                startGap = 0.0;
            }
            // The gap at a vertex applies on both sides, so the end gap of this leg is the start
            // gap of the next.
            startGap = segmentEndGap;
        }
    }

    if (noDecorations) return;
    const unsigned setting = m_services.GetLayers()->GetViewLineDirection();
    // Setting 2 draws the arrows in any case, setting 1 only without a project or when the caller
    // asks for the direction.
    if (setting == 2 || (setting == 1 && (!project.IsSet() || direction))) DrawArrows(dc, sx, x0, sy, ytop);
    DrawHyperlinkMark(dc, sx, x0, sy, ytop, setting, hyperlinkPoints);
}

// Relies on the cache being filled: Draw calls AssignCoords first, and this const method does not.
void KxCoorLine::DrawPlainSegments(kxw::DC* dc, double sx, double x0, double sy, double ytop) const
{
    if (m_Coord < 2) return;
    const CoorLineDrawView view{sx, x0, sy, ytop};
    // The cached positions are read in place: a plan draws hundreds of thousands of such segments.
    const double* xs = m_cacheXY.get();
    // The y values begin after the whole capacity, not after the used part: with a capacity of 8
    // and 5 positions, the first y is element 8.
    const double* ys = xs + m_nCacheCapacity;
    dc->MoveTo(view.Map(xs[0], ys[0]));
    for (std::int64_t i = 1; i < m_Coord; ++i)
        dc->LineTo(view.Map(xs[i], ys[i]));
}

// Only as many attributes as the setting allows are examined. An attribute can hold several parts
// separated by '>', and each part that is a hyperlink counts.
int KxCoorLine::CountHyperlinks() const
{
    const int attributes = m_services.GetSetting(kCoorLineAttributeCountSetting);
    const QStringList values = m_ObjInfo.attributes.split(u'|');
    int count = 0;
    for (qsizetype i = 0; i < std::min<qsizetype>(attributes, values.size()); ++i)
        for (const QString& part : values[i].split(u'>'))
            count += KxFileAPI::IsHyperlink(part) ? 1 : 0;
    return count;
}

void KxCoorLine::DrawHyperlinkMark(kxw::DC* dc, double sx, double x0, double sy, double ytop, unsigned lineDirection,
                                   KxPointArray* hyperlinkPoints)
{
    if (!m_services.GetLayers()->GetViewHyperlink() || !m_services.GetSetting(kCoorLineHyperlinkSetting)) return;
    double length = 0.0;
    for (std::int64_t i = 1; i < m_Coord; ++i) {
        const KxPoint a = GetCoordPoint(i - 1), b = GetCoordPoint(i);
        length += std::hypot(b.x - a.x, b.y - a.y);
    }
    // The whole line must measure at least 45 pixels; at sx = 3 that is 15 plan units. The length
    // is tested first, so the attributes of shorter lines are not split up at all.
    if (length < 45.0 / sx || CountHyperlinks() == 0) return;
    std::vector<tagPOLYVERTEX> vertices;
    GetPolyVertices(vertices, nullptr, 1);
    if (vertices.size() < 2) return;
    // The mark belongs to the first leg, although the length above was taken over the whole line.
    const tagPOLYVERTEX& a = vertices[0];
    const tagPOLYVERTEX& b = vertices[1];
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double chord = std::hypot(dx, dy);
    double mx = (a.x + b.x) / 2.0, my = (a.y + b.y) / 2.0;
    // On an arc the mark sits on the arc's middle: the chord moved by the rise, as for the arrows.
    if (std::fabs(a.bulge) > 1e-8 && chord > 0.0) {
        // Half the chord times the bulge is the height of the arc over its chord. For a chord of
        // 10 due east and a bulge of 0.2 the rise is 1 and the mark moves 1 to the south, right of
        // the direction of travel.
        const double rise = chord * 0.5 * a.bulge;
        mx += rise * dy / chord;
        my -= rise * dx / chord;
    }
    // The bearing (clockwise from north) in radians.
    double bearing = std::atan2(dx, dy);
    if (bearing < 0.0) bearing += 2.0 * M_PI;
    const double view[5] = {x0, ytop, sx, sy, 0.0};
    double centre[2] = {};
    // With line directions switched on the symbol gets an offset of half its size, converted from
    // pixels to plan units.
    KxLayers::DrawHyperlinkSymbol(dc->GetPainter(), mx, my, kCoorLineHyperlinkSize,
                                  lineDirection != 0 ? 0.5 * kCoorLineHyperlinkSize / sx : 0.0, bearing, view, centre);
    if (!hyperlinkPoints) return;
    // The local string has to stay alive until AddPoint returns, because only a pointer to its
    // characters is passed. The point is placed at the centre of the mark and carries the object
    // data of the line.
    const QString name = GetName(0);
    hyperlinkPoints->AddPoint(reinterpret_cast<const char16_t*>(name.utf16()), 3, centre[0], centre[1], 0.0, &m_ObjInfo,
                              nullptr, -1, nullptr, 1);
}

void KxCoorLine::DrawArrows(kxw::DC* dc, double sx, double x0, double sy, double ytop)
{
    std::vector<tagPOLYVERTEX> vertices;
    GetPolyVertices(vertices, nullptr, 1);
    const CoorLineDrawView view{sx, x0, sy, ytop};
    // The arrow has a fixed size in pixels and is converted to plan units here: 16 pixels at sx =
    // 4 are 4 units, and legs shorter than 8 get no arrow. That limit also keeps legs of length 0
    // away from the division.
    const double arrow = CoorLineArrowSize() / sx;
    for (std::size_t i = 1; i < vertices.size(); ++i) {
        const tagPOLYVERTEX& a = vertices[i - 1];
        const tagPOLYVERTEX& b = vertices[i];
        double ax = a.x, ay = a.y, bx = b.x, by = b.y;
        const double dx = bx - ax, dy = by - ay;
        const double length = std::hypot(dx, dy);
        if (length < 2.0 * arrow) continue;
        const double ux = dx / length, uy = dy / length;
        // On an arc both ends move by the arc's rise to the right of the chord (positive bulge).
        if (std::fabs(a.bulge) > 1e-8) {
            const double rise = length * 0.5 * a.bulge;
            ax += rise * uy;
            ay -= rise * ux;
            bx += rise * uy;
            by -= rise * ux;
        }
        // The triangle is centred on the middle of the leg. For a length of 20 and an arrow of 4
        // the tip lies at 12 and the base at 8, reaching 1.2 to either side.
        const double tip = length / 2.0 + arrow / 2.0, back = length / 2.0 - arrow / 2.0, side = 0.3 * arrow;
        QPolygon triangle;
        triangle << view.Map(ax + tip * ux, ay + tip * uy)
                 << view.Map(ax + back * ux - side * uy, ay + back * uy + side * ux)
                 << view.Map(ax + back * ux + side * uy, ay + back * uy - side * ux);
        dc->Polygon(triangle);
    }
}

// Returns 1 when a parallel was drawn. Arcs of the parallel are resolved into chords and drawn as
// plain lines.
int KxCoorLine::DrawParallel(kxw::DC* dc, double sx, double x0, double sy, double ytop, double distance,
                             bool markStart)
{
    if (!dc || !AssignCoords()) return 0;
    const double tolerance = m_services.GetTolerance(2, 0);
    // A distance below the tolerance means the line itself, drawn plainly and without arrows or
    // hyperlink mark.
    if (std::fabs(distance) < tolerance) {
        Draw(dc, sx, x0, sy, ytop, nullptr, 0.0, nullptr, nullptr, nullptr, 1, 0, nullptr);
        return 1;
    }
    std::vector<tagPOLYVERTEX> vertices;
    GetPolyVertices(vertices, nullptr, 1);
    std::vector<tagPOLYVERTEX> parallel;
    std::vector<std::int64_t> runs;
    std::int64_t problem = -1;
    const int built = KxDrawSheet::CalcParallel(vertices, distance, &parallel, &runs, markStart ? &problem : nullptr);
    const CoorLineDrawView view{sx, x0, sy, ytop};
    // The position of a problem is requested only with markStart. The circle is drawn before built
    // is tested, so it appears even when no parallel results.
    if (problem >= 0 && problem < static_cast<std::int64_t>(vertices.size())) {
        const tagPOLYVERTEX& v = vertices[static_cast<std::size_t>(problem)];
        const QPoint centre = view.Map(v.x, v.y);
        dc->Ellipse(QRect(centre - QPoint(5, 5), centre + QPoint(5, 5)));
    }
    if (!built) return 0;
    for (std::size_t r = 0; r < runs.size(); ++r) {
        // runs holds the index at which each separate piece of the parallel begins, and the last
        // piece ends with the array. Pieces are drawn one by one, so no line joins them.
        const auto from = static_cast<std::size_t>(runs[r]);
        const std::size_t to = r + 1 < runs.size() ? static_cast<std::size_t>(runs[r + 1]) : parallel.size();
        const std::vector<tagPOLYVERTEX> run(parallel.begin() + static_cast<std::ptrdiff_t>(from),
                                             parallel.begin() + static_cast<std::ptrdiff_t>(to));
        std::vector<tagPOLYVERTEX> points;
        KxDrawBase::ApproxPolyline(run, points, 0.0);
        for (std::size_t i = 1; i < points.size(); ++i) {
            const tagPOLYVERTEX& a = points[i - 1];
            const tagPOLYVERTEX& b = points[i];
            if (std::hypot(b.x - a.x, b.y - a.y) <= tolerance) continue;
            // Each segment sets its own starting point, because the one before it may have been
            // skipped as too short.
            dc->MoveTo(view.Map(a.x, a.y));
            dc->LineTo(view.Map(b.x, b.y));
        }
    }
    return parallel.size() > 1 ? 1 : 0;
}

void KxCoorLine::DrawFill(kxw::DC* dc, double sx, double x0, double sy, double ytop, const QBrush* brush)
{
    if (!dc || !brush || !AssignCoords() || m_Coord < 2) return;
    const CoorLineDrawView view{sx, x0, sy, ytop};
    QPolygon polygon;
    for (std::int64_t i = 0; i < m_Coord; ++i) {
        const KxPoint p = GetCoordPoint(i);
        polygon << view.Map(p.x, p.y);
    }
    // An open line is closed for the fill by repeating its first position. There is one, since at
    // least two positions were required above.
    if (!IsClosed()) polygon << polygon.first();
    const QBrush previous = dc->SelectBrush(*brush);
    const QPen pen = dc->SelectPen(QPen(Qt::NoPen));
    dc->Polygon(polygon);
    // The previous pen and brush go back into the device context, so later drawing keeps its
    // settings.
    dc->SelectPen(pen);
    dc->SelectBrush(previous);
}
