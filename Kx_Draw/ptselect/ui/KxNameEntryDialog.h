#pragma once
// KxNameEntryDialog: the base of the modeless task dialogs in which the user names a set of points in one line of
// text ("200-2600; 101; 3???", KxPointNameList), typed in or collected by clicking points in the plan (each
// clicked name replaces the field's selection, joined to its neighbours by ";"). The dialogs do not lock the
// project for editing.
//
// UI thread only.

#include "api/ui/KxTaskDialog.h"

#include <QString>
#include <cstdint>
#include <vector>

class KxCoorBase;

class KxNameEntryDialog : public KxTaskDialog
{
public:
    static constexpr int kEntry = 11173;

    KxNameEntryDialog(unsigned templateId, KxCoorBase* project, kxw::Wnd* owner);

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    int CatchPoint(std::int64_t index) override;

    /// The indices the name list stands for, in its order.
    std::vector<std::int64_t> GetIndices() const;
    QString GetNameList() const { return m_strNames; }

protected:
    /// EN_CHANGE of the entry field: the caret stays at the end while typing there.
    void OnEntryChanged();

    QString m_strNames;
    int m_nEntryId = kEntry;
};
