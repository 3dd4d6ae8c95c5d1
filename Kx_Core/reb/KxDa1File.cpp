// KxDa1File: the record layout of "Datenart 001".

#include "reb/KxDa1File.h"

#include "utilities/KxNumbers.h"

#include <algorithm>
#include <iterator>

namespace
{
constexpr unsigned kDa1Help = 6050;
/// Columns (from 0) of the marks of a position and a height that are not valid.
constexpr int kDa1PositionMark = 4;
constexpr int kDa1HeightMark = 43;

// The "#" fields are the number patterns that SetDouble fills in, with their decimal places; the
// other columns are blank for the name, codes and marks.
const char16_t kDa1Template[] =
    u"001                ########.###########.### ####.###                            ";
// One more than the record for the terminator. FormatRecord copies kRecordLength characters, so a
// shorter template would be read past its end.
static_assert(std::size(kDa1Template) == KxDa1File::kRecordLength + 1);
} // namespace

KxDa1File::KxDa1File(KxPointArray* points, int type)
    : KxRebColumnFile(points, type, 1, 12, 60, kDa1NoRecordText, kDa1Help)
{
}

bool KxDa1File::IsRecord(const char16_t* record) const
{
    return GetInt(record, 0, 3) == 1;
}

void KxDa1File::ReadValues(const char16_t* record, std::int64_t, std::uint32_t* validity, double* x, double* y,
                           double* z) const
{
    const bool position = record[kDa1PositionMark] != u'3';
    // In the old layout the height starts at index 43, where the new layout has its mark. A height
    // of "3123.456" there would look like the mark "3", so the mark counts only in the new layout.
    const bool oldLayout = record[30] == u' ' && record[42] == u' ';
    // A height field without a digit means no height, whatever the mark says.
    const bool digits = std::any_of(record + 44, record + 52, [](char16_t c) { return c >= u'0' && c <= u'9'; });
    const bool height = digits && (oldLayout || record[kDa1HeightMark] != u'3');
    *validity = (position ? kValidPosition : 0u) | (height ? kValidHeight : 0u);
    *x = position ? GetDouble(record, 19, 12, 1) : 0.0;
    *y = position ? GetDouble(record, 31, 12, 1) : 0.0;
    *z = height ? GetDouble(record, oldLayout ? 43 : 44, 8, 1) : 0.0;
}

int KxDa1File::FormatRecord(const char16_t* name, double x, double y, double z, std::uint32_t validity,
                            const tag_OBJINFO* info, char16_t* record) const
{
    // A point without position and height gives a blank record and counts as success.
    if ((validity & (kValidPosition | kValidHeight)) == 0) {
        std::fill_n(record, kRecordLength, u' ');
        return 1;
    }
    std::copy_n(kDa1Template, kRecordLength, record);
    EnterName(name, record);
    const bool position = (validity & kValidPosition) != 0;
    const bool height = (validity & kValidHeight) != 0;
    // Joined with "&" instead of "&&", so that all three fields are filled even when one does not
    // fit; otherwise "#" patterns would stay in the record.
    const bool fits = SetDouble(position ? x : 0.0, record, 19, 12) & SetDouble(position ? y : 0.0, record, 31, 12) &
                      SetDouble(height ? z : 0.0, record, 44, 8);
    if (!position) record[kDa1PositionMark] = u'3';
    if (!height) record[kDa1HeightMark] = u'3';
    const bool complete = EnterFields(info, record);
    // A number that is too wide takes precedence over a cut code or attribute text.
    return !fits ? kNumberTooWide : complete ? 1 : 0;
}
