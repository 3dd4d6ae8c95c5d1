#pragma once
// KxWgsPointReport: the four lists of the WGS point files in the list file. The import writes its header
// ("Wgs.ImportPoints1" for WGS 84, "Wgs.ImportPoints2" for the local ellipsoid: the chosen file, the receiver's
// format, the native file written, the number of points, then the description of the project's reference system)
// and its point list ("Wgs.ImportPoints3" geographic, "Wgs.ImportPoints4" cartesian: each record of the loaded file
// beside its grid coordinates); the export likewise ("Wgs.ExportPoints1" to "Wgs.ExportPoints4"). Longitudes and
// latitudes are listed in gon (decimal degrees / 0.9), the longitude through KxDatum::ModifyWestTurn. A template
// that does not load skips its list (a header also the point list after it); points whose conversion fails are
// left out.

#include <QString>
#include <cstdint>

class KxDatum;
class KxFeedback;
class KxPointArray;
class KxReports;
class KxStdType;

class KxWgsPointReport
{
public:
    /// Decimal degrees to gon.
    static double Gon(double degrees) { return degrees / 0.9; }

    /// The import header: chosen file, format name (empty: "Standard-1" for a geographic, "Standard-0" for a
    /// cartesian native file), the native file written from a receiver's file (empty: "Keine"), the point count.
    static bool ImportHeader(KxReports& reports, const QString& chosen, const QString& formatName,
                             const QString& converted, bool geographicStandard, KxDatum& datum, int wgs,
                             std::int64_t count);
    /// The import point list of the loaded file (type and kind 1 cartesian, 2 geographic).
    static void ImportPoints(KxReports& reports, KxStdType& registry, const QString& loaded, unsigned type, int kind,
                             int wgs, const KxDatum& datum, KxFeedback& feedback);
    /// The export header: the file and the number of points written (selected or all).
    static bool ExportHeader(KxReports& reports, const QString& path, int wgs, KxDatum& datum, std::int64_t count);
    /// The export point list of the project's points (the selected ones when selectedOnly).
    static void ExportPoints(KxReports& reports, const KxPointArray& points, bool selectedOnly, int kind, int wgs,
                             const KxDatum& datum);
};
