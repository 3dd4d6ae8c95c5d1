// KxPointSelCommands: the modal starters of the selections by criterion, the mean and the project properties.

#include "ptselect/ui/KxPointSelCommands.h"

#include "coorbase/KxCoorBase.h"
#include "platform/KxIds.h"
#include "ptrange/ui/KxCoorPropsDialog.h"
#include "ptselect/ui/KxMeanCoorDialog.h"
#include "ptselect/ui/KxSelObsDialog.h"
#include "ptselect/ui/KxSelPointDialog.h"
#include "ptselect/ui/KxSelStationDialog.h"
#include "ptselect/ui/KxSelTimeDialog.h"
#include "ptselect/ui/KxSelValidDialog.h"

#include <cstring>

namespace kxpointselcommands
{
// Runs modal dialogs by operation name: Has looks the name up in this table, Run compares it in
// its own chain and starts the matching dialog. Table and chain hold the same names and must be
// changed together; a name entered only here would be accepted by Has, yet Run would answer 0
// without showing a dialog.
const char* const kOperations[] = {"KxSelPointDialog",   "KxSelValidDialog", "KxSelTimeDialog", "KxSelObsDialog",
                                   "KxSelStationDialog", "KxMeanCoorDialog", "EditProperties"};

// Fits any dialog class that is built from project and parent; the object lives only for this
// call, so just the end code gets out.
template <class Dialog> int RunDialog(KxCoorBase& project, kxw::Wnd* parent)
{
    Dialog dialog(project, parent);
    return dialog.DoModal() == IDOK ? 1 : 0;
}
} // namespace kxpointselcommands

bool KxPointSelCommands::Has(const char* operation)
{
    // The comparison is exact, including case, and needs a non-null name.
    for (const char* name : kxpointselcommands::kOperations)
        if (std::strcmp(name, operation) == 0) return true;
    return false;
}

int KxPointSelCommands::Run(const char* operation, KxCoorBase& project, kxw::Wnd* parent)
{
    using namespace kxpointselcommands;
    const auto is = [operation](const char* name) { return std::strcmp(name, operation) == 0; };
    if (is("KxSelPointDialog")) return RunDialog<KxSelPointDialog>(project, parent);
    if (is("KxSelValidDialog")) return RunDialog<KxSelValidDialog>(project, parent);
    if (is("KxSelTimeDialog")) return RunDialog<KxSelTimeDialog>(project, parent);
    if (is("KxSelObsDialog")) return RunDialog<KxSelObsDialog>(project, parent);
    if (is("KxSelStationDialog")) return RunDialog<KxSelStationDialog>(project, parent);
    // The mean needs equally named points.
    if (is("KxMeanCoorDialog"))
        return project.GetMultiPointCount() > 0 ? RunDialog<KxMeanCoorDialog>(project, parent) : 0;
    if (is("EditProperties")) return RunDialog<KxCoorPropsDialog>(project, parent);
    // The same answer as for a cancelled dialog; only Has tells the two apart.
    return 0;
}
