// Tests of the editor window's clipboard transfer: copy of a stream, of the caret line and of a column block with
// its header and own MIME type, the spreadsheet rows under a comma locale, NUL as "<#0>", cut (also of a block, of a
// read-only text and with the clipboard commands switched off), the appending copies onto plain text and onto a
// block of the same or another width, and the copies of the marked lines.
//
// The window runs offscreen; the clipboard is Qt's own and is given back as it was after each test.

#include "editor/ui/KxEditClipboard.h"
#include "KxEditCoreWindowTest.h"
#include "editor/KxEditClipText.h"
#include "platform/KxBeep.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLocale>
#include <QMimeData>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{
using int64 = std::int64_t;

// Adds an emptied clipboard to the window fixture. Only the clipboard's plain text is saved and
// put back, not its other formats. TearDown runs in the reverse order of SetUp, so the clipboard
// is restored before the window fixture is taken down.
class EditClipboardTest : public kxtest::EditCoreWindowTest
{
protected:
    void SetUp() override
    {
        EditCoreWindowTest::SetUp();
        saved = QGuiApplication::clipboard()->text();
        QGuiApplication::clipboard()->clear();
    }
    void TearDown() override
    {
        QGuiApplication::clipboard()->setText(saved);
        EditCoreWindowTest::TearDown();
    }
    KxEditClipboard& Clip() { return core->Clipboard(); }
    static std::u16string ClipText() { return QGuiApplication::clipboard()->text().toStdU16String(); }
    static void SetClipText(const std::u16string& text)
    {
        QGuiApplication::clipboard()->setText(QString::fromStdU16String(text));
    }
    // The whole document, line ends included. The buffer has exactly the document's length, so NUL
    // characters in the text survive the comparison.
    std::u16string Text()
    {
        std::u16string text(static_cast<size_t>(base.CharsInDoc()), u'\0');
        base.GetText(0, text.data(), base.CharsInDoc());
        return text;
    }
    /// A block selection from (line1, column1) to (line2, column2).
    void Block(int64 line1, int64 column1, int64 line2, int64 column2)
    {
        // The fifth argument is the kind of selection: 2 for a block, 1 for a stream. The end
        // column is exclusive, so columns 2 to 12 are 10 wide.
        core->SetSel(line1, column1, line2, column2, 2, 1);
    }

    QString saved;
};

// ---- copy ------------------------------------------------------------------------------------------------------

TEST_F(EditClipboardTest, copyWithoutSelectionTakesTheCaretLineOnlyFromColumnZero)
{
    struct Case
    {
        int64 line, column;
        std::u16string expected;
    };
    const Case cases[] = {
        {1, 0, u"second\r\n"}, // with its line end
        {2, 0, u"last"},       // the last line has none
        {1, 1, u""},           // column 1: nothing is copied
    };
    Open(u"first\r\nsecond\r\nlast");
    for (const Case& c : cases) {
        // Emptied for each case, since otherwise the last one would find the text of the case
        // before it and could not show that nothing was copied.
        QGuiApplication::clipboard()->clear();
        Caret(c.line, c.column);
        Clip().Copy(0);
        EXPECT_EQ(ClipText(), c.expected) << c.line << "," << c.column;
        EXPECT_EQ(core->m_bSelection, 0) << "the caret line selected for the copy is cleared again";
        EXPECT_EQ(core->m_Line, c.line);
    }
}

TEST_F(EditClipboardTest, streamCopyTakesTheLineEndCellAndLeavesTheSelection)
{
    Open(u"alpha\r\nbeta\r\ngamma");
    core->SetSel(0, 2, 1, 5, 1, 1); // column 5 of "beta" is its line-end cell
    Clip().Copy(0);
    // The line end is a single cell in the selection but arrives as two characters, CR and LF.
    EXPECT_EQ(ClipText(), u"pha\r\nbeta\r\n");
    // The fields are kind, first line, first column, last line and last column.
    EXPECT_EQ(Shown(), (kxtest::EditSel{1, 0, 2, 1, 5}));
}

TEST_F(EditClipboardTest, columnBlockCarriesItsHeaderAndTravelsUnderTheOwnType)
{
    Open(u"0123456789ABCDEF\r\nshort\r\n0123456789abcdefgh\r\n");
    Block(0, 2, 2, 12);
    Clip().Copy(0);
    // Rows shorter than the block are filled with blanks: "short" gives "ort" and seven blanks.
    // The total is 25 characters of header plus 3 rows of 10 + 2, which makes 61.
    const std::u16string expected = u"!#!COL!#!       3x   10\r\n"
                                    u"23456789AB\r\n"
                                    u"ort       \r\n"
                                    u"23456789ab\r\n";
    const std::u16string text = ClipText();
    EXPECT_EQ(text.size(), 61u);
    EXPECT_EQ(text, expected);
    // The pointer belongs to the clipboard and is good only until its contents change, which is
    // why the check after the second copy asks for the data anew.
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_TRUE(data->hasFormat(KxEditClipText::ColumnMimeType()));
    const QByteArray own = data->data(KxEditClipText::ColumnMimeType());
    // The own type holds UTF-16 units without a terminator, so the byte count is halved to get the
    // characters.
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(own.constData()), static_cast<size_t>(own.size()) / 2),
              expected);
    EXPECT_EQ(core->m_Line, 0);
    EXPECT_EQ(core->m_Col, 2);
    // A block on one line is copied as text, and plain text travels without the own type.
    Block(1, 1, 1, 4);
    Clip().Copy(0);
    EXPECT_EQ(ClipText(), u"hor");
    EXPECT_FALSE(QGuiApplication::clipboard()->mimeData()->hasFormat(KxEditClipText::ColumnMimeType()));
}

TEST_F(EditClipboardTest, aBlockOfNoWidthCopiesAndCutsNothing)
{
    Open(u"alpha\r\nbeta\r\ngamma\r\n");
    SetClipText(u"kept");
    Block(0, 2, 2, 2);
    // Makes sure that a block selection really exists; without one the calls below would take the
    // path for the caret line and say nothing about blocks.
    ASSERT_EQ(Shown().kind, 2);
    Clip().Copy(0);
    Clip().Copy(1);
    Clip().Cut();
    EXPECT_EQ(ClipText(), u"kept");
    EXPECT_EQ(Text(), u"alpha\r\nbeta\r\ngamma\r\n");
    EXPECT_EQ(Clip().CanCopyPlus(1), 0);
}

TEST_F(EditClipboardTest, spreadsheetRowsTakeTheDecimalSeparatorOfTheLocale)
{
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    Open(u"P1\t1.5\tx.y\r\nP2\t12.25\ta,b\r\n");
    Block(0, 0, 1, 12);
    Clip().Copy(1);
    // The default locale applies to the whole process, so it is put back before the check and
    // later tests do not see the German one.
    QLocale::setDefault(before);
    // Only fields that are numbers change: "1.5" becomes "1,5" while "x.y" stays. This form has no
    // header, but rows are still padded, the first from 10 to 12 characters.
    EXPECT_EQ(ClipText(), u"P1\t1,5\tx.y  \r\nP2\t12,25\ta,b\r\n");
}

TEST_F(EditClipboardTest, nulGoesOutAsItsCodeAndComesBackDecoded)
{
    // The length is given because the NUL would otherwise end the literal after "a".
    Open(std::u16string(u"a\0b\r\nnext", 9));
    Caret(0, 0);
    Clip().Copy(0);
    EXPECT_EQ(ClipText(), u"a<#0>b\r\n");
    int64 length = 0;
    // With 1 the code is turned back into NUL. The text can then contain NUL itself, so its end
    // must be taken from the length, here 5, and not from the first NUL.
    const auto decoded = Clip().GetClipboardText(&length, 1);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(std::u16string(decoded.get(), static_cast<size_t>(length)), std::u16string(u"a\0b\r\n", 5));
    const auto raw = Clip().GetClipboardText(&length, 0);
    EXPECT_EQ(std::u16string(raw.get(), static_cast<size_t>(length)), u"a<#0>b\r\n");
}

TEST_F(EditClipboardTest, copiesAreOffWithoutTheClipboardSwitchButCutIsNot)
{
    Open(u"alpha\r\nbeta\r\n");
    SetClipText(u"kept");
    core->m_bClipboard = 0;
    core->SetSel(0, 0, 0, 3, 1, 1);
    Clip().Copy(0);
    Clip().CopyPlus(1);
    // The mark gives CopyLines something to copy; without it an unchanged clipboard would prove
    // nothing about the switch.
    base.Marks().SetLineMark(1, 1);
    Clip().CopyLines();
    EXPECT_EQ(ClipText(), u"kept");
    EXPECT_EQ(Clip().CanCopyPlus(1), 0);
    EXPECT_EQ(Clip().CanLineCopyPlus(1), 0);
    // Cut does its own transfer regardless of the switch, so the text it deletes is still on the
    // clipboard.
    Clip().Cut();
    EXPECT_EQ(ClipText(), u"alp");
    EXPECT_EQ(Text(), u"ha\r\nbeta\r\n");
}

// ---- cut -------------------------------------------------------------------------------------------------------

TEST_F(EditClipboardTest, cutMovesTheSelectionToTheClipboard)
{
    struct Case
    {
        int kind;
        int64 line1, column1, line2, column2;
        std::u16string clip, text;
    };
    // The stream cut joins the lines around it, "alp" and "ta". The block cut takes columns 1 and
    // 2 out of each row and leaves the line ends, so the number of lines stays the same.
    const Case cases[] = {
        {1, 0, 3, 1, 2, u"ha\r\nbe", u"alpta\r\ngamma\r\n"},
        {2, 0, 1, 2, 3, u"!#!COL!#!       3x    2\r\nlp\r\net\r\nam\r\n", u"aha\r\nba\r\ngma\r\n"},
    };
    for (const Case& c : cases) {
        base.InitEdit();
        Open(u"alpha\r\nbeta\r\ngamma\r\n");
        core->SetSel(c.line1, c.column1, c.line2, c.column2, c.kind, 1);
        Clip().Cut();
        EXPECT_EQ(ClipText(), c.clip) << "kind " << c.kind;
        EXPECT_EQ(Text(), c.text) << "kind " << c.kind;
        EXPECT_EQ(Shown().kind, 0);
        // The caret ends at the first corner of what was removed.
        EXPECT_EQ(core->m_Line, c.line1);
        EXPECT_EQ(core->m_Col, c.column1);
    }
}

TEST_F(EditClipboardTest, cutOfAReadOnlyTextBeepsAndChangesNothing)
{
    Open(u"alpha\r\nbeta\r\n");
    SetClipText(u"kept");
    core->SetSel(0, 0, 1, 2, 1, 1);
    base.SetReadOnly(1);
    Clip().Cut();
    // Exactly one beep, and the clipboard is untouched as well: a refused cut must not turn into a
    // copy.
    EXPECT_EQ(beep.Types(), QList<unsigned>{kxw::MB_ICONWARNING});
    EXPECT_EQ(ClipText(), u"kept");
    EXPECT_EQ(Text(), u"alpha\r\nbeta\r\n");
    // Argument 0 asks for appending with a cut, which a read-only text rules out.
    EXPECT_EQ(Clip().CanCopyPlus(0), 0);
    Clip().Copy(0); // copying a read-only text works
    EXPECT_EQ(ClipText(), u"alpha\r\nbe");
}

// ---- appending -------------------------------------------------------------------------------------------------

TEST_F(EditClipboardTest, copyPlusAppendsRowsToABlockOfTheSameWidthOnly)
{
    Open(u"0123456789ABCD\r\n0123456789ABCD\r\n0123456789ABCD\r\nrow three.....\r\nrow four......\r\n");
    Block(0, 1, 2, 11);
    Clip().Copy(0);
    ASSERT_EQ(ClipText().size(), 61u);

    Block(3, 2, 4, 10); // 8 wide
    EXPECT_EQ(Clip().CanCopyPlus(1), 0);
    // CopyPlus is called in spite of the refusal above, to show that it checks the width itself
    // and does not rely on the caller asking first.
    Clip().CopyPlus(1);
    EXPECT_EQ(ClipText().size(), 61u);

    Block(3, 1, 4, 11); // 10 wide
    EXPECT_EQ(Clip().CanCopyPlus(1), 1);
    Clip().CopyPlus(1);
    const std::u16string text = ClipText();
    EXPECT_EQ(text.size(), 25u + 5u * 12u);
    // Appending rewrites the row count in the existing header from 3 to 5 and adds only the rows;
    // a second header would break the block.
    EXPECT_EQ(text.substr(0, 25), u"!#!COL!#!       5x   10\r\n");
    // Skips the header and the three rows already there, 25 + 36 = 61 characters, to reach the
    // appended ones.
    EXPECT_EQ(text.substr(25 + 3 * 12), u"ow three..\r\now four...\r\n");
    EXPECT_EQ(Shown(), (kxtest::EditSel{2, 3, 1, 4, 11})) << "the selection stays";
    // A stream selection over two lines cannot go onto a block; one on a single line of the width can.
    core->SetSel(3, 0, 4, 2, 1, 1);
    EXPECT_EQ(Clip().CanCopyPlus(1), 0);
    // Columns 0 to 10 of one line are as wide as the block, so the selection can serve as a single
    // row.
    core->SetSel(0, 0, 0, 10, 1, 1);
    EXPECT_EQ(Clip().CanCopyPlus(1), 1);
}

TEST_F(EditClipboardTest, copyPlusAppendsTextDirectlyAndItsCutDeletes)
{
    Open(u"alpha\r\nbeta\r\ngamma\r\n");
    SetClipText(u"old");
    core->SetSel(0, 1, 0, 3, 1, 1);
    Clip().CopyPlus(1);
    EXPECT_EQ(ClipText(), u"oldlp");
    // Drops the selection and leaves the text alone, as "alpha" in the final text shows. With a
    // selection left, CopyPlus would append that instead of the caret line.
    core->Clear();
    Caret(2, 0); // no selection, column 0: the caret line is appended
    Clip().CopyPlus(1);
    EXPECT_EQ(ClipText(), u"oldlpgamma\r\n");
    EXPECT_EQ(Clip().CanCopyPlus(0), 0) << "cutting needs a selection";
    core->SetSel(1, 0, 1, 2, 1, 1);
    // Argument 0 appends first and then deletes the selection, so "be" leaves the second line.
    Clip().CopyPlus(0);
    EXPECT_EQ(ClipText(), u"oldlpgamma\r\nbe");
    EXPECT_EQ(Text(), u"alpha\r\nta\r\ngamma\r\n");
    EXPECT_EQ(Shown().kind, 0);
    // A block selection cannot be appended to plain text.
    Block(0, 0, 1, 2);
    EXPECT_EQ(Clip().CanCopyPlus(1), 0);
}

TEST_F(EditClipboardTest, copyPlusOntoAnEmptyClipboardCopies)
{
    Open(u"alpha\r\nbeta\r\n");
    core->SetSel(0, 1, 1, 2, 1, 1);
    EXPECT_EQ(Clip().CanCopyPlus(1), 1);
    Clip().CopyPlus(1);
    EXPECT_EQ(ClipText(), u"lpha\r\nbe");
    // The call before left the selection in place, so the same text is appended a second time and
    // then deleted, which joins "a" and "ta".
    Clip().CopyPlus(0); // appends and cuts
    EXPECT_EQ(ClipText(), u"lpha\r\nbelpha\r\nbe");
    EXPECT_EQ(Text(), u"ata\r\n");
}

// ---- marked lines ----------------------------------------------------------------------------------------------

TEST_F(EditClipboardTest, markedLinesAreCopiedWithTheirLineEnds)
{
    struct Case
    {
        std::u16string text;
        std::vector<int64> marked;
        std::u16string expected;
    };
    // The marks of the first case are set out of order, yet the lines arrive in document order. In
    // the second case the marked line of end-of-file characters adds nothing, not even a line end.
    const Case cases[] = {
        {u"l0\r\nl1\r\nl2\r\nlast", {3, 0, 2}, u"l0\r\nl2\r\nlast\r\n"}, // the last line takes the document's line end
        {u"l0\r\n\x1A\x1A", {0, 1}, u"l0\r\n"},                          // end-of-file characters only: nothing
        {u"single", {0}, u"single\r\n"},
    };
    for (const Case& c : cases) {
        base.InitEdit();
        Open(c.text);
        for (const int64 line : c.marked)
            ASSERT_EQ(base.Marks().SetLineMark(line, 1), 1);
        QGuiApplication::clipboard()->clear();
        Clip().CopyLines();
        EXPECT_EQ(ClipText(), c.expected) << QString::fromStdU16String(c.text).toStdString();
    }
}

TEST_F(EditClipboardTest, markedLinesAppendToTextButNotToABlock)
{
    Open(u"l0\r\nl1\r\nl2\r\n");
    ASSERT_EQ(base.Marks().SetLineMark(1, 1), 1);
    SetClipText(u"old ");
    EXPECT_EQ(Clip().CanLineCopyPlus(1), 1);
    Clip().CopyLinesPlus();
    EXPECT_EQ(ClipText(), u"old l1\r\n");
    // Set as plain text without the own type: the header in the text alone is enough for the
    // clipboard to count as a block.
    SetClipText(u"!#!COL!#!       1x    2\r\nab\r\n");
    EXPECT_EQ(Clip().CanLineCopyPlus(1), 0);
    Clip().CopyLinesPlus();
    EXPECT_EQ(ClipText(), u"!#!COL!#!       1x    2\r\nab\r\n");
    base.Marks().ClearLineMarks();
    // Emptied so that the block from before cannot be the reason for the refusal; only the missing
    // marks remain.
    QGuiApplication::clipboard()->clear();
    EXPECT_EQ(Clip().CanLineCopyPlus(1), 0) << "no line marked";
}

TEST_F(EditClipboardTest, clearingEmptiesTheClipboard)
{
    Open(u"x");
    SetClipText(u"something");
    EXPECT_EQ(Clip().ClipCls(), 1);
    // Starts at a value other than 0, to show that the call resets the length even when it returns
    // no text.
    int64 length = 5;
    EXPECT_FALSE(Clip().GetClipboardText(&length, 1));
    EXPECT_EQ(length, 0);
}
} // namespace
