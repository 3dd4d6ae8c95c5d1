// KxFigureSelection: listing, count text and vertices of the selected figures of a dimensioning task.

#include "measure/KxFigureSelection.h"

#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "platform/KxStringTable.h"
#include "sheet/KxDrawSheet.h"

#include <QStringList>

// Areas count whatever their number of vertices; the minimum applies to polylines alone.
bool KxFigureSelection::Counts(const tagDRAWDESC* e) const
{
    return (e->nType == kDrawPolyline && KxDrawDesc::VertexCount(e) >= m_nLeastVertices) || e->nType == kDrawArea;
}

// Rebuilds both lists from the current selection, holding the sheet's element pointers without
// copies. The return value is the first selected element even when it does not count as a figure,
// and null without a sheet or a selection.
tagDRAWDESC* KxFigureSelection::List(KxDrawSheet* sheet)
{
    m_lines.clear();
    m_areas.clear();
    if (!sheet) return nullptr;
    tagDRAWDESC* first = nullptr;
    for (std::int64_t i = 0; i < sheet->GetSelectedCount(nullptr, 0, 0); ++i) {
        tagDRAWDESC* e = sheet->GetSelectedElement(i);
        if (i == 0) first = e;
        if (!Counts(e)) continue;
        (e->nType == kDrawArea ? m_areas : m_lines).push_back(e);
    }
    return first;
}

// `mark` is written just before 1 is returned; with 0 it keeps the caller's value. The search ends
// at the first figure that counts.
int KxFigureSelection::CanProcess(KxDrawSheet* sheet, std::int64_t leastVertices, int* mark)
{
    if (!sheet) return 0;
    const KxFigureSelection rule(leastVertices);
    for (std::int64_t i = 0; i < sheet->GetSelectedCount(nullptr, 0, 0); ++i) {
        if (!rule.Counts(sheet->GetSelectedElement(i))) continue;
        *mark = sheet->CanReduce() == 2 ? 1 : 0;
        return 1;
    }
    return 0;
}

// Polylines come before areas, whatever the order of selection.
std::vector<tagDRAWDESC*> KxFigureSelection::Figures() const
{
    std::vector<tagDRAWDESC*> figures(m_lines.begin(), m_lines.end());
    figures.insert(figures.end(), m_areas.begin(), m_areas.end());
    return figures;
}

// A kind without figures adds no part, so the text is empty when both lists are.
QString KxFigureSelection::Text() const
{
    QStringList parts;
    if (!m_lines.empty())
        parts << kxw::LoadString(kLinesText).replace(QStringLiteral("%Id"), QString::number(m_lines.size()));
    if (!m_areas.empty())
        parts << kxw::LoadString(kAreasText).replace(QStringLiteral("%Id"), QString::number(m_areas.size()));
    return parts.join(QStringLiteral(", "));
}

bool KxFigureSelection::VerticesOf(const tagDRAWDESC* figure, bool reverse, std::vector<tagPOLYVERTEX>& vertices)
{
    if (!reverse) {
        KxDrawBase::GetVerticesOfPolyline(figure, vertices, 1);
        return true;
    }
    // The reversed element is a temporary that is freed below; `vertices` holds values, so they
    // outlast it. When reversing fails, `vertices` is left untouched.
    tagDRAWDESC* reversed = KxDrawSheet::ReverseLine(figure);
    if (!reversed) return false;
    KxDrawBase::GetVerticesOfPolyline(reversed, vertices, 1);
    KxDrawBase::FreeElement(reversed);
    return true;
}
