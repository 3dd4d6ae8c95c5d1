#pragma once
// KxNASLoadSheet: the sheet embedded in the NAS import dialog with its pages "Plan", "Symbole", "Linien +
// Flächen", "Texte" and "Eigentümerdaten", in this order, and the checks of OK over the first four. The mapping
// and owner pages read the chosen system and model type from the first page. The dialog around it has the OK
// button, so the sheet shows no buttons of its own.
//
// UI thread only.

#include "framework/ui/KxPropertySheet.h"
#include "imex/ui/KxNASLoadPage1.h"
#include "imex/ui/KxNASLoadPage2.h"
#include "imex/ui/KxNASLoadPage3.h"
#include "imex/ui/KxNASLoadPage4.h"
#include "imex/ui/KxNASLoadPage5.h"

class KxNASLoadSheet : public KxPropertySheet
{
public:
    KxNASLoadSheet();

    /// The active page lets go, then the checks of the plan, point, line and text pages; the first page that
    /// fails becomes the active one.
    bool CheckPages();

    bool OnInitDialog() override;

    KxNASLoadPage1& Plan() { return m_plan; }
    KxNASLoadPage2& Points() { return m_points; }
    KxNASLoadPage3& Lines() { return m_lines; }
    KxNASLoadPage4& Texts() { return m_texts; }
    KxNASLoadPage5& Owners() { return m_owners; }

private:
    KxNASLoadPage1 m_plan;
    KxNASLoadPage2 m_points;
    KxNASLoadPage3 m_lines;
    KxNASLoadPage4 m_texts;
    KxNASLoadPage5 m_owners;
};
