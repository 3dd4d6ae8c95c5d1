/*
 * Draws the observations into a new sheet, after the user has chosen the kinds and the frame has
 * been computed from their bounding box. The sheet is started last, so the earlier exits leave
 * none open.
 */
#include "obsanalysis/ui/KxObsSheetCommand.h"

#include "api/ui/KxSheetOutput.h"
#include "facade/KxGeoFacade.h"
#include "geometry/KxRect.h"
#include "obs/KxObsData.h"
#include "obsanalysis/KxObsSheetDrawing.h"
#include "utilities/KxFeedback.h"

#include <QCursor>

int KxObsSheetCommand::Run(KxGeoFacade& geo, kxw::Wnd*)
{
    KxObsData* data = geo.GetObsData(0);
    if (!data || data->GetStationCount() == 0) return 0;
    KxFeedback& feedback = KxFeedback::Default();
    QString info;
    if (!geo.QueryObsDraw(info, QCursor::pos(), feedback)) return 0;
    KxRect box;
    if (!geo.GetMinMaxBox(box)) return 0;
    double params[8];
    KxObsSheetDrawing::SheetFrame(box, params);
    KxDrawBase* sheet = KxSheetOutput::StartSheet(params, 1, 1, info);
    if (!sheet) return 0;
    const double area[4] = {0, 0, params[6], params[7]};
    const int drawn = geo.DrawObs(*sheet, KxSheetOutput::NamePlaces(area), 0, 100, feedback);
    // Progress and sheet are ended whatever DrawObs returned, so a failed drawing still closes the
    // sheet.
    feedback.EndProgress();
    KxSheetOutput::EndSheet();
    return drawn;
}
