// KxBitmap on QImage: the memory device contexts and block transfers of the design become images and
// QPainter composition. The transparent drawing keeps the design's effect (pixels of the transparent
// colour leave the target unchanged) by drawing the picture through its inverted mask.

#include "utilities/KxBitmap.h"

#include "platform/KxResourceRegistry.h"
#include "utilities/KxServices.h"

#include <QPainter>

#include <cstdlib>

namespace
{
QImage LoadResource(unsigned id)
{
    const QImage* image =
        kxw::ResourceRegistry::Instance().FindAs<QImage>(kxw::ResourceType::Bitmap, int(id & 0xFFFF));
    return image ? *image : QImage();
}

int Channel(std::uint32_t color, int shift)
{
    return int((color >> shift) & 0xFF);
}
} // namespace

KxBitmap::KxBitmap(unsigned id)
{
    if (id)
        m_Image = LoadResource(id);
}

int KxBitmap::LoadBitmaps(unsigned id)
{
    const unsigned variant = KxServices::Get().GetImageID(id);
    m_Image = LoadResource(variant);
    return m_Image.isNull() ? 0 : 1;
}

QColor KxBitmap::ToQColor(std::uint32_t color)
{
    return QColor(Channel(color, 0), Channel(color, 8), Channel(color, 16));
}

QImage KxBitmap::MaskOf(int picture, int width, int height, std::uint32_t transparent) const
{
    QImage mask(width, height, QImage::Format_Mono);
    mask.setColor(0, qRgb(0, 0, 0));
    mask.setColor(1, qRgb(255, 255, 255));
    mask.fill(0);
    const QRgb key = ToQColor(transparent).rgb() & 0xFFFFFF;
    const int left = picture * width;
    for (int y = 0; y < height && y < m_Image.height(); ++y) {
        for (int x = 0; x < width && left + x < m_Image.width(); ++x) {
            if (left + x >= 0 && (m_Image.pixel(left + x, y) & 0xFFFFFF) == key)
                mask.setPixel(x, y, 1);
        }
    }
    return mask;
}

void KxBitmap::Draw(QPainter& target, int x, int y, int width, int height, int picture, unsigned mode,
                    std::uint32_t transparent, std::uint32_t background, std::uint32_t text) const
{
    if (m_Image.isNull())
        return;
    if (width < 0 || height < 0) {
        width = m_Image.width();
        height = m_Image.height();
    }
    const QImage source = m_Image.copy(picture * width, 0, width, height).convertToFormat(QImage::Format_ARGB32);
    if (mode == kDrawCopy) {
        target.drawImage(x, y, source);
        return;
    }
    const QImage mask = MaskOf(picture, width, height, transparent);
    if (mode == kDrawSilhouette) {
        QImage silhouette = mask.convertToFormat(QImage::Format_Indexed8);
        silhouette.setColor(0, ToQColor(text).rgb());
        silhouette.setColor(1, ToQColor(background).rgb());
        target.drawImage(x, y, silhouette);
        return;
    }
    QImage opaque = source;
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            if (mask.pixelIndex(column, row))
                opaque.setPixel(column, row, 0);
        }
    }
    target.drawImage(x, y, opaque);
}

KxBitmap* KxBitmap::Copy(int picture, int width, int height) const
{
    if (m_Image.isNull())
        return nullptr;
    auto* copy = new KxBitmap(0);
    copy->m_Image = MaskOf(picture, width, height, 0xFFFFFF);
    return copy;
}

std::uint32_t KxBitmap::GetComplementaryColor(std::uint32_t color)
{
    return CheckColor(~color & 0xFFFFFF);
}

int KxBitmap::IsNearColor(std::uint32_t a, std::uint32_t b, int tolerance)
{
    int sum = 0;
    for (int shift : {0, 8, 16})
        sum += std::abs(Channel(a, shift) - Channel(b, shift));
    return sum < tolerance ? 1 : 0;
}

std::uint32_t KxBitmap::GetContrast(std::uint32_t color, std::uint32_t background)
{
    if (!IsNearColor(color, background, 75))
        return color;
    const std::uint32_t complement = GetComplementaryColor(color);
    return IsNearColor(complement, background, 25) ? 0 : complement;
}
