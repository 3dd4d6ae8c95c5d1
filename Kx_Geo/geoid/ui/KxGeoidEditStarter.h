#pragma once
// KxGeoidEditStarter: starts the geoid point editors on the project's coordinate system (task "EditGeoid"): mode 1
// the edit dialog of the system's geoid (KxGeoidEditDialog), any other mode the point-file editor
// (KxGeoidFileDialog). Both run modeless; the host keeps and deletes them as its running task.

#include <cstdint>

class KxCoorBase;
class KxFeedback;
class KxTaskDialog;

namespace kxw
{
class Wnd;
}

class KxGeoidEditStarter
{
public:
    /// The editor of the mode; null (the system keeping its geoid) when the project has no coordinate system or
    /// the dialog window cannot be made.
    static KxTaskDialog* Run(kxw::Wnd* parent, KxCoorBase* base, int mode, KxFeedback* feedback);
};
