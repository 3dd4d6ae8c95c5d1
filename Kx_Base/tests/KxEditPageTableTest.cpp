// The editor's layout of its text into pages: form feeds inside a line, the blank lines of blocks, a printed
// selection and its header layout, the last empty line, marked lines, column selections and a table too small.

#include "editor/KxEditBase.h"
#include "framework/CPrintParams.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>
#include <vector>

namespace
{
// Lays small texts out into pages with BuildPageTable and compares the resulting table entry by
// entry. The fixture pairs a text buffer with print parameters: the text, the two page lengths and
// a selection go in first, then BuildPageTable leaves its table and page count in the parameters,
// where ExpectPages reads them. Positions count from 0, and the last character of a page is given
// as the position one behind it, so "abc" runs from 0 to 3.
struct Page
{
    std::int64_t firstLine, firstChar, lastLine, lastChar, blockLine;
    int topType;
};

class KxEditPageTableTest : public ::testing::Test
{
protected:
    void Text(const QString& text)
    {
        // A failed ASSERT leaves only this helper; the test that called it goes on.
        ASSERT_EQ(base.AddText(reinterpret_cast<const char16_t*>(text.utf16()), text.size(), 1), 1);
        // LinesInDoc is the index of the last line, so the count is one more: "a\r\nb" gives 1 and
        // has two lines.
        params.m_nDocLines = base.LinesInDoc() + 1;
    }
    static QString Lines(int count)
    {
        QString text;
        for (int i = 0; i < count; ++i)
            text += QStringLiteral("Zeile %1\r\n").arg(i);
        return text;
    }
    void LinesPerPage(int first, int following)
    {
        params.m_nLinesPerPage[0] = first;
        params.m_nLinesPerPage[1] = following;
    }
    void ExpectPages(const std::vector<Page>& pages)
    {
        const tagPAGETABLE* table = params.GetPageTable();
        ASSERT_NE(table, nullptr);
        // Both lists must be equally long before the loop indexes them together.
        ASSERT_EQ(params.m_nPages, pages.size());
        for (std::size_t i = 0; i < pages.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "page " << i);
            EXPECT_EQ(table[i].Batch, 1);
            EXPECT_EQ(table[i].FirstLine, pages[i].firstLine);
            EXPECT_EQ(table[i].FirstChar, pages[i].firstChar);
            EXPECT_EQ(table[i].LastLine, pages[i].lastLine);
            EXPECT_EQ(table[i].LastChar, pages[i].lastChar);
            EXPECT_EQ(table[i].BlockLine, pages[i].blockLine);
            EXPECT_EQ(table[i].TopType, pages[i].topType);
        }
        // The entry behind the last page closes the table: Batch 0 and FirstLine -1.
        EXPECT_EQ(table[pages.size()].Batch, 0);
        EXPECT_EQ(table[pages.size()].FirstLine, -1);
    }

    KxEditBase base;
    CPrintParams params;
};
} // namespace

TEST_F(KxEditPageTableTest, FormFeedEndsThePageAndLiesOnNone)
{
    Text(QStringLiteral("abc\fdef"));
    LinesPerPage(60, 60);
    EXPECT_EQ(base.BuildPageTable(params, 0, 0), 2);
    // The form feed is character 3: page 0 ends before it and page 1 starts at 4, so neither range
    // holds it.
    ExpectPages({{0, 0, 0, 3, -1, 1}, {0, 4, 0, 7, -1, 1}});
}

TEST_F(KxEditPageTableTest, FormFeedWhereAPageBeginsLeavesNoBlankPage)
{
    // At the start of the text and right behind another form feed.
    Text(QStringLiteral("\fabc\r\n\f\fdef"));
    LinesPerPage(60, 60);
    EXPECT_EQ(base.BuildPageTable(params, 0, 0), 2);
    ExpectPages({{0, 1, 1, 0, -1, 1}, {1, 2, 1, 5, -1, 1}});
}

TEST_F(KxEditPageTableTest, FormFeedOnTheLineThatOpensAPageEndsNone)
{
    Text(QStringLiteral("a\r\nb\r\n\fc"));
    LinesPerPage(2, 2);
    EXPECT_EQ(base.BuildPageTable(params, 0, 0), 2);
    ExpectPages({{0, 0, 1, 1, -1, 1}, {2, 1, 2, 2, -1, 1}});
}

TEST_F(KxEditPageTableTest, EveryBlockTakesARoomForItsBlankLine)
{
    // Lines 5, 10, 15 begin new blocks; each takes one line more. Eight lines a page: 0-4, blank, 5, 6 | 7-9,
    // blank, 10-13 | 14, blank, 15, 16.
    Text(Lines(17));
    LinesPerPage(8, 8);
    params.m_nBlock = 5;
    EXPECT_EQ(base.BuildPageTable(params, 0, 0), 3);
    ExpectPages({{0, 0, 6, 7, 5, 1}, {7, 0, 13, 8, 3, 1}, {14, 0, 16, 8, 1, 1}});
}

TEST_F(KxEditPageTableTest, PrintedSelectionFromLineSevenUsesTheFollowingPageLayout)
{
    Text(Lines(20));
    params.m_bEqualTop = 0;
    LinesPerPage(2, 4);
    params.SetSelFlags(1);
    params.SetSelLines(7, 12);
    EXPECT_EQ(base.BuildPageTable(params, 2, 3), 2);
    ExpectPages({{7, 2, 10, 8, -1, 1}, {11, 0, 12, 3, -1, 1}});

    // The whole text starts at line 0: its first page takes the first-page layout.
    params.SetSelFlags(0);
    // Twenty lines: 2 on the first page, then 18 at four a page on five more, which makes 6.
    EXPECT_EQ(base.BuildPageTable(params, 0, 0), 6);
    EXPECT_EQ(params.GetPageTable()[0].TopType, 0);
    EXPECT_EQ(params.GetPageTable()[0].LastLine, 1);
    EXPECT_EQ(params.GetPageTable()[1].TopType, 1);
    EXPECT_EQ(params.GetPageTable()[1].LastLine, 5);
}

TEST_F(KxEditPageTableTest, LastLineCountsOnlyWithAPrintableCharacter)
{
    struct Case
    {
        QString text;
        std::int64_t lastLine;
    } cases[] = {
        {QStringLiteral("a\r\nb\r\n"), 1},
        {QStringLiteral("a\r\nb\r\n   "), 1},
        {QStringLiteral("a\r\nb\r\nc"), 2},
    };
    // All rounds share params, so each build has to replace the table of the round before.
    for (const Case& c : cases) {
        KxEditBase buffer;
        ASSERT_EQ(buffer.AddText(reinterpret_cast<const char16_t*>(c.text.utf16()), c.text.size(), 1), 1);
        LinesPerPage(60, 60);
        EXPECT_EQ(buffer.BuildPageTable(params, 0, 0), 1);
        EXPECT_EQ(params.GetPageTable()[0].LastLine, c.lastLine) << c.text.toStdString();
    }
}

TEST_F(KxEditPageTableTest, MarkedLinesAloneTakeRoom)
{
    Text(Lines(12));
    // The marks are set up for the line count first, then single lines are marked.
    base.Marks().InitLineMarks(base.LinesInDoc() + 1);
    for (std::int64_t line : {2, 5, 9})
        ASSERT_EQ(base.Marks().SetLineMark(line, 1), 1);
    LinesPerPage(2, 2);
    params.SetSelFlags(16);
    EXPECT_EQ(base.BuildPageTable(params, 0, 0), 2);
    // Two marked lines fill a page: 2 and 5 share the first although 3 and 4 lie between them, and
    // 9 is left for the second.
    ExpectPages({{2, 0, 5, 7, -1, 1}, {9, 0, 9, 7, -1, 1}});
}

TEST_F(KxEditPageTableTest, SelectionIgnoresFormFeedsOutsideItsColumns)
{
    // Line 1 "a\fbcdef": the selection starts behind its form feed; line 3 "ghi\fj": it ends before it.
    Text(QStringLiteral("xx\r\na\fbcdef\r\n\fmid\r\nghi\fj\r\n"));
    LinesPerPage(60, 60);
    params.SetSelFlags(1);
    params.SetSelLines(1, 3);
    EXPECT_EQ(base.BuildPageTable(params, 3, 2), 2);
    ExpectPages({{1, 3, 2, 0, -1, 1}, {2, 1, 3, 2, -1, 1}});
}

TEST_F(KxEditPageTableTest, TooManyPagesAreReportedAndThoseEnteredStay)
{
    // A table of 1000 pages and 1001 pieces of a line between form feeds: the 1001st page has no room.
    Text(QStringLiteral("x") + QStringLiteral("\fx").repeated(1000));
    KxRecordingFeedback feedback;
    base.SetFeedback(&feedback);
    LinesPerPage(60, 60);
    // A value that no layout of this text would give, to show that a failed build leaves the count
    // alone.
    params.m_nPages = 7;
    EXPECT_EQ(base.BuildPageTable(params, 0, 0), -1);
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions()[0].question.module, "EditBase");
    EXPECT_EQ(feedback.Questions()[0].question.helpId, 1450u);
    EXPECT_EQ(feedback.Questions()[0].question.picture, 1090u);
    EXPECT_TRUE(feedback.Questions()[0].question.text.startsWith("Zu viele Druckseiten")) << "text 1911";
    EXPECT_EQ(params.m_nPages, 7u) << "the page count stays as it was";
    EXPECT_EQ(params.GetPageTable()[999].Batch, 1);
    EXPECT_EQ(params.GetPageTable()[999].FirstLine, 0);
}
