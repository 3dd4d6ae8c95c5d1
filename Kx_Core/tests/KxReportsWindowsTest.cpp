// The report writer's windows beside the work: the list window follows each new list and bookmarks
// its beginning, the error window opens by itself once (ERRAUTO) and shows gathered messages at once,
// and both close back into the writer.

#include "KxReportsTesting.h"
#include "KxTextViewTesting.h"

#include "app/KxReportTexts.h"
#include "app/KxReports.h"
#include "framework/ui/KxTextView.h"
#include "testsupport/KxModalDriverGTest.h"

namespace
{
using namespace kxtest;

class KxReportsWindowsTest : public ReportsFixture
{
protected:
    void SetUp() override
    {
        ReportsFixture::SetUp();
        WriteStandard(QStringLiteral("[Test.Line]\n Zeile ####<N>\n[Test.Heading]\nA Titel ####<N>\n"));
        reports = std::make_unique<KxReports>();
        reports->SetAppName(QStringLiteral("ORTELA"));
    }
    void TearDown() override
    {
        reports.reset();
        ReportsFixture::TearDown();
    }
    void WriteList(int n, const char* name = "Test.Heading")
    {
        ASSERT_EQ(reports->LoadTemplate(QString::fromUtf8(name), 1), 1);
        reports->SetListValue(QStringLiteral("N"), static_cast<std::int64_t>(n));
        ASSERT_EQ(reports->OutputList(1), 1);
    }
    static QStringList ViewLines(KxTextView* view) { return kxtest::ViewText(view).remove(u'\r').split(u'\n'); }
    static int CaretLine(KxTextView* view) { return int(kxtest::ViewCaretLine(view)); }

    std::unique_ptr<KxReports> reports;
};

/// Lines of a window text and the lines that are to carry a bookmark.
struct BookMarkCase
{
    const char* note;
    QStringList lines;
    int threshold;
    QList<int> marked;
};

TEST(KxReportsBookMarks, ListBeginningsAfterFormFeedOrEnoughEmptyLines)
{
    const QString ff(QChar(12));
    const QString e;
    const BookMarkCase cases[] = {
        {"four empty lines in the list window", {"A", e, e, e, e, "B", e, e, e, "C"}, 4, {5}},
        {"two empty lines in the error window", {"A", e, e, "B", e, "C"}, 2, {3}},
        {"a form feed arms the next line", {"A", ff, "B", "C"}, 4, {2}},
        {"a form feed after empty lines", {"A", e, ff, e, "B"}, 4, {4}},
        {"blanks only count as empty", {"A", "   ", "  ", "B"}, 2, {3}},
        {"the first line is no list beginning", {"A", "B"}, 2, {}},
    };
    for (const BookMarkCase& c : cases) {
        SCOPED_TRACE(c.note);
        KxEditCtrl edit;
        ASSERT_EQ(edit.LoadText(c.lines.join(QStringLiteral("\r\n")), 0, 0), 1);
        const std::int64_t last = KxReports::SetBookMarks(&edit, c.threshold);
        QList<int> marked;
        for (int i = 0; i < c.lines.size(); ++i)
            if (KxReports::IsBookMark(&edit, i)) marked << i;
        EXPECT_EQ(marked, c.marked);
        EXPECT_EQ(last, c.marked.isEmpty() ? 0 : c.marked.last());
    }
}

TEST_F(KxReportsWindowsTest, ErrorWindowOpensByItselfOncePerRun)
{
    app.SetSetting(1, KxReports::kErrAuto);
    reports->WriteError(2, QStringLiteral("Geo"), QStringLiteral("erste"));
    KxTextView* view = reports->GetErrWnd();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetWidget()->objectName(), QStringLiteral("ErrWindow"));
    EXPECT_EQ(view->GetTitle(), QStringLiteral("Fehler-Report ") + Work(QStringLiteral("ORTELA.ERR")));
    QStringList lines = ViewLines(view);
    lines.removeAll(QString());
    EXPECT_EQ(lines, (QStringList{kxreports::Text(5253), QStringLiteral("Warnung in Geo     : erste")}));
    EXPECT_EQ(reports->CloseViews(), 1);
    reports->WriteError(2, QStringLiteral("Geo"), QStringLiteral("zweite"));
    EXPECT_EQ(reports->GetErrWnd(), nullptr);
}

TEST_F(KxReportsWindowsTest, SumReportShowsNewMessagesAtOnceAndTheFileGetsThemAtTheEnd)
{
    reports->WriteError(1, QStringLiteral("Geo"), QStringLiteral("vorher"));
    reports->ShowErrorReport();
    KxTextView* view = reports->GetErrWnd();
    ASSERT_NE(view, nullptr);
    reports->StartSumReport();
    for (int i = 0; i < 3; ++i)
        reports->WriteError(2, QStringLiteral("Geo"), QStringLiteral("Punkt %d ohne Höhe"), i);
    EXPECT_TRUE(kxtest::ViewText(view).contains(QStringLiteral("Punkt 0 ohne Höhe")));
    EXPECT_FALSE(kxtest::ViewText(view).contains(QStringLiteral("Punkt 1 ohne Höhe")));
    reports->EndSumReport(QString());
    EXPECT_TRUE(kxtest::ViewText(view).contains(QStringLiteral("3 ähnliche Meldungen")));
    reports->CloseFiles();
    QStringList file = Lines(Work(QStringLiteral("ORTELA.ERR")));
    file.removeAll(QString());
    ASSERT_GE(file.size(), 5); // the count line is broken into parts of 65 characters
    EXPECT_EQ(file[0], kxreports::Text(5253));
    EXPECT_EQ(file[1], QStringLiteral("Hinweis in Geo     : vorher"));
    EXPECT_EQ(file[2], kxreports::Text(5254));
    EXPECT_EQ(file[3], QStringLiteral("Warnung in Geo     : Punkt 0 ohne Höhe"));
    EXPECT_TRUE(file[4].contains(QStringLiteral("3 ähnliche Meldungen")));
}

TEST_F(KxReportsWindowsTest, ErrorFileShownModallyClosesTheWindow)
{
    reports->WriteError(2, QStringLiteral("Geo"), QStringLiteral("Warnung"));
    reports->ShowErrorReport();
    kxw::test::ModalDriver modal;
    QString shown;
    modal.onModal(KxTextView::kTemplateId, [&shown](kxw::test::UiProbe& d) {
        shown = kxtest::ViewText(dynamic_cast<KxTextView*>(d.dialog()));
        d.pressKey(Qt::Key_Escape);
    });
    reports->ShowErrText();
    EXPECT_EQ(reports->GetErrWnd(), nullptr);
    EXPECT_TRUE(shown.contains(QStringLiteral("Warnung in Geo     : Warnung")));
}
/// The list window mirrors the list file line for line; each new list's first line carries a bookmark
/// and the caret (the window opened after the first list follows the second and third).
TEST_F(KxReportsWindowsTest, ListWindowFollowsEachNewListAndMarksItsBeginning)
{
    const QString e;
    const QString ff(QChar(12));
    const struct
    {
        const char* note;
        int page;
        QStringList lines;
    } cases[] = {
        {"four empty lines between lists",
         0,
         {e, e, e, e, " Titel    1", e, e, e, e, " Titel    2", e, e, e, e, " Titel    3"}},
        // A heading at the top of an empty file gets its empty lines: there is nothing to break from.
        {"a page break between lists", 1, {e, e, e, e, " Titel    1", ff, " Titel    2", ff, " Titel    3"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.note);
        QFile::remove(Work(QStringLiteral("ORTELA.LST")));
        app.SetSetting(c.page, KxReports::kLstPage);
        reports = std::make_unique<KxReports>();
        reports->SetAppName(QStringLiteral("ORTELA"));
        WriteList(1);
        reports->ShowListReport();
        KxTextView* view = reports->GetListWnd();
        ASSERT_NE(view, nullptr);
        for (int n = 2; n <= 3; ++n) {
            WriteList(n);
            const int caret = CaretLine(view);
            EXPECT_EQ(ViewLines(view).value(caret), QStringLiteral(" Titel    %1").arg(n));
            EXPECT_TRUE(KxReports::IsBookMark(view->GetEditCtrl(), caret));
        }
        // The window holds the lines of the file; its text ends with a line end.
        EXPECT_EQ(ViewLines(view).size(), c.lines.size() + 1);
        reports->CloseFiles();
        EXPECT_EQ(Lines(Work(QStringLiteral("ORTELA.LST"))), c.lines);
    }
}

TEST_F(KxReportsWindowsTest, ListWindowWaitsForTemporaryListsToBeWritten)
{
    WriteList(1);
    reports->ShowListReport();
    KxTextView* view = reports->GetListWnd();
    ASSERT_NE(view, nullptr);
    const QStringList before = ViewLines(view);
    ASSERT_EQ(reports->OpenTmpList(1, 0), 1);
    WriteList(2);
    EXPECT_EQ(ViewLines(view), before);
    reports->CloseAllTmpLists(1);
    const QStringList after = ViewLines(view);
    ASSERT_EQ(after.mid(0, before.size()), before);
    // The text ends with a line end: the heading follows four empty lines after the first list.
    EXPECT_EQ(after.mid(before.size()),
              (QStringList{QString(), QString(), QString(), QStringLiteral(" Titel    2"), QString()}));
    const int last = static_cast<int>(after.size()) - 2;
    EXPECT_TRUE(KxReports::IsBookMark(view->GetEditCtrl(), last));
    EXPECT_EQ(CaretLine(view), last);
}

TEST_F(KxReportsWindowsTest, ClosedByTheUserTheListWindowIsForgottenAndOpensAgainOnRequest)
{
    WriteList(1);
    reports->ShowListReport();
    ASSERT_NE(reports->GetListWnd(), nullptr);
    kxw::test::UiProbe(reports->GetListWnd()).pressKey(Qt::Key_Escape);
    EXPECT_EQ(reports->GetListWnd(), nullptr);
    WriteList(2);
    EXPECT_EQ(reports->GetListWnd(), nullptr);
    reports->ShowListReport();
    KxTextView* view = reports->GetListWnd();
    ASSERT_NE(view, nullptr);
    QStringList lines = ViewLines(view);
    lines.removeAll(QString());
    EXPECT_EQ(lines, (QStringList{QStringLiteral(" Titel    1"), QStringLiteral(" Titel    2")}));
    const int caret = CaretLine(view);
    EXPECT_EQ(ViewLines(view).value(caret), QStringLiteral(" Titel    2"));
    // The file stays open for the next list and the window follows it.
    WriteList(3);
    EXPECT_TRUE(kxtest::ViewText(view).contains(QStringLiteral(" Titel    3")));
}
} // namespace
