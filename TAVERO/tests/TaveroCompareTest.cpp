// The comparison of two documents in the editor: "-c" on the command line, the overview only above 80 line ends,
// the dialog of the menu command, the views following each other's caret, edits keeping the pairs in step,
// identical documents, a closed document giving the other its state back, and the overview as a document of its
// own template.

#include "KxCompDoc.h"
#include "KxCompDocTemplate.h"
#include "KxCompFrame.h"
#include "KxCompView.h"
#include "KxFileCompare.h"
#include "KxFileCompareDialog.h"
#include "TaveroCompareMode.h"
#include "TaveroTestSupport.h"

#include <QMouseEvent>
#include <QWheelEvent>

using taverotest::Root;
using taverotest::TestTavero;

namespace TaveroCompareTestNs
{
const QString kSummary = QStringLiteral("The following differences were detected:");

/// Lines "P001 ..." to "Pn ...", CR LF each; the line `changed` (1-based, 0 none) reads differently.
QByteArray Points(int count, int changed)
{
    QByteArray text;
    for (int i = 1; i <= count; ++i)
        text += QStringLiteral("P%1 %2.000 %3.000%4\r\n")
                    .arg(i, 3, 10, QLatin1Char('0'))
                    .arg(1000 + i)
                    .arg(2000 + i)
                    .arg(i == changed ? QStringLiteral(" X") : QString())
                    .toUtf8();
    return text;
}

std::vector<std::int64_t> MarkedLines(TaveroDoc& doc)
{
    std::vector<std::int64_t> lines;
    KxEditBase& base = doc.GetBase();
    for (std::int64_t i = 0; i <= base.LinesInDoc(); ++i)
        if (base.Marks().GetLineMark(i))
            lines.push_back(i);
    return lines;
}
} // namespace TaveroCompareTestNs
using namespace TaveroCompareTestNs;

TEST(TaveroCompareTest, theCommandLineComparesWithAnOverviewOnlyAboveEightyLineEnds)
{
    struct Case
    {
        int oldLines;
        int newLines;
        bool overview;
    };
    for (const Case c : {Case{40, 40, false}, Case{40, 41, true}}) {
        Root root;
        const QString a = root.WriteWork(QStringLiteral("a.KOO"), Points(c.oldLines, 0));
        const QString b = root.WriteWork(QStringLiteral("b.KOO"), Points(c.newLines, 7));
        kxw::test::ModalDriver modal;
        modal.onBoxContaining(kSummary, 1);
        TestTavero app(root);
        ASSERT_TRUE(app.InitInstance({QStringLiteral("-c"), a, b}));
        tavero::TaveroCompareMode* mode = app.GetMainFrameWnd()->GetCompareMode();
        ASSERT_TRUE(mode->IsRunning());
        EXPECT_EQ(mode->GetOldDoc()->GetTitle(), QStringLiteral("a.KOO"));
        EXPECT_EQ(mode->GetNewDoc()->GetTitle(), QStringLiteral("b.KOO"));
        EXPECT_EQ(mode->GetOverview() != nullptr, c.overview) << c.newLines;
        EXPECT_EQ(MarkedLines(*mode->GetOldDoc()), std::vector<std::int64_t>{6});
        std::vector<std::int64_t> inserted{6};
        if (c.newLines > c.oldLines)
            inserted.push_back(40);
        EXPECT_EQ(MarkedLines(*mode->GetNewDoc()), inserted);
        ASSERT_EQ(modal.boxes().size(), 1u);
        EXPECT_TRUE(modal.boxes().first().text.contains(
            QStringLiteral("1 lines were deleted from old file\n%1 lines were inserted").arg(inserted.size())));
        EXPECT_TRUE(app.GetMainFrameWnd()->IsCommandEnabled(tavero::kCmdEndCompare));
        ASSERT_TRUE(app.GetMainFrameWnd()->RunCommand(tavero::kCmdEndCompare));
        EXPECT_FALSE(mode->IsRunning());
        EXPECT_EQ(mode->GetOverview(), nullptr);
        EXPECT_TRUE(MarkedLines(*app.GetTextDoc(0)).empty());
    }
}

TEST(TaveroCompareTest, theDialogPicksThePairAndKeepsItsOptions)
{
    Root root;
    const QString a = root.WriteWork(QStringLiteral("a.txt"), "Mauer\r\nZaun\r\n");
    const QString b = root.WriteWork(QStringLiteral("b.txt"), "MAUER\r\nZaun\r\n");
    const QString c = root.WriteWork(QStringLiteral("c.txt"), "Mauer\r\nzaun\r\nBaum\r\n");
    TestTavero app(root);
    ASSERT_TRUE(app.InitInstance({a, b, c}));
    kxw::test::ModalDriver modal;
    modal.onModal(KxFileCompareDialog::kTemplateId, [](kxw::test::UiProbe& dialog) {
        // The active document (c.txt) is the old file; the new list holds the others.
        EXPECT_EQ(dialog.comboItems(KxFileCompareDialog::kOldId).size(), 3);
        EXPECT_EQ(dialog.comboItems(KxFileCompareDialog::kNewId).size(), 2);
        EXPECT_TRUE(dialog.comboItems(KxFileCompareDialog::kOldId).first().endsWith(QStringLiteral("c.txt")));
        EXPECT_FALSE(dialog.enabled(KxFileCompareDialog::kRetainId)) << "neither text is coloured";
        dialog.select(KxFileCompareDialog::kOldId, 1); // a.txt
        EXPECT_EQ(dialog.comboItems(KxFileCompareDialog::kNewId).size(), 2);
        EXPECT_TRUE(dialog.comboItems(KxFileCompareDialog::kNewId).first().endsWith(QStringLiteral("b.txt")));
        dialog.select(KxFileCompareDialog::kNewId, 0);
        dialog.click(KxFileCompareDialog::kCaseId); // off
        dialog.click(IDOK);
    });
    modal.onBoxContaining(QStringLiteral("0 lines were deleted from old file\n0 lines were inserted"), 1);
    ASSERT_TRUE(app.GetMainFrameWnd()->RunCommand(tavero::kCmdCompare));
    tavero::TaveroCompareMode* mode = app.GetMainFrameWnd()->GetCompareMode();
    ASSERT_TRUE(mode->IsRunning());
    EXPECT_EQ(mode->GetOldDoc()->GetTitle(), QStringLiteral("a.txt"));
    EXPECT_EQ(mode->GetNewDoc()->GetTitle(), QStringLiteral("b.txt"));
    EXPECT_EQ(modal.boxes().size(), 1u);
    EXPECT_EQ(app.GetUserKey(QStringLiteral("FileCompareDialog"), QStringLiteral("CASESENS"), 1), 0);
    // The frames stand side by side, the old one left.
    const QRect oldFrame = qobject_cast<QMdiSubWindow*>(mode->GetOldView()->GetChildFrame()->GetWidget())->geometry();
    const QRect newFrame = qobject_cast<QMdiSubWindow*>(mode->GetNewView()->GetChildFrame()->GetWidget())->geometry();
    EXPECT_EQ(oldFrame.left(), 0);
    EXPECT_EQ(newFrame.left(), oldFrame.right() + 1);
}

TEST(TaveroCompareTest, identicalDocumentsLeaveNoComparisonRunning)
{
    Root root;
    const QString a = root.WriteWork(QStringLiteral("a.txt"), Points(5, 0));
    const QString b = root.WriteWork(QStringLiteral("b.txt"), Points(5, 0));
    kxw::test::ModalDriver modal;
    modal.onBox(QStringLiteral("Both files have identical contents."), 1);
    TestTavero app(root);
    ASSERT_TRUE(app.InitInstance({QStringLiteral("-c"), a, b}));
    EXPECT_EQ(modal.boxes().size(), 1u);
    EXPECT_FALSE(app.GetMainFrameWnd()->GetCompareMode()->IsRunning());
    EXPECT_FALSE(app.GetMainFrameWnd()->IsCommandEnabled(tavero::kCmdEndCompare));
}

TEST(TaveroCompareTest, theViewsFollowTheCaretAndEditsKeepThePairsInStep)
{
    Root root;
    QByteArray shorter = Points(20, 0);
    shorter.remove(0, Points(3, 0).size()); // the new file lacks P001 to P003
    const QString a = root.WriteWork(QStringLiteral("a.txt"), Points(20, 0));
    const QString b = root.WriteWork(QStringLiteral("b.txt"), shorter);
    kxw::test::ModalDriver modal;
    modal.onBoxContaining(kSummary, 1);
    TestTavero app(root);
    ASSERT_TRUE(app.InitInstance({QStringLiteral("-c"), a, b}));
    tavero::TaveroCompareMode* mode = app.GetMainFrameWnd()->GetCompareMode();
    ASSERT_TRUE(mode->IsRunning());
    EXPECT_EQ(MarkedLines(*mode->GetOldDoc()), (std::vector<std::int64_t>{0, 1, 2}));
    mode->GetOldView()->GotoLineCol(10, 0, 1, 1);
    EXPECT_EQ(mode->GetNewView()->GetCurrentLine(nullptr), 7);
    mode->GetNewView()->GotoLineCol(2, 0, 1, 1);
    EXPECT_EQ(mode->GetOldView()->GetCurrentLine(nullptr), 5);
    // Two lines typed at the top of the new text: its old line 2 is line 4 now, still paired with old line 5.
    taverotest::TypeAtStart(*mode->GetNewDoc(), QStringLiteral("N1\r\nN2\r\n"));
    EXPECT_EQ(mode->GetCompare()->GetPartnerLine(4, 2, 0), 5);
    EXPECT_EQ(mode->GetCompare()->GetPartnerLine(5, 1, 0), 4);
    EXPECT_EQ(mode->GetCompare()->IsUnmatched(2, 0), 1);
    mode->GetOldView()->GotoLineCol(12, 0, 1, 1);
    EXPECT_EQ(mode->GetNewView()->GetCurrentLine(nullptr), 11);
}

TEST(TaveroCompareTest, closingOneComparedDocumentRestoresTheOther)
{
    Root root;
    const QString a = root.WriteWork(QStringLiteral("a.txt"), Points(8, 0));
    const QString b = root.WriteWork(QStringLiteral("b.txt"), Points(8, 3));
    kxw::test::ModalDriver modal;
    modal.onBoxContaining(kSummary, 1);
    TestTavero app(root);
    ASSERT_TRUE(app.InitInstance({a, b}));
    TaveroDoc* oldDoc = app.GetTextDoc(0);
    const int syntax = oldDoc->GetBase().IsSyntaxColorActivated();
    tavero::TaveroCompareMode* mode = app.GetMainFrameWnd()->GetCompareMode();
    mode->Start(false, oldDoc, app.GetTextDoc(1));
    ASSERT_TRUE(mode->IsRunning());
    EXPECT_EQ(MarkedLines(*oldDoc), std::vector<std::int64_t>{2});
    ASSERT_TRUE(app.GetTextTemplate()->OnCloseCommand(app.GetTextDoc(1)));
    EXPECT_FALSE(mode->IsRunning());
    EXPECT_TRUE(MarkedLines(*oldDoc).empty());
    EXPECT_EQ(oldDoc->GetBase().IsSyntaxColorActivated(), syntax);
    // Typing in the text that was compared reaches no comparison any more.
    taverotest::TypeAtStart(*oldDoc, QStringLiteral("x\r\n"));
    EXPECT_EQ(oldDoc->GetBase().LinesInDoc(), 9);
}

TEST(TaveroCompareTest, theOverviewMovesTheViewsOnClicksBesideTheBarsAndWheelsOnlyOverAHundredLines)
{
    Root root;
    const QString a = root.WriteWork(QStringLiteral("a.txt"), Points(60, 0));
    const QString b = root.WriteWork(QStringLiteral("b.txt"), Points(60, 30));
    kxw::test::ModalDriver modal;
    modal.onBoxContaining(kSummary, 1);
    TestTavero app(root);
    ASSERT_TRUE(app.InitInstance({QStringLiteral("-c"), a, b}));
    tavero::TaveroCompareMode* mode = app.GetMainFrameWnd()->GetCompareMode();
    KxCompView* overview = mode->GetOverview();
    ASSERT_NE(overview, nullptr);
    overview->resize(120, 610);
    overview->grab();
    ASSERT_GT(overview->Scale(), 0.0);
    const auto yOf = [overview](int line) { return overview->Top() + int(line * overview->Scale() + 0.5); };
    // 15 pixels left of the old bar still moves the old view; the new view goes to the partner.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(overview->OldLeft() - 14, yOf(40)), QPointF(),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(overview, &press);
    EXPECT_EQ(mode->GetOldView()->GetCurrentLine(nullptr), 40);
    EXPECT_EQ(mode->GetNewView()->GetCurrentLine(nullptr), 40);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(overview->OldLeft() - 14, yOf(40)), QPointF(),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(overview, &release);
    // A file of fewer than 100 lines does not move on a wheel step.
    QWheelEvent wheel(QPointF(overview->NewLeft() + 2, yOf(10)), QPointF(), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(overview, &wheel);
    EXPECT_EQ(mode->GetNewView()->GetCurrentLine(nullptr), 40);
    // The changed line of each file is drawn across its bar in the colour of its kind.
    const QImage image = overview->grab().toImage();
    const QColor deleted = image.pixelColor(overview->OldLeft() + overview->BarWidth() / 2, yOf(29));
    const QColor inserted = image.pixelColor(overview->NewLeft() + overview->BarWidth() / 2, yOf(29));
    EXPECT_EQ(deleted, QColor(255, 128, 128));
    EXPECT_EQ(inserted, QColor(255, 255, 128));
}

// The overview is a document of the application's overview template in a frame of its own: not among the text
// documents, "Overview" without minimise and maximise boxes, left of the compared frames. Its close box closes that
// document alone, and the comparison runs on without scroll following; ending a comparison closes its overview.
TEST(TaveroCompareTest, theOverviewIsADocumentOfItsOwnTemplateThatClosesAloneOrWithTheComparison)
{
    Root root;
    const QString a = root.WriteWork(QStringLiteral("a.txt"), Points(200, 0));
    const QString b = root.WriteWork(QStringLiteral("b.txt"), Points(200, 100));
    kxw::test::ModalDriver modal;
    modal.onBoxContaining(kSummary, 1, 2);
    TestTavero app(root);
    ASSERT_TRUE(app.InitInstance({QStringLiteral("-c"), a, b}));
    tavero::TaveroCompareMode* mode = app.GetMainFrameWnd()->GetCompareMode();
    KxCompDocTemplate* overviews = app.GetCompareTemplate();
    ASSERT_NE(overviews, nullptr);
    KxCompDoc* doc = mode->GetOverviewDoc();
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(overviews->GetDocCount(), 1);
    EXPECT_EQ(doc->GetDocTemplate(), overviews);
    EXPECT_EQ(app.GetTextDocCount(), 2);
    EXPECT_EQ(doc->GetCompView(), mode->GetOverview());
    EXPECT_TRUE(mode->GetOverview()->IsArmed());
    KxCompFrame* frame = mode->GetOverviewFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetHelpID(), 30680u);
    auto* child = qobject_cast<QMdiSubWindow*>(frame->GetWidget());
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->windowTitle(), QStringLiteral("Overview"));
    EXPECT_FALSE(child->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    const QSize client = app.GetMainFrameWnd()->GetMdiArea()->viewport()->size();
    EXPECT_EQ(child->geometry(), QRect(0, 0, client.width() / 8, client.height()));
    const QRect oldFrame = qobject_cast<QMdiSubWindow*>(mode->GetOldView()->GetChildFrame()->GetWidget())->geometry();
    EXPECT_EQ(oldFrame.left(), client.width() / 8);
    // With the overview the new view scrolls to the partner of the old view's first line.
    TaveroView* oldView = mode->GetOldView();
    TaveroView* newView = mode->GetNewView();
    oldView->LineScroll(150 - oldView->GetFirstVisibleLine(), 0, 1, 0);
    mode->OnScroll(oldView);
    EXPECT_EQ(newView->GetFirstVisibleLine(), 150);
    child->close();
    EXPECT_EQ(overviews->GetDocCount(), 0);
    EXPECT_EQ(mode->GetOverview(), nullptr);
    EXPECT_EQ(mode->GetOverviewDoc(), nullptr);
    ASSERT_TRUE(mode->IsRunning());
    oldView->LineScroll(20 - oldView->GetFirstVisibleLine(), 0, 1, 0);
    mode->OnScroll(oldView);
    EXPECT_EQ(newView->GetFirstVisibleLine(), 150) << "no scroll following without the overview";
    // The same pair compared again opens a new overview; ending the comparison closes it.
    mode->Start(false, mode->GetOldDoc(), mode->GetNewDoc());
    EXPECT_EQ(overviews->GetDocCount(), 1);
    ASSERT_NE(mode->GetOverview(), nullptr);
    ASSERT_TRUE(app.GetMainFrameWnd()->RunCommand(tavero::kCmdEndCompare));
    EXPECT_EQ(overviews->GetDocCount(), 0);
    EXPECT_EQ(mode->GetOverview(), nullptr);
}
