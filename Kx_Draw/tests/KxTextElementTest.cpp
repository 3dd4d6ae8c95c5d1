// The values of text elements: the anchor checks, clamping of slant and stretch, the editor's lines, the background
// colour and the text record.

#include "elements/KxTextElement.h"

#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"

#include <gtest/gtest.h>

namespace kxtextelementtest
{
/// A record freed with the test.
struct Owned
{
    explicit Owned(tagDRAWDESC* element) : e(element) {}
    // Frees whatever e points to when the test ends, also after a failed ASSERT, so a test that
    // rebuilds the record has to put the new pointer back into e.
    ~Owned() { KxDrawBase::FreeElement(e); }
    // A copy would hold the same pointer and free the record a second time.
    Owned(const Owned&) = delete;
    Owned& operator=(const Owned&) = delete;
    tagDRAWDESC* e;
};

TEST(KxTextElementTest, AnchorsOfTheNineBoxesAndTheDecimalAnchorForOneLineNumbers)
{
    // The tens digit of an anchor is the vertical place, the units digit the horizontal one.
    // Anchor 10 fails with its own fault: "1234" has no decimal point, "12.34\n5" and "12\n.34"
    // have two lines. The units digit 0 is a plain bad anchor with other tens, as 20 shows.
    const struct
    {
        int anchor;
        const char* text;
        unsigned fault;
    } cases[] = {
        {11, "ABC", 0},
        {13, "ABC", 0},
        {22, "ABC", 0},
        {33, "A\nB", 0},
        {10, "12.34", 0},
        {10, "1234", KxTextElement::kSpecialAnchor},
        {10, "12.34\n5", KxTextElement::kSpecialAnchor},
        {10, "12\n.34", KxTextElement::kSpecialAnchor},
        {14, "ABC", KxTextElement::kBadAnchor},
        {34, "ABC", KxTextElement::kBadAnchor},
        {20, "ABC", KxTextElement::kBadAnchor},
        {0, "ABC", KxTextElement::kBadAnchor},
        {41, "ABC", KxTextElement::kBadAnchor},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KxTextElement::CheckAnchor(c.anchor, QString::fromLatin1(c.text)), c.fault) << c.anchor << c.text;
    // Default values carry no text, which is enough for Check to refuse them.
    KxTextElement::Values empty;
    EXPECT_EQ(KxTextElement::Check(empty), KxTextElement::kEmptyText);
}

TEST(KxTextElementTest, SlantAndStretchAreClamped)
{
    // Each value runs through both clamps, slant to 60..120 and stretch to 0.2..5: 90 is kept as a
    // slant but cut to 5 as a stretch, 1.5 the other way round.
    const struct
    {
        double value;
        double slant;
        double stretch;
    } cases[] = {{130.0, 120.0, 5.0}, {0.1, 60.0, 0.2}, {90.0, 90.0, 5.0}, {1.5, 60.0, 1.5}};
    for (const auto& c : cases) {
        EXPECT_EQ(KxTextElement::ClampSlant(c.value), c.slant) << c.value;
        EXPECT_EQ(KxTextElement::ClampStretch(c.value), c.stretch) << c.value;
    }
}

TEST(KxTextElementTest, EditorLinesLoseTheirTrailingLineEnds)
{
    // The line end between A and B stays, as a single \n; both at the end go.
    EXPECT_EQ(KxTextElement::TextOfLines(QStringLiteral("A\r\nB\r\n\r\n")), QStringLiteral("A\nB"));
    EXPECT_EQ(KxTextElement::TextOfLines(QStringLiteral("A")), QStringLiteral("A"));
}

// The record: height in centimetres, clamped slant and stretch, the anchor, font + 10 x decoration, the background
// colour of the layers for mode 2, corners not computed, the text.
TEST(KxTextElementTest, BuildWritesTheTextRecord)
{
    KxTextElement::Values values;
    values.x = 10.0;
    values.y = 20.0;
    values.heightMm = 2.0;
    values.rotation = 15.0;
    values.slant = 130.0;
    values.stretch = 0.1;
    values.anchor = 22;
    values.font = 3;
    values.decoration = 2;
    values.backColour = 0x123456;
    values.backMode = KxTextElement::kLayersBackground;
    values.text = QStringLiteral("Haus 1");
    // With nullptr a new record is built; the last argument is the layers' background colour.
    Owned text(KxTextElement::Build(nullptr, values, 0xABCDEF));
    ASSERT_NE(text.e, nullptr);
    const double* d = KxDrawDesc::Slots(text.e);
    EXPECT_DOUBLE_EQ(d[KxDrawDesc::kTextHeight], 0.2);
    EXPECT_EQ(d[KxDrawDesc::kTextSlant], 120.0);
    // This slot holds the stretch, 0.1 raised to 0.2; that it equals the height of 2 mm in
    // centimetres is chance.
    EXPECT_EQ(d[KxDrawDesc::kTextWidth], 0.2);
    EXPECT_EQ(d[KxDrawDesc::kTextBackColor], double(0xABCDEF));
    EXPECT_EQ(d[KxDrawDesc::kTextOutline], KxDrawDesc::kNotComputed);
    EXPECT_EQ(text.e->nInfo, 22u);
    // Starts at -1 so that a decoration left unwritten would show.
    int decoration = -1;
    EXPECT_EQ(KxDrawBase::GetFontOfText(text.e, &decoration), 3u);
    EXPECT_EQ(decoration, 2);
    const KxTextElement::Values back = KxTextElement::ValuesOf(text.e);
    EXPECT_EQ(back.text, values.text);
    EXPECT_EQ(back.backMode, KxTextElement::kLayersBackground);

    values.backMode = KxTextElement::kFillColour;
    // The same record is rebuilt in mode kFillColour: now backColour 0x123456 is stored and the
    // layers' colour ignored.
    text.e = KxTextElement::Build(text.e, values, 0xABCDEF);
    EXPECT_EQ(KxDrawDesc::Slots(text.e)[KxDrawDesc::kTextBackColor], double(0x123456));
}
} // namespace kxtextelementtest
