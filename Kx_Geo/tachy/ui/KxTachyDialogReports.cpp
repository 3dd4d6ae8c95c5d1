#include "tachy/ui/KxTachyDialogReports.h"

#include "app/KxCoreServices.h"
#include "tachy/KxTachyTexts.h"

KxReports& kxtachy::DialogReports(KxReports* given)
{
    return kxtachy::ReportsOr(given ? given : KxCoreServices::Get().GetReports(1));
}
