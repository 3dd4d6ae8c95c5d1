// KxPlacedToolBar: the tool bar made in place of a label.

#include "objects/ui/KxPlacedToolBar.h"

#include "framework/ui/KxDialog.h"
#include "platform/KxStringTable.h"

#include <QAction>

namespace kxplacedtoolbar
{
// Child, visible; tooltips, no divider, not aligned to or resized with the parent; flat.
constexpr std::uint32_t kBarStyle = 0x40000000u | 0x10000000u;
constexpr std::uint32_t kBarCtrlStyle = 0x0100u | 0x0040u | 0x0008u | 0x0004u | 0x0800u;
} // namespace kxplacedtoolbar

bool KxPlacedToolBar::CreateInPlace(KxDialog& dialog, int place, const QList<uint>& buttons)
{
    using namespace kxplacedtoolbar;
    kxw::Wnd* label = dialog.GetDlgItem(place);
    if (!label) return false;
    const QRect rect = dialog.ScreenToClient(label->GetWindowRect());
    label->DestroyWindow();
    if (!CreateEx(&dialog, kBarCtrlStyle, kBarStyle, place)) return false;
    MoveWindow(rect);
    SetButtons(buttons);
    for (uint id : buttons)
        if (QAction* button = FindButton(id)) {
            button->setToolTip(kxw::LoadString(id));
            button->setEnabled(true);
        }
    AdaptSize();
    return true;
}
