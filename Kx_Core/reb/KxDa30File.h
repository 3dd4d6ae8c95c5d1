#pragma once
// KxDa30File: the REB records "Datenart 030": points (type 31) or polylines (type 62) in fixed-column lines of
// at most 80 characters that begin with "30", written without header or end records; on reading, lines of other
// data types are passed over.
//
// Fixed columns: 1-2 "30", 51-60 x east and 61-70 y north in whole millimetres, 71-80 the height in whole
// millimetres (only when valid; a line with printable text beyond column 70 has a valid height). Every position
// read is valid. Where in the free columns 3-50 the point name, the line number, the object code and attributes 1
// to 8 stand is the column assignment (KxRebColumnFile): as constructed the name in columns 16-19 and the line
// number in 53-56; Open (all modes but 0) takes the assignment of the data type (name 13-20, line number 8-10,
// object code 21-24, no attributes) or the stored or chosen one.

#include "reb/KxRebColumnFile.h"

class KxDa30File : public KxRebColumnFile
{
public:
    /// `points`: the project's point store (may be null); `type` 31 (points) or 62 (polylines).
    KxDa30File(KxPointArray* points, int type);

    /// The column assignment of the data type: name 13-20, line number 8-10, object code 21-24.
    static Columns DefaultColumns();

    /// Builds one record: blanks for a validity without any of the bits 1, 2 and 4; else "30", the name
    /// right-justified into its columns, x and y in millimetres, the height in millimetres when valid, code and
    /// attributes right-justified into theirs, and, once a polyline start was written, the polyline number into
    /// the line-number columns. 1, or 0 when a code or attribute text was cut.
    int FormatRecord(const char16_t* name, double x, double y, double z, std::uint32_t validity,
                     const tag_OBJINFO* info, char16_t* record) const override;

protected:
    bool IsRecord(const char16_t* record) const override;
    void ReadValues(const char16_t* record, std::int64_t length, std::uint32_t* validity, double* x, double* y,
                    double* z) const override;
};
