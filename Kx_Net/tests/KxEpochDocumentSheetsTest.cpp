// The epoch diagrams in the program's drawing document: the single-point vector diagram with the frame file that the
// program proposes adds its diagram sheet, which carries the comment of the frame's placeholders, and its frame
// sheet, on which the frame is built around the diagram.

#include "KxDrawRegisterResources.h"
#include "KxEpochDiagramFixture.h"
#include "KxTestEnv.h"
#include "deformation/KxEpochVectorDiagrams.h"
#include "deformation/ui/KxEpochDocumentSheets.h"
#include "document/KxDrawDoc.h"
#include "project/ui/KxDrawApp.h"
#include "sheet/KxDrawSheet.h"
#include "tests/KxSheetOutputFrame.h"

#include <gtest/gtest.h>

namespace kxepochdocumentsheetstest
{
TEST(KxEpochDocumentSheets, TheDiagramAndItsFrameJoinTheDrawingDocument)
{
    KxDrawRegisterResources();
    KxSheetOutputFrame frame;
    ASSERT_TRUE(frame.Open());
    kxepochdiagramtest::FourEpochs f;
    f.setup.parameters[7] = kxtest::DataPath(QStringLiteral("../../../data/EpochsVectorsSingle.FRM"));
    KxEpochDocumentSheets sheets;
    const int before = sheets.SheetCount();
    KxEpochVectorDiagrams writer(f.setup, sheets, f.reports);
    ASSERT_EQ(writer.DrawPointVectorDiagram(f.setup.rows[0]), 1);
    KxDrawDoc* doc = frame.app.GetDrawDoc(0);
    ASSERT_NE(doc, nullptr);
    ASSERT_EQ(doc->GetSheetCount(-1), before + 2);
    KxDrawSheet* diagram = doc->GetSheet(before);
    KxDrawSheet* framed = doc->GetSheet(before + 1);
    EXPECT_EQ(diagram->GetName(), QStringLiteral("Vector A"));
    EXPECT_EQ(framed->GetName(), QStringLiteral("Frame Vector A"));
    EXPECT_TRUE(diagram->GetComment().startsWith(QStringLiteral("|||Baugrube|Velocity of point A in ")));
    EXPECT_EQ(diagram->GetComment().count(u'|'), 7);
    EXPECT_NE(framed->GetElements(), nullptr) << "the frame's lines";
    sheets.SelectSheet(sheets.SheetCount() - 1);
    EXPECT_EQ(doc->GetSheetIndex(), before + 1) << "the last sheet shown";
}
} // namespace kxepochdocumentsheetstest
