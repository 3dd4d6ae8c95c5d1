/*
 * Compares the planned network observations with the measured ones and shows the resulting list.
 * Stations, network, plan and report are all needed, and lacking one of them ends the command with
 * 0 and no message.
 */
#include "obsanalysis/ui/KxPlanFulfilmentCommand.h"

#include "api/KxNet.h"
#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "facade/KxGeoFacade.h"
#include "facade/KxProjectObsPoints.h"
#include "obs/KxObsData.h"
#include "obsanalysis/KxPlanFulfilment.h"

int KxPlanFulfilmentCommand::Run(KxGeoFacade& geo, kxw::Wnd* /*parent*/)
{
    const KxObsData* data = geo.GetObsData();
    // The cast gives null both for a missing facade and for one of another type.
    const auto* net = dynamic_cast<const KxNet*>(geo.GetProject().GetFacade(KxCoorFacadeKind::Net));
    if (!data || data->GetStationCount() == 0 || !net) return 0;
    std::int64_t count = 0;
    std::vector<unsigned> sizes;
    // Also fills count and sizes, which PlanTable needs to read the planned observations.
    const KxNetObs* planned = net->GetPlannedObs(&count, &sizes);
    KxReports* reports = KxCoreServices::Get().GetReports(1);
    if (!planned || count == 0 || !reports) return 0;
    const KxProjectObsPoints points(geo.GetProject());
    if (!KxPlanFulfilment::List(*data, points, KxPlanFulfilment::PlanTable(planned, count, sizes), *reports))
        return 0;
    reports->ShowListReport();
    return 1;
}
