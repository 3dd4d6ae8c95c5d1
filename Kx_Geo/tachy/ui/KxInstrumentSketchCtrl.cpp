#include "tachy/ui/KxInstrumentSketchCtrl.h"

#include "tachy/ui/KxInstrumentSketch.h"

#include <QPainter>
#include <QPalette>
#include <QWidget>

namespace
{
/// The widget of the sketch: it paints through its control.
class KxInstrumentSketchWidget : public QWidget
{
public:
    explicit KxInstrumentSketchWidget(KxInstrumentSketchCtrl& ctrl)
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
    KxInstrumentSketchCtrl& m_ctrl;
};
} // namespace

KxInstrumentSketchCtrl::KxInstrumentSketchCtrl(std::function<int()> highlight)
    : kxw::Ctrl(kxw::Kind::Custom)
    , m_highlight(std::move(highlight))
{
}

QWidget* KxInstrumentSketchCtrl::CreateWidget()
{
    return new KxInstrumentSketchWidget(*this);
}

void KxInstrumentSketchCtrl::Paint(QPainter& painter, const QSize& size, double scale)
{
    painter.fillRect(QRect(QPoint(0, 0), size), QPalette().color(QPalette::Button));
    painter.setPen(QPen(Qt::black, 1));
    KxInstrumentSketch::Draw(painter, QPoint(0, 0), scale);
    const int mark = KxInstrumentSketch::MarkOfHighlight(m_highlight ? m_highlight() : 0);
    if (mark == 0)
        return;
    painter.setPen(QPen(Qt::red, 1));
    QFont font(QStringLiteral("Microsoft Sans Serif"));
    font.setPointSize(10);
    painter.setFont(font);
    KxInstrumentSketch::DrawHeightMark(painter, QPoint(0, 0), scale, mark);
}
