// KxMiddleLineReport: the list of a middle line.

#include "linecons/KxMiddleLineReport.h"

#include "app/KxReports.h"
#include "utilities/KxNumbers.h"

#include <cmath>

namespace kxmiddlelinereport
{
// Fills the loaded list template pair by pair. Write sets the heading values first, then passes
// the two measured vertices and the middle vertex of each pair through SetVertex, which tells them
// apart only by the suffix of the field name. The list is put out and shown once, after the last
// pair.
QString Number(double value)
{
    return FormatDouble(value, 8);
}

/// The fields of one vertex; suffix "1", "2" or "MID".
void SetVertex(KxReports& reports, const QString& suffix, const QString& name, const KxMiddleLine::Vertex& v,
               const KxMiddleLine::Vertex* next)
{
    reports.SetListValue(QStringLiteral("$NAME") + suffix, name);
    reports.SetListValue(QStringLiteral("EAST") + suffix, Number(v.x));
    reports.SetListValue(QStringLiteral("NORTH") + suffix, Number(v.y));
    // A vertex without a height leaves an empty text, so that it cannot be read as a height of 0.
    reports.SetListValue(QStringLiteral("HEIGHT") + suffix, v.HasHeight() ? Number(v.z) : QString());
    // The arc needs the following vertex of the same line; without one the default arc stands in
    // and the radius stays empty.
    const KxMiddleLine::Arc arc = next ? KxMiddleLine::ArcOf(v, *next) : KxMiddleLine::Arc();
    reports.SetListValue(QStringLiteral("RADIUS") + suffix, arc.radius != 0.0 ? Number(arc.radius) : QString());
}
} // namespace kxmiddlelinereport

int KxMiddleLineReport::Write(KxReports& reports, const Input& input, const std::vector<KxMiddleLine::Pair>& pairs)
{
    using namespace kxmiddlelinereport;
    if (reports.LoadTemplate(QStringLiteral("CoorLine.MidLine"), 1) != 1) return 0;
    reports.SetListValue(QStringLiteral("$HEIGHTS"), input.heightText);
    reports.SetListValue(QStringLiteral("$LNAME1"), input.line1);
    reports.SetListValue(QStringLiteral("$LNAME2"), input.line2);
    reports.SetListValue(QStringLiteral("$MIDNAME"), input.middle);
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        const KxMiddleLine::Pair& p = pairs[i];
        const KxMiddleLine::Pair* next = i + 1 < pairs.size() ? &pairs[i + 1] : nullptr;
        SetVertex(reports, QStringLiteral("1"), p.first.name, p.first, next ? &next->first : nullptr);
        SetVertex(reports, QStringLiteral("2"), p.second.name, p.second, next ? &next->second : nullptr);
        // Fewer names than pairs are allowed: the pairs beyond the end of the names get an empty
        // name.
        SetVertex(reports, QStringLiteral("MID"),
                  i < std::size_t(input.names.size()) ? input.names[qsizetype(i)] : QString(), p.middle,
                  next ? &next->middle : nullptr);
        // Heights stay out: differences of 3 m east and 4 m north give 5 m, whatever the heights
        // are.
        reports.SetListValue(QStringLiteral("DIST12"),
                             Number(std::hypot(p.second.x - p.first.x, p.second.y - p.first.y)));
    }
    reports.OutputList(1);
    reports.ShowListReport();
    return 1;
}
