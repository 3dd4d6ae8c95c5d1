#pragma once
// KxDtmRidgeDialog (template 16240, help 16242), "Bruchkante neu / bearbeiten": the task that collects a breakline.
// Started for an existing line it edits the breakline through the project's active model line: the breakline goes
// out of the model and its points into the list. OK forces the legs into the model (vertices keep their own heights
// within 1000 m) and marks them as breakline; no closure and no border check. Settings in section "DtmRidgeDialog".

#include "linetasks/ui/KxDtmSpecialLineDialog.h"

class KxDtmRidgeDialog : public KxDtmSpecialLineDialog
{
public:
    /// newLine nonzero starts with an empty list.
    KxDtmRidgeDialog(kxw::Wnd* parent, KxCoorBase* base, KxDtmFacade& dtm, int newLine);

protected:
    std::vector<std::int64_t> TakeOutLine() override;
    int BuildLine() override;
};
