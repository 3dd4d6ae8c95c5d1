// KxDrawApp: the commands on what the views show - their background colour and the active view's picture on the
// clipboard - and the print header of the reports.

#include "project/ui/KxDrawApp.h"

#include "app/KxCoreServices.h"
#include "coorbase/KxCoorBase.h"
#include "document/KxDrawDoc.h"
#include "document/ui/KxDrawFrame.h"
#include "engine/ui/KxRightView.h"
#include "objects/KxLayers.h"
#include "project/ui/KxCoorDoc.h"
#include "project/ui/KxCoorFrame.h"
#include "project/ui/KxMainView.h"
#include "reports/KxPrintHeader.h"

#include <cstdint>

// Handles three commands: editing the print header, changing the background colour and copying a
// view as a picture. The last two look at the type of the active frame to tell a project window
// from a plan window. A new colour goes into the shared layers, then the project views and the
// drawing's views are told to refresh.
void KxDrawApp::OnPrintHeader()
{
    KxPrintHeader::Edit(*this, GetMainWnd());
}

void KxDrawApp::OnBackgroundColor()
{
    KxLayers* layers = KxCoreServices::Get().GetLayers();
    if (!layers) return;
    const auto* project = dynamic_cast<KxCoorFrame*>(GetActiveFrame());
    const KxCoorBase* base = project ? project->GetBase() : nullptr;
    // An active project window offers its own project's background as the start value; otherwise
    // the layers' colour is used.
    const std::uint32_t before = base ? base->GetBackground() : layers->GetBkColor();
    std::uint32_t colour = before;
    // A cancelled query or an unchanged colour ends here, so nothing is written and no view
    // repaints.
    if (!QueryColor(&colour, 3) || colour == before) return;
    layers->SetBkColor(colour);
    for (int i = 0; i < GetCoorDocCount(); ++i)
        if (KxCoorDoc* doc = GetCoorDoc(i)) doc->UpdateAllViews(nullptr, 4, nullptr);
    if (KxDrawDoc* drawing = GetDrawDoc(0)) drawing->UpdateAllViews(nullptr, 4);
}

void KxDrawApp::OnViewToClipboard()
{
    kxw::Wnd* frame = GetActiveFrame();
    if (auto* project = dynamic_cast<KxCoorFrame*>(frame)) {
        if (KxMainView* view = project->GetMainView()) view->ViewToClipboard();
        // A project frame ends the command even without a main view.
        return;
    }
    if (auto* plan = dynamic_cast<KxDrawFrame*>(frame))
        if (KxRightView* view = plan->GetPlanView()) view->CopyViewToClipboard();
}
