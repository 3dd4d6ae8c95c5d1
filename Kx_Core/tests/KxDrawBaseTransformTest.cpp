// KxDrawBase element transforms: turning, moving and scaling every element kind, the size attributes,
// text scaling about an alignment point, arcs under unequal scaling, gaps renewed from symbols, and the
// portable form of elements.
//
// Expected numbers are worked by hand: every kind carries the point (2, 1, 5); turning it by 90 degrees
// about (1, 1) gives (1, 2), moving it by (1, 2, 3) gives (3, 3, 8), scaling it by (2, 3, 4) about (1, 1)
// gives (3, 1, 20). Text boxes without a device use 0.65 x height x width factor per character.

#include "app/KxCoreServices.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxPolyVertex.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

#include <QString>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
using KxDrawDesc::Slots;

// Absolute tolerance for coordinates of a few units. A turn goes through sine and cosine, and the
// cosine of 90 degrees is not exactly 0 in doubles, so turned points cannot be compared for
// equality.
constexpr double kTransformTol = 1e-9;
/// Angles pass through 57.2957795 degrees per radian: a relative 1e-9 against exact turns.
constexpr double kTransformTurnTol = 1e-6;

// Deleter that lets a unique_ptr own raw records from AllocElement, CopyElement, ExpandItem and
// ReduceItem. A record that goes into a drawing must be released from its TransformRecord first,
// or it would be freed twice.
struct TransformRecordFree
{
    void operator()(tagDRAWDESC* e) const { KxDrawBase::FreeElement(e); }
};
using TransformRecord = std::unique_ptr<tagDRAWDESC, TransformRecordFree>;

/// A polyline or area of the vertices (x, y, z, gap), the arc table (first, last, bulge) and the text.
TransformRecord TransformLine(unsigned type, const std::vector<std::array<double, 4>>& vertices,
                              const std::vector<std::array<double, 3>>& arcs = {}, const std::u16string& text = {})
{
    const auto v = static_cast<std::int64_t>(vertices.size());
    // The text length counts the terminator, and 0 means no text at all: the ten characters of
    // "Mauer|7201" give 11, the number GetTextLenOfLine later returns.
    const std::int64_t t = text.empty() ? 0 : static_cast<std::int64_t>(text.size()) + 1;
    TransformRecord e(KxDrawBase::AllocElement(type, v, static_cast<int>(arcs.size()), t));
    KxDrawBase::SetVertexCount(e.get(), static_cast<int>(v));
    double* d = Slots(e.get());
    // A vertex takes four slots (32 bytes), so the gap of vertex i sits in slot 4 * i + 3: slot 3
    // for the first vertex and slot 7 for the second.
    for (std::int64_t i = 0; i < v; ++i)
        std::memcpy(d + 4 * i, vertices[static_cast<std::size_t>(i)].data(), 32);
    // The fixed attributes follow the vertices, so their slots depend on the vertex count. With
    // two vertices the line factor is slot 8, the pattern factor of an area slot 11 and its
    // pattern angle slot 12; the tests use these numbers directly.
    d[4 * v] = 1.5; // line factor
    if (type == kDrawArea) {
        *KxDrawDesc::IntSlot(e.get(), 4 * v + 1) = 1; // outline
        d[4 * v + 3] = 2.5;                           // pattern factor
        d[4 * v + 4] = 10.0;                          // pattern angle
    }
    // The arc table starts one slot behind its counter, and its place differs between polylines
    // and areas. Each entry takes three slots, or 24 bytes. The counter is not written here;
    // AllocElement was given the number of arcs.
    const std::int64_t first = KxDrawDesc::BulgeCountSlot(type, v) + 1;
    for (std::size_t a = 0; a < arcs.size(); ++a)
        std::memcpy(d + first + 3 * static_cast<std::int64_t>(a), arcs[a].data(), 24);
    // Only the characters are copied, not the terminator, so the unit behind them must already be
    // zero for the text to be read as a terminated string.
    if (t > 0) std::memcpy(KxDrawBase::GetPointersOfElement(e.get(), nullptr), text.c_str(), 2 * text.size());
    return e;
}

TransformRecord TransformSymbol(double x, double y, double size, double angle = 30.0)
{
    // Slots 0 to 2 hold the point, slot 3 the size and slot 4 the symbol's own angle in degrees.
    TransformRecord e(KxDrawBase::AllocElement(kDrawSymbol, 0));
    double* d = Slots(e.get());
    d[0] = x;
    d[1] = y;
    d[2] = 5.0;
    d[3] = size;
    d[4] = angle;
    return e;
}

TransformRecord TransformText(const std::u16string& text, double x, double y, double height, double angle, int align)
{
    // Unlike the line helper, this passes the text length without a terminator.
    TransformRecord e(KxDrawBase::AllocElement(kDrawText, static_cast<std::int64_t>(text.size())));
    // The alignment code travels in nInfo. As the cases below use it, 11 is the left base, 22 the
    // middle, 33 the top right and 10 the decimal point.
    e->nInfo = static_cast<std::uint32_t>(align);
    double* d = Slots(e.get());
    // The insertion point (slots 0 to 2) and the reference point (slots 9 to 11) start out equal.
    // Tests that need them apart change slots 9 and 10 afterwards.
    d[0] = d[9] = x;
    d[1] = d[10] = y;
    d[2] = d[11] = 5.0;
    d[3] = height;
    d[4] = angle;
    d[5] = 1.0;
    d[6] = 90.0;
    std::memcpy(KxDrawBase::GetPointersOfElement(e.get(), nullptr), text.c_str(), 2 * text.size());
    return e;
}

TransformRecord TransformImage(const std::u16string& file, unsigned info = 0)
{
    TransformRecord e(KxDrawBase::AllocElement(kDrawImage, static_cast<std::int64_t>(file.size())));
    e->nInfo = info;
    double* d = Slots(e.get());
    d[0] = 2.0;
    d[1] = 1.0;
    d[2] = 0.5; // pixel size
    d[3] = 30.0;
    d[6] = 640.0;
    d[7] = 480.0;
    d[8] = 1.0;
    std::memcpy(KxDrawBase::GetPointersOfElement(e.get(), nullptr), file.c_str(), 2 * file.size());
    // A key other than 0 lets the portable test tell a cleared key from one that was merely
    // copied.
    KxDrawDesc::SetImageKey(e.get(), 7);
    return e;
}

TransformRecord TransformWMS(const std::u16string& text)
{
    TransformRecord e(KxDrawBase::AllocElement(kDrawWMS, static_cast<std::int64_t>(text.size())));
    double* d = Slots(e.get());
    // None of the transforms in TransformCases maps (2, 1) to itself, so a web map that was
    // transformed by mistake would show up in the byte comparison.
    d[0] = 2.0;
    d[1] = 1.0;
    d[2] = 0.5;
    std::memcpy(KxDrawBase::GetPointersOfElement(e.get(), nullptr), text.c_str(), 2 * text.size());
    return e;
}

/// A slope of two vertices on border line 1, one on border line 2 and one hatch line, every point at
/// (2, 1, 5).
TransformRecord TransformSlope()
{
    TransformRecord e(KxDrawBase::AllocElement(kDrawSlope, 2, 0, 1, 0, 1));
    double* d = Slots(e.get());
    for (const std::int64_t slot : {6, 9, 14, 19, 22}) {
        d[slot] = 2.0;
        d[slot + 1] = 1.0;
        d[slot + 2] = 5.0;
    }
    return e;
}

/// One element kind with every point at (2, 1, 5): the slots of its points and whether they carry a height.
struct TransformKind
{
    const char* name;
    // A factory rather than a finished record, because transforms change the record in place and
    // each combination of kind and transform needs an untouched one.
    std::function<TransformRecord()> make;
    std::vector<std::int64_t> pointSlots;
    bool withZ;
};

// Web maps are missing here on purpose, since they must not move; they have their own test. A text
// lists two slots because its reference point has to follow along with its insertion point.
std::vector<TransformKind> TransformKinds()
{
    return {
        {"polyline",
         [] {
             return TransformLine(kDrawPolyline, {{2, 1, 5, 0}, {2, 1, 5, 0}});
         },
         {0, 4},
         true},
        {"area",
         [] {
             return TransformLine(kDrawArea, {{2, 1, 5, 0}, {2, 1, 5, 0}});
         },
         {0, 4},
         true},
        {"symbol", [] { return TransformSymbol(2, 1, 1.0); }, {0}, true},
        {"text", [] { return TransformText(u"AB", 2, 1, 1.0, 0.0, 11); }, {0, 9}, true},
        {"image", [] { return TransformImage(u"/nowhere/a.png"); }, {0}, false},
        {"slope", [] { return TransformSlope(); }, {6, 9, 14, 19, 22}, true},
    };
}

/// One transform with the point (2, 1, 5) maps to.
struct TransformCase
{
    const char* name;
    // The moveFixed argument matters only for images flagged kImageFixed. The one-factor form of
    // ScaleElement has no such parameter, so its case ignores the value.
    std::function<void(tagDRAWDESC*, int moveFixed)> apply;
    double x;
    double y;
    double z;
};

std::vector<TransformCase> TransformCases()
{
    return {
        {"turn 90 about (1, 1)",
         [](tagDRAWDESC* e, int moveFixed) { KxDrawBase::RotateBaseElement(e, 1, 1, 90, 0, moveFixed); }, 1, 2, 5},
        {"move (1, 2, 3)", [](tagDRAWDESC* e, int moveFixed) { KxDrawBase::ShiftElement(e, 1, 2, 3, moveFixed, 0); }, 3,
         3, 8},
        {"scale (2, 3, 4) about (1, 1)",
         [](tagDRAWDESC* e, int moveFixed) { KxDrawBase::ScaleElement(e, 2, 3, 4, 1, 1, 0, moveFixed, 0); }, 3, 1, 20},
        // sx acts along (cos a, -sin a): with a = -90 degrees that is the y axis.
        {"scale (2, 1) along y",
         [](tagDRAWDESC* e, int moveFixed) {
             // ScaleElement takes its angle in radians, while RotateBaseElement takes degrees.
             // Here the factor 2 acts along (0, 1), so x stays 2 and y goes from 1 to 2. In the
             // next case the single factor doubles x and y about the origin but leaves the height
             // at 5.
             KxDrawBase::ScaleElement(e, 2, 1, 1, 0, 0, -std::acos(-1.0) / 2, moveFixed, 0);
         },
         2, 2, 5},
        {"scale by 2 about (0, 0)", [](tagDRAWDESC* e, int) { KxDrawBase::ScaleElement(e, 2.0); }, 4, 2, 5},
    };
}

/// The records are byte for byte the same after their links.
bool TransformSameBytes(const tagDRAWDESC* a, const tagDRAWDESC* b)
{
    const std::uint64_t size = KxDrawBase::GetElementSize(a);
    // The comparison starts at pResource because the list links before it may differ between a
    // record and its copy without any difference in content.
    const std::size_t from = offsetof(tagDRAWDESC, pResource);
    const auto* pa = reinterpret_cast<const char*>(a);
    const auto* pb = reinterpret_cast<const char*>(b);
    // The sizes are compared first, so memcmp runs only when both records are equally long and
    // cannot read past the end of the shorter one.
    return size == KxDrawBase::GetElementSize(b) && std::memcmp(pa + from, pb + from, size - from) == 0;
}

// Takes a snapshot of the record before an operation, for TransformSameBytes to compare with
// afterwards.
TransformRecord TransformCopy(const tagDRAWDESC* e)
{
    return TransformRecord(KxDrawBase::CopyElement(e, 0));
}
} // namespace

TEST(KxDrawBaseTransform, everyKindIsTurnedMovedAndScaled)
{
    for (const TransformKind& kind : TransformKinds())
        for (const TransformCase& c : TransformCases()) {
            // A new record for each pair keeps the transforms from adding up; otherwise the
            // expected point would hold only for the first case.
            TransformRecord e = kind.make();
            c.apply(e.get(), 0);
            const double* d = Slots(e.get());
            for (const std::int64_t slot : kind.pointSlots) {
                EXPECT_NEAR(d[slot], c.x, kTransformTol) << kind.name << ", " << c.name << ", slot " << slot;
                EXPECT_NEAR(d[slot + 1], c.y, kTransformTol) << kind.name << ", " << c.name << ", slot " << slot;
                // An image's third slot is its pixel size, not a height.
                EXPECT_NEAR(d[slot + 2], kind.withZ ? c.z : 0.5, kTransformTol) << kind.name << ", " << c.name;
            }
        }
}

TEST(KxDrawBaseTransform, webMapsNeverAndFixedImagesOnlyWhenAskedAreTransformed)
{
    for (const TransformCase& c : TransformCases()) {
        TransformRecord wms = TransformWMS(u"cache.png|http://host/wms?REQUEST=GetMap");
        TransformRecord before = TransformCopy(wms.get());
        // Even with moveFixed set to 1 a web map must stay byte for byte the same, so the flag
        // concerns fixed images alone.
        c.apply(wms.get(), 1);
        EXPECT_TRUE(TransformSameBytes(wms.get(), before.get())) << c.name;

        TransformRecord fixed = TransformImage(u"/nowhere/a.png", kImageFixed);
        before = TransformCopy(fixed.get());
        // With moveFixed 0 the fixed image must not change in any byte, which covers its own angle
        // and pixel size as well as its point. The one-factor scaling has no flag and must leave
        // it alone too.
        c.apply(fixed.get(), 0);
        EXPECT_TRUE(TransformSameBytes(fixed.get(), before.get())) << c.name;
    }
    TransformRecord fixed = TransformImage(u"/nowhere/a.png", kImageFixed);
    // Once asked for, the fixed image turns like any other element: (2, 1) about (1, 1) goes to
    // (1, 2).
    KxDrawBase::RotateBaseElement(fixed.get(), 1, 1, 90, 0, 1);
    EXPECT_NEAR(Slots(fixed.get())[0], 1.0, kTransformTol);
    EXPECT_NEAR(Slots(fixed.get())[1], 2.0, kTransformTol);
    // ScaleImage has its own flag for fixed images: with 0 the pixel size stays 0.5, with 1 it is
    // scaled by the magnitude of the factor, 0.5 x 3 = 1.5 for -3.
    KxDrawBase::ScaleImage(fixed.get(), 3.0, 0);
    EXPECT_EQ(Slots(fixed.get())[2], 0.5);
    KxDrawBase::ScaleImage(fixed.get(), -3.0, 1);
    EXPECT_EQ(Slots(fixed.get())[2], 1.5);
}

TEST(KxDrawBaseTransform, ownAnglesTurnOnlyWhenAskedImagesAlways)
{
    struct Case
    {
        const char* name;
        std::function<TransformRecord()> make;
        // Slot of the own angle. For the area of two vertices it is 4 * 2 + 4 = 12, so the number
        // must change if the case gets more vertices.
        std::int64_t angleSlot;
        double before;
    };
    const Case cases[] = {
        {"symbol", [] { return TransformSymbol(2, 1, 1.0, 30.0); }, 4, 30.0},
        {"text", [] { return TransformText(u"AB", 2, 1, 1.0, 30.0, 11); }, 4, 30.0},
        {"area pattern",
         [] {
             return TransformLine(kDrawArea, {{2, 1, 5, 0}, {3, 1, 5, 0}});
         },
         12, 10.0},
        {"image", [] { return TransformImage(u"/nowhere/a.png"); }, 3, 30.0},
    };
    for (const Case& c : cases)
        for (const int turnOwn : {0, 1}) {
            TransformRecord e = c.make();
            KxDrawBase::RotateBaseElement(e.get(), 0, 0, 90, turnOwn, 0);
            // An image turns by 90 degrees even with turnOwn 0, from 30 to 120; the other kinds
            // then keep their angle although their points move.
            const bool turns = turnOwn || std::string(c.name) == "image";
            EXPECT_DOUBLE_EQ(Slots(e.get())[c.angleSlot], c.before + (turns ? 90.0 : 0.0)) << c.name << turnOwn;
        }
    // (1, 0) turned by 90 degrees about the origin.
    TransformRecord symbol = TransformSymbol(1, 0, 1.0);
    KxDrawBase::RotateBaseElement(symbol.get(), 0, 0, 90, 0, 0);
    EXPECT_NEAR(Slots(symbol.get())[0], 0.0, kTransformTol);
    EXPECT_NEAR(Slots(symbol.get())[1], 1.0, kTransformTol);
}

TEST(KxDrawBaseTransform, textReferencePointUnderMoveWithKeepReference)
{
    struct Case
    {
        int align;
        double refOffset;
        int keep;
        bool refMoves;
    };
    // The reference point follows the text when keep is 0. With keep 1 it follows only if it
    // coincides with the insertion point, where 9e-6 still counts as coinciding and 3.0 does not.
    // Decimal point alignment (10) with keep 1 holds it in place even at distance 0.
    const Case cases[] = {
        {11, 0.0, 0, true},  {11, 3.0, 0, true},  {11, 0.0, 1, true}, {11, 3.0, 1, false},
        {11, 9e-6, 1, true}, {10, 0.0, 1, false}, {10, 3.0, 0, true},
    };
    for (const Case& c : cases) {
        TransformRecord e = TransformText(u"1.5", 2, 1, 1.0, 0.0, c.align);
        Slots(e.get())[9] += c.refOffset;
        const double refX = Slots(e.get())[9];
        KxDrawBase::ShiftElement(e.get(), 1, 2, 3, 0, c.keep);
        const double* d = Slots(e.get());
        EXPECT_EQ(d[0], 3.0);
        // The insertion point moves in all cases; the reference point moves by the full (1, 2, 3)
        // or not at all. From (2, 1, 5) it ends at y 3 and height 8, or stays at 1 and 5.
        EXPECT_EQ(d[9], refX + (c.refMoves ? 1.0 : 0.0)) << c.align << " " << c.refOffset << " " << c.keep;
        EXPECT_EQ(d[10], c.refMoves ? 3.0 : 1.0);
        EXPECT_EQ(d[11], c.refMoves ? 8.0 : 5.0);
    }
}

TEST(KxDrawBaseTransform, cachedTextOutlineFollowsTheText)
{
    // Fills the cached outline by hand with six points: x in slots 14 to 19 and y in slots 20 to
    // 25, here (2, 1) to (7, 1). A real value in slot 14 marks the outline as present, where
    // kNotComputed would mean there is none.
    const auto withOutline = [] {
        TransformRecord e = TransformText(u"AB", 2, 1, 1.0, 0.0, 11);
        double* d = Slots(e.get());
        for (int k = 0; k < 6; ++k) {
            d[14 + k] = 2.0 + k;
            d[20 + k] = 1.0;
        }
        return e;
    };
    TransformRecord moved = withOutline();
    KxDrawBase::ShiftElement(moved.get(), 1, 2, 3, 0, 0);
    // The last outline point goes from (7, 1) to (8, 3), the same step as the text itself.
    EXPECT_EQ(Slots(moved.get())[14 + 5], 8.0);
    EXPECT_EQ(Slots(moved.get())[20 + 5], 3.0);

    TransformRecord turned = withOutline();
    KxDrawBase::RotateBaseElement(turned.get(), 2, 1, 90, 1, 0);
    // The last point lies 5 to the right of the centre (2, 1), so a quarter turn puts it 5 above,
    // at (2, 6). The looser tolerance allows for the degree conversion.
    EXPECT_NEAR(Slots(turned.get())[14 + 5], 2.0, kTransformTurnTol);
    EXPECT_NEAR(Slots(turned.get())[20 + 5], 6.0, kTransformTurnTol);

    // Without sizes the text keeps its shape, so the outline moves with the insertion point.
    TransformRecord scaled = withOutline();
    KxDrawBase::ScaleElement(scaled.get(), 2.0);
    // The insertion point goes from (2, 1) to (4, 2), a step of (2, 1), and the outline takes that
    // step: its last point becomes (9, 2). Scaling the outline itself would have given (14, 2).
    EXPECT_EQ(Slots(scaled.get())[14 + 0], 4.0);
    EXPECT_EQ(Slots(scaled.get())[14 + 5], 9.0);
    EXPECT_EQ(Slots(scaled.get())[20 + 5], 2.0);

    TransformRecord sized = withOutline();
    // When sizes are scaled too, the height doubles and the cached outline no longer fits. It is
    // marked as not computed instead of being scaled.
    KxDrawBase::ScaleElement(sized.get(), 2, 2, 1, 0, 0, 0, 0, 1);
    EXPECT_EQ(Slots(sized.get())[14], KxDrawDesc::kNotComputed);
    EXPECT_EQ(Slots(sized.get())[3], 2.0);
}

TEST(KxDrawBaseTransform, unequalScalingDropsArcsAndKeepsTheText)
{
    // Two real vertices with one arc point between them, then a straight end; text after the arc table.
    const std::vector<std::array<double, 4>> vertices{{0, 0, 0, 0}, {1, 1, 0, 0}, {2, 0, 0, 0}, {4, 0, 0, 0}};
    for (const unsigned type : {unsigned(kDrawPolyline), unsigned(kDrawArea)}) {
        // The arc entry runs from vertex 0 to vertex 2 with bulge 0.41, and vertex 1 is the point
        // on the arc between them.
        TransformRecord e = TransformLine(type, vertices, {{{0, 2, 0.41}}}, u"Mauer|7201");
        // Stretching only x would turn a circular arc into an elliptical one, which a bulge cannot
        // describe. The arc table goes, while all four vertices remain, so the curve lives on as
        // straight pieces.
        KxDrawBase::ScaleElement(e.get(), 2, 1, 1, 0, 0, 0, 0, 0);
        EXPECT_EQ(KxDrawDesc::VertexCount(e.get()), 4);
        EXPECT_EQ(KxDrawBase::GetBulgeCount(e.get()), 0);
        EXPECT_EQ(KxDrawBase::GetTextLenOfLine(e.get()), 11);
        const char16_t* text = KxDrawBase::GetPointersOfElement(e.get(), nullptr);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(std::u16string(text), u"Mauer|7201");
        // The text has to move up into the space of the dropped table, so no 24 bytes for an arc
        // entry remain: 72 + 128 + 22 = 222 bytes for the polyline and 104 + 128 + 22 = 254 for
        // the area.
        EXPECT_EQ(KxDrawBase::GetElementSize(e.get()), (type == kDrawArea ? 104u : 72u) + 4 * 32 + 2 * 11);
        std::vector<tagPOLYVERTEX> list;
        KxDrawBase::GetVerticesOfPolyline(e.get(), list, 1);
        ASSERT_EQ(list.size(), 4u);
        EXPECT_EQ(list[1].x, 2.0);
        EXPECT_EQ(list[1].y, 1.0);
        EXPECT_EQ(list[1].bulge, 0.0);

        TransformRecord equal = TransformLine(type, vertices, {{{0, 2, 0.41}}}, u"Mauer|7201");
        // Equal factors in x and y keep a circle a circle, so the arc stays. The height factor of
        // 1 differs from them but plays no part in this.
        KxDrawBase::ScaleElement(equal.get(), 2, 2, 1, 0, 0, 0, 0, 0);
        EXPECT_EQ(KxDrawBase::GetBulgeCount(equal.get()), 1);
        EXPECT_EQ(std::u16string(KxDrawBase::GetPointersOfElement(equal.get(), nullptr)), u"Mauer|7201");
    }
}

TEST(KxDrawBaseTransform, sizeAttributes)
{
    TransformRecord symbol = TransformSymbol(1, 1, -1.0);
    // The result is a positive size whichever operand is negative: |-1 x 2| = 2 here, then |2 x
    // -0.5| = 1.
    KxDrawBase::ScaleSymbol(symbol.get(), 2.0);
    EXPECT_EQ(Slots(symbol.get())[3], 2.0);
    KxDrawBase::ScaleSymbol(symbol.get(), -0.5);
    EXPECT_EQ(Slots(symbol.get())[3], 1.0);

    // Line factor 1.5, pattern factor 2.5, gaps 0.2 and 0.
    TransformRecord line = TransformLine(kDrawPolyline, {{0, 0, 0, 0.2}, {1, 0, 0, 0}});
    // Scaling a line multiplies its gaps and its line factor by the magnitude: 0.2 becomes 0.4,
    // 1.5 becomes 3.0, and a gap of 0 stays 0, so no new gap appears.
    KxDrawBase::ScaleLine(line.get(), -2.0);
    EXPECT_EQ(Slots(line.get())[3], 0.4);
    EXPECT_EQ(Slots(line.get())[7], 0.0);
    EXPECT_EQ(Slots(line.get())[8], 3.0);
    TransformRecord area = TransformLine(kDrawArea, {{0, 0, 0, 0.2}, {1, 0, 0, 0}});
    // An area differs from a line: its gaps and its pattern factor (2.5 to 5.0) are scaled, but
    // the line factor in slot 8 keeps its 1.5.
    KxDrawBase::ScaleArea(area.get(), 2.0);
    EXPECT_EQ(Slots(area.get())[3], 0.4);
    EXPECT_EQ(Slots(area.get())[8], 1.5);
    EXPECT_EQ(Slots(area.get())[11], 5.0);

    // The one-factor form leaves sizes; the full form with sizes scales them by sx.
    TransformRecord plain = TransformSymbol(1, 1, 1.5);
    KxDrawBase::ScaleElement(plain.get(), 2.0);
    EXPECT_EQ(Slots(plain.get())[0], 2.0);
    EXPECT_EQ(Slots(plain.get())[1], 2.0);
    EXPECT_EQ(Slots(plain.get())[3], 1.5);
    TransformRecord sized = TransformSymbol(1, 1, 1.5);
    KxDrawBase::ScaleElement(sized.get(), 2, 2, 1, 0, 0, 0, 0, 1);
    EXPECT_EQ(Slots(sized.get())[3], 3.0);
    TransformRecord image = TransformImage(u"/nowhere/a.png");
    // The pixel size also takes the magnitude of sx, 0.5 x 2 = 1.0, so a mirroring factor leaves
    // it positive.
    KxDrawBase::ScaleElement(image.get(), -2, -2, 1, 0, 0, 0, 0, 1);
    EXPECT_EQ(Slots(image.get())[2], 1.0);
}

TEST(KxDrawBaseTransform, scaleTextKeepsThePointOfTheGivenAlignment)
{
    struct Case
    {
        const char* name;
        std::u16string text;
        double angle;
        int own;
        int align;
        double factor;
        double x; ///< the insertion point expected; the text starts at (0, 0) with height 1
        double y;
    };
    // With the insertion point at the origin and the kept point at p, the new insertion point is p
    // x (1 - factor). For the middle of a left text, p = (0.65, 0.5) and factor 2 give (-0.65,
    // -0.5). For two lines the y part still comes from a single text height. The text's own code,
    // code 0 and the decimal point on either side leave the insertion point where it is.
    const Case cases[] = {
        // Width 1.3: the middle (0.65, 0.5) stays while the text doubles.
        {"middle of a left text", u"AB", 0.0, 11, 22, 2.0, -0.65, -0.5},
        // Width 1.3 along y: the top right (-1, 1.3) stays at height 3.
        {"top right of a turned text", u"AB", 90.0, 11, 33, 3.0, 2.0, -2.6},
        {"left base of a middle text", u"AB", 0.0, 22, 11, 2.0, 0.65, 0.5},
        // The widest line sets the width: 2.6.
        {"middle of two lines", u"AB\r\nCDEF", 0.0, 11, 22, 2.0, -1.3, -0.5},
        {"own code", u"AB", 0.0, 22, 22, 2.0, 0.0, 0.0},
        {"code 0", u"AB", 0.0, 11, 0, 2.0, 0.0, 0.0},
        {"decimal point text", u"12.5", 0.0, 10, 22, 2.0, 0.0, 0.0},
        {"decimal point code", u"12.5", 0.0, 11, 10, 2.0, 0.0, 0.0},
    };
    for (const Case& c : cases) {
        TransformRecord e = TransformText(c.text, 0, 0, 1.0, c.angle, c.own);
        KxDrawBase::ScaleText(e.get(), c.align, c.factor);
        const double* d = Slots(e.get());
        EXPECT_NEAR(d[0], c.x, kTransformTurnTol) << c.name;
        EXPECT_NEAR(d[1], c.y, kTransformTurnTol) << c.name;
        EXPECT_EQ(d[3], std::fabs(c.factor)) << c.name;
        // The given alignment only chooses the point that stays; the text keeps its own code.
        EXPECT_EQ(e->nInfo, static_cast<std::uint32_t>(c.own)) << c.name;
        // No cached outline may remain, since it would describe the text at its old height.
        EXPECT_EQ(d[14], KxDrawDesc::kNotComputed) << c.name;
    }
}

// ---- Gaps ---------------------------------------------------------------------------------------------

namespace
{
/// A drawing whose elements are freed with it.
class TransformGapsTest : public ::testing::Test
{
protected:
    void SetUp() override { draw.SetLayers(&layers); }

    // Hands the record over to the drawing. The release comes first so that there is one owner;
    // the returned pointer is only for looking at the element and is valid until the drawing is
    // cleared or destroyed.
    tagDRAWDESC* Add(TransformRecord e)
    {
        tagDRAWDESC* raw = e.release();
        draw.AddElement(raw, 0);
        return raw;
    }

    // Declared before the drawing and so destroyed after it, because the drawing holds a pointer
    // to these layers.
    KxLayers layers{1};
    KxDrawBase draw;
};
} // namespace

TEST_F(TransformGapsTest, hasGapsAndRemoveGapsByKind)
{
    TransformRecord line = TransformLine(kDrawPolyline, {{0, 0, 0, 0}, {1, 0, 0, 0.3}});
    TransformRecord area = TransformLine(kDrawArea, {{0, 0, 0, 0.3}, {1, 0, 0, 0}});
    TransformRecord text = TransformText(u"A", 0, 0, 1.0, 0.0, 11);
    // A text has a single gap, in slot 12.
    Slots(text.get())[12] = 0.3;
    TransformRecord symbol = TransformSymbol(0, 0, 1.0);
    EXPECT_EQ(KxDrawBase::HasGaps(line.get()), 1);
    EXPECT_EQ(KxDrawBase::HasGaps(area.get()), 1);
    EXPECT_EQ(KxDrawBase::HasGaps(text.get()), 1);
    EXPECT_EQ(KxDrawBase::HasGaps(symbol.get()), 0);
    for (tagDRAWDESC* e : {line.get(), area.get(), text.get(), symbol.get()})
        KxDrawBase::RemoveGapsOfElement(e);
    EXPECT_EQ(KxDrawBase::HasGaps(line.get()), 0);
    EXPECT_EQ(KxDrawBase::HasGaps(text.get()), 0);
    EXPECT_EQ(Slots(area.get())[3], 0.3); // areas keep their gaps
    EXPECT_EQ(KxDrawBase::HasGaps(area.get()), 1);
}

TEST_F(TransformGapsTest, regeneratedGapsEqualAFreshlyBuiltLine)
{
    const double xs[] = {0, 10, 20, 30};
    const double sizes[] = {0.8, 0.0, 1.2, 0.0};
    for (int i = 0; i < 4; ++i)
        if (sizes[i] > 0) Add(TransformSymbol(xs[i], 5, sizes[i]));
    // A symbol 0.02 away (beyond the tolerance 0.01 of x scale 1) leaves the vertex alone.
    Add(TransformSymbol(30.02, 5, 2.0));
    draw.SetLayer(QStringLiteral("LAYER0"), 0);
    // Two lines over the same points are drawn in a row. The first call of each loop passes 0 for
    // the third argument and starts a new line; the first line gets the symbol sizes as its gaps,
    // the second gets none.
    for (int i = 0; i < 4; ++i)
        draw.AddToLine(xs[i], 5, i > 0, 0.0, sizes[i]);
    for (int i = 0; i < 4; ++i)
        draw.AddToLine(xs[i], 5, i > 0, 0.0, 0.0);
    // The second line is still being built until Close ends it; only then is it the last element,
    // with the first line directly before it in the list.
    draw.Close();
    tagDRAWDESC* bare = draw.GetLastElement();
    tagDRAWDESC* fresh = bare->pPrev;
    ASSERT_EQ(fresh->nType, unsigned(kDrawPolyline));
    ASSERT_EQ(KxDrawBase::HasGaps(bare), 0);

    TransformRecord before = TransformCopy(bare);
    // With a last argument of 0, an element that has no gaps is left untouched, even though
    // symbols stand on its vertices. With 1 the gaps are created from the symbols, and the result
    // must equal the line drawn with them, at tolerance 0.
    KxDrawBase::RegenGapsOfElement(bare, &draw, 0);
    EXPECT_TRUE(TransformSameBytes(bare, before.get()));
    KxDrawBase::RegenGapsOfElement(bare, &draw, 1);
    EXPECT_EQ(KxDrawBase::IsEqualElement(bare, fresh, nullptr, 0.0), 1);
}

TEST_F(TransformGapsTest, gapsFollowTheSymbolsThatStandOnTheVertices)
{
    struct Case
    {
        const char* name;
        double xScaleParam; ///< p2 of the frame: x scale = p2 / 100, tolerance = x scale x 0.01
        double offset;      ///< of the symbol from the vertex
        double expected;    ///< gap after renewal (0.3 before)
    };
    // At p2 = 100 the x scale is 1 and the tolerance 0.01, so 0.009 is inside and 0.011 outside.
    // At p2 = 1000 the scale is 10 and the tolerance 0.1, which lets in 0.09.
    const Case cases[] = {
        {"on the vertex", 100.0, 0.0, 1.7},
        {"just inside", 100.0, 0.009, 1.7},
        {"beyond the tolerance", 100.0, 0.011, 0.3},
        {"inside a coarser tolerance", 1000.0, 0.09, 1.7},
    };
    for (const Case& c : cases) {
        // The symbol and line of the previous case must go, or the old symbol could still be found
        // near the vertex. Pointers from earlier rounds are no longer valid after this.
        draw.Clear(1);
        const double params[6] = {0, 0, c.xScaleParam, 0, 0, c.xScaleParam};
        draw.SetTransParams(params);
        Add(TransformSymbol(5 + c.offset, 5, 1.7));
        tagDRAWDESC* line = Add(TransformLine(kDrawPolyline, {{0, 0, 0, 0}, {5, 5, 0, 0.3}}));
        TransformRecord text = TransformText(u"A", 0, 0, 1.0, 0.0, 11);
        // The text stands at (0, 0) but its reference point at (5, 5), where the symbol is. Its
        // gap is renewed from there, not from the insertion point.
        Slots(text.get())[9] = 5;
        Slots(text.get())[10] = 5;
        Slots(text.get())[12] = 0.3;
        tagDRAWDESC* label = Add(std::move(text));
        KxDrawBase::RegenGapsOfElement(line, &draw, 0);
        KxDrawBase::RegenGapsOfElement(label, &draw, 0);
        // Without a symbol in reach the old gap of 0.3 stays and is not set to 0. The first vertex
        // has no gap and must not get one.
        EXPECT_EQ(Slots(line)[7], c.expected) << c.name;
        EXPECT_EQ(Slots(line)[3], 0.0) << c.name;
        EXPECT_EQ(Slots(label)[12], c.expected) << c.name;
    }
}

TEST_F(TransformGapsTest, regenGapsReportsProgressAndStopsOnCancel)
{
    Add(TransformSymbol(1, 0, 0.5));
    tagDRAWDESC* first = Add(TransformLine(kDrawPolyline, {{0, 0, 0, 0}, {1, 0, 0, 0.1}}));
    Add(TransformLine(kDrawPolyline, {{0, 1, 0, 0}, {5, 1, 0, 0}})); // no gaps: not visited
    tagDRAWDESC* second = Add(TransformLine(kDrawPolyline, {{1, 0, 0, 0.1}, {2, 0, 0, 0}}));

    KxRecordingFeedback all;
    KxDrawBase::RegenGaps(&draw, &all);
    // Only the two lines that already have gaps count towards the progress, so the steps are 0, 50
    // and 100 although the drawing holds four elements.
    EXPECT_EQ(all.Percents(), (QList<double>{0.0, 50.0, 100.0}));
    EXPECT_EQ(Slots(first)[7], 0.5);
    EXPECT_EQ(Slots(second)[3], 0.5);

    // Both gaps go back to a value other than the symbol size 0.5, so that the cancelled run shows
    // which line it still reached.
    Slots(first)[7] = 0.1;
    Slots(second)[3] = 0.1;
    KxRecordingFeedback cancelled;
    cancelled.StopAtProgress(3);
    KxDrawBase::RegenGaps(&draw, &cancelled);
    // The stop takes effect between the two lines: the first is already renewed and stays so, the
    // second keeps its 0.1. A cancelled run is not rolled back.
    EXPECT_EQ(Slots(first)[7], 0.5);
    EXPECT_EQ(Slots(second)[3], 0.1);
}

TEST_F(TransformGapsTest, regenGapsWithoutSymbolsDoesNothing)
{
    tagDRAWDESC* line = Add(TransformLine(kDrawPolyline, {{0, 0, 0, 0}, {1, 0, 0, 0.1}}));
    KxRecordingFeedback feedback;
    KxDrawBase::RegenGaps(&draw, &feedback);
    // With no symbol in the drawing the run ends before its first progress report, and the
    // existing gap is kept rather than removed.
    EXPECT_TRUE(feedback.Percents().isEmpty());
    EXPECT_EQ(Slots(line)[7], 0.1);
}

// ---- Portable form ------------------------------------------------------------------------------------

namespace
{
/// The name field `index` behind the record of a portable block.
std::u16string TransformField(const tagDRAWDESC* block, int index)
{
    // The name fields start directly behind the record, so the offset is first taken in bytes and
    // then in 16-bit units. A field has 256 units, or 512 bytes.
    const auto* field =
        reinterpret_cast<const char16_t*>(reinterpret_cast<const char*>(block) + KxDrawBase::GetElementSize(block)) +
        256 * index;
    // The fixed length keeps the padding blanks and the terminator in the result, so the
    // comparison covers the whole field and not just the name.
    return std::u16string(field, 256);
}

// Builds the expected field: the name filled up with blanks to 255 units, then a zero as the last
// of 256. An empty name gives 255 blanks.
std::u16string TransformPadded(const std::u16string& name)
{
    std::u16string field = name;
    field.resize(255, u' ');
    field.push_back(u'\0');
    return field;
}

// Looks in the application's shared layers, which outlive a single test. With create 0 it only
// asks, and gives null for an unknown name.
KxLayer* TransformAppLayer(const QString& name, int create)
{
    KxLayers* layers = KxCoreServices::Get().GetLayers();
    const int index = layers->GetLayerIndex(name, create);
    return index >= 0 ? layers->GetLayer(index, 0) : nullptr;
}
} // namespace

TEST(KxDrawBaseTransformPortable, expandSizeByKind)
{
    struct Case
    {
        std::function<TransformRecord()> make;
        std::uint64_t extra;
    };
    // The extra bytes are whole name fields of 512 bytes: two for polylines and symbols, three for
    // areas, one for the other kinds.
    const Case cases[] = {
        {[] {
             return TransformLine(kDrawPolyline, {{0, 0, 0, 0}});
         },
         1024},
        {[] { return TransformSymbol(0, 0, 1); }, 1024},
        {[] { return TransformText(u"A", 0, 0, 1, 0, 11); }, 512},
        {[] {
             return TransformLine(kDrawArea, {{0, 0, 0, 0}});
         },
         1536},
        {[] { return TransformImage(u"a.png"); }, 512},
        {[] { return TransformWMS(u"a|b"); }, 512},
        {[] { return TransformSlope(); }, 512},
    };
    for (const Case& c : cases) {
        TransformRecord e = c.make();
        EXPECT_EQ(KxDrawBase::GetExpandSize(e.get()), KxDrawBase::GetElementSize(e.get()) + c.extra) << e->nType;
    }
}

TEST(KxDrawBaseTransformPortable, polylineRoundTripRecreatesAMissingLayer)
{
    const QString name = QStringLiteral("TRANSFORM_PORTABLE_A");
    // The round trip proves something only if the application does not know this layer yet, so no
    // other test in this program may use the name.
    ASSERT_EQ(TransformAppLayer(name, 0), nullptr);
    // The line's layer belongs to a separate set, so the pointer means nothing to the
    // application's layers and only the name can lead back to a layer.
    KxLayers own(0);
    own.AddLayer(std::make_unique<KxLayer>(name, 0), -1);
    TransformRecord line = TransformLine(kDrawPolyline, {{0, 0, 1, 0.2}, {3, 4, 2, 0}}, {}, u"Zaun");
    line->pLayer = own.GetLayer(own.GetLayerIndex(name, 0), 0);
    line->pNext = line.get(); // links never travel
    ASSERT_NE(line->pLayer, nullptr);

    TransformRecord block(KxDrawBase::ExpandItem(line.get()));
    ASSERT_TRUE(block);
    EXPECT_EQ(block->pNext, nullptr);
    EXPECT_EQ(TransformField(block.get(), 0), TransformPadded(name.toStdU16String()));
    EXPECT_EQ(TransformField(block.get(), 1), TransformPadded(u"")); // no line type: all blanks

    KxRecordingFeedback feedback;
    TransformRecord back(KxDrawBase::ReduceItem(block.get(), nullptr, nullptr, feedback));
    ASSERT_TRUE(back);
    // Asked with create 0, so a layer found now was made by ReduceItem and not by this lookup.
    KxLayer* recreated = TransformAppLayer(name, 0);
    ASSERT_NE(recreated, nullptr);
    EXPECT_EQ(back->pLayer, recreated);
    EXPECT_EQ(back->pResource, nullptr);
    EXPECT_EQ(back->pNext, nullptr);
    // Only the bytes behind the header are compared; the header holds links and the layer pointer,
    // which rightly differ after the trip.
    const std::size_t body = KxDrawBase::GetElementSize(line.get()) - KxDrawDesc::kHeaderSize;
    ASSERT_EQ(KxDrawBase::GetElementSize(back.get()), KxDrawBase::GetElementSize(line.get()));
    EXPECT_EQ(std::memcmp(Slots(back.get()), Slots(line.get()), body), 0);
    EXPECT_TRUE(feedback.Texts().isEmpty());
}

TEST(KxDrawBaseTransformPortable, webMapGoesWithoutItsPassword)
{
    TransformRecord wms = TransformWMS(u"cache.png|http://host/wms?REQUEST=GetMap|anna|geheim");
    wms->pLayer = TransformAppLayer(QStringLiteral("LAYER0"), 1);
    TransformRecord block(KxDrawBase::ExpandItem(wms.get()));
    ASSERT_TRUE(block);
    const auto* bytes = reinterpret_cast<const char16_t*>(block.get());
    // The search runs over the whole block, name fields included, so it would also find remains of
    // the password behind a shortened text. GetExpandSize counts bytes, hence the division by 2.
    const std::u16string all(bytes, KxDrawBase::GetExpandSize(wms.get()) / 2);
    EXPECT_EQ(all.find(u"geheim"), std::u16string::npos);
    // The last part is emptied but its separator stays, so the number of parts is unchanged.
    EXPECT_EQ(std::u16string(KxDrawBase::GetPointersOfElement(block.get(), nullptr)),
              u"cache.png|http://host/wms?REQUEST=GetMap|anna|");
    EXPECT_EQ(TransformField(block.get(), 0), TransformPadded(u"LAYER0"));

    KxRecordingFeedback feedback;
    TransformRecord back(KxDrawBase::ReduceItem(block.get(), nullptr, nullptr, feedback));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->pLayer, wms->pLayer);
    EXPECT_EQ(std::u16string(KxDrawBase::GetPointersOfElement(back.get(), nullptr)),
              u"cache.png|http://host/wms?REQUEST=GetMap|anna|");
}

TEST(KxDrawBaseTransformPortable, imageKeyIsClearedAndReloaded)
{
    TransformRecord image = TransformImage(u"/nowhere/luftbild.png");
    image->pLayer = TransformAppLayer(QStringLiteral("LAYER0"), 1);
    TransformRecord block(KxDrawBase::ExpandItem(image.get()));
    ASSERT_TRUE(block);
    // The key is cleared in the portable block only. The source image keeps its 7, so ExpandItem
    // must work on a copy.
    EXPECT_EQ(KxDrawDesc::ImageKey(block.get()), 0);
    EXPECT_EQ(KxDrawDesc::ImageKey(image.get()), 7);

    KxRecordingFeedback feedback;
    TransformRecord back(KxDrawBase::ReduceItem(block.get(), nullptr, nullptr, feedback));
    ASSERT_TRUE(back);
    // ReduceItem loads the image again and announces it by file name without the folder.
    EXPECT_EQ(feedback.Texts(), QStringList{QStringLiteral("Lade Bild - luftbild.png")});
    EXPECT_EQ(feedback.EndProgressCalls(), 1);
    // A failed load is marked by key -1, yet the element itself is returned with its pixel size
    // intact.
    EXPECT_EQ(KxDrawDesc::ImageKey(back.get()), -1); // the file cannot be loaded
    EXPECT_EQ(Slots(back.get())[2], 0.5);
}

TEST(KxDrawBaseTransformPortable, areaKeepsItsOutlineFlagAndFactors)
{
    TransformRecord area = TransformLine(kDrawArea, {{0, 0, 0, 0}, {1, 0, 0, 0}, {0, 0, 0, 0}});
    area->pLayer = TransformAppLayer(QStringLiteral("LAYER0"), 1);
    TransformRecord block(KxDrawBase::ExpandItem(area.get()));
    ASSERT_TRUE(block);
    EXPECT_EQ(TransformField(block.get(), 1), TransformPadded(u""));
    KxRecordingFeedback feedback;
    TransformRecord back(KxDrawBase::ReduceItem(block.get(), nullptr, nullptr, feedback));
    ASSERT_TRUE(back);
    // Three vertices shift the attributes: the outline flag is in slot 4 * 3 + 1 = 13, the pattern
    // factor in 15 and the pattern angle in 16.
    EXPECT_EQ(*KxDrawDesc::IntSlot(back.get(), 13), 1);
    EXPECT_EQ(Slots(back.get())[15], 2.5);
    EXPECT_EQ(Slots(back.get())[16], 10.0);
    EXPECT_EQ(back->pLayer, area->pLayer);
}

TEST(KxDrawBaseTransformPortable, nullInputs)
{
    KxRecordingFeedback feedback;
    // A null element gives a null result or a size of 0, so callers can pass on a missing element
    // without checking it first.
    EXPECT_EQ(KxDrawBase::ExpandItem(nullptr), nullptr);
    EXPECT_EQ(KxDrawBase::ReduceItem(nullptr, nullptr, nullptr, feedback), nullptr);
    EXPECT_EQ(KxDrawBase::GetExpandSize(nullptr), 0u);
}
