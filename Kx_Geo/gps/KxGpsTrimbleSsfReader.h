#pragma once
// KxGpsTrimbleSsfReader: the binary baseline files of Trimble processing software, types 19 "Trimble (SSF/SST)"
// and 20 "Trimble (SSK)", into the baseline table of KxGPSfile.
//
// The file is a stream of records: int16 record type, int16 body length in bytes, the body (little-endian).
// The vectors of one observation interval are gathered in a block of up to 20 rovers (station k >= 2 is the
// block's row k - 2); the block becomes table rows when the next interval begins and at the end of the file.
//
//   0x70 interval   int16 at 10 interval value; int16 at 36..46 start, 54..64 end (year, month, day, h, min, s)
//   0x72 station    int16 at 2 number (1 = reference); text at 4 (12 bytes) the name, when empty the text at 30
//                   of the length int16 at 28; double at 20 the antenna height (m)
//   0x73 position   double at 2, 10, 18: X, Y, Z of the reference (WGS 84 geocentric, m)
//   0x75 pair       int16 at 2 from-station, at 4 to-station of the following vector and ratio
//   0x76 vector     double at 2, 10, 18 dX, dY, dZ; at 26, 34, 42 sX, sY, sZ (m)
//   0x8B ratio      double at 26
//
// A body longer than 2048 bytes and an interval with a 21st rover stop the conversion; both name the file and
// the record (1-based) in the error file, never end it without a word. A file cut inside a record keeps what was
// read before the cut and says so.

#include <QString>

class KxGPSfile;
class KxGpsBinaryReader;
struct KxGpsFormatOptions;

class KxGpsTrimbleSsfReader
{
public:
    static constexpr unsigned kSsfType = 19;
    static constexpr unsigned kSskType = 20;
    /// Rovers of one interval.
    static constexpr int kBlockSize = 20;
    /// The longest record body read (bytes).
    static constexpr int kMaxBody = 2048;
    /// The help context of the message that a file holds no baseline.
    static constexpr unsigned kNoBaselinesHelp = 21390;
    /// The option key of the method in KxGpsFormatOptions::values: 0 the vector as it comes, 1 the weighted
    /// mean of repeated vectors.
    static constexpr const char* kMethodKey = "METHOD";

    /// The reader of KxGPSfile: the file at `path` with the method of the options.
    static bool Read(KxGPSfile& table, const QString& path, const KxGpsFormatOptions& options);
    /// The same on the bytes of a file named `path`.
    static bool Read(KxGPSfile& table, const QString& path, const KxGpsBinaryReader& bytes, int method);
    /// Registers the reader for types 19 and 20.
    static void Register();
};
