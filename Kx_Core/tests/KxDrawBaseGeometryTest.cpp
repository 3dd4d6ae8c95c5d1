// KxDrawBase element geometry and hit testing: text boxes at every alignment, image corners, bounding boxes
// by type, closed lines and rectangles, the crossing count with its jitter, pick distances of segments,
// texts, symbols, images and slopes, the signed offset from lines with arcs, and the box-prefiltered picker
// against the plain scan.
//
// Expected numbers are worked by hand from the box rules: a text of height h and width factor 1 is
// 0.65 h wide per character; further lines lie 1.6 h below; images span width x pixel size to the right
// and height x pixel size downwards from their upper left corner. Symbols measure as the stand-in point.

#include "app/KxCoreServices.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawPicker.h"
#include "drawing/KxImage.h"
#include "drawing/KxPolyVertex.h"
#include "geometry/KxPoint.h"
#include "geometry/KxRect.h"
#include "KxDataFoldersFixture.h"
#include "objects/KxDrawFont.h"
#include "platform/KxDC.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QFile>
#include <QRect>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace
{
// Absolute limit for values that come from plain sums, products and square roots. Checks whose
// expected value passes through a turned direction or an approximated arc use the wider limit
// below.
constexpr double kGeoTol = 1e-9;
/// Angles go through 57.2957795 degrees per radian: about 1e-9 relative against exact turns.
constexpr double kTurnTol = 1e-6;

// Deleter that pairs AllocElement with FreeElement, so a record is released even when a failed
// ASSERT leaves the test early. The pNext and pPrev links are borrowed pointers and own nothing,
// which is why the tests that chain records clear or detach the links before the records go.
struct GeoFree
{
    void operator()(tagDRAWDESC* e) const { KxDrawBase::FreeElement(e); }
};
using GeoRecord = std::unique_ptr<tagDRAWDESC, GeoFree>;

// Gives the record's payload as a plain array of doubles. The pointer belongs to the record and is
// valid only while the GeoRecord holds it. What a slot means depends on the element type, so each
// builder below fills its own layout.
double* D(const GeoRecord& e)
{
    return KxDrawDesc::Slots(e.get());
}

/// A polyline or area of stored vertices (x, y, z), no arcs, no text.
GeoRecord GeoLine(unsigned type, const std::vector<std::array<double, 3>>& vertices)
{
    const auto v = static_cast<std::int64_t>(vertices.size());
    GeoRecord e(KxDrawBase::AllocElement(type, v));
    KxDrawBase::SetVertexCount(e.get(), static_cast<int>(v));
    // Vertex i starts at slot 4 * i: vertex 2 fills slots 8, 9 and 10. Slot 11, the fourth of that
    // vertex, is left as AllocElement set it.
    for (std::int64_t i = 0; i < v; ++i)
        for (int k = 0; k < 3; ++k)
            D(e)[4 * i + k] = vertices[static_cast<size_t>(i)][static_cast<size_t>(k)];
    return e;
}

/// A polyline of real vertices with bulges, its arcs approximated by arc points.
GeoRecord GeoArcLine(const std::vector<tagPOLYVERTEX>& real)
{
    // Only the real vertices with their bulges are passed in. ApproxPolyline fills this list with
    // the arc points between them, and the record is built from the longer list, so vertex indices
    // of the result need not match those of the input.
    std::vector<tagPOLYVERTEX> stored;
    KxDrawBase::ApproxPolyline(real, stored, 0.0);
    return GeoRecord(KxDrawBase::CreateItemFromVertices(stored, kDrawPolyline, 0));
}

// A bulge of 0 makes the run to the next vertex straight, a bulge of 1 a half circle to the left
// of the start, counter-clockwise. The bulge belongs to the vertex where the arc begins, so the
// last vertex of an open line can leave it at 0.
tagPOLYVERTEX GeoVertex(double x, double y, double bulge = 0.0)
{
    tagPOLYVERTEX v;
    v.x = x;
    v.y = y;
    v.bulge = bulge;
    return v;
}

// The alignment code goes into nInfo and not into a slot, and GetCornersOfText takes it as a
// separate argument. A test can therefore box one record under several codes. The width factor is
// set to 1, so widths follow from height and character count alone.
GeoRecord GeoText(double x, double y, double h, double angle, int align, const std::u16string& text)
{
    GeoRecord e(KxDrawBase::AllocElement(kDrawText, static_cast<std::int64_t>(text.size())));
    D(e)[0] = x;
    D(e)[1] = y;
    D(e)[KxDrawDesc::kTextHeight] = h;
    D(e)[KxDrawDesc::kTextAngle] = angle;
    D(e)[KxDrawDesc::kTextWidth] = 1.0;
    e->nInfo = static_cast<std::uint32_t>(align);
    // Copies one unit more than text.size(), so the terminating zero comes along: "ABCD" takes 2 x
    // 5 = 10 bytes. An empty text still writes its terminator, which line counting and measuring
    // need in order to stop.
    std::memcpy(KxDrawDesc::TextAt(e.get(), KxDrawDesc::kTextSlots), text.c_str(), 2 * (text.size() + 1));
    return e;
}

// Size and angle sit in slots 3 and 4, one slot later than pixel size and angle in an image
// record. Slot 2 stays as allocated. Mixing up the two layouts would turn an angle into a size
// without any error.
GeoRecord GeoSymbol(double x, double y, double size, double angle)
{
    GeoRecord e(KxDrawBase::AllocElement(kDrawSymbol, 0));
    D(e)[0] = x;
    D(e)[1] = y;
    D(e)[3] = size;
    D(e)[4] = angle;
    return e;
}

// The record stores only the key, not the picture. Extent and corners can be worked out only while
// the image table has an entry under that key, so a key without an entry is how the tests make an
// unloaded image.
GeoRecord GeoImage(unsigned type, int key, double x, double y, double pixel, double angle)
{
    GeoRecord e(KxDrawBase::AllocElement(type, 0));
    KxDrawDesc::SetImageKey(e.get(), key);
    D(e)[0] = x;
    D(e)[1] = y;
    D(e)[2] = pixel;
    D(e)[3] = angle;
    return e;
}

/// Registers an image of the pixel extent (a picture file that is not there) in the image table for the
/// life of the test.
struct GeoImageKey
{
    // Held as a member because Create gets its address. It thus lives as long as the table entry
    // made with it.
    KxRecordingFeedback feedback;
    int key;
    GeoImageKey(int width, int height)
    {
        const QRect extent(0, 0, width, height);
        // The pixel extent is handed in because there is no file to read it from. release() gives
        // the image to the table, so from here on the destructor's DelImage is what ends it, and
        // no smart pointer may hold it as well.
        key = KxCoreServices::Get().AddImage(
            KxImage::Create(QStringLiteral("no-such-picture.png"), 0, &extent, &feedback).release());
    }
    // Removes the table entry. The tests declare their GeoImageKey ahead of the image records, so
    // by reverse destruction the records are gone before their picture is.
    ~GeoImageKey() { KxCoreServices::Get().DelImage(key); }
};

/// Corners 0 .. 5 of a text box, x and y.
struct TextCorners
{
    // Corners 0 and 1 are the left and right bottom of the last line, 2 and 3 the right and left
    // top of the first line, 4 and 5 the start and end of the first base line. For a single line,
    // 0 coincides with 4 and 1 with 5.
    double x[6];
    double y[6];
};

// Passes the record's own alignment and no drawing font. Without a device the width comes from the
// character rule, 0.65 h each; with one it is measured there, and a scale of 0 means that no view
// scale is known.
TextCorners CornersOf(const GeoRecord& text, kxw::DC* dc = nullptr, double scale = 0.0)
{
    TextCorners c{};
    KxDrawBase::GetCornersOfText(D(text), static_cast<int>(text->nInfo), c.x, c.y, dc, nullptr, scale);
    return c;
}
} // namespace

// ---- Text box ----------------------------------------------------------------------------------------

TEST(KxDrawBaseGeometry, textBoxAtEachAlignment)
{
    // "ABCD" of height 2 at (10, 20): W = 2 x 0.65 x 4 = 5.2; B = P - H W/2 dir - V h/2 up.
    struct Case
    {
        int align;
        double angle;
        std::u16string text;
        double bx, by; // corner 4
        double ex, ey; // corner 5
        double tx, ty; // corner 3
    };
    // The tens digit of the code sets V and the units digit sets H, each one higher than the
    // factor. Code 22 has H = V = 1, so B = (10 - 5.2 / 2, 20 - 2 / 2) = (7.4, 19). Code 33 has H
    // = V = 2, which moves the start back by the full width and down by the full height.
    const Case cases[] = {
        {11, 0.0, u"ABCD", 10.0, 20.0, 15.2, 20.0, 10.0, 22.0},
        {12, 0.0, u"ABCD", 7.4, 20.0, 12.6, 20.0, 7.4, 22.0},
        {13, 0.0, u"ABCD", 4.8, 20.0, 10.0, 20.0, 4.8, 22.0},
        {21, 0.0, u"ABCD", 10.0, 19.0, 15.2, 19.0, 10.0, 21.0},
        {22, 0.0, u"ABCD", 7.4, 19.0, 12.6, 19.0, 7.4, 21.0},
        {33, 0.0, u"ABCD", 4.8, 18.0, 10.0, 18.0, 4.8, 20.0},
        {31, 0.0, u"ABCD", 10.0, 18.0, 15.2, 18.0, 10.0, 20.0},
        // Turned by 90 degrees: dir (0, 1), up (-1, 0).
        {22, 90.0, u"ABCD", 11.0, 17.4, 11.0, 22.6, 9.0, 17.4},
        // Decimal point: N 5, D 2, W = 6.5 + 0.4 h = 7.3, the base line starts 2/5 W before P.
        {10, 0.0, u"12.34", 7.08, 20.0, 14.38, 20.0, 7.08, 22.0},
        // Without a point the code 10 is boxed like 13.
        {10, 0.0, u"1234", 4.8, 20.0, 10.0, 20.0, 4.8, 22.0},
        // Only the first line's last point counts; the second line's point does not.
        {10, 0.0, u"1.2.3\r\n4.5", 5.62, 20.0, 12.92, 20.0, 5.62, 22.0},
    };
    for (const Case& c : cases) {
        const GeoRecord text = GeoText(10.0, 20.0, 2.0, c.angle, c.align, c.text);
        const TextCorners k = CornersOf(text);
        const std::string label = "align " + std::to_string(c.align) + " angle " + std::to_string(c.angle);
        EXPECT_NEAR(k.x[4], c.bx, kTurnTol) << label;
        EXPECT_NEAR(k.y[4], c.by, kTurnTol) << label;
        EXPECT_NEAR(k.x[5], c.ex, kTurnTol) << label;
        EXPECT_NEAR(k.y[5], c.ey, kTurnTol) << label;
        EXPECT_NEAR(k.x[3], c.tx, kTurnTol) << label;
        EXPECT_NEAR(k.y[3], c.ty, kTurnTol) << label;
        // Corner 2 has no column of its own. It must complete the parallelogram, corner 3 plus the
        // base line vector, which for code 11 gives x = 10 + 15.2 - 10 = 15.2. This holds at any
        // angle.
        EXPECT_NEAR(k.x[2], c.tx + c.ex - c.bx, kTurnTol) << label;
        EXPECT_NEAR(k.y[2], c.ty + c.ey - c.by, kTurnTol) << label;
    }
}

// Lines are counted as line feeds, plus one if text follows the last feed. A trailing break
// therefore opens no new line, while an empty line in the middle counts. A lone carriage return is
// neither a line nor a character with width.
TEST(KxDrawBaseGeometry, textLinesCountLineFeedsAndOnlyMoveTheBottomCorners)
{
    struct Case
    {
        std::u16string text;
        int lines;
        double width; // W at h 2: 1.3 per character of the longest line
    };
    // "AB\n\nC" has two feeds and a remainder, so 3 lines. "AB\r\n\r\n" has two feeds and nothing
    // after them, so 2. The width follows the longest line without its break: "CDE" gives 3 x 1.3
    // = 3.9, and "ABC\r" gives the same.
    const Case cases[] = {
        {u"", 0, 0.0},   {u"AB\n", 1, 2.6},       {u"AB\n\nC", 3, 2.6}, {u"AB\r\nCDE", 2, 3.9},
        {u"\r", 0, 0.0}, {u"AB\r\n\r\n", 2, 2.6}, {u"ABC\r", 1, 3.9},
    };
    for (const Case& c : cases) {
        const GeoRecord text = GeoText(10.0, 20.0, 2.0, 0.0, 11, c.text);
        TextCorners k{};
        const int lines = KxDrawBase::GetCornersOfText(D(text), 11, k.x, k.y);
        // Narrows each unit to char for the failure message, which is enough because the case
        // texts are plain ASCII.
        const std::string label(c.text.begin(), c.text.end());
        EXPECT_EQ(lines, c.lines) << label;
        EXPECT_NEAR(k.x[5] - k.x[4], c.width, kGeoTol) << label;
        EXPECT_NEAR(k.y[3], 22.0, kGeoTol) << label << ": the first line stays where it is";
        // Line spacing is 1.6 x 2 = 3.2, so three lines put the bottom at 20 - 6.4 = 13.6. The
        // condition matters for texts with 0 lines: without it the formula would expect the bottom
        // 3.2 above the base line.
        const double below = c.lines > 1 ? (c.lines - 1) * 3.2 : 0.0;
        EXPECT_NEAR(k.y[0], 20.0 - below, kGeoTol) << label;
        EXPECT_NEAR(k.y[1], 20.0 - below, kGeoTol) << label;
        EXPECT_NEAR(k.x[0], k.x[4], kGeoTol) << label;
        EXPECT_NEAR(k.x[1], k.x[5], kGeoTol) << label;
    }
}

// Once the outline slots are filled, GetCornersOfText hands them back and does not work out a box,
// so neither alignment nor angle has an effect. The line count is still taken from the text, here
// 3. Whoever changes such a text or its position must renew the outline too, or the old box stays
// in use.
TEST(KxDrawBaseGeometry, cachedOutlineIsReturnedForEveryAlignment)
{
    const GeoRecord text = GeoText(10.0, 20.0, 2.0, 30.0, 11, u"AB\nCD\nEF");
    // Six x values are followed by six y values, so slot 6 of the outline, 106, must come back as
    // y[0]. The numbers lie far from any box this text could have, so a computed result cannot
    // pass for the stored one.
    for (int i = 0; i < 12; ++i)
        D(text)[KxDrawDesc::kTextOutline + i] = 100.0 + i;
    for (int align : {10, 11, 22, 33}) {
        TextCorners k{};
        EXPECT_EQ(KxDrawBase::GetCornersOfText(D(text), align, k.x, k.y), 3) << align;
        // Compared exactly, since stored values are copied and no arithmetic may touch them.
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(k.x[i], 100.0 + i) << align;
            EXPECT_EQ(k.y[i], 106.0 + i) << align;
        }
    }
}

TEST(KxDrawBaseGeometry, textMeasuredOnADeviceTakesTheWidestLineWithoutItsBreaks)
{
    // The device gets a font of its own, and the expected width is measured on the same device.
    // The test thus holds for whatever glyph widths the installed fonts give.
    kxw::DC dc;
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(20);
    dc.SelectFont(font);
    const QSize wide = dc.GetTextExtent(QStringLiteral("ABCDEF"));
    // Guards the test itself. If the longer string did not measure wider, taking the wrong line
    // would go unnoticed below.
    ASSERT_GT(wide.width(), dc.GetTextExtent(QStringLiteral("AB")).width());
    const GeoRecord text = GeoText(0.0, 0.0, 2.0, 0.0, 11, u"AB\r\nABCDEF\r\n");

    // The text starts at x = 0, so corner 5 is the width itself. An extent of 60 device units at
    // scale 10 would give 6.0. The expected width belongs to "ABCDEF" alone, so a measured line
    // break would show as a surplus.
    TextCorners scaled = CornersOf(text, &dc, 10.0);
    EXPECT_NEAR(scaled.x[5], wide.width() / 10.0, kGeoTol) << "device units over the view scale";

    // Here only the ratio of the extent counts: 60 by 20 device units would give 60 / 20 x 2 x 1.6
    // = 9.6, whatever pixel size the font was selected with.
    TextCorners unscaled = CornersOf(text, &dc, 0.0);
    EXPECT_NEAR(unscaled.x[5], static_cast<double>(wide.width()) / wide.height() * 2.0 * 1.6, kGeoTol)
        << "without a scale the device height stands for 1.6 h";

    // An empty text has no height to compare with: its box has no width, not a width of no number.
    const GeoRecord empty = GeoText(5.0, 5.0, 2.0, 0.0, 11, u"");
    TextCorners none = CornersOf(empty, &dc, 0.0);
    EXPECT_EQ(none.x[5], 5.0);
    EXPECT_EQ(none.x[2], 5.0);
}

using KxDrawBaseGeometryFont = KxDataFoldersFixture;

// Covers the third source of widths, a vector font loaded from a data file. The fixture supplies
// the data folder in dat, and the test writes its own small font there.
TEST_F(KxDrawBaseGeometryFont, textMeasuredWithTheDrawingFontTakesItsAdvances)
{
    // A vector font of three glyphs: blank 0.5, "A" 0.8, "B" 0.5 text heights (advance in columns 1-6,
    // the character in column 38).
    QFile file(dat + QStringLiteral("SCRIP1.DAT"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const char* lines[] = {"! test font", "   0.5                                ",
                           "   0.8                               A", "   0.5                               B"};
    for (const char* line : lines)
        file.write(QByteArray(line) + "\r\n");
    // The file has to be closed before LoadFont reads it; otherwise buffered lines might not have
    // reached the disk yet.
    file.close();
    KxDrawFont font(1);
    ASSERT_EQ(font.LoadFont(), 1);

    GeoRecord text = GeoText(10.0, 20.0, 2.0, 0.0, 11, u"A\r\nABBA");
    D(text)[KxDrawDesc::kTextWidth] = 1.5;
    TextCorners k{};
    // The code passed here, 13, takes the place of the record's 11. The box therefore ends at the
    // insertion point, and corner 5 stays at x = 10 while the width moves corner 4.
    EXPECT_EQ(KxDrawBase::GetCornersOfText(D(text), 13, k.x, k.y, nullptr, &font, 0.0), 2);
    // The widest line "ABBA" advances 2.6 heights: W = 2.6 x 1.5 x 2 = 7.8, right aligned.
    EXPECT_NEAR(k.x[4], 10.0 - 7.8, kGeoTol);
    // Two lines, so the bottom is one spacing of 1.6 x 2 below the base line. The width factor 1.5
    // stretches only along the line and leaves the spacing alone.
    EXPECT_NEAR(k.x[5], 10.0, kGeoTol);
    EXPECT_NEAR(k.y[0], 20.0 - 3.2, kGeoTol);
}

// ---- Images --------------------------------------------------------------------------------------------

TEST(KxDrawBaseGeometry, imageCornersTurnWithTheElement)
{
    const GeoImageKey image(100, 50); // at pixel size 0.5: 50 wide, 25 high
    struct Case
    {
        double angle;
        double x[4];
        double y[4];
    };
    const double s = std::sqrt(0.5);
    // The order is upper left, lower left, lower right, upper right, turned about the upper left
    // corner, which stays at (100, 200). At 90 degrees the lower right offset (50, -25) becomes
    // (25, 50), so corner 2 is (125, 250). At 45 degrees it becomes (75 s, 25 s).
    const Case cases[] = {
        {0.0, {100, 100, 150, 150}, {200, 175, 175, 200}},
        {90.0, {100, 125, 125, 100}, {200, 200, 250, 250}},
        {45.0, {100, 100 + 25 * s, 100 + 75 * s, 100 + 50 * s}, {200, 200 - 25 * s, 200 + 25 * s, 200 + 50 * s}},
    };
    for (const Case& c : cases) {
        const GeoRecord e = GeoImage(kDrawImage, image.key, 100.0, 200.0, 0.5, c.angle);
        double xs[4] = {};
        double ys[4] = {};
        ASSERT_EQ(KxDrawBase::GetCornersOfImage(e.get(), xs, ys), 1) << c.angle;
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(xs[i], c.x[i], kTurnTol) << c.angle << " corner " << i;
            EXPECT_NEAR(ys[i], c.y[i], kTurnTol) << c.angle << " corner " << i;
        }
    }
    // Sevens mark the arrays. A call that returns 0 must leave them as they were, so a caller may
    // keep earlier corners after a refusal.
    double xs[4] = {7, 7, 7, 7};
    double ys[4] = {7, 7, 7, 7};
    const GeoRecord wms = GeoImage(kDrawWMS, image.key, 100.0, 200.0, 0.5, 0.0);
    EXPECT_EQ(KxDrawBase::GetCornersOfImage(wms.get(), xs, ys), 0) << "only raster images";
    // A key 1000 above the registered one has no entry in the table. The call then reports 0 and
    // makes up no extent.
    const GeoRecord unloaded = GeoImage(kDrawImage, image.key + 1000, 100.0, 200.0, 0.5, 0.0);
    EXPECT_EQ(KxDrawBase::GetCornersOfImage(unloaded.get(), xs, ys), 0);
    EXPECT_EQ(xs[0], 7.0);
    EXPECT_EQ(ys[3], 7.0);
}

TEST(KxDrawBaseGeometry, imagePickDistanceOutsideNearTheEdgeAndDeepInside)
{
    const GeoImageKey image(100, 50);
    // Unturned at (100, 200), pixel 0.5: x 100 .. 150, y 175 .. 200; diagonal 55.9, a tenth 5.59.
    struct Case
    {
        double angle;
        double x, y, tolerance;
        double expected;
    };
    // Inside the picture the edge distance counts, but if it is below a tenth of the diagonal it
    // is capped at 0.99 x tolerance. At x = 105 the edge is 5 away, under 5.59, so the result is
    // 0.99 x 2 = 1.98. In the middle 12.5 exceeds 5.59 and stays, so a large picture does not
    // catch clicks meant for elements drawn over it.
    const Case cases[] = {
        {0.0, 160.0, 190.0, 2.0, 10.0},  // beside the right edge
        {0.0, 153.0, 204.0, 2.0, 5.0},   // beyond the upper right corner
        {0.0, 101.0, 190.0, 2.0, 1.0},   // inside, nearer than 0.99 tolerance: its own distance
        {0.0, 105.0, 190.0, 2.0, 1.98},  // inside near the edge: picks at 0.99 tolerance
        {0.0, 125.0, 187.5, 2.0, 12.5},  // deep inside a large picture: not near enough
        {0.0, 105.0, 190.0, 0.0, 5.0},   // no tolerance: the edge distance
        {90.0, 130.0, 225.0, 2.0, 5.0},  // turned: x 100 .. 125, y 200 .. 250
        {90.0, 110.0, 190.0, 2.0, 10.0}, // below the turned picture
    };
    for (const Case& c : cases) {
        const GeoRecord e = GeoImage(kDrawImage, image.key, 100.0, 200.0, 0.5, c.angle);
        EXPECT_NEAR(KxDrawBase::GetDistToImage(c.x, c.y, e.get(), c.tolerance), c.expected, kTurnTol)
            << c.angle << " (" << c.x << ", " << c.y << ")";
    }
    // 1e20 is the answer for nothing to measure. It is larger than any pick radius, so callers can
    // compare it like a normal distance.
    const GeoRecord unloaded = GeoImage(kDrawImage, image.key + 1000, 100.0, 200.0, 0.5, 0.0);
    EXPECT_EQ(KxDrawBase::GetDistToImage(120.0, 190.0, unloaded.get(), 2.0), 1e20) << "no image, nothing to pick";
    // The query point is the insertion point itself, where an ordinary distance would be 0. Only
    // an explicit refusal of pixel size 0 can give 1e20 here.
    const GeoRecord noPixels = GeoImage(kDrawImage, image.key, 100.0, 200.0, 0.0, 0.0);
    EXPECT_EQ(KxDrawBase::GetDistToImage(100.0, 200.0, noPixels.get(), 2.0), 1e20) << "pixel size 0 is never drawn";
}

// ---- Bounding boxes --------------------------------------------------------------------------------------

TEST(KxDrawBaseGeometry, boundingBoxesByType)
{
    const GeoImageKey image(100, 50);
    const GeoRecord line = GeoLine(kDrawPolyline, {{1, 2, 0}, {-3, 5, 0}, {4, -1, 9}});
    const GeoRecord text = GeoText(10.0, 20.0, 2.0, 90.0, 11, u"ABCD"); // x 8 .. 10, y 20 .. 25.2
    const GeoRecord symbol = GeoSymbol(7.0, 8.0, -1.0, 30.0);
    const GeoRecord picture = GeoImage(kDrawImage, image.key, 100.0, 200.0, -0.5, 90.0);
    const GeoRecord wms = GeoImage(kDrawWMS, image.key, 100.0, 200.0, 0.5, 0.0);
    // Two points for the first line, two for the second and one hatch line. The same argument
    // places carry 2, 3 and 2 in the slope pick test further down.
    GeoRecord slope(KxDrawBase::AllocElement(kDrawSlope, 2, 0, 2, 0, 1));
    double* d = D(slope);
    // Slots 4 and 5 hold slot positions, stored as doubles by AllocElement. The points of the
    // second line and of the hatches begin one slot after these positions, those of the first line
    // at slot 6. Slope points take three slots each, without the fourth slot of polyline vertices.
    const auto i2 = static_cast<std::int64_t>(d[4]);
    const auto ih = static_cast<std::int64_t>(d[5]);
    const double line1[6] = {0, 0, 0, 10, 0, 0};
    const double line2[6] = {0, 5, 0, 10, 6, 0};
    // The hatch ends at (-2, 7), outside both border lines. The expected left of -2 and top of 7
    // can therefore come only from the hatch lines being included.
    const double hatch[6] = {3, 0, 0, -2, 7, 0};
    std::memcpy(d + 6, line1, sizeof line1);
    std::memcpy(d + i2 + 1, line2, sizeof line2);
    std::memcpy(d + ih + 1, hatch, sizeof hatch);
    struct Case
    {
        const char* what;
        const tagDRAWDESC* e;
        KxRect expected;
    };
    // The rectangles are given as left, bottom, right, top. The height 9 of the polyline's last
    // vertex must not show up in any side. The web map gets a box here even though
    // GetCornersOfImage refuses its type.
    const Case cases[] = {
        {"polyline", line.get(), KxRect(-3, -1, 4, 5)},
        {"text turned", text.get(), KxRect(8, 20, 10, 25.2)},
        {"symbol (a point without its table)", symbol.get(), KxRect(7, 8, 7, 8)},
        {"image turned, pixel size by magnitude", picture.get(), KxRect(100, 200, 125, 250)},
        {"web map", wms.get(), KxRect(100, 175, 150, 200)},
        {"slope", slope.get(), KxRect(-2, 0, 10, 7)},
    };
    for (const Case& c : cases) {
        // The box starts far away from all elements. If GetMinMaxOfElement joined its result to
        // the old content instead of replacing it, right and top would stay at 1001.
        KxRect box(1000, 1000, 1001, 1001);
        KxDrawBase::GetMinMaxOfElement(c.e, &box, 4.0);
        EXPECT_NEAR(box.left, c.expected.left, kTurnTol) << c.what;
        EXPECT_NEAR(box.bottom, c.expected.bottom, kTurnTol) << c.what;
        EXPECT_NEAR(box.right, c.expected.right, kTurnTol) << c.what;
        EXPECT_NEAR(box.top, c.expected.top, kTurnTol) << c.what;
    }
    // Unloaded images and unknown types leave the box alone.
    const GeoRecord unloaded = GeoImage(kDrawImage, image.key + 1000, 100.0, 200.0, 0.5, 0.0);
    // Allocated as a one-vertex area so that a real record stands behind it, then given a type
    // number that has no box rule.
    GeoRecord unknown(KxDrawBase::AllocElement(kDrawArea, 1));
    unknown->nType = 9;
    for (const tagDRAWDESC* e :
         {static_cast<const tagDRAWDESC*>(unloaded.get()), static_cast<const tagDRAWDESC*>(unknown.get())}) {
        // Four different values, so a write to any one side would be noticed. Callers rely on
        // this: an element without a box leaves the rectangle with what it held before.
        KxRect box(1, 2, 3, 4);
        KxDrawBase::GetMinMaxOfElement(e, &box, 1.0);
        EXPECT_TRUE(box.IsEqual(KxRect(1, 2, 3, 4))) << e->nType;
    }
}

TEST(KxDrawBaseGeometry, drawingBoxJoinsTheElementsAndSkipsThoseWithout)
{
    KxDrawBase drawing;
    // Starts as a non-empty rectangle, so the drawing must actively empty it when it has no
    // elements.
    KxRect box(1, 1, 2, 2);
    drawing.GetBoundingBox(&box);
    EXPECT_TRUE(box.IsRectEmpty()) << "an empty drawing leaves the box empty";

    GeoRecord line = GeoLine(kDrawPolyline, {{0, 0, 0}, {10, 5, 0}});
    // Placed at (-500, -500) with no picture in the table. Were it counted as a point or with
    // zeros, left and bottom of the joined box would jump away from 0 and -3.
    GeoRecord unloaded = GeoImage(kDrawImage, 4711, -500.0, -500.0, 1.0, 0.0);
    GeoRecord symbol = GeoSymbol(20.0, -3.0, 1.0, 0.0);
    line->pNext = unloaded.get();
    unloaded->pPrev = line.get();
    unloaded->pNext = symbol.get();
    symbol->pPrev = unloaded.get();
    drawing.SetElements(line.get());
    drawing.GetBoundingBox(&box);
    EXPECT_TRUE(box.IsEqual(KxRect(0, -3, 20, 5)));
    // The GeoRecords still own the elements and are destroyed before the drawing, because locals
    // go in reverse order. The drawing must let go of the list here, or it would be left with
    // pointers to freed records.
    drawing.Clear(0);
}

// ---- Closed lines, rectangles, point in polygon ---------------------------------------------------------

TEST(KxDrawBaseGeometry, closedLinesAndRectangles)
{
    struct Case
    {
        const char* what;
        std::vector<std::array<double, 3>> vertices;
        int closed;
        int rectangle;
    };
    // A closing gap of 5e-7 counts as closed and one of exactly 1e-6 as open, so the limit itself
    // is excluded. A rectangle needs closure, right angles and equal corner heights: sides (3, 4)
    // and (-4, 3) have the product 0, while a height step of 1e-5 already spoils it. Two vertices
    // on one point enclose nothing and are not closed.
    const Case cases[] = {
        {"rectangle", {{0, 0, 1}, {10, 0, 1}, {10, 4, 1}, {0, 4, 1}, {0, 0, 1}}, 1, 1},
        {"turned rectangle", {{0, 0, 0}, {3, 4, 0}, {-1, 7, 0}, {-4, 3, 0}, {0, 0, 0}}, 1, 1},
        {"closed within 1e-6", {{0, 0, 0}, {10, 0, 0}, {10, 4, 0}, {0, 4, 0}, {5e-7, 0, 0}}, 1, 1},
        {"open", {{0, 0, 0}, {10, 0, 0}, {10, 4, 0}, {0, 4, 0}, {0, 1e-6, 0}}, 0, 0},
        {"corner heights differ", {{0, 0, 1}, {10, 0, 1}, {10, 4, 1.00001}, {0, 4, 1}, {0, 0, 1}}, 1, 0},
        {"parallelogram", {{0, 0, 0}, {10, 0, 0}, {12, 4, 0}, {2, 4, 0}, {0, 0, 0}}, 1, 0},
        {"closed triangle", {{0, 0, 0}, {10, 0, 0}, {5, 5, 0}, {0, 0, 0}}, 1, 0},
        {"two vertices on one point", {{0, 0, 0}, {0, 0, 0}}, 0, 0},
    };
    for (const Case& c : cases) {
        const GeoRecord line = GeoLine(kDrawPolyline, c.vertices);
        EXPECT_EQ(KxDrawBase::IsClosedLine(line.get()), c.closed) << c.what;
        EXPECT_EQ(KxDrawBase::IsRectangle(line.get()), c.rectangle) << c.what;
    }
    const GeoRecord text = GeoText(0, 0, 1, 0, 11, u"ABC");
    EXPECT_EQ(KxDrawBase::IsClosedLine(text.get()), 0) << "texts have no vertices";
}

TEST(KxDrawBaseGeometry, pointInSquareAtCornersAndOnEdges)
{
    // The test x is moved by 1e-5 while it lies level with a vertex: a left edge and a corner on the left
    // count as inside on the top, as outside on the bottom; the right edge lies outside.
    const GeoRecord square = GeoLine(kDrawArea, {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}, {0, 0, 0}});
    const GeoRecord diamond = GeoLine(kDrawArea, {{0, 5, 0}, {5, 0, 0}, {10, 5, 0}, {5, 10, 0}, {0, 5, 0}});
    struct Case
    {
        const tagDRAWDESC* e;
        double x, y;
        int inside;
    };
    // Crossings are counted along a vertical through the test point, so "level" concerns x. (0, 5)
    // moves to x = 0.00001 and falls inside, while (10, 5) moves to 10.00001 and falls outside.
    // 9.999999 is close enough to the vertices at x = 10 to be moved too, and ends at 10.000009,
    // beyond the edge.
    const Case cases[] = {
        {square.get(), 5, 5, 1},   {square.get(), 0, 5, 1},    {square.get(), 10, 5, 0},
        {square.get(), 5, 0, 0},   {square.get(), 5, 10, 1},   {square.get(), 0, 0, 0},
        {square.get(), 0, 10, 1},  {square.get(), 10, 10, 0},  {square.get(), 0, 15, 0},
        {square.get(), 0, -5, 0},  {square.get(), 15, 5, 0},   {square.get(), 9.999999, 5, 0}, // moved out
        {diamond.get(), 5, 5, 1},  {diamond.get(), 5, 9.9, 1}, {diamond.get(), 5, 10.1, 0},
        {diamond.get(), 5, -1, 0}, {diamond.get(), 0, 5, 1},   {diamond.get(), 2, 5, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KxDrawBase::PtInPolyline(c.e, c.x, c.y), c.inside)
            << (c.e == square.get() ? "square " : "diamond ") << c.x << ", " << c.y;
}

TEST(KxDrawBaseGeometry, pointInPolygonFormsDifferInTheClosingEdge)
{
    const GeoRecord triangle = GeoLine(kDrawPolyline, {{0, 0, 0}, {10, 0, 0}, {5, 10, 0}});
    // Above (2, 1) lies only the side from (5, 10) back to (0, 0), at y = 4. Without that side no
    // crossing is counted and the point appears to be outside. The overloads taking a vertex list
    // therefore need the first vertex repeated at the end.
    std::vector<tagPOLYVERTEX> open = {GeoVertex(0, 0), GeoVertex(10, 0), GeoVertex(5, 10)};
    std::vector<tagPOLYVERTEX> closed = open;
    closed.push_back(GeoVertex(0, 0));
    EXPECT_EQ(KxDrawBase::PtInPolyline(triangle.get(), 2.0, 1.0), 1) << "the element form closes itself";
    EXPECT_EQ(KxDrawBase::PtInPolyline(open, 2.0, 1.0), 0) << "an open list misses the closing edge";
    EXPECT_EQ(KxDrawBase::PtInPolyline(closed, 2.0, 1.0), 1);
    EXPECT_EQ(KxDrawBase::PtInPolyline(closed, KxPoint(2.0, 1.0)), 1);
    EXPECT_EQ(KxDrawBase::PtInPolyline(closed, KxPoint(8.0, 8.0)), 0);

    // Fewer than three vertices never contain a point. For the list form this needs its own check:
    // the single edge lies above (5, -1), and one crossing would otherwise read as inside.
    const GeoRecord two = GeoLine(kDrawPolyline, {{0, 0, 0}, {10, 0, 0}});
    EXPECT_EQ(KxDrawBase::PtInPolyline(two.get(), 5.0, -1.0), 0) << "too few vertices";
    EXPECT_EQ(KxDrawBase::PtInPolyline(std::vector<tagPOLYVERTEX>(open.begin(), open.begin() + 2), 5.0, -1.0), 0);
}

// ---- Pick distances ------------------------------------------------------------------------------------

TEST(KxDrawBaseGeometry, distanceToSegmentsWithSideAndTies)
{
    // Vertex data of four slots: x, y, z, gap.
    struct Case
    {
        const char* what;
        std::vector<double> data;
        double x, y;
        double expected;
        int left;
    };
    // The side is the sign of the cross product with the nearest segment. In the last case the
    // second segment runs by (-10, 2) from the origin and the point is at (-5, 3): -10 x 3 - 2 x
    // (-5) = -20, so the distance is 20 / 10.198 = 1.96 on the right. That beats the 3.0 of the
    // first segment and replaces its side as well.
    const Case cases[] = {
        {"perpendicular, left", {0, 0, 0, 0, 10, 0, 0, 0}, 4, 3, 3.0, 1},
        {"perpendicular, right", {0, 0, 0, 0, 10, 0, 0, 0}, 4, -3, 3.0, 0},
        {"before the start", {0, 0, 0, 0, 10, 0, 0, 0}, -3, 4, 5.0, 1},
        {"beyond the end", {0, 0, 0, 0, 10, 0, 0, 0}, 13, -4, 5.0, 0},
        {"slanted", {0, 0, 0, 0, 3, 4, 0, 0}, 4, -3, 5.0, 0},
        {"short segment skipped", {0, 0, 0, 0, 5e-7, 0, 0, 0, 5e-7, 10, 0, 0}, 2, 5, 2.0 - 5e-7, 0},
        // Folded back on itself: both segments lie 3 away, the first (left of +x) is kept.
        {"tie keeps the first", {-10, 0, 0, 0, 0, 0, 0, 0, -10, 0, 0, 0}, -5, 3, 3.0, 1},
        {"later nearer replaces", {-10, 0, 0, 0, 0, 0, 0, 0, -10, 2, 0, 0}, -5, 3, 20.0 / std::hypot(10, 2), 0},
    };
    for (const Case& c : cases) {
        // Neither a left nor a right answer, so a call that forgets to write the side fails the
        // comparison.
        int left = -1;
        // The count is in vertices, not doubles: 12 values make 3 vertices and 2 segments.
        const auto count = static_cast<std::int64_t>(c.data.size() / 4);
        EXPECT_NEAR(KxDrawBase::GetDistToLine(c.x, c.y, c.data.data(), count, &left), c.expected, kGeoTol) << c.what;
        EXPECT_EQ(left, c.left) << c.what;
        EXPECT_NEAR(KxDrawBase::GetDistToLine(c.x, c.y, c.data.data(), count, nullptr), c.expected, kGeoTol);
    }
    // One vertex forms no segment. The distance is 1e20 although the query lies exactly on that
    // vertex, and the side variable is left alone.
    const double one[4] = {0, 0, 0, 0};
    int left = -1;
    EXPECT_EQ(KxDrawBase::GetDistToLine(0.0, 0.0, one, 1, &left), 1e20);
    EXPECT_EQ(left, -1) << "no segment, no side";
    const double same[8] = {1, 1, 0, 0, 1, 1, 0, 0};
    EXPECT_EQ(KxDrawBase::GetDistToLine(0.0, 0.0, same, 2, nullptr), 1e20) << "only a degenerate segment";
}

// The distance is taken to the box, not to the glyphs, and is 0 anywhere within it. Outside, it
// runs to the nearest side or corner: from (5, 17) to the corner (10, 20) it is hypot(5, 3). A
// turned box is measured in its turned position, so (14, 20) is 3 away from the side at x = 11.
TEST(KxDrawBaseGeometry, textPickDistanceIsZeroInsideItsBoxAtEveryAlignment)
{
    struct Case
    {
        int align;
        double angle;
        double x, y;
        double expected;
    };
    // "ABCD" of height 2 at (10, 20): code 11 spans x 10 .. 15.2, y 20 .. 22; code 33 x 4.8 .. 10, y 18 .. 20;
    // code 22 turned by 90: x 9 .. 11, y 17.4 .. 22.6.
    const Case cases[] = {
        {11, 0, 12, 21, 0.0},
        {11, 0, 12, 25, 3.0},
        {11, 0, 20, 21, 4.8},
        {11, 0, 5, 17, std::hypot(5, 3)},
        {33, 0, 12, 21, std::hypot(2, 1)},
        {33, 0, 7, 19, 0.0},
        {22, 90, 10, 20, 0.0},
        {22, 90, 14, 20, 3.0},
        {22, 90, 10, 24.6, 2.0},
        {10, 0, 8, 21, 0.0}, // "12.34" starts 2.92 before the insertion point
    };
    for (const Case& c : cases) {
        // Code 10 needs a text with a decimal point to be boxed around it. Its box begins at 7.08,
        // so the click at x = 8 is inside, which it would not be if the text began at its
        // insertion point.
        const GeoRecord text = GeoText(10.0, 20.0, 2.0, c.angle, c.align, c.align == 10 ? u"12.34" : u"ABCD");
        EXPECT_NEAR(KxDrawBase::GetDistToText(c.x, c.y, text.get()), c.expected, kTurnTol)
            << c.align << " (" << c.x << ", " << c.y << ")";
    }
}

TEST(KxDrawBaseGeometry, symbolPickDistanceWithoutItsTableMeasuresToTheBasePoint)
{
    const GeoRecord symbol = GeoSymbol(10.0, 10.0, 2.0, 30.0);
    EXPECT_NEAR(KxDrawBase::GetDistToSymbol(13.0, 14.0, symbol.get(), 1.0, 0), 5.0, kGeoTol);
    // The last argument selects exact mode, in which a point within about 1e-6 of the base point
    // counts as a hit at distance 0. The next check turns it off, and the offset of 5e-7 then
    // comes back as measured.
    EXPECT_EQ(KxDrawBase::GetDistToSymbol(10.0 + 5e-7, 10.0 - 5e-7, symbol.get(), 1.0, 1), 0.0) << "exact";
    EXPECT_NEAR(KxDrawBase::GetDistToSymbol(10.0 + 5e-7, 10.0, symbol.get(), 1.0, 0), 5e-7, 1e-12);
    // A negative size must not alter the result: without the table both size and angle drop out,
    // and (3, 4) is 5 from the base point.
    const GeoRecord fixed = GeoSymbol(0.0, 0.0, -1.0, 0.0);
    EXPECT_NEAR(KxDrawBase::GetDistToSymbol(3.0, 4.0, fixed.get(), 4.0, 0), 5.0, kGeoTol);
    const GeoRecord sizeless = GeoSymbol(0.0, 0.0, 0.0, 0.0);
    EXPECT_NEAR(KxDrawBase::GetDistToSymbol(3.0, 4.0, sizeless.get(), 4.0, 0), 5.0, kGeoTol)
        << "a symbol of size 0 is its base point, not a division by zero";
}

TEST(KxDrawBaseGeometry, slopePickDistanceCoversBorderAndHatchLines)
{
    GeoRecord slope(KxDrawBase::AllocElement(kDrawSlope, 2, 0, 3, 0, 2));
    double* d = D(slope);
    const auto i2 = static_cast<std::int64_t>(d[4]);
    const auto ih = static_cast<std::int64_t>(d[5]);
    const double line1[6] = {0, 0, 0, 10, 0, 0};
    const double line2[9] = {0, 10, 0, 5, 10, 0, 10, 10, 0};
    const double hatches[12] = {2, 0, 0, 2, 10, 0, 8, 0, 0, 8, 5, 0};
    std::memcpy(d + 6, line1, sizeof line1);
    std::memcpy(d + i2 + 1, line2, sizeof line2);
    std::memcpy(d + ih + 1, hatches, sizeof hatches);
    // The space between the border lines is not filled; each distance goes to the nearest drawn
    // line. From (5, 6) the hatch at x = 2 is 3 away, the hatch ending at (8, 5) hypot(3, 1) =
    // 3.16 and the upper border 4, so 3 wins. (14, 13) measures to the border's end (10, 10),
    // which gives 5.
    const double cases[][3] = {{5, -2, 2}, {5, 11, 1}, {3, 5, 1}, {8.5, 4, 0.5}, {14, 13, 5}, {5, 6, 3}};
    for (const auto& c : cases)
        EXPECT_NEAR(KxDrawBase::GetDistToSlope(c[0], c[1], slope.get(), 1.0), c[2], kGeoTol) << c[0] << ", " << c[1];
}

// ---- Signed offset -------------------------------------------------------------------------------------

TEST(KxDrawBaseGeometry, lineOffsetOfStraightLines)
{
    const GeoRecord segment = GeoLine(kDrawPolyline, {{0, 0, 0}, {10, 0, 0}});
    const GeoRecord bend = GeoLine(kDrawPolyline, {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}});
    const GeoRecord square = GeoLine(kDrawArea, {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}, {0, 0, 0}});
    struct Case
    {
        const char* what;
        const tagDRAWDESC* e;
        double x, y;
        int extend;
        double offset;
        std::int64_t index;
    };
    // Positive offsets lie to the right of the direction of travel, negative ones to the left. The
    // value is the perpendicular offset from the chord's line even beyond its end: at (14, -3) it
    // is 3, not the 5 to the end point. The index names the nearer vertex of the chosen segment
    // and on a tie the later one, so (5, -2) gives 1.
    const Case cases[] = {
        {"right of the line", segment.get(), 5, -2, 0, 2.0, 1}, // equally near both ends: the later
        {"left of the line", segment.get(), 2, 1, 0, -1.0, 0},
        {"beyond the end, extended", segment.get(), 14, -3, 1, 3.0, 1},
        {"beyond the end, not extended", segment.get(), 14, -3, 0, 3.0, 1},
        {"before the start, extended", segment.get(), -4, 3, 1, -3.0, 0},
        // Beside the outer corner of a bend no segment's range holds the foot: the second pass takes
        // the first chord of equal end distance, the index moves to the nearer vertex.
        {"outside a bend", bend.get(), 12, -2, 0, 2.0, 1},
        {"inside a bend", bend.get(), 9, 2, 0, -1.0, 1},
        {"closed: no extension", square.get(), 12, -2, 1, 2.0, 1},
        // Inside a counter-clockwise ring is left; equally near the closing edge's ends: the later.
        {"inside a closed line", square.get(), 0.5, 5, 0, -0.5, 4},
    };
    for (const Case& c : cases) {
        // Reset for each case, so a value from the case before cannot pass as a result.
        double offset = 0.0;
        std::int64_t index = -1;
        ASSERT_EQ(KxDrawBase::GetLineOffset(c.x, c.y, c.e, &offset, &index, c.extend), 1) << c.what;
        EXPECT_NEAR(offset, c.offset, kGeoTol) << c.what;
        EXPECT_EQ(index, c.index) << c.what;
    }
}

TEST(KxDrawBaseGeometry, lineOffsetOfArcsAndTheirTangentExtensions)
{
    // Half circle counter-clockwise from (10, 0) over (0, 10) to (-10, 0), centre (0, 0), radius 10; then
    // a straight run to (-10, -20). The start tangent points to +y, the extension runs down from (10, 0).
    const GeoRecord arc = GeoArcLine({GeoVertex(10, 0, 1.0), GeoVertex(-10, 0)});
    // In these two lines the arc is the first segment and the last one respectively. One end of
    // each is then extended straight and the other along the arc's tangent.
    const GeoRecord arcThenLine = GeoArcLine({GeoVertex(10, 0, 1.0), GeoVertex(-10, 0), GeoVertex(-10, -20)});
    const GeoRecord lineThenArc = GeoArcLine({GeoVertex(10, -20), GeoVertex(10, 0, 1.0), GeoVertex(-10, 0)});
    struct Case
    {
        const char* what;
        const tagDRAWDESC* e;
        double x, y;
        int extend;
        double offset;
    };
    // On the arc the offset is the distance from the centre minus the radius, as at (0, 12): 12 -
    // 10 = 2. On the start tangent x = 10, heading up, (12, -5) is 2 to the right and (9, -5) is 1
    // to the left. The end tangent heads down at x = -10, so there the right side is towards
    // smaller x, and (-11, -5) gives +1.
    const Case cases[] = {
        {"outside the arc is right of its direction", arc.get(), 0, 12, 0, 2.0},
        {"outside at 45 degrees", arc.get(), 9, 9, 0, 9 * std::sqrt(2.0) - 10},
        {"outside near the end", arc.get(), -11, 1, 0, std::hypot(11, 1) - 10},
        {"along the start tangent, right", arc.get(), 12, -5, 1, 2.0},
        {"along the start tangent, left", arc.get(), 9, -5, 1, -1.0},
        {"arc then line: beyond the straight end", arcThenLine.get(), -12, -25, 1, 2.0},
        {"line then arc: along the end tangent", lineThenArc.get(), -11, -5, 1, 1.0},
    };
    for (const Case& c : cases) {
        double offset = 0.0;
        ASSERT_EQ(KxDrawBase::GetLineOffset(c.x, c.y, c.e, &offset, nullptr, c.extend), 1) << c.what;
        EXPECT_NEAR(offset, c.offset, kTurnTol) << c.what;
    }
    // Inside the arc a stored chord lies nearer than the circle (by at most its sagitta, 1 cm at the chord
    // step sqrt(0.08 / R)): the second pass takes the chord's offset.
    double inside = 0.0;
    ASSERT_EQ(KxDrawBase::GetLineOffset(0.0, 5.0, arc.get(), &inside, nullptr, 0), 1);
    // The true offset from the circle would be -5. At R = 10 the chord step is sqrt(0.008) =
    // 0.0894, and the sagitta is 10 x 0.0894 x 0.0894 / 8 = 0.01. The chord's offset must
    // therefore lie between -5.0 and -4.99.
    EXPECT_LT(inside, -4.99);
    EXPECT_GT(inside, -5.0);
}

TEST(KxDrawBaseGeometry, lineOffsetFailsWithoutAQualifyingSegment)
{
    const GeoRecord one = GeoLine(kDrawPolyline, {{3, 4, 0}});
    // The last step is 5e-5 long and still does not qualify. This limit is coarser than the 1e-6
    // at which a line counts as closed, so very short lines can have a pick distance and yet no
    // offset.
    const GeoRecord same = GeoLine(kDrawPolyline, {{3, 4, 0}, {3, 4, 0}, {3, 4 + 5e-5, 0}});
    const GeoRecord symbol = GeoSymbol(0, 0, 1, 0);
    for (const tagDRAWDESC* e : {one.get(), same.get(), symbol.get()}) {
        // Both outputs must keep their 42 when the call returns 0. Callers have to check the
        // return value, as the outputs then say nothing.
        double offset = 42.0;
        std::int64_t index = 42;
        EXPECT_EQ(KxDrawBase::GetLineOffset(0.0, 0.0, e, &offset, &index, 1), 0);
        EXPECT_EQ(offset, 42.0);
        EXPECT_EQ(index, 42);
    }
}

// ---- Picking among many --------------------------------------------------------------------------------

TEST(KxDrawBaseGeometry, pickerWithBoxesAnswersAsThePlainScan)
{
    const GeoImageKey image(40, 20);
    // A fixed seed makes each run use the same elements and clicks, so the click number in a
    // failure message can be reproduced.
    std::mt19937_64 random(11);
    std::uniform_real_distribution<double> place(0.0, 1000.0);
    std::uniform_real_distribution<double> step(-15.0, 15.0);
    std::uniform_real_distribution<double> turn(-180.0, 180.0);
    std::vector<GeoRecord> owned;
    for (int i = 0; i < 3000; ++i) {
        const double x = place(random);
        const double y = place(random);
        switch (i % 5) {
        case 0:
            owned.push_back(
                GeoLine(i % 10 ? kDrawPolyline : kDrawArea,
                        {{x, y, 0}, {x + step(random), y + step(random), 0}, {x + step(random), y + step(random), 0}}));
            break;
        case 1:
            owned.push_back(GeoText(x, y, 2.0 + (i % 3), turn(random), 11 + 11 * (i % 3), u"Text 12.5"));
            break;
        case 2:
            owned.push_back(GeoSymbol(x, y, i % 4 ? 1.5 : -1.0, turn(random)));
            break;
        case 3:
            // Of the indices with i % 5 == 3, those divisible by 6 are 18, 48, 78 and so on, one
            // in 30. That makes 100 images among 3000 with key -1 and no picture, which is the
            // number subtracted from the count below.
            owned.push_back(GeoImage(kDrawImage, i % 6 ? image.key : -1, x, y, 0.5, turn(random)));
            break;
        default: {
            GeoRecord slope(KxDrawBase::AllocElement(kDrawSlope, 2, 0, 2, 0, 1));
            double* d = D(slope);
            const auto i2 = static_cast<std::int64_t>(d[4]);
            const auto ih = static_cast<std::int64_t>(d[5]);
            const double points[6] = {x, y, 0, x + 10, y, 0};
            std::memcpy(d + 6, points, sizeof points);
            const double other[6] = {x, y + 5, 0, x + 10, y + 6, 0};
            std::memcpy(d + i2 + 1, other, sizeof other);
            // The hatch stands in the middle, where the second line, rising from y + 5 to y + 6,
            // is at y + 5.5. It ends exactly on that line and adds nothing to the box.
            const double hatch[6] = {x + 5, y, 0, x + 5, y + 5.5, 0};
            std::memcpy(d + ih + 1, hatch, sizeof hatch);
            owned.push_back(std::move(slope));
        }
        }
    }
    // Linking waits until all records exist. Writing i + 1 < size() instead of i < size() - 1
    // avoids the wrap of the unsigned size if the list were ever empty.
    for (size_t i = 0; i + 1 < owned.size(); ++i) {
        owned[i]->pNext = owned[i + 1].get();
        owned[i + 1]->pPrev = owned[i].get();
    }
    const tagDRAWDESC* head = owned.front().get();
    KxDrawPicker picker;
    picker.Build(head, 2.0);
    EXPECT_EQ(picker.GetCount(), 3000 - 100) << "images without their picture have no box";
    int hits = 0;
    for (int click = 0; click < 3000; ++click) {
        const double x = place(random);
        const double y = place(random);
        // Radius and exact mode follow different periods, 2 and 3, so within six clicks all four
        // combinations occur.
        const double radius = click % 2 ? 1.0 : 4.0;
        const int exact = click % 3 == 0;
        double boxed = -1.0;
        double plain = -1.0;
        const tagDRAWDESC* a = picker.Pick(x, y, radius, exact, &boxed);
        // The 2.0 must be the same value that was given to Build. The boxed and the plain search
        // are comparable only if both measure under the same setting.
        const tagDRAWDESC* b = KxDrawPicker::PickPlain(head, x, y, radius, 2.0, exact, &plain);
        // The pointers are compared, so both searches must choose the same record and not just one
        // equally near. Stops at the first difference, since further clicks would only repeat the
        // message.
        ASSERT_EQ(a, b) << "click " << click << " at " << x << ", " << y;
        if (a) {
            ++hits;
            // Exact equality is fair here: the boxes may only rule out candidates, while the
            // distance has to come from the same measurement as in the plain scan.
            EXPECT_EQ(boxed, plain);
        }
    }
    EXPECT_GT(hits, 300) << "the clicks must hit often enough to compare something";
    for (size_t i = 0; i < owned.size(); ++i)
        owned[i]->pNext = owned[i]->pPrev = nullptr;
}

TEST(KxDrawBaseGeometry, pickerPrefersTheNearestAndTheEarlierOnTies)
{
    GeoRecord far = GeoLine(kDrawPolyline, {{0, 3, 0}, {10, 3, 0}});
    GeoRecord near = GeoLine(kDrawPolyline, {{0, -1, 0}, {10, -1, 0}});
    GeoRecord twin = GeoLine(kDrawPolyline, {{0, 1, 0}, {10, 1, 0}});
    GeoRecord text = GeoText(4.0, -0.5, 1.0, 0.0, 11, u"XY");
    far->pNext = near.get();
    near->pNext = twin.get();
    twin->pNext = text.get();
    KxDrawPicker picker;
    picker.Build(far.get(), 1.0);
    double distance = 0.0;
    EXPECT_EQ(picker.Pick(2.0, 0.0, 5.0, 0, &distance), near.get()) << "equally near as its twin, but earlier";
    EXPECT_EQ(distance, 1.0);
    EXPECT_EQ(picker.Pick(4.5, 0.0, 5.0, 0, &distance), text.get()) << "inside the text's box";
    EXPECT_EQ(distance, 0.0);
    EXPECT_EQ(picker.Pick(2.0, 0.0, 0.5, 0, &distance), nullptr) << "nothing within the radius";
    // The twin at y = 1 is exactly 0.5 away, so the radius is inclusive. The distance output may
    // be null.
    EXPECT_EQ(picker.Pick(2.0, 1.5, 0.5, 0, nullptr), twin.get());
    far->pNext = near->pNext = twin->pNext = nullptr;
}

namespace
{
/// Links the records in the order given; the head.
const tagDRAWDESC* GeoPickerChain(const std::vector<tagDRAWDESC*>& order)
{
    // Overwrites both links of each record, so the same records can be chained again in another
    // order without being unlinked first. An empty list gives a null head.
    for (size_t i = 0; i < order.size(); ++i) {
        order[i]->pPrev = i > 0 ? order[i - 1] : nullptr;
        order[i]->pNext = i + 1 < order.size() ? order[i + 1] : nullptr;
    }
    return order.empty() ? nullptr : order.front();
}
} // namespace

TEST(KxDrawBaseGeometry, pickerTakesTheEarliestOfEqualHitsWhereverTheyLie)
{
    // 200 horizontal lines one unit above or below the click, their middles spread over 800 units, so that they lie
    // in many nodes of the picker; among 3000 short lines that stay far from the click.
    std::mt19937_64 random(29);
    std::uniform_int_distribution<int> reach(1, 400);
    std::uniform_real_distribution<double> place(0.0, 1000.0);
    std::vector<GeoRecord> owned;
    std::vector<tagDRAWDESC*> ties;
    std::vector<tagDRAWDESC*> order;
    for (int i = 0; i < 3200; ++i) {
        if (i >= 1000 && i % 16 == 0) {
            const double y = ties.size() % 2 ? 499.0 : 501.0;
            // Each side reaches at least 1 unit, so each of these lines passes over or under x =
            // 500 and lies exactly 1.0 from the click. The differing reaches give differing boxes
            // at equal distance.
            owned.push_back(GeoLine(kDrawPolyline, {{500.0 - reach(random), y, 0}, {500.0 + reach(random), y, 0}}));
            ties.push_back(owned.back().get());
        } else {
            const double x = place(random);
            // Odd indices fall into y 0 .. 333.3, even ones into 666.7 .. 1000. With their rise of
            // 2 the short lines still end more than 160 units from the click at y = 500.
            const double y = i % 2 ? place(random) / 3.0 : 1000.0 - place(random) / 3.0;
            owned.push_back(GeoLine(kDrawPolyline, {{x, y, 0}, {x + 5.0, y + 2.0, 0}}));
        }
        order.push_back(owned.back().get());
    }
    // The multiples of 16 from 1008 to 3184 are (3184 - 1008) / 16 + 1 = 137.
    ASSERT_EQ(ties.size(), 137u);
    // The second pass turns the list round and builds a new picker. The last tie is then the first
    // in the list and must win, which shows that list order decides and neither the position nor
    // the order of creation.
    for (const bool reversed : {false, true}) {
        if (reversed) std::reverse(order.begin(), order.end());
        const tagDRAWDESC* head = GeoPickerChain(order);
        KxDrawPicker picker;
        picker.Build(head, 1.0);
        double distance = 0.0;
        const tagDRAWDESC* expected = reversed ? ties.back() : ties.front();
        EXPECT_EQ(picker.Pick(500.0, 500.0, 2.0, 0, &distance), expected) << "reversed " << reversed;
        EXPECT_EQ(distance, 1.0);
        EXPECT_EQ(KxDrawPicker::PickPlain(head, 500.0, 500.0, 2.0, 1.0, 0, nullptr), expected);
    }
    for (GeoRecord& e : owned)
        e->pNext = e->pPrev = nullptr;
}

TEST(KxDrawBaseGeometry, pickerOnAnEmptyListAndOnElementsAllAtOnePlace)
{
    KxDrawPicker empty;
    empty.Build(nullptr, 1.0);
    EXPECT_EQ(empty.GetCount(), 0);
    EXPECT_EQ(empty.Pick(0.0, 0.0, 10.0, 0, nullptr), nullptr);

    // Forty symbols on one point: the boxes have no extent to order them by, and the first one is picked.
    std::vector<GeoRecord> owned;
    std::vector<tagDRAWDESC*> order;
    for (int i = 0; i < 40; ++i) {
        owned.push_back(GeoSymbol(7.0, 3.0, 1.0, 0.0));
        order.push_back(owned.back().get());
    }
    const tagDRAWDESC* head = GeoPickerChain(order);
    KxDrawPicker picker;
    picker.Build(head, 1.0);
    EXPECT_EQ(picker.GetCount(), 40);
    // The two start values differ, so the comparison below cannot succeed if both calls leave
    // their output unwritten.
    double distance = -1.0;
    double plain = -2.0;
    EXPECT_EQ(picker.Pick(7.0, 3.2, 1.0, 1, &distance), order.front());
    EXPECT_EQ(KxDrawPicker::PickPlain(head, 7.0, 3.2, 1.0, 1.0, 1, &plain), order.front());
    EXPECT_EQ(distance, plain);
    // The click is 43 units from the shared point with a radius of 1, so even boxes that all
    // coincide must be rejected by distance.
    EXPECT_EQ(picker.Pick(50.0, 3.0, 1.0, 1, nullptr), nullptr);
    for (GeoRecord& e : owned)
        e->pNext = e->pPrev = nullptr;
}
