#pragma once
// KxRebColumns: where the texts of a REB 001 or 030 record stand - the point name, the line number, the object
// code and attributes 1 to 8 - as start column (from 0) and width in characters; width 0 means no columns. The
// data types leave these columns free, so every file carries its own assignment.
//
// The helpers take or enter the texts in an 80-character record; only the part of a range inside the record is
// used.

#include "objects/KxObjectTypes.h"

#include <QString>
#include <array>
#include <cstdint>
#include <utility>

class KxRebColumns
{
public:
    /// Characters of a record.
    static constexpr int kRecordLength = 80;
    /// Fields of the object info: 0 the object code, 1 to 8 attributes 1 to 8.
    static constexpr int kFieldCount = 9;

    int nameStart = 15;
    int nameWidth = 4;
    int lineStart = 52;
    int lineWidth = 4;
    std::array<int, kFieldCount> starts{};
    std::array<int, kFieldCount> widths{};

    /// The part of the columns (start from 0, width) that lies inside a record; width 0 when none does.
    static std::pair<int, int> Span(int start, int width);

    /// The name columns of the record right-justified into the 16 characters of `name` (blanks without name
    /// columns), written in place: every point read passes here.
    void Name(const char16_t* record, char16_t* name) const;
    /// The line-number columns as written (leading zeros kept); empty without line-number columns.
    QString LineText(const char16_t* record) const;
    /// The line-number columns with their leading zeros turned into blanks: "0012" and "  12" give "  12".
    std::u16string LineKey(const char16_t* record) const;
    /// The object info text of the assigned fields: "code|attribute 1|...|attribute 8|", each trimmed.
    QString InfoText(const char16_t* record) const;
    /// The object code columns alone as an object info text ("code|").
    QString CodeText(const char16_t* record) const;

    /// Enters the name (16 characters, right-justified; its rightmost characters when the columns are
    /// narrower) into the name columns.
    void EnterName(const char16_t* name, char16_t* record) const;
    /// Enters code and attributes right-justified into their columns; false when one was cut to them.
    bool EnterInfo(const tag_OBJINFO* info, char16_t* record) const;
    /// Writes the polyline number right-aligned into the line-number columns (nothing for 0 or without them).
    void EnterLineNumber(std::int64_t polyline, char16_t* record) const;
};
