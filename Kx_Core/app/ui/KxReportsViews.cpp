// KxReports: the list and error windows beside the work, their bookmarks, the modal views of the
// temporary lists and of the error file, the report box; the computation reaches them through
// KxReportWindowLink (KxReportWindows).

#include "app/KxReports.h"

#include "app/KxCoreServices.h"
#include "app/KxReportTexts.h"
#include "app/KxTplData.h"
#include "app/ui/KxCoreApp.h"
#include "app/ui/KxReportBox.h"
#include "app/ui/KxReportView.h"
#include "editor/KxEditBase.h"
#include "editor/ui/KxEditCtrl.h"
#include "files/KxFile.h"
#include "files/KxFullName.h"
#include "framework/ui/KxQueryBox.h"
#include "utilities/KxServices.h"

namespace
{
constexpr int kTmpListsReportsViews = 8;
constexpr std::int64_t kLinesInSight = 10;
constexpr int kListThreshold = 4;
constexpr int kErrorThreshold = 2;
const QString kListWindow = QStringLiteral("LstWindow");
const QString kErrWindow = QStringLiteral("ErrWindow");

bool IsEmptyLine(const QString& line)
{
    return line.trimmed().isEmpty() && !line.contains(QChar(12));
}

/// The lines of the view; a text ending in a line end has no further line.
std::int64_t LineCount(const KxTextView* view)
{
    KxEditCtrl* edit = view->GetEditCtrl();
    const std::int64_t last = edit->GetLineCount();
    return edit->GetLineText(last, 0).isEmpty() ? last : last + 1;
}

void PutCaret(KxTextView* view, std::int64_t line)
{
    view->GetEditCtrl()->GotoLineCol(std::max<std::int64_t>(line, 0), 0);
}

void Restore(KxTextView* view)
{
    QWidget* window = view->GetWidget();
    window->showNormal();
    window->raise();
    window->activateWindow();
    view->GetEditCtrl()->setFocus();
}

void Redraw(KxTextView* view)
{
    view->GetEditCtrl()->update();
}
} // namespace

std::int64_t KxReports::SetBookMarks(KxEditCtrl* edit, int threshold)
{
    KxEditBase* base = edit->GetBase();
    base->Marks().RemoveBookMarks(0);
    std::int64_t last = 0;
    int empty = 0;
    bool armed = false;
    for (std::int64_t number = 0; number <= base->LinesInDoc(); ++number) {
        const QString line = edit->GetLineText(number, 0);
        if (IsEmptyLine(line)) {
            ++empty;
            continue;
        }
        if (line.contains(QChar(12))) {
            armed = true;
            empty = 0;
            continue;
        }
        if (armed || empty >= threshold) {
            edit->SetBookMark(number);
            last = number;
        }
        armed = false;
        empty = 0;
    }
    return last;
}

bool KxReports::IsBookMark(KxEditCtrl* edit, std::int64_t line)
{
    KxEditBase* base = edit->GetBase();
    return base->Marks().IsBookMarkInLine(line, base->LinesInDoc()) != 0;
}

KxTextView* KxReports::GetListWnd() const
{
    return m_pListWnd.get();
}

KxTextView* KxReports::GetErrWnd() const
{
    return m_pErrWnd.get();
}

kxw::Wnd* KxReports::MainWindow()
{
    KxCoreApp* app = KxCoreApp::GetCoreApp();
    return app ? app->GetMainWnd() : nullptr;
}

KxReports::ViewPtr KxReports::MakeView(unsigned titleId, const QString& path, const QString& name)
{
    ViewPtr view(new KxReportView(this, kxw::Format(kxreports::Text(titleId), path), MainWindow(), name));
    // The view is no producer's: it can be closed at once.
    view->EnableTopControls(1);
    return view;
}

void KxReports::LoadView(KxTextView* view, KxFile* file, const QString& path)
{
    // The file is closed for the moment, so that the view reads all that was written. A file still
    // empty has no byte-order mark to tell its encoding when it is opened again.
    const int encoding = file->GetEncoding();
    file->SetEOF();
    file->Close(1);
    view->LoadFile(path);
    file->Open(path, 5);
    if (file->GetSize() == 0) file->SetEncoding(encoding);
}

void KxReports::ShowListWindow()
{
    if (m_pTmpFile) {
        ShowTmpLists();
        return;
    }
    if (!OpenFiles()) return;
    m_bAutoShow = 0;
    if (!m_pListWnd) {
        m_pListWnd = MakeView(5260, m_listName, kListWindow);
        LoadView(m_pListWnd.get(), m_pListFile.get(), m_listName);
        SetBookMarks(m_pListWnd->GetEditCtrl(), kListThreshold);
    }
    Restore(m_pListWnd.get());
    PutCaret(m_pListWnd.get(), m_nBookMark);
}

void KxReports::ShowErrorWindow(int modal)
{
    if (!OpenFiles()) return;
    m_bErrAutoOpen = 0;
    if (m_pErrWnd) {
        Restore(m_pErrWnd.get());
        PutCaret(m_pErrWnd.get(), std::max<std::int64_t>(0, LineCount(m_pErrWnd.get()) - kLinesInSight));
        return;
    }
    if (modal) {
        ShowFileModal(m_pErrorFile.get(), m_errorName, 5261, -1);
        return;
    }
    m_pErrWnd = MakeView(5261, m_errorName, kErrWindow);
    LoadView(m_pErrWnd.get(), m_pErrorFile.get(), m_errorName);
    AddGatheredMessages(m_pErrWnd.get());
    const std::int64_t mark = SetBookMarks(m_pErrWnd->GetEditCtrl(), kErrorThreshold);
    Restore(m_pErrWnd.get());
    PutCaret(m_pErrWnd.get(), mark);
}

void KxReports::AddGatheredMessages(KxReportView* view) const
{
    // The file gets them when the sum report ends; until then the view shows them as the window does. The
    // report box of the ending sum report shows the file after they were written.
    if (m_nSumDepth <= 0) return;
    for (const SumEntry& entry : m_sum) {
        const QStringList lines = BlockLines(entry.firstMessage);
        for (qsizetype i = 0; i < lines.size(); ++i)
            view->CatchLine(lines[i], 0, i == 0 && entry.type != 0 ? 10 : 0);
    }
}

void KxReports::ShowErrTextModal()
{
    if (m_pErrWnd) CloseView(m_pErrWnd.get());
    if (!OpenFiles()) return;
    m_bErrAutoOpen = 0;
    ShowFileModal(m_pErrorFile.get(), m_errorName, 5261, kLinesInSight);
}

void KxReports::ShowFileModal(KxFile* file, const QString& path, unsigned titleId, std::int64_t linesBeforeEnd)
{
    ViewPtr view = MakeView(titleId, path, kErrWindow);
    LoadView(view.get(), file, path);
    AddGatheredMessages(view.get());
    const std::int64_t mark = SetBookMarks(view->GetEditCtrl(), kErrorThreshold);
    const std::int64_t line =
        linesBeforeEnd < 0 ? mark : std::max<std::int64_t>(0, LineCount(view.get()) - linesBeforeEnd);
    view->DoModal(line);
}

int KxReports::CloseViews()
{
    for (KxReportView* view : {m_pListWnd.get(), m_pErrWnd.get()}) {
        if (!view) continue;
        if (!view->SaveModified()) return 0;
        CloseView(view);
    }
    return 1;
}

int KxReports::CloseView(KxTextView* view)
{
    ViewPtr* slot = nullptr;
    if (view && view == m_pListWnd.get())
        slot = &m_pListWnd;
    else if (view && view == m_pErrWnd.get())
        slot = &m_pErrWnd;
    if (!slot) return 0;
    ViewPtr closing = std::move(*slot);
    closing->DestroyWindow();
    closing.reset();
    if (kxw::Wnd* main = MainWindow()) main->SetFocus();
    return 1;
}

void KxReports::WriteOnView(const QString& text, int mode)
{
    if (m_pTmpFile || !m_pListWnd) return;
    if (Setting(kLstPage) && mode >= 40) {
        m_pListWnd->CatchLine(QString(QChar(12)), 0, 2);
        mode %= 10;
    }
    m_pListWnd->CatchLine(text, 0, mode);
}

void KxReports::MarkListWindow()
{
    if (!m_pListWnd) return;
    KxEditCtrl* edit = m_pListWnd->GetEditCtrl();
    if (m_nBookMark > 0 && m_nBookMark <= edit->GetLineCount()) edit->SetBookMark(m_nBookMark);
    PutCaret(m_pListWnd.get(), m_nBookMark);
    Redraw(m_pListWnd.get());
}

void KxReports::RemarkListWindow()
{
    if (!m_pListWnd) return;
    SetBookMarks(m_pListWnd->GetEditCtrl(), kListThreshold);
    PutCaret(m_pListWnd.get(), m_nBookMark);
    Redraw(m_pListWnd.get());
}

std::int64_t KxReports::ListWindowLines() const
{
    return m_pListWnd ? LineCount(m_pListWnd.get()) : m_nListLines;
}

void KxReports::ShowTmpLists()
{
    const int active = m_nTmpList;
    const QString name = TmpName(active);
    if (GetListLines() <= 0) {
        QueryBox(kxreports::Module(), kxreports::kHelpId, 1055, 0, 5262u, KxFullName(name).GetName(48));
        return;
    }
    m_pTmpFile.reset();
    {
        ViewPtr view = MakeView(5260, name, kListWindow);
        for (int n = 1; n <= kTmpListsReportsViews; ++n)
            if (m_nTmpLines[n] > 0) view->LoadFile(TmpName(n), 1);
        SetBookMarks(view->GetEditCtrl(), kListThreshold);
        view->DoModal(0);
    }
    OpenTmpList(active, 1);
}

void KxReports::ShowErrBox(const QString& text)
{
    KxReportBox box(text, 1, MainWindow());
    if (box.DoModal() == 1) ShowErrorWindow(1);
}
