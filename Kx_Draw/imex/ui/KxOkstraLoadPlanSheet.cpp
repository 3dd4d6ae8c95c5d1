// KxOkstraLoadPlanSheet: the six pages of the OKSTRA plan import.

#include "imex/ui/KxOkstraLoadPlanSheet.h"

#include "platform/KxStringTable.h"

namespace
{
// Titles the six import pages from one string resource split at '|' and adds them to the sheet in
// the order given by Pages().
constexpr unsigned kLoadPlanSheetKinds = 10250;
} // namespace

KxOkstraLoadPlanSheet::KxOkstraLoadPlanSheet(kxw::Wnd* parent) : KxPropertySheet(parent)
{
    const QStringList titles = kxw::LoadString(kLoadPlanSheetKinds).split(u'|');
    int k = 0;
    for (KxOkstraLoadPlanPage* page : Pages()) {
        // Titles and pages are matched by position; value() gives an empty title if the resource
        // has too few parts.
        page->SetPageTitle(titles.value(k++));
        AddPage(page);
    }
}

KxOkstraLoadPlanSheet::~KxOkstraLoadPlanSheet() = default;

bool KxOkstraLoadPlanSheet::OnInitDialog()
{
    KxPropertySheet::OnInitDialog();
    return true;
}

std::array<KxOkstraLoadPlanPage*, 6> KxOkstraLoadPlanSheet::Pages()
{
    return {&m_PagePoints, &m_PageLines, &m_PageAreas, &m_PageTexts, &m_PageTrees, &m_PageSlopes};
}
