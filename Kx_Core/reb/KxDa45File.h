#pragma once
// KxDa45File: the REB point list "Datenart 045", one point per line (type 29) or two (type 30), without header or
// end records. Reading handles both forms whatever the type; lines of other data types are passed over.
//
// A point takes 40 columns; the second point of a line the columns 41-80 in the same layout (columns of a half):
//   1-2 "45", 3-9 the name (its last seven characters, right-justified), 11-20 x east and 21-30 y north, 32-40 the
//   height (only when valid). The values are written as whole millimetres; a value field with a "." is read as
//   metres, one without as millimetres.
//
// Reading: Open(path, 1) lists the points of the file (a file without a "45" line is refused), Read with point
// numbers 1, 2, ... until a negative result. Writing: Open(path, 4 / 5), Write per point, Close, which writes the
// held first half of a two-point line.

#include "stdfile/KxStdFile.h"

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

class KxDa45File : public KxStdFile
{
public:
    /// Characters of one point of a line.
    static constexpr int kHalfLength = 40;
    /// Characters of a line.
    static constexpr int kRecordLength = 2 * kHalfLength;

    /// `type` 29 (one point a line) or 30 (two points a line).
    explicit KxDa45File(int type);

    /// Reads point `record` (from 1, in any order): the name as 9 blanks and the
    /// 7 name characters of the line, validity 3 (7 with a height), x, y, z in metres; the object info is reset
    /// (the data type carries no codes). The length of the line read, 40 when the point stands on the line read
    /// last, a negative value after the last point or when the file is not open.
    std::int64_t Read(char16_t* name, std::uint32_t* validity, std::int64_t record, double* x, double* y, double* z,
                      tag_OBJINFO* info, QString* text) override;
    /// Writes one point (`name` 16 characters). Type 30 holds a first half until the second point of its line
    /// arrives; a point without any of the validity bits 1, 2 and 4 is skipped there, so that it never blanks the
    /// other point of its line (type 29 writes an empty line for it). 1, or 0 when the line could not be written.
    int Write(const char16_t* name, double x, double y, double z, std::uint32_t validity, const tag_OBJINFO* info,
              const QString* text) override;
    /// Modes 0 and 1 list the points and open the file for reading; a file without any "45" line is refused
    /// (message 6057 with the dialog on, else the batch report). Modes 4 (replace) and 5 (append) open for writing.
    /// 1 when open, 0 when not.
    int Open(const QString& path, int mode) override;
    /// Writes a held first half as a line of its own, then closes (KxStdFile::Close's removal mode). 0 when
    /// that line or the file could not be written, else KxStdFile::Close's result.
    int Close(int mode = 0) override;

    /// Lists the text line of every point of the open file: each line whose columns 1-2 read as 45 once, and once
    /// more when it holds text beyond column 50. The number of points.
    std::int64_t PreScan();
    /// Builds one point into `half` (40 characters): blanks for a validity without any of the bits 1, 2 and 4;
    /// else the point template with the name in columns 3-9, x and y in millimetres in columns 11-20 and 21-30
    /// and, for a valid height, the height in millimetres in columns 32-40.
    static void FormatRecord(const char16_t* name, double x, double y, double z, std::uint32_t validity,
                             char16_t* half);

    /// The number of points listed by Open.
    std::int64_t GetPointCount() const { return static_cast<std::int64_t>(m_pointLines.size()); }

private:
    /// Reads text line `line` into the line buffer (blank padded to 80 characters) unless it is the line read
    /// last; the length read, 40 for the kept line, negative at the end.
    std::int64_t ReadLine(std::int64_t line);
    /// Reads the point of the line buffer that starts at column `offset` (0 or 40).
    void ReadHalf(int offset, char16_t* name, std::uint32_t* validity, double* x, double* y, double* z) const;
    /// Message 6057 or the batch report: the file holds no point.
    void ReportNoPoints();
    /// Writes the first `length` characters of the line buffer as one line and blanks the buffer.
    int WriteBuffer(int length);

    /// The text line of each point of the loaded file, in order (a line with two points twice).
    std::vector<std::int64_t> m_pointLines;
    /// The text line in the line buffer; 0 for none.
    std::int64_t m_nBufferedLine = 0;
    std::array<char16_t, kRecordLength> m_line{};
    /// Column of the held half while writing: 40 while a first half waits for its second point, else 0.
    int m_nHeldOffset = 0;
    bool m_bWriting = false;
};
