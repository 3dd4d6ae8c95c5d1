#pragma once
// What a dialog paints on its own face over a hidden placeholder (colour swatches, symbol, line and pattern
// samples), read back from the dialog's rendered picture. Group boxes shade what lies under them a little, so the
// pictures are compared with each other, not with the drawing background.

#include "platform/KxWnd.h"

#include <QImage>
#include <QWidget>

namespace kxfacesamples
{
/// The part of the window's picture that lies under the control's rectangle; empty without the control.
inline QImage FaceUnder(kxw::Wnd& window, unsigned control)
{
    const kxw::Wnd* item = window.GetDlgItem(int(control));
    if (!item || !window.GetWidget()) return QImage();
    const QRect area = window.ScreenToClient(item->GetWindowRect());
    return window.GetWidget()->grab().toImage().copy(area);
}

/// Whether the picture is of one colour (nothing drawn over a plain face).
inline bool Plain(const QImage& picture)
{
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (picture.pixel(x, y) != picture.pixel(0, 0)) return false;
    return true;
}
} // namespace kxfacesamples
