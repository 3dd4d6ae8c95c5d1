// KxLineLengthList: the lengths of chosen polylines with their totals.

#include "linecons/KxLineLengthList.h"

#include "api/KxProject.h"
#include "app/KxReports.h"

namespace kxlinelengthlist
{
QString Decimals(double value)
{
    // Fixed notation with a decimal point whatever the locale: 12.5 becomes "12.50000000".
    return QString::number(value, 'f', 8);
}

/// The name of the point of the line's vertex in its 16-character field (blank without one).
QString VertexName(const KxProject& project, std::int64_t line, std::int64_t vertex)
{
    const std::int64_t point = vertex >= 0 ? project.GetLineVertex(line, vertex) : -1;
    const QString name = point >= 0 ? project.GetPointName(point, 0).trimmed() : QString();
    // Blanks go in front, so "P12" gets 13 of them; a name longer than 16 characters is kept
    // whole, since rightJustified does not cut unless told to.
    return name.rightJustified(16, u' ');
}
} // namespace kxlinelengthlist

int KxLineLengthList::Write(KxProject& project, const std::vector<Row>& rows, bool reduce, KxReports& reports)
{
    using namespace kxlinelengthlist;
    // The second argument is 1 until a template has been loaded once by this object, then 0. The
    // flag is set only after a successful load, so a failed first call leaves the next one to open
    // the section.
    if (reports.LoadTemplate(QStringLiteral("Geo.CalcLenOfLines"), m_opened ? 0 : 1) != 1) return 0;
    m_opened = true;
    reports.SetListValue(QStringLiteral("$REDUCE"),
                         reduce ? QStringLiteral("Korrektion (aus Koordinaten -> in den Beobachtungshorizont)")
                                : QStringLiteral("Keine Reduktion (alle Strecken direkt aus Koordinaten)"));
    // Totals in the order plane reduced, plane from coordinates, space reduced, space from
    // coordinates.
    double sums[4] = {};
    for (const Row& row : rows) {
        const std::int64_t count = project.GetLineVertexCount(row.line);
        // A line without vertices passes -1 here and count - 1 = -1 below, so both name fields
        // stay blank.
        reports.SetListValue(QStringLiteral("$NAME1"), VertexName(project, row.line, count > 0 ? 0 : -1));
        reports.SetListValue(QStringLiteral("$NAME2"), VertexName(project, row.line, count - 1));
        reports.SetListValue(QStringLiteral("$INFO"), project.GetLineCode(row.line));
        reports.SetListValue(QStringLiteral("$NAME"), project.GetLineName(row.line).trimmed());
        reports.SetListValue(QStringLiteral("$TITLE"), row.title);
        double reduced[2] = {}, plain[2] = {};
        int is3D = 0, plain3D = 0;
        // Each line is calculated twice, with the requested reduction and without it. When reduce
        // is false both calls take the same arguments, so the paired columns show the same
        // lengths.
        const int done = project.CalculateLineLength(row.line, reduced, &is3D, reduce ? 1 : 0, 0, 0, 0.0);
        project.CalculateLineLength(row.line, plain, &plain3D, 0, 0, 0, 0.0);
        reports.SetListValue(QStringLiteral("HZDIST"), done ? Decimals(reduced[0]) : QString());
        reports.SetListValue(QStringLiteral("HZDISTCOOR"), done ? Decimals(plain[0]) : QString());
        const bool space = done && is3D;
        reports.SetListValue(QStringLiteral("SDIST"), space ? Decimals(reduced[1]) : QString());
        reports.SetListValue(QStringLiteral("SDISTCOOR"), space ? Decimals(plain[1]) : QString());
        // A line that could not be calculated has its names and empty lengths set but adds nothing
        // to the totals.
        if (!done) continue;
        sums[0] += reduced[0];
        sums[1] += plain[0];
        // Lines without a space length still count in the plane totals. With one line of 100 plane
        // and 101 space and another of 50 plane only, HZLEN is 150 and SLEN 101.
        if (!space) continue;
        sums[2] += reduced[1];
        sums[3] += plain[1];
    }
    reports.SetListValue(QStringLiteral("HZLEN"), sums[0]);
    reports.SetListValue(QStringLiteral("HZLENCOOR"), sums[1]);
    reports.SetListValue(QStringLiteral("SLEN"), sums[2]);
    reports.SetListValue(QStringLiteral("SLENCOOR"), sums[3]);
    reports.OutputList(1);
    return 1;
}
