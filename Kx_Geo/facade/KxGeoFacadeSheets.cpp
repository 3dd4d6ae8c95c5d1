// KxGeoFacade: the drawing sheets of the project that follow a transformation of its points.

#include "facade/KxGeoFacade.h"

#include "sheettrans/KxTransSheet.h"

#include "app/KxCoreServices.h"

int KxGeoFacade::TransformSheet(KxSheetFace& sheet, const KxTransformation& transformation)
{
    KxTransSheet trans(&sheet);
    trans.SetTransformation(&transformation);
    trans.SetReports(Core().GetReports(0));
    trans.Execute();
    return 1;
}
