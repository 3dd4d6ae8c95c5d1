/*
 * Forwards requests from the drawing document to the application object and to whichever views the
 * document has at that moment. Each call looks its view up afresh through KxDrawDocViews and keeps
 * no pointer, so a closed plan window turns the request into a no-op or a neutral answer. Showing
 * a sheet is the one involved path: it reads the old zoom, switches both views, and then restores
 * the zoom where old and new sheet are comparable. One static presenter serves the whole program.
 */
#include "document/ui/KxDrawDocPresenter.h"

#include "document/KxDrawDoc.h"
#include "document/ui/KxDrawDocViews.h"
#include "document/ui/KxDrawFrame.h"
#include "engine/ui/KxFocusView.h"
#include "engine/ui/KxRightView.h"
#include "engine/ui/KxSheetView.h"
#include "geometry/KxRect.h"
#include "project/ui/KxDrawApp.h"
#include "sheet/KxDrawSheet.h"

// Returns the application only when registering; unregistering yields null even when it succeeded.
KxDrawApp* KxDrawDocPresenter::Register(KxDrawDoc& doc, bool on)
{
    KxDrawApp* app = KxDrawApp::GetDrawApp();
    if (!app) return nullptr;
    // A second document must not unregister the one the application knows.
    if (on || app->GetDrawDoc(0) == &doc) app->SetDrawDoc(on ? &doc : nullptr);
    return on ? app : nullptr;
}

void KxDrawDocPresenter::ShowNoSheet(KxDrawDoc& doc)
{
    if (KxRightView* view = KxDrawDocViews::RightView(doc)) view->SetSheet(nullptr);
    if (KxFocusView* overview = KxDrawDocViews::FocusView(doc)) overview->SetSheet(nullptr);
}

// The plan rectangle visible in the plan view as world coordinates of the sheet, when the view shows a part of
// the sheet (zoomed in); else false.
static bool DrawDocPresenterZoomedWorldRect(KxRightView& view, KxDrawSheet& sheet, KxRect* world)
{
    KxRect visible;
    view.GetVisibleRect(&visible);
    double width = 0.0;
    double height = 0.0;
    sheet.GetSize(&width, &height);
    const KxRect paper(0.0, 0.0, width, height);
    KxRect common;
    // If the visible part covers the whole sheet, the intersection equals the paper and there is
    // no zoom to keep. On an 800 by 600 sheet, a visible area of 100 to 500 by 200 to 400 counts
    // as zoomed, while one from -50 to 900 by -50 to 700 does not.
    if (!common.IntersectRect(&visible, &paper) || common.IsEqual(paper)) return false;
    double e1 = 0.0, n1 = 0.0, e2 = 0.0, n2 = 0.0;
    // The full visible rectangle is converted, including any margin beyond the paper, so that the
    // same view extent can be restored.
    sheet.PlanToUtm(visible.left, visible.bottom, &e1, &n1);
    sheet.PlanToUtm(visible.right, visible.top, &e2, &n2);
    *world = KxRect(e1, n1, e2, n2);
    return true;
}

// The new sheet must not be null when a previous one is given, because their scales and types are
// compared.
void KxDrawDocPresenter::ShowSheet(KxDrawDoc& doc, KxDrawSheet* previous, KxDrawSheet* sheet, int keepArea)
{
    KxRightView* view = KxDrawDocViews::RightView(doc);
    KxRect world;
    // This has to come before SetSheet, while the view still shows the previous sheet's area. A
    // true result also implies that the view exists, which the zoom code below relies on.
    const bool zoomed = keepArea && previous && view && DrawDocPresenterZoomedWorldRect(*view, *previous, &world);
    if (view) view->SetSheet(sheet);
    if (KxFocusView* overview = KxDrawDocViews::FocusView(doc)) overview->SetSheet(sheet);
    const bool sameScales =
        previous && previous->GetHzScale() == sheet->GetHzScale() && previous->GetVtScale() == sheet->GetVtScale();
    const bool crossSections =
        previous && previous->GetType() == kSheetCrossSection && sheet->GetType() == kSheetCrossSection;
    // World coordinates carry the zoom from one sheet to the other, but only between two cross
    // sections with equal horizontal and vertical scales.
    if (zoomed && sameScales && crossSections) {
        double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
        sheet->UtmToPlan(world.left, world.bottom, &x1, &y1);
        sheet->UtmToPlan(world.right, world.top, &x2, &y2);
        const KxRect plan(x1, y1, x2, y2);
        double width = 0.0;
        double height = 0.0;
        sheet->GetSize(&width, &height);
        // An area that lies entirely off the new sheet is not restored; the view then stays as
        // SetSheet left it.
        if (plan.IsOverlappedBy(KxRect(0.0, 0.0, width, height))) {
            // The new sheet's own view first, which the next paint would otherwise put over the zoom.
            view->UpdateClientRect();
            view->AllowInitialZoom();
            view->CalcZoomFactors();
            view->ZoomToPlanRect(plan, 0);
        }
    }
    if (KxDrawFrame* frame = KxDrawDocViews::Frame(doc)) frame->ShowProfileBars(doc.IsProfileBar());
}

bool KxDrawDocPresenter::HasSheetList(const KxDrawDoc& doc)
{
    return KxDrawDocViews::SheetView(doc) != nullptr;
}

int KxDrawDocPresenter::CheckedSheetCount(const KxDrawDoc& doc)
{
    KxSheetView* list = KxDrawDocViews::SheetView(doc);
    // Without a list the count is 0, the same as for a list with nothing checked; HasSheetList
    // tells the two apart.
    return list ? list->GetCheckedCount() : 0;
}

void KxDrawDocPresenter::SetSheetCheck(KxDrawDoc& doc, KxDrawSheet* sheet, int check)
{
    if (KxSheetView* list = KxDrawDocViews::SheetView(doc)) list->SetSheetCheck(sheet, check);
}

void KxDrawDocPresenter::SetSheetChecks(KxDrawDoc& doc, const std::vector<KxDrawSheet*>& checked)
{
    if (KxSheetView* list = KxDrawDocViews::SheetView(doc)) list->SetSheetChecks(checked);
}

void KxDrawDocPresenter::CheckedSheets(KxDrawDoc& doc, KxIntArray* indices, int withCurrent, int nonEmpty)
{
    // Without a list the caller's array is left untouched, so it should be in a defined state
    // before the call.
    if (KxSheetView* list = KxDrawDocViews::SheetView(doc)) list->GetCheckedSheets(indices, withCurrent, nonEmpty);
}

void KxDrawDocPresenter::ListedSheets(KxDrawDoc& doc, KxIntArray* indices)
{
    if (KxSheetView* list = KxDrawDocViews::SheetView(doc)) list->GetAllSheets(indices, 0);
}

void KxDrawDocPresenter::SheetsDeleting(KxDrawDoc& doc)
{
    if (KxRightView* view = KxDrawDocViews::RightView(doc)) {
        view->EndPeepholeFocus();
        view->RefreshLayers(0);
    }
}

void KxDrawDocPresenter::RefreshSheetList(KxDrawDoc& doc)
{
    if (KxSheetView* list = KxDrawDocViews::SheetView(doc)) list->Refresh();
}

int KxDrawDocPresenter::SelectedSheetItem(KxDrawDoc& doc)
{
    KxSheetView* list = KxDrawDocViews::SheetView(doc);
    // -1 stands for a missing list.
    return list ? list->GetCurSel() : -1;
}

void KxDrawDocPresenter::SelectSheetItem(KxDrawDoc& doc, int item)
{
    if (KxSheetView* list = KxDrawDocViews::SheetView(doc)) list->SetSheetIndex(item);
}

void KxDrawInstallDocPresenter()
{
    // Static because the link is handed its address; repeated calls install the same object again.
    static KxDrawDocPresenter presenter;
    KxDrawDocViewLink::Install(&presenter);
}
