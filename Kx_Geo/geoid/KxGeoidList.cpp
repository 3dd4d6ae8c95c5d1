/*
 * Writes the list of a geoid through the report writer, one template after another: heading,
 * values in the geoid's own system if that differs, values in the owner's system. Write collects
 * the rows once with RowsOf and feeds them to OwnRow and OwnerRow. For each template the order is
 * load, set values, output, and the list is shown after the last one succeeded.
 */
#include "geoid/KxGeoidList.h"

#include "api/KxDatum.h"
#include "app/KxReports.h"
#include "geoid/KxGeoid.h"
#include "geoid/KxGeoidEditSession.h"
#include "refsys/KxRefSystem.h"
#include "utilities/KxFeedback.h"

namespace kxgeoidlist
{
/// Degrees to gon as the lists of the geoid convert them.
constexpr double kGonPerDegree = 63.66197723 / 57.2957795;

double Gon(double degrees)
{
    // The factor is 10/9 but for rounding: 45 degrees give 50 gon.
    return degrees * kGonPerDegree;
}

/// The rows of the geoid: support-grid nodes of its source, or the records of its point file.
bool RowsOf(KxGeoid& geoid, std::vector<KxGeoid::SourceNode>& rows)
{
    rows.clear();
    if (geoid.GetKind() != KxGeoid::kPointFile) return geoid.GetSourceNodes(rows) != 0;
    // The file's own system comes with its points.
    geoid.UpdateDtm();
    std::vector<KxGeoidEditSession::Entry> entries;
    // The feedback is silent, so a file that cannot be read shows itself through the return value
    // alone.
    if (!KxGeoidEditSession::ReadPointFile(geoid.GetFileName(), entries, nullptr, &geoid.GetRefSystems(),
                                           KxFeedback::Silent()))
        return false;
    for (const KxGeoidEditSession::Entry& entry : entries) {
        const KxPoint plan = geoid.GeoToPlan(entry.longitude, entry.latitude);
        // A record without a valid plan position is left out and does not make the list fail.
        if (!plan.Valid()) continue;
        rows.push_back({entry.name, plan.x, plan.y, entry.longitude, entry.latitude, entry.undulation});
    }
    return true;
}

void OwnRow(KxReports& reports, const KxGeoid::SourceNode& row)
{
    reports.SetListValue(QStringLiteral("$NAME"), row.name);
    // The turn works in degrees and so comes before the conversion: 350 becomes -10 and then about
    // -11.11 gon.
    reports.SetListValue(QStringLiteral("LON"), Gon(KxDatum::ModifyWestTurn(row.longitude)));
    reports.SetListValue(QStringLiteral("LAT"), Gon(row.latitude));
    reports.SetListValue(QStringLiteral("HEIGHT"), row.undulation);
}

void OwnerRow(KxReports& reports, const KxGeoid& geoid, const KxDatum& owner, const KxGeoid::SourceNode& row)
{
    double grid[3] = {row.x, row.y, 0.0}, geo[3] = {};
    // Tested before the first value is set, so a node that cannot be converted leaves no
    // half-filled row.
    if (!owner.TerrestrialToGeo(grid, geo, 1, 0, nullptr)) return;
    reports.SetListValue(QStringLiteral("$NAME"), row.name);
    reports.SetListValue(QStringLiteral("EAST"), row.x);
    reports.SetListValue(QStringLiteral("NORTH"), row.y);
    reports.SetListValue(QStringLiteral("LON"), Gon(KxDatum::ModifyWestTurn(geo[0])));
    reports.SetListValue(QStringLiteral("LAT"), Gon(geo[1]));
    // The position passed here is the one in the geoid's own system, while LON and LAT above are
    // the owner's, computed from the plan coordinates.
    reports.SetListValue(QStringLiteral("HEIGHT"),
                         geoid.ConvertUndulation(row.longitude, row.latitude, row.undulation));
}
} // namespace kxgeoidlist

int KxGeoidList::Write(KxGeoid& geoid, KxReports* reports)
{
    KxRefSystem* system = geoid.GetRefSystem();
    const KxDatum* owner = geoid.GetOwner();
    if (!reports || !system || !owner) return 0;
    if (!reports->LoadTemplate(QStringLiteral("Geoid.List1"), 1)) return 0;
    reports->SetListValue(QStringLiteral("$GEOID"), geoid.GetInfo());
    reports->SetListValue(QStringLiteral("$REFSYS"), system->GetName());
    reports->SetListValue(QStringLiteral("$REFELL"), system->GetEllipsoidName());
    if (!reports->OutputList(1)) return 0;
    std::vector<KxGeoid::SourceNode> rows;
    // The heading has been output by now; a failure here returns 0 without showing the list.
    if (!kxgeoidlist::RowsOf(geoid, rows)) return 0;
    if (geoid.OwnSystemDiffers()) {
        if (!reports->LoadTemplate(QStringLiteral("Geoid.List2"), 1)) return 0;
        reports->SetListValue(QStringLiteral("$DATUM"), owner->GetInfo(1));
        reports->SetListValue(QStringLiteral("$ELLIPS"), owner->GetInfo(2));
        for (const KxGeoid::SourceNode& row : rows)
            kxgeoidlist::OwnRow(*reports, row);
    } else if (!reports->LoadTemplate(QStringLiteral("Geoid.List2a"), 1)) {
        return 0;
    }
    // Outputs whichever of List2 and List2a was loaded above.
    if (!reports->OutputList(1)) return 0;
    // Without rows (typed points) the table would be an empty heading, and the writer would warn about its
    // fields as never given.
    if (!rows.empty()) {
        if (!reports->LoadTemplate(QStringLiteral("Geoid.List3"), 1)) return 0;
        for (const KxGeoid::SourceNode& row : rows)
            kxgeoidlist::OwnerRow(*reports, geoid, *owner, row);
        if (!reports->OutputList(1)) return 0;
    }
    reports->ShowListReport();
    return 1;
}
