#pragma once
// KxComparePipesPage4: "Lines", the page of the pipe comparison that orders the line diagrams: the polylines of the
// current project that run through table points, the coordinate components that the comparison's dimension offers,
// and the longitudinal and vertical scales. "&Next" refuses lines without diagrams, diagrams without lines and a
// missing scale, and stores the line order.
//
// UI thread only.

#include "wizard/ui/KxStepPage.h"

#include <memory>
#include <vector>

class KxComparePipesDialog;
class KxListCtrl;

class KxComparePipesPage4 : public KxStepPage
{
public:
    enum : unsigned
    {
        kTemplate = 28980,
        kLines = 28991,
        kDiagrams = 28992,
        kLongitudinalScale = 28981,
        kVerticalScale = 28982,
        kLineTitle = 28983,
        kTypeTexts = 28984,
        kNoDiagrams = 28986,
        kNoLines = 28985,
    };

    explicit KxComparePipesPage4(KxComparePipesDialog& wizard);
    ~KxComparePipesPage4() override;

    KxListCtrl* List(unsigned id) const
    {
        return id == kLines ? m_lines.get() : id == kDiagrams ? m_types.get() : nullptr;
    }
    /// The components the dimension mask offers: 0 eastings, 1 northings, 2 elevations.
    static std::vector<int> OfferedTypes(int mask);

    bool OnInitDialog() override;
    bool OnSetActive() override;
    void OnOK() override;
    void DoDataExchange(kxw::DataExchange& dx) override;

private:
    KxComparePipesDialog& m_wizard;
    std::unique_ptr<KxListCtrl> m_lines;
    std::unique_ptr<KxListCtrl> m_types;
};
