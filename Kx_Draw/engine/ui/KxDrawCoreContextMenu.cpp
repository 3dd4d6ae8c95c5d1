// KxDrawCore: the right mouse button - zoom all with Alt, the click handed to a running task, else the context
// menu of the element under the click (or of the selection) and the command chosen in it; the links of a symbol,
// opened from the menu or listed in the viewer a double click on its hyperlink marker opens.

#include "engine/ui/KxDrawCore.h"

#include "app/KxCoreServices.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "engine/KxDrawContextMenu.h"
#include "engine/ui/KxViewHyperlinksDialog.h"
#include "files/KxFileAPI.h"
#include "framework/ui/KxDialogFeedback.h"
#include "objects/KxLayers.h"
#include "platform/KxBeep.h"
#include "platform/KxKeyState.h"
#include "platform/KxMenu.h"
#include "platform/KxMessages.h"
#include "sheet/KxDrawSheet.h"

namespace
{
/// Update hint of a redraw after the click activated an element: the contents.
constexpr std::intptr_t kContextMenuRedrawHint = 4;
/// The message of a link that is not opened (the base library's text 1290).
const QString kContextMenuLinkFailed = QStringLiteral("Der Link '%s' konnte nicht geöffnet werden.");
const QString kContextMenuModule = QStringLiteral("DrawCore");
constexpr unsigned kContextMenuRefusedPicture = 1050;
/// Flags of a right click handed to a task.
constexpr int kContextMenuTaskClick = 3;
} // namespace

void KxDrawCore::OnRButtonDown(unsigned, const QPoint& point)
{
    if (m_bDragging) return;
    if (kxw::KeyState::Instance().IsDown(kxm::VK_MENU)) {
        OnZoomAll();
        return;
    }
    if (!m_pSheet || m_xCmToPixelFact <= kNoFactor) return;
    double x = 0.0;
    double y = 0.0;
    ClientToPlan(point, &x, &y, 1);
    const double tolerance = GetPlanTolerance(point, 1);
    if (m_pTaskDialog) {
        m_pTaskDialog->CatchCoords(x, y, tolerance, kContextMenuTaskClick, nullptr, 0.0, nullptr);
        // A hidden task ends; a visible one keeps the window to itself.
        if (m_pTaskDialog && !m_pTaskDialog->IsTaskVisible())
            EndInputTask();
        else if (m_pTaskDialog)
            kxw::Beep::Current().MessageBeep(kxw::MB_ICONEXCLAMATION);
        return;
    }
    tagDRAWDESC* element = m_pSheet->GetFocusElement();
    if (m_pSheet->GetSelectedCount(nullptr, 0, 0) <= 0) {
        element = m_pSheet->ActivateItem(x, y, tolerance, 0, m_dFocusScaleX * m_xCmToPixelFact, 0);
        if (element) RefreshView(kContextMenuRedrawHint, 0, nullptr);
    }
    const unsigned chosen = TrackContextMenu(point, ContextMenuState(element));
    RunContextCommand(chosen, x, y);
}

KxDrawContextMenu::State KxDrawCore::ContextMenuState(tagDRAWDESC* element) const
{
    KxDrawContextMenu::State state;
    KxCoreServices& core = KxCoreServices::Get();
    state.elementType = element ? element->nType : 0;
    const char16_t* data =
        element && element->nType == kDrawSymbol ? KxDrawBase::GetPointersOfElement(element, nullptr) : nullptr;
    state.data = data ? QString::fromUtf16(data) : QString();
    state.selectedCount = m_pSheet->GetSelectedCount(nullptr, 0, 0);
    state.offerLinks = core.GetSetting(KxDrawContextMenu::kOfferLinksSetting) != 0;
    state.maxAttributes = core.GetSetting(KxDrawContextMenu::kMaxAttributesSetting);
    state.editRestricted = m_bEditRestricted != 0;
    return state;
}

unsigned KxDrawCore::TrackContextMenu(const QPoint& point, const KxDrawContextMenu::State& state)
{
    m_contextItems = KxDrawContextMenu::Build(state);
    kxw::Menu menu;
    menu.CreatePopupMenu();
    for (const KxDrawContextMenu::Item& item : m_contextItems) {
        if (item.id == 0)
            menu.AppendMenu(kxw::MF_SEPARATOR);
        else
            menu.AppendMenu(kxw::MF_STRING | (item.enabled ? 0u : kxw::MF_GRAYED), item.id, item.text);
    }
    const QPoint screen = ClientToScreen(point);
    const int chosen = menu.TrackPopupMenu(kxw::TPM_RIGHTBUTTON | kxw::TPM_RETURNCMD, screen.x(), screen.y(), this);
    return chosen > 0 ? unsigned(chosen) : 0;
}

void KxDrawCore::RunContextCommand(unsigned command, double x, double y)
{
    if (command == 0 || command == KxDrawContextMenu::kCancelId) return;
    if (command >= KxDrawContextMenu::kFirstLinkId) {
        for (const KxDrawContextMenu::Item& item : m_contextItems)
            if (item.id == command) OpenLink(item.text);
        return;
    }
    switch (command) {
    case 33068: NewSymbol(nullptr, x, y, 1); return;
    case 33070: NewText(nullptr, x, y, 1); return;
    case 33064: NewPolyline(nullptr, x, y, 1); return;
    case 33057: NewArea(nullptr, x, y, 1); return;
    case 33028: OnEditActiveElement(); return;
    case 33016: OnEditDelete(); return;
    default:
        // The other element commands run through the window's command route on the element clicked on, which
        // is the selection now.
        SendMessage(kxm::WM_COMMAND, kxw::WPARAM(command), 0);
        return;
    }
}

void KxDrawCore::OpenLink(const QString& link)
{
    KxDialogFeedback feedback;
    const QString resolved = KxDrawContextMenu::Resolve(link, GetLinkFolder());
    if (KxDrawContextMenu::IsRefused(resolved)) {
        feedback.Ask(kContextMenuModule, 0, kContextMenuRefusedPicture, 0, kContextMenuLinkFailed, resolved);
        return;
    }
    KxFileAPI::ExecuteHyperlink(resolved, 1, feedback);
}

void KxDrawCore::OnLButtonDblClk(unsigned, const QPoint& point)
{
    if (!HasFactor() || m_bZoomMode || m_pTaskDialog || !m_pSheet) return;
    double x = 0.0;
    double y = 0.0;
    ClientToPlan(point, &x, &y, 1);
    KxLayers* layers = KxCoreServices::Get().GetLayers();
    const tagDRAWDESC* marker = layers && layers->GetViewHyperlink()
                                    ? m_pSheet->GetHypSymbol(x, y, GetPlanTolerance(point, 1))
                                    : nullptr;
    if (marker) {
        // The symbol's name and code come before its links.
        KxViewHyperlinksDialog dialog(this, QString::fromUtf16(KxDrawDesc::TextAt(marker, KxDrawDesc::kSymbolSlots)),
                                      1);
        dialog.SetLinkFolder(GetLinkFolder());
        dialog.DoModal();
        return;
    }
    if (tagDRAWDESC* focus = m_pSheet->GetFocusElement()) EditElement(focus, x, y, 1);
}
