// KxCoorSubModels and the KxProject members of KxCoorBase beside it: the parts' own loading and saving and their lists,
// reached through the project; a point added together with its connection into the terrain model.

#include "coorbase/KxCoorBase.h"

#include "api/KxAxes.h"
#include "api/KxDatum.h"
#include "api/KxDtm.h"
#include "api/KxNet.h"
#include "api/KxObjects3D.h"
#include "api/KxProfiles.h"
#include "coorbase/KxCoorUndo.h"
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
    if (!m_base.m_pPtArray) return;
    const std::int64_t count = m_base.m_pPtArray->GetCount();
    for (std::int64_t i = 0; i < count; ++i) {
        tag_OBJINFO info{};
        m_base.m_pPtArray->GetInfo(i, &info);
        const std::int64_t entry = m_base.GetObjTypeIndex(&info);
        if (entry < 0) return;
        m_base.SetObjTypeVisibility(entry, 1);
        m_base.m_pPtArray->SetUserData(i, static_cast<std::uint64_t>(entry), kxcoorpartfiles::kTypeEntrySlot);
    }
}

int KxCoorSubModels::LoadDtm(KxFeedback& feedback)
{
    KxDtm* dtm = GetDtm(1);
    if (!dtm) return 0;
    m_base.LockView(1);
    const int loaded = dtm->Load(feedback);
    if (loaded) ShowTypesOfLoadedPoints();
    m_base.LockView(0);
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
    if (!m_base.NeedUniquePointNames(feedback)) return 0;
    KxNet* net = GetNet(1);
    if (!net) return 0;
    m_base.LockView(1);
    const int loaded = net->Load(feedback);
    if (loaded) {
        ShowTypesOfLoadedPoints();
        if (KxDatum* datum = m_base.GetDatum(0)) datum->InvalidateLocal();
    }
    m_base.LockView(0);
    return loaded;
}

int KxCoorSubModels::SaveNetwork(KxFeedback& feedback)
{
    KxNet* net = GetNet(0);
    if (!net) return 0;
    m_base.UpdateParameters(0);
    return net->Save(feedback);
}

int KxCoorBase::AddPointToDtm(char16_t* name, double x, double y, double z, std::uint32_t validity,
                              const tag_OBJINFO& info, int undo, KxFeedback& feedback)
{
    KxDtm* dtm = GetDtm(0);
    if (!dtm) return 0;
    KxCoorUndo* memory = undo ? GetUndo() : nullptr;
    if (memory) memory->StartGroup(0, 0);
    const std::int64_t index = AddNewPoint(name, x, y, z, validity, info, undo, nullptr, 0, feedback);
    const int connected = index >= 0 ? dtm->ConnectPoint(index, undo, false, feedback) : 0;
    if (memory) memory->CloseGroup();
    if (!connected) return 0;
    RefreshView(kWatchPoints);
    return 1;
}

QString KxCoorSubModels::GetRefSysName() const
{
    if (!m_base.m_pDatum) return QString();
    QString geoid;
    return m_base.m_pDatum->GetDefinition(geoid).section(u'|', 0, 0);
}
