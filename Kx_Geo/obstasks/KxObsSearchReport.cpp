/*
 * Turns the matches of a point search into list fields, with search.kind choosing the template,
 * the head fields and the layout of a row. Write drives the others: it loads the template and
 * stops if that fails, sets the head, adds the rows in the order of the matches and outputs the
 * list once. The caller's place function turns point indices into names and coordinates, so no
 * point store is read here. The three switches over the kind belong together: a new kind needs a
 * case in TemplateName, WriteHead and WriteRow.
 */
#include "obstasks/KxObsSearchReport.h"

#include "app/KxReports.h"
#include "obsmodel/KxObsStation.h"
#include "points/KxPointArray.h"

#include <cmath>

namespace
{
// The suffix tells the two ends of a pair apart: "1" and "2" give $NAME1 and $NAME2, an empty one
// gives plain $NAME. Without height the HEIGHT field is not set at all, as in the rows of the
// horizontal distance and direction searches.
void SetSearchPlace(KxReports& reports, const KxObsSearchReport::Place& p, const QString& suffix, bool height)
{
    reports.SetListValue(QStringLiteral("$NAME") + suffix, p.name);
    reports.SetListValue(QStringLiteral("EAST") + suffix, KxPointArray::FormatX(p.at.x, p.validity, 0, u'.', 0));
    reports.SetListValue(QStringLiteral("NORTH") + suffix, KxPointArray::FormatY(p.at.y, p.validity, 0, u'.', 0));
    if (height)
        reports.SetListValue(QStringLiteral("HEIGHT") + suffix, KxPointArray::FormatZ(p.at.z, p.validity, 0, u'.', 0));
}

// Plan bearing from a to b in project coordinates; the order matters, since swapping the places
// turns the result by 200 gon.
double SearchBearing(const KxObsSearchReport::Place& a, const KxObsSearchReport::Place& b)
{
    return KxObsStation::BearingGon(KxPoint(a.at.x, a.at.y), KxPoint(b.at.x, b.at.y));
}
} // namespace

QString KxObsSearchReport::TemplateName(Kind kind)
{
    switch (kind) {
    case kDistance:
        return QStringLiteral("Geo.SeekDistance");
    case kSlopeDistance:
        return QStringLiteral("Geo.SeekSlopeDist");
    case kHeight:
        return QStringLiteral("Geo.SeekHeightDiff");
    case kVector:
        return QStringLiteral("Geo.SeekGpsBaseline");
    case kDirection:
        return QStringLiteral("Geo.SeekAzimuth");
    }
    // Reached only by a value outside the enumeration; Write then passes an empty name to
    // LoadTemplate.
    return QString();
}

void KxObsSearchReport::WriteHead(KxReports& reports, const Search& search)
{
    switch (search.kind) {
    case kDistance:
    case kSlopeDistance:
        reports.SetListValue(QStringLiteral("DISTANCE"), search.value);
        reports.SetListValue(QStringLiteral("MAXDIFF"), search.tolerance);
        return;
    case kHeight:
        reports.SetListValue(QStringLiteral("HEIGHT"), search.value);
        // The height search uses the tolerance as |T|, so the head shows it without its sign;
        // -0.02 is listed as 0.02.
        reports.SetListValue(QStringLiteral("MAXDIFF"), std::abs(search.tolerance));
        return;
    case kVector: {
        const char* deltas[] = {"SEEKDX", "SEEKDY", "SEEKDZ"};
        const char* maxima[] = {"MAXDX", "MAXDY", "MAXDZ"};
        double sum = 0;
        for (int k = 0; k < 3; ++k) {
            // SeekVector compares with the absolute tolerance too, so the listed maxima are the
            // limits that applied.
            const double t = std::abs(search.tolerances[k]);
            reports.SetListValue(QString::fromLatin1(deltas[k]), search.delta[k]);
            reports.SetListValue(QString::fromLatin1(maxima[k]), t);
            sum += t * t;
        }
        // MAXDIFF is the longest difference vector the three component limits allow together:
        // tolerances of 0.03, 0.04 and 0 give 0.05. It is the counterpart of the DIFF length in
        // the rows.
        reports.SetListValue(QStringLiteral("MAXDIFF"), std::sqrt(sum));
        return;
    }
    case kDirection:
        reports.SetListValue(QStringLiteral("$STATION"), search.station);
        reports.SetListValue(QStringLiteral("AZIMUTH"), search.value);
        reports.SetListValue(QStringLiteral("MAXORD"), search.tolerance);
        return;
    }
}

void KxObsSearchReport::WriteRow(KxReports& reports, const Search& search, const KxObsPointSearch::Match& match,
                                 const Place& a, const Place& b)
{
    switch (search.kind) {
    case kDistance:
    case kSlopeDistance: {
        // Heights and the gradient are listed for the slope distance only; the horizontal search
        // also accepts points without a valid height.
        const bool spatial = search.kind == kSlopeDistance;
        SetSearchPlace(reports, a, QStringLiteral("1"), spatial);
        SetSearchPlace(reports, b, QStringLiteral("2"), spatial);
        reports.SetListValue(QStringLiteral("AZIM"), SearchBearing(a, b));
        reports.SetListValue(QStringLiteral("DIST"), match.value);
        reports.SetListValue(QStringLiteral("DIFF"), match.deviation);
        if (spatial) {
            const double plan = std::hypot(b.at.x - a.at.x, b.at.y - a.at.y);
            // The gradient is in percent and positive when the second point is higher: a rise of 2
            // m over 50 m in plan gives 4. Points exactly above each other have no plan distance
            // and get 0 instead of a division by zero.
            reports.SetListValue(QStringLiteral("GRADIENT"), plan > 0 ? (b.at.z - a.at.z) / plan * 100 : 0.0);
        }
        return;
    }
    case kHeight:
        // The height search needs no valid position, so the row names the points and their heights
        // but gives no plan coordinates.
        reports.SetListValue(QStringLiteral("$NAME1"), a.name);
        reports.SetListValue(QStringLiteral("HEIGHT1"), KxPointArray::FormatZ(a.at.z, a.validity, 0, u'.', 0));
        reports.SetListValue(QStringLiteral("$NAME2"), b.name);
        reports.SetListValue(QStringLiteral("HEIGHT2"), KxPointArray::FormatZ(b.at.z, b.validity, 0, u'.', 0));
        reports.SetListValue(QStringLiteral("RISE"), match.value);
        reports.SetListValue(QStringLiteral("DIFF"), match.deviation);
        return;
    case kVector: {
        const Place* places[] = {&a, &b};
        // Each end is listed twice, in project coordinates and in the geocentric ones that the
        // search compared.
        for (int p = 0; p < 2; ++p) {
            const QString n = QString::number(p + 1);
            const Place& at = *places[p];
            reports.SetListValue(QStringLiteral("$NAME") + n, at.name);
            reports.SetListValue(QStringLiteral("EAST") + n, at.at.x);
            reports.SetListValue(QStringLiteral("NORTH") + n, at.at.y);
            reports.SetListValue(QStringLiteral("HEIGHT") + n, at.at.z);
            reports.SetListValue(QStringLiteral("XWGS") + n, at.geocentric.x);
            reports.SetListValue(QStringLiteral("YWGS") + n, at.geocentric.y);
            reports.SetListValue(QStringLiteral("ZWGS") + n, at.geocentric.z);
        }
        // The found vector is rebuilt from the geocentric coordinates, since the match keeps only
        // the length of the difference, not its components.
        const double d[3] = {b.geocentric.x - a.geocentric.x, b.geocentric.y - a.geocentric.y,
                             b.geocentric.z - a.geocentric.z};
        const char* axes[] = {"X", "Y", "Z"};
        for (int k = 0; k < 3; ++k) {
            reports.SetListValue(QStringLiteral("DELTA") + QString::fromLatin1(axes[k]), d[k]);
            // Searched minus found, as in the other kinds: 10.00 searched and 9.98 found give
            // 0.02.
            reports.SetListValue(QStringLiteral("DIFF") + QString::fromLatin1(axes[k]), search.delta[k] - d[k]);
        }
        reports.SetListValue(QStringLiteral("DIFF"), match.deviation);
        return;
    }
    case kDirection:
        // Here a is the station, already named in the head, and b the point found, so the row has
        // one place and its fields carry no number.
        SetSearchPlace(reports, b, QString(), false);
        reports.SetListValue(QStringLiteral("DIST"), match.value);
        reports.SetListValue(QStringLiteral("ORD"), match.deviation);
        reports.SetListValue(QStringLiteral("AZIM"), SearchBearing(a, b));
        // The given direction minus AZIM: a sight of 100 gon and a point at 99.5 gon give 0.5.
        reports.SetListValue(QStringLiteral("DIFF"), match.angle);
        return;
    }
}

bool KxObsSearchReport::Write(KxReports& reports, const Search& search, const QList<KxObsPointSearch::Match>& matches,
                              const std::function<Place(std::int64_t)>& place)
{
    if (!reports.LoadTemplate(TemplateName(search.kind), 1)) return false;
    WriteHead(reports, search);
    // A match of the direction search holds the point found only; the sight starts at the station.
    const bool direction = search.kind == kDirection;
    // Match.second is -1 in the direction search, so it must not reach the place function there.
    for (const KxObsPointSearch::Match& match : matches)
        WriteRow(reports, search, match, place(direction ? search.stationIndex : match.first),
                 place(direction ? match.first : match.second));
    reports.OutputList(matches.isEmpty() ? 0 : 1);
    return true;
}
