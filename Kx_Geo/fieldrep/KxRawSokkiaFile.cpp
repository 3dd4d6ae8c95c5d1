/*
 * Collects stake-out differences from fixed-column records. The "08KI" and "08NM" records only
 * store a station or target name in a member; a "13SO" record fills the differences, adds the
 * names stored last and is handed over as a target. The names must therefore be read before the
 * differences they belong to.
 */
#include "fieldrep/KxRawSokkiaFile.h"

#include "rawconv/KxSokkiaColumns.h"

#include "files/KxFile.h"
#include "utilities/KxNumbers.h"

namespace
{
constexpr int kRawSokkiaLineLength = 256;
constexpr QChar kRawSokkiaMarker = QChar(0x00EB);

/// Columns 5-20 as a name: trailing blanks dropped, right-aligned in 16 characters.
QString RawSokkiaName(const QString& line)
{
    // "P1" in columns 5 and 6 comes out as 14 blanks and "P1"; an empty field gives 16 blanks.
    QString name = line.mid(4, 16);
    while (!name.isEmpty() && name.back() == u' ')
        name.chop(1);
    return name.rightJustified(16, u' ');
}

/// The number of the 1-based columns first to last, with the decimals given.
QString RawSokkiaNumber(const QString& line, int first, int last, int decimals)
{
    // Columns count from 1 and both ends are included: 26 to 44 reads 19 characters from index 25.
    return FormatDouble(GetDouble(line.mid(first - 1, last - first + 1), 0, 0, 1), decimals);
}
} // namespace

KxRawSokkiaFile::KxRawSokkiaFile(unsigned type, KxFeedback& feedback) : KxRawFile(feedback), m_feedbackRef(feedback)
{
    SetType(static_cast<int>(type));
}

KxRawSokkiaFile::~KxRawSokkiaFile() = default;

int KxRawSokkiaFile::Open(const QString& name, int mode)
{
    ResetData();
    SetCurrentLine(0);
    if (mode != 1 || DetectSokkiaType(name, 1, m_feedbackRef) == 0)
        return 0;
    SetFileName(name);
    return KxFile::Open(name, 1, 13, 26);
}

unsigned KxRawSokkiaFile::ReadLine(const QString& text, QString& name, int64_t* line)
{
    // Padding to 64 keeps the marker tests at index 24 and 44 within the string and lets the last
    // field end at column 64.
    const QString record = text.left(kRawSokkiaLineLength).leftJustified(64, u' ');
    if (record.startsWith(QStringLiteral("08KI"))) {
        m_stationName = RawSokkiaName(record);
        return 0;
    }
    if (record.startsWith(QStringLiteral("08NM"))) {
        m_targetName = RawSokkiaName(record);
        return 0;
    }
    if (!record.startsWith(QStringLiteral("13SO")))
        return 0;
    // The height difference has no marker and is set for every "13SO" record.
    setTempText(61, RawSokkiaNumber(record, 5, 24, 6));
    // The marker stands in the first column of each further difference; the number follows it.
    if (record.at(24) == kRawSokkiaMarker)
        setTempText(59, RawSokkiaNumber(record, 26, 44, 5));
    if (record.at(44) == kRawSokkiaMarker)
        setTempText(60, RawSokkiaNumber(record, 46, 64, 5));
    // Written anew for each record, so several "13SO" records after one naming all carry the same
    // names.
    setTempText(10, m_stationName);
    setTempText(30, m_targetName);
    return TryTempToData(30, name, line);
}

unsigned KxRawSokkiaFile::ReadNext(QString& name, int64_t* line)
{
    if (!IsOpen())
        return 0;
    return ReadLineRecords(name, line, [this](const QString& text, QString& record, int64_t* number) {
        return ReadLine(text, record, number);
    });
}
