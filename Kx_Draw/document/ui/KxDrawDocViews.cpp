// KxDrawDoc: the members that find the views and the frame of the plan window.

#include "document/KxDrawDoc.h"

#include "document/ui/KxDrawFrame.h"
#include "engine/ui/KxFocusView.h"
#include "engine/ui/KxRightView.h"
#include "engine/ui/KxSheetView.h"
#include "utilities/KxFeedback.h"

#include <QWidget>

// The first view of the class among the document's views.
template <class View> static View* DrawDocFirstView(const std::vector<KxDocView*>& views)
{
    for (KxDocView* view : views)
        if (auto* found = dynamic_cast<View*>(view)) return found;
    return nullptr;
}

KxDrawFrame* KxDrawDoc::GetFrame() const
{
    // Up the plan view's window parents (the view asks the document for its frame: no question back to it).
    const KxRightView* view = GetRightView();
    for (QWidget* widget = view ? view->GetWidget() : nullptr; widget; widget = widget->parentWidget()) {
        if (auto* frame = dynamic_cast<KxDrawFrame*>(kxw::Wnd::FromWidget(widget))) return frame;
    }
    return nullptr;
}

KxRightView* KxDrawDoc::GetRightView() const
{
    return DrawDocFirstView<KxRightView>(GetViews());
}

KxFocusView* KxDrawDoc::GetFocusView() const
{
    return DrawDocFirstView<KxFocusView>(GetViews());
}

KxSheetView* KxDrawDoc::GetSheetView() const
{
    return DrawDocFirstView<KxSheetView>(GetViews());
}

void KxDrawDoc::UpdateSheetView()
{
    UpdateAllViews(GetSheetView(), kHintRedraw);
}

int KxDrawDoc::ClearTask()
{
    KxRightView* view = GetRightView();
    return view ? view->CloseTaskDialog(KxFeedback::Default()) : 1;
}
