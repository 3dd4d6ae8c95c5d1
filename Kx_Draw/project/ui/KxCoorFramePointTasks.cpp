// KxCoorFrameTaskHost: the project window's operations on points that run a modal dialog - finding objects by name,
// the selections by type, validity, time, role and station, the mean of equally named points, the project
// properties, the range edits (exchanging coordinates, validity, heights, object types, replacing object types
// by a table, rounding), the renamings (shifting point numbers, renaming by start name or mask, selecting equally
// named points) and the object type dialogs (views of the object types and layers, object type reports).

#include "project/ui/KxCoorFrameTaskHost.h"

#include "coorbase/KxCoorBase.h"
#include "objtypes/ui/KxObjTypeStarter.h"
#include "platform/KxIds.h"
#include "project/KxCommandTable.h"
#include "project/ui/KxCoorFrame.h"
#include "project/ui/KxDrawApp.h"
#include "project/ui/KxMainView.h"
#include "ptnames/ui/KxRenameCommands.h"
#include "ptnames/ui/KxShiftNameStarter.h"
#include "ptrange/ui/KxRangeEditStarter.h"
#include "ptrange/ui/KxSetLayerDialog.h"
#include "ptselect/ui/KxEditFindDialog.h"
#include "ptselect/ui/KxPointSelCommands.h"

#include <cstring>

namespace kxcoorframepointtasks
{
/// The mean of equally named points ends the view's running task first.
constexpr unsigned kMeanEqualNames = 34049;
constexpr const char* kFind = "KxEditFindDialog";

int EditObjectTable()
{
    KxDrawApp* app = KxDrawApp::GetDrawApp();
    return app ? app->EditObjectTable() : 0;
}
} // namespace kxcoorframepointtasks

bool KxCoorFrameTaskHost::HasPointOperation(const char* name)
{
    return KxPointSelCommands::Has(name) || KxRangeEditStarter::Handles(name) || KxShiftNameStarter::Handles(name) ||
           KxRenameCommands::Has(name) || KxObjTypeStarter::Handles(name) ||
           std::strcmp(name, kxcoorframepointtasks::kFind) == 0;
}

bool KxCoorFrameTaskHost::RunPointOperation(const KxCommandRow& row, KxMainView& view, KxCoorBase& project)
{
    using namespace kxcoorframepointtasks;
    if (KxPointSelCommands::Has(row.function)) {
        if (row.id == kMeanEqualNames && !view.ClearTask()) return true;
        const bool announce = !(row.flags & KxCommandRow::kNoTask);
        if (announce) StartTask(row.id);
        if (KxPointSelCommands::Run(row.function, project, &m_frame) && row.hint) Refresh(row.hint, row.hintFlag);
        if (announce) EndTask(row.id);
        return true;
    }
    if (KxRangeEditStarter::Handles(row.function)) {
        // The dispatch has refused a locked project already; the view's running task ends first.
        if (!view.ClearTask()) return true;
        KxSetLayerDialog::SetTableEditor(&EditObjectTable);
        StartTask(row.id);
        if (KxRangeEditStarter::Run(row.function, project, &m_frame) == IDOK) Refresh(row.hint, row.hintFlag);
        EndTask(row.id);
        return true;
    }
    if (KxShiftNameStarter::Handles(row.function) || KxRenameCommands::Has(row.function)) {
        if (!view.ClearTask()) return true;
        StartTask(row.id);
        const int done = KxShiftNameStarter::Handles(row.function)
                             ? KxShiftNameStarter::Run(row.function, project, &m_frame) == IDOK
                             : KxRenameCommands::Run(row.function, project, &m_frame);
        if (done && row.hint) Refresh(row.hint, row.hintFlag);
        EndTask(row.id);
        return true;
    }
    if (KxObjTypeStarter::Handles(row.function)) {
        // The object type dialogs run with the project and no parent; the layers redraw the view after OK.
        StartTask(row.id);
        if (KxObjTypeStarter::Run(row.function, project) == IDOK && row.hint) Refresh(row.hint, row.hintFlag);
        EndTask(row.id);
        return true;
    }
    if (std::strcmp(row.function, kFind) != 0) return false;
    StartTask(row.id);
    if (KxEditFindDialog::RunModal(
            project, [&view](double x, double y) { view.EnsureVisible(x, y, 0); }, &m_frame))
        Refresh(row.hint, row.hintFlag);
    EndTask(row.id);
    return true;
}
