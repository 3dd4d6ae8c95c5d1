// KxEditCore: construction, the editor parameters it reads, the command-state queries, the tool check of
// a replay, the user tab stops, the closing of the tool dialogs, Clear, the caret shape, the screen copy,
// the font warning, enabling and the print-page extent.

#include "editor/ui/KxEditCore.h"
#include "editor/ui/KxEditFindDialogs.h"

#include "editor/KxEditBase.h"
#include "editor/KxBkColor.h"
#include "editor/KxSyntaxColor.h"
#include "editor/KxFindData.h"
#include "editor/KxFindInst.h"
#include "editor/ui/KxEditClipboard.h"
#include "editor/ui/KxEditKeys.h"
#include "editor/ui/KxEditMouse.h"
#include "editor/ui/KxEditPaste.h"
#include "editor/ui/KxEditPrintJob.h"
#include "editor/ui/KxEditStatus.h"
#include "framework/CPrintParams.h"
#include "framework/KxEditParams.h"
#include "framework/ui/KxQueryBox.h"
#include "framework/ui/KxWinApp.h"
#include "platform/KxBeep.h"
#include "print/ui/KxPrintDialog.h"
#include "platform/KxHandle.h"
#include "platform/KxPrinterService.h"
#include "platform/KxWnd.h"

#include <QApplication>
#include <algorithm>
#include <utility>

namespace KxEditCoreNames
{
const QString kModule = QStringLiteral("EditCore");
constexpr unsigned kQuestionPicture = 1075;
constexpr unsigned kFontPicture = 1070;
constexpr unsigned kFontHelp = 2600;
// These three measures are in points; the constructor turns them into pixels for the screen in
// use.
constexpr int kMarkBarPoints = 14;
constexpr int kLeftMarginPoints = 20;
constexpr int kRulerPoints = 17;
} // namespace KxEditCoreNames

// Reads fonts, colours and margins through EditParam, EditText and PointsToPixels, which ask
// m_pApp first; it is therefore set in the initialiser list. The timers get their intervals and
// handlers here but are not started.
KxEditCore::KxEditCore(KxWinApp* app, QWidget* parent) : QWidget(parent), m_pApp(app ? app : KxWinApp::Current())
{
    using namespace KxEditCoreNames;
    if (m_pApp && m_pApp->IsTraceOn()) m_pApp->Trace(QStringLiteral("EditCore.Constructor"));
    m_FontName = EditText(0);
    m_FontSize = static_cast<int>(EditParam(30));
    m_FontBold = static_cast<int>(EditParam(31));
    m_TopMargin = PointsToPixels(kRulerPoints, 2);
    m_MarkBarWidth = PointsToPixels(kMarkBarPoints, 1);
    m_LeftMargin = PointsToPixels(kLeftMarginPoints, 1);
    m_OnePoint = PointsToPixels(1, 1);
    m_ColorBkText = EditParam(17);
    m_ColorText = EditParam(18);
    m_ColorBkRuler = EditParam(19);
    m_ColorRuler = EditParam(20);
    m_ColorSpace = EditParam(21);
    m_ColorInvert = EditParam(23);
    m_ClientRect = QRect(0, 0, width(), height());
    setFocusPolicy(Qt::StrongFocus);
    // Qt does not clear the background before painting, so the paint code has to cover its whole
    // area itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_Hover);
    const int flash = QApplication::cursorFlashTime();
    // The flash time is a full on-and-off period and the timer switches at each half: 1000 ms
    // gives an interval of 500.
    m_CaretTimer.setInterval(flash > 0 ? flash / 2 : 0);
    QObject::connect(&m_CaretTimer, &QTimer::timeout, this, [this] { BlinkCaret(); });
    m_DragTimer.setInterval(100);
    QObject::connect(&m_DragTimer, &QTimer::timeout, this, [this] { OnTimer(kDragTimer); });
    m_DocChangeTimer.setInterval(5000);
    QObject::connect(&m_DocChangeTimer, &QTimer::timeout, this, [this] { OnTimer(kDocChangeTimer); });
    // The keys are there before the first key press: Qt would otherwise move the focus on a first Tab.
    Keys();
}

// std::exchange empties m_pToolDialog before the dialog is destroyed, so a call to
// NotifyToolDialog during its destruction finds no dialog to reach.
KxEditCore::~KxEditCore()
{
    KxEditFindDialogs::CloseAll(*this);
    // A tool window beside the editor must not outlive it.
    delete std::exchange(m_pToolDialog, nullptr);
}

void KxEditCore::UpdateViews(int64 /*line*/) {}

void KxEditCore::SetEditBase(KxEditBase* base)
{
    // Null takes the text away; the methods here that need it test for that. The destructor does
    // not delete the text.
    m_pBase = base;
    if (base) KxSyntaxColor::AttachBuffer(*base);
    if (base) KxBkColor::AttachBuffer(*base);
}

void KxEditCore::RecordEvent(KxRecordEvent* /*event*/, int /*flag*/) {}

// Without an application the window creates a parameter set of its own at the first access.
// EditParam, StoreEditParam and EditText follow the same rule, so a stored value is read back from
// where it was put.
unsigned KxEditCore::EditParam(unsigned n)
{
    if (m_pApp) return m_pApp->GetEditParam(n);
    if (!m_pOwnParams) m_pOwnParams = std::make_unique<KxEditParams>();
    return m_pOwnParams->GetEditParam(n);
}

void KxEditCore::StoreEditParam(unsigned n, unsigned value)
{
    if (m_pApp) {
        m_pApp->SetEditParam(n, value);
        return;
    }
    if (!m_pOwnParams) m_pOwnParams = std::make_unique<KxEditParams>();
    m_pOwnParams->SetEditParam(n, value);
}

QString KxEditCore::EditText(unsigned type)
{
    QString text;
    if (m_pApp) {
        m_pApp->GetEditParam(type, &text);
        return text;
    }
    if (!m_pOwnParams) m_pOwnParams = std::make_unique<KxEditParams>();
    m_pOwnParams->GetEditParam(type, &text);
    return text;
}

int KxEditCore::PointsToPixels(int points, unsigned which)
{
    // which is 1 for the horizontal and 2 for the vertical resolution. If the application is
    // absent or gives no usable value, the widget's own resolution is taken.
    int dpi = m_pApp ? m_pApp->GetScreenResolution(which) : 0;
    if (dpi <= 0) dpi = which == 2 ? logicalDpiY() : logicalDpiX();
    // 72 points make an inch and the 36 rounds to the nearest pixel: 14 points at 96 dpi are 18.67
    // and give 19. The product is formed in 64 bits so that it cannot overflow.
    return static_cast<int>((static_cast<int64>(points) * dpi + 36) / 72);
}

KxEditCore::int64 KxEditCore::VisibleLines() const
{
    // Counts whole lines under the ruler: 600 pixels at a line height of 16 give 37. The result is
    // at least 1, also while the line height is still 0 or the window is smaller than its margin,
    // so paging always moves.
    const int64 lines = m_LineHeight > 0 ? (ClientBottom() - m_TopMargin) / m_LineHeight : 1;
    return std::max<int64>(lines, 1);
}

KxEditCore::int64 KxEditCore::VisibleColumns() const
{
    const int64 columns = m_CharWidth > 0 ? (ClientRight() - m_LeftMargin) / m_CharWidth : 1;
    return std::max<int64>(columns, 1);
}

std::intptr_t KxEditCore::WindowLParam() const
{
    return kxw::Handle::FromWidgetOrAncestor(this).toLParam();
}

void KxEditCore::WarningBeep()
{
    kxw::Beep::Current().MessageBeep(kxw::MB_ICONWARNING);
}

void KxEditCore::NotifyToolDialog()
{
    if (m_pToolDialog) m_pToolDialog->SelectionChanged();
}

int KxEditCore::CanCopy()
{
    // Any of three things suffices: a selection, a marked line anywhere in the text, or the caret
    // in column 0, where Copy takes the caret line.
    if (m_bSelection && m_SelType > 0) return 1;
    if (m_pBase && m_pBase->Marks().GetLineMarkCount(0, -1, m_pBase->LinesInDoc()) > 0) return 1;
    return m_Col == 0 ? 1 : 0;
}

int KxEditCore::CanCut() const
{
    return m_bSelection && m_SelType > 0 ? 1 : 0;
}

int KxEditCore::CanCopy4Xls() const
{
    // Selection type 2 is the column block, the only kind that can be turned into spreadsheet
    // rows.
    return m_bSelection && m_SelType == 2 ? 1 : 0;
}

int KxEditCore::CheckSelection(unsigned flags)
{
    // Only a replay is checked, since a recorded step may meet a selection of another kind than
    // the one it was recorded with. Bits 1 and 2 name the wanted kind, 3 accepts either, and 16
    // asks for marked lines as well. Flags 18 thus fail on a stream selection even if lines are
    // marked; flags 8 ask for no kind and pass.
    if (!m_bReplaying || flags == 0) return 1;
    const unsigned shown = GetSelFlags(nullptr);
    if ((flags & 16) && !(shown & 16)) return 0;
    const unsigned wanted = flags & 3;
    const unsigned kind = shown & 3;
    if (wanted == 1 && kind != 1) return 0;
    if (wanted == 2 && kind != 2) return 0;
    if (wanted == 3 && kind == 0) return 0;
    return 1;
}

void KxEditCore::InvalidateTabStrip(int64 column, int width)
{
    // Converts the column to pixels relative to the scrolled text: margin 27, first column 10 and
    // character width 8 put column 15 at 67. Strips outside the window are not repainted.
    const int64 x = m_LeftMargin + (column - m_LeftCol) * m_CharWidth;
    if (x < 0 || x > ClientRight()) return;
    update(QRect(static_cast<int>(x), 0, width, ClientBottom()));
}

void KxEditCore::AddTabStop(int64 column)
{
    const auto used = m_TabStops.begin() + m_TabStopCount;
    // Only the first m_TabStopCount entries are in use; the rest of the array must not be
    // searched, as its zeros would look like a stop at column 0. The stops stand in the order they
    // were added, and a full table takes no more.
    if (std::find(m_TabStops.begin(), used, column) != used) return;
    if (m_TabStopCount < kMaxTabStops) {
        m_TabStops[static_cast<size_t>(m_TabStopCount++)] = column;
        m_ColTrace = column;
    }
    InvalidateTabStrip(column, PointsToPixels(2, 1));
}

KxEditCore::int64 KxEditCore::GetTabStopCount()
{
    return Status().GetTabStopCount();
}

KxEditCore::int64 KxEditCore::GetTabStop(int64 index, int sorted)
{
    return Status().GetTabStop(index, sorted);
}

KxEditCore::int64 KxEditCore::GetStatusInfo(int kind, QString& text)
{
    return Status().GetIndicatorText(kind, text);
}

int KxEditCore::OnFileImport()
{
    return Keys().OnFileImport();
}

int KxEditCore::OnFileExport()
{
    return Keys().OnFileExport();
}

void KxEditCore::ClearTabStops()
{
    if (m_TabStopCount == 0) return;
    m_TabStops.fill(0);
    m_TabStopCount = 0;
    update();
}

int KxEditCore::ClearTask()
{
    using namespace KxEditCoreNames;
    // The answer 1 means the way is free for a new task, either because no dialog is open or
    // because the user agreed to close them; 0 leaves everything open.
    if (!m_pFindDlg && !m_pReplaceDlg && !m_pExtraDlg && !m_pToolDialog) return 1;
    const QString question =
        QStringLiteral("Eine (andere) Aufgabe wurde noch nicht abgeschlossen. Soll diese beendet werden?|&Ja|&Nein");
    if (QueryBox(kModule, 0, kQuestionPicture, 0, question) != 1) return 0;
    // The find data of the application must forget the dialogs before they are deleted, or it
    // would keep pointers to destroyed objects. The cast gives null for a missing dialog, which is
    // then skipped.
    if (KxFindData* find = m_pApp ? m_pApp->GetFindData() : nullptr) {
        if (auto* inst = dynamic_cast<KxFindInst*>(m_pFindDlg)) find->RemoveFindInst(inst);
        if (auto* inst = dynamic_cast<KxFindInst*>(m_pReplaceDlg)) find->RemoveFindInst(inst);
    }
    delete m_pFindDlg;
    delete m_pReplaceDlg;
    delete m_pExtraDlg;
    delete m_pToolDialog;
    // Without this NotifyToolDialog would call a deleted dialog, and the next ClearTask would
    // delete it again.
    m_pFindDlg = nullptr;
    m_pReplaceDlg = nullptr;
    m_pExtraDlg = nullptr;
    m_pToolDialog = nullptr;
    update();
    return 1;
}

void KxEditCore::Clear()
{
    if (!NormalizeSel(m_SelLine1, m_SelCol1, m_SelLine2, m_SelCol2)) return;
    const int64 first = std::max(m_SelLine1, m_TopLine);
    const int64 last = std::min(m_SelLine2, m_TopLine + VisibleLines());
    if (first <= last) {
        const int64 top = m_TopMargin + (first - m_TopLine) * m_LineHeight;
        const int64 rows = (last - first + 1) * m_LineHeight;
        update(QRect(m_LeftMargin, static_cast<int>(top), ClientRight() - m_LeftMargin, static_cast<int>(rows)));
    }
    // The old selection has to be kept before ResetSel wipes it. The update above only queues the
    // repaint, so the lines are drawn after the reset, without the selection.
    m_PrevSel = {m_SelLine1, m_SelCol1, m_SelLine2, m_SelCol2};
    m_PrevSelType = m_SelType;
    ResetSel();
}

void KxEditCore::CreateCaret()
{
    HideCaret();
    // Parameter 12 chooses the insert or the overwrite caret, each with its own width and height.
    // A size of 0 stands for the full character cell.
    const bool insert = EditParam(12) != 0;
    const int width = static_cast<int>(EditParam(insert ? 14 : 16));
    const int height = static_cast<int>(EditParam(insert ? 13 : 15));
    m_CaretWidth = width > 0 ? width : m_CharWidth;
    m_CaretHeight = height > 0 ? height : m_CharHeight;
    // A read-only text gets a caret of no size, which shows nothing while the position is still
    // kept.
    if (m_pBase && m_pBase->GetReadOnly()) {
        m_CaretWidth = 0;
        m_CaretHeight = 0;
    }
    m_CaretHideCount = 1; // a new caret starts hidden
    ShowCaret();
    if (!m_pBase) return;
    // The position may come from an earlier, longer text. A line behind the end moves the caret to
    // the end of the last line; the return keeps the second check from moving it again.
    const int64 lastLine = m_pBase->LinesInDoc();
    if (m_Line > lastLine) {
        GotoLineCol(lastLine, m_pBase->LineLength(lastLine, 0), 1, 1);
        return;
    }
    if (m_Line < 0 || m_Col < 0 || m_Col > m_pBase->LineLength(m_Line, 0))
        GotoLineCol(std::max<int64>(m_Line, 0), m_Col, 1, 1);
}

void KxEditCore::CaptureScreen()
{
    // The widget draws itself into the picture, so other windows lying over the editor do not
    // appear in it.
    m_ScreenCapture = grab(QRect(0, 0, ClientRight(), ClientBottom()));
}

void KxEditCore::CommentFontType(unsigned flags)
{
    using namespace KxEditCoreNames;
    // With bits 1 and 2 both set there is nothing to warn of. Bit 1 alone brings the True-Type
    // message; without bit 1 the OEM message comes, whatever bit 2 says.
    if ((flags & 3) == 3) return;
    if (flags & 1) {
        QueryBox(kModule, kFontHelp, kFontPicture, 0,
                 QStringLiteral("Die von Ihnen gewählte Schrift ist keine True-Type-Schrift. Sie kann auf dem "
                                "Drucker (sehr viel) anders erscheinen"));
        return;
    }
    QueryBox(kModule, kFontHelp, kFontPicture, 0,
             QStringLiteral("Die von Ihnen gewählte OEM-Schrift entspricht dem Zeichensatz eines DOS-PCs. Bitte "
                            "editieren Sie keine Umlaute.\n\nTip: Verwenden Sie eine ANSI-Schrift und setzen Sie die "
                            "Option DOS-Text"));
}

int KxEditCore::EnableWindow(int enable)
{
    // Read before the change, because the result tells the former state: 1 if the window was
    // disabled, as with the Windows function of this name.
    const int wasDisabled = isEnabled() ? 0 : 1;
    m_bEnabled = enable ? 1 : 0;
    update();
    UpdateViews(0);
    setEnabled(enable != 0);
    return wasDisabled;
}

void KxEditCore::EndPrinting()
{
    // LayOutPrintPages refuses to work while this flag is set.
    m_bFramePrinting = 0;
}

void KxEditCore::CalcPrintPageExtent(int height, int* columns, int64* firstPage, int64* lastPage, int* firstLines,
                                     int* pageLines)
{
    int chars = 0, first = 0, following = 0;
    int64 pageFrom = 0, pageTo = 0;
    CPrintParams* params = m_pBase ? m_pBase->GetPrintParams() : nullptr;
    // The layout is worked out only when the lines per page are not known yet. If that fails, the
    // outputs that were asked for receive 0.
    if (params && (params->m_nLinesPerPage[1] > 0 || LayOutPrintPages())) {
        following = params->m_nLinesPerPage[1];
        // The first page can hold another number of lines than the following ones, unless both
        // have the same top.
        first = params->m_bEqualTop ? following : params->m_nLinesPerPage[0];
        if (params->m_nCharWidth2 > 0)
            chars = (params->m_nPageWidth - params->m_nLeftPx - params->m_nRightPx) / params->m_nCharWidth2;
        if (following > 0) {
            pageFrom = std::max<int64>(0, (m_TopLine - first) / following);
            pageTo = (m_TopLine + height / std::max(m_LineHeight, 1) - first) / following + pageFrom + 1;
        }
    }
    if (columns) *columns = chars;
    if (firstPage) *firstPage = pageFrom;
    if (lastPage) *lastPage = pageTo;
    if (firstLines) *firstLines = first;
    if (pageLines) *pageLines = following;
}

bool KxEditCore::LayOutPrintPages()
{
    // The job's configuration (editor parameter 39) measured on the application's printer, without the sheet shown.
    // One attempt per window: without a printer the pane stays silent instead of warning at every refresh.
    if (m_bFramePrinting || m_bPageLayoutTried) return false;
    // Set before the attempt, so that a failure counts too and is not repeated at the next
    // refresh.
    m_bPageLayoutTried = 1;
    kxw::DevNames names;
    kxw::DevMode mode;
    if (!kxw::PrinterService::GetDefaults(names, mode)) return false;
    KxEditPrintJob job(*this);
    CPrintParams* params = job.InitPrinting(-1);
    bool laidOut = false;
    if (params) {
        // The dialog object is used for its measuring only and goes out of scope without being
        // opened.
        KxPrintDialog layout(nullptr);
        laidOut = layout.SetParameters(params, this, KxPrintDialog::EditView, 0, 0) != 0;
    }
    // Called on both paths, also when InitPrinting gave no parameters. The test after it reads
    // params only if laidOut is true, which implies that they exist.
    job.EndPrinting();
    return laidOut && params->m_nLinesPerPage[1] > 0;
}
