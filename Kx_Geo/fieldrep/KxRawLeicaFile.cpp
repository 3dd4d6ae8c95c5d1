/*
 * Reads GSI lines as words of fixed width, 16 columns or 24 behind a leading "*", and turns their
 * coordinates, names, directions and differences into items. Open accepts a file only after the
 * type detection and CheckLeicaRawFile, which tests that the words stand on the expected columns.
 * For reading, ReadLine counts the words, asks RecordKind what the line as a whole describes, and
 * only then interprets each word, because the same name word can belong to a station or a target.
 */
#include "fieldrep/KxRawLeicaFile.h"

#include "rawconv/KxLeicaDetect.h"

#include "files/KxFile.h"
#include "instruments/KxLeicaWords.h"
#include "utilities/KxFeedback.h"

#include <cmath>

namespace
{
// Holds the "*" and 30 words of 24 columns: 1 + 30 * 24 = 721. Lines padded to this length can be
// indexed at any word without a range check.
constexpr int kRawLeicaLineLength = 721;
constexpr int kRawLeicaMaxWords = 30;
constexpr int kRawLeicaCheckedLines = 100;

int RawLeicaWordIndex(const QString& line, qsizetype offset)
{
    // Anything but two digits gives 0, which no caller treats as a word; "84" at the offset gives
    // 84.
    if (offset + 2 > line.size() || !line.at(offset).isDigit() || !line.at(offset + 1).isDigit())
        return 0;
    return (line.at(offset).unicode() - u'0') * 10 + (line.at(offset + 1).unicode() - u'0');
}

/// The words of the line up to the first that begins with a blank.
int RawLeicaWordCount(const QString& line, int offset, int length)
{
    int words = 0;
    // Word starts are at 0, 16, 32 in a 16-column line and at 1, 25, 49 behind a "*". A blank at a
    // start ends the count, so the padding is not counted as words.
    while (words < kRawLeicaMaxWords && offset + words * length < line.size() &&
           line.at(offset + words * length) != u' ')
        ++words;
    return words;
}

QString RawLeicaFixed(double value, int decimals)
{
    return QString::number(value, 'f', decimals);
}

/// Whether the line's first word looks like a GSI word followed by its blank.
bool RawLeicaQualifies(const QString& line, bool gsi16)
{
    // The blank closing the first word is at index 15, or at index 24 behind a "*", so the line
    // must have at least 25 characters.
    const int offset = gsi16 ? 1 : 0;
    const QChar sign = line.at(offset + 6);
    const bool word = line.at(offset) == u'1' || (line.at(offset) == u'4' && (sign == u'+' || sign == u'-' || sign == u'.'));
    return word && line.at(gsi16 ? 24 : 15) == u' ';
}
} // namespace

KxRawLeicaFile::KxRawLeicaFile(unsigned type, KxFeedback& feedback) : KxRawFile(feedback), m_feedbackRef(feedback)
{
    SetType(static_cast<int>(type));
}

KxRawLeicaFile::~KxRawLeicaFile() = default;

int KxRawLeicaFile::CheckLeicaRawFile(const QString& path, KxFeedback& feedback)
{
    KxFile file;
    if (!file.Open(path, 1, 13, 26))
        return 0;
    QString line;
    bool gsi16 = false;
    std::int64_t first = 0;
    for (std::int64_t n = 1; first == 0 && file.Read(line, std::uint64_t(n), 0) >= 0; ++n) {
        // Short lines are padded because RawLeicaQualifies reads up to index 24.
        line = line.leftJustified(25, u' ');
        // Once a line with "*" was seen, the wide layout holds for all later lines of this check.
        gsi16 = gsi16 || line.startsWith(u'*');
        if (RawLeicaQualifies(line, gsi16))
            first = n;
    }
    int result = 1;
    if (first == 0) {
        feedback.Ask(QStringLiteral("Leica"), 5800, 1050, 0, 5802u, path);
        result = 0;
    }
    const int offset = gsi16 ? 1 : 0;
    const int length = gsi16 ? 24 : 16;
    for (std::int64_t n = first; result == 1 && first > 0 && n <= kRawLeicaCheckedLines; ++n) {
        if (file.Read(line, std::uint64_t(n), 0) < 0)
            break;
        line = line.left(kRawLeicaLineLength).leftJustified(kRawLeicaLineLength, u' ');
        // Code blocks are exempt from the blank test.
        if (RawLeicaWordIndex(line, offset) == 40)
            continue;
        for (int word = 1; word < kRawLeicaMaxWords; ++word) {
            const int column = offset + word * length;
            // The column before a word must be blank; for word 1 that is index 15, or 24 in the
            // wide layout.
            if (line.at(column - 1) == u' ')
                continue;
            // The answer -2 gives 2, which stops further checking but accepts the file; any other
            // answer refuses it.
            result = feedback.Ask(QStringLiteral("Leica"), 5800, 1090, 0, 5808u, static_cast<qint64>(n), column) == -2
                         ? 2
                         : 0;
            break;
        }
    }
    file.Close(0);
    return result == 0 ? 0 : 1;
}

int KxRawLeicaFile::Open(const QString& name, int mode)
{
    ResetData();
    SetCurrentLine(0);
    if (mode != 1)
        return 0;
    const int kind = DetectLeicaType(name, 1, m_feedbackRef);
    if ((kind != 3 && kind != 4) || !CheckLeicaRawFile(name, m_feedbackRef))
        return 0;
    SetFileName(name);
    return KxFile::Open(name, 1, 13, 26);
}

int KxRawLeicaFile::RecordKind(const QString& line, int offset, int length, int words)
{
    // A first pass notes the companion words, so that 87 beside 81 or 45 beside 41 is recognised
    // whatever their order in the line.
    bool has41 = false, has81 = false, has21 = false;
    for (int k = 0; k < words; ++k) {
        const int index = RawLeicaWordIndex(line, offset + k * length);
        has41 = has41 || index == 41;
        has81 = has81 || index == 81;
        has21 = has21 || index == 21;
    }
    int kind = 0;
    // The last matching word decides: 84 followed by 87 in a line that also has 81 gives 2, not 1.
    for (int k = 0; k < words; ++k) {
        const int index = RawLeicaWordIndex(line, offset + k * length);
        if (index == 84)
            kind = 1;
        else if (index == 87 && has81)
            kind = 2;
        else if (index == 78 && has21)
            kind = 3;
        else if (index == 79 && has21)
            kind = 4;
        else if (index == 45 && has41)
            kind = 5;
    }
    return kind;
}

unsigned KxRawLeicaFile::ReadLine(const QString& text, QString& name, int64_t* lineNumber)
{
    // The layout is taken from each line itself here, unlike in the check, where it carries over.
    const bool gsi16 = text.startsWith(u'*');
    const int offset = gsi16 ? 1 : 0;
    const int length = gsi16 ? 24 : 16;
    const QString line = text.left(kRawLeicaLineLength).leftJustified(kRawLeicaLineLength, u' ');
    const int words = RawLeicaWordCount(line, offset, length);
    const int kind = RecordKind(line, offset, length, words);
    unsigned record = 0;
    for (int k = 0; k < words; ++k) {
        const int index = RawLeicaWordIndex(line, offset + k * length);
        const double value = GetLeicaWordValue(line, k, 1);
        // A height that is zero to five decimals counts as not given, and its item is then left
        // unset.
        const bool height = std::fabs(value) >= 5e-6;
        if (index == 11 && kind >= 1 && kind <= 4) {
            // Names stand right-aligned in the data, zero-padded to its width.
            QString data = line.mid(offset + k * length + 7, length - 8);
            while (data.size() > 1 && data.startsWith(u'0'))
                data.remove(0, 1);
            setTempText(kind == 1 ? 10 : 30, PrepareName(data.rightJustified(16, u' '), nullptr));
            record = kind == 1 ? 10 : 30;
        } else if (index == 21) {
            // The angle is stored only in lines of kind 3 (item 41) or 4 (item 46), but a word 21
            // makes the record a station in either case, also after a name that was put into item
            // 30.
            if (kind == 3 || kind == 4)
                setTempText(kind == 3 ? 41 : 46, RawLeicaFixed(value, 6));
            record = 10;
        } else if (index >= 42 && index <= 44 && kind == 5) {
            // Words 42, 43 and 44 become items 59, 60 and 61.
            setTempText(59 + unsigned(index - 42), RawLeicaFixed(value, index == 44 ? 6 : 5));
            record = 30;
        } else if ((index == 81 || index == 82) && kind == 2) {
            // Words 81 and 82 become items 50 and 51; below, 84 and 85 become 13 and 14 in the
            // same way.
            setTempText(50 + unsigned(index - 81), RawLeicaFixed(value, 5));
            record = 30;
        } else if (index == 83 && kind == 2 && height) {
            setTempText(52, RawLeicaFixed(value, 6));
            record = 30;
        } else if ((index == 84 || index == 85) && kind == 1) {
            setTempText(13 + unsigned(index - 84), RawLeicaFixed(value, 5));
            record = 10;
        } else if (index == 86 && kind == 1 && height) {
            setTempText(15, RawLeicaFixed(value, 6));
            record = 10;
        } else if (index == 87 && kind == 2) {
            // Sets no record: kind 2 requires a word 81, which already makes the line a target.
            // Word 88 can likewise rely on the 84 of kind 1.
            setTempText(31, RawLeicaFixed(value, 6));
        } else if (index == 88 && kind == 1) {
            setTempText(11, RawLeicaFixed(value, 6));
        }
    }
    // The record is still 0 when no word of the line set it.
    return TryTempToData(record, name, lineNumber);
}

unsigned KxRawLeicaFile::ReadNext(QString& name, int64_t* line)
{
    if (!IsOpen())
        return 0;
    return ReadLineRecords(name, line, [this](const QString& text, QString& record, int64_t* number) {
        return ReadLine(text, record, number);
    });
}
