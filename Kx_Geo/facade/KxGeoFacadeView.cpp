// KxGeoFacade: the display options of the observations (see KxGeoFacade.h).

#include "facade/KxGeoFacade.h"

#include "geometry/KxRect.h"
#include "gps/KxGpsData.h"
#include "gps/KxGpsDrawing.h"
#include "obsanalysis/KxObsViewDecision.h"
#include "obsanalysis/KxObsViewDrawing.h"
#include "platform/KxDC.h"
#include "platform/KxTrace.h"
#include "utilities/KxFeedback.h"

#include <QFont>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cmath>

// Every call reads the settings again into the shared m_viewOptions and hands out a reference to
// it. A reference taken earlier therefore shows the new values too; it is no snapshot.
KxObsViewOptions& KxGeoFacade::GetViewOptions()
{
    m_viewOptions.Read(Settings());
    return m_viewOptions;
}

KxObsViewOptions::Colors KxGeoFacade::GetViewColors()
{
    return KxObsViewOptions::ReadColors(Settings());
}

QString KxGeoFacade::GetDrawInfo() const
{
    m_viewOptions.Read(Settings());
    return m_viewOptions.GetDrawInfo(m_obs ? m_obs->GetStationCount() : 0, m_gps ? m_gps->GetStationCount() : 0);
}

int KxGeoFacade::Draw(const ObsView& view)
{
    kxw::Trace(QStringLiteral("Obs.Draw: iActOnly=%d"), 0);
    // Nothing to draw counts as success, here and when the options switch everything off; 0 is
    // left for a drawing that did not finish.
    if (!m_obs && !m_gps) return 1;
    const KxObsViewOptions& options = GetViewOptions();
    const unsigned bits = m_obs ? options.ViewBits(m_obs->GetStationCount() > 0) : 0u;
    const bool gnss = m_gps && m_gps->GetStationCount() > 0 && options.ViewShowsGnss();
    if (bits == 0 && !gnss) return 1;
    QPainter& painter = view.painter;
    const int dpi = painter.device() ? painter.device()->logicalDpiY() : 96;
    // The text is 8 points high, in whole pixels, before it is scaled. At 96 dpi 8 * 96 / 72 =
    // 10.67 becomes 11; a text scale of 0.5 then gives trunc(5.5 + 0.5) = 6, and one of 0.04 gives
    // 0, which switches the names off.
    const int height = int(std::trunc(std::round(8.0 * dpi / 72) * view.textScale + 0.5));
    painter.save();
    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    // Qt accepts only pixel sizes above 0, so the font keeps at least 1 even when no names are
    // drawn.
    font.setPixelSize(std::max(height, 1));
    painter.setFont(font);
    painter.setBackgroundMode(Qt::TransparentMode);
    // World coordinates grow northwards while QRectF expects its top to be the smaller value, so
    // bottom and top change places to keep the height positive.
    const QRectF clip(QPointF(view.update.left, view.update.bottom), QPointF(view.update.right, view.update.top));
    int drawn = bits != 0 ? DrawObservations(view, bits, height > 0, clip) : 1;
    // The baselines follow only when the observations were drawn to the end; the painter is
    // restored in either case.
    if (drawn && gnss) drawn = DrawBaselines(view, font, height > 0, clip);
    painter.restore();
    return drawn;
}

int KxGeoFacade::DrawObservations(const ObsView& view, unsigned bits, bool names, const QRectF& clip)
{
    const KxObsViewOptions& options = GetViewOptions();
    // Filled only while the polar points are switched off: the points of category 3, looked up by
    // name because the categories keep an order of their own. The drawing gets a pointer to this
    // set, which has to live until Draw returns.
    QSet<std::int64_t> polar;
    if (!options.GetShowPolar()) {
        KxPointCategories categories;
        categories.Examine(*m_obs, &m_points, 0, 0, false);
        for (std::int64_t i = 0; i < categories.GetCount(); ++i) {
            if (categories.GetPointCategory(i) == 3) polar.insert(m_points.FindPoint(categories.GetPointName(i)));
        }
    }
    // The view may replace the colour by one that stands out from its background; without that
    // callback the option's own colour is used.
    const std::uint32_t colour = view.contrast ? view.contrast(options.GetColor(1)) : options.GetColor(1);
    KxObsViewDrawing::Params params;
    params.view = {view.xScale, view.xOrigin, view.yScale, view.yOrigin};
    params.clip = &clip;
    params.textSize = view.textScale;
    params.bits = bits;
    params.names = names;
    params.observed = options.GetShowObs() != 0;
    params.polarPoints = options.GetShowPolar() ? nullptr : &polar;
    // The colour holds red in its lowest byte, so 0x0080FF is taken apart into red 255, green 128
    // and blue 0.
    params.color = QColor(int(colour & 0xFFu), int((colour >> 8) & 0xFFu), int((colour >> 16) & 0xFFu));
    params.goOn = view.goOn;
    params.gps = m_gps.get();
    params.tolerances = KxCtrlTolerances::Of(Core());
    return KxObsViewDrawing::Draw(*m_obs, &m_points, view.painter, params);
}

int KxGeoFacade::DrawBaselines(const ObsView& view, const QFont& font, bool names, const QRectF& clip)
{
    // The baselines in the fifth colour of the observations, from the stations' WGS positions when the display
    // shows them as observed.
    const KxObsViewOptions& options = GetViewOptions();
    const std::uint32_t colour = view.contrast ? view.contrast(options.GetColor(5)) : options.GetColor(5);
    const QColor shown(int(colour & 0xFFu), int((colour >> 8) & 0xFFu), int((colour >> 16) & 0xFFu));
    kxw::DC dc(&view.painter);
    dc.SelectFont(font);
    dc.SetTextColor(shown);
    // Width 0 is Qt's cosmetic pen, one pixel wide at every scale.
    dc.SelectPen(QPen(shown, 0, Qt::SolidLine));
    // m_gps is used without a test, so the caller must have made sure of it, as Draw does.
    return m_gps->Draw(dc, view.xScale, view.xOrigin, view.yScale, view.yOrigin, &clip, view.textScale,
                       names ? KxGpsDrawing::kNames : 0, options.GetShowObs() != 0, view.goOn);
}

int KxGeoFacade::SetViewColors(std::uint32_t background, KxFeedback& feedback)
{
    KxObsViewDecision decision(background);
    feedback.Decide(decision);
    // The decision's own flag counts, not the result of Decide; without it the options stay as
    // they were.
    if (!decision.accepted) return 0;
    m_viewOptions.Set(decision.colors, decision.show, decision.showObs, decision.showPolar);
    return 1;
}
