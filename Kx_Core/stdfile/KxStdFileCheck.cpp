// KxStdFile: the line check of a file opened for reading. Every line is classified (comment, empty,
// header, record, old layout) by the rules of the file's type; errors go to the error file, and the
// user (or, in batch mode, the refusal) decides whether the file may be read.
//
// Besides the rules of the layout the check reads the value columns of every record, so that a
// number-format error or a record whose validity promises a position without one is found before
// anything is loaded (message 5606), not half-way through the load.

#include "stdfile/KxStdFile.h"

#include "app/KxReports.h"
#include "platform/KxFormat.h"
#include "stdfile/KxRecordLine.h"
#include "stdfile/KxStdFileTexts.h"
#include "utilities/KxFeedback.h"

#include <algorithm>
#include <string_view>

namespace
{
const QString kModuleStdFileCheck = QStringLiteral("StdFile");
constexpr int kCheckLength = 161;

/// The text of a line message by number.
QString LineMessage(int number)
{
    switch (number) {
    case 5600:
        return QStringLiteral("Datei %s, Zeile %Id: Falscher Achs- bzw. Profileintrag (nur 1-4 erlaubt)");
    case 5601:
        return QStringLiteral("Datei %s, Zeile %Id: Falscher Standpunkt-Eintrag oder falscher Reduktionsstand "
                              "(nur 1-6 erlaubt)");
    case 5602:
        return QStringLiteral("Datei %s, Zeile %Id: Falscher Referenzpunkt-Eintrag (Koordinatenwertigkeit nur 0 "
                              "oder 7 erlaubt)");
    case 5603:
        return QString::fromUtf8("Datei %s, Zeile %Id: Falscher Eintrag (nur Wertigkeit 0-7 erlaubt)");
    case 5604:
        return QStringLiteral("Datei %s, Zeile %Id: Diese Zeile hat keine Kopfzeile (Standpunkt, Achse usw.)");
    case 5605:
        return QString::fromUtf8("Datei %s, Zeile %Id: Falscher Eintrag (Punktname nicht rechtsbündig, nur "
                                 "Wertigkeit 0-7(9) erlaubt)");
    default:
        return QStringLiteral("Datei %s, Zeile %Id: Fehler im Zahlenformat gefunden");
    }
}

bool Blank(const KxRecordLine& line, int position)
{
    return line.At(position) == u' ';
}

bool InRange(char16_t c, char16_t first, char16_t last)
{
    return c >= first && c <= last;
}

bool HasHeaders(int type)
{
    return type == 2 || type == 3 || type == 5 || type == 6 || type == 7;
}

/// The position of the object info bar of a record of the type.
int InfoPosition(int type)
{
    return type == 3 ? 96 : (type == 5 ? 120 : 60);
}

/// True when the record stands in the old layout (8-character names).
bool IsOldRecord(const KxRecordLine& line, int type)
{
    if (line.At(InfoPosition(type)) == u'|')
        return false;
    // A profile's lane line ("-" and "R" or "L" behind a name of 16 characters) is of the new layout whatever its
    // name holds: without values up to column 25 a name with a digit between blanks in its tenth column looked old.
    if (type == 2 && line.At(16) == u'-' && (line.At(17) == u'R' || line.At(17) == u'L'))
        return false;
    if (type == 7)
        return !Blank(line, 7) && Blank(line, 8) && Blank(line, 10) && Blank(line, 24);
    return Blank(line, 8) && !Blank(line, 9) && Blank(line, 10) && (type == 5 || Blank(line, 24));
}

/// Header recognition: 1 new layout, 2 old layout, 0 no header.
int HeaderLayout(const KxRecordLine& line, int type)
{
    const auto flagOk = [type](char16_t c) { return c == u' ' || (type == 3 && c == u'.'); };
    const int flagOffset = type == 2 ? 4 : 2;
    if (line.At(16) == u'-' && (type == 2 ? Blank(line, 20) : flagOk(line.At(18))))
        return 1;
    if (line.At(8) != u'-' || !(type == 2 ? Blank(line, 12) : flagOk(line.At(8 + flagOffset))))
        return 0;
    // A record line has its info bar where no header reaches: a profile point whose 16-character name holds "-" in
    // its ninth and a blank in its thirteenth column is no header of the old layout.
    const bool bar = line.At(60) == u'|' || (type == 3 && line.At(96) == u'|') || (type == 5 && line.At(120) == u'|');
    return bar ? 0 : 2;
}

/// 0 when the header digit is allowed, else the message number.
int HeaderDigitMessage(char16_t digit, int type)
{
    switch (type) {
    case 2:
        return (InRange(digit, u'1', u'4') || digit == u'R' || digit == u'L') ? 0 : 5600;
    case 3:
        return InRange(digit, u'1', u'6') ? 0 : 5601;
    case 5:
        return (digit == u'0' || digit == u'7') ? 0 : 5602;
    default:
        return 0;
    }
}

/// The result of the record rules: the line's table bits or a message number.
struct RecordCheck
{
    unsigned char flags = 0;
    int message = 0;
};

RecordCheck CheckPointRecord(const KxRecordLine& line, int m, int nameEnd)
{
    const char16_t digit = line.At(m + 1);
    const bool blanks = Blank(line, m) && Blank(line, m + 2);
    if (blanks && InRange(digit, u'1', u'7'))
        return {KxStdFile::kLineRecord, 0};
    if (blanks && digit == u'0') {
        const bool blankName = line.IsBlank(0, nameEnd);
        return {blankName ? KxStdFile::kLineEmpty : KxStdFile::kLineRecord, 0};
    }
    if (line.At(m) == u'-')
        return {KxStdFile::kLineComment, 0};
    return {0, 5603};
}

RecordCheck CheckRecord(const KxRecordLine& line, int type, bool old)
{
    const int m = old ? 8 : 16;
    if (type == 0 || type == 1 || type == 4 || type == 9)
        return CheckPointRecord(line, m, old ? 8 : 16);
    const char16_t digit = line.At(m + 1);
    const bool blanks = Blank(line, m) && Blank(line, m + 2);
    bool accepted = true;
    switch (type) {
    case 2:
        accepted = (blanks && InRange(digit, u'0', u'7')) || digit == u'R' || digit == u'L';
        break;
    case 3:
        accepted = blanks && InRange(digit, u'0', u'9');
        break;
    case 5:
    case 6:
        accepted = blanks && InRange(digit, u'0', u'7');
        break;
    case 7:
        accepted = blanks && !(Blank(line, old ? 7 : 15) && digit == u' ');
        break;
    default:
        break;
    }
    return accepted ? RecordCheck{KxStdFile::kLineRecord, 0} : RecordCheck{0, 5605};
}

/// True for the types whose record values the line check reads.
bool HasCheckedValues(int type)
{
    return !(type == 7 || type == 8 || type > 9);
}

/// Values of a record line (shifted into the new layout): a number-format error, or a point whose
/// validity promises a position or height that its columns do not hold.
bool HasValueError(const KxRecordLine& shifted, int type, bool numberError, std::uint32_t validity)
{
    if (numberError)
        return true;
    if (type != 0 && type != 1 && type != 4 && type != 6)
        return false;
    if ((validity & 3) == 3 && (shifted.IsBlank(18, 32) || shifted.IsBlank(32, 46)))
        return true;
    return (validity & 4) && shifted.IsBlank(46, 59);
}
} // namespace

int KxStdFile::CheckIntegrity(std::int64_t maxLines)
{
    m_lineTable.clear();
    try {
        m_lineTable.assign(static_cast<std::size_t>(m_nLines) + 1, 0);
    } catch (const std::bad_alloc&) {
        return 0;
    }
    if (m_bInteractive && m_pReports)
        m_pReports->StartSumReport();
    std::int64_t oldLines = 0, newLines = 0, errors = 0;
    bool headerSeen = false;
    // Every line the reader hands out is checked: in a file of LF lines that holds lone CRs the count of the lines
    // (by their CRs) falls short of them, and an unchecked line would read as a record of any content.
    for (std::int64_t k = 1; maxLines == 0 || k <= maxLines; ++k) {
        // The first kCheckLength columns of the line, blanks past its end.
        std::u16string_view chars;
        if (KxFile::ReadFixed(static_cast<std::uint64_t>(k), kCheckLength, chars) < 0)
            break;
        if (static_cast<std::size_t>(k) >= m_lineTable.size())
            m_lineTable.push_back(0);
        // The reader takes the name and the values up to the line's first zero, CR or LF character: the check sees
        // what it reads, or a line blank up to there was a record without name or values, and a header behind a
        // zero a header that reads as a point, neither of which the writer can give back.
        const KxRecordLine line = KxRecordLine(chars.data(), static_cast<int>(chars.size())).UpToLineEnd();
        unsigned char flags = 0;
        int message = 0;
        if (line.At(0) == u'!') {
            flags = kLineComment;
        } else if (line.IsBlank(0, 19)) {
            flags = kLineEmpty;
        } else {
            const int header = HasHeaders(m_nType) ? HeaderLayout(line, m_nType) : 0;
            if (header) {
                flags = kLineHeader | (header == 2 ? kLineOldLayout : 0);
                message = HeaderDigitMessage(line.At(header == 2 ? 9 : 17), m_nType);
                headerSeen = true;
            } else {
                const bool old = IsOldRecord(line, m_nType);
                const RecordCheck check = CheckRecord(line, m_nType, old);
                flags = check.flags | (old ? kLineOldLayout : 0);
                message = check.message;
                const bool needsHeader = m_nType == 2 || m_nType == 3 || m_nType == 5 || m_nType == 7;
                if (!message && needsHeader && !headerSeen)
                    message = 5604;
                else if (message == 5605 && needsHeader && !headerSeen)
                    message = 5604;
                if (!message && (flags & kLineRecord) && CheckValues(chars, old))
                    message = 5606;
            }
        }
        if (flags & kLineOldLayout)
            ++oldLines;
        else
            ++newLines;
        if (message) {
            flags |= kLineError;
            ++errors;
            if (m_pReports)
                m_pReports->WriteError(1, kModuleStdFileCheck,
                                       kxw::Format(LineMessage(message), GetFileName(), static_cast<qint64>(k)));
        }
        m_lineTable[static_cast<std::size_t>(k)] = flags;
    }
    if (m_bInteractive && m_pReports)
        m_pReports->EndSumReport(QString());
    const bool accepted = (oldLines == 0 || newLines == 0 || AskMixedLayout(newLines, oldLines)) &&
                          (errors == 0 || AskFormatErrors());
    return accepted ? 1 : 0;
}

bool KxStdFile::CheckValues(std::u16string_view chars, bool old)
{
    if (!HasCheckedValues(m_nType))
        return false;
    const int shift = old ? 8 : 0;
    const KxRecordLine shifted(chars.data(), static_cast<int>(chars.size()), shift);
    ScannedValues values;
    ScanValues(shifted.UpToLineEnd(), m_nType, values);
    return HasValueError(shifted, m_nType, IsNumberError(values, true, true, true, m_nType), values.validity);
}

int KxStdFile::AskMixedLayout(std::int64_t newLines, std::int64_t oldLines)
{
    if (!m_bInteractive) {
        IntegrityFailed();
        return 0;
    }
    const std::int64_t answer = GetFeedback().Ask(
        kModuleStdFileCheck, 0, 1075, 0,
        kxstdfile::Text(5616),
        GetFileName(), static_cast<qint64>(newLines), static_cast<qint64>(oldLines));
    if (answer == 1 || answer == -2) {
        for (std::size_t k = 1; k < m_lineTable.size(); ++k) {
            if (answer == 1)
                m_lineTable[k] &= static_cast<unsigned char>(~kLineOldLayout);
            else
                m_lineTable[k] |= kLineOldLayout;
        }
        return 1;
    }
    return answer == -3 ? 1 : 0;
}

int KxStdFile::AskFormatErrors()
{
    if (!m_bInteractive) {
        IntegrityFailed();
        return 0;
    }
    for (;;) {
        const std::int64_t answer =
            GetFeedback().Ask(kModuleStdFileCheck, 0, 1090, 0,
                     kxstdfile::Text(5608),
                     GetFileName());
        if (answer != 1)
            return answer == -2 ? 1 : 0;
        if (m_pReports)
            m_pReports->ShowErrText();
    }
}
