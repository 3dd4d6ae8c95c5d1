// kxw::ImageList: pictures cut from strips, transparency by mask or colour, 16-colour reduction.

#include "platform/KxImageList.h"

#include <QPainter>
#include <algorithm>

namespace kxw
{
ImageList::ImageList(QSize imageSize, int depth, int initial) : m_size(imageSize), m_depth(depth)
{
    m_images.reserve(std::max(1, initial));
}

QPixmap ImageList::GetImage(int i) const
{
    return i >= 0 && i < m_images.size() ? m_images.at(i) : QPixmap();
}

QRect ImageList::GetImageRect(int i) const
{
    // Only arithmetic: the index is not compared with the image count. With images 16 wide, image
    // 3 starts at x = 48.
    return QRect(QPoint(i * m_size.width(), 0), m_size);
}

QImage ImageList::Reduced(const QImage& image) const
{
    if (m_depth > 4)
        return image;
    // The 16 colours of the platform's 4-bit bitmaps; alpha stays as it was.
    static const QList<QRgb> palette = {
        qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0), qRgb(128, 128, 0), qRgb(0, 0, 128), qRgb(128, 0, 128),
        qRgb(0, 128, 128),   qRgb(192, 192, 192), qRgb(128, 128, 128), qRgb(255, 0, 0), qRgb(0, 255, 0),
        qRgb(255, 255, 0),   qRgb(0, 0, 255),   qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};
    QImage reduced = image;
    for (int y = 0; y < reduced.height(); ++y)
        for (int x = 0; x < reduced.width(); ++x) {
            const QRgb pixel = reduced.pixel(x, y);
            // Nearest means the smallest sum of squared channel differences; on a tie the earlier
            // palette entry wins. A pixel (200, 0, 0) is 5184 from (128, 0, 0) and 3025 from (255,
            // 0, 0), so it becomes the bright red.
            const auto nearest = std::min_element(palette.begin(), palette.end(), [pixel](QRgb a, QRgb b) {
                const auto distance = [pixel](QRgb c) {
                    const int dr = qRed(c) - qRed(pixel), dg = qGreen(c) - qGreen(pixel), db = qBlue(c) - qBlue(pixel);
                    return dr * dr + dg * dg + db * db;
                };
                return distance(a) < distance(b);
            });
            reduced.setPixel(x, y, qRgba(qRed(*nearest), qGreen(*nearest), qBlue(*nearest), qAlpha(pixel)));
        }
    return reduced;
}

int ImageList::Add(const QImage& strip, const QImage* mask, const QColor& transparent)
{
    if (strip.isNull() || m_size.isEmpty())
        return -1;
    // Hidden pixels need an alpha channel, which the strip's own format may lack.
    QImage image = strip.convertToFormat(QImage::Format_ARGB32);
    const QRgb clear = transparent.rgb() & 0xFFFFFF;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            // A mask takes precedence: the transparent colour is then not looked at, and pixels
            // beyond the mask's edge stay visible.
            const bool hidden = mask ? (x < mask->width() && y < mask->height() && (mask->pixel(x, y) & 0xFFFFFF))
                                     : transparent.isValid() && (image.pixel(x, y) & 0xFFFFFF) == clear;
            if (hidden)
                image.setPixel(x, y, qRgba(0, 0, 0, 0));
        }
    // Reduction comes after the transparency test, because it changes colours and the test
    // compares exact ones.
    image = Reduced(image);
    const int first = GetImageCount();
    // A strip 50 wide with images 16 wide gives 3 images and drops the last 2 columns. A strip
    // narrower than one image still gives one, transparent where the strip ends.
    const int count = std::max(1, image.width() / m_size.width());
    for (int i = 0; i < count; ++i)
        m_images.append(QPixmap::fromImage(image.copy(QRect(QPoint(i * m_size.width(), 0), m_size))));
    return first;
}

bool ImageList::Replace(int i, const QPixmap& image)
{
    if (i < 0 || i >= m_images.size())
        return false;
    m_images[i] = image;
    return true;
}
} // namespace kxw
