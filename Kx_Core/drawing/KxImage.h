#pragma once
// KxImage: a raster image as the drawing elements see it, in its own pixel frame (x to the right, y
// upwards, the picture in [0, width] x [-height, 0], the insertion point its upper left corner).
//
// This is the geometry of an image only: its pixel extent, its box and the pick distance. Loading,
// drawing and georeferencing of the picture are not here yet; an image is made of its pixel extent.

class KxRect;

class KxImage
{
public:
    /// An image of width x height pixels (negative values count as 0).
    KxImage(int width, int height);

    int GetWidth() const { return m_nWidth; }
    int GetHeight() const { return m_nHeight; }
    /// Left 0, right width, bottom -height, top 0 (pixels).
    void GetBoundingBox(KxRect* box) const;
    /// Pick distance (pixels) of a point of the pixel frame: outside, the distance to the picture's
    /// rectangle; inside, the distance d to the nearest edge, or 0.99 tolerance when the tolerance exceeds
    /// 1e-5 and d lies above 0.99 tolerance and below both 8 tolerances and a tenth of the diagonal (a
    /// click near the edge picks the image, a click deep inside a large picture does not).
    double GetMinDist(double x, double y, double tolerance) const;

private:
    int m_nWidth = 0;
    int m_nHeight = 0;
};
