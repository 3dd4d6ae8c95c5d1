/*
 * Collects segments until the batch is full, the pen changes or the object ends, and then draws
 * them in one painter call with the pen selected in the device context.
 */
#include "display/KxDtmLineBatch.h"

#include "platform/KxDC.h"

#include <QPainter>

namespace
{
constexpr std::size_t kLineBatchSize = 4096;
} // namespace

KxDtmLineBatch::KxDtmLineBatch(kxw::DC& dc) : m_dc(dc) {}

KxDtmLineBatch::~KxDtmLineBatch()
{
    // The device context must outlive the batch, because remaining segments are drawn here.
    Flush();
}

void KxDtmLineBatch::SelectPen(const QPen& pen)
{
    // Flush reads the pen from the device context, so it has to run before the new one is
    // selected.
    Flush();
    m_dc.SelectPen(pen);
}

void KxDtmLineBatch::Add(QPoint from, QPoint to)
{
    if (!m_dc.GetPainter()) {
        m_dc.MoveTo(from);
        m_dc.LineTo(to);
        return;
    }
    if (from == to) return;
    // The end point is left out; along an axis that is one pixel short of it.
    if (from.y() == to.y())
        to.rx() += from.x() < to.x() ? -1 : 1;
    else if (from.x() == to.x())
        to.ry() += from.y() < to.y() ? -1 : 1;
    m_lines.emplace_back(from, to);
    if (m_lines.size() >= kLineBatchSize) Flush();
}

void KxDtmLineBatch::Flush()
{
    QPainter* painter = m_dc.GetPainter();
    if (!painter || m_lines.empty()) return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setPen(m_dc.SelectedPen());
    painter->drawLines(m_lines.data(), static_cast<int>(m_lines.size()));
    painter->restore();
    m_lines.clear();
}
