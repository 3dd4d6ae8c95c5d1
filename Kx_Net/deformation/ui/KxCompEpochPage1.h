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
class KxListCtrl;
struct KxEpochRow;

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

    KxListCtrl* List() const { return m_list.get(); }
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
    KxDateTimeCtrl* DatePicker() const { return m_date.get(); }
    KxDateTimeCtrl* TimePicker() const { return m_time.get(); }

    KXW_DECLARE_MAP();

private:
    void FillList();
    std::vector<KxEpochRow> Rows() const;
    /// The ticked projects whose coordinate system differs from the first one's, one name a line.
    QString DifferingSystems(QString& first) const;
    /// The first ticked row within one second of an earlier ticked one, or -1.
    int RowOfSameTime() const;
    /// The row's date and time into both pickers.
    void LoadPickers(int row);
    /// The picker's value formatted into the column of the selected row.
    void StorePicker(KxDateTimeCtrl* picker, int column);

    KxCompEpochDialog& m_wizard;
    std::unique_ptr<KxListCtrl> m_list;
    std::unique_ptr<KxDateTimeCtrl> m_date;
    std::unique_ptr<KxDateTimeCtrl> m_time;
    QString m_title;
    bool m_loading = false;
};
