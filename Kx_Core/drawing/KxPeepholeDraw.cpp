// KxPeephole: the border on a device - its region for clipping the child sheet, and the border line.

#include "drawing/KxPeephole.h"

#include "app/KxCoreServices.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "geometry/KxRect.h"
#include "objects/KxLayers.h"
#include "objects/KxLineTypeDC.h"
#include "objects/KxLineTypes.h"
#include "platform/KxDC.h"

#include <QPainter>
#include <QPen>
#include <QPoint>
#include <QPolygon>
#include <QRegion>

namespace
{
/// Windows pen styles of the border: solid for a fixed viewport, dashed for a loose one.
constexpr int kPeepholeSolidPen = 0;
constexpr int kPeepholeDashedPen = 1;
} // namespace

int KxPeephole::GetRegion(double sx, double x0, double sy, double y0, const QPoint& origin,
                          std::optional<QRegion>& region) const
{
    if (!m_pBorder || !KxDrawDesc::IsLine(m_pBorder->nType)) return 0;
    const double* d = KxDrawDesc::Slots(m_pBorder);
    const std::int64_t count = KxDrawDesc::VertexCount(m_pBorder);
    KxRect box;
    GetMinMaxBox(&box, 1);
    const KxPoint centre = box.Center();
    QPolygon polygon;
    polygon.reserve(static_cast<qsizetype>(count));
    for (std::int64_t i = 0; i < count; ++i) {
        const double x = d[4 * i];
        const double y = d[4 * i + 1];
        QPoint point(static_cast<int>((x - x0) * sx + 0.5), static_cast<int>((y0 - y) * sy + 0.5));
        point -= origin;
        if (x > centre.x) point.rx() += 1;
        if (y < centre.y) point.ry() += 1;
        polygon.append(point);
    }
    const QRegion border(polygon, Qt::OddEvenFill);
    region = region ? region->intersected(border) : border;
    return 1;
}

void KxPeephole::Draw(kxw::DC* dc, const double view[5], int selected, const QPoint& origin, int showHidden,
                      const QRegion* clip) const
{
    if (!dc || !m_pBorder || !KxDrawDesc::IsLine(m_pBorder->nType)) return;
    const bool printing = dc->IsPrinting();
    if (!m_bBorderShown && (printing || (!selected && !showHidden))) return;
    KxLineTypes* lineTypes = LineTypes();
    if (!lineTypes || !lineTypes->GetLineTypeDC()) return;
    KxLayers* layers = Layers();
    std::uint32_t colour = printing || !layers ? 0u : layers->GetContrast(0);
    int style = m_bFixed ? kPeepholeSolidPen : kPeepholeDashedPen;
    int width = 1;
    if (selected && !printing) {
        colour = layers ? layers->GetSelColor() : colour;
        width = m_bFixed ? 3 : 1;
    }
    QPen pen;
    KxDrawBase::CreatePen(&pen, colour, style, width);

    // The table draws into this DC only for the border: the DC it had before is given back afterwards.
    kxw::DC* previousDC = lineTypes->GetDC();
    lineTypes->SetDC(dc);
    KxLineTypeDC* lineTypeDC = lineTypes->GetLineTypeDC();
    lineTypeDC->SelectPen(nullptr, colour, 0, 0.0, 0);
    const QPen previousPen = dc->SelectPen(pen);
    QPainter* painter = dc->GetPainter();
    if (painter && clip) {
        painter->save();
        painter->setClipRegion(*clip, Qt::IntersectClip);
    }
    // Not exact: the border pen (solid when fixed, dashed when loose) draws the line, whatever its line type.
    KxDrawBase::DrawPolyLine(m_pBorder, lineTypes, view, 0, origin, clip, 0, 1u);
    if (painter && clip) painter->restore();
    dc->SelectPen(previousPen);
    lineTypeDC->ResetPen();
    lineTypes->SetDC(previousDC);
}

KxLineTypes* KxPeephole::LineTypes() const
{
    if (m_pFrameSheet && m_pFrameSheet->GetLineTypes()) return m_pFrameSheet->GetLineTypes();
    return KxCoreServices::Get().GetLineTypes();
}
