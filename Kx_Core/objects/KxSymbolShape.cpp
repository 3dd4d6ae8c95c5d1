/*
 * Turns shapes given in symbol units into drawing calls on a device context. Points pass through
 * Map, which lets the shared drawing context apply its current centre, size and rotation, and the
 * pixels then go to the device captured at construction. Circles map their centre alone and take
 * their radii from the drawn size, so they do not turn. Parts hands the same drawing context on to
 * nested built-in shapes.
 */
#include "objects/KxSymbolShape.h"

#include "objects/KxSymbol.h"
#include "objects/KxSymbolDC.h"
#include "platform/KxDC.h"

#include <QBrush>
#include <QPolygon>
#include <QSize>
#include <vector>

namespace
{
/// The device context of a drawing context that must have one.
kxw::DC& SymbolShapeDevice(KxSymbolDC& dc)
{
    // The pointer is dereferenced unchecked, so a device context must be bound before a shape
    // object is made; a later SetDC is not followed.
    return *dc.GetDC();
}
} // namespace

KxSymbolShape::KxSymbolShape(KxSymbolDC& dc) : m_dc(dc), m_device(SymbolShapeDevice(dc)) {}

QPoint KxSymbolShape::Map(Pt point) const
{
    QPoint mapped;
    m_dc.LocalToDC(&point.x, &point.y, 1, &mapped);
    return mapped;
}

void KxSymbolShape::Segments(std::initializer_list<Pt> points)
{
    const Pt* p = points.begin();
    // Testing i + 1 leaves out an odd last point and copes with an empty list.
    for (std::size_t i = 0; i + 1 < points.size(); i += 2) {
        m_device.MoveTo(Map(p[i]));
        m_device.LineTo(Map(p[i + 1]));
    }
}

void KxSymbolShape::Rays(std::initializer_list<Pt> points)
{
    const QPoint centre = Map({0.0, 0.0});
    for (const Pt& p : points) {
        m_device.MoveTo(Map(p));
        m_device.LineTo(centre);
    }
}

void KxSymbolShape::Polyline(std::initializer_list<Pt> points)
{
    QPolygon polygon;
    for (const Pt& p : points)
        polygon << Map(p);
    m_device.Polyline(polygon);
}

void KxSymbolShape::Closed(std::initializer_list<Pt> points)
{
    QPolygon polygon;
    for (const Pt& p : points)
        polygon << Map(p);
    // Needs at least one point, since first() has nothing to return on an empty polygon.
    polygon << polygon.first();
    m_device.Polyline(polygon);
}

void KxSymbolShape::Filled(std::initializer_list<Pt> points)
{
    QPolygon polygon;
    for (const Pt& p : points)
        polygon << Map(p);
    m_device.Polygon(polygon);
}

QRect KxSymbolShape::CircleRect(const Circle& circle) const
{
    const QPoint centre = Map(circle.centre);
    int rx = static_cast<int>(m_dc.GetHalfWidth() * 2.0 * circle.radius);
    int ry = static_cast<int>(m_dc.GetHalfHeight() * 2.0 * circle.radius);
    // At 20 x 20 pixels a radius of 0.07 gives 1 pixel, raised to 2, so the rectangle is 5 x 5.
    if (circle.atLeast2 && (rx < 2 || ry < 2)) {
        rx = 2;
        ry = 2;
    }
    return QRect(centre.x() - rx, centre.y() - ry, 2 * rx + 1, 2 * ry + 1);
}

void KxSymbolShape::Ring(const Circle& circle)
{
    const QBrush brush = m_device.SelectBrush(Qt::NoBrush);
    m_device.Ellipse(CircleRect(circle));
    // Later filled shapes rely on the current brush, so the previous one goes back.
    m_device.SelectBrush(brush);
}

void KxSymbolShape::Disc(const Circle& circle)
{
    m_device.Ellipse(CircleRect(circle));
}

void KxSymbolShape::Arc(const Circle& circle, Pt start, Pt end)
{
    m_device.Arc(CircleRect(circle), Map(start), Map(end));
}

void KxSymbolShape::Sector(const Circle& circle, Pt start, Pt end)
{
    m_device.Pie(CircleRect(circle), Map(start), Map(end));
}

void KxSymbolShape::Parts(std::initializer_list<Part> parts)
{
    // Size, angle and centre are copied because the nested drawing works on this same context.
    const QSize outer = m_dc.GetSize();
    const double angle = m_dc.GetAngle();
    const QPoint centre = m_dc.GetCenter();
    std::vector<QPoint> centres;
    for (const Part& part : parts)
        centres.push_back(part.offset.x == 0.0 && part.offset.y == 0.0 ? centre : Map(part.offset));
    std::size_t i = 0;
    for (const Part& part : parts) {
        const QSize size(static_cast<int>(part.factor * outer.width()), static_cast<int>(part.factor * outer.height()));
        const double rotation = angle + part.turn;
        KxSymbol::DrawBaseSymbol(&m_dc, part.number, centres[i++], size, rotation);
    }
}
