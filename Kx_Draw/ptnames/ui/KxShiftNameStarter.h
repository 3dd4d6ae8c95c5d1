#pragma once
// KxShiftNameStarter: the modal shifting of point numbers by the name of the project window's command
// ("KxShiftNameDialog", 34058). The window's handler ends the main view's running task, refuses while the project
// is locked, announces the command, calls Run and refreshes its views (hint 6) when it answers IDOK.

class KxCoorBase;

namespace kxw
{
class Wnd;
}

class KxShiftNameStarter
{
public:
    static bool Handles(const char* name);
    /// The dialog's DoModal answer (IDOK when names changed); -1 for a name it does not handle.
    static int Run(const char* name, KxCoorBase& project, kxw::Wnd* parent);
};
