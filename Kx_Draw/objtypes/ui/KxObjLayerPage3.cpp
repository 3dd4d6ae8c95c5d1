// KxObjLayerPage3: the attribute rows, the display form and the gaps switch of the attribute visibility page.

#include "objtypes/ui/KxObjLayerPage3.h"

#include "coorbase/KxCoorBase.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxObjectTypes.h"
#include "objtypes/ui/KxObjLayerDialog.h"
#include "platform/KxCtrl.h"
#include "platform/KxCtrlMessages.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"

#include <QStringList>

namespace kxobjlayerpage3
{
// Runs the attribute page: one check row per attribute position, a choice of display form and a
// switch for gaps. ReadProject fills the members first and OnInitDialog sets the controls from
// them. From then on the controls hold the state, which the getters read back for the dialog's OK.
// The check box and the fixed text about gaps share one place, and the form decides which of them
// is visible.
const QString kAttribute = QStringLiteral("Attribut");
// The position in this text is the form's number, so the order is part of the stored meaning: 0 is
// the value alone.
const QString kForms = QStringLiteral("Wert|Attributname = Wert|Attribut<N> = Wert|A<N> = Wert");
} // namespace kxobjlayerpage3

KXW_REGISTER_RESOURCES(KxObjLayerPage3)
{
    using P = KxObjLayerPage3;
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), kxw::Dlg(P::kTemplateId, u"Sichtbarkeit der Attribute")
                                                     .font(u"Microsoft Sans Serif", 8)
                                                     .size(360, 170)
                                                     .placeholder(P::kListId, kxw::Kind::ListView)
                                                     .at(4, 4, 200, 162)
                                                     .label(-1, u"Anzeige")
                                                     .at(212, 6, 60, 8)
                                                     .dropList(P::kFormCombo)
                                                     .at(212, 16, 140, 80)
                                                     .check(P::kGapsCheck, u"Lücken schließen")
                                                     .at(212, 36, 140, 10)
                                                     .label(P::kGapsText, u"Mit Lücken für leere Attribute")
                                                     .at(212, 36, 140, 10));
}

KXW_MAP(KxObjLayerPage3, KxPropertyPage)
    .onControl(kxm::CBN_SELENDOK, KxObjLayerPage3::kFormCombo, &KxObjLayerPage3::OnFormChosen);

KxObjLayerPage3::KxObjLayerPage3() : KxPropertyPage(kTemplateId) {}

KxObjLayerPage3::~KxObjLayerPage3()
{
    if (m_pList) m_pList->DeleteAllItems();
}

void KxObjLayerPage3::ReadProject()
{
    // Reads once only, so a later call cannot overwrite the members with the project's values.
    if (m_bRead || !m_pDialog) return;
    m_bRead = true;
    m_shown.assign(static_cast<std::size_t>(KxObjectTypes::GetMaxAtt()), false);
    m_pDialog->GetProject().GetAttrParameters(m_shown, &m_nForm, &m_nCloseGaps);
    // Sized again in case the call left another length; the rows and their keys count on exactly
    // GetMaxAtt() entries.
    m_shown.resize(static_cast<std::size_t>(KxObjectTypes::GetMaxAtt()), false);
}

bool KxObjLayerPage3::OnInitDialog()
{
    using namespace kxobjlayerpage3;
    const int list = AddResizingBand(2);
    AddResizingCtrl(list, kListId, 2);
    const bool focus = KxPropertyPage::OnInitDialog();
    // Must precede the controls below, which take the form, the gaps flag and the number of rows
    // from the members.
    ReadProject();
    if (auto* combo = dynamic_cast<kxw::ComboBox*>(GetDlgItem(kFormCombo))) {
        for (const QString& form : kForms.split(u'|'))
            combo->AddString(form);
        combo->SetCurSel(m_nForm);
    }
    SetCheckOf(kGapsCheck, m_nCloseGaps);
    ShowGapsControls();
    auto control = std::make_unique<KxListCtrl>();
    if (!control->Create(kListId, this, nullptr)) return focus;
    m_pList = std::move(control);
    m_pList->SetTitle(kAttribute, m_pDialog ? m_pDialog->Factor(2) : 1.1);
    if (m_pDialog && !m_pDialog->Widths(2).isEmpty()) m_pList->SetColumnWidths(m_pDialog->Widths(2));
    m_pList->SetListMode(1, 0);
    m_pList->ShowTooltips(nullptr, 1);
    for (std::size_t k = 0; k < m_shown.size(); ++k) {
        const int shown = m_shown[k] ? 1 : 0;
        // The key counts from 0 and the text from 1: k = 0 is the row "Attribut1".
        m_pList->InsertItem(static_cast<int>(k), kAttribute + QString::number(k + 1), k, shown, shown);
    }
    return focus;
}

void KxObjLayerPage3::ShowGapsControls()
{
    // Form 0 shows the fixed text; forms 1 to 3 show the check box in its place.
    const bool gaps = m_nForm != 0;
    if (kxw::Wnd* check = GetDlgItem(kGapsCheck)) check->ShowWindow(gaps ? kxm::SW_SHOW : kxm::SW_HIDE);
    if (kxw::Wnd* text = GetDlgItem(kGapsText)) text->ShowWindow(gaps ? kxm::SW_HIDE : kxm::SW_SHOW);
}

void KxObjLayerPage3::OnFormChosen()
{
    // Stored first, because ShowGapsControls looks at the member and not at the combo box.
    m_nForm = GetIndexOf(kFormCombo);
    ShowGapsControls();
}

std::vector<bool> KxObjLayerPage3::GetShown() const
{
    if (!m_pList) return m_shown;
    std::vector<bool> shown(m_shown.size(), false);
    for (int row = 0; row < m_pList->GetItemCount(); ++row) {
        // Goes by key and not by row number, so the order of the rows does not matter: a checked
        // row with key 4 sets shown[4], the row "Attribut5". A key past the end is ignored.
        const std::uint64_t key = m_pList->GetKey(row);
        if (key < shown.size()) shown[key] = m_pList->GetCheck(row) == 1;
    }
    return shown;
}

int KxObjLayerPage3::GetForm() const
{
    return m_pList ? GetIndexOf(kFormCombo) : m_nForm;
}

int KxObjLayerPage3::GetCloseGaps() const
{
    // Hiding the check box does not change its state, so the flag is passed on under form 0 too.
    return m_pList ? GetCheckOf(kGapsCheck) : m_nCloseGaps;
}
