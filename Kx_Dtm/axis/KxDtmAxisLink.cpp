/*
 * Answers the drawing side's requests about one alignment by forwarding each to KxAxis,
 * KxAxesFacade or KxAxisTexts; the link holds no data of its own, so the single static instance
 * that Install registers is enough.
 */
#include "axis/KxDtmAxisLink.h"

#include "api/KxLineAxis.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "axis/KxAxisTexts.h"

std::shared_ptr<KxAxis> KxDtmAxisLink::CopyAxis(const KxAxis& axis) const
{
    return std::shared_ptr<KxAxis>(KxAxis::CopyAxis(axis, 1, 0.0));
}

std::unique_ptr<KxLineAxis> KxDtmAxisLink::GetLineAxis(const KxAxis& axis) const
{
    return KxAxesFacade::LineAxisOf(axis);
}

QString KxDtmAxisLink::FormatStation(double station, int decimals) const
{
    return KxAxisTexts::FormatStation(station, decimals, 0);
}

int KxDtmAxisLink::AppendCopy(KxAxes& axes, const KxAxis& axis, int undo) const
{
    auto* facade = dynamic_cast<KxAxesFacade*>(&axes);
    std::unique_ptr<KxAxis> copy = facade ? KxAxis::CopyAxis(axis, 1, 0.0) : nullptr;
    // copy is also null when axes is not a KxAxesFacade, so facade is dereferenced only after a
    // successful cast.
    return copy && facade->AddAxis(std::move(copy), undo) >= 0 ? 1 : 0;
}

int KxDtmAxisLink::EditStations(KxCoorBase* project, KxAxis& axis, std::vector<double>& stations,
                                kxw::Wnd* parent) const
{
    return KxAxesFacade::EditStationsOf(project, axis, stations, parent);
}

void KxDtmAxisLink::Install()
{
    static KxDtmAxisLink link;
    KxAxisLink::Set(&link);
}
