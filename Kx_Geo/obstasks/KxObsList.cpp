/*
 * Writes the observations of the selected stations as report blocks, one per station with at least
 * one listed target. List picks the stations and targets in order, and the helpers turn each
 * target into one row of list values, leaving cells empty where the target has no such
 * observation. The coordinated-first options work by repeating a loop with a filter instead of
 * sorting, so the order within each group stays as it was. A block's template is loaded at its
 * first row and printed after its last, so the row values must be set between these two steps.
 */
#include "obstasks/KxObsList.h"

#include "app/KxReports.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "obs/KxObsData.h"
#include "obs/KxObsPoints.h"
#include "obsmodel/KxObsStation.h"
#include "points/KxPointArray.h"
#include "stdfile/KxStdFile.h"
#include "utilities/KxNumbers.h"

namespace
{
// Coordinates at or above this limit count as missing; the 1e100 used below for an unknown point
// lies above it.
constexpr double kObsListUnset = 1e99;

/// The three coordinate texts of the project point of the name; empty when the name is no project point.
void SetObsListCoordinates(KxReports& reports, const KxObsPoints& points, const QString& name, const QString& east,
                           const QString& north, const QString& height)
{
    const std::int64_t index = points.FindPoint(name);
    const KxPoint3D p = index >= 0 ? points.Position(index) : KxPoint3D(1e100, 1e100, 1e100);
    // The validity bits are worked out from the values themselves. Position needs both x and y, so
    // x = 500 with y = 1e100 gives no position bit, while z is judged alone.
    const std::uint32_t validity = (p.x < kObsListUnset && p.y < kObsListUnset ? KxPointArray::kPosition : 0u) |
                                   (p.z < kObsListUnset ? KxPointArray::kHeight : 0u);
    const bool known = index >= 0;
    reports.SetListValue(east, known ? KxPointArray::FormatX(p.x, validity, 0, u'.', 0) : QString());
    reports.SetListValue(north, known ? KxPointArray::FormatY(p.y, validity, 0, u'.', 0) : QString());
    reports.SetListValue(height, known ? KxPointArray::FormatZ(p.z, validity, 0, u'.', 0) : QString());
}

/// A value and its standard deviation (one decimal more) when the target has the flag, else both empty.
void SetObsListPair(KxReports& reports, const KxObsTarget& t, std::uint32_t flag, const char* value, const char* sigma,
                    double v, double s, QString (*format)(double, int, char16_t, int))
{
    const bool has = t.Has(flag);
    reports.SetListValue(QString::fromLatin1(value), has ? format(v, 0, u'.', 0) : QString());
    reports.SetListValue(QString::fromLatin1(sigma), has ? format(s, -1, u'.', 0) : QString());
}

/// The target's object type: its description, its layer, its code ("$INFO1") and its attribute values ("$INFO2"
/// on), as many as the program keeps.
void SetObsListObjectType(KxReports& reports, KxObjectTypes* types, const QString& objInfo)
{
    // For "12|oak|30" the code is "12", "$INFO2" gets "oak" and "$INFO3" gets "30". Cells beyond
    // the end come back from value() as empty strings, so a short text still sets every slot.
    const QStringList cells = objInfo.split(u'|');
    const QString code = cells.value(0).trimmed();
    // An unknown code and a missing type table both end in a null type, which leaves description
    // and layer empty while the code and attributes are still listed.
    const KxObjectType* type = types ? types->GetObjectType(code, 0, 0) : nullptr;
    reports.SetListValue(QStringLiteral("$TEXT"), type ? type->GetDescription() : QString());
    reports.SetListValue(QStringLiteral("$LAYER"), type ? type->GetLayerName() : QString());
    reports.SetListValue(QStringLiteral("$INFO1"), code);
    for (int slot = 1; slot <= KxObjectTypes::GetMaxAtt(); ++slot)
        reports.SetListValue(QStringLiteral("$INFO%1").arg(slot + 1), cells.value(slot).trimmed());
}

void SetObsListRow(KxReports& reports, const KxObsPoints& points, KxObjectTypes* types, const KxObsTarget& t,
                   const QString& firstName)
{
    reports.SetListValue(QStringLiteral("$NAME1"), firstName);
    reports.SetListValue(QStringLiteral("$NAME2"), t.name.leftJustified(16, u' '));
    SetObsListCoordinates(reports, points, t.name, QStringLiteral("EAST"), QStringLiteral("NORTH"),
                          QStringLiteral("HEIGHT"));
    SetObsListPair(reports, t, kxObsDistance, "DIST", "SIGMAD", t.e, t.sigmaE, &KxStdFile::FormatDist);
    SetObsListPair(reports, t, kxObsDirection, "AZIMUTH", "SIGMAA", t.hz, t.sigmaHz, &KxStdFile::FormatAngle);
    const bool zenith = t.Has(kxObsZenith);
    // dH and its deviation serve both kinds of observation, so a target with both flags counts as
    // a zenith angle and its value never shows up in the height difference cells.
    const bool rise = t.Has(kxObsHeight) && !zenith;
    reports.SetListValue(QStringLiteral("HDIFF"), rise ? KxStdFile::FormatDeltaH(t.dH, 0, u'.', 0) : QString());
    reports.SetListValue(QStringLiteral("SIGMAH"), rise ? KxStdFile::FormatDeltaH(t.sigmaDH, -1, u'.', 0) : QString());
    reports.SetListValue(QStringLiteral("ZENITH"), zenith ? KxStdFile::FormatAngle(t.dH, 0, u'.', 0) : QString());
    reports.SetListValue(QStringLiteral("SIGMAZ"), zenith ? KxStdFile::FormatAngle(t.sigmaDH, -1, u'.', 0) : QString());
    // A zenith target without a distance keeps ih - th in its first value.
    reports.SetListValue(QStringLiteral("IMINT"), zenith ? KxStdFile::FormatDist(t.e, 0, u'.', 0) : QString());
    const bool heights = t.Has(kxObsHeights);
    reports.SetListValue(QStringLiteral("IH"), heights ? FormatDouble(t.ih, 4) : QString());
    reports.SetListValue(QStringLiteral("TH"), heights ? FormatDouble(t.th, 4) : QString());
    SetObsListObjectType(reports, types, t.objInfo);
}

/// The passes of a flag "coordinated first": {project points, others}, or one pass over all.
QList<int> ObsListPasses(bool coordinatedFirst)
{
    // The numbers are read by ObsListInPass: 1 takes project points, 0 takes the others and -1
    // takes everything. The groups 1 and 0 exclude each other, so no entry is listed twice.
    return coordinatedFirst ? QList<int>{1, 0} : QList<int>{-1};
}

bool ObsListInPass(int pass, bool isPoint)
{
    return pass < 0 || (pass == 1) == isPoint;
}
} // namespace

bool KxObsList::List(const KxObsData& data, const KxObsPoints& points, const Options& options, KxReports& reports)
{
    bool done = false;
    for (int stationPass : ObsListPasses(options.stationsCoordinatedFirst)) {
        for (const KxObsStationRecord& record : data.GetStations()) {
            // The same filter serves stations and targets: a name counts as coordinated when
            // FindPoint gives an index of 0 or more, even if that point lacks a height.
            if (!record.selected || !ObsListInPass(stationPass, points.FindPoint(record.name) >= 0)) continue;
            KxObsStation station(&points, record);
            // Counts across both target passes, so the block is opened once and the station name
            // stands only in its first row.
            int rows = 0;
            for (int targetPass : ObsListPasses(options.targetsCoordinatedFirst)) {
                for (qsizetype k = 0; k < station.GetTargetCount(); ++k) {
                    // k is a place in the wanted order and GetRealIndex turns it into the target's
                    // index. Each target pass starts again at k = 0, so both groups are sorted in
                    // themselves.
                    const qsizetype index = options.sortTargets ? station.GetRealIndex(k, options.sortKey) : k;
                    const KxObsTarget t = station.GetTarget(index);
                    if (!ObsListInPass(targetPass, points.FindPoint(t.name) >= 0)) continue;
                    // The head is tried once, at the first target of the whole list. If its
                    // template is missing the rows still follow, because done is set either way.
                    if (!done && reports.LoadTemplate(QStringLiteral("Obs.List1"), 1)) reports.OutputList(1);
                    done = true;
                    if (rows == 0) {
                        // Loading waits for a target that passes the filter, so a station without
                        // targets leaves no empty block. The station's own values are set after
                        // the load and once per block.
                        if (!reports.LoadTemplate(QStringLiteral("Obs.List2"), 0)) return done;
                        reports.SetListValue(QStringLiteral("$SNAME"), record.name);
                        SetObsListCoordinates(reports, points, record.name, QStringLiteral("SEAST"),
                                              QStringLiteral("SNORTH"), QStringLiteral("SHEIGHT"));
                    }
                    SetObsListRow(reports, points, options.types, t,
                                  rows == 0 ? record.name.leftJustified(16, u' ') : QString(16, u' '));
                    ++rows;
                }
            }
            // Printed after both target passes, so that the rows of the two groups share one
            // block.
            if (rows > 0) reports.OutputList(1);
        }
    }
    return done;
}
