/*
 * Ties a view to its document and the main frame, turns key presses into commands or typed text,
 * and answers dialog messages and questions about line lengths and pages. A key reaches
 * keyPressEvent from Qt or, for Tab, from the event filter; it is tried as an engine key, then as
 * a program key, and what remains goes to the engine as text. Recording runs through one hook
 * shared by the views and is used only while the view's own recording flag is set. The main frame
 * holds the column mode, and a view copies it in when it is built and when it gains the focus.
 */
#include "TaveroView.h"

#include "CMainFrame.h"
#include "ChildFrame.h"
#include "Tavero.h"
#include "TaveroDoc.h"
#include "TaveroRecordHook.h"
#include "editor/KxEditBase.h"
#include "editor/KxEditCommands.h"
#include "editor/KxRecordEvent.h"
#include "framework/ui/KxWinApp.h"

#include <QCursor>
#include <QFocusEvent>
#include <QFontComboBox>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <algorithm>
#include <string>

namespace TaveroViewParts
{
// The views call through this pointer until SetRecordHook stores another one, so it has to be
// reset before the hook object is destroyed.
TaveroRecordHook* g_pRecordHook = nullptr;

/// The program's main frame (null while there is none).
tavero::CMainFrame* MainFrame()
{
    Tavero* app = Tavero::GetTavero();
    return app ? app->GetMainFrameWnd() : nullptr;
}
} // namespace TaveroViewParts
using namespace TaveroViewParts;

TaveroView::TaveroView(TaveroDoc& doc) : KxEditView(KxWinApp::Current())
{
    // The text is set before the document learns of the view, so a call coming from the document
    // already finds it.
    SetEditBase(&doc.GetBase());
    doc.AddView(this);
    // Tab and Shift+Tab are editing keys the engine's family watches for; this view's filter, installed after it,
    // sees them first so that they are recorded like every other key.
    Keys();
    installEventFilter(this);
    CopyColumnMode(true);
}

TaveroView::~TaveroView()
{
    // The recorder, the main frame and the document are told here, in the destructor's body, while
    // the base class part of the view still exists. The document comes last because GetDocument is
    // still needed for it.
    if (m_bRecording && g_pRecordHook) g_pRecordHook->ViewClosing(*this);
    if (Tavero* app = Tavero::GetTavero(); app && app->GetMainFrameWnd()) app->GetMainFrameWnd()->ViewClosing(this);
    if (KxDocument* doc = GetDocument()) doc->RemoveView(this);
}

void TaveroView::SetRecordHook(TaveroRecordHook* hook)
{
    g_pRecordHook = hook;
}

TaveroRecordHook* TaveroView::GetRecordHook()
{
    return g_pRecordHook;
}

TaveroDoc* TaveroView::GetTaveroDoc() const
{
    // Null without a document or with one of another type, so callers test the result.
    return dynamic_cast<TaveroDoc*>(GetDocument());
}

ChildFrame* TaveroView::GetChildFrame() const
{
    return dynamic_cast<ChildFrame*>(GetParentFrame());
}

void TaveroView::OnInitialUpdate()
{
    if (Tavero* app = Tavero::GetTavero()) app->Trace(QStringLiteral("TavView.OnInitialUpdate"));
    KxEditView::OnInitialUpdate();
    if (tavero::CMainFrame* frame = MainFrame()) m_pParentWnd = frame;
    InitView();
    // Passed on after InitView, so the frame gets the name that is in force once the view is set
    // up.
    if (tavero::CMainFrame* frame = MainFrame()) frame->SetFontName(m_FontName);
    if (TaveroDoc* doc = GetTaveroDoc()) doc->RefreshTitle();
    update();
}

void TaveroView::UpdateViews(int64 hint)
{
    KxEditView::UpdateViews(hint);
    if (TaveroDoc* doc = GetTaveroDoc()) doc->TextChanged();
}

void TaveroView::ShowTitle(const QString& title)
{
    if (ChildFrame* frame = GetChildFrame())
        if (QWidget* window = frame->GetWidget()) window->setWindowTitle(title);
}

void TaveroView::ActivateMaximised()
{
    ChildFrame* frame = GetChildFrame();
    auto* child = frame ? qobject_cast<QMdiSubWindow*>(frame->GetWidget()) : nullptr;
    // Without a child frame, or when its window is no MDI subwindow, nothing happens and the focus
    // stays where it is.
    if (!child) return;
    child->showMaximized();
    if (QMdiArea* area = child->mdiArea()) area->setActiveSubWindow(child);
    setFocus();
}

void TaveroView::CopyColumnMode(bool fromFrame)
{
    tavero::CMainFrame* frame = MainFrame();
    if (!frame) return;
    // The direction matters: copying in overwrites the view's flag, copying back overwrites the
    // mode the other views will read.
    if (fromFrame)
        m_bColumnMode = frame->GetColumnMode() ? 1 : 0;
    else
        frame->SetColumnMode(m_bColumnMode != 0);
}

// ---- routing of the window's commands and messages -------------------------------------------------------------

bool TaveroView::OnViewCmdMsg(uint id, int code, kxw::CmdUI* ui, kxw::CmdHandlerInfo* info)
{
    // A call with info asks about a handler and is refused before anything runs, so a mere query
    // never carries out a command.
    if (info || !IsViewCommand(id)) return false;
    if (code == kxw::CN_UPDATE_COMMAND_UI) return ui && UpdateCommand(id, ui);
    return code == kxw::CN_COMMAND && RunCommand(id);
}

bool TaveroView::OnViewMessage(uint message, kxw::WPARAM wParam, kxw::LPARAM lParam, kxw::LRESULT* result)
{
    const auto* dialog = reinterpret_cast<const void*>(lParam);
    // wParam is a request code for the first three messages, unused for the end of a dialog, and
    // the character itself for an insertion.
    const auto request = static_cast<unsigned>(wParam);
    int answer = 0;
    switch (message) {
    case kFindDlgMessage:
        answer = OnEditFindDlg(request, dialog);
        break;
    case kReplaceDlgMessage:
        answer = OnEditReplaceDlg(request, dialog);
        break;
    case kReplTabDlgMessage:
        answer = OnEditReplTabDlg(request, dialog);
        break;
    case kEndEditDlgMessage:
        answer = OnEndEditDialog(dialog);
        break;
    case kCharInsertMessage:
        answer = OnCharInsert(static_cast<char32_t>(wParam), dialog);
        break;
    default:
        return false;
    }
    // The message counts as handled even when the answer is 0 or the caller passes no place for
    // it.
    if (result) *result = answer;
    return true;
}

// ---- recording -----------------------------------------------------------------------------------------------

void TaveroView::RecordEvent(KxRecordEvent* event, int flag)
{
    // The view owns the event it is handed: the recorder takes it over, else it goes.
    if (m_bRecording && g_pRecordHook && event)
        g_pRecordHook->RecordEvent(*this, event, flag);
    else
        delete event;
}

void TaveroView::RecordKey(int code, int parameter)
{
    // Only the low 16 bits are recorded: a parameter of -1 arrives as 65535.
    if (m_bRecording && g_pRecordHook) g_pRecordHook->RecordKey(*this, code, parameter & 0xFFFF);
}

// ---- keys and focus --------------------------------------------------------------------------------------------

bool TaveroView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != this || event->type() != QEvent::KeyPress) return KxEditView::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    // Other keys go on their usual way to keyPressEvent. Tab and Backtab are delivered from here,
    // and answering true for an accepted one keeps it from being handled a second time.
    if (key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab) return false;
    keyPressEvent(key);
    return key->isAccepted();
}

namespace TaveroViewParts
{
/// The program's keys that stand for no menu entry's shortcut (the menus carry the others).
unsigned ProgramKeyCommand(QKeyCombination key)
{
    // The keypad flag is dropped, but the other modifiers must match exactly: F4 gives 30047,
    // while Shift+F4 gives 0.
    const Qt::KeyboardModifiers modifiers = key.keyboardModifiers() & ~Qt::KeypadModifier;
    const QKeyCombination plain(modifiers, key.key());
    if (plain == QKeyCombination(Qt::Key_F4)) return 30047;
    if (plain == QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_M)) return 30046;
    if (plain == QKeyCombination(Qt::AltModifier, Qt::Key_Backspace)) return 57643;
    if (plain == QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z)) return 57644;
    return 0;
}
} // namespace TaveroViewParts

void TaveroView::keyPressEvent(QKeyEvent* event)
{
    int id = KxEditCommands::IdForKey(event->keyCombination());
    if (id == 0) id = int(ProgramKeyCommand(event->keyCombination()));
    // A key bound to a command is accepted even when RunCommand refuses it as disabled; otherwise
    // it would go on to the engine as typing.
    if (id != 0) {
        RunCommand(unsigned(id));
        event->accept();
        return;
    }
    const QString text = event->text();
    // Alt with a digit is not recorded as a typed character; with Ctrl held as well it counts as
    // text again.
    const bool digitCode = (event->modifiers() & Qt::AltModifier) && !(event->modifiers() & Qt::ControlModifier) &&
                           event->key() >= Qt::Key_0 && event->key() <= Qt::Key_9;
    // Key events start out accepted, so the flag is cleared first; only then does it tell
    // afterwards whether the engine took the key.
    event->ignore();
    KxEditView::keyPressEvent(event);
    if (!event->isAccepted() || digitCode || text.isEmpty()) return;
    // One event per UTF-16 unit: a character outside the basic plane is recorded as two.
    for (QChar character : text)
        RecordKey(20, character.unicode());
}

void TaveroView::focusInEvent(QFocusEvent* event)
{
    CopyColumnMode(true);
    KxEditView::focusInEvent(event);
    // A view activated by the user offers to reload a file that changed on disk, once the activation is done.
    tavero::CMainFrame* frame = MainFrame();
    const bool minimised = frame && frame->GetMainWindow() && frame->GetMainWindow()->isMinimized();
    // Focus that returns from a closed popup must not raise the question again. The queued call
    // has the view as its context, so Qt drops it if the view is destroyed first.
    if (event->reason() != Qt::PopupFocusReason && !minimised)
        QMetaObject::invokeMethod(
            this, [this] { ReloadChangedDoc(); }, Qt::QueuedConnection);
}

int TaveroView::RunContextCommand(int id)
{
    return RunCommand(unsigned(id)) ? 1 : 0;
}

// ---- queries of the tools ----------------------------------------------------------------------------------------

KxEditCore::int64 TaveroView::GetMaxLineLength(int range)
{
    if (!m_pBase) return 0;
    const unsigned scope = range == 1 ? 3u : range == 2 ? 16u : 0u;
    int64 first = 0, last = -1;
    if (GetExecuteCount(scope, &first, &last, 0) <= 0) return 0;
    int64 longest = 0;
    for (int64 line = first; line <= last; ++line)
        if (scope != 16 || m_pBase->Marks().GetLineMark(line))
            longest = std::max(longest, m_pBase->LineLength(line, 0));
    return longest;
}

KxEditCore::int64 TaveroView::GetVisibleLineCount() const
{
    // The division drops a partly visible line: 410 pixels at a line height of 16 give 25.
    return m_LineHeight > 0 ? (ClientBottom() - m_TopMargin) / m_LineHeight : 0;
}

// ---- the page pane ---------------------------------------------------------------------------------------------

namespace TaveroViewParts
{
const QString kPagePane = QStringLiteral("Page:               ");
constexpr unsigned kShowPagesParam = 28; // "PRINTPAGE": page breaks shown
} // namespace TaveroViewParts

QString TaveroView::PagePaneText()
{
    // Line height and character width are divisors below, so values of zero have to leave here.
    if (!m_pBase || m_bFramePrinting || !EditParam(kShowPagesParam) || m_LineHeight <= 0 || m_CharWidth <= 0)
        return kPagePane;
    int columns = 0, firstLines = 0, pageLines = 0;
    int64 firstPage = 0, lastPage = 0;
    CalcPrintPageExtent(ClientBottom(), &columns, &firstPage, &lastPage, &firstLines, &pageLines);
    if (firstLines <= 0) return kPagePane;
    const QPoint mouse = mapFromGlobal(QCursor::pos());
    const int64 line = m_TopLine + std::max(0, mouse.y() - m_TopMargin) / m_LineHeight;
    // Half a character is added to round to the nearest column boundary: at a width of 8, an
    // offset of 3 pixels gives column 0 and 5 gives column 1.
    const int64 column = m_LeftCol + (std::max(0, mouse.x() - m_LeftMargin) + m_CharWidth / 2) / m_CharWidth;
    return QStringLiteral("Page %1").arg(PageAt(line, column, firstLines, pageLines));
}

int TaveroView::PageAt(int64 line, int64 column, int firstLines, int pageLines)
{
    if (!m_pBase) return 1;
    // The form feeds of a line that begin pages: in the pointer's own line only those left of its column.
    const auto feedsIn = [&](int64 at) {
        const int64 length = m_pBase->LineLength(at, 0);
        const int64 counted = at == line ? std::min(length, column) : length;
        std::u16string text(size_t(std::max<int64>(counted, 0)), u' ');
        m_pBase->GetText(m_pBase->LineStart(at), text.data(), counted);
        return int(std::count(text.begin(), text.end(), u'\f'));
    };
    int pages = feedsIn(0);
    int64 start = 0;
    int64 length = std::max(firstLines, 1);
    for (;;) {
        const int64 feed = m_pBase->Marks().GetFirstFFInInterval(start, start + length);
        const int64 next = feed >= 0 ? feed : start + length;
        if (next > line) break;
        // A line with several form feeds moves on by as many pages.
        pages += feed >= 0 ? feedsIn(feed) : 1;
        start = next;
        // At least one line, since a length of 0 would leave start in place and the loop would not
        // end.
        length = std::max(pageLines, 1);
    }
    return pages + 1;
}
