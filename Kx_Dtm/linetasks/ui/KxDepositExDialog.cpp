/*
 * Hands KxExcavationDialog a Kind with two settings keys and two default slopes.
 */
#include "linetasks/ui/KxDepositExDialog.h"

KxDepositExDialog::KxDepositExDialog(kxw::Wnd* parent, KxCoorBase* base, KxDtmFacade& dtm)
    : KxExcavationDialog(
          parent, base, dtm,
          Kind{kTemplateId, kTerrace, 16291, 16292, "DepositExDialog", "SLOPEEX", "SLOPEDP", "2 : 3", "1 : 1"})
{}
