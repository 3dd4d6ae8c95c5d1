// KxDtmFacade: the legends of the colour gradient and the slope shading on page sheets of the program.

#include "facade/KxDtmFacade.h"

#include "api/KxPlanPages.h"
#include "api/KxProject.h"
#include "drawing/KxDrawBase.h"
#include "geometry/KxRect.h"

namespace kxdtmfacadelegends
{
/// A slope in gon as the legend writes it.
QString GonText(double gon, int decimals, int unit)
{
    return QString::number(gon, 'f', decimals) + (unit ? QStringLiteral(" gon") : QString());
}

/// The element of the page on the sheet: a box as a filled quadrilateral on the layer, a text of the height with
/// its alignment. False when the sheet refused it.
bool PutLegendItem(KxDrawBase& sheet, const KxDtmLegendItem& item, const QString& layer, double textHeight)
{
    if (!item.box) {
        sheet.SetTextAlign(item.alignment);
        return sheet.AddText(item.x0, item.y0, textHeight, item.text) != 0;
    }
    const double xs[4] = {item.x0, item.x1, item.x1, item.x0};
    const double ys[4] = {item.y0, item.y0, item.y1, item.y1};
    const double zs[4] = {0.0, 0.0, 0.0, 0.0};
    return sheet.AddSolid(xs, ys, zs, 4, layer, item.color, 0) != 0;
}
} // namespace kxdtmfacadelegends

int KxDtmFacade::PutLegend(const QString& title, const QString& layer, double textHeight, double rowHeight,
                           const std::function<std::vector<KxDtmLegendPage>(const KxDtmLegendFrame&)>& layout)
{
    KxPlanPages* pages = KxPlanPages::Get();
    if (!pages || !ValidBase()) return 0;
    KxRect area;
    KxDrawBase* sheet = pages->StartPage(title, layer, &area, 1);
    if (!sheet) return 0;
    const KxDtmLegendFrame frame{area.left, area.top, area.bottom, rowHeight};
    const std::vector<KxDtmLegendPage> laid = layout(frame);
    int done = 1;
    for (std::size_t k = 0; k < laid.size() && sheet; ++k) {
        if (k > 0) {
            pages->EndPage();
            sheet = pages->StartPage(title, layer, &area, static_cast<int>(k) + 1);
            if (!sheet) return done;
            ++done;
        }
        for (const KxDtmLegendItem& item : laid[k]) {
            if (kxdtmfacadelegends::PutLegendItem(*sheet, item, layer, textHeight)) continue;
            // A refused element ends the legend.
            pages->EndPage();
            return done;
        }
    }
    pages->EndPage();
    return done;
}

int KxDtmFacade::DrawColorGradientLegend(const QString& title, const QString& layer, double textHeight,
                                         double rowHeight, int classesPerRow, int decimals)
{
    const double density = m_pProject ? m_pProject->GetSizeOfItem(kGradientDensityItem) : 1.0;
    return PutLegend(title, layer, textHeight, rowHeight, [&](const KxDtmLegendFrame& frame) {
        return GetColorGradientLegend(frame, density, classesPerRow, decimals);
    });
}

int KxDtmFacade::DrawSlopeShadingLegend(const QString& title, const QString& layer, double textHeight,
                                        double rowHeight, double angleStep, int decimals)
{
    return PutLegend(title, layer, textHeight, rowHeight, [&](const KxDtmLegendFrame& frame) {
        return GetSlopeShadingLegend(frame, angleStep, decimals, kxdtmfacadelegends::GonText);
    });
}
