// The set-up block: its cell counts by network kind, the standard-error cells (micrometres of the text's absolute
// value, negative for control by attributes, 0 fixed), and the positions the engine reads: the kinds' on flags and
// the reduction cell of the spatial block.

#include "wizard/KxSetupBlock.h"
#include "network/KxNetwork.h"

#include <bit>
#include <gtest/gtest.h>

namespace kxsetupblocktest
{
// The fixed part is 22 cells for a vertical block, 49 for a spatial and 13 for a plan one, plus
// one cell per point and per control point: 5 + 2 + 22 = 29, 5 + 3 + 2 + 49 = 59, 4 + 1 + 13 = 18.
// An unknown kind gives 0.
TEST(KxSetupBlockTest, CellCountsByKind)
{
    const struct
    {
        unsigned kind;
        std::size_t n, h, v, cells;
    } cases[] = {{KxNetwork::kVertical, 5, 0, 2, 29},
                 {KxNetwork::kSpatial, 5, 3, 2, 59},
                 {KxNetwork::kPlan, 4, 1, 0, 18},
                 {0, 5, 0, 0, 0},
                 {4, 5, 0, 0, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(KxSetupBlock::Size(c.kind, c.n, c.h, c.v), c.cells) << c.kind;
}

TEST(KxSetupBlockTest, StandardErrorCells)
{
    // The text is multiplied by 1000 and rounded: 12.3456 becomes 12346, while 0.0004 falls to 0.
    // A minus sign in the text is dropped; only the attributes flag makes a cell negative, so -3.5
    // with attributes gives -3500. Empty text counts as 0.
    const struct
    {
        const char* text;
        bool attributes;
        std::int64_t cell;
    } cases[] = {{"20.0", false, 20000},    {"-20", false, 20000}, {"0", false, 0},       {"0.0004", false, 0},
                 {"12.3456", false, 12346}, {"40", true, -40000},  {"-3.5", true, -3500}, {"", false, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(KxSetupBlock::SigmaCell(QString::fromLatin1(c.text), c.attributes), c.cell) << c.text;
}

TEST(KxSetupBlockTest, TheSpatialBlockCarriesHeaderTicksAndNoOrthometricReduction)
{
    KxSetupChoice c;
    c.kind = KxNetwork::kSpatial;
    c.points = {10, 11, 12, 13, 14};
    c.planControls = {10, 11, 12};
    c.heightControls = {13, 14};
    c.sigmaX = QStringLiteral("3");
    c.sigmaY = QStringLiteral("4");
    c.sigmaZ = QStringLiteral("5");
    c.heightByAttributes = true;
    c.reduction = 1;
    c.on[3] = c.on[9] = true;
    const std::vector<std::int64_t> b = KxSetupBlock::Build(c);
    ASSERT_EQ(b.size(), 59u);
    // The points come first without a count of their own, while each control list is preceded by
    // its count and followed by its standard errors. Only the height error is negative, since only
    // the heights go by attributes.
    const std::vector<std::int64_t> header = {10, 11, 12, 13, 14, 3, 10, 11, 12, 3000, 4000, 2, 13, 14, -5000, 1};
    EXPECT_EQ(std::vector<std::int64_t>(b.begin(), b.begin() + 16), header);
    // Each offset is the previous one plus the cells of that group: 16, 21, 25, 31, 38, 44 and 51.
    // The last group's 8 cells end at 59, the size of the block.
    const std::size_t d = 16, r = d + 5, l = r + 4, h = l + 6, o = h + 7, v = o + 6, bl = v + 7;
    EXPECT_EQ(bl + 8, b.size());
    EXPECT_EQ(b[d], -1) << "distances ticked";
    EXPECT_EQ(b[r], 0);
    EXPECT_EQ(b[l], 0);
    EXPECT_EQ(b[h], 0);
    // The cell holds the bit pattern of a double, not a converted integer, so it has to be read
    // back with bit_cast.
    EXPECT_EQ(std::bit_cast<double>(b[o]), -1.0) << "no orthometric reduction in a spatial network";
    EXPECT_EQ(b[v], 0);
    EXPECT_EQ(b[bl], -1) << "baselines ticked";
}

TEST(KxSetupBlockTest, TheVerticalBlockCarriesTheNodeOptionAndTheReduction)
{
    KxSetupChoice c;
    c.kind = KxNetwork::kVertical;
    c.points = {1, 2, 3};
    c.heightControls = {1};
    c.nodes = 1;
    c.reduction = 1;
    c.on[6] = true;
    c.orthoMode = 2.0;
    c.orthoValue = 7;
    c.orthoParams = {0.1, 0.2, 0.3, 0.4};
    const std::vector<std::int64_t> b = KxSetupBlock::Build(c);
    ASSERT_EQ(b.size(), 3u + 1 + 22);
    EXPECT_EQ(b[4], 1);
    EXPECT_EQ(b[5], 40000) << "the default height standard error";
    EXPECT_EQ(b[6], 1) << "node option";
    EXPECT_EQ(b[7], -1) << "levelled height differences ticked";
    EXPECT_EQ(b[13], 0) << "other height differences not";
    // Seven header cells, then 6 for the levelled and 7 for the other height differences, put the
    // reduction at cell 20. Its six doubles fill the block up to 26.
    const std::size_t o = 7 + 6 + 7;
    const double expected[6] = {2.0, 7.0, 0.1, 0.2, 0.3, 0.4};
    for (std::size_t k = 0; k < 6; ++k)
        EXPECT_EQ(std::bit_cast<double>(b[o + k]), expected[k]) << k;
}
} // namespace kxsetupblocktest
