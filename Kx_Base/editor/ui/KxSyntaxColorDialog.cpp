#include "editor/ui/KxSyntaxColorDialog.h"

#include "editor/KxColorMethod.h"
#include "editor/KxEditBase.h"
#include "editor/KxSyntaxColor.h"
#include "editor/SynColor.h"
#include "editor/ui/KxEditCore.h"
#include "editor/ui/KxSyntaxMethodDialog.h"
#include "framework/ui/KxQueryBox.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxCtrl.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxMsg.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxFrameworkText.h"

#include <QApplication>
#include <QWidget>

using namespace kxw;
using namespace kxw::tpl;

namespace KxSyntaxColorDialogParts
{
using SCD = KxSyntaxColorDialog;
const QString kSynColorModule = QStringLiteral("SynColor");

QString UnnamedMethodName()
{
    return kxframework::Text(2961, QStringLiteral("Unbenannt"));
}

KxDataSet* MethodSetOfRow(KxListCtrl& list, int row)
{
    return row < 0 || row >= list.GetItemCount() ? nullptr : reinterpret_cast<KxDataSet*>(list.GetKey(row));
}

KxColorMethod* MethodOfSet(const KxDataSet* set)
{
    return set ? static_cast<KxColorMethod*>(set->GetData()) : nullptr;
}

std::unique_ptr<KxColorMethod> NewSyntaxMethod(const KxColorMethod* model)
{
    auto method = std::make_unique<KxColorMethod>();
    if (model) method->SetValues(model->GetValues());
    method->m_Name = UnnamedMethodName();
    if (!model) method->m_QuotesOn = 1;
    SynColor::PrepareTables(*method);
    return method;
}
} // namespace KxSyntaxColorDialogParts
using namespace KxSyntaxColorDialogParts;

KXW_REGISTER_RESOURCES(KxSyntaxColorDialog)
{
    Dlg dialog(SCD::kTemplateId, u"Syntaxfarben definieren");
    dialog.font(u"Microsoft Sans Serif", 8).size(300, 190);
    dialog.placeholder(SCD::kList, Kind::ListView).at(7, 7, 140, 176)
        .label(-1, u"Name").at(155, 7, 60, 9).edit(SCD::kName, QString(), Style(ws::EsReadOnly) | NoTab).at(155, 17, 138, 13)
        .label(-1, u"Dateinamen").at(155, 34, 60, 9)
        .edit(SCD::kPatterns, QString(), Style(ws::EsReadOnly) | NoTab).at(155, 44, 138, 13)
        .group(-1, u"Speicherort").at(155, 62, 138, 50)
        .radio(SCD::RadioOfScope(3), u"&Lokal", Group | TabStop).at(162, 73, 120, 10)
        .radio(SCD::RadioOfScope(2), u"&Regional").at(162, 85, 120, 10)
        .radio(SCD::RadioOfScope(1), u"&Global").at(162, 97, 120, 10).end()
        .button(SCD::kNew, u"Ne&u...", Group | TabStop).at(155, 120, 66, 14)
        .button(SCD::kEdit, u"&Bearbeiten...", TabStop).at(227, 120, 66, 14)
        .button(SCD::kCopy, u"&Kopieren", TabStop).at(155, 138, 66, 14)
        .button(SCD::kRemove, u"En&tfernen", TabStop).at(227, 138, 66, 14)
        .defButton(IDOK, u"Schließen", TabStop).at(227, 169, 66, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), dialog);
}

KXW_MAP(KxSyntaxColorDialog, KxDialog)
    .on(kxm::ListClick, &KxSyntaxColorDialog::OnListClick)
    .onControl(kxm::BN_CLICKED, SCD::kNew, &KxSyntaxColorDialog::OnNew)
    .onControl(kxm::BN_CLICKED, SCD::kEdit, &KxSyntaxColorDialog::OnEditMethod)
    .onControl(kxm::BN_CLICKED, SCD::kCopy, &KxSyntaxColorDialog::OnCopy)
    .onControl(kxm::BN_CLICKED, SCD::kRemove, &KxSyntaxColorDialog::OnRemove)
    .onControlRange(kxm::BN_CLICKED, SCD::RadioOfScope(1), SCD::RadioOfScope(3), &KxSyntaxColorDialog::OnScope);

KxSyntaxColorDialog::KxSyntaxColorDialog(KxSyntaxColor& store, KxColorMethod*& current, Wnd* parent)
    : KxDialog(kTemplateId, parent), m_Store(store), m_pCurrent(current)
{
}

KxSyntaxColorDialog::~KxSyntaxColorDialog() = default;

int KxSyntaxColorDialog::EditSyntaxColors(KxEditBase& base, Wnd* parent)
{
    return EditSyntaxColors(KxSyntaxColor::Shared(), base, parent);
}

int KxSyntaxColorDialog::EditSyntaxColors(KxSyntaxColor& store, KxEditBase& base, Wnd* parent)
{
    auto* current = const_cast<KxColorMethod*>(dynamic_cast<const KxColorMethod*>(base.GetSyntaxColorMethod()));
    KxSyntaxColorDialog dialog(store, current, parent);
    const int result = int(dialog.DoModal());
    if (result != IDOK) return result;
    // A new method may fit any open file: every editor chooses again.
    base.CheckForSyntaxColor();
    RepaintEditors(true);
    return result;
}

void KxSyntaxColorDialog::RepaintEditors(bool recheck)
{
    for (QWidget* widget : QApplication::allWidgets()) {
        auto* editor = dynamic_cast<KxEditCore*>(widget);
        if (!editor) continue;
        if (recheck && editor->GetEditBase()) editor->GetEditBase()->CheckForSyntaxColor();
        editor->update();
    }
}

bool KxSyntaxColorDialog::OnInitDialog()
{
    KxDialog::OnInitDialog();
    m_pList = std::make_unique<KxListCtrl>();
    if (m_pList->Create(kList, this, nullptr)) {
        m_pList->SetTitle(kxframework::Text(2952, QStringLiteral("Methode")), 1.0);
        m_pList->SetSortModus(0, 2, 1);
    } else {
        m_pList.reset();
    }
    FillList(m_pCurrent ? m_pCurrent->GetName() : QString());
    CheckPlaceholder();
    m_tips.Create(this);
    LabelScopeButtons();
    UpdateButtons();
    return true;
}

void KxSyntaxColorDialog::LabelScopeButtons()
{
    for (int scope = 1; scope <= 3; ++scope) {
        Ctrl* button = GetDlgItem(RadioOfScope(scope));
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

void KxSyntaxColorDialog::FillList(const QString& name)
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

void KxSyntaxColorDialog::CheckPlaceholder()
{
    if (!m_pList) return;
    if (m_Store.GetCount(1) > 0) {
        for (int row = m_pList->GetItemCount() - 1; row >= 0; --row)
            if (!MethodSetOfRow(*m_pList, row)) m_pList->DeleteItem(row);
        return;
    }
    if (m_pList->GetItemCount() == 0) m_pList->InsertItem(0, UnnamedMethodName(), 0);
    m_pList->SetCurSel(0);
    m_pSelected = nullptr;
}

LRESULT KxSyntaxColorDialog::OnListClick(WPARAM, LPARAM lParam)
{
    if (m_pList && lParam == m_pList->GetSafeHwnd().toLParam()) OnSelection();
    return 0;
}

void KxSyntaxColorDialog::OnSelection()
{
    const int row = m_pList ? m_pList->GetCurSel() : -1;
    if (row < 0) return;
    m_pSelected = MethodSetOfRow(*m_pList, row);
    if (KxColorMethod* method = MethodOfSet(m_pSelected)) {
        const int scope = m_pSelected->GetScope();
        for (int s = 1; s <= 3; ++s) SetCheckOf(RadioOfScope(s), s == scope ? 1 : 0);
        m_nScopeIndex = 3 - scope;
        SetTextOf(kName, method->GetName());
        SetTextOf(kPatterns, method->m_Extensions);
        const int scopes = m_Store.GetScopesOfKey(m_pSelected->GetName());
        for (int s = 1; s <= 3; ++s)
            if (Ctrl* button = GetDlgItem(RadioOfScope(s))) button->EnableWindow((scopes & (1 << s)) != 0);
        if (m_pCurrent && m_Store.CompareKeys(m_pCurrent->GetName(), m_pSelected->GetName()) == 0)
            m_pCurrent = method;
    }
    UpdateButtons();
}

void KxSyntaxColorDialog::UpdateButtons()
{
    const bool writable = m_pSelected && m_Store.CanWriteToScope(m_pSelected->GetScope());
    for (const int id : {kEdit, kCopy, kRemove})
        if (Ctrl* button = GetDlgItem(id)) button->EnableWindow(writable);
}

void KxSyntaxColorDialog::OnScope(unsigned id)
{
    const int scope = int(id) - RadioOfScope(0);
    if (!m_pSelected || scope == m_pSelected->GetScope()) return;
    KxDataSet* other = m_Store.GetDataSet(m_pSelected->GetName(), scope);
    if (!other) return;
    const QString name = m_pSelected->GetName();
    const bool wasCurrent = m_pCurrent == MethodOfSet(m_pSelected);
    other->SetVisible(1);
    m_pSelected->SetVisible(0);
    if (wasCurrent) {
        m_pCurrent = MethodOfSet(other);
        ApplyToViews();
    }
    FillList(name);
    UpdateButtons();
}

void KxSyntaxColorDialog::StoreNew(std::unique_ptr<KxColorMethod> method, int scope)
{
    const QString name = method->GetName();
    if (m_Store.AddDataSet(name, scope, method.get(), 1)) {
        method.release();
        FillList(name);
        return;
    }
    QueryBox(kSynColorModule, kTemplateId, 1085, 0,
             kxframework::Text(2972, QStringLiteral("Der Datensatz wurde nicht auf <%s> kopiert, da bestehende "
                                                    "Datensätze gleichen Namens und gleicher Herkunft nicht "
                                                    "überschrieben werden!\n")),
             name);
}

void KxSyntaxColorDialog::OnNew()
{
    std::unique_ptr<KxColorMethod> method = NewSyntaxMethod(nullptr);
    KxSyntaxMethodDialog editor(*method, this);
    if (editor.DoModal() == IDOK && m_Store.CheckExtensions(*method, KxFeedback::Default()))
        StoreNew(std::move(method), m_Store.GetDefaultScope(1));
    CheckPlaceholder();
}

void KxSyntaxColorDialog::OnEditMethod()
{
    KxColorMethod* method = MethodOfSet(m_pSelected);
    if (!method) return;
    KxSyntaxMethodDialog editor(*method, this);
    if (editor.DoModal() != IDOK || !m_Store.CheckExtensions(*method, KxFeedback::Default()) || !editor.IsChanged())
        return;
    m_Store.SetModified(1);
    if (m_Store.CompareKeys(m_pSelected->GetName(), method->GetName()) != 0)
        m_Store.RenameDataSet(m_pSelected, method->GetName());
    SynColor::PrepareTables(*method);
    FillList(method->GetName());
    CheckPlaceholder();
    ApplyToViews();
}

void KxSyntaxColorDialog::OnCopy()
{
    if (!m_pSelected) return;
    const int scope = m_pSelected->GetScope();
    std::unique_ptr<KxColorMethod> method = NewSyntaxMethod(MethodOfSet(m_pSelected));
    KxSyntaxMethodDialog editor(*method, this);
    if (editor.DoModal() == IDOK) StoreNew(std::move(method), scope);
    CheckPlaceholder();
}

void KxSyntaxColorDialog::OnRemove()
{
    if (!m_pList) return;
    KxDataSet* set = MethodSetOfRow(*m_pList, m_pList->GetCurSel());
    if (!set) return;
    if (m_pCurrent == MethodOfSet(set)) m_pCurrent = nullptr;
    if (set == m_pSelected) m_pSelected = nullptr;
    m_Store.DeleteDataSet(set, 1);
    FillList(QString());
    CheckPlaceholder();
    if (m_Store.GetCount(1) > 0) {
        ApplyToViews();
        return;
    }
    SetTextOf(kName, QString());
    SetTextOf(kPatterns, QString());
    UpdateButtons();
}

void KxSyntaxColorDialog::ApplyToViews()
{
    RepaintEditors(true);
}

int KxSyntaxColorDialog::ScopeAt(const QPoint& global) const
{
    for (int scope = 1; scope <= 3; ++scope) {
        Wnd* radio = GetDlgItem(RadioOfScope(scope));
        QWidget* widget = radio ? radio->GetWidget() : nullptr;
        if (widget && widget->isVisible() && widget->isEnabled() && widget->rect().contains(widget->mapFromGlobal(global)))
            return scope;
    }
    return 0;
}

bool KxSyntaxColorDialog::PreTranslateMessage(Msg& msg)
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

void KxSyntaxColorDialog::OnOK()
{
    Close();
}

void KxSyntaxColorDialog::OnCancel()
{
    Close();
}

void KxSyntaxColorDialog::Close()
{
    if (m_Store.MakeVisibilityPersistent() == -3) return;
    const int saved = m_Store.SaveModified();
    if (saved == -3) return;
    if (saved == -2) {
        const QString name = m_pCurrent ? m_pCurrent->GetName() : QString();
        const bool hadCurrent = m_pCurrent != nullptr;
        m_pCurrent = nullptr;
        m_pSelected = nullptr;
        m_Store.RemoveAll(1);
        m_Store.LoadData(0);
        ApplyToViews();
        if (hadCurrent) m_pCurrent = m_Store.FindMethodByName(name);
        EndDialog(IDCANCEL);
        return;
    }
    EndDialog(saved == 1 ? IDOK : IDCANCEL);
}
