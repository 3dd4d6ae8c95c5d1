/*
 * Keeps one entry per control for the drawn modes and hands text modes straight to the control.
 * SetPreview records or replaces the entry, hooks into the dialog's painting on first need and
 * invalidates the dialog; Paint then runs through all entries at each paint. The entries hold
 * plain pointers to the types, so a type must outlive its display or be replaced by another
 * SetPreview call.
 */
#include "objects/ui/KxObjectTypePreview.h"

#include "app/KxCoreServices.h"
#include "framework/ui/KxPaintClickFilter.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxDC.h"
#include "platform/KxScreenInfo.h"
#include "platform/KxWnd.h"

#include <QPainter>
#include <algorithm>

namespace kxobjtypepreviewui
{
bool IsDrawn(int mode)
{
    return mode >= 5 && mode <= 8;
}
} // namespace kxobjtypepreviewui

KxObjectTypePreview::KxObjectTypePreview(kxw::Wnd& dialog) : m_dialog(dialog) {}

KxObjectTypePreview::~KxObjectTypePreview() = default;

void KxObjectTypePreview::SetPreview(int control, const tag_OBJINFO& info, int mode)
{
    SetPreview(control, info.pObjType, mode);
}

void KxObjectTypePreview::SetPreview(int control, const KxObjectType* type, int mode)
{
    kxw::Wnd* item = m_dialog.GetDlgItem(control);
    if (!item) return;
    if (!kxobjtypepreviewui::IsDrawn(mode)) {
        item->SetWindowText(KxObjectTypes::GetPreviewText(type, mode));
        return;
    }
    // A second call for the same control replaces its entry, so two previews never paint over each
    // other.
    const auto it =
        std::find_if(m_entries.begin(), m_entries.end(), [control](const Entry& e) { return e.control == control; });
    if (it == m_entries.end())
        m_entries.push_back({control, type, mode});
    else
        *it = {control, type, mode};
    // Without a widget there is nothing to hook into yet; the entry is kept and a later call tries
    // again.
    if (!m_filter && m_dialog.GetWidget())
        m_filter = KxPaintClickFilter::Install(m_dialog, [this](QPainter& painter) { Paint(painter); }, false);
    m_dialog.Invalidate();
}

void KxObjectTypePreview::Paint(QPainter& painter) const
{
    const double cmToPixel = kxw::ScreenInfo::Current().PixelsPerCmX();
    for (const Entry& entry : m_entries) {
        const kxw::Wnd* item = m_dialog.GetDlgItem(entry.control);
        if (!item || !entry.type) continue;
        const QRect box = m_dialog.ScreenToClient(item->GetWindowRect());
        painter.save();
        painter.setClipRect(box);
        kxw::DC dc(&painter);
        KxObjectTypes::DrawPreview(entry.type, dc, box, entry.mode, cmToPixel, KxCoreServices::Get());
        painter.restore();
    }
}
