/*
 * Reads station and offset files into parallel value and nominal lists, writes such lists back as
 * text, and puts loaded values into the lists of a caller. The public writers only turn their
 * arrays into finished lines; the shared Write then handles opening, the comment, the lines and
 * closing, so both kinds of file fail in the same way. Loading takes two calls: Read fills a
 * KxStationFileData without touching the caller's lists, and Merge replaces their content once
 * there is something to put in.
 */
#include "axistasks/KxStationFile.h"

#include "axis/KxStationList.h"
#include "stdfile/KxStdFile.h"
#include "utilities/KxArrays.h"
#include "utilities/KxNumbers.h"

#include <QStringView>

#include <cmath>
#include <vector>

namespace kxstationfile
{
constexpr int kReadMode = 0;
/// The standard data-file type of station and offset files.
constexpr int kFileType = -1;
/// GetDouble's code for a field with characters that belong to no number.
constexpr int kNoNumber = 2;

QString StationComment()
{
    return QStringLiteral("Stationswerte:");
}

QString OffsetComment()
{
    return QStringLiteral("Abstandswerte:");
}

/// The value of a token, false when it is no number.
bool ReadValue(QStringView token, double& value)
{
    // The view is not null-terminated, so its length goes along with the pointer. Infinite and NaN
    // results are refused too, since they have no place in an ascending list.
    int code = 0;
    value = GetDouble(reinterpret_cast<const char16_t*>(token.utf16()), 0, token.size(), 0, &code);
    return code < kNoNumber && std::isfinite(value);
}

/// The first `most` tokens of the line, separated by blanks or tabs.
std::vector<QStringView> Tokens(QStringView line, std::size_t most)
{
    // The tokens are views into the line and hold only as long as its text does. Trailing blanks
    // give no empty token, because i then equals start.
    std::vector<QStringView> tokens;
    qsizetype i = 0;
    while (i < line.size() && tokens.size() < most) {
        while (i < line.size() && (line[i] == u' ' || line[i] == u'\t'))
            ++i;
        const qsizetype start = i;
        while (i < line.size() && line[i] != u' ' && line[i] != u'\t')
            ++i;
        if (i > start) tokens.push_back(line.mid(start, i - start));
    }
    return tokens;
}
} // namespace kxstationfile

bool KxStationFile::Read(const QString& path, KxStationFileData& data, KxFeedback& feedback)
{
    // Cleared before opening, so a failed open leaves no values of an earlier file behind.
    data = KxStationFileData();
    KxFile file;
    file.SetFeedback(&feedback);
    if (!file.Open(path, kxstationfile::kReadMode)) return false;
    QString line;
    // The number also counts comment and blank lines, so firstRefusedLine is a position in the
    // file and not among the value lines.
    for (std::uint64_t number = 1; file.Read(line, number, 0) >= 0; ++number) {
        const QString text = line.left(kLineLength);
        if (text.startsWith(u'!')) continue;
        const std::vector<QStringView> tokens = kxstationfile::Tokens(text, 2);
        if (tokens.empty()) continue;
        double value = 0.0;
        if (!kxstationfile::ReadValue(tokens[0], value)) {
            if (data.refused++ == 0) data.firstRefusedLine = std::int64_t(number);
            continue;
        }
        double nominal = value;
        // A failed ReadValue has already overwritten nominal, hence the reset: "12.5 abc" gives
        // 12.5 for both and is not counted as refused.
        if (tokens.size() > 1 && !kxstationfile::ReadValue(tokens[1], nominal)) nominal = value;
        data.values.push_back(value);
        data.nominal.push_back(nominal);
    }
    file.Close(1);
    return true;
}

QString KxStationFile::StationLine(double station, const double* nominal, int decimals)
{
    const QString format = QStringLiteral("%.") + QString::number(decimals) + QStringLiteral("f");
    QString line = QString::asprintf(format.toLatin1().constData(), station);
    // With 3 decimals, 100 and nominal 100.5 give "100.000  100.500". A nominal station left out
    // here comes back from Read as the station itself.
    if (nominal && std::fabs(*nominal - station) > kNominalDifference)
        line += QStringLiteral("  ") + QString::asprintf(format.toLatin1().constData(), *nominal);
    return line;
}

bool KxStationFile::WriteStations(const QString& path, int mode, const KxDoubleArray& stations,
                                  const KxDoubleArray* nominal, int decimals, KxFeedback& feedback)
{
    std::vector<QString> lines;
    lines.reserve(std::size_t(stations.GetSize()));
    // Nominal stations of another count are ignored as a whole, as their indices would not match
    // the stations.
    const bool withNominal = nominal && nominal->GetSize() == stations.GetSize();
    for (std::int64_t i = 0; i < stations.GetSize(); ++i) {
        const double value = withNominal ? (*nominal)[i] : 0.0;
        lines.push_back(StationLine(stations[i], withNominal ? &value : nullptr, decimals));
    }
    return Write(path, mode, kxstationfile::StationComment(), lines, feedback);
}

bool KxStationFile::WriteOffsets(const QString& path, int mode, const KxDoubleArray& offsets, KxFeedback& feedback)
{
    std::vector<QString> lines;
    lines.reserve(std::size_t(offsets.GetSize()));
    for (const double offset : offsets)
        lines.push_back(QString::asprintf("%.4f", offset));
    return Write(path, mode, kxstationfile::OffsetComment(), lines, feedback);
}

bool KxStationFile::Write(const QString& path, int mode, const QString& comment, const std::vector<QString>& lines,
                          KxFeedback& feedback)
{
    KxStdFile file;
    file.SetType(kxstationfile::kFileType);
    file.SetFeedback(&feedback);
    file.KxFile::SetFeedback(&feedback);
    file.SetAppendSafely(true);
    file.SetWriteBuffered(true);
    // Any mode other than kAppend overwrites.
    if (!file.Open(path, mode == kAppend ? kAppend : kOverwrite)) return false;
    bool written = file.SetComment(comment, 1, 1) != 0;
    for (std::size_t i = 0; written && i < lines.size(); ++i)
        written = file.KxFile::Write(lines[i], 0) != 0;
    // A write that failed leaves the old file: the new content is not renamed over it.
    const bool closed = file.Close(1) != 0;
    return written && closed;
}

bool KxStationFile::Merge(const KxStationFileData& data, double tolerance, KxDoubleArray& values,
                          KxDoubleArray* nominal)
{
    if (data.values.empty()) return false;
    // Emptied only after the check above, so a file without values costs the caller nothing.
    values.RemoveAll();
    if (nominal) nominal->RemoveAll();
    KxStationList::AddAll(values, nominal, data.values, tolerance, &data.nominal);
    return true;
}
