#pragma once
// KxFrameMenus: the popups that the project window's and the plan window's menus share, as the main frame shows
// them: "&Fenster" (the two windows, the switch between them, cascade and tile; the main frame appends the list
// of the open windows) and "&Hilfe". Their commands are answered by the main frame and the application.

#include "platform/KxMenuTemplate.h"

class KxFrameMenus
{
public:
    static kxw::MenuTemplate WindowMenu();
    static kxw::MenuTemplate HelpMenu();
};
