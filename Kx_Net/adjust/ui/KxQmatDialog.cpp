/*
 * Binds the shared equation dialog to the fields of MATOUTPARAMS for the inverse, which go in
 * through the constructor and come back through GetOptions.
 */
#include "adjust/ui/KxQmatDialog.h"

#include "platform/KxDialogTemplate.h"
#include "platform/KxResourceRegistry.h"

KXW_REGISTER_RESOURCES(KxQmatDialog)
{
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                KxNetEquationDialog::Template(KxQmatDialog::kTemplateId, QStringLiteral("Inverse Normalgleichungen"),
                                              QStringLiteral("&Unbekannte, Nachkommastellen")));
}

KxQmatDialog::KxQmatDialog(const MATOUTPARAMS& params, kxw::Wnd* parent)
    : KxNetEquationDialog(kTemplateId, params.qval, params.qdec, params.qrdec, parent)
{}

void KxQmatDialog::GetOptions(MATOUTPARAMS& params) const
{
    // Just these three fields are written; the rest of params keeps its values.
    GetValues(params.qval, params.qdec, params.qrdec);
}
