// The suite's free string helpers. Every algorithm follows the design's
// "Algorithms" section step by step; where the design leaves a choice open, or where a literal reading
// would read outside a buffer, the choice is said at the place where it is made.

#include "utilities/KxStrings.h"
#include "utilities/KxStrNumbers.h"

#include "platform/KxStringTable.h"
#include "platform/KxTrace.h"
#include "utilities/KxCodePages.h"
#include "utilities/KxNumbers.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace
{
constexpr char16_t kBlankStrings = u' ';

/// Length of a QString as the int the design's CString::GetLength gives.
int LengthStrings(const QString& text)
{
    return static_cast<int>(text.size());
}

QString FromBuffer(const char16_t* buffer, int64_t length)
{
    if (length <= 0)
        return QString();
    return QString(reinterpret_cast<const QChar*>(buffer), static_cast<qsizetype>(length));
}

bool IsDelimiterOf(const char16_t* delimiters, char16_t c)
{
    if (!delimiters)
        return false;
    for (const char16_t* d = delimiters; *d; ++d)
        if (*d == c)
            return true;
    return false;
}

/// Writes a trace line when tracing is on.
void TraceWarning(const QString& text)
{
    kxw::Trace(QStringLiteral("%s"), text);
}
} // namespace

// =============================================================================================
// Fields of delimited records

QString StrPart(const QString& text, int index, char16_t delimiter, char16_t quote)
{
    const int n = LengthStrings(text);
    if (index < 0 || n == 0)
        return QString();
    const char16_t* s = KxBuffer(text);
    bool inQuote = false;
    int counter = 0;
    int fieldStart = 0;
    for (int i = 0; i < n; ++i)
    {
        const char16_t c = s[i];
        if (quote && c == quote)
            inQuote = !inQuote;
        const bool endsAtDelimiter = c == delimiter && !inQuote;
        if (!endsAtDelimiter && i != n - 1)
            continue;
        if (counter == index)
        {
            // The ending character is left out when it is the delimiter, even inside an unclosed
            // quote (the last character of the text).
            const int end = c == delimiter ? i : i + 1;
            return text.mid(fieldStart, end - fieldStart);
        }
        ++counter;
        fieldStart = i + 1;
    }
    return QString();
}

int LimitText(const char16_t* text, const char16_t* delimiters, int64_t index, int64_t range[2],
              int everyDelimiter, char16_t quote)
{
    if (!text || index < 0)
        return 0;
    bool inQuote = false;
    int64_t field = 0;
    if (everyDelimiter)
    {
        int64_t fieldStart = 0;
        for (int64_t i = 0;; ++i)
        {
            const char16_t c = text[i];
            if (c == 0)
            {
                // The text after the last delimiter is the last field, also when it is empty.
                if (field != index)
                    return 0;
                range[0] = fieldStart;
                range[1] = i;
                return 1;
            }
            if (quote && c == quote)
                inQuote = !inQuote;
            if (!inQuote && IsDelimiterOf(delimiters, c))
            {
                if (field == index)
                {
                    range[0] = fieldStart;
                    range[1] = i;
                    return 1;
                }
                ++field;
                fieldStart = i + 1;
            }
        }
    }
    // Fields are the maximal runs of characters that are not delimiters outside quotes.
    int64_t runStart = -1;
    for (int64_t i = 0;; ++i)
    {
        const char16_t c = text[i];
        bool separates = c == 0;
        if (!separates)
        {
            if (quote && c == quote)
                inQuote = !inQuote;
            separates = !inQuote && IsDelimiterOf(delimiters, c);
        }
        if (separates)
        {
            if (runStart >= 0)
            {
                if (field == index)
                {
                    range[0] = runStart;
                    range[1] = i;
                    return 1;
                }
                ++field;
                runStart = -1;
            }
            if (c == 0)
                return 0;
        }
        else if (runStart < 0)
            runStart = i;
    }
}

QString StrPart(const QString& text, int index, const char16_t* delimiters, int everyDelimiter,
                char16_t quote)
{
    int64_t range[2] = {0, 0};
    if (!LimitText(KxBuffer(text), delimiters, index, range, everyDelimiter, quote))
        return QString();
    return text.mid(range[0], range[1] - range[0]);
}

void StrSetPart(QString& text, int index, const QString& value, char16_t delimiter)
{
    if (index < 0)
        return;
    // One walk to the field: the text before and after it stays as it is.
    qsizetype start = 0;
    for (int field = 0; field < index; ++field)
    {
        const qsizetype next = text.indexOf(QChar(delimiter), start);
        if (next < 0)
        {
            // Fewer fields than `index`: empty ones fill the gap.
            text += QString(index - field, QChar(delimiter)) + value;
            return;
        }
        start = next + 1;
    }
    const qsizetype end = text.indexOf(QChar(delimiter), start);
    text.replace(start, (end < 0 ? text.size() : end) - start, value);
}

int StrCountOf(const QString& text, char16_t character, char16_t quote)
{
    bool inQuote = false;
    int count = 0;
    for (const QChar qc : text)
    {
        const char16_t c = qc.unicode();
        if (quote && c == quote)
        {
            inQuote = !inQuote;
            continue;
        }
        if (!inQuote && c == character)
            ++count;
    }
    return count;
}

char16_t StrDelimOf(const QString& text, const QString& candidates, char16_t quote)
{
    for (const QChar candidate : candidates)
        if (StrCountOf(text, candidate.unicode(), quote) > 0)
            return candidate.unicode();
    return 0;
}

int FindChar(const QString& text, char16_t character, int start)
{
    const int n = LengthStrings(text);
    for (int i = std::max(start, 0); i < n; ++i)
        if (text.at(i).unicode() == character)
            return i;
    return -1;
}

// =============================================================================================
// Fixed-column fields and buffers

QString StrLeft(const char16_t* source, int64_t length, int trimRight, int64_t start)
{
    if (!source || start < 0)
        return QString();
    int64_t end;
    if (length <= 0)
        end = StrLen(source, 0);
    else
    {
        end = start;
        const int64_t limit = start + length;
        while (end < limit && source[end] != 0)
            ++end;
    }
    int64_t first = start;
    while (first < end && source[first] == kBlankStrings)
        ++first;
    if (trimRight)
        while (end > first && source[end - 1] <= kBlankStrings)
            --end;
    return FromBuffer(source + first, end - first);
}

QString StrRight(int64_t width, const char16_t* source, int64_t length, int64_t start)
{
    if (width <= 0)
        return QString();
    QString part;
    if (source && start >= 0)
    {
        int64_t end;
        if (length <= 0)
            end = StrLen(source, 0);
        else
            end = start + StrLen(source + start, length);
        if (end > start)
            part = FromBuffer(source + start, end - start);
    }
    if (part.size() >= width)
        return part.right(width);
    return QString(width - part.size(), QChar(kBlankStrings)) + part;
}

QString StrCenter(int width, const QString& text)
{
    const int length = LengthStrings(text);
    int before = static_cast<int>((width - length) * 0.5);
    if (before < 0)
        before = 0;
    int after = width - before - length;
    if (after < 0)
        after = 0;
    return QString(before, QChar(kBlankStrings)) + text + QString(after, QChar(kBlankStrings));
}

int64_t StrEntry(char16_t* destination, int64_t destinationLength, const char16_t* source,
                 int64_t sourceLength, int leftAlign, int skipBlanks)
{
    if (destinationLength <= 0 || !destination)
        return 0;
    StrSet(destination, destinationLength, kBlankStrings);
    if (!source)
        return 0;
    if (sourceLength <= 0)
        sourceLength = StrLen(source, 0);
    int64_t written = 0;
    if (leftAlign)
    {
        for (int64_t i = 0; i < sourceLength && written < destinationLength; ++i)
        {
            if (skipBlanks && source[i] == kBlankStrings)
                continue;
            skipBlanks = 0;
            destination[written++] = source[i];
        }
    }
    else
    {
        for (int64_t i = sourceLength - 1; i >= 0 && written < destinationLength; --i)
        {
            if (skipBlanks && source[i] == kBlankStrings)
                continue;
            skipBlanks = 0;
            destination[destinationLength - 1 - written++] = source[i];
        }
    }
    return written;
}

int64_t StrEntry(char16_t* destination, int64_t destinationLength, const char* source,
                 int64_t sourceLength, int leftAlign, int skipBlanks)
{
    if (destinationLength <= 0 || !destination)
        return 0;
    if (!source)
        return StrEntry(destination, destinationLength, static_cast<const char16_t*>(nullptr), 0,
                        leftAlign, skipBlanks);
    // The single-byte source is converted from the ANSI code page first; its significant length is
    // that of the converted text (a single-byte code page keeps one character per byte).
    int64_t n = 0;
    if (sourceLength > 0)
        n = sourceLength;
    else
        while (source[n] != 0)
            ++n;
    std::u16string wide(static_cast<size_t>(n), u'\0');
    for (int64_t i = 0; i < n; ++i)
        wide[static_cast<size_t>(i)] = GetGenericChar(static_cast<unsigned char>(source[i]));
    return StrEntry(destination, destinationLength, wide.c_str(), sourceLength > 0 ? n : 0, leftAlign,
                    skipBlanks);
}

int64_t StrEntry(char16_t* destination, int64_t destinationLength, const QString& source,
                 int64_t sourceLength, int leftAlign, int skipBlanks, int sourceStart)
{
    if (destinationLength <= 0 || !destination)
        return 0;
    const int64_t size = source.size();
    if (sourceStart < 0)
        sourceStart = 0;
    if (size == 0 || sourceStart >= size)
    {
        StrSet(destination, destinationLength, kBlankStrings);
        return 0;
    }
    // The QString carries its length, so the count is limited to it (the design's buffer would be
    // read beyond its end).
    if (sourceLength <= 0 || sourceLength > size - sourceStart)
        sourceLength = size - sourceStart;
    return StrEntry(destination, destinationLength, KxBuffer(source) + sourceStart, sourceLength,
                    leftAlign, skipBlanks);
}

int64_t StrCopy(QString& destination, const char16_t* source, int64_t count)
{
    if (!source)
    {
        destination.clear();
        return 0;
    }
    if (count <= 0)
        count = StrSize(source);
    destination = FromBuffer(source, count);
    return count;
}

namespace
{
/// The buffer form of StrCopy on any character type (UTF-16 or single-byte ANSI: a single-byte code
/// page maps one byte to one UTF-16 character, so converting both sides, copying and converting back
/// is the same as copying the bytes).
template <class Char>
int64_t StrCopyBuffer(Char* destination, const Char* source, int64_t count, int64_t size)
{
    if (!destination || !source)
        return 0;
    if (count == 0)
    {
        int64_t n = 0;
        while (source[n] != 0)
            ++n;
        ++n; // with the terminator
        if (size > 0 && n > size)
        {
            // Left open by the design: the copy stays within the size, the destination is terminated
            // and the size (the characters written, terminator included) is returned.
            std::copy(source, source + size - 1, destination);
            destination[size - 1] = 0;
            return size;
        }
        std::copy(source, source + n, destination);
        return n;
    }
    int64_t startPosition = 0;
    if (count < 0)
    {
        count = -count;
        // The destination must hold a "*"; without one (up to its terminator, or within a positive
        // size) nothing is copied.
        startPosition = -1;
        for (int64_t i = 0; size <= 0 || i < size; ++i)
        {
            if (destination[i] == Char('*'))
            {
                startPosition = i;
                break;
            }
            if (destination[i] == 0)
                break;
        }
        if (startPosition < 0)
            return 0;
    }
    if (size > 0)
    {
        const int64_t room = size - startPosition;
        if (room <= 0)
            return room;
        count = std::min(count, room);
    }
    std::copy(source, source + count, destination + startPosition);
    return count;
}
} // namespace

int64_t StrCopy(char16_t* destination, const char16_t* source, int64_t count, int64_t destinationSize)
{
    return StrCopyBuffer(destination, source, count, destinationSize);
}

int64_t StrCopy(char16_t* destination, const QString& source, int64_t count, int64_t destinationSize)
{
    if (!destination)
        return 0;
    const int64_t size = source.size();
    if (count == 0)
    {
        int64_t n = size;
        if (destinationSize > 0)
            n = std::min(n, destinationSize);
        std::copy(KxBuffer(source), KxBuffer(source) + n, destination);
        return n;
    }
    // Limited to the string's characters (its terminator included for a count beyond them), so that
    // nothing is read beyond the string.
    if (count > size + 1)
        count = size + 1;
    else if (count < -(size + 1))
        count = -(size + 1);
    return StrCopyBuffer(destination, KxBuffer(source), count, destinationSize);
}

int64_t StrCopy(char16_t* destination, unsigned stringId, int64_t destinationSize)
{
    if (!destination)
        return 0;
    const QString text = kxw::LoadString(stringId);
    int64_t n = text.size();
    if (destinationSize > 0 && n > destinationSize - 1)
        n = destinationSize - 1;
    if (n < 0)
        return 0;
    std::copy(KxBuffer(text), KxBuffer(text) + n, destination);
    destination[n] = 0;
    return n + 1;
}

int64_t StrCopyA(char* destination, const char* source, int64_t count, int64_t destinationSize)
{
    return StrCopyBuffer(destination, source, count, destinationSize);
}

int64_t StrLen(const char16_t* buffer, int64_t maximum)
{
    if (!buffer)
        return 0;
    // The readers measure fixed-width fields padded with blanks many times per line: one bound for the loop and a
    // single test for each character above the blank keep that cheap.
    const int64_t limit = maximum > 0 ? maximum : std::numeric_limits<int64_t>::max();
    int64_t significant = 0;
    for (int64_t i = 0; i < limit; ++i) {
        const char16_t c = buffer[i];
        if (c > kBlankStrings)
            significant = i + 1;
        else if (c == 0)
            break;
    }
    return significant;
}

int StrLen(const QString& text)
{
    int n = LengthStrings(text);
    while (n > 0)
    {
        const char16_t c = text.at(n - 1).unicode();
        if (c != kBlankStrings && c != u'\t' && c != 0)
            break;
        --n;
    }
    return n;
}

int64_t StrLenA(const char* text, int64_t maximum)
{
    if (!text)
        return 0;
    // A byte of the ANSI code page (Windows-1252) decodes to a character above U+0020 exactly when the
    // byte is above 0x20, so the significant length of the converted text is that of the bytes.
    int64_t significant = 0;
    for (int64_t i = 0; (maximum <= 0 || i < maximum) && text[i] != 0; ++i)
        if (static_cast<unsigned char>(text[i]) > 0x20)
            significant = i + 1;
    return significant;
}

int64_t StrSize(const char16_t* buffer)
{
    if (!buffer)
        return 0;
    int64_t n = 0;
    while (buffer[n] != 0)
        ++n;
    return n;
}

void StrSet(char16_t* buffer, int64_t count, char16_t fill)
{
    if (buffer && count > 0)
        std::fill(buffer, buffer + count, fill);
}

void StrSetA(char* buffer, int64_t count, char fill)
{
    if (buffer && count > 0)
        std::fill(buffer, buffer + count, fill);
}

int64_t StrMove(char16_t* buffer, int64_t length, int left)
{
    if (!buffer || length <= 0)
        return 0;
    int64_t first = 0;
    while (first < length && buffer[first] == kBlankStrings)
        ++first;
    if (first == length) // all blank
        return left ? 1 : length - 1;
    int64_t end = length;
    while (end > first && buffer[end - 1] == kBlankStrings)
        --end;
    if (left)
    {
        if (first > 0)
        {
            std::copy(buffer + first, buffer + length, buffer);
            std::fill(buffer + length - first, buffer + length, kBlankStrings);
        }
        return end - first;
    }
    const int64_t shift = length - end;
    if (shift > 0)
    {
        std::copy_backward(buffer, buffer + end, buffer + length);
        std::fill(buffer, buffer + shift, kBlankStrings);
    }
    return first + shift;
}

// =============================================================================================
// Searching, matching, editing

namespace
{
/// Whether `segment` (with "?" as any character when `wildcards`) matches the text at `position`.
bool SegmentMatchesAt(const char16_t* text, int64_t position, const char16_t* segment,
                      int64_t segmentLength, int caseSensitive, bool wildcards)
{
    for (int64_t k = 0; k < segmentLength; ++k)
    {
        const char16_t p = segment[k];
        if (wildcards && p == u'?')
            continue;
        if (ToCompare(text[position + k], caseSensitive) != ToCompare(p, caseSensitive))
            return false;
    }
    return true;
}

/// First position from `from` at which the segment matches wholly before `end`, or -1.
int64_t FindSegment(const char16_t* text, int64_t from, int64_t end, const char16_t* segment,
                    int64_t segmentLength, int caseSensitive, bool wildcards)
{
    for (int64_t p = from; p + segmentLength <= end; ++p)
        if (SegmentMatchesAt(text, p, segment, segmentLength, caseSensitive, wildcards))
            return p;
    return -1;
}
} // namespace

int64_t StrFind(const char16_t* text, int64_t start, int64_t length, const char16_t* pattern,
                int64_t patternLength, int caseSensitive, int wildcards, int64_t* matchLength)
{
    if (patternLength < 0)
        patternLength = 0;
    if (matchLength)
        *matchLength = patternLength;
    if (!text || !pattern || start < 0)
        return -1;
    const int64_t end = start + std::max<int64_t>(length, 0);
    if (!wildcards)
    {
        if (patternLength == 0)
            return start;
        return FindSegment(text, start, end, pattern, patternLength, caseSensitive, false);
    }
    // Split at "*" into the non-empty segments.
    std::vector<std::pair<int64_t, int64_t>> segments; // (offset in pattern, length)
    int64_t segmentStart = 0;
    for (int64_t i = 0; i <= patternLength; ++i)
    {
        if (i == patternLength || pattern[i] == u'*')
        {
            if (i > segmentStart)
                segments.emplace_back(segmentStart, i - segmentStart);
            segmentStart = i + 1;
        }
    }
    if (segments.empty())
        return -1;
    int64_t first = -1;
    int64_t from = start;
    for (const auto& [offset, segmentLength] : segments)
    {
        const int64_t p =
            FindSegment(text, from, end, pattern + offset, segmentLength, caseSensitive, true);
        if (p < 0)
            return -1;
        if (first < 0)
            first = p;
        from = p + segmentLength;
    }
    if (matchLength)
        *matchLength = from - first;
    return first;
}

int64_t StrFind(const QString& text, const QString& pattern, int caseSensitive, int wildcards,
                int64_t start, int64_t* matchLength)
{
    if (start < 0)
        start = 0;
    const int64_t size = text.size();
    if (start > size)
    {
        if (matchLength)
            *matchLength = pattern.size();
        return -1;
    }
    return StrFind(KxBuffer(text), start, size - start, KxBuffer(pattern), pattern.size(),
                   caseSensitive, wildcards, matchLength);
}

int StrMatch(const QString& mask, const QString& text, int caseSensitive)
{
    const char16_t* t = KxBuffer(text);
    const int64_t n = text.size();
    // Segments of the mask between "*": the first is anchored at the start; after a "*" a segment is
    // taken at its first match from the current position, and the last one must end with the text.
    QList<QStringView> segments;
    const QStringView m(mask);
    qsizetype from = 0;
    for (qsizetype i = 0; i <= m.size(); ++i)
    {
        if (i == m.size() || m[i] == u'*')
        {
            segments.append(m.mid(from, i - from));
            from = i + 1;
        }
    }
    auto matchesAt = [&](int64_t position, QStringView segment) {
        if (position + segment.size() > n)
            return false; // the end of the text is reached inside the segment
        return SegmentMatchesAt(t, position, reinterpret_cast<const char16_t*>(segment.utf16()),
                                segment.size(), caseSensitive, true);
    };
    if (segments.size() == 1) // no "*": the whole text, character by character
        return segments[0].size() == n && matchesAt(0, segments[0]) ? 1 : 0;
    int64_t position = 0;
    if (!matchesAt(0, segments.front()))
        return 0;
    position = segments.front().size();
    for (qsizetype s = 1; s + 1 < segments.size(); ++s)
    {
        const QStringView segment = segments[s];
        if (segment.isEmpty())
            continue;
        int64_t p = position;
        while (p + segment.size() <= n && !matchesAt(p, segment))
            ++p;
        if (p + segment.size() > n)
            return 0;
        position = p + segment.size();
    }
    const QStringView last = segments.back();
    const int64_t lastStart = n - last.size();
    if (lastStart < position)
        return 0;
    return matchesAt(lastStart, last) ? 1 : 0;
}

namespace
{
/// wcsncmp (caseSensitive) or _wcsnicmp in the "C" locale over n characters.
int CrtCompare(const char16_t* a, const char16_t* b, int64_t n, int caseSensitive)
{
    for (int64_t i = 0; i < n; ++i)
    {
        const char16_t ca = caseSensitive ? a[i] : CrtFoldAscii(a[i]);
        const char16_t cb = caseSensitive ? b[i] : CrtFoldAscii(b[i]);
        if (ca != cb)
            return ca < cb ? -1 : 1;
        if (ca == 0)
            return 0;
    }
    return 0;
}
} // namespace

int64_t SeekString(char16_t* table, int64_t capacity, int64_t* count, const char16_t* key,
                   int64_t keyLength, unsigned mode, int caseSensitive)
{
    if (!table || !count || !key || keyLength <= 0)
        return 0;
    const int64_t entries = *count;
    auto entry = [&](int64_t number) { return table + (number - 1) * keyLength; };
    int64_t insertAt = 0;
    if (mode < 4)
    {
        for (int64_t i = 1; i <= entries; ++i)
            if (CrtCompare(entry(i), key, keyLength, caseSensitive) == 0)
                return i;
        if (mode == 1)
            return 0;
        insertAt = entries + 1;
    }
    else
    {
        int64_t low = 1;
        int64_t high = entries;
        while (low <= high)
        {
            const int64_t middle = (low + high) / 2;
            const int c = CrtCompare(entry(middle), key, keyLength, caseSensitive);
            if (c == 0)
                return middle;
            if (c < 0)
                high = middle - 1;
            else
                low = middle + 1;
        }
        if (mode == 4)
            return 0;
        insertAt = low;
    }
    if (entries >= capacity)
        return 0;
    // Entries from insertAt on move up by one (nothing moves when appending).
    std::copy_backward(entry(insertAt), entry(entries + 1), entry(entries + 2));
    std::copy(key, key + keyLength, entry(insertAt));
    *count = entries + 1;
    return insertAt;
}

QString StrReplace(const QString& text, const QString& search, const QString& replacement,
                   int caseSensitive)
{
    if (search.isEmpty())
    {
        TraceWarning(QStringLiteral("KxFuncs/StrReplace: WARNING! FindText has no length"));
        return QString();
    }
    const char16_t* t = KxBuffer(text);
    const char16_t* s = KxBuffer(search);
    const int64_t n = text.size();
    const int64_t m = search.size();
    QString result;
    result.reserve(text.size());
    int64_t i = 0;
    while (i < n)
    {
        if (i + m <= n && SegmentMatchesAt(t, i, s, m, caseSensitive, false))
        {
            result += replacement;
            i += m;
        }
        else
            result += QChar(t[i++]);
    }
    return result;
}

void StrWrap(QString& text, const char16_t* breakCharacters, int width, int indent,
             const char16_t* lineBreak)
{
    const int n = LengthStrings(text);
    if (n <= width)
        return;
    const QString brk = lineBreak ? QString::fromUtf16(lineBreak) : QStringLiteral("\r\n");
    const QString indentText = indent > 0 ? QString(indent, QChar(kBlankStrings)) : QString();
    const bool anyBreaks = !breakCharacters || !*breakCharacters;
    QString result;
    int lineStart = 0;
    int opportunity = -1; // noted break opportunity in the current line
    int currentIndent = 0; // the first line has none
    for (int i = 0; i < n; ++i)
    {
        const char16_t c = text.at(i).unicode();
        if (anyBreaks || IsDelimiterOf(breakCharacters, c))
            opportunity = i + 1;
        // A width at or below the indent would emit a line at every character; one character stays.
        const int limit = std::max(width - currentIndent, 1);
        if (i - lineStart + 1 >= limit && i != n - 1)
        {
            const int lineEnd = opportunity > lineStart ? opportunity : i + 1;
            result += text.mid(lineStart, lineEnd - lineStart);
            result += brk;
            result += indentText;
            lineStart = lineEnd;
            opportunity = -1;
            currentIndent = std::max(indent, 0);
        }
    }
    result += text.mid(lineStart);
    text = result;
}

QString RemoveAmpersAnd(const QString& text, int stopAtTab)
{
    QString result;
    result.reserve(text.size());
    for (const QChar c : text)
    {
        if (stopAtTab && c == u'\t')
            break;
        if (c != u'&')
            result += c;
    }
    return result;
}

// =============================================================================================
// StrCompare: the suite's text order

namespace
{
/// Reads a text as the sequence of collation characters of the design (umlauts and ß expanded,
/// "_" read as a blank).
class CollationReader
{
public:
    CollationReader(const char16_t* text, int64_t length) : m_text(text), m_length(length) {}

    /// Characters of the text itself not read yet.
    int64_t OwnLeft() const { return m_length - m_position; }
    bool HasMore() const { return m_pending != 0 || m_position < m_length; }

    /// Reads the next collation character; `fromText` tells whether it stands for a character of the
    /// text (the first of an expansion does) and `textCharacter` is that character.
    char16_t Next(bool& fromText, char16_t& textCharacter)
    {
        if (m_pending)
        {
            const char16_t c = m_pending;
            m_pending = 0;
            fromText = false;
            textCharacter = 0;
            return c;
        }
        const char16_t c = m_text[m_position++];
        fromText = true;
        textCharacter = c;
        switch (c)
        {
        case u'\u00C4': m_pending = u'E'; return u'A'; // Ä
        case u'\u00E4': m_pending = u'e'; return u'a'; // ä
        case u'\u00D6': m_pending = u'E'; return u'O'; // Ö
        case u'\u00F6': m_pending = u'e'; return u'o'; // ö
        case u'\u00DC': m_pending = u'E'; return u'U'; // Ü
        case u'\u00FC': m_pending = u'e'; return u'u'; // ü
        case u'\u00DF': m_pending = u'z'; return u's'; // ß
        case u'_': return kBlankStrings;
        default: return c;
        }
    }

private:
    const char16_t* m_text;
    int64_t m_length;
    int64_t m_position = 0;
    char16_t m_pending = 0;
};

int Sign(int difference)
{
    return difference < 0 ? -1 : (difference > 0 ? 1 : 0);
}

/// A text of at most 15 digits with blanks only before and after them (up to the end or a terminator):
/// true with the value that GetDouble reads, the integer itself (exact below 2^53). False for any other
/// text, whether or not it is a number.
bool ReadsAsPlainInteger(const char16_t* text, int64_t length, double& value)
{
    constexpr int64_t kExactDigits = 15;
    int64_t i = 0;
    while (i < length && text[i] == kBlankStrings)
        ++i;
    const int64_t first = i;
    uint64_t integer = 0;
    for (; i < length && i - first <= kExactDigits; ++i)
    {
        const unsigned digit = unsigned(text[i]) - u'0';
        if (digit > 9)
            break;
        integer = integer * 10 + digit;
    }
    const int64_t digits = i - first;
    if (digits == 0 || digits > kExactDigits)
        return false;
    while (i < length && text[i] == kBlankStrings)
        ++i;
    if (i < length && text[i] != 0)
        return false;
    value = double(integer);
    return true;
}

/// True when a character before the end or a terminator is none of blank, digit, sign, "." and ",":
/// GetDouble gives such a text code 2 whatever follows, so it is no number.
bool HasCharacterOutsideNumbers(const char16_t* text, int64_t length)
{
    for (int64_t i = 0; i < length && text[i] != 0; ++i)
    {
        const char16_t c = text[i];
        const bool numberCharacter = (c >= u'0' && c <= u'9') || c == kBlankStrings || c == u'+' || c == u'-' ||
                                     c == u'.' || c == u',';
        if (!numberCharacter)
            return true;
    }
    return false;
}

/// GetDouble over the whole text with the comma allowed; true when it reads as a number (code 0 or 1).
/// Plain integers are read, and texts that cannot be numbers rejected, without GetDouble.
bool ReadsAsNumber(const char16_t* text, int64_t length, double& value)
{
    if (length <= 0)
    {
        // GetDouble of an empty field: 0 with code 1 (a length of 0 would read to the terminator).
        value = 0.0;
        return true;
    }
    if (ReadsAsPlainInteger(text, length, value))
        return true;
    if (HasCharacterOutsideNumbers(text, length))
        return false;
    int code = 0;
    value = GetDouble(text, 0, length, 1, &code);
    return code == 0 || code == 1;
}

/// The numeric order of two texts read: numbers first and by value; 0 when it leaves them to the text order.
int CompareReadNumbers(bool numberA, double va, bool numberB, double vb)
{
    if (numberA != numberB)
        return numberA ? -1 : 1;
    if (numberA)
    {
        if (va < vb - 0.0000001)
            return -1;
        if (va > vb + 0.0000001)
            return 1;
    }
    return 0;
}
} // namespace

int StrCompare(const char16_t* a, int64_t lengthA, const char16_t* b, int64_t lengthB,
               int caseSensitive, int numeric, int skipLeadingBlanks)
{
    if (lengthA < 0 || !a)
        lengthA = 0;
    if (lengthB < 0 || !b)
        lengthB = 0;
    if (lengthA == 0 && lengthB == 0)
        return 0;
    if (numeric)
    {
        double va = 0.0;
        double vb = 0.0;
        const bool numberA = ReadsAsNumber(a, lengthA, va);
        const bool numberB = ReadsAsNumber(b, lengthB, vb);
        if (const int order = CompareReadNumbers(numberA, va, numberB, vb))
            return order;
    }
    if (skipLeadingBlanks)
    {
        while (lengthA > 0 && *a == kBlankStrings)
            ++a, --lengthA;
        while (lengthB > 0 && *b == kBlankStrings)
            ++b, --lengthB;
    }
    // Equal leading characters expand alike and decide nothing: the comparison starts after them.
    const int64_t shorter = std::min(lengthA, lengthB);
    int64_t common = 0;
    while (common < shorter && a[common] == b[common])
        ++common;
    CollationReader ra(a + common, lengthA - common);
    CollationReader rb(b + common, lengthB - common);
    int secondary = 0;
    while (ra.HasMore() && rb.HasMore())
    {
        bool fromTextA = false;
        bool fromTextB = false;
        char16_t textA = 0;
        char16_t textB = 0;
        const char16_t ca = ra.Next(fromTextA, textA);
        const char16_t cb = rb.Next(fromTextB, textB);
        const int primary = Sign(int(ToUpper(ca)) - int(ToUpper(cb)));
        if (primary)
            return primary;
        if (secondary)
            continue;
        if (fromTextA && fromTextB)
            secondary = caseSensitive ? Sign(int(textA) - int(textB))
                                      : Sign(int(ToUpper(textA)) - int(ToUpper(textB)));
        if (!secondary && caseSensitive)
            secondary = Sign(int(ca) - int(cb));
    }
    const int64_t leftA = ra.OwnLeft();
    const int64_t leftB = rb.OwnLeft();
    if (leftA != leftB)
        return leftA < leftB ? -1 : 1;
    return secondary;
}

int StrCompare(const QString& a, const QString& b, int caseSensitive, int numeric,
               int skipLeadingBlanks)
{
    return StrCompare(KxBuffer(a), a.size(), KxBuffer(b), b.size(), caseSensitive, numeric,
                      skipLeadingBlanks);
}

bool StrReadsAsNumber(const QString& text, double& value)
{
    return ReadsAsNumber(KxBuffer(text), text.size(), value);
}

int StrCompareNumbersRead(const QString& a, bool numberA, double valueA, const QString& b, bool numberB,
                          double valueB, int caseSensitive)
{
    if (const int order = CompareReadNumbers(numberA, valueA, numberB, valueB))
        return order;
    return StrCompare(a, b, caseSensitive, 0, 0);
}

int StrCompareFileNames(const QString& a, const QString& b)
{
    if (a.isEmpty())
        return b.isEmpty() ? 0 : -1;
    if (b.isEmpty())
        return 1;
    const qsizetype n = qMin(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i)
    {
        const QChar ca = ToLower(a.at(i).unicode());
        const QChar cb = ToLower(b.at(i).unicode());
        if (ca == cb)
            continue;
        if (ca == QLatin1Char('.'))
            return -1;
        if (cb == QLatin1Char('.'))
            return 1;
        return ca < cb ? -1 : 1;
    }
    if (a.size() == b.size())
        return 0;
    return a.size() < b.size() ? -1 : 1;
}

// =============================================================================================
// Case mapping

namespace
{
/// With the DOS code (4), a mapped character is kept only when code page 437 encodes it exactly.
char16_t CheckedForCodePage(char16_t original, char16_t mapped, const int* codePage)
{
    if (mapped == original || !codePage || *codePage != 4)
        return mapped;
    int defaultUsed = 0;
    GetCodePageCodePoint(mapped, 4, kWcNoBestFitChars, nullptr, &defaultUsed);
    return defaultUsed ? original : mapped;
}
} // namespace

char16_t ToUpper(char16_t character, const int* codePage)
{
    char16_t mapped = character;
    if ((character >= u'a' && character <= u'z') || (character >= 0xE0 && character <= 0xFE))
        mapped = char16_t(character - 0x20);
    return CheckedForCodePage(character, mapped, codePage);
}

char16_t ToLower(char16_t character, const int* codePage)
{
    char16_t mapped = character;
    if ((character >= u'A' && character <= u'Z') || (character >= 0xC0 && character <= 0xDE))
        mapped = char16_t(character + 0x20);
    return CheckedForCodePage(character, mapped, codePage);
}

void ToUpper(QString& text, int from, int to, const int* codePage)
{
    const int n = LengthStrings(text);
    if (to <= 0 || to > n)
        to = n;
    if (from < 0)
        from = 0;
    for (int i = from; i < to; ++i)
        text[i] = QChar(ToUpper(text.at(i).unicode(), codePage));
}

void ToLower(QString& text, int from, int to, const int* codePage)
{
    const int n = LengthStrings(text);
    if (to <= 0 || to > n)
        to = n;
    if (from < 0)
        from = 0;
    for (int i = from; i < to; ++i)
        text[i] = QChar(ToLower(text.at(i).unicode(), codePage));
}

void ToUpper(char16_t* buffer, int64_t from, int64_t to, const int* codePage)
{
    if (!buffer)
        return;
    const int64_t n = StrSize(buffer);
    if (to <= 0 || to > n)
        to = n;
    for (int64_t i = std::max<int64_t>(from, 0); i < to; ++i)
        buffer[i] = ToUpper(buffer[i], codePage);
}

void ToLower(char16_t* buffer, int64_t from, int64_t to, const int* codePage)
{
    if (!buffer)
        return;
    const int64_t n = StrSize(buffer);
    if (to <= 0 || to > n)
        to = n;
    for (int64_t i = std::max<int64_t>(from, 0); i < to; ++i)
        buffer[i] = ToLower(buffer[i], codePage);
}

// =============================================================================================
// Character-code escapes

namespace
{
bool IsDigitStrings(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

/// Highest code an escape may carry for an encoding: 65535 for the Unicode encodings, else 255.
int MaximumCode(int encoding)
{
    return encoding >= 1 && encoding <= 3 ? 65535 : 255;
}
} // namespace

QString StrConvert(const QString& text, int* result, int encoding, int stripQuotes, int keepCase,
                   int /*unused*/)
{
    if (result)
        *result = 1;
    QString source = text;
    if (stripQuotes && source.size() > 2 && source.front() == u'"' && source.back() == u'"')
        source = source.mid(1, source.size() - 2);
    QString out;
    if (encoding < 0)
        out = source;
    else
    {
        const int n = LengthStrings(source);
        out.reserve(n);
        for (int i = 0; i < n; ++i)
        {
            const char16_t c = source.at(i).unicode();
            const bool startsEscape = c == u'<' && n - i - 1 >= 3 && source.at(i + 1) == u'#'
                                      && IsDigitStrings(source.at(i + 2).unicode());
            if (!startsEscape)
            {
                out += QChar(c);
                continue;
            }
            int j = i + 2;
            int64_t code = 0;
            while (j < n && IsDigitStrings(source.at(j).unicode()))
            {
                if (code <= 0xFFFFFF) // stays out of range once above it, without overflowing
                    code = code * 10 + (source.at(j).unicode() - u'0');
                ++j;
            }
            if (j == n)
                continue; // digits to the end: the "<" is dropped, the flag stays
            const bool inRange = code <= MaximumCode(encoding);
            const int character = inRange ? GetUnicodeCodePoint(static_cast<int>(code), encoding) : -1;
            if (character >= 0 && source.at(j) == u'>')
            {
                out += QChar(char16_t(character));
                i = j; // the ">" is consumed
                continue;
            }
            if (result)
                *result = 0;
            if (character < 0)
                out += QChar(c); // code out of range: the "<" stays a plain character
            // else another character than ">" after the digits: the "<" is dropped.
        }
    }
    if (!keepCase)
        ToUpper(out);
    return out;
}

int CanConvert(const QString& text, int encoding)
{
    const int n = LengthStrings(text);
    for (int i = 0; i + 3 < n; ++i)
    {
        if (text.at(i) != u'<' || text.at(i + 1) != u'#')
            continue;
        const int hash = i + 1;
        int close = -1;
        for (int k = hash + 1; k <= hash + 5 && k < n; ++k)
            if (text.at(k) == u'>')
            {
                close = k;
                break;
            }
        if (close <= hash + 1) // none, or nothing between "#" and ">"
            continue;
        int code = 1;
        const int64_t value = GetInt(KxBuffer(text), hash + 1, close - hash - 1, &code);
        if (code == 0 && value >= 0 && value <= 65535
            && GetUnicodeCodePoint(static_cast<int>(value), encoding) >= 0)
            return 1;
    }
    return 0;
}

int LimitInput(QString& text, int maximum, int quoted)
{
    if (maximum <= 0)
        return 0;
    int first = 0;
    int last = LengthStrings(text) - 1;
    if (quoted && text.size() > 2 && text.front() == u'"' && text.back() == u'"')
    {
        first = 1;
        last -= 1;
    }
    int count = 0;
    for (int i = first; i <= last; ++i)
    {
        // A whole escape "<#digits>" counts as one character, at its ">".
        if (text.at(i) == u'<' && i + 1 <= last && text.at(i + 1) == u'#')
        {
            int j = i + 2;
            while (j <= last && IsDigitStrings(text.at(j).unicode()))
                ++j;
            if (j > i + 2 && j <= last && text.at(j) == u'>')
                i = j;
        }
        ++count;
        if (count == maximum)
        {
            if (i == last)
                return 0;
            text.truncate(i + 1);
            return 1;
        }
    }
    return 0;
}
