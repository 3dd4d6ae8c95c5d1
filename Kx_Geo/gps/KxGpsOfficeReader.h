#pragma once
// KxGpsOfficeReader: the readers of the baseline files that office programs export: the Topcon vector format
// (type 25), Trimble Business Center ASC files (23) and Trimble baseline reports (22). These give vectors but
// often no reference position; the readers take it from point records of the same file (TVF, Business Center)
// or from the Trimble point report of the same job (option "POINTFILE").
//
// Hemisphere letters: the Business Center negates a latitude field holding "S" and a longitude field holding
// "W"; the Trimble point report a latitude ending in "S" and a longitude ending in "W". TVF angles carry signs.

#include <QHash>
#include <QList>
#include <QString>

class KxGPSfile;
struct KxGpsFormatOptions;

class KxGpsOfficeReader
{
public:
    static constexpr unsigned kTrimbleReport = 22, kBusinessCenter = 23, kTopconVector = 25;
    /// The option of the Trimble report: the path of the point report.
    static const QString& PointFileKey();

    /// A point of a point list: WGS 84 geocentric position (m) and object information as text.
    struct Point
    {
        double xyz[3] = {0, 0, 0};
        QString info;
    };
    /// Points by name as the 16-character field keeps it; the first of a name counts.
    using Points = QHash<QString, Point>;

    static void Register();

    static bool ReadTopconTVF(KxGPSfile& table, const QString& path, const KxGpsFormatOptions& options);
    static bool ReadTBC(KxGPSfile& table, const QString& path, const KxGpsFormatOptions& options);
    static bool ReadTrimbleReport(KxGPSfile& table, const QString& path, const KxGpsFormatOptions& options);

    /// Reads a Trimble point report (line 1 a header; name, code, latitude, longitude and ellipsoidal height in
    /// the comma fields 0, 2, 3, 4 and 8); lines without a name or without the angle marks are skipped. False
    /// when the file cannot be opened.
    static bool ReadPointReport(const QString& path, Points& points);
    /// A point report angle ("52ø30'12.345\"S") as a packed sexagesimal value read and made decimal degrees;
    /// false when a mark is missing.
    static bool PointReportAngle(QString text, QChar negative, double& degrees);
};
