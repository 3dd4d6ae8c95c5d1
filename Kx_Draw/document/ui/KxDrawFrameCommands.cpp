// KxDrawFrame: the routing of the plan window's commands to the views that handle them.
//
// Each command of the table names the way it is carried out and the way its menu state is found. A command whose
// handler does not exist (the view's message map has no entry for it) is not carried out and shows disabled.
// Commands not in the table go to the active view, then the document, then the frame's own map.

#include "document/ui/KxDrawFrame.h"

#include "app/KxCoreServices.h"
#include "document/KxDrawDoc.h"
#include "document/ui/KxZoomBar.h"
#include "drawing/KxDrawDesc.h"
#include "drawing/KxPeephole.h"
#include "data/KxDrawData.h"
#include "engine/ui/KxRightView.h"
#include "engine/ui/KxSheetView.h"
#include "framework/ui/KxColorDlg.h"
#include "framework/ui/KxDialogFeedback.h"
#include "framework/ui/KxStatusBar.h"
#include "objects/KxDrawFont.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "platform/KxCmdUI.h"
#include "platform/KxMessages.h"
#include "sheet/KxDrawSheet.h"

#include <QAction>
#include <QToolBar>
#include <algorithm>
#include <array>

namespace
{
/// How the frame carries out a command.
enum class DrawFrameWay
{
    PlanActivated,  ///< activate the plan view, then its handler
    Plan,           ///< the plan view's handler without activating it
    PlanAfterPaste, ///< as PlanActivated, then the layer bar is refilled
    ActiveElement,  ///< the plan view's virtual edit operations, activated
    // Runs the plan view's OnEditProperties directly, without first asking the message map for a
    // handler.
    Properties,
    // Shared by two ids, 33016 and 33204, which both end in the plan view's OnEditDelete.
    Delete,
    Preview,     ///< the plan view's print preview
    Own,         ///< the frame's own logic
    Unavailable, ///< what the command needs is not there yet: it does nothing
};

/// How the frame finds a command's menu state.
enum class DrawFrameState
{
    Plan,      ///< the plan view's update handler
    Sheets,    ///< enabled when the document has a sheet
    None,      ///< no state of its own: enabled when the command has a handler
    Symbols,   ///< enabled when the current sheet holds symbols
    Texts,     ///< enabled when the current sheet holds texts
    Peepholes, ///< enabled when the current sheet has a focused peephole or lies in another sheet's peephole
    // Decided in RouteOwnUpdate, before the plan view is looked up, so these commands can get a
    // state even when no plan view exists.
    Own,
    Unavailable, ///< always disabled
};

// One row of the routing table. The way and the state are independent of each other: 33131 runs
// through the plan view's handler like its neighbours, but its menu state depends on the symbols
// of the current sheet.
struct DrawFrameRoute
{
    // The search key. The lookup stops at the first match, so a second row with the same id would
    // have no effect.
    uint id;
    DrawFrameWay way;
    DrawFrameState state;
};

// clang-format off
constexpr std::array kDrawFrameRoutes{
    // The plan view's general drawing handlers.
    DrawFrameRoute{33148, DrawFrameWay::PlanActivated, DrawFrameState::Plan},
    DrawFrameRoute{33150, DrawFrameWay::PlanActivated, DrawFrameState::Plan},
    DrawFrameRoute{33152, DrawFrameWay::PlanActivated, DrawFrameState::Plan},
    DrawFrameRoute{33156, DrawFrameWay::PlanActivated, DrawFrameState::Plan},
    DrawFrameRoute{33113, DrawFrameWay::PlanActivated, DrawFrameState::Plan},
    DrawFrameRoute{33104, DrawFrameWay::PlanActivated, DrawFrameState::Plan},
    DrawFrameRoute{33076, DrawFrameWay::PlanActivated, DrawFrameState::Plan},
    DrawFrameRoute{33116, DrawFrameWay::PlanActivated, DrawFrameState::Plan},
    DrawFrameRoute{33006, DrawFrameWay::PlanActivated, DrawFrameState::Plan},
    DrawFrameRoute{33118, DrawFrameWay::PlanActivated, DrawFrameState::Plan},
    DrawFrameRoute{33144, DrawFrameWay::PlanActivated, DrawFrameState::Plan},
    DrawFrameRoute{33098, DrawFrameWay::PlanActivated, DrawFrameState::Plan},
    DrawFrameRoute{33090, DrawFrameWay::PlanActivated, DrawFrameState::Plan},
    DrawFrameRoute{33012, DrawFrameWay::PlanActivated, DrawFrameState::Plan},
    DrawFrameRoute{33048, DrawFrameWay::PlanActivated, DrawFrameState::Plan},
    DrawFrameRoute{33124, DrawFrameWay::PlanActivated, DrawFrameState::Plan},
    DrawFrameRoute{33125, DrawFrameWay::PlanActivated, DrawFrameState::Plan},
    DrawFrameRoute{33024, DrawFrameWay::PlanActivated, DrawFrameState::Plan},
    DrawFrameRoute{33044, DrawFrameWay::PlanActivated, DrawFrameState::Plan},
    DrawFrameRoute{33050, DrawFrameWay::PlanActivated, DrawFrameState::Plan},
    DrawFrameRoute{33208, DrawFrameWay::PlanActivated, DrawFrameState::Plan},
    DrawFrameRoute{33010, DrawFrameWay::PlanActivated, DrawFrameState::Plan},
    DrawFrameRoute{33014, DrawFrameWay::PlanActivated, DrawFrameState::Plan},
    DrawFrameRoute{33078, DrawFrameWay::PlanAfterPaste, DrawFrameState::Plan},
    DrawFrameRoute{33055, DrawFrameWay::PlanActivated, DrawFrameState::Plan},
    DrawFrameRoute{33207, DrawFrameWay::PlanActivated, DrawFrameState::Plan},
    DrawFrameRoute{33037, DrawFrameWay::PlanActivated, DrawFrameState::Plan},
    DrawFrameRoute{33053, DrawFrameWay::PlanActivated, DrawFrameState::Plan},
    DrawFrameRoute{33038, DrawFrameWay::PlanActivated, DrawFrameState::Plan},
    DrawFrameRoute{33054, DrawFrameWay::PlanActivated, DrawFrameState::Plan},
    DrawFrameRoute{33206, DrawFrameWay::PlanActivated, DrawFrameState::Plan},
    DrawFrameRoute{33064, DrawFrameWay::PlanActivated, DrawFrameState::Sheets},
    DrawFrameRoute{33068, DrawFrameWay::PlanActivated, DrawFrameState::Sheets},
    DrawFrameRoute{33070, DrawFrameWay::PlanActivated, DrawFrameState::Sheets},
    DrawFrameRoute{33057, DrawFrameWay::PlanActivated, DrawFrameState::Sheets},
    DrawFrameRoute{33058, DrawFrameWay::PlanActivated, DrawFrameState::Sheets},
    DrawFrameRoute{33209, DrawFrameWay::PlanActivated, DrawFrameState::Sheets},
    DrawFrameRoute{33069, DrawFrameWay::PlanActivated, DrawFrameState::Sheets},
    DrawFrameRoute{33119, DrawFrameWay::PlanActivated, DrawFrameState::Sheets},
    DrawFrameRoute{33059, DrawFrameWay::PlanActivated, DrawFrameState::Sheets},
    DrawFrameRoute{33060, DrawFrameWay::PlanActivated, DrawFrameState::Sheets},
    DrawFrameRoute{33066, DrawFrameWay::PlanActivated, DrawFrameState::Plan},
    DrawFrameRoute{33067, DrawFrameWay::PlanActivated, DrawFrameState::Sheets},
    DrawFrameRoute{33046, DrawFrameWay::PlanActivated, DrawFrameState::Plan},
    DrawFrameRoute{33073, DrawFrameWay::PlanActivated, DrawFrameState::Plan},
    DrawFrameRoute{33071, DrawFrameWay::PlanActivated, DrawFrameState::Plan},
    DrawFrameRoute{33035, DrawFrameWay::PlanActivated, DrawFrameState::Plan},
    DrawFrameRoute{33146, DrawFrameWay::PlanActivated, DrawFrameState::Plan},
    DrawFrameRoute{33022, DrawFrameWay::Plan, DrawFrameState::Plan},
    DrawFrameRoute{33000, DrawFrameWay::Plan, DrawFrameState::Plan},
    DrawFrameRoute{33052, DrawFrameWay::PlanActivated, DrawFrameState::Plan},
    DrawFrameRoute{33088, DrawFrameWay::PlanActivated, DrawFrameState::Plan},
    DrawFrameRoute{33128, DrawFrameWay::PlanActivated, DrawFrameState::Plan},
    DrawFrameRoute{33192, DrawFrameWay::PlanActivated, DrawFrameState::Plan},
    DrawFrameRoute{33141, DrawFrameWay::PlanActivated, DrawFrameState::Plan},
    DrawFrameRoute{33032, DrawFrameWay::PlanActivated, DrawFrameState::None},
    DrawFrameRoute{57607, DrawFrameWay::PlanActivated, DrawFrameState::Sheets},
    DrawFrameRoute{57608, DrawFrameWay::PlanActivated, DrawFrameState::Sheets},
    // The plan view's drawing-view handlers.
    DrawFrameRoute{33134, DrawFrameWay::PlanActivated, DrawFrameState::Plan},
    DrawFrameRoute{33132, DrawFrameWay::PlanActivated, DrawFrameState::Plan},
    DrawFrameRoute{33137, DrawFrameWay::PlanActivated, DrawFrameState::Plan},
    DrawFrameRoute{33131, DrawFrameWay::PlanActivated, DrawFrameState::Symbols},
    DrawFrameRoute{33138, DrawFrameWay::PlanActivated, DrawFrameState::Plan},
    DrawFrameRoute{33136, DrawFrameWay::PlanActivated, DrawFrameState::Plan},
    DrawFrameRoute{33135, DrawFrameWay::PlanActivated, DrawFrameState::Texts},
    DrawFrameRoute{33176, DrawFrameWay::Plan, DrawFrameState::Plan},
    DrawFrameRoute{33190, DrawFrameWay::PlanActivated, DrawFrameState::Plan},
    DrawFrameRoute{33130, DrawFrameWay::PlanActivated, DrawFrameState::Plan},
    DrawFrameRoute{33205, DrawFrameWay::PlanActivated, DrawFrameState::Plan},
    DrawFrameRoute{33121, DrawFrameWay::PlanActivated, DrawFrameState::Plan},
    DrawFrameRoute{33115, DrawFrameWay::PlanActivated, DrawFrameState::Plan},
    DrawFrameRoute{33051, DrawFrameWay::PlanActivated, DrawFrameState::Plan},
    DrawFrameRoute{33015, DrawFrameWay::PlanActivated, DrawFrameState::Plan},
    DrawFrameRoute{33154, DrawFrameWay::PlanActivated, DrawFrameState::Plan},
    DrawFrameRoute{33056, DrawFrameWay::PlanActivated, DrawFrameState::Plan},
    DrawFrameRoute{33036, DrawFrameWay::PlanActivated, DrawFrameState::Plan},
    DrawFrameRoute{33126, DrawFrameWay::PlanActivated, DrawFrameState::Plan},
    DrawFrameRoute{33127, DrawFrameWay::PlanActivated, DrawFrameState::Plan},
    DrawFrameRoute{33009, DrawFrameWay::PlanActivated, DrawFrameState::Plan},
    DrawFrameRoute{33018, DrawFrameWay::PlanActivated, DrawFrameState::Sheets},
    DrawFrameRoute{33102, DrawFrameWay::PlanActivated, DrawFrameState::Plan},
    DrawFrameRoute{33042, DrawFrameWay::PlanActivated, DrawFrameState::Plan},
    DrawFrameRoute{33043, DrawFrameWay::PlanActivated, DrawFrameState::Plan},
    DrawFrameRoute{33189, DrawFrameWay::PlanActivated, DrawFrameState::Sheets},
    DrawFrameRoute{33188, DrawFrameWay::PlanActivated, DrawFrameState::Plan},
    DrawFrameRoute{33096, DrawFrameWay::PlanActivated, DrawFrameState::Plan},
    DrawFrameRoute{33133, DrawFrameWay::PlanActivated, DrawFrameState::Peepholes},
    DrawFrameRoute{33201, DrawFrameWay::Plan, DrawFrameState::Plan},
    DrawFrameRoute{33202, DrawFrameWay::Plan, DrawFrameState::Plan},
    DrawFrameRoute{57609, DrawFrameWay::Preview, DrawFrameState::Sheets},
    // The plan view's own handlers.
    DrawFrameRoute{33142, DrawFrameWay::PlanActivated, DrawFrameState::Plan},
    DrawFrameRoute{33100, DrawFrameWay::PlanActivated, DrawFrameState::Plan},
    DrawFrameRoute{33061, DrawFrameWay::PlanActivated, DrawFrameState::Plan},
    DrawFrameRoute{33092, DrawFrameWay::PlanActivated, DrawFrameState::Plan},
    DrawFrameRoute{33093, DrawFrameWay::PlanActivated, DrawFrameState::Plan},
    DrawFrameRoute{33089, DrawFrameWay::PlanActivated, DrawFrameState::Plan},
    DrawFrameRoute{33193, DrawFrameWay::PlanActivated, DrawFrameState::None},
    DrawFrameRoute{33084, DrawFrameWay::PlanActivated, DrawFrameState::Plan},
    DrawFrameRoute{33081, DrawFrameWay::PlanActivated, DrawFrameState::Plan},
    DrawFrameRoute{34443, DrawFrameWay::PlanActivated, DrawFrameState::Plan},
    DrawFrameRoute{33080, DrawFrameWay::PlanActivated, DrawFrameState::Plan},
    DrawFrameRoute{33085, DrawFrameWay::PlanActivated, DrawFrameState::Plan},
    DrawFrameRoute{33091, DrawFrameWay::PlanActivated, DrawFrameState::Plan},
    DrawFrameRoute{33082, DrawFrameWay::PlanActivated, DrawFrameState::Plan},
    DrawFrameRoute{33185, DrawFrameWay::PlanActivated, DrawFrameState::Sheets},
    DrawFrameRoute{33087, DrawFrameWay::Plan, DrawFrameState::None},
    // The plan view's virtual edit operations.
    DrawFrameRoute{33028, DrawFrameWay::ActiveElement, DrawFrameState::Plan},
    DrawFrameRoute{33094, DrawFrameWay::Properties, DrawFrameState::Plan},
    DrawFrameRoute{33016, DrawFrameWay::Delete, DrawFrameState::Plan},
    DrawFrameRoute{33204, DrawFrameWay::Delete, DrawFrameState::Plan},
    // The frame's own logic.
    DrawFrameRoute{33030, DrawFrameWay::Own, DrawFrameState::Own},
    DrawFrameRoute{33031, DrawFrameWay::Own, DrawFrameState::Own},
    DrawFrameRoute{33110, DrawFrameWay::Own, DrawFrameState::Own},
    DrawFrameRoute{34439, DrawFrameWay::Own, DrawFrameState::Own},
    DrawFrameRoute{33074, DrawFrameWay::Own, DrawFrameState::Own},
    DrawFrameRoute{33072, DrawFrameWay::Own, DrawFrameState::Own},
    DrawFrameRoute{33008, DrawFrameWay::Own, DrawFrameState::Own},
    DrawFrameRoute{33120, DrawFrameWay::Own, DrawFrameState::Own},
    DrawFrameRoute{33122, DrawFrameWay::Own, DrawFrameState::Own},
    DrawFrameRoute{33129, DrawFrameWay::Own, DrawFrameState::Own},
    DrawFrameRoute{KxDrawFrame::kLengthPane, DrawFrameWay::Own, DrawFrameState::Own},
    DrawFrameRoute{KxDrawFrame::kPositionPane, DrawFrameWay::Own, DrawFrameState::Own},
    DrawFrameRoute{KxDrawFrame::kScalePane, DrawFrameWay::Own, DrawFrameState::Own},
    // The profile commands (the profile under the cursor and the plan view's profile operations), the new drawing
    // layer, the layer properties, removing profile points and saving standard profiles need parts
    // that do not exist yet: they stay disabled.
    DrawFrameRoute{33162, DrawFrameWay::PlanActivated, DrawFrameState::Plan},
    DrawFrameRoute{33177, DrawFrameWay::PlanActivated, DrawFrameState::Plan},
    DrawFrameRoute{33196, DrawFrameWay::PlanActivated, DrawFrameState::Plan},
    DrawFrameRoute{33169, DrawFrameWay::PlanActivated, DrawFrameState::Plan},
    DrawFrameRoute{33168, DrawFrameWay::PlanActivated, DrawFrameState::Plan},
    DrawFrameRoute{33172, DrawFrameWay::PlanActivated, DrawFrameState::Plan},
    DrawFrameRoute{33173, DrawFrameWay::PlanActivated, DrawFrameState::Plan},
    DrawFrameRoute{33197, DrawFrameWay::PlanActivated, DrawFrameState::Plan},
    DrawFrameRoute{33191, DrawFrameWay::PlanActivated, DrawFrameState::Plan},
    DrawFrameRoute{33165, DrawFrameWay::PlanActivated, DrawFrameState::Plan},
    DrawFrameRoute{33198, DrawFrameWay::PlanActivated, DrawFrameState::Plan},
    DrawFrameRoute{33174, DrawFrameWay::PlanActivated, DrawFrameState::Plan},
    DrawFrameRoute{33167, DrawFrameWay::PlanActivated, DrawFrameState::Plan},
    DrawFrameRoute{33171, DrawFrameWay::PlanActivated, DrawFrameState::Plan},
    DrawFrameRoute{33194, DrawFrameWay::PlanActivated, DrawFrameState::Plan},
    DrawFrameRoute{33199, DrawFrameWay::PlanActivated, DrawFrameState::Plan},
    DrawFrameRoute{33200, DrawFrameWay::PlanActivated, DrawFrameState::Plan},
    DrawFrameRoute{33166, DrawFrameWay::PlanActivated, DrawFrameState::Plan},
    DrawFrameRoute{33175, DrawFrameWay::PlanActivated, DrawFrameState::Plan},
    DrawFrameRoute{33062, DrawFrameWay::Own, DrawFrameState::Own},
    DrawFrameRoute{33026, DrawFrameWay::Own, DrawFrameState::Own},
};
// clang-format on

const DrawFrameRoute* FindDrawFrameRoute(uint id)
{
    // A linear search, run for each command and each state query that reaches the frame. The
    // result points into the constant table, so it stays valid and nobody has to free it; null
    // means the id is not routed here.
    const auto found = std::find_if(kDrawFrameRoutes.begin(), kDrawFrameRoutes.end(),
                                    [id](const DrawFrameRoute& route) { return route.id == id; });
    return found == kDrawFrameRoutes.end() ? nullptr : &*found;
}

/// The tool bars' show-and-hide commands are their ids.
bool IsDrawFrameBarCommand(uint id)
{
    // The range holds ten ids; without 10006, which no bar carries, nine remain, matching
    // kToolBarCount. A bar added with an id outside this range would need a change here, or its
    // command would pass the frame's routing by.
    return id >= 10000 && id <= 10009 && id != 10006;
}

/// Whether the target has a command handler for the id (the plan view: its map or its sheet tasks).
bool DrawFrameHasHandler(kxw::CmdTarget* target, uint id)
{
    // Passing a handler info turns the call into a question: the target reports whether it has a
    // handler instead of running it. Without the probe the command would be carried out here. A
    // null target counts as having no handler.
    kxw::CmdHandlerInfo probe;
    return target && target->OnCmdMsg(id, kxw::CN_COMMAND, nullptr, &probe);
}

} // namespace

// ---- Routing ----------------------------------------------------------------------------------------------------

bool KxDrawFrame::OnCmdMsg(uint id, int code, kxw::CmdUI* ui, kxw::CmdHandlerInfo* info)
{
    // Only these two codes are looked up in the table. Any other notification with a routed id
    // takes the ordinary path through the active view, the document and the base class.
    const bool command = code == kxw::CN_COMMAND;
    const bool update = code == kxw::CN_UPDATE_COMMAND_UI;
    if ((command || update) && (FindDrawFrameRoute(id) || IsDrawFrameBarCommand(id))) {
        // A caller that only asks who handles the command gets the frame as the answer, for each
        // routed id and without a check that the plan view can carry it out. Whether the command
        // is available shows only in its update state.
        if (info) {
            info->target = this;
            return true;
        }
        // The result is final: when RouteCommand returns false, the command is not offered to the
        // active view or the document afterwards. An update query without a CmdUI object counts as
        // not handled, so RouteUpdate can use the pointer unchecked.
        return command ? RouteCommand(id) : ui && RouteUpdate(id, ui);
    }
    // Before the views exist GetActiveView gives null and the cast yields null too, so the search
    // simply goes on with the document.
    auto* view = dynamic_cast<kxw::CmdTarget*>(GetActiveView());
    if (view && view->OnCmdMsg(id, code, ui, info)) return true;
    if (m_pDoc && m_pDoc->OnCmdMsg(id, code, ui, info)) return true;
    return KxMDIChildWnd::OnCmdMsg(id, code, ui, info);
}

// Expects an id that OnCmdMsg has already recognised as a bar command or a table row: the route
// found below is used without a null check. A call from elsewhere must make the same test first.
bool KxDrawFrame::RouteCommand(uint id)
{
    if (IsDrawFrameBarCommand(id)) {
        KxToolBar* bar = FindToolBar(int(id));
        auto* widget = bar ? qobject_cast<QToolBar*>(bar->GetWidget()) : nullptr;
        // The command is a toggle: a visible bar is hidden and a hidden one shown. RouteUpdate
        // reads the same visibility for the check mark, so no separate flag has to be kept in
        // step.
        if (widget) widget->setVisible(!widget->isVisible());
        return widget != nullptr;
    }
    const DrawFrameRoute* route = FindDrawFrameRoute(id);
    KxRightView* plan = GetPlanView();
    // Handled before the plan view is tested, because several of these commands work without one;
    // the sheet properties, for instance, need only the sheet list.
    if (route->way == DrawFrameWay::Own) return RouteOwnCommand(id);
    if (!plan || route->way == DrawFrameWay::Unavailable) return false;
    switch (route->way) {
    case DrawFrameWay::Plan:
        // Needs no probe beforehand, as nothing is changed before the call: a missing handler just
        // makes it return false. The focus stays where it is.
        return plan->OnCmdMsg(id, kxw::CN_COMMAND, nullptr, nullptr);
    case DrawFrameWay::PlanActivated:
        // The probe comes before the activation so that a command nobody handles does not pull the
        // focus away from the sheet list or the overview.
        if (!DrawFrameHasHandler(plan, id)) return false;
        // Activated before the handler runs, so the handler already finds the plan view as the
        // active pane.
        ActivatePlanView();
        return plan->OnCmdMsg(id, kxw::CN_COMMAND, nullptr, nullptr);
    case DrawFrameWay::PlanAfterPaste:
        if (!DrawFrameHasHandler(plan, id)) return false;
        ActivatePlanView();
        plan->OnCmdMsg(id, kxw::CN_COMMAND, nullptr, nullptr);
        // A paste can bring layers that the layer box does not list yet. The -1 asks for a refill
        // without choosing an item. It runs whatever the handler returned.
        UpdateLayerBox(-1);
        return true;
    // This case and the three after it call a function of the plan view directly, so they skip the
    // handler probe and report success in each case. NeedsPlanViewHandler has to name the same
    // four ways; one left out there would be greyed whenever the view's map has no entry for its
    // id.
    case DrawFrameWay::ActiveElement:
        ActivatePlanView();
        plan->OnEditActiveElement();
        return true;
    case DrawFrameWay::Properties:
        ActivatePlanView();
        plan->OnEditProperties();
        return true;
    case DrawFrameWay::Delete:
        ActivatePlanView();
        plan->OnEditDelete();
        return true;
    case DrawFrameWay::Preview:
        ActivatePlanView();
        plan->OnFilePrintPreview();
        return true;
    // Both ways have already returned above the switch; they are listed so that it names every
    // enumerator.
    case DrawFrameWay::Own:
    case DrawFrameWay::Unavailable:
        break;
    }
    return false;
}

bool KxDrawFrame::NeedsPlanViewHandler(uint id)
{
    // Example: 33148 gives true, since it runs through the view's message map. 33094 gives false
    // although its state also comes from the plan view, because its way is Properties. An id
    // outside the table, such as a tool bar's, gives false as well.
    const DrawFrameRoute* route = FindDrawFrameRoute(id);
    if (!route || route->state == DrawFrameState::Own) return false;
    // These the frame runs through the plan view's own functions, which every plan view has.
    const bool virtualOperation = route->way == DrawFrameWay::ActiveElement || route->way == DrawFrameWay::Properties ||
                                  route->way == DrawFrameWay::Delete || route->way == DrawFrameWay::Preview;
    // True for the ways that go through the plan view's OnCmdMsg, where a missing map entry would
    // leave the command without effect.
    return !virtualOperation;
}

// Answers with true on every path except where RouteOwnUpdate decides, so a routed command does
// not get its state from another target. Like RouteCommand it relies on OnCmdMsg having recognised
// the id, and it also needs a non-null ui.
bool KxDrawFrame::RouteUpdate(uint id, kxw::CmdUI* ui)
{
    if (IsDrawFrameBarCommand(id)) {
        KxToolBar* bar = FindToolBar(int(id));
        auto* widget = bar ? qobject_cast<QToolBar*>(bar->GetWidget()) : nullptr;
        // A bar that was not created, or whose widget is not a QToolBar, shows greyed and
        // unchecked; RouteCommand refuses it under the same condition, so menu and action agree.
        ui->Enable(widget != nullptr);
        ui->SetCheck(widget && widget->isVisible() ? 1 : 0);
        return true;
    }
    const DrawFrameRoute* route = FindDrawFrameRoute(id);
    // Has to come before the plan view test below, which would otherwise grey the frame's own
    // commands whenever there is no plan view.
    if (route->state == DrawFrameState::Own) return RouteOwnUpdate(id, ui);
    KxRightView* plan = GetPlanView();
    if (route->state == DrawFrameState::Unavailable) plan = nullptr;
    // The gate for all states below: past this point the plan view exists and can carry the
    // command out. That is why the None state can enable without a further check.
    if (!plan || (NeedsPlanViewHandler(id) && !DrawFrameHasHandler(plan, id))) {
        ui->Enable(false);
        return true;
    }
    // Can be null, for example in a drawing without sheets; the symbol and text states then come
    // out disabled.
    KxDrawSheet* sheet = GetCurrentSheet();
    switch (route->state) {
    case DrawFrameState::Plan:
        // The view's update handler sets the state itself. When it has none for this id, the
        // command is enabled, because the gate above has already shown that it can be carried out.
        if (!plan->OnCmdMsg(id, kxw::CN_UPDATE_COMMAND_UI, ui, nullptr)) ui->Enable(true);
        break;
    case DrawFrameState::Sheets:
        ui->Enable(m_pDoc && m_pDoc->GetSheetCount() > 0);
        break;
    case DrawFrameState::None:
        ui->Enable(true);
        break;
    case DrawFrameState::Symbols:
        // Looks at what the sheet contains, not at what is selected: one symbol anywhere on the
        // current sheet enables 33131.
        ui->Enable(sheet && sheet->HasElementsOfType(kDrawSymbol));
        break;
    case DrawFrameState::Texts:
        ui->Enable(sheet && sheet->HasElementsOfType(kDrawText));
        break;
    case DrawFrameState::Peepholes:
        // The cheap question comes first. The scan over the peepholes of all other sheets runs
        // only when the plan view has no peephole to offer.
        ui->Enable(plan->GetPeephole(1) || IsCurrentSheetPeepedAt());
        break;
    case DrawFrameState::Own:
    case DrawFrameState::Unavailable:
        break;
    }
    return true;
}

// Searches the peepholes of the other sheets for one whose child sheet is the current one,
// compared by pointer. Example: sheet B has a peephole showing sheet A. With A current the result
// is true; with B current it is false unless a third sheet shows B. Only direct children are
// compared, so a chain of peepholes is not followed.
bool KxDrawFrame::IsCurrentSheetPeepedAt()
{
    KxDrawSheet* current = GetCurrentSheet();
    if (!current || !m_pDoc) return false;
    const int count = m_pDoc->GetSheetCount();
    for (int i = 0; i < count; ++i) {
        const KxDrawSheet* other = m_pDoc->GetSheet(i);
        // Skips empty slots and the current sheet itself, whose own peepholes say nothing about
        // who looks at it.
        if (!other || other == current) continue;
        for (std::int64_t p = 0; p < other->GetPeepholeCount(); ++p) {
            const KxPeephole* peephole = other->GetPeephole(p);
            if (peephole && peephole->GetChildSheet() == current) return true;
        }
    }
    return false;
}

// ---- Commands of the frame's own ----------------------------------------------------------------------------------

bool KxDrawFrame::RouteOwnCommand(uint id)
{
    // The result tells that the id belongs here, not that something happened: 33110 returns true
    // even when OnRename finds nothing to rename. The exception is 33031, which returns false
    // without a sheet list.
    switch (id) {
    case 33030:
        OnProperties();
        return true;
    case 33031:
        if (KxSheetView* list = GetSheetView()) list->EditSheetProperties();
        return GetSheetView() != nullptr;
    case 33110:
        OnRename();
        return true;
    case 34439:
        OnClearAllSelections();
        return true;
    case 33074:
        OnFixOverview();
        return true;
    case 33072:
        OnToggleLayer();
        return true;
    case 33008:
        OnLayerColor();
        return true;
    case 33062:
        OnNewDrawingLayer();
        return true;
    case 33026:
        OnLayerProperties();
        return true;
    case 33120:
        OnFonts();
        return true;
    case 33122:
    case 33129:
        OnDrawSettings(id);
        return true;
    // The three status panes end here. They are in the table only for their text, so as commands
    // they do nothing.
    default:
        return false;
    }
}

// Sets the menu states for the frame's own commands from the document and its data. The conditions
// mirror the early returns of the matching command methods, so a change to one side usually calls
// for a change to the other.
bool KxDrawFrame::RouteOwnUpdate(uint id, kxw::CmdUI* ui)
{
    // Null without a document; each case that uses it tests it first. The index -1 in the cases
    // below stands for the current layer item.
    KxDrawData* data = m_pDoc ? m_pDoc->GetData() : nullptr;
    switch (id) {
    case 33030:
    case 33110:
        // Enabled with any document, because what the command applies to depends on the active
        // pane and the selection, and is settled only when it runs.
        ui->Enable(m_pDoc != nullptr);
        return true;
    case 33031:
        ui->Enable(GetSheetView() && m_pDoc->GetSheetCount() > 0);
        return true;
    case 34439:
        ui->Enable(m_pDoc && m_pDoc->GetSelectedElementCount(0) > 0);
        return true;
    case 33074:
        ui->Enable(data != nullptr);
        // The check mark shows the frozen state, which OnFixOverview toggles.
        ui->SetCheck(data && data->IsOverviewFrozen() ? 1 : 0);
        return true;
    case 33072:
        ui->Enable(data && data->GetItemLayer(-1));
        return true;
    case 33062:
        ui->Enable(data != nullptr);
        return true;
    case 33026:
        ui->Enable(data && data->GetItemLayer(-1));
        return true;
    case 33120:
        // Depends on the core services and not on the drawing data, since the fonts come from
        // those services; OnFonts can run without data too.
        ui->Enable(KxCoreServices::IsInstalled());
        return true;
    case 33122:
    case 33129:
        ui->Enable(data != nullptr);
        return true;
    case 33008:
        ui->Enable(data && data->GetItemLayer(-1));
        // A side effect beyond the menu state: each update of this command also hands the current
        // item's colour to the layer bar. This keeps the bar's colour in step when the current
        // item or its colour changes elsewhere.
        if (KxZoomBar* bar = GetZoomBar(); bar && data) bar->OnColor(0, kxw::LPARAM(data->GetItemColor(-1)));
        return true;
    case kLengthPane:
        ui->Enable(true);
        // The panes are updated like commands: enabled, then filled by the plan view. Without a
        // plan view the text is not touched.
        if (KxRightView* plan = GetPlanView()) ui->SetText(plan->GetStatusText());
        return true;
    case kPositionPane:
        ui->Enable(true);
        if (KxRightView* plan = GetPlanView()) plan->OnUpdateCoordsPane(ui);
        return true;
    case kScalePane:
        ui->Enable(true);
        if (KxRightView* plan = GetPlanView()) plan->OnUpdateScalePane(ui);
        return true;
    default:
        // Catches a table row given the Own state without a case here: it shows disabled.
        ui->Enable(false);
        return true;
    }
}

// The active pane decides first. With elements selected on the sheet but the focus in the sheet
// list, the sheet's properties open, not those of the selection. The same happens when the plan
// view is active and nothing is selected.
void KxDrawFrame::OnProperties()
{
    KxRightView* plan = GetPlanView();
    KxDrawSheet* sheet = GetCurrentSheet();
    if (plan && GetActiveView() == plan && sheet && sheet->GetSelectedCount(nullptr, 0, 0) > 0) {
        ActivatePlanView();
        plan->OnEditProperties();
        return;
    }
    if (KxSheetView* list = GetSheetView()) list->EditSheetProperties();
}

// Acts on the active pane alone. With the plan view active and anything but exactly one symbol
// selected, nothing happens, and the same is true while the overview is active.
void KxDrawFrame::OnRename()
{
    KxRightView* plan = GetPlanView();
    KxDrawSheet* sheet = GetCurrentSheet();
    // Two counts are needed: one element in total, and one symbol among the selection. A symbol
    // and a text together give 2 and 1 and fail; a single text gives 1 and 0 and fails too.
    if (plan && GetActiveView() == plan && sheet && sheet->GetSelectedCount(nullptr, 0, 0) == 1 &&
        sheet->GetSelectedCount(kDrawSymbol) == 1) {
        // Sent straight to the plan view. Sent through the frame, the id would be routed back to
        // this method and never end.
        plan->OnCmdMsg(33110, kxw::CN_COMMAND, nullptr, nullptr);
        return;
    }
    KxSheetView* list = GetSheetView();
    if (list && GetActiveView() == list) list->RenameSheet();
}

// Goes through every sheet and not just the current one, since the menu state counts the selected
// elements over the document. The view is refreshed once, after the loop.
void KxDrawFrame::OnClearAllSelections()
{
    if (!m_pDoc) return;
    const int count = m_pDoc->GetSheetCount();
    for (int i = 0; i < count; ++i)
        if (KxDrawSheet* sheet = m_pDoc->GetSheet(i)) sheet->ClearSelection();
    ActivatePlanView();
    if (KxRightView* plan = GetPlanView()) plan->RefreshView(4, 1, nullptr);
}

void KxDrawFrame::OnFixOverview()
{
    KxDrawData* data = m_pDoc ? m_pDoc->GetData() : nullptr;
    if (!data) return;
    data->SetOverviewFrozen(!data->IsOverviewFrozen());
    // The flag is read again after the toggle, so this is true just when the overview has been
    // released. Fixing it needs no repaint, as the picture is meant to stay as it is.
    if (!data->IsOverviewFrozen() && GetPlanView()) GetPlanView()->RefreshView(2, 0, nullptr);
}

void KxDrawFrame::OnNewDrawingLayer()
{
    KxDrawData* data = m_pDoc ? m_pDoc->GetData() : nullptr;
    if (!data) return;
    KxRightView* plan = GetPlanView();
    // The peephole focus ends before the current sheet is fetched, so the selection test below
    // works on the sheet that is current afterwards.
    if (plan) plan->EndPeepholeFocus();
    KxDrawSheet* sheet = GetCurrentSheet();
    // A selection shown in the layer box keeps its layer current.
    const int makeCurrent = !sheet || sheet->GetSelectedCount(nullptr, 0, 0) == 0 || !sheet->IsConnectedSelLayer();
    // StartTask and CloseTask form a pair with the same id. The task is closed before the result
    // is looked at, so a cancelled dialog does not leave it open.
    data->StartTask(33062);
    KxDialogFeedback feedback;
    const int created = data->AddTempLayer(makeCurrent, data->GetItemLayer(-1), feedback);
    data->CloseTask(33062);
    if (!created) return;
    // The item index is read after the layer was added, because the new layer can shift the items
    // or become the current one itself.
    UpdateLayerBox(data->GetCurrentItem());
    if (plan) plan->RefreshView(4, 1, nullptr);
}

void KxDrawFrame::OnLayerProperties()
{
    KxDrawData* data = m_pDoc ? m_pDoc->GetData() : nullptr;
    if (!data) return;
    KxRightView* plan = GetPlanView();
    if (plan) plan->EndPeepholeFocus();
    KxLayer* layer = data->GetItemLayer(-1);
    // Get is called only once the services are known to be installed; otherwise the pointer stays
    // null and the method ends below without a dialog.
    KxLayers* layers = KxCoreServices::IsInstalled() ? KxCoreServices::Get().GetLayers() : nullptr;
    if (!layer || !layers) return;
    KxDialogFeedback feedback;
    // The drawing's layers are temporary ones: the dialog names that storage.
    if (!layers->EditLayer(layer, KxLayers::kTemporary, feedback)) return;
    // A priority or name changed may move the layer in the sorted items.
    data->SortItems(1);
    // The index must be read after the sort. One taken before it could name a different layer in
    // the new order, and the box would select the wrong item.
    UpdateLayerBox(data->GetCurrentItem());
    if (plan) plan->RefreshView(4, 1, nullptr);
}

// The fonts belong to the core services, so the drawing data is optional: without it the dialog
// still opens and only the task bracket is left out.
void KxDrawFrame::OnFonts()
{
    KxDrawData* data = m_pDoc ? m_pDoc->GetData() : nullptr;
    KxDrawFont* fonts = KxCoreServices::IsInstalled() ? KxCoreServices::Get().GetDrawFonts() : nullptr;
    if (!fonts) return;
    if (data) data->StartTask(33120);
    KxDialogFeedback feedback;
    const int changed = fonts->ShowFonts(0, feedback);
    if (data) data->CloseTask(33120);
    // Closing the dialog without a change leaves the focus and the view alone.
    if (!changed) return;
    ActivatePlanView();
    if (KxRightView* plan = GetPlanView()) plan->RefreshView(4, 1, nullptr);
}

// Serves two commands that differ only in the dialog. The id selects it and is also the id of the
// task, so both calls of the bracket must get the same value.
void KxDrawFrame::OnDrawSettings(uint id)
{
    KxDrawData* data = m_pDoc ? m_pDoc->GetData() : nullptr;
    if (!data) return;
    data->StartTask(id);
    KxDialogFeedback feedback;
    const int confirmed = id == 33129 ? data->EditSnapSettings(feedback) : data->EditViewSettings(feedback);
    data->CloseTask(id);
    // The document needs no check of its own here, since the data tested above came from it. The
    // task is already closed when the views redraw.
    if (confirmed) m_pDoc->UpdateAllViews(nullptr, KxDrawDoc::kHintRedraw);
}

void KxDrawFrame::OnToggleLayer()
{
    KxDrawData* data = m_pDoc ? m_pDoc->GetData() : nullptr;
    KxLayer* layer = data ? data->GetItemLayer(-1) : nullptr;
    if (!layer) return;
    ActivatePlanView();
    // Inverts the current state: a visible item gives 0 and is switched off, a hidden one gives 1.
    const int visible = data->GetItemVisible(-1) ? 0 : 1;
    data->SetItemVisible(visible, -1);
    KxDrawSheet* sheet = GetCurrentSheet();
    // Only when switching off is the current sheet told which layer has become invisible. The
    // index is the layer's place in the sheet's own layer list, not the item index used in the
    // drawing data.
    if (!visible && sheet && sheet->GetLayers()) sheet->SetInvisibleLayer(sheet->GetLayers()->GetLayerIndex(layer));
    if (KxRightView* plan = GetPlanView()) plan->RefreshView(4, 1, nullptr);
}

void KxDrawFrame::OnLayerColor()
{
    KxDrawData* data = m_pDoc ? m_pDoc->GetData() : nullptr;
    if (!data || !data->GetItemLayer(-1)) return;
    ActivatePlanView();
    // Filled with the present colour before the dialog gets its address, so the variable holds a
    // valid colour from the start. If the dialog is not confirmed, the method returns before
    // anything is stored.
    std::uint32_t colour = data->GetItemColor(-1);
    if (!KxColorDlg::QueryColor(&colour, 0, nullptr, this)) return;
    data->SetItemColor(colour, -1);
    // The new colour is kept for a hidden layer as well, but nothing of that layer is on the
    // screen, so the refresh can be skipped.
    if (!data->GetItemVisible(-1)) return;
    if (KxRightView* plan = GetPlanView()) plan->RefreshLayers(1);
}

// ---- Idle update ------------------------------------------------------------------------------------------------

void KxDrawFrame::OnIdleUpdateCmdUI()
{
    // The bars update their buttons and the status bar its panes themselves; the layer box follows the layers.
    if (!IsWindowVisible()) return;
    // The bar is missing when its creation failed or has not happened yet; the idle update then
    // does nothing.
    if (KxZoomBar* zoomBar = GetZoomBar()) zoomBar->UpdateLayerBox();
}
