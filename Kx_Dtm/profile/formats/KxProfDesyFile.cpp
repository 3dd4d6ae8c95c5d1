// KxProfDesyFile: reading DESY cross sections line by line.

#include "profile/formats/KxProfDesyFile.h"

#include "api/KxProfile.h"
#include "profile/formats/KxProfExchange.h"
#include "profile/formats/KxProfExchangeImport.h"
#include "profile/formats/KxProfExchangeReader.h"

namespace kxprofdesyfile
{
/// The skip prefixes, three characters each.
const QString kSkipPrefixes = QStringLiteral("*  66,66.-7 ");
constexpr int kPrefixLength = 3;
/// The columns (from 0) and lengths of the station test, the station, the offset and the elevation.
constexpr int kStationTestLength = 13;
constexpr int kStationStart = 2;
constexpr int kStationLength = 11;
constexpr int kOffsetStart = 13;
constexpr int kOffsetLength = 8;
constexpr int kElevationStart = 21;
constexpr int kElevationLength = 8;

// Tabs count as blank here as well as spaces, and an empty line is blank too, because a field of
// length 0 holds no other character.
bool IsBlankLine(const QString& line)
{
    return KxProfExchange::IsBlank(line, 0, static_cast<int>(line.size()));
}
} // namespace kxprofdesyfile

KxProfDesyFile::KxProfDesyFile(KxFeedback& feedback) : m_feedback(feedback) {}

bool KxProfDesyFile::IsSkipLine(const QString& line)
{
    using namespace kxprofdesyfile;
    // Padding comes first so that a short line still matches: a lone "*" becomes "*  " and equals
    // the first prefix.
    const QString prefix = KxProfExchange::Padded(line, kLineWidth).left(kPrefixLength);
    // Steps by whole prefixes, so only offsets 0, 3, 6 and 9 are compared and three characters
    // that straddle two prefixes cannot match.
    for (int k = 0; k + kPrefixLength <= kSkipPrefixes.size(); k += kPrefixLength) {
        if (prefix == QStringView(kSkipPrefixes).mid(k, kPrefixLength)) return true;
    }
    return false;
}

bool KxProfDesyFile::IsStationLine(const QString& line)
{
    const QString head = KxProfExchange::Padded(line, kLineWidth).left(kxprofdesyfile::kStationTestLength);
    qsizetype last = head.size() - 1;
    while (last >= 0 && head[last] == u' ')
        --last;
    // Index 1 is column 2, so a mark in column 1 alone does not make a station line. With 13
    // blanks the loop ends at -1, which is no station line either.
    return last >= 1;
}

bool KxProfDesyFile::CheckFile(const QString& path)
{
    KxProfExchangeReader reader(m_feedback);
    if (!reader.Open(path)) return false;
    QString line;
    while (reader.Next(line, kLineWidth, true)) {
        // The first hit ends the search. The station itself is not parsed here, so Read can still
        // stop on a file that passes this check.
        if (!IsSkipLine(line) && IsStationLine(line)) return true;
    }
    return false;
}

bool KxProfDesyFile::Read(const QString& path, KxProfExchangeImport& import)
{
    using namespace kxprofdesyfile;
    KxProfExchangeReader reader(m_feedback);
    if (!reader.Open(path)) return false;
    KxProfile* section = nullptr;
    QString line;
    while (reader.Next(line, kLineWidth, true)) {
        // Skip lines must be sorted out first: "66," and "-7 " have characters at column 2 or
        // later and would otherwise be taken for station lines.
        if (IsSkipLine(line) || IsBlankLine(line)) continue;
        if (IsStationLine(line)) {
            double station = 0.0;
            if (!KxProfExchange::ReadDouble(line, kStationStart, kStationLength, station))
                return reader.Fail(QStringLiteral("Die Station in den Spalten 3 bis 13 ist keine Zahl."));
            section = import.CrossSection(station);
            if (!section) return reader.Fail(QStringLiteral("Das Querprofil kann nicht angelegt werden."));
        }
        // The pointer outlives the loop pass, which is how a line without a station joins the last
        // section. While it is null the offset and elevation are not parsed, so leading text
        // raises no error.
        if (!section) continue;
        double offset = 0.0;
        double elevation = 0.0;
        if (!KxProfExchange::ReadDouble(line, kOffsetStart, kOffsetLength, offset))
            return reader.Fail(QStringLiteral("Der Achsabstand in den Spalten 14 bis 21 ist keine Zahl."));
        if (!KxProfExchange::ReadDouble(line, kElevationStart, kElevationLength, elevation))
            return reader.Fail(QStringLiteral("Die Höhe in den Spalten 22 bis 29 ist keine Zahl."));
        if (import.AddPoint(*section, QString(), offset, elevation) < 0)
            return reader.Fail(QStringLiteral("Der Punkt wurde nicht angenommen."));
    }
    return true;
}
