// KxDrawDoc: the members that reach the views and the frame of the plan window.

#include "document/KxDrawDoc.h"

#include "document/ui/KxDrawFrame.h"
#include "engine/ui/KxRightView.h"
#include "geometry/KxRect.h"
#include "sheet/KxDrawSheet.h"
#include "utilities/KxArrays.h"
#include "utilities/KxFeedback.h"

#include <algorithm>

// The first view of the class among the document's views.
template <class View> static View* DrawDocFirstView(const std::vector<KxDocView*>& views)
{
    for (KxDocView* view : views)
        if (auto* found = dynamic_cast<View*>(view)) return found;
    return nullptr;
}

KxDrawFrame* KxDrawDoc::GetFrame() const
{
    const KxRightView* view = GetRightView();
    return view ? dynamic_cast<KxDrawFrame*>(view->GetParentFrame()) : nullptr;
}

KxRightView* KxDrawDoc::GetRightView() const
{
    return DrawDocFirstView<KxRightView>(GetViews());
}

int KxDrawDoc::ClearTask()
{
    KxRightView* view = GetRightView();
    return view ? view->CloseTaskDialog(KxFeedback::Default()) : 1;
}

void KxDrawDoc::ShowNoSheet()
{
    if (KxRightView* view = GetRightView()) view->SetSheet(nullptr);
}

// The plan rectangle visible in the plan view as world coordinates of the sheet, when the view shows a part of
// the sheet (zoomed in); else false.
static bool DrawDocZoomedWorldRect(KxRightView& view, KxDrawSheet& sheet, KxRect* world)
{
    KxRect visible;
    view.GetVisibleRect(&visible);
    double width = 0.0;
    double height = 0.0;
    sheet.GetSize(&width, &height);
    const KxRect paper(0.0, 0.0, width, height);
    KxRect common;
    if (!common.IntersectRect(&visible, &paper) || common.IsEqual(paper)) return false;
    double e1 = 0.0, n1 = 0.0, e2 = 0.0, n2 = 0.0;
    sheet.PlanToUtm(visible.left, visible.bottom, &e1, &n1);
    sheet.PlanToUtm(visible.right, visible.top, &e2, &n2);
    *world = KxRect(e1, n1, e2, n2);
    return true;
}

void KxDrawDoc::ShowSheetInViews(KxDrawSheet* previous, KxDrawSheet* sheet, int keepArea)
{
    KxRightView* view = GetRightView();
    KxRect world;
    const bool zoomed = keepArea && previous && view && DrawDocZoomedWorldRect(*view, *previous, &world);
    if (view) view->SetSheet(sheet);
    const bool sameScales =
        previous && previous->GetHzScale() == sheet->GetHzScale() && previous->GetVtScale() == sheet->GetVtScale();
    const bool crossSections = previous && previous->GetType() == kSheetCrossSection &&
                               sheet->GetType() == kSheetCrossSection;
    if (zoomed && sameScales && crossSections) {
        double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
        sheet->UtmToPlan(world.left, world.bottom, &x1, &y1);
        sheet->UtmToPlan(world.right, world.top, &x2, &y2);
        const KxRect plan(x1, y1, x2, y2);
        double width = 0.0;
        double height = 0.0;
        sheet->GetSize(&width, &height);
        if (plan.IsOverlappedBy(KxRect(0.0, 0.0, width, height))) view->ZoomToPlanRect(plan, 0);
    }
    if (KxDrawFrame* frame = GetFrame()) frame->ShowProfileBars(IsProfileBar());
}

int KxDrawDoc::DeleteSheets(const KxIntArray& indices)
{
    if (KxRightView* view = GetRightView()) {
        view->EndPeepholeFocus();
        view->RefreshLayers(0);
    }
    if (indices.GetSize() == GetSheetCount(-1)) {
        DeleteAllSheets();
        return -1;
    }
    for (std::int64_t i = indices.GetSize() - 1; i >= 0; --i) DeleteSheet(static_cast<int>(indices[i]));
    return m_nCurSheet;
}

void KxDrawDoc::DeleteAllSheets()
{
    DeleteContents();
    UpdateAllViews(nullptr, kHintRedraw);
}
