/*
 * Common base of the tool dialogs, which run either modeless for an editor window or in event mode
 * without one. A modeless dialog sends its requests with its message number through
 * KxEditFindDialogs to the owner, and reports mode 0 when its window is gone. The owner pointer is
 * null in event mode and after that report, so the methods that use it test it first.
 */
#include "editor/ui/KxEditFindWindow.h"

#include "editor/KxEditBase.h"
#include "editor/ui/KxEditCore.h"
#include "editor/ui/KxEditFindDialogs.h"
#include "framework/ui/KxCommandIcons.h"
#include "framework/ui/KxWinApp.h"
#include "platform/KxCtrl.h"

#include <QAbstractButton>

KxEditFindWindow::KxEditFindWindow(unsigned templateId, KxEditCore* owner, unsigned message, KxFeedback& feedback)
    : KxDialog(templateId, owner ? owner->m_pParentWnd : nullptr), m_feedback(feedback), m_pOwner(owner),
      m_Message(message)
{}

KxEditFindWindow::KxEditFindWindow(unsigned templateId, kxw::Wnd* parent, KxFeedback& feedback)
    : KxDialog(templateId, parent), m_feedback(feedback), m_bEventMode(true)
{
    SetHelpID(kEventHelpId);
}

KxEditFindWindow::~KxEditFindWindow() = default;

int KxEditFindWindow::GetEncoding() const
{
    // Without an owner or its buffer the encoding is taken as 1.
    return m_pOwner && m_pOwner->GetEditBase() ? m_pOwner->GetEditBase()->GetEncoding() : 1;
}

unsigned KxEditFindWindow::OwnerSelFlags() const
{
    return m_pOwner ? m_pOwner->GetSelFlags(nullptr) : 0u;
}

KxFindData* KxEditFindWindow::FindData() const
{
    KxWinApp* app = m_pOwner && m_pOwner->m_pApp ? m_pOwner->m_pApp : KxWinApp::Current();
    return app ? app->GetFindData() : nullptr;
}

void KxEditFindWindow::Request(int mode)
{
    if (m_pOwner) KxEditFindDialogs::Request(*m_pOwner, m_Message, mode, this);
}

void KxEditFindWindow::EnableItem(int id, bool enable)
{
    if (kxw::Wnd* item = GetDlgItem(id)) item->EnableWindow(enable);
}

void KxEditFindWindow::DecorateButtons(std::initializer_list<ButtonTip> buttons)
{
    // The tip window is created on the first call and used again by later ones.
    if (!m_Tips.GetSafeHwnd()) m_Tips.Create(this);
    for (const ButtonTip& button : buttons) {
        kxw::Wnd* item = GetDlgItem(button.id);
        if (!item) continue;
        m_Tips.AddWindowTool(item, button.tip);
        const QIcon icon = KxCommandIcons::Icon(unsigned(button.id));
        // An item that is no button still gets its tip, and a button without a command icon keeps
        // its look.
        if (auto* push = qobject_cast<QAbstractButton*>(item->GetWidget()); push && !icon.isNull()) push->setIcon(icon);
    }
}

void KxEditFindWindow::ShowPressed(int pressedId, std::initializer_list<int> buttonIds)
{
    for (const int id : buttonIds) {
        kxw::Wnd* item = GetDlgItem(id);
        auto* button = item ? qobject_cast<QAbstractButton*>(item->GetWidget()) : nullptr;
        if (!button) continue;
        button->setCheckable(true);
        button->setChecked(id == pressedId);
    }
}

void KxEditFindWindow::CheckSelectionOptions(std::initializer_list<int> areaIds, int linesId)
{
    // One of the four low bits is enough to keep the area boxes, bit 16 keeps the lines box. Flags
    // of 16 clear the area boxes only; without an owner the flags are 0 and both kinds are
    // cleared.
    const unsigned flags = OwnerSelFlags();
    if (!(flags & 15u))
        for (const int id : areaIds) SetCheckOf(id, 0);
    if (!(flags & 16u)) SetCheckOf(linesId, 0);
}

void KxEditFindWindow::UpdateSelectionBoxes(std::initializer_list<int> areaIds, int linesId)
{
    const unsigned flags = OwnerSelFlags();
    // Clears the checks before disabling, so that no disabled box stays checked.
    CheckSelectionOptions(areaIds, linesId);
    for (const int id : areaIds) EnableItem(id, (flags & 15u) != 0);
    EnableItem(linesId, (flags & 16u) != 0);
}

void KxEditFindWindow::PointTo(int buttonId)
{
    m_DefaultButton = buttonId;
    SetDefID(buttonId);
}

void KxEditFindWindow::CreateModeless()
{
    Create(m_pOwner ? m_pOwner->m_pParentWnd : nullptr);
}

void KxEditFindWindow::DestroyFromDestructor()
{
    // Has to be set before DestroyWindow, because PostNcDestroy would otherwise delete the object
    // a second time.
    m_bDeleting = true;
    if (GetWidget()) DestroyWindow();
}

bool KxEditFindWindow::OnCommand(kxw::WPARAM wParam, kxw::LPARAM lParam)
{
    // While a process runs, the close button cancels it here instead of reaching the normal
    // command handling. The low 16 bits of wParam hold the control's id.
    if (IsProcessRunning() && m_CloseButton != 0 && int(wParam & 0xFFFF) == m_CloseButton) {
        OnCancel();
        return true;
    }
    return KxDialog::OnCommand(wParam, lParam);
}

void KxEditFindWindow::PostNcDestroy()
{
    // The owner may forget this dialog while it handles the notice; it is then deleted here unless its owner
    // is deleting it.
    if (KxEditCore* owner = std::exchange(m_pOwner, nullptr)) KxEditFindDialogs::Request(*owner, m_Message, 0, this);
    // A dialog in event mode belongs to its caller. After the delete no member may be used, so
    // this stays the last statement.
    if (!m_bDeleting && !m_bEventMode) delete this;
}
