// Showing and enabling controls by id.

#include "stdfile/ui/KxPageControls.h"

#include "platform/KxMessages.h"
#include "platform/KxWnd.h"

namespace kxpages
{
void ShowControl(kxw::Wnd& window, int id, bool show)
{
    // GetDlgItem gives null for an unknown id, so callers need not test whether a page has the
    // control.
    if (kxw::Wnd* control = window.GetDlgItem(id))
        control->ShowWindow(show ? kxm::SW_SHOW : kxm::SW_HIDE);
}

void EnableControl(kxw::Wnd& window, int id, bool enable)
{
    if (kxw::Wnd* control = window.GetDlgItem(id))
        control->EnableWindow(enable);
}
} // namespace kxpages
