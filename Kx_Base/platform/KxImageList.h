#pragma once
// kxw::ImageList: a list of equally sized images with transparency (the CImageList role), filled from
// bitmap strips whose pictures lie side by side.
//
// A strip is added with a mask bitmap (white pixels transparent, black opaque, as the platform's
// masks) or with a transparent colour (every pixel of that colour becomes transparent). A list of
// colour depth 4 keeps 16 colours only (the look of disabled tool-bar buttons).
//
// UI thread only.

#include <QColor>
#include <QImage>
#include <QList>
#include <QPixmap>
#include <QRect>
#include <QSize>

namespace kxw
{
class ImageList
{
public:
    /// A list of images of imageSize; depth 4 or 24 bits; room for `initial` images.
    ImageList(QSize imageSize, int depth, int initial);

    QSize GetImageSize() const { return m_size; }
    int GetDepth() const { return m_depth; }
    int GetImageCount() const { return int(m_images.size()); }
    /// Image i, or a null pixmap.
    QPixmap GetImage(int i) const;
    /// The rectangle of image i in the list's strip.
    QRect GetImageRect(int i) const;

    /// Adds every picture of the strip (strip width / image width, at least one). The index of the
    /// first added image, -1 for an empty strip.
    int Add(const QImage& strip, const QImage* mask, const QColor& transparent);
    /// Replaces image i; false for an index out of range.
    bool Replace(int i, const QPixmap& image);

private:
    QImage Reduced(const QImage& image) const;

    QSize m_size;
    int m_depth;
    QList<QPixmap> m_images;
};
} // namespace kxw
