// The height corrections that a computation of an upper library applies through the project's face: added to the
// points that have a height, taken away with apply 0, one undo record that undo and redo replay, and a list with an
// index outside the project refused as a whole.

#include "KxCoorEditTestSupport.h"

#include "api/KxProject.h"

#include <gtest/gtest.h>

namespace
{
/// The fixture's 20 points and a 21st point (index 20) with a position only.
void FillHeightCorrectionProject(KxCoorBase& base)
{
    kxcooredittest::FillProject(base);
    base.GetPointArray()->AddPoint(kxcooredittest::MakeItem(QStringLiteral("P"), 900.0, 1900.0, 0.0, 3).get(), -1,
                                   nullptr, 1);
    base.LockView(0);
}

double CorrectedHeightOf(KxCoorBase& base, std::int64_t index)
{
    double x = 0.0, y = 0.0, z = 0.0;
    base.GetPointArray()->GetPoint(index, &x, &y, &z);
    return z;
}
} // namespace

TEST(KxCoorHeightCorrectionTest, AddsOrTakesAwayTheCorrectionsWherePointsHaveHeights)
{
    // The fixture's point i has the height 100 + i.
    const std::int64_t points[] = {2, 5, 20};
    const double corrections[] = {0.125, -1.5, 3.0};
    struct Case
    {
        int apply;
        double expected2;
        double expected5;
    } const cases[] = {{1, 102.125, 103.5}, {0, 101.875, 106.5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.apply);
        KxCoorBase base;
        FillHeightCorrectionProject(base);
        KxProject& project = base;
        ASSERT_EQ(project.CorrectZvalues(points, corrections, 3, c.apply, 0), 1);
        EXPECT_DOUBLE_EQ(CorrectedHeightOf(base, 2), c.expected2);
        EXPECT_DOUBLE_EQ(CorrectedHeightOf(base, 5), c.expected5);
        EXPECT_EQ(base.GetPointArray()->GetValidity(20) & KxPointArray::kHeight, 0u);
        EXPECT_DOUBLE_EQ(CorrectedHeightOf(base, 20), 0.0);
        EXPECT_DOUBLE_EQ(CorrectedHeightOf(base, 3), 103.0);
    }
}

TEST(KxCoorHeightCorrectionTest, OneUndoRecordThatUndoAndRedoReplay)
{
    KxCoorBase base;
    FillHeightCorrectionProject(base);
    const kxcooredittest::Snapshot before = kxcooredittest::Take(base);
    const std::int64_t points[] = {0, 7};
    const double corrections[] = {-0.25, 0.75};
    ASSERT_EQ(static_cast<KxProject&>(base).CorrectZvalues(points, corrections, 2, 1, 1), 1);
    const kxcooredittest::Snapshot after = kxcooredittest::Take(base);
    EXPECT_DOUBLE_EQ(CorrectedHeightOf(base, 0), 99.75);
    EXPECT_DOUBLE_EQ(CorrectedHeightOf(base, 7), 107.75);
    ASSERT_EQ(base.CanUndo(), 1);
    base.Undo();
    EXPECT_EQ(kxcooredittest::Take(base), before) << kxcooredittest::Diff(kxcooredittest::Take(base), before);
    EXPECT_EQ(base.CanUndo(), 0);
    base.Redo();
    EXPECT_EQ(kxcooredittest::Take(base), after) << kxcooredittest::Diff(kxcooredittest::Take(base), after);
}

TEST(KxCoorHeightCorrectionTest, RefusesAnEmptyListOrAnIndexThatIsNoPoint)
{
    KxCoorBase base;
    FillHeightCorrectionProject(base);
    const kxcooredittest::Snapshot before = kxcooredittest::Take(base);
    const std::int64_t outside[] = {1, 21};
    const std::int64_t negative[] = {-1, 1};
    const double corrections[] = {1.0, 1.0};
    KxProject& project = base;
    EXPECT_EQ(project.CorrectZvalues(outside, corrections, 2, 1, 1), 0);
    EXPECT_EQ(project.CorrectZvalues(negative, corrections, 2, 1, 1), 0);
    EXPECT_EQ(project.CorrectZvalues(outside, corrections, 0, 1, 1), 0);
    EXPECT_EQ(project.CorrectZvalues(nullptr, corrections, 2, 1, 1), 0);
    EXPECT_EQ(kxcooredittest::Take(base), before);
    EXPECT_EQ(base.CanUndo(), 0);
}
