/*
 * Paints a picture area through a small private widget that passes its paint events back to the
 * control, together with its size and its vertical dpi divided by 96.
 */
#include "tachy/ui/KxSketchCtrl.h"

#include <QPainter>
#include <QPalette>
#include <QWidget>

namespace
{
/// The widget of the sketch: it paints through its control.
class KxSketchWidget : public QWidget
{
public:
    explicit KxSketchWidget(KxSketchCtrl& ctrl)
        : m_ctrl(ctrl)
    {
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        m_ctrl.Paint(painter, size(), logicalDpiY() / 96.0);
    }

private:
    KxSketchCtrl& m_ctrl;
};
} // namespace

KxSketchCtrl::KxSketchCtrl(std::function<void(QPainter&, double)> draw)
    : kxw::Ctrl(kxw::Kind::Custom)
    , m_draw(std::move(draw))
{
}

QWidget* KxSketchCtrl::CreateWidget()
{
    return new KxSketchWidget(*this);
}

void KxSketchCtrl::Paint(QPainter& painter, const QSize& size, double scale)
{
    painter.fillRect(QRect(QPoint(0, 0), size), QPalette().color(QPalette::Button));
    painter.setPen(QPen(Qt::black, 1));
    // The background is already filled here, so an empty drawing function leaves a plain area.
    if (m_draw)
        m_draw(painter, scale);
}
