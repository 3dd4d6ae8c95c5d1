/*
 * Converts text between its buffer form and its clipboard forms, and fills placeholders in
 * replacement text. The column functions share one fixed header layout: ColumnHeader and
 * SetColumnRows write its number fields, ReadColumnHeader reads them, and IsCompleteColumnBlock
 * builds on that reading to compare the promised size with the real one. DecodeNul and
 * ThroughCodePage rewrite the caller's buffer, while the encoding and placeholder functions return
 * new strings. No state is kept between calls.
 */
#include "editor/KxEditClipText.h"

#include "files/KxFullName.h"
#include "utilities/KxCodePages.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxTime.h"

#include <algorithm>
#include <vector>

namespace KxEditClipTextNames
{
constexpr std::u16string_view kColumnMark = u"!#!COL!#!";
// The length must equal kHeaderLength: 9 for the mark, 8 for the rows, 1 for the x, 5 for the
// width and 2 for CR LF make 25. The kRowsAt and kWidthAt offsets below index into this mask and
// have to change with it.
constexpr std::u16string_view kHeaderMask = u"!#!COL!#!########x#####\r\n";
constexpr std::u16string_view kNulCode = u"<#0>";
constexpr KxEditClipText::int64 kRowsAt = 9;
constexpr KxEditClipText::int64 kRowsPlaces = 8;
constexpr KxEditClipText::int64 kWidthAt = 18;
constexpr KxEditClipText::int64 kWidthPlaces = 5;
/// Units converted through a code page at once (the conversions take int lengths).
constexpr KxEditClipText::int64 kCodePageChunk = 1 << 20;

/// One chunk through the single-byte page and back; a chunk holding a surrogate pair (which the page turns into
/// one default character) goes unit by unit, so that the length stays.
void ChunkThroughCodePage(char16_t* text, int length, int encoding, std::vector<char>& bytes)
{
    const auto page = static_cast<unsigned>(GetCodePageID(encoding));
    int count = 0;
    // The fast path needs exactly one byte per unit, since the way back writes length units over
    // the same text. The source is still untouched when this test fails, so the loop below can
    // start from the beginning.
    if (Unicode2CodePage(text, bytes.data(), page, length, &count, kWcNoBestFitChars) == 0 && count == length) {
        CodePage2Unicode(bytes.data(), text, page, length);
        return;
    }
    for (int i = 0; i < length; ++i) {
        const int byte = GetCodePageCodePoint(text[i], encoding, kWcNoBestFitChars);
        const int back = GetUnicodeCodePoint(byte, encoding);
        // A negative result leaves the unit as it was.
        if (back >= 0) text[i] = static_cast<char16_t>(back);
    }
}

/// Replaces every occurrence of the placeholder by the value, which is made only when the placeholder occurs.
template <typename Value> void ReplacePlaceholder(QString& text, const QString& placeholder, Value value)
{
    // Each call scans the result of the previous one, so a placeholder spelled inside an inserted
    // value is replaced too if its turn comes later.
    if (text.contains(placeholder)) text.replace(placeholder, value());
}
} // namespace KxEditClipTextNames

QString KxEditClipText::ColumnMimeType()
{
    return QStringLiteral("application/x-kx-edit-column");
}

std::u16string KxEditClipText::ColumnHeader(int64 rows, int64 width)
{
    using namespace KxEditClipTextNames;
    std::u16string header(kHeaderMask);
    // With 120 rows and width 40, the 120 ends at index 16 and the 40 at index 22.
    if (!SetInt(rows, header.data(), kRowsAt, kRowsPlaces) || !SetInt(width, header.data(), kWidthAt, kWidthPlaces))
        return {};
    return header;
}

int KxEditClipText::IsColumnBlock(std::u16string_view text)
{
    return text.starts_with(KxEditClipTextNames::kColumnMark) ? 1 : 0;
}

int KxEditClipText::ReadColumnHeader(std::u16string_view text, int64* rows, int64* width)
{
    using namespace KxEditClipTextNames;
    *rows = 0;
    *width = 0;
    // Only the mark and the length are tested here, so a return of 1 says nothing about the
    // numbers; callers must check their range. Both outputs are already zero when this fails.
    if (!IsColumnBlock(text) || static_cast<int64>(text.size()) < kHeaderLength) return 0;
    // The fields are read from a copy: GetInt stops at a NUL, and the text need not be terminated.
    const std::u16string header(text.substr(0, static_cast<size_t>(kHeaderLength)));
    *rows = GetInt(header.c_str(), kRowsAt, kRowsPlaces);
    *width = GetInt(header.c_str(), kWidthAt, kWidthPlaces);
    return 1;
}

int KxEditClipText::IsCompleteColumnBlock(std::u16string_view text)
{
    int64 rows = 0, width = 0;
    if (!ReadColumnHeader(text, &rows, &width) || rows < 1 || width < 1) return 0;
    // The bound also keeps the product below small: eight places of rows times five of width stays
    // near 10^13, well inside int64.
    if (rows > kMaxRows) return 0;
    // Each row takes its width plus CR LF: 3 rows of width 4 need 3 * 6 = 18 units after the
    // header, 43 in all. Longer text passes as well.
    return static_cast<int64>(text.size()) - kHeaderLength >= rows * (width + 2) ? 1 : 0;
}

int KxEditClipText::SetColumnRows(std::u16string& text, int64 rows)
{
    using namespace KxEditClipTextNames;
    if (!IsColumnBlock(text) || static_cast<int64>(text.size()) < kHeaderLength) return 0;
    // Tested before the fill, so that a refused count leaves the old header intact.
    if (rows < 0 || rows > kMaxRows) return 0;
    // Puts the places back to the mask's state, so that SetInt meets the same field as in
    // ColumnHeader and no digit of the old count stays.
    std::fill_n(text.begin() + kRowsAt, kRowsPlaces, u'#');
    return SetInt(rows, text.data(), kRowsAt, kRowsPlaces);
}

std::u16string KxEditClipText::EncodeNul(std::u16string_view text)
{
    using namespace KxEditClipTextNames;
    const auto nuls = static_cast<size_t>(std::count(text.begin(), text.end(), u'\0'));
    std::u16string coded;
    // Each NUL grows from one unit to four, hence 3 more per NUL; a text of 3 units with one NUL
    // needs 6.
    coded.reserve(text.size() + 3 * nuls);
    for (const char16_t c : text) {
        if (c == 0)
            coded += kNulCode;
        else
            coded += c;
    }
    return coded;
}

KxEditClipText::int64 KxEditClipText::DecodeNul(char16_t* text, int64 length)
{
    using namespace KxEditClipTextNames;
    const auto codeLength = static_cast<int64>(kNulCode.size());
    int64 out = 0;
    for (int64 i = 0; i < length; ++i) {
        // The length test comes first, so the comparison never reads past the end of the buffer.
        if (text[i] == u'<' && i + codeLength <= length &&
            std::u16string_view(text + i, static_cast<size_t>(codeLength)) == kNulCode) {
            text[out++] = 0;
            // Skips three units, and the loop's own step takes the fourth. As out never passes i,
            // writing in place cannot overwrite unread text: "a<#0>b" shrinks from 6 units to 3.
            i += codeLength - 1;
            continue;
        }
        text[out++] = text[i];
    }
    // Units from here to the old length are leftovers; the caller has to cut the text to this
    // length.
    return out;
}

void KxEditClipText::ThroughCodePage(char16_t* text, int64 length, int encoding)
{
    using namespace KxEditClipTextNames;
    if (encoding != KxEncAnsi && encoding != KxEncDos) return;
    // Sized for the first chunk, which is the largest, and reused for the others.
    std::vector<char> bytes(static_cast<size_t>(std::min(length, kCodePageChunk)) * 4 + 4);
    for (int64 at = 0; at < length; at += kCodePageChunk) {
        // The last chunk may be shorter: 1,500,000 units go as 1,048,576 and 451,424. The cap also
        // makes the cast to int fit.
        const auto n = static_cast<int>(std::min(kCodePageChunk, length - at));
        ChunkThroughCodePage(text + at, n, encoding, bytes);
    }
}

QString KxEditClipText::ResolvePlaceholders(const QString& text, const QString& docName, KxTime& time)
{
    using KxEditClipTextNames::ReplacePlaceholder;
    QString result = text;
    ReplacePlaceholder(result, QStringLiteral("<#DATE>"), [&] { return time.FormatDate(); });
    ReplacePlaceholder(result, QStringLiteral("<#TIME>"), [&] { return time.FormatTime(); });
    ReplacePlaceholder(result, QStringLiteral("<#PATH>"),
                       [&] { return KxFullName(docName).PathPart().GetName(-1, 1, 0); });
    ReplacePlaceholder(result, QStringLiteral("<#FULLPATH>"), [&] { return KxFullName(docName).GetName(0, 1); });
    ReplacePlaceholder(result, QStringLiteral("<#NAME>"), [&] { return KxFullName(docName).FilePart().GetName(0, 0); });
    ReplacePlaceholder(result, QStringLiteral("<#EXT>"),
                       [&] { return KxFullName(docName).FilePart().GetExtension(0); });
    ReplacePlaceholder(result, QStringLiteral("<#FULLNAME>"),
                       [&] { return KxFullName(docName).FilePart().GetName(0, 1); });
    return result;
}
