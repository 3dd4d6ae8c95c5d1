/*
 * Lists the points of a WGS import or export: a header with file names and count, followed by the
 * project's coordinate system, then a table with one row per point. The row functions set
 * geographic or cartesian coordinates beside the project's grid coordinates, converting through
 * the datum; a point that lacks a needed part or fails to convert gives no row. A nonzero wgs
 * means WGS 84, reached by way of geocentric coordinates, and zero the datum's own ellipsoid. The
 * import table reads the loaded file, the export table the point array.
 */
#include "gps/KxWgsPointReport.h"

#include "api/KxDatum.h"
#include "app/KxReports.h"
#include "points/KxPointArray.h"
#include "stdfile/KxStdFile.h"
#include "stdfile/KxStdType.h"
#include "utilities/KxNumbers.h"

#include <QFileInfo>
#include <memory>

namespace
{
constexpr int kWgsReportGeographic = 2;
const char16_t kWgsReportSeparator = u'.';

// ImportPoints with number 3 gives Wgs.ImportPoints3. In both families 1 and 2 are the headers for
// WGS 84 and the local ellipsoid, 3 and 4 the tables of geographic and cartesian coordinates.
QString WgsReportTemplate(const char* family, int number)
{
    return QStringLiteral("Wgs.%1%2").arg(QString::fromLatin1(family)).arg(number);
}

/// WGS 84 geographic (degrees, m) to cartesian (direction 1) or back (-1).
bool WgsReportWgsGeo(double geo[3], double xyz[3], int direction)
{
    const KxDatum::Ellipsoid e = KxDatum::GetWgsEllipsoid();
    // The conversion is handed the second eccentricity squared, not the first: the WGS 84
    // flattening of about 1/298.257 gives e2 = 0.00669 and e2 / (1 - e2) = 0.00674.
    const double e2 = e.f * (2.0 - e.f);
    return KxDatum::GeoToCartesian(geo, xyz, e.a, e2 / (1.0 - e2), direction) == 1;
}

void WgsReportAngles(KxReports& reports, const double geo[3])
{
    reports.SetListValue(QStringLiteral("LONG"), KxWgsPointReport::Gon(KxDatum::ModifyWestTurn(geo[0])));
    reports.SetListValue(QStringLiteral("LAT"), KxWgsPointReport::Gon(geo[1]));
}

void WgsReportSystem(KxReports& reports, KxDatum& datum)
{
    datum.Report(reports, QStringLiteral("Angaben zum Koordinatensystem des Projektes"), 0);
}

/// One record of an imported file into the project's grid; false when it gives no row.
bool WgsReportImportRow(KxReports& reports, const char16_t* name, std::uint32_t validity, const double value[3],
                        int kind, int wgs, const KxDatum& datum)
{
    // xyz starts as the record's values, which is what a cartesian file needs; the geographic WGS
    // 84 case overwrites it before use.
    double grid[3] = {}, xyz[3] = {value[0], value[1], value[2]};
    if (kind == kWgsReportGeographic) {
        if ((validity & KxStdFile::kValidPosition) == 0) return false;
        // The angles pass through HexToDec before any conversion or output, while the height is
        // taken as read.
        double geo[3] = {HexToDec(value[0], 2), HexToDec(value[1], 2), value[2]};
        // WGS 84 takes two steps, geographic to geocentric and from there to the grid; the second
        // is skipped when the first fails.
        const bool done = wgs ? WgsReportWgsGeo(geo, xyz, 1) && datum.TerrestrialToWgs(grid, xyz, 0, 0, nullptr)
                              : datum.TerrestrialToGeo(grid, geo, 0, 0, nullptr) == 1;
        if (!done) return false;
        // List values are set only once the conversion has succeeded, so a rejected record leaves
        // none behind.
        WgsReportAngles(reports, geo);
        reports.SetListValue(QStringLiteral("ELLH"),
                             KxPointArray::FormatZ(value[2], validity, 0, kWgsReportSeparator, 0));
    } else {
        // Geocentric coordinates cannot be converted in part, so all three low bits must be set:
        // validity 3 gives no row, validity 15 does.
        if ((validity & 7) != 7) return false;
        const int done = wgs ? datum.TerrestrialToWgs(grid, xyz, 0, 0, nullptr)
                             : datum.TerrestrialToCartesian(grid, xyz, 0, 0, nullptr);
        if (!done) return false;
        reports.SetListValue(QStringLiteral("XVAL"), value[0]);
        reports.SetListValue(QStringLiteral("YVAL"), value[1]);
        reports.SetListValue(QStringLiteral("ZVAL"), value[2]);
    }
    reports.SetListValue(QStringLiteral("$NAME"), QString::fromUtf16(name, KxStdFile::kNameLength));
    reports.SetListValue(QStringLiteral("EAST"), grid[0]);
    reports.SetListValue(QStringLiteral("NORTH"), grid[1]);
    reports.SetListValue(QStringLiteral("HEIGHT"), KxPointArray::FormatZ(grid[2], validity, 0, kWgsReportSeparator, 0));
    return true;
}

/// One project point into the export list; false when it gives no row.
bool WgsReportExportRow(KxReports& reports, const QString& name, std::uint32_t validity, const double point[3],
                        int kind, int wgs, const KxDatum& datum)
{
    double grid[3] = {point[0], point[1], point[2]}, xyz[3] = {};
    if (kind == kWgsReportGeographic) {
        // A point without height is converted at the mean terrain height, but only in the copy:
        // with a site level of 300 ELLH follows from 300, while the grid columns below are
        // formatted from the unchanged point and its own validity.
        if ((validity & KxStdFile::kValidHeight) == 0) grid[2] = datum.GetSiteLevel();
        double geo[3] = {};
        // The third argument 1 converts from the grid outward, where the import rows pass 0 to
        // fill the grid.
        const bool done = wgs ? datum.TerrestrialToWgs(grid, xyz, 1, 0, nullptr) && WgsReportWgsGeo(geo, xyz, -1)
                              : datum.TerrestrialToGeo(grid, geo, 1, 0, nullptr) == 1;
        if (!done) return false;
        WgsReportAngles(reports, geo);
        reports.SetListValue(QStringLiteral("ELLH"), geo[2]);
    } else {
        if ((validity & 7) != 7) return false;
        const int done = wgs ? datum.TerrestrialToWgs(grid, xyz, 1, 0, nullptr)
                             : datum.TerrestrialToCartesian(grid, xyz, 1, 0, nullptr);
        if (!done) return false;
        reports.SetListValue(QStringLiteral("XVAL"), xyz[0]);
        reports.SetListValue(QStringLiteral("YVAL"), xyz[1]);
        reports.SetListValue(QStringLiteral("ZVAL"), xyz[2]);
    }
    reports.SetListValue(QStringLiteral("$NAME"), name);
    reports.SetListValue(QStringLiteral("EAST"), KxPointArray::FormatX(point[0], validity, -3, kWgsReportSeparator, 0));
    reports.SetListValue(QStringLiteral("NORTH"),
                         KxPointArray::FormatY(point[1], validity, -3, kWgsReportSeparator, 0));
    reports.SetListValue(QStringLiteral("HEIGHT"),
                         KxPointArray::FormatZ(point[2], validity, -3, kWgsReportSeparator, 0));
    return true;
}
} // namespace

bool KxWgsPointReport::ImportHeader(KxReports& reports, const QString& chosen, const QString& formatName,
                                    const QString& converted, bool geographicStandard, KxDatum& datum, int wgs,
                                    std::int64_t count)
{
    if (!reports.LoadTemplate(WgsReportTemplate("ImportPoints", wgs ? 1 : 2), 1)) return false;
    const QString none = QStringLiteral("Keine");
    reports.SetListValue(QStringLiteral("$PATH1"), chosen);
    reports.SetListValue(QStringLiteral("$FILE1"), QFileInfo(chosen).fileName());
    // An empty format name is listed as Standard-1 for geographic and Standard-0 for cartesian
    // coordinates.
    reports.SetListValue(QStringLiteral("$FORMAT"), formatName.isEmpty()
                                                        ? QStringLiteral("Standard-%1").arg(geographicStandard ? 1 : 0)
                                                        : formatName);
    reports.SetListValue(QStringLiteral("$PATH2"), converted.isEmpty() ? none : converted);
    reports.SetListValue(QStringLiteral("$FILE2"), converted.isEmpty() ? none : QFileInfo(converted).fileName());
    reports.SetListValue(QStringLiteral("COUNT"), count);
    // Put out before the datum reports itself, so that the coordinate system comes after the
    // header.
    reports.OutputList(1);
    WgsReportSystem(reports, datum);
    return true;
}

void KxWgsPointReport::ImportPoints(KxReports& reports, KxStdType& registry, const QString& loaded, unsigned type,
                                    int kind, int wgs, const KxDatum& datum, KxFeedback& feedback)
{
    const std::unique_ptr<KxStdFile> file = registry.CreateStdFile(loaded, type, nullptr, 0, feedback);
    // A file that cannot be created or opened ends the table without a list. Once it is open, each
    // way out has to close it.
    if (!file || !file->Open(loaded, 1)) return;
    if (!reports.LoadTemplate(WgsReportTemplate("ImportPoints", kind == kWgsReportGeographic ? 3 : 4), 1)) {
        file->Close(0);
        return;
    }
    char16_t name[KxStdFile::kNameLength + 1] = {};
    std::uint32_t validity = 0;
    double value[3] = {};
    std::int64_t rows = 0;
    // Lines count from 1 and a negative result of Read ends the loop. A record that gives no row
    // is passed over and the reading goes on.
    for (std::int64_t line = 1;
         file->Read(name, &validity, line, &value[0], &value[1], &value[2], nullptr, nullptr) >= 0; ++line)
        rows += WgsReportImportRow(reports, name, validity, value, kind, wgs, datum) ? 1 : 0;
    // The argument is 1 only when at least one record gave a row.
    reports.OutputList(rows > 0 ? 1 : 0);
    file->Close(0);
}

// Returns false before any value is set when the template does not load; the count is listed as
// the caller gives it, independent of the rows ExportPoints makes later.
bool KxWgsPointReport::ExportHeader(KxReports& reports, const QString& path, int wgs, KxDatum& datum,
                                    std::int64_t count)
{
    if (!reports.LoadTemplate(WgsReportTemplate("ExportPoints", wgs ? 1 : 2), 1)) return false;
    reports.SetListValue(QStringLiteral("$PATH"), path);
    reports.SetListValue(QStringLiteral("$FILE"), QFileInfo(path).fileName());
    reports.SetListValue(QStringLiteral("COUNT"), count);
    reports.OutputList(1);
    WgsReportSystem(reports, datum);
    return true;
}

void KxWgsPointReport::ExportPoints(KxReports& reports, const KxPointArray& points, bool selectedOnly, int kind,
                                    int wgs, const KxDatum& datum)
{
    if (!reports.LoadTemplate(WgsReportTemplate("ExportPoints", kind == kWgsReportGeographic ? 3 : 4), 0)) return;
    std::int64_t rows = 0;
    for (std::int64_t i = 0; i < points.GetCount(); ++i) {
        if (selectedOnly && !points.IsSelPoint(i)) continue;
        // Zeroed anew for each point, with one character more than the longest name, because
        // fromUtf16 below gets no length and reads up to the terminator.
        char16_t name[KxStdFile::kNameLength + 1] = {};
        std::uint32_t validity = 0;
        double point[3] = {};
        points.GetPoint(i, name, &validity, &point[0], &point[1], &point[2], nullptr);
        rows += WgsReportExportRow(reports, QString::fromUtf16(name), validity, point, kind, wgs, datum) ? 1 : 0;
    }
    // Points that were not selected or could not be converted are not in rows, so a table without
    // usable points passes 0.
    reports.OutputList(rows > 0 ? 1 : 0);
}
