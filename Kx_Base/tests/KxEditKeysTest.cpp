// The editor window's keys as a user presses them (key events sent to the window): typing with auto-indent, user tab
// stops and a caret beyond the line end, overwrite mode, Tab and Back-Tab, Home, the Alt code input in three
// encodings, the line commands, deletion, undo and redo, the marked lines, the go-to box, the tool guard and the keys
// that are refused (they beep and leave text and caret alone).

#include "editor/ui/KxEditKeys.h"
#include "KxEditCoreWindowTest.h"
#include "framework/ui/KxMiniDialog.h"
#include "platform/KxIds.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxUiProbe.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{
using int64 = std::int64_t;
using kxtest::EsLines;

/// One key of a sequence: a key with modifiers and the text it types.
struct EkKey
{
    int key;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    // Stays empty for keys that type nothing, such as kHome, so the window has only the key code
    // to go by.
    QString text = {};
};

/// The keys that type a text (letters, digits, blanks).
std::vector<EkKey> EkTyped(const QString& text)
{
    std::vector<EkKey> keys;
    for (const QChar ch : text) {
        // Qt's key codes for digits and letters equal the ASCII codes of '0' to '9' and 'A' to
        // 'Z', so 'x' becomes 0x58, which is Qt::Key_X. Letters beyond ASCII and punctuation get
        // Key_unknown, and only the event's text says what was typed.
        const int key = ch.isLetterOrNumber() && ch.unicode() < 128 ? ch.toUpper().unicode()
                        : ch == QLatin1Char(' ')                    ? int(Qt::Key_Space)
                                                                    : int(Qt::Key_unknown);
        // Capitals are sent without the Shift modifier as well: "X" has the key of "x" and differs
        // only in its text.
        keys.push_back({key, Qt::NoModifier, QString(ch)});
    }
    return keys;
}

const EkKey kEnter{Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r")};
const EkKey kTab{Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t")};
// Qt reports Shift+Tab as a key of its own, Key_Backtab with Shift held, and not as Key_Tab.
const EkKey kBackTab{Qt::Key_Backtab, Qt::ShiftModifier};
const EkKey kHome{Qt::Key_Home};
const EkKey kDelete{Qt::Key_Delete};
const EkKey kBackspace{Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b")};

// Runs the window's key handling without keyboard focus or a running event loop: sendEvent
// delivers each key synchronously, so text, caret and beeps can be checked as soon as Press
// returns. Repainting is the exception and needs processEvents first. The four edit parameters in
// kParams are saved before a test and restored after it.
class EditKeysTest : public kxtest::EditCoreWindowTest
{
protected:
    void SetUp() override
    {
        // The base fixture comes first because the lines below already use its app and core.
        EditCoreWindowTest::SetUp();
        for (unsigned n : kParams)
            saved.push_back(app.GetEditParam(n));
        core->Keys(); // the window's keys from its first key on
    }
    void TearDown() override
    {
        // The parameters live in app and not in the window, so a test's changes are taken back
        // here, while the base fixture is still set up.
        for (size_t i = 0; i < std::size(kParams); ++i)
            app.SetEditParam(kParams[i], saved[i]);
        EditCoreWindowTest::TearDown();
    }

    // Sends the press and then the release, as a real key does. sendEvent does not take ownership
    // of the event, so both can live on the stack.
    void Press(const EkKey& k)
    {
        QKeyEvent press(QEvent::KeyPress, k.key, k.modifiers, k.text);
        QCoreApplication::sendEvent(core, &press);
        QKeyEvent release(QEvent::KeyRelease, k.key, k.modifiers, k.text);
        QCoreApplication::sendEvent(core, &release);
    }
    void Press(const std::vector<EkKey>& keys)
    {
        for (const EkKey& k : keys)
            Press(k);
    }
    /// Holds Alt, types the digits and lets Alt go.
    void AltCode(const QString& digits)
    {
        QKeyEvent altDown(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
        QCoreApplication::sendEvent(core, &altDown);
        for (const QChar d : digits) {
            const int key = Qt::Key_0 + d.digitValue();
            QKeyEvent press(QEvent::KeyPress, key, Qt::AltModifier, QString(d));
            QCoreApplication::sendEvent(core, &press);
            QKeyEvent release(QEvent::KeyRelease, key, Qt::AltModifier, QString(d));
            QCoreApplication::sendEvent(core, &release);
        }
        // The modifiers of a release describe the state after it, so Alt is no longer among them.
        QKeyEvent altUp(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
        QCoreApplication::sendEvent(core, &altUp);
    }
    // Reads the whole document at the length CharsInDoc gives. Both characters of a line end are
    // part of it, which is why the expected texts spell out "\r\n".
    std::u16string Text()
    {
        std::u16string text(static_cast<size_t>(base.CharsInDoc()), u'\0');
        base.GetText(0, text.data(), base.CharsInDoc());
        return text;
    }

    // As the tests below use them: 9 is the tab size, 10 auto-indent, 11 column assistance and 12
    // insert mode (0 means overwrite). A test that changes a further parameter must add it here,
    // or its value is not restored.
    static constexpr unsigned kParams[] = {9, 10, 11, 12};
    // Holds the old values in the order of kParams; TearDown pairs the two by index.
    std::vector<unsigned> saved;
};

// Converts to UTF-8 so that a failed comparison prints readable text instead of UTF-16 code units.
std::string Narrow(const std::u16string& text)
{
    return QString::fromStdU16String(text).toStdString();
}

/// A key sequence on a text: parameters and tab stops, the caret, the keys, then the text, the caret, the caret
/// column beyond the line end and the number of warning sounds.
struct EkCase
{
    const char* what;
    std::u16string text;
    int autoIndent;
    int insertMode;
    // Given in the order they are added, which need not be ascending: {20, 8} must still lead to
    // column 8 first.
    std::vector<int64> tabStops;
    // Line and column count from 0, here and in the expected caret.
    int64 line, column;
    std::vector<EkKey> keys;
    std::u16string result;
    // virtualColumn is the distance the caret stands beyond the line end. After Enter behind "
    // abc" the new line is still empty, so the caret is at column 0 with a virtual column of 4,
    // and no blanks are in the text until something is typed.
    int64 caretLine, caretColumn, virtualColumn;
    // Counts only the sounds made by the keys, as the counter is cleared right before they are
    // pressed.
    int beeps;
};

// Joins two key sequences. A bare braced list cannot be an operand of +, so the callers spell out
// std::vector for their literal keys.
std::vector<EkKey> operator+(std::vector<EkKey> a, const std::vector<EkKey>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST_F(EditKeysTest, keySequencesGiveTextAndCaret)
{
    // Some rows worked out. Tab from column 5 with tab size 4 goes to the next multiple, 8, so 3
    // blanks go in; Back-Tab from column 6 goes to 4. In overwrite mode the same Tab stops at 6,
    // where the line ends. With stops 7 and 2, Tab from column 3 goes to 7 and inserts 4 blanks.
    // Enter with stops 8 and 20 shows nine blanks before "def": eight from the indent and the one
    // that already followed "abc".
    const EkCase cases[] = {
        {"Enter at the end of an indented line keeps the indent for the empty new line",
         u"    abc",
         1,
         1,
         {},
         0,
         7,
         {kEnter},
         u"    abc\r\n",
         1,
         0,
         4,
         0},
        {"typing on that new line fills the indent first",
         u"    abc",
         1,
         1,
         {},
         0,
         7,
         std::vector{kEnter} + EkTyped("d"),
         u"    abc\r\n    d",
         1,
         5,
         0,
         0},
        {"Enter before following text indents the new line with blanks",
         u"    abcdef",
         1,
         1,
         {},
         0,
         7,
         {kEnter},
         u"    abc\r\n    def",
         1,
         4,
         0,
         0},
        {"Enter without auto-indent starts the new line in column 0",
         u"    abcdef",
         0,
         1,
         {},
         0,
         7,
         {kEnter},
         u"    abc\r\ndef",
         1,
         0,
         0,
         0},
        {"Enter with user tab stops 8 and 20 indents to column 8",
         u"abc def",
         0,
         1,
         {20, 8},
         0,
         3,
         {kEnter},
         u"abc\r\n         def",
         1,
         8,
         0,
         0},
        {"overwrite: Enter in the middle of a line only moves to the next line",
         u"abcdef\r\nxy",
         1,
         0,
         {},
         0,
         2,
         {kEnter},
         u"abcdef\r\nxy",
         1,
         0,
         0,
         0},
        {"overwrite: Enter at the very end of the text appends a line end",
         u"abc",
         0,
         0,
         {},
         0,
         3,
         {kEnter},
         u"abc\r\n",
         1,
         0,
         0,
         0},
        {"overwrite: Enter inside the last line is refused", u"abc", 0, 0, {}, 0, 1, {kEnter}, u"abc", 0, 1, 0, 1},
        {"overwrite: a letter replaces the one under the caret, at the end it appends",
         u"abc",
         0,
         0,
         {},
         0,
         1,
         EkTyped("XYZ"),
         u"aXYZ",
         0,
         4,
         0,
         0},
        {"Tab with TABSIZE 4 from column 5 inserts 3 blanks",
         u"abcdefg",
         0,
         1,
         {},
         0,
         5,
         {kTab},
         u"abcde   fg",
         0,
         8,
         0,
         0},
        {"overwrite: Tab only moves, limited to the line end",
         u"abcdef",
         0,
         0,
         {},
         0,
         5,
         {kTab},
         u"abcdef",
         0,
         6,
         0,
         0},
        {"Tab goes to the next user tab stop", u"abc", 0, 1, {7, 2}, 0, 3, {kTab}, u"abc    ", 0, 7, 0, 0},
        {"Back-Tab moves to the tab column before without a change",
         u"abcdefghij",
         0,
         1,
         {},
         0,
         6,
         {kBackTab},
         u"abcdefghij",
         0,
         4,
         0,
         0},
        {"Delete removes the character under the caret",
         u"abc\r\nd",
         0,
         1,
         {},
         0,
         1,
         {kDelete},
         u"ac\r\nd",
         0,
         1,
         0,
         0},
        {"Delete at a line end joins the next line", u"abc\r\nd", 0, 1, {}, 0, 3, {kDelete}, u"abcd", 0, 3, 0, 0},
        {"Delete at the end of the text is refused", u"abc\r\nd", 0, 1, {}, 1, 1, {kDelete}, u"abc\r\nd", 1, 1, 0, 1},
        {"Backspace at the start of the text is refused", u"abc", 0, 1, {}, 0, 0, {kBackspace}, u"abc", 0, 0, 0, 1},
        {"a control character typed on the keyboard is refused",
         u"abc",
         0,
         1,
         {},
         0,
         1,
         {{Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b")}},
         u"abc",
         0,
         1,
         0,
         1},
        {"Ctrl+D on the last line empties it and keeps it",
         u"ab\r\ncd",
         0,
         1,
         {},
         1,
         1,
         {{Qt::Key_D, Qt::ControlModifier}},
         u"ab\r\n",
         1,
         0,
         0,
         0},
        {"Ctrl+D on another line removes it with its line end",
         u"ab\r\ncd\r\nef",
         0,
         1,
         {},
         1,
         1,
         {{Qt::Key_D, Qt::ControlModifier}},
         u"ab\r\nef",
         1,
         0,
         0,
         0},
        {"Ctrl+K cuts off the rest of the line",
         u"abcdef\r\ng",
         0,
         1,
         {},
         0,
         2,
         {{Qt::Key_K, Qt::ControlModifier}},
         u"ab\r\ng",
         0,
         2,
         0,
         0},
        {"Ctrl+Shift+N opens a line after the caret line",
         u"ab\r\ncd",
         0,
         1,
         {},
         0,
         1,
         {{Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier}},
         u"ab\r\n\r\ncd",
         1,
         0,
         0,
         0},
        {"Ctrl+Shift+B opens a line before the caret line",
         u"ab\r\ncd",
         0,
         1,
         {},
         1,
         1,
         {{Qt::Key_B, Qt::ControlModifier | Qt::ShiftModifier}},
         u"ab\r\n\r\ncd",
         2,
         0,
         0,
         0},
        {"Ctrl+Shift+N in overwrite mode only moves to the next line",
         u"ab\r\ncd",
         0,
         0,
         {},
         0,
         1,
         {{Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier}},
         u"ab\r\ncd",
         1,
         0,
         0,
         0},
        {"Ctrl+Y with nothing to redo is refused",
         u"abc",
         0,
         1,
         {},
         0,
         1,
         {{Qt::Key_Y, Qt::ControlModifier}},
         u"abc",
         0,
         1,
         0,
         1},
        {"Ctrl+Z takes typing back, Ctrl+Y brings it again",
         u"abc",
         0,
         1,
         {},
         0,
         1,
         EkTyped("x") + std::vector<EkKey>{{Qt::Key_Z, Qt::ControlModifier}, {Qt::Key_Y, Qt::ControlModifier}},
         u"axbc",
         0,
         2,
         0,
         0},
        {"Insert switches to overwrite mode",
         u"abc",
         0,
         1,
         {},
         0,
         0,
         std::vector<EkKey>{{Qt::Key_Insert}} + EkTyped("X"),
         u"Xbc",
         0,
         1,
         0,
         0},
    };
    for (const EkCase& c : cases) {
        SCOPED_TRACE(c.what);
        // All rows share one window, so each starts from a newly initialised editor and its own
        // text, and nothing typed in the row before is left.
        base.InitEdit();
        Open(c.text);
        // The tab size is 4 in every row; the other two settings come from the row and are set
        // again each time, so no mode carries over from an earlier row.
        app.SetEditParam(9u, 4u);
        app.SetEditParam(10u, static_cast<unsigned>(c.autoIndent));
        app.SetEditParam(12u, static_cast<unsigned>(c.insertMode));
        // Without this, stops such as 20 and 8 from one row could decide where Tab goes in a later
        // row that relies on the tab size.
        core->ClearTabStops();
        for (const int64 stop : c.tabStops)
            core->AddTabStop(stop);
        Caret(c.line, c.column);
        // Cleared after the caret is placed and just before the keys, so that the preparation
        // cannot add to the count.
        beep.Clear();
        Press(c.keys);
        EXPECT_EQ(Narrow(Text()), Narrow(c.result));
        EXPECT_EQ(core->m_Line, c.caretLine);
        EXPECT_EQ(core->m_Col, c.caretColumn);
        // Checked apart from m_Col, because a caret beyond the line end and one at the line end
        // have the same m_Col.
        EXPECT_EQ(core->m_VirtualCol, c.virtualColumn);
        EXPECT_EQ(beep.Count(), c.beeps);
    }
}

TEST_F(EditKeysTest, typingBeyondTheLineEndFillsTheGapWithBlanks)
{
    Open(u"ab\r\n\r\ncd");
    Caret(1, 0);
    core->m_VirtualCol = 4;
    Press(EkTyped("x"));
    EXPECT_EQ(Narrow(Text()), Narrow(u"ab\r\n    x\r\ncd"));
    EXPECT_EQ(core->m_Col, 5);
    EXPECT_EQ(core->m_VirtualCol, 0);
}

// Typing "ab" from column 1 leaves the caret at column 3. With assistance on, Down goes to column
// 1 of the next line, where typing began; with it off, Down keeps column 3.
TEST_F(EditKeysTest, columnAssistanceKeepsTheColumnForDownWhereTypingBegan)
{
    const struct
    {
        unsigned assist;
        int64 column;
    } cases[] = {{1, 1}, {0, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.assist);
        base.InitEdit();
        Open(u"1234567\r\n1234567");
        app.SetEditParam(11u, c.assist);
        Caret(0, 1);
        Press(EkTyped("ab") + std::vector<EkKey>{{Qt::Key_Down}});
        EXPECT_EQ(core->m_Line, 1);
        EXPECT_EQ(core->m_Col, c.column);
    }
}

TEST_F(EditKeysTest, typingRepaintsTheCaretLineAndEnterEverythingBelow)
{
    Open(EsLines(10));
    Caret(4, 2);
    // Paints still pending from opening the text and placing the caret are handled now; otherwise
    // they would land in the region that is cleared next and count as repainted by the key.
    QCoreApplication::processEvents();
    core->painted = QRegion();
    Press(EkTyped("x"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(core->painted.contains(CellCentre(4, 6)));
    EXPECT_FALSE(core->painted.contains(CellCentre(3, 2)));
    EXPECT_FALSE(core->painted.contains(CellCentre(5, 2)));
    core->painted = QRegion();
    Press(kEnter);
    QCoreApplication::processEvents();
    EXPECT_FALSE(core->painted.contains(CellCentre(3, 2)));
    EXPECT_TRUE(core->painted.contains(CellCentre(4, 2)));
    EXPECT_TRUE(core->painted.contains(CellCentre(9, 2)));
}

// From column 7 the first Home goes to the indent at 4, the second to 0 and the third back to 4.
TEST_F(EditKeysTest, homeCyclesBetweenIndentAndColumnZero)
{
    Open(u"    abc");
    Caret(0, 7);
    std::vector<int64> columns;
    for (int i = 0; i < 3; ++i) {
        Press(kHome);
        columns.push_back(core->m_Col);
    }
    EXPECT_EQ(columns, (std::vector<int64>{4, 0, 4}));
}

// The number is read as a code of the text's own encoding: 196 is the box line U+2500 in the DOS
// code page (encoding 4) and U+00C4 in the other three.
TEST_F(EditKeysTest, altDigitsTypeTheCodeOfTheTextsCodePage)
{
    const struct
    {
        int encoding;
        char16_t expected;
    } cases[] = {{0, u'\u00C4'}, {4, u'\u2500'}, {1, u'\u00C4'}, {2, u'\u00C4'}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.encoding);
        base.InitEdit();
        // Set between InitEdit and Open, so the text is already opened in the encoding under test.
        ASSERT_EQ(base.SetEncoding(c.encoding, 0), 1);
        Open(u"ab");
        Caret(0, 1);
        AltCode(QStringLiteral("196"));
        EXPECT_EQ(Narrow(Text()), Narrow(std::u16string(u"a") + c.expected + u"b"));
        EXPECT_EQ(core->m_Col, 2);
        // -1 means that no code is being entered. If it kept another value after Alt is let go,
        // later keys could be taken for part of an old number.
        EXPECT_EQ(core->m_CodeInput, -1);
    }
}

// A control character typed as a key is refused, but code 13 entered with Alt counts as Enter: it
// inserts both characters of the line end and does not beep.
TEST_F(EditKeysTest, altThirteenInsertsTheLineEnd)
{
    Open(u"ab");
    Caret(0, 1);
    AltCode(QStringLiteral("13"));
    EXPECT_EQ(Narrow(Text()), Narrow(u"a\r\nb"));
    EXPECT_EQ(beep.Count(), 0);
}

TEST_F(EditKeysTest, typingInADosTextKeepsOnlyWhatItsCodePageHolds)
{
    ASSERT_EQ(base.SetEncoding(4, 0), 1);
    Open(u"");
    // The key code is unknown for both, so the characters reach the window through the event's
    // text alone. The DOS code page has the first one but not the second.
    Press(std::vector<EkKey>{{Qt::Key_unknown, Qt::NoModifier, QStringLiteral("Ä")},
                             {Qt::Key_unknown, Qt::NoModifier, QStringLiteral("€")}});
    EXPECT_EQ(Narrow(Text()), "Ä#") << "the euro sign becomes the code page's default character";
}

TEST_F(EditKeysTest, readOnlyTextRefusesEditsAndEnterMovesDown)
{
    Open(u"abc\r\ndef");
    base.SetReadOnly(1);
    Caret(0, 1);
    const struct
    {
        EkKey key;
        int64 line, column;
        int beeps;
    } cases[] = {
        {EkTyped("x")[0], 0, 1, 1},
        {kDelete, 0, 1, 1},
        {{Qt::Key_D, Qt::ControlModifier}, 0, 1, 1},
        {{Qt::Key_K, Qt::ControlModifier}, 0, 1, 1},
        {kEnter, 1, 0, 0},
        {kEnter, 1, 0, 1},
    };
    for (const auto& c : cases) {
        beep.Clear();
        Press(c.key);
        EXPECT_EQ(Narrow(Text()), "abc\r\ndef");
        EXPECT_EQ(core->m_Line, c.line);
        EXPECT_EQ(core->m_Col, c.column);
        EXPECT_EQ(beep.Count(), c.beeps);
    }
}

/// A tool dialog beside the editor that tells when it is deleted.
class EkToolDialog : public KxEditCore::ToolDialog
{
public:
    // Keeps a reference, so the flag must outlive the dialog.
    explicit EkToolDialog(bool& deleted) : m_deleted(deleted) {}
    ~EkToolDialog() override { m_deleted = true; }
    void SelectionChanged() override {}
    void CaretLineChanged(int64) override {}

private:
    bool& m_deleted;
};

TEST_F(EditKeysTest, characterDialogInsertsControlCharactersAndIsForgottenWhenItCloses)
{
    Open(u"ab");
    Caret(0, 1);
    bool deleted = false;
    // Made with new because the window deletes it in OnEndEditDialog; the test must not delete it
    // as well.
    auto* dialog = new EkToolDialog(deleted);
    core->m_pToolDialog = dialog;
    // Its address merely stands for a sender that is not the current dialog. Both calls must
    // recognise the sender by its pointer and answer -1 without touching the text or the dialog.
    const int other = 0;
    EXPECT_EQ(core->Keys().OnCharInsert(U'x', &other), -1);
    EXPECT_EQ(core->Keys().OnCharInsert(7, dialog), 0);
    EXPECT_EQ(core->Keys().OnCharInsert(13, dialog), 0);
    EXPECT_EQ(Narrow(Text()), Narrow(u"a\a\rb")) << "a carriage return from the dialog is the single character";
    EXPECT_EQ(beep.Count(), 0);
    EXPECT_EQ(core->Keys().OnEndEditDialog(&other), -1);
    EXPECT_FALSE(deleted);
    EXPECT_EQ(core->Keys().OnEndEditDialog(dialog), 0);
    // True straight after the call, without any event processing, so the dialog is deleted at once
    // and its pointer must not be used from here on.
    EXPECT_TRUE(deleted);
    EXPECT_EQ(core->m_pToolDialog, nullptr);
}

TEST_F(EditKeysTest, tabStopCommandTogglesTheStopAtTheCaretColumn)
{
    Open(u"0123456789abcdef");
    Caret(0, 12);
    core->Keys().OnCommand(1864);
    // Must hold before the first stop is read in the next line.
    ASSERT_EQ(core->m_TabStopCount, 1);
    EXPECT_EQ(core->m_TabStops[0], 12);
    core->Keys().OnCommand(1864);
    EXPECT_EQ(core->m_TabStopCount, 0);
}

TEST_F(EditKeysTest, gotoLineTakesTheEntryAndAnEmptyOneGoesToTheLastTextLine)
{
    const struct
    {
        const char* entry;
        int64 line;
    } cases[] = {{"4", 3}, {"", 9}, {"0", 9}, {"-3", 9}, {"500", 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        base.InitEdit();
        Open(EsLines(10));
        Caret(2, 3);
        kxw::test::ModalDriver modal;
        QString shown;
        // Registered before the key is pressed, since the box is modal: Press returns only once
        // this handler has closed it.
        modal.onModal(2030, [&](kxw::test::UiProbe& box) {
            shown = box.dialog()->GetDlgItemAs<kxw::Edit>(2031)->GetWindowText();
            box.type(2031, QString::fromLatin1(c.entry));
            box.click(IDOK);
        });
        Press(EkKey{Qt::Key_G, Qt::ControlModifier});
        EXPECT_EQ(shown, QStringLiteral("3"));
        EXPECT_EQ(core->m_Line, c.line);
        // The jump goes to the start of the line and does not keep the caret's column 3.
        EXPECT_EQ(core->m_Col, 0);
    }
}

TEST_F(EditKeysTest, deletingMarkedLinesLeavesTheCaretOnTheLineThatFollowed)
{
    Open(EsLines(10));
    for (const int64 line : {3, 4, 7})
        base.Marks().SetLineMark(line, 1);
    Press(EkKey{Qt::Key_F8, Qt::ControlModifier});
    EXPECT_EQ(base.LinesInDoc(), 7);
    EXPECT_EQ(core->m_Line, 5);
    EXPECT_EQ(core->LineMarkCount(), 0);
    const QString lines = QString::fromStdU16String(Text());
    EXPECT_EQ(lines, QStringLiteral("line 0\r\nline 1\r\nline 2\r\nline 5\r\nline 6\r\nline 8\r\nline 9\r\n"));
    // One undo step brings all of them back.
    Press(EkKey{Qt::Key_Z, Qt::ControlModifier});
    EXPECT_EQ(Narrow(Text()), Narrow(EsLines(10)));
}

TEST_F(EditKeysTest, gotoMarkedLineCountsTheMarkedLinesFromOne)
{
    const struct
    {
        const char* entry;
        int64 line;
    } cases[] = {{"2", 4}, {"1", 3}, {"0", 7}, {"", 7}, {"3", 7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        base.InitEdit();
        Open(EsLines(10));
        for (const int64 line : {3, 4, 7})
            base.Marks().SetLineMark(line, 1);
        Caret(9, 2);
        kxw::test::ModalDriver modal;
        QString shown;
        modal.onModal(2030, [&](kxw::test::UiProbe& box) {
            shown = box.dialog()->GetDlgItemAs<kxw::Edit>(2031)->GetWindowText();
            box.type(2031, QString::fromLatin1(c.entry));
            box.click(IDOK);
        });
        Press(EkKey{Qt::Key_J, Qt::ControlModifier});
        EXPECT_EQ(shown, QStringLiteral("1"));
        EXPECT_EQ(core->m_Line, c.line);
        EXPECT_EQ(core->m_Col, 0);
    }
}

TEST_F(EditKeysTest, lineMarkCommandsWithoutMarkedLinesSayHowToMarkThem)
{
    Open(EsLines(3));
    kxw::test::ModalDriver modal;
    // Ctrl+F8 and Ctrl+Shift+L each bring this message, so it is announced for two boxes. Ctrl+J
    // further down shows no box and only beeps.
    modal.onBoxContaining(QStringLiteral("mindestens eine Zeile markiert"), 1, 2);
    Press(EkKey{Qt::Key_F8, Qt::ControlModifier});
    Press(EkKey{Qt::Key_L, Qt::ControlModifier | Qt::ShiftModifier});
    EXPECT_EQ(modal.boxes().size(), 2);
    EXPECT_EQ(Narrow(Text()), Narrow(EsLines(3)));
    beep.Clear();
    Press(EkKey{Qt::Key_J, Qt::ControlModifier}); // go to a marked line: none
    EXPECT_EQ(beep.Count(), 1);
}

TEST_F(EditKeysTest, columnToolsNeedAColumnSelectionAndAText)
{
    Open(u"");
    beep.Clear();
    // An empty text is refused with a beep before any message about a missing column selection can
    // appear.
    core->Keys().OnCommand(1800);
    EXPECT_EQ(beep.Count(), 1) << "an empty text";

    base.InitEdit();
    Open(u"abc\r\ndef");
    kxw::test::ModalDriver modal;
    modal.onBoxContaining(QStringLiteral("muss eine Spalte markiert sein"), 1);
    EXPECT_EQ(core->Keys().OnCommand(1811), 1);
    // Stops the test if no box came up, as the next line reads the first one.
    ASSERT_EQ(modal.boxes().size(), 1);
    EXPECT_EQ(modal.boxes()[0].helpId, 2360u);
}
TEST_F(EditKeysTest, eachToolCommandAsksForAColumnOnlyWhenItsToolWorksOnOne)
{
    // The command's id, its dialog (the template and the help id of the message) and whether it works on a column.
    struct Case
    {
        int command;
        unsigned dialog;
        bool needsColumn;
    };
    const Case cases[] = {
        {1800, KxEditKeys::kAlignDialog, true},    {1811, KxEditKeys::kColCalcDialog, true},
        {1813, KxEditKeys::kColWriteDialog, true}, {1825, KxEditKeys::kColFormDialog, true},
        {1862, KxEditKeys::kSortDialog, false},
    };
    Open(u"abc\r\ndef");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // A new driver for each command, so that its list of boxes starts out empty.
        kxw::test::ModalDriver modal;
        bool opened = false;
        if (c.needsColumn)
            modal.onBoxContaining(QStringLiteral("muss eine Spalte markiert sein"), 1);
        else
            modal.onModal(c.dialog, [&opened](kxw::test::UiProbe& d) {
                opened = true;
                d.click(IDCANCEL);
            });
        // The answer is 1 in both cases, after the message as well as after a cancelled dialog, so
        // it cannot tell whether the tool ran.
        EXPECT_EQ(core->Keys().OnCommand(c.command), 1);
        EXPECT_EQ(opened, !c.needsColumn);
        ASSERT_EQ(modal.boxes().size(), c.needsColumn ? 1 : 0);
        // With no message box there is no first entry to read, hence the condition.
        if (c.needsColumn) EXPECT_EQ(modal.boxes()[0].helpId, c.dialog);
    }
}
} // namespace
