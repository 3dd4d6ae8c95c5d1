// KxMasFileDialog: the column ranges of a MAS80 file, its template and the dialog that answers the file's decision.

#include "mas/ui/KxMasFileDialog.h"

#include "framework/ui/KxDecisionDialogs.h"
#include "framework/ui/KxQueryBox.h"
#include "mas/KxMasDecision.h"
#include "mas/KxMasFile.h"
#include "platform/KxCtrl.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxFormat.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"

namespace kxmasfiledialog
{
constexpr unsigned kImportText = 6720;
constexpr unsigned kExportText = 6721;
constexpr unsigned kCodeText = 6725;
constexpr unsigned kAttributeText = 6726;

/// The range of each edit of a fixed field.
struct Edit
{
    int id;
    int range;
};
// Only the four fixed fields stand here; the object code and the attributes share the one edit
// kInfoRange, which OnSelectInfo and TakeControls look after.
constexpr Edit kEdits[] = {{KxMasFileDialog::kName, KxMasColumns::kName},
                           {KxMasFileDialog::kEast, KxMasColumns::kEast},
                           {KxMasFileDialog::kNorth, KxMasColumns::kNorth},
                           {KxMasFileDialog::kHeight, KxMasColumns::kHeight}};

kxw::Dlg Template()
{
    using D = KxMasFileDialog;
    kxw::Dlg dialog = kxw::Dlg(D::kTemplateId, u"Import MAS80")
                          .font(u"Microsoft Sans Serif", 8)
                          .size(180, 130)
                          .style(kxw::ws::DsModalFrame | kxw::ws::DsSetFont);
    dialog.group(-1, u"Spaltenbereich in MAS80-Datei").at(7, 7, 166, 95);
    const struct
    {
        int id;
        const char16_t* label;
    } rows[] = {{D::kName, u"&Punktname"}, {D::kEast, u"&Rechtswert"}, {D::kNorth, u"&Hochwert"}, {D::kHeight, u"Höh&e"}};
    // Rows are 16 units apart: the four edits stand at y 20, 36, 52 and 68, which leaves y at 84
    // for the info row after the loop, still inside the group box that ends at 102.
    int y = 20;
    for (const auto& row : rows) {
        dialog.label(-1, row.label).at(15, y + 2, 70, 8).edit(row.id).at(100, y, 65, 12);
        y += 16;
    }
    dialog.dropList(D::kInfoList).at(15, y, 75, 100).edit(D::kInfoRange).at(100, y, 65, 12);
    dialog.end();
    dialog.defButton(IDOK, u"OK").at(7, 109, 50, 14).button(IDCANCEL, u"Abbrechen").at(123, 109, 50, 14);
    return dialog;
}
} // namespace kxmasfiledialog

KXW_REGISTER_RESOURCES(KxMasFileDialog)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddDialog(module, kxmasfiledialog::Template());
    r.AddString(module, kxmasfiledialog::kImportText, QStringLiteral("Import MAS80"));
    r.AddString(module, kxmasfiledialog::kExportText, QStringLiteral("Export MAS80"));
    r.AddString(module, kxmasfiledialog::kCodeText, QStringLiteral("Objektart"));
    r.AddString(module, kxmasfiledialog::kAttributeText, QStringLiteral("Attribut %d"));
}

KXW_MAP(KxMasFileDialog, KxDialog)
    .onControl(kxm::CBN_SELCHANGE, KxMasFileDialog::kInfoList, &KxMasFileDialog::OnSelectInfo);

KxMasFileDialog::KxMasFileDialog(bool reading, const KxMasColumns& columns, kxw::Wnd* parent)
    : KxDialog(kTemplateId, parent), m_bReading(reading), m_columns(columns)
{
}

bool KxMasFileDialog::OnInitDialog()
{
    // The texts are handed over by address before the base class's OnInitDialog runs; the controls
    // are filled after it, from what m_columns then holds.
    for (int range = 0; range < KxMasColumns::kRanges; ++range)
        LoadINI(KxMasColumns::Key(range), &m_columns.texts[static_cast<std::size_t>(range)]);
    LoadINI(KxMasColumns::kSettingsScope, KxMasColumns::Section());
    KxDialog::OnInitDialog();
    SetWindowText(kxw::LoadString(m_bReading ? kxmasfiledialog::kImportText : kxmasfiledialog::kExportText));
    for (const kxmasfiledialog::Edit& edit : kxmasfiledialog::kEdits)
        SetDlgItemText(edit.id, m_columns.texts[static_cast<std::size_t>(edit.range)]);
    // Selection 0 is the object code and k is attribute k, so texts[kCode + m_nSelected] is the
    // text shown in kInfoRange; the list must be filled in that order.
    m_nSelected = 0;
    if (auto* list = GetDlgItemAs<kxw::ComboBox>(kInfoList)) {
        list->AddString(kxw::LoadString(kxmasfiledialog::kCodeText));
        for (int k = 1; k < KxMasColumns::kInfos; ++k)
            list->AddString(kxw::Format(kxw::LoadString(kxmasfiledialog::kAttributeText), k));
        list->SetCurSel(m_nSelected);
    }
    SetDlgItemText(kInfoRange, m_columns.texts[KxMasColumns::kCode]);
    return true;
}

void KxMasFileDialog::OnSelectInfo()
{
    // The edit still shows the range of the old entry, so it is stored before m_nSelected changes.
    // Going from the object code to attribute 3 puts the edit's text into texts[kCode + 0], sets
    // m_nSelected to 3 and shows texts[kCode + 3].
    m_columns.texts[static_cast<std::size_t>(KxMasColumns::kCode + m_nSelected)] = GetDlgItemText(kInfoRange);
    const auto* list = GetDlgItemAs<kxw::ComboBox>(kInfoList);
    const int selected = list ? list->GetCurSel() : 0;
    // No selection (a negative index) or one past the end falls back to the object code, which
    // keeps the index into texts in range.
    m_nSelected = selected >= 0 && selected < KxMasColumns::kInfos ? selected : 0;
    SetDlgItemText(kInfoRange, m_columns.texts[static_cast<std::size_t>(KxMasColumns::kCode + m_nSelected)]);
}

void KxMasFileDialog::TakeControls()
{
    for (const kxmasfiledialog::Edit& edit : kxmasfiledialog::kEdits)
        m_columns.texts[static_cast<std::size_t>(edit.range)] = GetDlgItemText(edit.id);
    // Only the entry now selected can still have an edit not yet stored; OnSelectInfo stored the
    // others when the selection left them.
    m_columns.texts[static_cast<std::size_t>(KxMasColumns::kCode + m_nSelected)] = GetDlgItemText(kInfoRange);
}

void KxMasFileDialog::OnOK()
{
    if (!UpdateData(true))
        return;
    TakeControls();
    KxMasColumns::Fields fields{};
    // Apply serves as the check only, its fields are dropped. On failure the dialog stays open
    // with the user's entries, and nothing is saved or handed on.
    if (!m_columns.Apply(fields)) {
        QueryBox(QStringLiteral("MasFile"), 0, 1090, 1, KxMasFile::kRangesText);
        return;
    }
    SaveINI(1);
    EndDialog(IDOK);
}

void KxCoreInstallMasFileDialog()
{
    // The dialog edits its own copy of the columns: after Cancel the handler returns false and
    // decision.columns is as it was, after OK the new ranges replace it.
    KxDecisionDialogs::Install<KxMasDecision>([](KxMasDecision& decision) {
        KxMasFileDialog dialog(decision.IsReading(), decision.columns, nullptr);
        if (dialog.DoModal() != IDOK)
            return false;
        decision.columns = dialog.GetColumns();
        return true;
    });
}
