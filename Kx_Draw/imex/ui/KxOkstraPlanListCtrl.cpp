// KxOkstraPlanListCtrl: sort kinds, the column-3 menu and its notifications of the OKSTRA plan lists.

#include "imex/ui/KxOkstraPlanListCtrl.h"

#include "objects/KxLayer.h"
#include "platform/KxCursor.h"
#include "platform/KxListViewCtrl.h"
#include "platform/KxMenu.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"

namespace
{
// Lets the user fill column 3 of the plan list from column 0 with a right click. The plan mode
// selects the menu texts and the meaning of a row still without a value. OnPlanMenu passes the
// chosen command to CopyKeysToColumn3, which changes the cells, notifies the parent of each one
// and finally has the current row shown again.
constexpr unsigned kOkstraPlanListImportMenu = 10276;
constexpr unsigned kOkstraPlanListExportMenu = 10277;
constexpr int kOkstraPlanListColumn = 3;
} // namespace

KXW_REGISTER_RESOURCES(KxOkstraPlanListCtrl)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    // Each string holds two menu texts separated by '|': first the one for all rows, then the one
    // for open rows. OnPlanMenu takes them apart in this order.
    r.AddString(module, kOkstraPlanListImportMenu,
                QStringLiteral("Alle Layer = OKSTRA Fachbedeutung|LAYER0 = OKSTRA Fachbedeutung"));
    r.AddString(module, kOkstraPlanListExportMenu,
                QStringLiteral("Alle OKSTRA Fachbedeutungen = ORTELA Layer|Leere OKSTRA Fachbedeutungen = ORTELA Layer"));
}

KXW_MAP(KxOkstraPlanListCtrl, KxListCtrl).on(kxm::WM_RBUTTONDOWN, &KxOkstraPlanListCtrl::OnPlanMenu);

KxOkstraPlanListCtrl::KxOkstraPlanListCtrl() = default;

KxOkstraPlanListCtrl::~KxOkstraPlanListCtrl() = default;

void KxOkstraPlanListCtrl::SetPlanMode(int mode)
{
    m_nPlanMode = mode;
    for (int column : {0, 1, 3})
        SetSortModus(column, 2, 1);
    // The count needs numeric sorting; as text "10" would come before "9".
    SetSortModus(2, 3, 1);
}

void KxOkstraPlanListCtrl::OnPlanMenu(kxw::WPARAM flags, kxw::LPARAM point)
{
    // x is in the low and y in the high 16 bits. The qint16 casts keep the sign: 0xFFFF becomes
    // -1, not 65535.
    const QPoint at(qint16(point & 0xFFFF), qint16((point >> 16) & 0xFFFF));
    kxw::LVHITTESTINFO hit;
    hit.pt = at;
    // A click outside column 3 or beside the rows goes on to the ordinary right-button handling.
    if (GetColumn(at) != kOkstraPlanListColumn || SubItemHitTest(&hit) < 0) {
        OnRButtonDown(flags, point);
        return;
    }
    const QString texts = kxw::LoadString(m_nPlanMode == 0 ? kOkstraPlanListExportMenu : kOkstraPlanListImportMenu);
    kxw::Menu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(kxw::MF_STRING, kAllRows, texts.section(u'|', 0, 0));
    menu.AppendMenu(kxw::MF_STRING, kOpenRows, texts.section(u'|', 1, 1));
    const QPoint screen = ClientToScreen(at);
    // TPM_RETURNCMD makes the call return the chosen command instead of posting it; 0 means that
    // the menu was dismissed.
    const int command = menu.TrackPopupMenu(kxw::TPM_RETURNCMD | kxw::TPM_RIGHTBUTTON, screen.x(), screen.y(), this);
    CopyKeysToColumn3(command > 0 ? unsigned(command) : 0);
}

bool KxOkstraPlanListCtrl::IsOpenRow(int row)
{
    const QString value = GetItemText(row, kOkstraPlanListColumn);
    if (m_nPlanMode == 0) return value.trimmed().isEmpty();
    // When importing, the default layer counts as not yet assigned, so "LAYER0" is open and
    // another layer name is not.
    return value.trimmed() == KxLayer::GetDefaultName(0);
}

void KxOkstraPlanListCtrl::CopyKeysToColumn3(unsigned command)
{
    if (command == kAllRows || command == kOpenRows) {
        for (int row = 0; row < GetItemCount(); ++row) {
            const QString key = GetItemText(row, 0).trimmed();
            // A row with an empty key is skipped even for kAllRows, so its value in column 3 is
            // not wiped.
            if (key.isEmpty() || (command == kOpenRows && !IsOpenRow(row))) continue;
            SetItemText(row, kOkstraPlanListColumn, key);
            // Sent after the text is set, so that the owner finds the new value if it reads the
            // cell.
            NotifyItemChanged(kxm::LVN_ITEMCHANGED, row, kOkstraPlanListColumn);
        }
    }
    ShowCurrentRowAgain();
}

void KxOkstraPlanListCtrl::ShowCurrentRowAgain()
{
    const int row = GetCurSel();
    QRect cell;
    // A click sent to the centre of the row takes the same path as a click of the user's, which
    // makes the owner reload what it shows for that row.
    if (row >= 0 && GetItemRect(row, &cell, kxw::LVIR_BOUNDS)) SendClickMessage(kxw::ListClick::Left, cell.center());
    Invalidate(false);
    UpdateWindow();
}

void KxOkstraPlanListCtrl::NotifyItemChanged(int code, int row, int column)
{
    kxw::Wnd* owner = GetParent();
    if (!owner) return;
    kxw::NMLISTVIEW change;
    change.hdr.hwndFrom = GetSafeHwnd();
    change.hdr.idFrom = quintptr(GetDlgCtrlID());
    change.hdr.code = code;
    change.iItem = row;
    change.iSubItem = column;
    // The structure lives on the stack; this works because SendMessage returns only after the
    // owner has handled the notification. A posted message would carry a dangling pointer.
    owner->SendMessage(kxm::WM_NOTIFY, kxw::WPARAM(GetDlgCtrlID()), reinterpret_cast<kxw::LPARAM>(&change));
}
