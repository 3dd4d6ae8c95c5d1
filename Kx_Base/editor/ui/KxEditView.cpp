// KxEditView: the view's window, the document binding, the repainting between the views of one document, the
// view's own commands and the update handlers.

#include "editor/ui/KxEditView.h"
#include "editor/ui/KxEditPrintJob.h"
#include "editor/ui/KxEditPrintPreview.h"

#include "editor/KxEditBase.h"
#include "editor/KxRecordEvent.h"
#include "editor/KxRecordEvents.h"
#include "editor/ui/KxEditClipboard.h"
#include "editor/ui/KxEditFindDialogs.h"
#include "editor/ui/KxEditFindExec.h"
#include "editor/ui/KxEditFrame.h"
#include "editor/ui/KxEditKeys.h"
#include "editor/ui/KxLine2Dialog.h"
#include "editor/ui/KxAutoInsertDialog.h"
#include "editor/ui/KxLineBreakDialog.h"
#include "framework/CPrintParams.h"
#include "framework/KxDocument.h"
#include "framework/ui/KxPersFrameBase.h"
#include "framework/ui/KxQueryBox.h"
#include "framework/ui/KxWinApp.h"
#include "platform/KxMessages.h"
#include "platform/KxCmdUI.h"
#include "platform/KxWnd.h"
#include "utilities/KxFeedback.h"

#include <QApplication>
#include <QPointer>

#include <algorithm>
#include <utility>

namespace KxEditViewParts
{
const QString kModule = QStringLiteral("EditView");
constexpr unsigned kInformationPicture = 1050;
constexpr unsigned kAutoInsertHelp = 2480;

} // namespace KxEditViewParts

// Links the view to the window system: commands and messages go to the view first and reach the
// base window only when the view answers false.
class KxEditView::Window : public kxw::Wnd
{
public:
    explicit Window(KxEditView& view) : m_view(view) {}

    bool Make(kxw::Wnd* parent, int id)
    {
        m_frame = new KxEditFrame(m_view);
        return Create(m_frame, parent, id);
    }
    bool OnCmdMsg(uint id, int code, kxw::CmdUI* ui, kxw::CmdHandlerInfo* info) override
    {
        return m_view.OnViewCmdMsg(id, code, ui, info) || kxw::Wnd::OnCmdMsg(id, code, ui, info);
    }
    bool OnWndMsg(uint message, kxw::WPARAM wParam, kxw::LPARAM lParam, kxw::LRESULT* result) override
    {
        return m_view.OnViewMessage(message, wParam, lParam, result) ||
               kxw::Wnd::OnWndMsg(message, wParam, lParam, result);
    }

protected:
    void OnDestroy() override
    {
        // The frame is held by a QPointer, which turns null when Qt deletes the widget, so a frame
        // already gone is not released again.
        if (m_frame) m_frame->Release();
        // The parents of later dialogs are cleared here, so that the view keeps no pointer to them
        // once its window is gone.
        m_view.m_pParentWnd = nullptr;
        m_view.m_pDialogParent = nullptr;
        kxw::Wnd::OnDestroy();
    }

private:
    KxEditView& m_view;
    QPointer<KxEditFrame> m_frame;
};

// ---- construction and document binding ---------------------------------------------------------------

KxEditView::KxEditView(KxWinApp* app) : KxEditCore(app, nullptr)
{
    m_pParentWnd = m_pApp ? m_pApp->GetMainWnd() : nullptr;
    // A view starts without a text, which is why the handlers below test m_pBase before using it.
    m_pBase = nullptr;
    m_FontKind = 0;
    m_LineDisplay = 1;
    m_bIsView = 1;
}

KxEditView::~KxEditView()
{
    // Window::OnDestroy writes into the view, so the window has to be destroyed while the view's
    // members still exist.
    if (m_pWindow) m_pWindow->DestroyWindow();
    m_pWindow.reset();
}

void KxEditView::Trace(const QString& text)
{
    if (m_pApp && m_pApp->IsTraceOn()) m_pApp->Trace(text);
}

bool KxEditView::CreateView(kxw::Wnd* parent, int id)
{
    // Only an existing window blocks a new one. After the old window was destroyed GetWnd gives
    // null, and the stale object is replaced here.
    if (GetWnd()) return false;
    Trace(QStringLiteral("EditView::PreCreateWindow:"));
    m_pWindow = std::make_unique<Window>(*this);
    if (m_pWindow->Make(parent, id)) return true;
    // A failed attempt leaves no half-made window behind, so CreateView can be called again.
    m_pWindow.reset();
    return false;
}

kxw::Wnd* KxEditView::GetWnd() const
{
    // The object can outlive its window, so both are tested; callers get null in either case.
    return m_pWindow && m_pWindow->IsWindow() ? m_pWindow.get() : nullptr;
}

kxw::Wnd* KxEditView::GetParentFrame() const
{
    kxw::Wnd* window = GetWnd();
    return window ? window->GetParent() : nullptr;
}

int KxEditView::InitView()
{
    const int result = KxEditCore::InitView();
    if (m_pApp && m_pApp->IsTraceOn())
        m_pApp->Trace(QStringLiteral("EditView::InitView: m_pBase=%p"), reinterpret_cast<std::uintptr_t>(m_pBase));
    // The count the first update of another view is measured against.
    if (m_pBase) m_ViewLineCount = m_pBase->LinesInDoc();
    return result;
}

void KxEditView::OnInitialUpdate()
{
    Trace(QStringLiteral("EditView.OnInitialUpdate"));
    m_pDialogParent = this;
}

bool KxEditView::OnViewCmdMsg(uint, int, kxw::CmdUI*, kxw::CmdHandlerInfo*)
{
    // Answering false lets Window pass the command on to its base class.
    return false;
}

bool KxEditView::OnViewMessage(uint, kxw::WPARAM, kxw::LPARAM, kxw::LRESULT*)
{
    return false;
}

void KxEditView::RecordEvent(KxRecordEvent* /*event*/, int /*flag*/) {}

void KxEditView::paintEvent(QPaintEvent* event)
{
    KxEditCore::paintEvent(event);
    // The document's modified flag is brought into line on each paint, so it follows the buffer's
    // state at the next repaint and not at the moment of the edit.
    if (m_pBase && GetDocument()) GetDocument()->SetModifiedFlag(m_pBase->GetModified() != 0);
}

int KxEditView::InsertText(const QString& text)
{
    // An empty text counts as inserted, even when the view has no document text.
    if (text.isEmpty()) return 1;
    if (!m_pBase) return 0;
    Clear();
    int64 state[5];
    RememberState(state, 1);
    // Start and end are both the caret position, so nothing is replaced and the text is purely
    // inserted. The state is restored whether or not this succeeds.
    const int result = ReplaceRange(m_Line, m_Col, m_Line, m_Col, reinterpret_cast<const char16_t*>(text.utf16()),
                                    text.size(), 1, nullptr);
    RestoreState(state);
    return result;
}

// ---- repainting the views of one document ------------------------------------------------------------

void KxEditView::UpdateViews(int64 hint)
{
    // This view's count is brought up to date before the others are told. They still hold the old
    // count and work out in OnUpdate how many lines were added or removed.
    m_ViewLineCount = m_pBase ? m_pBase->LinesInDoc() : 0;
    if (KxDocument* document = GetDocument()) document->UpdateAllViews(this, static_cast<long>(hint), nullptr);
}

void KxEditView::OnUpdate(KxDocView* /*sender*/, long hint, void* /*hintObject*/)
{
    // A line height of 0 means there is nothing to measure with yet, and the division below would
    // fail.
    if (!m_pBase || m_LineHeight <= 0) return;
    // One more than the whole lines that fit, so that a partly visible last line counts. With 410
    // pixels and a height of 20 this gives 21.
    const int64 visible = (ClientBottom() - m_TopMargin) / m_LineHeight + 1;
    if (hint < 0) {
        const int64 line = ~static_cast<int64>(hint);
        // No lines were added or removed, so this can only pull the caret back when its line
        // became shorter.
        if (line == m_Line) FollowLineChange(line, 0, m_pBase->LinesInDoc());
        if (line < m_TopLine || line >= m_TopLine + visible) return;
        const int64 top = m_TopMargin + (line - m_TopLine) * m_LineHeight;
        RepaintNow(QRect(0, static_cast<int>(top), ClientRight(), m_LineHeight));
        return;
    }
    const int64 count = m_pBase->LinesInDoc();
    // Measured against the count of this view's last update, so that count must be stored anew
    // each time or the next change would be counted twice.
    const int64 change = count - m_ViewLineCount;
    m_ViewLineCount = count;
    FollowLineChange(hint, change, count);
    // Tested only after the caret was corrected, because the caret may be on a line below the
    // visible part.
    if (hint > m_TopLine + visible - 1) return;
    if (hint < m_TopLine) m_TopLine = std::clamp<int64>(m_TopLine + change, 0, count);
    // From the hint's line (above the client area when it lies above the first visible line) to the bottom.
    const int64 top = std::max<int64>(m_TopMargin + (hint - m_TopLine) * m_LineHeight, 0);
    RepaintNow(QRect(0, static_cast<int>(top), ClientRight(), ClientBottom() - static_cast<int>(top)));
}

void KxEditView::FollowLineChange(int64 hint, int64 change, int64 count)
{
    // The caret keeps to its text (never into the changed lines' start) and inside its line; a selection
    // there would no longer cover what it covered.
    if (m_Line < hint) return;
    const int64 line = m_Line > hint ? std::clamp<int64>(m_Line + change, hint, count) : m_Line;
    // Uses the length of the new line without its line end, so the caret cannot stand behind the
    // text of a shorter line.
    const int64 column = std::min(m_Col, m_pBase->LineLength(line, 0));
    // An edit that keeps the number of lines leaves the selection alone.
    if (m_bSelection && std::max(m_SelLine1, m_SelLine2) >= hint && change != 0) ResetSel();
    if (line == m_Line && column == m_Col) return;
    m_Line = line;
    m_Col = column;
    UpdateCaretPos();
}

void KxEditView::RepaintNow(const QRect& rect)
{
    if (rect.isEmpty()) return;
    // Unlike update, repaint draws at once instead of waiting for the event loop.
    repaint(rect);
    UpdateVScroll(0, 1);
}

// ---- command handlers --------------------------------------------------------------------------------

int KxEditView::OnEditCommand(int id)
{
    // The commands come in pairs, the second of which extends the selection. Numbers not listed
    // here go to the key handler, whose answer is returned.
    switch (id) {
    case 1823: QuickFind(1, 0); return 1;
    case 1824: QuickFind(1, 1); return 1;
    case 1830: QuickFind(3, 0); return 1;
    case 1831: QuickFind(3, 1); return 1;
    case 1841: QuickFind(2, 0); return 1;
    case 1844: QuickFind(2, 1); return 1;
    case 1848: QuickFind(4, 0); return 1;
    case 1851: QuickFind(4, 1); return 1;
    default: return Keys().OnCommand(id);
    }
}

void KxEditView::QuickFind(int kind, int extend)
{
    KxEditFindExec exec(*this, KxFeedback::Default(), nullptr);
    // The kinds are numbered as in replace by table: 1 first, 2 next, 3 last and 4 previous.
    switch (kind) {
    case 1: exec.FindFirst(extend); break;
    case 2: exec.FindNext(extend); break;
    case 3: exec.FindLast(extend); break;
    default: exec.FindPrev(extend); break;
    }
}

void KxEditView::Toggle(unsigned param)
{
    // Any value other than 0 counts as on and is set to 0.
    StoreEditParam(param, EditParam(param) ? 0 : 1);
}

namespace KxEditViewParts
{
/// Redraws every editor view of the program (the settings they show are the application's).
void RedrawAllViews(int mode)
{
    // Goes through the widgets of the whole application, because a changed setting also affects
    // views of other documents.
    for (QWidget* widget : QApplication::allWidgets())
        if (auto* view = dynamic_cast<KxEditView*>(widget)) view->RedrawView(mode);
}
} // namespace KxEditViewParts

void KxEditView::OnIndent()
{
    Toggle(10);
}

void KxEditView::OnColAssist()
{
    Toggle(11);
}

void KxEditView::OnTraceEdit()
{
    // Kept in the text buffer and not in the editor parameters, so it applies to this text only.
    if (m_pBase) m_pBase->SetTraceEdit(m_pBase->GetTraceEdit() ? 0 : 1);
}

void KxEditView::OnViewBin()
{
    // The setting is stored before the redraw, which would otherwise still paint the old state.
    Toggle(4);
    KxEditViewParts::RedrawAllViews(0);
}

void KxEditView::OnViewEol()
{
    Toggle(3);
    KxEditViewParts::RedrawAllViews(0);
}

void KxEditView::OnViewMaxWidth()
{
    Toggle(41);
    KxEditViewParts::RedrawAllViews(1);
    // The caret is rebuilt on the way back into the view.
    clearFocus();
    setFocus();
}

void KxEditView::OnViewUnix()
{
    if (!m_pBase) return;
    // Every type other than 10 is switched to 10, and 10 goes to 13.
    m_pBase->SetEOLType(m_pBase->GetEOLType() == 10 ? 13 : 10);
    RedrawView(0);
}

bool KxEditView::HasText() const
{
    return m_pBase && m_pBase->CharsInDoc() > 0;
}

void KxEditView::OnAutoInsert()
{
    if (!HasText()) {
        WarningBeep();
        return;
    }
    // ClearTask can refuse, and then nothing further happens, not even the hint about missing line
    // marks.
    if (!ClearTask()) return;
    if (LineMarkCount() > 0) {
        // A replay must not wait for input, so neither the dialog nor the hint appears while one
        // is running.
        if (!m_bReplaying) KxAutoInsertDialog(this, nullptr, m_pParentWnd).DoModal();
        return;
    }
    if (!m_bReplaying)
        QueryBox(KxEditViewParts::kModule, KxEditViewParts::kAutoInsertHelp, KxEditViewParts::kInformationPicture, 0,
                 QStringLiteral("Für die gewählte Aufgabe muss mindestens eine Zeile markiert sein, was durch "
                                "Anklicken der Vertikalleiste links gemacht werden kann"));
}

void KxEditView::OnEditLineUmb()
{
    if (!HasText()) {
        WarningBeep();
        return;
    }
    if (ClearTask() && !m_bReplaying) KxLineBreakDialog(this, nullptr, m_pParentWnd).DoModal();
}

void KxEditView::OnMarkLine2()
{
    // A change mode other than 0 is refused as well, matching the condition under which
    // OnUpdateLine2UI enables the command.
    if (!HasText() || m_ChangeMode != 0) {
        WarningBeep();
        return;
    }
    if (ClearTask() && !m_bReplaying) KxLine2Dialog(this, nullptr, m_pParentWnd).DoModal();
}

void KxEditView::OnEditReplTab()
{
    if (!HasText()) {
        WarningBeep();
        return;
    }
    if (m_bReplaying) return;
    // This dialog is modeless: the command toggles it instead of running it to its end, and
    // ClearTask is not asked first.
    KxEditFindDialogs::Toggle(*this, KxEditFindDialogs::kTable);
}

// ---- messages of the modeless dialogs ----------------------------------------------------------------

int KxEditView::OnEditFindDlg(unsigned request, const void* dialog)
{
    return Keys().OnEditFindDlg(request, dialog);
}

int KxEditView::OnEditReplaceDlg(unsigned request, const void* dialog)
{
    return Keys().OnEditReplaceDlg(request, dialog);
}

int KxEditView::OnEditReplTabDlg(unsigned request, const void* dialog)
{
    // Sent to the find dialogs with its message number, while the other dialog requests here go
    // through the key handler.
    return KxEditFindDialogs::Request(*this, kxm::ReplTabDlgRequest, int(request), dialog);
}

int KxEditView::OnEndEditDialog(const void* dialog)
{
    return Keys().OnEndEditDialog(dialog);
}

int KxEditView::OnCharInsert(char32_t character, const void* dialog)
{
    return Keys().OnCharInsert(character, dialog);
}

// ---- update handlers ---------------------------------------------------------------------------------

void KxEditView::OnUpdateAlwaysUI(kxw::CmdUI* ui)
{
    ui->Enable(true);
}

void KxEditView::OnUpdateExistUI(kxw::CmdUI* ui)
{
    ui->Enable(HasText());
}

void KxEditView::OnUpdateSortUI(kxw::CmdUI* ui)
{
    // A single character leaves nothing to sort, so at least two are needed.
    ui->Enable(m_pBase && m_pBase->CharsInDoc() > 1);
}

void KxEditView::OnUpdateEolUI(kxw::CmdUI* ui)
{
    ui->Enable(HasText());
    ui->SetCheck(EditParam(3) ? 1 : 0);
}

void KxEditView::OnUpdateBinUI(kxw::CmdUI* ui)
{
    ui->SetCheck(EditParam(4) ? 1 : 0);
}

void KxEditView::OnUpdateMaxWidthUI(kxw::CmdUI* ui)
{
    ui->SetCheck(EditParam(41) ? 1 : 0);
}

void KxEditView::OnUpdateIndentUI(kxw::CmdUI* ui)
{
    ui->SetCheck(EditParam(10) ? 1 : 0);
}

void KxEditView::OnUpdateUnixUI(kxw::CmdUI* ui)
{
    // Filled with zeros, so without a text the first character is 0 and the check mark stays off.
    char16_t eol[4] = {};
    if (m_pBase) m_pBase->GetEOLText(eol, 0);
    // Looks at the first character of the line end: a lone line feed is 10, while a line end of
    // carriage return and line feed begins with 13.
    ui->SetCheck(eol[0] == 10 ? 1 : 0);
}

void KxEditView::OnUpdateTraceUI(kxw::CmdUI* ui)
{
    ui->SetCheck(m_pBase && m_pBase->GetTraceEdit() == 1 ? 1 : 0);
}

void KxEditView::OnUpdateUndoUI(kxw::CmdUI* ui)
{
    ui->Enable(m_pBase && m_pBase->CanUndo());
}

void KxEditView::OnUpdateRedoUI(kxw::CmdUI* ui)
{
    ui->Enable(m_pBase && m_pBase->CanRedo());
}

void KxEditView::OnUpdateFindUI(kxw::CmdUI* ui)
{
    ui->Enable(HasText());
    ui->SetCheck(IsFindDialogOpen());
}

void KxEditView::OnUpdateReplaceUI(kxw::CmdUI* ui)
{
    ui->Enable(HasText());
    ui->SetCheck(IsReplaceDialogOpen());
}

void KxEditView::OnUpdateReplTabUI(kxw::CmdUI* ui)
{
    ui->Enable(HasText());
    // Checked as long as the view holds a dialog in m_pExtraDlg.
    ui->SetCheck(m_pExtraDlg ? 1 : 0);
}

void KxEditView::OnUpdateCopyUI(kxw::CmdUI* ui)
{
    ui->Enable(CanCopy() != 0);
}

void KxEditView::OnUpdateCutUI(kxw::CmdUI* ui)
{
    ui->Enable(CanCut() != 0);
}

void KxEditView::OnUpdateCopy4XlsUI(kxw::CmdUI* ui)
{
    ui->Enable(CanCopy4Xls() != 0);
}

void KxEditView::OnUpdatePasteUI(kxw::CmdUI* ui)
{
    ui->Enable(CanPaste() != 0);
}

void KxEditView::OnUpdateCopyPlusUI(kxw::CmdUI* ui)
{
    // The argument separates copying (1) from cutting (0); the line variants below use it in the
    // same way.
    ui->Enable(Clipboard().CanCopyPlus(1) != 0);
}

void KxEditView::OnUpdateCutPlusUI(kxw::CmdUI* ui)
{
    ui->Enable(Clipboard().CanCopyPlus(0) != 0);
}

void KxEditView::OnUpdateLinCpyPlusUI(kxw::CmdUI* ui)
{
    ui->Enable(Clipboard().CanLineCopyPlus(1) != 0);
}

void KxEditView::OnUpdateLinCutPlusUI(kxw::CmdUI* ui)
{
    ui->Enable(Clipboard().CanLineCopyPlus(0) != 0);
}

void KxEditView::OnUpdateColumnUI(kxw::CmdUI* ui)
{
    // The four low bits of the selection flags drive this handler and those that follow: 2 and 8
    // for columns, 1 and 2 for FlyMark, 4 and 8 for FixMark. Flags of 8 thus enable the column and
    // FixMark commands but not FlyMark.
    ui->Enable((GetSelFlags() & (2 | 8)) != 0);
}

void KxEditView::OnUpdateColSumUI(kxw::CmdUI* ui)
{
    OnUpdateColumnUI(ui);
}

void KxEditView::OnUpdateFlyMarkUI(kxw::CmdUI* ui)
{
    ui->Enable((GetSelFlags() & (1 | 2)) != 0);
}

void KxEditView::OnUpdateFixMarkUI(kxw::CmdUI* ui)
{
    ui->Enable((GetSelFlags() & (4 | 8)) != 0);
}

void KxEditView::OnUpdateRemoveUI(kxw::CmdUI* ui)
{
    // 15 is 1 + 2 + 4 + 8, so any of the four selection bits is enough.
    ui->Enable((GetSelFlags() & 15) != 0);
}

void KxEditView::OnUpdateColMarkUI(kxw::CmdUI* ui)
{
    ui->Enable(HasText());
    ui->SetCheck(m_bColumnMode ? 1 : 0);
}

void KxEditView::OnUpdateRecallUI(kxw::CmdUI* ui)
{
    ui->Enable(m_PrevSelType > 0);
}

void KxEditView::OnUpdateLine2UI(kxw::CmdUI* ui)
{
    ui->Enable(HasText() && m_ChangeMode == 0);
}

void KxEditView::OnUpdateLineMarkUI(kxw::CmdUI* ui)
{
    OnUpdateLine2UI(ui);
}

void KxEditView::OnUpdateLineMarxUI(kxw::CmdUI* ui)
{
    // Stricter than OnUpdateMarkedLinUI, which needs line marks too but accepts any change mode.
    ui->Enable(HasText() && m_ChangeMode == 0 && LineMarkCount() > 0);
}

void KxEditView::OnUpdateMarkedLinUI(kxw::CmdUI* ui)
{
    ui->Enable(HasText() && LineMarkCount() > 0);
}

void KxEditView::OnUpdateBookmarkUI(kxw::CmdUI* ui)
{
    ui->Enable(m_pBase && m_pBase->Marks().BookMarkCount() > 0);
}

void KxEditView::OnUpdateTabStopsUI(kxw::CmdUI* ui)
{
    ui->Enable(m_TabStopCount > 0);
}

void KxEditView::OnUpdateBraceUI(kxw::CmdUI* ui)
{
    // Needed only for the call; the range found is not used, just whether there is a match for the
    // brace at the caret.
    int64 range[2] = {};
    ui->Enable(m_pBase && m_pBase->MatchBrace(m_Line, m_Col, range));
}

// ---- printing hooks ----------------------------------------------------------------------------------

void KxEditView::DoFilePrint(int n)
{
    KxEditPrintJob(*this).PrintDocument(KxEditPrintJob::kFromView, n);
}

void KxEditView::DoFilePrintPreview(int n)
{
    KxEditPrintJob job(*this);
    CPrintParams* params = job.PreparePreview(KxEditPrintJob::kFromView, n);
    // Without parameters no preview was prepared, so the method leaves before the frame is
    // switched and there is nothing to end.
    if (!params)
        return;
    Trace(QStringLiteral("EditView.OnPreparePrinting"));
    std::unique_ptr<KxEditPrintPreview> preview = KxEditPrintPreview::Create(job, params->m_nPages, this);
    auto* frame = m_pApp ? dynamic_cast<KxPersFrameBase*>(m_pApp->GetMainFrame()) : nullptr;
    if (frame)
        frame->SetToPreview(1);
    // A preview that could not be created counts as closed without printing, and the steps below
    // still run to restore the frame and end the job.
    const bool print = preview && preview->Run() == KxEditPrintPreview::kPrint;
    // The preview was created on the job, so it is released before the job ends.
    preview.reset();
    Trace(QStringLiteral("EditView.OnEndPrinting"));
    if (frame)
        frame->SetToPreview(0);
    // Printing from the preview keeps the previewed configuration prepared for the print command; a preview
    // closed without printing ends the job, so that the next job loads its own configuration.
    m_bFramePrinting = print ? 1 : 0;
    // Must follow the setting of m_bFramePrinting and come before DoFilePrint, which starts a job
    // object of its own.
    job.EndPrinting();
    if (print)
        DoFilePrint(-1);
}

// ---- macro interface ---------------------------------------------------------------------------------

std::unique_ptr<KxRecordEvent> KxEditView::AllocRecordEvent(int code)
{
    // The caller owns the event returned; it is not tied to this view.
    return KxRecordEvents::AllocRecordEvent(code);
}

std::unique_ptr<KxRecordEvent> KxEditView::ParseRecordEvent(const QString& line, int* errors, const QString& mainFile)
{
    return KxRecordEvents::ParseRecordEvent(line, errors, mainFile, KxFeedback::Default());
}

KxEditView::int64 KxEditView::GetExecuteCount(unsigned scope, int64* first, int64* last, int notify)
{
    // Gives the number of lines in the scope and writes its bounds to first and last.
    return GetLineRange(scope, first, last, notify);
}
