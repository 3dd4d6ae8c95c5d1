// KxCutLinesReport: the computation list of the intersection of two lines.

#include "linecons/KxCutLinesReport.h"

#include "app/KxReports.h"
#include "linecons/KxCutBaseResults.h"
#include "linecons/KxLineDefLine.h"
#include "linecons/KxLineDefReduction.h"
#include "points/KxPointArray.h"
#include "stdfile/KxStdFile.h"
#include "utilities/KxNumbers.h"

namespace kxcutlinesreport
{
// Lengths are handed over as text, so that the same field can take an empty text when there is no
// length to show.
QString Distance(double value)
{
    return KxStdFile::FormatDist(value, 0, u'.', 0);
}

// The field is set in either case, with an empty text when the value is not to be shown or the
// position is not valid. The comparison with the whole mask asks for all of its bits, so a partly
// valid position counts as none.
void SetCoordinate(KxReports& reports, const QString& field, double value, std::uint32_t validity, bool shown)
{
    if (shown && (validity & KxPointArray::kPosition) == KxPointArray::kPosition)
        reports.SetListValue(field, value);
    else
        reports.SetListValue(field, QString());
}

/// The fields of line k (1 or 2) for the segment of the point.
void SetLine(KxReports& reports, int k, const KxCutBaseResults::Segment& s, double typed, double typedCoor)
{
    // The line number becomes part of the field name, so k = 2 fills LENGTH2 and LENGTH2COOR.
    // Without a point E, its coordinates and both lengths stay empty, while the bearing and the
    // parallels are still written.
    const QString n = QString::number(k);
    reports.SetListValue(QStringLiteral("$NAMEA") + n, s.nameA);
    reports.SetListValue(QStringLiteral("$NAMEE") + n, s.nameE);
    SetCoordinate(reports, QStringLiteral("EASTA") + n, s.pointA.x, s.validityA, true);
    SetCoordinate(reports, QStringLiteral("NORTHA") + n, s.pointA.y, s.validityA, true);
    SetCoordinate(reports, QStringLiteral("EASTE") + n, s.pointE.x, s.validityE, s.hasE);
    SetCoordinate(reports, QStringLiteral("NORTHE") + n, s.pointE.y, s.validityE, s.hasE);
    reports.SetListValue(QStringLiteral("LENGTH") + n, s.hasE ? Distance(s.length) : QString());
    reports.SetListValue(QStringLiteral("LENGTH") + n + QStringLiteral("COOR"),
                         s.hasE ? Distance(s.lengthCoor) : QString());
    reports.SetListValue(QStringLiteral("AZIMUTH") + n, s.bearing);
    reports.SetListValue(QStringLiteral("DIST") + n, typed);
    reports.SetListValue(QStringLiteral("DIST") + n + QStringLiteral("EDIT"), typed);
    reports.SetListValue(QStringLiteral("DIST") + n + QStringLiteral("COOR"), typedCoor);
}

// With fromA the distance from A is written, otherwise the rest up to E: a length of 50 with 20
// along gives 20 and 30. The values are signed, so a point before A has a negative distance from
// A, and one beyond E a negative rest. Without E both kinds stay empty.
void SetAlong(KxReports& reports, const QString& prefix, const KxCutBaseResults::Segment (&s)[2], bool fromA)
{
    for (int k = 0; k < 2; ++k) {
        const QString n = QString::number(k + 1);
        const double reduced = fromA ? s[k].along : s[k].length - s[k].along;
        const double coor = fromA ? s[k].alongCoor : s[k].lengthCoor - s[k].alongCoor;
        reports.SetListValue(prefix + n, s[k].hasE ? Distance(reduced) : QString());
        reports.SetListValue(prefix + n + QStringLiteral("COOR"), s[k].hasE ? Distance(coor) : QString());
    }
}
} // namespace kxcutlinesreport

int KxCutLinesReport::Write(KxReports& reports, const KxProject& project, const Input& input,
                            const std::vector<Row>& rows)
{
    using namespace kxcutlinesreport;
    // Checked before the reports are touched, so a missing line or reduction leaves the temporary
    // lists as they are. A missing template is noticed only after they have been closed.
    if (!input.lines[0] || !input.lines[1] || !input.reduction) return 0;
    reports.CloseAllTmpLists(0);
    reports.OpenTmpList(1, 0);
    if (reports.LoadTemplate(QStringLiteral("Geo.IntersectLines"), 1) != 1) return 0;
    reports.SetListValue(QStringLiteral("$HINFO"), input.heightInfo);
    reports.SetListValue(QStringLiteral("$REDUCE"),
                         input.reduce ? QStringLiteral("Korrektion (aus Koordinaten -> in den Beobachtungshorizont)")
                                      : QStringLiteral("Keine Korrektion (alle Strecken direkt aus Koordinaten)"));
    // The plane values depend on the line and its typed distance but not on the point, so they are
    // computed once for all rows.
    double typedCoor[2];
    for (int k = 0; k < 2; ++k)
        typedCoor[k] =
            input.reduce ? input.reduction->ReduceAcross(*input.lines[k], input.typed[k], 1) : input.typed[k];
    for (const Row& row : rows) {
        KxCutBaseResults::Segment s[2];
        // Both segments are collected before any field of the row is set; a point that fails on
        // either line can therefore be skipped without leaving a half-filled row.
        bool referred = true;
        for (int k = 0; k < 2 && referred; ++k) {
            const std::optional<KxCutBaseResults::Segment> found =
                KxCutBaseResults::SegmentData(project, *input.lines[k], row.x, row.y, input.reduce, *input.reduction);
            referred = found.has_value();
            if (found) s[k] = *found;
        }
        if (!referred) continue;
        SetLine(reports, 1, s[0], input.typed[0], typedCoor[0]);
        SetLine(reports, 2, s[1], input.typed[1], typedCoor[1]);
        // The plain difference of two bearings can be a full circle off: 10 - 390 gives -380,
        // which is the same angle as 20. It is therefore adapted around 0 with the period of 400
        // gon before it is written.
        double angle = s[1].bearing - s[0].bearing;
        AdaptCyclically(0.0, &angle, 400.0, 1e20);
        reports.SetListValue(QStringLiteral("ANGLE"), angle);
        SetAlong(reports, QStringLiteral("LENA"), s, true);
        SetAlong(reports, QStringLiteral("LENE"), s, false);
        reports.SetListValue(QStringLiteral("$NAME"), row.name);
        reports.SetListValue(QStringLiteral("EAST"), row.x);
        reports.SetListValue(QStringLiteral("NORTH"), row.y);
        // The row may come without an object type; code, description and layer are then written as
        // empty texts.
        const KxObjectType* type = row.info.pObjType;
        reports.SetListValue(QStringLiteral("$INFO"), type ? type->GetCode() : QString());
        reports.SetListValue(QStringLiteral("$TEXT"), type ? type->GetDescription() : QString());
        reports.SetListValue(QStringLiteral("$LAYER"), type ? type->GetLayerName() : QString());
        reports.SetListValue(QStringLiteral("HEIGHT"), KxCutBaseResults::ReportHeight(row.heightCell));
    }
    // The list is output once, after the loop. This also happens when no row was written, and the
    // result is still 1.
    reports.OutputList(1);
    return 1;
}
