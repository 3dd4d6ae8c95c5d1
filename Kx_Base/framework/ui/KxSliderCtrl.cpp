// KxSliderCtrl: range, position and the scroll notifications of a track bar.

#include "framework/ui/KxSliderCtrl.h"

#include "platform/KxCtrlMessages.h"

#include <QSlider>

using namespace kxw;
using namespace kxm;

QSlider* KxSliderCtrl::slider() const
{
    // Null while there is no slider widget; the callers check for this, so the getters then return
    // 0 and the setters do nothing.
    return qobject_cast<QSlider*>(GetWidget());
}

QWidget* KxSliderCtrl::CreateWidget()
{
    auto* s = new QSlider(Qt::Horizontal);
    s->setRange(0, 100);
    return s;
}

void KxSliderCtrl::ConnectWidget()
{
    QSlider* s = slider();
    if (!s)
        return;
    QObject::connect(s, &QSlider::valueChanged, Context(), [this](int value) {
        // QSlider emits valueChanged for changes made by code too; the flag keeps those from
        // reaching the parent as if the user had scrolled.
        if (!m_programmatic)
            NotifyScroll(SB_THUMBTRACK, value);
    });
    QObject::connect(s, &QSlider::sliderReleased, Context(), [this]() { NotifyScroll(SB_ENDSCROLL, 0); });
}

void KxSliderCtrl::NotifyScroll(int code, int position)
{
    if (Wnd* parent = GetParent())
        parent->SendMessage(WM_HSCROLL, MakeWParam(uint(code), uint(position)), GetSafeHwnd().toLParam());
}

void KxSliderCtrl::SetRange(int minimum, int maximum, bool redraw)
{
    if (QSlider* s = slider()) {
        // Narrowing the range can move the value, for example from 80 to a new maximum of 50, and
        // that emits valueChanged. The guard must therefore exist before setRange.
        Programmatic quiet(*this);
        s->setRange(minimum, maximum);
        if (redraw)
            s->update();
    }
}

int KxSliderCtrl::GetRangeMin() const
{
    return slider() ? slider()->minimum() : 0;
}

int KxSliderCtrl::GetRangeMax() const
{
    return slider() ? slider()->maximum() : 0;
}

void KxSliderCtrl::SetPos(int position)
{
    if (QSlider* s = slider()) {
        Programmatic quiet(*this);
        s->setValue(position);
    }
}

int KxSliderCtrl::GetPos() const
{
    return slider() ? slider()->value() : 0;
}

void KxSliderCtrl::UserMove(int position)
{
    if (QSlider* s = slider()) {
        // Runs without the guard, so a real change sends SB_THUMBTRACK through valueChanged. If
        // the value stays the same, Qt emits nothing and the parent gets only SB_ENDSCROLL.
        s->setValue(position);
        NotifyScroll(SB_ENDSCROLL, 0);
    }
}
