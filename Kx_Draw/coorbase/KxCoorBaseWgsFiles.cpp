// KxCoorPointFiles and the KxProject members of KxCoorBase beside it: point files in WGS coordinates - the face members
// through which the geodetic part loads and writes them, and the commands that hand the whole job to the geodetic part.

#include "coorbase/KxCoorBase.h"

#include "api/KxGeo.h"

int KxCoorBase::LoadPointFile(const QString& path, unsigned type, unsigned kind, int wgs, int list,
                              KxFeedback& feedback)
{
    std::int64_t count = 0;
    return LoadCoorFile(path, type, kind, wgs, &count, list, nullptr, 0, 0, feedback);
}

int KxCoorBase::SavePointFile(const QString& path, unsigned type, int merge, int selectedOnly, unsigned kind, int wgs,
                              KxFeedback& feedback)
{
    return SaveCoorFile(path, type, merge, selectedOnly, kind, wgs, feedback);
}

int KxCoorPointFiles::LoadWgsCorFile(int wgs, KxFeedback& feedback)
{
    if (!m_base.GetPointArray() || !m_base.NeedDatum(7, feedback)) return 0;
    KxGeo* geo = m_base.GetGeo(1);
    return geo ? geo->LoadWgsFile(wgs, feedback) : 0;
}

int KxCoorPointFiles::SaveWgsCorFile(int wgs, KxFeedback& feedback)
{
    if (m_base.GetPointCount() < 1) return 1;
    if (!m_base.NeedDatum(0, feedback)) return 0;
    KxGeo* geo = m_base.GetGeo(1);
    return geo ? geo->SaveWgsFile(wgs, feedback) : 0;
}
