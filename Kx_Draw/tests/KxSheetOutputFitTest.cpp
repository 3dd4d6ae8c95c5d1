// Fitting a sheet of the upper libraries to its drawing: a drawing that sticks out of the paper or fills less than
// 0.9 of it makes the paper its box, without asking and without an undo step; a drawing that
// fills the paper leaves it alone.

#include "api/ui/KxSheetOutput.h"

#include "KxSheetOutputFrame.h"

#include "sheet/KxDrawSheet.h"

#include <gtest/gtest.h>

namespace kxsheetoutputfittest
{
TEST(KxSheetOutputFitTest, ASheetTakesTheSizeOfItsDrawingWhenItDoesNotFit)
{
    KxSheetOutputFrame frame;
    ASSERT_TRUE(frame.Open());
    const struct
    {
        double right; // the line from (1, 1) to (right, 28)
        bool fitted;
    } cases[] = {{60, true}, {8, true}, {20.5, false}};
    for (const auto& c : cases) {
        const double params[8] = {0, 0, 1, 0, 0, 1, 21, 29.7};
        auto* sheet = dynamic_cast<KxDrawSheet*>(KxSheetOutput::StartSheet(params, 1, 3, QStringLiteral("Fit")));
        ASSERT_NE(sheet, nullptr);
        sheet->SetOldPen(38);
        sheet->AddToLine(1, 1, 0);
        sheet->AddToLine(c.right, 28, 1);
        sheet->Close();
        KxSheetOutput::FitSheet(*sheet);
        double width = 0, height = 0;
        sheet->GetSize(&width, &height);
        EXPECT_NEAR(width, c.fitted ? c.right - 1 : 21, 1e-3) << c.right;
        EXPECT_NEAR(height, c.fitted ? 27 : 29.7, 1e-3) << c.right;
        EXPECT_EQ(sheet->GetUndoEventCount(), 0) << c.right;
        KxSheetOutput::EndSheet();
    }
}
} // namespace kxsheetoutputfittest
