/*
 * Shows a gauge's curve in a widget and reads time and level back under the pointer. Each paint
 * computes the layout anew and keeps it in m_layout; pointer moves use that kept layout, so the
 * tip agrees with what was last drawn.
 */
#include "tide/ui/KxTideCurveCtrl.h"

#include "tide/KxGauge.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

namespace kxtidecurvectrl
{
constexpr int kFontPoints = 14;

/// The widget of the curve: it paints through its control and keeps the tool tip up to date.
class Widget : public QWidget
{
public:
    // Without mouse tracking, move events would arrive only while a button is held. The control is
    // kept by reference and must outlive the widget's events.
    explicit Widget(KxTideCurveCtrl& ctrl) : m_ctrl(ctrl) { setMouseTracking(true); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        m_ctrl.Paint(painter);
    }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        setToolTip(m_ctrl.GetLayout(false).TipText(event->position().toPoint()));
    }

private:
    KxTideCurveCtrl& m_ctrl;
};
} // namespace kxtidecurvectrl

// Keeps the function rather than a gauge, so each refresh asks for the current one; an empty
// function or a null gauge gives an empty layout.
KxTideCurveCtrl::KxTideCurveCtrl(std::function<const KxGauge*()> gauge)
    : kxw::Ctrl(kxw::Kind::Custom), m_gauge(std::move(gauge))
{}

KxTideCurveCtrl::~KxTideCurveCtrl() = default;

QWidget* KxTideCurveCtrl::CreateWidget()
{
    return new kxtidecurvectrl::Widget(*this);
}

const KxTideCurve& KxTideCurveCtrl::GetLayout(bool refresh)
{
    if (!refresh) return m_layout;
    const QWidget* widget = GetWidget();
    const QRect area = widget ? widget->rect().adjusted(kInset, kInset, -kInset, -kInset) : QRect();
    const KxGauge* gauge = m_gauge ? m_gauge() : nullptr;
    m_layout = gauge ? KxTideCurve::Layout(*gauge, area) : KxTideCurve{};
    // Needed when there is no gauge: the default layout has no area, and Paint would then leave
    // the white ground out.
    m_layout.area = area;
    return m_layout;
}

void KxTideCurveCtrl::Paint(QPainter& painter)
{
    const KxTideCurve& layout = GetLayout(true);
    painter.fillRect(layout.area, Qt::white);
    if (layout.curve.size() < 2) return;
    const int top = layout.area.top();
    const int bottom = layout.area.top() + layout.area.height();
    painter.setPen(QPen(Qt::black, 1));
    QFont font = painter.font();
    font.setPointSize(kxtidecurvectrl::kFontPoints);
    font.setWeight(QFont::Normal);
    painter.setFont(font);
    // drawText takes the baseline, so adding the ascent puts the top of the text at the wanted y.
    const int ascent = painter.fontMetrics().ascent();
    for (const KxTideCurve::DayLine& day : layout.days) {
        painter.drawLine(day.x, top, day.x, bottom);
        if (!day.label.isEmpty()) painter.drawText(QPoint(day.x, top + ascent), day.label);
    }
    if (layout.zeroLine) {
        painter.drawLine(layout.area.left(), layout.zeroY, layout.area.left() + layout.area.width(), layout.zeroY);
        painter.drawText(QPoint(layout.area.left() + 2, layout.zeroY + 1 + ascent), QStringLiteral("0.0"));
    }
    painter.setPen(QPen(Qt::blue, 1));
    // Set last, because it affects all later drawing. The result is the inverted pen colour xor
    // the ground: blue stays blue on white and turns yellow on a black line, so crossings remain
    // visible.
    painter.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
    painter.drawPolyline(layout.curve.data(), int(layout.curve.size()));
}
