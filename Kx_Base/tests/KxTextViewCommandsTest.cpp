// Tests of the text view's commands on its editor control: commands that cannot apply disable their
// button and beep (also through an accelerator whose button is not shown), the export into a chosen
// file, the buttons' pictures and tool tips, and the button states and indicators kept up to date by
// timer 1000.

#include "KxTestInstallation.h"
#include "editor/KxEditBase.h"
#include "editor/ui/KxColorDialog.h"
#include "editor/ui/KxEditCtrl.h"
#include "editor/ui/KxEditSetDialog.h"
#include "editor/ui/KxCharDialog.h"
#include "editor/ui/KxExportDialog.h"
#include "framework/ui/KxCommandIcons.h"
#include "framework/ui/KxFontBox.h"
#include "framework/ui/KxTextView.h"
#include "platform/KxCtrl.h"
#include "platform/KxIds.h"
#include "platform/KxKeyState.h"
#include "platform/KxMessages.h"
#include "platform/KxMsg.h"
#include "testsupport/KxFakeScreenInfo.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxUiProbe.h"
#include "testsupport/KxRecordingBeep.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <vector>

using namespace kxw;
using kxtest::ReadAll;

namespace
{
// These numbers serve twice: as the command sent with WM_COMMAND and as the id under which
// GetDlgItem and GetButtonState find the button.
constexpr int kExport = 1624;
constexpr int kPrint = 1626;
constexpr int kCut = 1627;
constexpr int kCopy = 1628;
constexpr int kPaste = 1629;
constexpr int kUndo = 1630;
constexpr int kRedo = 1631;
constexpr int kSel = 1632;

// The members go in reverse order of declaration, so the parent window is destroyed before the
// application, and the temporary folder outlives both. The views are locals of the test bodies and
// are gone before TearDown runs.
class TextViewCommandsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The monitors are set before any window is made, so that window positions do not depend
        // on the machine running the test. QTemporaryDir::path() has no slash at its end, while
        // InstallUnder needs one; hence the appended character.
        screen.SetMonitors({QRect(0, 0, 1600, 1000)});
        kxtest::InstallUnder(app, temp.path() + QLatin1Char('/'));
        parent.Create(new QWidget);
        parent.GetWidget()->show();
        app.SetMainWnd(&parent);
        // The key state is one object for the whole process. A key left down by an earlier test
        // would change what the next key press means.
        KeyState::Instance().Reset();
    }
    void TearDown() override
    {
        // The application outlives the parent window, so its main window pointer is cleared while
        // the window still exists.
        KeyState::Instance().Reset();
        app.SetMainWnd(nullptr);
    }
    /// An edit-mode view with every control, its producer done.
    std::unique_ptr<KxTextView> MakeView(unsigned controls = KxTextView::kAllControls)
    {
        // The second argument, 0, asks for edit mode. Until EnableTopControls(1) is called the
        // view counts its producer as running, and closing it would ask whether to abort.
        auto view = std::make_unique<KxTextView>(QString(), 0, &parent, controls, 0, 1);
        view->EnableTopControls(1);
        return view;
    }
    // Hands one Ctrl+key press straight to PreTranslateMessage and tells whether the view took it.
    // The message carries just the letter, so Ctrl has to be down in KeyState during the call; it
    // is released afterwards, so that later keys arrive plain.
    static bool Ctrl(KxTextView& view, char key)
    {
        KeyState::Instance().SetDown(kxm::VK_CONTROL, true);
        Msg msg{view.GetSafeHwnd(), kxm::WM_KEYDOWN, WPARAM(key), 0, 0, {}};
        const bool taken = view.PreTranslateMessage(msg);
        KeyState::Instance().SetDown(kxm::VK_CONTROL, false);
        return taken;
    }

    FakeScreenInfo screen;
    QTemporaryDir temp;
    KxWinApp app;
    Wnd parent;
    RecordingBeep beep;
};
} // namespace

TEST_F(TextViewCommandsTest, AModalViewTakesInputWhetherItIsAWindowOfItsOwnOrLiesInsideItsParentsWindow)
{
    // The parents: the main window itself, and a page inside another window (as a dialog page that shows a file).
    QWidget dialog;
    // In Qt a disabled widget disables its children too. A modal run that disables its parent
    // would therefore also shut off a view lying inside that parent, and the page in this second
    // window stands for that case.
    dialog.show();
    kxw::Wnd page;
    page.Create(new QWidget(&dialog));
    page.GetWidget()->show();
    for (kxw::Wnd* owner : {&parent, &page}) {
        auto view = std::make_unique<KxTextView>(QString(), 0, owner, KxTextView::kAllControls, 0, 1);
        view->AppendLine(QStringLiteral("1001  100.000  200.000"), -1, 0, 1);
        test::ModalDriver modal;
        // Both flags start as false, so a handler that never runs makes the test fail. They are
        // read inside the handler because the modal state exists just while DoModal runs; Escape
        // then ends the run and lets DoModal return.
        bool viewEnabled = false, editorEnabled = false;
        modal.onModal(KxTextView::kTemplateId, [&](test::UiProbe& d) {
            viewEnabled = d.dialog()->GetWidget()->isEnabled();
            editorEnabled = view->GetEditor()->isEnabled();
            d.pressKey(Qt::Key_Escape);
        });
        view->DoModal(0);
        EXPECT_TRUE(viewEnabled) << (owner == &page ? "inside" : "own window");
        EXPECT_TRUE(editorEnabled) << (owner == &page ? "inside" : "own window");
        EXPECT_TRUE(owner->GetWidget()->isEnabled()) << "the parent is given back enabled";
    }
}

TEST_F(TextViewCommandsTest, CommandsThatCannotApplyDisableTheirButtonAndBeep)
{
    // Each case makes a fresh view, puts it into the wanted state and sends one command. A refused
    // command has to leave state 0, a disabled window and one beep; an accepted one state 1, an
    // enabled window and silence.
    const struct
    {
        const char* name;
        int button;
        bool withText; // the view holds text
        bool selected; // all of it is selected
        bool refused;
    } cases[] = {
        {"export of an empty text", kExport, false, false, true},
        {"print of an empty text", kPrint, false, false, true},
        {"cut without selection", kCut, true, false, true},
        {"copy without selection inside a line", kCopy, true, false, true},
        {"copy of a selection", kCopy, true, true, false},
        {"paste with an empty clipboard", kPaste, true, false, true},
        {"undo with nothing done", kUndo, false, false, true},
    };
    for (const auto& c : cases) {
        // The clipboard belongs to the application, not to the view. The accepted copy leaves
        // "Punkt 1001" there, which the paste case right after it must not find.
        QApplication::clipboard()->clear();
        beep.Clear();
        auto view = MakeView();
        KxEditCtrl* editor = view->GetEditCtrl();
        if (c.withText) view->AppendLine(QStringLiteral("Punkt 1001"), -1, 0, 1);
        // The undo case needs an empty stack, whatever the steps before have recorded.
        editor->GetBase()->ResetUndoStack();
        editor->GotoLineCol(0, 3); // at column 0 the editor would copy the line
        if (c.selected) editor->SelectAll();
        // MakeView has just set the button states to 1, and no timer message is sent here, so a 0
        // afterwards comes from the command itself.
        view->SendMessage(kxm::WM_COMMAND, WPARAM(c.button));
        EXPECT_EQ(view->GetButtonState(c.button), c.refused ? 0 : 1) << c.name;
        EXPECT_EQ(view->GetDlgItem(c.button)->IsWindowEnabled(), !c.refused) << c.name;
        // Compared as vectors: Qt's equality of two empty lists hands null pointers to memcmp.
        const QList<unsigned> beeps = beep.Types();
        EXPECT_EQ(std::vector<unsigned>(beeps.begin(), beeps.end()),
                  c.refused ? std::vector<unsigned>{MB_ICONEXCLAMATION} : std::vector<unsigned>{})
            << c.name;
        if (!c.refused) {
            // Layout 0 puts a line end after the appended text and SelectAll can take it along, so
            // just the start is compared.
            EXPECT_TRUE(QApplication::clipboard()->text().startsWith(QStringLiteral("Punkt 1001"))) << c.name;
        }
    }
}

TEST_F(TextViewCommandsTest, ExportRunsTheEditorsExportDialogAlsoByCtrlE)
{
    test::ModalDriver modal;
    auto view = MakeView(0x4); // only Save is shown: Ctrl+E works all the same
    EXPECT_FALSE(view->GetDlgItem(kExport)->IsWindowVisible());
    // The accelerator counts as taken even when the command is refused: the result is true, yet
    // there is a beep and no dialog.
    EXPECT_TRUE(Ctrl(*view, 'E')); // empty text: refused
    EXPECT_EQ(view->GetButtonState(kExport), 0);
    EXPECT_EQ(beep.Count(), 1);
    EXPECT_TRUE(modal.dialogs().isEmpty());

    // Layout 0 drops the blanks at the end of a line, so the three after 200.000 are missing from
    // the exported file below.
    view->AppendLine(QStringLiteral("1001  100.000  200.000   "), -1, 0, 1);
    view->AppendLine(QStringLiteral("1002  110.000  205.000"), -1, 0, 1);
    const QString target = temp.path() + QStringLiteral("/Export.TXT");
    // The handler has to be in place before the key press, because the dialog opens and closes
    // within that call. With nothing selected, the dialog proposes the whole text.
    modal.onModal(KxExportDialog::kTemplateId, [&target](test::UiProbe& d) {
        EXPECT_EQ(d.check(KxExportDialog::kWholeId), 1);
        d.type(KxExportDialog::kFileNameId, target);
        d.click(IDOK);
    });
    EXPECT_TRUE(Ctrl(*view, 'E'));
    // The list covers the whole test so far, so a single entry also shows that the refused first
    // attempt opened nothing.
    EXPECT_EQ(modal.dialogs(), QList<unsigned>{KxExportDialog::kTemplateId});
    EXPECT_EQ(ReadAll(target), QByteArray("1001  100.000  200.000\r\n1002  110.000  205.000\r\n"));
    EXPECT_TRUE(view->GetFileName().isEmpty()); // the view keeps its own file

    // The target exists now: the dialog proposes appending, which the editor's export does by a new file.
    modal.onModal(KxExportDialog::kTemplateId, [&target](test::UiProbe& d) {
        // The name is typed before the check, since the append proposal depends on the named file
        // existing.
        d.type(KxExportDialog::kFileNameId, target);
        EXPECT_EQ(d.check(KxExportDialog::kAppendId), 1);
        d.click(IDOK);
    });
    EXPECT_TRUE(Ctrl(*view, 'E'));
    EXPECT_EQ(ReadAll(target), QByteArray("1001  100.000  200.000\r\n1002  110.000  205.000\r\n"
                                          "1001  100.000  200.000\r\n1002  110.000  205.000\r\n"));

    modal.onModal(KxExportDialog::kTemplateId, [](test::UiProbe& d) { d.click(IDCANCEL); });
    // The file is removed first, so that one found after the cancelled export could have come from
    // nothing else.
    QFile::remove(target);
    EXPECT_EQ(view->OnExport(), 0);
    EXPECT_FALSE(QFile::exists(target));
}

TEST_F(TextViewCommandsTest, TimerFollowsTheTextAndTouchesOnlyChangedButtons)
{
    auto view = MakeView();
    KxEditCtrl* editor = view->GetEditCtrl();
    // The timer message is sent by hand, so the test neither waits for a real timer nor needs the
    // event loop.
    view->SendMessage(kxm::WM_TIMER, KxTextView::kUpdateTimer);
    EXPECT_EQ(view->GetButtonState(kExport), 0); // an empty text has nothing to export
    EXPECT_FALSE(view->GetDlgItem(kExport)->IsWindowEnabled());

    // The timer touches a button only when its state changes: one enabled meanwhile stays so.
    view->GetDlgItem(kExport)->EnableWindow(true);
    view->SendMessage(kxm::WM_TIMER, KxTextView::kUpdateTimer);
    EXPECT_TRUE(view->GetDlgItem(kExport)->IsWindowEnabled());

    view->AppendLine(QStringLiteral("Zeile"), -1, 0, 1);
    editor->GotoLineCol(0, 2); // inside a line, nothing selected: no cut, no copy
    // The opposite case: the window is disabled by hand while the stored state is 0. The text now
    // makes it 1, and this change is what makes the tick enable the window.
    view->GetDlgItem(kExport)->EnableWindow(false);
    view->SendMessage(kxm::WM_TIMER, KxTextView::kUpdateTimer);
    EXPECT_EQ(view->GetButtonState(kExport), 1);
    EXPECT_TRUE(view->GetDlgItem(kExport)->IsWindowEnabled());
    EXPECT_EQ(view->GetButtonState(kCopy), 0);
    EXPECT_EQ(view->GetButtonState(kCut), 0);
    // Text added by AppendLine gives nothing to undo; here the undo stack was not reset.
    EXPECT_EQ(view->GetButtonState(kUndo), 0);
    EXPECT_EQ(view->GetDlgItem(1641)->GetWindowText(), QStringLiteral("Zeile 1 ")); // lines count from 1
    // GotoLineCol counts columns from 0, the indicator from 1, so column 2 shows as 3.
    EXPECT_EQ(view->GetDlgItem(1642)->GetWindowText(), QStringLiteral("Spalte 3 "));
    EXPECT_EQ(view->GetDlgItem(1644)->GetWindowText(), QStringLiteral("Einf"));
    editor->SelectAll();
    view->SendMessage(kxm::WM_TIMER, KxTextView::kUpdateTimer);
    EXPECT_EQ(view->GetButtonState(kCopy), 1);
    EXPECT_EQ(view->GetButtonState(kCut), 1);

    // The Sel button looks pressed exactly while the column marking is on.
    auto* sel = qobject_cast<QAbstractButton*>(view->GetDlgItem(kSel)->GetWidget());
    ASSERT_NE(sel, nullptr);
    EXPECT_FALSE(sel->isChecked());
    view->SendMessage(kxm::WM_COMMAND, WPARAM(kSel));
    view->SendMessage(kxm::WM_TIMER, KxTextView::kUpdateTimer);
    EXPECT_TRUE(sel->isChecked());
    view->SendMessage(kxm::WM_COMMAND, WPARAM(kSel));
    view->SendMessage(kxm::WM_TIMER, KxTextView::kUpdateTimer);
    EXPECT_FALSE(sel->isChecked());

    // The call sets the states without asking whether the commands apply: Undo was 0 above and is
    // 1 again with nothing edited in between. A command sent now has to find out for itself that
    // it cannot run.
    view->EnableTopControls(1);
    for (const int id : {kExport, kCut, kCopy, kPaste, kUndo})
        EXPECT_EQ(view->GetButtonState(id), 1) << id;
}

TEST_F(TextViewCommandsTest, FontBoxChoiceBecomesTheViewFont)
{
    QString family;
    // The stored family is read before the view is made, to be compared with what the editor
    // starts with. It goes through QFont on the expected side as well, so both names have the form
    // Qt reports.
    app.GetEditParam(1u, &family);
    auto view = MakeView();
    KxFontBox& box = view->GetFontBox();
    ASSERT_TRUE(box.IsWindow());
    EXPECT_TRUE(box.IsWindowVisible());
    EXPECT_EQ(view->GetEditCtrl()->m_Font.family(), QFont(family).family());
    EXPECT_EQ(view->GetEditCtrl()->m_FontSize, int(app.GetEditParam(32)));

    const QList<KxFontBox::FontEntry>& entries = box.GetEntries();
    // The list depends on the fonts of the machine. GTEST_SKIP leaves the test here, after the
    // checks of the starting font have run.
    if (entries.isEmpty()) GTEST_SKIP() << "no fixed-pitch font installed";
    const int pick = int(entries.size()) - 1;
    // The test calls OnFontBox itself after setting the selection. The box handler is set up
    // first, because a comment would open inside that call.
    box.SetCurSel(pick);
    test::ModalDriver modal;
    modal.onBoxContaining(QString(), 1); // the comment on an unsuitable font, if any
    view->OnFontBox();
    const QString chosen = box.GetTheText();
    QString stored;
    app.GetEditParam(1u, &stored);
    EXPECT_EQ(stored, chosen);
    EXPECT_EQ(view->GetEditCtrl()->m_Font.family(), chosen);
    // Comparing two truth values covers both outcomes: type 3 must bring no box, and another type
    // must bring one. UnsuitableFontsAreCommented goes through the types one by one.
    EXPECT_EQ(modal.boxes().isEmpty(), box.GetType() == 3u); // an outline font with Latin letters: no comment
}

TEST_F(TextViewCommandsTest, UnsuitableFontsAreCommented)
{
    const struct
    {
        unsigned type;
        const char* comment; // a part of the comment, or null for none
    } cases[] = {{3, nullptr}, {1, "keine True-Type-Schrift"}, {2, "OEM-Schrift"}, {0, "OEM-Schrift"}};
    for (const auto& c : cases) {
        // A new driver for each case starts the count of boxes at 0. Type 3 gets no handler, as no
        // box is expected. CommentFontType is static and needs no view.
        test::ModalDriver modal;
        if (c.comment) modal.onBoxContaining(QString::fromUtf8(c.comment), 1);
        KxTextView::CommentFontType(c.type);
        EXPECT_EQ(modal.boxes().size(), c.comment ? 1 : 0) << c.type;
    }
}

TEST_F(TextViewCommandsTest, TopRowOfMask0x1C42AKeepsTheGapsOfHiddenEntries)
{
    // For the buttons used here, bit n of the mask belongs to id 1623 + n: bit 1 is 1624, Export,
    // bit 5 is 1628, Copy, and bit 16 is 1639, Smal.
    auto view = MakeView(0x1C42A); // Export, Print, Copy, Find, font box, Big, Smal
    // Positions are checked against the measured widths of the neighbours, so the test does not
    // depend on the size of a button, just on the left margin of 2 and the gaps of 8.
    const auto x = [&view](int id) { return view->GetDlgItem(id)->GetWidget()->x(); };
    const auto w = [&view](int id) { return view->GetDlgItem(id)->GetWidget()->width(); };
    EXPECT_EQ(x(kExport), 2);
    EXPECT_EQ(x(kPrint), x(kExport) + w(kExport));
    EXPECT_EQ(x(kCopy), x(kPrint) + w(kPrint) + 8);                    // the gap after Print
    EXPECT_EQ(x(KxTextView::kFontBoxId), x(kCopy) + w(kCopy) + 5 * 8); // five gaps, buttons hidden
    EXPECT_EQ(x(1638), x(KxTextView::kFontBoxId) + w(KxTextView::kFontBoxId) + 8);
    EXPECT_EQ(x(1639), x(1638) + w(1638));
    // Buttons the mask leaves out still exist as hidden windows, so GetDlgItem finds them.
    for (const int hidden : {1625, kCut, kPaste, kUndo})
        EXPECT_FALSE(view->GetDlgItem(hidden)->IsWindowVisible()) << hidden;
}

TEST_F(TextViewCommandsTest, ButtonsShowTheirPicturesAndToolTips)
{
    auto view = MakeView(0x3A4); // Save, Copy, Undo, Redo, Sel
    const struct
    {
        int id;
        const char* tip;
    } cases[] = {{1625, "Speichern"},
                 {kCopy, "Kopieren (Strg+C)"},
                 {kUndo, "Rückgängig (Strg+Z)"},
                 {kRedo, "Wiederherstellen (Strg+Y)"},
                 {kSel, "Spalten-Markierung (Strg+U)"}};
    for (const auto& c : cases) {
        ToolInfo info;
        QString text;
        EXPECT_TRUE(view->GetToolTip().GetToolInfo(info, text, view->GetDlgItem(c.id), 0)) << c.id;
        EXPECT_EQ(text, QString::fromUtf8(c.tip)) << c.id;
        auto* button = qobject_cast<QAbstractButton*>(view->GetDlgItem(c.id)->GetWidget());
        ASSERT_NE(button, nullptr);
        // The picture number is the id less 2 for these five buttons, for example 1623 for Save,
        // but the id less 3 for Smal. What is compared is whether there is a picture, not how it
        // looks.
        EXPECT_EQ(button->icon().isNull(), KxCommandIcons::Icon(unsigned(c.id - 2)).isNull()) << c.id;
    }
    EXPECT_EQ(view->GetToolTip().GetToolCount(), 5);                     // no tool for a button the mask leaves out
    EXPECT_EQ(KxCommandIcons::Name(1636), QStringLiteral("kx-smaller")); // Smal: its id - 3
}

TEST_F(TextViewCommandsTest, SetButtonMenuOpensTheSettingsSheetAndTheColoursOnTheEditor)
{
    test::ModalDriver modal;
    auto view = MakeView();
    view->AppendLine(QStringLiteral("1001  100.000  200.000"), -1, 0, 1);
    EXPECT_TRUE(view->GetDlgItem(1636)->IsWindowVisible());
    const unsigned choices[] = {1656, 1659, 1674};
    // Three handlers are queued, one for each time the menu opens below, and they answer in this
    // order. The choice is captured by value because the handler runs after the loop has ended.
    for (const unsigned choice : choices)
        modal.onMenu([choice](const PopupMenuRecord& menu) {
            EXPECT_EQ(menu.texts, (QStringList{QStringLiteral("&Einstellungen..."), QStringLiteral("&Farben..."),
                                               QString(), QStringLiteral("&Syntaxfarben definieren..."),
                                               QStringLiteral("&Zeige Syntaxfarben"), QString(),
                                               QStringLiteral("&Hintergrundfärbung definieren..."),
                                               QStringLiteral("Zeige Hinter&grundfärbung"), QString(),
                                               QStringLiteral("&Maximale Zeichenbreite")}));
            return int(choice);
        });
    modal.onModal(KxEditSetDialog::kTemplateId, [](test::UiProbe& d) {
        auto* sheet = dynamic_cast<KxEditSetDialog*>(d.dialog());
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(sheet->GetPageIndex(&sheet->m_Page7), -1); // opened from the view, a dialog: no "Sicherung"
        // The field belongs to the page and not to the sheet, so the page is made active and gets
        // a probe of its own. OK is clicked on the sheet.
        sheet->SetActivePage(&sheet->m_Page3);
        test::UiProbe(&sheet->m_Page3).type(KxEdiSetDlg3::kTabStopsId, QStringLiteral("5;9, 13"));
        d.click(IDOK);
    });
    view->SendMessage(kxm::WM_COMMAND, WPARAM(1636));
    KxEditCtrl* editor = view->GetEditCtrl();
    // Tab stops are typed as columns counted from 1 and kept counted from 0, so "5;9, 13" becomes
    // 4, 8 and 12. Semicolon and comma both separate, and the blank is ignored.
    EXPECT_EQ(std::vector<std::int64_t>(editor->m_TabStops.begin(), editor->m_TabStops.begin() + editor->m_TabStopCount),
              (std::vector<std::int64_t>{4, 8, 12}));

    modal.onModal(KxColorDialog::kTemplateId, [](test::UiProbe& d) {
        // The second scheme is picked. The value checked after OK has the blue part in its high
        // byte, as Windows colour values do.
        d.click(KxColorDialog::kFirstSchemeId + 1);
        d.click(IDOK);
    });
    view->SendMessage(kxm::WM_COMMAND, WPARAM(1636));
    EXPECT_EQ(editor->m_ColorBkText, 0x800000u); // dark blue

    // The third choice opens no dialog; it switches edit parameter 41 from 0 to 1 directly.
    EXPECT_EQ(app.GetEditParam(41), 0u);
    view->SendMessage(kxm::WM_COMMAND, WPARAM(1636));
    EXPECT_EQ(app.GetEditParam(41), 1u);
    EXPECT_EQ(modal.menus().size(), 3);
}

TEST_F(TextViewCommandsTest, SetButtonMenuOpensTheSyntaxColourList)
{
    test::ModalDriver modal;
    auto view = MakeView();
    view->AppendLine(QStringLiteral("1001  100.000  200.000"), -1, 0, 1);
    modal.onMenu([](const PopupMenuRecord&) { return 1660; });
    // The caption is copied out in the handler, since the dialog is gone when SendMessage returns.
    // Had no dialog opened, it would stay empty and the comparison would fail.
    QString caption;
    modal.onModal(2900, [&caption](test::UiProbe& d) {
        caption = d.caption();
        d.pressKey(Qt::Key_Escape);
    });
    view->SendMessage(kxm::WM_COMMAND, WPARAM(1636));
    EXPECT_EQ(caption, QStringLiteral("Syntaxfarben definieren"));
}

TEST_F(TextViewCommandsTest, TheTaskMenuOpensTheEditorToolsAndTheImportButtonTheTextImport)
{
    std::unique_ptr<KxTextView> view = MakeView();
    ASSERT_TRUE(view->GetEditCtrl());
    view->GetEditCtrl()->LoadText(QStringLiteral("1.00\r\n2.00\r\n"), 0, 1);
    test::ModalDriver modal;
    modal.onMenu([](const PopupMenuRecord& menu) {
        EXPECT_EQ(menu.texts.first(), QStringLiteral("&Ersetze nach Tabelle..."));
        EXPECT_TRUE(menu.commands.contains(1655));
        return 1652;
    });
    modal.onModal(2380, [](test::UiProbe& d) {
        EXPECT_EQ(d.caption(), QStringLiteral("Zeilen markieren"));
        d.click(IDCANCEL);
    });
    modal.onModal(2280, [](test::UiProbe& d) {
        // The import proposes the cursor's place, here the start of the loaded text, with line and
        // column counted from 1.
        EXPECT_EQ(d.text(2284), QStringLiteral("Einfügestelle: Zeile 1 vor Spalte 1"));
        d.click(IDCANCEL);
    });
    KeyState::Instance().Reset();
    // The message is built by hand because the Ctrl helper would hold the control key down, and F4
    // is meant plain here.
    Msg f4{view->GetSafeHwnd(), kxm::WM_KEYDOWN, WPARAM(kxm::VK_F4), 0, 0, {}};
    EXPECT_TRUE(view->PreTranslateMessage(f4));
    EXPECT_TRUE(Ctrl(*view, 'I'));
    EXPECT_EQ(modal.dialogs(), QList<unsigned>({2380u, 2280u}));
    EXPECT_TRUE(Ctrl(*view, 'Q'));
    // This dialog is still open after the key press has returned, so it is looked up through the
    // editor's pointer instead of a driver handler.
    EXPECT_TRUE(dynamic_cast<KxCharDialog*>(view->GetEditCtrl()->m_pToolDialog)) << "Ctrl+Q: the binary characters";
}
