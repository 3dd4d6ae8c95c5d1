#pragma once
// KxEpochProjectList: the Projects page's list of both epoch wizards of points and of pipes: one ticked row per open
// project with its survey date and time (today and no time for a project without a date), the date and time pickers
// of the selected row, and the checks of the ticked rows that the pages make before they take the epochs: the
// current project always ticked, differing coordinate systems, two projects within one second of each other.
//
// UI thread only.

#include <QString>
#include <memory>
#include <vector>

class KxDateTimeCtrl;
class KxEpochSet;
class KxListCtrl;
struct KxEpochRow;
namespace kxw
{
class Dialog;
}

class KxEpochProjectList
{
public:
    /// Over the open projects of the set (not owned; row key i is open project i, 0 the current one).
    explicit KxEpochProjectList(KxEpochSet& set);
    ~KxEpochProjectList();
    KxEpochProjectList(const KxEpochProjectList&) = delete;
    KxEpochProjectList& operator=(const KxEpochProjectList&) = delete;

    /// The pickers over the page's date and time controls and the list in place of its control, titled by the
    /// columns' string, filled, the first row selected; false when the list could not be made.
    bool Create(kxw::Dialog* page, unsigned listId, unsigned dateId, unsigned timeId, unsigned columnsId);
    KxListCtrl* List() const { return m_list.get(); }
    KxDateTimeCtrl* DatePicker() const { return m_date.get(); }
    KxDateTimeCtrl* TimePicker() const { return m_time.get(); }

    /// The row's date and time into both pickers (their own notifications suppressed).
    void LoadPickers(int row);
    /// The date (column 1) or time picker's (column 2) value formatted into the selected row.
    void StorePicker(int column);
    /// Ticks the current project's row again; the number of ticked rows.
    int TickCurrent();
    /// The rows by open project: ticked, date and time texts.
    std::vector<KxEpochRow> Rows() const;
    /// The ticked projects whose coordinate system differs from the first ticked one's (first: its name), one
    /// name a line; empty when none does. A local system and none at all do not differ.
    QString DifferingSystems(QString& first) const;
    /// The first ticked row whose time lies less than limit (days) from an earlier ticked one's, or -1.
    int RowOfSameTime(double limit) const;

private:
    void Fill();

    KxEpochSet& m_set;
    std::unique_ptr<KxListCtrl> m_list;
    std::unique_ptr<KxDateTimeCtrl> m_date;
    std::unique_ptr<KxDateTimeCtrl> m_time;
    bool m_loading = false;
};
