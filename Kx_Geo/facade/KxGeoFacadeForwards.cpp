// KxGeoFacade: the interactive commands the project forwards to its geodetic part (see KxGeoFacade.h).

#include "facade/KxGeoFacade.h"

#include "api/KxTaskCall.h"

namespace kxgeofacadeforwards
{
/// Runs the dialog function of the user interface's family as a direct command; -1 when it is not offered.
int RunFamilyCommand(KxGeoFacade& geo, const char* function, KxFeedback& feedback)
{
    KxTaskCall call;
    call.function = QString::fromLatin1(function);
    call.feedback = &feedback;
    geo.RunTask(call);
    return call.available ? call.result : -1;
}
} // namespace kxgeofacadeforwards

int KxGeoFacade::LoadRawData(KxFeedback& feedback)
{
    return kxgeofacadeforwards::RunFamilyCommand(*this, "LoadRawData", feedback);
}

int KxGeoFacade::SaveRawDataToNxo(KxFeedback& feedback)
{
    return kxgeofacadeforwards::RunFamilyCommand(*this, "SaveRawDataToNxo", feedback);
}

int KxGeoFacade::SaveNivDataToNxo(KxFeedback& feedback)
{
    return kxgeofacadeforwards::RunFamilyCommand(*this, "SaveNivDataToNxo", feedback);
}

int KxGeoFacade::NeedUnitedStations(KxFeedback& feedback)
{
    KxTaskCall call;
    call.feedback = &feedback;
    return NeedUnitedStations(call);
}
