// KxRebColumns: taking the texts of a REB 001 or 030 record from their columns and entering them.

#include "reb/KxRebColumns.h"

#include "stdfile/KxStdFile.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxStrings.h"

#include <algorithm>

namespace
{
/// Characters of a name before its terminator, at most 16.
int RebColumnsNameLength(const char16_t* name)
{
    int length = 0;
    // Testing the bound first keeps a full 16-character name without a terminator from being read
    // past its end.
    while (length < KxStdFile::kNameLength && name[length] != 0)
        ++length;
    return length;
}
} // namespace

std::pair<int, int> KxRebColumns::Span(int start, int width)
{
    // Both ends are limited to the record, so callers can use the pair as it comes. Start 78 with
    // width 5 gives 78 and 2, start 90 gives 80 and 0, and a negative width counts as 0.
    const int first = std::clamp(start, 0, kRecordLength);
    const int end = std::min(start + std::max(width, 0), kRecordLength);
    return end > first ? std::pair{first, end - first} : std::pair{first, 0};
}

void KxRebColumns::Name(const char16_t* record, char16_t* name) const
{
    const auto [start, width] = Span(nameStart, nameWidth);
    const auto used = static_cast<int>(width > 0 ? StrLen(record + start, width) : 0);
    // The name is set against the right end of its 16 characters: "P12" becomes 13 blanks and
    // "P12". Of 20 used characters the last 16 are kept.
    const int taken = std::min(used, KxStdFile::kNameLength);
    std::fill_n(name, KxStdFile::kNameLength - taken, u' ');
    std::copy_n(record + start + used - taken, taken, name + KxStdFile::kNameLength - taken);
}

QString KxRebColumns::LineText(const char16_t* record) const
{
    const auto [start, width] = Span(lineStart, lineWidth);
    return QString::fromUtf16(record + start, width);
}

std::u16string KxRebColumns::LineKey(const char16_t* record) const
{
    const auto [start, width] = Span(lineStart, lineWidth);
    std::u16string key(record + start, record + start + width);
    // Leading zeros become blanks up to the first other character, so "0012" and " 012" share the
    // key "  12", while "0100" keeps its inner zeros as " 100". A text of zeros and blanks alone
    // gives the empty key, the same as no line number.
    for (char16_t& c : key) {
        if (c == u'0')
            c = u' ';
        else if (c != u' ')
            break;
    }
    if (std::all_of(key.begin(), key.end(), [](char16_t c) { return c == u' '; })) key.clear();
    return key;
}

QString KxRebColumns::InfoText(const char16_t* record) const
{
    QString text;
    // The bar follows fields without columns too, because a value is told by its position: code
    // 1234 with only attribute 2 filled as x begins "1234||x|".
    for (int field = 0; field < kFieldCount; ++field) {
        const auto [start, width] = Span(starts[field], widths[field]);
        if (width > 0) text += QString::fromUtf16(record + start, width).trimmed();
        text += u'|';
    }
    return text;
}

QString KxRebColumns::CodeText(const char16_t* record) const
{
    const auto [start, width] = Span(starts[0], widths[0]);
    return QString::fromUtf16(record + start, width).trimmed() + u'|';
}

void KxRebColumns::EnterName(const char16_t* name, char16_t* record) const
{
    const auto [start, width] = Span(nameStart, nameWidth);
    const int length = name ? RebColumnsNameLength(name) : 0;
    if (length > 0)
        StrEntry(record + start, width, name, length, 0, 1);
    else
        std::fill_n(record + start, width, u' ');
}

bool KxRebColumns::EnterInfo(const tag_OBJINFO* info, char16_t* record) const
{
    bool complete = true;
    for (int field = 0; field < kFieldCount; ++field) {
        const auto [start, width] = Span(starts[field], widths[field]);
        if (width <= 0) continue;
        // GetValueOfAtt counts attributes from 0, hence field - 1. A null info gives empty texts,
        // which are entered like any other.
        const QString text = !info        ? QString()
                             : field == 0 ? KxObjectTypes::CodeFromObjInfo(*info).trimmed()
                                          : KxObjectTypes::GetValueOfAtt(*info, field - 1);
        if (text.size() > width) complete = false;
        StrEntry(record + start, width, text, 0, 0, 1, 0);
    }
    return complete;
}

void KxRebColumns::EnterLineNumber(std::int64_t polyline, char16_t* record) const
{
    const auto [start, width] = Span(lineStart, lineWidth);
    // Points before the first polyline come with 0 and leave the columns untouched. The # fill has
    // to precede SetInt, which writes into the same columns.
    if (polyline <= 0 || width <= 0) return;
    std::fill_n(record + start, width, u'#');
    SetInt(polyline, record, start, width);
}
