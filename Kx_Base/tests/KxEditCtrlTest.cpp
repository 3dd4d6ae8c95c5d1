// Tests of the editor control in a dialog: it takes the place of a dialog item, loads and saves files, tells its
// parent of the left-button release, of every paint and save and of the focus, keeps the modification mark in a
// title, replaces lines without needless undo steps, and outlives the dialog's window.
//
// Real key and mouse events go to the offscreen control through the application's filter, as a user's would.

#include "editor/ui/KxEditCtrl.h"
#include "KxAppWithWindow.h"
#include "KxSettingsFileHelpers.h"
#include "KxTestEnv.h"
#include "editor/KxEditBase.h"
#include "platform/KxCtrlMessages.h"
#include "platform/KxDialog.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxKeyState.h"
#include "platform/KxMessages.h"
#include "testsupport/KxModalDriverGTest.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

using namespace kxw;
using namespace kxw::tpl;
using int64 = std::int64_t;
using kxtest::ReadAll;
using kxtest::WriteFile;

namespace
{
// Runs a KxEditCtrl inside a shown HostDialog, where it has replaced the dialog's multi-line item,
// and compares what the control reports about itself with what the dialog heard from it. The
// fixture creates the dialog, then the control, and takes them down in the opposite order; only
// the last test destroys the dialog's window while the control still lives. The dialog's
// WindowProc collects the control's messages and focus codes in lists that grow until a test
// clears them, so a test either clears them first or compares two counts. Helpers turn a line and
// column into a mouse point and send Qt events synchronously, so results can be checked right
// after.
constexpr int kItemId = 700;
constexpr int kNameId = 701;
constexpr int kOkId = 1;

/// A dialog with a name field, a placeholder for the editor and OK; it records what its children tell it.
class HostDialog : public Dialog
{
public:
    HostDialog()
        : Dialog(Dlg(30790, u"Editor")
                     .size(300, 200)
                     .edit(kNameId, u"")
                     .at(5, 5, 100, 12)
                     .edit(kItemId, u"", Style(ws::EsMultiLine))
                     .at(5, 20, 290, 150)
                     .defButton(kOkId, u"OK")
                     .at(240, 180, 50, 14))
    {}
    // Recording comes before the base class handles the message and does not replace it: the
    // sender still gets the base class's result.
    LRESULT WindowProc(uint message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == KxEditCtrl::kMouseUpMessage || message == KxEditCtrl::kTextWrittenMessage)
            messages.push_back({message, wParam, lParam});
        // WM_COMMAND packs two numbers into wParam: the control id in the low word, the
        // notification code in the high word. A wParam of 0x010002BC is code 256 from item 700.
        // Codes of the name field and of OK are left out.
        if (message == kxm::WM_COMMAND && LoWord(wParam) == kItemId) focusCodes.push_back(HiWord(wParam));
        return Dialog::WindowProc(message, wParam, lParam);
    }
    static int LoWord(WPARAM w) { return int(w & 0xFFFF); }
    static int HiWord(WPARAM w) { return int((w >> 16) & 0xFFFF); }
    // Counts everything since the list was last cleared, including what arrived during SetUp.
    int Count(uint message) const
    {
        int n = 0;
        for (const auto& m : messages)
            n += m.message == message ? 1 : 0;
        return n;
    }

    struct Message
    {
        uint message;
        WPARAM wParam;
        LPARAM lParam;
    };
    // In order of arrival, so back() is the latest message; lParam keeps the sender for
    // FromLParam.
    std::vector<Message> messages;
    std::vector<int> focusCodes;
};

class EditCtrlTest : public ::testing::Test
{
protected:
    // A failed ASSERT here makes gtest skip the test's body but still run TearDown, which
    // therefore has to cope with a control that was not created.
    void SetUp() override
    {
        ASSERT_TRUE(dialog.Create(&env.main));
        dialog.GetWidget()->show();
        ctrl = std::make_unique<KxEditCtrl>(&env.app);
        // Read before Initialize, because afterwards the id leads to the control and no longer to
        // the placeholder whose place is compared.
        itemRect = dialog.GetDlgItem(kItemId)->GetWidget()->geometry();
        ASSERT_EQ(ctrl->Initialize(kItemId, &dialog, KxEditCtrl::kClientEdge), 1);
        // Handles the events still pending from show and Initialize before the test's own steps
        // begin.
        QCoreApplication::processEvents();
    }
    void TearDown() override
    {
        // The control goes while its parent window still exists; reset does nothing on an empty
        // pointer.
        ctrl.reset();
        dialog.DestroyWindow();
        // The key state is one instance for the whole process, so what one test's events left in
        // it must not reach the next test.
        KeyState::Instance().Reset();
    }
    // The left button is the one that changes; buttons are those held after the event. A press
    // therefore passes LeftButton and a release NoButton, as Qt reports them itself.
    void Mouse(QEvent::Type type, QPoint point, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers = {})
    {
        QMouseEvent event(type, QPointF(point), QPointF(ctrl->mapToGlobal(point)), Qt::LeftButton, buttons, modifiers);
        QCoreApplication::sendEvent(ctrl.get(), &event);
    }
    void Key(int key, Qt::KeyboardModifiers modifiers = {}, const QString& text = QString())
    {
        QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
        // The focus widget is asked for again before the release, because the press may move the
        // focus: with Tab the release goes to the widget that has it by then.
        QCoreApplication::sendEvent(QApplication::focusWidget(), &press);
        QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
        QCoreApplication::sendEvent(QApplication::focusWidget(), &release);
    }
    /// A point in the left half of the cell of line and column (a click there puts the caret before it).
    QPoint Cell(int64 line, int64 column) const
    {
        // The extra pixel puts the point just inside the cell's left edge, and half a line height
        // puts it in the middle of the line. With m_LeftCol 0, column 2 gives the margin plus two
        // character widths plus 1. The line and column must be scrolled into view, or the point
        // lies outside the control.
        return QPoint(int(ctrl->m_LeftMargin + (column - ctrl->m_LeftCol) * ctrl->m_CharWidth + 1),
                      int(ctrl->m_TopMargin + (line - ctrl->m_TopLine) * ctrl->m_LineHeight + ctrl->m_LineHeight / 2));
    }
    // The 0 replaces the former text instead of appending. ASSERT_EQ returns from this helper
    // only, so after a failed load the test is marked as failed but runs on.
    void Text(const QString& text) { ASSERT_EQ(ctrl->LoadText(text, 0, 1), 1); }

    // Declared first, so it is built before the dialog and the control and destroyed after them:
    // widgets need a running application.
    kxtest::AppWithWindow env;
    HostDialog dialog;
    std::unique_ptr<KxEditCtrl> ctrl;
    QRect itemRect;
    QTemporaryDir temp;
};
} // namespace

TEST_F(EditCtrlTest, TakesThePlaceOfTheDialogItem)
{
    Wnd* window = ctrl->GetWnd();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(dialog.GetDlgItem(kItemId), window); // the item is gone, the control has its id
    EXPECT_EQ(window->GetWidget()->geometry(), itemRect);
    EXPECT_EQ(window->GetWindowText(), QString()); // an editor's window text is its text
    EXPECT_EQ(ctrl->GetDlgCtrlID(), kItemId);
    EXPECT_EQ(ctrl->m_FontKind, 2); // the font of SetFont outside a text view
    EXPECT_EQ(ctrl->m_pDialogParent, dialog.GetWidget());
    EXPECT_GT(ctrl->width(), 0);
    // The handle in an lParam leads back to the control object, which is how a parent learns which
    // editor sent a message. A window that is no editor gives null.
    EXPECT_EQ(KxEditCtrl::FromLParam(window->GetSafeHwnd().toLParam()), ctrl.get());
    EXPECT_EQ(KxEditCtrl::FromLParam(dialog.GetSafeHwnd().toLParam()), nullptr);

    // A control that finds no item to replace stays without a window.
    KxEditCtrl other(&env.app);
    EXPECT_EQ(other.Initialize(999, &dialog, 0), 0); // no such item
    EXPECT_EQ(other.GetWnd(), nullptr);
}

TEST_F(EditCtrlTest, LoadsAFileInItsEncodingAndSavesItBeside)
{
    EXPECT_EQ(ctrl->LoadFile(temp.path() + QStringLiteral("/none.lst"), 4), 0);

    const QString path = temp.path() + QStringLiteral("/punkte.lst");
    // Works on a copy, since the test saves over the file it loaded.
    ASSERT_TRUE(QFile::copy(kxtest::DataPath(QStringLiteral("editctrl/punkte_dos.lst")), path));
    ASSERT_EQ(ctrl->LoadFile(path, 4), 1);
    // The window text keeps the file's \r\n, while toPlainText gives the same lines with \n alone.
    EXPECT_EQ(ctrl->GetWnd()->GetWindowText(), QStringLiteral("Punkt 1001  Höhe 12,5\r\nPunkt 1002  Äußeres Tor\r\n"));
    EXPECT_EQ(ctrl->toPlainText(), QStringLiteral("Punkt 1001  Höhe 12,5\nPunkt 1002  Äußeres Tor\n"));
    // The count is that of the line ends: the empty line behind the last \r\n is not included, and
    // asking for its text gives an empty string, as does a line far beyond the end.
    EXPECT_EQ(ctrl->GetLineCount(), 2);
    EXPECT_EQ(ctrl->GetLineText(0, 0), QStringLiteral("Punkt 1001  Höhe 12,5"));
    EXPECT_EQ(ctrl->GetLineText(1, 1), QStringLiteral("Punkt 1002  Äußeres Tor\r\n"));
    EXPECT_EQ(ctrl->GetLineText(2, 1), QString());
    EXPECT_EQ(ctrl->GetLineText(9, 0), QString());
    EXPECT_EQ(ctrl->GetModify(), 0);

    // The new text comes without a line end; the line keeps the \r\n it had.
    ASSERT_EQ(ctrl->SetLineText(0, QStringLiteral("Punkt 1001  Höhe 13,0")), 1);
    EXPECT_EQ(ctrl->GetModify(), 1);
    // Paints send the same message, so the save is measured as a difference. No events are
    // processed between the two counts, so no pending paint can slip in.
    const int before = dialog.Count(KxEditCtrl::kTextWrittenMessage);
    ASSERT_EQ(ctrl->SaveFile(path, 4), 1);
    // The umlauts return to single bytes of the DOS code page: ö is 0x94, Ä 0x8E, ß 0xE1. The
    // literal is split after \xE1 because a hex escape takes every hex digit that follows, and the
    // e of "eres" is one.
    EXPECT_EQ(ReadAll(path), QByteArray("Punkt 1001  H\x94he 13,0\r\nPunkt 1002  \x8Eu\xE1"
                                        "eres Tor\r\n"));
    EXPECT_EQ(ctrl->GetModify(), 0);
    ASSERT_EQ(dialog.Count(KxEditCtrl::kTextWrittenMessage), before + 1);
    EXPECT_EQ(KxEditCtrl::FromLParam(dialog.messages.back().lParam), ctrl.get());
    EXPECT_EQ(dialog.messages.back().wParam, 0);
}

TEST_F(EditCtrlTest, AFailedSaveKeepsTheOldFileAndStillReports)
{
    const QString path = temp.path() + QStringLiteral("/alt.lst");
    WriteFile(path, "alt\r\n");
    Text(QStringLiteral("neu\r\n"));
    const int before = dialog.Count(KxEditCtrl::kTextWrittenMessage);
    for (const auto stage : {KxEditBase::SaveStage::Block, KxEditBase::SaveStage::Rename}) {
        // The hook is asked at the stages of a save and makes it fail where it returns true. The
        // loop stops one save while blocks are written and one at the rename; both must leave the
        // old bytes in place.
        ctrl->GetBase()->SetSaveFault([stage](KxEditBase::SaveStage at, int64) { return at == stage; });
        EXPECT_EQ(ctrl->SaveFile(path, 4), 0);
        EXPECT_EQ(ReadAll(path), QByteArray("alt\r\n"));
    }
    // An empty function removes the hook.
    ctrl->GetBase()->SetSaveFault({});
    // Two failed saves, two messages: the parent hears of a save whatever its result.
    EXPECT_EQ(dialog.Count(KxEditCtrl::kTextWrittenMessage), before + 2);
    EXPECT_EQ(QDir(temp.path()).entryList(QDir::Files), QStringList{QStringLiteral("alt.lst")}); // nothing left
}

TEST_F(EditCtrlTest, ReadsALargeFileWhole)
{
    // More than one block of the first read: the rest follows at once.
    QByteArray bytes;
    // Each line is 8 characters plus its number, so 12000 lines make 96000 + 48890 = 144890 bytes.
    for (int i = 0; i < 12000; ++i)
        bytes += QByteArray("Punkt ") + QByteArray::number(i) + "\r\n";
    // Guards the premise: should the block size grow too far, the test fails here instead of
    // passing without reading a second block.
    ASSERT_GT(bytes.size(), 2 * KxEditBase::kBlockChars);
    const QString path = temp.path() + QStringLiteral("/gross.lst");
    WriteFile(path, bytes);
    ASSERT_EQ(ctrl->LoadFile(path, 0), 1);
    EXPECT_EQ(ctrl->GetLineCount(), 12000);
    EXPECT_EQ(ctrl->GetLineText(11999, 0), QStringLiteral("Punkt 11999"));
    // The text is pure ASCII, so characters and bytes agree; the count includes \r and \n.
    EXPECT_EQ(ctrl->GetBase()->CharsInDoc(), bytes.size());
}

TEST_F(EditCtrlTest, TellsItsParentOfReleasePaintAndFocus)
{
    Text(QStringLiteral("1001 100.0 200.0\r\n1002 110.0 205.0\r\n"));
    dialog.messages.clear();
    // repaint paints at once, where update would only schedule it, so the message is there on
    // return.
    ctrl->repaint();
    EXPECT_EQ(dialog.Count(KxEditCtrl::kTextWrittenMessage), 1);

    Mouse(QEvent::MouseButtonPress, Cell(1, 2), Qt::LeftButton);
    EXPECT_EQ(ctrl->IsLMouseDown(), 1);
    ctrl->SetSel(0, 5); // ignored while the button is held
    int64 start = -1, end = -1;
    ctrl->GetSel(&start, &end);
    EXPECT_FALSE(start == 0 && end == 5);
    EXPECT_EQ(dialog.Count(KxEditCtrl::kMouseUpMessage), 0);
    // Shift is held at the release only, and wParam must be exactly MK_SHIFT: it describes the
    // release, with the left button no longer in it.
    Mouse(QEvent::MouseButtonRelease, Cell(1, 2), Qt::NoButton, Qt::ShiftModifier);
    EXPECT_EQ(ctrl->IsLMouseDown(), 0);
    ASSERT_EQ(dialog.Count(KxEditCtrl::kMouseUpMessage), 1);
    // Searched for instead of taken from back(), since a paint may have reported after the
    // release.
    const auto up = std::find_if(dialog.messages.begin(), dialog.messages.end(),
                                 [](const auto& m) { return m.message == KxEditCtrl::kMouseUpMessage; });
    EXPECT_EQ(up->wParam, kxm::MK_SHIFT);
    EXPECT_EQ(KxEditCtrl::FromLParam(up->lParam), ctrl.get());
    int64 line = -1;
    int64 column = -1;
    line = ctrl->GetCurrentLine(&column);
    EXPECT_EQ(line, 1);
    EXPECT_EQ(column, 2);
    ctrl->SetSel(0, 5);
    ctrl->GetSel(&start, &end);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 5);

    // The first code shows that the control had the focus up to here; the other two come from
    // giving it the focus and taking it away again.
    dialog.focusCodes.clear();
    dialog.GetDlgItem(kNameId)->SetFocus();
    ctrl->setFocus();
    dialog.GetDlgItem(kNameId)->SetFocus();
    EXPECT_EQ(dialog.focusCodes, (std::vector<int>{kxm::EN_KILLFOCUS, kxm::EN_SETFOCUS, kxm::EN_KILLFOCUS}));
}

TEST_F(EditCtrlTest, TabMovesTheFocusUnlessTheTabModeIsOn)
{
    Text(QStringLiteral("abc\r\n"));
    ctrl->setFocus();
    ASSERT_TRUE(ctrl->hasFocus());
    Key(Qt::Key_Tab);
    EXPECT_FALSE(ctrl->hasFocus()); // on to the next control of the dialog
    EXPECT_EQ(ctrl->GetLineText(0, 0), QStringLiteral("abc"));

    ctrl->SetTabMode(1);
    ctrl->setFocus();
    // Starts at column 0, so a column above 0 can only come from the key. How far a tab goes is
    // left open.
    ctrl->GotoLineCol(0, 0);
    Key(Qt::Key_Tab);
    EXPECT_TRUE(ctrl->hasFocus());
    int64 column = -1;
    ctrl->GetCurrentLine(&column);
    EXPECT_GT(column, 0); // the editor took the key
}

TEST_F(EditCtrlTest, UpdateAsteriskFollowsTheModifiedText)
{
    Wnd* title = dialog.GetDlgItem(kNameId);
    // The mark is not doubled, an empty title stays empty, and clearing removes every star and
    // then the blanks at the end: "Da*tei  * " becomes "Datei".
    const struct
    {
        const char* before;
        int modified;
        const char* after;
    } cases[] = {{"Datei", 1, "Datei *"},
                 {"Datei *", 1, "Datei *"},
                 {"Datei *", 0, "Datei"},
                 {"Datei", 0, "Datei"},
                 {"", 1, ""},
                 {"Da*tei  * ", 0, "Datei"}};
    for (const auto& c : cases) {
        ctrl->GetBase()->SetModified(c.modified);
        title->SetWindowText(QString::fromUtf8(c.before));
        ctrl->UpdateAsterisk(title);
        EXPECT_EQ(title->GetWindowText(), QString::fromUtf8(c.after)) << c.before << " " << c.modified;
    }

    // After a save the mark goes.
    title->SetWindowText(QStringLiteral("Datei"));
    Text(QStringLiteral("x\r\n"));
    ctrl->SetLineText(0, QStringLiteral("y"));
    ctrl->UpdateAsterisk(title);
    EXPECT_EQ(title->GetWindowText(), QStringLiteral("Datei *"));
    ASSERT_EQ(ctrl->SaveFile(temp.path() + QStringLiteral("/datei.txt"), 4), 1);
    ctrl->UpdateAsterisk(title);
    EXPECT_EQ(title->GetWindowText(), QStringLiteral("Datei"));
}

TEST_F(EditCtrlTest, SetLineTextReplacesOnlyTheLinesCharacters)
{
    Text(QStringLiteral("eins\r\nzwei\r\ndrei"));
    KxEditBase* base = ctrl->GetBase();
    EXPECT_EQ(ctrl->SetLineText(1, QStringLiteral("zwei")), 1);
    EXPECT_EQ(base->CanUndo(), 0); // the same text: no undo step
    EXPECT_EQ(ctrl->GetModify(), 0);

    // The cases run on the same text, each on the result of the one before. After the third it is
    // "\r\nZWEI und mehr\r\n"; the last two name lines that do not exist and are refused.
    const struct
    {
        int64 line;
        const char* text;
        int result;
        const char* lineAfter; // with its line end
    } cases[] = {{1, "ZWEI und mehr", 1, "ZWEI und mehr\r\n"},
                 {2, "", 1, ""},
                 {0, "", 1, "\r\n"},
                 {3, "vier", 0, ""},
                 {-1, "null", 0, ""}};
    for (const auto& c : cases) {
        EXPECT_EQ(ctrl->SetLineText(c.line, QString::fromUtf8(c.text)), c.result) << c.line;
        EXPECT_EQ(ctrl->GetLineText(c.line, 1), QString::fromUtf8(c.lineAfter)) << c.line;
    }
    EXPECT_EQ(ctrl->GetLineCount(), 2);
    EXPECT_EQ(base->CanUndo(), 1);
    int64 column = 0;
    EXPECT_EQ(base->UndoEdit(&column), 0); // the last change first
    EXPECT_EQ(ctrl->GetLineText(0, 0), QStringLiteral("eins"));

    // Never initialized: each call reports 0 or an empty text instead of reaching for a buffer.
    KxEditCtrl bare(&env.app); // without a buffer
    EXPECT_EQ(bare.SetLineText(0, QStringLiteral("x")), 0);
    EXPECT_EQ(bare.GetLineText(0, 1), QString());
    EXPECT_EQ(bare.GetLineCount(), 0);
    EXPECT_EQ(bare.Empty(), 0);
    EXPECT_EQ(bare.LoadFile(kxtest::DataPath(QStringLiteral("editctrl/punkte_dos.lst")), 4), 0);
}

TEST_F(EditCtrlTest, SetTopLineScrollsFromTheTopOrPutsTheCaretOnLineZero)
{
    QString text;
    for (int i = 0; i < 200; ++i)
        text += QStringLiteral("Zeile %1\r\n").arg(i);
    Text(text);
    ASSERT_EQ(ctrl->GetTopLine(), 0);
    ctrl->SetTopLine(50);
    EXPECT_EQ(ctrl->GetTopLine(), 50);
    int64 column = -1;
    // The caret goes along to the new top line, at its first column.
    EXPECT_EQ(ctrl->GetCurrentLine(&column), 50);
    EXPECT_EQ(column, 0);

    ctrl->SetTopLine(0);
    ctrl->SetTopLine(5000); // beyond the text
    EXPECT_EQ(ctrl->GetTopLine(), 0);
    EXPECT_EQ(ctrl->GetCurrentLine(&column), 0);
}

TEST_F(EditCtrlTest, LoadTextAppendsAndEmptyStartsAgain)
{
    ASSERT_EQ(ctrl->LoadText(QStringLiteral("a\r\n"), 0, 1), 1);
    ASSERT_EQ(ctrl->LoadText(QString(), 1, 0), 1); // an empty piece is no failure
    ASSERT_EQ(ctrl->LoadText(QStringLiteral("b\r\nc"), 1, 0), 1);
    // "a\r\nb\r\nc" has two line ends and so counts 2, although c stands on a third line, index 2,
    // where the caret is.
    EXPECT_EQ(ctrl->GetLineCount(), 2);
    EXPECT_EQ(ctrl->GetLineText(1, 1), QStringLiteral("b\r\n"));
    int64 column = -1;
    EXPECT_EQ(ctrl->GetCurrentLine(&column), 2); // the caret went to the last line
    EXPECT_EQ(column, 0);

    ASSERT_EQ(ctrl->Empty(), 1);
    EXPECT_EQ(ctrl->GetBase()->CharsInDoc(), 0);
    EXPECT_EQ(ctrl->GetCurrentLine(&column), 0);
}

TEST_F(EditCtrlTest, OutlivesTheDialogsWindow)
{
    Text(QStringLiteral("bleibt\r\n"));
    ctrl->SetBookMark(0);
    ctrl->SetBookMark(0); // set once only
    EXPECT_EQ(ctrl->GetBase()->Marks().BookMarkCount(), 1);
    // Qt deletes child widgets with their parent. The control has to leave the dialog before that,
    // because the fixture's unique_ptr owns it and would otherwise delete it a second time.
    dialog.DestroyWindow();
    QCoreApplication::processEvents();
    EXPECT_EQ(ctrl->GetWnd(), nullptr);
    EXPECT_EQ(ctrl->GetDlgCtrlID(), 0);
    EXPECT_EQ(ctrl->m_pDialogParent, nullptr); // nothing points to the window gone
    EXPECT_EQ(ctrl->parentWidget(), nullptr);
    EXPECT_EQ(ctrl->GetLineText(0, 0), QStringLiteral("bleibt"));
    ctrl->SaveFile(temp.path() + QStringLiteral("/b.txt"), 4); // no parent to tell: nothing happens
    EXPECT_EQ(ReadAll(temp.path() + QStringLiteral("/b.txt")), QByteArray("bleibt\r\n"));
}
