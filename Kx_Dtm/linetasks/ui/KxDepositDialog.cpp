/*
 * Hands KxExcavationDialog a Kind whose second key and second default slope are null.
 */
#include "linetasks/ui/KxDepositDialog.h"

KxDepositDialog::KxDepositDialog(kxw::Wnd* parent, KxCoorBase* base, KxDtmFacade& dtm)
    : KxExcavationDialog(parent, base, dtm,
                         Kind{kTemplateId, kDeposit, 16290, 16283, "DepositDialog", "SLOPE", nullptr, "2 : 3", nullptr})
{}
