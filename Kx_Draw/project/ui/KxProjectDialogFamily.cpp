// KxProjectDialogFamily: the dialogs of the project's own families by class name.

#include "project/ui/KxProjectDialogFamily.h"

#include "api/KxTaskCall.h"
#include "project/KxTaskDispatch.h"

#include <map>

namespace kxprojectdialogfamily
{
// The map is a local static, so it exists at the first Register call, even if that call comes from
// the initialisation of another source file before main.
std::map<QString, KxProjectDialogFamily::Maker>& Makers()
{
    static std::map<QString, KxProjectDialogFamily::Maker> makers;
    return makers;
}
} // namespace kxprojectdialogfamily

KxProjectDialogFamily& KxProjectDialogFamily::Instance()
{
    static KxProjectDialogFamily family;
    return family;
}

void KxProjectDialogFamily::Register(const QString& name, Maker maker)
{
    kxprojectdialogfamily::Makers()[name] = std::move(maker);
}

// Looks up call.function by its exact, case-sensitive name. An unknown name clears call.available;
// a maker that returns null leaves the flag as it was, so the caller can tell the two null results
// apart.
KxTaskDialog* KxProjectDialogFamily::RunTask(KxTaskCall& call)
{
    const auto& makers = kxprojectdialogfamily::Makers();
    const auto it = makers.find(call.function);
    if (it == makers.end()) {
        call.available = false;
        return nullptr;
    }
    return it->second(call);
}

/// Installs the family into the task dispatch.
void KxDrawInstallProjectDialogFamily()
{
    KxTaskDispatch::SetDialogFamily(&KxProjectDialogFamily::Instance());
}
