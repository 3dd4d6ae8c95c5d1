// KxRangeEditStarter: the range dialogs by the names of the project window's commands.

#include "ptrange/ui/KxRangeEditStarter.h"

#include "ptrange/ui/KxEditValidDialog.h"
#include "ptrange/ui/KxExCoordsDialog.h"
#include "ptrange/ui/KxRepObjTypesDialog.h"
#include "ptrange/ui/KxRoundCoordsDialog.h"
#include "ptrange/ui/KxSetHeightDialog.h"
#include "ptrange/ui/KxSetLayerDialog.h"

#include <cstring>
#include <memory>

namespace kxrangeeditstarter
{
using Maker = std::unique_ptr<KxEditRangeDialog> (*)(KxCoorBase& project, kxw::Wnd* parent);

// Finds a range dialog by its name and runs it modally on a project. Handles and Run share the
// lookup in kDialogs, so a name is accepted exactly when it can be run. Make gives the
// constructors of the different dialog classes one common signature, which lets a single table
// hold them all.
template <class Dialog> std::unique_ptr<KxEditRangeDialog> Make(KxCoorBase& project, kxw::Wnd* parent)
{
    return std::make_unique<Dialog>(&project, parent);
}

struct Entry
{
    const char* name;
    Maker make;
};

// A further dialog needs an entry here; its class must derive from KxEditRangeDialog and take a
// project pointer and a parent window.
const Entry kDialogs[] = {
    {"KxExCoordsDialog", &Make<KxExCoordsDialog>},   {"KxRoundCoordsDialog", &Make<KxRoundCoordsDialog>},
    {"KxSetHeightDialog", &Make<KxSetHeightDialog>}, {"KxEditValidDialog", &Make<KxEditValidDialog>},
    {"KxSetLayerDialog", &Make<KxSetLayerDialog>},   {"KxRepObjTypesDialog", &Make<KxRepObjTypesDialog>},
};

const Entry* Find(const char* name)
{
    // The comparison is exact, including case, and a null name matches nothing.
    for (const Entry& entry : kDialogs)
        if (name && std::strcmp(entry.name, name) == 0) return &entry;
    return nullptr;
}
} // namespace kxrangeeditstarter

bool KxRangeEditStarter::Handles(const char* name)
{
    return kxrangeeditstarter::Find(name) != nullptr;
}

int KxRangeEditStarter::Run(const char* name, KxCoorBase& project, kxw::Wnd* parent)
{
    const kxrangeeditstarter::Entry* entry = kxrangeeditstarter::Find(name);
    if (!entry) return -1;
    // The dialog is owned here and destroyed once DoModal has returned its answer.
    const std::unique_ptr<KxEditRangeDialog> dialog = entry->make(project, parent);
    return static_cast<int>(dialog->DoModal());
}
