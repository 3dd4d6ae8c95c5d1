// KxProjectObjTypeParts: the object-type replacement of a project's profiles and observations through the faces
// of the libraries that build them.

#include "ptrange/KxObjTypeParts.h"

#include "api/KxGeo.h"
#include "api/KxProfiles.h"
#include "coorbase/KxCoorBase.h"

bool KxProjectObjTypeParts::HasProfiles() const
{
    const KxProfiles* profiles = m_project.GetProfiles(0);
    return profiles && profiles->GetCount() > 0;
}

bool KxProjectObjTypeParts::HasObservations() const
{
    const KxGeo* geo = m_project.GetGeo(0);
    return geo && (geo->HasData(2) || geo->HasData(3));
}

std::int64_t KxProjectObjTypeParts::ReplaceInProfiles(const QHash<QString, QString>& map, int apply)
{
    KxProfiles* profiles = m_project.GetProfiles(0);
    return profiles ? profiles->ReplaceObjTypes(map, apply) : 0;
}

std::int64_t KxProjectObjTypeParts::ReplaceInObservations(const QHash<QString, QString>& map, int apply)
{
    KxGeo* geo = m_project.GetGeo(0);
    return geo ? geo->ReplaceObjTypes(map, apply) : 0;
}
