// The values of symbol elements: the symbol text split into name, code and attributes and joined again with only
// the parts present, rotations shown against the world and read back, the symbol record.

#include "elements/KxSymbolElement.h"

#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"

#include <gtest/gtest.h>

namespace kxsymbolelementtest
{
using Parts = KxSymbolElement::TextParts;

/// A record freed with the test.
struct Owned
{
    explicit Owned(tagDRAWDESC* element) : e(element) {}
    ~Owned() { KxDrawBase::FreeElement(e); }
    // Two copies would free the same record twice.
    Owned(const Owned&) = delete;
    Owned& operator=(const Owned&) = delete;
    // Open to the tests because a rebuild may return another record; the new pointer is stored
    // here so that the destructor frees the current one.
    tagDRAWDESC* e;
};

// Only the first two bars separate; everything after the second stays in one piece, so
// "P1|C|a|b|c" leaves "a|b|c". An empty part keeps its place: in "P1||x" the code is empty and "x"
// is still an attribute.
TEST(KxSymbolElementTest, SplitGivesNameCodeAndTheAttributesStillSeparated)
{
    const struct
    {
        const char* text;
        const char* name;
        const char* code;
        const char* attributes;
    } cases[] = {{"P1|C|a|b|c", "P1", "C", "a|b|c"},
                 {"P1", "P1", "", ""},
                 {"P1||x", "P1", "", "x"},
                 {"", "", "", ""},
                 {"|C", "", "C", ""}};
    for (const auto& c : cases) {
        const Parts parts = KxSymbolElement::SplitText(QString::fromLatin1(c.text));
        EXPECT_EQ(parts.name, QLatin1String(c.name)) << c.text;
        EXPECT_EQ(parts.code, QLatin1String(c.code)) << c.text;
        EXPECT_EQ(parts.attributes, QLatin1String(c.attributes)) << c.text;
    }
}

// Empty parts at the end lose their bars, but an empty code keeps its bar when attributes follow.
// "P1||a" written as "P1|a" would be read back with "a" as the code. Blanks around the name are
// dropped.
TEST(KxSymbolElementTest, JoinWritesOnlyThePartsPresent)
{
    const struct
    {
        Parts parts;
        const char* text;
    } cases[] = {{{QStringLiteral(" P1 "), QString(), QString()}, "P1"},
                 {{QStringLiteral("P1"), QStringLiteral("C"), QString()}, "P1|C"},
                 {{QStringLiteral("P1"), QString(), QStringLiteral("a")}, "P1||a"},
                 {{QStringLiteral("P1"), QStringLiteral("C"), QStringLiteral("a|b|c")}, "P1|C|a|b|c"}};
    for (const auto& c : cases)
        EXPECT_EQ(KxSymbolElement::JoinText(c.parts), QLatin1String(c.text)) << c.text;
}

TEST(KxSymbolElementTest, RotationsAreShownAgainstTheWorldWithinOneTurn)
{
    const struct
    {
        double stored;
        double plan;
        // The stored angle less the plan's rotation, brought into one turn: 10 - 30 = -20 gives
        // 340. A value just short of a full turn, such as 359.999995, is shown as 0 and not as
        // 360.
        double shown;
    } shown[] = {
        {10.0, 30.0, 340.0}, {30.0, 30.0, 0.0}, {400.0, 0.0, 40.0}, {-10.0, 0.0, 350.0}, {359.999995, 0.0, 0.0}};
    for (const auto& c : shown)
        EXPECT_NEAR(KxSymbolElement::ShownAngle(c.stored, c.plan), c.shown, 1e-9) << c.stored << " " << c.plan;
    // The way back adds the plan's rotation: 360 + 30 = 390, stored as 30. The next two checks
    // compare exactly, since a full turn and a tiny remainder must both become a true 0.
    EXPECT_NEAR(KxSymbolElement::StoredAngle(360.0, 30.0), 30.0, 1e-9);
    EXPECT_EQ(KxSymbolElement::StoredAngle(360.0, 0.0), 0.0);
    EXPECT_EQ(KxSymbolElement::StoredAngle(0.000004, 0.0), 0.0);
}

// Millimetres become centimetres; the text takes its characters plus the terminator; a build without text keeps
// the stored text.
TEST(KxSymbolElementTest, BuildStoresSizeInCentimetresAndTheText)
{
    KxSymbolElement::Values values;
    values.x = 12.5;
    values.y = -3.0;
    values.z = 101.25;
    values.sizeMm = 2.0;
    values.rotation = 45.0;
    const QString text = QStringLiteral("P1|C|a");
    Owned symbol(KxSymbolElement::Build(nullptr, values, &text));
    ASSERT_NE(symbol.e, nullptr);
    const double* d = KxDrawDesc::Slots(symbol.e);
    EXPECT_EQ(symbol.e->nType, unsigned(kDrawSymbol));
    EXPECT_DOUBLE_EQ(d[3], 0.2);
    EXPECT_EQ(d[4], 45.0);
    // "P1|C|a" has six characters, and the terminator makes seven.
    EXPECT_EQ(symbol.e->nInfo, 7u);
    EXPECT_EQ(KxSymbolElement::TextOf(symbol.e), text);

    values.sizeMm = 5.0;
    // Passing the existing record updates it; the null text means "keep the text", not "clear it".
    // The size goes from 5 mm to 0.5 in the record and comes back as 5 from ValuesOf().
    symbol.e = KxSymbolElement::Build(symbol.e, values, nullptr);
    EXPECT_DOUBLE_EQ(KxDrawDesc::Slots(symbol.e)[3], 0.5);
    EXPECT_EQ(KxSymbolElement::TextOf(symbol.e), text);
    const KxSymbolElement::Values back = KxSymbolElement::ValuesOf(symbol.e);
    EXPECT_DOUBLE_EQ(back.sizeMm, 5.0);
    EXPECT_EQ(back.z, 101.25);
}

} // namespace kxsymbolelementtest
