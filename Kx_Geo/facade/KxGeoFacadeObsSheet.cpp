// KxGeoFacade: the observations drawn into drawing sheets (see KxGeoFacade.h).

#include "facade/KxGeoFacade.h"

#include "gps/KxGpsData.h"

#include "drawing/KxDrawBase.h"
#include "objects/KxLayer.h"
#include "obsanalysis/KxObsDrawDecision.h"
#include "obsanalysis/KxObsSheetDrawing.h"
#include "utilities/KxFeedback.h"

// Puts the user's choice of what sheets show into the view options. Unless the decision is
// accepted, both the options and info stay as they were.
int KxGeoFacade::QueryObsDraw(QString& info, const QPoint& at, KxFeedback& feedback)
{
    KxObsViewOptions& options = GetViewOptions();
    KxObsDrawDecision decision(at, options.GetSheetShow(), options.GetShowObs());
    feedback.Decide(decision);
    if (!decision.accepted) return 0;
    options.SetSheetShow(decision.show);
    info = GetDrawInfo();
    return 1;
}

int KxGeoFacade::DrawObs(KxDrawBase& sheet, const NamePlaces& places, double progressStart, double progressRange,
                         KxFeedback& feedback)
{
    // Nothing to draw counts as success, here and below when the options show neither kind; 0 is
    // left for a drawing that did not finish.
    if (!m_obs && !m_gps) return 1;
    const KxObsViewOptions& options = GetViewOptions();
    // Zero bits skip the observations altogether, so the sheet's layer and pen are then left
    // alone.
    const unsigned bits = m_obs ? options.SheetBits(m_obs->GetStationCount() > 0) : 0u;
    const bool gnss = m_gps && m_gps->GetStationCount() > 0 && options.SheetShowsGnss();
    if (bits == 0 && !gnss) return 1;
    const KxObsViewOptions::SheetSettings settings = KxObsViewOptions::ReadSheetSettings(Settings());
    if (bits != 0) {
        sheet.SetLayer(settings.layer1, 0);
        sheet.SetPen(KxLayer::GetPenOfLayer());
        KxObsSheetDrawing::Params params;
        params.textSize = settings.textSize;
        params.arrowLength = settings.arrowLength;
        params.bits = bits;
        params.observed = options.GetShowObs() != 0;
        params.places = places;
        params.progressStart = progressStart;
        // The observations get the first half of the range even when no baselines follow. With
        // start 0 and range 100 they report 0 to 50, and the baselines 50 to 100.
        params.progressRange = progressRange / 2;
        params.feedback = &feedback;
        params.gps = m_gps.get();
        params.tolerances = KxCtrlTolerances::Of(Core());
        // A failed drawing of the observations ends the call, so the baselines are not drawn after
        // it.
        if (!KxObsSheetDrawing::Draw(*m_obs, &m_points, sheet, params)) return 0;
    }
    if (!gnss) return 1;
    // The baselines on the second layer, in the second half of the progress.
    sheet.SetLayer(settings.layer2, 0);
    // The pen is taken again after the change of layer, so that the baselines do not keep the one
    // set for the observations.
    sheet.SetPen(KxLayer::GetPenOfLayer());
    return m_gps->DrawObs(sheet, settings.textSize, settings.arrowLength, options.GetShowObs() != 0, places,
                          progressStart + progressRange / 2, progressRange / 2, &feedback);
}
