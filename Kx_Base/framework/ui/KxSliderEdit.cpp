// KxSliderEdit: creation over a placeholder and the selection from the slider's position.

#include "framework/ui/KxSliderEdit.h"

#include "framework/ui/KxSliderCtrl.h"

#include <QFontMetrics>

using namespace kxw;

KxSliderEdit::KxSliderEdit() = default;

KxSliderEdit::~KxSliderEdit() = default;

int KxSliderEdit::Create(int id, Wnd* parent, KxSliderCtrl* slider, std::uint32_t style)
{
    Wnd* placeholder = parent ? parent->GetDlgItem(id) : nullptr;
    if (!placeholder)
        return 0;
    const QRect rect = parent->ScreenToClient(placeholder->GetWindowRect());
    const std::uint32_t used = style ? style : ws::Child | ws::Visible | ws::Border | ws::TabStop | ws::EsAutoHScroll;
    if (!CreateCtrl(used, rect, parent, id))
        return 0;
    m_pSlider = slider;
    // One slider step per pixel of field width, so that StartOfSelection can compare the position
    // directly with text widths.
    if (m_pSlider)
        m_pSlider->SetRange(0, rect.width(), true);
    // The stacking and tab order are taken from the placeholder's widget, so both calls must come
    // before it is destroyed.
    GetWidget()->stackUnder(placeholder->GetWidget());
    QWidget::setTabOrder(placeholder->GetWidget(), GetWidget());
    placeholder->DestroyWindow();
    SetFont(parent->GetFont(), true);
    return 1;
}

int KxSliderEdit::StartOfSelection(int sliderPos) const
{
    const QString text = GetText();
    const int n = int(text.size());
    if (n == 0)
        return 0;
    const QFontMetrics metrics(GetFont());
    // The middle of character k + 1 lies between the widths of the first k + 1 and k + 2 characters.
    for (int k = 0; k <= n - 2; ++k) {
        // With characters 10 pixels wide the first limit is (10 + 20) / 2 = 15: position 14
        // selects from character 0, position 15 from character 1. In a text of four characters,
        // positions from 35 on give 3, so at least the last character stays selected.
        const double middle = (metrics.horizontalAdvance(text.left(k + 1)) + metrics.horizontalAdvance(text.left(k + 2))) / 2.0;
        if (sliderPos < middle)
            return k;
    }
    return n - 1;
}

void KxSliderEdit::UpdateScroll()
{
    if (!m_pSlider)
        return;
    const int start = StartOfSelection(m_pSlider->GetPos());
    SetFocus();
    SetSel(start, int(GetText().size()));
}

LRESULT KxSliderEdit::WindowProc(uint message, WPARAM wParam, LPARAM lParam)
{
    if (message != kxm::WM_SETFOCUS)
        return Edit::WindowProc(message, wParam, lParam);
    // The base class handles the focus first, so that the selection made from the slider comes
    // last and remains.
    const LRESULT result = Edit::WindowProc(message, wParam, lParam);
    UpdateScroll();
    return result;
}
