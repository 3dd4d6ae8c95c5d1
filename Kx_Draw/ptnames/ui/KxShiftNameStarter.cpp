// KxShiftNameStarter: the shifting of point numbers by the project window's command name.

#include "ptnames/ui/KxShiftNameStarter.h"

#include "ptnames/ui/KxShiftNameDialog.h"

#include <cstring>

bool KxShiftNameStarter::Handles(const char* name)
{
    return name && std::strcmp(name, "KxShiftNameDialog") == 0;
}

int KxShiftNameStarter::Run(const char* name, KxCoorBase& project, kxw::Wnd* parent)
{
    if (!Handles(name)) return -1;
    KxShiftNameDialog dialog(&project, parent);
    return static_cast<int>(dialog.DoModal());
}
