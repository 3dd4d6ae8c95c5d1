/*
 * Chooses the report writer, settings and tolerances for the raw-data dialogs, with a null
 * settings pointer while the services are not installed.
 */
#include "tachy/ui/KxTachyDialogReports.h"

#include "app/KxCoreServices.h"
#include "tachy/KxRawData.h"
#include "tachy/KxTachyTexts.h"
#include "utilities/KxServices.h"

KxReports& kxtachy::DialogReports(KxReports* given)
{
    return kxtachy::ReportsOr(given ? given : KxCoreServices::Get().GetReports(1));
}

void kxtachy::SetDialogServices(KxRawData& data)
{
    data.SetSettings(KxServices::IsInstalled() ? KxServices::Get().GetPersist() : nullptr);
    data.SetTolerances(KxRawTolerances::Of(KxCoreServices::Get()));
}
