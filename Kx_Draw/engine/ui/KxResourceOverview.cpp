// KxResourceOverview: the scope summary, the sections and their walks, and the pages of an overview.

#include "engine/ui/KxResourceOverview.h"

#include "document/KxDrawDoc.h"
#include "files/KxData.h"
#include "objects/KxLayer.h"
#include "sheet/KxDrawSheet.h"
#include "geometry/KxRect.h"

#include <QFileInfo>

namespace kxresourceoverview
{
constexpr int kLocal = 3;
constexpr int kGlobal = 1;
constexpr double kLeft = 2.0;
constexpr double kRight = 20.0;
constexpr double kBottomLine = 1.6;
constexpr double kHeadingHeight = 0.35;
constexpr int kHeadingAlign = 11;

int ScopeBit(int scope)
{
    // Scope 1 gives 2 and scope 3 gives 8, the same bits that GetScopesOfKey returns.
    return 1 << scope;
}

/// The highest permanent scope in which the name exists (local, regional, global), 0 when none.
int HighestPermanentScope(int scopes)
{
    // Goes from the top down, so a name in scopes 1 and 3 (mask 10) gives 3.
    for (int scope = kLocal; scope >= kGlobal; --scope)
        if (scopes & ScopeBit(scope)) return scope;
    return 0;
}
} // namespace kxresourceoverview

KxResourceOverview::KxResourceOverview(KxDrawDoc& doc, KxData& set, const QString& title, const QString& headings,
                                       int order, std::function<bool(const void*)> isBuiltIn)
    : m_doc(doc), m_set(set), m_strTitle(title), m_headings(headings.split(u'|')), m_nOrder(order),
      m_isBuiltIn(std::move(isBuiltIn))
{
    while (m_headings.size() < 3) m_headings << QString();
    // Collects the scopes in which user entries exist; names found only in the temporary scope do
    // not count. Masks 2 and 8 add up to 10, so the order by scope has sections 1 and 3. The
    // summary is taken once, so later entries open no new section.
    for (KxDataSet* entry = m_set.GetNextDataSet(1, -1); entry; entry = m_set.GetNextDataSet(0, -1)) {
        if (m_isBuiltIn(entry->GetData())) continue;
        const int scopes = m_set.GetScopesOfKey(entry->GetName());
        if (scopes != KxData::kTempMask) m_nSummary |= scopes;
    }
}

QString KxResourceOverview::Heading(int k) const
{
    if (k == 0) return m_headings[0];
    QString text;
    // The result is not needed: for a section that is not drawn the text stays empty and "%s"
    // simply disappears.
    GetSectionFile(k, &text);
    QString heading = m_headings[m_nOrder == kFromProject ? 1 : 2];
    return heading.replace(QStringLiteral("%s"), text);
}

bool KxResourceOverview::GetSectionFile(int k, QString* text) const
{
    using namespace kxresourceoverview;
    if (m_nOrder == kFromProject) {
        // Seen from the project there is one section, number 1, named after the folder of the
        // local file.
        if (k != 1) return false;
        *text = QFileInfo(m_set.GetFileName(kLocal)).path();
        return true;
    }
    if (k < kGlobal || k > kLocal || !(m_nSummary & ScopeBit(k))) return false;
    *text = m_set.GetFileName(k);
    return true;
}

int KxResourceOverview::FirstSection() const
{
    return NextSection(0);
}

int KxResourceOverview::NextSection(int k) const
{
    QString text;
    // Skips scopes without entries: with the summary 10, section 1 is followed by 3, and then 0
    // ends the loop.
    for (int next = k + 1; next <= kxresourceoverview::kLocal; ++next)
        if (GetSectionFile(next, &text)) return next;
    return 0;
}

// Copies the entries into a vector, so the caller can draw and start pages without keeping the
// set's own walk open.
std::vector<KxResourceOverview::Entry> KxResourceOverview::Walk(int k) const
{
    using namespace kxresourceoverview;
    std::vector<Entry> entries;
    for (KxDataSet* set = m_set.GetNextDataSet(1, -1); set; set = m_set.GetNextDataSet(0, -1)) {
        Entry entry;
        entry.name = set->GetName();
        const int scopes = m_set.GetScopesOfKey(entry.name);
        if (!m_isBuiltIn(set->GetData()) && scopes != KxData::kTempMask) {
            entry.scope = m_nOrder == kFromProject ? HighestPermanentScope(scopes) : k;
            // The data comes from the scope being drawn, not from the entry the walk sees. With
            // mask 10, the order by scope draws the name in sections 1 and 3, each with its own
            // data, while the project order draws it once from scope 3.
            if (m_nOrder == kFromProject || (scopes & ScopeBit(k)))
                entry.data = entry.scope > 0 ? m_set.GetData(entry.name, entry.scope) : set->GetData();
        }
        entries.push_back(entry);
    }
    // Marks the last visible entry even if this section draws nothing of it.
    if (!entries.empty()) entries.back().last = true;
    return entries;
}

KxDrawSheet* KxResourceOverview::StartPage()
{
    KxRect area;
    m_pPage = m_doc.StartPage(m_strTitle, KxLayer::GetDefaultName(0), &area, m_nPages + 1);
    // Only a page that was started counts, so after a failure the next page number and the total
    // stay right.
    if (m_pPage) ++m_nPages;
    return m_pPage;
}

void KxResourceOverview::EndPage()
{
    if (!m_pPage) return;
    m_pPage->Close();
    m_doc.EndSheet();
    // Makes a second call do nothing, which Finish relies on when no page is open.
    m_pPage = nullptr;
}

void KxResourceOverview::DrawHeading(double y, const QString& text)
{
    using namespace kxresourceoverview;
    if (!m_pPage) return;
    const QString layer = KxLayer::GetDefaultName(0);
    m_pPage->AddLine(kLeft, y, kRight, y, layer, 0xFFFFFFFFu, 0);
    m_pPage->SetTextAlign(kHeadingAlign);
    m_pPage->AddText(kLeft, y + 0.2, kHeadingHeight, text);
}

KxResourceOverview::Result KxResourceOverview::Finish(double y, bool drawn)
{
    using namespace kxresourceoverview;
    Result result;
    // Drawn before EndPage, which closes the page and drops the pointer.
    if (m_pPage && y > kBottomLine)
        m_pPage->AddLine(kLeft, kBottomLine, kRight, kBottomLine, KxLayer::GetDefaultName(0), 0xFFFFFFFFu, 0);
    EndPage();
    result.pages = m_nPages;
    if (drawn && m_nPages > 0) {
        m_doc.SetSheetSelection(0, 0, 1);
        // The new pages are counted back from the end: with 7 sheets, 2 of them new, the first new
        // one has index 5. If nothing was drawn, the current sheet stays as it is.
        m_doc.SetSheetIndex(m_doc.GetSheetCount(-1) - m_nPages, 1, nullptr, 0);
        result.shown = true;
    }
    return result;
}
