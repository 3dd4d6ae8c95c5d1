// KxGeoFacade: the drawing sheets of the project that follow a transformation of its points, and the sheet
// transformation the user runs on a sheet of the plan window. Its dialog answers the decision handed to the
// feedback; the facade opens no window itself.

#include "facade/KxGeoFacade.h"

#include "sheettrans/KxTransSheet.h"
#include "sheettrans/KxTransSheetDecision.h"

#include "api/KxSheetFace.h"
#include "app/KxCoreServices.h"
#include "utilities/KxFeedback.h"

int KxGeoFacade::TransformSheet(KxSheetFace& sheet, const KxTransformation& transformation)
{
    KxTransSheet trans(&sheet);
    trans.SetTransformation(&transformation);
    trans.SetReports(Core().GetReports(0));
    trans.Execute();
    return 1;
}

int KxGeoFacade::TransDrawSheet(KxSheetFace& sheet, int mode, KxFeedback& feedback)
{
    KxTransSheetDecision decision(
        sheet, mode, [&sheet](QString* geoid) { return sheet.GetSheetDatum(geoid); },
        [&sheet](const QString& definition, const QString& geoid, int record) {
            sheet.SetSheetDatum(definition, geoid, record);
        },
        feedback);
    return feedback.Decide(decision) ? 1 : 0;
}
