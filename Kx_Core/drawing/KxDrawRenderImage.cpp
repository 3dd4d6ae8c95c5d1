// KxDrawRender: rendering of raster images and web-map images.

#include "drawing/KxDrawRender.h"

#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawImages.h"
#include "drawing/KxImage.h"
#include "geometry/KxPoint.h"
#include "objects/KxLayer.h"

#include <QPainter>
#include <QPoint>

void KxDrawRender::DrawImage(QPainter* painter, tagDRAWDESC* e, const double view[5], int exact, std::uint32_t colour,
                             std::uint32_t layerColour, int selected, const QPoint& origin, const QRegion* clip,
                             int wmsGradient)
{
    if (!painter || !e || !KxDrawDesc::IsImage(e->nType)) return;
    double* d = KxDrawDesc::Slots(e);
    if (d[2] < 1e-6) return;
    KxImage* image = KxDrawImages::Find(KxDrawDesc::ImageKey(e));
    if (!image) return;
    const bool raster = e->nType == kDrawImage;
    const bool gradient = raster ? (d[4] >= 0.0 && d[5] >= 0.0) : wmsGradient != 0;
    if (exact) {
        if (!gradient) {
            // Reloading the file is needed only after a gradient was applied.
            if (image->IsRecoloured()) image->SetOriginalColor();
        } else if (KxLayer::HasRgbColor(e->dwPen)) {
            image->SetColorGradient(static_cast<std::uint32_t>(d[4]), static_cast<std::uint32_t>(d[5]));
        } else {
            std::uint32_t from = 0, to = 0;
            KxImage::GetGradientOfColor(layerColour, &from, &to);
            d[4] = from;
            d[5] = to;
            image->SetColorGradient(from, to);
        }
    }
    const int transparent = raster ? KxDrawAttributes::IsImageTransparent(e) : 0;
    image->SetOpacity(static_cast<float>(raster ? d[8] : d[6]));
    image->Draw(painter, KxPoint(d[0], d[1]), d[2], view, origin, d[3], !exact, colour, selected, transparent, clip);
}
