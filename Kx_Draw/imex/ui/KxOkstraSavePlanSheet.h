#pragma once
// KxOkstraSavePlanSheet: the sheet embedded in the OKSTRA plan export dialog, with its six pages in the order of the
// tabs: points, lines, areas and texts, trees, slopes.
//
// UI thread only.

#include "framework/ui/KxPropertySheet.h"
#include "imex/ui/KxOkstraSavePlanPage.h"
#include "imex/ui/KxOkstraSavePlanPageSlopes.h"
#include "imex/ui/KxOkstraSavePlanPageTrees.h"

#include <array>

class KxOkstraSavePlanSheet : public KxPropertySheet
{
public:
    explicit KxOkstraSavePlanSheet(kxw::Wnd* parent);
    ~KxOkstraSavePlanSheet() override;

    bool OnInitDialog() override;

    /// The four feature pages in the order of the tabs.
    std::array<KxOkstraSavePlanPage*, 4> FeaturePages();

    KxOkstraSavePlanPage m_PagePoints;
    KxOkstraSavePlanPage m_PageLines;
    KxOkstraSavePlanPage m_PageAreas;
    KxOkstraSavePlanPage m_PageTexts;
    KxOkstraSavePlanPageTrees m_PageTrees;
    KxOkstraSavePlanPageSlopes m_PageSlopes;
};
