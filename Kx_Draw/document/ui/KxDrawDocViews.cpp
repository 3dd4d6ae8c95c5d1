#include "document/ui/KxDrawDocViews.h"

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

KxDrawFrame* KxDrawDocViews::Frame(const KxDrawDoc& doc)
{
    // Up the plan view's window parents (the view asks the document for its frame: no question back to it).
    const KxRightView* view = RightView(doc);
    for (QWidget* widget = view ? view->GetWidget() : nullptr; widget; widget = widget->parentWidget()) {
        if (auto* frame = dynamic_cast<KxDrawFrame*>(kxw::Wnd::FromWidget(widget))) return frame;
    }
    return nullptr;
}

KxRightView* KxDrawDocViews::RightView(const KxDrawDoc& doc)
{
    return DrawDocFirstView<KxRightView>(doc.GetViews());
}

KxFocusView* KxDrawDocViews::FocusView(const KxDrawDoc& doc)
{
    return DrawDocFirstView<KxFocusView>(doc.GetViews());
}

KxSheetView* KxDrawDocViews::SheetView(const KxDrawDoc& doc)
{
    return DrawDocFirstView<KxSheetView>(doc.GetViews());
}

int KxDrawDocViews::ClearTask(const KxDrawDoc& doc)
{
    KxRightView* view = RightView(doc);
    return view ? view->CloseTaskDialog(KxFeedback::Default()) : 1;
}
