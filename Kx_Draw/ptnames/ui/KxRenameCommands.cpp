/*
 * Matches an operation name against two fixed strings and runs the dialog of that name modally on
 * the given project, so Run returns only after the user has closed it.
 */
#include "ptnames/ui/KxRenameCommands.h"

#include "platform/KxIds.h"
#include "ptnames/ui/KxRenumberDialog.h"
#include "ptnames/ui/KxSelEqualDialog.h"

#include <cstring>

namespace kxrenamecommands
{
constexpr const char* kRenumber = "KxRenumberDialog";
constexpr const char* kSelEqual = "KxSelEqualDialog";
} // namespace kxrenamecommands

bool KxRenameCommands::Has(const char* operation)
{
    using namespace kxrenamecommands;
    return operation && (std::strcmp(operation, kRenumber) == 0 || std::strcmp(operation, kSelEqual) == 0);
}

int KxRenameCommands::Run(const char* operation, KxCoorBase& project, kxw::Wnd* parent)
{
    using namespace kxrenamecommands;
    // Null, an unknown name and a cancelled dialog all give 0; Has tells the first two from the
    // last.
    if (!operation) return 0;
    if (std::strcmp(operation, kRenumber) == 0) {
        KxRenumberDialog dialog(&project, parent);
        return dialog.DoModal() == IDOK ? 1 : 0;
    }
    if (std::strcmp(operation, kSelEqual) == 0) {
        KxSelEqualDialog dialog(&project, parent);
        return dialog.DoModal() == IDOK ? 1 : 0;
    }
    return 0;
}
