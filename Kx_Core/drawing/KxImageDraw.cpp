/*
 * Paints the picture into a view in two ways. Draw places it with a transform made from the
 * insertion point, the view rotation and the picture's angle, and paints the working copy that
 * PrepareWorking keeps up to date; a frame and the file name stand in when there are no pixels.
 * DrawOpt serves the unrotated case directly from m_bitmap and reads only the part inside the plan
 * rectangle. Painter settings are changed between save and restore, so the caller's painter comes
 * back as it was.
 */
#include "drawing/KxImage.h"

#include "drawing/KxImageTexts.h"
#include "geometry/KxRect.h"
#include "utilities/KxAngles.h"
#include "utilities/KxFeedback.h"

#include <QFileInfo>
#include <QFont>
#include <QFontInfo>
#include <QPainter>
#include <QPen>
#include <QPolygonF>
#include <QTransform>
#include <algorithm>
#include <cmath>

namespace
{
QColor ImageColourOf(std::uint32_t colour)
{
    return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                  static_cast<int>((colour >> 16) & 0xFF));
}

/// Opaque white of the premultiplied copy becomes fully transparent; every other pixel stays.
void ImageClearOpaqueWhite(QImage& image)
{
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        std::replace(line, line + image.width(), QRgb(0xFFFFFFFF), QRgb(0));
    }
}
} // namespace

void KxImage::PrepareWorking(int transparent)
{
    const bool gradientChanged =
        m_recoloured && (m_cachedGradient[0] != m_gradient[0] || m_cachedGradient[1] != m_gradient[1]);
    // The flag is compared by value, so two different non-zero values also cause a rebuild.
    if (transparent != m_cachedTransparent || gradientChanged) m_working = QImage();
    m_cachedTransparent = transparent;
    if (m_recoloured) {
        m_cachedGradient[0] = m_gradient[0];
        m_cachedGradient[1] = m_gradient[1];
    }
    if (!m_working.isNull()) return;
    if (!transparent) {
        // Without transparency the working copy shares the pixels of the loaded picture.
        m_working = m_bitmap;
        return;
    }
    // When the format already matches, this copy still shares its pixels with m_bitmap; the
    // non-const scanLine in ImageClearOpaqueWhite detaches it before anything is written.
    m_working = m_bitmap.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    ImageClearOpaqueWhite(m_working);
}

void KxImage::DrawFrame(QPainter& dc, const QPolygonF& corners, std::uint32_t colour) const
{
    dc.save();
    dc.setOpacity(1.0);
    dc.setPen(QPen(ImageColourOf(colour), 2.0));
    dc.setBrush(Qt::NoBrush);
    dc.drawPolygon(corners);
    dc.restore();
}

void KxImage::DrawName(QPainter& dc, QPointF at, double turn, double pixelSize, double sx, std::uint32_t colour) const
{
    // The letter size follows the drawn width, 2 % of it: 1000 pixels of 0.5 plan units at scale 2
    // give 1000*0.02*0.5*2 = 20.
    const double em = GetWidth() * 0.02 * pixelSize * sx;
    // The negated comparison also catches NaN; a width of 0 ends here without a name.
    if (!(em > 0.0) || !std::isfinite(em)) return;
    QFont font(QStringLiteral("Arial"));
    if (!QFontInfo(font).exactMatch()) font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(em);
    dc.save();
    dc.setOpacity(1.0);
    dc.translate(at);
    dc.rotate(-turn);
    dc.setFont(font);
    dc.setPen(ImageColourOf(colour));
    // drawText takes the baseline, so moving down by the ascent puts the text below the corner
    // instead of above it.
    dc.drawText(QPointF(0.0, dc.fontMetrics().ascent()), QFileInfo(m_fileName).fileName());
    dc.restore();
}

int KxImage::Draw(QPainter* dc, const KxPoint& insertion, double pixelSize, const double view[5], const QPoint&,
                  double angle, int outlineOnly, std::uint32_t colour, int selected, int transparent, const QRegion*,
                  KxFeedback* feedback)
{
    if (m_busy || (m_bitmap.isNull() && !m_extent) || !dc || !view) return 0;
    const double r = view[4] / kRhoDeg;
    // Device offset of the insertion point before the view rotation, y downwards: view {100, 200,
    // 2, 2, 0} and insertion (110, 190) give u = 20 and w = 20. A view rotation of 90 degrees then
    // moves this to (20, -20), a quarter turn anticlockwise on the screen.
    const double u = view[2] * (insertion.x - view[0]);
    const double w = view[3] * (view[1] - insertion.y);
    const double turn = view[4] + angle;
    QTransform place;
    // QTransform applies the later call to the points first: the picture turns about its own upper
    // left corner and is then moved. In the other order it would swing round the view's origin.
    place.translate(std::cos(r) * u + std::sin(r) * w, std::cos(r) * w - std::sin(r) * u);
    // Positive angles turn clockwise in device coordinates, hence the minus sign.
    place.rotate(-turn);
    const float width = static_cast<float>(pixelSize * view[2] * GetWidth());
    const float height = static_cast<float>(pixelSize * view[3] * GetHeight());
    const QPolygonF corners =
        place.map(QPolygonF({QPointF(0, 0), QPointF(width, 0), QPointF(width, height), QPointF(0, height)}));
    int status = kOk;
    if (!outlineOnly && !m_bitmap.isNull()) {
        status = dc->isActive() ? kOk : kInvalidParameter;
        if (status == kOk) {
            PrepareWorking(transparent);
            dc->save();
            // Combined with the painter's own transform, which also applies to the frame's
            // corners, so picture and frame coincide.
            dc->setTransform(place, true);
            dc->setRenderHint(QPainter::SmoothPixmapTransform, false);
            dc->setOpacity(m_opacity < 0.99999f ? m_opacity : 1.0);
            dc->drawImage(QRectF(0.0, 0.0, width, height), m_working, QRectF(m_working.rect()));
            dc->restore();
            m_errorReported = 0;
        } else if (!m_errorReported) {
            KxFeedback& ask = feedback ? *feedback : KxFeedback::Silent();
            ask.Ask(kximage::Module(), 7100, 1085, 0, QStringLiteral("%s"), StatusText(status, m_fileName));
            m_errorReported = 1;
        }
    }
    const bool drawn = !m_bitmap.isNull() && !outlineOnly && status == kOk;
    if (drawn && !selected) return 1;
    if (dc->isActive()) {
        DrawFrame(*dc, corners, colour);
        if (m_bitmap.isNull() || (!outlineOnly && status != kOk))
            DrawName(*dc, corners.first(), turn, pixelSize, view[2], colour);
    }
    return 1;
}

int KxImage::DrawOpt(QPainter* dc, const KxPoint& insertion, double pixelSize, double sx, double x0, double sy,
                     double y0, const QPoint&, double, int, const QRegion*, const KxRect* plan)
{
    // The negated comparison refuses NaN as well as 0 and negative sizes, which the divisions
    // below could not take.
    if (m_busy || m_bitmap.isNull() || !dc || !(pixelSize > 0.0)) return 0;
    const int width = m_bitmap.width();
    const int height = m_bitmap.height();
    // The picture's rectangle in plan and its intersection with the plan rectangle.
    const double right = insertion.x + width * pixelSize;
    const double bottom = insertion.y - height * pixelSize;
    const double left = plan ? std::max(insertion.x, plan->left) : insertion.x;
    const double top = plan ? std::min(insertion.y, plan->top) : insertion.y;
    const double cutRight = plan ? std::min(right, plan->right) : right;
    const double cutBottom = plan ? std::max(bottom, plan->bottom) : bottom;
    // A picture that misses the plan rectangle or only touches its edge is no failure: nothing is
    // drawn and the result is 1.
    if (!(left < cutRight) || !(cutBottom < top)) return 1;
    // Only the source pixels of the intersection (plus a pixel beyond each side) are read.
    const int column = std::clamp(static_cast<int>(std::floor((left - insertion.x) / pixelSize)), 0, width - 1);
    const int row = std::clamp(static_cast<int>(std::floor((insertion.y - top) / pixelSize)), 0, height - 1);
    // The cut may begin inside a pixel: with an offset of 2.5 and a width of 3 pixels it ends at
    // 5.5, so columns 2 to 5 are needed where ceil alone would give 2 to 4.
    const int columns = std::min(static_cast<int>(std::ceil((cutRight - left) / pixelSize)) + 2, width - column);
    const int rows = std::min(static_cast<int>(std::ceil((top - cutBottom) / pixelSize)) + 2, height - row);
    auto device = [&](double x, double y) { return QPointF((x - x0) * sx, (y0 - y) * sy); };
    // The target is computed from whole pixels, not from the cut, so the pixels keep their plan
    // position and size; the image may therefore reach slightly beyond the frame.
    const QPointF from = device(insertion.x + column * pixelSize, insertion.y - row * pixelSize);
    const QPointF to = device(insertion.x + (column + columns) * pixelSize, insertion.y - (row + rows) * pixelSize);
    dc->save();
    dc->setRenderHint(QPainter::SmoothPixmapTransform, false);
    // m_bitmap is drawn itself: a gradient shows, while the stored opacity and the transparent
    // treatment of Draw have no effect here.
    dc->drawImage(QRectF(from, to), m_bitmap, QRectF(column, row, columns, rows));
    dc->setPen(QPen(Qt::black, 3.0));
    dc->setBrush(Qt::NoBrush);
    dc->drawRect(QRectF(device(left, top), device(cutRight, cutBottom)));
    dc->restore();
    return 1;
}
