#pragma once
// KxDtmHoleDialog (template 16240, help 16241), "Aussparung neu / bearbeiten": the task that collects a hole of the
// terrain model. Started for an existing line it edits the hole through the project's active model line: the hole
// goes out of the model and its ring into the list. OK checks the ring (closure, point sequence, the model's hole
// check) and that an outer border contains every leg (a model without outer border takes no hole), puts it in and
// hides the model inside it. Settings in section "DtmHoleDialog".

#include "linetasks/ui/KxDtmSpecialLineDialog.h"

class KxDtmHoleDialog : public KxDtmSpecialLineDialog
{
public:
    /// newLine nonzero starts with an empty list.
    KxDtmHoleDialog(kxw::Wnd* parent, KxCoorBase* base, KxDtmFacade& dtm, int newLine);

    /// The first leg (index into the model point list) of the hole that no outer border ring contains; -1 when a
    /// ring contains every leg. A model without outer border contains no leg (0).
    std::int64_t FindUncontainedLeg();

protected:
    std::vector<std::int64_t> TakeOutLine() override;
    int BuildLine() override;
};
