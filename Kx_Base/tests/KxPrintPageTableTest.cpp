// The page table of the print parameters: capacity, layout of a file source (form feeds, blocks,
// first-page header type, line selection, exhaustion), pages of the output modes, page lookup and the
// summary asked before a job starts.

#include "files/KxFile.h"
#include "framework/CPrintParams.h"
#include "KxPrintTestHelpers.h"
#include "KxSettingsFileHelpers.h"
#include "testsupport/KxRecordingFeedback.h"

namespace
{
// Expected content of one page record. Line numbers start at 1 and both ends belong to the page.
// blockLine is -1 where no block of lines is completed on the page. topType is the index into
// m_nLinesPerPage that limits the page: 0 for a first page with its own header, otherwise 1.
struct PageRange
{
    std::int64_t first, last, blockLine;
    int topType;
};
} // namespace

// The fixture owns a single KxFile and lends it to a test's CPrintParams by raw pointer. A layout
// test sets lines per page and options, calls UseSource, then BuildPageTable, and marks or adjusts
// records after that. Loops that use the source close it at the end of a case, because the next
// case opens the same object again.
class KxPrintPageTableTest : public kxtest::PrintParamsFixture
{
protected:
    /// Writes the lines (each ended by CR LF) as the file source of params and opens it.
    void UseSource(CPrintParams& params, const QStringList& lines)
    {
        const QString path = root + QStringLiteral("quelle.txt");
        // join puts CR LF between the lines only, so the extra one ends the last line too.
        kxtest::WriteFile(path, (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
        // A failing ASSERT leaves this helper but not the calling test, which would then run on
        // without m_pPrintFile being set here.
        ASSERT_EQ(source.Open(path, 0, 13, 26), 1);
        // The line count decides how many records GetPageTable provides, so it is set before the
        // table is first asked for.
        params.m_nDocLines = lines.size();
        params.m_pPrintFile = &source;
    }
    // The number in the text equals the line number in the file, as long as a test does not insert
    // a line in front of it.
    static QStringList Numbered(int count)
    {
        QStringList lines;
        for (int i = 1; i <= count; ++i)
            lines << QStringLiteral("Zeile %1").arg(i);
        return lines;
    }
    static void ExpectPages(CPrintParams& params, const std::vector<PageRange>& pages)
    {
        // Asking for the table again returns the records already built, because a table large
        // enough for m_nDocLines is reused.
        const tagPAGETABLE* table = params.GetPageTable();
        ASSERT_NE(table, nullptr);
        ASSERT_EQ(params.m_nPages, pages.size());
        for (std::size_t i = 0; i < pages.size(); ++i) {
            EXPECT_EQ(table[i].FirstLine, pages[i].first) << "page " << i;
            EXPECT_EQ(table[i].LastLine, pages[i].last) << "page " << i;
            EXPECT_EQ(table[i].BlockLine, pages[i].blockLine) << "page " << i;
            EXPECT_EQ(table[i].TopType, pages[i].topType) << "page " << i;
            // BuildPageTable puts each page it lays out into the first pass; a second pass appears
            // when AdjustPageTable has run.
            EXPECT_EQ(table[i].Batch, 1) << "page " << i;
        }
        EXPECT_EQ(table[pages.size()].FirstLine, -1) << "the page after the last is empty";
    }

    KxFile source;
};

// ---- Capacity -------------------------------------------------------------------------------------

TEST_F(KxPrintPageTableTest, CapacityIsAtLeastThousandAndEvenAndTheTableIsReused)
{
    // Up to 998 lines the minimum of 1000 applies. Above that the capacity is the next even number
    // greater than the line count: 1000 and 1001 lines both give 1002. One page per line therefore
    // still leaves a free record behind the last page.
    const struct
    {
        std::int64_t lines, capacity;
    } cases[] = {{0, 1000}, {998, 1000}, {1000, 1002}, {1001, 1002}, {2500, 2502}};
    for (const auto& c : cases) {
        CPrintParams params;
        params.m_nDocLines = c.lines;
        tagPAGETABLE* table = params.GetPageTable();
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(params.GetPageTableSize(), c.capacity) << c.lines;
        // Records of a new table are empty: a first line of -1 marks a page without lines, and the
        // header type starts as 1.
        EXPECT_EQ(table[0].FirstLine, -1);
        EXPECT_EQ(table[0].TopType, 1);
    }
    CPrintParams params;
    params.m_nDocLines = 5000;
    tagPAGETABLE* table = params.GetPageTable();
    // The mark in record 3 shows whether the second call hands back the same records or cleared
    // ones.
    table[3].Batch = 2;
    params.m_nDocLines = 10;
    EXPECT_EQ(params.GetPageTable(), table) << "a table large enough is reused";
    EXPECT_EQ(table[3].Batch, 2) << "with its records";
    // After the release, page lookup and adjusting must cope with a missing table: they report no
    // page and zero pages, and the size stays 0.
    params.ReleasePageTable();
    EXPECT_EQ(params.GetPageTableSize(), 0);
    EXPECT_EQ(params.GetPageOf(1), -1);
    EXPECT_EQ(params.AdjustPageTable(), 0);
}

// ---- Layout of a file source ---------------------------------------------------------------------

TEST_F(KxPrintPageTableTest, FullPagesAndFormFeeds)
{
    const QString ff(QChar(12));
    const struct
    {
        const char* name;
        QStringList lines;
        std::vector<PageRange> pages;
    } cases[] = {
        {"full pages", Numbered(25), {{1, 10, -1, 1}, {11, 20, -1, 1}, {21, 25, -1, 1}}},
        {"leading form feed", QStringList{ff, QStringLiteral("a"), QStringLiteral("b")}, {{2, 3, -1, 1}}},
        {"two form feeds in a row", QStringList{QStringLiteral("a"), ff, ff + QStringLiteral("x"), QStringLiteral("b")}, {{1, 1, -1, 1}, {4, 4, -1, 1}}},
        {"form feed after a full page", Numbered(10) << ff << QStringLiteral("c"), {{1, 10, -1, 1}, {12, 12, -1, 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CPrintParams params;
        // Both header types get the same limit, so the result depends on the lines alone.
        params.m_nLinesPerPage[0] = params.m_nLinesPerPage[1] = 10;
        UseSource(params, c.lines);
        EXPECT_EQ(params.BuildPageTable(KxFeedback::Default()), static_cast<std::int64_t>(c.pages.size()));
        ExpectPages(params, c.pages);
        source.Close();
    }
}

TEST_F(KxPrintPageTableTest, BlankLineAfterEveryBlockCountsAgainstThePage)
{
    CPrintParams params;
    params.m_nLinesPerPage[0] = params.m_nLinesPerPage[1] = 12;
    params.m_nBlock = 5;
    UseSource(params, Numbered(30));
    EXPECT_EQ(params.BuildPageTable(KxFeedback::Default()), 3);
    // Page 0: lines 1-5, blank, 6-10, blank (12 places). Page 1: 11-15, blank, 16-20, blank. The blocks
    // run on across the page end.
    ExpectPages(params, {{1, 10, 5, 1}, {11, 20, 5, 1}, {21, 30, 5, 1}});
}

TEST_F(KxPrintPageTableTest, BlocksStartAgainAfterAFormFeed)
{
    CPrintParams params;
    params.m_nLinesPerPage[0] = params.m_nLinesPerPage[1] = 20;
    params.m_nBlock = 3;
    UseSource(params, QStringList{QStringLiteral("1"), QStringLiteral("2"), QString(QChar(12)), QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7")});
    EXPECT_EQ(params.BuildPageTable(KxFeedback::Default()), 2);
    ExpectPages(params, {{1, 2, -1, 1}, {4, 7, 3, 1}});
}

TEST_F(KxPrintPageTableTest, WithoutEqualTopTheFirstPageHasItsOwnHeaderAndLineCount)
{
    CPrintParams params;
    params.m_bEqualTop = 0;
    // Type 0 limits the first page to 4 lines, type 1 the following ones to 6.
    params.m_nLinesPerPage[0] = 4;
    params.m_nLinesPerPage[1] = 6;
    QStringList lines = Numbered(12);
    lines.insert(6, QString(QChar(12)));  // after line 6: a page started by a form feed
    UseSource(params, lines);
    EXPECT_EQ(params.BuildPageTable(KxFeedback::Default()), 3);
    ExpectPages(params, {{1, 4, -1, 0}, {5, 6, -1, 1}, {8, 13, -1, 1}});
}

TEST_F(KxPrintPageTableTest, LineSelectionLeavesLinesOut)
{
    CPrintParams params;
    params.m_nLinesPerPage[0] = params.m_nLinesPerPage[1] = 2;
    UseSource(params, Numbered(6));
    params.m_LineSelection = {1, 1, 0, 0, 1, 1};  // index = line number: lines 2 and 3 left out
    EXPECT_EQ(params.BuildPageTable(KxFeedback::Default()), 2);
    ExpectPages(params, {{1, 4, -1, 1}, {5, 6, -1, 1}});
}

TEST_F(KxPrintPageTableTest, NoLineFitsOnAPageGivesNoPages)
{
    // With equal headers type 1 limits the first page too, so its 0 counts although type 0 would
    // take 5 lines. In the last case the first page would hold 5 lines, but the following ones
    // hold none, and the whole layout is given up. A page that takes no line could never advance
    // through the file.
    const struct
    {
        int equalTop, type0, type1;
    } cases[] = {{1, 5, 0}, {0, 0, 5}, {0, 5, -3}};
    for (const auto& c : cases) {
        CPrintParams params;
        params.m_bEqualTop = c.equalTop;
        params.m_nLinesPerPage[0] = c.type0;
        params.m_nLinesPerPage[1] = c.type1;
        UseSource(params, Numbered(40));
        EXPECT_EQ(params.BuildPageTable(KxFeedback::Default()), 0) << c.equalTop << " " << c.type0 << " " << c.type1;
        EXPECT_EQ(params.m_nPages, 0u);
        source.Close();
    }
    // An impossible layout is reported by the result 0 alone, without a message box.
    EXPECT_TRUE(modal.boxes().isEmpty());
}

TEST_F(KxPrintPageTableTest, ExhaustedTableReportsTheCapacityAndKeepsThePagesBuilt)
{
    CPrintParams params;
    params.m_nLinesPerPage[0] = params.m_nLinesPerPage[1] = 1;
    UseSource(params, Numbered(1100));
    // This must come after UseSource, which sets the count to 1100 and would make the table large
    // enough.
    params.m_nDocLines = 0;  // capacity 1000: one page per line needs more
    modal.onBoxContaining(QStringLiteral("Dimension von 1000 ist erschöpft"), 1);
    // The return value 0 signals the failure, while m_nPages and the records keep the 1000 pages
    // that did fit. A caller has to go by the return value, not by m_nPages.
    EXPECT_EQ(params.BuildPageTable(KxFeedback::Default()), 0);
    EXPECT_EQ(params.m_nPages, 1000u);
    EXPECT_EQ(params.GetPageTable()[999].LastLine, 1000);
    ASSERT_EQ(modal.boxes().size(), 1);
    EXPECT_EQ(modal.boxes()[0].tag, QStringLiteral("PrintDlg"));
}

// ---- Output modes ---------------------------------------------------------------------------------

TEST_F(KxPrintPageTableTest, AdjustGivesWholeSheetsAndPassesPerOutputMode)
{
    // Batch is the pass that prints a record, 0 for none. In modes 2, 3 and 4 records 2k and 2k+1
    // form a sheet, and a sheet with one selected side gets the other side as an empty page.
    // Selecting pages 1 and 4 in mode 3 thus brings in records 0 and 5 without lines, so that page
    // 1 stays on a back. Modes 0 and 1 leave the selection as it is.
    const struct
    {
        int mode;
        std::vector<int> selected;     // Batch set by the caller for pages 0 .. n-1 (n pages laid out)
        std::vector<int> batches;      // Batch after AdjustPageTable for the records shown
        std::vector<int> emptied;      // records whose lines were dropped
    } cases[] = {
        {3, {1, 1, 1, 1, 1}, {1, 2, 1, 2, 1, 2, 0}, {5}},
        {4, {1, 1, 1, 1, 1}, {1, 2, 1, 2, 1, 2, 0}, {5}},
        {2, {1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1, 0}, {5}},
        {0, {1, 0, 1, 1, 1}, {1, 0, 1, 1, 1, 0}, {}},
        {1, {0, 0, 0, 1, 1}, {0, 0, 0, 1, 1, 0}, {}},
        {3, {0, 1, 0, 0, 1}, {1, 2, 0, 0, 1, 2, 0}, {0, 5}},
        {3, {1, 0, 0, 0, 0}, {1, 2, 0, 0, 0, 0}, {1}},
    };
    for (const auto& c : cases) {
        CPrintParams params;
        params.m_nLinesPerPage[0] = params.m_nLinesPerPage[1] = 3;
        params.m_nDuplex = c.mode;
        UseSource(params, Numbered(15));
        ASSERT_EQ(params.BuildPageTable(KxFeedback::Default()), 5);
        // The same pointer is read again after AdjustPageTable, which changes the records in
        // place.
        tagPAGETABLE* table = params.GetPageTable();
        for (std::size_t i = 0; i < c.selected.size(); ++i)
            table[i].Batch = c.selected[i];
        std::int64_t expectedCount = 0;
        for (std::size_t i = 0; i < c.batches.size(); ++i)
            expectedCount += c.batches[i] ? 1 : 0;
        EXPECT_EQ(params.AdjustPageTable(), expectedCount) << "mode " << c.mode;
        // From here on m_nPages counts the records in use, no longer the pages laid out: the first
        // mode 0 case has 5 pages laid out and 4 in use.
        EXPECT_EQ(params.m_nPages, expectedCount);
        for (std::size_t i = 0; i < c.batches.size(); ++i)
            EXPECT_EQ(table[i].Batch, c.batches[i]) << "mode " << c.mode << " record " << i;
        for (int i : c.emptied)
            EXPECT_EQ(table[i].FirstLine, -1) << "mode " << c.mode << " record " << i;
        source.Close();
    }
}

TEST_F(KxPrintPageTableTest, GetPageOfCountsThePagesInUse)
{
    CPrintParams params;
    params.m_nDocLines = 10;
    // Records 1, 4 and 5 are in use. The lookup counts them from 1 and returns the record index,
    // so the second page in use is record 4. The pass makes no difference, and a number outside 1
    // to 3 gives -1.
    tagPAGETABLE* table = params.GetPageTable();
    table[1].Batch = 1;
    table[4].Batch = 2;
    table[5].Batch = 1;
    const struct
    {
        std::int64_t n, index;
    } cases[] = {{0, -1}, {1, 1}, {2, 4}, {3, 5}, {4, -1}, {-1, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(params.GetPageOf(c.n), c.index) << c.n;
}

// ---- Confirmation ---------------------------------------------------------------------------------

TEST_F(KxPrintPageTableTest, ConfirmationSummarisesPassesSelectionOrientationAndHeaders)
{
    CPrintParams params;
    params.m_nLinesPerPage[0] = params.m_nLinesPerPage[1] = 3;
    params.m_nDuplex = 3;
    // Ten characters and 60 x make a line of 70, of which the summary shows 50: the ten and 40 x.
    // The percent sign has to arrive in the text unchanged.
    params.m_strTop[1] = QStringLiteral("Kopf 100% ") + QString(60, u'x') + QStringLiteral("\r\nzweite\r\n");
    params.m_nTopPrinted[1] = 2;
    params.SetSelType(0x10, 0);
    UseSource(params, Numbered(15));
    ASSERT_EQ(params.BuildPageTable(KxFeedback::Default()), 5);
    // Five pages become six because the last sheet gets an empty back, which gives 3 pages for
    // each pass.
    ASSERT_EQ(params.AdjustPageTable(), 6);
    ASSERT_EQ(app.GetPrinterName(0), QStringLiteral("Fake A4 600"));
    app.SetPrintingOrientation(2);
    // The answer is registered before the call that opens the box.
    modal.onBoxContaining(QStringLiteral("Druckauftrag mit 6 Seiten"), 1);
    EXPECT_EQ(params.ConfirmPrintStart(1, 0, KxFeedback::Default()), 1);
    ASSERT_EQ(modal.boxes().size(), 1);
    const kxw::MessageBoxRecord& box = modal.boxes()[0];
    EXPECT_EQ(box.tag, QStringLiteral("PrintDlg"));
    EXPECT_EQ(box.helpId, 1450u);
    EXPECT_EQ(box.picture, 1055u);
    EXPECT_EQ(box.labels, (QStringList{QStringLiteral("&Start"), QStringLiteral("&Abbrechen")}));
    const QString expected = QStringLiteral("Druckauftrag mit 6 Seiten\nErster Durchgang: 3 Seiten\nZweiter "
                                            "Durchgang: 3 Seiten\nMarkierte Zeilen\nQuerformat\n\n")
                           + QString(98, u'-') + QStringLiteral("\nKopf 100% ") + QString(40, u'x')
                           + QStringLiteral("\nzweite\n");
    EXPECT_EQ(box.text, expected);
}

TEST_F(KxPrintPageTableTest, ConfirmationAsksAboutCopiesAndOffersNewPages)
{
    // The copies question comes first, and declining it with -2 ends the matter with a single box
    // and result 0. One copy is not asked about. An answer of -2 to the start question also
    // returns 0, even when that button offers new pages instead of cancelling.
    const struct
    {
        int copies;
        int pagesMayHaveChanged;
        std::int64_t copiesAnswer;
        std::int64_t startAnswer;
        int expected;
        int boxes;
    } cases[] = {
        {3, 0, 1, 1, 1, 2},
        {3, 0, -2, 1, 0, 1},
        {1, 1, 0, -2, 0, 1},
    };
    for (const auto& c : cases) {
        // The recorded boxes add up over the loop, so a case is judged by the difference.
        const qsizetype before = modal.boxes().size();
        CPrintParams params;
        params.m_nDocLines = 4;
        // One record marked by hand is enough for the question; no file and no BuildPageTable call
        // is needed.
        params.GetPageTable()[0].Batch = 1;
        if (c.copies > 1)
            modal.onBox(QStringLiteral("Es werden 3 Exemplare gedruckt. Wollen Sie das wirklich?"), c.copiesAnswer);
        // The start question is scripted just for the cases that get as far as asking it.
        if (c.boxes == 2 || c.copies == 1)
            modal.onBoxContaining(QStringLiteral("Druckauftrag mit 1 Seiten (in einem Durchlauf)"), c.startAnswer);
        EXPECT_EQ(params.ConfirmPrintStart(c.copies, c.pagesMayHaveChanged, KxFeedback::Default()),
                  c.expected) << c.copies;
        ASSERT_EQ(modal.boxes().size() - before, c.boxes);
        if (c.pagesMayHaveChanged) {
            EXPECT_EQ(modal.boxes().back().labels,
                      (QStringList{QStringLiteral("&Start"), QStringLiteral("Seiten &neu")}));
        }
    }
}

// A plain TEST without the fixture, so there is no application object, and the questions are
// recorded by the feedback passed in rather than shown as boxes.
TEST(KxPrintConfirmationWithoutApplication, QuestionsGoToTheGivenFeedback)
{
    const struct
    {
        int copies;
        std::int64_t copiesAnswer;
        std::int64_t startAnswer;
        int expected;
        qsizetype questions;
    } cases[] = {
        {2, 1, 1, 1, 2},
        {2, -2, 1, 0, 1},
        {1, 0, -2, 0, 1},
    };
    for (const auto& c : cases) {
        // The trace number tells the cases apart: 21, 18 and 10.
        SCOPED_TRACE(c.copies * 10 + c.copiesAnswer);
        KxRecordingFeedback feedback;
        if (c.copies > 1)
            feedback.AnswerNext(c.copiesAnswer);
        // Answers are queued in the order of the questions. When the copies are declined, this one
        // is left over.
        feedback.AnswerNext(c.startAnswer);
        CPrintParams params;
        params.m_nDocLines = 4;
        params.GetPageTable()[0].Batch = 1;
        EXPECT_EQ(params.ConfirmPrintStart(c.copies, 0, feedback), c.expected);
        ASSERT_EQ(feedback.Questions().size(), c.questions);
        const KxQuestion& last = feedback.Questions().back().question;
        EXPECT_EQ(last.module, QStringLiteral("PrintDlg"));
        // After declined copies the last question is still the one about the copies, so the text
        // to expect depends on how far the case got.
        if (c.questions == 2 || c.copies == 1) {
            EXPECT_EQ(last.helpId, 1450u);
            EXPECT_TRUE(last.Message().startsWith(
                QStringLiteral("Druckauftrag mit 1 Seiten (in einem Durchlauf)\nQuerformat\n\n")))
                << "no printer setup without an application: landscape";
        } else {
            EXPECT_EQ(last.Message(), QStringLiteral("Es werden 2 Exemplare gedruckt. Wollen Sie das wirklich?"));
        }
    }
}
