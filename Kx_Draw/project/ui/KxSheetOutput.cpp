#include "api/ui/KxSheetOutput.h"

#include "document/KxDrawDoc.h"
#include "document/ui/KxDrawFrame.h"
#include "platform/KxMessages.h"
#include "project/ui/KxDrawApp.h"
#include "geometry/KxRect.h"
#include "sheet/KxDensityMap.h"
#include "sheet/KxDrawSheet.h"
#include "utilities/KxFeedback.h"

#include <memory>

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
    if (!doc || index < 0 || index >= doc->GetSheetCount(-1)) return;
    doc->SetSheetSelection(index, index + 1, 1);
    doc->SetSheetIndex(index, 1, nullptr, 1);
    if (KxDrawFrame* frame = app->GetDrawFrame(0)) frame->ActivateFrame(kxm::SW_SHOW);
}

std::function<int(double, double, double, int, double, int)> KxSheetOutput::NamePlaces(const double area[4])
{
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
    if (!drawing || !drawing->ExceedArea(&box)) return;
    KxSilentFeedback feedback;
    drawing->FitEntireArea(box, 0, 0, feedback);
}
