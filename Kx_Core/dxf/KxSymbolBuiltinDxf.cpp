// KxSymbol: the DXF blocks of the built-in shapes. Every entity goes on layer "0" with colour and line type
// by block, so an insert gives the symbol its own colour and layer line type. Fills are SOLIDs (circle fills
// as strips between chords); composite shapes insert the blocks of the shapes they are built of.

#include "objects/KxSymbol.h"

#include "dxf/KxDXFWriter.h"

#include <dxflib/dl_dxf.h>
#include <dxflib/dl_writer_ascii.h>

#include <QString>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <vector>

namespace
{
// A point in block coordinates. The basic shapes 1 to 20 lie in a circle of radius 0.5 around the
// origin, which lets composites scale and place them by simple factors.
struct DxfBuiltinPt
{
    double x;
    double y;
};

/// Half a circle of radius 0.5 in 10-degree steps: x = 0.5 sin, y = 0.5 cos of 0, 10, ..., 90 degrees.
constexpr double kDxfBuiltinStripX[10] = {0.0, 0.0868, 0.171, 0.25, 0.3214, 0.383, 0.433, 0.4698, 0.4924, 0.5};
// The same values as the x table in reverse, so a pair with the same k lies on the circle. Ten
// points bound nine strips.
constexpr double kDxfBuiltinStripY[10] = {0.5, 0.4924, 0.4698, 0.433, 0.383, 0.3214, 0.25, 0.171, 0.0868, 0.0};

/// The ends of the stadium shapes: x values and half heights of their strips.
constexpr double kDxfHalfStadiumX[8] = {0.2, 0.25, 0.3, 0.35, 0.4, 0.45, 0.475, 0.5};
// Half height at x is the root of 0.09 - (x - 0.2)², the end arc of radius 0.3 around x = 0.2; at
// 0.35 that is 0.2598. The final 0 closes the last strip to a point.
constexpr double kDxfHalfStadiumH[8] = {0.3, 0.2958, 0.2828, 0.2598, 0.2236, 0.1658, 0.1199, 0.0};
// The same arc in steps of 15 degrees instead of steps in x: 0.2 + 0.3 sin 15° = 0.2776, with the
// half height 0.3 cos 15° = 0.2898. The x and height tables of one set belong together and must
// not be mixed with the other set.
constexpr double kDxfStadiumX[7] = {0.2, 0.2776, 0.35, 0.4121, 0.4598, 0.4898, 0.5};
constexpr double kDxfStadiumH[7] = {0.3, 0.2898, 0.2598, 0.2121, 0.15, 0.078, 0.0};

// An equilateral triangle with its centre at the origin: 0.433 is 0.5 cos 30° and 0.25 is 0.5 sin
// 30°.
constexpr DxfBuiltinPt kDxfTriRight = {0.433, -0.25}, kDxfTriLeft = {-0.433, -0.25}, kDxfTriTop = {0.0, 0.5};
constexpr DxfBuiltinPt kDxfDiaTop = {0.0, 0.5}, kDxfDiaRight = {0.5, 0.0}, kDxfDiaBottom = {0.0, -0.5},
                       kDxfDiaLeft = {-0.5, 0.0};
// A rectangle twice as wide as high whose corners lie on the circle of radius 0.5.
constexpr DxfBuiltinPt kDxfRectNE = {0.447, 0.224}, kDxfRectSE = {0.447, -0.224}, kDxfRectSW = {-0.447, -0.224},
                       kDxfRectNW = {-0.447, 0.224};
constexpr DxfBuiltinPt kDxfPtrTip = {0.5, 0.0}, kDxfPtrUpper = {-0.49, 0.098}, kDxfPtrLower = {-0.49, -0.098};

/// Writes the entities of one block through the library with the by-block attribute record.
class DxfBuiltinBlock
{
public:
    // Keeps references into the writer, so the writer must outlive this object. The methods write
    // straight into the output, so their call order is the entity order in the block.
    explicit DxfBuiltinBlock(KxDXFWriter& writer) : m_dxf(writer.GetDxf()), m_dw(writer.GetWriter()) {}

    void Point(DxfBuiltinPt p) { m_dxf.writePoint(m_dw, DL_PointData(p.x, p.y, 0.0), m_attributes); }
    void Line(DxfBuiltinPt a, DxfBuiltinPt b)
    {
        m_dxf.writeLine(m_dw, DL_LineData(a.x, a.y, 0.0, b.x, b.y, 0.0), m_attributes);
    }
    /// LINEs between consecutive points.
    void Polyline(std::initializer_list<DxfBuiltinPt> points)
    {
        // Points into the caller's list, which lives until the call returns. A list of n points
        // gives n - 1 lines, and a single point gives none.
        const DxfBuiltinPt* previous = nullptr;
        for (const DxfBuiltinPt& p : points) {
            if (previous) Line(*previous, p);
            previous = &p;
        }
    }
    /// LINEs around the polygon, back to the first point.
    void Closed(std::initializer_list<DxfBuiltinPt> points)
    {
        // The list must not be empty, because the closing line reads its last and first points.
        Polyline(points);
        Line(*(points.end() - 1), *points.begin());
    }
    /// LINEs from each point to the centre.
    void Rays(std::initializer_list<DxfBuiltinPt> points)
    {
        for (const DxfBuiltinPt& p : points)
            Line(p, {0.0, 0.0});
    }
    void Circle(DxfBuiltinPt c, double r) { m_dxf.writeCircle(m_dw, DL_CircleData(c.x, c.y, 0.0, r), m_attributes); }
    void Arc(DxfBuiltinPt c, double r, double from, double to)
    {
        // Angles are in degrees and run counter-clockwise from start to end, so 270 to 90 passes
        // through 0 and draws the right half.
        m_dxf.writeArc(m_dw, DL_ArcData(c.x, c.y, 0.0, r, from, to), m_attributes);
    }
    /// A SOLID with its corners in DXF order.
    void Solid(DxfBuiltinPt a, DxfBuiltinPt b, DxfBuiltinPt c, DxfBuiltinPt d)
    {
        // DXF joins the corners of a SOLID in the order first, second, fourth, third. A strip is
        // therefore given as both ends of one edge, then both ends of the next in the same
        // direction; running around the outline would give a bow tie.
        m_dxf.writeSolid(m_dw, DL_SolidData(a.x, a.y, 0.0, b.x, b.y, 0.0, c.x, c.y, 0.0, d.x, d.y, 0.0, 0.0),
                         m_attributes);
    }
    /// The filled triangle as a SOLID (third corner repeated).
    void Triangle(DxfBuiltinPt a, DxfBuiltinPt b, DxfBuiltinPt c) { Solid(a, b, c, c); }
    /// The filled quadrilateral a, b, c, d (drawing order) as a SOLID (DXF order a, b, d, c).
    void Quad(DxfBuiltinPt a, DxfBuiltinPt b, DxfBuiltinPt c, DxfBuiltinPt d) { Solid(a, b, d, c); }
    void Insert(int number, double scale = 1.0, DxfBuiltinPt at = {0.0, 0.0})
    {
        // The inserted block is referenced by its number as name, so a block of exactly that name
        // must exist in the same file. One scale serves all axes: block 1 at 0.2 and (0, 0.4)
        // becomes a circle of radius 0.1 around that point.
        const DL_InsertData data(std::to_string(number), at.x, at.y, 0.0, scale, scale, scale, 0.0, 1, 1, 0.0, 0.0);
        m_dxf.writeInsert(m_dw, data, m_attributes);
    }

private:
    DL_Dxf& m_dxf;
    DL_WriterA& m_dw;
    // Colour 0 is by block. Entities on layer "0" take the layer of the insert, so BYLAYER
    // resolves to the line type of the insert's layer, and the width -1 to its line weight.
    const DL_Attributes m_attributes{"0", 0, -1, "BYLAYER", 1.0};
};

/// The strips of the left half circle (sign -1) or the right one (sign 1).
void DxfBuiltinHalfDisc(DxfBuiltinBlock& b, double sign)
{
    // Cuts the half circle into nine upright strips from the middle outwards. The first edge is
    // the full diameter, the last has height 0, and the sign mirrors x without changing the
    // tables.
    const auto& x = kDxfBuiltinStripX;
    const auto& y = kDxfBuiltinStripY;
    for (int k = 0; k < 9; ++k)
        b.Solid({sign * x[k], -y[k]}, {sign * x[k], y[k]}, {sign * x[k + 1], -y[k + 1]}, {sign * x[k + 1], y[k + 1]});
}

void DxfBuiltinCircles(DxfBuiltinBlock& b, int n)
{
    if (n == 1) b.Point({0.0, 0.0});
    b.Circle({0.0, 0.0}, 0.5);
    // Shape 3 takes both halves, shape 2 only the left one; 1 and 4 pass by.
    if (n == 2 || n == 3) DxfBuiltinHalfDisc(b, -1.0);
    if (n == 3) DxfBuiltinHalfDisc(b, 1.0);
    if (n != 4) return;
    const auto& x = kDxfBuiltinStripX;
    const auto& y = kDxfBuiltinStripY;
    // Shape 4 fills two opposite quarters. These strips hang below the x axis on the left; the
    // next loop puts the upper right quarter on top of the axis.
    for (int k = 0; k < 9; ++k)
        b.Solid({-x[k], 0.0}, {-x[k], -y[k]}, {-x[k + 1], 0.0}, {-x[k + 1], -y[k + 1]});
    for (int k = 0; k < 9; ++k)
        b.Solid({x[k], 0.0}, {x[k], y[k]}, {x[k + 1], 0.0}, {x[k + 1], y[k + 1]});
}

void DxfBuiltinTriangles(DxfBuiltinBlock& b, int n)
{
    if (n == 5) b.Point({0.0, 0.0});
    // Shape 8 has its base drawn in to the centre, so it can't share the plain outline below and
    // returns early. Its right half is filled.
    if (n == 8) {
        b.Closed({kDxfTriRight, {0.0, 0.0}, kDxfTriLeft, kDxfTriTop});
        b.Triangle(kDxfTriRight, {0.0, 0.0}, kDxfTriTop);
        return;
    }
    b.Closed({kDxfTriRight, kDxfTriLeft, kDxfTriTop});
    if (n == 5) return;
    // Shapes 6 and 7 get the line from the apex to the middle of the base; 6 then fills the right
    // half and 7 the whole triangle.
    b.Line({0.0, 0.5}, {0.0, -0.25});
    if (n == 6) b.Triangle(kDxfTriRight, {0.0, -0.25}, kDxfTriTop);
    if (n == 7) b.Triangle(kDxfTriRight, kDxfTriLeft, kDxfTriTop);
}

void DxfBuiltinDiamonds(DxfBuiltinBlock& b, int n)
{
    // Shape 11 is the fill alone, without outline, and so leaves before the lines are written.
    if (n == 11) {
        b.Quad(kDxfDiaTop, kDxfDiaRight, kDxfDiaBottom, kDxfDiaLeft);
        return;
    }
    if (n == 9) b.Point({0.0, 0.0});
    b.Closed({kDxfDiaTop, kDxfDiaRight, kDxfDiaBottom, kDxfDiaLeft});
    if (n == 10) {
        b.Line(kDxfDiaTop, kDxfDiaBottom);
        // The centre as fourth corner lies on the line from top to bottom, so this quadrilateral
        // covers just the right half.
        b.Quad(kDxfDiaTop, kDxfDiaRight, kDxfDiaBottom, {0.0, 0.0});
    }
    // The two triangles of 12 in one SOLID whose DXF order crosses itself at the centre.
    if (n == 12) b.Solid(kDxfDiaTop, kDxfDiaRight, kDxfDiaBottom, kDxfDiaLeft);
}

void DxfBuiltinRectangles(DxfBuiltinBlock& b, int n)
{
    if (n == 13) b.Point({0.0, 0.0});
    b.Closed({kDxfRectNE, kDxfRectSE, kDxfRectSW, kDxfRectNW});
    // Shapes 14 and 16 split the rectangle along opposite diagonals: 14 fills the part below its
    // diagonal, 16 the part above. Shape 13 has a centre point instead, and 15 is filled
    // completely.
    if (n == 14) {
        b.Line(kDxfRectNE, kDxfRectSW);
        b.Triangle(kDxfRectNE, kDxfRectSE, kDxfRectSW);
    }
    if (n == 15) b.Quad(kDxfRectNE, kDxfRectSE, kDxfRectSW, kDxfRectNW);
    if (n == 16) {
        b.Line(kDxfRectSE, kDxfRectNW);
        b.Triangle(kDxfRectNE, kDxfRectSE, kDxfRectNW);
    }
}

void DxfBuiltinPointers(DxfBuiltinBlock& b, int n)
{
    // Shape 17 is this outline alone. The fills of 18 and 20 meet at (-0.49, 0), the middle of the
    // short side: 18 takes the upper half, 20 the lower, 19 both.
    b.Closed({kDxfPtrTip, kDxfPtrUpper, kDxfPtrLower});
    if (n == 18) b.Triangle(kDxfPtrTip, {-0.49, 0.0}, kDxfPtrUpper);
    if (n == 19) b.Triangle(kDxfPtrTip, kDxfPtrUpper, kDxfPtrLower);
    if (n == 20) b.Triangle(kDxfPtrTip, kDxfPtrLower, {-0.49, 0.0});
}

void DxfBuiltinCrosses(DxfBuiltinBlock& b, int n)
{
    if (n == 21) {
        b.Rays({kDxfDiaTop, kDxfDiaRight, kDxfDiaBottom, kDxfDiaLeft});
        return;
    }
    b.Point({0.0, 0.0});
    // The arms start at 0.1, on the small circle, and leave its inside free for the point.
    for (const double s : {1.0, -1.0}) {
        b.Line({0.0, 0.1 * s}, {0.0, 0.5 * s});
        b.Line({0.1 * s, 0.0}, {0.5 * s, 0.0});
    }
    b.Circle({0.0, 0.0}, 0.1);
    // The signs in the list choose the quadrant. 0.071 in x and y is 0.1 from the centre, so the
    // diagonals also start on the small circle; they end at about 0.36, shorter than the straight
    // arms.
    if (n == 23)
        for (const DxfBuiltinPt d :
             {DxfBuiltinPt{1, 1}, DxfBuiltinPt{-1, 1}, DxfBuiltinPt{-1, -1}, DxfBuiltinPt{1, -1}})
            b.Line({0.071 * d.x, 0.071 * d.y}, {0.255 * d.x, 0.255 * d.y});
}

void DxfBuiltinStadiums(DxfBuiltinBlock& b, int n)
{
    if (n == 25) b.Point({0.0, 0.0});
    // Two half circles of radius 0.3 around x = -0.2 and 0.2 and two straight lines give the
    // outline, 1 wide and 0.6 high.
    b.Arc({-0.2, 0.0}, 0.3, 90.0, 270.0);
    b.Arc({0.2, 0.0}, 0.3, 270.0, 90.0);
    b.Line({0.2, 0.3}, {-0.2, 0.3});
    b.Line({0.2, -0.3}, {-0.2, -0.3});
    if (n == 26) {
        b.Line({0.0, 0.3}, {0.0, -0.3});
        // Only the right half is filled: a rectangle up to x = 0.2, where the arc begins, then
        // seven strips that narrow to the end.
        b.Solid({0.0, -0.3}, {0.0, 0.3}, {0.2, -0.3}, {0.2, 0.3});
        const auto& x = kDxfHalfStadiumX;
        const auto& h = kDxfHalfStadiumH;
        for (int k = 0; k < 7; ++k)
            b.Solid({x[k], -h[k]}, {x[k], h[k]}, {x[k + 1], -h[k + 1]}, {x[k + 1], h[k + 1]});
    }
    if (n == 27) {
        // The middle rectangle spans both arc centres, and six strips continue it on each side.
        // The second loop mirrors x and swaps the upper and lower ends, keeping both edges of a
        // strip in the same direction.
        b.Solid({-0.2, -0.3}, {-0.2, 0.3}, {0.2, -0.3}, {0.2, 0.3});
        const auto& x = kDxfStadiumX;
        const auto& h = kDxfStadiumH;
        for (int k = 0; k < 6; ++k)
            b.Solid({x[k], -h[k]}, {x[k], h[k]}, {x[k + 1], -h[k + 1]}, {x[k + 1], h[k + 1]});
        for (int k = 0; k < 6; ++k)
            b.Solid({-x[k], h[k]}, {-x[k], -h[k]}, {-x[k + 1], h[k + 1]}, {-x[k + 1], -h[k + 1]});
    }
}

/// The pins 73 to 80: head, foot circle and stem.
void DxfBuiltinPin(DxfBuiltinBlock& b, int n)
{
    // Scale and height of each head are matched so that its lower edge sits at 0.3, where the stem
    // ends: 0.4 - 0.5 × 0.2 for circles and diamonds, 0.367 - 0.25 × 0.267 for triangles, 0.385 -
    // 0.224 × 0.38 for rectangles. Changing one of the two values detaches the head.
    switch (n) {
    case 73:
        b.Insert(1, 0.2, {0.0, 0.4});
        break;
    case 74:
        b.Insert(3, 0.2, {0.0, 0.4});
        break;
    case 75:
        b.Insert(5, 0.267, {0.0, 0.367});
        break;
    case 76:
        b.Insert(7, 0.267, {0.0, 0.367});
        break;
    case 77:
        b.Insert(9, 0.2, {0.0, 0.4});
        break;
    case 78:
        b.Insert(11, 0.2, {0.0, 0.4});
        break;
    case 79:
        b.Insert(13, 0.38, {0.0, 0.385});
        break;
    default:
        b.Insert(15, 0.38, {0.0, 0.385});
        break;
    }
    // Block 1 at 0.1 is a circle of radius 0.05, so the stem starts on its rim.
    b.Insert(1, 0.1);
    b.Line({0.0, 0.05}, {0.0, 0.3});
}

/// Composite shapes that insert other blocks (30 to 72); false for numbers of other kinds.
bool DxfBuiltinComposite(DxfBuiltinBlock& b, int n)
{
    // 30 to 32 put blocks 2 to 4 into a circle; 34 and 36 put in 33 and 35, which are excluded
    // here because they are drawn directly elsewhere.
    if (n >= 30 && n <= 36 && n != 33 && n != 35) {
        b.Circle({0.0, 0.0}, 0.5);
        b.Insert(n <= 32 ? n - 28 : n - 1, 0.666);
    } else if (n == 38) {
        b.Closed({kDxfTriRight, kDxfTriLeft, kDxfTriTop});
        b.Insert(5, 0.666);
    } else if (n >= 39 && n <= 41) {
        b.Insert(5);
        // 39, 40 and 41 hold blocks 6, 7 and 8 inside the triangle of block 5.
        b.Insert(n - 33, 0.666);
    } else if (n == 42) {
        b.Insert(6, 0.5, {0.0, -0.25});
        b.Insert(8, 0.5);
        b.Insert(8, 0.5, {0.0, 0.25});
    } else if (n == 45) {
        b.Insert(1, 0.6);
        b.Insert(7, 0.18, {0.0, 0.41});
        b.Line({0.0, 0.5}, {0.0, -0.5});
    } else if (n == 46) {
        b.Closed({{0.25, 0.25}, {0.25, -0.25}, {-0.25, -0.25}, {-0.25, 0.25}});
        b.Insert(9);
    } else if (n >= 47 && n <= 54) {
        b.Insert(9);
        // 47 to 50 hold blocks 9 to 12. 54 inserts 53, which itself inserts 9 and 21, so inserts
        // nest and a change to a basic shape shows in all shapes built on it.
        if (n <= 50) b.Insert(n - 38, 0.666);
        if (n == 51) b.Line({0.0, 0.5}, {0.0, -0.5});
        if (n == 52) {
            b.Insert(9, 0.666);
            b.Line({0.0, 0.33}, {0.0, -0.33});
        }
        if (n == 53) b.Insert(21);
        if (n == 54) b.Insert(53, 0.666);
    } else if (n == 62 || n == 63) {
        // The offset is half the scaled height, 0.224 × 0.791 = 0.177, so the two rectangles meet
        // at y = 0 and together form a square.
        b.Insert(n == 62 ? 13 : 14, 0.791, {0.0, 0.177});
        b.Insert(n == 62 ? 15 : 16, 0.791, {0.0, -0.177});
    } else if (n >= 64 && n <= 67) {
        b.Insert(25);
        if (n == 64) b.Line({-0.2, 0.0}, {0.2, 0.0});
        // 65, 66 and 67 hold the stadiums 25, 26 and 27 at half size; 64 has a line instead.
        if (n > 64) b.Insert(n - 40, 0.5);
    } else if (n == 68 || n == 69) {
        b.Insert(1);
        b.Insert(n == 68 ? 25 : 27, 0.8);
    } else if (n == 72) {
        // The circle reaches from -0.5 to 0.1 and the cross from 0.1 to 0.5, so they touch.
        b.Insert(1, 0.6, {0.0, -0.2});
        b.Insert(21, 0.4, {0.0, 0.3});
    } else {
        return false;
    }
    return true;
}

/// The rectangles with inner lines 55 to 60.
void DxfBuiltinInnerLines(DxfBuiltinBlock& b, int n)
{
    // Block 13 brings its centre point along with the outline.
    b.Insert(13);
    switch (n) {
    case 55:
        for (const double x : {-0.224, 0.0, 0.224})
            b.Line({x, -0.224}, {x, 0.224});
        break;
    case 56:
        b.Line({-0.447, 0.112}, {0.447, 0.112});
        break;
    case 57:
        b.Line(kDxfRectSW, kDxfRectNE);
        b.Line(kDxfRectNW, kDxfRectSE);
        break;
    case 58:
        b.Line({-0.27, 0.0}, {0.27, 0.0});
        // Gives the horizontal line an arrowhead at each end by mirroring x.
        for (const double s : {1.0, -1.0}) {
            b.Line({0.17 * s, 0.06}, {0.27 * s, 0.0});
            b.Line({0.17 * s, -0.06}, {0.27 * s, 0.0});
        }
        break;
    case 59:
        for (const double s : {1.0, -1.0}) {
            b.Line({0.0, 0.44}, {0.17 * s, 0.44});
            b.Line({0.17 * s, 0.44}, {0.102 * s, 0.488});
            b.Line({0.17 * s, 0.44}, {0.102 * s, 0.392});
        }
        // The stem joins the double arrow at 0.44 to the rectangle's upper edge at 0.224.
        b.Line({0.0, 0.224}, {0.0, 0.44});
        break;
    default:
        b.Polyline({{-0.27, -0.112}, {-0.27, 0.112}, {0.27, -0.112}, {0.27, 0.112}});
        break;
    }
}

/// The pictograms and other plain shapes from 37 on.
void DxfBuiltinPictograms(DxfBuiltinBlock& b, int n)
{
    // Takes the numbers left over by the other groups, so they have gaps; 33 and 35 are here
    // because the composites skip them.
    switch (n) {
    case 33:
    case 35:
        b.Circle({0.0, 0.0}, 0.5);
        b.Line({0.0, 0.5}, {0.0, -0.5});
        if (n == 35) b.Line({0.5, 0.0}, {-0.5, 0.0});
        break;
    case 37:
        b.Polyline({kDxfTriRight, kDxfTriTop, kDxfTriLeft});
        break;
    case 43:
        b.Line({0.0, -0.5}, {0.0, 0.5});
        b.Line({0.0, 0.5}, {0.0, 0.46});
        b.Polyline({{0.0, 0.46}, {-0.033, 0.0706}, {0.0, 0.13}, {0.033, 0.0706}, {0.0, 0.46}});
        b.Triangle({0.0, 0.46}, {-0.033, 0.0706}, {0.0, 0.13});
        b.Triangle({0.0, 0.46}, {0.033, 0.0706}, {0.0, 0.13});
        break;
    case 44:
        b.Line({-0.13, -0.485}, {0.0, 0.0});
        b.Polyline({{-0.13, -0.485}, {0.0, 0.0}, {0.13, -0.485}, {0.0, -0.47}, {-0.13, -0.485}});
        break;
    case 61:
        // The corner order is crossed on purpose: it gives the left and right sides and both
        // diagonals, but no top or bottom edge.
        b.Closed({kDxfRectNW, kDxfRectSW, kDxfRectNE, kDxfRectSE});
        break;
    case 70:
        b.Circle({0.0, 0.0}, 0.5);
        // The upper arc bulges right and the lower one left; both meet at the centre and form an
        // S-shaped divider.
        b.Arc({0.0, 0.25}, 0.25, 270.0, 90.0);
        b.Arc({0.0, -0.25}, 0.25, 90.0, 270.0);
        break;
    case 71:
        b.Line({-0.146, 0.146}, {0.146, -0.146});
        b.Line({-0.146, -0.146}, {0.146, 0.146});
        // Each arc runs the long way round and ends where the crossing lines do: 0.293 - 0.207 cos
        // 45° is about 0.146.
        b.Arc({0.293, 0.0}, 0.207, 225.0, 135.0);
        b.Arc({-0.293, 0.0}, 0.2072, 45.0, 315.0);
        break;
    case 81:
        b.Insert(1, 0.1);
        b.Line({0.0, 0.05}, {0.0, 0.3});
        b.Closed({{-0.17, 0.3}, {-0.17, 0.47}, {0.17, 0.47}, {0.27, 0.385}, {0.17, 0.3}});
        break;
    case 82:
    case 83:
        // The arc is open at the bottom and starts at x = 0.1415 on the base line, which is where
        // the extra line of 83 begins.
        b.Arc({0.0, 0.23}, 0.27, 301.6006, 236.0006);
        if (n == 83) b.Line({0.1415, 0.0}, {0.3, 0.0});
        break;
    default:
        break;
    }
}

/// Pictograms drawn as polylines and arcs (84 to 97).
void DxfBuiltinFigures(DxfBuiltinBlock& b, int n)
{
    switch (n) {
    case 84:
        // One stroke draws the whole figure, so it goes back over some lines, as at (0, 0.15), to
        // reach the next part.
        b.Polyline({{0.15, 0},    {0, 0},        {0, 0.15},     {0.1, 0.15},  {0, 0.15},   {-0.1, 0.15}, {-0.15, 0.2},
                    {-0.17, 0.3}, {-0.12, 0.35}, {-0.12, 0.45}, {-0.07, 0.5}, {0, 0.5},    {0.05, 0.46}, {0.14, 0.48},
                    {0.17, 0.44}, {0.16, 0.36},  {0.2, 0.3},    {0.18, 0.2},  {0.1, 0.15}, {0, 0.15}});
        break;
    case 85:
        b.Polyline({{-0.15, 0}, {0, 0.5}, {0.15, 0}, {0, 0.5}});
        break;
    case 86:
        b.Polyline({{-0.15, 0}, {0, 0.5}, {0.15, 0}, {0.37, 0}, {0.15, 0}});
        break;
    case 87:
        b.Polyline({{0, 0.08}, {0, 0}, {0.08, 0}});
        b.Polyline({{0, 0.5},
                    {0.1, 0.36},
                    {0.06, 0.37},
                    {0.12, 0.21},
                    {0.07, 0.23},
                    {0.14, 0.06},
                    {0, 0.08},
                    {-0.14, 0.06},
                    {-0.07, 0.23},
                    {-0.12, 0.21},
                    {-0.06, 0.37},
                    {-0.1, 0.36},
                    {0, 0.5}});
        break;
    case 88:
        b.Line({-0.025, 0.0}, {-0.031, 0.1117});
        b.Polyline({{0.025, 0.0}, {0.01683, 0.121757}, {0.031906, 0.18954}});
        b.Polyline({{-0.066084, 0.064017}, {-0.106285, 0.079079}, {-0.166586, 0.131799}, {-0.201761, 0.252301},
                    {-0.186686, 0.335146}, {-0.113822, 0.370293}, {-0.093722, 0.470711}, {-0.015833, 0.495816},
                    {0.077131, 0.490795},  {0.099744, 0.46318},   {0.109794, 0.420502},  {0.175121, 0.430544},
                    {0.200246, 0.450628},  {0.255522, 0.433054},  {0.270597, 0.390377},  {0.240447, 0.330126},
                    {0.190196, 0.282427},  {0.195221, 0.237238},  {0.212809, 0.19205},   {0.180146, 0.13682},
                    {0.112307, 0.109205},  {0.036931, 0.094142}});
        break;
    case 89:
        for (const double s : {1.0, -1.0}) {
            b.Polyline({{0.05 * s, 0}, {0.06 * s, 0.08}, {0.08 * s, 0.14}, {0.12 * s, 0.21}});
            b.Polyline({{0.15 * s, 0}, {0.16 * s, 0.07}, {0.19 * s, 0.14}});
        }
        break;
    case 90:
        for (const DxfBuiltinPt c : {DxfBuiltinPt{0, 0.25}, DxfBuiltinPt{0.216, -0.125}, DxfBuiltinPt{-0.216, -0.125}})
            b.Circle(c, 0.03);
        break;
    case 91:
        b.Circle({0.0, 0.0}, 0.05);
        b.Line({0.0, 0.05}, {0.0, 0.5});
        b.Arc({0.2, 0.5}, 0.2, 180.0, 230.0);
        b.Arc({-0.0572, 0.1936}, 0.2, 344.9911, 49.9911);
        break;
    case 92:
        // The side arcs start at the ends of the base line (x = ±0.1656, y = 0) and stop on the
        // rim of the small circle.
        b.Arc({-0.8, 0.4}, 0.75, 327.7679, 353.5879);
        b.Arc({0.8, 0.4}, 0.75, 186.4121, 212.2321);
        b.Circle({0.0, 0.4}, 0.1);
        b.Line({-0.1656, 0.0}, {0.1656, 0.0});
        break;
    case 93:
        b.Polyline({{-0.05, 0},
                    {-0.25, 0},
                    {-0.2, 0},
                    {-0.15, 0.15},
                    {-0.08, 0.28},
                    {0.1, 0.5},
                    {0.17, 0.4},
                    {0.21, 0.2},
                    {0.2, 0},
                    {0.25, 0},
                    {0.05, 0}});
        b.Circle({0.0, 0.0}, 0.05);
        break;
    case 94:
        b.Polyline({{-0.05, 0}, {-0.25, 0}, {-0.2, 0}, {-0.08, 0.13}, {0.0336, 0.4605}});
        // Bridges the two polylines: it starts at (0.15, 0.44), the first point of the second, and
        // ends at (0.0336, 0.4605), the last point of the first. Moving its centre or radius opens
        // a gap.
        b.Arc({0.09, 0.44}, 0.06, 0.0251, 160.0251);
        b.Polyline({{0.15, 0.44}, {0.11, 0.13}, {0.2, 0}, {0.25, 0}, {0.05, 0}});
        b.Circle({0.0, 0.0}, 0.05);
        break;
    case 95:
        // Two half circles of radius 0.5 and 0.3 from the same block stand on a common base line.
        b.Insert(28);
        b.Insert(28, 0.6);
        b.Line({-0.5, 0.0}, {0.5, 0.0});
        break;
    case 96:
        b.Polyline({{-0.1, 0.2}, {0, 0}, {0.1, 0.2}, {0, 0}});
        break;
    case 97:
        b.Polyline({{0, 0.5}, {-0.1, 0.2}, {0.1, 0.3}, {0.03, 0.1}, {0, 0.11}, {0, 0}, {0.06, 0.09}, {0.03, 0.1}});
        break;
    default:
        break;
    }
}

void DxfBuiltinEntities(DxfBuiltinBlock& b, int n)
{
    // The tests rise and each relies on the ones before it, so their order matters. Composites are
    // tried before the later ranges, and 98 and 99 must be caught before the test for 84 and
    // above, which has no case for them and would leave their blocks empty.
    if (n <= 4) return DxfBuiltinCircles(b, n);
    if (n <= 8) return DxfBuiltinTriangles(b, n);
    if (n <= 12) return DxfBuiltinDiamonds(b, n);
    if (n <= 16) return DxfBuiltinRectangles(b, n);
    if (n <= 20) return DxfBuiltinPointers(b, n);
    if (n <= 23) return DxfBuiltinCrosses(b, n);
    if (n == 24) {
        b.Point({0.0, 0.0});
        // Twelve arcs of 15 degrees with gaps of 15 degrees make a dashed circle that doesn't
        // depend on a line type.
        for (int k = 0; k < 12; ++k)
            b.Arc({0.0, 0.0}, 0.5, 30.0 * k, 30.0 * k + 15.0);
        return;
    }
    if (n <= 27) return DxfBuiltinStadiums(b, n);
    if (n == 28 || n == 29) {
        b.Point({0.0, 0.0});
        if (n == 28) b.Arc({0.0, 0.0}, 0.5, 0.0, 180.0);
        if (n == 29) {
            b.Circle({0.0, 0.0}, 0.33);
            b.Circle({0.0, 0.0}, 0.5);
        }
        return;
    }
    if (DxfBuiltinComposite(b, n)) return;
    if (n >= 55 && n <= 60) return DxfBuiltinInnerLines(b, n);
    if (n >= 73 && n <= 80) return DxfBuiltinPin(b, n);
    if (n == 98) {
        b.Insert(21);
        // 0.354 is 0.5 cos 45°, so the diagonals are as long as the arms of block 21.
        b.Line({0.354, 0.354}, {-0.354, -0.354});
        b.Line({-0.354, 0.354}, {0.354, -0.354});
        return;
    }
    if (n == 99) return b.Point({0.0, 0.0});
    if (n >= 84) return DxfBuiltinFigures(b, n);
    DxfBuiltinPictograms(b, n);
}
} // namespace

// Needs a writer that is not null. A null block name means the symbol's own name.
int KxSymbol::WriteToDxfInternal(KxDXFWriter* writer, const QString* blockName, const QString* attDefs)
{
    const std::string block = writer->BlockName(blockName ? *blockName : GetName());
    // Flag 2 tells DXF readers that the block contains attribute definitions.
    writer->WriteBlockBegin(block, writer->HasBlockAttributes() ? 2 : 0);
    const int magnitude = std::abs(m_number);
    DxfBuiltinBlock entities(*writer);
    // The sign of the number makes no difference to the shape. A number outside the built-in range
    // still gets a complete block, only without shape entities.
    if (magnitude >= 1 && magnitude <= kBuiltInCount) DxfBuiltinEntities(entities, magnitude);
    // The attribute definitions must come before the end of the block to belong to it.
    writer->WriteAttDefs(attDefs);
    writer->GetDxf().writeEndBlock(writer->GetWriter(), block);
    return 1;
}
