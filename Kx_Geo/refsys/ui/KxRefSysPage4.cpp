/*
 * Asks for the name, remark and scope of the new system and lists the names present in that scope.
 * Scopes run from 1 (global) to 4 (temporary) and the radios from 0 (temporary) to 3 (global), so
 * each is 4 minus the other. The list follows the typed name, and a clicked row fills the name;
 * m_ready stops the one from setting off the other. CheckSaveInput writes to the wizard's system
 * after its last check has passed; the page itself stores nothing in the table.
 */
#include "refsys/ui/KxRefSysPage4.h"

#include "files/KxData.h"
#include "framework/ui/KxQueryBox.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxBeep.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "refsys/KxRefSysTexts.h"
#include "refsys/KxRefSystem.h"
#include "refsys/KxRefSystems.h"
#include "refsys/ui/KxRefSysDialog.h"

#include <QWidget>
#include <cstdint>

namespace kxrefsyspage4
{
constexpr unsigned kPicture = 1085;
constexpr std::int64_t kSecondButton = -2;
constexpr unsigned kScopeNames = 23213;
constexpr unsigned kListTitle = 23273;
constexpr unsigned kNameExists = 23274;
constexpr unsigned kTemporaryQuestion = 23275;
constexpr unsigned kReservedName = 23276;

// Counts the equal leading characters, case included: "Bessel" and "Berlin" give 2, an empty text
// gives 0.
int Page4CommonBeginning(const QString& a, const QString& b)
{
    int n = 0;
    while (n < a.size() && n < b.size() && a[n] == b[n])
        ++n;
    return n;
}
} // namespace kxrefsyspage4

KXW_REGISTER_RESOURCES(KxRefSysPage4)
{
    using P = KxRefSysPage4;
    kxw::Dlg d(int(P::kTemplate), u"&Speichern");
    d.font(u"Microsoft Sans Serif", 8).size(250, 150);
    d.label(-1, u"&Bezeichnung").at(7, 9, 44, 8);
    d.edit(P::kName).at(54, 7, 100, 12);
    d.group(P::kScopeGroup, u"Speicherort").at(7, 24, 90, 58);
    // The first radio alone opens the group, so the four exclude each other and DDX_Radio numbers
    // them 0 to 3 from here.
    d.radio(P::kTemporary, u"&Temporär", kxw::tpl::Group | kxw::tpl::TabStop).at(13, 35, 80, 10);
    d.radio(P::kLocal, u"&Lokal").at(13, 46, 80, 10);
    d.radio(P::kRegional, u"&Regional").at(13, 57, 80, 10);
    d.radio(P::kGlobal, u"&Global").at(13, 68, 80, 10);
    d.end();
    d.label(-1, u"Bemerkung").at(7, 90, 44, 8);
    d.edit(P::kComment).at(54, 88, 100, 12);
    d.placeholder(P::kList, kxw::Kind::ListView).at(160, 7, 84, 120);
    d.defButton(IDOK, u"OK").at(194, 132, 50, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KXW_MAP(KxRefSysPage4, KxStepPage)
    .onControl(kxm::EN_CHANGE, KxRefSysPage4::kName, &KxRefSysPage4::OnNameChange)
    .onControlRange(kxm::BN_CLICKED, KxRefSysPage4::kTemporary, KxRefSysPage4::kGlobal, &KxRefSysPage4::OnScopeClicked)
    .on(kxm::ListClick, &KxRefSysPage4::OnListClick);

KxRefSysPage4::KxRefSysPage4(KxRefSysDialog& wizard) : KxStepPage(kTemplate), m_wizard(wizard) {}

// Defined here because the header merely declares KxListCtrl, and the unique_ptr needs its full
// type.
KxRefSysPage4::~KxRefSysPage4()
{
    if (m_list) m_list->DeleteAllItems();
}

void KxRefSysPage4::SetNameAndComment(const QString& name, const QString& comment)
{
    // Sets the members alone; OnInitDialog carries them into the edits, so call this before the
    // page is created.
    m_name = name;
    m_comment = comment;
}

void KxRefSysPage4::DoDataExchange(kxw::DataExchange& dx)
{
    KxStepPage::DoDataExchange(dx);
    kxw::DDX_Text(dx, kName, m_name);
    kxw::DDX_Text(dx, kComment, m_comment);
    kxw::DDX_Radio(dx, kTemporary, m_scopeRadio);
}

bool KxRefSysPage4::OnInitDialog()
{
    KxStepPage::OnInitDialog();
    m_scopeRadio = 4 - m_scope;
    m_list = std::make_unique<KxListCtrl>();
    if (!m_list->Create(unsigned(kList), this, nullptr)) {
        // m_ready stays false on this path, so the scope and name handlers do nothing.
        m_list.reset();
        return false;
    }
    m_list->SetTitle(kxrefsys::Text(kxrefsyspage4::kListTitle), 1.0);
    m_list->ShowTooltips(nullptr, 1);
    MarkScopes();
    // Must precede SelectByPrefix, which reads the name from the edit.
    UpdateData(false);
    ListExisting();
    SelectByPrefix();
    m_ready = true;
    return false;
}

void KxRefSysPage4::MarkScopes()
{
    const KxRefSystems& table = m_wizard.GetTable();
    for (const int scope : {3, 2, 1}) {
        // Needs the radio ids to be consecutive: scope 3 gives kTemporary + 1, which is kLocal.
        const int id = kTemporary + 4 - scope;
        kxw::Wnd* radio = GetDlgItem(id);
        if (!radio || !table.IsDesiredScope(scope)) continue;
        // A scope that cannot be read is hidden; one that can be read but not written stays
        // visible, disabled and marked " <--".
        if (!table.CanReadFromScope(scope)) {
            radio->ShowWindow(kxm::SW_HIDE);
            continue;
        }
        // The mark is appended to the present caption, so this may run once per window.
        SetTextOf(id, GetTextOf(id) + (table.CanWriteToScope(scope) ? QStringLiteral(" <->") : QStringLiteral(" <--")));
        radio->EnableWindow(table.CanWriteToScope(scope) != 0);
    }
    for (const int scope : {4, 3, 2, 1})
        if (kxw::Wnd* radio = GetDlgItem(kTemporary + 4 - scope); radio && radio->GetWidget())
            radio->GetWidget()->setToolTip(table.GetOriginText(scope, -1));
}

void KxRefSysPage4::ListExisting()
{
    if (!m_list) return;
    m_list->DeleteAllItems();
    // Entries of scope 0 are listed whichever scope is chosen.
    for (const auto& [key, set] : m_wizard.GetTable().GetDataSets())
        if (key.GetScope() == m_scope || key.GetScope() == 0) m_list->InsertItem(m_list->GetItemCount(), key.GetName());
}

void KxRefSysPage4::SelectByPrefix()
{
    if (!m_list) return;
    const QString name = GetTextOf(kName);
    int best = 0, candidate = -1;
    for (int row = 0; row < m_list->GetItemCount(); ++row) {
        const int common = kxrefsyspage4::Page4CommonBeginning(m_list->GetItemText(row, 0), name);
        // Rows with a like beginning must be neighbours, since the search ends once the match gets
        // shorter. For "Gauss" the rows Berlin, Gamma, Gauss3, Hessen give 0, 2, 5, 0: it stops at
        // Hessen and selects Gauss3.
        if (common < best) break;
        if (common > best) best = common, candidate = row;
    }
    // Still -1 when no row shares the first character, which clears the selection.
    m_list->SetCurSel(candidate);
}

void KxRefSysPage4::OnScopeClicked()
{
    // UpdateData brings the clicked radio into m_scopeRadio, from which the scope is derived.
    if (!m_ready || !UpdateData(true)) return;
    m_scope = 4 - m_scopeRadio;
    ListExisting();
    SelectByPrefix();
}

void KxRefSysPage4::OnNameChange()
{
    if (!m_ready || !m_list) return;
    const QString name = GetTextOf(kName);
    if (name.isEmpty()) return;
    // A name without a matching row leaves the selection where it is.
    if (const int row = m_list->SeekIndexOfText(name); row >= 0) m_list->SetCurSel(row);
}

kxw::LRESULT KxRefSysPage4::OnListClick(kxw::WPARAM, kxw::LPARAM)
{
    const int row = m_list ? m_list->GetCurSel() : -1;
    if (row < 0) return 0;
    const bool wasReady = m_ready;
    // Writing the name would otherwise call OnNameChange, which searches the list and sets the
    // selection anew.
    m_ready = false;
    SetTextOf(kName, m_list->GetItemText(row, 0));
    m_ready = wasReady;
    return 0;
}

bool KxRefSysPage4::CheckSaveInput()
{
    if (!UpdateData(true)) return false;
    // The trimmed name is the one checked and stored; the edit keeps what was typed.
    const QString name = m_name.trimmed();
    if (name.isEmpty()) {
        kxw::Beep::Current().MessageBeep(kxw::MB_ICONWARNING);
        return false;
    }
    m_scope = 4 - m_scopeRadio;
    // Temporary storage is asked about first, and any answer but the second button ends the check.
    // Other scopes skip the question.
    if (m_scope == 4 && QueryBox(kxrefsys::Module(), kTemplate, kxrefsyspage4::kPicture, 0,
                                 kxrefsys::Text(kxrefsyspage4::kTemporaryQuestion)) != kxrefsyspage4::kSecondButton)
        return false;
    KxRefSystems& table = m_wizard.GetTable();
    if (table.FindStandardByName(name)) {
        QueryBox(kxrefsys::Module(), kTemplate, kxrefsyspage4::kPicture, 0,
                 kxrefsys::Text(kxrefsyspage4::kReservedName));
        return false;
    }
    // A name is taken only within the chosen scope; the same name may exist in another one.
    if (table.GetDataSet(name, m_scope)) {
        SelectByPrefix();
        // Text parts count from 0 and scopes from 1, so scope 3 names part 2.
        QueryBox(kxrefsys::Module(), kTemplate, kxrefsyspage4::kPicture, 0, kxrefsys::Text(kxrefsyspage4::kNameExists),
                 name, kxrefsys::TextPart(kxrefsyspage4::kScopeNames, m_scope - 1));
        return false;
    }
    // Reached after the last check, so a refused input leaves the system unchanged.
    KxRefSystem& system = m_wizard.GetSystem();
    system.SetName(name);
    system.SetComment(m_comment);
    system.SetNumber(0);
    return true;
}
