#pragma once
// KxTideCurveCtrl: the drawing area of the gauge sheet's preview page. It paints the layout of KxTideCurve for the
// gauge it is given (5 pixels inside its rectangle): white ground, black day lines with their dates and the zero
// line in a 14-point font, the blue curve of the readings drawn not-xor; moving the pointer over it updates its
// tool tip with the time of day and the level.
//
// UI thread only.

#include "platform/KxCtrl.h"
#include "tide/KxTideCurve.h"

#include <functional>

class KxGauge;
class QPainter;

class KxTideCurveCtrl : public kxw::Ctrl
{
public:
    /// The drawing rectangle lies this far inside the control on every side (pixels).
    static constexpr int kInset = 5;

    explicit KxTideCurveCtrl(std::function<const KxGauge*()> gauge);
    ~KxTideCurveCtrl() override;

    /// The layout of the last paint, or of now when `refresh`.
    const KxTideCurve& GetLayout(bool refresh);
    /// Draws the layout with a painter on a device of the control's size.
    void Paint(QPainter& painter);

protected:
    QWidget* CreateWidget() override;

private:
    std::function<const KxGauge*()> m_gauge;
    KxTideCurve m_layout;
};
