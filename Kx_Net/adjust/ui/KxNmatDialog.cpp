/*
 * Binds the shared equation dialog to the normal-equation fields of MATOUTPARAMS, which go in
 * through the constructor and come back through GetOptions.
 */
#include "adjust/ui/KxNmatDialog.h"

#include "platform/KxDialogTemplate.h"
#include "platform/KxResourceRegistry.h"

KXW_REGISTER_RESOURCES(KxNmatDialog)
{
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                KxNetEquationDialog::Template(KxNmatDialog::kTemplateId, QStringLiteral("Normalgleichungen"),
                                              QStringLiteral("&Rechte Seite, Nachkommastellen")));
}

KxNmatDialog::KxNmatDialog(const MATOUTPARAMS& params, kxw::Wnd* parent)
    : KxNetEquationDialog(kTemplateId, params.nval, params.ndec, params.nrdec, parent)
{}

void KxNmatDialog::GetOptions(MATOUTPARAMS& params) const
{
    // Just these three fields are written; the rest of params keeps its values.
    GetValues(params.nval, params.ndec, params.nrdec);
}
