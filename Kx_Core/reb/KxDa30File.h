#pragma once
// KxDa30File: the REB point records "Datenart 030" (type 31): fixed-column lines of at most 80 characters that begin
// with "30", written without header or end records; on reading, lines of other data types are passed over.
//
// Fixed columns: 1-2 "30", 51-60 x east and 61-70 y north in whole millimetres, 71-80 the height in whole
// millimetres (only when valid). Where in the free columns 3-50 the point name, the line number, the object code
// and attributes 1 to 8 stand is the column assignment: as constructed the name in columns 16-19 and the line number
// in 53-56; Open (all modes but 0) takes the assignment of the data type (name 13-20, line number 8-10, object code
// 21-24, no attributes). The polyline form of the data type (type 62) is not read or written here.
//
// Reading: Open(path, 1) refuses a file without a "30" line; Read with record numbers 1, 2, ... (the text lines)
// until a negative result, skipping records of validity 0. Writing: Open(path, 4 / 5), Write per point, Close, which
// says how many records had a code or attribute cut to its columns.

#include "stdfile/KxStdFile.h"

#include <QString>
#include <array>
#include <cstdint>

class KxPointArray;

class KxDa30File : public KxStdFile
{
public:
    /// Characters of a record.
    static constexpr int kRecordLength = 80;
    /// Fields of the object info: 0 the object code, 1 to 8 attributes 1 to 8.
    static constexpr int kFieldCount = 9;

    /// Where the texts of a record stand: start column from 0 and width in characters (width 0: no columns).
    struct Columns
    {
        int nameStart = 15;
        int nameWidth = 4;
        int lineStart = 52;
        int lineWidth = 4;
        std::array<int, kFieldCount> starts{};
        std::array<int, kFieldCount> widths{};
    };

    /// `points`: the project's point store (may be null); `type` 31.
    KxDa30File(KxPointArray* points, int type);

    /// Reads text line `record` (from 1): a "30" record gives the name (right-justified into 16 characters),
    /// validity 3 (7 with a height), x, y, z in metres and the object info of the assigned columns; any other line
    /// validity 0. The length of the line, or a negative value after the last line or when the file is not open.
    std::int64_t Read(char16_t* name, std::uint32_t* validity, std::int64_t record, double* x, double* y, double* z,
                      tag_OBJINFO* info, QString* text) override;
    /// Writes one point as a record (`name` 16 characters); a polyline start (0x20) counts the polylines and an
    /// arc radius (validity & 3 == 1) is passed over, both without a line. 1, or 0 when the line could not be
    /// written.
    int Write(const char16_t* name, double x, double y, double z, std::uint32_t validity, const tag_OBJINFO* info,
              const QString* text) override;
    /// Mode 0 opens for reading as it stands. Mode 1 refuses a file without a "30" line (message 6056 with the
    /// dialog on, else the batch report); modes 4 (replace) and 5 (append) open for writing. Every mode but 0 takes
    /// the column assignment of the data type. 1 when open, 0 when not.
    int Open(const QString& path, int mode) override;
    /// Shows message 6078 with the number of records whose code or attributes were cut (dialog on only), then
    /// closes (KxStdFile::Close's removal mode and result).
    int Close(int mode = 0) override;

    /// Replaces the whole column assignment.
    void SetColumns(int nameStart, int nameWidth, int lineStart, int lineWidth,
                    const std::array<int, kFieldCount>& starts, const std::array<int, kFieldCount>& widths);
    const Columns& GetColumns() const { return m_columns; }
    /// The column assignment of the data type: name 13-20, line number 8-10, object code 21-24.
    static Columns DefaultColumns();

    /// Counts the "30" records of the open file (columns 1-2 read as 30) and its text lines
    /// (GetLineCountOfFile). The number of records.
    std::int64_t PreScan();
    /// Builds one record into `record` (80 characters, blank filled; trailing blanks are the caller's to drop):
    /// blanks for a validity without any of the bits 1, 2 and 4; else "30", the name right-justified into its
    /// columns, x and y in millimetres, the height in millimetres when valid, code and attributes right-justified
    /// into theirs, and, once a polyline start was written, the polyline number into the line-number columns.
    /// 1, or 0 when a code or attribute text was longer than its columns (its rightmost characters are kept).
    int FormatRecord(const char16_t* name, double x, double y, double z, std::uint32_t validity,
                     const tag_OBJINFO* info, char16_t* record) const;

    /// The records written since Open whose code or attributes were cut.
    std::int64_t GetCutCount() const { return m_nCut; }
    KxPointArray* GetPoints() const { return m_pPoints; }

private:
    /// The object info text of the assigned fields of a record: "code|attribute 1|...|attribute 8|".
    QString InfoText(const char16_t* record) const;
    /// Enters the code and the attributes into their columns; false when one was cut.
    bool EnterInfo(const tag_OBJINFO* info, char16_t* record) const;
    /// Message 6056 or the batch report: the file holds no record.
    void ReportNoRecords();

    KxPointArray* m_pPoints;
    Columns m_columns;
    /// Polyline starts written so far: the number of the polyline being written.
    std::int64_t m_nPolyline = 0;
    std::int64_t m_nCut = 0;
    bool m_bWriting = false;
};
