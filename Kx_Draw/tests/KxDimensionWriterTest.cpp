// KxDimensionWriter: the labels a task appends to a sheet land behind its last element in one undo step, the sheet's
// edit lock as it was; the question about a large step reaches the task's feedback, and a refused step writes nothing
// and leaves the labels to the task.

#include "measure/KxDimensionWriter.h"

#include "KxDrawSheetTestSupport.h"
#include "sheet/KxDrawSheet.h"
#include "sheet/KxDrawUndo.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

#include <vector>

namespace kxdimensionwritertest
{
class KxDimensionWriterTest : public ::testing::Test
{
protected:
    void SetUp() override { kxsheettest::Fill(sheet, {1.0, 2.0}); }

    KxDrawSheet sheet{60.0, 40.0, nullptr, kSheetSitePlan, QStringLiteral("Plan")};
    std::vector<tagDRAWDESC*> labels{kxsheettest::Symbol(3.0), kxsheettest::Symbol(4.0)};
};

TEST_F(KxDimensionWriterTest, AppendedLabelsFollowTheLastElementInOneStepAndTheLockStays)
{
    sheet.LockEdit(1);
    KxRecordingFeedback feedback;
    ASSERT_TRUE(KxDimensionWriter::Append(sheet, labels, feedback));
    EXPECT_TRUE(feedback.Questions().isEmpty());
    EXPECT_TRUE(labels.empty()) << "the sheet owns the labels";
    EXPECT_EQ(sheet.IsLocked(), 1);
    EXPECT_EQ(kxsheettest::ListXs(sheet), (std::vector<double>{1.0, 2.0, 3.0, 4.0}));
    sheet.LockEdit(0);
    ASSERT_TRUE(kxsheettest::UndoStep(sheet));
    EXPECT_EQ(kxsheettest::ListXs(sheet), (std::vector<double>{1.0, 2.0}));
}

TEST_F(KxDimensionWriterTest, ARefusedStepWritesNothingAndLeavesTheLabelsToTheCaller)
{
    KxDrawUndo* undo = sheet.GetUndo(1);
    ASSERT_NE(undo, nullptr);
    KxRecordingFeedback feedback;
    undo->SetGroupSize(1);
    feedback.AnswerNext(2); // the question about the large undo step is cancelled
    EXPECT_FALSE(KxDimensionWriter::Append(sheet, labels, feedback));
    ASSERT_EQ(feedback.Questions().size(), 1u) << "the question reaches the task's feedback";
    EXPECT_EQ(kxsheettest::ListXs(sheet), (std::vector<double>{1.0, 2.0}));
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(KxDrawDesc::Slots(labels[1])[0], 4.0);
    KxDimensionWriter::Free(labels);
}
} // namespace kxdimensionwritertest
