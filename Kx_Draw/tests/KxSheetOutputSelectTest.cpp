// Selecting a sheet of the program's drawing document through the sheet output: after a drawing of several sheets
// the caller selects the first of them by the count it took before; an index outside the document changes nothing.

#include "api/ui/KxSheetOutput.h"

#include "KxSheetOutputFrame.h"

#include "document/KxDrawDoc.h"
#include "sheet/KxDrawSheet.h"

#include <gtest/gtest.h>

namespace kxsheetoutputselecttest
{
constexpr double kParams[8] = {0.0, 0.0, 0.2, 0.0, 0.0, 0.2, 21.0, 29.7};

TEST(KxSheetOutputSelectTest, WithoutADrawingDocumentThereAreNoSheetsToSelect)
{
    EXPECT_EQ(KxSheetOutput::SheetCount(), 0);
    KxSheetOutput::SelectSheet(0); // nothing to select: no fault
}

TEST(KxSheetOutputSelectTest, TheFirstOfTheNewSheetsBecomesTheSelectedAndCurrentOne)
{
    KxSheetOutputFrame frame;
    ASSERT_TRUE(frame.Open());
    KxDrawApp& app = frame.app;
    auto drawSheet = [](const char* name) {
        auto* sheet = dynamic_cast<KxDrawSheet*>(KxSheetOutput::StartSheet(kParams, 1, 1, QString::fromLatin1(name)));
        if (!sheet) return static_cast<KxDrawSheet*>(nullptr);
        sheet->SetOldPen(38);
        sheet->AddToLine(1.0, 1.0, 0);
        sheet->AddToLine(5.0, 1.0, 1);
        KxSheetOutput::EndSheet();
        return sheet;
    };
    ASSERT_NE(drawSheet("Before"), nullptr);
    KxDrawDoc* doc = app.GetDrawDoc(0);
    ASSERT_NE(doc, nullptr);
    const int first = KxSheetOutput::SheetCount();
    EXPECT_EQ(first, doc->GetSheetCount(-1));
    KxDrawSheet* plot = drawSheet("Plot");
    ASSERT_NE(plot, nullptr);
    ASSERT_NE(drawSheet("Legend"), nullptr);
    EXPECT_EQ(KxSheetOutput::SheetCount(), first + 2);
    EXPECT_EQ(doc->GetSheetIndex(), first + 1) << "the last sheet drawn is current";

    KxSheetOutput::SelectSheet(first);
    EXPECT_EQ(doc->GetSheetIndex(), doc->GetSheetIndex(plot)) << "the first new sheet is current";
    EXPECT_EQ(doc->GetSheetIndex(), first);
    EXPECT_EQ(doc->CountSelectedSheets(), 1) << "and the only one selected";

    for (const int outside : {-1, first + 2, 99}) {
        KxSheetOutput::SelectSheet(outside);
        EXPECT_EQ(doc->GetSheetIndex(), first) << outside;
    }
}
} // namespace kxsheetoutputselecttest
