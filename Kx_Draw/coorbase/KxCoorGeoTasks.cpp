// KxCoorGeoTasks: the interactive loads, saves and file transformations of the geodetic part, reached through the
// project (see KxCoorBase.h).

#include "coorbase/KxCoorGeoTasks.h"

#include "api/KxGeo.h"
#include "coorbase/KxCoorSubModels.h"

#include <utility>

namespace kxcoorgeoforwards
{
/// The part's operation with the feedback; 0 without the part.
int RunOnGeo(KxGeo* geo, int (KxGeo::*run)(KxFeedback&), KxFeedback& feedback)
{
    // The member pointer lets one null test serve the loads and saves; without the part, feedback
    // is left untouched.
    return geo ? (geo->*run)(feedback) : 0;
}

int TransFileOnGeo(KxGeo* geo, int (KxGeo::*run)(int, KxFeedback&), int byParameters, KxFeedback& feedback)
{
    // Same null test for operations that also take the transformation mode, which is passed on
    // unchecked.
    return geo ? (geo->*run)(byParameters, feedback) : 0;
}
} // namespace kxcoorgeoforwards

// The copied reads still hold references, so the store and the parts must outlive this object.
// updateParameters must be set, since the saves call it untested.
KxCoorGeoTasks::KxCoorGeoTasks(const KxProject* self, Reads reads, Calls calls)
    : m_self(self), m_reads(reads), m_calls(std::move(calls))
{
}

// GetGeo(1) makes a missing part, so the first observations can be loaded into a project that has
// no geodetic data yet.
int KxCoorGeoTasks::LoadPolar(KxFeedback& feedback)
{
    return kxcoorgeoforwards::RunOnGeo(m_reads.subModels.GetGeo(1), &KxGeo::LoadObs, feedback);
}

int KxCoorGeoTasks::LoadGps(KxFeedback& feedback)
{
    return kxcoorgeoforwards::RunOnGeo(m_reads.subModels.GetGeo(1), &KxGeo::LoadGps, feedback);
}

int KxCoorGeoTasks::LoadRawData(KxFeedback& feedback)
{
    return kxcoorgeoforwards::RunOnGeo(m_reads.subModels.GetGeo(1), &KxGeo::LoadRawData, feedback);
}

int KxCoorGeoTasks::LoadNivData(KxFeedback& feedback)
{
    return kxcoorgeoforwards::RunOnGeo(m_reads.subModels.GetGeo(1), &KxGeo::LoadNivData, feedback);
}

int KxCoorGeoTasks::SaveRawDataToNxo(KxFeedback& feedback)
{
    return kxcoorgeoforwards::RunOnGeo(m_reads.subModels.GetGeo(1), &KxGeo::SaveRawDataToNxo, feedback);
}

int KxCoorGeoTasks::SaveNivDataToNxo(KxFeedback& feedback)
{
    return kxcoorgeoforwards::RunOnGeo(m_reads.subModels.GetGeo(1), &KxGeo::SaveNivDataToNxo, feedback);
}

int KxCoorGeoTasks::SavePolar(KxFeedback& feedback)
{
    KxGeo* geo = m_reads.subModels.GetGeo(1);
    // The hand-over runs even when geo is null and the save then returns 0. The pointer is used
    // again afterwards, so the call must leave the part in place.
    m_calls.updateParameters(0);
    return kxcoorgeoforwards::RunOnGeo(geo, &KxGeo::SaveObs, feedback);
}

int KxCoorGeoTasks::SaveGps(KxFeedback& feedback)
{
    // Here the part is fetched, or made, only after the precision has been taken over.
    m_calls.updateParameters(0);
    return kxcoorgeoforwards::RunOnGeo(m_reads.subModels.GetGeo(1), &KxGeo::SaveGps, feedback);
}

int KxCoorGeoTasks::NeedUnitedStations(KxFeedback& feedback)
{
    // With 0 the part is only looked up, so the check does not create one; no part means nothing
    // to unite, and 1 lets the caller go on.
    KxGeo* geo = m_reads.subModels.GetGeo(0);
    return geo ? geo->NeedUnitedStations(feedback) : 1;
}

std::int64_t KxCoorGeoTasks::GetVectorCount()
{
    // A mere count must not make the part either.
    const KxGeo* geo = m_reads.subModels.GetGeo(0);
    return geo ? geo->GetVectorCount() : 0;
}

int KxCoorGeoTasks::TransDxfFile(int byParameters, KxFeedback& feedback)
{
    // Unlike the two queries above, this makes the part, so a file can be transformed in a project
    // without geodetic data.
    return kxcoorgeoforwards::TransFileOnGeo(m_reads.subModels.GetGeo(1), &KxGeo::TransDxfFile, byParameters, feedback);
}

int KxCoorGeoTasks::TransPointFile(int byParameters, KxFeedback& feedback)
{
    return kxcoorgeoforwards::TransFileOnGeo(m_reads.subModels.GetGeo(1), &KxGeo::TransPointFile, byParameters,
                                             feedback);
}
