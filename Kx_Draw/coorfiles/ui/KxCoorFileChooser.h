#pragma once
// KxCoorFileChooser: runs the open or save dialog of points, lines or vertex connections for a project's load or
// save command and hands back the chosen path, type and options.
//
// UI thread only.

#include "project/KxCoorFileChoice.h"

class KxCoorBase;
class KxFeedback;
namespace kxw
{
class Wnd;
}

class KxCoorFileChooser
{
public:
    /// The dialog of `choice.kind` for loading or saving the project's files, `choice` holding the proposed name
    /// and type (and for loading points the active polyline); on OK it holds the results and the answer is true.
    static bool Ask(bool save, KxCoorFileChoice& choice, KxCoorBase& project, KxFeedback& feedback, kxw::Wnd* parent);

private:
    static bool AskLoad(KxCoorFileChoice& choice, KxFeedback& feedback, kxw::Wnd* parent);
    static bool AskSave(KxCoorFileChoice& choice, KxCoorBase& project, kxw::Wnd* parent);
};
