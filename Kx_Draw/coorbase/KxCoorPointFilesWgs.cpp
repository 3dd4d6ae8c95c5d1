// KxCoorPointFiles: point files in WGS coordinates, whose whole job the geodetic part does.

#include "coorbase/KxCoorPointFiles.h"

#include "api/KxGeo.h"
#include "coorbase/KxCoorDatumChange.h"
#include "coorbase/KxCoorSubModels.h"

// Loading and saving both check their preconditions and then pass the job and its result to the
// geodetic part; without that part they return 0.
int KxCoorPointFiles::LoadWgsCorFile(int wgs, KxFeedback& feedback)
{
    if (!m_calls.pointArray() || !m_parts.datums.NeedDatum(7, feedback)) return 0;
    KxGeo* geo = m_parts.subModels.GetGeo(1);
    return geo ? geo->LoadWgsFile(wgs, feedback) : 0;
}

int KxCoorPointFiles::SaveWgsCorFile(int wgs, KxFeedback& feedback)
{
    // Tested first, so a save without points succeeds without asking for a reference system.
    if (m_reads.pointCount < 1) return 1;
    if (!m_parts.datums.NeedDatum(0, feedback)) return 0;
    KxGeo* geo = m_parts.subModels.GetGeo(1);
    return geo ? geo->SaveWgsFile(wgs, feedback) : 0;
}
