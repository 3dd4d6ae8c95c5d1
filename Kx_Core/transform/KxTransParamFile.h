#pragma once
// The record walk over a PARAM.DAT file that the load and save dialogs of transformation parameters
// share, and the three compatibility relations between a transformation type and the types of
// stored records. A record: title line, three parameter lines (type or "+type" in columns 0-1 of the
// first; the marker " 0" in columns 0-1 of the other two), and with "+" a residual header whose
// columns 2-7 count the point lines that follow.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

class KxCollocation;
class KxFile;
class KxTransformation;

struct KxParamRecord
{
    QString title;
    unsigned type = 0;
    bool residuals = false;
    bool markersZero = false;   ///< both marker fields read 0
    std::int64_t firstLine = 0; ///< line of the title, from 1
    std::int64_t lineCount = 0; ///< lines of the record with its residual block
};

namespace KxTransParam
{
/// Controls both parameter dialogs have: the file button, the path, the titles and the type text.
constexpr int kFile = 6241;
constexpr int kPath = 6242;
constexpr int kTitles = 6243;
constexpr int kTypeText = 6244;

/// The records of the file in order; an empty list for a file without content.
std::vector<KxParamRecord> ScanRecords(KxFile& file);
/// The same for a path; empty when the file has no content or cannot be opened.
std::vector<KxParamRecord> ScanRecords(const QString& path);
/// The lines of the file (without line ends); empty when it cannot be read.
QStringList ReadLines(const QString& path);

/// Attaches to `to` a copy of the residual interpolation `from` (points and the two value columns).
void CopyCollocation(const KxCollocation& from, KxTransformation& to);

/// Load: a stored record of type `stored` is offered for the requested type (99: every type).
bool OfferedForLoad(unsigned requested, unsigned stored);
/// Save: a stored record of type `stored` may be overwritten by a transformation of type `own`.
bool OfferedForSave(unsigned own, unsigned stored);
/// Save: overwriting a stored record of type `stored` with type `own` asks first.
bool AsksBeforeOverwrite(unsigned own, unsigned stored);
} // namespace KxTransParam
