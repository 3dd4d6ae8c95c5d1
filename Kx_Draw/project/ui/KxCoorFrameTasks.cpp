// KxCoorFrame: the commands of the project menu that the command table routes to the main view's tasks, the
// project's parts and the window's operations.

#include "project/ui/KxCoorFrame.h"

#include "platform/KxCmdTarget.h"
#include "platform/KxCmdUI.h"
#include "project/KxCommandTable.h"
#include "project/KxProjectFacts.h"
#include "project/KxTaskDispatch.h"
#include "project/ui/KxCoorFrameTaskHost.h"

bool KxCoorFrame::OnTaskCommand(uint id, int code, kxw::CmdUI* ui)
{
    const KxCommandRow* row = KxCommandTable::Find(id);
    if (!row || !m_pBase || !m_pMainView) return false;
    KxCoorFrameTaskHost host(*this);
    // An operation that is not built yet is not handled: its item stays greyed.
    if (!KxTaskDispatch::CanRun(*row, host)) return false;
    if (code == kxw::CN_UPDATE_COMMAND_UI) {
        if (!ui) return false;
        const KxCommandState state = KxCommandTable::Update(*row, host.GetFacts());
        ui->Enable(state.enabled);
        if (row->flags & KxCommandRow::kMarked) ui->SetCheck(state.checked ? 1 : 0);
        return true;
    }
    if (code != kxw::CN_COMMAND) return false;
    return KxTaskDispatch::Execute(id, host);
}
