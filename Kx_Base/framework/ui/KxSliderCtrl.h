#pragma once
// KxSliderCtrl: a horizontal track bar (the CSliderCtrl role) on QSlider. A move by the user sends the
// parent WM_HSCROLL(MAKEWPARAM(SB_THUMBTRACK, position), handle) while dragging and
// WM_HSCROLL(SB_ENDSCROLL) when the move ends; SetPos and SetRange notify nothing. UI thread only.

#include "platform/KxCtrl.h"

class QSlider;

class KxSliderCtrl : public kxw::Ctrl
{
public:
    KxSliderCtrl() : Ctrl(kxw::Kind::Slider) {}

    void SetRange(int minimum, int maximum, bool redraw = false);
    int GetRangeMin() const;
    int GetRangeMax() const;
    void SetPos(int position);
    int GetPos() const;

    /// Moves the slider as the user does (with the notifications).
    void UserMove(int position);

protected:
    QWidget* CreateWidget() override;
    void ConnectWidget() override;

private:
    QSlider* slider() const;
    void NotifyScroll(int code, int position);
};
