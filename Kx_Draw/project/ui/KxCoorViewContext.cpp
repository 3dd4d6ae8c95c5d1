// KxCoorView: the right button and the context menu with its commands and hyperlinks.

#include "project/ui/KxCoorView.h"

#include "app/KxCoreServices.h"
#include "coorbase/KxCoorBase.h"
#include "coorbase/KxCoorLine.h"
#include "platform/KxAccelTable.h"
#include "platform/KxKeyState.h"
#include "platform/KxMenu.h"
#include "platform/KxMessages.h"
#include "platform/KxMsg.h"
#include "platform/KxResourceRegistry.h"
#include "project/KxCoorContextMenu.h"
#include "project/KxCoorViewPick.h"
#include "project/ui/KxCoorTaskStarter.h"
#include "project/ui/KxDrawApp.h"
#include "api/ui/KxTaskDialog.h"
#include "utilities/KxFeedback.h"

#include <QKeyEvent>
#include <QWidget>

namespace
{
// Turns keys and the right button into commands of the view and carries out the command chosen
// from the context menu. A right click goes first to panning, the Alt zoom and an open task
// dialog; only a click none of them takes activates the item under the cursor and opens the menu.
// The menu is built from a state snapshot, each entry is enabled by a second check here, and the
// chosen id is dispatched with the same plan coordinates. A new menu command therefore needs a
// look at both HasMenuHandler and RunMenuCommand.
constexpr unsigned kCoorViewAccelTable = 11450;

/// The keys of project views.
kxw::AccelTable CoorViewAccelerators()
{
    using kxw::FCONTROL;
    using kxw::FSHIFT;
    using kxw::FVIRTKEY;
    // Entries match virtual key codes, not characters, so the letters below stand for keys
    // whatever their case. Shift is a separate flag, which lets Ctrl+Z and Ctrl+Shift+Z carry
    // different commands.
    constexpr quint8 ctrl = FVIRTKEY | FCONTROL;
    kxw::AccelTable table;
    table.Add(ctrl, 'E', 34079).Add(ctrl, 'I', 34037).Add(ctrl, 'L', 34027).Add(ctrl, 'R', 34076);
    table.Add(ctrl, 'Y', KxCoorContextMenu::kRedo).Add(ctrl | FSHIFT, 'Z', KxCoorContextMenu::kRedo);
    table.Add(ctrl, 'Z', KxCoorContextMenu::kUndo).Add(FVIRTKEY, kxm::VK_F2, KxCoorContextMenu::kRename);
    table.Add(FVIRTKEY, kxm::VK_F3, KxCoorContextMenu::kView).Add(FVIRTKEY, kxm::VK_F4, KxCoorContextMenu::kEdit);
    table.Add(FVIRTKEY, kxm::VK_DELETE, KxCoorContextMenu::kDelete);
    table.Add(FVIRTKEY, kxm::VK_ESCAPE, KxCoorContextMenu::kEscape);
    return table;
}
} // namespace

KXW_REGISTER_RESOURCES(KxCoorViewContext)
{
    // TranslateViewKey loads the table by this same number, so the two uses must stay equal.
    r.Add(QStringLiteral(KXW_MODULE_NAME), kxw::ResourceType::Accelerator, int(kCoorViewAccelTable),
          CoorViewAccelerators());
}

bool KxCoorView::TranslateViewKey(const QKeyEvent& event)
{
    // The view's own keys come first and win over an accelerator on the same key.
    if (RunViewKey(event)) return true;
    const kxw::AccelTable* table = kxw::AccelTable::Load(kCoorViewAccelTable);
    // Other events, such as a key release, stop here; otherwise one stroke could run its command
    // twice.
    if (!table || event.type() != QEvent::KeyPress) return false;
    kxw::Msg msg;
    msg.hwnd = GetSafeHwnd();
    msg.message = kxm::WM_KEYDOWN;
    msg.wParam = static_cast<kxw::WPARAM>(kxw::KeyState::VirtualKey(&event));
    kxw::Wnd* frame = GetParentFrame();
    // The command goes to the parent frame when there is one, and to the view itself otherwise.
    return table->TranslateAccelerator(frame ? frame : this, msg);
}

void KxCoorView::OnRButtonDown(unsigned, const QPoint& client)
{
    if (m_bPanning) return;
    if (kxw::KeyState::Instance().IsDown(kxm::VK_MENU)) {
        ZoomAll(0, 4);
        return;
    }
    double x = 0.0;
    double y = 0.0;
    // Without a scale x and y stay 0 and are no real position; atPlan carries this on so that
    // RunContextMenu does not pick an item there.
    const bool atPlan = HasScale();
    if (atPlan) ClientToUtm(client, &x, &y);
    const double tol = KxCoorViewPick::Tolerance(m_nHitTolerance, m_dPixelX);
    // An answer of 1 means the dialog has used the click, so neither the closing below nor the
    // menu may follow.
    if (m_pTaskDialog && m_pTaskDialog->CatchCoords(x, y, tol, 3) == 1) return;
    // A right click that a hidden dialog did not take closes it and does nothing more; the menu
    // needs another click.
    if (m_pTaskDialog && m_pTaskDialog->IsHidden()) {
        m_pTaskDialog->Close();
        return;
    }
    if (!ClearTask() || !m_pBase) return;
    RunContextMenu(client, x, y, tol, atPlan);
}

// Tells whether choosing the command could have an effect for this kind of active item. Commands
// not listed count as handled, which leaves their state to the menu builder alone.
int KxCoorView::HasMenuHandler(unsigned command, int kind) const
{
    const KxCoorTaskStarter* starter = KxCoorTaskStarter::Get();
    const bool pointOrLine = kind == KxCoorBase::kActivePoint || kind == KxCoorBase::kActiveLine;
    switch (command) {
    case KxCoorContextMenu::kNewPoint:
    case KxCoorContextMenu::kNewLine:
    case KxCoorContextMenu::kNewAxis:
    case KxCoorContextMenu::kDivideLine:
    case KxCoorContextMenu::kJoinLine:
        return starter && starter->Offers(command) ? 1 : 0;
    case KxCoorContextMenu::kEdit:
        if (!starter) return 0;
        // An axis can be edited only if the starter offers new axes: with an active axis and no
        // such offer the answer is 0, while a point or line needs just the starter.
        return pointOrLine || (kind == KxCoorBase::kActiveAxis && starter->Offers(KxCoorContextMenu::kNewAxis)) ? 1 : 0;
    case KxCoorContextMenu::kView:
    case KxCoorContextMenu::kRename:
    case KxCoorContextMenu::kDelete:
        return pointOrLine ? 1 : 0;
    case KxCoorContextMenu::kProfile:
        return CanShowProfile();
    default:
        return 1;
    }
}

void KxCoorView::RunContextMenu(const QPoint& client, double x, double y, double tol, bool atPlan)
{
    KxCoorContextMenu::State state;
    unsigned kind = 0;
    // The order matters: ActivateItem changes the active item that GetActiveItem then reports. If
    // nothing is hit, activeKind keeps its initial value.
    if (atPlan && ActivateItem(x, y, tol) >= 0 && m_pBase->GetActiveItem(&kind) >= 0) {
        UpdateActivated();
        state.activeKind = int(kind);
    }
    state.copyType = m_pBase->GetCopyType(0);
    state.duplicateType = CanDuplicate() ? state.activeKind : -1;
    state.canPaste = CanPaste();
    state.pointCount = m_pBase->GetPointCount();
    state.lineCount = m_pBase->GetLineCount(0);
    state.lineCanDraw = state.activeKind == KxCoorBase::kActiveLine ? CanShowProfile() : 0;
    KxCoreServices& services = KxCoreServices::Get();
    if (services.GetSetting(KxCoreServices::kListHyperlinks)) {
        const int parts = services.GetSetting(KxCoreServices::kMaxAtt);
        // The index is used only for an active point or line, a kind set above only after a valid
        // index was found.
        const std::int64_t index = m_pBase->GetActiveItem(&kind);
        if (state.activeKind == KxCoorBase::kActivePoint)
            state.links = KxCoorContextMenu::Hyperlinks(m_pBase->GetPointInfo(index), parts);
        else if (state.activeKind == KxCoorBase::kActiveLine)
            state.links = KxCoorContextMenu::Hyperlinks(m_pBase->GetLine(index)->GetCode()->attributes, parts);
    }
    kxw::Menu menu;
    menu.CreatePopupMenu();
    for (const KxCoorContextMenu::Item& item : KxCoorContextMenu::Build(state)) {
        if (item.id == 0) {
            menu.AppendMenu(kxw::MF_SEPARATOR);
            continue;
        }
        // Both sides must agree: an entry the builder enables is still greyed when the view has no
        // handler for it.
        const bool enabled = item.enabled && HasMenuHandler(item.id, state.activeKind);
        menu.AppendMenu(kxw::MF_STRING | (enabled ? kxw::MF_ENABLED : kxw::MF_GRAYED), item.id, item.text);
    }
    m_bMenuShown = 1;
    const QPoint screen = GetWidget() ? GetWidget()->mapToGlobal(client) : client;
    // TPM_RETURNCMD makes the call return the chosen id instead of sending a command message; 0
    // means the menu was dismissed.
    const int chosen = menu.TrackPopupMenu(kxw::TPM_RIGHTBUTTON | kxw::TPM_RETURNCMD, screen.x(), screen.y(), this);
    if (chosen > 0) RunMenuCommand(chosen, client, x, y, state.links);
}

void KxCoorView::RunMenuCommand(int command, const QPoint& client, double x, double y, const QStringList& links)
{
    KxCoorTaskStarter* starter = KxCoorTaskStarter::Get();
    KxFeedback& feedback = KxFeedback::Default();
    // Link ids count up from kFirstLink. With three links, kFirstLink + 2 gives 2 and opens the
    // last one; kFirstLink + 3 fails the range test and goes on to the switch, as do smaller ids
    // with their negative result.
    const int link = command - int(KxCoorContextMenu::kFirstLink);
    if (link >= 0 && link < links.size()) {
        OpenHyperlink(links[link], feedback);
        return;
    }
    switch (unsigned(command)) {
    case KxCoorContextMenu::kDelete:
        OnDelete(feedback);
        break;
    case KxCoorContextMenu::kDivideLine:
        // Without a starter the commands that depend on it do nothing.
        if (starter) starter->DivideLine(*this);
        break;
    case KxCoorContextMenu::kEdit:
        TryToEdit(x, y, 1);
        break;
    case KxCoorContextMenu::kJoinLine:
        if (starter) starter->JoinLine(*this);
        break;
    case KxCoorContextMenu::kNewLine:
        if (starter) starter->EditPolyline(*this, 1, x, y, 1);
        break;
    case KxCoorContextMenu::kReverseLine:
        ReverseActiveLine();
        break;
    case KxCoorContextMenu::kNewPoint: {
        const QPoint screen = GetWidget() ? GetWidget()->mapToGlobal(client) : client;
        // The starter gets the address of a local point, valid only during this call.
        if (starter) starter->EditPoint(*this, 1, x, y, 1, &screen);
        break;
    }
    case KxCoorContextMenu::kRedo:
        Redo();
        break;
    case KxCoorContextMenu::kRename:
        OnRename(feedback);
        break;
    case KxCoorContextMenu::kUndo:
        Undo();
        break;
    case KxCoorContextMenu::kView:
        ShowActiveInfo(client);
        break;
    case KxCoorContextMenu::kNewAxis:
        if (starter) starter->EditAxis(*this, 0);
        break;
    case KxCoorContextMenu::kProfile:
        ShowProfile();
        break;
    case KxCoorContextMenu::kCopy:
        OnCopy(0);
        break;
    case KxCoorContextMenu::kPaste:
        OnPaste(feedback);
        break;
    case KxCoorContextMenu::kDuplicate:
        OnDuplicate(GetWidget() ? GetWidget()->mapToGlobal(client) : client, feedback);
        break;
    default:
        break;
    }
}

void KxCoorView::ReverseActiveLine()
{
    // The task bar shows the reversal while it runs.
    KxDrawApp* app = KxDrawApp::GetDrawApp();
    if (app) app->StartTask(KxCoorContextMenu::kReverseLine);
    // Needs a base, which OnRButtonDown has checked before the menu opens. The view is refreshed
    // only if the line was reversed, but EndTask follows either way, so the task started above is
    // closed.
    if (m_pBase->ReverseLine(1)) RefreshView(4, 0, nullptr);
    if (app) app->EndTask(KxCoorContextMenu::kReverseLine);
}
