/*
 * Compares same-named points of two projects and decides which coordinates of the first are
 * replaced by those of the second. The constructor pairs the points and builds separate plan and
 * height rows; Preselect or ApplyLimit, or the caller through Rows, then sets the ticks.
 * Replacements and WriteReport walk the pairs and read those ticks. A row refers to its pair by
 * number, and that number indexes both index arrays, so the arrays must stay parallel.
 */
#include "ctrltrans/KxCtrlImport.h"

#include "app/KxReports.h"
#include "stdfile/KxStdFile.h"
#include "utilities/KxNumbers.h"

#include <algorithm>
#include <cmath>

namespace kxctrlimport
{
/// The deviation as the list shows it (distance or height-difference decimals, one fewer).
QString Shown(bool height, double deviation)
{
    return height ? KxStdFile::FormatDeltaH(deviation, 1, u'.', 0) : KxStdFile::FormatDist(deviation, 1, u'.', 0);
}

QString Arrow(bool ticked)
{
    return ticked ? QStringLiteral("<===") : QString();
}
} // namespace kxctrlimport

KxCtrlImport::KxCtrlImport(KxPointArray* document, KxPointArray* second) : m_document(document), m_second(second)
{
    // With a null array the index lists and rows stay empty, so the loops over them do nothing and
    // the pointers are not used later.
    if (!document || !second)
        return;
    document->FindControlPoints(second, &m_documentIndices, &m_secondIndices, 7);
    for (std::int64_t i = 0; i < m_documentIndices.GetSize(); ++i) {
        double x = 0, y = 0, z = 0, sx = 0, sy = 0, sz = 0;
        const std::uint32_t v = document->GetPoint(m_documentIndices.GetAt(i), &x, &y, &z);
        const std::uint32_t sv = second->GetPoint(m_secondIndices.GetAt(i), &sx, &sy, &sz);
        const bool position = (v & KxPointArray::kPosition) == KxPointArray::kPosition;
        // The second point decides whether a row exists and the project point whether it has a
        // deviation. Position (10, 20) against (13, 24) gives 5; without a project position the
        // row remains, with 0 and no deviation.
        if ((sv & KxPointArray::kPosition) == KxPointArray::kPosition)
            m_planRows.push_back({i, position, position ? std::hypot(sx - x, sy - y) : 0.0, false});
        // The height deviation keeps its sign: 101.2 in the second project against 101.5 in the
        // first gives -0.3.
        if (sv & KxPointArray::kHeight)
            m_heightRows.push_back({i, (v & KxPointArray::kHeight) != 0, (v & KxPointArray::kHeight) ? sz - z : 0.0,
                                    false});
    }
}

QString KxCtrlImport::LimitText(bool height) const
{
    // A page without deviations yields the text for 0.
    double largest = 0;
    for (const KxCtrlImportRow& row : height ? m_heightRows : m_planRows)
        if (row.hasDeviation)
            largest = std::max(largest, std::fabs(row.deviation));
    return kxctrlimport::Shown(height, largest);
}

void KxCtrlImport::Preselect(const std::vector<std::int64_t>& block)
{
    if (block.size() < 2)
        return;
    // The block holds two counts, then the plan indices, then the height indices: 2, 1, 5, 9, 5
    // means plan points 5 and 9 and height point 5. A block too short for its counts, or with a
    // negative count, changes no tick.
    const std::int64_t plan = block[0], height = block[1];
    if (plan < 0 || height < 0 || static_cast<std::int64_t>(block.size()) < 2 + plan + height)
        return;
    const auto part = [&](bool heightPart, std::int64_t secondIndex) {
        const auto begin = block.begin() + 2 + (heightPart ? plan : 0);
        // Searching stops at the end of the part, so an index listed for height alone does not
        // tick the plan row.
        return std::find(begin, begin + (heightPart ? height : plan), secondIndex) != begin + (heightPart ? height : plan);
    };
    for (const bool heightPage : {false, true})
        for (KxCtrlImportRow& row : Rows(heightPage))
            row.ticked = part(heightPage, m_secondIndices.GetAt(row.pair));
}

// If 0.0352 is shown as 0.035, a limit of 0.035 ticks the row, which a comparison with the
// unrounded value would refuse. Earlier ticks on the page are overwritten.
void KxCtrlImport::ApplyLimit(bool height, double limit)
{
    // compared as shown: the first limit, the largest deviation in its text, must tick that row too
    for (KxCtrlImportRow& row : Rows(height))
        row.ticked = row.hasDeviation && limit >= kxctrlimport::Shown(height, std::fabs(row.deviation)).toDouble();
}

// Returns a row number, not a pair number; the two differ once a pair has no row on the page.
std::int64_t KxCtrlImport::RowOf(bool height, std::int64_t documentIndex) const
{
    const std::vector<KxCtrlImportRow>& rows = height ? m_heightRows : m_planRows;
    for (std::size_t r = 0; r < rows.size(); ++r)
        if (m_documentIndices.GetAt(rows[r].pair) == documentIndex)
            return static_cast<std::int64_t>(r);
    return -1;
}

// Searches by pair number, since a pair may lack a row on this page; it then counts as unticked.
bool KxCtrlImport::Ticked(bool height, std::int64_t pair) const
{
    const std::vector<KxCtrlImportRow>& rows = height ? m_heightRows : m_planRows;
    return std::any_of(rows.begin(), rows.end(), [pair](const KxCtrlImportRow& r) { return r.pair == pair && r.ticked; });
}

std::vector<KxCtrlReplacement> KxCtrlImport::Replacements() const
{
    std::vector<KxCtrlReplacement> replacements;
    for (std::int64_t i = 0; i < m_documentIndices.GetSize(); ++i) {
        const bool plan = Ticked(false, i), height = Ticked(true, i);
        if (!plan && !height)
            continue;
        tagPTITEM old, other;
        m_document->GetPoint(m_documentIndices.GetAt(i), &old);
        m_second->GetPoint(m_secondIndices.GetAt(i), &other);
        // Starting from the old record keeps its other fields and the component that is not
        // ticked.
        KxCtrlReplacement next{m_documentIndices.GetAt(i), old};
        if (plan) {
            // Setting the flag gives a project point a position it lacked before; the height
            // branch does the same for heights.
            next.record.validity |= KxPointArray::kPosition;
            next.record.x = other.x, next.record.y = other.y;
        }
        if (height) {
            next.record.validity |= KxPointArray::kHeight;
            next.record.z = other.z;
        }
        if (!KxPointArray::IsEqual(&old, &next.record, 1, 0))
            replacements.push_back(next);
    }
    return replacements;
}

void KxCtrlImport::WriteReport(KxReports& reports, bool preselected, const QString& documentName,
                               const QString& secondName) const
{
    using namespace kxctrlimport;
    if (preselected) {
        if (reports.LoadTemplate(QStringLiteral("Trans.ReplacePoints2"), 0))
            reports.OutputList(1);
    } else if (reports.LoadTemplate(QStringLiteral("Trans.ReplacePoints3"), 1)) {
        reports.SetListValue(QStringLiteral("$BASE1"), documentName);
        reports.SetListValue(QStringLiteral("$BASE2"), secondName);
        reports.OutputList(1);
    }
    const auto anyTicked = [](const std::vector<KxCtrlImportRow>& rows) {
        return std::any_of(rows.begin(), rows.end(), [](const KxCtrlImportRow& r) { return r.ticked; });
    };
    // With nothing ticked the report ends after its first part.
    if ((!anyTicked(m_planRows) && !anyTicked(m_heightRows)) ||
        !reports.LoadTemplate(QStringLiteral("Trans.ReplacePoints4"), 0))
        return;
    for (std::int64_t i = 0; i < m_documentIndices.GetSize(); ++i) {
        const bool plan = Ticked(false, i), height = Ticked(true, i);
        if (!plan && !height)
            continue;
        double x = 0, y = 0, z = 0, sx = 0, sy = 0, sz = 0;
        const std::uint32_t v = m_document->GetPoint(m_documentIndices.GetAt(i), &x, &y, &z);
        m_second->GetPoint(m_secondIndices.GetAt(i), &sx, &sy, &sz);
        const QString east = KxPointArray::FormatX(x, v, 0, u'.', 0), north = KxPointArray::FormatY(y, v, 0, u'.', 0);
        const QString up = KxPointArray::FormatZ(z, v, 0, u'.', 0);
        const bool position = (v & KxPointArray::kPosition) == KxPointArray::kPosition;
        const bool hasHeight = (v & KxPointArray::kHeight) != 0;
        reports.SetListValue(QStringLiteral("$NAME"), m_document->GetName(m_documentIndices.GetAt(i)));
        reports.SetListValue(QStringLiteral("EAST1"), east);
        reports.SetListValue(QStringLiteral("NORTH1"), north);
        reports.SetListValue(QStringLiteral("HEIGHT1"), up);
        // An unticked component repeats the project's own text, so the second set of columns shows
        // the coordinates that result from the import.
        reports.SetListValue(QStringLiteral("EAST2"), plan ? FormatDouble(sx, 8) : east);
        reports.SetListValue(QStringLiteral("NORTH2"), plan ? FormatDouble(sy, 8) : north);
        reports.SetListValue(QStringLiteral("HEIGHT2"), height ? FormatDouble(sz, 8) : up);
        reports.SetListValue(QStringLiteral("$HORIZ"), Arrow(plan));
        reports.SetListValue(QStringLiteral("$VERT"), Arrow(height));
        // A difference needs both the tick and a component in the project point; otherwise the
        // column is blank, because x, y or z would not be a real coordinate.
        reports.SetListValue(QStringLiteral("DEAST"), plan && position ? FormatDouble(sx - x, 8) : QString());
        reports.SetListValue(QStringLiteral("DNORTH"), plan && position ? FormatDouble(sy - y, 8) : QString());
        reports.SetListValue(QStringLiteral("DHEIGHT"), height && hasHeight ? FormatDouble(sz - z, 8) : QString());
    }
    reports.OutputList(1);
}
