#pragma once
// KxGpsGeoTracerReader: the GeoTracer and GeoGenius baseline files into the baseline table of KxGPSfile:
//   type 10 GeoTracer (PPF): binary records of 136 bytes (kind 2: a 4-byte float ratio follows), one baseline each;
//   type 11 GeoTracer (SUM): binary records of 206 bytes, the solutions of a baseline one after the other, taken
//           as the best solution (smallest sigma length) or as their weighted mean;
//   type 12 GeoTracer (POS): a stop-and-go position list (128 columns), the first named point as reference, with
//           all points or only those at the times of the event file beside it (extension EVT);
//   type 13 GeoGenius / TTC: the printed listing, blocks of four lines after "L i s t  o f  a l l  B a s e",
//           reference positions and codes from the station list.
// Binary numbers are little-endian, texts single-byte (Windows-1252); text files are read as KxFile reads them
// (carriage return as line end when the file holds one, else line feed; Ctrl-Z ends the file). Times become
// KxTime day numbers in the zone of KxTime::GetZone. Each record or line count is bounded by the file itself;
// a file cut inside a record keeps what came before and says so with file, record and reason.
//
// Sources: KxGpsGeoTracerReader.cpp (the binary files), KxGpsGeoTracerListings.cpp (the text files).

#include <QList>
#include <QString>
#include <QStringList>

class KxFeedback;
class KxGPSfile;
class KxGpsBinaryReader;
struct KxGpsFormatOptions;

class KxGpsGeoTracerReader
{
public:
    static constexpr unsigned kPpfType = 10;
    static constexpr unsigned kSumType = 11;
    static constexpr unsigned kPosType = 12;
    static constexpr unsigned kListingType = 13;

    /// Option keys in KxGpsFormatOptions::values. "METHOD": SUM 0 best solution, 1 weighted mean; POS 0 points
    /// with events, 1 all points. "WEEKS": POS, the GNSS week of each file of the file list (a list of numbers in
    /// file order; 845 when absent).
    static constexpr const char* kMethodKey = "METHOD";
    static constexpr const char* kWeeksKey = "WEEKS";
    static constexpr unsigned kDefaultWeek = 845;
    /// Ratios are written at most this large.
    static constexpr double kMaxRatio = 999.0;
    /// The help context of the message that a file holds no baseline.
    static constexpr unsigned kNoBaselinesHelp = 21330;

    /// The reader of KxGPSfile for `type` (10 to 13).
    static bool Read(KxGPSfile& table, const QString& path, const KxGpsFormatOptions& options, unsigned type);
    /// Registers the reader for the four types.
    static void Register();

    static bool ReadPpf(KxGPSfile& table, const QString& path, const KxGpsBinaryReader& bytes);
    static bool ReadSum(KxGPSfile& table, const QString& path, const KxGpsBinaryReader& bytes, int method);
    /// `lines` the POS file, `events` its event file (null: none), `week` the file's GNSS week.
    static bool ReadPos(KxGPSfile& table, const QString& path, const QStringList& lines, const QStringList* events,
                        int method, double week);
    static bool ReadListing(KxGPSfile& table, const QString& path, const QStringList& lines);

    /// A text of 17 characters "yy?mm?dd?hh?mm?ss" (two digits each at columns 0, 3, 6, 9, 12, 15; a year below
    /// 50 is 20yy, else 19yy) as a day number, the zone hours added.
    static double ParseTime(const QString& text, double zoneHours);
    /// The lines of a text file as KxFile reads them; false when it cannot be opened.
    static bool ReadLines(const QString& path, QStringList& lines);
    /// The name of an unnamed stop-and-go point: its time of day `hours` (decimal hours) as "hh:mm:ss",
    /// right-aligned in 16 characters.
    static QString TimeName(double hours);
};
