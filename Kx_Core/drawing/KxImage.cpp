#include "drawing/KxImage.h"

#include "geometry/KxRect.h"

#include <QRect>

#include <algorithm>
#include <cmath>

std::unique_ptr<KxImage> KxImage::Create(const QString& file, int /*interactive*/, const QRect* extent,
                                         KxFeedback* /*progress*/)
{
    if (file.isEmpty() || !extent) return nullptr;
    std::unique_ptr<KxImage> image(new KxImage);
    image->m_fileName = file;
    image->m_nWidth = std::max(extent->width(), 0);
    image->m_nHeight = std::max(extent->height(), 0);
    return image;
}

void KxImage::GetBoundingBox(KxRect* box) const
{
    box->SetRect(0.0, -static_cast<double>(m_nHeight), static_cast<double>(m_nWidth), 0.0);
}

double KxImage::GetMinDist(double x, double y, double tolerance) const
{
    const double width = m_nWidth;
    const double height = m_nHeight;
    const double dx = x < 0.0 ? -x : (x > width ? x - width : 0.0);
    const double dy = y > 0.0 ? y : (y < -height ? -height - y : 0.0);
    if (dx > 0.0 || dy > 0.0) return std::hypot(dx, dy);
    const double d = std::min({x, width - x, -y, height + y});
    const double diagonal = std::hypot(width, height);
    if (tolerance > 1e-5 && d > 0.99 * tolerance && d < std::min(8.0 * tolerance, 0.1 * diagonal))
        return 0.99 * tolerance;
    return d;
}
