// KxCoorSubModels: the small operations with which views and tasks reach the project's parts - counts, the active
// alignment, profile or 3D object, deleting or reversing an alignment, the unique alignment names a task needs, the
// validity of terrain model and network - each answering as if the part were empty while it does not exist.

#include "coorbase/KxCoorSubModels.h"

#include "api/KxAxes.h"
#include "api/KxDtm.h"
#include "api/KxGeo.h"
#include "api/KxNet.h"
#include "api/KxObjects3D.h"
#include "api/KxProfiles.h"
#include "coorbase/KxCoorBaseTexts.h"
#include "coorbase/KxCoorSelection.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxFrameworkText.h"

#include <QSet>

namespace kxcoorpartaccess
{
constexpr unsigned kUniqueAxisQuestion = 11411;
constexpr unsigned kLightningPicture = 1095;
} // namespace kxcoorpartaccess

std::int64_t KxCoorSubModels::GetAxisCount()
{
    KxAxes* axes = GetAxes(0);
    return axes ? axes->GetCount() : 0;
}

std::int64_t KxCoorSubModels::GetAxisIndex(const QString& name)
{
    KxAxes* axes = GetAxes(0);
    for (std::int64_t i = 0; axes && i < axes->GetCount(); ++i)
        if (axes->GetName(i).trimmed() == name.trimmed()) return i;
    return -1;
}

std::int64_t KxCoorSubModels::GetActiveAxis()
{
    return m_state.activeKind == KxCoorSelection::kActiveAxis && m_state.active >= 0 && m_state.active < GetAxisCount()
               ? m_state.active
               : -1;
}

std::int64_t KxCoorSubModels::GetAxis()
{
    const std::int64_t active = GetActiveAxis();
    if (active >= 0) return active;
    return GetAxisCount() == 1 ? 0 : -1;
}

int KxCoorSubModels::HasAxisGradient(std::int64_t index)
{
    KxAxes* axes = GetAxes(0);
    return axes && index >= 0 && index < axes->GetCount() && axes->HasGradient(index) ? 1 : 0;
}

int KxCoorSubModels::ActivateAxis(std::int64_t index)
{
    if (index < 0 || index >= GetAxisCount()) return 0;
    m_calls.clearActivated();
    m_calls.activateItem(static_cast<unsigned>(KxCoorSelection::kActiveAxis), index);
    return 1;
}

int KxCoorSubModels::DeleteAxis(int undo)
{
    const std::int64_t active = GetActiveAxis();
    if (active < 0) return 0;
    m_calls.clearActivated();
    return GetAxes(0)->DeleteAxis(active, undo, 1);
}

int KxCoorSubModels::DeleteAxisGradient()
{
    const std::int64_t index = GetAxis();
    if (!HasAxisGradient(index)) return 0;
    m_calls.clearActivated();
    const int done = GetAxes(0)->DeleteAxisGradient(index, 1);
    ActivateAxis(index);
    return done;
}

int KxCoorSubModels::EditAxisGradient()
{
    const std::int64_t index = GetAxis();
    KxAxes* axes = GetAxes(0);
    if (index < 0 || !axes) return 0;
    const int done = axes->EditGradient(index);
    ActivateAxis(index);
    return done;
}

int KxCoorSubModels::ReverseAxis(int undo)
{
    const std::int64_t active = GetActiveAxis();
    return active >= 0 ? GetAxes(0)->ReverseAxis(active, undo) : 0;
}

int KxCoorSubModels::NeedUniqueAxisNames(KxFeedback& feedback)
{
    KxAxes* axes = GetAxes(0);
    QSet<QString> names;
    bool repeated = false;
    for (std::int64_t i = 0; axes && i < axes->GetCount() && !repeated; ++i) {
        const QString name = axes->GetName(i).trimmed();
        repeated = names.contains(name);
        names.insert(name);
    }
    if (!repeated) return 1;
    feedback.Ask(kxcoorbase::kModule, 0, kxcoorpartaccess::kLightningPicture, 0,
                 kxframework::Text(kxcoorpartaccess::kUniqueAxisQuestion), m_calls.name(0));
    return 0;
}

std::int64_t KxCoorSubModels::GetProfileCount(int withSurfaces)
{
    KxProfiles* profiles = GetProfiles(0);
    if (!profiles) return 0;
    return profiles->GetCount() + (withSurfaces ? profiles->GetSurfaceCount() : 0);
}

std::int64_t KxCoorSubModels::GetSurfaceCount()
{
    KxProfiles* profiles = GetProfiles(0);
    return profiles ? profiles->GetSurfaceCount() : 0;
}

std::int64_t KxCoorSubModels::ActivateProfile(std::int64_t index)
{
    // Unlike an alignment, a profile is activated without a test of the index and without clearing first.
    if (GetProfileCount(0) < 1) return m_state.active;
    m_calls.activateItem(static_cast<unsigned>(KxCoorSelection::kActiveProfile), index);
    return index;
}

std::int64_t KxCoorSubModels::GetActiveProfile()
{
    return GetProfiles(0) && m_state.activeKind == KxCoorSelection::kActiveProfile ? m_state.active : -1;
}

std::int64_t KxCoorSubModels::GetObject3DCount()
{
    KxObjects3D* objects = GetObjects3D(0);
    return objects ? objects->GetCount() : 0;
}

std::int64_t KxCoorSubModels::ActivateObject3D(std::int64_t index)
{
    if (GetObject3DCount() < 1) return m_state.active;
    m_calls.activateItem(static_cast<unsigned>(KxCoorSelection::kActiveObject3D), index);
    return index;
}

std::int64_t KxCoorSubModels::GetActiveObject3D()
{
    return GetObjects3D(0) && m_state.activeKind == KxCoorSelection::kActiveObject3D ? m_state.active : -1;
}

int KxCoorSubModels::GetActiveO3Dtype()
{
    KxObjects3D* objects = GetObjects3D(0);
    const std::int64_t active = GetActiveObject3D();
    return objects && active >= 0 ? objects->GetType(active) : 0;
}

int KxCoorSubModels::HasObsType(int kind)
{
    KxGeo* geo = GetGeo(0);
    return geo ? geo->HasData(kind) : 0;
}

void KxCoorSubModels::ForgetGeoPositions()
{
    if (KxGeo* geo = GetGeo(0)) geo->InvalidatePos();
}

int KxCoorSubModels::IsValidDtm()
{
    KxDtm* dtm = GetDtm(0);
    return dtm && dtm->IsValid() ? 1 : 0;
}

int KxCoorSubModels::IsValidNet()
{
    KxNet* net = GetNet(0);
    return net && net->IsValid() ? 1 : 0;
}

int KxCoorSubModels::GetNetType()
{
    KxNet* net = GetNet(0);
    return net ? net->GetType() : 0;
}

std::int64_t KxCoorSubModels::GetEllipsCount()
{
    KxNet* net = GetNet(0);
    return net ? net->GetEllipseCount() : 0;
}
