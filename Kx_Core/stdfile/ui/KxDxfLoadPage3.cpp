// KxDxfLoadPage3: the block attributes assigned to the point properties.

#include "stdfile/ui/KxDxfLoadPage3.h"

#include "list/ui/KxListCtrl.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxFormat.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "utilities/KxFeedback.h"

namespace
{
// Lets the user choose, for each point property, the block attribute that supplies it. The list
// holds the working state: ShowRow brings the selected row into the combo box, and TakeComboEntry
// writes a choice back into that row. The assignments themselves change only in CheckInput, after
// the rows have passed its test for names used twice. The constructor fixes their number, on which
// the stored settings rely.
constexpr unsigned kDxfLoadPage3TitlesText = 6005;
constexpr unsigned kDxfLoadPage3RowsText = 6006;
constexpr unsigned kDxfLoadPage3TwiceText = 6007;
// Also the index of the text in string 6006 from which the numbered attribute rows are made.
constexpr int kDxfLoadPage3FixedRows = 3;

// Cuts white space at the end only. A blank entry becomes empty and so counts as not assigned in
// CheckInput.
QString DxfLoadPage3TrimmedEnd(QString text)
{
    while (!text.isEmpty() && text.back().isSpace())
        text.chop(1);
    return text;
}
} // namespace

KXW_REGISTER_RESOURCES(KxDxfLoadPage3)
{
    using P = KxDxfLoadPage3;
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                kxw::Dlg(P::kTemplateId, u"Blockattribute")
                    .font(u"Microsoft Sans Serif", 8)
                    .size(280, 130)
                    .group(6014, u"Zuordnung der Blockattribute zu ORTELA Punkten")
                    .at(7, 7, 266, 90)
                    .placeholder(P::kListId, kxw::Kind::ListView)
                    .at(13, 20, 254, 70)
                    .end()
                    .group(6015, u"")
                    .at(7, 100, 266, 26)
                    .combo(P::kComboId)
                    .at(13, 108, 110, 80)
                    .label(6017, u"--->")
                    .at(128, 110, 20, 8)
                    .label(P::kPropertyId, u"Punkt - Name")
                    .at(150, 110, 117, 8)
                    .end());
}

KXW_MAP(KxDxfLoadPage3, KxPropertyPage)
    .on(kxm::ListClick, &KxDxfLoadPage3::OnListClick)
    .onControl(kxm::CBN_SELENDOK, KxDxfLoadPage3::kComboId, &KxDxfLoadPage3::OnComboChosen);

KxDxfLoadPage3::KxDxfLoadPage3(int attributeCount)
    : KxPropertyPage(kTemplateId), m_attributeCount(attributeCount < 0 ? 0 : attributeCount)
{
    // Sized here so that the dialog can bind its settings to the entries before any window exists.
    // Two attributes give five entries; a negative count gives the three fixed ones.
    for (int row = 0; row < m_attributeCount + kDxfLoadPage3FixedRows; ++row)
        m_assignments << QString();
}

KxDxfLoadPage3::~KxDxfLoadPage3() = default;

bool KxDxfLoadPage3::OnInitDialog()
{
    m_list = std::make_unique<KxListCtrl>();
    if (!m_list->Create(unsigned(kListId), this, nullptr)) {
        // Without a list the other methods do nothing, and CheckInput accepts the assignments as
        // they are.
        m_list.reset();
        return KxPropertyPage::OnInitDialog();
    }
    m_list->SetTitle(kDxfLoadPage3TitlesText, 1.0);
    m_list->SetListMode(0, 0);
    const QStringList labels = kxw::StringTable::Load(kDxfLoadPage3RowsText).split(u'|');
    for (int row = 0; row < m_assignments.size(); ++row) {
        // A stored name that this file does not offer is shown as blank, and CheckInput then
        // clears it in the assignments too.
        const QString assigned = m_offered.contains(m_assignments[row]) ? m_assignments[row] : QString();
        // Row 3 becomes attribute 1, row 4 attribute 2.
        const QString property = row < kDxfLoadPage3FixedRows ? labels.value(row)
                                                              : kxw::Format(labels.value(kDxfLoadPage3FixedRows),
                                                                            row - kDxfLoadPage3FixedRows + 1);
        m_list->InsertItem(row, assigned + u'|' + property, std::uint64_t(row), 0);
    }
    if (auto* box = dynamic_cast<kxw::ComboBox*>(GetDlgItem(kComboId))) {
        // The blank entry must stay at index 0, which ShowRow selects for a row without
        // assignment.
        box->AddString(QStringLiteral(" "));
        for (const QString& name : m_offered)
            box->AddString(name);
    }
    // The base class call exchanges the combo text, so the first row is shown after it and its
    // selection stands.
    const bool focus = KxPropertyPage::OnInitDialog();
    ShowRow(0);
    return focus;
}

void KxDxfLoadPage3::DoDataExchange(kxw::DataExchange& dx)
{
    KxPropertyPage::DoDataExchange(dx);
    kxw::DDX_CBString(dx, kComboId, m_comboText);
}

void KxDxfLoadPage3::ShowRow(int row)
{
    if (!m_list || row < 0 || row >= m_list->GetItemCount())
        return;
    // While this is set TakeComboEntry ignores changes, so filling the combo box cannot write an
    // entry into the row being shown.
    m_guard = true;
    m_list->SetCurSel(row);
    SetTextOf(kPropertyId, m_list->GetItemText(row, 1));
    if (auto* box = dynamic_cast<kxw::ComboBox*>(GetDlgItem(kComboId))) {
        const QString assigned = m_list->GetItemText(row, 0);
        // The search covers the whole box; a name that is not found falls back to the blank entry.
        const int index = assigned.isEmpty() ? 0 : box->FindStringExact(-1, assigned);
        box->SetCurSel(index < 0 ? 0 : index);
    }
    m_guard = false;
}

void KxDxfLoadPage3::TakeComboEntry(int index)
{
    auto* box = dynamic_cast<kxw::ComboBox*>(GetDlgItem(kComboId));
    if (m_guard || !m_list || !box || index < 0)
        return;
    box->SetCurSel(index);
    const int row = m_list->GetCurSel();
    // Trimming turns the blank entry " " into an empty text, which removes the assignment.
    if (row >= 0)
        m_list->SetItemText(row, 0, box->GetLBText(index).trimmed());
}

void KxDxfLoadPage3::OnListClick(kxw::WPARAM, kxw::LPARAM list)
{
    // The message carries the handle of the clicked list; clicks from any other are ignored.
    if (m_list && list == m_list->GetSafeHwnd().toLParam())
        ShowRow(m_list->GetCurSel());
}

void KxDxfLoadPage3::OnComboChosen()
{
    if (auto* box = dynamic_cast<kxw::ComboBox*>(GetDlgItem(kComboId)))
        TakeComboEntry(box->GetCurSel());
}

bool KxDxfLoadPage3::CheckInput()
{
    if (!m_list)
        return true;
    QStringList rows;
    for (int row = 0; row < m_list->GetItemCount(); ++row)
        rows << DxfLoadPage3TrimmedEnd(m_list->GetItemText(row, 0));
    for (qsizetype row = 0; row < rows.size(); ++row) {
        // Each name is looked for in the later rows only, which finds every pair once. Rows A,
        // blank, A stop at row 0 because A occurs again in row 2; blanks may repeat.
        if (rows[row].isEmpty() || rows.indexOf(rows[row], row + 1) < 0)
            continue;
        KxFeedback::Default().Ask(QStringLiteral("DxfFile"), 6001, 1090, 0, kDxfLoadPage3TwiceText);
        return false;
    }
    // Written only when no name occurs twice, so a refusal leaves the old assignments. The entries
    // are overwritten in place, which keeps the addresses bound in LoadSettings.
    for (qsizetype row = 0; row < rows.size() && row < m_assignments.size(); ++row)
        m_assignments[row] = rows[row];
    return true;
}
