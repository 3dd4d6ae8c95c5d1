#pragma once
// Showing and enabling the controls of a dialog or page by id; an id the window does not have is
// passed over.

namespace kxw
{
class Wnd;
}

namespace kxpages
{
void ShowControl(kxw::Wnd& window, int id, bool show);
void EnableControl(kxw::Wnd& window, int id, bool enable);
} // namespace kxpages
