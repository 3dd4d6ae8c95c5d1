#include "project/KxMemDC.h"

#include <QPaintDevice>
#include <QTransform>

namespace
{
bool MemDCTargetPrints(kxw::DC* target)
{
    return target->IsPrinting();
}
} // namespace

QRect KxMemDC::TargetRect(kxw::DC* target, const QRect* rect)
{
    if (rect) return *rect;
    QPainter* painter = target->GetPainter();
    if (!painter || !painter->device()) return QRect();
    if (painter->hasClipping()) return painter->clipBoundingRect().toAlignedRect();
    const QRect device(0, 0, painter->device()->width(), painter->device()->height());
    return painter->combinedTransform().inverted().mapRect(device);
}

KxMemDCBuffer KxMemDC::MakeBuffer(kxw::DC* target, const QRect& logical, bool memory)
{
    KxMemDCBuffer buffer;
    QPainter* painter = target->GetPainter();
    if (!memory || !painter || !painter->device()) return buffer;
    const QTransform transform = painter->combinedTransform();
    const QRect device(0, 0, painter->device()->width(), painter->device()->height());
    buffer.m_deviceRect = transform.mapRect(logical).intersected(device);
    if (buffer.m_deviceRect.isEmpty()) return buffer;
    buffer.m_bitmap = QImage(buffer.m_deviceRect.size(), QImage::Format_ARGB32_Premultiplied);
    buffer.m_bitmap.fill(Qt::transparent);
    buffer.m_pMemPainter = std::make_unique<QPainter>(&buffer.m_bitmap);
    buffer.m_pMemPainter->setTransform(
        transform * QTransform::fromTranslate(-buffer.m_deviceRect.left(), -buffer.m_deviceRect.top()));
    return buffer;
}

KxMemDC::KxMemDC(kxw::DC* target, const QRect* rect)
    : KxMemDCBuffer(MakeBuffer(target, TargetRect(target, rect), !MemDCTargetPrints(target))),
      kxw::DC(MemDCTargetPrints(target) ? target->GetPainter() : m_pMemPainter.get()), m_pDC(target),
      m_bMemDC(MemDCTargetPrints(target) ? 0 : 1), m_rect(TargetRect(target, rect))
{
    SetBkColor(target->GetBkColor());
    SetTextColor(target->GetTextColor());
    SelectPen(target->GetPen());
    SelectBrush(target->GetBrush());
    SelectFont(target->GetFont());
    FillSolidRect(m_rect, target->GetBkColor());
}

KxMemDC::~KxMemDC()
{
    if (!m_bMemDC || !m_pMemPainter) return;
    m_pMemPainter->end();
    QPainter* painter = m_pDC->GetPainter();
    if (!m_bCopy || !painter) return;
    painter->save();
    painter->resetTransform();
    painter->drawImage(m_deviceRect.topLeft(), m_bitmap);
    painter->restore();
}
