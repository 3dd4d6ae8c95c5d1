// KxDa30File: the record layout of "Datenart 030".

#include "reb/KxDa30File.h"

#include "utilities/KxNumbers.h"

#include <algorithm>
#include <iterator>

namespace
{
constexpr unsigned kDa30Help = 6070;

// The height columns from index 70 are blank here, so a point without a height is read back as
// having none.
const char16_t kDa30Template[] = u"30                                                ####################          ";
static_assert(std::size(kDa30Template) == KxDa30File::kRecordLength + 1);
} // namespace

KxDa30File::KxDa30File(KxPointArray* points, int type)
    : KxRebColumnFile(points, type, 30, 31, 62, kDa30NoRecordText, kDa30Help)
{
}

KxDa30File::Columns KxDa30File::DefaultColumns()
{
    return KxRebColumnRanges::Defaults(30).Check(true).columns;
}

bool KxDa30File::IsRecord(const char16_t* record) const
{
    // Two columns are compared, since the free columns begin right behind them and a digit in
    // column 3 may belong to a name.
    return GetInt(record, 0, 2) == 30;
}

void KxDa30File::ReadValues(const char16_t* record, std::int64_t, std::uint32_t* validity, double* x, double* y,
                            double* z) const
{
    // Blank height columns are the sole sign of a missing height; this layout has no marks.
    const bool hasHeight = std::any_of(record + 70, record + kRecordLength, [](char16_t c) { return c > u' '; });
    *validity = kValidPosition | (hasHeight ? kValidHeight : 0u);
    *x = GetDouble(record, 50, 10) * 0.001;
    *y = GetDouble(record, 60, 10) * 0.001;
    *z = GetDouble(record, 70, 10) * 0.001;
}

int KxDa30File::FormatRecord(const char16_t* name, double x, double y, double z, std::uint32_t validity,
                             const tag_OBJINFO* info, char16_t* record) const
{
    if ((validity & (kValidPosition | kValidHeight)) == 0) {
        std::fill_n(record, kRecordLength, u' ');
        return 1;
    }
    std::copy_n(kDa30Template, kRecordLength, record);
    EnterName(name, record);
    // Metres become whole millimetres: 12345.678 is written as 12345678. An easting of
    // 32500000.000 needs eleven digits and does not fit the ten columns. "&" lets y be entered
    // even when x fails.
    bool fits = SetDouble(x * 1000.0, record, 50, 10) & SetDouble(y * 1000.0, record, 60, 10);
    if (validity & kValidHeight) {
        // The pattern SetDouble needs is put in for a valid height alone; left in without a value
        // it would be read back as a height.
        std::fill_n(record + 70, 10, u'#');
        fits &= SetDouble(z * 1000.0, record, 70, 10) != 0;
    }
    const bool complete = EnterFields(info, record);
    return !fits ? kNumberTooWide : complete ? 1 : 0;
}
