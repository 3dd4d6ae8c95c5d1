#pragma once
// KxTidePage2: page 17500 "Eingabe" of the gauge sheet: the gauge's readings as an editable list of date, time and
// level (rows can be dragged, imported and exported as "GaugeValues"), with a date picker, a time picker and a
// level field that write the selected row, and ">>" to the next row - after the last one a new empty row with the
// pickers 10 minutes on. Leaving the page takes the rows as the gauge's readings (modified from then on) when they
// are two or more and differ from the gauge's; rows whose date or time cannot be read are left out. A list whose
// rows are still those the page filled in from the gauge leaves the gauge alone: its times and levels as shown
// (minutes, centimetres) would otherwise replace readings that are finer.
//
// UI thread only.

#include "framework/ui/KxPropertyPage.h"

#include <QStringList>
#include <functional>
#include <memory>

class KxDateTimeCtrl;
class KxFeedback;
class KxGauge;
class KxListCtrl;

class KxTidePage2 : public KxPropertyPage
{
public:
    static constexpr unsigned kTemplateId = 17500;
    static constexpr int kListId = 17462;
    static constexpr int kDateId = 17501;
    static constexpr int kTimeId = 17502;
    static constexpr int kLevelId = 17503;
    static constexpr int kNextId = 17504;
    /// The pickers move on by this much after the last row (days: 10 minutes).
    static constexpr double kNextStep = 1.0 / 144.0;

    /// `gauge` gives the sheet's gauge.
    KxTidePage2(std::function<KxGauge*()> gauge, KxFeedback& feedback);
    ~KxTidePage2() override;

    KxListCtrl* GetList() const { return m_pList.get(); }
    /// The time the pickers show (day number), or a value above 1e99 when they show none.
    double PickersTime();
    /// The rows whose date and time can be read as readings of `target` (emptied first), in time order; false
    /// when such a row has a level that is no number (nothing is added then).
    bool ReadList(KxGauge& target);
    /// Takes the rows as the gauge's readings when they are two or more and differ from them.
    bool ListToGauge();

    bool OnInitDialog() override;
    bool OnSetActive() override;
    bool OnKillActive() override;

    KXW_DECLARE_MAP();

private:
    void FillList();
    QStringList RowTexts();
    void ShowRow(int row);
    void UpdateRow();
    void SetPickers(double time);
    int CurrentRow() const;
    void SelectRow(int row);
    bool LevelsAreNumbers();
    kxw::LRESULT OnListRow(kxw::WPARAM wParam, kxw::LPARAM lParam);
    void OnFieldChanged() { UpdateRow(); }
    void OnNext();

    std::function<KxGauge*()> m_gauge;
    KxFeedback& m_feedback;
    std::unique_ptr<KxListCtrl> m_pList;
    std::unique_ptr<KxDateTimeCtrl> m_pDate;
    std::unique_ptr<KxDateTimeCtrl> m_pTime;
    QStringList m_filled;
    bool m_update = false;
    int m_row = 0;
};
