// KxDrawView: the task commands of a drawing view that work without a task dialog - renaming a symbol.

#include "engine/ui/KxDrawView.h"

#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "engine/KxSymbolRename.h"
#include "framework/ui/KxDialogFeedback.h"
#include "framework/ui/KxMiniDialog.h"
#include "platform/KxCursor.h"
#include "platform/KxIds.h"
#include "points/KxPointArray.h"
#include "sheet/KxDrawSheet.h"

namespace kxdrawviewtasks
{
/// The prompt and the help of the rename box.
const QString kNewName = QStringLiteral("Neuer Name");
constexpr unsigned kRenameHelp = 10000;

tagDRAWDESC* FirstSelectedSymbol(KxDrawSheet* sheet)
{
    const std::int64_t n = sheet->GetSelectedCount(nullptr, 0, 0);
    for (std::int64_t i = 0; i < n; ++i)
        if (tagDRAWDESC* e = sheet->GetSelectedElement(i); e && e->nType == kDrawSymbol) return e;
    return nullptr;
}
} // namespace kxdrawviewtasks

void KxDrawView::OnRenameSymbol()
{
    using namespace kxdrawviewtasks;
    KxDrawSheet* sheet = m_pSheet;
    if (!sheet || sheet->GetSelectedCount(nullptr, 0, 0) != 1 || sheet->GetSelectedCount(kDrawSymbol) != 1) return;
    KxDialogFeedback feedback;
    if (!CloseTaskDialog(feedback)) return;
    tagDRAWDESC* symbol = FirstSelectedSymbol(sheet);
    if (!symbol) return;
    const QString name = KxSymbolRename::NameOf(symbol);
    KxMiniDialog box(kxw::Cursor::GetCursorPos(), kNewName, name, this, KxPointArray::GetNameMaxLen());
    box.SetHelpID(kRenameHelp);
    if (box.DoModal() != IDOK) return;
    const QString entered = box.GetText();
    if (KxPointArray::CompareName(entered, name) == 0) return;
    tagDRAWDESC* renamed = KxSymbolRename::Renamed(symbol, entered);
    if (!renamed) return;
    sheet->EditReplace(sheet->GetPrevOfElement(symbol), symbol, renamed, 1);
    RefreshView(kHintContents, 0, nullptr);
}
