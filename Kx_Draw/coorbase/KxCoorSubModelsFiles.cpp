// KxCoorSubModels: the parts' own loading and saving and their lists, reached through the project.

#include "coorbase/KxCoorSubModels.h"

#include "api/KxAxes.h"
#include "api/KxDatum.h"
#include "api/KxDtm.h"
#include "api/KxNet.h"
#include "api/KxObjects3D.h"
#include "api/KxProfiles.h"
#include "coorbase/KxCoorDisplay.h"
#include "coorbase/KxCoorObjTypes.h"
#include "objects/KxObjectType.h"
#include "points/KxPointArray.h"

namespace kxcoorpartfiles
{
/// The slot of a point that holds its presentation entry.
constexpr int kTypeEntrySlot = 0;

/// The part's own load, save or list; 0 without the part.
template <class Part> int RunOfPart(Part* part, int (Part::*run)(KxFeedback&), KxFeedback& feedback)
{
    return part ? (part->*run)(feedback) : 0;
}
} // namespace kxcoorpartfiles

void KxCoorSubModels::ShowTypesOfLoadedPoints()
{
    if (!m_state.points) return;
    const std::int64_t count = m_state.points->GetCount();
    for (std::int64_t i = 0; i < count; ++i) {
        tag_OBJINFO info{};
        m_state.points->GetInfo(i, &info);
        const std::int64_t entry = m_parts.objTypes.GetObjTypeIndex(&info);
        if (entry < 0) return;
        m_parts.objTypes.SetObjTypeVisibility(entry, 1);
        m_state.points->SetUserData(i, static_cast<std::uint64_t>(entry), kxcoorpartfiles::kTypeEntrySlot);
    }
}

int KxCoorSubModels::LoadDtm(KxFeedback& feedback)
{
    KxDtm* dtm = GetDtm(1);
    if (!dtm) return 0;
    m_calls.lockView(1);
    const int loaded = dtm->Load(feedback);
    if (loaded) ShowTypesOfLoadedPoints();
    m_calls.lockView(0);
    return loaded;
}

int KxCoorSubModels::SaveDtm(KxFeedback& feedback)
{
    return kxcoorpartfiles::RunOfPart(GetDtm(0), &KxDtm::Save, feedback);
}

int KxCoorSubModels::ListDtm(KxFeedback& feedback)
{
    return kxcoorpartfiles::RunOfPart(GetDtm(0), &KxDtm::List, feedback);
}

int KxCoorSubModels::ListDtmArea()
{
    KxDtm* dtm = GetDtm(0);
    if (!dtm) return 0;
    dtm->ListArea();
    return 1;
}

int KxCoorSubModels::ListDtmSlopes(KxFeedback& feedback)
{
    return kxcoorpartfiles::RunOfPart(GetDtm(0), &KxDtm::ListSlopes, feedback);
}

int KxCoorSubModels::LoadAxes(KxFeedback& feedback)
{
    return kxcoorpartfiles::RunOfPart(GetAxes(1), &KxAxes::Load, feedback);
}

int KxCoorSubModels::SaveAxes(KxFeedback& feedback)
{
    return kxcoorpartfiles::RunOfPart(GetAxes(0), &KxAxes::Save, feedback);
}

int KxCoorSubModels::LoadProfiles(KxFeedback& feedback)
{
    return kxcoorpartfiles::RunOfPart(GetProfiles(1), &KxProfiles::Load, feedback);
}

int KxCoorSubModels::SaveProfiles(KxFeedback& feedback)
{
    return kxcoorpartfiles::RunOfPart(GetProfiles(0), &KxProfiles::Save, feedback);
}

int KxCoorSubModels::LoadObjects3D(KxFeedback& feedback)
{
    return kxcoorpartfiles::RunOfPart(GetObjects3D(1), &KxObjects3D::Load, feedback);
}

int KxCoorSubModels::SaveObjects3D(KxFeedback& feedback)
{
    return kxcoorpartfiles::RunOfPart(GetObjects3D(0), &KxObjects3D::Save, feedback);
}

int KxCoorSubModels::LoadNetwork(KxFeedback& feedback)
{
    if (!m_calls.needUniquePointNames(feedback)) return 0;
    KxNet* net = GetNet(1);
    if (!net) return 0;
    m_calls.lockView(1);
    const int loaded = net->Load(feedback);
    if (loaded) {
        ShowTypesOfLoadedPoints();
        if (KxDatum* datum = m_state.datum.get()) datum->InvalidateLocal();
    }
    m_calls.lockView(0);
    return loaded;
}

int KxCoorSubModels::SaveNetwork(KxFeedback& feedback)
{
    KxNet* net = GetNet(0);
    if (!net) return 0;
    m_calls.takePrecision();
    return net->Save(feedback);
}

QString KxCoorSubModels::GetRefSysName() const
{
    if (!m_state.datum) return QString();
    QString geoid;
    return m_state.datum->GetDefinition(geoid).section(u'|', 0, 0);
}
