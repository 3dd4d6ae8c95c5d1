#pragma once
// KxDepositExDialog: the task "Terrasse" - a ring partly below and partly above the terrain with a cut slope
// ("Einschnitt") and a fill slope ("Damm") per point; built by the slope construction run into a new project
// "Terrasse". Everything else is the pit task's (KxExcavationDialog); settings in section "DepositExDialog".

#include "linetasks/ui/KxExcavationDialog.h"

class KxDepositExDialog : public KxExcavationDialog
{
public:
    static constexpr unsigned kTemplateId = 16291;

    KxDepositExDialog(kxw::Wnd* parent, KxCoorBase* base, KxDtmFacade& dtm);
};
