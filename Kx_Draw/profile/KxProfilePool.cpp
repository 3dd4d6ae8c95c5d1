#include "api/KxProfilePool.h"

#include "platform/KxTrace.h"
#include "api/KxProfileSet.h"

#include <algorithm>

namespace
{
KxProfilePool::Maker& ProfilePoolMaker()
{
    static KxProfilePool::Maker maker;
    return maker;
}
} // namespace

KxProfilePool::KxProfilePool(KxDrawDoc* doc) : m_pDoc(doc) {}

KxProfilePool::~KxProfilePool() = default;

KxProfilePool::Maker KxProfilePool::SetMaker(Maker maker)
{
    Maker previous = std::move(ProfilePoolMaker());
    ProfilePoolMaker() = std::move(maker);
    return previous;
}

KxProfileSet* KxProfilePool::NewProfileSet(const KxProfileSetRequest& request)
{
    const Maker& maker = ProfilePoolMaker();
    return maker ? maker(*this, request) : nullptr;
}

int KxProfilePool::HoldsProfileSet(const KxProfileSet* set) const
{
    const auto held = [set](const std::unique_ptr<KxProfileSet>& own) { return own.get() == set; };
    return set && std::any_of(m_sets.begin(), m_sets.end(), held) ? 1 : 0;
}

int KxProfilePool::AddProfileSet(KxProfileSet* set)
{
    if (!set || HoldsProfileSet(set)) return 0;
    if (set->HasPtrStatus()) set->PtrToMem();
    m_sets.emplace_back(set);
    return 1;
}

int KxProfilePool::DeleteProfileSet(KxProfileSet* set)
{
    const auto held = [set](const std::unique_ptr<KxProfileSet>& own) { return own.get() == set; };
    const auto it = std::find_if(m_sets.begin(), m_sets.end(), held);
    if (!set || it == m_sets.end()) return 0;
    std::erase(m_exported, set);
    m_sets.erase(it);
    return 1;
}

void KxProfilePool::FreeTable()
{
    m_exported.clear();
    m_sets.clear();
}

void KxProfilePool::FreeParams() {}

void KxProfilePool::UpdateLayerPointers(KxLayers* /*layers*/) {}

void KxProfilePool::UpdateObjTypePointers() {}

int KxProfilePool::FillProfileSet(KxProfileSet* set)
{
    if (!set || set->GetType() == 0) return 0;
    return set->Fill();
}

void KxProfilePool::UpdateProfile(KxProfile* old, KxProfile* replacement, const ShownTest& shown)
{
    for (const auto& set : m_sets) {
        if (!shown(set.get())) continue;
        if (set->UpdateProfile(old, replacement)) FillProfileSet(set.get());
    }
}

int KxProfilePool::HasProfile(const KxProfile* profile) const
{
    const auto has = [profile](const std::unique_ptr<KxProfileSet>& set) { return set->HasProfile(profile) != 0; };
    return std::any_of(m_sets.begin(), m_sets.end(), has) ? 1 : 0;
}

int KxProfilePool::DisconnectProfiles(const KxProfiles* profiles, KxFeedback& feedback)
{
    std::vector<KxProfileSet*> showing;
    for (const auto& set : m_sets) {
        if (set->HasPtrStatus() && set->ShowsProfiles(profiles)) showing.push_back(set.get());
    }
    if (!showing.empty()) {
        const std::int64_t answer =
            feedback.Ask(QStringLiteral("ProfPool"), kDisconnectHelp, kDisconnectPicture, 0, kDisconnectQuestion,
                         static_cast<std::int64_t>(showing.size()));
        if (answer != 1 && answer != -2) return 0;
        if (answer == 1) {
            for (KxProfileSet* set : showing) set->PtrToMem();
        }
    }
    for (const auto& set : m_sets) set->DetachAxes(profiles);
    return 1;
}

int KxProfilePool::TakeCopies(KxProfileSet* set, int open)
{
    if (!open || !set->HasPtrStatus()) return 0;
    set->PtrToMem();
    return 1;
}

int KxProfilePool::ImportProfile(KxProfileSet* set, int open)
{
    if (!set) return 0;
    if (open) return TakeCopies(set, open);
    if (set->HasPtrStatus()) return 0;
    set->ResetToPtr(1);
    return FillProfileSet(set);
}

int KxProfilePool::ExportProfile(KxProfileSet* set, int open)
{
    if (!set) return 0;
    kxw::Trace(QStringLiteral("DrawDoc.ExportProfile: pSet=%p"), static_cast<const void*>(set));
    if (open) return TakeCopies(set, open);
    if (set->HasPtrStatus()) return 0;
    m_exported.push_back(set);
    if (!set->StoreToProjects()) return 0;
    set->ResetToPtr(0);
    return FillProfileSet(set);
}

void KxProfilePool::CloseExport()
{
    for (KxProfileSet* set : m_exported) set->ReleaseBands();
    m_exported.clear();
}
