// KxEditCtrl: the editor as a child control; its window, the text interface and the messages to the parent.

#include "editor/ui/KxEditCtrl.h"

#include "editor/KxEditBase.h"
#include "editor/ui/KxEditFrame.h"
#include "editor/ui/KxEditKeys.h"
#include "editor/ui/KxEditPrintJob.h"
#include "editor/ui/KxEditStatus.h"
#include "framework/ui/KxTextView.h"
#include "framework/ui/KxWinApp.h"
#include "platform/KxCtrl.h"
#include "platform/KxCtrlMessages.h"
#include "platform/KxDialog.h"
#include "platform/KxMessages.h"
#include "utilities/KxFeedback.h"

#include <QFocusEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLayout>
#include <QMouseEvent>
#include <QPointer>

#include <algorithm>

// ---- the window -----------------------------------------------------------------------------------


class KxEditCtrl::Window : public kxw::Ctrl
{
public:
    explicit Window(KxEditCtrl& ctrl) : kxw::Ctrl(kxw::Kind::Custom), m_ctrl(ctrl) {}
    KxEditCtrl& Control() { return m_ctrl; }

    int GetDlgCode() const override
    {
        // The tab flag is asked for only in tab mode; otherwise the key is left to move the focus.
        int code = kxm::DLGC_WANTALLKEYS | kxm::DLGC_WANTARROWS | kxm::DLGC_WANTCHARS;
        if (m_ctrl.m_bTabMode) code |= kxm::DLGC_WANTTAB;
        return code;
    }
    // The keyboard focus belongs to the text area, not to the frame around it.
    QWidget* FocusWidget() const override { return &m_ctrl; }
    /// The window text of an editor is its text.
    QString GetText() const override { return m_ctrl.GetText(); }

    // Runs once while the frame is made and again from Initialize, which adds its extended style
    // bits only after the window exists.
    void ApplyExStyle()
    {
        if (!m_frame) return;
        const bool edge = GetExStyle() & kClientEdge;
        m_frame->setFrameStyle(edge ? QFrame::StyledPanel | QFrame::Sunken : QFrame::NoFrame);
    }

protected:
    QWidget* CreateWidget() override
    {
        m_frame = new KxEditFrame(m_ctrl);
        ApplyExStyle();
        return m_frame;
    }
    void OnDestroy() override
    {
        // The frame is released before the base class takes the window down, because the text area
        // inside it is the control itself and lives on.
        if (m_frame) m_frame->Release();
        // The parent goes with the window: the control keeps no pointer to it.
        m_ctrl.m_pParentWnd = nullptr;
        m_ctrl.m_pDialogParent = nullptr;
        kxw::Ctrl::OnDestroy();
    }

private:
    KxEditCtrl& m_ctrl;
    // Reads null once Qt has deleted the frame, so later style changes and the destroy step pass
    // over it.
    QPointer<KxEditFrame> m_frame;
};

/// With the tab mode off, Tab and Shift+Tab move the focus on instead of reaching the editor's commands.
class KxEditCtrl::TabGuard : public QObject
{
public:
    explicit TabGuard(KxEditCtrl& ctrl) : m_ctrl(ctrl) {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Returning false lets the event go on to the next filter and to the editor.
        if (watched != &m_ctrl || event->type() != QEvent::KeyPress || m_ctrl.m_bTabMode) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab) return false;
        // Ctrl+Tab and Alt+Tab are not focus moves here and pass through.
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
        // Shift+Tab may come as Key_Backtab or as Key_Tab with Shift held; both go backwards.
        const bool next = key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier);
        kxw::Wnd* window = m_ctrl.GetWnd();
        // A platform dialog keeps its own control order, so it makes the move itself; in other
        // parents Qt's focus chain decides.
        if (auto* dialog = dynamic_cast<kxw::Dialog*>(window ? window->GetParent() : nullptr)) {
            if (next)
                dialog->NextDlgCtrl();
            else
                dialog->PrevDlgCtrl();
        } else {
            m_ctrl.focusNextPrevChild(next);
        }
        // The key is used up even when the focus found nowhere to go, so no tab character gets
        // into the text.
        return true;
    }

private:
    KxEditCtrl& m_ctrl;
};

// ---- creation -------------------------------------------------------------------------------------

KxEditCtrl::KxEditCtrl(KxWinApp* app) : KxEditCore(app, nullptr)
{
    m_pBase = nullptr;
    m_LineNumWidth = 0;
    m_LineDisplay = 0;
    m_bRecording = 0;
}

KxEditCtrl::~KxEditCtrl()
{
    Trace(QStringLiteral("EditCtrl.Destructor"));
    // The window goes while the control is still whole, because OnDestroy writes to its members.
    // The core then lets go of the buffer, since m_pOwnBase is deleted after this body but before
    // the KxEditCore destructor runs, which would otherwise still hold the pointer.
    if (m_pWindow) m_pWindow->DestroyWindow();
    m_pWindow.reset();
    SetEditBase(nullptr);
}

KxEditCtrl* KxEditCtrl::FromLParam(std::intptr_t lParam)
{
    // The cast turns the handle of a window of another class into null, so a parent may pass on
    // the lParam of messages from other controls.
    auto* window = dynamic_cast<Window*>(kxw::Wnd::FromLParam(lParam));
    return window ? &window->Control() : nullptr;
}

void KxEditCtrl::Trace(const QString& text)
{
    if (m_pApp && m_pApp->IsTraceOn()) m_pApp->Trace(text);
}

KxEditBase* KxEditCtrl::GetBase()
{
    // The buffer is set up completely before the core gets to see it. Methods that test m_pBase
    // instead of calling this one do nothing on a control that has no buffer yet.
    if (!m_pOwnBase) {
        m_pOwnBase = std::make_unique<KxEditBase>();
        m_pOwnBase->SetFeedback(&KxFeedback::Default());
        m_pOwnBase->InitEdit();
        SetEditBase(m_pOwnBase.get());
    }
    return m_pOwnBase.get();
}

kxw::Wnd* KxEditCtrl::GetWnd() const
{
    // The window object can outlast its window, for instance when the dialog was closed, so the
    // pointer alone proves nothing.
    return m_pWindow && m_pWindow->IsWindow() ? m_pWindow.get() : nullptr;
}

int KxEditCtrl::GetDlgCtrlID() const
{
    kxw::Wnd* window = GetWnd();
    return window ? window->GetDlgCtrlID() : 0;
}

int KxEditCtrl::Create(std::uint32_t style, const QRect& rect, kxw::Wnd* parent, int id)
{
    // A control has one window at a time; after that window was destroyed Create may be called
    // again.
    if (GetWnd()) return 0;
    GetBase();
    // The key family watches the window's keys; the tab guard comes after it, so that it sees Tab first.
    Keys();
    if (!m_pTabGuard) {
        m_pTabGuard = std::make_unique<TabGuard>(*this);
        // Qt asks the filter installed last first. The guard is installed once and stays, since it
        // watches the control and not the window.
        installEventFilter(m_pTabGuard.get());
    }
    m_pWindow = std::make_unique<Window>(*this);
    if (!m_pWindow->CreateCtrl(style | kxw::ws::EsWantReturn, rect, parent, id, QStringLiteral("KxEdit"))) {
        m_pWindow.reset();
        return 0;
    }
    // The text area takes its share of the frame now, not only when the window shows.
    if (QLayout* layout = m_pWindow->GetWidget()->layout()) layout->activate();
    // Set before InitView, which brings the font and margin members into effect.
    m_FontKind = dynamic_cast<KxTextView*>(parent) ? 1 : 2;
    InitView();
    UpdateVScroll(1, 0);
    UpdateHScroll(1);
    return 1;
}

int KxEditCtrl::Initialize(unsigned id, kxw::Wnd* parent, std::uint32_t exStyle)
{
    Trace(QStringLiteral("EditCtrl.Initialize"));
    kxw::Wnd* item = parent ? parent->GetDlgItem(static_cast<int>(id)) : nullptr;
    if (!item || !item->GetWidget()) return 0;
    // Read first, because the item is destroyed further down.
    const QRect rect = item->GetWidget()->geometry();
    if (!Create(kDefaultStyle, rect, parent, static_cast<int>(id))) return 0;
    if (auto* dialog = dynamic_cast<kxw::Dialog*>(parent)) {
        // Takes the item's place in the tab order and destroys it.
        dialog->ReplaceControl(static_cast<int>(id), m_pWindow.get());
    } else {
        // Outside a dialog the new window takes the item's place in the stacking order; the item
        // must still exist for that.
        m_pWindow->GetWidget()->stackUnder(item->GetWidget());
        item->DestroyWindow();
    }
    InitView();
    m_pWindow->SetExStyle(m_pWindow->GetExStyle() | exStyle);
    m_pWindow->ApplyExStyle();
    // Set only when everything worked; OnDestroy clears both pointers again.
    m_pParentWnd = parent;
    m_pDialogParent = parent->GetWidget();
    return 1;
}

// ---- appearance ---------------------------------------------------------------------------------

void KxEditCtrl::SetFont(const QString& name, int size, int bold)
{
    m_FontName = name;
    m_FontSize = size;
    m_FontBold = bold;
}

void KxEditCtrl::SetMargins(int markBar, int rulerLines)
{
    m_LeftMargin = markBar ? 17 : 1;
    m_MarkBarWidth = markBar ? 14 : 0;
    m_RulerLines = rulerLines;
}

int KxEditCtrl::SetReadOnly(int readOnly)
{
    update();
    GetBase()->SetReadOnly(static_cast<unsigned>(readOnly));
    return 1;
}

// ---- text ---------------------------------------------------------------------------------------

int KxEditCtrl::LoadFile(const QString& path, int encoding)
{
    // Unlike SaveFile this does not make the buffer: without one the load fails.
    if (!m_pBase) return 0;
    if (m_pApp && m_pApp->IsTraceOn()) m_pApp->Trace(QStringLiteral("EditCtrl.LoadFile: FileName=%s"), path);
    // The old text is replaced: emptied first, it is neither converted nor asked about in the new encoding.
    m_pBase->InitEdit();
    m_pBase->SetEncoding(encoding, 1);
    const int first = m_pBase->ReadFile(path, 1, 0.0, 100.0);
    InitView();
    update();
    // A negative result is a failure, 0 means that the first block held the whole file, and a
    // positive one that more is to be read.
    if (first < 0) return 0;
    if (first == 0) return 1;
    return ReadRest(path);
}

int KxEditCtrl::ReadRest(const QString& path)
{
    const int rest = m_pBase->ReadFile(path, 2, 0.0, 100.0);
    // The view is set up again even after a failed read, because the buffer may have grown before
    // the failure.
    InitView();
    update();
    return rest == 0 ? 1 : 0;
}

int KxEditCtrl::SaveFile(const QString& path, int flags)
{
    const int written = GetBase()->WriteFile(path, flags);
    // Sent whether or not the write succeeded; the parent can't take the message as proof of a
    // saved file.
    NotifyParent(kTextWrittenMessage, 0);
    return written;
}

int KxEditCtrl::LoadText(const char16_t* text, int64 length, int gotoEnd, int redraw)
{
    KxEditBase* base = GetBase();
    // An empty piece adds nothing and refuses nothing.
    if (length > 0 && !base->AddText(text, length, 1)) return 0;
    if (redraw) {
        InitView();
        update();
    }
    // LinesInDoc is the number of the last line, counted from 0, and so serves directly as the
    // target.
    if (gotoEnd) KxEditCore::GotoLineCol(base->LinesInDoc(), 0, 1, 1);
    UpdateHScroll(0);
    UpdateVScroll(0, 1);
    return 1;
}

int KxEditCtrl::LoadText(const QString& text, int gotoEnd, int redraw)
{
    return LoadText(reinterpret_cast<const char16_t*>(text.utf16()), text.size(), gotoEnd, redraw);
}

int KxEditCtrl::Empty()
{
    if (!m_pBase || !m_pBase->InitEdit()) return 0;
    KxEditCore::SetSel(0, 0);
    return 1;
}

int KxEditCtrl::TestLastLine(int kind)
{
    return m_pBase ? m_pBase->TestLastLine(kind) : 0;
}

int KxEditCtrl::GetEOLText(char16_t* buffer, int flag)
{
    return m_pBase ? static_cast<int>(m_pBase->GetEOLText(buffer, flag)) : 0;
}

QString KxEditCtrl::GetLineText(int64 line, int withEnd)
{
    // A line equal to LinesInDoc is valid: it is the last one.
    if (!m_pBase || line < 0 || line > m_pBase->LinesInDoc()) return QString();
    const int64 length = m_pBase->LineLength(line, withEnd);
    if (length <= 0) return QString();
    // The string is made at full length and filled in place, then cut to what was really copied; a
    // negative count gives an empty string.
    QString text(static_cast<qsizetype>(length), QChar(0));
    const int64 copied = m_pBase->GetText(m_pBase->LineStart(line), reinterpret_cast<char16_t*>(text.data()), length);
    text.truncate(static_cast<qsizetype>(std::max<int64>(copied, 0)));
    return text;
}

QString KxEditCtrl::GetText()
{
    if (!m_pBase) return QString();
    QString text(static_cast<qsizetype>(m_pBase->CharsInDoc()), QChar(0));
    text.truncate(
        static_cast<qsizetype>(m_pBase->GetText(0, reinterpret_cast<char16_t*>(text.data()), m_pBase->CharsInDoc())));
    return text;
}

QString KxEditCtrl::toPlainText()
{
    if (!m_pBase) return QString();
    QString text;
    // Three lines give last = 2 and so two line feeds, with none after the final line. An empty
    // text has last = 0 and gives an empty string.
    const int64 last = m_pBase->LinesInDoc();
    for (int64 line = 0; line <= last; ++line) {
        if (line > 0) text += QLatin1Char('\n');
        text += GetLineText(line, 0);
    }
    return text;
}

int KxEditCtrl::SetLineText(int64 line, const QString& text)
{
    if (!m_pBase || line < 0 || line > m_pBase->LinesInDoc()) return 0;
    if (GetLineText(line, 0) == text) return 1;
    int64 lineDelta = 0;
    if (!ReplaceRange(line, 0, line, m_pBase->LineLength(line, 0), reinterpret_cast<const char16_t*>(text.utf16()),
                      text.size(), 1, &lineDelta))
        return 0;
    const int64 row = std::max<int64>(line - m_TopLine, 0);
    const int64 top = std::min<int64>(m_TopMargin + row * m_LineHeight, ClientBottom());
    update(QRect(0, static_cast<int>(top), ClientRight(), ClientBottom() - static_cast<int>(top)));
    UpdateViews(lineDelta == 0 ? ~line : line);
    UpdateHScroll(0);
    UpdateVScroll(0, 1);
    UpdateCaretPos();
    return 1;
}

void KxEditCtrl::SetBookMark(int64 line)
{
    if (!m_pBase) return;
    KxEditMarks& marks = m_pBase->Marks();
    // The toggle would take away a mark that is already there, hence the test.
    if (!marks.IsBookMarkInLine(line, m_pBase->LinesInDoc())) marks.ToggleBookMark(line);
}

void KxEditCtrl::UpdateAsterisk(kxw::Wnd* window)
{
    if (!window) return;
    const QString old = window->GetWindowText();
    QString title = old;
    const int modified = GetModify();
    // A star anywhere in the title counts as the mark, so repeated calls add only one. An empty
    // title stays empty.
    if (!title.isEmpty() && modified && !title.contains(QLatin1Char('*'))) {
        title += QStringLiteral(" *");
    } else if (!modified && title.contains(QLatin1Char('*'))) {
        // Removes every star and then the spaces left at the end: "a.txt *" becomes "a.txt " and
        // then "a.txt".
        title.remove(QLatin1Char('*'));
        while (title.endsWith(QLatin1Char(' ')))
            title.chop(1);
    }
    // The window is touched only when its title really changes, so this can be called often.
    if (title != old) window->SetWindowText(title);
}

// ---- caret, view and selection ----------------------------------------------------------------------

void KxEditCtrl::GotoLineCol(int64 line, int64 column)
{
    KxEditCore::GotoLineCol(line, column, 1, 1);
}

void KxEditCtrl::SetTopLine(int64 line)
{
    if (line >= GetLineCount()) line = 0;
    LineScroll(line, 0, 0, 1);
    KxEditCore::GotoLineCol(line, 0, 1, 1);
}

void KxEditCtrl::SetSel(int64 start, int64 end)
{
    if (m_bLMouseDown) return;
    KxEditCore::SetSel(start, end);
}

void KxEditCtrl::SetSel(int64 line1, int64 column1, int64 line2, int64 column2, int kind, int toEnd)
{
    if (m_bLMouseDown) return;
    KxEditCore::SetSel(line1, column1, line2, column2, kind, toEnd);
}

void KxEditCtrl::OnFilePrint()
{
    KxEditPrintJob(*this).PrintDocument(KxEditPrintJob::kFromControl, -1);
}

int KxEditCtrl::PrintWithSetup(int configuration)
{
    return KxEditPrintJob(*this).PrintDocument(KxEditPrintJob::kFromControl, configuration);
}

// ---- messages to the parent ---------------------------------------------------------------------

void KxEditCtrl::NotifyParent(unsigned message, std::intptr_t wParam)
{
    // Without a window or a parent the message is dropped, so painting and saving work at any
    // stage of the control's life.
    kxw::Wnd* window = GetWnd();
    kxw::Wnd* parent = window ? window->GetParent() : nullptr;
    if (parent) parent->SendMessage(message, wParam, window->GetSafeHwnd().toLParam());
}

void KxEditCtrl::NotifyFocus(int code)
{
    if (m_pWindow && m_pWindow->IsWindow()) m_pWindow->NotifyParent(code);
}

void KxEditCtrl::paintEvent(QPaintEvent* event)
{
    KxEditCore::paintEvent(event);
    // A parent that answers this by repainting the control gets the message again for that paint.
    NotifyParent(kTextWrittenMessage, 0);
}

void KxEditCtrl::mousePressEvent(QMouseEvent* event)
{
    if (!hasFocus()) {
        Trace(QStringLiteral("EditCtrl.OnMouseActivate"));
        // The focus is taken before the core handles the press, so the parent hears of the focus
        // before the selection changes.
        setFocus(Qt::MouseFocusReason);
    }
    KxEditCore::mousePressEvent(event);
    // Set after the core has dealt with the press; from here to the release SetSel calls from
    // outside can't disturb the user's dragging.
    if (event->button() == Qt::LeftButton) m_bLMouseDown = 1;
}

void KxEditCtrl::mouseReleaseEvent(QMouseEvent* event)
{
    KxEditCore::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton) return;
    // Cleared before the parent is told, so that its handler can already call SetSel.
    m_bLMouseDown = 0;
    std::intptr_t flags = 0;
    // Qt leaves the released button out of this set, so the flags name the buttons still held: a
    // plain release with Shift down gives MK_SHIFT alone.
    const Qt::MouseButtons buttons = event->buttons();
    if (buttons & Qt::LeftButton) flags |= kxm::MK_LBUTTON;
    if (buttons & Qt::RightButton) flags |= kxm::MK_RBUTTON;
    if (buttons & Qt::MiddleButton) flags |= kxm::MK_MBUTTON;
    if (event->modifiers() & Qt::ShiftModifier) flags |= kxm::MK_SHIFT;
    if (event->modifiers() & Qt::ControlModifier) flags |= kxm::MK_CONTROL;
    NotifyParent(kMouseUpMessage, flags);
}

void KxEditCtrl::focusInEvent(QFocusEvent* event)
{
    Trace(QStringLiteral("EditCtrl.OnSetFocus"));
    KxEditCore::focusInEvent(event);
    NotifyFocus(kxm::EN_SETFOCUS);
}

void KxEditCtrl::focusOutEvent(QFocusEvent* event)
{
    Trace(QStringLiteral("EditCtrl.OnKillFocus"));
    // The core finishes its own focus work first, so a parent reacting to the code finds the
    // editor already settled.
    KxEditCore::focusOutEvent(event);
    NotifyFocus(kxm::EN_KILLFOCUS);
}
