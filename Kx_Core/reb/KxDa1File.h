#pragma once
// KxDa1File: the REB records "Datenart 001": points (type 12) or polylines (type 60) in fixed-column lines of at
// most 80 characters that begin with "001" (columns 1-3 read as the number 1, so "  1" counts too), written
// without header or end records; on reading, lines of other data types are passed over.
//
// Fixed columns: 1-3 "001", 5 "3" when the position is not valid, 20-31 x east and 32-43 y north in metres
// ("########.###"), 44 "3" when the height is not valid, 45-52 the height in metres ("####.###"). A value that is
// not valid is written as 0.000 under its mark. The old layout, recognised by blank columns 31 and 43, holds the
// height in columns 44-51 and has no height mark. Decimal commas are read. Name, line-number, code and attribute
// columns are the column assignment (KxRebColumnFile; the data type's default: name 16-19, line number 53-56, code
// 12-15).

#include "reb/KxRebColumnFile.h"

class KxDa1File : public KxRebColumnFile
{
public:
    /// `points`: the project's point store (may be null); `type` 12 (points) or 60 (polylines).
    KxDa1File(KxPointArray* points, int type);

    /// Builds one record: blanks for a validity without any of the bits 1, 2 and 4; else "001", the name
    /// right-justified into its columns, x, y and the height with three decimals ("3" in column 5 for a position
    /// and in column 44 for a height that is not valid, its value 0), code and attributes right-justified into
    /// their columns and, once a polyline start was written, the polyline number into the line-number columns.
    /// 1, 0 when a code or attribute text was cut, kNumberTooWide when a value does not fit its columns even
    /// without decimals.
    int FormatRecord(const char16_t* name, double x, double y, double z, std::uint32_t validity,
                     const tag_OBJINFO* info, char16_t* record) const override;

protected:
    bool IsRecord(const char16_t* record) const override;
    void ReadValues(const char16_t* record, std::int64_t length, std::uint32_t* validity, double* x, double* y,
                    double* z) const override;
};
