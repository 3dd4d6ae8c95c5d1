#pragma once
// KxDepositDialog: the task "Deponie" - the top ring of a heap above the terrain with a fill slope per point, falling
// to the terrain; built by the slope construction run into a new project "Deponie". Everything else is the pit
// task's (KxExcavationDialog); settings in section "DepositDialog".

#include "linetasks/ui/KxExcavationDialog.h"

class KxDepositDialog : public KxExcavationDialog
{
public:
    static constexpr unsigned kTemplateId = 16290;

    KxDepositDialog(kxw::Wnd* parent, KxCoorBase* base, KxDtmFacade& dtm);
};
