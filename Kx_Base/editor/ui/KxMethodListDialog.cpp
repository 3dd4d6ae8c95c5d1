#include "editor/ui/KxMethodListDialog.h"

#include "files/KxData.h"
#include "framework/ui/KxQueryBox.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxCtrl.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxMsg.h"
#include "utilities/KxFrameworkText.h"

#include <QWidget>
#include <algorithm>

using namespace kxw;
using namespace kxw::tpl;

namespace KxMethodListDialogParts
{
/// The controls' offsets from the template's id.
constexpr int kNameAt = 1;
constexpr int kPatternsAt = 2;
constexpr int kListAt = 3;
constexpr int kEditAt = 4;
constexpr int kNewAt = 5;
constexpr int kRemoveAt = 6;
constexpr int kCopyAt = 7;
constexpr int kRadiosAt = 7;

KxDataSet* MethodSetOfRow(KxListCtrl& list, int row)
{
    return row < 0 || row >= list.GetItemCount() ? nullptr : reinterpret_cast<KxDataSet*>(list.GetKey(row));
}
} // namespace KxMethodListDialogParts
using namespace KxMethodListDialogParts;

kxw::Dlg KxMethodListDialog::ListTemplate(unsigned id, const char16_t* title)
{
    const int t = int(id);
    Dlg dialog(id, title);
    dialog.font(u"Microsoft Sans Serif", 8).size(300, 190);
    dialog.placeholder(t + kListAt, Kind::ListView).at(7, 7, 140, 176)
        .label(-1, u"Name").at(155, 7, 60, 9).edit(t + kNameAt, QString(), Style(ws::EsReadOnly) | NoTab).at(155, 17, 138, 13)
        .label(-1, u"Dateinamen").at(155, 34, 60, 9)
        .edit(t + kPatternsAt, QString(), Style(ws::EsReadOnly) | NoTab).at(155, 44, 138, 13)
        .group(-1, u"Speicherort").at(155, 62, 138, 50)
        .radio(t + kRadiosAt + 3, u"&Lokal", Group | TabStop).at(162, 73, 120, 10)
        .radio(t + kRadiosAt + 2, u"&Regional").at(162, 85, 120, 10)
        .radio(t + kRadiosAt + 1, u"&Global").at(162, 97, 120, 10).end()
        .button(t + kNewAt, u"Ne&u...", Group | TabStop).at(155, 120, 66, 14)
        .button(t + kEditAt, u"&Bearbeiten...", TabStop).at(227, 120, 66, 14)
        .button(t + kCopyAt, u"&Kopieren", TabStop).at(155, 138, 66, 14)
        .button(t + kRemoveAt, u"En&tfernen", TabStop).at(227, 138, 66, 14)
        .defButton(IDOK, u"Schließen", TabStop).at(227, 169, 66, 14);
    return dialog;
}

KXW_MAP(KxMethodListDialog, KxDialog)
    .on(kxm::ListClick, &KxMethodListDialog::OnListClick);

KxMethodListDialog::KxMethodListDialog(unsigned templateId, KxData& store, Texts texts, Wnd* parent)
    : KxDialog(templateId, parent), m_Store(store), m_nTemplateId(templateId), m_Texts(std::move(texts))
{
}

KxMethodListDialog::~KxMethodListDialog() = default;

QString KxMethodListDialog::UnnamedName() const
{
    return kxframework::Text(m_Texts.unnamedId, QStringLiteral("Unbenannt"));
}

bool KxMethodListDialog::OnInitDialog()
{
    KxDialog::OnInitDialog();
    m_pList = std::make_unique<KxListCtrl>();
    if (m_pList->Create(Id(kListAt), this, nullptr)) {
        m_pList->SetTitle(kxframework::Text(m_Texts.titleId, QStringLiteral("Methode")), 1.0);
        m_pList->SetSortModus(0, 2, 1);
    } else {
        m_pList.reset();
    }
    FillList(CurrentName());
    CheckPlaceholder();
    m_tips.Create(this);
    LabelScopeButtons();
    UpdateButtons();
    return true;
}

bool KxMethodListDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (int(HiWord(wParam)) != kxm::BN_CLICKED) return KxDialog::OnCommand(wParam, lParam);
    const int offset = int(LoWord(wParam)) - int(m_nTemplateId);
    switch (offset) {
    case kNewAt: OnNew(); return true;
    case kEditAt: OnEditMethod(); return true;
    case kCopyAt: OnCopy(); return true;
    case kRemoveAt: OnRemove(); return true;
    case kRadiosAt + 1:
    case kRadiosAt + 2:
    case kRadiosAt + 3: OnScope(offset - kRadiosAt); return true;
    default: return KxDialog::OnCommand(wParam, lParam);
    }
}

void KxMethodListDialog::LabelScopeButtons()
{
    for (int scope = 1; scope <= 3; ++scope) {
        Ctrl* button = GetDlgItem(ScopeButton(scope));
        if (!button || !m_Store.IsDesiredScope(scope)) continue;
        if (!m_Store.CanReadFromScope(scope)) {
            button->ShowWindow(kxm::SW_HIDE);
            continue;
        }
        const bool writable = m_Store.CanWriteToScope(scope) != 0;
        button->SetWindowText(button->GetWindowText() + (writable ? QStringLiteral(" <->") : QStringLiteral(" <--")));
        const QString tip = m_Store.GetOriginText(scope, -1);
        m_tips.AddWindowTool(button, reinterpret_cast<const char16_t*>(tip.utf16()));
    }
}

void KxMethodListDialog::FillList(const QString& name)
{
    if (!m_pList) return;
    int row = m_pList->GetCurSel();
    m_pList->DeleteAllItems();
    int index = 0;
    for (KxDataSet* set = m_Store.GetNextDataSet(1, -1); set; set = m_Store.GetNextDataSet(0, -1)) {
        if (!name.isEmpty() && m_Store.CompareKeys(set->GetName(), name) == 0) row = index;
        m_pList->InsertItem(index++, set->GetName(), reinterpret_cast<std::uint64_t>(set));
    }
    m_pSelected = nullptr;
    if (index == 0) return;
    m_pList->SetCurSel(std::clamp(row, 0, index - 1));
    OnSelection();
}

void KxMethodListDialog::CheckPlaceholder()
{
    if (!m_pList) return;
    if (m_Store.GetCount(1) > 0) {
        for (int row = m_pList->GetItemCount() - 1; row >= 0; --row)
            if (!MethodSetOfRow(*m_pList, row)) m_pList->DeleteItem(row);
        return;
    }
    if (m_pList->GetItemCount() == 0) m_pList->InsertItem(0, UnnamedName(), 0);
    m_pList->SetCurSel(0);
    m_pSelected = nullptr;
}

LRESULT KxMethodListDialog::OnListClick(WPARAM, LPARAM lParam)
{
    if (m_pList && lParam == m_pList->GetSafeHwnd().toLParam()) OnSelection();
    return 0;
}

void KxMethodListDialog::OnSelection()
{
    const int row = m_pList ? m_pList->GetCurSel() : -1;
    if (row < 0) return;
    m_pSelected = MethodSetOfRow(*m_pList, row);
    if (const void* method = m_pSelected ? m_pSelected->GetData() : nullptr) {
        const int scope = m_pSelected->GetScope();
        for (int s = 1; s <= 3; ++s) SetCheckOf(ScopeButton(s), s == scope ? 1 : 0);
        m_nScopeIndex = 3 - scope;
        SetTextOf(Id(kNameAt), MethodName(method));
        SetTextOf(Id(kPatternsAt), MethodPatterns(method));
        const int scopes = m_Store.GetScopesOfKey(m_pSelected->GetName());
        for (int s = 1; s <= 3; ++s)
            if (Ctrl* button = GetDlgItem(ScopeButton(s))) button->EnableWindow((scopes & (1 << s)) != 0);
        OnSelected(m_pSelected);
    }
    UpdateButtons();
}

void KxMethodListDialog::UpdateButtons()
{
    const bool writable = m_pSelected && m_Store.CanWriteToScope(m_pSelected->GetScope());
    for (const int offset : {kEditAt, kCopyAt, kRemoveAt})
        if (Ctrl* button = GetDlgItem(Id(offset))) button->EnableWindow(writable);
    // Without a method the scopes have nothing to switch; with one, OnSelection enabled the scopes holding its key.
    if (m_pSelected) return;
    for (int scope = 1; scope <= 3; ++scope)
        if (Ctrl* button = GetDlgItem(ScopeButton(scope))) button->EnableWindow(false);
}

void KxMethodListDialog::OnScope(int scope)
{
    if (!m_pSelected || scope == m_pSelected->GetScope()) return;
    KxDataSet* other = m_Store.GetDataSet(m_pSelected->GetName(), scope);
    if (!other) return;
    const QString name = m_pSelected->GetName();
    other->SetVisible(1);
    m_pSelected->SetVisible(0);
    if (OnScopeSwitched(m_pSelected, other)) ApplyToViews();
    FillList(name);
    UpdateButtons();
}

bool KxMethodListDialog::StoreNew(void* method, const QString& name, int scope)
{
    if (m_Store.AddDataSet(name, scope, method, 1)) {
        FillList(name);
        return true;
    }
    QueryBox(m_Texts.module, m_nTemplateId, 1085, 0,
             kxframework::Text(m_Texts.refusalId,
                               QStringLiteral("Der Datensatz wurde nicht auf <%s> kopiert, da bestehende "
                                              "Datensätze gleichen Namens und gleicher Herkunft nicht "
                                              "überschrieben werden!\n")),
             name);
    return false;
}

void KxMethodListDialog::OnRemove()
{
    if (!m_pList) return;
    KxDataSet* set = MethodSetOfRow(*m_pList, m_pList->GetCurSel());
    if (!set) return;
    OnRemoving(set);
    if (set == m_pSelected) m_pSelected = nullptr;
    m_Store.DeleteDataSet(set, 1);
    FillList(QString());
    CheckPlaceholder();
    if (m_Store.GetCount(1) > 0) {
        ApplyToViews();
        return;
    }
    SetTextOf(Id(kNameAt), QString());
    SetTextOf(Id(kPatternsAt), QString());
    UpdateButtons();
}

int KxMethodListDialog::ScopeAt(const QPoint& global) const
{
    for (int scope = 1; scope <= 3; ++scope) {
        Wnd* radio = GetDlgItem(ScopeButton(scope));
        QWidget* widget = radio ? radio->GetWidget() : nullptr;
        if (widget && widget->isVisible() && widget->isEnabled() && widget->rect().contains(widget->mapFromGlobal(global)))
            return scope;
    }
    return 0;
}

bool KxMethodListDialog::PreTranslateMessage(Msg& msg)
{
    if (msg.message != kxm::WM_RBUTTONDOWN || !m_pSelected || msg.time == m_lastPressTime)
        return KxDialog::PreTranslateMessage(msg);
    const int scope = ScopeAt(msg.pt);
    if (scope == 0) return KxDialog::PreTranslateMessage(msg);
    m_lastPressTime = msg.time;
    const QString name = m_pSelected->GetName();
    if (!m_Store.EditLocation(name, scope, msg.pt, this)) return true;
    m_pSelected = nullptr;
    FillList(name);
    CheckPlaceholder();
    return true;
}

void KxMethodListDialog::OnOK()
{
    Close();
}

void KxMethodListDialog::OnCancel()
{
    Close();
}

void KxMethodListDialog::Close()
{
    if (m_Store.MakeVisibilityPersistent() == -3) return;
    const int saved = m_Store.SaveModified();
    if (saved == -3) return;
    if (saved == -2) {
        OnReloading();
        m_pSelected = nullptr;
        m_Store.RemoveAll(1);
        m_Store.LoadData(0);
        ApplyToViews();
        OnReloaded();
        OnClosing();
        EndDialog(IDCANCEL);
        return;
    }
    OnClosing();
    EndDialog(saved == 1 ? IDOK : IDCANCEL);
}
