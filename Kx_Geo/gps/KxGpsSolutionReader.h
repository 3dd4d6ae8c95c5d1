#pragma once
// KxGpsSolutionReader: the readers of Leica SKI (ASC) baseline files (type 16), records marked by "@" and a code
// letter, with the antenna report on the sorted table ("Gps.ReformatPlus"), and of GeoNAP (14) and GePoS (15)
// network solutions, which give adjusted station coordinates with their covariances: every pair of stations
// (k, l), k before l in the file, becomes a baseline from k to l whose sigmas come from the variances of the
// coordinate difference.
//
// Options by key: "POINTKIND" (Leica: 0 none, or the info line 1 to 3 whose text becomes the rover info),
// "DATES" (solutions: a KxTime day number per file of the file list; 0 gives no time).

#include <QString>

class KxGPSfile;
class KxReports;
struct KxGpsFormatOptions;

class KxGpsSolutionReader
{
public:
    static constexpr unsigned kGeoNap = 14, kGePoS = 15, kLeica = 16;
    static const QString& PointKindKey();
    static const QString& DatesKey();
    /// Half an hour in days: the length a solution's baselines are given.
    static constexpr double kSolutionLength = 0.020833333333333332;

    static void Register();

    static bool ReadLeica(KxGPSfile& table, const QString& path, const KxGpsFormatOptions& options);
    static bool ReadSol(KxGPSfile& table, const QString& path, const KxGpsFormatOptions& options);

    /// The Leica rows hold the antenna offsets in the ratio (reference) and end (rover) columns; this lists
    /// heights and offsets by reference point into `reports` when the report and the antenna report are asked
    /// for (error 21310 without any height), then gives every row ratio and end "not given" and end = start.
    static void ReportAntennas(KxGPSfile& table, const KxGpsFormatOptions& options, KxReports* reports);
};
