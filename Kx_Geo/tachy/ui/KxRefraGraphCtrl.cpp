/*
 * Shows a refraction table as a graph with a tool tip. A paint event reaches Paint, which has
 * GetLayout fetch the table and compute a new layout before drawing; a mouse move asks only for
 * the stored layout. Changes to the table appear with the next paint, so the control has to be
 * invalidated after them.
 */
#include "tachy/ui/KxRefraGraphCtrl.h"

#include "tachy/KxRefraction.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

namespace
{
constexpr int kRefraGraphInset = 5;

/// The widget of the graph: it paints through its control and keeps the tool tip up to date.
class KxRefraGraphWidget : public QWidget
{
public:
    explicit KxRefraGraphWidget(KxRefraGraphCtrl& ctrl)
        : m_ctrl(ctrl)
    {
        // Without tracking, Qt sends move events only while a button is held, and the tip would
        // not follow the pointer.
        setMouseTracking(true);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        m_ctrl.Paint(painter);
    }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        // The stored layout is the one on screen, so the tip matches the drawn curve even if the
        // table has changed since.
        setToolTip(m_ctrl.GetLayout(false).TipText(event->position().toPoint()));
    }

private:
    KxRefraGraphCtrl& m_ctrl;
};
} // namespace

KxRefraGraphCtrl::KxRefraGraphCtrl(std::function<const KxRefraction*()> table)
    : kxw::Ctrl(kxw::Kind::Custom)
    , m_table(std::move(table))
{
}

KxRefraGraphCtrl::~KxRefraGraphCtrl() = default;

QWidget* KxRefraGraphCtrl::CreateWidget()
{
    return new KxRefraGraphWidget(*this);
}

// The reference points to m_layout, which the next refresh overwrites.
const KxRefraGraph& KxRefraGraphCtrl::GetLayout(bool refresh)
{
    if (!refresh)
        return m_layout;
    const QWidget* widget = GetWidget();
    const QRect area = widget ? widget->rect().adjusted(kRefraGraphInset, kRefraGraphInset, -kRefraGraphInset, -kRefraGraphInset)
                              : QRect();
    const KxRefraction* table = m_table ? m_table() : nullptr;
    m_layout = table ? KxRefraGraph::Layout(*table, area) : KxRefraGraph{};
    // Set again for the case without a table, where the fresh layout has no area and Paint would
    // have nothing to fill white.
    m_layout.area = area;
    return m_layout;
}

void KxRefraGraphCtrl::Paint(QPainter& painter)
{
    const KxRefraGraph& graph = GetLayout(true);
    painter.fillRect(graph.area, Qt::white);
    if (graph.curve.size() < 2)
        return;
    const int top = graph.area.top();
    const int bottom = graph.area.top() + graph.area.height();
    painter.setPen(QPen(Qt::black, 1));
    QFont font = painter.font();
    font.setPointSize(14);
    painter.setFont(font);
    for (const KxRefraGraph::DayLine& day : graph.days) {
        painter.drawLine(day.x, top, day.x, bottom);
        if (!day.label.isEmpty())
            painter.drawText(QPoint(day.x, top + painter.fontMetrics().ascent()), day.label);
    }
    if (graph.zeroLine) {
        painter.drawLine(graph.area.left(), graph.zeroY, graph.area.left() + graph.area.width(), graph.zeroY);
        // drawText takes the baseline, so the ascent is added to put the text below the line.
        painter.drawText(QPoint(graph.area.left() + 2, graph.zeroY + 1 + painter.fontMetrics().ascent()),
                         QStringLiteral("0.0"));
    }
    painter.setPen(QPen(Qt::blue, 1));
    painter.drawPolyline(graph.curve.data(), int(graph.curve.size()));
}
