#pragma once
// KxCompEpochPage1: "Projects", the first page of the epoch comparison: the analysis title and one ticked row per
// open project with its date and time (today and no time for a project without a date). "&Next" builds the epochs
// from the ticked rows (the current project always among them) and refuses fewer than two projects, differing
// coordinate systems and two projects within one second of each other.
//
// UI thread only.

#include "wizard/ui/KxStepPage.h"

#include <QString>
#include <memory>
#include <vector>

class KxCompEpochDialog;
class KxDateTimeCtrl;
class KxEpochProjectList;
class KxListCtrl;

class KxCompEpochPage1 : public KxStepPage
{
public:
    enum : unsigned
    {
        kTemplate = 29160,
        kList = 29161,
        kDate = 29162,
        kTime = 29163,
        kTitle = 29221,
        kLoad = 29164,
        kColumns = 29159,
        kDefaultTitle = 29158,
        kTooFew = 29160,
        kSameDate = 29162,
        kOtherSystems = 29166,
    };

    explicit KxCompEpochPage1(KxCompEpochDialog& wizard);
    ~KxCompEpochPage1() override;

    KxListCtrl* List() const;
    QString& Title() { return m_title; }

    bool OnInitDialog() override;
    bool OnSetActive() override;
    void OnOK() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnLoad();
    /// The pickers' values go into the date or time column of the selected row.
    void OnDateChanged();
    void OnTimeChanged();
    kxw::LRESULT OnListClick(kxw::ListClick click, kxw::LPARAM);
    KxDateTimeCtrl* DatePicker() const;
    KxDateTimeCtrl* TimePicker() const;

    KXW_DECLARE_MAP();

private:
    KxCompEpochDialog& m_wizard;
    std::unique_ptr<KxEpochProjectList> m_projects;
    QString m_title;
};
