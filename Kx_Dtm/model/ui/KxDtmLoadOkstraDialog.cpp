/*
 * Lets the user pick one terrain model out of an open OKSTRA file and passes its list position
 * back. One static table of rows drives both the template and the resizing bands. On opening, the
 * list is filled first and the header edits after it; OK stores the chosen position, which the
 * free function at the end copies into the decision. The file is held by reference and must
 * outlive the dialog.
 */
#include "model/ui/KxDtmLoadOkstraDialog.h"

#include "list/ui/KxListCtrl.h"
#include "model/KxDtmOkstraLoadDecision.h"
#include "okstra/KxOkstraFile.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"

namespace kxdtmloadokstra
{
/// The labels of the rows, each with the id before its edit.
struct LoadOkstraRow
{
    // The label's id is this minus one: 18312 for the file's edit gives 18311 for its label, so
    // that id has to stay free.
    int edit;
    const char16_t* label;
};
const LoadOkstraRow kLoadOkstraRows[] = {
    {KxDtmLoadOkstraDialog::kFile, u"Datei"},
    {KxDtmLoadOkstraDialog::kVersion, u"Version"},
    {KxDtmLoadOkstraDialog::kDescription, u"Beschreibung"},
    {KxDtmLoadOkstraDialog::kAuthor, u"Ersteller"},
    {KxDtmLoadOkstraDialog::kOrganisation, u"Organisation"},
    {KxDtmLoadOkstraDialog::kAuthorisation, u"Autorisierung"},
};
} // namespace kxdtmloadokstra

KXW_REGISTER_RESOURCES(KxDtmLoadOkstraDialog)
{
    using namespace kxw::tpl;
    using D = KxDtmLoadOkstraDialog;
    kxw::Dlg d(D::kTemplateId, u"Lade OKSTRA-DGM");
    d.font(u"Microsoft Sans Serif", 8).size(300, 200);
    d.style(kxw::ws::DsModalFrame | kxw::ws::DsSetFont | kxw::ws::ThickFrame);
    int y = 7;
    for (const kxdtmloadokstra::LoadOkstraRow& row : kxdtmloadokstra::kLoadOkstraRows) {
        d.label(row.edit - 1, row.label).at(7, y + 2, 55, 8);
        d.edit(row.edit, QString(), Style(kxw::ws::EsReadOnly)).at(65, y, 228, 12);
        y += 16;
    }
    // Six rows of 16 units take y from 7 to 103, so the list starts at 105 and is 200 - 103 - 26 =
    // 71 high. It ends at 176, just above the buttons at 180; a seventh row would cost it 16
    // units.
    d.placeholder(D::kList, kxw::Kind::ListView).at(7, y + 2, 286, 200 - y - 26);
    d.defButton(IDOK, u"OK").at(170, 180, 55, 14).button(IDCANCEL, u"Abbrechen").at(238, 180, 55, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
    r.AddString(QStringLiteral(KXW_MODULE_NAME), D::kColumnsId, QStringLiteral("Name    |Beschreibung |Typ  "));
}

KxDtmLoadOkstraDialog::KxDtmLoadOkstraDialog(KxOkstraFile& file, kxw::Wnd* parent)
    : KxDialog(kTemplateId, parent), m_file(file)
{}

KxDtmLoadOkstraDialog::~KxDtmLoadOkstraDialog() = default;

bool KxDtmLoadOkstraDialog::OnInitDialog()
{
    AddBands();
    KxDialog::OnInitDialog();
    // Without the list nothing could be chosen, so the dialog ends as cancelled.
    if (!CreateList()) {
        EndDialog(IDCANCEL);
        return false;
    }
    ShowHeader(); // the header of the file is known once its models are listed
    return true;
}

void KxDtmLoadOkstraDialog::AddBands()
{
    for (const kxdtmloadokstra::LoadOkstraRow& row : kxdtmloadokstra::kLoadOkstraRows) {
        const int band = AddResizingBand(0);
        AddResizingCtrl(band, static_cast<unsigned>(row.edit - 1), 0);
        AddResizingCtrl(band, static_cast<unsigned>(row.edit), 2);
    }
    AddResizingCtrl(AddResizingBand(2), kList, 2);
    const int buttons = AddResizingBand(0);
    AddResizingCtrl(buttons, IDOK, 0);
    AddResizingCtrl(buttons, IDCANCEL, 0);
}

void KxDtmLoadOkstraDialog::ShowHeader()
{
    SetDlgItemText(kFile, m_file.GetName(0));
    SetDlgItemText(kVersion, m_file.GetSchemaVersion(nullptr, nullptr));
    QString description, author, organisation, authorisation;
    m_file.GetMetaData(&description, &author, &organisation, &authorisation);
    SetDlgItemText(kDescription, description);
    SetDlgItemText(kAuthor, author);
    SetDlgItemText(kOrganisation, organisation);
    SetDlgItemText(kAuthorisation, authorisation);
}

bool KxDtmLoadOkstraDialog::CreateList()
{
    m_pList = std::make_unique<KxListCtrl>();
    if (!m_pList->Create(kList, this, nullptr)) return false;
    m_pList->SetTitle(kColumnsId, 1.0);
    m_pList->SetListMode(0, 0);
    std::vector<OK_DTM> models;
    m_file.DTMGetList(models);
    // The fields are joined in the order of the column titles. The model's index goes along as the
    // item's key, which OnOK reads back.
    const QString separator(m_pList->GetSeparator());
    for (std::size_t k = 0; k < models.size(); ++k) {
        const OK_DTM& model = models[k];
        m_pList->InsertItem(static_cast<int>(k), model.name + separator + model.description + separator + model.typeText,
                            static_cast<std::uint64_t>(k));
    }
    if (!models.empty()) m_pList->SetCurSel(0);
    return true;
}

void KxDtmLoadOkstraDialog::OnOK()
{
    if (!UpdateData(true)) return;
    const int row = m_pList->GetCurSel();
    // The key, not the row, is the position in the file's model list. Without a current row the
    // selection is -1 and the dialog still closes with OK.
    m_selection = row < 0 ? -1 : static_cast<int>(m_pList->GetKey(row));
    EndDialog(IDOK);
}

// The decision's file must not be null. Cancelling leaves the selection as it was, while OK
// without a chosen row writes -1 and also returns false.
bool KxDtmAnswerOkstraLoad(KxDtmOkstraLoadDecision& decision)
{
    KxDtmLoadOkstraDialog dialog(*decision.file, nullptr);
    if (dialog.DoModal() != IDOK) return false;
    decision.selection = dialog.GetSelection();
    return decision.selection >= 0;
}
