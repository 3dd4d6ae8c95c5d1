// The sheets the upper libraries draw into the program's drawing document: the first one opens the plan window,
// each sheet drawn joins the document as its current sheet; without a drawing application there is no sheet.

#include "api/ui/KxSheetOutput.h"

#include "KxSheetOutputFrame.h"

#include "document/KxDrawDoc.h"
#include "sheet/KxDrawSheet.h"

#include <gtest/gtest.h>

namespace kxsheetoutputtest
{
constexpr double kParams[8] = {0.0, 0.0, 0.2, 0.0, 0.0, 0.2, 21.0, 29.7};

TEST(KxSheetOutputTest, NoSheetWithoutADrawingApplication)
{
    EXPECT_EQ(KxSheetOutput::StartSheet(kParams, 1, 1, QStringLiteral("SR")), nullptr);
    KxSheetOutput::EndSheet(); // nothing to end: no fault
}

TEST(KxSheetOutputTest, ASheetWithElementsJoinsTheDocumentAsItsCurrentSheet)
{
    KxSheetOutputFrame frame;
    ASSERT_TRUE(frame.Open());
    KxDrawApp& app = frame.app;
    ASSERT_EQ(app.GetDrawDoc(0), nullptr);
    ASSERT_NE(KxSheetOutput::StartSheet(kParams, 1, 1, QStringLiteral("First")), nullptr)
        << "the plan window opened with its document";
    KxDrawDoc* doc = app.GetDrawDoc(0);
    ASSERT_NE(doc, nullptr);
    KxSheetOutput::EndSheet();

    for (const char* name : {"SR 1", "SR 2"}) {
        auto* sheet = dynamic_cast<KxDrawSheet*>(KxSheetOutput::StartSheet(kParams, 1, 1, QString::fromLatin1(name)));
        ASSERT_NE(sheet, nullptr);
        sheet->SetOldPen(38);
        sheet->AddToLine(1.0, 1.0, 0);
        sheet->AddToLine(5.0, 1.0, 1);
        KxSheetOutput::EndSheet();
        const int index = doc->GetSheetIndex(sheet);
        ASSERT_GE(index, 0) << name;
        EXPECT_EQ(index, doc->GetSheetCount(-1) - 1) << "appended";
        EXPECT_EQ(doc->GetSheetIndex(), index) << "the new sheet is the current one";
    }
}
} // namespace kxsheetoutputtest
