#pragma once
// KxNmatDialog: "Normal Equations" - how the matrix file shows the normal equations and their right-hand side
// (KxNetEquationDialog); GetOptions copies NVAL, NDEC and NRDEC back after OK.

#include "adjust/KxNetMatOutParams.h"
#include "adjust/ui/KxNetEquationDialog.h"

class KxNmatDialog : public KxNetEquationDialog
{
public:
    static constexpr unsigned kTemplateId = 28390;

    KxNmatDialog(const MATOUTPARAMS& params, kxw::Wnd* parent);
    void GetOptions(MATOUTPARAMS& params) const;
};
