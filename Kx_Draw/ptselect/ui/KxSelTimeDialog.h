#pragma once
// KxSelTimeDialog ("Punktauswahl nach Zeit", dialog 11010): selects or deselects the points whose date and time,
// read from two attributes of their object information, lie in a window from "&Von" to "&Bis"
// (KxPointSelCriteria::MakeTimeWindow, SelectByTime). The date row (attribute, format, both date fields) is used
// with "Datum" ticked, the time row with "Zeit" ticked; both lists offer the attribute names of all object types.
// Settings: section "SelTimeDialog" (HASDATE, HASTIME, BOXDATE, BOXTIME, FMTDATE, FMTTIME), saved after a change.

#include "ptselect/ui/KxSelCriterionDialog.h"

#include <memory>

class KxDateTimeCtrl;

class KxSelTimeDialog : public KxSelCriterionDialog
{
public:
    static constexpr unsigned kTemplateId = 11010;
    enum : int
    {
        kHasDate = 11011,
        kDateAttribute = 11012,
        kDateFormat = 11013,
        kHasTime = 11014,
        kTimeAttribute = 11015,
        kTimeFormat = 11016,
        kStartDate = 11017,
        kStartTime = 11018,
        kEndDate = 11019,
        kEndTime = 11020,
    };

    explicit KxSelTimeDialog(KxCoorBase& project, kxw::Wnd* parent = nullptr);
    ~KxSelTimeDialog() override;

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    bool OnCommand(kxw::WPARAM wParam, kxw::LPARAM lParam) override;

    /// The four fields (null before the dialog opens).
    KxDateTimeCtrl* GetField(int id) const;

protected:
    int Apply(int select) override;

private:
    void UpdateRows();
    /// The chosen attribute of the list (its index into `index`), empty when none is chosen.
    QString ChosenAttribute(int id, int& index);

    int m_hasDate = 1;
    int m_hasTime = 0;
    int m_dateBox = 0;
    int m_timeBox = 1;
    int m_dateFormat = 0;
    int m_timeFormat = 0;
    std::unique_ptr<KxDateTimeCtrl> m_fields[4];
};
