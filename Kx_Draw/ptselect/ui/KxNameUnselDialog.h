#pragma once
// KxNameUnselDialog ("Punktabwahl", dialog 11162): removes the points named in one line of text from the selection
// (KxNameEntryDialog). Started by the task function "SelectPoints" in its unselect form (task id 1). Settings:
// section "SelectByNameDialog" (the position only).
//
// UI thread only.

#include "ptselect/ui/KxNameSelDialog.h"

class KxNameUnselDialog : public KxNameSelDialog
{
public:
    static constexpr unsigned kTemplateId = 11162;

    KxNameUnselDialog(KxCoorBase* project, kxw::Wnd* owner);

    void OnOK() override;
};
