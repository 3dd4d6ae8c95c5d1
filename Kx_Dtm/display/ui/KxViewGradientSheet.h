#pragma once
// KxViewGradientSheet: the sheet embedded in the colour-gradient dialog with its pages "Automatisch"
// (KxViewGradientPage1) and "Individuell" (KxViewGradientPage2), in this order.

#include "display/ui/KxViewGradientPage1.h"
#include "display/ui/KxViewGradientPage2.h"
#include "framework/ui/KxPropertySheet.h"

class KxViewGradientDialog;

class KxViewGradientSheet : public KxPropertySheet
{
public:
    KxViewGradientSheet() = default;

    /// Gives both pages the dialog and adds them; before the sheet's window is made.
    void SetDialog(KxViewGradientDialog* dialog);

    KxViewGradientPage1& Automatic() { return m_automatic; }
    KxViewGradientPage2& Individual() { return m_individual; }

private:
    KxViewGradientPage1 m_automatic;
    KxViewGradientPage2 m_individual;
};
