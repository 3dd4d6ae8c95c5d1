#pragma once
// KxClickSelTasks: the click selections of the plan window's menu "A&uswahl" - "Im &Rechteck" (33098), "&Im Polygon"
// (33090), "&Polygon kreuzend" (33012) and "&Linie kreuzend" (33048) - as hidden tasks under their command's id. The
// plan view starts them through its sheet tasks; their command given again while one runs ends it.
//
// UI thread only.

#include <memory>

class KxDrawDialog;
class KxDrawSheet;
namespace kxw
{
class Wnd;
} // namespace kxw

class KxClickSelTasks
{
public:
    /// The hidden task of the command on the sheet of `view` (null for another command or without a window).
    static std::unique_ptr<KxDrawDialog> Make(kxw::Wnd* view, KxDrawSheet* sheet, unsigned command);
};
