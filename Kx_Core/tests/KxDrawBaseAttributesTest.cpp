// KxDrawBase element attributes and text decorations: factors and patterns by type, font and decoration,
// symbol name and code, the effective colour, the rectangle alignment of the code byte, image and web-map
// flags; the reference line, circle, frame and underlines of texts.
//
// Expected numbers are hand calculations. The text of the decoration tests is "ABCD" of height 2.5 at
// (10, 20) aligned 11: box width 4 x 0.65 x 2.5 = 6.5, frame 0.45 x 2.5 = 1.125 outside the box, so the
// frame corners are (8.875, 18.875), (17.625, 18.875), (17.625, 23.625), (8.875, 23.625), all exact in
// binary.

#include "KxDataFoldersFixture.h"
#include "drawing/KxDrawBase.h"
#include "geometry/KxPoint.h"
#include "geometry/KxPoint3D.h"
#include "objects/KxDrawFont.h"
#include "objects/KxLayer.h"
#include "platform/KxDC.h"

#include <QFile>
#include <QSize>
#include <QString>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{
// Records come from AllocElement, so they have to go back through FreeElement. This deleter lets
// the smart pointer do that on every way out of a test, including an early return from a failed
// ASSERT.
struct AttrTestFree
{
    void operator()(tagDRAWDESC* e) const { KxDrawBase::FreeElement(e); }
};
using AttrRecord = std::unique_ptr<tagDRAWDESC, AttrTestFree>;

// Allocates room for the vertices and then writes the count separately, because the accessors
// under test find the slots behind the vertices from that count. Coordinates are not filled in, so
// use this only where their values do not matter.
AttrRecord AttrLine(unsigned type, int vertices)
{
    AttrRecord e(KxDrawBase::AllocElement(type, vertices, 0, 0));
    KxDrawBase::SetVertexCount(e.get(), vertices);
    return e;
}

AttrRecord AttrSymbol(const std::u16string& text)
{
    // The slot count includes the terminating zero, except that an empty text gets no slots at
    // all. "BAUM|1234|Eiche" has 15 characters and gives 16.
    const std::int64_t slotCount = text.empty() ? 0 : static_cast<std::int64_t>(text.size()) + 1;
    AttrRecord e(KxDrawBase::AllocElement(kDrawSymbol, slotCount));
    // For a symbol the info word carries the text length. Other types use the same word for the
    // vertex count, the alignment or flags.
    e->nInfo = static_cast<std::uint32_t>(slotCount);
    if (slotCount > 0)
        std::memcpy(KxDrawDesc::TextAt(e.get(), KxDrawDesc::kSymbolSlots), text.c_str(), 2 * (text.size() + 1));
    return e;
}

/// A text record at (10, 20, z 7) of the height, angle and alignment; width factor 1, reference point at
/// the insertion point.
AttrRecord AttrText(const std::u16string& text, double height = 2.5, double angle = 0.0, unsigned align = 11)
{
    // The reference flag is not set here, so GetTextRefLine reports no reference line for this
    // record until AttrSetReference has run.
    AttrRecord e(KxDrawBase::AllocElement(kDrawText, static_cast<std::int64_t>(text.size())));
    double* d = KxDrawDesc::Slots(e.get());
    d[0] = 10.0;
    d[1] = 20.0;
    d[2] = 7.0;
    d[KxDrawDesc::kTextHeight] = height;
    d[KxDrawDesc::kTextAngle] = angle;
    // A width factor of 1 leaves the estimated box at 0.65 heights per character, which the
    // expected numbers rely on.
    d[KxDrawDesc::kTextWidth] = 1.0;
    d[KxDrawDesc::kTextSlant] = 90.0;
    d[KxDrawDesc::kTextRefX] = 10.0;
    d[KxDrawDesc::kTextRefX + 1] = 20.0;
    e->nInfo = align;
    std::memcpy(KxDrawDesc::TextAt(e.get(), KxDrawDesc::kTextSlots), text.c_str(), 2 * (text.size() + 1));
    return e;
}

// Turns a plain text into one with a reference line. The flag slot is what makes GetTextRefLine
// return 1; the point and the gap alone would not do it.
void AttrSetReference(tagDRAWDESC* e, double x, double y, double gap)
{
    double* d = KxDrawDesc::Slots(e);
    d[KxDrawDesc::kTextRefFlag] = 1.0;
    d[KxDrawDesc::kTextRefX] = x;
    d[KxDrawDesc::kTextRefX + 1] = y;
    d[KxDrawDesc::kTextRefGap] = gap;
}

/// A device context whose font is 10 units wide per character and 12 high.
class AttrFixedDC : public kxw::DC
{
public:
    // The extent depends on the number of characters alone, so "ABCD" measures 40 x 12. That
    // differs clearly from the estimate of 0.65 heights per character and from the font file, and
    // a test can tell which source was used.
    QSize GetTextExtent(const QString& text) const override { return QSize(10 * static_cast<int>(text.size()), 12); }
};

// ---- Factors, patterns and flags ------------------------------------------------------------------------

TEST(KxDrawBaseAttributes, lineFactorByType)
{
    // Polylines and areas share the layout up to the line factor: four doubles per vertex, then
    // the factor.
    for (const unsigned type : {unsigned(kDrawPolyline), unsigned(kDrawArea)}) {
        AttrRecord e = AttrLine(type, 3);
        KxDrawBase::SetLineFactor(e.get(), 2.5);
        // Three vertices take slots 0 to 11, so the factor must land in slot 12. Reading the raw
        // slot catches a setter and getter that agree on a wrong place.
        EXPECT_EQ(KxDrawDesc::Slots(e.get())[4 * 3], 2.5) << type;
        EXPECT_EQ(KxDrawBase::GetLineFactor(e.get()), 2.5) << type;
    }
    // A null element is allowed and yields the neutral factor 1, so a caller can multiply by the
    // result without a check.
    EXPECT_EQ(KxDrawBase::GetLineFactor(nullptr), 1.0);
    // A slope keeps its line factor in slot 0, in front of the vertices, and therefore has a
    // getter of its own.
    AttrRecord slope(KxDrawBase::AllocElement(kDrawSlope, 2, 0, 2, 0, 1));
    KxDrawDesc::Slots(slope.get())[0] = 3.0;
    EXPECT_EQ(KxDrawBase::GetSlopeFactor(slope.get()), 3.0);
    EXPECT_EQ(KxDrawBase::GetSlopeFactor(nullptr), 1.0);
    // A text has no line-factor slot: reading gives 1, writing leaves the record as it was.
    AttrRecord text = AttrText(u"A");
    // The snapshot covers the whole record, header included, so a stray write to the info word or
    // the text would show up as well as one to a slot.
    const std::uint64_t size = KxDrawBase::GetElementSize(text.get());
    const std::vector<char> before(reinterpret_cast<char*>(text.get()), reinterpret_cast<char*>(text.get()) + size);
    KxDrawBase::SetLineFactor(text.get(), 9.0);
    KxDrawBase::SetPatternFactor(text.get(), 9.0);
    // The address is made up and must not be dereferenced. The setter has to turn the text away by
    // its type before it stores anything.
    KxDrawBase::SetAreaPattern(text.get(), reinterpret_cast<KxPattern*>(0x1234), 1);
    EXPECT_EQ(std::memcmp(before.data(), text.get(), size), 0);
    EXPECT_EQ(KxDrawBase::GetLineFactor(text.get()), 1.0);
    EXPECT_EQ(KxDrawBase::GetPatternFactor(text.get()), 1.0);
    EXPECT_EQ(KxDrawBase::GetAreaPattern(text.get()), nullptr);
}

// The outline argument has three meanings: -1 keeps the stored flag, 0 clears it, and another
// value sets it. The case with 7 shows that the flag is stored as 1 and not as the number passed.
TEST(KxDrawBaseAttributes, areaPatternKeepsOrSetsTheOutline)
{
    // An invented address is enough here, since the pattern pointer is merely stored and compared.
    auto* pattern = reinterpret_cast<KxPattern*>(0xABCD0);
    struct OutlineCase
    {
        std::int64_t before;
        int outline;
        std::int64_t after;
    };
    for (const OutlineCase c :
         {OutlineCase{1, -1, 1}, OutlineCase{0, -1, 0}, OutlineCase{0, 7, 1}, OutlineCase{1, 0, 0}}) {
        // With four vertices the line factor is slot 16 and the outline flag, an integer, is slot
        // 17. The flag is preset directly so that each case starts from a known state.
        AttrRecord area = AttrLine(kDrawArea, 4);
        *KxDrawDesc::IntSlot(area.get(), 17) = c.before;
        KxDrawBase::SetAreaPattern(area.get(), pattern, c.outline);
        EXPECT_EQ(KxDrawBase::GetAreaPattern(area.get()), pattern) << c.outline;
        EXPECT_EQ(*KxDrawDesc::IntSlot(area.get(), 17), c.after) << c.outline;
        EXPECT_EQ(KxDrawBase::GetBulgeCount(area.get()), 0) << "the arc count behind the area slotCount stays";
    }
}

// Source and target have different vertex counts on purpose. The same property then sits at
// different slots in the two records, and a copy by equal index would write into the target's
// vertices.
TEST(KxDrawBaseAttributes, patternPropertiesCopiedBetweenAreasOnly)
{
    AttrRecord source = AttrLine(kDrawArea, 2);
    KxDrawBase::SetAreaPattern(source.get(), reinterpret_cast<KxPattern*>(0x5550), 1);
    KxDrawBase::SetPatternFactor(source.get(), 4.0);
    // The pattern angle is the fourth slot behind the line factor: 4 x 2 + 4 = 12 in the source,
    // but 4 x 5 + 4 = 24 in the target.
    KxDrawDesc::Slots(source.get())[8 + 4] = 33.0; // pattern angle
    AttrRecord target = AttrLine(kDrawArea, 5);
    KxDrawBase::CopyPatternProperties(target.get(), source.get());
    // Slot 21 is the target's outline flag, 4 x 5 + 1. It travels with the pattern, the factor and
    // the angle.
    EXPECT_EQ(*KxDrawDesc::IntSlot(target.get(), 21), 1);
    EXPECT_EQ(KxDrawBase::GetAreaPattern(target.get()), reinterpret_cast<KxPattern*>(0x5550));
    EXPECT_EQ(KxDrawBase::GetPatternFactor(target.get()), 4.0);
    EXPECT_EQ(KxDrawDesc::Slots(target.get())[20 + 4], 33.0);
    // The polyline has as many vertices as the source, so a copy without a type check would find
    // plausible offsets and write pattern data behind the line factor. The byte comparison shows
    // that nothing is written.
    AttrRecord line = AttrLine(kDrawPolyline, 2);
    const std::vector<char> before(reinterpret_cast<char*>(line.get()),
                                   reinterpret_cast<char*>(line.get()) + KxDrawBase::GetElementSize(line.get()));
    KxDrawBase::CopyPatternProperties(line.get(), source.get());
    EXPECT_EQ(std::memcmp(before.data(), line.get(), before.size()), 0);
}

// One number holds both values: the units digit is the font and the tens are the decoration. Code
// 39 splits into font 9 and decoration 3, and code 40 into font 0 and decoration 4.
TEST(KxDrawBaseAttributes, fontNumberAndDecoration)
{
    struct FontCase
    {
        unsigned code, font;
        int decoration;
    };
    for (const FontCase c : {FontCase{23, 3, 2}, FontCase{4, 4, 0}, FontCase{40, 0, 4}, FontCase{39, 9, 3}}) {
        AttrRecord text = AttrText(u"A");
        KxDrawDesc::SetFontCode(text.get(), c.code);
        // Starting at -1 proves that the decoration is written even when it is 0, as for code 4.
        int decoration = -1;
        EXPECT_EQ(KxDrawBase::GetFontOfText(text.get(), &decoration), c.font) << c.code;
        EXPECT_EQ(decoration, c.decoration) << c.code;
        // The decoration output is optional; a null pointer must not change the font that is
        // returned.
        EXPECT_EQ(KxDrawBase::GetFontOfText(text.get(), nullptr), c.font) << c.code;
    }
}

// The text is split at the bars: the first field is the name, the second the code, and further
// fields belong to neither. Without a bar the whole text is the name and the code is empty.
TEST(KxDrawBaseAttributes, symbolNameAndCode)
{
    struct SymbolCase
    {
        std::u16string text;
        const char16_t* name;
        const char16_t* code;
        // Follows from the name field alone: "|1234" has a code but an empty name, so it counts as
        // unnamed.
        int named;
    };
    const SymbolCase cases[] = {
        {u"BAUM|1234|Eiche", u"BAUM", u"1234", 1},
        {u"|1234", u"", u"1234", 0},
        {u"SCHACHT", u"SCHACHT", u"", 1},
        {u"", u"", u"", 0},
    };
    for (const SymbolCase& c : cases) {
        AttrRecord symbol = AttrSymbol(c.text);
        EXPECT_EQ(KxDrawBase::GetSymbolName(symbol.get()), QString::fromUtf16(c.name));
        EXPECT_EQ(KxDrawBase::GetSymbolCode(symbol.get()), QString::fromUtf16(c.code));
        EXPECT_EQ(KxDrawBase::IsNamedSymbol(symbol.get()), c.named);
    }
    // A text with the same characters is no symbol.
    AttrRecord text = AttrText(u"BAUM|1234");
    // The getters go by the element type, not by the text. A text record stores its characters at
    // another offset, so reading it as a symbol would return unrelated slots.
    EXPECT_TRUE(KxDrawBase::GetSymbolName(text.get()).isEmpty());
    EXPECT_EQ(KxDrawBase::IsNamedSymbol(text.get()), 0);
}

TEST(KxDrawBaseAttributes, itemColorOwnOrLayer)
{
    // The record points to the layer without owning it. The layer is declared first and is
    // therefore destroyed after the record.
    KxLayer layer(QStringLiteral("GEBAEUDE"), 0);
    layer.SetColor(0x00112233u);
    AttrRecord line = AttrLine(kDrawPolyline, 2);
    line->pLayer = &layer;
    line->dwPen = kPenInfo | 0x00ABCDEFu; // a colour without the own-colour bit does not count
    EXPECT_EQ(KxDrawBase::GetItemColor(line.get()), 0x00112233u);
    // With the own-colour bit set, the pen's low 24 bits win over the layer. The weight flag and
    // the bits above the colour are masked off, leaving 0x00ABCDEF.
    line->dwPen = kPenOwnColor | kPenOwnWeight | 0x05000000u | 0x00ABCDEFu;
    EXPECT_EQ(KxDrawBase::GetItemColor(line.get()), 0x00ABCDEFu);
}

// The top byte of a polyline's info word is shared by the rectangle alignment and the HZ code,
// while the vertex count fills the bits below. An alignment is stored as 200 plus its value, so 3
// becomes 203.
TEST(KxDrawBaseAttributes, rectangleAlignmentInTheCodeByte)
{
    AttrRecord line = AttrLine(kDrawPolyline, 5);
    KxDrawBase::SetRectAlign(line.get(), 3);
    EXPECT_EQ(line->nInfo >> 24, 203u);
    EXPECT_EQ(KxDrawBase::GetRectAlign(line.get()), 3);
    // The count lies in the same word, so each write to the code byte has to preserve the lower
    // bits.
    EXPECT_EQ(KxDrawBase::GetVertexCount(line.get()), 5);
    // The largest alignment that can be stored: 200 + 55 = 255 fills the byte.
    KxDrawBase::SetRectAlign(line.get(), 55);
    EXPECT_EQ(KxDrawBase::GetRectAlign(line.get()), 55);
    // 56 would not fit the byte: refused, the code stays.
    KxDrawBase::SetRectAlign(line.get(), 56);
    // A negative value is refused too. Stored as 200 - 1 = 199 it would leave the range that marks
    // an alignment.
    KxDrawBase::SetRectAlign(line.get(), -1);
    EXPECT_EQ(KxDrawBase::GetRectAlign(line.get()), 55);
    EXPECT_EQ(KxDrawBase::GetVertexCount(line.get()), 5);
    // The HZ code is stored plus one, so 5 becomes 6. It replaces the alignment in the shared
    // byte, and GetRectAlign then answers 0.
    KxDrawBase::SetHZCode(line.get(), 5);
    EXPECT_EQ(line->nInfo >> 24, 6u);
    EXPECT_EQ(KxDrawBase::GetRectAlign(line.get()), 0);
}

// Images and web maps use the same two low bits of the info word with different meanings. For
// images bit 0 is fixed and bit 1 transparent; for web maps bit 0 is persistent and bit 1 the axis
// order. Each getter therefore has to check the type first.
TEST(KxDrawBaseAttributes, imageAndWebMapFlags)
{
    AttrRecord image(KxDrawBase::AllocElement(kDrawImage, 4));
    AttrRecord wms(KxDrawBase::AllocElement(kDrawWMS, 4));
    // A nonzero argument just sets the bit: passing 5 gives 2, not 5 or some shifted value.
    KxDrawBase::SetImageTransparent(image.get(), 5);
    EXPECT_EQ(image->nInfo, 2u);
    KxDrawBase::SetImageFixed(image.get(), 1);
    EXPECT_EQ(image->nInfo, 3u);
    EXPECT_EQ(KxDrawBase::IsImageFixed(image.get()), 1);
    EXPECT_EQ(KxDrawBase::IsImageTransparent(image.get()), 1);
    // Clearing one flag must leave the other alone: 3 becomes 2, not 0.
    KxDrawBase::SetImageFixed(image.get(), 0);
    EXPECT_EQ(image->nInfo, 2u);
    KxDrawBase::SetWMSAxisXY(wms.get(), 1);
    EXPECT_EQ(KxDrawBase::IsWMSAxisXY(wms.get()), 1);
    EXPECT_EQ(KxDrawBase::IsImageTransparent(wms.get()), 0) << "bit 1 of a web map is its axis order";
    KxDrawBase::SetWMSPersistent(wms.get(), 1);
    EXPECT_EQ(KxDrawBase::IsPersistentWMSImage(wms.get()), 1);
    KxDrawBase::SetWMSAxisXY(wms.get(), 0);
    // The axis bit is gone and the persistent bit remains, so the word is 1.
    EXPECT_EQ(wms->nInfo, 1u);
    // The info word of a polyline holds its vertex count: the image setters leave it alone.
    AttrRecord line = AttrLine(kDrawPolyline, 4);
    // Four vertices are chosen because both low bits of 4 are clear. Setting bit 0 would turn the
    // count into 5, bit 1 into 6, and both into 7.
    KxDrawBase::SetImageTransparent(line.get(), 1);
    KxDrawBase::SetImageFixed(line.get(), 1);
    KxDrawBase::SetWMSAxisXY(line.get(), 1);
    KxDrawBase::SetWMSPersistent(line.get(), 1);
    EXPECT_EQ(KxDrawBase::GetVertexCount(line.get()), 4);
}

// ---- Text decorations -------------------------------------------------------------------------------------

void AttrExpectPoints(const std::vector<KxPoint3D>& points, const std::vector<std::array<double, 2>>& expected,
                      const char* what)
{
    // A fatal assertion leaves this helper, not the calling test. It keeps the loop from indexing
    // past a list that is too short.
    ASSERT_EQ(points.size(), expected.size()) << what;
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(points[i].x, expected[i][0], 1e-12) << what << " " << i;
        EXPECT_NEAR(points[i].y, expected[i][1], 1e-12) << what << " " << i;
        // Decorations take the z of the text's insertion point, which AttrText sets to 7.
        EXPECT_EQ(points[i].z, 7.0) << what << " " << i;
    }
}

TEST(KxDrawBaseAttributes, frameCircleAndUnderlinesOfAText)
{
    AttrRecord text = AttrText(u"ABCD");
    std::vector<KxPoint3D> frame;
    ASSERT_EQ(KxDrawBase::GetTextFrameLine(text.get(), 1.0, frame, nullptr, nullptr), 1);
    AttrExpectPoints(frame, {{8.875, 18.875}, {17.625, 18.875}, {17.625, 23.625}, {8.875, 23.625}}, "frame");
    KxPoint centre;
    // The circle passes through the frame corners: the frame is 8.75 x 4.75, so the radius is the
    // hypotenuse of 4.375 and 2.375, about 4.978. Its centre is the middle of the frame.
    EXPECT_NEAR(KxDrawBase::GetTextCircleLine(text.get(), 1.0, &centre, nullptr, nullptr), std::hypot(4.375, 2.375),
                1e-12);
    EXPECT_NEAR(centre.x, 13.25, 1e-12);
    EXPECT_NEAR(centre.y, 21.25, 1e-12);
    std::vector<KxPoint3D> single;
    // The underline lies 0.15 heights below the base line, 20 - 0.375 = 19.625, and spans the box
    // without the frame margin.
    ASSERT_EQ(KxDrawBase::GetTextUnderLine(text.get(), 1, 1.0, single, nullptr, nullptr), 1);
    AttrExpectPoints(single, {{10, 19.625}, {16.5, 19.625}}, "underline");
    std::vector<KxPoint3D> twice;
    // The second line lies another 0.375 lower, at 19.25. Each line adds its own pair of points,
    // so the list is not one connected polyline.
    ASSERT_EQ(KxDrawBase::GetTextUnderLine(text.get(), 2, 1.0, twice, nullptr, nullptr), 1);
    AttrExpectPoints(twice, {{10, 19.625}, {16.5, 19.625}, {10, 19.25}, {16.5, 19.25}}, "double underline");
    // Appended behind points already in the list, the second line still follows the text's own first line.
    std::vector<KxPoint3D> behind{KxPoint3D(0.0, 0.0, 7.0)};
    ASSERT_EQ(KxDrawBase::GetTextUnderLine(text.get(), 2, 1.0, behind, nullptr, nullptr), 1);
    AttrExpectPoints(behind, {{0, 0}, {10, 19.625}, {16.5, 19.625}, {10, 19.25}, {16.5, 19.25}}, "appended");
    // Not a text: nothing appended.
    AttrRecord line = AttrLine(kDrawPolyline, 2);
    EXPECT_EQ(KxDrawBase::GetTextFrameLine(line.get(), 1.0, frame, nullptr, nullptr), 0);
    // The four points from the first frame call are still there, so the refused call neither adds
    // to the list nor clears it.
    EXPECT_EQ(frame.size(), 4u);
}

TEST(KxDrawBaseAttributes, textBoxByAlignmentLinesDeviceAndCachedOutline)
{
    // Start and end of the single underline tell where the base line of the first line lies.
    struct BoxCase
    {
        const char* name;
        std::u16string text;
        // The tens digit is the vertical position (1 base line, 2 middle, 3 top) and the units
        // digit the horizontal one (1 left, 2 centre, 3 right, 0 decimal point).
        unsigned align;
        double angle;
        // Device units per plan unit. Zero means that no scale is known, and the width then comes
        // from the ratio of the extent's width to its height.
        double viewScale;
        bool device;
        double x0, y0, x1, y1;
    };
    const double w4 = 6.5; // four characters estimated
    // Each y contains the underline's offset of 0.375. At 90 degrees that offset points to +x,
    // giving 10.375. In the decimal case the share before the point is 2/5 of 9.125 = 3.65, so the
    // line runs from 6.35 to 15.475. Without a scale the device width is 40 / 12 x 2.5 x 1.6 =
    // 13.333.
    const BoxCase cases[] = {
        {"centre of the middle", u"ABCD", 22, 0, 1, false, 10 - w4 / 2, 20 - 1.25 - 0.375, 10 + w4 / 2, 18.375},
        {"top right", u"ABCD", 33, 0, 1, false, 10 - w4, 20 - 2.5 - 0.375, 10, 20 - 2.875},
        {"turned by 90 degrees", u"ABCD", 11, 90, 1, false, 10.375, 20, 10.375, 26.5},
        {"widest of two lines", u"AB\r\nCDEF", 11, 0, 1, false, 10, 19.625, 16.5, 19.625},
        // Decimal point: 5 characters, 2 before the ".", the width grows by 0.4 h: 8.125 + 1 = 9.125.
        {"decimal point", u"12.34", 10, 0, 1, false, 10 - 2.0 / 5.0 * 9.125, 19.625, 10 - 3.65 + 9.125, 19.625},
        {"code 10 without a point is 13", u"ABCD", 10, 0, 1, false, 10 - w4, 19.625, 10, 19.625},
        // Device: 40 units at 4 units per plan unit; without a view scale 40 / 12 x h x 1.6.
        {"device context", u"ABCD", 11, 0, 4, true, 10, 19.625, 20, 19.625},
        {"device context without scale", u"ABCD", 11, 0, 0, true, 10, 19.625, 10 + 40.0 / 12.0 * 4.0, 19.625},
    };
    const AttrFixedDC dc;
    for (const BoxCase& c : cases) {
        AttrRecord text = AttrText(c.text, 2.5, c.angle, c.align);
        std::vector<KxPoint3D> points;
        // The device context is passed for the device cases alone; with null the width falls back
        // to the estimate of 0.65 heights per character.
        ASSERT_EQ(KxDrawBase::GetTextUnderLine(text.get(), 1, c.viewScale, points, c.device ? &dc : nullptr, nullptr),
                  1);
        ASSERT_EQ(points.size(), 2u);
        EXPECT_NEAR(points[0].x, c.x0, 1e-7) << c.name;
        EXPECT_NEAR(points[0].y, c.y0, 1e-7) << c.name;
        EXPECT_NEAR(points[1].x, c.x1, 1e-7) << c.name;
        EXPECT_NEAR(points[1].y, c.y1, 1e-7) << c.name;
    }
    // A second line deepens the block by 1.6 h: only the lower frame corners move.
    AttrRecord two = AttrText(u"ABCD\nEF");
    // 1.6 x 2.5 = 4, so the lower edge moves from 18.875 to 14.875. The shorter second line "EF"
    // does not affect the width.
    std::vector<KxPoint3D> frame;
    KxDrawBase::GetTextFrameLine(two.get(), 1.0, frame, nullptr, nullptr);
    AttrExpectPoints(frame, {{8.875, 14.875}, {17.625, 14.875}, {17.625, 23.625}, {8.875, 23.625}}, "two lines");
    // A computed outline is the box, whatever the alignment says.
    AttrRecord cached = AttrText(u"ABCD", 2.5, 0, 33);
    double* d = KxDrawDesc::Slots(cached.get());
    // Six x values followed by six y values. The first four points are the corners; the last two
    // run along the lower edge.
    const double xs[6] = {0, 4, 4, 0, 0, 4};
    const double ys[6] = {0, 0, 2, 2, 0, 0};
    std::memcpy(d + KxDrawDesc::kTextOutline, xs, sizeof(xs));
    std::memcpy(d + KxDrawDesc::kTextOutline + 6, ys, sizeof(ys));
    std::vector<KxPoint3D> outline;
    // The device context is passed although the outline is cached, to show that the cache comes
    // first. The frame is the 4 x 2 box widened by 1.125 on each side, and neither the insertion
    // point nor alignment 33 enters.
    KxDrawBase::GetTextFrameLine(cached.get(), 1.0, outline, &dc, nullptr);
    AttrExpectPoints(outline, {{-1.125, -1.125}, {5.125, -1.125}, {5.125, 3.125}, {-1.125, 3.125}}, "cached");
}

TEST(KxDrawBaseAttributes, referenceLineFromTheNearestFramePoint)
{
    struct RefCase
    {
        const char* name;
        // The gap is in plan units and is judged in device units, gap x view scale. 0.5 x 4 = 2
        // leaves the end in place; 0.5 x 6 = 3 pulls it back by half the gap, from y 10 to 10.25.
        double refX, refY, gap, viewScale;
        bool cornersOnly;
        double textX, textY, endX, endY;
    };
    const RefCase cases[] = {
        {"below the middle of the base line", 13.25, 10, 0, 1, false, 13.25, 18.875, 13.25, 10},
        {"corners only: F0 and F1 equally near", 13.25, 10, 0, 1, true, 8.875, 18.875, 13.25, 10},
        {"corners only: F1 nearer", 13.5, 10, 0, 1, true, 17.625, 18.875, 13.5, 10},
        {"right of the text", 30, 21.25, 0, 1, false, 17.625, 21.25, 30, 21.25},
        {"upper left corner", 0, 30, 0, 1, false, 8.875, 23.625, 0, 30},
        // Gap 0.5: 2 device units at view scale 4 leave the line; 3 at view scale 6 shorten it by 0.25.
        {"gap of 2 device units", 13.25, 10, 0.5, 4, false, 13.25, 18.875, 13.25, 10},
        {"gap of 3 device units", 13.25, 10, 0.5, 6, false, 13.25, 18.875, 13.25, 10.25},
    };
    for (const RefCase& c : cases) {
        AttrRecord text = AttrText(u"ABCD");
        AttrSetReference(text.get(), c.refX, c.refY, c.gap);
        double tx = 0, ty = 0, rx = 0, ry = 0;
        ASSERT_EQ(
            KxDrawBase::GetTextRefLine(text.get(), c.viewScale, &tx, &ty, &rx, &ry, nullptr, nullptr, c.cornersOnly), 1)
            << c.name;
        EXPECT_NEAR(tx, c.textX, 1e-12) << c.name;
        EXPECT_NEAR(ty, c.textY, 1e-12) << c.name;
        EXPECT_NEAR(rx, c.endX, 1e-12) << c.name;
        EXPECT_NEAR(ry, c.endY, 1e-12) << c.name;
    }
    AttrRecord plain = AttrText(u"ABCD");
    // The -1 values show that the outputs stay untouched when the text has no reference point.
    double tx = -1, ty = -1, rx = -1, ry = -1;
    EXPECT_EQ(KxDrawBase::GetTextRefLine(plain.get(), 1.0, &tx, &ty, &rx, &ry, nullptr, nullptr, false), 0);
    EXPECT_EQ(tx, -1.0);
}
/// Vector font 1 with three glyphs of advance 0.8 ("A"), 0.6 ("B") and 0.5 (blank) text heights.
class KxDrawBaseAttributesFont : public KxDataFoldersFixture
{
protected:
    void SetUp() override
    {
        // The base class has to run first, because the font file is written below the folder path
        // used in the next line.
        KxDataFoldersFixture::SetUp();
        QFile file(dat + QStringLiteral("SCRIP1.DAT"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("! test font\r\n");
        // One line per glyph: the advance in six characters, 31 blanks, then the character itself
        // at offset 37. The column positions matter, so keep the widths when adding glyphs. The
        // file is closed when SetUp ends, before the test body opens the font.
        for (const auto& [advance, code] :
             {std::pair{"   0.5", ' '}, std::pair{"   0.8", 'A'}, std::pair{"   0.6", 'B'}})
            file.write(QByteArray(advance) + QByteArray(31, ' ') + code + "\r\n");
    }
};

TEST_F(KxDrawBaseAttributesFont, textBoxFromTheDrawingFont)
{
    KxDrawFont font(1);
    // Checks the setup before the real test: 0.8 + 0.6 = 1.4. If the font were not found, the
    // later width would fail without showing why.
    ASSERT_NEAR(font.GetTextLen(QStringLiteral("AB")), 1.4, 1e-12) << "the fixture font is not found";
    // Widest line "ABA" = 2.2 heights; the device context, when given, measures instead.
    AttrRecord text = AttrText(u"AB\nABA", 2.5, 0.0, 11);
    std::vector<KxPoint3D> points;
    ASSERT_EQ(KxDrawBase::GetTextUnderLine(text.get(), 1, 1.0, points, nullptr, &font), 1);
    ASSERT_EQ(points.size(), 2u);
    EXPECT_NEAR(points[1].x - points[0].x, 2.2 * 2.5, 1e-12);
    const AttrFixedDC dc;
    // The call appends, so without clearing the list, points 0 and 1 would still be those of the
    // font measurement.
    points.clear();
    // Three characters of 10 units at 2 units per plan unit give 15, where the font would give
    // 5.5. The device context therefore takes precedence over the font.
    KxDrawBase::GetTextUnderLine(text.get(), 1, 2.0, points, &dc, &font);
    EXPECT_NEAR(points[1].x - points[0].x, 30.0 / 2.0, 1e-12);
}
} // namespace
