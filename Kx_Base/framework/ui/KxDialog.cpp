#include "framework/ui/KxDialog.h"

#include "files/KxPersistence.h"
#include "framework/ui/KxControlOps.h"
#include "framework/ui/KxPropertyPage.h"
#include "framework/ui/KxQueryBox.h"
#include "framework/ui/KxWinApp.h"
#include "platform/KxBeep.h"
#include "platform/KxIds.h"
#include "platform/KxKeyState.h"
#include "platform/KxMessages.h"
#include "platform/KxScreenInfo.h"
#include "platform/KxStringTable.h"
#include "utilities/KxFrameworkText.h"

#include <QWidget>

using namespace kxw;

namespace
{
constexpr unsigned kPictureQuestion = 1075;
constexpr unsigned kPictureLightning = 1095;
constexpr int kScanPageUp = 0x49;
constexpr int kScanPageDown = 0x51;
constexpr std::uint32_t kWsExTransparent = 0x20;

QString DefaultProcessQuestion()
{
    return kxframework::Text(KxDialog::kProcessQuestionId, QStringLiteral("Soll der Prozess abgebrochen werden?|&Ja|&Nein"));
}

/// The main frame of the current application, or null.
Wnd* MainFrame(const KxWinApp* app)
{
    return app ? app->GetMainFrame(nullptr) : nullptr;
}

/// A key state read from the system counts as "down" when its high byte is set.
bool HighByteSet(short state)
{
    return (state & 0xFF00) != 0;
}

/// Moves the rectangle [left, right) × [top, bottom) inside the limits, one pixel inside the edge it
/// was pushed from; later moves win over earlier ones.
void PushInside(int& left, int& top, int& right, int& bottom, int limLeft, int limTop, int limRight, int limBottom)
{
    if (right > limRight)
    {
        const int dx = right - limRight + 1;
        left -= dx, right -= dx;
    }
    if (bottom > limBottom)
    {
        const int dy = bottom - limBottom + 1;
        top -= dy, bottom -= dy;
    }
    if (left < limLeft)
    {
        const int dx = limLeft - left + 1;
        left += dx, right += dx;
    }
    if (top < limTop)
    {
        const int dy = limTop - top + 1;
        top += dy, bottom += dy;
    }
}
} // namespace

// ---- construction ------------------------------------------------------------------------------------

KxDialog::KxDialog() : KxDialog(0u, nullptr)
{
}

KxDialog::KxDialog(unsigned id, Wnd* parent) : Dialog(id, parent), m_nHelpId(id), m_sizeBands(this)
{
    Construct();
}

KxDialog::KxDialog(const DialogTemplate& tpl, Wnd* parent) : Dialog(tpl, parent), m_nHelpId(tpl.id), m_sizeBands(this)
{
    Construct();
}

void KxDialog::Construct()
{
    m_pApp = KxWinApp::Current();
    m_pPersist = m_pApp ? m_pApp->GetPersist() : nullptr;
    m_strProcessQuestion = DefaultProcessQuestion();
}

KxDialog::~KxDialog()
{
    RemoveAllBands();
    if (m_pPersist)
        for (const QString& section : std::as_const(m_sections))
            m_pPersist->Release(section);
}

// ---- persistence -------------------------------------------------------------------------------------

int KxDialog::LoadINI(int scope, const QString& section)
{
    m_sections.append(section);
    if (m_sections.size() == 1)
    {
        LoadINI(QStringLiteral("XPOS"), &m_nXPos);
        LoadINI(QStringLiteral("YPOS"), &m_nYPos);
    }
    return m_pPersist ? m_pPersist->LoadINI(scope, section) : 0;
}

int KxDialog::SaveINI(int release)
{
    m_nXPos = 0;
    m_nYPos = 0;
    if (IsWindow())
    {
        QPoint topLeft = GetWindowRect().topLeft();
        if (Wnd* main = MainFrame(m_pApp))
            topLeft = main->ScreenToClient(topLeft);
        m_nXPos = topLeft.x();
        m_nYPos = topLeft.y();
    }
    if (m_sections.isEmpty() || !m_pPersist)
        return 0;
    int result = 0;
    for (const QString& section : std::as_const(m_sections))
        result = m_pPersist->SaveINI(section, release);
    if (release)
        m_sections.clear();
    return result;
}

// ---- initialisation ----------------------------------------------------------------------------------

bool KxDialog::OnInitDialog()
{
    if (!m_nMousePreset)
        m_nMousePlacement = m_pApp ? m_pApp->GetMouseOption() : 0;
    Dialog::OnInitDialog();
    if (m_sizeBands.Initialise())
    {
        m_nInitialised = 1;
        EnforceMinimumSize();
        ResizeBands();
    }
    if (m_nXPos != 0 || m_nYPos != 0)
        SetSize(-1, -1);
    m_nInitialised = 1;
    PostMessage(kxm::SetActive);
    return true;
}

void KxDialog::EnforceMinimumSize()
{
    // The dialog cannot be made smaller than its template while it has bands.
    if (QWidget* widget = GetWidget())
        widget->setMinimumSize(m_sizeBands.m_nInitialWidth, m_sizeBands.m_nInitialHeight);
}

LRESULT KxDialog::OnSetActive()
{
    const std::vector<Ctrl*> controls = GetControls();
    Ctrl* current = controls.empty() ? nullptr : GetNextDlgTabItem(controls.front());
    if (!current)
    {
        SetCursorPos(IDOK);
        return 0;
    }
    const Ctrl* firstVisited = current;
    while (!(current->GetDlgCode() & kxm::DLGC_DEFPUSHBUTTON && (current->GetStyle() & ws::BsTypeMask) == ws::BsDefPushButton))
    {
        Ctrl* next = GetNextDlgTabItem(current);
        if (!next)
            break;
        current = next;
        if (current == firstVisited)
            break;
    }
    SetCursorPos(current->GetDlgCtrlID());
    return 0;
}

void KxDialog::PresetMouse(int placement)
{
    m_nMousePlacement = placement;
    m_nMousePreset = 1;
}

// ---- process protocol --------------------------------------------------------------------------------

void KxDialog::StartProcess(unsigned questionId, int swapButtons)
{
    StartProcess(questionId ? StringTable::Load(questionId) : QString(), swapButtons);
}

void KxDialog::ForgetBreakKeys()
{
    KeyState& keys = KeyState::Instance();
    // A key still down here is taken as up as well: its release may never have reached the program (Escape
    // closing a box whose window went before the release came, the program left while the key was held), and
    // every process would then ask whether to stop. A key that is really held repeats and asks at once.
    for (const int key : {kxm::VK_PAUSE, kxm::VK_ESCAPE}) {
        keys.ForgetPress(key);
        keys.SetDown(key, false);
    }
}

void KxDialog::StartProcess(const QString& question, int swapButtons)
{
    ForgetBreakKeys();
    m_nProcessRunning = 1;
    m_nContinue = 1;
    m_nClosePending = 0;
    if (!question.isEmpty())
        m_strProcessQuestion = question;
    if (swapButtons)
        ShowButtons(0, 1);
}

void KxDialog::EndProcess(int swapButtons)
{
    m_nProcessRunning = 0;
    m_nContinue = 0;
    if (swapButtons)
        ShowButtons(1, 0);
    if (!m_nClosePending)
        return;
    // Cancel was chosen while the operation still ran: close now that it has come back, through the
    // queue, so that the operation's handler returns before the window goes.
    m_nClosePending = 0;
    PostMessage(kxm::WM_CLOSE);
}

void KxDialog::ShowButtons(int showOk, int showCancel)
{
    if (Ctrl* ok = GetDlgItem(IDOK))
        ok->ShowWindow(showOk ? kxm::SW_SHOW : kxm::SW_HIDE);
    if (Ctrl* cancel = GetDlgItem(IDCANCEL))
        cancel->ShowWindow(showCancel ? kxm::SW_SHOW : kxm::SW_HIDE);
}

int KxDialog::ShowProcess(const QString&)
{
    return ContinueProcess();
}

int KxDialog::ShowProcess(double)
{
    return ContinueProcess();
}

int KxDialog::ContinueProcess()
{
    App* app = App::Current();
    if (!app)
        return m_nContinue;
    app->PumpMessage();
    if (app->GetActiveWindow() != this)
        return m_nContinue;
    KeyState& keys = KeyState::Instance();
    const short pause = keys.GetAsyncKeyState(kxm::VK_PAUSE);
    const short escape = keys.GetAsyncKeyState(kxm::VK_ESCAPE);
    if (pause == 0 && escape == 0)
        return m_nContinue;
    if (m_pApp && IsKxWinApp() && m_pApp->GetTraceMode())
        m_pApp->Trace(QStringLiteral("Dialog.ContinueProcess: Key1=%d Key2=%d"), int(pause), int(escape));
    ConfirmAbort(0);
    return m_nContinue;
}

void KxDialog::ConfirmAbort(int serious)
{
    if (!m_nProcessRunning || !m_nContinue)
        return;
    App* app = App::Current();
    const Wnd* front = app ? app->GetForegroundWindow() : nullptr;
    if (front != this && (!front || front != app->GetMainWnd()))
        return;
    if (ConfirmQuestion(serious ? kPictureLightning : kPictureQuestion) == 1)
        m_nContinue = 0;
}

int KxDialog::ConfirmQuestion(unsigned picture)
{
    return int(QueryBox(QStringLiteral("Dialog"), m_nHelpId, picture, 0, m_strProcessQuestion));
}

void KxDialog::OnCancel()
{
    if (m_nContinue == 1)
    {
        if (ConfirmQuestion(kPictureQuestion) == 1)
            m_nContinue = 0;
        return;
    }
    if (m_nProcessRunning)
    {
        m_nClosePending = 1;
        return;
    }
    Dialog::OnCancel();
}

bool KxDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // While a process runs, the user's commands other than Cancel wait: the operation's handler is still
    // on the stack below this one.
    const bool userCommand = HiWord(wParam) <= 1;
    if (m_nProcessRunning && userCommand && int(LoWord(wParam)) != IDCANCEL)
        return true;
    return Dialog::OnCommand(wParam, lParam);
}

// ---- keyboard ----------------------------------------------------------------------------------------

bool KxDialog::PreTranslateMessage(Msg& msg)
{
    if (msg.message == kxm::WM_KEYDOWN && msg.wParam == WPARAM(kxm::VK_F1)) {
        // As the platform does: F1 becomes WM_HELP, which a derived dialog may answer in its own way.
        SendMessage(kxm::WM_HELP, 0, 0);
        return true;
    }
    const int scanCode = int((msg.lParam >> 16) & 0xFF);
    const bool pageKey = msg.wParam == kxm::VK_PRIOR || msg.wParam == kxm::VK_NEXT;
    if (!pageKey || (scanCode != kScanPageUp && scanCode != kScanPageDown))
        return Dialog::PreTranslateMessage(msg);
    if (msg.message == kxm::WM_KEYDOWN)
    {
        if (msg.wParam == kxm::VK_PRIOR)
            PrevDlgCtrl();
        else
            NextDlgCtrl();
    }
    return true;
}

void KxDialog::OnHelp()
{
    if (m_pApp)
        m_pApp->ShowHelp(this, m_nHelpId);
}

int KxDialog::OnHelpInfo()
{
    OnHelp();
    return 1;
}

int KxDialog::HasAccelerator(const AccelTable* table, const Msg* msg)
{
    if (!table || !msg || msg->message != kxm::WM_KEYDOWN)
        return 0;
    const KeyState& keys = KeyState::Instance();
    const bool control = HighByteSet(keys.GetKeyState(kxm::VK_LCONTROL));
    const bool alt = HighByteSet(keys.GetKeyState(kxm::VK_LMENU));
    const bool shift = HighByteSet(keys.GetKeyState(kxm::VK_SHIFT));
    for (const ACCEL& entry : table->Entries())
    {
        if (entry.key != msg->wParam)
            continue;
        if ((control && (entry.fVirt & FCONTROL)) || (alt && (entry.fVirt & FALT)) || (shift && (entry.fVirt & FSHIFT)))
            return 1;
    }
    return 0;
}

int KxDialog::IsThemed(int refresh)
{
    KxWinApp* app = KxWinApp::Current();
    return app ? app->IsThemed(refresh) : 0;
}

// ---- controls by id ----------------------------------------------------------------------------------

QString KxDialog::GetTextOf(int id) const
{
    return KxControlOps::GetTextOf(*this, id);
}

void KxDialog::SetTextOf(int id, const QString& text)
{
    KxControlOps::SetTextOf(*this, id, text);
}

void KxDialog::SetTextOf(int id, unsigned stringId)
{
    KxControlOps::SetTextOf(*this, id, stringId);
}

std::int64_t KxDialog::GetIntOf(int id) const
{
    return KxControlOps::GetIntOf(*this, id);
}

double KxDialog::GetDoubleOf(int id) const
{
    return KxControlOps::GetDoubleOf(*this, id);
}

int KxDialog::GetCheckOf(int id) const
{
    return KxControlOps::GetCheckOf(*this, id);
}

void KxDialog::SetCheckOf(int id, int state)
{
    KxControlOps::SetCheckOf(*this, id, state);
}

int KxDialog::GetRadioOf(int firstId) const
{
    return KxControlOps::GetRadioOf(*this, firstId);
}

int KxDialog::GetIndexOf(int id) const
{
    return KxControlOps::GetIndexOf(*this, id);
}

QRect KxDialog::GetRectOf(int id) const
{
    return KxControlOps::GetRectOf(*this, id);
}

void KxDialog::GotoDlgCtrl(int id, int placeMouse)
{
    if (Ctrl* ctrl = GetDlgItem(id))
        Dialog::GotoDlgCtrl(ctrl);
    if (placeMouse)
        SetCursorPos(id);
}

void KxDialog::SetCursorPos(int id)
{
    if (m_nMousePlacement)
        KxControlOps::PlacePointerOn(GetDlgItem(id));
}

int KxDialog::xPixel(int x) const
{
    return x * Units().MapX(200) / 200;
}

int KxDialog::yPixel(int y) const
{
    return y * Units().MapY(200) / 200;
}

int KxDialog::IsClearSubDialog(KxDialog* child)
{
    if (!child)
        return 1;
    Beep::Current().MessageBeep(MB_ICONWARNING);
    child->SetFocus();
    return 0;
}

// ---- position ----------------------------------------------------------------------------------------

void KxDialog::SetTopLeft(int x, int y, Wnd* relativeTo)
{
    QPoint point(x, y);
    if (relativeTo)
        point = relativeTo->ClientToScreen(point);
    if (Wnd* main = MainFrame(m_pApp))
        point = main->ScreenToClient(point);
    m_nYPos = point.y();
    m_nXPos = point.x() == 0 && point.y() == 0 ? 1 : point.x();
}

void KxDialog::SetSize(int cx, int cy)
{
    const QRect window = GetWindowRect();
    // The sizes are client sizes: the frame, known once the window is shown, is added here, so that a size kept
    // by GetDialogSizeForSave comes back the same and the dialog does not grow by its frame at each opening.
    const QSize frame = GetWidget() ? window.size() - GetWidget()->size() : QSize();
    if (cx >= 0)
        cx += frame.width();
    if (cy >= 0)
        cy += frame.height();
    QPoint topLeft{int(m_nXPos), int(m_nYPos)};
    if (Wnd* main = MainFrame(m_pApp))
        topLeft = main->ClientToScreen(topLeft);
    // The tab frame is added to a requested size only: a negative size keeps the window's own.
    if (HasTabMode() && cx >= 0)
        cx += 2 * m_nTabMargin;
    if (HasTabMode() && cy >= 0)
        cy += 2 * m_nTabMargin + PointsY(60);
    QRect rect(topLeft, QSize(cx < 0 ? window.width() : cx, cy < 0 ? window.height() : cy));
    // Without a stored position the window keeps its centre, where it was placed over its owner.
    if (m_nXPos == 0 && m_nYPos == 0)
        rect.moveCenter(window.center());
    ForceToScreen(rect);
    PlaceWindow(rect, true);
}

void KxDialog::PlaceWindow(const QRect& rect, bool repaint)
{
    // A dialog without a sizing border has a fixed size for the user only; code may still size it.
    QWidget* widget = GetWidget();
    if (widget && widget->minimumSize() == widget->maximumSize())
        widget->setFixedSize(rect.size() - (GetWindowRect().size() - widget->size()));
    MoveWindow(rect, repaint);
}

void KxDialog::ForceToScreen(QRect& rect)
{
    const ScreenInfo& screen = ScreenInfo::Current();
    const int vLeft = screen.GetSystemMetrics(SM_XVIRTUALSCREEN);
    const int vTop = screen.GetSystemMetrics(SM_YVIRTUALSCREEN);
    const int vRight = vLeft + screen.GetSystemMetrics(SM_CXVIRTUALSCREEN);
    const int vBottom = vTop + screen.GetSystemMetrics(SM_CYVIRTUALSCREEN);
    int left = rect.x(), top = rect.y();
    int right = left + rect.width(), bottom = top + rect.height();
    PushInside(left, top, right, bottom, vLeft, vTop, vRight, vBottom);
    rect.moveTo(left, top);

    const QRect work = screen.WorkArea();
    if (work.isEmpty())
        return;
    const int screenWidth = screen.GetSystemMetrics(SM_CXSCREEN);
    const int screenHeight = screen.GetSystemMetrics(SM_CYSCREEN);
    if (!(left > 0 && left < screenWidth && top > 0 && top < screenHeight))
        return;
    const int workRight = work.x() + work.width();
    const int workBottom = work.y() + work.height();
    PushInside(left, top, right, bottom, work.x() > 0 ? work.x() : vLeft, work.y() > 0 ? work.y() : vTop,
               workRight < screenWidth ? workRight : vRight, workBottom < screenHeight ? workBottom : vBottom);
    rect.moveTo(left, top);
}

// ---- bands and size ----------------------------------------------------------------------------------

void KxDialog::InitialiseBands()
{
    if (!m_sizeBands.Initialise())
        return;
    EnforceMinimumSize();
    ResizeBands();
}

void KxDialog::ResizeBands()
{
    const QRect area = HasTabMode() ? TabPageArea() : GetClientRect();
    m_sizeBands.ResizeBands(area.width(), area.height());
}

void KxDialog::OnSize(int, LPARAM)
{
    if (HasTabMode())
        LayoutTabMode();
    if (m_nInitialised)
        ResizeBands();
}

void KxDialog::OnKickIdle()
{
    UpdateDialogControls(this, false);
}

void KxDialog::OnSysColorChange()
{
    IsThemed(1);
}

int KxDialog::PointsY(int points) const
{
    const int dpi = m_pApp ? m_pApp->GetScreenResolution(2) : ScreenInfo::Current().LogicalDpiY();
    return MulDiv(points, dpi, 72);
}

int KxDialog::PointsX(int points) const
{
    const int dpi = m_pApp ? m_pApp->GetScreenResolution(1) : ScreenInfo::Current().LogicalDpiX();
    return MulDiv(points, dpi, 72);
}

// ---- tab mode ----------------------------------------------------------------------------------------

QRect KxDialog::TabPageArea() const
{
    const QRect client = GetClientRect();
    const int side = PointsY(6);
    return client.adjusted(side, PointsY(20), -side, -PointsY(60));
}

void KxDialog::LayoutTabMode()
{
    const QRect client = GetClientRect();
    const QRect tabRect(client.x() + m_nTabMargin, client.y() + m_nTabMargin, client.width() - 2 * m_nTabMargin,
                        client.height() - m_nTabMargin - PointsY(40));
    m_pTabCtrl->MoveWindow(tabRect, true);
    const QRect pageRect = tabRect.adjusted(0, PointsY(20), 0, 0);
    for (KxPropertyPage* page : m_pages)
        if (page->IsWindow())
            page->MoveWindow(pageRect, IsShown(page));
}

void KxDialog::EnableTabMode(const QString& title, int margin)
{
    if (HasTabMode() || !IsWindow())
        return;
    m_nTabMargin = PointsX(margin);
    const QRect window = GetWindowRect();
    auto tabs = std::make_unique<TabCtrl>();
    if (!tabs->CreateCtrl(ws::Child, ScreenToClient(window), this, kTabCtrlId))
        return;
    m_pTabCtrl = std::move(tabs);
    // The tab control lies beneath the dialog's own controls, which stay the first tab and take its clicks.
    if (QWidget* widget = m_pTabCtrl->GetWidget())
        widget->lower();
    PlaceWindow(QRect(window.x(), window.y(), window.width() + 2 * m_nTabMargin,
                      window.height() + PointsY(60) + 2 * m_nTabMargin),
                false);
    if (!IsWindowVisible())
    {
        // A window not shown yet gets its size event only when it shows: lay out now.
        LayoutTabMode();
        if (m_nInitialised)
            ResizeBands();
    }
    m_pTabCtrl->InsertItem(0, title);
    m_pTabCtrl->SetFont(GetFont());
    m_pTabCtrl->ShowWindow(kxm::SW_SHOW);
    m_nCurrentTab = 0;

    const QRect tabRect = ScreenToClient(m_pTabCtrl->GetWindowRect());
    const int tabBottom = tabRect.y() + tabRect.height();
    const int firstTabDown = PointsY(20) + m_nTabMargin;
    for (Wnd* child : GetChildren())
    {
        if (child == m_pTabCtrl.get())
            continue;
        const QRect rect = ScreenToClient(child->GetWindowRect());
        const int id = child->GetDlgCtrlID();
        int dy = firstTabDown;
        if (id == IDOK || id == IDCANCEL)
        {
            // Below the tab control; the band shift set further down puts the button there again.
            dy = tabBottom - rect.y() + PointsY(8);
            m_sizeBands.OffsetCtrl(child, 0, dy - firstTabDown);
        }
        else
            m_visibility[child->GetSafeHwnd()] = IsShown(child) ? 1 : 0;
        MakeTransparentIfButton(child);
        child->MoveWindow(rect.x() + m_nTabMargin, rect.y() + dy, rect.width(), rect.height(), false);
    }
    for (int band = 0; band < m_sizeBands.GetCount(); ++band)
        m_sizeBands.SetBandShift(band, m_nTabMargin, firstTabDown);
    Invalidate(true);
}

void KxDialog::AddTabPage(KxPropertyPage* page, const QString& title, int index)
{
    if (!HasTabMode() || !page || !page->Create(this))
        return;
    const int count = m_pTabCtrl->GetItemCount();
    if (index < 1 || index > count)
        index = count;
    m_pTabCtrl->InsertItem(index, title.isNull() ? page->GetWindowText() : title);
    m_pages.insert(m_pages.begin() + (index - 1), page);
    if (index != m_nCurrentTab)
        page->ShowWindow(kxm::SW_HIDE);
    const QRect tabRect = ScreenToClient(m_pTabCtrl->GetWindowRect());
    page->MoveWindow(tabRect.adjusted(0, PointsY(20), -PointsY(1), -PointsY(1)), true);
}

QSize KxDialog::GetDialogSizeForSave() const
{
    const QSize client = GetWidget() ? GetWidget()->size() : QSize();
    if (!HasTabMode())
        return client;
    return QSize(client.width() - 2 * m_nTabMargin, client.height() - 2 * m_nTabMargin - PointsY(60));
}

void KxDialog::OnTabChanged(NMHDR*, LRESULT* result)
{
    if (result)
        *result = 0;
    const int selected = m_pTabCtrl ? m_pTabCtrl->GetCurSel() : -1;
    if (selected < 0 || selected == m_nCurrentTab)
        return;
    LeaveTab(m_nCurrentTab);
    EnterTab(selected);
    m_nCurrentTab = selected;
}

KxPropertyPage* KxDialog::PageOfTab(int tab) const
{
    return tab >= 1 && tab <= int(m_pages.size()) ? m_pages[size_t(tab - 1)] : nullptr;
}

void KxDialog::LeaveTab(int tab)
{
    if (tab >= 1)
    {
        if (KxPropertyPage* page = PageOfTab(tab))
        {
            page->ShowWindow(kxm::SW_HIDE);
            page->EnableWindow(false);
            if (QWidget* widget = page->GetWidget())
                widget->lower();
        }
        return;
    }
    for (auto& [handle, visible] : m_visibility)
    {
        Wnd* ctrl = handle.get();
        if (!ctrl)
            continue;
        visible = IsShown(ctrl) ? 1 : 0;
        ctrl->ShowWindow(kxm::SW_HIDE);
    }
}

void KxDialog::EnterTab(int tab)
{
    if (tab >= 1)
    {
        if (KxPropertyPage* page = PageOfTab(tab))
        {
            page->ShowWindow(kxm::SW_SHOW);
            page->EnableWindow(true);
            page->SetFocus();
            if (QWidget* widget = page->GetWidget())
                widget->raise();
        }
        return;
    }
    for (const auto& [handle, visible] : m_visibility)
        if (Wnd* ctrl = handle.get(); ctrl && visible)
            ctrl->ShowWindow(kxm::SW_SHOW);
}

bool KxDialog::IsShown(const Wnd* window)
{
    const QWidget* widget = window->GetWidget();
    return widget && !widget->isHidden();
}

void KxDialog::MakeTransparentIfButton(Wnd* child)
{
    // Check boxes, radio buttons and group boxes let the tab control's background show through.
    auto* ctrl = dynamic_cast<Ctrl*>(child);
    if (!ctrl || !dynamic_cast<Button*>(ctrl) || !(ctrl->GetStyle() & 0x7))
        return;
    ctrl->SetExStyle(ctrl->GetExStyle() | kWsExTransparent);
    if (QWidget* widget = ctrl->GetWidget())
        widget->setAutoFillBackground(false);
}

KXW_MAP(KxDialog, Dialog)
    .on(kxm::WM_SIZE, &KxDialog::OnSize)
    .on(kxm::SetActive, &KxDialog::OnSetActive)
    .on(kxm::WM_KICKIDLE, &KxDialog::OnKickIdle)
    .on(kxm::WM_SYSCOLORCHANGE, &KxDialog::OnSysColorChange)
    .on(kxm::WM_HELP, &KxDialog::OnHelpInfo)
    .onCommand(ID_HELP, &KxDialog::OnHelp)
    .onCommand(ID_CONTEXT_HELP, &KxDialog::OnHelp)
    .onNotify(KxDialog::kTabCtrlId, kxm::TCN_SELCHANGE, &KxDialog::OnTabChanged);
