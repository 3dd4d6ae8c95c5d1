// KxDrawDoc: the members that reach the views and the frame of the plan window.

#include "document/KxDrawDoc.h"

#include "document/ui/KxDrawFrame.h"
#include "engine/ui/KxFocusView.h"
#include "engine/ui/KxRightView.h"
#include "engine/ui/KxSheetView.h"
#include "geometry/KxRect.h"
#include "sheet/KxDrawSheet.h"
#include "utilities/KxArrays.h"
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

// ---- Sheet selection --------------------------------------------------------------------------------------------

int KxDrawDoc::CountSelectedSheets() const
{
    KxSheetView* list = GetSheetView();
    return list ? list->GetCheckedCount() : 0;
}

void KxDrawDoc::SelectSheet(int index, int check)
{
    KxSheetView* list = GetSheetView();
    KxDrawSheet* sheet = index >= 0 ? SheetAt(index) : nullptr;
    if (list && sheet) list->SetSheetCheck(sheet, check);
}

void KxDrawDoc::SetSheetSelection(int first, int end, int check)
{
    KxSheetView* list = GetSheetView();
    if (!list) return;
    for (int i = 0; i < static_cast<int>(m_sheets.size()); ++i)
        list->SetSheetCheck(m_sheets[static_cast<size_t>(i)].get(), i >= first && i < end ? check : 0);
}

// The sheets of the indices, in their order.
static int DrawDocSheetsOf(KxDrawDoc& doc, const KxIntArray& indices, std::vector<KxDrawSheet*>* out)
{
    out->clear();
    for (std::int64_t i = 0; i < indices.GetSize(); ++i)
        if (KxDrawSheet* sheet = doc.GetSheet(static_cast<int>(indices[i]))) out->push_back(sheet);
    return static_cast<int>(out->size());
}

int KxDrawDoc::GetSelSheets(std::vector<KxDrawSheet*>* out, int withCurrent, int nonEmpty)
{
    out->clear();
    KxSheetView* list = GetSheetView();
    if (!list) return 0;
    KxIntArray indices;
    list->GetCheckedSheets(&indices, withCurrent, nonEmpty);
    return DrawDocSheetsOf(*this, indices, out);
}

int KxDrawDoc::GetAllSheets(std::vector<KxDrawSheet*>* out, bool check)
{
    out->clear();
    KxSheetView* list = GetSheetView();
    if (!list) return 0;
    KxIntArray indices;
    list->GetAllSheets(&indices, 0);
    DrawDocSheetsOf(*this, indices, out);
    if (check)
        for (KxDrawSheet* sheet : *out)
            list->SetSheetCheck(sheet, 1);
    return static_cast<int>(out->size());
}

// ---- Deletion ---------------------------------------------------------------------------------------------------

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
    for (std::int64_t i = indices.GetSize() - 1; i >= 0; --i)
        DeleteSheet(static_cast<int>(indices[i]));
    return m_nCurSheet;
}

void KxDrawDoc::DeleteAllSheets()
{
    DeleteContents();
    if (KxSheetView* list = GetSheetView()) list->Refresh();
    UpdateAllViews(nullptr, kHintRedraw);
}
