#include "wizard/ui/KxSyncControlPtList.h"

#include "api/KxProject.h"
#include "platform/KxMessages.h"
#include "utilities/KxArrays.h"
#include "wizard/KxFixSigmas.h"

KxSyncControlPtList::KxSyncControlPtList(int role) : m_role(role) {}

KxSyncControlPtList::~KxSyncControlPtList() = default;

void KxSyncControlPtList::SetPartner(KxSyncControlPtList* list, int slot)
{
    if (slot >= 1 && slot <= 3) m_partners[static_cast<std::size_t>(slot)] = list;
}

KxSyncControlPtList* KxSyncControlPtList::GetPartner(int role) const
{
    for (KxSyncControlPtList* partner : m_partners)
        if (partner && partner->GetRole() == role) return partner;
    return nullptr;
}

std::vector<KxSyncControlPtList*> KxSyncControlPtList::Coupled(int coupling) const
{
    std::vector<KxSyncControlPtList*> lists;
    if (m_role == 0) return lists;
    for (const int role : KxFixSigmas::CoupledRoles(m_role, coupling))
        if (KxSyncControlPtList* partner = GetPartner(role)) lists.push_back(partner);
    return lists;
}

void KxSyncControlPtList::SyncSelection(int row)
{
    for (KxSyncControlPtList* partner : m_partners) {
        if (!partner || row >= partner->GetItemCount()) continue;
        partner->m_syncing = 1;
        partner->SetCurSel(row);
        partner->m_syncing = 0;
    }
}

void KxSyncControlPtList::SyncCheck(int row, int coupling, int select)
{
    if (select) {
        SetCurSel(row);
        SyncSelection(row);
    }
    const int state = GetCheck(row);
    for (KxSyncControlPtList* partner : Coupled(coupling)) {
        partner->m_syncing = 1;
        partner->SetCheck(row, state);
        partner->m_syncing = 0;
    }
}

void KxSyncControlPtList::SyncText(int row, int coupling)
{
    const QString text = GetItemText(row, 1);
    for (KxSyncControlPtList* partner : Coupled(coupling)) {
        partner->m_syncing = 1;
        partner->SetItemText(row, 1, text);
        partner->m_syncing = 0;
    }
}

void KxSyncControlPtList::PerformSelection(unsigned command)
{
    KxControlPtList::PerformSelection(command);
    if (command == kSelectByType) return;
    const int row = GetCurSel();
    if (row < 0) return;
    SetFocus(row);
    if (kxw::Wnd* owner = GetParent())
        owner->SendMessage(kxm::ListClick, kxw::ListClick{row, 0, kxw::ListClick::Left}.encode(),
                           GetSafeHwnd().toLParam());
}

KxStringArray KxSyncControlPtList::ExchangeKeyOf(int row)
{
    KxStringArray keys;
    const KxProject* project = GetProjectOfList();
    keys.Add(project ? project->GetPointName(static_cast<std::int64_t>(GetKey(row)), 1).trimmed() : GetItemText(row, 0));
    return keys;
}
