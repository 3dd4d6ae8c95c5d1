// KxNewDataDialog: name and scope of a new data set (dialog 3040).

#include "files/ui/KxNewDataDialog.h"

#include "framework/ui/KxQueryBox.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxBeep.h"
#include "platform/KxCtrl.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxFrameworkText.h"
#include "utilities/KxStrings.h"

using namespace kxw;
using namespace kxw::tpl;

KXW_REGISTER_RESOURCES(KxNewDataDialog)
{
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                Dlg(KxNewDataDialog::kTemplateId, u"Neuen Datensatz anlegen").font(u"Microsoft Sans Serif", 8)
                    .label(-1, u"&Name").edit(3041)
                    .group(-1, u"Speicherort").radio(3047, u"&Temporär", Group | TabStop).radio(3046, u"&Lokal")
                        .radio(3045, u"&Regional").radio(3044, u"&Global").end()
                    .placeholder(3042, Kind::ListView)
                    .edit(3048, QString(), Style(ws::EsReadOnly) | NoTab)
                    .defButton(IDOK, u"OK"));
}

namespace
{
const QString kModuleNewDataDialog = QStringLiteral("Data");
const QString kSection = QStringLiteral("NewDataDialog");

QString ScopeNameNewDataDialog(int scope)
{
    return StrPart(kxframework::Text(3032, QStringLiteral("Standard|Global|Regional|Lokal|Temporär")), scope, u'|');
}

/// Leading characters the two texts share, case-sensitive.
int SharedLength(const QString& a, const QString& b)
{
    const qsizetype n = std::min(a.size(), b.size());
    int shared = 0;
    while (shared < n && a.at(shared) == b.at(shared))
        ++shared;
    return shared;
}
} // namespace

KXW_MAP(KxNewDataDialog, KxDialog)
    .on(kxm::ListClick, &KxNewDataDialog::OnListClick)
    .onControl(kxm::EN_CHANGE, 3041, &KxNewDataDialog::OnNameChange)
    .onControl(kxm::BN_CLICKED, 3044, &KxNewDataDialog::OnScope)
    .onControl(kxm::BN_CLICKED, 3045, &KxNewDataDialog::OnScope)
    .onControl(kxm::BN_CLICKED, 3046, &KxNewDataDialog::OnScope)
    .onControl(kxm::BN_CLICKED, 3047, &KxNewDataDialog::OnScope);

KxNewDataDialog::KxNewDataDialog(KxData* store, const QString& caption, KxData::NameFilter filter, Wnd* parent)
    : KxDialog(kTemplateId, parent), m_pData(store), m_strCaption(caption), m_pFilter(filter)
{
    m_nScope = m_pData->GetDefaultScope(1);
    LoadINI(QStringLiteral("SCOPE"), &m_nScope);
    LoadINI(1, kSection);
    if (!m_pData->CanWriteToScope(m_nScope))
        m_nScope = m_pData->GetDefaultScope(1);
}

KxNewDataDialog::~KxNewDataDialog() = default;

bool KxNewDataDialog::OnInitDialog()
{
    KxDialog::OnInitDialog();
    if (!m_strCaption.isEmpty())
        SetWindowText(m_strCaption);
    m_pList = std::make_unique<KxListCtrl>();
    if (m_pList->Create(3042, this, nullptr)) {
        m_pList->SetTitle(kxframework::Text(3041, QStringLiteral("Vorhanden")), 1.0);
        m_pList->ShowTooltips(nullptr, 1);
    }
    if (m_nScope >= 1 && m_nScope <= 4)
        CheckRadioButton(RadioOfScope(1), kFirstRadio, RadioOfScope(m_nScope));
    m_tips.Create(this);
    LabelScopeButtons();
    SetTextOf(3041, m_strName);
    OnScope();
    GotoDlgCtrl(3041, 0);
    return false;
}

void KxNewDataDialog::LabelScopeButtons()
{
    for (int scope = 1; scope <= 4; ++scope) {
        Ctrl* button = GetDlgItem(RadioOfScope(scope));
        if (!button)
            continue;
        if (!m_pData->IsDesiredScope(scope) || !m_pData->CanReadFromScope(scope)) {
            button->ShowWindow(kxm::SW_HIDE);
            continue;
        }
        const bool writable = m_pData->CanWriteToScope(scope) != 0;
        button->SetWindowText(button->GetWindowText() + (writable ? QStringLiteral(" <->") : QStringLiteral(" <--")));
        button->EnableWindow(writable);
        const QString tip = m_pData->GetOriginText(scope, -1);
        m_tips.AddWindowTool(button, reinterpret_cast<const char16_t*>(tip.utf16()));
    }
}

int KxNewDataDialog::SelectedScope() const
{
    for (int scope = 1; scope <= 4; ++scope) {
        if (GetCheckOf(RadioOfScope(scope)))
            return scope;
    }
    return -1;
}

void KxNewDataDialog::OnScope()
{
    const int scope = SelectedScope();
    if (scope < 0 || !m_pList)
        return;
    m_nScope = scope;
    m_bSelecting = 1;
    m_pList->DeleteAllItems();
    int row = 0;
    for (const auto& [key, set] : m_pData->GetDataSets()) {
        if (set.GetScope() == scope)
            m_pList->InsertItem(row++, set.GetName());
    }
    m_bSelecting = 0;
    SetTextOf(3048, scope == KxData::kTempScope
                        ? kxframework::Text(3042, QStringLiteral("Keine Speicherung auf Datei"))
                        : m_pData->GetFileName(scope));
    SelectBestRow();
}

void KxNewDataDialog::SelectBestRow()
{
    if (!m_pList)
        return;
    const QString name = GetTextOf(3041);
    int best = -1;
    int bestShared = 0;
    for (int row = 0; row < m_pList->GetItemCount(); ++row) {
        const int shared = SharedLength(m_pList->GetItemText(row, 0), name);
        if (shared < bestShared)
            break;
        if (shared > bestShared) {
            bestShared = shared;
            best = row;
        }
    }
    m_bSelecting = 1;
    m_pList->SetCurSel(best);
    m_bSelecting = 0;
}

int KxNewDataDialog::FilterName(int atOK)
{
    auto* field = GetDlgItemAs<Edit>(3041);
    if (m_bInFilter || !m_pFilter || !field)
        return 0;
    const QString text = field->GetText();
    if (text.isEmpty() && !atOK)
        return 0;
    const QString filtered = m_pFilter(text);
    if (m_pData->CompareKeys(filtered, text) == 0)
        return 0;
    int start = 0;
    int end = 0;
    field->GetSel(start, end);
    const int shift = int(filtered.size() - text.size());
    m_bInFilter = 1;
    field->SetText(filtered);
    field->SetSel(std::max(0, start + shift), std::max(0, end + shift));
    m_bInFilter = 0;
    return 1;
}

void KxNewDataDialog::OnNameChange()
{
    if (m_bInFilter)
        return;
    FilterName(0);
    SelectBestRow();
}

LRESULT KxNewDataDialog::OnListClick(WPARAM, LPARAM lParam)
{
    if (m_bSelecting || !m_pList || lParam != m_pList->GetSafeHwnd().toLParam())
        return 0;
    const int row = m_pList->GetCurSel();
    if (row >= 0)
        SetTextOf(3041, m_pList->GetItemText(row, 0));
    return 0;
}

void KxNewDataDialog::OnOK()
{
    if (FilterName(1)) {
        GotoDlgCtrl(3041, 0);
        Beep::Current().MessageBeep(MB_ICONEXCLAMATION);
        return;
    }
    const QString name = GetTextOf(3041);
    const int scope = SelectedScope();
    // A data set needs a name and a scope; neither can be stored otherwise.
    if (name.trimmed().isEmpty() || scope < 0) {
        GotoDlgCtrl(3041, 0);
        Beep::Current().MessageBeep(MB_ICONEXCLAMATION);
        return;
    }
    if (m_pData->GetDataSet(name, scope)) {
        SelectBestRow();
        QueryBox(kModuleNewDataDialog, kTemplateId, 1085, 0,
                 kxframework::Text(3043, QStringLiteral("Der gewünschte Datensatz '%s' im Speicherort '%s' ist "
                                                        "bereits vorhanden!\n\nBitte ändern Sie Ihre Eingaben.")),
                 name, ScopeNameNewDataDialog(scope));
        return;
    }
    if (m_pReserved) {
        for (const QString& reserved : *m_pReserved) {
            if (m_pData->CompareKeys(reserved, name) != 0)
                continue;
            QueryBox(kModuleNewDataDialog, kTemplateId, 1085, 0,
                     kxframework::Text(3044, QStringLiteral("Der Name '%s' ist reserviert und kann leider nicht neu "
                                                            "vergeben werden.\n\nBitte ändern Sie Ihre Eingabe.")),
                     name);
            return;
        }
    }
    m_strName = name;
    m_nScope = scope;
    EndDialog(IDOK);
}

void KxNewDataDialog::OnDestroy()
{
    SaveINI(1);
    KxDialog::OnDestroy();
}
