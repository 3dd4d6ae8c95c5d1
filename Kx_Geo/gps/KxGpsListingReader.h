#pragma once
// KxGpsListingReader: the readers of the line listings that GNSS receivers and their processing programs print:
// Ashtech (V) files (type 24), Sercel (TXT) reports (17), Topcon (TS?) files (18) and WaSoft WA1 (EXT) files (27).
// Each fills rows of the conversion table (KxGPSfile) and leaves grouping, checks and writing to it; a file
// without baselines is reported (21400) and reads as done.
//
// Hemisphere letters: Ashtech takes "S" and "W" at offset 7 of its "LAT" and "LONG" fields; Sercel takes an "S"
// in the latitude and a "W" in the longitude field of its "Position:" line. Both make the angle negative.
// Times are KxTime day numbers; a Topcon file without time lines gives no time (the listing names none).

#include <QString>

class KxGPSfile;
struct KxGpsFormatOptions;

class KxGpsListingReader
{
public:
    static constexpr unsigned kSercel = 17, kTopcon = 18, kAshtech = 24, kWa1 = 27;

    /// Registers the four readers with the conversion.
    static void Register();

    static bool ReadAshtech(KxGPSfile& table, const QString& path, const KxGpsFormatOptions& options);
    static bool ReadSercel(KxGPSfile& table, const QString& path, const KxGpsFormatOptions& options);
    static bool ReadTopcon(KxGPSfile& table, const QString& path, const KxGpsFormatOptions& options);
    static bool ReadWA1(KxGPSfile& table, const QString& path, const KxGpsFormatOptions& options);

    /// A packed sexagesimal angle in the Ashtech field form from `column` of the line ("LONG : E  8 30 12.34567":
    /// hemisphere at offset 7, degrees and minutes parted at offset 11, the seconds' point at offset 17), in
    /// decimal degrees.
    static double AshtechAngle(const QString& line, int column);
    /// A Sercel position angle ("47°30'12.3456\"N") in decimal degrees; `negative` is the hemisphere letter
    /// that makes it negative ("S" or "W").
    static double SercelAngle(QString text, QChar negative);
};
