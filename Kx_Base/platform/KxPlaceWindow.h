#pragma once
// Placing top-level windows: kxw::PlaceWindow moves and sizes a window to a window rectangle (screen
// coordinates, frame included) also when its size is fixed, as a dialog without a sizing frame is:
// the fixed size follows the new one. kxw::CenterWindow (CWnd::CenterWindow) keeps the size and centres
// the window over `over` (its window rectangle), or over the primary monitor's work area when `over` is
// null, has no window or is not shown; then it is moved into the work area of the monitor under that centre, so that
// no part lies under a task bar or beyond the screen (the top-left corner wins when it is larger).
//
//   kxw::PlaceWindow(box, QRect(x, y, width, height));
//   kxw::CenterWindow(box, parent);

#include <QRect>

namespace kxw
{
class Wnd;

void PlaceWindow(Wnd& window, const QRect& frame);
void CenterWindow(Wnd& window, const Wnd* over = nullptr);
} // namespace kxw
