#pragma once
// KxInstrumentSketchCtrl: the picture area of the instrument dialogs: the instrument sketch on the button-face
// colour and, while the value list's highlight (row - 3) is 11, 12 or 13, the dimension of h1, h2 or h3 in red.
//
// UI thread only.

#include "platform/KxCtrl.h"

#include <functional>

class QPainter;

class KxInstrumentSketchCtrl : public kxw::Ctrl
{
public:
    /// `highlight` gives the dialog's current highlight when the area paints.
    explicit KxInstrumentSketchCtrl(std::function<int()> highlight);

    /// Paints the area on a device of `size` pixels at 96 dpi times `scale`.
    void Paint(QPainter& painter, const QSize& size, double scale);

protected:
    QWidget* CreateWidget() override;

private:
    std::function<int()> m_highlight;
};
