// Tests of the editor window's selections and queries: the keyboard selection commands on stream and column
// selections, the recall of the previous selection, sticking and unsticking, replacing the selected text,
// the mark toggles of the caret line, the line range every tool asks for with each scope flag, the selection
// flags and record, the selected text, and the word and clipboard queries.
//
// The window runs offscreen and is sized in whole lines and columns from the metrics it took.

#include "KxEditCoreWindowTest.h"
#include "platform/KxMessages.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingTrace.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{
using kxtest::EditSel;
using kxtest::EsLines;
using int64 = std::int64_t;

// Adds nothing to the base fixture; the derived name gives these tests their own group. They
// follow one pattern: Open loads a text, Caret sets the starting point, a command runs, and Shown
// or StickSel returns a selection as kind, start line, start column, end line and end column. Kind
// 1 is a stream selection, 2 a column selection and 0 none. The start is the earlier position,
// whichever way the selection was made.
class EditCoreSelectionTest : public kxtest::EditCoreWindowTest
{
};

// ---- stream selections ---------------------------------------------------------------------------------

TEST_F(EditCoreSelectionTest, homeCyclesBetweenIndentAndLineStart)
{
    Open(u"x\r\n    indented line\r\n");
    Caret(1, 10);
    // The first step stops at the indent (column 4), the second at the line start, and the third
    // returns to the indent. The anchor stays at column 10, so the caret's end is the start of the
    // selection throughout.
    const int64 expected[] = {4, 0, 4};
    for (const int64 column : expected) {
        core->OnSelectHome();
        EXPECT_EQ(core->m_Col, column);
        EXPECT_EQ(Shown(), (EditSel{1, 1, std::min<int64>(column, 10), 1, 10}));
    }
}

TEST_F(EditCoreSelectionTest, pageDownSelectsHalfAPage)
{
    ASSERT_EQ(core->EditParam(5), 80u);
    Open(EsLines(100), 40);
    Caret(5, 3);
    core->OnSelectPgDn();
    EXPECT_EQ(Shown(), (EditSel{1, 5, 3, 21, 3}));
    core->OnSelectPgUp();
    core->OnSelectPgUp();
    EXPECT_EQ(Shown(), (EditSel{1, 0, 3, 5, 3})); // line 5 - 16 is clamped to the first line
}

TEST_F(EditCoreSelectionTest, rightThenLeftLeavesAnEmptyShownSelection)
{
    Open(u"abcdef\r\nxyz");
    Caret(0, 2);
    core->OnSelectRight();
    core->OnSelectLeft();
    // The caret is back on its anchor at column 2, but the selection stays active with nothing in
    // it. The anchor survives, which is why two more steps to the right give columns 2 to 4 and
    // not a new start.
    EXPECT_EQ(core->m_bSelection, 1);
    EXPECT_EQ(core->GetSelFlags() & 3, 1u);
    core->OnSelectRight();
    core->OnSelectRight();
    EXPECT_EQ(Shown(), (EditSel{1, 0, 2, 0, 4}));
}

TEST_F(EditCoreSelectionTest, downOnTheLastLineReachesItsEnd)
{
    Open(u"abc\r\nlast line");
    Caret(1, 2);
    core->OnSelectDown();
    EXPECT_EQ(Shown(), (EditSel{1, 1, 2, 1, 9}));
    // The anchor stays at (1, 2). After two steps up the moving end is in column 2 again, not in
    // column 9 where the step down had put it; a kept column 9 would have been cut to 3 on "abc".
    core->OnSelectUp();
    core->OnSelectUp();
    EXPECT_EQ(Shown(), (EditSel{1, 0, 2, 1, 2}));
}

TEST_F(EditCoreSelectionTest, setSelLeavesTheCaretAtTheChosenEnd)
{
    Open(EsLines(10));
    {
        // The inner block ends the life of the trace before the rest of the test runs. With ToEnd
        // 0 the caret goes to the first position, with 1 to the second.
        KxRecordingTrace trace;
        core->SetSel(2, 1, 5, 3, 1, 0);
        EXPECT_TRUE(
            trace.Lines().contains(QStringLiteral("EditCore.SetSel: Line1=2 Col1=1 Line2=5 Col2=3 Type=1 ToEnd=0:")));
    }
    EXPECT_EQ(Shown(), (EditSel{1, 2, 1, 5, 3}));
    EXPECT_EQ(core->m_Line, 2);
    EXPECT_EQ(core->m_Col, 1);
    core->SetSel(2, 1, 5, 3, 1, 1);
    EXPECT_EQ(core->m_Line, 5);
    EXPECT_EQ(core->m_Col, 3);
    core->SetSel(base.LineStart(7) + 2, base.LineStart(8));
    EXPECT_EQ(Shown(), (EditSel{1, 7, 2, 8, 0}));
    core->OnSelectAll();
    EXPECT_EQ(Shown(), (EditSel{1, 0, 0, 10, 0}));
    // Selecting the whole text replaced the index selection, and the replaced one was kept as the
    // previous selection with its kind and its four coordinates.
    EXPECT_EQ(core->m_PrevSelType, 1);
    EXPECT_EQ(core->m_PrevSel, (std::array<int64, 4>{7, 2, 8, 0}));
}

TEST_F(EditCoreSelectionTest, extendingRepaintsOnlyTheCellsThatChange)
{
    Open(EsLines(10));
    Caret(2, 2);
    core->OnSelectRight();
    // Pending paint events must be delivered before the region is emptied. Otherwise the repaint
    // of the first step would be counted with the second one.
    QCoreApplication::processEvents();
    core->painted = QRegion();
    core->OnSelectRight(); // the cell (2, 3) joins the selection
    QCoreApplication::processEvents();
    EXPECT_TRUE(core->painted.contains(CellCentre(2, 3)));
    EXPECT_FALSE(core->painted.contains(CellCentre(2, 2)));
    EXPECT_FALSE(core->painted.contains(CellCentre(2, 5)));
    EXPECT_FALSE(core->painted.contains(CellCentre(1, 3)));
    core->painted = QRegion();
    core->OnSelectDown(); // the rest of line 2 with its line-end cell, line 3 up to column 4
    QCoreApplication::processEvents();
    EXPECT_TRUE(core->painted.contains(CellCentre(2, 5)));
    EXPECT_TRUE(core->painted.contains(CellCentre(2, 6))); // "line 2" has six characters
    EXPECT_TRUE(core->painted.contains(CellCentre(3, 0)));
    EXPECT_FALSE(core->painted.contains(CellCentre(2, 7)));
    EXPECT_FALSE(core->painted.contains(CellCentre(3, 6)));
    EXPECT_FALSE(core->painted.contains(CellCentre(4, 0)));

    core->Clear();
    Caret(5, 1);
    core->OnSelectColumn();
    core->OnSelectDown();
    core->OnSelectRight();
    QCoreApplication::processEvents();
    core->painted = QRegion();
    core->OnSelectDown(); // a block grows by one line: only the new line's cells change
    QCoreApplication::processEvents();
    EXPECT_TRUE(core->painted.contains(CellCentre(7, 1)));
    EXPECT_FALSE(core->painted.contains(CellCentre(5, 1)));
    EXPECT_FALSE(core->painted.contains(CellCentre(6, 1)));
    EXPECT_FALSE(core->painted.contains(CellCentre(7, 3)));
    core->painted = QRegion();
    core->m_bReplaying = 1; // a replayed macro paints no selection
    core->OnSelectDown();
    QCoreApplication::processEvents();
    EXPECT_FALSE(core->painted.contains(CellCentre(8, 1)));
    core->m_bReplaying = 0;
}

// ---- column selections ---------------------------------------------------------------------------------

TEST_F(EditCoreSelectionTest, columnSelectionGrowsPastShortLinesAndStopsBeforeAnEmptyLastLine)
{
    const std::u16string texts[] = {u"abcdef\r\nab\r\nabcdef\r\n", u"abcdef\r\nab\r\nabcdef\r\n\x1a"};
    for (const std::u16string& text : texts) {
        // The buffer is set up anew for each text, because the expected line numbers hold for that
        // text alone.
        base.InitEdit();
        Open(text);
        Caret(0, 1);
        core->OnSelectColumn(); // column mode: no Alt key needed
        core->OnSelectDown();
        EXPECT_EQ(core->m_SelType, 2);
        // Three steps take the block's right edge from column 1 to 4 although "ab" has two
        // characters. The block edge and the caret column are therefore separate values: 4 and 2.
        for (int i = 0; i < 3; ++i)
            core->OnSelectRight();
        EXPECT_EQ(Shown(), (EditSel{2, 0, 1, 1, 4}));
        EXPECT_EQ(core->m_Line, 1);
        EXPECT_EQ(core->m_Col, 2); // the caret stops at the end of the short line
        for (int i = 0; i < 4; ++i)
            core->OnSelectDown();
        EXPECT_EQ(Shown(), (EditSel{2, 0, 1, 2, 4})) << "last line " << (text.back() == 26 ? "end-of-file" : "empty");
        // The command is a toggle. Without this second call the next pass would start in column
        // mode and its first call would switch the mode off.
        core->OnSelectColumn();
        core->Clear();
    }
}

TEST_F(EditCoreSelectionTest, altStartsAColumnSelection)
{
    Open(EsLines(5));
    Caret(1, 1);
    // Alt matters for the first step, which fixes the kind of the selection. The step down after
    // its release goes on with the same block.
    kxw::KeyState::Instance().SetDown(kxm::VK_MENU, true);
    core->OnSelectRight();
    kxw::KeyState::Instance().SetDown(kxm::VK_MENU, false);
    core->OnSelectDown();
    EXPECT_EQ(Shown(), (EditSel{2, 1, 1, 2, 2}));
    EXPECT_EQ(core->GetSelFlags(), 2u);
}

// ---- previous selection and stick selection -------------------------------------------------------------

TEST_F(EditCoreSelectionTest, recallSelectsTheFormerStickSelectionAgain)
{
    Open(EsLines(10));
    core->SetSel(1, 2, 3, 4, 1, 1);
    // Sticking moves the selection from the shown to the stick state: flag 1 goes and flag 4
    // comes.
    core->OnSelectStick();
    EXPECT_EQ(core->GetSelFlags(), 4u);
    EXPECT_EQ(StickSel(), (EditSel{1, 1, 2, 3, 4}));
    Caret(6, 1);
    // Removing the stick selection saves it for the recall, which brings it back as a shown
    // selection wherever the caret is.
    core->OnSelectRemove();
    EXPECT_EQ(core->GetSelFlags(), 0u);
    Caret(8, 0);
    core->OnSelectRecall();
    EXPECT_EQ(Shown(), (EditSel{1, 1, 2, 3, 4}));
    EXPECT_EQ(core->GetSelFlags(), 1u);
}

TEST_F(EditCoreSelectionTest, unstickingMakesTheStickSelectionCurrentAndKeepsTheCaret)
{
    Open(EsLines(10));
    // The ends are given in reverse order; the stick selection stores them sorted, as (2, 1) to
    // (4, 2).
    core->SetSel(4, 2, 2, 1, 2, 1);
    core->OnSelectStick();
    EXPECT_EQ(StickSel(), (EditSel{2, 2, 1, 4, 2}));
    Caret(7, 3);
    core->StickSelection(); // a second stick selection is refused
    // With a stick selection present this command works the other way round and releases it. The
    // caret stays at (7, 3), so here it lies outside the selection that becomes current.
    core->OnSelectStick();
    EXPECT_EQ(StickSel().kind, 0);
    EXPECT_EQ(Shown(), (EditSel{2, 2, 1, 4, 2}));
    EXPECT_EQ(core->m_Line, 7);
    EXPECT_EQ(core->m_Col, 3);
}

TEST_F(EditCoreSelectionTest, stickSelectionFollowsTheWindowsEdits)
{
    Open(EsLines(10));
    core->SetSel(3, 2, 5, 0, 1, 1);
    core->OnSelectStick();
    Caret(1, 3);
    // An edit on a line above the stick selection leaves its columns alone. The line join that
    // follows takes one line away, so (3, 2) to (5, 0) becomes (2, 2) to (4, 0).
    ASSERT_EQ(core->DoBackSpace(), 1); // one character less on line 1
    Caret(2, 0);
    ASSERT_EQ(core->DoBackSpace(), 1); // lines 1 and 2 joined
    EXPECT_EQ(StickSel(), (EditSel{1, 2, 2, 4, 0}));
    EXPECT_EQ(core->GetStickMode(), 1);
}

TEST_F(EditCoreSelectionTest, stickOnAnEmptyTextBeeps)
{
    Open(u"");
    core->OnSelectStick();
    EXPECT_EQ(beep.Types(), (QList<unsigned>{kxw::MB_ICONWARNING}));
    EXPECT_EQ(StickSel().kind, 0);
}

// ---- replacing and the mark toggles ----------------------------------------------------------------------

TEST_F(EditCoreSelectionTest, replaceSelReplacesOnlyAShownStreamSelection)
{
    Open(u"alpha beta\r\ngamma");
    core->SetSel(0, 6, 1, 2, 1, 1);
    core->ReplaceSel(QStringLiteral("B"), 1, 1);
    // LinesInDoc gives the number of the last line, counted from 0, so 0 means one line. "alpha "
    // + "B" + "mma" makes the ten characters checked next.
    EXPECT_EQ(base.LinesInDoc(), 0);
    EXPECT_EQ(base.LineLength(0, 0), 10);
    EXPECT_EQ(core->m_bSelection, 0);
    core->SetSel(0, 0, 0, 2, 2, 1);
    core->ReplaceSel(QStringLiteral("X"), 1, 1);
    EXPECT_EQ(base.CharsInDoc(), 10); // a column selection is left alone
    core->SetSel(0, 0, 0, 2, 1, 1);
    base.SetReadOnly(1);
    core->ReplaceSel(QStringLiteral("X"), 1, 1);
    EXPECT_EQ(base.CharsInDoc(), 10);
    // The list holds one beep for the whole test: the read-only text is refused with a sound, the
    // column selection silently.
    EXPECT_EQ(beep.Types(), (QList<unsigned>{kxw::MB_ICONWARNING}));
}

TEST_F(EditCoreSelectionTest, lineMarkTogglesExceptWhileChangesAreShown)
{
    Open(EsLines(5));
    Caret(2, 0);
    core->OnSelectLineMark();
    EXPECT_EQ(base.Marks().GetLineMark(2), 1);
    EXPECT_EQ(core->GetSelFlags(), 16u);
    // While this mode is on, the toggle beeps and leaves the mark set. After the mode is off again
    // the same command removes the mark.
    core->m_ChangeMode = 1;
    core->OnSelectLineMark();
    EXPECT_EQ(base.Marks().GetLineMark(2), 1);
    EXPECT_EQ(beep.Types(), (QList<unsigned>{kxw::MB_ICONWARNING}));
    core->m_ChangeMode = 0;
    core->OnSelectLineMark();
    EXPECT_EQ(core->GetSelFlags(), 0u);
    core->OnSetBookMark();
    EXPECT_EQ(base.Marks().IsBookMarkInLine(2, base.LinesInDoc()), 1);
}

// ---- line range --------------------------------------------------------------------------------------------

struct EsRangeCase
{
    // Printed when a case fails, since the cases run in one loop.
    const char* what;
    // Scope bits that can be combined: 1 shown stream, 2 shown column selection, 4 stick
    // selection, 16 marked lines.
    unsigned flags;
    // The range includes both ends. With flag 16 the count covers the marked lines inside it, so
    // it can be smaller than last - first + 1.
    int64 first, last, count;
};

TEST_F(EditCoreSelectionTest, lineRangeForEachScope)
{
    Open(EsLines(10)); // lines 0 to 9 and the empty line 10
    base.Marks().SetLineMark(2, 1);
    base.Marks().SetLineMark(4, 1);
    base.Marks().SetLineMark(8, 1);
    core->SetSel(1, 2, 7, 0, 1, 1);
    core->OnSelectStick();          // stick selection: lines 1 to 6
    core->SetSel(3, 0, 6, 0, 1, 1); // shown selection: lines 3 to 5
    const EsRangeCase cases[] = {
        {"whole text", 0, 0, 9, 10},
        {"shown selection", 1, 3, 5, 3},
        {"shown selection, any kind", 3, 3, 5, 3},
        {"stick selection", 4, 1, 6, 6},
        {"stick selection, any kind", 12, 1, 6, 6},
        {"shown before stick", 5, 3, 5, 3},
        {"marked lines of the text", 16, 0, 9, 3},
        {"marked lines of the shown selection", 17, 3, 5, 1},
        {"marked lines of the stick selection", 20, 1, 6, 2},
    };
    for (const EsRangeCase& c : cases) {
        // The starting value -7 is expected in no case, so an output that was never written shows
        // up.
        int64 first = -7, last = -7;
        EXPECT_EQ(core->GetLineRange(c.flags, &first, &last, 0), c.count) << c.what;
        EXPECT_EQ(first, c.first) << c.what;
        EXPECT_EQ(last, c.last) << c.what;
    }
    KxEditCore::SelRecord record;
    EXPECT_EQ(core->GetSelFlags(&record), 1u | 4u | 16u);
    EXPECT_EQ(record.line2, 5);
    EXPECT_EQ(record.col2, 8); // "line 5" and its line end
    EXPECT_EQ(record.stickLine1, 1);
    EXPECT_EQ(record.stickCol1, 2);
    EXPECT_EQ(record.markedLines, 3);
    EXPECT_EQ(record.lastLine, 10);
}

TEST_F(EditCoreSelectionTest, lineCountAndWholeTextWithAndWithoutFinalLineEnd)
{
    struct Case
    {
        std::u16string text;
        int64 lineCount, last;
    };
    // GetLineCount equals the number of line ends: "a, b, c" without a final one gives 2, although
    // its last line is number 2 and the range below counts 3 lines. An empty line behind a final
    // line end is not part of the range.
    const Case cases[] = {{u"a\r\nb\r\nc\r\n", 3, 2}, {u"a\r\nb\r\nc", 2, 2}, {u"a\r\nb\r\n", 2, 1}, {u"a\r\nb", 1, 1}};
    for (const Case& c : cases) {
        base.InitEdit();
        Open(c.text);
        EXPECT_EQ(core->GetLineCount(), c.lineCount);
        int64 first = -1, last = -1;
        EXPECT_EQ(core->GetLineRange(0, &first, &last, 1), c.last + 1);
        EXPECT_EQ(first, 0);
        EXPECT_EQ(last, c.last);
        int64 none = 0;
        EXPECT_EQ(core->GetLineRange(16, &none, &none, 0), 0); // no marked line
    }
}

TEST_F(EditCoreSelectionTest, emptyRangeIsReportedUnlessAMacroReplays)
{
    Open(u"");
    kxw::test::ModalDriver modal;
    // The box answers itself with 1; without a prepared answer a modal box would wait for input.
    modal.onBoxContaining(QStringLiteral("Bereich is offenbar leer"), 1);
    int64 first = 0, last = 0;
    EXPECT_EQ(core->GetLineRange(0, &first, &last, 1), 0);
    ASSERT_EQ(modal.boxes().size(), 1);
    EXPECT_EQ(modal.boxes()[0].text, QStringLiteral("Der von Ihnen gewählte (markierte) Bereich is offenbar leer und "
                                                    "erlaubt es nicht die gewünschte Aufgabe durchzuführen (leider)."));
    EXPECT_EQ(modal.boxes()[0].tag, QStringLiteral("EditCore"));
    EXPECT_EQ(modal.boxes()[0].picture, 1090u);
    // The last argument asks for the message. With 0 an empty range is told by the return value
    // alone, and during a replay even 1 shows no box.
    EXPECT_EQ(core->GetLineRange(1, &first, &last, 0), 0); // not reported
    core->m_bReplaying = 1;
    EXPECT_EQ(core->GetLineRange(0, &first, &last, 1), 0);
    core->m_bReplaying = 0;
    EXPECT_EQ(modal.boxes().size(), 1);
}

// ---- selection queries ---------------------------------------------------------------------------------------

TEST_F(EditCoreSelectionTest, selectedTextAndPositionTests)
{
    Open(u"alpha beta\r\ngamma delta\r\n");
    // The ends are given backwards, yet the text comes out in document order: "beta", CR LF and
    // "gamma " are 4 + 2 + 6 = 12 characters.
    core->SetSel(1, 6, 0, 6, 1, 1);
    char16_t buffer[32] = {};
    EXPECT_EQ(core->GetSelText(buffer, 32), 12);
    EXPECT_EQ(std::u16string(buffer), u"beta\r\ngamma ");
    EXPECT_EQ(core->GetSelText(buffer, 5), 4); // cut to the capacity less one
    EXPECT_EQ(std::u16string(buffer), u"beta");
    int64 begin = 0, end = 0;
    EXPECT_EQ(core->GetSel(&begin, &end), 18);
    EXPECT_EQ(begin, 6);
    struct Case
    {
        int64 line, column;
        int inStream;
    };
    const Case cases[] = {{0, 5, 0}, {0, 6, 1}, {0, 12, 1}, {0, 13, 0}, {1, 0, 1}, {1, 6, 1}, {1, 7, 0}, {2, 0, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(core->IsInStreamSel(c.line, c.column), c.inStream) << c.line << "," << c.column;
        EXPECT_EQ(core->IsInBlockSel(c.line, c.column), 0);
    }
    core->SetSel(0, 2, 1, 4, 2, 1);
    EXPECT_EQ(core->IsInBlockSel(1, 4), 1);
    EXPECT_EQ(core->IsInBlockSel(1, 5), 0);
    EXPECT_EQ(core->IsInStreamSel(0, 3), 0);
    // The sign is the reverse of strcmp: 1 means that the first position lies before the second,
    // -1 that it lies behind it.
    EXPECT_EQ(KxEditCore::ComparePos(1, 2, 1, 3), 1);
    EXPECT_EQ(KxEditCore::ComparePos(2, 0, 1, 9), -1);
    EXPECT_EQ(KxEditCore::ComparePos(1, 2, 1, 2), 0);
    EXPECT_EQ(KxEditCore::IsLineStartSel(3, 0, 5, 0), 1);
    EXPECT_EQ(KxEditCore::IsLineStartSel(3, 0, 5, 1), 0);
    core->Clear();
    EXPECT_EQ(core->GetSelText(buffer, 32), 0);
    EXPECT_EQ(core->MaxLineLength(0), 11);
}

TEST_F(EditCoreSelectionTest, wordQueriesOnTheBuffersLines)
{
    Open(u"P12.3-4 x+y\r\n\r\n  foo bar");
    int64 limits[2] = {-1, -1};
    // "P12.3-4" is a single word: the point and the minus between digits do not split it. The
    // second limit is exclusive, hence 7.
    EXPECT_EQ(core->GetWordLimits(0, 3, limits), 1);
    EXPECT_EQ(limits[0], 0);
    EXPECT_EQ(limits[1], 7);
    EXPECT_EQ(core->GetWordLimits(0, 8, limits), 1);
    EXPECT_EQ(limits[1], 9); // "x+y" is two words
    EXPECT_EQ(core->GetWordLimits(1, 0, limits), 0);
    EXPECT_EQ(limits[0], 0);
    // For a line that does not exist the limits are left untouched; the empty line before it did
    // set them.
    limits[0] = limits[1] = -5;
    EXPECT_EQ(core->GetWordLimits(3, 0, limits), 0); // behind the last line
    EXPECT_EQ(limits[0], -5);
    // The last argument chooses the word's end (0) or its start (1): "foo" covers columns 2 to 4,
    // which gives 5 and 2.
    EXPECT_EQ(core->FindWord(1, 2, 0, 0, 0), 5);
    EXPECT_EQ(core->FindWord(1, 2, 0, 0, 1), 2);
    Caret(0, 8);
    // Line and column -1 stand for the caret, here on the "x" in column 8. The second call
    // searches backwards with first argument 0 and finds the start of "P12.3-4".
    EXPECT_EQ(core->FindWord(1, -1, -1, 0, 0), 9);
    EXPECT_EQ(core->FindWord(0, -1, -1, 0, 1), 0);
    EXPECT_EQ(KxEditCore::IsWordChar(u'@'), 1);
    EXPECT_EQ(KxEditCore::IsWordChar(u'+'), 0);
}

TEST_F(EditCoreSelectionTest, clipboardTextDecodesNulCharacters)
{
    Open(u"x");
    QClipboard* clipboard = QGuiApplication::clipboard();
    const QString before = clipboard->text();
    // One complete mark for a NUL character and one without its closing bracket. Decoding turns
    // the first into one character and keeps the second as text, so 9 characters become 6.
    clipboard->setText(QStringLiteral("a<#0>b<#0"));
    int64 length = 0;
    const std::unique_ptr<char16_t[]> decoded = core->GetClipboardText(&length, 1);
    ASSERT_TRUE(decoded);
    // The length has to be passed on, because the decoded text has a NUL inside and would
    // otherwise end after "a".
    EXPECT_EQ(std::u16string(decoded.get(), static_cast<size_t>(length)), std::u16string(u"a\0b<#0", 6));
    const std::unique_ptr<char16_t[]> plain = core->GetClipboardText(&length, 0);
    EXPECT_EQ(length, 9);
    EXPECT_EQ(core->CanPaste(), 1);
    clipboard->setText(QString());
    EXPECT_FALSE(core->GetClipboardText(&length, 1));
    EXPECT_EQ(length, 0);
    // The clipboard is shared by the whole application, so its former text is put back.
    clipboard->setText(before);
}

TEST_F(EditCoreSelectionTest, limitAndAccessors)
{
    Open(u"ab\r\ncd");
    EXPECT_EQ(core->LimitText(100), 100);
    EXPECT_EQ(core->GetLimitText(), 100);
    EXPECT_EQ(core->GetTextLength(), 6);
    EXPECT_EQ(core->LineFromIndex(4), 1);
    Caret(1, 1);
    EXPECT_EQ(core->LineStart(-1), 4);
    EXPECT_EQ(core->LineLength(0), 4);
    EXPECT_EQ(core->GetModify(), base.GetModified());
}
} // namespace
