#pragma once
// KxSelEditSheet: the property sheet embedded in the selection property editor, with the page "Manuell"
// (KxSelEditPage1) and the page "von Quellelement" (KxSelEditPage2) in this order.
//
// UI thread only.

#include "framework/ui/KxPropertySheet.h"
#include "selection/ui/KxSelEditPage1.h"
#include "selection/ui/KxSelEditPage2.h"

class KxSelEditDialog;

class KxSelEditSheet : public KxPropertySheet
{
public:
    /// Page numbers.
    enum PageNo
    {
        kManual = 1,
        kSource = 2,
    };

    KxSelEditSheet();

    /// Gives both pages the dialog and adds them; before the sheet's window is made.
    void SetOwner(KxSelEditDialog* owner);
    /// 2 when the source element page is active, else 1.
    int GetActivePageNo() const;
    void SetActivePageNo(int number);

    KxSelEditPage1& Manual() { return m_manual; }
    KxSelEditPage2& Source() { return m_source; }

private:
    KxSelEditPage1 m_manual;
    KxSelEditPage2 m_source;
};
