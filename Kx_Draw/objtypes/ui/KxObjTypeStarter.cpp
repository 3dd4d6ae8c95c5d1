// KxObjTypeStarter: the object type dialogs of the project window.

#include "objtypes/ui/KxObjTypeStarter.h"

#include "objtypes/ui/KxObjLayerDialog.h"
#include "objtypes/ui/KxObjReportDialog.h"

#include <cstring>

namespace kxobjtypestarter
{
constexpr const char* kLayers = "KxObjLayerDialog";
constexpr const char* kReports = "KxObjReportDialog";

// The null test must come before strcmp, which may not be given a null pointer. Upper and lower
// case count as different.
bool Is(const char* name, const char* dialog)
{
    return name && std::strcmp(name, dialog) == 0;
}
} // namespace kxobjtypestarter

bool KxObjTypeStarter::Handles(const char* name)
{
    using namespace kxobjtypestarter;
    return Is(name, kLayers) || Is(name, kReports);
}

// Takes the same names as Handles, so a new dialog must be entered in both. Each dialog is a local
// object that lives until its modal loop ends.
int KxObjTypeStarter::Run(const char* name, KxCoorBase& project)
{
    using namespace kxobjtypestarter;
    if (Is(name, kLayers)) {
        KxObjLayerDialog dialog(&project, nullptr);
        return static_cast<int>(dialog.DoModal());
    }
    if (Is(name, kReports)) {
        KxObjReportDialog dialog(&project, nullptr);
        return static_cast<int>(dialog.DoModal());
    }
    return -1;
}
