#pragma once
// KxDtmBorderDialog (template 16240, help 16240), "Außengrenze neu / bearbeiten": the task that collects the outer
// border of the terrain model. It always edits the border through the project's active model line (line 0 when no
// model line is active) when that line lies on an outer border: the border goes out of the model and its ring into
// the list. OK checks the ring (closure, point sequence, the model's border check with its island question) and puts
// it in; the model outside it is hidden, or the inside of a ring in the hidden part shown. Settings in section
// "DtmBorderDialog".

#include "linetasks/ui/KxDtmSpecialLineDialog.h"

class KxDtmBorderDialog : public KxDtmSpecialLineDialog
{
public:
    KxDtmBorderDialog(kxw::Wnd* parent, KxCoorBase* base, KxDtmFacade& dtm);

protected:
    std::vector<std::int64_t> TakeOutLine() override;
    int BuildLine() override;
};
