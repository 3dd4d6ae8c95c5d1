#pragma once
// KxNivReportPage1: the page "Protokoll" (template 22240) of the levelling report sheet: the lines of the levelling
// file as a check list sorted by name (all ticked), the protocol form ("Protokoll I" simple, "Protokoll II"
// two-scale), the order of the list ("&Wie beobachtet" / "&Sortiert"), whether lines are formed as long as possible
// (the file is read again at once), and the date and time formats of the file (enabled only when it holds date
// records).
//
// UI thread only.

#include "framework/ui/KxPropertyPage.h"
#include "platform/KxMessageMap.h"

#include <memory>
#include <vector>

class KxListCtrl;
class KxNivData;

class KxNivReportPage1 : public KxPropertyPage
{
public:
    enum : unsigned
    {
        kTemplate = 22240,
        kProtocol = 22241,
        kObserved = 22242,
        kSorted = 22243,
        kLongLines = 22244,
        kDateFormat = 22153,
        kTimeFormat = 22155,
        kLines = 22171,
    };

    KxNivReportPage1();
    ~KxNivReportPage1() override;

    void SetLevellingData(KxNivData* data) { m_levellingData = data; }
    /// The ticks of the list by line index (file order).
    std::vector<bool> TickedLines() const;
    KxListCtrl* GetList() const { return m_lineList.get(); }

    int m_order = 0;        ///< 0 file order, 1 name order
    int m_dateFormat = 0;   ///< 0 dmy, 1 mdy, 2 ymd (key FMTDATE)
    int m_timeFormat = 0;   ///< 0 HM, 1 HMS, 2 H (key FMTTIME)
    int m_backForeOnly = 0; ///< the file holds only back and fore sights
    int m_hasTime = 0;      ///< the file holds date records
    int m_longLines = 0;    ///< form lines as long as possible (key LONGLINES)
    int m_protocol = 0;     ///< 0 simple, 1 two-scale

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    bool OnKillActive() override;
    /// A click on "&Möglichst lange Linien bilden": reads the file again and ticks every line.
    void OnLongLines();

    KXW_DECLARE_MAP();

private:
    void FillCombo(unsigned id, unsigned stringId, int selected, bool enabled);
    void ShowLines();

    KxNivData* m_levellingData = nullptr;
    std::unique_ptr<KxListCtrl> m_lineList;
};
