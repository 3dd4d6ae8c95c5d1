// Export, import and the line tools of an editor window: export of selections, marked lines and the whole text
// (byte-exact files, the read-only question, appending), import with end-of-file characters, cutting,
// lengthening and trimming lines in one undo step, marking lines by a condition read from its macro line, and
// going to the n-th marked line.
#include "editor/ui/KxEditLineExec.h"
#include "KxEditExecTest.h"
#include "editor/KxGotoSelectedLineEvent.h"
#include "editor/KxLineSelectEvent.h"
#include "editor/ui/KxEditKeys.h"
#include "files/KxFileAPI.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>
#include <sys/stat.h>

namespace
{
using int64 = std::int64_t;

class EditLineExecTest : public kxtest::EditExecTest
{
protected:
    QString Path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    // A missing file gives "<missing>" and not an empty array, so it cannot be mistaken for a file
    // that was written empty.
    static QByteArray Bytes(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    // Identifies the file behind a name: writing into an existing file keeps the inode, while
    // putting a new file in its place changes it. Answers 0 if the file cannot be examined.
    static ino_t Inode(const QString& path)
    {
        struct stat st{};
        return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
    }
    // Has to return void, because the ASSERT macros leave the function with a plain return. The
    // file is closed, and its content flushed, when the QFile goes out of scope.
    static void Write(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
    void Mark(std::initializer_list<int64> lines)
    {
        for (int64 line : lines)
            ASSERT_EQ(base.Marks().SetLineMark(line, 1), 1);
    }
    std::vector<int64> MarkedLines()
    {
        std::vector<int64> lines;
        // LinesInDoc is the number of the last line, counted from 0, so that line is included.
        // After a final line end it is the empty line behind the text.
        for (int64 line = 0; line <= base.LinesInDoc(); ++line)
            if (base.Marks().GetLineMark(line)) lines.push_back(line);
        return lines;
    }
    /// n lines, line 10 starting with "X", every other with "-".
    static std::u16string MarkFixture(int n)
    {
        std::u16string text;
        for (int i = 0; i < n; ++i)
            text += (i == 10 ? u"X line\r\n" : u"- line\r\n");
        return text;
    }

    // Removes the directory with all exported files when the fixture is destroyed, also after a
    // failed test.
    QTemporaryDir dir;
};

// The open modes handed to ExecuteExport: the first replaces what the file held, the second keeps
// it and writes behind it.
constexpr int kOverwrite = 4;
constexpr int kAppend = 5;
} // namespace

// ---- export ---------------------------------------------------------------------------------------------------

TEST_F(EditLineExecTest, ExportOfAStreamSelectionWritesItsPartsWithOrWithoutTheirLineEnds)
{
    struct Case
    {
        const char* what;
        // Start and end of the selection, with the end column not included: columns 3 to 7 of
        // "0123456789" give "3456".
        int64 l1, c1, l2, c2;
        // 1 writes the parts just as they stand in the text; 0 writes each part as a line, so that
        // a part without a line end gets one.
        int withLineEnds;
        int64 lines;
        QByteArray file;
    };
    const Case cases[] = {
        {"columns 3 to 7 of one line, as they stand", 0, 3, 0, 7, 1, 1, "3456"},
        {"columns 3 to 7 of one line, as a line", 0, 3, 0, 7, 0, 1, "3456\r\n"},
        {"over three lines, as they stand", 0, 2, 2, 3, 1, 3, "23456789\r\nabc\r\nABC"},
        {"over three lines, each as a line", 0, 2, 2, 3, 0, 3, "23456789\r\nabc\r\nABC\r\n"},
        {"up to the start of a line", 1, 1, 2, 0, 1, 1, "bc\r\n"},
    };
    const std::u16string text = u"0123456789\r\nabc\r\nABCDEF\r\n";
    Open(text);
    for (const Case& c : cases) {
        core->SetSel(c.l1, c.c1, c.l2, c.c2, 1, 1);
        const QString path = Path("export.txt");
        KxEditLineExec exec(*core, feedback);
        EXPECT_EQ(exec.ExecuteExport(1, path, kOverwrite, c.withLineEnds, 0, nullptr), c.lines) << c.what;
        EXPECT_EQ(Bytes(path), c.file) << c.what;
        EXPECT_EQ(Text(), text) << c.what;
    }
    EXPECT_FALSE(base.CanUndo()) << "an export without deleting changes nothing";
    EXPECT_TRUE(feedback.Questions().isEmpty());
}

TEST_F(EditLineExecTest, ExportThatDeletesTheSelectionIsUndoneByOneStep)
{
    const std::u16string before = u"0123456789\r\nabc\r\nABCDEF\r\n";
    Open(before);
    core->SetSel(0, 2, 2, 3, 1, 1);
    KxEditLineExec exec(*core, feedback);
    EXPECT_EQ(exec.ExecuteExport(1, Path("cut.txt"), kOverwrite, 1, 1, nullptr), 3);
    EXPECT_EQ(Bytes(Path("cut.txt")), QByteArray("23456789\r\nabc\r\nABC"));
    EXPECT_EQ(Text(), u"01DEF\r\n");
    UndoesToBefore(before);
}

TEST_F(EditLineExecTest, ExportOfMarkedLinesAColumnBlockAndTheWholeText)
{
    const std::u16string text = u"alpha\r\nbe\r\ngamma\r\ndelta";
    Open(text);
    Mark({0, 2});
    KxEditLineExec exec(*core, feedback);
    // The first argument chooses what is exported: 16 the marked lines, 2 the column block, 1 the
    // stream selection and 0 the whole text.
    EXPECT_EQ(exec.ExecuteExport(16, Path("marked.txt"), kOverwrite, 0, 0, nullptr), 2);
    EXPECT_EQ(Bytes(Path("marked.txt")), QByteArray("alpha\r\ngamma\r\n"));

    core->SetSel(0, 1, 2, 4, 2, 1);
    // Columns 1 to 4 of each line are written. "be" has only its "e" there, so two blanks keep the
    // block rectangular.
    EXPECT_EQ(exec.ExecuteExport(2, Path("block.txt"), kOverwrite, 0, 0, nullptr), 3);
    EXPECT_EQ(Bytes(Path("block.txt")), QByteArray("lph\r\ne  \r\namm\r\n")) << "a short line is filled with blanks";

    core->Clear();
    // Set beforehand, so that an export which wrongly reset the flag would be noticed.
    base.SetModified(1);
    // The text has four lines but no line end after "delta", so the number of its last line is 3,
    // and this is the answer rather than 4.
    EXPECT_EQ(exec.ExecuteExport(0, Path("all.txt"), kOverwrite, 0, 0, nullptr), base.LinesInDoc())
        << "the whole text answers the number of its last line";
    EXPECT_EQ(Bytes(Path("all.txt")), QByteArray("alpha\r\nbe\r\ngamma\r\ndelta")) << "exactly as the buffer holds it";
    EXPECT_EQ(base.GetModified(), 1) << "an export is no save of the document";
}

TEST_F(EditLineExecTest, ExportToAReadOnlyFileAsksAndWritesOnlyAfterYes)
{
    Open(u"new\r\n");
    const QString path = Path("locked.txt");
    Write(path, "old\r\n");
    ASSERT_EQ(KxFileAPI::SetReadOnly(path, 1, 0, feedback), 1);
    ASSERT_EQ(KxFileAPI::IsReadOnly(path), 1);
    KxEditLineExec exec(*core, feedback);

    // The answer is put in place before the call, because the export asks its question while it
    // runs.
    feedback.AnswerNext(-2); // "&Nein"
    Mark({0});
    // After No the export answers 0 lines and the file keeps both its content and its read-only
    // status.
    EXPECT_EQ(exec.ExecuteExport(16, path, kOverwrite, 0, 0, nullptr), 0);
    EXPECT_EQ(Bytes(path), QByteArray("old\r\n"));
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions()[0].question.module, QStringLiteral("EditCore"));
    EXPECT_EQ(feedback.Questions()[0].question.helpId, 1170u);
    EXPECT_EQ(feedback.Messages()[0],
              QStringLiteral("Datei hat den Nur-Lesen-Status. Soll dieser Status aufgehoben werden?"));

    feedback.AnswerNext(1); // "&Ja"
    EXPECT_EQ(exec.ExecuteExport(16, path, kOverwrite, 0, 0, nullptr), 1);
    EXPECT_EQ(Bytes(path), QByteArray("new\r\n"));
    // Yes also lifts the read-only status for good; it is not set again once the file has been
    // written.
    EXPECT_EQ(KxFileAPI::IsReadOnly(path), 0);
}

TEST_F(EditLineExecTest, ExportThatOverwritesOrAppendsReplacesTheFileByACompleteNewOne)
{
    struct Case
    {
        const char* what;
        int openMode;
        QByteArray file;
    };
    const Case cases[] = {
        {"overwritten", kOverwrite, "one\r\ntwo\r\n"},
        {"appended", kAppend, "old\r\none\r\ntwo\r\n"},
    };
    Open(u"one\r\ntwo\r\n");
    const QString path = Path("log.txt");
    for (const Case& c : cases) {
        Write(path, "old\r\n");
        // Taken after Write, which truncates and refills an existing file, so that only the export
        // can account for a different inode.
        const ino_t before = Inode(path);
        KxEditLineExec exec(*core, feedback);
        EXPECT_EQ(exec.ExecuteExport(0, path, c.openMode, 0, 0, nullptr), 2) << c.what;
        EXPECT_EQ(Bytes(path), c.file) << c.what;
        EXPECT_NE(Inode(path), before) << c.what << ": a new file took the old one's place";
        // The new file must be the only one left in the directory: no temporary or backup file may
        // stay beside it.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("log.txt")}) << c.what;
    }
}

TEST_F(EditLineExecTest, ExportWritesTheEncodingOfTheTextAndRefusesAMixedOne)
{
    Open(u"\u00e4b\r\n");
    ASSERT_EQ(base.SetEncoding(2, 0), 1);
    KxEditLineExec exec(*core, feedback);
    EXPECT_EQ(exec.ExecuteExport(0, Path("utf16.txt"), kOverwrite, 0, 0, nullptr), 1);
    // The length is given because the data contains zero bytes, at which a plain C string would
    // end: 2 bytes of byte order mark and 4 characters of 2 bytes each make 10. The literal is
    // split before "b" since the letter would otherwise be read as part of the hex escape.
    EXPECT_EQ(Bytes(Path("utf16.txt")), QByteArray("\xff\xfe\xe4\x00" "b\x00\r\x00\n\x00", 10));

    const QString path = Path("kept.txt");
    Write(path, "old");
    ASSERT_EQ(base.SetEncoding(5, 0), 1);
    // A text of mixed encoding is refused before the target is touched, so the old file is still
    // complete.
    EXPECT_EQ(exec.ExecuteExport(0, path, kOverwrite, 0, 0, nullptr), 0);
    EXPECT_EQ(Bytes(path), QByteArray("old"));
}

TEST_F(EditLineExecTest, ExportStoppedInItsProgressAnswersTheLinesWritten)
{
    Open(u"a\r\nb\r\nc\r\nd\r\n");
    Mark({0, 1, 2, 3});
    KxRecordingFeedback progress;
    // Progress has a feedback object of its own, apart from the one for questions. With four
    // marked lines each step is 25 percent, so stopping at the second report leaves two lines in
    // the file, and the answer is 2.
    progress.StopAtProgress(2);
    KxEditLineExec exec(*core, feedback);
    EXPECT_EQ(exec.ExecuteExport(16, Path("part.txt"), kOverwrite, 0, 0, &progress), 2);
    EXPECT_EQ(Bytes(Path("part.txt")), QByteArray("a\r\nb\r\n"));
    EXPECT_EQ(progress.Percents(), (QList<double>{25.0, 50.0}));
}

// ---- import ---------------------------------------------------------------------------------------------------

TEST_F(EditLineExecTest, ImportAsksAboutEndOfFileCharactersAndInsertsAtTheCaret)
{
    struct Case
    {
        const char* what;
        int removeEof;
        // 1 removes the characters, -2 keeps them and -3 cancels the import.
        std::int64_t answer;
        std::u16string after;
        int questions;
    };
    const std::u16string before = u"AB\r\nCD\r\n";
    // The caret stands between "C" and "D", so the imported text splits that line: "Cx", "y" and
    // then "D". In the second row the literal is split before "D", which is a hex digit and would
    // otherwise belong to the escape \x1a.
    const Case cases[] = {
        {"removed", 0, 1, u"AB\r\nCx\r\ny\r\nD\r\n", 1},
        {"kept", 0, -2, u"AB\r\nCx\r\ny\r\n\x1a\x1a"
                        u"D\r\n",
         1},
        {"cancelled", 0, -3, before, 1},
        {"removed without asking", 1, 0, u"AB\r\nCx\r\ny\r\nD\r\n", 0},
    };
    const QString path = Path("import.txt");
    Write(path, QByteArray("x\r\ny\r\n\x1a\x1a"));
    for (const Case& c : cases) {
        base.InitEdit();
        Open(before);
        Caret(1, 1);
        // A recorder for each row, so that the answer left unused when nothing is asked cannot
        // reach a later question.
        KxRecordingFeedback asked;
        asked.AnswerNext(c.answer);
        KxEditLineExec exec(*core, asked);
        // Cancelling answers 0 just as a finished import does; only the text shows the difference.
        EXPECT_EQ(exec.ExecuteImport(path, c.removeEof), 0) << c.what;
        EXPECT_EQ(Text(), c.after) << c.what;
        ASSERT_EQ(asked.Questions().size(), c.questions) << c.what;
        if (c.questions) {
            EXPECT_EQ(asked.Messages()[0],
                      QStringLiteral("Am Ende der Datei %1 wurden 2 EOF-Zeichen (ASCII 26) gefunden. Beim Import in "
                                     "eine Textdatei sollten diese entfernt werden.")
                          .arg(path))
                << c.what;
            EXPECT_EQ(asked.Questions()[0].question.helpId, 2280u);
        }
        // A cancelled import has made no change, so there is no undo step to take back.
        if (c.after != before) UndoesToBefore(before);
    }
}

TEST_F(EditLineExecTest, ImportOfAMissingFileOrIntoAReadOnlyTextChangesNothing)
{
    const std::u16string before = u"AB\r\n";
    Open(before);
    KxEditLineExec exec(*core, feedback);
    // A file that cannot be found answers -1. The read-only text further down answers 0 and beeps
    // instead.
    EXPECT_EQ(exec.ExecuteImport(Path("missing.txt"), 0), -1);
    const QString path = Path("some.txt");
    Write(path, "x");
    base.SetReadOnly(1);
    EXPECT_EQ(exec.ExecuteImport(path, 0), 0);
    EXPECT_EQ(beep.Count(), 1);
    EXPECT_EQ(Text(), before);
}

// ---- cutting, lengthening and trimming ----------------------------------------------------------------------

TEST_F(EditLineExecTest, CuttingLengtheningAndTrimmingChangeTheChosenLinesInOneUndoStep)
{
    enum Tool
    {
        kCut,
        kInflate
    };
    struct Case
    {
        const char* what;
        Tool tool;
        // 0 works on the whole text, 16 on the marked lines only.
        unsigned flags;
        // For cutting, the greatest length a line may keep. For inflating, the length that shorter
        // lines are filled to with blanks, where 0 means that trailing blanks are removed.
        int64 amount;
        int64 changed;
        std::u16string before;
        std::u16string after;
    };
    const std::u16string lengths = u"1234567\r\n12345\r\n1234567\r\n123456789\r\n";
    const std::u16string blanks = u"abc  \r\nabcdefghijk\r\nab\r\nx   \r\n";
    const Case cases[] = {
        {"cut the whole text at 5", kCut, 0, 5, 3, lengths, u"12345\r\n12345\r\n12345\r\n12345\r\n"},
        {"cut the marked lines at 5", kCut, 16, 5, 2, lengths, u"12345\r\n12345\r\n1234567\r\n12345\r\n"},
        {"marked lines to 10", kInflate, 16, 10, 2, blanks, u"abc       \r\nabcdefghijk\r\nab\r\nx         \r\n"},
        {"marked lines trimmed", kInflate, 16, 0, 2, blanks, u"abc\r\nabcdefghijk\r\nab\r\nx\r\n"},
        {"all lines to 6", kInflate, 0, 6, 3, blanks, u"abc   \r\nabcdefghijk\r\nab    \r\nx     \r\n"},
        {"all lines trimmed", kInflate, 0, 0, 2, blanks, u"abc\r\nabcdefghijk\r\nab\r\nx\r\n"},
    };
    for (const Case& c : cases) {
        base.InitEdit();
        Open(c.before);
        // Marked in every row, so the rows with flags 0 also show that the marks do not limit a
        // tool meant for the whole text.
        Mark({0, 1, 3});
        KxEditLineExec exec(*core, feedback);
        const int64 changed = c.tool == kCut ? exec.ExecuteLineCut(c.flags, c.amount, nullptr)
                                             : exec.ExecuteLineInflate(c.flags, c.amount, nullptr);
        EXPECT_EQ(changed, c.changed) << c.what;
        EXPECT_EQ(Text(), c.after) << c.what;
        UndoesToBefore(c.before);
    }
    KxEditLineExec exec(*core, feedback);
    // The text is now the one of the last row again, whose longest line has exactly 11 characters.
    // A line of just the limit is left alone, and a run without changes adds no undo step.
    EXPECT_EQ(exec.ExecuteLineCut(0, 11, nullptr), 0) << "no line is longer than 11";
    EXPECT_FALSE(base.CanUndo());
}

TEST_F(EditLineExecTest, ReplayedLineToolsWithoutTheSelectionTheyNeedChangeNothing)
{
    const std::u16string before = u"1234567\r\n12\r\n";
    Open(before);
    core->SetSel(0, 1, 0, 3, 1, 1);
    core->SetReplaying(1);
    KxEditLineExec exec(*core, feedback);
    EXPECT_EQ(exec.ExecuteLineCut(2, 3, nullptr), 0) << "a column selection is asked for";
    EXPECT_EQ(exec.ExecuteLineInflate(16, 10, nullptr), 0) << "marked lines are asked for";
    EXPECT_EQ(exec.ExecuteLineCut(1, 3, nullptr), 1);
    core->SetReplaying(0);
    EXPECT_EQ(Text(), u"123\r\n12\r\n");
}

TEST_F(EditLineExecTest, LineToolsOnAReadOnlyTextOnlyBeep)
{
    const std::u16string before = u"1234567\r\n";
    Open(before);
    base.SetReadOnly(1);
    KxEditLineExec exec(*core, feedback);
    EXPECT_EQ(exec.ExecuteLineCut(0, 3, nullptr), 0);
    EXPECT_EQ(exec.ExecuteLineInflate(0, 10, nullptr), 0);
    EXPECT_EQ(beep.Count(), 2);
    EXPECT_EQ(Text(), before);
}

// ---- marking lines by a condition ---------------------------------------------------------------------------

TEST_F(EditLineExecTest, MarkingFromItsMacroLineMarksTheLinesAtTheOffsetAndExtent)
{
    struct Case
    {
        const char* what;
        QStringList fields;
        int64 marks;
        std::vector<int64> marked;
    };
    const Case cases[] = {
        {"offset 1, extent 2", {"0", "0", "[1]='X'", "0", "1", "1", "2"}, 3, {11, 12, 13}},
        {"offset 1, extent -2", {"0", "0", "[1]='X'", "0", "1", "1", "-2"}, 3, {9, 10, 11}},
        {"the older line of five fields: offset from the second", {"0", "-3", "[1]='X'", "0", "1"}, 1, {7}},
        {"lines behind the text are left out", {"0", "0", "[1]='X'", "0", "1", "8", "5"}, 2, {18, 19}},
        {"added to the marks there are", {"0", "0", "[1]='X'", "0", "0", "0", "0"}, 1, {2, 10}},
    };
    for (const Case& c : cases) {
        base.InitEdit();
        Open(MarkFixture(20));
        Mark({2});
        std::unique_ptr<KxLineSelectEvent> event = Event<KxLineSelectEvent>("EditLineSelect", c.fields);
        KxEditLineExec exec(*core, feedback);
        EXPECT_EQ(exec.ExecuteLineMark(*event, nullptr, 0.0, 100.0), c.marks) << c.what;
        EXPECT_EQ(MarkedLines(), c.marked) << c.what;
        // Marks are no part of the text, so setting them leaves nothing to undo.
        EXPECT_FALSE(base.CanUndo()) << c.what;
    }
}

TEST_F(EditLineExecTest, MarkingWithClearFirstAndNoMatchRemovesTheMarksAndKeepsTheView)
{
    Open(kxtest::EsLines(100), 20);
    Mark({3, 50});
    core->LineScroll(40, 0, 1, 1);
    // Remembered because a run without a match has no line to show and must not scroll, even
    // though it removes the old marks.
    const int64 top = core->m_TopLine;
    std::unique_ptr<KxLineSelectEvent> event =
        Event<KxLineSelectEvent>("EditLineSelect", {"0", "0", "[1]='X'", "0", "1", "0", "0"});
    KxEditLineExec exec(*core, feedback);
    EXPECT_EQ(exec.ExecuteLineMark(*event, nullptr, 0.0, 100.0), 0);
    EXPECT_TRUE(MarkedLines().empty());
    EXPECT_EQ(core->m_TopLine, top);
}

TEST_F(EditLineExecTest, MarkingScrollsToAMatchOutsideTheWindowAndReportsItsProgress)
{
    std::u16string text = MarkFixture(11);
    for (int i = 11; i < 100; ++i)
        text += (i == 62 ? u"X line\r\n" : u"- line\r\n");
    Open(text, 20);
    core->LineScroll(30, 0, 1, 1);
    ASSERT_EQ(core->m_TopLine, 30);
    std::unique_ptr<KxLineSelectEvent> event =
        Event<KxLineSelectEvent>("EditLineSelect", {"0", "0", "[1]='X'", "0", "1", "0", "0"});
    KxRecordingFeedback progress;
    KxEditLineExec exec(*core, feedback);
    // The last two arguments are the start and the width of the share of progress this run may
    // use: it begins at 10 and spans 50, so its last report must be 60.
    EXPECT_EQ(exec.ExecuteLineMark(*event, &progress, 10.0, 50.0), 2);
    EXPECT_EQ(MarkedLines(), (std::vector<int64>{10, 62}));
    // The window shows 20 lines, 30 to 49. The match at 62 is 13 lines below it, the one at 10 is
    // 20 lines above, so 62 is chosen, and half a page less gives 62 - 10 = 52.
    EXPECT_EQ(core->m_TopLine, 52) << "the match nearest the window, half a page above it";
    ASSERT_FALSE(progress.Percents().isEmpty());
    EXPECT_DOUBLE_EQ(progress.Percents().back(), 60.0);
}

TEST_F(EditLineExecTest, ColumnAreasOfATermAreBlankFilledAndReachTheLineEndWhenOpen)
{
    Open(u"abcdef\r\nxy\r\n");
    const int64 first[] = {2, 5, 1, 0, 1, 2};
    const int64 last[] = {4, 8, 0, 3, 2, 3};
    const int64 offsets[] = {0, 0, 1, 0, 5, 0};
    const int64 absolute[] = {0, 0, 0, 0, 0, 2};
    const QStringList fields = KxEditLineExec::FillTextNumberAreas(base, first, last, offsets, absolute, 6, 0, 0);
    EXPECT_EQ(fields, (QStringList{"bcd", "ef\r\n", "xy\r\n", "    ", "  ", "y\r"}));
}

// ---- going to a marked line ---------------------------------------------------------------------------------

TEST_F(EditLineExecTest, GoingToTheNthMarkedLineFromItsMacroLine)
{
    struct Case
    {
        const char* n;
        int result;
        int64 line;
    };
    const Case cases[] = {{"2", 1, 9}, {"3", 0, 1}, {"0", 1, 9}, {"1", 1, 4}};
    Open(kxtest::EsLines(12));
    Mark({4, 9});
    for (const Case& c : cases) {
        Caret(1, 2);
        std::unique_ptr<KxGotoSelectedLineEvent> event =
            Event<KxGotoSelectedLineEvent>("EditGotoSelectedLine", {c.n});
        KxEditLineExec exec(*core, feedback);
        // With an event the number comes from its field and the first argument is not used; -7
        // would not name a marked line. "0" goes to the last marked line, while "3" finds none and
        // answers 0.
        EXPECT_EQ(exec.ExecuteGotoMarkedLine(-7, event.get()), c.result) << c.n;
        EXPECT_EQ(core->m_Line, c.line) << c.n;
        EXPECT_EQ(core->m_Col, c.result ? 0 : 2) << c.n;
    }
    Caret(1, 2);
    EXPECT_EQ(core->Keys().ExecuteGotoMarkedLine(3), 0) << "Ctrl+J goes the same way";
    EXPECT_EQ(core->m_Line, 1);
    EXPECT_EQ(core->Keys().ExecuteGotoMarkedLine(2), 1);
    EXPECT_EQ(core->m_Line, 9);
}

TEST_F(EditLineExecTest, GoingToAMarkedLineExtendsAShownSelection)
{
    Open(kxtest::EsLines(12));
    Mark({8});
    core->SetSel(2, 3, 2, 5, 2, 1);
    KxEditLineExec exec(*core, feedback);
    // Without an event the first argument is the number, here the first marked line.
    EXPECT_EQ(exec.ExecuteGotoMarkedLine(1, nullptr), 1);
    EXPECT_EQ(Shown(), (kxtest::EditSel{2, 2, 3, 8, 5}));
}
