#pragma once
// KxComparePipesPage5: "Time-Distance", the page of the pipe comparison that orders the time-distance diagrams: the
// point-table rows, the components that the comparison's dimension offers (each for single points or all selected),
// whether the time axis is logarithmic and the scale of the distances. "&Next" refuses points without diagrams,
// diagrams without points and a missing scale, turns one point's "all selected" types into its single ones, and
// stores the time-distance order.
//
// UI thread only.

#include "wizard/ui/KxStepPage.h"

#include <memory>
#include <vector>

class KxComparePipesDialog;
class KxListCtrl;

class KxComparePipesPage5 : public KxStepPage
{
public:
    enum : unsigned
    {
        kTemplate = 28990,
        kPoints = 28991,
        kDiagrams = 28992,
        kLogarithmic = 28993,
        kDistanceScale = 28994,
        kTypeTexts = 28993,
    };

    explicit KxComparePipesPage5(KxComparePipesDialog& wizard);
    ~KxComparePipesPage5() override;

    KxListCtrl* List(unsigned id) const
    {
        return id == kPoints ? m_points.get() : id == kDiagrams ? m_types.get() : nullptr;
    }
    /// The diagram types whose component code the dimension mask holds, in type order.
    static std::vector<int> OfferedTypes(int mask);

    bool OnInitDialog() override;
    bool OnSetActive() override;
    void OnOK() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    kxw::LRESULT OnListClick(kxw::ListClick click, kxw::LPARAM list);
    /// A point caught in the view: its row in the point list is selected.
    void CatchPoint(std::int64_t index);

    KXW_DECLARE_MAP();

private:
    KxComparePipesDialog& m_wizard;
    std::unique_ptr<KxListCtrl> m_points;
    std::unique_ptr<KxListCtrl> m_types;
};
