// Tests of the editor window's paste, undo and placeholders: stream paste over the selection with the caret behind
// it, the pending indent, the round trip through a DOS text's code page, column blocks at the caret (short lines
// padded, lines appended at the end) and in place of a block selection, a block whose header promises more rows
// than it holds, read-only texts, NUL coming back from "<#0>", undo of a block paste as one step with the caret
// where it happened, and the document-name placeholders.
//
// The window runs offscreen; the clipboard is Qt's own and is given back as it was after each test.

#include "editor/ui/KxEditPaste.h"
#include "KxEditCoreWindowTest.h"
#include "editor/KxEditClipText.h"
#include "editor/ui/KxEditClipboard.h"
#include "platform/KxBeep.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <gtest/gtest.h>
#include <string>

namespace
{
using int64 = std::int64_t;

class EditPasteTest : public kxtest::EditCoreWindowTest
{
protected:
    void SetUp() override
    {
        EditCoreWindowTest::SetUp();
        saved = QGuiApplication::clipboard()->text();
    }
    void TearDown() override
    {
        QGuiApplication::clipboard()->setText(saved);
        EditCoreWindowTest::TearDown();
    }
    static void SetClipText(const std::u16string& text)
    {
        QGuiApplication::clipboard()->setText(QString::fromStdU16String(text));
    }
    std::u16string Text()
    {
        std::u16string text(static_cast<size_t>(base.CharsInDoc()), u'\0');
        base.GetText(0, text.data(), base.CharsInDoc());
        return text;
    }
    /// A column block of the rows, each padded to the width.
    static std::u16string Block(std::initializer_list<std::u16string> rows, int64 width)
    {
        std::u16string text = KxEditClipText::ColumnHeader(static_cast<int64>(rows.size()), width);
        for (const std::u16string& row : rows)
            text += row + std::u16string(static_cast<size_t>(width) - row.size(), u' ') + u"\r\n";
        return text;
    }

    /// Ctrl and the letter, pressed and released as the keyboard sends them.
    void PressCtrl(Qt::Key key)
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::ControlModifier);
        QCoreApplication::sendEvent(core, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::ControlModifier);
        QCoreApplication::sendEvent(core, &release);
    }

    QString saved;
};

TEST_F(EditPasteTest, streamPasteReplacesTheSelectionAndPutsTheCaretBehindIt)
{
    struct Case
    {
        int kind;
        int64 line1, column1, line2, column2;
        std::u16string clip, text;
        int64 caretLine, caretColumn;
    };
    const Case cases[] = {
        {0, 1, 2, 1, 2, u"XY", u"alpha\r\nbeXYta\r\ngamma\r\n", 1, 4},
        {1, 0, 2, 1, 1, u"1\r\n22", u"al1\r\n22eta\r\ngamma\r\n", 1, 2},
        {1, 0, 5, 1, 5, u"+", u"alpha+gamma\r\n", 0, 6}, // the line-end cell takes the line end along
        {2, 0, 1, 2, 3, u"#", u"a#ma\r\n", 0, 2},        // a block selection: the range between its corners
    };
    for (const Case& c : cases) {
        base.InitEdit();
        Open(u"alpha\r\nbeta\r\ngamma\r\n");
        if (c.kind)
            core->SetSel(c.line1, c.column1, c.line2, c.column2, c.kind, 1);
        else
            Caret(c.line1, c.column1);
        SetClipText(c.clip);
        core->Pasting().Paste();
        EXPECT_EQ(Text(), c.text) << "kind " << c.kind;
        EXPECT_EQ(core->m_Line, c.caretLine);
        EXPECT_EQ(core->m_Col, c.caretColumn);
        EXPECT_EQ(Shown().kind, 0);
    }
}

TEST_F(EditPasteTest, pendingIndentBecomesBlanksBeforeThePastedText)
{
    Open(u"    indented\r\n\r\n");
    Caret(1, 0);
    core->m_VirtualCol = 4;
    SetClipText(u"x");
    core->Pasting().Paste();
    EXPECT_EQ(Text(), u"    indented\r\n    x\r\n");
    EXPECT_EQ(core->m_VirtualCol, 0);
    EXPECT_EQ(core->m_Col, 5);
}

TEST_F(EditPasteTest, aDosTextReceivesTheCodePagesDefaultForWhatItCannotStore)
{
    struct Case
    {
        int encoding;
        std::u16string expected;
    };
    const Case cases[] = {
        {4, u"\u00C4#\r\n"},      // DOS 437: A umlaut stays, the euro sign cannot be stored
        {0, u"\u00C4\u20AC\r\n"}, // Windows-1252 holds both
        {1, u"\u00C4\u20AC\r\n"},
    };
    for (const Case& c : cases) {
        base.InitEdit();
        Open(u"\r\n");
        if (base.GetEncoding() != c.encoding) {
            ASSERT_EQ(base.SetEncoding(c.encoding, 0), 1);
        }
        Caret(0, 0);
        SetClipText(u"\u00C4\u20AC");
        core->Pasting().Paste();
        EXPECT_EQ(Text(), c.expected) << "encoding " << c.encoding;
    }
}

TEST_F(EditPasteTest, blockAtColumnTenPadsShortLinesFirst)
{
    Open(u"0123456789ABC\r\nabc\r\n\r\nrest\r\n");
    Caret(0, 10);
    SetClipText(Block({u"XY", u"Z", u"UV"}, 2));
    core->Pasting().Paste();
    EXPECT_EQ(Text(), u"0123456789XYABC\r\n"
                      u"abc       Z \r\n"
                      u"          UV\r\n"
                      u"rest\r\n");
    EXPECT_EQ(core->m_Line, 0);
    EXPECT_EQ(core->m_Col, 10);
}

TEST_F(EditPasteTest, paddedShortLinesKeepTheirMarksAndFormFeedsThroughUndoAndRedo)
{
    const std::u16string text = u"0123456789\r\nab\fc\r\n0123456789\r\nx\r\n";
    const std::u16string pasted = u"012345P6789\r\nab\fc  Q\r\n012345R6789\r\nx     S\r\n";
    Open(text);
    base.BuildFFTable();
    base.Marks().SetLineMark(3, 1);
    Caret(0, 6);
    SetClipText(Block({u"P", u"Q", u"R", u"S"}, 1));
    core->Pasting().Paste();
    ASSERT_EQ(Text(), pasted);
    const auto expectMarks = [this] {
        EXPECT_EQ(base.Marks().GetFFTable(), (std::vector<std::int64_t>{1}));
        EXPECT_EQ(base.Marks().GetLineMark(3), 1);
        EXPECT_EQ(base.Marks().GetLineMark(1), 0);
    };
    expectMarks();
    EXPECT_EQ(core->Pasting().Undo(), 1);
    EXPECT_EQ(Text(), text);
    expectMarks();
    EXPECT_GE(base.RedoEdit(nullptr), 0);
    EXPECT_EQ(Text(), pasted);
    expectMarks();
}

TEST_F(EditPasteTest, blockBelowTheLastLinesAppendsLines)
{
    struct Case
    {
        std::u16string text;
        int64 line;
        std::u16string expected;
    };
    const Case cases[] = {
        // the second-last line of the text: one line is appended
        {u"a\r\nb\r\nc", 1, u"a\r\n1234b\r\n5678c\r\n9abc"},
        {u"a\r\nb\r\n", 2, u"a\r\nb\r\n1234\r\n5678\r\n9abc"},
    };
    for (const Case& c : cases) {
        base.InitEdit();
        Open(c.text);
        Caret(c.line, 0);
        SetClipText(Block({u"1234", u"5678", u"9abc"}, 4));
        core->Pasting().Paste();
        EXPECT_EQ(Text(), c.expected);
        EXPECT_EQ(base.LinesInDoc(), c.line + 2);
    }
}

TEST_F(EditPasteTest, blockReplacesAShownBlockSelection)
{
    Open(u"0123456789\r\n01\r\n01234\r\n");
    core->SetSel(0, 2, 2, 5, 2, 1); // the caret stands at the corner (2, 5), the end of the last line
    ASSERT_EQ(core->m_Col, 5);
    SetClipText(Block({u"ab", u"cd", u"ef"}, 2));
    core->Pasting().Paste();
    EXPECT_EQ(Text(), u"01ab56789\r\n01cd\r\n01ef\r\n");
    EXPECT_EQ(Shown().kind, 0);
    EXPECT_LE(core->m_Col, base.LineLength(core->m_Line, 0)) << "the caret stays inside its line";
}

TEST_F(EditPasteTest, blockPasteIsOneUndoStepThatBringsTheCaretBack)
{
    struct Case
    {
        std::u16string text, pasted;
        int64 firstLine, lastLine; // where the caret may come back: the lines the step changed
        int64 column;              // -1: any
    };
    const Case cases[] = {
        // only the block: the caret returns to its corner
        {u"abc\r\ndef\r\nghi\r\njkl", u"abc\r\ndXYef\r\ngZWhi\r\njUVkl", 1, 1, 1},
        // a line appended and lines padded in the same step
        {u"abc\r\nd\r\n", u"abc\r\ndXY\r\n ZW\r\n UV", 1, 3, -1},
    };
    for (const Case& c : cases) {
        base.InitEdit();
        Open(c.text);
        Caret(1, 1);
        SetClipText(Block({u"XY", u"ZW", u"UV"}, 2));
        core->Pasting().Paste();
        ASSERT_EQ(Text(), c.pasted);
        Caret(0, 0);
        EXPECT_EQ(core->Pasting().Undo(), 1);
        EXPECT_EQ(Text(), c.text);
        EXPECT_GE(core->m_Line, c.firstLine);
        EXPECT_LE(core->m_Line, c.lastLine);
        if (c.column >= 0) {
            EXPECT_EQ(core->m_Col, c.column);
        }
    }
    EXPECT_EQ(beep.Count(), 0);
}

TEST_F(EditPasteTest, undoWithNothingToUndoBeepsAndChangesNothing)
{
    Open(u"abc\r\n");
    Caret(0, 2);
    EXPECT_EQ(core->Pasting().Undo(), 0);
    EXPECT_EQ(beep.Types(), QList<unsigned>{kxw::MB_ICONWARNING});
    EXPECT_EQ(Text(), u"abc\r\n");
    EXPECT_EQ(core->m_Col, 2);
}

TEST_F(EditPasteTest, undoOfAStreamPasteRestoresTextAndCaret)
{
    Open(u"alpha\r\nbeta\r\n");
    core->SetSel(0, 1, 1, 2, 1, 1);
    SetClipText(u"--");
    core->Pasting().Paste();
    ASSERT_EQ(Text(), u"a--ta\r\n");
    EXPECT_EQ(core->Pasting().Undo(), 1);
    EXPECT_EQ(Text(), u"alpha\r\nbeta\r\n");
    EXPECT_EQ(core->m_Line, 0);
    EXPECT_EQ(core->m_Col, 1);
}

TEST_F(EditPasteTest, aBlockHeaderPromisingMoreRowsThanItHoldsIsPastedAsText)
{
    Open(u"x\r\n");
    Caret(0, 1);
    const std::u16string damaged = u"!#!COL!#!     900x    2\r\nab\r\n";
    SetClipText(damaged);
    core->Pasting().Paste();
    EXPECT_EQ(Text(), u"x" + damaged + u"\r\n");
    EXPECT_EQ(base.LinesInDoc(), 3);
}

TEST_F(EditPasteTest, readOnlyTextBeeps)
{
    Open(u"abc\r\n");
    base.SetReadOnly(1);
    SetClipText(u"zzz");
    core->Pasting().Paste();
    EXPECT_EQ(beep.Types(), QList<unsigned>{kxw::MB_ICONWARNING});
    EXPECT_EQ(Text(), u"abc\r\n");
}

TEST_F(EditPasteTest, nulCopiedOutComesBackAsNul)
{
    Open(std::u16string(u"a\0b\r\n", 5));
    Caret(0, 0);
    core->Clipboard().Copy(0);
    ASSERT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("a<#0>b\r\n"));
    Caret(1, 0);
    core->Pasting().Paste();
    EXPECT_EQ(Text(), std::u16string(u"a\0b\r\na\0b\r\n", 10));
}

TEST_F(EditPasteTest, copiedBlockPastesBackAsABlock)
{
    Open(u"0123456789\r\nab\r\n0123456789\r\n");
    core->SetSel(0, 1, 2, 4, 2, 1);
    core->Clipboard().Copy(0);
    core->Clear();
    Caret(0, 8);
    core->Pasting().Paste();
    EXPECT_EQ(Text(), u"0123456712389\r\nab      b  \r\n0123456712389\r\n");
}

TEST_F(EditPasteTest, blockCopiedCutPastedAndUndoneByKeys)
{
    const std::u16string text = u"P1   10.00\r\nP2   20.00\r\nP3   30.00\r\n";
    Open(text);
    core->SetSel(0, 5, 2, 10, 2, 1);
    PressCtrl(Qt::Key_C);
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              QStringLiteral("!#!COL!#!       3x    5\r\n10.00\r\n20.00\r\n30.00\r\n"));
    PressCtrl(Qt::Key_X);
    EXPECT_EQ(Text(), u"P1   \r\nP2   \r\nP3   \r\n");
    Caret(0, 2);
    PressCtrl(Qt::Key_V);
    EXPECT_EQ(Text(), u"P110.00   \r\nP220.00   \r\nP330.00   \r\n");
    PressCtrl(Qt::Key_Z);
    EXPECT_EQ(Text(), u"P1   \r\nP2   \r\nP3   \r\n");
    EXPECT_EQ(core->m_Line, 0);
    EXPECT_EQ(core->m_Col, 2);
    PressCtrl(Qt::Key_Z);
    EXPECT_EQ(Text(), text);
    EXPECT_EQ(beep.Count(), 0);
}

TEST_F(EditPasteTest, placeholdersTakeTheDocumentName)
{
    Open(u"x");
    base.SetDocName(QStringLiteral("/daten/Punkte.txt"));
    EXPECT_EQ(core->Pasting().ResolvePlaceholders(QStringLiteral("<#NAME>|<#EXT>|<#FULLNAME>|<#FULLPATH>")),
              QStringLiteral("Punkte|txt|Punkte.txt|/daten/Punkte.txt"));
    EXPECT_EQ(core->Pasting().ResolvePlaceholders(QStringLiteral("plain")), QStringLiteral("plain"));
    EXPECT_FALSE(core->Pasting().ResolvePlaceholders(QStringLiteral("<#DATE>")).contains(QStringLiteral("<#")));
}
} // namespace
