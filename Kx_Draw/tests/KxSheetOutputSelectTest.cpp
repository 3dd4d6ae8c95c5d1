// Selecting a sheet of the program's drawing document through the sheet output: after a drawing of several sheets
// the caller selects the first of them by the count it took before; an index outside the document changes nothing.

#include "api/ui/KxSheetOutput.h"

#include "KxProjectTestSupport.h"
#include "KxSheetOutputFrame.h"

#include "document/KxDrawDoc.h"
#include "platform/KxMessages.h"
#include "project/ui/KxCoorDoc.h"
#include "project/ui/KxCoorFrame.h"
#include "sheet/KxDrawSheet.h"

#include <QCoreApplication>
#include <QTemporaryDir>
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

namespace kxsheetoutputshowlasttest
{
constexpr double kParams[8] = {0.0, 0.0, 0.2, 0.0, 0.0, 0.2, 21.0, 29.7};

/// A sheet with one line, ended: it joins the document.
KxDrawSheet* DrawLineSheet(const char* name)
{
    auto* sheet = dynamic_cast<KxDrawSheet*>(KxSheetOutput::StartSheet(kParams, 1, 1, QString::fromLatin1(name)));
    if (!sheet) return nullptr;
    sheet->SetOldPen(38);
    sheet->AddToLine(1.0, 1.0, 0);
    sheet->AddToLine(5.0, 1.0, 1);
    KxSheetOutput::EndSheet();
    return sheet;
}

TEST(KxSheetOutputShowLastTest, WithoutAnApplicationNothingIsShown)
{
    KxSheetOutput::ShowLastSheet(); // no application, no document: no fault
    EXPECT_EQ(KxSheetOutput::SheetCount(), 0);
}

TEST(KxSheetOutputShowLastTest, TheLastSheetBecomesTheCurrentOneOverAProjectWindow)
{
    KxProjectTestApp app;
    KxOverFrame mainFrame;
    QTemporaryDir temp;
    ASSERT_FALSE(kxtest::InstallWithDataFolders(app, temp.path() + u'/').work.isEmpty());
    ASSERT_TRUE(ShowMainFrame(mainFrame, app));
    auto* drawTemplate = dynamic_cast<KxDrawDocTemplate*>(app.AddDrawTemplate(1));
    ASSERT_NE(drawTemplate, nullptr);
    app.AddCoorTemplate(1);
    ASSERT_NE(DrawLineSheet("First"), nullptr);
    ASSERT_NE(DrawLineSheet("Second"), nullptr);
    KxDrawDoc* doc = app.GetDrawDoc(0);
    ASSERT_NE(doc, nullptr);
    const int count = doc->GetSheetCount(-1);
    ASSERT_GE(count, 2);
    const auto showFirst = [&] {
        doc->SetSheetSelection(0, count, 1);
        doc->SetSheetIndex(0, 1, nullptr, 1);
    };
    showFirst();
    ASSERT_EQ(doc->GetSheetIndex(), 0);
    KxSheetOutput::ShowLastSheet();
    EXPECT_EQ(doc->GetSheetIndex(), 0) << "the plan window shown last is active: its sheet stays";

    // A project window in front, as when a task has ended.
    QTemporaryDir folder;
    auto* project = dynamic_cast<KxCoorDoc*>(app.OpenDocumentFile(CopyProjectA(folder.path())));
    ASSERT_NE(project, nullptr);
    QCoreApplication::processEvents();
    ASSERT_EQ(app.GetActiveFrameType(), 1);
    showFirst();
    KxSheetOutput::ShowLastSheet();
    EXPECT_EQ(doc->GetSheetIndex(), count - 1);
    EXPECT_EQ(doc->CountSelectedSheets(), 0) << "the selection is cleared, as after a sheet drawn";
    EXPECT_NE(app.GetDrawFrame(0), nullptr);

    if (KxCoorFrame* frame = project->GetFrame()) frame->SendMessage(kxm::WM_CLOSE, 0, 0);
    QCoreApplication::processEvents();
    drawTemplate->CloseDocument();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    app.SetMainWnd(nullptr);
}

TEST(KxSheetOutputShowLastTest, AClosedPlanWindowIsOpenedAgain)
{
    KxSheetOutputFrame frame;
    ASSERT_TRUE(frame.Open());
    KxDrawApp& app = frame.app;
    ASSERT_NE(DrawLineSheet("Plot"), nullptr);
    frame.drawTemplate->CloseDocument();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(app.GetDrawFrame(0), nullptr);

    KxSheetOutput::ShowLastSheet();
    EXPECT_NE(app.GetDrawFrame(0), nullptr) << "a new drawing view";
    ASSERT_NE(app.GetDrawDoc(0), nullptr);
}
} // namespace kxsheetoutputshowlasttest
