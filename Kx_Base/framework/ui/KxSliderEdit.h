#pragma once
// KxSliderEdit: a one-line edit field coupled to a slider of the same width. The slider picks a
// character position in the text (its range is 0 to the field's width in pixels); the field selects
// from that character to the end, so the user marks where a value is to be entered or changed (the
// digits of a coordinate from a certain place on). The dialog owns the slider and calls UpdateScroll
// from its WM_HSCROLL handler; focusing the field updates the selection too. UI thread only.

#include "platform/KxCtrl.h"

class KxSliderCtrl;

class KxSliderEdit : public kxw::Edit
{
public:
    KxSliderEdit();
    ~KxSliderEdit() override;

    /// Creates the field over the parent's dialog item `id` (a placeholder, which it replaces in the tab
    /// order and destroys), couples the slider and sets its range; style 0: child, visible, border, tab
    /// stop, ES_AUTOHSCROLL. 1 on success, 0 without placeholder or window.
    int Create(int id, kxw::Wnd* parent, KxSliderCtrl* slider, std::uint32_t style = 0);

    /// Selects from the character under the slider's position to the end (nothing without a slider).
    void UpdateScroll();
    /// The first selected character for a slider position (pixels) in the field's font.
    int StartOfSelection(int sliderPos) const;

    kxw::LRESULT WindowProc(uint message, kxw::WPARAM wParam, kxw::LPARAM lParam) override;

private:
    KxSliderCtrl* m_pSlider = nullptr;
};
