#pragma once
// KxRangeEditStarter: the modal range dialogs that the project window's commands run by their names ("KxExCoordsDialog"
// 34020, "KxRoundCoordsDialog" 34442, "KxSetHeightDialog" 34024, "KxEditValidDialog" 34004, "KxSetLayerDialog" 34095,
// "KxRepObjTypesDialog" 34077). The window's handler ends the main view's running task, refuses while the project is
// locked, announces the command, calls Run and refreshes the view when it answers IDOK.

class KxCoorBase;

namespace kxw
{
class Wnd;
}

class KxRangeEditStarter
{
public:
    /// Whether the name is one of the range dialogs.
    static bool Handles(const char* name);
    /// Runs the dialog of the name modally on the project with the parent window; its DoModal answer (IDOK when the
    /// project changed), -1 for a name it does not handle.
    static int Run(const char* name, KxCoorBase& project, kxw::Wnd* parent);
};
