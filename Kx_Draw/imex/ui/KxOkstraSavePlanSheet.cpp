// KxOkstraSavePlanSheet: the six pages of the OKSTRA plan export.

#include "imex/ui/KxOkstraSavePlanSheet.h"

#include "platform/KxStringTable.h"

namespace
{
// Fills the sheet with its six tabs: the titles of the four feature pages are parts of one string
// split at '|', matched by position, so the string must keep the order of FeaturePages; the trees
// and slopes pages follow without a title from here.
constexpr unsigned kSavePlanSheetKinds = 10250;
} // namespace

KxOkstraSavePlanSheet::KxOkstraSavePlanSheet(kxw::Wnd* parent) : KxPropertySheet(parent)
{
    const QStringList titles = kxw::LoadString(kSavePlanSheetKinds).split(u'|');
    int k = 0;
    for (KxOkstraSavePlanPage* page : FeaturePages()) {
        page->SetPageTitle(titles.value(k++));
        AddPage(page);
    }
    AddPage(&m_PageTrees);
    AddPage(&m_PageSlopes);
}

KxOkstraSavePlanSheet::~KxOkstraSavePlanSheet() = default;

bool KxOkstraSavePlanSheet::OnInitDialog()
{
    KxPropertySheet::OnInitDialog();
    return true;
}

std::array<KxOkstraSavePlanPage*, 4> KxOkstraSavePlanSheet::FeaturePages()
{
    return {&m_PagePoints, &m_PageLines, &m_PageAreas, &m_PageTexts};
}
