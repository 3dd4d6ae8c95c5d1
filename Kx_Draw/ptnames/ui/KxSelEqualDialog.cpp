/*
 * Offers two ways of selecting points by equal names and leaves the search to KxSelEqualNames.
 * OnInitDialog fills the combo box from OtherProjects and disables the choices that cannot apply;
 * OnOK reads the choice back and runs the matching search. The combo box holds only names, so both
 * methods depend on OtherProjects returning the projects in the same order.
 */
#include "ptnames/ui/KxSelEqualDialog.h"

#include "coorbase/KxCoorBase.h"
#include "platform/KxCtrl.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "points/KxPointArray.h"
#include "ptnames/KxSelEqualNames.h"

KXW_REGISTER_RESOURCES(KxSelEqualDialog)
{
    using D = KxSelEqualDialog;
    using namespace kxw::tpl;
    kxw::Dlg d(D::kTemplateId, QStringLiteral("Selektiere gleichnamige Punkte"));
    d.font(u"Microsoft Sans Serif", 8).size(200, 84);
    d.radio(D::kThisProject, u"&Punkte in diesem Projekt vergleichen", Group).at(7, 7, 186, 10);
    d.radio(D::kOtherProject, u"&Vergleich mit anderem Projekt").at(7, 22, 186, 10);
    d.end();
    d.dropList(D::kProjects, TabStop).at(17, 36, 176, 80);
    d.defButton(IDOK, u"OK").at(86, 64, 50, 14);
    d.button(IDCANCEL, u"Abbrechen").at(143, 64, 50, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

// Feedback goes to the dialog's own object until SetFeedback replaces the pointer. An object given
// there is not owned and must outlive its use in OnOK.
KxSelEqualDialog::KxSelEqualDialog(KxCoorBase* project, kxw::Wnd* parent)
    : KxDialog(kTemplateId, parent), m_pBase(project), m_ownFeedback(this), m_pFeedback(&m_ownFeedback)
{}

KxSelEqualDialog::~KxSelEqualDialog() = default;

std::vector<KxCoorBase*> KxSelEqualDialog::OtherProjects() const
{
    std::vector<KxCoorBase*> others;
    for (KxCoorBase* project : KxCoorGeoTasks::GetOpenProjects()) {
        // The project itself is left out, since comparing it with itself is the other choice.
        if (!project || project == m_pBase) continue;
        const KxPointArray* store = project->GetPointArray();
        // A project may have no point array at all, so the pointer is tested before the count.
        if (store && store->GetCount() > 0) others.push_back(project);
    }
    return others;
}

bool KxSelEqualDialog::OnInitDialog()
{
    m_choice = 0;
    KxDialog::OnInitDialog();
    auto* list = dynamic_cast<kxw::ComboBox*>(GetDlgItem(kProjects));
    const std::vector<KxCoorBase*> others = OtherProjects();
    if (list) {
        for (KxCoorBase* other : others)
            list->AddString(other->GetName(0));
        // With no other project nothing is selected, and OnOK refuses the index -1.
        list->SetCurSel(others.empty() ? -1 : 0);
    }
    // Without equally named points in this project the comparison with another one is preselected.
    if (!m_pBase || m_pBase->GetMultiPointCount() < 1) {
        if (kxw::Wnd* radio = GetDlgItem(kThisProject)) radio->EnableWindow(false);
        m_choice = 1;
    }
    // This test comes second and so has the last word on the choice. If neither way applies, both
    // radio buttons are disabled and the choice is 0.
    if (others.empty()) {
        if (kxw::Wnd* radio = GetDlgItem(kOtherProject)) radio->EnableWindow(false);
        if (list) list->EnableWindow(false);
        m_choice = 0;
    }
    SetCheckOf(kThisProject, m_choice == 0);
    SetCheckOf(kOtherProject, m_choice == 1);
    return true;
}

void KxSelEqualDialog::OnOK()
{
    if (!m_pBase || !m_pBase->GetPointArray()) return;
    m_choice = GetCheckOf(kOtherProject) ? 1 : 0;
    KxSelEqualNames select(*m_pBase, *m_pFeedback);
    std::int64_t selected = 0;
    if (m_choice == 1) {
        // The chosen entry is found again with the same walk and filter that filled the list.
        const auto* list = dynamic_cast<const kxw::ComboBox*>(GetDlgItem(kProjects));
        const std::vector<KxCoorBase*> others = OtherProjects();
        const int entry = list ? list->GetCurSel() : -1;
        // The index is checked against the list built just now, not the one that filled the combo
        // box.
        if (entry < 0 || entry >= static_cast<int>(others.size())) return;
        selected = select.SelectNamesIn(*others[static_cast<std::size_t>(entry)]);
    } else {
        selected = select.SelectMultipleNames();
    }
    // A count of 0 keeps the dialog open, so that the other choice can be tried.
    if (selected > 0) EndDialog(IDOK);
}
