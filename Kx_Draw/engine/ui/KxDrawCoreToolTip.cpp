// KxDrawCore: the text of the mouse-following tool tip, asked of the window each time the tip shows.

#include "engine/ui/KxDrawCore.h"

#include "app/KxCoreServices.h"
#include "engine/KxDrawToolTipText.h"
#include "framework/ui/KxToolTipCtrl.h"
#include "platform/KxCursor.h"
#include "platform/KxToolTip.h"
#include "sheet/KxDrawSheet.h"

namespace
{
/// A tip wide enough that it breaks only at the text's own line breaks.
constexpr int kDrawCoreTipWidth = 0x7fff;
} // namespace

bool KxDrawCore::OnNotify(kxw::WPARAM wParam, kxw::LPARAM lParam, kxw::LRESULT* result)
{
    const auto* header = reinterpret_cast<const kxw::NMHDR*>(lParam);
    if (!header || header->code != kxw::TTN_GETDISPINFOW) return kxw::Wnd::OnNotify(wParam, lParam, result);
    UpdateToolTip(reinterpret_cast<kxw::NMTTDISPINFO*>(lParam));
    if (result) *result = 0;
    return true;
}

int KxDrawCore::UpdateToolTip(kxw::NMTTDISPINFO* request)
{
    if (!request || !m_pSheet || (m_pTaskDialog && m_pTaskDialog->HasRubberBand())) return 0;
    if (request->uId != KxToolTipCtrl::kMouseToolId || !HasFactor()) {
        request->text.clear();
        return 0;
    }
    const QPoint client = ScreenToClient(kxw::Cursor::GetCursorPos());
    double x = 0.0;
    double y = 0.0;
    ClientToPlan(client, &x, &y, 1);
    std::int64_t index = -1;
    const double tolerance = GetPlanTolerance(client, 1);
    tagDRAWDESC* element = m_pSheet->IdentifyElement(x, y, tolerance, &index, 0, 0.0, nullptr, 0, 0);
    // Beside an element, a hyperlink marker names the symbol it belongs to.
    if (!element) element = m_pSheet->GetHypSymbol(x, y, tolerance);
    KxCoreServices& core = KxCoreServices::Get();
    const QString text =
        KxDrawToolTipText::Of(element, KxDrawToolTipText::Settings::FromCore(core), core.GetObjectTypes());
    if (element && m_pToolTip) m_pToolTip->SetMaxTipWidth(kDrawCoreTipWidth);
    request->text = KxDrawToolTipText::Cut(text);
    return 1;
}
