#pragma once
// KxNewGridDialog (dialog 16400), "Gitterpunkte aus DGM": the grid task whose nodes become the points of a new
// project, their heights shifted by "Höhen&verschiebung (m)" (SHIFT); settings in section "NewGridDialog".

#include "display/ui/KxGridDialog.h"

class KxNewGridDialog : public KxGridDialog
{
public:
    static constexpr unsigned kTemplateId = 16400;

    KxNewGridDialog(kxw::Wnd* parent, KxCoorBase* base, KxDtmFacade& dtm);

protected:
    int MakeGrid(KxFeedback& feedback) override;
};
