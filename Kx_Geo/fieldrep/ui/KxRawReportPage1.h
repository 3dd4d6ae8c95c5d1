#pragma once
// KxRawReportPage1: the page "Protokoll" (template 21960) of the raw field-book report: the stations of the raw
// data as a check list sorted by name (all ticked), the order of the report ("&Wie beobachtet" / "&Sortiert"),
// the list by sets, and the date and time formats of the Z-file (enabled only when it holds date records).
//
// UI thread only.

#include "framework/ui/KxPropertyPage.h"

#include <memory>
#include <vector>

class KxListCtrl;
class KxRawData;

class KxRawReportPage1 : public KxPropertyPage
{
public:
    static constexpr unsigned kTemplateId = 21960;
    static constexpr int kDateFormatId = 21961;
    static constexpr int kTimeFormatId = 21962;
    static constexpr int kObservedId = 21965;
    static constexpr int kSortedId = 21966;
    static constexpr int kBySetsId = 21967;
    static constexpr int kStationsId = 21881;

    KxRawReportPage1();
    ~KxRawReportPage1() override;

    void SetRawData(KxRawData* data) { m_pRawData = data; }
    /// The ticks of the list by station index (file order).
    std::vector<bool> TickedStations() const;
    KxListCtrl* GetList() const { return m_pStationList.get(); }

    int m_nOrder = 0;      ///< 0 file order, 1 name order
    int m_bBySets = 0;     ///< list set by set
    int m_nDateFormat = 0; ///< 0 dmy, 1 mdy, 2 ymd (key FMTDATE)
    int m_nTimeFormat = 0; ///< 0 HM, 1 HMS, 2 H (key FMTTIME)
    int m_bHasTime = 0;    ///< the Z-file holds date/time records

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    bool OnKillActive() override;

private:
    void FillFormats(int comboId, unsigned stringId, int selected);

    KxRawData* m_pRawData = nullptr;
    std::unique_ptr<KxListCtrl> m_pStationList;
};
