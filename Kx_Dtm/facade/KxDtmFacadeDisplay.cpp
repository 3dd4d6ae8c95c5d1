// KxDtmFacade: the starters of the display's lists that the project window calls.

#include "facade/KxDtmFacade.h"

#include "app/KxCoreServices.h"
#include "app/KxReports.h"

void KxDtmFacade::ListArea()
{
    if (!IsValid()) return;
    KxReports* reports = KxCoreServices::Get().GetReports(1);
    if (!reports) return;
    ListArea(*reports);
    reports->ShowListReport();
}
