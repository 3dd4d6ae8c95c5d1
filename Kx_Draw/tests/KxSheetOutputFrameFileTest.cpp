// The frames of the upper libraries' sheets: a frame file's parameters read back as numbers (none from a file that
// cannot be read), its frame built on a frame sheet around a diagram, the comment a sheet carries, the elements
// of a rectangle deleted, and a sheet's paper made its drawing's extent.

#include "api/ui/KxSheetOutput.h"

#include "KxSheetOutputFrame.h"

#include "drawing/KxDrawDesc.h"
#include "plangen/KxFrameFile.h"
#include "sheet/KxDrawSheet.h"
#include "sheet/KxParams.h"
#include "utilities/KxFeedback.h"

#include <gtest/gtest.h>
#include <vector>

namespace kxsheetoutputframefiletest
{
int Elements(const KxDrawBase& sheet)
{
    int count = 0;
    for (const tagDRAWDESC* e = sheet.GetElements(); e; e = e->pNext)
        ++count;
    return count;
}

/// A frame file of a fixed 20 x 15 cm inner size with a stamp line.
QString WriteFrameFile(const QString& folder)
{
    KxParams params(KxParams::kPlanFrame);
    params.InitParameters(0, 0);
    params.SetValue(20, -20.0);
    params.SetValue(21, -15.0);
    KxDrawSheet stamp(21.0, 29.7, nullptr, kSheetPlanFrame, QStringLiteral("Stempel"));
    const double identity[8] = {0, 0, 1, 0, 0, 1, 21, 29.7};
    stamp.Start(identity, 0, 0, 1);
    stamp.SetLayer(QStringLiteral("STEMPEL"), 0);
    stamp.SetOldPen(38);
    stamp.AddToLine(-5, 0, 0);
    stamp.AddToLine(0, 2, 1);
    stamp.Close();
    const QString path = folder + QStringLiteral("/fixed.frm");
    KxSilentFeedback feedback;
    return KxFrameFile::Write(path, stamp, params, QStringLiteral("test"), feedback) == KxFrameFile::kFailed
               ? QString()
               : path;
}

TEST(KxSheetOutputFrameFileTest, AFrameFileFramesADiagramOnAFrameSheet)
{
    KxSheetOutputFrame frame;
    ASSERT_TRUE(frame.Open());
    const QString path = WriteFrameFile(frame.temp.path());
    ASSERT_FALSE(path.isEmpty());
    std::vector<double> values;
    ASSERT_EQ(KxSheetOutput::LoadFrameParams(path, values), 1);
    ASSERT_GE(values.size(), 22u);
    EXPECT_DOUBLE_EQ(values[20], -20) << "R21";
    EXPECT_DOUBLE_EQ(values[21], -15) << "R22";
    std::vector<double> none;
    EXPECT_EQ(KxSheetOutput::LoadFrameParams(frame.temp.path() + QStringLiteral("/missing.frm"), none), 0);
    EXPECT_TRUE(none.empty());

    // A diagram at 1 : 100 and its frame sheet.
    const double plan[8] = {1000, 2000, 1, 0, 0, 1, 20, 15};
    KxDrawBase* diagram = KxSheetOutput::StartSheet(plan, 1, 3, QStringLiteral("Vector A"));
    ASSERT_NE(diagram, nullptr);
    diagram->SetOldPen(38);
    diagram->AddToLine(1000, 2000, 0);
    diagram->AddToLine(1020, 2015, 1);
    diagram->Close();
    KxSheetOutput::EndSheet();
    KxSheetOutput::SetComment(*diagram, QStringLiteral("|||Baugrube|Vector A|Scale|1|0"));
    EXPECT_EQ(dynamic_cast<KxDrawSheet*>(diagram)->GetComment(), QStringLiteral("|||Baugrube|Vector A|Scale|1|0"));
    const double identity[8] = {0, 0, 1, 0, 0, 1, 20, 15};
    KxDrawBase* frameSheet = KxSheetOutput::StartSheet(identity, 1, 4, QStringLiteral("Frame Vector A"));
    ASSERT_NE(frameSheet, nullptr);
    const double rect[4] = {0, 0, 20, 15};
    ASSERT_EQ(KxSheetOutput::PrepareFrame(*frameSheet, *diagram, QStringLiteral("Vector A"), path, values, rect, 1), 1);
    const int framed = Elements(*frameSheet);
    EXPECT_GT(framed, 0) << "the frame's lines";

    // Two lines of which one has a corner inside the rectangle.
    frameSheet->SetOldPen(38);
    frameSheet->AddToLine(100, 100, 0);
    frameSheet->AddToLine(101, 101, 1);
    frameSheet->AddToLine(200, 200, 0);
    frameSheet->AddToLine(201, 201, 1);
    frameSheet->Close();
    EXPECT_EQ(Elements(*frameSheet), framed + 2);
    const double area[4] = {99, 99, 100.5, 100.5};
    KxSheetOutput::DeleteElementsIn(*frameSheet, area);
    EXPECT_EQ(Elements(*frameSheet), framed + 1);
    KxSheetOutput::EndSheet();
}

TEST(KxSheetOutputFrameFileTest, ASheetTakesItsDrawingsExtent)
{
    KxSheetOutputFrame frame;
    ASSERT_TRUE(frame.Open());
    const double identity[8] = {0, 0, 1, 0, 0, 1, 21, 29.7};
    auto* sheet = dynamic_cast<KxDrawSheet*>(KxSheetOutput::StartSheet(identity, 1, 4, QStringLiteral("Frame")));
    ASSERT_NE(sheet, nullptr);
    sheet->SetOldPen(38);
    sheet->AddToLine(2, 3, 0);
    sheet->AddToLine(12, 9, 1);
    sheet->Close();
    KxSheetOutput::FitToDrawing(*sheet);
    double width = 0, height = 0;
    sheet->GetSize(&width, &height);
    EXPECT_NEAR(width, 10, 1e-3);
    EXPECT_NEAR(height, 6, 1e-3);
    KxSheetOutput::EndSheet();
}
} // namespace kxsheetoutputframefiletest
