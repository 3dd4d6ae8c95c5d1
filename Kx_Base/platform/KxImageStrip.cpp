// kxw::ImageStrip: pictures of a strip drawn as runs of equal colour through a DC.

#include "platform/KxImageStrip.h"

#include "platform/KxDC.h"
#include "platform/KxResourceRegistry.h"

#include <algorithm>
#include <cstdlib>

namespace kxw
{
namespace
{
/// The DC's colours at the start of a Draw and how the pixels are to be drawn.
struct Pens
{
    QColor text, background;
    QRgb transparent;
    int mode;
};

/// The colour a pixel is drawn in, or an invalid colour when it leaves the background.
QColor PixelColor(const Pens& pens, QRgb pixel)
{
    const bool isTransparent = (pixel & 0xFFFFFF) == (pens.transparent & 0xFFFFFF);
    if (pens.mode == 1)
        return isTransparent ? pens.background : pens.text;
    if (pens.mode == 2 && isTransparent)
        return QColor();
    return QColor::fromRgb(pixel);
}
} // namespace

bool ImageStrip::Load(unsigned id)
{
    const QImage* image = ResourceRegistry::Instance().FindAs<QImage>(ResourceType::Bitmap, int(id));
    m_image = image ? image->convertToFormat(QImage::Format_RGB32) : QImage();
    return !m_image.isNull();
}

void ImageStrip::Draw(DC& dc, int x, int y, int width, int height, int index, int mode, const QColor& transparent) const
{
    if (m_image.isNull() || index < 0)
        return;
    if (width < 0)
        width = m_image.width();
    if (height < 0)
        height = m_image.height();
    const int left = index * width;
    const int right = std::min(left + width, m_image.width());
    const Pens pens{dc.GetTextColor(), dc.GetBkColor(), transparent.rgb(), mode};
    for (int row = 0; row < std::min(height, m_image.height()); ++row) {
        int start = left;
        while (start < right) {
            const QColor color = PixelColor(pens, m_image.pixel(start, row));
            int end = start + 1;
            while (end < right && PixelColor(pens, m_image.pixel(end, row)) == color)
                ++end;
            if (color.isValid())
                dc.FillSolidRect(QRect(x + start - left, y + row, end - start, 1), color);
            start = end;
        }
    }
    dc.SetBkColor(pens.background);
}

QColor ImageStrip::GetComplementaryColor(const QColor& color)
{
    return QColor(255 - color.red(), 255 - color.green(), 255 - color.blue());
}

bool ImageStrip::IsNearColor(const QColor& a, const QColor& b, int tolerance)
{
    const int sum = std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
    return sum < tolerance;
}

QColor ImageStrip::GetContrast(const QColor& color, const QColor& background)
{
    if (!IsNearColor(color, background, 75))
        return color;
    const QColor inverse = GetComplementaryColor(color);
    return IsNearColor(inverse, background, 25) ? QColor(Qt::black) : inverse;
}
} // namespace kxw
