// Viewports of a plan sheet: inserting one takes its border out of the element list, deleting one gives the
// border back selected; both are undone and redone through the sheet's undo memory, which owns a viewport
// while it is out of the sheet.

#include "drawing/KxDrawBase.h"
#include "drawing/KxPeephole.h"
#include "objects/KxLayers.h"
#include "sheet/KxDrawSheet.h"
#include "sheet/KxDrawUndo.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
class KxDrawSheetResourcesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        frame.SetLayers(&layers);
        child.SetLayers(&layers);
        double params[8] = {0.0, 0.0, 0.1, 0.0, 0.0, 0.1, 84.0, 59.4};
        frame.Start(params, 0, 1, 1);
        child.Start(params, 0, 1, 1);
        frame.SetLayer(QStringLiteral("RAHMEN"), 0);
        // Three lines: the middle one becomes a border.
        for (int i = 0; i < 3; ++i) {
            const double x = 10.0 * i;
            frame.AddToLine(x, 0.0, 0);
            frame.AddToLine(x + 5.0, 0.0, 1);
            frame.AddToLine(x + 5.0, 5.0, 1);
            frame.AddToLine(x, 5.0, 1);
            frame.AddToLine(x, 0.0, 1);
            frame.Close();
        }
        first = frame.GetElements();
        border = first->pNext;
        last = border->pNext;
    }

    std::vector<tagDRAWDESC*> Elements() const
    {
        std::vector<tagDRAWDESC*> list;
        for (tagDRAWDESC* e = frame.GetElements(); e; e = e->pNext)
            list.push_back(e);
        return list;
    }

    KxLayers layers{0};
    KxDrawSheet frame{84.0, 59.4, nullptr, kSheetPlanFrame, QStringLiteral("Rahmen")};
    KxDrawSheet child{84.0, 59.4, nullptr, kSheetSitePlan, QStringLiteral("Lageplan")};
    tagDRAWDESC* first = nullptr;
    tagDRAWDESC* border = nullptr;
    tagDRAWDESC* last = nullptr;
};
} // namespace

// Inserting takes the border out of the list; undo gives it back at its place and the undo record holds the
// viewport; redo inserts the same viewport again with the same border.
TEST_F(KxDrawSheetResourcesTest, InsertWithUndoAndRedo)
{
    auto* peephole = new KxPeephole(&frame, &child);
    EXPECT_EQ(frame.InsertPeephole(peephole, border, -1, frame.GetUndo(1)), 0);
    EXPECT_EQ(Elements(), (std::vector<tagDRAWDESC*>{first, last}));
    ASSERT_EQ(frame.GetPeepholeCount(), 1);
    EXPECT_EQ(peephole->GetBorder(0), border);
    EXPECT_EQ(frame.GetUndoEventCount(), 1);

    double x = 0.0, y = 0.0;
    frame.EditUndo(&x, &y);
    EXPECT_EQ(frame.GetPeepholeCount(), 0);
    EXPECT_EQ(Elements(), (std::vector<tagDRAWDESC*>{first, border, last}));
    EXPECT_EQ(peephole->GetBorder(0), nullptr);

    frame.EditRedo(&x, &y);
    ASSERT_EQ(frame.GetPeepholeCount(), 1);
    EXPECT_EQ(frame.GetPeephole(0), peephole);
    EXPECT_EQ(peephole->GetBorder(0), border);
    EXPECT_EQ(Elements(), (std::vector<tagDRAWDESC*>{first, last}));
}

// A viewport deleted with undo memory and then undone is inserted again at its old index with its old border;
// the border comes back behind the given element.
TEST_F(KxDrawSheetResourcesTest, DeleteWithUndoRestoresIndexAndBorder)
{
    auto* other = new KxPeephole(&frame, &child);
    auto* peephole = new KxPeephole(&frame, &child);
    EXPECT_EQ(frame.InsertPeephole(other, last, -1, nullptr), 0);
    EXPECT_EQ(frame.InsertPeephole(peephole, border, 0, nullptr), 0);
    ASSERT_EQ(frame.GetPeephole(1), other);

    EXPECT_EQ(frame.DeletePeephole(0, first, frame.GetUndo(1)), peephole);
    EXPECT_EQ(Elements(), (std::vector<tagDRAWDESC*>{first, border}));
    ASSERT_EQ(frame.GetPeepholeCount(), 1);

    double x = 0.0, y = 0.0;
    frame.EditUndo(&x, &y);
    ASSERT_EQ(frame.GetPeepholeCount(), 2);
    EXPECT_EQ(frame.GetPeephole(0), peephole);
    EXPECT_EQ(peephole->GetBorder(0), border);
    EXPECT_EQ(Elements(), (std::vector<tagDRAWDESC*>{first}));

    frame.EditRedo(&x, &y);
    EXPECT_EQ(frame.GetPeepholeCount(), 1);
    EXPECT_EQ(Elements(), (std::vector<tagDRAWDESC*>{first, border}));
    // The record holds the deleted viewport now and frees it with the sheet.
}

// A border given from outside the list is taken as it is; indices outside the list delete nothing.
TEST_F(KxDrawSheetResourcesTest, OutsideBorderAndIndicesOutOfRange)
{
    tagDRAWDESC* loose = KxDrawBase::CopyElement(border, 0);
    auto* peephole = new KxPeephole(&frame, &child);
    EXPECT_EQ(frame.InsertPeephole(peephole, loose, 5, nullptr), 0);
    EXPECT_EQ(Elements(), (std::vector<tagDRAWDESC*>{first, border, last}));
    EXPECT_EQ(frame.DeletePeephole(1, nullptr, nullptr), nullptr);
    EXPECT_EQ(frame.DeletePeephole(-1, nullptr, nullptr), nullptr);
    frame.RemovePeephole(3);
    EXPECT_EQ(frame.GetPeepholeCount(), 1);
    frame.RemovePeephole(0);
    EXPECT_EQ(frame.GetPeepholeCount(), 0);
}
