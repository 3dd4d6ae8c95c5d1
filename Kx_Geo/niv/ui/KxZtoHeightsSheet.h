#pragma once
// KxZtoHeightsSheet: the option sheet of the conversion of a levelling file to heights, embedded in
// KxZtoHeightsDialog: "Verfahren", "Höhenunterschiede", "Profile" and the three pages of the report title
// ("Projekt", "Trupp", "Messung"), sheet pages 0 to 5. The title pages edit the rows of the title handed in.
//
// UI thread only.

#include "framework/ui/KxPropertySheet.h"
#include "niv/ui/KxNivReportPageX.h"
#include "niv/ui/KxZtoHeights1.h"
#include "niv/ui/KxZtoHeights2.h"
#include "niv/ui/KxZtoHeights3.h"

class KxNivTitle;

class KxZtoHeightsSheet : public KxPropertySheet
{
public:
    /// Sheet page indexes.
    static constexpr int kMethodPage = 0;
    static constexpr int kHeightDiffsPage = 1;
    static constexpr int kProfilesPage = 2;

    /// `title` must outlive the sheet.
    KxZtoHeightsSheet(KxNivTitle& title, kxw::Wnd* parent);
    ~KxZtoHeightsSheet() override;

    KxZtoHeights1 m_page1;
    KxZtoHeights2 m_page2;
    KxZtoHeights3 m_page3;
    KxNivReportPageX m_project;
    KxNivReportPageX m_crew;
    KxNivReportPageX m_survey;
};
