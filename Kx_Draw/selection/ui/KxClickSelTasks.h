#pragma once
// KxClickSelTasks: how the plan view starts the click selections of its menu "A&uswahl" - "Im &Rechteck" (33098),
// "&Im Polygon" (33090), "&Polygon kreuzend" (33012) and "&Linie kreuzend" (33048). The command of the running
// selection ends it; any other running task is closed first (a visible one asks). The new task becomes the view's
// running task under the command's id.
//
// UI thread only.

#include <memory>

class KxDrawCore;
class KxDrawDialog;
class KxDrawSheet;
class KxFeedback;
namespace kxw
{
class CmdUI;
class Wnd;
} // namespace kxw

class KxClickSelTasks
{
public:
    /// 1 when the command names a click selection.
    static int IsClickSelection(unsigned command);
    /// The hidden task of the command on the sheet of `view` (null for another command or without a window).
    static std::unique_ptr<KxDrawDialog> Make(kxw::Wnd* view, KxDrawSheet* sheet, unsigned command);
    /// The command handler: ends the running selection of the same command, else closes the running task and
    /// starts the selection on the shown sheet. 1 when a task was started.
    static int Start(KxDrawCore* view, unsigned command, KxFeedback& feedback);
    /// Enabled while the view shows a sheet; checked while the command's selection runs.
    static void UpdateUI(const KxDrawCore* view, kxw::CmdUI* ui, unsigned command);
};
