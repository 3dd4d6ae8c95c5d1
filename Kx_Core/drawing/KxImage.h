#pragma once
// KxImage: a raster image as the drawing elements see it, in its own pixel frame (x to the right, y
// upwards, the picture in [0, width] x [-height, 0], the insertion point its upper left corner).
//
// Only the geometry of an image is here: its file name, its pixel extent, its box and the pick distance.
// Pictures are not loaded yet; an image is made from the pixel extent its creator gives.

#include <QString>

#include <memory>

class KxFeedback;
class KxRect;
class QRect;

class KxImage
{
public:
    /// An image of the file with the pixel extent; null for an empty name or without an extent. The
    /// interactive flag and the feedback are for loading, which does not happen here.
    static std::unique_ptr<KxImage> Create(const QString& file, int interactive, const QRect* extent,
                                           KxFeedback* progress);

    /// Left 0, right width, bottom -height, top 0 (pixels, y upwards).
    void GetBoundingBox(KxRect* box) const;
    /// Pixel size of the extent.
    int GetWidth() const { return m_nWidth; }
    int GetHeight() const { return m_nHeight; }
    QString GetFileName() const { return m_fileName; }
    /// Pick distance (pixels) of a point of the pixel frame: outside, the distance to the picture's
    /// rectangle; inside, the distance d to the nearest edge, or 0.99 tolerance when the tolerance exceeds
    /// 1e-5 and d lies above 0.99 tolerance and below both 8 tolerances and a tenth of the diagonal (a
    /// click near the edge picks the image, a click deep inside a large picture does not).
    double GetMinDist(double x, double y, double tolerance) const;

private:
    KxImage() = default;

    QString m_fileName;
    int m_nWidth = 0;
    int m_nHeight = 0;
};
