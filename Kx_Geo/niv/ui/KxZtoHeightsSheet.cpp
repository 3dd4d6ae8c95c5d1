/*
 * Builds the option sheet from three option pages and three title pages, the latter working on
 * rows of the caller's KxNivTitle.
 */
#include "niv/ui/KxZtoHeightsSheet.h"

#include "niv/KxNivTitle.h"

KxZtoHeightsSheet::KxZtoHeightsSheet(KxNivTitle& title, kxw::Wnd* parent)
    : KxPropertySheet(parent),
      m_project(title.GetPage(KxNivTitle::kProjectPage), KxNivTitle::CaptionId(KxNivTitle::kProjectPage)),
      m_crew(title.GetPage(KxNivTitle::kCrewPage), KxNivTitle::CaptionId(KxNivTitle::kCrewPage)),
      m_survey(title.GetPage(KxNivTitle::kSurveyPage), KxNivTitle::CaptionId(KxNivTitle::kSurveyPage))
{
    // The order of these calls fixes the page indexes: kMethodPage, kHeightDiffsPage and
    // kProfilesPage rely on 0, 1 and 2.
    AddPage(&m_page1);
    AddPage(&m_page2);
    AddPage(&m_page3);
    AddPage(&m_project);
    AddPage(&m_crew);
    AddPage(&m_survey);
}

KxZtoHeightsSheet::~KxZtoHeightsSheet() = default;
