// Replace tables: the lines the reader takes and the ones it refuses (with the line numbers in 2247), the file
// without a valid line (2246), the delimiter and codes the writer chooses, swapping, and the prepared table (empty
// and repeated search texts dropped with 2221, a search text that holds another one tried first).
#include "editor/KxReplaceTable.h"
#include "KxTestEnv.h"
#include "editor/ui/KxEditTableExec.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{
class ReplaceTableTest : public ::testing::Test
{
protected:
    // Returns the full path. The default name is reused, so a second call without a name
    // overwrites the earlier T.TAB. The file is closed when the function returns, so the table can
    // be loaded at once.
    QString Write(const QByteArray& content, const QString& name = QStringLiteral("T.TAB"))
    {
        const QString path = dir.path() + QLatin1Char('/') + name;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return path;
    }
    // Opened without text mode, so CR LF stays visible in the bytes compared.
    QByteArray Read(const QString& path)
    {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }
    QTemporaryDir dir;
    KxRecordingFeedback feedback;
};

// The two expected texts are looked at only when valid is true; refused lines leave them empty.
struct LineCase
{
    const char* line;
    bool valid;
    const char* search;
    const char* replacement;
};

TEST_F(ReplaceTableTest, LinesAreParsedByTheirFirstCharacterAsDelimiter)
{
    // A pair takes four delimiters. In ";x;-;y; ignored" the delimiter is a semicolon, so the "-"
    // between the texts and the words after the fourth one are skipped. Three quoted texts are
    // refused, as is a missing closing quote. An empty replacement is allowed, an empty search
    // text is not.
    const LineCase cases[] = {
        {"'a b' 'c'", true, "a b", "c"},
        {"\"abc\" \"xyz\"", true, "abc", "xyz"},
        {"\"a\" \"b\" \"c\"", false, "", ""},
        {"\"\" \"b\"", false, "", ""},
        {"\"a\" \"\"", true, "a", ""},
        {";x;-;y; ignored", true, "x", "y"},
        {"\"a\" \"b", false, "", ""},
    };
    for (const LineCase& c : cases) {
        QString search, replacement;
        EXPECT_EQ(KxReplaceTable::ParseLine(QString::fromUtf8(c.line), &search, &replacement), c.valid ? 1 : 0)
            << c.line;
        if (!c.valid) continue;
        EXPECT_EQ(search, QString::fromUtf8(c.search)) << c.line;
        EXPECT_EQ(replacement, QString::fromUtf8(c.replacement)) << c.line;
    }
}

TEST_F(ReplaceTableTest, ErrorAndOverlongLinesAreReportedWithTheirNumbersAndTheValidOnesLoaded)
{
    const QByteArray overlong = "\"" + QByteArray(600, 'a') + "\" \"b\"";
    // Six lines: a comment, a pair, a blank line, an empty search text, the overlong line and a
    // second pair. Comment and blank line count for the numbering but are no errors, which gives
    // "4,5" in the message.
    const QString path =
        Write("! Kommentar\r\n\"a\" \"x\"\r\n\r\n\"\" \"y\"\r\n" + overlong + "\r\n'b' ''\r\n");
    KxReplaceTable table(feedback);
    // The answer has to be queued before LoadTable, which asks its question while it runs. Answer
    // 1 keeps the valid pairs.
    feedback.AnswerNext(1);
    ASSERT_EQ(table.LoadTable(path, 2220, true), 1);
    ASSERT_EQ(feedback.Questions().size(), 1);
    const KxQuestion& question = feedback.Questions()[0].question;
    EXPECT_EQ(question.module, QStringLiteral("RepTDlg"));
    EXPECT_TRUE(question.Formatted().startsWith(QStringLiteral("In der Tabelle wurden 2 Fehler entdeckt (in den Zeilen 4,5).")))
        << question.Formatted().toStdString();
    ASSERT_EQ(table.GetPairCount(), 2);
    EXPECT_EQ(table.Search(1), QStringLiteral("b"));
    EXPECT_EQ(table.Replacement(1), QString());

    // "andere Datei" loads nothing.
    KxReplaceTable refused(feedback);
    feedback.AnswerNext(2);
    EXPECT_EQ(refused.LoadTable(path, 2220, true), 0);
    EXPECT_EQ(refused.GetPairCount(), 0);
}

TEST_F(ReplaceTableTest, MissingFilesFoldersAndFilesWithoutPairsGiveNoTable)
{
    KxReplaceTable table(feedback);
    // A missing file is answered with 0 alone and no question, so telling the user is left to the
    // caller.
    EXPECT_EQ(table.LoadTable(dir.path() + QStringLiteral("/FEHLT.TAB"), 2220, true), 0);
    EXPECT_TRUE(feedback.Questions().isEmpty());
    QDir(dir.path()).mkdir(QStringLiteral("ORDNER.TAB"));
    QString folder = dir.path() + QStringLiteral("/ORDNER.TAB");
    // A folder with a fitting name does not pass as a table file.
    EXPECT_EQ(KxReplaceTable::FindTableFile(&folder), 0);

    const QString comments = Write("! nur\r\n! Kommentare\r\n", QStringLiteral("C.TAB"));
    EXPECT_EQ(table.LoadTable(comments, 2220, true), 0);
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_TRUE(feedback.Questions()[0].question.text.contains(QStringLiteral("keine gültige Suche-Ersetze Zeile")));
    // The loader used by the replace-by-table dialog says nothing.
    EXPECT_EQ(table.LoadTable(comments, 2220, false), 0);
    EXPECT_EQ(feedback.Questions().size(), 1);
}

TEST_F(ReplaceTableTest, WrittenTablesChooseAFreeDelimiterWriteCodesAndReadBackEqual)
{
    KxReplaceTable table(feedback);
    // The double quote in this search text rules out the usual delimiter, so the writer turns to
    // the apostrophe for the whole file, including the second pair.
    table.AddPair(QStringLiteral("a\"b"), QStringLiteral("c"));
    table.AddPair(QStringLiteral("x\ty"), QStringLiteral("|"));
    const QString path = dir.path() + QStringLiteral("/W.TAB");
    ASSERT_EQ(table.SaveTable(path, 4), 1);
    const QByteArray written = Read(path);
    EXPECT_TRUE(written.contains("'a\"b' 'c'")) << written.constData();
    // The number in a code is the decimal character code: a tab is 9 and a bar is 124.
    EXPECT_TRUE(written.contains("'x<#9>y' '<#124>'")) << written.constData();

    KxReplaceTable back(feedback);
    ASSERT_EQ(back.LoadTable(path, 2220, true), 1);
    ASSERT_EQ(back.GetPairCount(), 2);
    EXPECT_EQ(back.Search(0), QStringLiteral("a\"b"));
    // Loading leaves the code in the text and does not turn it back into a tab. HasCodes reports
    // that the table contains such codes.
    EXPECT_EQ(back.Search(1), QStringLiteral("x<#9>y"));
    EXPECT_EQ(back.HasCodes(), 1);
    EXPECT_TRUE(feedback.Questions().isEmpty());
}

TEST_F(ReplaceTableTest, ATableReadWithRawTabsIsWrittenOnlyWhileItsLinesStayWithinTheReadersBound)
{
    // Each raw tab becomes "<#9>" when written: 126 tabs and "xxx" make a line of exactly 512 characters, 127 tabs
    // one of 514, which the reader would drop as an error line.
    struct Case
    {
        int tabs;
        bool written;
    };
    // The 126-tab line is 504 characters of codes, 3 of "xxx", 4 quotes and a space, together 512.
    // In the source file the tabs are single characters, so both tables load without complaint and
    // only saving meets the bound.
    for (const Case c : {Case{126, true}, Case{127, false}}) {
        const QString source = Write("\"" + QByteArray(c.tabs, '\t') + "\" \"xxx\"\r\n\"a\" \"b\"\r\n");
        KxRecordingFeedback messages;
        KxReplaceTable table(messages);
        ASSERT_EQ(table.LoadTable(source, 2240, true), 1) << c.tabs;
        ASSERT_EQ(table.GetPairCount(), 2);
        // The target already has content, so a refused save can be seen to leave it alone.
        const QString path = Write("\"old\" \"kept\"\r\n", QStringLiteral("Out.TAB"));
        EXPECT_EQ(table.SaveTable(path, 4), c.written ? 1 : 0) << c.tabs;
        if (!c.written) {
            // The refusal has to come before the target is truncated, or the user would lose the
            // old table.
            EXPECT_EQ(Read(path), QByteArray("\"old\" \"kept\"\r\n"));
            ASSERT_EQ(messages.Questions().size(), 1);
            EXPECT_TRUE(messages.Questions()[0].question.Formatted().contains(
                QStringLiteral("die Zeilen der Paare 1 wären länger als 512 Zeichen")))
                << messages.Questions()[0].question.Formatted().toStdString();
            continue;
        }
        EXPECT_TRUE(messages.Questions().isEmpty());
        KxReplaceTable back(messages);
        ASSERT_EQ(back.LoadTable(path, 2240, true), 1);
        EXPECT_TRUE(messages.Questions().isEmpty()) << "no line of the written table is dropped";
        ASSERT_EQ(back.GetPairCount(), 2);
        // Each tab is now four characters of text, 504 for 126 tabs.
        EXPECT_EQ(back.Search(0).size(), 4 * c.tabs);
        EXPECT_EQ(back.Replacement(0), QStringLiteral("xxx"));
    }
}

TEST_F(ReplaceTableTest, APairWithoutSearchTextIsNotWrittenSinceItsLineWouldBeDropped)
{
    KxReplaceTable table(feedback);
    // An empty replacement is valid, but Swap turns the pair into an empty search text with the
    // replacement "a", a line that ParseLine refuses.
    table.AddPair(QStringLiteral("a"), QString());
    table.Swap();
    const QString path = Write("\"old\" \"kept\"\r\n", QStringLiteral("Swapped.TAB"));
    EXPECT_EQ(table.SaveTable(path, 4), 0);
    EXPECT_EQ(Read(path), QByteArray("\"old\" \"kept\"\r\n"));
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_TRUE(feedback.Questions()[0].question.Formatted().contains(QStringLiteral("die Paare 1 haben keinen Suchtext")))
        << feedback.Questions()[0].question.Formatted().toStdString();
}

TEST_F(ReplaceTableTest, SwappingTwiceGivesTheTableBack)
{
    KxReplaceTable table(feedback);
    table.AddPair(QStringLiteral("ab"), QStringLiteral("x"));
    table.AddPair(QStringLiteral("c"), QStringLiteral("yz"));
    table.Swap();
    EXPECT_EQ(table.Search(0), QStringLiteral("x"));
    EXPECT_EQ(table.Replacement(1), QStringLiteral("c"));
    table.Swap();
    EXPECT_EQ(table.Search(1), QStringLiteral("c"));
    EXPECT_EQ(table.Replacement(0), QStringLiteral("x"));
    // The ends are running totals of the search text lengths: "ab" ends at 2 and "c" at 2 + 1 = 3.
    // They have to follow each swap.
    EXPECT_EQ(table.SearchEnds(), (std::vector<std::int64_t>{2, 3}));
}

TEST_F(ReplaceTableTest, PreparingDropsEmptyAndRepeatedSearchTextsAndTriesLongerOnesFirst)
{
    KxReplaceTable table(feedback);
    table.AddPair(QStringLiteral("a"), QStringLiteral("x"));
    table.AddPair(QStringLiteral("ab"), QStringLiteral("y"));
    // With these options search texts are compared in capitals, so "A" repeats "a" and is dropped,
    // as is the empty one. Of four pairs two remain.
    table.AddPair(QStringLiteral("A"), QStringLiteral("z"));
    table.AddPair(QString(), QStringLiteral("w"));
    const KxEditTableExec::Prepared prepared =
        KxEditTableExec::Prepare(table, {0, 0, 0, 0, 0}, 0, feedback, 2220, true);
    ASSERT_EQ(prepared.Count(), 2);
    // "AB" must be tried before "A": with "A" first, the text "AB" would be consumed by the
    // shorter match and the longer pair would never apply.
    EXPECT_EQ(prepared.Search(0), QStringLiteral("AB"));
    EXPECT_EQ(prepared.Replacement(0), QStringLiteral("y"));
    EXPECT_EQ(prepared.Search(1), QStringLiteral("A"));
    ASSERT_EQ(feedback.Questions().size(), 1);
    const KxQuestion& question = feedback.Questions()[0].question;
    EXPECT_EQ(question.Formatted(), QStringLiteral("Von den geladenen 4 Suche-und-Ersetze-Paaren werden 2 ignoriert, da 1 "
                                                   "leere Suchtexte und 1 gleiche Suchtexte (A) vorliegen."));
}
} // namespace
