/*
 * Reads and writes point records built from fixed-width words, 16 characters each, or 24 in lines
 * that begin with "*". Opening for reading first checks the file, which settles the word width,
 * then takes the options and loads the points. For each line ScanWords lists the words in m_words
 * and m_positions; the readers of name, coordinates and infos search that list, so it has to run
 * before them. Write builds a line word by word with InitWord and FormatWord. A value that does
 * not fit sets m_refused, which blocks further lines and makes Close discard the file.
 */
#include "instruments/KxLeicaFile.h"

#include "instruments/KxInstrumentSheets.h"
#include "instruments/KxInstrumentTexts.h"
#include "instruments/KxLeicaSettings.h"
#include "instruments/KxLeicaTerm.h"
#include "instruments/KxLeicaWords.h"

#include "files/KxFile.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxTrace.h"
#include "utilities/KxCodePages.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr unsigned kLeicaFileHelp = 5800;
/// Lines whose word separators the read check looks at.
constexpr std::int64_t kLeicaCheckedLines = 100;

// A word holds its index at offsets 0-1, four more characters, the sign at 6, the data from 7 and
// a separating blank at the end. That leaves 8 data digits in the short kind and 16 in the long
// one.
int LeicaFileWordLength(bool gsi16)
{
    return gsi16 ? 24 : 16;
}

int LeicaFileWordIndex(const QString& line, qsizetype offset)
{
    // 0 stands for "no word here": blanks, letters and a text that ends too early all give it, and
    // callers test for it.
    if (offset + 2 > line.size() || !line.at(offset).isDigit() || !line.at(offset + 1).isDigit())
        return 0;
    return (line.at(offset).unicode() - u'0') * 10 + (line.at(offset + 1).unicode() - u'0');
}

/// The data of a coordinate word as GetDouble reads the `digits` characters from `start`. The field as instruments
/// write it, a sign and digits only, whose integer a double holds exactly, is that integer with its sign (GetDouble's
/// value for it, to the bit); any other field goes through GetDouble.
double LeicaFileWordData(const QString& line, qsizetype start, int digits)
{
    // Up to 2 to the power 53 a double holds every integer exactly; sixteen digits can go beyond
    // that, and such a field is left to GetDouble. The limit of 17 characters, sign included, also
    // keeps the sum below from overflowing 64 bits.
    constexpr std::uint64_t kExact = std::uint64_t{1} << 53;
    if (start >= 0 && digits >= 2 && digits <= 17 && start + digits <= line.size()) {
        const char16_t* field = reinterpret_cast<const char16_t*>(line.utf16()) + start;
        std::uint64_t integer = 0;
        int k = 1;
        for (; k < digits; ++k) {
            // The subtraction is unsigned, so a character below "0" wraps to a huge number and the
            // one comparison rejects it too.
            const unsigned digit = static_cast<unsigned>(field[k]) - u'0';
            if (digit > 9)
                break;
            integer = integer * 10 + digit;
        }
        // "-00001500" gives -1500 here. A field with a blank for its sign, or with a blank or
        // point among the digits, goes to GetDouble.
        if (k == digits && integer <= kExact && (field[0] == u'+' || field[0] == u'-'))
            return field[0] == u'-' ? -static_cast<double>(integer) : static_cast<double>(integer);
    }
    int error = 0;
    return GetDouble(line, start, digits, 0, &error);
}

/// The characters of the point name: the text without the blanks before it, at most `count` of it (0: all).
QString LeicaFilePlacedText(const QString& text, int count)
{
    // The cut comes before the blanks are dropped, so leading blanks use up the count: "  AB1"
    // with a count of 4 gives "AB".
    QString placed = count > 0 ? text.left(count) : text;
    qsizetype lead = 0;
    while (lead < placed.size() && placed.at(lead) == u' ')
        ++lead;
    placed.remove(0, lead);
    while (!placed.isEmpty() && placed.back() == u' ')
        placed.chop(1);
    return placed;
}
} // namespace

// The base class gets only type 18 (24-character words) or 19 (16-character words). Types 69 and
// 70 are reduced to these two and switch the line mode on, whatever `lineMode` says.
KxLeicaFile::KxLeicaFile(int type, KxPointArray* documentPoints, int lineMode)
    : KxTachyFile(type == 69 || type == 18 ? 18 : 19, documentPoints, lineMode || type == 69 || type == 70)
{
    m_nBatch = 3;
    m_bLoadDialog = 1;
    m_bSaveDialog = 1;
    m_bUniqueNames = 1;
    m_buffer = QString(kLineLength, u' ');
}

KxLeicaFile::~KxLeicaFile() = default;

// ---- Options ---------------------------------------------------------------------------------------------

void KxLeicaFile::SetLeicaFileOptions(const std::array<double, kTableSize>& codes,
                                      const std::array<QString, kTableSize>& conditions, const Options& options,
                                      double x, double y, double z, int decimals)
{
    // Codes are decoded and conditions parsed once here, so that FindEntry can use them for each
    // line without doing it again. An entry with a code of 0 or less keeps a default DecodedCode
    // and is never searched.
    m_codes = codes;
    m_conditions = conditions;
    for (int entry = 0; entry < kTableSize; ++entry) {
        DecodedCode& decoded = m_decoded[std::size_t(entry)];
        decoded = DecodedCode();
        if (codes[std::size_t(entry)] > 0.0)
            decoded.word = DecodeLeicaWordCode(codes[std::size_t(entry)], decoded.first, decoded.end);
        std::unique_ptr<KxLeicaTerm>& term = m_terms[std::size_t(entry)];
        term.reset();
        if (conditions[std::size_t(entry)].trimmed().isEmpty())
            continue;
        term = std::make_unique<KxLeicaTerm>();
        if (!term->SetTerm(conditions[std::size_t(entry)]))
            term.reset();
    }
    m_options = options;
    SetPointCodeConversion(options.pointCode);
    SetOnlyDigits(options.onlyDigits);
    SetConstants(x, y, z);
    // Anything other than 3 counts as 4 decimals.
    m_decimals = decimals == 3 ? 3 : 4;
    // Reading carries infos and the line code from line to line, and writing counts its records.
    // All of that starts anew here, so that nothing from an earlier run gets into the next.
    m_lastRecord = 0;
    ResetRecord();
    KxObjectTypes::ResetObjInfo(&m_keptInfo);
    m_lineCode.clear();
    m_recordNumber = 0;
    m_setUp = true;
}

// False only when the sheet was shown and did not return 1. Without a dialog, settings or plain
// defaults are applied and the result is true, so the options are set before any record is read or
// written.
bool KxLeicaFile::RunSheet(int load)
{
    KxInstrumentSheets* sheets = KxInstrumentSheets::Installed();
    if (sheets && GetShowDialog())
        return sheets->RunLeicaSheet(*this, load) == 1;
    if (sheets)
        sheets->ApplyLeicaSettings(*this, load);
    else
        KxLeicaSettings::Defaults(IsGsi16(), load != 0, nullptr).ApplyTo(*this, load != 0);
    return true;
}

// ---- Open and close --------------------------------------------------------------------------------------

int KxLeicaFile::Open(const QString& path, int mode)
{
    if (mode == 0)
        return KxStdFile::Open(path, 0);
    if (mode == 1) {
        // The order matters: the check sets the type, on which the default options depend through
        // IsGsi16, and it closes the file again, so the file is opened a second time for loading.
        if (!CheckLeicaFile(path) || !RunSheet(1) || !KxStdFile::Open(path, 0))
            return 0;
        LoadPointsAndLines();
        return 1;
    }
    if (!CheckPointExport() || !RunSheet(0))
        return 0;
    m_refused = false;
    return KxStdFile::Open(path, mode);
}

int KxLeicaFile::Close(int mode)
{
    // The flag is taken and cleared before the base class closes, so the object can be used again.
    // A refused save gives 0 even when discarding the file succeeds.
    const bool refused = m_refused;
    m_refused = false;
    return KxStdFile::Close(refused ? KxFile::kDiscard : mode) && !refused ? 1 : 0;
}

// ---- Read check ----------------------------------------------------------------------------------------

bool KxLeicaFile::CheckFirstWords(int& firstLine)
{
    // 25 characters cover the longest first word: "*" and 24 more.
    QString line(25, u' ');
    for (std::int64_t n = 1; KxStdFile::Read(reinterpret_cast<char16_t*>(line.data()), 25, n, -1) >= 0; ++n) {
        const bool gsi16 = line.at(0) == u'*';
        const int offset = gsi16 ? 1 : 0;
        const QChar sign = line.at(offset + 6);
        // A first word with an index from 10 to 19 is enough by itself; one from 40 to 49 also
        // needs a sign or point at offset 6. "110001+00000101 " passes, with its blank at offset
        // 15.
        const bool looksLikeWord =
            line.at(offset) == u'1' || (line.at(offset) == u'4' && (sign == u'+' || sign == u'-' || sign == u'.'));
        if (looksLikeWord && line.at(gsi16 ? 24 : 15) == u' ') {
            // The first line that passes decides the word width for the whole file; later lines of
            // the other kind are skipped.
            SetType(gsi16 ? 18 : 19);
            firstLine = static_cast<int>(n);
            return true;
        }
        // Blanked again so that the end of a longer line cannot pass for part of a shorter one.
        line.fill(u' ');
    }
    return false;
}

int KxLeicaFile::CheckSeparators(int firstLine)
{
    const bool gsi16 = IsGsi16();
    const int length = LeicaFileWordLength(gsi16);
    const int offset = gsi16 ? 1 : 0;
    // The reads below fill the buffer without ReadPaddedLine, which works with this count later;
    // the full size covers whatever they leave behind.
    m_bufferWritten = m_buffer.size();
    for (std::int64_t n = 1; n <= kLeicaCheckedLines; ++n) {
        m_buffer.fill(u' ');
        if (KxStdFile::Read(reinterpret_cast<char16_t*>(m_buffer.data()), kLineLength, n, -1) < 0)
            break;
        // Lines of the other kind are not read, and so not checked.
        if (n < firstLine || (m_buffer.at(0) == u'*') != gsi16 || LeicaFileWordIndex(m_buffer, offset) == 40)
            continue;
        for (int word = 1; word < kMaxWords; ++word) {
            // Offset at which the next word starts, 16 for word 1 of the short kind and 25 for the
            // long one. The separator stands just before it, so counted from 1 this number is the
            // separator's own column, as the message gives it.
            const int column = offset + word * length;
            if (m_buffer.at(column - 1) == u' ')
                continue;
            if (!GetShowDialog()) {
                IntegrityFailed();
                return 0;
            }
            const std::int64_t answer = GetFeedback().Ask(kxinstruments::LeicaModule(), kLeicaFileHelp, 1090, 0,
                                                          5808u, static_cast<qint64>(n), column);
            // The user is asked once, at the first bad separator. Answer -2 accepts the file and
            // leaves the remaining lines unchecked; any other answer stops the reading.
            return answer == -2 ? 1 : 0;
        }
    }
    return 1;
}

int KxLeicaFile::CheckLeicaFile(const QString& path)
{
    if (!KxStdFile::Open(path, 0))
        return 0;
    int firstLine = 0;
    int result = 0;
    if (!CheckFirstWords(firstLine)) {
        if (GetShowDialog())
            GetFeedback().Ask(kxinstruments::LeicaModule(), kLeicaFileHelp, 1050, 0, 5802u, path);
        else
            IntegrityFailed();
    } else {
        result = CheckSeparators(firstLine);
    }
    KxStdFile::Close(1);
    return result;
}

// ---- Reading -------------------------------------------------------------------------------------------

int KxLeicaFile::ScanWords(const QString& line, std::int64_t length)
{
    const bool gsi16 = IsGsi16();
    const int wordLength = LeicaFileWordLength(gsi16);
    bool coordinates[3] = {false, false, false};
    m_wordCount = 0;
    for (int n = 0; n < kMaxWords; ++n) {
        const qsizetype offset = (gsi16 ? 1 : 0) + qsizetype(n) * wordLength;
        // Behind the line stand blanks, which start no word.
        if (offset + 2 > length)
            break;
        int index = LeicaFileWordIndex(line, offset);
        // A slot without an index is skipped and does not end the scan, so words behind a gap are
        // still found.
        if (index <= 0)
            continue;
        // 84 to 86 are filed as 81 to 83, so later code deals with one set of coordinate indices.
        // The first word for a coordinate wins: in a line with 84 and then 81, the 81 word is
        // dropped.
        if (index >= 84 && index <= 86)
            index -= 3;
        if (index >= 81 && index <= 83) {
            if (coordinates[index - 81])
                continue;
            coordinates[index - 81] = true;
        }
        m_words[std::size_t(m_wordCount)] = static_cast<std::uint32_t>(index);
        m_positions[std::size_t(m_wordCount)] = static_cast<std::int32_t>(offset);
        ++m_wordCount;
    }
    return m_wordCount;
}

// Searches the words listed by the last ScanWords call, so `line` must be the line that call was
// given.
bool KxLeicaFile::FindEntry(const QString& line, int entry, std::int64_t& start, std::int64_t& end) const
{
    const DecodedCode& code = m_decoded[std::size_t(entry)];
    return m_codes[std::size_t(entry)] > 0.0 &&
           FindLeicaWord(line, code.word, code.first, code.end, m_terms[std::size_t(entry)].get(), m_words.data(),
                         m_wordCount, m_positions.data(), start, end) == 1;
}

void KxLeicaFile::ReadName(const QString& line, char16_t* name) const
{
    std::int64_t start = 0;
    std::int64_t end = 0;
    if (!name || !FindEntry(line, kPointEntry, start, end))
        return;
    // The field without its sign and the blanks behind it, its last characters right-aligned in the name.
    const char16_t* chars = reinterpret_cast<const char16_t*>(line.utf16());
    // The range found is limited to the line, since the pointers below are not checked.
    const std::int64_t first = std::clamp<std::int64_t>(start, 0, line.size());
    std::int64_t last = std::clamp<std::int64_t>(end, first, line.size());
    const bool sign = last > first && chars[first] == u'+';
    // Drops blanks from the end, and the "+" as well when nothing else is left, which gives an
    // all-blank name. A "-" is kept as part of the name.
    while (last > first && (chars[last - 1] == u' ' || (sign && last - 1 == first)))
        --last;
    const std::int64_t count = std::min<std::int64_t>(last - first, kNameLength);
    std::fill(name, name + kNameLength - count, u' ');
    std::copy(chars + last - count, chars + last, name + kNameLength - count);
    // The "+" is among the copied characters only if the field was not cut to kNameLength; then a
    // blank takes its place.
    if (sign && last - count == first)
        name[kNameLength - count] = u' ';
    RemoveLeadingZeros(name, kNameLength);
}

std::uint32_t KxLeicaFile::ReadCoordinates(const QString& line, double* x, double* y, double* z) const
{
    // The sign and 16 or 8 digits, read from offset 6 of the word.
    const int digits = IsGsi16() ? 17 : 9;
    double values[3] = {0.0, 0.0, 0.0};
    std::uint32_t validity = 0;
    for (int k = 0; k < m_wordCount; ++k) {
        const std::uint32_t index = m_words[std::size_t(k)];
        if (index < 81 || index > 83)
            continue;
        const std::int32_t offset = m_positions[std::size_t(k)];
        double value = LeicaFileWordData(line, offset + 6, digits);
        // The character before the sign is the unit. FormatWord puts "0" there for thousandths of
        // a metre and "6" for ten-thousandths.
        ConvertLeicaUnit(line.at(offset + 5).unicode(), value);
        values[index - 81] = value;
        // Words 81, 82 and 83 set bits 1, 2 and 4.
        validity |= 1u << (index - 81);
    }
    // A coordinate without a word comes out as the bare constant; the missing validity bit is what
    // tells the caller that it was not read.
    if (x)
        *x = values[0] + GetConstantX();
    if (y)
        *y = values[1] + GetConstantY();
    if (z)
        *z = values[2] + GetConstantZ();
    return validity;
}

void KxLeicaFile::ReadInfos(const QString& line)
{
    for (int k = 0; k < 9; ++k) {
        std::int64_t start = 0;
        std::int64_t end = 0;
        // An info without a word in this line keeps its value from earlier lines, so a code can
        // hold for all the points after it.
        if (!FindEntry(line, kCodeEntry + k, start, end))
            continue;
        // The code comes first in the loop, so a new code clears the old attributes before those
        // of its own line are stored.
        if (k == 0 && m_options.resetAttributes)
            KxObjectTypes::ResetObjInfo(&m_keptInfo);
        SetObjInfoField(&m_keptInfo, k, line, static_cast<int>(start), static_cast<int>(end), 1);
    }
}

void KxLeicaFile::ReadLineCode(const QString& line)
{
    const int method = GetLineMethod();
    const int entry = method <= 0 || method == 4 || method == 5 ? kCodeEntry : kLineCodeEntry;
    std::int64_t start = 0;
    std::int64_t end = 0;
    // m_lineCode stays as it is when the line has no such word, and so carries over to the next
    // record.
    if (FindEntry(line, entry, start, end))
        GetRecordField(m_lineCode, line, static_cast<int>(start), static_cast<int>(end), 1);
}

std::int64_t KxLeicaFile::ReadRecord(char16_t* name, std::uint32_t* validity, std::int64_t record, double* x,
                                     double* y, double* z, tag_OBJINFO* info, QString* lineInformation)
{
    const std::int64_t length = ReadPaddedLine(m_buffer, m_bufferWritten, static_cast<std::uint64_t>(record));
    if (length < 0)
        return length;
    m_lastRecord = record;
    std::uint32_t flags = 0;
    // A line of the other word width counts as read but gives flags 0, and leaves name,
    // coordinates and kept infos alone.
    if ((m_buffer.at(0) == u'*') == IsGsi16()) {
        ScanWords(m_buffer, length);
        ReadName(m_buffer, name);
        flags = ReadCoordinates(m_buffer, x, y, z);
        // Done even when the caller wants no infos, because later records may depend on what this
        // line sets.
        ReadInfos(m_buffer);
        if (info)
            KxObjectTypes::CopyObjInfo(info, m_keptInfo);
        if (lineInformation && GetLineMode()) {
            ReadLineCode(m_buffer);
            *lineInformation = m_lineCode;
        }
    }
    if (validity)
        *validity = flags;
    kxw::Trace(QStringLiteral("Leica.Read, LineNo=%Id Valid=%d"), static_cast<qint64>(record), flags);
    return length;
}

// ---- Writing -------------------------------------------------------------------------------------------

void KxLeicaFile::InitWord(double code, QString& word) const
{
    int first = 0;
    int end = 0;
    const int index = DecodeLeicaWordCode(code, first, end);
    // The first two characters are placeholders for the index: 81 in the short kind gives
    // "81....+00000000 ". FormatWord relies on these zeros as padding to the left of a text.
    word = IsGsi16() ? QStringLiteral("*#....+0000000000000000 ") : QStringLiteral("*#....+00000000 ");
    word.replace(0, 2, QString::number(index % 100).rightJustified(2, u'0'));
}

// Kind 0 is the name, 1 to 3 are coordinates, and the others are texts. Returns 0 when the code
// has no index or a number does not fit, and the caller must then not use the word.
int KxLeicaFile::FormatWord(int kind, double code, const QVariant& value, QString& word, int count) const
{
    int first = 0;
    int end = 0;
    const int index = DecodeLeicaWordCode(code, first, end);
    if (index == 0)
        return 0;
    const bool gsi16 = IsGsi16();
    const int length = LeicaFileWordLength(gsi16);
    if ((kind >= 1 && kind <= 3) || (kind == 0 && GetOnlyDigits())) {
        const double number = kind == 0 ? DigitsToNumber(value.toString(), kNameLength) : value.toDouble();
        double scaled = std::fabs(number);
        if (index >= 81 && index <= 86) {
            const bool millimetres = !gsi16 || m_decimals == 3;
            word[4] = u'1';
            word[5] = millimetres ? u'0' : u'6';
            // 1234.5678 becomes 1234568 with unit "0", or 12345678 with unit "6". The short kind
            // stays with thousandths whatever m_decimals says, to leave more digits for large
            // coordinates.
            scaled *= millimetres ? 1000.0 : 10000.0;
        }
        const int places = length - 8;
        const double rounded = std::floor(scaled + 0.5);
        // Eight places take thousandths up to 99999.999 m; 100000 m is refused, not cut. The
        // negated comparison also refuses a NaN.
        if (!(rounded < std::pow(10.0, places)))
            return 0;
        word.replace(7, places, QString::number(static_cast<qulonglong>(rounded)).rightJustified(places, u'0'));
        if (number < 0)
            word[6] = u'-';
    } else {
        // The separating blank stays; a range from the sign keeps the sign's place.
        end = std::min(end, length - 1);
        first = std::max(first == 6 ? 7 : first, 0);
        if (first < end) {
            // A text too long for its range loses its beginning and keeps its last characters.
            QString text = LeicaFilePlacedText(value.toString(), count).right(end - first);
            // A leading minus moves to the sign's place and a zero fills the gap: "-12" in the
            // full short range gives "-00000012".
            if (text.startsWith(u'-')) {
                text[0] = u'0';
                word[6] = u'-';
            }
            word.replace(end - text.size(), text.size(), text);
        }
    }
    // These two words carry the running record number in offsets 2 to 5. It wraps after four
    // digits, so record 10001 is written as 0001.
    if (index == 11 || index == 41)
        word.replace(2, 4, QString::number(m_recordNumber % 10000).rightJustified(4, u'0'));
    return 1;
}

// Uses the same InitWord and FormatWord as Write, with `field` as the kind, so the preview follows
// the same limits. The text is empty when the value does not fit.
QString KxLeicaFile::GetRecordInfo(QString& text, int field, const QString& label, const QVariant& value, int width)
{
    const double code = ParseLeicaWordCode(label, nullptr);
    InitWord(code, text);
    if (!FormatWord(field, code, value, text, width))
        text.clear();
    return text;
}

QString KxLeicaFile::InfoText(const tag_OBJINFO* info, int k)
{
    if (!info)
        return QString();
    if (k == 0)
        return KxObjectTypes::CodeFromObjInfo(*info);
    // The attributes are one string separated by "|": for "a|b|c", k = 2 gives "b", and a k past
    // the last part gives an empty text.
    return info->attributes.section(u'|', k - 1, k - 1);
}

void KxLeicaFile::AppendRemarks(const tag_OBJINFO* info, QString& line) const
{
    std::array<QString, 9> remarks;
    std::array<bool, 9> used{};
    // All nine words are prepared first, because several infos may share one word, each in its own
    // column range. They are appended by index, not in the order of the entries.
    for (int k = 0; k < 9; ++k)
        InitWord(71 + k, remarks[std::size_t(k)]);
    for (int k = 0; k < 9; ++k) {
        const double code = m_codes[std::size_t(kCodeEntry + k)];
        int first = 0;
        int end = 0;
        const int index = DecodeLeicaWordCode(code, first, end);
        const QString text = InFileUnits(InfoText(info, k), GetEncoding());
        // A blank info does not claim its word, so a word that only blank infos point to is left
        // out of the line.
        if (index < 71 || index > 79 || text.trimmed().isEmpty())
            continue;
        // k + 4 lies above the coordinate kinds, so infos are written as text even if they look
        // like numbers.
        FormatWord(k + 4, code, text, remarks[std::size_t(index - 71)], 0);
        used[std::size_t(index - 71)] = true;
    }
    for (int k = 0; k < 9; ++k)
        if (used[std::size_t(k)])
            line += remarks[std::size_t(k)];
}

bool KxLeicaFile::AppendCoordinate(int kind, double code, double value, QString& line) const
{
    QString word;
    InitWord(code, word);
    // `line` is extended only after the value has been found to fit.
    if (!FormatWord(kind, code, value, word, 0))
        return false;
    line += word;
    return true;
}

int KxLeicaFile::RefusePoint(const char16_t* name)
{
    m_refused = true;
    GetFeedback().Ask(kxinstruments::LeicaModule(), kLeicaFileHelp, 1090, 0, 5812u,
                      QString::fromUtf16(name, kNameLength).trimmed(), GetFileName());
    return 0;
}

int KxLeicaFile::Write(const char16_t* name, double x, double y, double z, std::uint32_t validity,
                       const tag_OBJINFO* info, const QString*)
{
    // A single-byte file holds a surrogate pair as one byte: the name's field is formatted as the file holds it.
    char16_t held[kNameLength];
    name = InFileField(name, kNameLength, GetEncoding(), held);
    // A point without any coordinate is passed over as a success, before it is counted, so it uses
    // no record number.
    if (!(validity & 7))
        return 1;
    if (m_refused)
        return 0;
    ++m_recordNumber;
    // Name and infos are copied because the conversion changes them in place; the caller's data
    // stay as they were.
    char16_t written[kNameLength + 1] = {};
    std::copy(name, name + kNameLength, written);
    tag_OBJINFO converted;
    if (info)
        KxObjectTypes::CopyObjInfo(&converted, *info);
    if (GetPointCodeConversion() && m_types)
        m_types->ConvertPointAndInfo(written, &converted, 0);
    QString line = IsGsi16() ? QStringLiteral("*") : QString();
    const double pointCode = m_codes[kPointEntry];
    int first = 0;
    int end = 0;
    if (DecodeLeicaWordCode(pointCode, first, end) != 0) {
        QString word;
        InitWord(pointCode, word);
        if (!FormatWord(0, pointCode, QString::fromUtf16(written, kNameLength), word, kNameLength))
            return RefusePoint(name);
        line += word;
    }
    AppendRemarks(info ? &converted : nullptr, line);
    const double columns = IsGsi16() ? 0.0723 : 0.0715;
    // The constants added in reading are taken off again here. The height word is written only
    // when bit 4 is set. Since the line goes to the file only after the last word fits, a refused
    // point leaves no partial line.
    if (!AppendCoordinate(1, 81 + columns, x - GetConstantX(), line) ||
        !AppendCoordinate(2, 82 + columns, y - GetConstantY(), line) ||
        ((validity & 4) && !AppendCoordinate(3, 83 + columns, z - GetConstantZ(), line)))
        return RefusePoint(name);
    return KxStdFile::Write(reinterpret_cast<const char16_t*>(line.utf16()), line.size(), 2) > 0 ? 1 : 0;
}
