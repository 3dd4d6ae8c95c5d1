#pragma once
// KxDrawDeleteDialog: deletes the selected elements of several plans at once ("Ausgewählte Elemente löschen",
// template 12760), as one action whose undo records in every plan carry one shared undo id, so that an undo in
// any of them offers all of them again. The plans with selected elements are listed. Every ticked plan's undo group
// is opened before anything is deleted, so a plan that refuses its group (the user declines the question before a
// very large step) leaves every plan as it was and the dialog open.
//
// UI thread only.

#include "selection/ui/KxDrawMultiDialog.h"

class KxDrawDeleteDialog : public KxDrawMultiDialog
{
public:
    static constexpr unsigned kTemplateId = 12760;
    static constexpr unsigned kExplanation = 12711;
    /// String: the request.
    static constexpr unsigned kRequestText = 12760;
    /// The task id the view gives it.
    static constexpr unsigned kTaskId = 33016;

    KxDrawDeleteDialog(kxw::Wnd* view, KxDrawSheet* sheet);

    /// 1 (listed and marked) when the sheet has selected elements.
    int CanProcessSheet(KxDrawSheet* sheet, int* mark) override;
    bool OnInitDialog() override;
    void OnOK() override;
};
