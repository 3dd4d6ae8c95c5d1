// KxGeoFacade: the display options of the observations (see KxGeoFacade.h).

#include "facade/KxGeoFacade.h"

#include "geometry/KxRect.h"
#include "obsanalysis/KxObsViewDecision.h"
#include "obsanalysis/KxObsViewDrawing.h"
#include "platform/KxTrace.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxServices.h"

#include <QFont>
#include <QPaintDevice>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace
{
KxPersistence* GeoViewPersist()
{
    return KxServices::IsInstalled() ? KxServices::Get().GetPersist() : nullptr;
}
} // namespace

KxObsViewOptions& KxGeoFacade::GetViewOptions()
{
    m_viewOptions.Read(GeoViewPersist());
    return m_viewOptions;
}

KxObsViewOptions::Colors KxGeoFacade::GetViewColors()
{
    return KxObsViewOptions::ReadColors(GeoViewPersist());
}

QString KxGeoFacade::GetDrawInfo()
{
    return GetViewOptions().GetDrawInfo(m_obs ? m_obs->GetStationCount() : 0, 0);
}

int KxGeoFacade::Draw(const ObsView& view)
{
    kxw::Trace(QStringLiteral("Obs.Draw: iActOnly=%d"), 0);
    if (!m_obs) return 1;
    const KxObsViewOptions& options = GetViewOptions();
    const unsigned bits = options.ViewBits(m_obs->GetStationCount() > 0);
    if (bits == 0) return 1;
    QPainter& painter = view.painter;
    const int dpi = painter.device() ? painter.device()->logicalDpiY() : 96;
    const int height = int(std::trunc(std::round(8.0 * dpi / 72) * view.textScale + 0.5));
    painter.save();
    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(std::max(height, 1));
    painter.setFont(font);
    painter.setBackgroundMode(Qt::TransparentMode);
    QSet<std::int64_t> polar;
    if (!options.GetShowPolar()) {
        KxPointCategories categories;
        categories.Examine(*m_obs, &m_points, 0, 0, false);
        for (std::int64_t i = 0; i < categories.GetCount(); ++i) {
            if (categories.GetPointCategory(i) == 3) polar.insert(m_points.FindPoint(categories.GetPointName(i)));
        }
    }
    const std::uint32_t colour = view.contrast ? view.contrast(options.GetColor(1)) : options.GetColor(1);
    KxObsViewDrawing::Params params;
    params.view = {view.xScale, view.xOrigin, view.yScale, view.yOrigin};
    const QRectF clip(QPointF(view.update.left, view.update.bottom), QPointF(view.update.right, view.update.top));
    params.clip = &clip;
    params.textSize = view.textScale;
    params.bits = bits;
    params.names = height > 0;
    params.observed = options.GetShowObs() != 0;
    params.polarPoints = options.GetShowPolar() ? nullptr : &polar;
    params.color = QColor(int(colour & 0xFFu), int((colour >> 8) & 0xFFu), int((colour >> 16) & 0xFFu));
    params.goOn = view.goOn;
    const int drawn = KxObsViewDrawing::Draw(*m_obs, &m_points, painter, params);
    painter.restore();
    return drawn;
}

int KxGeoFacade::SetViewColors(std::uint32_t background, KxFeedback& feedback)
{
    KxObsViewDecision decision(background);
    feedback.Decide(decision);
    if (!decision.accepted) return 0;
    m_viewOptions.Set(decision.colors, decision.show, decision.showObs, decision.showPolar);
    return 1;
}
