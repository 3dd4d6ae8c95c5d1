// Tests of the text view: line layouts, size modes, the top-row layout, loading files into the editor
// control, appending lines that follow the end, the change mark of the title, saving (a failed save says so),
// closing a modeless view (message 1037 once, the question for a changed text, never under a running
// producer) and the persisted window rectangle.

#include "framework/ui/KxTextView.h"
#include "KxTestEnv.h"
#include "KxTestInstallation.h"
#include "editor/KxEditBase.h"
#include "editor/ui/KxEditCtrl.h"
#include "platform/KxCtrl.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxModalLoop.h"
#include "testsupport/KxFakeScreenInfo.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxUiProbe.h"

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

using namespace kxw;
using Edges = KxTextView::Edges;

namespace
{
// The driver picks its answer by the text of the box, so these have to match what the view asks.
const QString kChangedQuestion = QStringLiteral("Der Text wurde geändert. Sollen die Änderungen gespeichert werden?");
const QString kAbortQuestionTextView = QStringLiteral("Soll der Prozess abgebrochen werden?");

/// A parent window that records the end-of-view messages.
class ViewParent : public Wnd
{
public:
    // The window has a fixed size and place, well inside the 1600 by 1000 screen of the tests, so
    // that positions derived from the parent are known.
    ViewParent()
    {
        auto* widget = new QWidget;
        widget->setGeometry(100, 100, 900, 700);
        Create(widget);
        widget->show();
    }
    // The message is noted first and then passed on, so the base class handles it as usual. Its
    // lParam carries the view that ends.
    LRESULT WindowProc(uint message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == KxTextView::kEndViewMessage) ended.append(lParam);
        return Wnd::WindowProc(message, wParam, lParam);
    }
    // One entry for each end message, so the size tells how often a close went through.
    QList<LPARAM> ended;
};

/// The whole text of the view's editor, line ends as they stand.
QString AllText(KxTextView& view)
{
    KxEditBase* base = view.GetEditCtrl()->GetBase();
    // The buffer gets its full length before GetText writes into it. QChar and char16_t are both
    // 16 bits wide, which makes the cast below possible.
    QString text(qsizetype(base->CharsInDoc()), QChar(0));
    base->GetText(0, reinterpret_cast<char16_t*>(text.data()), base->CharsInDoc());
    return text;
}

/// Types the characters into the view's editor as key presses.
void Type(KxTextView& view, const QString& text)
{
    KxEditCtrl* editor = view.GetEditCtrl();
    editor->setFocus();
    for (const QChar c : text) {
        // The key code is 0 and the character travels in the event's text, so any character can be
        // typed without a key table. sendEvent delivers at once and does not take the event over;
        // it can live on the stack, and the text has changed when the call returns.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(editor, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(editor, &release);
    }
}

class TextViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The parent window already exists here, as its constructor makes it; the views are made
        // later, when monitors and folders are set.
        screen.SetMonitors({QRect(0, 0, 1600, 1000)});
        kxtest::InstallUnder(app, temp.path() + QLatin1Char('/'));
        app.SetMainWnd(&parent);
    }
    void TearDown() override { app.SetMainWnd(nullptr); }
    // The empty title lets the view build its own from the mode and the file, "View - " or "Edit -
    // " followed by the name. A test that needs a running producer has to construct the view
    // itself.
    std::unique_ptr<KxTextView> MakeView(int viewOnly, unsigned controls = KxTextView::kAllControls, int sizeMode = 0)
    {
        auto view = std::make_unique<KxTextView>(QString(), viewOnly, &parent, controls, sizeMode, 1);
        view->EnableTopControls(1); // the producer is done
        return view;
    }

    FakeScreenInfo screen;
    QTemporaryDir temp;
    KxWinApp app;
    ViewParent parent;
};
} // namespace

TEST(KxTextViewLines, LayoutValues)
{
    // The last digit of the layout: 0 trims the blanks at the end and adds a line end, 1 just
    // trims, 2 just adds the line end, 3 leaves the line as it is. The tens digit is the number of
    // line ends put in front, so 21 gives two of them and a trimmed line. A positive width cuts
    // the line, 3 leaving "abc" of "abcdef"; -1 and 0 do not.
    const struct
    {
        const char* line;
        int width, layout;
        const char* expected;
    } cases[] = {{" abc  ", -1, 0, " abc\r\n"},
                 {" abc  ", -1, 1, " abc"},
                 {" abc  ", -1, 2, " abc  \r\n"},
                 {" abc  ", -1, 3, " abc  "},
                 {" abc  ", 0, 21, "\r\n\r\n abc"},
                 {"abcdef  ", 3, 10, "\r\nabc\r\n"},
                 {"", -1, 0, "\r\n"}};
    for (const auto& c : cases)
        EXPECT_EQ(KxTextView::LayoutLine(QString::fromUtf8(c.line), c.width, c.layout), QString::fromUtf8(c.expected))
            << c.line << " layout " << c.layout;
}

TEST(KxTextViewSize, SizeModes)
{
    // The edges are left, top, right and bottom, so the parent is 800 by 600. A stored width of
    // 400 centred on it begins at 200 + (800 - 400) / 2 = 400. The smallest size is applied after
    // clamping: 1500 to 1800 is cut at 1600, leaving 100, and then grows to 150, which ends at
    // 1650, beyond the main window.
    const Edges parent{200, 100, 1000, 700};
    const Edges main{0, 0, 1600, 1000};
    const struct
    {
        Edges stored;
        int mode;
        Edges expected;
    } cases[] = {
        {{10, 20, 110, 100}, 0, {10, 20, 160, 170}},              // 100 x 80 grows to 150 x 150
        {{50, 60, 450, 360}, 0x0C, {200, 60, 600, 360}},          // left edge on the parent's
        {{50, 60, 450, 360}, 0x08, {400, 60, 800, 360}},          // centred on the parent
        {{50, 60, 450, 361}, 0x20, {50, 249, 450, 550}},          // (800 - 301) / 2 and (800 + 301) / 2 truncated
        {{50, 60, 450, 360}, 0x30, {50, 100, 450, 400}},          // top edge on the parent's
        {{50, 60, 450, 360}, 0x14, {600, 350, 1000, 650}},        // centred on the main window
        {{-50, 60, 1450, 900}, 0x02, {200, 100, 1000, 700}},      // kept inside the parent
        {{1500, 900, 1800, 1200}, 0x01, {1500, 900, 1650, 1050}}, // clamped, then 150 x 150 again
        {{5, 5, 60, 60}, 0x80, {200, 100, 1000, 700}},            // covers the parent
    };
    for (const auto& c : cases)
        EXPECT_EQ(KxTextView::SizeRect(c.stored, c.mode, parent, main), c.expected) << "mode " << c.mode;
}

TEST_F(TextViewTest, TopRowKeepsItsGapsAndViewModeDropsEditing)
{
    auto view = MakeView(0, 0x181A4); // Save, Copy, Undo, Redo, Big, Smal
    const auto x = [&view](int id) { return view->GetDlgItem(id)->GetWidget()->x(); };
    const auto w = [&view](int id) { return view->GetDlgItem(id)->GetWidget()->width(); };
    EXPECT_EQ(x(1625), 2);
    // Print and Cut lie between these two and are not shown. They take no width, but the gap after
    // Print stays.
    EXPECT_EQ(x(1628), 2 + w(1625) + 8);
    EXPECT_EQ(x(1630), x(1628) + w(1628) + 8);
    EXPECT_EQ(x(1631), x(1630) + w(1630));
    EXPECT_EQ(x(1638), x(1631) + w(1631) + 5 * 8); // five gaps, also between buttons not shown
    EXPECT_EQ(x(1639), x(1638) + w(1638));
    EXPECT_FALSE(view->GetDlgItem(1627)->IsWindowVisible());
    EXPECT_FALSE(view->GetDlgItem(1641)->IsWindowVisible()); // no indicator bits
    // The editor begins 8 below the buttons of the top row.
    EXPECT_EQ(view->GetEditCtrl()->GetWnd()->GetWidget()->geometry().top(),
              view->GetDlgItem(1625)->GetWidget()->height() + 8);
    EXPECT_EQ(view->GetEditCtrl()->GetBase()->GetReadOnly(), 0u);

    auto viewOnly = MakeView(1);
    // MakeView asked for every control; the view itself takes out those that make sense just for
    // editing. Copy stays, as it does not change the text, while the indicator 1644 goes and the
    // line indicator 1641 remains.
    EXPECT_EQ(viewOnly->GetControls(), KxTextView::kBuiltControls & ~KxTextView::kEditOnlyControls);
    EXPECT_EQ(viewOnly->GetEditCtrl()->GetBase()->GetReadOnly(), 1u);
    for (const int editing : {1627, 1629, 1630, 1631})
        EXPECT_FALSE(viewOnly->GetDlgItem(editing)->IsWindowVisible()) << editing;
    EXPECT_TRUE(viewOnly->GetDlgItem(1628)->IsWindowVisible());
    EXPECT_FALSE(viewOnly->GetDlgItem(1644)->IsWindowVisible());
    EXPECT_TRUE(viewOnly->GetDlgItem(1641)->IsWindowVisible());
    EXPECT_EQ(viewOnly->GetTitle(), QStringLiteral("View - "));
}

TEST_F(TextViewTest, LoadsAFileAndShowsItsName)
{
    auto view = MakeView(1);
    // The status text is kept to show further down that loading a file leaves the same text
    // standing.
    const QString status = view->GetDlgItem(KxTextView::kStatusId)->GetWindowText();
    EXPECT_EQ(status, QStringLiteral("Bereit. Beenden Sie View mit ESC"));
    const QString missing = temp.path() + QStringLiteral("/none.lst");
    // A missing file is no failure: the result is 1, the text stays empty and the title does not
    // take the name. A path that exists but cannot be read as a file, such as a folder, gives 0.
    EXPECT_EQ(view->LoadFile(missing), 1);
    EXPECT_TRUE(AllText(*view).isEmpty());
    EXPECT_EQ(view->GetTitle(), QStringLiteral("View - "));

    const QString list = temp.path() + QStringLiteral("/PROJ.LST");
    kxtest::WriteFile(list, "Punkt 1\r\nPunkt 2\r\n");
    EXPECT_EQ(view->LoadFile(list), 1);
    EXPECT_EQ(AllText(*view), QStringLiteral("Punkt 1\r\nPunkt 2\r\n"));
    EXPECT_EQ(view->GetTitle(), QStringLiteral("View - ") + list);
    EXPECT_EQ(view->GetFileName(), list);
    EXPECT_EQ(view->GetDlgItem(KxTextView::kStatusId)->GetWindowText(), status);
    // With 1 as second argument the content goes behind the existing text, which is kept; with the
    // default it replaces it.
    EXPECT_EQ(view->LoadFile(list, 1), 1); // raw append
    EXPECT_EQ(AllText(*view), QStringLiteral("Punkt 1\r\nPunkt 2\r\nPunkt 1\r\nPunkt 2\r\n"));
}

TEST_F(TextViewTest, ShowsAListFileInTheEditorControl)
{
    auto view = MakeView(1);
    KxEditCtrl* editor = view->GetEditCtrl();
    ASSERT_NE(editor->GetWnd(), nullptr);
    EXPECT_EQ(view->GetDlgItem(KxTextView::kEditId), editor->GetWnd()); // in place of the placeholder
    EXPECT_EQ(editor->m_FontKind, 1);                                   // the control font of the parameters
    EXPECT_EQ(editor->GetTabMode(), 1);
    EXPECT_EQ(editor->m_LineDisplay, 1);
    const QString list = temp.path() + QStringLiteral("/PUNKTE.LST");
    // The list is copied, so the view works on a file in the temporary folder and not on the test
    // data.
    ASSERT_TRUE(QFile::copy(kxtest::DataPath(QStringLiteral("editctrl/punkte_dos.lst")), list));
    // Encoding 4 reads the bytes as DOS text, where 0x94 is an ö, as TextInTheFilesEncoding shows.
    // The umlauts in the line checked next depend on it.
    ASSERT_EQ(view->LoadFile(list, 0, 4), 1);
    EXPECT_EQ(editor->GetLineText(1, 0), QStringLiteral("Punkt 1002  Äußeres Tor"));
    EXPECT_EQ(editor->GetBase()->GetDocName(), list);
    EXPECT_EQ(view->LoadFile(temp.path(), 0), 0); // a folder cannot be read
}

TEST_F(TextViewTest, AppendLineFollowsTheEndAndCatchLineOnlyAReaderThere)
{
    auto view = MakeView(1);
    KxEditCtrl* editor = view->GetEditCtrl();
    // So many lines do not fit into the window, so the end can be in sight just by scrolling.
    for (int i = 0; i < 300; ++i)
        ASSERT_EQ(view->AppendLine(QStringLiteral("Zeile %1").arg(i), -1, 0, 1), 1);
    std::int64_t column = -1;
    EXPECT_EQ(editor->GetCurrentLine(&column), 300); // the empty line after the last line end
    EXPECT_GT(editor->GetTopLine(), 0);              // the end is in sight
    EXPECT_GE(editor->GetTopLine() + editor->VisibleLines(), 300);

    EXPECT_EQ(view->CatchLine(QStringLiteral("dazu"), -1, 0), 1); // the reader stands at the end: follows
    EXPECT_EQ(editor->GetCurrentLine(&column), 301);
    editor->GotoLineCol(10, 0);
    EXPECT_EQ(view->CatchLine(QStringLiteral("noch"), -1, 0), 1);
    EXPECT_EQ(editor->GetLineText(301, 0), QStringLiteral("noch"));
    EXPECT_NE(editor->GetCurrentLine(&column), 302);
}

TEST_F(TextViewTest, TitleShowsTheChangeAndSavingWritesTheFile)
{
    test::ModalDriver modal;
    auto view = MakeView(0);
    const QString list = temp.path() + QStringLiteral("/PROJ.LST");
    kxtest::WriteFile(list, "Punkt 1\r\n");
    ASSERT_EQ(view->LoadFile(list), 1);
    // After loading, the cursor stands at the start of the text, so the saved file begins with the
    // typed x.
    Type(*view, QStringLiteral("x"));
    ASSERT_EQ(view->GetEditCtrl()->GetModify(), 1);
    QCoreApplication::processEvents(); // the window shows
    view->GetEditCtrl()->repaint();    // the paint reports the change
    EXPECT_EQ(view->GetWindowText(), QStringLiteral("Edit - ") + list + QStringLiteral(" *"));

    view->SendMessage(kxm::WM_COMMAND, WPARAM(1625)); // Save
    EXPECT_EQ(kxtest::ReadAll(list), QByteArray("xPunkt 1\r\n"));
    // Saving takes the star off the title at once; no repaint is needed for that, unlike for
    // showing it.
    EXPECT_EQ(view->GetWindowText(), QStringLiteral("Edit - ") + list);
    EXPECT_TRUE(modal.boxes().isEmpty());
}

TEST_F(TextViewTest, AFailedSaveSaysSoKeepsTheFileAndTheViewOpen)
{
    test::ModalDriver modal;
    auto view = MakeView(0);
    const QString list = temp.path() + QStringLiteral("/PROJ.LST");
    kxtest::WriteFile(list, "Punkt 1\r\n");
    ASSERT_EQ(view->LoadFile(list), 1);
    Type(*view, QStringLiteral("x"));
    // The hook is asked at the stages of a save, and true makes that stage fail. Failing at the
    // rename leaves the file on disk with its old content, which is checked below.
    view->GetEditCtrl()->GetBase()->SetSaveFault(
        [](KxEditBase::SaveStage stage, std::int64_t) { return stage == KxEditBase::SaveStage::Rename; });
    // Two boxes come in a row within OnEndView: the question, answered with saving, and then the
    // message that saving failed. Both handlers must be there before the call.
    modal.onBox(kChangedQuestion, 1); // "&Ja": save
    modal.onBoxContaining(QStringLiteral("konnte nicht gespeichert werden"), 1);
    view->OnEndView();
    EXPECT_TRUE(parent.ended.isEmpty()); // the text is not lost
    EXPECT_EQ(modal.boxes().size(), 2);
    EXPECT_EQ(kxtest::ReadAll(list), QByteArray("Punkt 1\r\n"));
    // The text still counts as changed, so a later close asks again.
    EXPECT_EQ(view->GetEditCtrl()->GetModify(), 1);
    view->GetEditCtrl()->GetBase()->SetSaveFault({});
}

TEST(KxTextViewFiles, TextInTheFilesEncoding)
{
    const QString expected = QStringLiteral("Höhe 12,5 m");
    const struct
    {
        // The UTF-16 bytes are given with their length, 2 for the byte order mark and 2 for each
        // of the 11 characters, because a zero byte would otherwise end the array. The literal is
        // split before digits, as "\0" followed by 1 would be read as one octal escape. No mark
        // may show up in the decoded text.
        QByteArray bytes;
        int encoding;
    } cases[] = {{QByteArray("H\xF6he 12,5 m"), 0},
                 {QByteArray("\xEF\xBB\xBFH\xC3\xB6he 12,5 m"), 1},
                 {QByteArray("\xFF\xFEH\0\xF6\0h\0e\0 \0"
                             "1\0"
                             "2\0,\0"
                             "5\0 \0m\0",
                             24),
                  2},
                 {QByteArray("H\x94he 12,5 m"), 4}};
    for (const auto& c : cases)
        EXPECT_EQ(KxTextView::DecodeFile(c.bytes, c.encoding), expected) << c.encoding;
}

TEST_F(TextViewTest, ClosingSendsTheEndMessageOncePerClose)
{
    test::ModalDriver modal;
    auto view = MakeView(1);
    view->GetEditCtrl()->GetBase()->SetModified(1); // view mode never asks
    view->GetDlgItem(KxTextView::kCloseId)->SendMessage(kxm::BM_CLICK);
    ASSERT_EQ(parent.ended.size(), 1);
    // Closing tells the parent which view ended but does not destroy it, so the same view can be
    // closed a second time below.
    EXPECT_EQ(Wnd::FromLParam(parent.ended.first()), view.get());
    view->OnCancel(); // Escape: a second close, a second message
    EXPECT_EQ(parent.ended.size(), 2);
    EXPECT_TRUE(modal.boxes().isEmpty());
}

TEST_F(TextViewTest, ChangedTextAsksBeforeClosing)
{
    test::ModalDriver modal;
    auto view = MakeView(0);
    // The line comes from the producer and does not set the change mark, so the first close goes
    // through without a question. Just the typed text further down makes the view ask.
    view->AppendLine(QStringLiteral("produced"), -1, 0, 1);
    view->OnEndView(); // produced text is no change
    EXPECT_EQ(parent.ended.size(), 1);

    Type(*view, QStringLiteral("typed"));
    // Cancel keeps both the view and the change mark, so the next OnEndView puts the same question
    // again.
    modal.onBox(kChangedQuestion, -3); // "&Abbrechen": stays
    view->OnEndView();
    EXPECT_EQ(parent.ended.size(), 1);
    modal.onBox(kChangedQuestion, -2); // "&Nein": closes without saving
    view->OnEndView();
    EXPECT_EQ(parent.ended.size(), 2);
    EXPECT_EQ(modal.boxes().size(), 2);
}

TEST_F(TextViewTest, EnterOutsideTheEditorEndsAModalViewAsEscapeDoes)
{
    // The dialog's Enter (IDOK) used to destroy the window and leave the modal run going over it, with the parent
    // disabled. Now it ends the run as Escape does (a changed text asks first), and a modal view whose window goes
    // for another reason ends its run too.
    struct Case
    {
        // The action runs inside the modal run, with the given control focused, and the result is
        // what DoModal has to return: IDOK after Enter, IDCANCEL when the window was destroyed.
        const char* what;
        int viewOnly;
        int focus; // the control that has the focus, 0 none
        std::function<void(test::UiProbe&, KxTextView&)> act;
        std::int64_t result;
    };
    const Case cases[] = {
        {"Enter on the font box", 1, KxTextView::kFontBoxId,
         [](test::UiProbe& d, KxTextView&) { d.pressKey(Qt::Key_Return); }, IDOK},
        {"Enter without a focus", 1, 0, [](test::UiProbe& d, KxTextView&) { d.pressKey(Qt::Key_Return); }, IDOK},
        {"Enter on a changed text, answered Nein", 0, KxTextView::kFontBoxId,
         [](test::UiProbe& d, KxTextView&) { d.pressKey(Qt::Key_Enter); }, IDOK},
        {"the window destroyed", 1, 0, [](test::UiProbe&, KxTextView& view) { view.DestroyWindow(); }, IDCANCEL},
    };
    for (const Case& c : cases) {
        auto view = MakeView(c.viewOnly);
        view->AppendLine(QStringLiteral("1001  100.000  200.000"), -1, 0, 1);
        if (!c.viewOnly) Type(*view, QStringLiteral("x"));
        test::ModalDriver modal;
        // The answer is set up for each case, but the question may come just in edit mode, where
        // text was typed; the count of boxes after the run checks this.
        modal.onBox(kChangedQuestion, -2);
        bool endedByIt = false;
        modal.onModal(KxTextView::kTemplateId, [&](test::UiProbe& d) {
            if (c.focus) d.focus(c.focus);
            c.act(d, *view);
            // Read inside the handler, right after the action, so it shows that the action itself
            // ended the run. Without a current loop the flag stays false.
            endedByIt = ModalLoop::Current() && ModalLoop::Current()->ended();
        });
        EXPECT_EQ(view->DoModal(0), c.result) << c.what;
        EXPECT_TRUE(endedByIt) << c.what;
        // The window is gone after the run, while the view object lives on until the end of the
        // pass.
        EXPECT_FALSE(view->IsWindow()) << c.what;
        EXPECT_TRUE(parent.GetWidget()->isEnabled()) << c.what << ": the parent is given back enabled";
        EXPECT_EQ(modal.boxes().size(), c.viewOnly ? 0 : 1) << c.what;
    }
}

TEST_F(TextViewTest, NeverClosesUnderARunningProducer)
{
    test::ModalDriver modal;
    // Made directly and not by MakeView, which would report the producer as done.
    KxTextView view(QStringLiteral("Liste"), 1, &parent, KxTextView::kAllControls, 0, 1);
    EXPECT_EQ(view.AppendLine(QStringLiteral("Zeile 1"), -1, 0, 1), 1);
    modal.onBox(kAbortQuestionTextView, 1); // "&Ja": break the producer
    // Agreeing to abort does not close the view; it just marks the producer as broken. The
    // producer learns of it from its next AppendLine, which returns 0, and the view can close
    // after EnableTopControls(1).
    view.OnEndView();
    EXPECT_TRUE(parent.ended.isEmpty());
    EXPECT_EQ(view.AppendLine(QStringLiteral("Zeile 2"), -1, 0, 1), 0);
    view.EnableTopControls(1); // the producer is done
    view.OnEndView();
    EXPECT_EQ(parent.ended.size(), 1);
    // A title given to the constructor stays as it is, without "View - " in front.
    EXPECT_EQ(view.GetTitle(), QStringLiteral("Liste"));
}

TEST_F(TextViewTest, RectangleIsKeptUnlessTheModeFollowsTheParent)
{
    {
        // The block ends the first view before the file is read and a second view is made, so the
        // rectangle can reach the second one just through the stored settings.
        auto view = MakeView(1);
        view->GetWidget()->setGeometry(300, 200, 640, 480);
        view->OnEndView();
    }
    // The file lies in the folder that InstallUnder named as the user folder in VALMOR.INI.
    const QByteArray file = kxtest::ReadAll(temp.path() + QStringLiteral("/usr/KxUser.INI"));
    EXPECT_NE(file.indexOf("[TextView]"), -1) << file.constData();
    EXPECT_NE(file.indexOf("LEFT=300"), -1);
    {
        auto view = MakeView(1);
        EXPECT_EQ(view->GetWidget()->geometry(), QRect(300, 200, 640, 480)); // no growth by the frame
    }
    // This mode ignores the rectangle stored above and takes the parent's client area. That area
    // is converted to screen coordinates, since the view's geometry is measured on the screen.
    auto cover = MakeView(1, KxTextView::kAllControls, KxTextView::CoverParent);
    EXPECT_EQ(cover->GetWidget()->geometry(), parent.ClientToScreen(parent.GetClientRect()));
}
