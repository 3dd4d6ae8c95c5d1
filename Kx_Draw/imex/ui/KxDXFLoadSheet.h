#pragma once
// KxDXFLoadSheet: the sheet embedded in the DXF import dialog of drawings with its pages "Plan", "Filter" and
// "Symbole / Blockattribute", in this order, and the checks of OK over all three. The dialog around it has the OK
// button, so the sheet shows no buttons of its own.
//
// UI thread only.

#include "framework/ui/KxPropertySheet.h"
#include "imex/ui/KxDXFLoadPage1.h"
#include "imex/ui/KxDXFLoadPage2.h"
#include "imex/ui/KxDXFLoadPage3.h"

class KxDXFLoadSheet : public KxPropertySheet
{
public:
    KxDXFLoadSheet();

    /// 0 a new plan, 1 a back scene; for the pages that show it.
    void SetMode(int mode);
    /// The active page lets go, then each page's check; the first page that fails becomes the active one.
    bool CheckPages();
    /// How much wider and higher the embedded sheet must become to show its largest page whole (never negative).
    QSize GetShortfall() const;

    bool OnInitDialog() override;

    KxDXFLoadPage1& Plan() { return m_plan; }
    KxDXFLoadPage2& Filter() { return m_filter; }
    KxDXFLoadPage3& Symbols() { return m_symbols; }

private:
    KxDXFLoadPage1 m_plan;
    KxDXFLoadPage2 m_filter;
    KxDXFLoadPage3 m_symbols;
};
