#pragma once
// KxStepSheet: the property sheet embedded in the right pane of a step wizard (KxStepDialog).
//
// It is a child window of the wizard; its own buttons are hidden, and Return and Escape that reach it
// act on the wizard: Return confirms the active page, Escape is the wizard's Cancel.
//
// UI thread only.

#include "framework/ui/KxPropertySheet.h"

class KxStepDialog;

class KxStepSheet : public KxPropertySheet
{
public:
    explicit KxStepSheet(KxStepDialog* parent);

    /// The base's initialisation (true).
    bool OnInitDialog() override;
    /// The wizard's OK: the active page confirms itself (the last page ends the wizard).
    void OnOK() override;
    /// The wizard's Cancel.
    void OnCancel() override;

private:
    KxStepDialog* m_pStepDialog;
};
