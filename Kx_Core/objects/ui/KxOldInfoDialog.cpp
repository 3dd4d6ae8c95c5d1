// KxOldInfoDialog: the old layout's line coding - the link methods, the offered fields, their enabling; the
// decision of the old layout.

#include "objects/ui/KxOldInfoDialog.h"

#include "framework/ui/KxDecisionDialogs.h"
#include "objects/KxOldInfoDecision.h"
#include "platform/KxCtrl.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"

namespace kxoldinfodialog
{
constexpr unsigned kMethodsId = 5691;
// The methods are numbered 0 to 5 and these numbers are tested in UpdateEnabling, so a further
// method needs a text in the string and a decision there.
constexpr int kMethodCount = 6;
} // namespace kxoldinfodialog

KXW_REGISTER_RESOURCES(KxOldInfoDialog)
{
    using D = KxOldInfoDialog;
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                kxw::Dlg(D::kTemplateId, u"Migration der Liniencodierung")
                    .font(u"Microsoft Sans Serif", 8)
                    .size(226, 103)
                    .label(-1, u"Die Z-Datei enthält Punktinformationen im alten Format. Bitte geben Sie an, wie "
                               u"eine evtl. Liniencodierung umgesetzt werden soll.")
                    .at(7, 7, 212, 24)
                    .label(-1, u"Art der Liniencodierung")
                    .at(7, 39, 110, 8)
                    .dropList(D::kMethodList)
                    .at(120, 37, 99, 100)
                    .label(-1, u"Infofeld (alt) der Liniencodierung")
                    .at(7, 59, 110, 8)
                    .dropList(D::kFieldList)
                    .at(120, 57, 99, 100)
                    .defButton(IDOK, u"OK")
                    .at(113, 82, 50, 14)
                    .button(IDCANCEL, u"Abbrechen")
                    .at(169, 82, 50, 14));
}

KXW_MAP(KxOldInfoDialog, KxDialog)
    .onControl(kxm::CBN_SELCHANGE, KxOldInfoDialog::kMethodList, &KxOldInfoDialog::UpdateEnabling);

KxOldInfoDialog::KxOldInfoDialog(int linkMethod, std::vector<std::pair<QString, int>> fields, kxw::Wnd* parent)
    : KxDialog(kTemplateId, parent), m_nLinkMethod(linkMethod), m_fields(std::move(fields))
{}

bool KxOldInfoDialog::OnInitDialog()
{
    KxDialog::OnInitDialog();
    auto* methods = GetDlgItemAs<kxw::ComboBox>(kMethodList);
    auto* fields = GetDlgItemAs<kxw::ComboBox>(kFieldList);
    // When either list is not there, the dialog still opens, but unfilled; UpdateEnabling and OnOK
    // check the pointers again for the same reason.
    if (!methods || !fields) return true;
    const QString texts = kxw::StringTable::Load(kxoldinfodialog::kMethodsId);
    // The parts of the string between the bars are the method names in the order of their numbers,
    // so part 3 is the text of method 3. The list position is used as the method number from here
    // on, which is why the order must not change.
    for (int method = 0; method < kxoldinfodialog::kMethodCount; ++method)
        methods->AddString(texts.section(u'|', method, method));
    methods->SetCurSel(m_nLinkMethod);
    // The field number travels as item data, because the old fields need not be numbered like
    // their list positions.
    for (const auto& [label, field] : m_fields)
        fields->SetItemData(fields->AddString(label), field);
    fields->SetCurSel(0);
    // Called by hand so that the field list matches the method preset by the caller before the
    // user changes anything.
    UpdateEnabling();
    return true;
}

void KxOldInfoDialog::UpdateEnabling()
{
    auto* methods = GetDlgItemAs<kxw::ComboBox>(kMethodList);
    auto* fields = GetDlgItemAs<kxw::ComboBox>(kFieldList);
    if (!methods || !fields) return;
    m_nLinkMethod = methods->GetCurSel();
    // This runs before the list is disabled, so the disabled list shows the entry that OnOK will
    // read: position 0. Method 0 disables the list too but leaves its selection as it is.
    if (m_nLinkMethod == 4 || m_nLinkMethod == 5) fields->SetCurSel(0);
    fields->EnableWindow(m_nLinkMethod >= 1 && m_nLinkMethod <= 3);
}

void KxOldInfoDialog::OnOK()
{
    if (!UpdateData(true)) return;
    auto* methods = GetDlgItemAs<kxw::ComboBox>(kMethodList);
    auto* fields = GetDlgItemAs<kxw::ComboBox>(kFieldList);
    // With no field selected the number stays at its initial 0.
    if (fields && fields->GetCurSel() >= 0) m_nInfoField = int(fields->GetItemData(fields->GetCurSel()));
    if (methods) m_nLinkMethod = methods->GetCurSel();
    EndDialog(IDOK);
}

void KxCoreInstallOldInfoDialog()
{
    KxDecisionDialogs::Install<KxOldInfoDecision>([](KxOldInfoDecision& decision) {
        KxOldInfoDialog dialog(decision.linkMethod, decision.fields, nullptr);
        // On any end other than OK the decision is left untouched and false goes back to the
        // asker; both values are written only after OK.
        if (dialog.DoModal() != IDOK) return false;
        decision.linkMethod = dialog.GetLinkMethod();
        decision.infoField = dialog.GetInfoField();
        return true;
    });
}
