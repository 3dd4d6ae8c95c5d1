// Tests of the drawing document: the sheet list, building sheets and pages, the current sheet and the views.

#include "document/KxDrawDoc.h"

#include "sheet/KxDrawSheet.h"

#include <gtest/gtest.h>

namespace
{
const double kDrawDocTestParams[8] = {0.0, 0.0, 0.2, 0.0, 0.0, 0.2, 42.0, 29.7};

/// Starts a sheet, draws one line into it and ends it.
KxDrawSheet* AddFilledSheet(KxDrawDoc& doc, unsigned type, const QString& name)
{
    KxDrawSheet* sheet = doc.StartSheet(kDrawDocTestParams, 1, type, name, -1);
    sheet->SetOldPen(38);
    sheet->AddToLine(1.0, 1.0, 0);
    sheet->AddToLine(5.0, 1.0, 1);
    doc.EndSheet();
    return sheet;
}
} // namespace

TEST(KxDrawDocTest, EmptyListHasIndexZeroAndNoSheet)
{
    KxDrawDoc doc;
    EXPECT_EQ(doc.GetSheetCount(-1), 0);
    EXPECT_EQ(doc.GetSheetIndex(), 0);
    EXPECT_EQ(doc.GetSheet(-1), nullptr);
    EXPECT_EQ(doc.GetSheet(0), nullptr);
}

TEST(KxDrawDocTest, StartedSheetsAreAppendedAndBecomeCurrent)
{
    KxDrawDoc doc;
    KxDrawSheet* first = AddFilledSheet(doc, kSheetDrawing, QStringLiteral("A"));
    KxDrawSheet* second = AddFilledSheet(doc, kSheetCrossSection, QStringLiteral("B"));
    ASSERT_EQ(doc.GetSheetCount(-1), 2);
    EXPECT_EQ(doc.GetSheet(0), first);
    EXPECT_EQ(doc.GetSheet(1), second);
    EXPECT_EQ(doc.GetSheetIndex(), 1);
    EXPECT_EQ(doc.GetSheetCount(kSheetCrossSection), 1);
}
