#pragma once
// KxSymbolShape: the primitives of which the built-in symbols are drawn. Points are given in symbol units
// and mapped to device pixels by the symbol drawing context (KxSymbolDC::LocalToDC), so that every shape
// scales and turns as a whole; lines use the device context's current pen, filled shapes its current brush.
//
// Circles are axis-parallel ellipses of the platform: the radius in pixels is the integer part of the half
// width (x) and half height (y) times twice the radius in symbol units; "at least 2 pixels" makes both
// pixel radii 2 when either is below 2. Arcs run counter-clockwise on the screen from the direction of the
// start point to that of the end point.
// UI thread only.

#include <QPoint>
#include <QRect>
#include <initializer_list>

class KxSymbolDC;

namespace kxw
{
class DC;
}

class KxSymbolShape
{
public:
    /// A point in symbol units.
    struct Pt
    {
        double x;
        double y;
    };
    /// A circle in symbol units: centre, radius and whether it keeps 2 pixels at least.
    struct Circle
    {
        Pt centre;
        double radius;
        bool atLeast2 = false;
    };
    /// A built-in shape drawn inside another: its number, factor of the outer size, the offset of its centre
    /// (symbol units of the outer shape) and the turn added to the outer rotation.
    struct Part
    {
        int number;
        double factor;
        Pt offset = {0.0, 0.0};
        double turn = 0.0;
    };

    /// Draws on the drawing context's device context, which must be bound.
    explicit KxSymbolShape(KxSymbolDC& dc);

    /// The device point of a point in symbol units.
    QPoint Map(Pt point) const;
    /// Single segments between the first and second, third and fourth, ... point.
    void Segments(std::initializer_list<Pt> points);
    /// Segments from each point to the centre.
    void Rays(std::initializer_list<Pt> points);
    /// An open polyline through the points.
    void Polyline(std::initializer_list<Pt> points);
    /// A polyline through the points and back to the first.
    void Closed(std::initializer_list<Pt> points);
    /// A polygon filled with the brush and outlined with the pen.
    void Filled(std::initializer_list<Pt> points);
    /// The outline of a circle (its inside is left as it is).
    void Ring(const Circle& circle);
    /// A circle filled with the brush.
    void Disc(const Circle& circle);
    void Arc(const Circle& circle, Pt start, Pt end);
    /// The part of a circle from start to end closed by two radii, filled with the brush.
    void Sector(const Circle& circle, Pt start, Pt end);
    /// Draws the inner shapes; all their centres are placed in the outer shape before the first is drawn.
    void Parts(std::initializer_list<Part> parts);

    /// The device rectangle (GDI: right and bottom outside) of a circle.
    QRect CircleRect(const Circle& circle) const;

private:
    KxSymbolDC& m_dc;
    kxw::DC& m_device;
};
