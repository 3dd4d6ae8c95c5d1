/*
 * Asks for the name of an alignment and closes only when KxAxis accepts it. Decide is the entry
 * for every KxAxisNameDecision and passes those that need a start station on to
 * KxAxisLoadTopoDialog, which derives from this class and reuses its edit, exchange and check.
 */
#include "axis/formats/ui/KxAxisLoadZeissDialog.h"

#include "axis/KxAxis.h"
#include "axis/formats/KxAxisNameDecision.h"
#include "framework/ui/KxDialogFeedback.h"
#include "axis/formats/ui/KxAxisLoadTopoDialog.h"
#include "framework/ui/KxDecisionDialogs.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"

KXW_REGISTER_RESOURCES(KxAxisLoadZeissDialog)
{
    using namespace kxw::tpl;
    using D = KxAxisLoadZeissDialog;
    kxw::Dlg d(D::kTemplateId, u"Achse im Sinning-Format laden");
    d.font(u"Microsoft Sans Serif", 8).size(180, 50);
    d.label(-1, u"&Name der Achse").at(7, 9, 60, 8);
    d.edit(D::kName, QString(), TabStop).at(70, 7, 103, 12);
    d.defButton(IDOK, u"OK", Group).at(123, 29, 50, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
    // The one installation for this decision type; the Toporail 2 dialog is reached through Decide
    // and installs nothing itself.
    KxDecisionDialogs::Install<KxAxisNameDecision>(&KxAxisLoadZeissDialog::Decide);
}

KxAxisLoadZeissDialog::KxAxisLoadZeissDialog(const QString& name, kxw::Wnd* parent)
    : KxAxisLoadZeissDialog(kTemplateId, name, parent)
{}

KxAxisLoadZeissDialog::KxAxisLoadZeissDialog(unsigned templateId, const QString& name, kxw::Wnd* parent)
    : KxDialog(templateId, parent), m_name(name)
{}

bool KxAxisLoadZeissDialog::Decide(KxAxisNameDecision& decision)
{
    if (decision.AsksStation()) return KxAxisLoadTopoDialog::Decide(decision);
    KxAxisLoadZeissDialog dialog(decision.name);
    if (dialog.DoModal() != IDOK) return false;
    decision.name = dialog.GetName();
    return true;
}

bool KxAxisLoadZeissDialog::OnInitDialog()
{
    const bool result = KxDialog::OnInitDialog();
    // Limits the input to the length of an alignment's name, also for the derived dialog, whose
    // template uses the same edit id.
    if (auto* edit = GetDlgItemAs<kxw::Edit>(kName)) edit->SetLimitText(KxAxis::kNameLength);
    return result;
}

void KxAxisLoadZeissDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxDialog::DoDataExchange(dx);
    kxw::DDX_Text(dx, kName, m_name);
}

void KxAxisLoadZeissDialog::OnOK()
{
    // Fetches the edit into m_name first, since the check below works on the member. A failed
    // exchange leaves the dialog open.
    if (!UpdateData(true)) return;
    KxDialogFeedback feedback(this);
    // A temporary alignment serves only to run the name check, with its messages going to this
    // dialog. The feedback is declared first so that it outlives the alignment pointing to it.
    KxAxis check;
    check.SetFeedback(&feedback);
    if (!check.CheckName(m_name, 1)) return;
    EndDialog(IDOK);
}
