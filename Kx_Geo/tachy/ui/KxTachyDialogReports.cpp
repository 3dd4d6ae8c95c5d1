#include "tachy/ui/KxTachyDialogReports.h"

#include "app/KxCoreServices.h"
#include "tachy/KxTachyTexts.h"
#include "utilities/KxServices.h"

KxReports& kxtachy::DialogReports(KxReports* given)
{
    return kxtachy::ReportsOr(given ? given : KxCoreServices::Get().GetReports(1));
}

KxPersistence* kxtachy::DialogSettings()
{
    return KxServices::IsInstalled() ? KxServices::Get().GetPersist() : nullptr;
}
