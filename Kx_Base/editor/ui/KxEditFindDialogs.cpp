/*
 * Opens, closes and serves the find, replace and table replace dialogs of an editor window, and
 * installs the same dialogs for editing recorded steps. The core holds one pointer for each kind,
 * and that pointer decides whether a dialog is open and whether a request from it still counts.
 * Toggle fills or empties it, Request checks it and hands the work to an executor object. A dialog
 * can be closed while its replace all is running, so the pointer is compared again after the work
 * before the dialog is used.
 */
#include "editor/ui/KxEditFindDialogs.h"

#include "editor/KxEditBase.h"
#include "editor/KxEditUndoGroup.h"
#include "editor/KxFindEvent.h"
#include "editor/KxRecordEventDialogs.h"
#include "editor/KxReplEvent.h"
#include "editor/KxTableRepEvent.h"
#include "editor/ui/KxEditCore.h"
#include "editor/ui/KxEditFindExec.h"
#include "editor/ui/KxEditReplaceProgress.h"
#include "editor/ui/KxEditTableExec.h"
#include "editor/ui/KxFindDialog.h"
#include "editor/ui/KxReplaceDialog.h"
#include "editor/ui/KxTableRepDialog.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "utilities/KxFeedback.h"

#include <memory>
#include <utility>

namespace KxEditFindDialogsParts
{
// Returns the pointer itself by reference, so callers can fill or clear it through the result.
kxw::Wnd*& Slot(KxEditCore& core, KxEditFindDialogs::Kind kind)
{
    if (kind == KxEditFindDialogs::kFind) return core.m_pFindDlg;
    if (kind == KxEditFindDialogs::kReplace) return core.m_pReplaceDlg;
    return core.m_pExtraDlg;
}

/// Whether one of the window's dialogs runs a replace all.
bool AnyRunning(KxEditCore& core)
{
    // An empty slot or a window of another class fails the cast and counts as not running.
    for (const KxEditFindDialogs::Kind kind : {KxEditFindDialogs::kFind, KxEditFindDialogs::kReplace,
                                               KxEditFindDialogs::kTable})
        if (auto* dialog = dynamic_cast<KxDialog*>(Slot(core, kind)); dialog && dialog->IsProcessRunning()) return true;
    return false;
}

KxEditFindDialogs::Kind KindOf(unsigned message)
{
    // Any message other than these two is taken for the table dialog's.
    if (message == kxm::FindDlgRequest) return KxEditFindDialogs::kFind;
    if (message == kxm::ReplaceDlgRequest) return KxEditFindDialogs::kReplace;
    return KxEditFindDialogs::kTable;
}

/// Opens the dialog modal on the step; 1 and the step takes the dialog's values unless the dialog ends with
/// Cancel.
template <class Dialog, class Event>
int EditStep(KxRecordEvent& step)
{
    // The cast is unchecked: it holds only because each function is installed under the type of
    // its own event class, so the pairs in InstallEventDialogs must match.
    auto& event = static_cast<Event&>(step);
    Dialog dialog(event, nullptr, KxFeedback::Default());
    if (dialog.DoModal() == IDCANCEL) return 0;
    dialog.FillEvent(event);
    return 1;
}
} // namespace KxEditFindDialogsParts

void KxEditFindDialogs::InstallEventDialogs()
{
    using namespace KxEditFindDialogsParts;
    KxRecordEventDialogs::Install(KxFindEvent::kType, &EditStep<KxFindDialog, KxFindEvent>);
    KxRecordEventDialogs::Install(KxReplEvent::kType, &EditStep<KxReplaceDialog, KxReplEvent>);
    KxRecordEventDialogs::Install(KxTableRepEvent::kType, &EditStep<KxTableRepDialog, KxTableRepEvent>);
}

QString KxEditFindDialogs::SelectionInOneLine(KxEditCore& core)
{
    std::int64_t l1 = 0, c1 = 0, l2 = 0, c2 = 0;
    // Refuses no selection, one over several lines and one of no width; the search field then
    // starts empty.
    if (!core.GetSel(&l1, &c1, &l2, &c2) || l1 != l2 || c1 == c2) return QString();
    // A selection made backwards has its end column before its start, so the distance is taken
    // either way.
    const std::int64_t length = c2 > c1 ? c2 - c1 : c1 - c2;
    // Columns 3 to 8 give length 5 and room for 6 characters; the spare one leaves space for a
    // terminator and is cut off below.
    QString text(qsizetype(length + 1), QChar(0));
    const std::int64_t got = core.GetSelText(reinterpret_cast<char16_t*>(text.data()), length + 1);
    text.truncate(qsizetype(std::max<std::int64_t>(0, std::min(got, length))));
    return text;
}

void KxEditFindDialogs::Toggle(KxEditCore& core, Kind kind, KxFeedback* feedback)
{
    KxEditBase* base = core.GetEditBase();
    if (!base) return;
    if (base->CharsInDoc() == 0) {
        core.WarningBeep();
        return;
    }
    if (KxEditFindDialogsParts::AnyRunning(core)) {
        // A replace all is still on the stack: its dialog stays until the work is over or stopped with its own
        // button, after the question.
        core.WarningBeep();
        return;
    }
    kxw::Wnd*& slot = KxEditFindDialogsParts::Slot(core, kind);
    if (slot) {
        // The slot is emptied before the delete, so code that runs during the destructor no longer
        // finds the dialog.
        delete std::exchange(slot, nullptr);
        core.ApplyStickSelection();
        return;
    }
    KxFeedback& messages = feedback ? *feedback : KxFeedback::Default();
    if (kind == kTable) {
        // No pair has been used yet; ReplaceByTable stores the current one here later.
        core.m_TablePair = -1;
        slot = new KxTableRepDialog(&core, messages);
        return;
    }
    // When the pending task can't be ended no dialog opens. The table dialog above doesn't ask for
    // this.
    if (!core.ClearTask()) return;
    const QString initial = SelectionInOneLine(core);
    if (kind == kFind)
        slot = new KxFindDialog(&core, initial, messages);
    else
        slot = new KxReplaceDialog(&core, initial, messages);
}

int KxEditFindDialogs::Request(KxEditCore& core, unsigned message, int mode, const void* dialog)
{
    const Kind kind = KxEditFindDialogsParts::KindOf(message);
    kxw::Wnd*& slot = KxEditFindDialogsParts::Slot(core, kind);
    // The address is only compared, never followed, so a late request from a closed dialog is
    // refused with -1. The caller must pass the address of its kxw::Wnd part, as that is what the
    // slot holds.
    if (!dialog || dialog != static_cast<const void*>(slot)) return -1;
    if (mode == 0) {
        // Mode 0 says that the dialog is closing. It is only forgotten here, not deleted, because
        // it is the one making the call.
        slot = nullptr;
        core.ApplyStickSelection();
        return 0;
    }
    if (kind == kFind)
        Find(core, mode);
    else if (kind == kReplace)
        Replace(core, mode);
    else
        ReplaceByTable(core, mode);
    return 0;
}

void KxEditFindDialogs::Find(KxEditCore& core, int mode)
{
    auto* dialog = dynamic_cast<KxFindDialog*>(core.m_pFindDlg);
    if (!dialog) return;
    KxFindEvent event;
    dialog->FillEvent(event);
    KxEditFindExec(core, dialog->Feedback(), nullptr).ExecuteFind(mode, &event, nullptr);
}

void KxEditFindDialogs::Replace(KxEditCore& core, int mode)
{
    auto* dialog = dynamic_cast<KxReplaceDialog*>(core.m_pReplaceDlg);
    if (!dialog || !core.GetEditBase()) return;
    KxReplEvent event;
    dialog->FillEvent(event);
    // Lives to the end of the function, so all changes of this request fall into one group.
    KxEditUndoGroup group(*core.GetEditBase(), 1);
    // Modes up to 4 start without an earlier hit, so a value of 0 or more afterwards proves that
    // this call found something. Mode 5 keeps the earlier hit.
    if (mode <= 4) core.m_FoundLine1 = -1;
    KxEditFindExec exec(core, dialog->Feedback(), nullptr);
    KxEditReplaceProgress progress(*dialog, dialog->Feedback());
    if (mode == 6) {
        exec.SetProgress(&progress);
        dialog->BeginReplace();
    }
    exec.ExecuteReplace(mode, &event, nullptr);
    // The user may have closed the dialog during the run; the slot is then empty or holds another
    // one.
    if (mode == 6 && core.m_pReplaceDlg == dialog) dialog->EndReplace();
    // Mode 6 always gives false here, so its histories are stored with 0.
    const bool found = mode == 5 ? core.m_FoundLine1 >= 0 : (mode <= 4 && core.m_FoundLine1 >= 0);
    if (core.m_pReplaceDlg == dialog) dialog->StoreHistories(found ? 1 : 0);
}

void KxEditFindDialogs::ReplaceByTable(KxEditCore& core, int mode)
{
    auto* dialog = dynamic_cast<KxTableRepDialog*>(core.m_pExtraDlg);
    if (!dialog || !core.GetEditBase()) return;
    KxEditUndoGroup group(*core.GetEditBase(), 1);
    KxEditTableExec exec(core, dialog->Feedback());
    KxEditReplaceProgress progress(*dialog, dialog->Feedback());
    if (mode == 6) dialog->StartProcess(0u, 0);
    const int pair = exec.ExecuteTableRep(mode, dialog->GetTable(), dialog->GetOptions(), dialog->GetShownPair(), true,
                                          mode == 6 ? &progress : nullptr);
    // Only the replacements are kept when the dialog is gone: nothing can be shown, and no step is
    // recorded.
    if (core.m_pExtraDlg != dialog) return;
    if (mode == 6) dialog->EndProcess(0);
    dialog->ShowPair(pair);
    core.m_TablePair = pair;
    if (!core.m_bRecording) return;
    auto record = std::make_unique<KxTableRepEvent>();
    dialog->FillEvent(*record);
    // The pointer is released to RecordEvent, which has to take over the event.
    core.RecordEvent(record.release(), 1);
}

void KxEditFindDialogs::CloseAll(KxEditCore& core)
{
    for (const Kind kind : {kFind, kReplace, kTable}) {
        kxw::Wnd*& slot = KxEditFindDialogsParts::Slot(core, kind);
        // The window is cut off from the core before it is deleted. Unlike Toggle this neither
        // asks for a running replace all nor applies the selection again.
        if (auto* window = dynamic_cast<KxEditFindWindow*>(slot)) window->ForgetOwner();
        delete std::exchange(slot, nullptr);
    }
}
