/*
 * Asks for the name under which an alignment in GEDO format is loaded. Decide runs the dialog on a
 * decision held by reference, whose proposed name fills the edit. OnOK writes the name back only
 * after it has passed the alignment's own check, so cancelling or an invalid name leaves the
 * decision unchanged.
 */
#include "axis/formats/ui/KxAxisLoadGEDODialog.h"

#include "axis/KxAxis.h"
#include "axis/formats/KxAxisGedoDecision.h"
#include "framework/ui/KxDecisionDialogs.h"
#include "platform/KxCtrl.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxFeedback.h"

KXW_REGISTER_RESOURCES(KxAxisLoadGEDODialog)
{
    using D = KxAxisLoadGEDODialog;
    kxw::Dlg d(D::kTemplateId, u"Achse im GEDO-Format laden");
    d.font(u"Microsoft Sans Serif", 8).size(186, 56);
    d.label(-1, u"&Name der Achse").at(7, 10, 60, 8);
    d.edit(D::kName).at(70, 8, 108, 12);
    d.defButton(IDOK, u"OK").at(74, 34, 50, 14).button(IDCANCEL, u"Abbrechen").at(128, 34, 50, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
    KxDecisionDialogs::Install<KxAxisGedoDecision>(&KxAxisLoadGEDODialog::Decide);
}

KxAxisLoadGEDODialog::KxAxisLoadGEDODialog(KxAxisGedoDecision& decision, kxw::Wnd* parent)
    : KxDialog(kTemplateId, parent), m_decision(decision)
{}

bool KxAxisLoadGEDODialog::Decide(KxAxisGedoDecision& decision)
{
    KxAxisLoadGEDODialog dialog(decision);
    return dialog.DoModal() == IDOK;
}

bool KxAxisLoadGEDODialog::OnInitDialog()
{
    const bool result = KxDialog::OnInitDialog();
    // Limits typing to the length the decision defines, so that a longer name cannot be entered by
    // hand.
    if (auto* edit = dynamic_cast<kxw::Edit*>(GetDlgItem(kName))) edit->SetLimitText(KxAxisGedoDecision::kNameLength);
    SetDlgItemText(kName, m_decision.name);
    return result;
}

void KxAxisLoadGEDODialog::OnOK()
{
    const QString name = GetDlgItemText(kName).trimmed();
    // A temporary alignment is used only for its name check. It gets the default feedback so that
    // the check can tell the user why a name is refused; the dialog then stays open for another
    // try.
    KxAxis check;
    check.SetFeedback(&KxFeedback::Default());
    if (!check.CheckName(name, 1)) return;
    m_decision.name = name;
    EndDialog(IDOK);
}
