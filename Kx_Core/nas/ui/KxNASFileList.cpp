// KxNASFileList: the context menu of the NAS class lists.

#include "nas/ui/KxNASFileList.h"

#include "files/KxData.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxCtrl.h"
#include "platform/KxCursor.h"
#include "platform/KxMenu.h"
#include "platform/KxMessages.h"
#include "platform/KxMsg.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"

// Adds a code-filling context menu to the list and links its type column with the owner's object
// type drop-down. FillTypes builds the drop-down and a parallel list of codes; ShowType and
// TakeType then translate between item index and code, so the owner must pass them that same list
// unchanged. A menu command rewrites cells directly and afterwards sends the owner a click
// message, which lets it refresh the drop-down.
KXW_REGISTER_RESOURCES(KxNASFileList)
{
    r.AddString(QStringLiteral(KXW_MODULE_NAME), KxNASFileList::kMenuText,
                QStringLiteral("Alle Codes = NAS-Klasse|Leere Codes = NAS-Klasse"));
}

KXW_MAP(KxNASFileList, KxListCtrl).on(kxm::WM_RBUTTONDOWN, &KxNASFileList::OnTypeMenu);

void KxNASFileList::OnTypeMenu(kxw::WPARAM flags, kxw::LPARAM point)
{
    kxw::LVHITTESTINFO hit;
    // The point packs x into the low and y into the high 16 bits; the cast to qint16 keeps the
    // sign, so 0xFFFF becomes -1 and not 65535.
    hit.pt = QPoint(qint16(point & 0xFFFF), qint16((point >> 16) & 0xFFFF));
    if (SubItemHitTest(&hit) < 0 || hit.iSubItem != m_typeColumn) {
        OnRButtonDown(flags, point);
        return;
    }
    const QString texts = kxw::LoadString(kMenuText);
    kxw::Menu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(kxw::MF_STRING, kAllCodes, texts.section(u'|', 0, 0));
    menu.AppendMenu(kxw::MF_STRING, kEmptyCodes, texts.section(u'|', 1, 1));
    const QPoint at = kxw::Cursor::GetCursorPos();
    // TPM_RETURNCMD makes the call return the chosen id instead of posting a command, so the ids
    // need no map entry; 0 means the menu was closed without a choice.
    const int command = menu.TrackPopupMenu(kxw::TPM_RETURNCMD | kxw::TPM_RIGHTBUTTON, at.x(), at.y(), this);
    if (command > 0) SetCodesToClass(unsigned(command));
}

void KxNASFileList::SetCodesToClass(unsigned command)
{
    if (command != kAllCodes && command != kEmptyCodes) return;
    for (int row = 0; row < GetItemCount(); ++row)
        if (command == kAllCodes || GetItemText(row, m_typeColumn).trimmed().isEmpty())
            SetItemText(row, m_typeColumn, GetItemText(row, 0));
    Invalidate(false);
    // The current row's code may have changed without a click. The list's own handle goes along
    // because an owner with several lists tells them apart by it.
    if (kxw::Wnd* owner = GetParent())
        owner->SendMessage(kxm::ListClick, kxw::ListClick{GetCurSel(), 0, kxw::ListClick::Left}.encode(),
                           GetSafeHwnd().toLParam());
}

void KxNASFileList::FillTypes(kxw::Wnd& owner, KxObjectTypes* types, const QStringList& names, QStringList& codes)
{
    auto* box = dynamic_cast<kxw::ComboBox*>(owner.GetDlgItem(kTypeBox));
    codes.clear();
    if (!box) return;
    box->ResetContent();
    if (types) {
        KxDataIterator it(types, -1);
        while (auto* type = static_cast<KxObjectType*>(it.GetNextData())) {
            box->AddString(type->GetCode() + QStringLiteral(" - ") + type->GetDescription());
            codes.append(type->GetCode());
        }
    }
    // Each name is its own code, appended to box and codes in step so that both indexes stay
    // equal.
    for (const QString& name : names) {
        box->AddString(name);
        codes.append(name);
    }
}

void KxNASFileList::ShowType(kxw::Wnd& owner, const QStringList& codes)
{
    auto* box = dynamic_cast<kxw::ComboBox*>(owner.GetDlgItem(kTypeBox));
    if (!box) return;
    const int row = GetCurSel();
    // A code that is not in the list gives indexOf -1, which clears the drop-down's selection;
    // with duplicate codes the first item is selected.
    box->SetCurSel(row >= 0 ? int(codes.indexOf(GetItemText(row, m_typeColumn))) : -1);
}

void KxNASFileList::TakeType(kxw::Wnd& owner, const QStringList& codes)
{
    const auto* box = dynamic_cast<kxw::ComboBox*>(owner.GetDlgItem(kTypeBox));
    const int item = box ? box->GetCurSel() : -1;
    const int row = GetCurSel();
    if (item < 0 || row < 0 || item >= codes.size()) return;
    SetItemText(row, m_typeColumn, codes[item]);
}
