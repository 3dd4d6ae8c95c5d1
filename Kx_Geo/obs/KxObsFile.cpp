/*
 * Turns an observation file into a list of stations and such a list back into a file, leaving the
 * layout of a single line to KxObsFileLine. Read decodes the bytes, splits them into lines, looks
 * for a refused station and then parses the lines again to attach the kept targets to the station
 * line above them. Write goes through Lines, which builds the text, and WriteLines, which encodes
 * and saves it. The object methods pass the stored file name on to these static ones.
 */
#include "obs/KxObsFile.h"

#include "obs/KxStdError.h"
#include "utilities/KxCodePages.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringList>

#include <string>

namespace
{
/// The file's text in the encoding its byte-order mark names (without one: ANSI).
QString DecodeObsText(const QByteArray& bytes, int encoding)
{
    // The mark is cut off before decoding: three bytes for UTF-8, two for either byte order of
    // UTF-16.
    switch (encoding) {
    case 1:
        return QString::fromUtf8(bytes.mid(3));
    case 2:
        return QStringDecoder(QStringDecoder::Utf16LE)(bytes.mid(2));
    case 3:
        return QStringDecoder(QStringDecoder::Utf16BE)(bytes.mid(2));
    default:
        break;
    }
    if (bytes.isEmpty())
        return QString();
    // Windows-1252 has one byte per character, so the byte count is also the number of UTF-16
    // units: 5 bytes need 5 units.
    std::u16string text(static_cast<size_t>(bytes.size()), u'\0');
    CodePage2Unicode(bytes.constData(), text.data(), kCodePageAnsi, static_cast<int>(bytes.size()));
    return QString::fromStdU16String(text);
}

QStringList ReadObsLines(QFile& file, int encoding)
{
    QStringList lines;
    for (QString line : DecodeObsText(file.readAll(), encoding).split(u'\n')) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        lines.append(line);
    }
    // Text that ends in a line feed splits into one part too many: two lines give three parts, the
    // last one empty. Only that part goes; blank lines before it stay, so index + 1 remains the
    // line number in the file. An empty file ends up with no lines.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

/// First pass: the line of the first refused station, 0 when there is none.
int FirstRefusedStation(const QStringList& lines)
{
    for (int i = 0; i < lines.size(); ++i) {
        if (KxObsFileLine::Parse(lines[i]).kind == KxObsFileRecord::Kind::Refused)
            return i + 1;
    }
    return 0;
}

/// Applies the reading tolerances; false when the target keeps no value.
bool ObsFileKeepTarget(KxObsTarget& t, const KxObsFilePrecision& p)
{
    // Only the flag is cleared, the number stays in e. With the normal tolerance of 0.00005 a
    // distance of 0.00004 is dropped and one of 0.0001 is kept.
    if (t.e < p.distanceTolerance)
        t.flags &= ~kxObsDistance;
    if (t.Has(kxObsZenith) && t.dH < p.zenithTolerance)
        t.flags &= ~kxObsZenith;
    return (t.flags & kxObsValueFlags) != 0;
}

/// A zenith angle without distance keeps instrument height minus target height as its E in memory; the file holds
/// 0 there, so the value comes back from the heights.
void RestoreZenithDistance(KxObsTarget& t)
{
    // Relies on the flags as ObsFileKeepTarget leaves them, since that call may just have cleared
    // the distance. Heights of 1.6 and 1.5 give an E of 0.1.
    if (t.Has(kxObsZenith) && !t.Has(kxObsDistance) && t.Has(kxObsHeights))
        t.e = t.ih - t.th;
}
} // namespace

KxObsFile::ReadResult KxObsFile::Read(const QString& path, const KxObsFilePrecision& precision, double earthRadius,
                                      double refraction, const std::function<bool(double)>& progress)
{
    ReadResult result;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.status = Status::CannotOpen;
        return result;
    }
    const QStringList lines = ReadObsLines(file, GetFileEncoding(path));
    result.line = FirstRefusedStation(lines);
    if (result.line > 0) {
        result.status = Status::ReducedStation;
        return result;
    }
    // Points into result.stations, where an append can move the elements, so it is set anew after
    // each append.
    KxObsStationRecord* current = nullptr;
    int percent = -1;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // Of 250 lines the first gives 0 and is reported because percent starts at -1, the second
        // gives 0 again and is not, the third gives 1. The last line gives 100.
        const int now = static_cast<int>(100 * (i + 1) / lines.size());
        if (progress && now > percent && !progress(now)) {
            result.stations.clear();
            result.status = Status::Cancelled;
            return result;
        }
        percent = now;
        KxObsFileRecord record = KxObsFileLine::Parse(lines[i]);
        result.numberErrors += record.numberErrors;
        if (record.kind == KxObsFileRecord::Kind::Damaged)
            result.damaged.append({static_cast<int>(i + 1), record.field});
        if (record.kind == KxObsFileRecord::Kind::Station) {
            // A station is known to be empty only when the next one begins; the last station gets
            // the same check after the loop.
            if (current && current->targets.isEmpty())
                result.stations.removeLast();
            result.stations.append({record.name, record.objInfo, {}});
            current = &result.stations.last();
            continue;
        }
        // Damaged lines, already recorded above, end here too, as do comments, invalid codes and
        // targets standing before the first station line.
        if (record.kind != KxObsFileRecord::Kind::Target || !current || !ObsFileKeepTarget(record.target, precision))
            continue;
        RestoreZenithDistance(record.target);
        KxStdError::SetDefaultSigmas(record.target, earthRadius, refraction);
        current->targets.append(record.target);
    }
    if (current && current->targets.isEmpty())
        result.stations.removeLast();
    return result;
}

QStringList KxObsFile::Lines(const QList<KxObsStationRecord>& stations, const KxObsFilePrecision& precision,
                             double earthRadius, double refraction, const std::function<bool(double)>& progress)
{
    QStringList lines;
    for (qsizetype i = 0; i < stations.size(); ++i) {
        // Four stations report 25, 50 and 75 here and 100 after the loop. Stations without targets
        // count as well.
        if (progress && i > 0 && !progress(100.0 * static_cast<double>(i) / stations.size()))
            return {};
        const KxObsStationRecord& station = stations[i];
        if (station.targets.isEmpty())
            continue;
        lines.append(KxObsFileLine::FormatStation(station.name, station.objInfo));
        // The loop variable is a copy, so completing the sigmas does not change the caller's
        // stations.
        for (KxObsTarget target : station.targets) {
            KxStdError::SetDefaultSigmas(target, earthRadius, refraction);
            lines.append(KxObsFileLine::FormatTarget(target, precision));
        }
    }
    if (progress && !stations.isEmpty() && !progress(100))
        return {};
    return lines;
}

KxObsFile::Status KxObsFile::Write(const QString& path, const QList<KxObsStationRecord>& stations,
                                   const KxObsFilePrecision& precision, double earthRadius, double refraction,
                                   int encoding)
{
    // No progress is passed, so Lines cannot be stopped here and an empty result means that no
    // station has targets.
    return WriteLines(path, Lines(stations, precision, earthRadius, refraction), encoding);
}

KxObsFile::Status KxObsFile::WriteLines(const QString& path, const QStringList& lines, int encoding)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return Status::CannotOpen;
    if (encoding == 1 && file.write("\xEF\xBB\xBF") != 3) {
        file.cancelWriting();
        return Status::CannotOpen;
    }
    for (const QString& line : lines) {
        // Any encoding other than 1 is written as ANSI without a mark, also the UTF-16 codes 2 and
        // 3 that the reader knows.
        const QByteArray text = encoding == 1 ? line.toUtf8() : QByteArray::fromStdString(GetAnsiString(line));
        const QByteArray bytes = text + "\r\n";
        if (file.write(bytes) != bytes.size()) {
            file.cancelWriting();
            return Status::CannotOpen;
        }
    }
    // The target file is replaced only at this point; a failure here is reported with the same
    // status as a failed open.
    return file.commit() ? Status::Ok : Status::CannotOpen;
}

KxObsFile::ReadResult KxObsFile::ReadStations(const KxObsFilePrecision& precision, double earthRadius,
                                              double refraction, const std::function<bool(double)>& progress) const
{
    if (m_fileName.isEmpty())
        return {Status::CannotOpen, 0, 0, {}, {}};
    return Read(m_fileName, precision, earthRadius, refraction, progress);
}

KxObsFile::Status KxObsFile::WriteStations(const QList<KxObsStationRecord>& stations,
                                           const KxObsFilePrecision& precision, double earthRadius,
                                           double refraction, int encoding) const
{
    if (m_fileName.isEmpty())
        return Status::CannotOpen;
    return Write(m_fileName, stations, precision, earthRadius, refraction, encoding);
}
