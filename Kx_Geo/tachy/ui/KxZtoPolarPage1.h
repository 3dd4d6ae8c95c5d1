#pragma once
// KxZtoPolarPage1: page 21880 "Standpunkte" of the conversion options: the pre-read stations in name order as a
// check list (all ticked), whether the reduction lists are written (with heights), whether stations are reduced
// in name order, and whether stations of equal name are reduced as one - offered only when two stations share a
// name, and clear at every start.
//
// UI thread only.

#include "framework/ui/KxPropertyPage.h"

#include <memory>

class KxListCtrl;
class KxRawData;

class KxZtoPolarPage1 : public KxPropertyPage
{
public:
    static constexpr unsigned kTemplateId = 21880;
    static constexpr int kStationsId = 21881;
    static constexpr int kListId = 21882;
    static constexpr int kListHeightsId = 21883;
    static constexpr int kUniteId = 21884;
    static constexpr int kSortId = 21966;

    KxZtoPolarPage1();
    ~KxZtoPolarPage1() override;

    void SetRawData(KxRawData* data) { m_pData = data; }
    /// Fills the list with the stations in name order, ticked; 1 when two following names are equal, else 0.
    int FillStationList();
    /// The tick of list item `item` (0 without list).
    int GetCheck(int item) const;
    KxListCtrl* GetList() const { return m_pList.get(); }

    int m_list = 1;        ///< write the reduction lists (key LIST)
    int m_listHeights = 0; ///< list the heights too (key LISTH)
    int m_sort = 1;        ///< reduce and list in name order (key SORT)
    int m_unite = 0;       ///< reduce stations of equal name as one (not stored)

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;

private:
    KxRawData* m_pData = nullptr;
    std::unique_ptr<KxListCtrl> m_pList;
};
