#pragma once
// KxOkstraLoadPlanSheet: the sheet embedded in the OKSTRA plan import dialog, with its six pages in the order of the
// tabs: points, lines, areas, texts, trees, slopes.
//
// UI thread only.

#include "framework/ui/KxPropertySheet.h"
#include "imex/ui/KxOkstraLoadPlanPageAreas.h"
#include "imex/ui/KxOkstraLoadPlanPageLines.h"
#include "imex/ui/KxOkstraLoadPlanPagePoints.h"
#include "imex/ui/KxOkstraLoadPlanPageSlopes.h"
#include "imex/ui/KxOkstraLoadPlanPageTexts.h"
#include "imex/ui/KxOkstraLoadPlanPageTrees.h"

#include <array>

class KxOkstraLoadPlanSheet : public KxPropertySheet
{
public:
    explicit KxOkstraLoadPlanSheet(kxw::Wnd* parent);
    ~KxOkstraLoadPlanSheet() override;

    bool OnInitDialog() override;

    /// The six pages in the order of the tabs.
    std::array<KxOkstraLoadPlanPage*, 6> Pages();

    KxOkstraLoadPlanPagePoints m_PagePoints;
    KxOkstraLoadPlanPageLines m_PageLines;
    KxOkstraLoadPlanPageAreas m_PageAreas;
    KxOkstraLoadPlanPageTexts m_PageTexts;
    KxOkstraLoadPlanPageTrees m_PageTrees;
    KxOkstraLoadPlanPageSlopes m_PageSlopes;
};
