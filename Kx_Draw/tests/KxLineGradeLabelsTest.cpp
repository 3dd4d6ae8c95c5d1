// KxLineGradeLabels: a segment rising 1 m over 50 m reads 2.00000 % 1 mm left of its middle with its slope symbol on
// the right turned by the segment direction + 180 degrees; a level one reads "1 : unendlich" with the symbol turned
// by 90; a two-vertex line shows its total only when the segment has no label; height differences in mm; dY / dX.

#include "measure/KxLineGradeLabels.h"

#include "KxDrawRegisterResources.h"
#include "app/KxCoreServices.h"
#include "document/KxDrawDoc.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "elements/KxSymbolElement.h"
#include "elements/KxTextElement.h"
#include "objects/KxSymbols.h"
#include "sheet/KxDrawSheet.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace kxlinegradelabelstest
{
using G = KxLineGradeLabels;
// For plan positions in centimetres; angles are compared with a coarser 1e-6.
constexpr double kTol = 1e-9;

// Each test builds labels for one line on a 1 : 500 sheet, then reads the text and symbol elements
// back out of built. Plan coordinates are centimetres and heights metres, so 10 plan units with a
// height change of 1.0 are 50 m and 1 m: 2 %.
class KxLineGradeLabelsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KxDrawRegisterResources();
        // 1 : 500: one plan centimetre is five metres.
        const double params[8] = {1000.0, 2000.0, 100.0 / 500, 0.0, 0.0, 100.0 / 500, 100.0, 50.0};
        sheet = doc.StartSheet(params, 0, kSheetSitePlan, QStringLiteral("A"), -1);
        sheet->AddToLine(0.1, 0.1, 0);
        sheet->AddToLine(0.2, 0.1, 1);
        doc.EndSheet();
        frame.base = sheet;
        frame.scale = sheet->GetScale();
    }
    // Runs before the members are destroyed, so the elements are released while doc and its sheet
    // still exist.
    void TearDown() override { Free(); }
    void Free()
    {
        for (tagDRAWDESC* e : built)
            KxDrawBase::FreeElement(e);
        built.clear();
    }
    // The third number of each point goes to z, the height; x and y are plan centimetres.
    static std::vector<tagPOLYVERTEX> Vertices(std::initializer_list<std::array<double, 3>> points)
    {
        std::vector<tagPOLYVERTEX> list;
        for (const auto& p : points) {
            tagPOLYVERTEX v;
            v.x = p[0], v.y = p[1], v.z = p[2];
            list.push_back(v);
        }
        return list;
    }
    void Build(const G::Options& options, const std::vector<tagPOLYVERTEX>& vertices)
    {
        // A test may build several times; without this, Texts() and Symbols() would mix in
        // elements of the previous call, and clearing alone would leak them.
        Free();
        G(frame, options).Build(vertices, 0, KxDimensionLabel::Style(), built);
    }
    // Keeps the order of built, so tests can check the sequence of the labels as well as their
    // texts.
    std::vector<KxTextElement::Values> Texts() const
    {
        std::vector<KxTextElement::Values> texts;
        for (const tagDRAWDESC* e : built)
            if (e->nType == kDrawText) texts.push_back(KxTextElement::ValuesOf(e));
        return texts;
    }
    std::vector<KxSymbolElement::Values> Symbols() const
    {
        std::vector<KxSymbolElement::Values> symbols;
        for (const tagDRAWDESC* e : built)
            if (e->nType == kDrawSymbol) symbols.push_back(KxSymbolElement::ValuesOf(e));
        return symbols;
    }
    // Options are otherwise at their defaults. The symbol is looked up on the sheet, so this needs
    // SetUp to have run.
    G::Options WithSymbol() const
    {
        G::Options options;
        options.symbol = sheet->GetSymbols()->GetSymbol(QStringLiteral("1"), 0);
        return options;
    }

    KxDrawDoc doc{KxCoreServices::Get()};
    // Comes from doc.StartSheet; the fixture only uses it and doesn't delete it.
    KxDrawSheet* sheet = nullptr;
    G::Frame frame;
    // The fixture owns these elements and releases them in Free().
    std::vector<tagDRAWDESC*> built;
};

TEST_F(KxLineGradeLabelsTest, RisingSegmentReadsItsPercentageWithTheSymbolOnTheRight)
{
    G::Options options = WithSymbol();
    ASSERT_NE(options.symbol, nullptr);
    Build(options, Vertices({{0, 0, 100.0}, {10, 0, 101.0}}));
    ASSERT_EQ(Texts().size(), 1u) << "the single segment carries the value, no total";
    // A copy, because Texts() returns a temporary vector and a reference to its element would
    // dangle after this statement.
    const KxTextElement::Values t = Texts()[0];
    EXPECT_EQ(t.text, QStringLiteral("2.00000 %"));
    EXPECT_NEAR(t.x, 5.0, kTol);
    // 1 mm is 0.1 plan centimetres; the segment runs east, so left of it is positive y.
    EXPECT_NEAR(t.y, 0.1, kTol);
    EXPECT_EQ(t.anchor, KxDimensionLabel::kBottomCentre);
    ASSERT_EQ(Symbols().size(), 1u);
    const KxSymbolElement::Values s = Symbols()[0];
    EXPECT_NEAR(s.x, 5.0, kTol);
    EXPECT_NEAR(s.y, -0.1, kTol) << "half the symbol size right of the segment";
    // The segment's direction is 0 degrees, plus the half turn for a slope that isn't level.
    EXPECT_NEAR(s.rotation, 180.0, 1e-6);
}

TEST_F(KxLineGradeLabelsTest, LevelSegmentIsUnendlichInRatioFormWithTheSymbolAcross)
{
    G::Options options = WithSymbol();
    options.gradeUnit = 2;
    // 50 m north without a height change: 1 : n has no finite n, so a word replaces the number.
    Build(options, Vertices({{0, 0, 5.0}, {0, 10, 5.0}}));
    ASSERT_EQ(Texts().size(), 1u);
    EXPECT_EQ(Texts()[0].text, QStringLiteral("1 : unendlich"));
    ASSERT_EQ(Symbols().size(), 1u);
    // Direction 90 plus a quarter turn; the half turn of a sloping segment would give 270.
    EXPECT_NEAR(Symbols()[0].rotation, 90.0 + 90.0, 1e-6) << "the segment runs north";
}

TEST_F(KxLineGradeLabelsTest, TotalOfATwoVertexLineOnlyWithoutSegmentLabels)
{
    G::Options options;
    // With the segment label off, the total is the only text left, and it takes the place the
    // segment label would have.
    options.eachSegment = 0;
    Build(options, Vertices({{0, 0, 100.0}, {10, 0, 99.0}}));
    ASSERT_EQ(Texts().size(), 1u);
    // 1 m down over 50 m; the sign follows the vertex order.
    EXPECT_EQ(Texts()[0].text, QStringLiteral("-2.00000 %"));
    EXPECT_NEAR(Texts()[0].x, 5.0, kTol);
    EXPECT_NEAR(Texts()[0].y, 0.1, kTol);
    // Three vertices: the segments and the total over both.
    options.eachSegment = 1;
    options.decimals = 1;
    Build(options, Vertices({{0, 0, 100.0}, {10, 0, 101.0}, {20, 0, 101.0}}));
    std::vector<QString> texts;
    for (const auto& t : Texts())
        texts.push_back(t.text);
    // Segment labels in line order, then the total: 1 m over 50 m, 0 m over 50 m, and 1 m over the
    // whole 100 m.
    EXPECT_EQ(texts, (std::vector<QString>{"2.0 %", "0.0 %", "1.0 %"}));
}

TEST_F(KxLineGradeLabelsTest, HeightDifferencesAndWorldGradients)
{
    G::Options options;
    options.interpretation = 2;
    options.heightUnit = 3;
    options.decimals = 0;
    // 0.125 m is 125 mm, and 10.125 is exact in binary, so no rounding can disturb the text at
    // zero decimals.
    Build(options, Vertices({{0, 0, 10.0}, {10, 0, 10.125}}));
    ASSERT_EQ(Texts().size(), 1u);
    EXPECT_EQ(Texts()[0].text, QStringLiteral("125 mm"));
    options.interpretation = 1;
    options.decimals = 2;
    options.gradeUnit = 1;
    // dY / dX of the world coordinates: 5 m over 50 m.
    Build(options, Vertices({{0, 0, 0}, {10, 1, 0}}));
    ASSERT_EQ(Texts().size(), 1u);
    // 5 / 50 is 0.1, or 100 per mille. Both heights are 0, so a gradient taken from z would read
    // 0.00 instead.
    EXPECT_EQ(Texts()[0].text, QStringLiteral("100.00 ‰"));
}
} // namespace kxlinegradelabelstest
