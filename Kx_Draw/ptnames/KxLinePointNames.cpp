/*
 * Turns a mask and a list of line rows into a set of new point names without changing a point.
 * Compute empties the previous outcome and passes the chosen lines to NameLine, which receives the
 * counter and the last name by reference so that both carry over from line to line. The renaming
 * and the line names grow together, entry by entry, while the start names hold one entry per row,
 * chosen or not.
 */
#include "ptnames/KxLinePointNames.h"

#include "coorbase/KxCoorLine.h"
#include "points/KxPointArray.h"
#include "polytasks/KxNameFromMask.h"

namespace kxlinepointnames
{
/// The vertices to name: all, or without the closing one of a closed line.
std::int64_t NamedVertexCount(const KxCoorLine& line)
{
    const std::int64_t count = line.GetVertexCount();
    // A closed line of 5 vertices gives 4; a closed line with a single vertex still keeps that
    // one.
    return line.IsClosed() && count > 1 ? count - 1 : count;
}

QString PresentName(KxCoorLine& line, std::int64_t vertex)
{
    const std::int64_t point = line.GetIndexOfVertex(vertex);
    if (point < 0 || !line.GetPointArray()) return QString();
    return line.GetPointArray()->GetName(point).trimmed();
}
} // namespace kxlinepointnames

void KxLinePointNames::Compute(const std::vector<Row>& rows, const QString& mask)
{
    m_renaming.Clear();
    m_lineNames.clear();
    m_startNames.clear();
    const bool perLine = mask.contains(u'*');
    std::int64_t number = 0;
    QString previous;
    for (const Row& row : rows) {
        // Only the number restarts; previous still holds the last name of the line before.
        if (perLine) number = 0;
        // Comparing the count before and after shows whether this row added names; if not, the
        // present name is kept.
        const std::int64_t first = m_renaming.GetCount();
        if (row.chosen && row.line) NameLine(*row.line, mask, number, previous);
        if (m_renaming.GetCount() > first)
            m_startNames << m_renaming.GetNames()[first];
        else
            m_startNames << (row.line && row.line->GetVertexCount() > 0 ? kxlinepointnames::PresentName(*row.line, 0)
                                                                        : QString());
    }
}

void KxLinePointNames::NameLine(KxCoorLine& line, const QString& mask, std::int64_t& number, QString& previous)
{
    const std::int64_t count = kxlinepointnames::NamedVertexCount(line);
    for (std::int64_t vertex = 0; vertex < count; ++vertex) {
        const std::int64_t point = line.GetIndexOfVertex(vertex);
        // Skipped before the counter is raised, so a vertex without a stored point leaves no gap
        // in the numbers.
        if (point < 0) continue;
        previous = NameFromMask(mask, previous, &line, ++number);
        m_renaming.Add(point, previous);
        m_lineNames << (vertex == 0 ? line.GetName(0) : QString());
    }
}
