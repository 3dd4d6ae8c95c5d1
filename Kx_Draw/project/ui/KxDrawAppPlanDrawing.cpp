/*
 * Translates plan requests into calls on the application's drawing document and reads layout
 * settings through short-lived layout objects. The document is looked up afresh on each call and
 * nothing is cached, so a missing application or document yields null, 0 or -1, or no action.
 * Plans are passed as raw pointers between the caller and these methods, which makes the way a
 * plan is disposed of matter. StartSheet hands out the elements to draw on, and EndSheet closes
 * that step.
 */
#include "project/ui/KxDrawAppPlanDrawing.h"

#include "document/KxDrawDoc.h"
#include "document/ui/KxDrawFrame.h"
#include "platform/KxMessages.h"
#include "api/KxProfilePool.h"
#include "project/ui/KxDrawApp.h"
#include "sheet/KxDrawSheet.h"
#include "api/KxProfParam.h"
#include "api/KxProfileSet.h"

namespace kxdrawappplandrawing
{
/// The profile item of the water line (-1: none).
constexpr int kWaterLineItem = 56;

KxDrawApp* App()
{
    return KxDrawApp::GetDrawApp();
}
} // namespace kxdrawappplandrawing

KxDrawDoc* KxDrawAppPlanDrawing::Document()
{
    KxDrawApp* app = kxdrawappplandrawing::App();
    return app ? app->GetDrawDoc(0) : nullptr;
}

// Carries only the fields the pool request has room for, under other names: position becomes value
// and pointOrder becomes flag. Title, bands and the three type settings travel beside it as
// separate arguments, so InitPlan and DrawPlan must pass them alike.
KxProfileSetRequest KxDrawAppPlanDrawing::PoolRequest(const KxProfilePlanRequest& request)
{
    KxProfileSetRequest pool;
    pool.name = request.axisName;
    pool.type = request.type;
    pool.value = request.position;
    pool.layoutFile = request.controlFile;
    pool.layout = request.values;
    pool.flag = request.pointOrder;
    pool.numbers = request.seriesId;
    return pool;
}

int KxDrawAppPlanDrawing::HasDrawing(int open)
{
    KxDrawApp* app = kxdrawappplandrawing::App();
    return app && app->GetDrawFrame(open) && app->GetDrawDoc(0) ? 1 : 0;
}

KxProfileSet* KxDrawAppPlanDrawing::InitPlan(const KxProfilePlanRequest& request)
{
    KxDrawDoc* doc = Document();
    if (!doc) return nullptr;
    return doc->InitProfile(PoolRequest(request), request.title, request.bands, request.tsType, request.zeroType,
                            request.waterType);
}

// Frees the plan directly without telling sheet or pool; a plan the document holds goes through
// DetachPlan instead. Null is harmless.
void KxDrawAppPlanDrawing::DeletePlan(KxProfileSet* plan)
{
    delete plan;
}

// A null plan gives 0.0 and leaves lowest and highest unwritten, so callers preset them.
double KxDrawAppPlanDrawing::GetRefHeight(KxProfileSet* plan, double* lowest, double* highest)
{
    return plan ? plan->GetRefHeight(lowest, highest) : 0.0;
}

unsigned KxDrawAppPlanDrawing::GetPlanType(const KxProfileSet* plan)
{
    return plan ? static_cast<unsigned>(plan->GetType()) : 0u;
}

void KxDrawAppPlanDrawing::GetLayoutMinMaxSt(const KxProfileSet* plan, double* first, double* last)
{
    if (plan) plan->GetLayoutMinMaxSt(first, last);
}

int KxDrawAppPlanDrawing::ReadLayoutFile(KxProfParam& layout, const QString& file)
{
    layout.SetFileName(file, 1);
    return layout.GetBands();
}

int KxDrawAppPlanDrawing::GetLayoutBands(const QString& file)
{
    KxProfParam layout;
    return file.isEmpty() ? 0 : ReadLayoutFile(layout, file);
}

int KxDrawAppPlanDrawing::HasWaterLine(const QString& file)
{
    if (file.isEmpty()) return 0;
    KxProfParam layout;
    const int bands = ReadLayoutFile(layout, file);
    layout.PrepareParams(bands, 1, 0);
    // Starts at the value for none, -1 as unsigned, so a lookup that writes nothing answers 0. A
    // stored 0 differs from it and answers 1.
    std::uint32_t water = 0xFFFFFFFFu;
    layout.GetValue(KxProfParam::kProfilePlot, kxdrawappplandrawing::kWaterLineItem, water);
    return water != 0xFFFFFFFFu ? 1 : 0;
}

void KxDrawAppPlanDrawing::GetAxisOptions(const QString& file, int switches[6])
{
    KxProfParam layout;
    // An empty name skips the file but not the preparation, so the lookups below always work on a
    // prepared layout.
    const int fromFile = file.isEmpty() ? 0 : 1;
    if (fromFile) ReadLayoutFile(layout, file);
    layout.PrepareParams(1, fromFile, 0);
    layout.PrepareAxisParams(1, fromFile, 0);
    // The two lowest bits of one item fill the first two switches: 2 gives 0 and 1, 3 gives 1 and
    // 1.
    int gradient = 0;
    layout.GetValue(KxProfParam::kProfilePlot, 0, gradient);
    switches[0] = gradient & 1;
    switches[1] = (gradient >> 1) & 1;
    const int items[4] = {50, 70, 84, 97};
    // Fills switches 2 to 5, so i = 2 reads item 84 into switches[4]. Each is zeroed first as the
    // default, and the value is stored whole, not cut to one bit.
    for (int i = 0; i < 4; ++i) {
        switches[2 + i] = 0;
        layout.GetValue(KxProfParam::kAxisPlot, items[i], switches[2 + i]);
    }
}

long KxDrawAppPlanDrawing::NewSeriesId()
{
    KxDrawDoc* doc = Document();
    return doc ? doc->GetID() : 0;
}

void KxDrawAppPlanDrawing::ClearSheetSelection()
{
    if (KxDrawDoc* doc = Document()) doc->SetSheetSelection(0, 0, 1);
}

void KxDrawAppPlanDrawing::ReloadLayouts()
{
    if (KxDrawDoc* doc = Document()) doc->InitProfPar();
}

KxProfileSet* KxDrawAppPlanDrawing::DrawPlan(const KxProfilePlanRequest& request, KxFeedback& feedback)
{
    KxDrawDoc* doc = Document();
    if (!doc) return nullptr;
    return doc->DrawProfile(PoolRequest(request), request.title, request.bands, request.tsType, request.zeroType,
                            request.waterType, feedback);
}

// Answers -1 without a document or plan, and then the current selection stays as it was.
int KxDrawAppPlanDrawing::SelectSheetOf(const KxProfileSet* plan)
{
    KxDrawDoc* doc = Document();
    const int index = doc && plan ? doc->GetSheetIndex(plan) : -1;
    if (index >= 0) doc->SelectSheet(index, 1);
    return index;
}

void KxDrawAppPlanDrawing::DetachPlan(KxProfileSet* plan)
{
    KxDrawDoc* doc = Document();
    if (!doc || !plan) return;
    // The sheet is found through the plan and must let go of it before the pool deletes the set;
    // callers must not use the plan afterwards.
    if (KxDrawSheet* sheet = doc->GetProfileSheet(plan)) sheet->DisconnectProfile();
    if (KxProfilePool* pool = doc->GetProfilePool(false)) pool->DeleteProfileSet(plan);
}

void KxDrawAppPlanDrawing::ShowSheet(int index)
{
    KxDrawApp* app = kxdrawappplandrawing::App();
    // The window comes to the front even for a negative index, which only skips the sheet change
    // below.
    if (KxDrawFrame* frame = app ? app->GetDrawFrame(0) : nullptr) frame->ActivateFrame(kxm::SW_SHOWMAXIMIZED);
    KxDrawDoc* doc = Document();
    if (doc && index >= 0) doc->SetSheetIndex(index, 1, nullptr, 0);
}

KxDrawSheet* KxDrawAppPlanDrawing::GetProfileSheet(const KxProfileSet* plan)
{
    KxDrawDoc* doc = Document();
    return doc && plan ? doc->GetProfileSheet(plan) : nullptr;
}

int KxDrawAppPlanDrawing::GetSheetCount()
{
    KxDrawDoc* doc = Document();
    return doc ? doc->GetSheetCount() : 0;
}

void KxDrawAppPlanDrawing::DeleteAllSheets()
{
    if (KxDrawDoc* doc = Document()) doc->DeleteAllSheets();
}

int KxDrawAppPlanDrawing::SaveDrawing()
{
    KxDrawDoc* doc = Document();
    return doc ? doc->DoFileSave() : 0;
}

void KxDrawAppPlanDrawing::SetSheetSelection(int first, int end)
{
    if (KxDrawDoc* doc = Document()) doc->SetSheetSelection(first, end, 1);
}

KxDrawBase* KxDrawAppPlanDrawing::StartSheet(double width, double height, unsigned type, const QString& name)
{
    KxDrawDoc* doc = Document();
    const double params[8] = {0.0, 0.0, 1.0, 0.0, 0.0, 1.0, width, height};
    KxDrawSheet* sheet = doc ? doc->StartSheet(params, 1, type, name, -1) : nullptr;
    // Points into the sheet itself, so the caller draws through it but must not delete it.
    return sheet ? &sheet->SheetElements() : nullptr;
}

void KxDrawAppPlanDrawing::EndSheet()
{
    if (KxDrawDoc* doc = Document()) doc->EndSheet();
}

int KxDrawAppPlanDrawing::FillProfileSet(KxProfileSet* plan)
{
    KxDrawDoc* doc = Document();
    return doc && plan ? doc->FillProfileSet(plan) : 0;
}
