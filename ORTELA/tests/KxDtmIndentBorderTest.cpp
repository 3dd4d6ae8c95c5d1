// Moving the outer border of a real project's model inwards across one triangle: one undo step takes every changed
// line back (the border the hull got first included), redo makes it again, and the table keeps its invariants.

#include "KxDtmGridProject.h"

#include <gtest/gtest.h>

namespace kxdtmindentbordertest
{
TEST(KxDtmIndentBorder, OneUndoStepTakesTheIndentBackAndRedoMakesItAgain)
{
    kxdtmgridproject::DtmGridProject p;
    ASSERT_TRUE(p.dtm && p.dtm->IsValid());
    p.project.LockView(0);
    const std::vector<std::int64_t> before = p.State();
    const int bordered = p.dtm->HasBorder();
    // A hull side whose triangle's other two sides are inner lines.
    std::int64_t count = 0;
    const std::int64_t* table = p.Base().GetLineTable(&count);
    auto inner = [&](std::int64_t a, std::int64_t b) {
        const std::int64_t line = p.Base().GetLineIndex(a, b);
        return line && table[5 * (line - 1) + 2] != 0 && table[5 * (line - 1) + 3] != 0;
    };
    std::int64_t row = -1;
    for (std::int64_t r = 0; r < count && row < 0; ++r) {
        const std::int64_t* line = table + 5 * r;
        const std::int64_t third = line[2] ? line[2] : line[3];
        if ((line[2] == 0 || line[3] == 0) && inner(line[0], third) && inner(line[1], third)) row = r;
    }
    ASSERT_GE(row, 0);
    ASSERT_EQ(p.dtm->IndentBorderLine(row, 1), 1);
    EXPECT_TRUE(p.dtm->HasBorder());
    EXPECT_EQ(p.dtm->IsInvisibleLine(row), 1) << "the side is outside now";
    const std::vector<std::int64_t> after = p.State();
    EXPECT_TRUE(p.Defects().isEmpty()) << p.Defects().join(u'\n').toStdString();
    p.project.Undo();
    EXPECT_EQ(p.State(), before);
    EXPECT_EQ(p.dtm->HasBorder(), bordered);
    p.project.Redo();
    EXPECT_EQ(p.State(), after);
    EXPECT_EQ(p.dtm->IndentBorderLine(p.Row(5, 6), 1), 0) << "an inner line is no border side";
}
} // namespace kxdtmindentbordertest
