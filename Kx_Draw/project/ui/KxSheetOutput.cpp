/*
 * Gives callers that know just KxDrawBase a way to create, select, fit and fill sheets of the plan
 * document. The sheet calls fetch the application, its plan frame and its document anew each time
 * and do nothing, or return null or 0, when one they need is missing. StartSheet comes before
 * EndSheet, which then shows the new sheet. The functions that work on a given sheet cast it to
 * KxDrawSheet first and leave any other kind alone.
 */
#include "api/ui/KxSheetOutput.h"

#include "document/KxDrawDoc.h"
#include "document/ui/KxDrawFrame.h"
#include "platform/KxMessages.h"
#include "project/ui/KxDrawApp.h"
#include "drawing/KxDrawDesc.h"
#include "drawing/KxDrawGeometry.h"
#include "geometry/KxRect.h"
#include "plangen/KxFrameBuilder.h"
#include "plangen/KxFrameFile.h"
#include "sheet/KxParams.h"
#include "sheet/KxDensityMap.h"
#include "sheet/KxDrawSheet.h"
#include "utilities/KxFeedback.h"

#include <memory>
#include <vector>

KxDrawBase* KxSheetOutput::StartSheet(const double params[8], int modified, unsigned type, const QString& title)
{
    KxDrawApp* app = KxDrawApp::GetDrawApp();
    KxDrawFrame* frame = app ? app->GetDrawFrame(1) : nullptr;
    KxDrawDoc* doc = app ? app->GetDrawDoc(0) : nullptr;
    if (!frame || !doc) return nullptr;
    return doc->StartSheet(params, modified, type, title, -1);
}

void KxSheetOutput::EndSheet()
{
    KxDrawApp* app = KxDrawApp::GetDrawApp();
    KxDrawDoc* doc = app ? app->GetDrawDoc(0) : nullptr;
    if (!doc) return;
    doc->EndSheet();
    // The range from 0 to 0 is empty and clears the selection; SelectSheet passes index and index
    // + 1 for a single sheet. The count is read after EndSheet, so with three sheets the index
    // becomes 2, the last one.
    doc->SetSheetSelection(0, 0, 1);
    doc->SetSheetIndex(doc->GetSheetCount(-1) - 1, 1, nullptr, 1);
    if (KxDrawFrame* frame = app->GetDrawFrame(0)) frame->ActivateFrame(kxm::SW_SHOW);
}

int KxSheetOutput::SheetCount()
{
    KxDrawApp* app = KxDrawApp::GetDrawApp();
    KxDrawDoc* doc = app ? app->GetDrawDoc(0) : nullptr;
    return doc ? doc->GetSheetCount(-1) : 0;
}

void KxSheetOutput::SelectSheet(int index)
{
    KxDrawApp* app = KxDrawApp::GetDrawApp();
    KxDrawDoc* doc = app ? app->GetDrawDoc(0) : nullptr;
    // The index counts from 0, and one outside the existing sheets is ignored, so neither
    // selection nor view changes.
    if (!doc || index < 0 || index >= doc->GetSheetCount(-1)) return;
    doc->SetSheetSelection(index, index + 1, 1);
    doc->SetSheetIndex(index, 1, nullptr, 1);
    if (KxDrawFrame* frame = app->GetDrawFrame(0)) frame->ActivateFrame(kxm::SW_SHOW);
}

void KxSheetOutput::ShowLastSheet()
{
    KxDrawApp* app = KxDrawApp::GetDrawApp();
    // If a plan frame is already active, nothing happens and the sheet the user is looking at
    // stays. Otherwise the frame is shown even when the document has no sheets.
    if (!app || KxDrawApp::IsDrawFrame(app->GetActiveFrame())) return;
    KxDrawFrame* frame = app->GetDrawFrame(1);
    KxDrawDoc* doc = app->GetDrawDoc(0);
    if (!frame || !doc) return;
    if (const int count = doc->GetSheetCount(-1); count > 0) {
        doc->SetSheetSelection(0, 0, 1);
        doc->SetSheetIndex(count - 1, 1, nullptr, 1);
    }
    frame->ActivateFrame(kxm::SW_SHOWMAXIMIZED);
}

std::function<int(double, double, double, int, double, int)> KxSheetOutput::NamePlaces(const double area[4])
{
    // The returned function and all its copies share this one map, which lives until the last copy
    // is gone. Places taken by earlier calls therefore count for later ones; a fresh start needs a
    // new call of NamePlaces.
    auto map = std::make_shared<KxDensityMap>();
    map->Init(KxRect(area[0], area[1], area[2], area[3]), 0);
    return [map](double x, double y, double height, int characters, double angle, int alignment) {
        return map->Occupy(x, y, height, characters, angle, alignment);
    };
}

void KxSheetOutput::FitSheet(KxDrawBase& sheet)
{
    auto* drawing = dynamic_cast<KxDrawSheet*>(&sheet);
    KxRect box;
    // A sheet whose content stays within its area is left as it is, while FitToDrawing adapts the
    // sheet to the extent of its drawing in either case.
    if (!drawing || !drawing->ExceedArea(&box)) return;
    KxSilentFeedback feedback;
    drawing->FitEntireArea(box, 0, 0, feedback);
}

int KxSheetOutput::LoadFrameParams(const QString& file, std::vector<double>& values)
{
    KxParams params(KxParams::kPlanFrame);
    KxFrameCells cells;
    tagDRAWDESC* elements = nullptr;
    int placeholders = 0;
    const double identity[8] = {0, 0, 1, 0, 0, 1, 21, 29.7};
    KxSilentFeedback feedback;
    const int loaded = KxFrameFile::LoadParams(params, file, &placeholders, identity, cells, &elements, feedback);
    // Only the parameters are wanted here, so the elements and cells that came with them are
    // released at once, before the result is checked, and a failed load leaks nothing. On failure
    // `values` keeps its former content.
    KxDrawBase::DeleteDrawItems(elements, 1);
    KxFrameBuilder::DeleteCellArray(cells);
    if (!loaded) return 0;
    values.assign(static_cast<std::size_t>(params.GetCount()), 0.0);
    for (int i = 0; i < params.GetCount(); ++i)
        params.GetValue(i, &values[static_cast<std::size_t>(i)]);
    return 1;
}

int KxSheetOutput::PrepareFrame(KxDrawBase& frame, KxDrawBase& diagram, const QString& name, const QString& file,
                                const std::vector<double>& params, const double rect[4], int noGrid)
{
    auto* frameSheet = dynamic_cast<KxDrawSheet*>(&frame);
    auto* plan = dynamic_cast<KxDrawSheet*>(&diagram);
    if (!frameSheet || !plan) return 0;
    KxParams values(KxParams::kPlanFrame);
    KxFrameCells cells;
    tagDRAWDESC* elements = nullptr;
    int placeholders = 0;
    // The last two entries are the width and height of the target: a rect of 2, 3, 23, 32 gives 21
    // and 29.
    double sheetParams[8] = {0, 0, 1, 0, 0, 1, rect[2] - rect[0], rect[3] - rect[1]};
    KxSilentFeedback feedback;
    int built = 0;
    if (KxFrameFile::LoadParams(values, file, &placeholders, sheetParams, cells, &elements, feedback)) {
        // The inner size as the diagram fitted it.
        for (int index : {20, 21})
            if (static_cast<std::size_t>(index) < params.size()) values.SetValue(index, params[static_cast<std::size_t>(index)]);
        const KxRect area(rect[0], rect[1], rect[2], rect[3]);
        double place[10] = {0, rect[0], rect[1], 0, rect[2] - rect[0], rect[3] - rect[1], 0, 0, 0, 0};
        // The request holds pointers to local variables, so it is valid only during this call and
        // must not be kept.
        const KxFrameRequest request{.asViewport = 1,
                                     .plan = plan,
                                     .elements = elements,
                                     .frameName = name,
                                     .paramFile = file,
                                     .placement = &area,
                                     .adapted = &area,
                                     .sheetParams = sheetParams,
                                     .noGrid = noGrid,
                                     .place = place,
                                     .layer = QStringLiteral("FRAME"),
                                     .cells = &cells,
                                     .fromFile = 1};
        built = KxFrameBuilder::PrepareFrame(*frameSheet, values, request);
    }
    // Released whether or not the load succeeded, and after the build, because the request refers
    // to both.
    KxDrawBase::DeleteDrawItems(elements, 1);
    KxFrameBuilder::DeleteCellArray(cells);
    return built;
}

void KxSheetOutput::SetComment(KxDrawBase& sheet, const QString& comment)
{
    if (auto* drawing = dynamic_cast<KxDrawSheet*>(&sheet)) drawing->SetComment(comment);
}

// Deletes the elements whose bounding box has at least one corner in the rectangle, edges
// included. With a rectangle of 0 to 10 both ways, a box of 8 to 15 goes, but one of -5 to 15 that
// covers it entirely stays, as none of its corners lies inside.
void KxSheetOutput::DeleteElementsIn(KxDrawBase& sheet, const double rect[4])
{
    auto* drawing = dynamic_cast<KxDrawSheet*>(&sheet);
    if (!drawing) return;
    const KxRect area(rect[0], rect[1], rect[2], rect[3]);
    std::vector<tagDRAWDESC*> inside;
    for (tagDRAWDESC* e = drawing->GetElements(); e; e = e->pNext) {
        KxRect box;
        KxDrawGeometry::GetMinMaxOfElement(e, &box, 1.0);
        const double xs[2] = {box.left, box.right};
        const double ys[2] = {box.bottom, box.top};
        bool corner = false;
        for (double x : xs)
            for (double y : ys)
                corner = corner || (x >= area.left && x <= area.right && y >= area.bottom && y <= area.top);
        if (corner) inside.push_back(e);
    }
    // Deleting waits until the walk is over, since removing an element during it would break the
    // pNext chain being followed.
    for (tagDRAWDESC* e : inside)
        drawing->DeleteElement(e);
}

void KxSheetOutput::FitToDrawing(KxDrawBase& sheet)
{
    auto* drawing = dynamic_cast<KxDrawSheet*>(&sheet);
    KxRect box;
    if (!drawing || !drawing->GetMinMaxBox(&box, 0, true)) return;
    KxSilentFeedback feedback;
    drawing->FitEntireArea(box, 0, 0, feedback);
}
