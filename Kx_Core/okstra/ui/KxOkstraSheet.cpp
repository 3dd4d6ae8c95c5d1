// KxOkstraSheet: the three pages of the OKSTRA mapping sheet.

#include "okstra/ui/KxOkstraSheet.h"

#include "platform/KxStringTable.h"

namespace
{
// Fills a property sheet with three fixed pages and passes data, feature lists and the final
// transfer on to them. The constructor titles and adds the pages; SetPagesData later gives each
// its mapping and counts. Pages, mappings and counts are paired by array position alone, so the
// order points, lines, areas must be the same in all of them.
constexpr unsigned kOkstraSheetTitles = 8017;
} // namespace

KxOkstraSheet::KxOkstraSheet(kxw::Wnd* parent) : KxPropertySheet(parent)
{
    const QStringList titles = kxw::LoadString(kOkstraSheetTitles).split(u'|');
    KxOkstraPage* pages[] = {&m_PagePoints, &m_PageLines, &m_PageAreas};
    for (int k = 0; k < 3; ++k) {
        // A title text with fewer than three parts leaves the remaining pages untitled instead of
        // reading past the list.
        pages[k]->SetPageTitle(k < titles.size() ? titles[k] : QString());
        AddPage(pages[k]);
    }
}

KxOkstraSheet::~KxOkstraSheet() = default;

void KxOkstraSheet::SetPagesData(unsigned helpId, KxOkstraFile& file, KxOkstraCodeMap& points, KxOkstraCodeMap& lines,
                                 KxOkstraCodeMap& areas, const KxOkstraFeatureTable* features,
                                 const QString& featureList)
{
    KxOkstraPage* pages[] = {&m_PagePoints, &m_PageLines, &m_PageAreas};
    KxOkstraCodeMap* mappings[] = {&points, &lines, &areas};
    const KxOkstraCountMap* counts[] = {file.GetPointCount(), file.GetLineCount(), file.GetAreaCount()};
    for (int k = 0; k < 3; ++k) {
        pages[k]->SetHelpID(helpId);
        pages[k]->SetObjectTypes(file.GetObjectTypes());
        pages[k]->SetFeedback(file.GetFeedback());
        pages[k]->SetData(mappings[k], counts[k], features, featureList);
    }
}

void KxOkstraSheet::SetFeatureTable(const KxOkstraFeatureTable* features, const QString& featureList)
{
    for (KxOkstraPage* page : {&m_PagePoints, &m_PageLines, &m_PageAreas})
        page->SetFeatureTable(features, featureList);
}

bool KxOkstraSheet::TransferPages()
{
    // The && stops at the first page that returns false: later pages are not asked, those before
    // it have already transferred.
    return m_PagePoints.Transfer() && m_PageLines.Transfer() && m_PageAreas.Transfer();
}
