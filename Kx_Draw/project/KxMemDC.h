#pragma once
// KxMemDC: flicker-free drawing of project and drawing views. Made on the stack at the start of a view's drawing,
// it is a device context whose drawing goes into an image of the painted rectangle; the destructor copies the
// image onto the target at the same place in one step. On a printing target it draws straight onto the target
// and copies nothing.
//
// The painted rectangle is given in logical units of the target (its painter's transformation), or taken from the
// target's clip; it is limited to the target device, so that a clip larger than the device makes no larger image.
// The rectangle is first filled with the target's background colour.
//
// UI thread only.

#include "platform/KxDC.h"

#include <QImage>
#include <QPainter>
#include <QRect>
#include <memory>

/// The memory image and its painter, made in place before the device context that draws with that painter (the
/// painter keeps the image's address, so the buffer is never moved).
struct KxMemDCBuffer
{
    KxMemDCBuffer(kxw::DC* target, const QRect* rect);
    KxMemDCBuffer(const KxMemDCBuffer&) = delete;
    KxMemDCBuffer& operator=(const KxMemDCBuffer&) = delete;
    /// The given rectangle, else the target's clip, else the whole target device, in logical units.
    static QRect TargetRect(kxw::DC* target, const QRect* rect);

    QImage m_bitmap;
    std::unique_ptr<QPainter> m_pMemPainter;
    QRect m_rect;       ///< the painted rectangle in logical units of the target
    QRect m_deviceRect; ///< the painted rectangle in device pixels of the target
    int m_bMemDC = 0;   ///< 1 when drawing goes through the image, 0 on a printing target
};

class KxMemDC : private KxMemDCBuffer, public kxw::DC
{
public:
    /// target: the device context to draw onto (its painter must be active); rect: the painted rectangle in
    /// logical units, null for the target's clip (or the whole device without clip).
    explicit KxMemDC(kxw::DC* target, const QRect* rect = nullptr);
    /// Copies the image onto the target (unless printing).
    ~KxMemDC() override;

    /// 1 while drawing goes into the memory image, 0 on a printing target.
    int IsMemDC() const { return m_bMemDC; }
    /// The painted rectangle in logical units.
    const QRect& GetRect() const { return m_rect; }

private:
    kxw::DC* m_pDC = nullptr;
    int m_bCopy = 1;
};
