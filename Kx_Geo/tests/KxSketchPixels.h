#pragma once
// The bounding boxes of the dark and of the red pixels of a rendered sketch.

#include <QColor>
#include <QImage>
#include <QRect>

namespace kxsketchtest
{
struct SketchPixels
{
    QRect black; ///< bounding box of the dark pixels
    QRect red;   ///< bounding box of the red pixels (empty: none)
};

inline SketchPixels Classify(const QImage& image)
{
    SketchPixels result;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() > 200 && c.green() < 80 && c.blue() < 80)
                result.red |= QRect(x, y, 1, 1);
            else if (c.red() < 60 && c.green() < 60 && c.blue() < 60)
                result.black |= QRect(x, y, 1, 1);
        }
    return result;
}
} // namespace kxsketchtest
