// KxSymbol: the 99 built-in shapes on a device context, the point marker and the simplified replacements.

#include "objects/KxSymbol.h"

#include "objects/KxSymbolDC.h"
#include "objects/KxSymbolShape.h"
#include "platform/KxDC.h"

#include <QPen>
#include <QPoint>
#include <QSize>
#include <cstdlib>

namespace
{
using BuiltinPt = KxSymbolShape::Pt;
using BuiltinCircle = KxSymbolShape::Circle;

/// The simplified replacement of each magnitude 0 to 99.
constexpr int kBuiltinSimplified[100] = {
    0,   -1,  -1,  -1,  -1,  -5,  -5,  -5,  -5,  -9, -9, -9, -9, -13, -13, -13, -13, 17,  17,  17,
    17,  21,  21,  98,  -1,  -25, -25, -25, -28, -1, -1, -1, -1, -1,  -1,  -1,  -1,  37,  -5,  -5,
    -5,  -5,  -5,  43,  44,  45,  -9,  -9,  -9,  -9, -9, -9, -9, -9,  -9,  -13, -13, -13, -13, -13,
    -13, -13, -13, -13, -25, -25, -25, -25, -1,  -1, -1, 71, 72, 73,  73,  75,  75,  77,  77,  79,
    79,  79,  82,  82,  82,  85,  85,  85,  82,  89, 90, 91, 92, 93,  94,  -28, 96,  97,  98,  99};

// Local coordinates run from -0.5 to 0.5 across the symbol with y pointing up.
// KxSymbolDC::LocalToDC multiplies them by the full width and height, so a radius of 0.5 reaches
// the edge of the symbol's box.
constexpr BuiltinCircle kBuiltinUnitCircle = {{0.0, 0.0}, 0.5};

// Corners of the triangle, diamond, rectangle and pointer families.
constexpr BuiltinPt kTriRight = {0.433, -0.25}, kTriLeft = {-0.433, -0.25}, kTriTop = {0.0, 0.5};
// The diamond's corners also serve as the four arm ends of the plain cross 21.
constexpr BuiltinPt kDiaTop = {0.0, 0.5}, kDiaRight = {0.5, 0.0}, kDiaBottom = {0.0, -0.5}, kDiaLeft = {-0.5, 0.0};
// The corners of this two-to-one rectangle lie on the circle of radius 0.5, since 0.447 squared
// plus 0.224 squared is about 0.25. A change to one value has to keep that sum if the rectangle is
// still to fit the circle.
constexpr BuiltinPt kRectNE = {0.447, 0.224}, kRectSE = {0.447, -0.224}, kRectSW = {-0.447, -0.224},
                    kRectNW = {-0.447, 0.224};
// kPtrBase is the middle of the blunt end, so the line from it to kPtrTip cuts the pointer into
// the two halves that 18 and 20 fill.
constexpr BuiltinPt kPtrTip = {0.5, 0.0}, kPtrUpper = {-0.49, 0.098}, kPtrLower = {-0.49, -0.098},
                    kPtrBase = {-0.49, 0.0};

/// Points at multiples of 15 degrees on the circle of radius 0.5, as the dashed circle uses them.
BuiltinPt BuiltinDashPoint(int step)
{
    // Half the sine of 0, 15, 30 and so on up to 90 degrees. Read from the back, the same table
    // gives half the cosine.
    constexpr double kValues[7] = {0.0, 0.1295, 0.25, 0.3535, 0.433, 0.483, 0.5};
    // The step counts turns of 15 degrees counter-clockwise from the positive x axis. It must not
    // be negative, because the remainder would then index before the table. Step 7 gives quadrant
    // 1 and k 1, so c is 0.483, s is 0.1295 and the result is (-0.1295, 0.483), the point at 105
    // degrees.
    const int quadrant = (step / 6) % 4;
    const int k = step % 6;
    const double c = kValues[6 - k];
    const double s = kValues[k];
    // A quarter turn maps (c, s) to (-s, c), so the seven values of the first quadrant serve the
    // whole circle.
    switch (quadrant) {
    case 0:
        return {c, s};
    case 1:
        return {-s, c};
    case 2:
        return {-c, -s};
    default:
        return {s, -c};
    }
}

// Numbers 1 to 4: the bare ring, a ring with one half filled, the full disc, and a ring with two
// opposite quarters filled. The double circles reuse these four as inner parts.
void BuiltinCircleFamily(KxSymbolShape& shape, int n)
{
    // The disc returns early because it replaces the ring; the other three numbers all start from
    // the ring.
    if (n == 3) {
        shape.Disc(kBuiltinUnitCircle);
        return;
    }
    shape.Ring(kBuiltinUnitCircle);
    if (n == 2) shape.Sector(kBuiltinUnitCircle, {0.0, 0.5}, {0.0, -0.5});
    if (n == 4) {
        // The second sector's points lie outside the circle; only their directions count.
        shape.Sector(kBuiltinUnitCircle, {0.5, 0.0}, {0.0, 0.5});
        shape.Sector(kBuiltinUnitCircle, {-5.0, 0.0}, {0.0, -5.0});
    }
}

// Numbers 5 to 8. It is also called with 5 from BuiltinTrianglesAndNeedles to get the plain
// outline around an inner part.
void BuiltinTriangleFamily(KxSymbolShape& shape, int n)
{
    switch (n) {
    case 5:
        shape.Closed({kTriRight, kTriLeft, kTriTop});
        break;
    case 6:
        // The right half is filled and the left half stays an open line. The polyline leaves out
        // the shared edge at x = 0, which is already a side of the filled half.
        shape.Filled({kTriRight, {0.0, -0.25}, kTriTop});
        shape.Polyline({{0.0, -0.25}, kTriLeft, kTriTop});
        break;
    case 7:
        shape.Filled({kTriRight, kTriLeft, kTriTop});
        break;
    default:
        // Number 8 pulls the middle of the base up to the centre, from (0, -0.25) to (0, 0), which
        // leaves a notch below. The stacked shape 42 relies on that notch.
        shape.Filled({kTriRight, {0.0, 0.0}, kTriTop});
        shape.Polyline({{0.0, 0.0}, kTriLeft, kTriTop});
        break;
    }
}

// Numbers 9 to 12. BuiltinDoubleDiamonds calls it with 9 for its outer outline.
void BuiltinDiamondFamily(KxSymbolShape& shape, int n)
{
    switch (n) {
    case 9:
        shape.Closed({kDiaTop, kDiaRight, kDiaBottom, kDiaLeft});
        break;
    case 10:
        // The centre lies on the straight line from bottom to top, so these four points still
        // bound just the right half.
        shape.Filled({kDiaTop, kDiaRight, kDiaBottom, {0.0, 0.0}});
        shape.Polyline({kDiaBottom, kDiaLeft, kDiaTop});
        break;
    case 11:
        shape.Filled({kDiaTop, kDiaRight, kDiaBottom, kDiaLeft});
        break;
    default:
        shape.Filled({kDiaTop, kDiaRight, {0.0, 0.0}});
        shape.Filled({{0.0, 0.0}, kDiaBottom, kDiaLeft});
        // Segments takes its points in pairs, here bottom to right and left to top. These are the
        // outer edges of the two quarters that stay unfilled; the filled quarters bring their own
        // edges.
        shape.Segments({kDiaBottom, kDiaRight, kDiaLeft, kDiaTop});
        break;
    }
}

// Numbers 13 to 16. The half-filled ones are split along a diagonal: 14 fills the triangle below
// the line from SW to NE, and 16 the one above the line from NW to SE.
void BuiltinRectangleFamily(KxSymbolShape& shape, int n)
{
    switch (n) {
    case 13:
        shape.Closed({kRectNE, kRectSE, kRectSW, kRectNW});
        break;
    case 14:
        shape.Filled({kRectNE, kRectSE, kRectSW});
        shape.Polyline({kRectSW, kRectNW, kRectNE});
        break;
    case 15:
        shape.Filled({kRectNE, kRectSE, kRectSW, kRectNW});
        break;
    default:
        shape.Filled({kRectNE, kRectSE, kRectNW});
        shape.Polyline({kRectSE, kRectSW, kRectNW});
        break;
    }
}

// Numbers 17 to 20. With no rotation, 18 fills the half above the axis and 20 the half below it,
// while the other half is drawn as an open line that ends where the filled half begins.
void BuiltinPointerFamily(KxSymbolShape& shape, int n)
{
    switch (n) {
    case 17:
        shape.Closed({kPtrTip, kPtrLower, kPtrUpper});
        break;
    case 18:
        shape.Filled({kPtrTip, kPtrBase, kPtrUpper});
        shape.Polyline({kPtrTip, kPtrLower, kPtrBase});
        break;
    case 19:
        shape.Filled({kPtrTip, kPtrLower, kPtrUpper});
        break;
    default:
        shape.Filled({kPtrTip, kPtrLower, kPtrBase});
        shape.Polyline({kPtrBase, kPtrUpper, kPtrTip});
        break;
    }
}

void BuiltinCrosses(KxSymbolShape& shape, int n)
{
    if (n == 21) {
        shape.Rays({kDiaTop, kDiaRight, kDiaBottom, kDiaLeft});
        return;
    }
    // The four arms of 22 and 23 start at 0.1 from the centre, the radius of the small ring, so
    // the inside of the ring stays empty.
    shape.Segments(
        {{0.0, 0.1}, {0.0, 0.5}, {0.0, -0.1}, {0.0, -0.5}, {0.1, 0.0}, {0.5, 0.0}, {-0.1, 0.0}, {-0.5, 0.0}});
    shape.Ring({{0.0, 0.0}, 0.1, true});
    if (n == 23) {
        // The diagonals also start on the ring, as 0.071 is 0.1 times the cosine of 45 degrees.
        // They end about 0.36 from the centre, shorter than the main arms at 0.5.
        shape.Segments({{0.071, 0.071},
                        {0.255, 0.255},
                        {-0.071, 0.071},
                        {-0.255, 0.255},
                        {-0.071, -0.071},
                        {-0.255, -0.255},
                        {0.071, -0.071},
                        {0.255, -0.255}});
    }
}

void BuiltinDashedCircle(KxSymbolShape& shape)
{
    // Each dash spans 15 degrees and is followed by a gap of the same width. The last dash uses
    // steps 22 and 23, so the steps stay within one full turn.
    for (int dash = 0; dash < 12; ++dash)
        shape.Arc(kBuiltinUnitCircle, BuiltinDashPoint(2 * dash), BuiltinDashPoint(2 * dash + 1));
}

/// The stadium 25 to 27: 26 and 27 fill with a pen of the fill colour first, so that the fill has no
/// outline of its own, then draw the outline with the caller's pen.
void BuiltinStadium(KxSymbolDC& dc, KxSymbolShape& shape, int n)
{
    // The caps have radius 0.3 around x = -0.2 and x = 0.2, so the stadium ends at -0.5 and 0.5.
    constexpr BuiltinCircle left = {{-0.2, 0.0}, 0.3, true};
    constexpr BuiltinCircle right = {{0.2, 0.0}, 0.3, true};
    if (n != 25) {
        // The device is dereferenced without a test because DrawBaseSymbol returns before drawing
        // when the context has none.
        kxw::DC& device = *dc.GetDC();
        // GetDCBrushColour throws on a device without a handle. It runs before SelectPen, so the
        // caller's pen is still selected if that happens.
        const QPen pen = device.SelectPen(QPen(dc.GetDCBrushColour(), 1));
        shape.Sector(right, {0.2, -0.3}, {0.2, 0.3});
        // Both numbers fill the right cap. 27 adds the left cap and the whole middle, while 26
        // adds just the strip from x = 0 to 0.2, so its fill stops at the centre line.
        if (n == 27) {
            shape.Sector(left, {-0.2, 0.3}, {-0.2, -0.3});
            shape.Filled({{-0.2, -0.3}, {0.2, -0.3}, {0.2, 0.3}, {-0.2, 0.3}});
        } else {
            shape.Filled({{0.0, -0.3}, {0.2, -0.3}, {0.2, 0.3}, {0.0, 0.3}});
        }
        // The caller's pen has to be back before the outline below is drawn, or the outline would
        // take the fill colour and vanish into it.
        device.SelectPen(pen);
    }
    shape.Arc(left, {-0.2, 0.3}, {-0.2, -0.3});
    shape.Arc(right, {0.2, -0.3}, {0.2, 0.3});
    shape.Segments({{0.2, 0.3}, {-0.2, 0.3}, {0.2, -0.3}, {-0.2, -0.3}});
}

// Numbers 29 to 36, each a unit ring with something inside. A part names another built-in number
// followed by its scale.
void BuiltinDoubleCircles(KxSymbolShape& shape, int n)
{
    shape.Ring(kBuiltinUnitCircle);
    if (n <= 32) {
        // Maps 29 to 32 onto the circle family 1 to 4: 31 becomes a ring around the disc 3 at two
        // thirds of the size.
        shape.Parts({{n - 28, 0.666}});
        return;
    }
    if (n == 34 || n == 36) {
        // 34 and 36 put their predecessor inside the ring. 36 draws 35, itself a ring with two
        // crossing lines, at 0.666.
        shape.Parts({{n - 1, 0.666}});
        return;
    }
    shape.Segments({{0.0, 0.5}, {0.0, -0.5}});
    if (n == 35) shape.Segments({{-0.5, 0.0}, {0.5, 0.0}});
}

void BuiltinTrianglesAndNeedles(KxSymbolShape& shape, int n)
{
    switch (n) {
    case 37:
        // The line starts and ends at the base corners without joining them, so this triangle has
        // no base.
        shape.Polyline({kTriRight, kTriTop, kTriLeft});
        break;
    case 42:
        // At scale 0.5 each part's apex lies 0.25 above its own centre. The lowest apex is thus at
        // y = 0 and the middle one at 0.25, exactly where the notch of the next 8 above sits, so
        // the three stack without a gap.
        shape.Parts({{6, 0.5, {0.0, -0.25}}, {8, 0.5}, {8, 0.5, {0.0, 0.25}}});
        break;
    case 43:
        shape.Segments({{0.0, -0.5}, {0.0, 0.5}});
        shape.Filled({{0.0, 0.5}, {0.033, 0.0706}, {0.0, 0.13}, {-0.033, 0.0706}});
        break;
    case 44:
        shape.Segments({{-0.13, -0.485}, {0.0, 0.0}});
        shape.Polyline({{-0.13, -0.485}, {0.0, 0.0}, {0.13, -0.485}, {0.0, -0.47}, {-0.13, -0.485}});
        break;
    case 45:
        shape.Segments({{0.0, -0.5}, {0.0, 0.5}});
        shape.Filled({{0.07794, 0.365}, {-0.07794, 0.365}, {0.0, 0.5}});
        shape.Parts({{1, 0.6}});
        break;
    default: // 38 to 41
        BuiltinTriangleFamily(shape, 5);
        // Maps 38 to 41 onto the triangle family 5 to 8; 40 holds the filled triangle 7.
        shape.Parts({{n - 33, 0.666}});
        break;
    }
}

void BuiltinDoubleDiamonds(KxSymbolShape& shape, int n)
{
    switch (n) {
    case 46:
        BuiltinDiamondFamily(shape, 9);
        // Turned by 45 degrees and scaled by 0.707, the inner diamond becomes a square with
        // corners near (0.25, 0.25), the middles of the outer diamond's sides.
        shape.Parts({{9, 0.707, {0.0, 0.0}, 45.0}});
        break;
    case 51:
        shape.Segments({{0.0, -0.5}, {0.0, 0.5}});
        BuiltinDiamondFamily(shape, 9);
        break;
    case 52:
        BuiltinDiamondFamily(shape, 9);
        shape.Parts({{51, 0.66}});
        break;
    case 53:
        shape.Segments({{0.0, -0.5}, {0.0, 0.5}, {-0.5, 0.0}, {0.5, 0.0}});
        BuiltinDiamondFamily(shape, 9);
        break;
    case 54:
        BuiltinDiamondFamily(shape, 9);
        shape.Parts({{53, 0.66, {0.0, 0.0}, 90.0}});
        break;
    default: // 47 to 50
        BuiltinDiamondFamily(shape, 9);
        // Maps 47 to 50 onto the diamond family 9 to 12.
        shape.Parts({{n - 38, 0.66}});
        break;
    }
}

// Numbers 55 to 60. The cases add just the inner or attached marks; the rectangle 13 is drawn once
// for all of them after the switch.
void BuiltinRectangles(KxSymbolShape& shape, int n)
{
    switch (n) {
    case 55:
        // Three uprights at a quarter, a half and three quarters of the rectangle's width of
        // 0.894.
        shape.Segments(
            {{-0.224, -0.224}, {-0.224, 0.224}, {0.0, -0.224}, {0.0, 0.224}, {0.224, -0.224}, {0.224, 0.224}});
        break;
    case 56:
        shape.Segments({{-0.447, 0.112}, {0.447, 0.112}});
        break;
    case 57:
        shape.Segments({kRectSW, kRectNE, kRectNW, kRectSE});
        break;
    case 58:
        shape.Segments({{-0.27, 0.0},
                        {0.27, 0.0},
                        {0.17, 0.06},
                        {0.27, 0.0},
                        {0.17, -0.06},
                        {0.27, 0.0},
                        {-0.17, 0.06},
                        {-0.27, 0.0},
                        {-0.17, -0.06},
                        {-0.27, 0.0}});
        break;
    case 59:
        // The mark stands on top of the rectangle: the stem starts at the upper edge, 0.224, and
        // the arrow heads reach up to 0.5.
        shape.Segments({{0.0, 0.224},
                        {0.0, 0.44},
                        {-0.27, 0.44},
                        {0.27, 0.44},
                        {0.17, 0.5},
                        {0.27, 0.44},
                        {0.17, 0.38},
                        {0.27, 0.44},
                        {-0.17, 0.5},
                        {-0.27, 0.44},
                        {-0.17, 0.38},
                        {-0.27, 0.44}});
        break;
    case 60:
        shape.Polyline({{-0.27, -0.112}, {-0.27, 0.112}, {0.27, -0.112}, {0.27, 0.112}});
        break;
    default:
        break;
    }
    BuiltinRectangleFamily(shape, 13);
}

void BuiltinSquaresAndStadiums(KxSymbolDC& dc, KxSymbolShape& shape, int n)
{
    // Puts the corners of the square at about 0.5 from the centre, on the unit circle like those
    // of the other families.
    constexpr double q = 0.3543;
    switch (n) {
    case 61:
        // The order of the corners matters. Going from SW to NE and from SE back to NW makes two
        // sides cross at the centre, giving two triangles that touch at their tips instead of a
        // rectangle.
        shape.Closed({kRectNW, kRectSW, kRectNE, kRectSE});
        break;
    case 62:
    case 63:
        shape.Closed({{q, q}, {q, -q}, {-q, -q}, {-q, q}});
        if (n == 62)
            shape.Filled({{q, 0.0}, {q, -q}, {-q, -q}, {-q, 0.0}});
        else
            shape.Filled({{q, -q}, {-q, 0.0}, {q, q}});
        break;
    case 64:
        shape.Segments({{-0.2, 0.0}, {0.2, 0.0}});
        BuiltinStadium(dc, shape, 25);
        break;
    case 68:
    case 69:
        shape.Ring(kBuiltinUnitCircle);
        shape.Parts({{n == 68 ? 25 : 27, 0.8}});
        break;
    case 70:
        shape.Ring(kBuiltinUnitCircle);
        // Two half circles of half size are turned opposite ways, one above and one below the
        // centre. They meet there and form a curved dividing line from the top of the ring to its
        // bottom.
        shape.Parts({{28, 0.5, {0.0, 0.25}, -90.0}, {28, 0.5, {0.0, -0.25}, 90.0}});
        break;
    default: // 65 to 67
        BuiltinStadium(dc, shape, 25);
        // Maps 65 to 67 onto the stadiums 25 to 27 at half size inside the outline; 66 holds the
        // half-filled 26.
        shape.Parts({{n - 40, 0.5}});
        break;
    }
}

// Numbers 73 to 81: a foot, a stem and a head. The foot is the ring 1 at scale 0.1, with radius
// 0.05, so the stem starts at its upper edge. The stem ends at 0.3, where the head begins. Up to
// 80, odd numbers have an outlined head and even ones a filled head.
void BuiltinPins(KxSymbolShape& shape, int n)
{
    shape.Segments({{0.0, 0.05}, {0.0, 0.3}});
    switch (n) {
    case 73:
    case 74:
        shape.Parts({{1, 0.1}, {n == 73 ? 1 : 3, 0.2, {0.0, 0.4}}});
        break;
    case 75:
    case 76:
        // The scale and offset of a head belong together. The triangle's base lies at -0.25 times
        // 0.267, about -0.067, and the offset 0.367 lifts it to 0.3, the end of the stem. Changing
        // one value alone opens a gap or makes them overlap.
        shape.Parts({{1, 0.1}, {n == 75 ? 5 : 7, 0.267, {0.0, 0.367}}});
        break;
    case 77:
    case 78:
        shape.Parts({{1, 0.1}, {n == 77 ? 9 : 11, 0.2, {0.0, 0.4}}});
        break;
    case 79:
    case 80:
        shape.Parts({{1, 0.1}, {n == 79 ? 13 : 15, 0.38, {0.0, 0.385}}});
        break;
    default: // 81
        shape.Closed({{-0.17, 0.3}, {-0.17, 0.47}, {0.17, 0.47}, {0.27, 0.385}, {0.17, 0.3}});
        shape.Parts({{1, 0.1}});
        break;
    }
}

void BuiltinPictograms(KxSymbolShape& shape, int n)
{
    switch (n) {
    case 71:
        shape.Segments({{-0.146, 0.146}, {0.146, -0.146}, {-0.146, -0.146}, {0.146, 0.146}});
        // The arcs start and end on the ends of the two crossing lines, so lines and arcs join
        // into one closed loop. Centre 0.293 plus radius 0.207 reaches 0.5.
        shape.Arc({{-0.293, 0.0}, 0.207}, {-0.146, 0.146}, {-0.146, -0.146});
        shape.Arc({{0.293, 0.0}, 0.207}, {0.146, -0.146}, {0.146, 0.146});
        break;
    case 72:
        // The ring covers y from -0.5 to 0.1 and the cross from 0.1 to 0.5, so they touch at 0.1.
        shape.Parts({{1, 0.6, {0.0, -0.2}}, {21, 0.4, {0.0, 0.3}}});
        break;
    case 82:
    case 83:
        shape.Arc({{0.0, 0.23}, 0.27}, {0.151, 0.0}, {-0.151, 0.0});
        if (n == 83) shape.Segments({{0.151, 0.0}, {0.3, 0.0}});
        break;
    case 84:
        // Shapes 84 to 89 have no point below y = 0, so they stand on the symbol's centre rather
        // than around it.
        shape.Polyline({{0.15, 0.0},  {0.0, 0.0},   {0.0, 0.15},  {0.1, 0.15},   {0.0, 0.15},
                        {-0.1, 0.15}, {-0.15, 0.2}, {-0.17, 0.3}, {-0.12, 0.35}, {-0.12, 0.45},
                        {-0.07, 0.5}, {0.0, 0.5},   {0.05, 0.46}, {0.14, 0.48},  {0.17, 0.44},
                        {0.16, 0.36}, {0.2, 0.3},   {0.18, 0.2},  {0.1, 0.15},   {0.0, 0.15}});
        break;
    case 85:
        shape.Polyline({{-0.15, 0.0}, {0.0, 0.5}, {0.15, 0.0}, {0.0, 0.5}});
        break;
    case 86:
        shape.Polyline({{-0.15, 0.0}, {0.0, 0.5}, {0.15, 0.0}, {0.37, 0.0}, {0.15, 0.0}});
        break;
    case 87:
        shape.Polyline({{0.0, 0.08}, {0.0, 0.0}, {0.08, 0.0}});
        shape.Polyline({{0.0, 0.5},
                        {0.1, 0.36},
                        {0.06, 0.37},
                        {0.12, 0.21},
                        {0.07, 0.23},
                        {0.14, 0.06},
                        {0.0, 0.08},
                        {-0.14, 0.06},
                        {-0.07, 0.23},
                        {-0.12, 0.21},
                        {-0.06, 0.37},
                        {-0.1, 0.36},
                        {0.0, 0.5}});
        break;
    case 88:
        shape.Polyline({{-0.02, 0.0}, {-0.03, 0.1}, {-0.08, 0.2}});
        shape.Polyline({{0.02, 0.0}, {0.02, 0.1}, {0.05, 0.17}});
        shape.Polyline({{-0.1, 0.13},
                        {-0.15, 0.18},
                        {-0.17, 0.28},
                        {-0.12, 0.33},
                        {-0.12, 0.43},
                        {-0.07, 0.48},
                        {0.0, 0.5},
                        {0.05, 0.44},
                        {0.14, 0.46},
                        {0.17, 0.42},
                        {0.16, 0.34},
                        {0.2, 0.28},
                        {0.18, 0.18},
                        {0.1, 0.13},
                        {0.06, 0.12}});
        break;
    case 89:
        shape.Polyline({{0.05, 0.0}, {0.06, 0.08}, {0.08, 0.14}, {0.12, 0.21}});
        shape.Polyline({{0.15, 0.0}, {0.16, 0.07}, {0.19, 0.14}});
        shape.Polyline({{-0.05, 0.0}, {-0.06, 0.08}, {-0.08, 0.14}, {-0.12, 0.21}});
        shape.Polyline({{-0.15, 0.0}, {-0.16, 0.07}, {-0.19, 0.14}});
        break;
    case 90:
        // Three dots at 0.25 from the centre, 120 degrees apart.
        shape.Disc({{0.0, 0.25}, 0.03, true});
        shape.Disc({{0.216, -0.125}, 0.03, true});
        shape.Disc({{-0.216, -0.125}, 0.03, true});
        break;
    default:
        break;
    }
}

void BuiltinPlants(KxSymbolShape& shape, int n)
{
    switch (n) {
    case 91:
        shape.Segments({{0.0, 0.1}, {0.0, 0.5}});
        // The two arcs share the point (0.072, 0.346), which joins them into one curve hanging
        // from the top of the stem.
        shape.Arc({{0.2, 0.5}, 0.2}, {0.0, 0.5}, {0.072, 0.346});
        shape.Arc({{-0.05, 0.2}, 0.2}, {0.143, 0.148}, {0.072, 0.346});
        shape.Parts({{1, 0.2}});
        break;
    case 92:
        shape.Segments({{-0.1656, 0.0}, {0.1656, 0.0}});
        // The arcs mirror each other. Their upper ends lie on the ring of radius 0.1 around (0,
        // 0.4), so moving or scaling that ring detaches them.
        shape.Arc({{-0.8, 0.4}, 0.75}, {-0.1656, 0.0}, {-0.0547, 0.3163});
        shape.Arc({{0.8, 0.4}, 0.75}, {0.0547, 0.3163}, {0.1656, 0.0});
        shape.Parts({{1, 0.2, {0.0, 0.4}}});
        break;
    case 93:
        // The outline starts at x = -0.05 and ends at 0.05. The gap between them is the width of
        // the small ring added below.
        shape.Polyline({{-0.05, 0.0},
                        {-0.25, 0.0},
                        {-0.2, 0.0},
                        {-0.15, 0.15},
                        {-0.08, 0.28},
                        {0.1, 0.5},
                        {0.17, 0.4},
                        {0.21, 0.2},
                        {0.2, 0.0},
                        {0.25, 0.0},
                        {0.05, 0.0}});
        shape.Parts({{1, 0.1}});
        break;
    case 94:
        shape.Polyline({{-0.05, 0.0},
                        {-0.25, 0.0},
                        {-0.2, 0.0},
                        {-0.08, 0.13},
                        {0.034, 0.461},
                        {0.09, 0.5},
                        {0.132, 0.482},
                        {0.15, 0.44},
                        {0.11, 0.13},
                        {0.2, 0.0},
                        {0.25, 0.0},
                        {0.05, 0.0}});
        shape.Parts({{1, 0.1}});
        break;
    case 95:
        shape.Segments({{0.5, 0.0}, {-0.5, 0.0}});
        // The end points lie outside this inner circle of radius 0.3; they give the directions in
        // which the arc starts and ends.
        shape.Arc({{0.0, 0.0}, 0.3, true}, {0.5, 0.0}, {-0.5, 0.0});
        shape.Arc({{0.0, 0.0}, 0.5, true}, {0.5, 0.0}, {-0.5, 0.0});
        break;
    case 96:
        shape.Polyline({{-0.1, 0.2}, {0.0, 0.0}, {0.1, 0.2}, {0.0, 0.0}});
        break;
    case 97:
        shape.Polyline(
            {{0.0, 0.5}, {-0.1, 0.2}, {0.1, 0.3}, {0.03, 0.1}, {0.0, 0.11}, {0.0, 0.0}, {0.06, 0.09}, {0.03, 0.1}});
        break;
    default: // 98
        shape.Rays({{0.0, 0.5},
                    {0.5, 0.0},
                    {0.0, -0.5},
                    {-0.5, 0.0},
                    {0.354, 0.354},
                    {-0.354, -0.354},
                    {-0.354, 0.354},
                    {0.354, -0.354}});
        break;
    }
}

/// The shape of the magnitude 1 to 98 on the precalculated drawing context.
void BuiltinShape(KxSymbolDC& dc, int n)
{
    KxSymbolShape shape(dc);
    // The tests run in ascending order and each one returns, so a test needs just its upper bound.
    // Moving one changes which numbers it catches.
    if (n <= 4) return BuiltinCircleFamily(shape, n);
    if (n <= 8) return BuiltinTriangleFamily(shape, n);
    if (n <= 12) return BuiltinDiamondFamily(shape, n);
    if (n <= 16) return BuiltinRectangleFamily(shape, n);
    if (n <= 20) return BuiltinPointerFamily(shape, n);
    if (n <= 23) return BuiltinCrosses(shape, n);
    if (n == 24) return BuiltinDashedCircle(shape);
    if (n <= 27) return BuiltinStadium(dc, shape, n);
    if (n == 28) return shape.Arc(kBuiltinUnitCircle, {0.5, 0.0}, {-0.5, 0.0});
    if (n <= 36) return BuiltinDoubleCircles(shape, n);
    if (n <= 45) return BuiltinTrianglesAndNeedles(shape, n);
    if (n <= 54) return BuiltinDoubleDiamonds(shape, n);
    if (n <= 60) return BuiltinRectangles(shape, n);
    if (n <= 70) return BuiltinSquaresAndStadiums(dc, shape, n);
    // 71 and 72 are neither pins nor below 71, so they pass this line and reach BuiltinPictograms
    // together with 82 to 90.
    if (n >= 73 && n <= 81) return BuiltinPins(shape, n);
    if (n <= 90) return BuiltinPictograms(shape, n);
    BuiltinPlants(shape, n);
}
} // namespace

// Draws nothing when the context or its device is null. The context's GetCrossPoints chooses
// between a short stroke and a small cross.
void KxSymbol::DrawPoint(KxSymbolDC* dc, const QPoint& point)
{
    kxw::DC* device = dc ? dc->GetDC() : nullptr;
    if (!device) return;
    if (!dc->GetCrossPoints()) {
        device->MoveTo(point);
        device->LineTo(point.x() + 1, point.y());
        return;
    }
    // Where LineTo leaves out its end pixel, as in GDI, going from -1 to +2 covers three pixels
    // with the point in the middle.
    device->MoveTo(point.x() - 1, point.y());
    device->LineTo(point.x() + 2, point.y());
    device->MoveTo(point.x(), point.y() - 1);
    device->LineTo(point.x(), point.y() + 2);
}

void KxSymbol::DrawBaseSymbol(KxSymbolDC* dc, int number, const QPoint& centre, const QSize& size,
                              const double& rotation)
{
    if (!dc) return;
    // Size, rotation and centre are stored before the number is checked, so the context holds the
    // new placement even when nothing is drawn.
    dc->Precalculate(size, rotation);
    dc->SetCenter(centre);
    // The sign of the number has no effect on the shape drawn; -5 and 5 give the same triangle.
    const int n = std::abs(number);
    if (n == 0 || n > kBuiltInCount || !dc->GetDC()) return;
    // The point marker uses the centre alone and ignores size and rotation.
    if (n == kPointNumber) {
        DrawPoint(dc, centre);
        return;
    }
    BuiltinShape(*dc, n);
}

int KxSymbol::GetSimplifiedNumber(int number)
{
    // The sign of the input is dropped and the result takes the sign in the table: both 38 and -38
    // give -5. Numbers beyond the built-in range come back unchanged, sign included. The table has
    // 100 entries, so kBuiltInCount must stay below 100.
    const int n = std::abs(number);
    return n <= kBuiltInCount ? kBuiltinSimplified[n] : number;
}
