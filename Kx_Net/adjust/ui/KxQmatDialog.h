#pragma once
// KxQmatDialog: "Inverted Normal Equations" - how the matrix file shows the inverse of the normal equations and the
// unknowns (KxNetEquationDialog); GetOptions copies QVAL, QDEC and QRDEC back after OK.

#include "adjust/KxNetMatOutParams.h"
#include "adjust/ui/KxNetEquationDialog.h"

class KxQmatDialog : public KxNetEquationDialog
{
public:
    static constexpr unsigned kTemplateId = 28400;

    KxQmatDialog(const MATOUTPARAMS& params, kxw::Wnd* parent);
    void GetOptions(MATOUTPARAMS& params) const;
};
