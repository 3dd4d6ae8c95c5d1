/*
 * Redirects a view's drawing into an image and puts it onto the target when the context is
 * destroyed. The buffer base settles the rectangle, image and painter first, because the kxw::DC
 * base is constructed with that painter. The target and its painter must outlive the object. When
 * printing, the target's own painter is used and no image is made.
 */
#include "project/KxMemDC.h"

#include <QPaintDevice>
#include <QTransform>

QRect KxMemDCBuffer::TargetRect(kxw::DC* target, const QRect* rect)
{
    if (rect) return *rect;
    QPainter* painter = target->GetPainter();
    if (!painter || !painter->device()) return QRect();
    if (painter->hasClipping()) return painter->clipBoundingRect().toAlignedRect();
    const QRect device(0, 0, painter->device()->width(), painter->device()->height());
    // The device area is mapped back, so the result is in logical units like the other two.
    return painter->combinedTransform().inverted().mapRect(device);
}

KxMemDCBuffer::KxMemDCBuffer(kxw::DC* target, const QRect* rect)
    : m_rect(TargetRect(target, rect)), m_bMemDC(target->IsPrinting() ? 0 : 1)
{
    QPainter* painter = target->GetPainter();
    if (!m_bMemDC || !painter || !painter->device()) return;
    const QTransform transform = painter->combinedTransform();
    const QRect device(0, 0, painter->device()->width(), painter->device()->height());
    m_deviceRect = transform.mapRect(m_rect).intersected(device);
    // Without a painter the destructor has nothing to copy.
    if (m_deviceRect.isEmpty()) return;
    m_bitmap = QImage(m_deviceRect.size(), QImage::Format_ARGB32_Premultiplied);
    m_bitmap.fill(Qt::transparent);
    m_pMemPainter = std::make_unique<QPainter>(&m_bitmap);
    // Shifts device pixels to the image's origin: with m_deviceRect at (100, 50), device point
    // (120, 60) lands on (20, 10).
    m_pMemPainter->setTransform(transform * QTransform::fromTranslate(-m_deviceRect.left(), -m_deviceRect.top()));
}

KxMemDC::KxMemDC(kxw::DC* target, const QRect* rect)
    : KxMemDCBuffer(target, rect), kxw::DC(m_bMemDC ? m_pMemPainter.get() : target->GetPainter()), m_pDC(target)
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
    // m_deviceRect is already in device pixels.
    painter->resetTransform();
    painter->drawImage(m_deviceRect.topLeft(), m_bitmap);
    painter->restore();
}
