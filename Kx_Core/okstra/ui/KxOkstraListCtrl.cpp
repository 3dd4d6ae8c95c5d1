// KxOkstraListCtrl: sort modes, the target menu and the tool tips of the OKSTRA mapping lists.

#include "okstra/ui/KxOkstraListCtrl.h"

#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxCursor.h"
#include "platform/KxListViewCtrl.h"
#include "platform/KxMenu.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"

namespace
{
constexpr unsigned kOkstraListLoadMenuText = 8015;
constexpr unsigned kOkstraListSaveMenuText = 8022;
} // namespace

KXW_REGISTER_RESOURCES(KxOkstraListCtrl)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    // The text before the bar is the menu item for all rows, the one after it for rows with a
    // blank target; OnTargetMenu picks them by this position.
    r.AddString(module, kOkstraListLoadMenuText,
                QStringLiteral("Alle Codes = OKSTRA Fachbedeutung|Leere Codes = OKSTRA Fachbedeutung"));
    r.AddString(module, kOkstraListSaveMenuText,
                QStringLiteral("Alle OKSTRA Fachbedeutungen = ORTELA Codes|Leere OKSTRA Fachbedeutungen = ORTELA Codes"));
}

KXW_MAP(KxOkstraListCtrl, KxListCtrl).on(kxm::WM_RBUTTONDOWN, &KxOkstraListCtrl::OnTargetMenu);

KxOkstraListCtrl::~KxOkstraListCtrl() = default;

void KxOkstraListCtrl::SetLoad(int load)
{
    m_Load = load;
    // The count column sorts by number, the text columns by text.
    SetSortModus(0, 2, 1);
    // Mode 3 follows the count, which is in column 2 in load mode and in column 1 in save mode.
    SetSortModus(1, load ? 2 : 3, 1);
    SetSortModus(2, load ? 3 : 2, 1);
    SetSortModus(3, 2, 1);
}

void KxOkstraListCtrl::OnTargetMenu(kxw::WPARAM flags, kxw::LPARAM point)
{
    kxw::LVHITTESTINFO hit;
    // The point packs x into the low and y into the high 16 bits; qint16 keeps the sign, so 0xFFFF
    // becomes -1 and not 65535.
    hit.pt = QPoint(qint16(point & 0xFFFF), qint16((point >> 16) & 0xFFFF));
    if (SubItemHitTest(&hit) < 0 || hit.iSubItem != TargetColumn()) {
        OnRButtonDown(flags, point);
        return;
    }
    const QString texts = kxw::LoadString(m_Load ? kOkstraListLoadMenuText : kOkstraListSaveMenuText);
    kxw::Menu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(kxw::MF_STRING, kAllTargets, texts.section(u'|', 0, 0));
    menu.AppendMenu(kxw::MF_STRING, kEmptyTargets, texts.section(u'|', 1, 1));
    const QPoint at = kxw::Cursor::GetCursorPos();
    // TPM_RETURNCMD makes the call answer the chosen item's id, which is the command
    // SetTargetsToKeys expects; 0 means that nothing was chosen.
    const int command = menu.TrackPopupMenu(kxw::TPM_RETURNCMD | kxw::TPM_RIGHTBUTTON, at.x(), at.y(), this);
    if (command > 0) SetTargetsToKeys(unsigned(command));
}

void KxOkstraListCtrl::SetTargetsToKeys(unsigned command)
{
    if (command != kAllTargets && command != kEmptyTargets) return;
    const int column = TargetColumn();
    for (int row = 0; row < GetItemCount(); ++row) {
        // A target of spaces only counts as blank and is filled too.
        if (command == kEmptyTargets && !GetItemText(row, column).trimmed().isEmpty()) continue;
        SetItemText(row, column, GetItemText(row, 0));
        // Sent after the cell has its new text, so that an owner reading the cell finds the key
        // there.
        NotifyParent(kxm::LVN_ITEMCHANGED, row, column);
    }
    Invalidate(false);
}

void KxOkstraListCtrl::NotifyParent(int code, int item, int subItem)
{
    kxw::Wnd* owner = GetParent();
    if (!owner) return;
    kxw::NMLISTVIEW notice;
    notice.hdr.hwndFrom = GetSafeHwnd();
    notice.hdr.idFrom = quintptr(GetDlgCtrlID());
    notice.hdr.code = code;
    notice.iItem = item;
    notice.iSubItem = subItem;
    // The notice lives on this stack frame, which is enough because SendMessage returns only after
    // the owner has handled it.
    owner->SendMessage(kxm::WM_NOTIFY, kxw::WPARAM(GetDlgCtrlID()), reinterpret_cast<kxw::LPARAM>(&notice));
}

QString KxOkstraListCtrl::GetTipText()
{
    kxw::LVHITTESTINFO hit;
    hit.pt = ScreenToClient(kxw::Cursor::GetCursorPos());
    // The suite's code is the target in load mode but the key in save mode.
    const int codeColumn = m_Load ? 3 : 0;
    if (m_ObjectTypes && SubItemHitTest(&hit) >= 0 && hit.iSubItem == codeColumn) {
        const QString code = GetItemText(hit.iItem, codeColumn);
        // An empty code, a code without a type or an empty description falls through to the base
        // class's tip.
        if (KxObjectType* type = code.isEmpty() ? nullptr : m_ObjectTypes->GetObjectType(code, 0, 1))
            if (!type->GetDescription().isEmpty()) return type->GetDescription();
    }
    return KxListCtrl::GetTipText();
}
