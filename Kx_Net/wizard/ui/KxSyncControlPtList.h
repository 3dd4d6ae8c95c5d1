#pragma once
// KxSyncControlPtList: one list of the control-point editor (role 0 names, 1 eastings, 2 northings, 3 elevations).
// The lists of one editor are partners: a row selected in one is selected in all, and check marks and standard-error
// texts follow to the coupled coordinate lists (coupling 1 eastings and northings, 2 all three). While a partner
// changes a list, the list is syncing and the editor ignores its notifications. In list data files a row is known by
// its point's name.
//
// UI thread only.

#include "wizard/ui/KxControlPtList.h"

#include <array>

class KxSyncControlPtList : public KxControlPtList
{
public:
    explicit KxSyncControlPtList(int role);
    ~KxSyncControlPtList() override;

    int GetRole() const { return m_role; }
    int IsSyncing() const { return m_syncing; }
    /// The partner in slot 1 to 3 (null where absent).
    void SetPartner(KxSyncControlPtList* list, int slot);
    /// The partner of the role, null when there is none.
    KxSyncControlPtList* GetPartner(int role) const;

    /// Selects the row here and in the partners (when select), and copies the row's check mark to the coupled lists.
    void SyncCheck(int row, int coupling, int select);
    /// Selects the row in every partner.
    void SyncSelection(int row);
    /// Copies the row's standard-error text to the coupled lists.
    void SyncText(int row, int coupling);

    void PerformSelection(unsigned command) override;

protected:
    /// A row of the list data files is known by the project's name of its point (trimmed), whatever the list shows.
    KxStringArray ExchangeKeyOf(int row) override;

private:
    /// The coupled coordinate lists of this one.
    std::vector<KxSyncControlPtList*> Coupled(int coupling) const;

    int m_role;
    std::array<KxSyncControlPtList*, 4> m_partners{};
    int m_syncing = 0;
};
