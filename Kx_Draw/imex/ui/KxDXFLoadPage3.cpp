// KxDXFLoadPage3: blocks as symbols or exploded, and the block attributes assigned to symbol properties.

#include "imex/ui/KxDXFLoadPage3.h"

#include "framework/ui/KxQueryBox.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxObjectTypes.h"
#include "objects/KxSymbols.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxFormat.h"
#include "platform/KxListViewCtrl.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"

#include <QRegularExpression>

namespace
{
constexpr unsigned kDxfLoadPage3ScopesId = 10190;
constexpr unsigned kDxfLoadPage3TitleId = 10194;
constexpr unsigned kDxfLoadPage3PropertiesId = 10195;
constexpr unsigned kDxfLoadPage3Picture = 1085;
constexpr int kDxfLoadPage3HelpId = 10190;
/// The controls of the settings group and of the assignment.
constexpr unsigned kDxfLoadPage3Settings[] = {10186, 10187, 10188, 10190, 10189, 10191, 10192, 10193, 10194};
// Kept apart from the settings because a back scene hides these even when blocks are not exploded.
constexpr unsigned kDxfLoadPage3Assignment[] = {10198, 10199, 10221, 10195, 10196, 10197};

/// Rows: point name, height, code and one per object-type attribute.
int DxfLoadPage3Rows()
{
    // With 5 object-type attributes this gives 8 rows, 0 to 7. The same count sizes m_assignments
    // and thereby the list.
    return KxObjectTypes::GetMaxAtt() + 3;
}

// Rows 0 to 2 have names of their own; from row 3 on the fourth entry is numbered, so row 3 reads
// "Attribut 1" and row 7 "Attribut 5".
QString DxfLoadPage3Property(int row)
{
    const QStringList parts = kxw::StringTable::Load(kDxfLoadPage3PropertiesId).split(u'|');
    if (row < 3 && row < parts.size()) return parts[row];
    return kxw::Format(parts.value(3), row - 2);
}
} // namespace

KXW_REGISTER_RESOURCES(KxDXFLoadPage3)
{
    using P = KxDXFLoadPage3;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    // The order matters: OnInitDialog takes entry i as scope 4 - i, and m_scopeIndex is the
    // position in this text.
    r.AddString(module, kDxfLoadPage3ScopesId, QString::fromUtf8("Temporär|Lokal|Regional|Global"));
    r.AddString(module, kDxfLoadPage3TitleId, QStringLiteral("DXF-Attributname  |ORTELA Symbol     "));
    r.AddString(module, kDxfLoadPage3PropertiesId, QString::fromUtf8("Punktname|Höhe|Objektart (Code)|Attribut %d"));
    r.AddString(module, P::kBlockNameId, QStringLiteral("* Blockname"));
    r.AddString(module, P::kTwiceId,
                QStringLiteral("Ein Attribut darf nur einmal verwendet werden.\n\nSie haben das Attribut %s mehrfach "
                               "verwendet."));
    r.AddString(module, P::kBadUnitId, QString::fromUtf8("Bitte geben Sie eine Einheit größer Null ein."));
    r.AddDialog(module, kxw::Dlg(P::kTemplateId, u"Symbole / Blockattribute")
                            .font(u"Microsoft Sans Serif", 8)
                            .size(228, 220)
                            .check(P::kExplodeCheck, QString::fromUtf8("&Blöcke in Bestandteile zerlegen"))
                            .group(10186, u"Einstellungen")
                            .label(10187, u"Symbole speichern in")
                            .dropList(P::kScopeCombo)
                            .label(10190, u"1 &DXF Einheit   =")
                            .edit(P::kUnitEdit)
                            .label(10191, u"cm")
                            .label(10192, QString::fromUtf8("Präfix für DXF-Blocknamen"))
                            .edit(P::kPrefixEdit)
                            .check(P::kTextsCheck, u"&Attribute als Texte importieren")
                            .end()
                            .group(10198, u"Zuordnung der Blockattribute zu ORTELA Symbolen")
                            .placeholder(P::kAssignmentList, kxw::Kind::ListView)
                            .dropList(P::kAttributeCombo)
                            .label(10196, u"--->")
                            .label(P::kPropertyText, u"Punkt - Name")
                            .end());
}

KXW_MAP(KxDXFLoadPage3, KxPropertyPage)
    .onControl(kxm::BN_CLICKED, KxDXFLoadPage3::kExplodeCheck, &KxDXFLoadPage3::OnExplode)
    .onControl(kxm::CBN_SELENDOK, KxDXFLoadPage3::kAttributeCombo, &KxDXFLoadPage3::OnAttributeChosen)
    .on(kxm::ListClick, &KxDXFLoadPage3::OnListClick);

// One empty assignment per row from the start, so that a row number is a valid index into
// m_assignments before the list exists.
KxDXFLoadPage3::KxDXFLoadPage3() : KxPropertyPage(kTemplateId)
{
    for (int row = 0; row < DxfLoadPage3Rows(); ++row)
        m_assignments << QString();
}

KxDXFLoadPage3::~KxDXFLoadPage3()
{
    if (m_pList) m_pList->DeleteAllItems();
}

// The block name comes first, ahead of the attribute tags. Call it before the page is created, as
// OnInitDialog fills the list and the combo box from these names.
void KxDXFLoadPage3::SetAttributeNames(const QStringList& tags)
{
    m_offered = QStringList{kxw::StringTable::Load(kBlockNameId)} + tags;
}

// The scope is left out on purpose of this exchange: its combo box may lack entries, so a position
// there is not m_scopeIndex, and CheckInput reads the item data instead. The unit stays text until
// CheckInput judges it.
void KxDXFLoadPage3::DoDataExchange(kxw::DataExchange& dx)
{
    KxPropertyPage::DoDataExchange(dx);
    kxw::DDX_Check(dx, kExplodeCheck, m_explode);
    kxw::DDX_Text(dx, kUnitEdit, m_unitText);
    kxw::DDX_Text(dx, kPrefixEdit, m_prefix);
    kxw::DDX_Check(dx, kTextsCheck, m_attributeTexts);
}

bool KxDXFLoadPage3::OnInitDialog()
{
    const int list = AddResizingBand(2);
    AddResizingCtrl(list, kAssignmentList, 2);
    const bool focus = KxPropertyPage::OnInitDialog();
    if (auto* combo = dynamic_cast<kxw::ComboBox*>(GetDlgItem(kScopeCombo))) {
        const QStringList scopes = kxw::StringTable::Load(kDxfLoadPage3ScopesId).split(u'|');
        int selected = 0;
        for (int i = 0; i < scopes.size(); ++i) {
            // Scopes that cannot be written to are not offered; without a symbol set all four are.
            // The item data keeps the original index: if "Lokal" (scope 3) is missing, "Regional"
            // stands at position 1 but still carries 2. If the stored scope is missing, the first
            // entry is selected.
            if (m_pSymbols && !m_pSymbols->CanWriteToScope(4 - i)) continue;
            const int item = combo->AddString(scopes[i]);
            combo->SetItemData(item, i);
            if (i == m_scopeIndex) selected = item;
        }
        combo->SetCurSel(selected);
    }
    auto control = std::make_unique<KxListCtrl>();
    if (control->Create(kAssignmentList, this, nullptr)) {
        m_pList = std::move(control);
        m_pList->SetTitle(kDxfLoadPage3TitleId, 1.0);
        for (int row = 0; row < m_assignments.size(); ++row) {
            // A stored assignment to an attribute this file does not offer is shown as empty.
            const QString name = m_offered.contains(m_assignments[row]) ? m_assignments[row] : QString();
            m_pList->InsertItem(row, name + m_pList->GetSeparator() + DxfLoadPage3Property(row),
                                static_cast<std::uint64_t>(row));
        }
    }
    if (auto* combo = dynamic_cast<kxw::ComboBox*>(GetDlgItem(kAttributeCombo))) {
        // The blank entry at position 0 stands for "not assigned"; ShowRow and OnAttributeChosen
        // both count on it being first.
        combo->AddString(QStringLiteral(" "));
        for (const QString& name : m_offered)
            combo->AddString(name);
    }
    // Comes after the list and the combo box are filled, because it looks up the row's attribute
    // among the entries.
    ShowRow(0);
    ShowControls();
    return focus;
}

// Exploded blocks need neither symbols nor assignments, so both groups vanish then. Otherwise the
// settings are shown, and the assignment as well unless the page is in mode 1.
void KxDXFLoadPage3::ShowControls()
{
    const int show = m_explode ? kxm::SW_HIDE : kxm::SW_SHOW;
    for (unsigned id : kDxfLoadPage3Settings)
        if (kxw::Wnd* control = GetDlgItem(id)) control->ShowWindow(show);
    for (unsigned id : kDxfLoadPage3Assignment)
        if (kxw::Wnd* control = GetDlgItem(id)) control->ShowWindow(m_mode == 1 ? kxm::SW_HIDE : show);
    if (m_pList) m_pList->ShowWindow(m_mode == 1 ? kxm::SW_HIDE : show);
}

// Makes a row the current one: its property goes into the text and its attribute is selected in
// the combo box. Rows outside the list are ignored, so a click beside the rows changes nothing. A
// name the combo box does not hold selects the blank entry.
void KxDXFLoadPage3::ShowRow(int row)
{
    if (!m_pList || row < 0 || row >= m_pList->GetItemCount()) return;
    m_guard = true;
    // OnAttributeChosen writes to this row, so it must match what the combo box shows.
    m_row = row;
    SetDlgItemText(kPropertyText, m_pList->GetItemText(row, 1));
    if (auto* combo = dynamic_cast<kxw::ComboBox*>(GetDlgItem(kAttributeCombo))) {
        const QString name = m_pList->GetItemText(row, 0);
        const int index = name.isEmpty() ? 0 : combo->FindStringExact(-1, name);
        combo->SetCurSel(index < 0 ? 0 : index);
    }
    m_guard = false;
}

void KxDXFLoadPage3::OnExplode()
{
    // Brings the new tick into m_explode, which ShowControls goes by.
    UpdateData(true);
    ShowControls();
}

void KxDXFLoadPage3::OnListClick(kxw::WPARAM wParam, kxw::LPARAM)
{
    ShowRow(kxw::ListClick::decode(wParam).row);
}

// Changes only the text in the list; m_assignments takes it over in ReadAssignments. The blank
// entry clears the assignment rather than storing its space.
void KxDXFLoadPage3::OnAttributeChosen()
{
    if (m_guard || !m_pList) return;
    auto* combo = dynamic_cast<kxw::ComboBox*>(GetDlgItem(kAttributeCombo));
    if (!combo) return;
    const int index = combo->GetCurSel();
    const QString name = index > 0 ? combo->GetLBText(index) : QString();
    m_pList->SetItemText(m_row, 0, name);
}

void KxDXFLoadPage3::ReadAssignments()
{
    // In mode 1 the assignment is hidden, so the stored one is left as it is.
    if (!m_pList || m_mode != 0) return;
    for (int row = 0; row < m_pList->GetItemCount() && row < m_assignments.size(); ++row)
        m_assignments[row] = m_pList->GetItemText(row, 0);
}

// Collects the page's input first and then checks it, stopping at the first problem. Before the
// page has been created it checks the stored settings.
bool KxDXFLoadPage3::CheckInput()
{
    if (GetWidget()) {
        UpdateData(true);
        if (auto* combo = dynamic_cast<kxw::ComboBox*>(GetDlgItem(kScopeCombo))) {
            const int item = combo->GetCurSel();
            // With nothing selected the scope index set before stays.
            if (item >= 0) m_scopeIndex = static_cast<int>(combo->GetItemData(item));
        }
    }
    ReadAssignments();
    // The negated comparison refuses NaN along with zero, negative numbers and text that is no
    // number.
    if (!(m_unitText.trimmed().toDouble() > 0.0)) {
        QueryBox(QStringLiteral("DrawImEx"), kDxfLoadPage3HelpId, kDxfLoadPage3Picture, 0, kBadUnitId);
        return false;
    }
    for (int row = 0; row < m_assignments.size(); ++row) {
        // Trailing blanks do not count, so "NR" and "NR " are the same attribute; upper and lower
        // case differ. Rows without an attribute are skipped, as any number of them may stay
        // empty.
        const QString name = QString(m_assignments[row]).remove(QRegularExpression(QStringLiteral("\\s+$")));
        if (name.isEmpty()) continue;
        // Looking only at later rows compares each pair once: "NR" in rows 0 and 4 is found at row
        // 0, and the message names it.
        for (int later = row + 1; later < m_assignments.size(); ++later)
            if (QString(m_assignments[later]).remove(QRegularExpression(QStringLiteral("\\s+$"))) == name) {
                QueryBox(QStringLiteral("DrawImEx"), kDxfLoadPage3HelpId, kDxfLoadPage3Picture, 0, kTwiceId, name);
                return false;
            }
    }
    return true;
}
