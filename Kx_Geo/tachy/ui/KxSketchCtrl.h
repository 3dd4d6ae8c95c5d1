#pragma once
// KxSketchCtrl: the picture area of the tachymeter editors: the button-face colour and, in a black pen of width 1,
// the sketch its drawing function paints (design units of a 96-dpi grid from the top-left corner, y downwards,
// scaled by dpi / 96).
//
// UI thread only.

#include "platform/KxCtrl.h"

#include <functional>

class QPainter;

class KxSketchCtrl : public kxw::Ctrl
{
public:
    /// `draw` paints the sketch with the painter's pen; its second argument is dots per inch / 96.
    explicit KxSketchCtrl(std::function<void(QPainter&, double)> draw);

    /// Paints the area on a device of `size` pixels at 96 dpi times `scale`.
    void Paint(QPainter& painter, const QSize& size, double scale);

protected:
    QWidget* CreateWidget() override;

private:
    std::function<void(QPainter&, double)> m_draw;
};
