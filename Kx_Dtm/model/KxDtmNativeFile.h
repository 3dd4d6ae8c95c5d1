#pragma once
// KxDtmNativeFile: the bytes of the native terrain-model file ".G" turned into points and line rows and back.
//
// Layout (little-endian, no gaps): a tag of 4 ASCII bytes, "DTMU" (names in UTF-16), "DTM+" (names in the ANSI
// code page, Windows-1252) or the older "DGM+" (names of 8 ANSI bytes, read only); a name field of 24 UTF-16
// units ("DTMU") or 24 bytes, written as blanks and ignored when read; the point count n (int32, at least 3)
// and the line count m (int32, not below n); n point records (name of 16 UTF-16 units, 16 or 8 bytes, zero
// padded; x, y, z as doubles in metres) in the model's point order; m line records of five int32 (first and
// second point as 1-based positions of the point records, the two third points, 0 for none, and the
// information word, a word of 16 or more stored as 15 minus the word).
//
// The reader checks every count against the bytes present before it reserves memory and refuses a file whose
// rows name a point outside the file, are not in ascending order of (first, second) or repeat a pair, or whose
// first point is not below its second: such a table cannot be renumbered into a model. It returns the
// record and the reason of the first defect. Pure computation, any thread.

#include <QByteArray>
#include <QString>

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

/// The largest magnitude of a coordinate that a terrain-model file may give (m): far beyond any survey, and the
/// products that the triangulation forms of larger ones overflow, so that it would never end.
constexpr double kDtmFileCoordinateLimit = 1e9;
/// Whether the value lies within the limit (a NaN does not).
inline bool IsWithinDtmFileLimit(double value)
{
    return std::fabs(value) <= kDtmFileCoordinateLimit;
}

/// One point record of the file.
struct KxDtmFilePoint
{
    QString name;   ///< up to 16 characters ("DGM+": 8 blanks, then the 8 characters of the file)
    double x = 0.0; ///< east (m)
    double y = 0.0; ///< north (m)
    double z = 0.0; ///< height (m)
};

/// What a native file holds.
struct KxDtmFileContent
{
    enum class Names
    {
        Unicode,  ///< "DTMU"
        Ansi,     ///< "DTM+"
        ShortAnsi ///< "DGM+" (read only)
    };
    Names names = Names::Ansi;
    std::vector<KxDtmFilePoint> points;
    /// The line table: first, second, third 1, third 2 (point numbers from 1), information word.
    std::vector<std::array<std::int64_t, 5>> rows;
};

/// The first defect of a file the reader refused.
struct KxDtmFileDefect
{
    /// "header", "point" or "line"; the number of the record from 1 (0 for the header).
    QString part;
    std::int64_t record = 0;
    QString reason;

    /// "file: part record: reason", as the error file notes a refused file.
    QString Describe(const QString& path) const
    {
        return QStringLiteral("%1: %2 %3: %4").arg(path, part).arg(record).arg(reason);
    }
};

class KxDtmNativeFile
{
public:
    /// Reads the bytes of a native file. True when they form a usable model; otherwise false with the defect.
    static bool Read(const QByteArray& bytes, KxDtmFileContent& content, KxDtmFileDefect& defect);
    /// The bytes of a native file ("DTMU" or "DTM+" as content.names asks; "DGM+" is written as "DTM+").
    /// Names are cut to 16 characters; characters the ANSI code page lacks become "?".
    static QByteArray Write(const KxDtmFileContent& content);
    /// Whether the ANSI names ("DTM+") hold the name as it is: the ANSI code page has every character of it (Write
    /// puts "?" for one it lacks, which a point name reads as a blank).
    static bool AnsiHolds(const QString& name);
    /// An information word as stored (a word of 16 or more as 15 minus the word) and back.
    static std::int32_t StoredInfo(std::int64_t info) { return static_cast<std::int32_t>(info >= 16 ? 15 - info : info); }
    static std::int64_t LoadedInfo(std::int32_t stored) { return stored < 0 ? 15 - static_cast<std::int64_t>(stored) : stored; }
};
