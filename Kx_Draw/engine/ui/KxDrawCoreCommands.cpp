// KxDrawCore: the commands of the drawing menu that act on the window's sheet without a task dialog - selecting,
// redrawing, undo and redo, the draw data's switches, taking the arcs out and the world files of selected images -
// with their update rules; the keys of the window's own table and those handed to the running task dialog.

#include "engine/ui/KxDrawCore.h"

#include "app/KxCoreServices.h"
#include "data/KxDrawData.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "engine/KxImageWorldFiles.h"
#include "framework/KxDocView.h"
#include "framework/ui/KxDialog.h"
#include "framework/ui/KxDialogFeedback.h"
#include "platform/KxAccelTable.h"
#include "platform/KxCmdTarget.h"
#include "platform/KxCmdUI.h"
#include "objects/KxLayers.h"
#include "platform/KxKeyState.h"
#include "platform/KxMessages.h"
#include "project/KxTaskTexts.h"
#include "sheet/KxDrawSheet.h"
#include "sheet/ui/KxGotoPointDialog.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QStringList>

namespace kxdrawcorecommands
{
/// Hint of RefreshView: the sheet's contents changed.
constexpr std::intptr_t kContentsHint = 4;
// Each of these numbers goes to both StartTask and CloseTask of its command, so the pair always
// names the same task.
constexpr unsigned kRemoveArcsCommand = 33105;
constexpr unsigned kExplodeCommand = 33208;
constexpr unsigned kGotoPointCommand = 33035;
constexpr unsigned kDeleteCommand = 33016;
const QString kModule = QStringLiteral("DrawCore");
constexpr unsigned kWorldFilesHelp = 12090;
// SaveWorldFiles fills the placeholders in order: the number of files to write, the number that
// exist, then five names. The number of %s must therefore match kNamedFiles. The button captions
// follow the text, separated by bars.
const QString kWorldFilesExist = QStringLiteral(
    "Von den %Id World-Dateien, die Sie erstellen wollen, existieren bereits %Id. Die ersten "
    "sind:\n\n%s\n\n%s\n\n%s\n\n%s\n\n%s\n\n Möglicherweise werden die ursprünglichen Parameter "
    "überschrieben.\n\nWollen Sie wirklich fortfahren?|&Sicher|&Nein");
const QString kWorldFilesWritten = QStringLiteral("Es konnten %Id World-Dateien erfolgreich erstellt werden.");
/// The last keyboard message the window's table translates.
constexpr unsigned kLastKeyMessage = 0x0109;
/// Existing files named in the question.
constexpr int kNamedFiles = 5;
} // namespace kxdrawcorecommands

void KxDrawCore::OnSelectAll()
{
    // The sheet's result decides whether the views are refreshed, so a call that reports no change
    // costs no redraw. The two handlers below work the same way.
    if (m_pSheet && m_pSheet->SelectAll()) RefreshView(kxdrawcorecommands::kContentsHint, 0, nullptr);
}

void KxDrawCore::OnSelectNone()
{
    if (m_pSheet && m_pSheet->ClearSelection()) RefreshView(kxdrawcorecommands::kContentsHint, 0, nullptr);
}

void KxDrawCore::OnSelectInvert()
{
    if (m_pSheet && m_pSheet->InvertSelection()) RefreshView(kxdrawcorecommands::kContentsHint, 0, nullptr);
}

void KxDrawCore::OnRedraw()
{
    // This refresh does not depend on a sheet or on any change. The focus is then set to this
    // window, but only while the window exists.
    RefreshView(kxdrawcorecommands::kContentsHint, 1, nullptr);
    if (IsWindow()) SetFocus();
}

void KxDrawCore::OnEditUndo()
{
    KxDialogFeedback feedback;
    // The order matters: without a sheet the task dialog is not asked to close, and if the dialog
    // cannot be closed, nothing is undone.
    if (!m_pSheet || !CloseTaskDialog(feedback)) return;
    double x = 0.0;
    double y = 0.0;
    // Only the result 1 makes x and y a place to go to. With any other result the view stays where
    // it is, but the refresh below still runs.
    if (m_pSheet->EditUndo(&x, &y) == 1) GotoPlanPoint(x, y, 0);
    RefreshView(kxdrawcorecommands::kContentsHint, 1, nullptr);
}

void KxDrawCore::OnEditRedo()
{
    KxDialogFeedback feedback;
    if (!m_pSheet || !CloseTaskDialog(feedback)) return;
    double x = 0.0;
    double y = 0.0;
    if (m_pSheet->EditRedo(&x, &y) == 1) GotoPlanPoint(x, y, 0);
    RefreshView(kxdrawcorecommands::kContentsHint, 1, nullptr);
}

void KxDrawCore::OnToggleSnap()
{
    // The lock is tested here as well as in the update rule, so a command that arrives while the
    // mode is locked changes nothing. Any nonzero mode switches to 0, and 0 switches to 1.
    if (m_pDrawData && !m_pDrawData->IsSnapLocked()) m_pDrawData->SetSnapMode(m_pDrawData->GetSnapMode() ? 0 : 1);
}

void KxDrawCore::OnToggleObjectSelect()
{
    if (m_pDrawData && !m_pDrawData->IsObjectChoiceLocked())
        m_pDrawData->SetObjectChoice(m_pDrawData->GetObjectChoice() ? 0 : 1);
}

void KxDrawCore::OnTogglePlanCoords()
{
    if (m_pDrawData) m_pDrawData->SetPlanCoor(m_pDrawData->GetPlanCoor() ? 0 : 1);
}

void KxDrawCore::OnToggleDeselect()
{
    // Mode 1 adds to the selection and mode 0 takes away from it. The menu item is checked for 0,
    // the reverse of the other switches here.
    if (m_pDrawData) m_pDrawData->SetSelectMode(m_pDrawData->GetSelectMode() ? 0 : 1);
}

void KxDrawCore::OnLockAll()
{
    // The lock belongs to the layers of the core services, not to this window or its draw data.
    // Without layers the command does nothing, and its update rule disables it.
    if (KxLayers* layers = KxCoreServices::Get().GetLayers()) layers->SetGlobalLock(layers->IsGlobalLocked() ? 0 : 1);
}

void KxDrawCore::OnUpdateLockAll(kxw::CmdUI* ui)
{
    const KxLayers* layers = KxCoreServices::Get().GetLayers();
    ui->Enable(layers != nullptr);
    ui->SetCheck(layers && layers->IsGlobalLocked() ? 1 : 0);
}

void KxDrawCore::OnToggleDragScroll()
{
    // This switch is a member of the window itself, so it works without a sheet or draw data and
    // has no enabling condition.
    m_bDragScroll = m_bDragScroll ? 0 : 1;
}

void KxDrawCore::OnUpdateDragScroll(kxw::CmdUI* ui)
{
    ui->SetCheck(m_bDragScroll ? 1 : 0);
}

void KxDrawCore::OnEditDelete()
{
    if (!m_pSheet) return;
    KxDialogFeedback feedback;
    // The draw data is optional: without it the deletion still runs, just not framed as a task.
    // CloseTask follows whether or not anything was deleted, and only then are the views
    // refreshed.
    if (m_pDrawData) m_pDrawData->StartTask(kxdrawcorecommands::kDeleteCommand);
    const int deleted = m_pSheet->DeleteSelected(feedback);
    if (m_pDrawData) m_pDrawData->CloseTask(kxdrawcorecommands::kDeleteCommand);
    if (deleted) RefreshView(kxdrawcorecommands::kContentsHint, 1, nullptr);
}

void KxDrawCore::OnRemoveArcs()
{
    if (!m_pSheet) return;
    KxDialogFeedback feedback;
    if (m_pDrawData) m_pDrawData->StartTask(kxdrawcorecommands::kRemoveArcsCommand);
    m_pSheet->RemoveArcs(1, feedback);
    if (m_pDrawData) m_pDrawData->CloseTask(kxdrawcorecommands::kRemoveArcsCommand);
    RefreshView(kxdrawcorecommands::kContentsHint, 0, nullptr);
}

void KxDrawCore::OnNotBuilt(uint command)
{
    QString part;
    // Every command number without its own case gets the clipboard text, so a further command
    // routed here needs its own case to be named correctly.
    switch (command) {
    case 33050: part = QStringLiteral("das Umkehren von Linien"); break;
    case 33071: part = QStringLiteral("die World-Datei eines Kartendienst-Bilds"); break;
    default: part = QStringLiteral("das Einwerfen der Zwischenablage"); break;
    }
    KxDialogFeedback feedback;
    feedback.Ask(kxdrawcorecommands::kModule, 0, kxtasktext::kPicture, 0, kxtasktext::kNotAvailable, part);
}

void KxDrawCore::OnUpdateReverseLine(kxw::CmdUI* ui)
{
    // The focus element alone counts here: a selection containing polylines does not enable the
    // command if the focus is on another type.
    const tagDRAWDESC* focus = m_pSheet ? m_pSheet->GetFocusElement() : nullptr;
    ui->Enable(focus && focus->nType == kDrawPolyline);
}

void KxDrawCore::OnUpdateMapWorldFile(kxw::CmdUI* ui)
{
    ui->Enable(m_pSheet && m_pSheet->HasSelType(kDrawWMS));
}

void KxDrawCore::OnExplodeLines()
{
    if (!m_pSheet) return;
    KxDialogFeedback feedback;
    // A running task holds the sheet's lock, under which the sheet changes nothing.
    if (!CloseTaskDialog(feedback)) return;
    if (m_pDrawData) m_pDrawData->StartTask(kxdrawcorecommands::kExplodeCommand);
    m_pSheet->ExplodeSelLines(1, feedback);
    if (m_pDrawData) m_pDrawData->CloseTask(kxdrawcorecommands::kExplodeCommand);
    RefreshView(kxdrawcorecommands::kContentsHint, 0, nullptr);
}

void KxDrawCore::OnRegenGaps()
{
    if (!m_pSheet) return;
    KxDialogFeedback feedback;
    KxDrawBase::RegenGaps(m_pSheet, &feedback);
    RefreshView(0, 0, nullptr);
}

void KxDrawCore::OnGotoPoint()
{
    if (!m_pSheet) return;
    // The focus element is noted before GotoPoint so that it can be compared with the point
    // returned. The contents are refreshed only if they differ. A null result moves nothing, but
    // the task is closed in that case too.
    const tagDRAWDESC* focus = m_pSheet->GetFocusElement();
    if (m_pDrawData) m_pDrawData->StartTask(kxdrawcorecommands::kGotoPointCommand);
    double x = 0.0;
    double y = 0.0;
    const tagDRAWDESC* point =
        m_pSheet->GotoPoint(&x, &y, [](const QStringList& names) { return KxGotoPointDialog::Choose(names); });
    if (point) {
        GotoPlanPoint(x, y, 1);
        if (point != focus) RefreshView(kxdrawcorecommands::kContentsHint, 0, nullptr);
    }
    if (m_pDrawData) m_pDrawData->CloseTask(kxdrawcorecommands::kGotoPointCommand);
}

void KxDrawCore::OnUpdateSelectAll(kxw::CmdUI* ui)
{
    ui->Enable(m_pSheet && m_pSheet->HasElements(0));
}

void KxDrawCore::OnUpdateSelectNone(kxw::CmdUI* ui)
{
    ui->Enable(m_pSheet && m_pSheet->GetSelectedCount(nullptr, 0, 0) > 0);
}

void KxDrawCore::OnUpdateRedraw(kxw::CmdUI* ui)
{
    ui->Enable(m_pSheet && m_pSheet->HasElements(1));
}

void KxDrawCore::OnUpdateEditUndo(kxw::CmdUI* ui)
{
    ui->Enable(m_pSheet && m_pSheet->CanUndo());
}

void KxDrawCore::OnUpdateEditRedo(kxw::CmdUI* ui)
{
    ui->Enable(m_pSheet && m_pSheet->CanRedo());
}

void KxDrawCore::OnUpdateToggleSnap(kxw::CmdUI* ui)
{
    ui->Enable(m_pDrawData && !m_pDrawData->IsSnapLocked());
    ui->SetCheck(m_pDrawData && m_pDrawData->GetSnapMode() ? 1 : 0);
}

void KxDrawCore::OnUpdateToggleObjectSelect(kxw::CmdUI* ui)
{
    ui->Enable(m_pDrawData && m_pSheet && !m_pDrawData->IsObjectChoiceLocked());
    ui->SetCheck(m_pDrawData && m_pDrawData->GetObjectChoice() ? 1 : 0);
}

void KxDrawCore::OnUpdateTogglePlanCoords(kxw::CmdUI* ui)
{
    ui->Enable(m_pDrawData != nullptr);
    ui->SetCheck(m_pDrawData && m_pDrawData->GetPlanCoor() ? 1 : 0);
}

void KxDrawCore::OnUpdateToggleDeselect(kxw::CmdUI* ui)
{
    // This update rule also changes state, and it must do so before the check is set. If the last
    // selected element is dropped while the mode is 0, the mode becomes 1 here, and the same pass
    // shows the item disabled and unchecked.
    const bool selection = m_pSheet && m_pSheet->GetSelectedCount(nullptr, 0, 0) > 0;
    // Without a selection there is nothing to take away: selections add again.
    if (m_pDrawData && !selection && m_pDrawData->GetSelectMode() == 0) m_pDrawData->SetSelectMode(1);
    ui->Enable(selection);
    ui->SetCheck(m_pDrawData && m_pDrawData->GetSelectMode() == 0 ? 1 : 0);
}

void KxDrawCore::OnUpdateRemoveArcs(kxw::CmdUI* ui)
{
    ui->Enable(m_pSheet && (m_pSheet->HasSelType(kDrawPolyline) || m_pSheet->HasSelType(kDrawArea)));
}

void KxDrawCore::SaveWorldFiles(KxFeedback& feedback)
{
    using namespace kxdrawcorecommands;
    if (!m_pSheet) return;
    const std::vector<KxImageWorldFiles::Entry> entries = KxImageWorldFiles::Collect(*m_pSheet);
    const QStringList existing = KxImageWorldFiles::Existing(entries);
    if (!existing.isEmpty()) {
        // The question always takes five names. With 8 files to write and 3 existing, it shows 8,
        // 3, the three names and two empty strings; with 12 existing, it shows the first five.
        // Without the padding, names[3] and names[4] would lie outside the list.
        QStringList names = existing.mid(0, kNamedFiles);
        while (names.size() < kNamedFiles)
            names << QString();
        const std::int64_t answer =
            feedback.Ask(kModule, kWorldFilesHelp, 1085, 11, kWorldFilesExist, std::int64_t(entries.size()),
                         std::int64_t(existing.size()), names[0], names[1], names[2], names[3], names[4]);
        // Any answer but 1 ends the whole run: the files that do not exist yet are not written
        // either.
        if (answer != 1) return;
    }
    const int written = KxImageWorldFiles::Write(entries, KxCoreServices::Get());
    feedback.Ask(kModule, kWorldFilesHelp, 1050, 0, kWorldFilesWritten, std::int64_t(written));
}

void KxDrawCore::OnSaveWorldFiles()
{
    KxDialogFeedback feedback;
    SaveWorldFiles(feedback);
}

void KxDrawCore::OnUpdateSaveWorldFiles(kxw::CmdUI* ui)
{
    ui->Enable(m_pSheet && m_pSheet->HasSelType(kDrawImage));
}

bool KxDrawCore::ForwardKeyToTask(const QKeyEvent& event)
{
    // This pointer is kept only for comparison. Handling the key may destroy the dialog, so
    // neither it nor task may be dereferenced until the check after sendEvent has passed.
    const KxDrawDialogLink* running = m_pTaskDialog.get();
    auto* task = dynamic_cast<KxDialog*>(m_pTaskDialog.get());
    if (!task || !task->GetWidget()) return false;
    // The event passed in is const, so a copy is sent. sendEvent delivers it before returning and
    // does not take ownership, so a local object is enough.
    QKeyEvent copy(event.type(), event.key(), event.modifiers(), event.text(), event.isAutoRepeat(),
                   static_cast<quint16>(event.count()));
    QCoreApplication::sendEvent(task->GetWidget(), &copy);
    // The key may have ended the task (Enter or Esc in its dialog): the window runs none now, the key is used.
    if (m_pTaskDialog.get() != running) return true;
    // Key releases reach the dialog too but are never reported as used. A key press counts as used
    // only if it is in the dialog's accelerator table, even though the dialog has already received
    // it.
    if (event.type() != QEvent::KeyPress) return false;
    kxw::Msg msg;
    msg.hwnd = task->GetSafeHwnd();
    msg.message = kxm::WM_KEYDOWN;
    msg.wParam = static_cast<kxw::WPARAM>(kxw::KeyState::VirtualKey(&event));
    return KxDialog::HasAccelerator(task->GetAcceleratorTable(), &msg) != 0;
}

bool KxDrawCore::PreTranslateMessage(kxw::Msg& msg)
{
    // The range runs from key down to 0x0109, so character and system key messages are included,
    // while mouse messages go straight to the base class.
    const bool key = msg.message >= kxm::WM_KEYDOWN && msg.message <= kxdrawcorecommands::kLastKeyMessage;
    if (key && m_hAccel && IsWindow()) {
        const unsigned command = m_hAccel->Match(msg);
        kxw::CmdHandlerInfo handler;
        // Only what this window carries out itself: Esc and the like stay with its key handler.
        if (!command || !DispatchCmdMsg(command, kxw::CN_COMMAND, nullptr, &handler))
            return kxw::Wnd::PreTranslateMessage(msg);
        // A command its frame routes goes the frame's way (activation, the layer box after a paste).
        const auto* view = dynamic_cast<const KxDocView*>(this);
        kxw::Wnd* frame = view ? view->GetParentFrame() : nullptr;
        kxw::CmdHandlerInfo routed;
        // Passing a handler record makes this a lookup; the command itself runs through the
        // message sent below. The frame must be the handler's target itself: if its routing ends
        // at another object, the command is sent to this window.
        const bool viaFrame = frame && frame->OnCmdMsg(command, kxw::CN_COMMAND, nullptr, &routed) &&
                              routed.target == static_cast<kxw::CmdTarget*>(frame);
        kxw::Wnd* target = viaFrame ? frame : this;
        // The 1 in the high word marks the command as coming from an accelerator. For 33016 the
        // value is 65536 + 33016 = 98552. Returning true afterwards keeps the key from being
        // handled a second time.
        target->SendMessage(kxm::WM_COMMAND, kxw::MakeWParam(command, 1), 0);
        return true;
    }
    return kxw::Wnd::PreTranslateMessage(msg);
}
