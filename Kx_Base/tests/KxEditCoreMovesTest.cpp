// Tests of the editor window's caret movement primitives, driven through the window's calls as the caret
// keys drive them: single steps (with the column kept over short lines), page moves and their scrolling,
// back space (joining lines, filling a caret column beyond the line end), word moves, the jumps to
// bookmarks and marked lines, the brace jump, and the read-only text on which the steps scroll instead.
//
// The window has 30 visible lines; "VSCROLL" keeps its default of 80 per cent.

#include "KxEditCoreWindowTest.h"
#include "testsupport/KxModalDriverGTest.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace
{
using kxtest::EditSel;
using kxtest::EsLines;
using int64 = std::int64_t;

// Runs the caret primitives on an editor window and reads back the caret, the view, the sounds,
// the selection and the text. A table covers single calls, each row on a buffer of its own. Two
// further tests follow what lasts beyond one call: the column remembered over several steps, and
// the undo step that a joined line leaves behind. The fixture adds nothing to its base, which
// supplies the window, its buffer and the counted beeps.
class EditCoreMovesTest : public kxtest::EditCoreWindowTest
{
};

/// Where a call leaves the window: its result, the caret, the first visible line (-1: not checked), the
/// warning sounds, the shown selection (kind 0: none) and, when `line` is not negative, that line's text.
struct EmMoveCase
{
    const char* what;
    std::u16string text;
    // Brings the window into its starting state; sounds made here are not counted.
    std::function<void(KxEditCore&, KxEditBase&)> setup;
    // Returns the value compared with `result`. A row that makes two steps adds up their results,
    // so 2 means that both moved.
    std::function<int(KxEditCore&)> call;
    int result;
    int64 caretLine, caretColumn;
    int64 top;
    int beeps;
    EditSel shown;
    // With the default of -1 the text is not looked at, so rows that only move the caret can leave
    // out the last two members.
    int64 line = -1;
    std::u16string lineText = {};
};

std::function<void(KxEditCore&, KxEditBase&)> EmAt(int64 line, int64 column)
{
    // Captured by value: the returned function runs long after the parameters are gone.
    return [=](KxEditCore& core, KxEditBase&) { core.GotoLineCol(line, column, 1, 1); };
}

std::function<void(KxEditCore&, KxEditBase&)> EmBookMarksAt(int64 line, int64 column)
{
    return [=](KxEditCore& core, KxEditBase& base) {
        base.Marks().ToggleBookMark(2);
        base.Marks().ToggleBookMark(8);
        core.GotoLineCol(line, column, 1, 1);
    };
}

// Expected value for rows that must end without a selection.
const EditSel kEmNone{0, 0, 0, 0, 0};

TEST_F(EditCoreMovesTest, callsLeaveCaretSelectionAndView)
{
    // The page rows depend on this setting: 80 per cent of 30 visible lines are the 24 lines that
    // a page moves.
    ASSERT_EQ(core->EditParam(5), 80u);
    const std::u16string ten = EsLines(10), hundred = EsLines(100);
    // The places used below: foo covers columns 2..4 and bar 6..8, the line ends at 9, and baz
    // starts at column 0 of the next line.
    const std::u16string words = u"  foo bar\r\nbaz";
    // The round pair stands at columns 1 and 7, the square pair at 3 and 5. Selecting from the
    // square brace therefore ends at 6, one behind its partner.
    const std::u16string braces = u"a(b[c]d)e";
    const EmMoveCase cases[] = {
        {"down over a short line keeps column 7", u"0123456789\r\nabc\r\n0123456789", EmAt(0, 7),
         [](KxEditCore& c) { return c.DoEditDown() + c.DoEditDown(); }, 2, 2, 7, 0, 0, kEmNone},
        {"down onto a short line stops at its end", u"0123456789\r\nabc\r\n0123456789", EmAt(0, 7),
         [](KxEditCore& c) { return c.DoEditDown(); }, 1, 1, 3, 0, 0, kEmNone},
        {"right at the end of the text beeps", u"ab\r\ncd", EmAt(1, 2), [](KxEditCore& c) { return c.DoEditRight(); },
         0, 1, 2, 0, 1, kEmNone},
        {"right at a line end goes to the next line", u"ab\r\ncd", EmAt(0, 2),
         [](KxEditCore& c) { return c.DoEditRight(); }, 1, 1, 0, 0, 0, kEmNone},
        {"left at the start of the text beeps", u"ab\r\ncd", EmAt(0, 0), [](KxEditCore& c) { return c.DoEditLeft(); },
         0, 0, 0, 0, 1, kEmNone},
        {"left from column 0 goes to the end of the line before", u"ab\r\ncd", EmAt(1, 0),
         [](KxEditCore& c) { return c.DoEditLeft(); }, 1, 0, 2, 0, 0, kEmNone},
        {"up on the first line beeps", u"ab\r\ncd", EmAt(0, 1), [](KxEditCore& c) { return c.DoEditUp(); }, 0, 0, 1, 0,
         1, kEmNone},
        {"down with the caret at a selection's start continues from its end", ten,
         [](KxEditCore& c, KxEditBase&) { c.SetSel(2, 1, 4, 3, 1, 0); }, [](KxEditCore& c) { return c.DoEditDown(); },
         1, 5, 3, 0, 0, kEmNone},
        {"up with the caret at a selection's end continues from its start", ten,
         [](KxEditCore& c, KxEditBase&) { c.SetSel(2, 1, 4, 3, 1, 1); }, [](KxEditCore& c) { return c.DoEditUp(); }, 1,
         1, 1, 0, 0, kEmNone},
        {"left with a selection lands on its start", ten,
         [](KxEditCore& c, KxEditBase&) { c.SetSel(2, 1, 4, 3, 1, 1); }, [](KxEditCore& c) { return c.DoEditLeft(); },
         1, 2, 1, 0, 0, kEmNone},
        {"page down moves and scrolls by 24 of 30 lines", hundred, EmAt(0, 3),
         [](KxEditCore& c) { return c.DoEditPgDn(); }, 1, 24, 3, 24, 0, kEmNone},
        {"page up moves and scrolls back by 24 lines", hundred, EmAt(50, 2),
         [](KxEditCore& c) { return c.DoEditPgUp(); }, 1, 26, 2, 11, 0, kEmNone},
        {"page up on the first line beeps", hundred, EmAt(0, 0), [](KxEditCore& c) { return c.DoEditPgUp(); }, 0, 0, 0,
         0, 1, kEmNone},
        {"page down on the last line beeps", ten, EmAt(10, 0), [](KxEditCore& c) { return c.DoEditPgDn(); }, 0, 10, 0,
         -1, 1, kEmNone},
        {"back space in column 0 joins the line with the one before", ten, EmAt(5, 0),
         [](KxEditCore& c) { return c.DoBackSpace(); }, 1, 4, 6, 0, 0, kEmNone, 4, u"line 4line 5"},
        {"back space at the start of the text beeps", ten, EmAt(0, 0), [](KxEditCore& c) { return c.DoBackSpace(); }, 0,
         0, 0, 0, 1, kEmNone, 0, u"line 0"},
        {"back space deletes the character before the caret", u"abcd\r\nx", EmAt(0, 2),
         [](KxEditCore& c) { return c.DoBackSpace(); }, 1, 0, 1, 0, 0, kEmNone, 0, u"acd"},
        {"back space beyond the line end first fills it with blanks", u"abcd\r\nx",
         [](KxEditCore& c, KxEditBase&) {
             c.GotoLineCol(0, 4, 1, 1);
             // The caret is shown two columns behind the end of "abcd". Back space first writes
             // the two blanks up to column 6 and then deletes one of them, leaving "abcd " with
             // the caret at 5.
             c.m_VirtualCol = 6;
         },
         [](KxEditCore& c) { return c.DoBackSpace(); }, 1, 0, 5, 0, 0, kEmNone, 0, u"abcd "},
        {"back space deletes a shown selection", u"abcd\r\nx",
         [](KxEditCore& c, KxEditBase&) { c.SetSel(0, 3, 0, 1, 1, 1); }, [](KxEditCore& c) { return c.DoBackSpace(); },
         1, 0, 1, 0, 0, kEmNone, 0, u"ad"},
        {"back space deletes a shown column selection", u"abcd\r\nefgh\r\n",
         [](KxEditCore& c, KxEditBase&) { c.SetSel(0, 1, 1, 3, 2, 1); }, [](KxEditCore& c) { return c.DoBackSpace(); },
         1, 0, 1, 0, 0, kEmNone, 1, u"eh"},
        {"F2 wraps round to the first bookmark", ten, EmBookMarksAt(9, 3),
         [](KxEditCore& c) { return c.DoNextBookMark(0); }, 1, 2, 0, 0, 0, kEmNone},
        {"F2 without wrapping stops behind the last bookmark", ten, EmBookMarksAt(9, 3),
         [](KxEditCore& c) { return c.DoNextBookMark(1); }, 0, 9, 3, 0, 0, kEmNone},
        {"F2 goes to the next bookmark", ten, EmBookMarksAt(3, 3), [](KxEditCore& c) { return c.DoNextBookMark(1); }, 1,
         8, 0, 0, 0, kEmNone},
        {"F2 without any bookmark", ten, EmAt(3, 3), [](KxEditCore& c) { return c.DoNextBookMark(0); }, 0, 3, 3, 0, 0,
         kEmNone},
        {"Shift+F2 goes to the bookmark before", ten, EmBookMarksAt(5, 1),
         [](KxEditCore& c) { return c.DoPrevBookMark(1); }, 1, 2, 0, 0, 0, kEmNone},
        {"Shift+F2 without wrapping stops before the first bookmark", ten, EmBookMarksAt(1, 1),
         [](KxEditCore& c) { return c.DoPrevBookMark(1); }, 0, 1, 1, 0, 0, kEmNone},
        {"Alt+F2 selects up to the next bookmark", ten, EmBookMarksAt(3, 2),
         [](KxEditCore& c) { return c.DoNextBookMarkSel(0); }, 1, 8, 0, 0, 0, EditSel{1, 3, 2, 8, 0}},
        {"F7 goes to the next marked line", ten,
         [](KxEditCore& c, KxEditBase& b) {
             b.Marks().SetLineMark(6, 1);
             c.GotoLineCol(1, 4, 1, 1);
         },
         [](KxEditCore& c) { return c.DoNextLineMark(0); }, 1, 6, 0, 0, 0, kEmNone},
        {"Shift+Alt+F7 selects back to the marked line before", ten,
         [](KxEditCore& c, KxEditBase& b) {
             // Here the mark lies before the caret. The selection is expected with its earlier
             // place first, (6,0) to (9,4), although the caret was moved backwards and stands at
             // its start.
             b.Marks().SetLineMark(6, 1);
             c.GotoLineCol(9, 4, 1, 1);
         },
         [](KxEditCore& c) { return c.DoPrevLineMarkSel(1); }, 1, 6, 0, 0, 0, EditSel{1, 6, 0, 9, 4}},
        {"Ctrl+B goes to the closing partner", braces, EmAt(0, 1), [](KxEditCore& c) { return c.DoSelectBrace(0); }, 1,
         0, 7, 0, 0, kEmNone},
        {"Ctrl+B goes back to the opening partner", braces, EmAt(0, 7),
         [](KxEditCore& c) { return c.DoSelectBrace(0); }, 1, 0, 1, 0, 0, kEmNone},
        {"Ctrl+B off a brace does nothing", braces, EmAt(0, 2), [](KxEditCore& c) { return c.DoSelectBrace(0); }, 0, 0,
         2, 0, 0, kEmNone},
        {"Ctrl+Alt+B selects from the brace to the end of the range", braces, EmAt(0, 3),
         [](KxEditCore& c) { return c.DoSelectBrace(1); }, 1, 0, 6, 0, 0, EditSel{1, 0, 3, 0, 6}},
        {"down on a read-only text scrolls and keeps the caret", hundred,
         [](KxEditCore&, KxEditBase& b) { b.SetReadOnly(1); }, [](KxEditCore& c) { return c.DoEditDown(); }, 0, 0, 0, 1,
         0, kEmNone},
        {"back space on a read-only text only steps left", ten,
         [](KxEditCore& c, KxEditBase& b) {
             b.SetReadOnly(1);
             c.GotoLineCol(2, 3, 1, 1);
         },
         [](KxEditCore& c) { return c.DoBackSpace(); }, 1, 2, 2, 0, 0, kEmNone, 2, u"line 2"},
        {"Ctrl+Right to the start of the first word", words, EmAt(0, 0),
         [](KxEditCore& c) { return c.DoQuickRight(1); }, 1, 0, 2, 0, 0, kEmNone},
        {"Ctrl+Alt+Right behind the word", words, EmAt(0, 2), [](KxEditCore& c) { return c.DoQuickRight(0); }, 1, 0, 5,
         0, 0, kEmNone},
        {"Ctrl+Right at a line end stops at the next line's first word", words, EmAt(0, 9),
         [](KxEditCore& c) { return c.DoQuickRight(1); }, 1, 1, 0, 0, 0, kEmNone},
        {"Ctrl+Right at the end of the text beeps", words, EmAt(1, 3), [](KxEditCore& c) { return c.DoQuickRight(1); },
         0, 1, 3, 0, 1, kEmNone},
        {"Ctrl+Left from column 0 goes to the last word of the line before", words, EmAt(1, 0),
         [](KxEditCore& c) { return c.DoQuickLeft(1); }, 1, 0, 6, 0, 0, kEmNone},
        {"Ctrl+Left at the start of the text beeps", words, EmAt(0, 0), [](KxEditCore& c) { return c.DoQuickLeft(1); },
         0, 0, 0, 0, 1, kEmNone},
        {"Ctrl+Shift+Right selects to the next word start", words, EmAt(0, 2),
         [](KxEditCore& c) { return c.DoSelectQuickRight(1); }, 1, 0, 6, 0, 0, EditSel{1, 0, 2, 0, 6}},
        {"Ctrl+Shift+Left at the start of the text changes nothing", words, EmAt(0, 0),
         [](KxEditCore& c) { return c.DoSelectQuickLeft(1); }, 0, 0, 0, 0, 0, kEmNone},
        {"Ctrl+Alt+Shift+Left from column 0 selects back behind the last word before", words, EmAt(1, 0),
         [](KxEditCore& c) { return c.DoSelectQuickLeft(0); }, 1, 0, 5, 0, 0, EditSel{1, 0, 5, 1, 0}},
    };
    for (const EmMoveCase& c : cases) {
        // A new buffer for each row, so that no text, mark, bookmark or read-only state reaches
        // the next one.
        KxEditBase buffer;
        Open(c.text, 30, &buffer);
        c.setup(*core, buffer);
        // Has to stand between the setup and the call, otherwise a sound made while preparing
        // would be counted for the call.
        beep.Clear();
        EXPECT_EQ(c.call(*core), c.result) << c.what;
        EXPECT_EQ(core->m_Line, c.caretLine) << c.what;
        EXPECT_EQ(core->m_Col, c.caretColumn) << c.what;
        // A negative top line means that the row makes no statement about scrolling.
        if (c.top >= 0) {
            EXPECT_EQ(core->m_TopLine, c.top) << c.what;
        }
        EXPECT_EQ(beep.Count(), c.beeps) << c.what;
        // Without a selection only the kind is compared; the places beside it are not checked.
        if (c.shown.kind == 0)
            EXPECT_EQ(Shown().kind, 0) << c.what;
        else
            EXPECT_EQ(Shown(), c.shown) << c.what;
        if (c.line >= 0) {
            // The length is taken without the line end, so the expected texts carry no CR LF. The
            // string gets its full size first because GetText writes straight into its memory.
            std::u16string text(static_cast<size_t>(buffer.LineLength(c.line, 0)), u'\0');
            buffer.GetText(buffer.LineStart(c.line), text.data(), static_cast<int64>(text.size()));
            EXPECT_EQ(text, c.lineText) << c.what;
        }
        // The window must let go of the row's buffer and return to the fixture's one here, since
        // `buffer` is destroyed at the end of the pass and the window lives on.
        core->Clear();
        core->SetEditBase(&base);
    }
}

// Vertical steps aim at a remembered column and shorten it only for the line they reach; a step
// sideways sets a new one. The steps build on each other, so their results are asserted and a
// failed one ends the test.
TEST_F(EditCoreMovesTest, columnKeptOverShortLinesUntilAStepSideways)
{
    Open(u"0123456789\r\nabc\r\n\r\n0123456789\r\n0123456789");
    Caret(0, 7);
    const int64 columns[] = {3, 0, 7};
    for (const int64 column : columns) {
        ASSERT_EQ(core->DoEditDown(), 1);
        EXPECT_EQ(core->m_Col, column);
    }
    ASSERT_EQ(core->DoEditLeft(), 1);
    ASSERT_EQ(core->DoEditDown(), 1);
    EXPECT_EQ(core->m_Col, 6);
    ASSERT_EQ(core->DoEditUp(), 1);
    ASSERT_EQ(core->DoEditUp(), 1);
    EXPECT_EQ(core->m_Col, 0);
    ASSERT_EQ(core->DoEditUp(), 1);
    // The end of "abc". The remembered 6 is cut to 3 here, and the 0 of the empty line has not
    // replaced it.
    EXPECT_EQ(core->m_Col, 3);
}

TEST_F(EditCoreMovesTest, backSpaceJoiningLinesIsOneUndoStepEach)
{
    Open(u"ab\r\ncd");
    Caret(1, 0);
    ASSERT_EQ(core->DoBackSpace(), 1);
    // The count is the number of the last line, so a text of one line gives 0 and the two lines
    // before gave 1.
    EXPECT_EQ(base.LinesInDoc(), 0);
    int64 column = 0;
    // One undo has to restore the line end. A result that is not negative means that a step was
    // undone.
    EXPECT_GE(base.UndoEdit(&column), 0);
    EXPECT_EQ(base.LinesInDoc(), 1);
}
} // namespace
