// KxCoorBase: the interactive loads, saves and file transformations of the geodetic part, reached through the
// project (see KxCoorBase.h).

#include "coorbase/KxCoorBase.h"

#include "api/KxGeo.h"

namespace kxcoorgeoforwards
{
/// The part's operation with the feedback; 0 without the part.
int RunOnGeo(KxGeo* geo, int (KxGeo::*run)(KxFeedback&), KxFeedback& feedback)
{
    return geo ? (geo->*run)(feedback) : 0;
}

// The twin of RunOnGeo for operations that also take byParameters, which is passed on unchanged;
// here too 0 stands for a part that GetGeo did not give.
int TransFileOnGeo(KxGeo* geo, int (KxGeo::*run)(int, KxFeedback&), int byParameters, KxFeedback& feedback)
{
    return geo ? (geo->*run)(byParameters, feedback) : 0;
}
} // namespace kxcoorgeoforwards

// The loads, saves and file transformations ask for the part with GetGeo(1), while the two queries
// NeedUnitedStations and GetVectorCount use GetGeo(0). Keep that difference when adding a forward.
// A result of 0 can mean either that there is no part or that the operation itself returned 0.
int KxCoorBase::LoadPolar(KxFeedback& feedback)
{
    return kxcoorgeoforwards::RunOnGeo(GetGeo(1), &KxGeo::LoadObs, feedback);
}

int KxCoorBase::LoadGps(KxFeedback& feedback)
{
    return kxcoorgeoforwards::RunOnGeo(GetGeo(1), &KxGeo::LoadGps, feedback);
}

int KxCoorBase::LoadRawData(KxFeedback& feedback)
{
    return kxcoorgeoforwards::RunOnGeo(GetGeo(1), &KxGeo::LoadRawData, feedback);
}

int KxCoorBase::LoadNivData(KxFeedback& feedback)
{
    return kxcoorgeoforwards::RunOnGeo(GetGeo(1), &KxGeo::LoadNivData, feedback);
}

int KxCoorBase::SaveRawDataToNxo(KxFeedback& feedback)
{
    return kxcoorgeoforwards::RunOnGeo(GetGeo(1), &KxGeo::SaveRawDataToNxo, feedback);
}

int KxCoorBase::SaveNivDataToNxo(KxFeedback& feedback)
{
    return kxcoorgeoforwards::RunOnGeo(GetGeo(1), &KxGeo::SaveNivDataToNxo, feedback);
}

int KxCoorBase::SavePolar(KxFeedback& feedback)
{
    KxGeo* geo = GetGeo(1);
    // The parameters are updated before the save runs, and this happens even when geo is null and
    // the call ends in 0.
    UpdateParameters(0);
    return kxcoorgeoforwards::RunOnGeo(geo, &KxGeo::SaveObs, feedback);
}

int KxCoorBase::SaveGps(KxFeedback& feedback)
{
    UpdateParameters(0);
    return kxcoorgeoforwards::RunOnGeo(GetGeo(1), &KxGeo::SaveGps, feedback);
}

int KxCoorBase::NeedUnitedStations(KxFeedback& feedback)
{
    KxGeo* geo = GetGeo(0);
    // Without the part the answer is 1, unlike the 0 of the other forwards, so a caller that stops
    // on 0 goes on in a project that has no geodetic part.
    return geo ? geo->NeedUnitedStations(feedback) : 1;
}

std::int64_t KxCoorBase::GetVectorCount()
{
    const KxGeo* geo = GetGeo(0);
    return geo ? geo->GetVectorCount() : 0;
}

int KxCoorBase::TransDxfFile(int byParameters, KxFeedback& feedback)
{
    return kxcoorgeoforwards::TransFileOnGeo(GetGeo(1), &KxGeo::TransDxfFile, byParameters, feedback);
}

int KxCoorBase::TransPointFile(int byParameters, KxFeedback& feedback)
{
    return kxcoorgeoforwards::TransFileOnGeo(GetGeo(1), &KxGeo::TransPointFile, byParameters, feedback);
}
