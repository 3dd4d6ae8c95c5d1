#pragma once
// KxUniCorFile: a point file of plane coordinates (x east, y north, z height, metres) in a column
// layout that the user describes (see KxUniFile for the description). The file-type registry creates
// it for the user types 200 to 499 and for the built-in column formats and hands it the description
// through SetFormat.
//
// Description parts (separated by U+007F): 0 name, 1 separators U+0080 each-separator flag U+0080
// strip-code-zeros flag (no separators: fixed columns), 2 factor x U+0080 addend x U+0080 factor y
// (empty: 1) U+0080 addend y, 3 factor z U+0080 addend z, 4 and 5 file filter and filter text, 6 to 8
// condition, field positions and output template of 3D records, 9 to 11 of position-only records,
// 12 to 14 of height-only records; optional 15 line method, 16 equal flag, 17 line-information
// field, 18 divide flag. A value read is raw × factor + addend; a value written (value - addend) /
// factor.

#include "stdfile/KxUniFile.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class KxIntArray;
class KxPointArray;
class KxStringList;
struct tagPTITEM;

class KxUniCorFile : public KxUniFile
{
public:
    /// `codeWidth`: 0 codes as they are, 1 two-digit codes, 2 three-digit codes.
    KxUniCorFile(int type, int lineMode, int codeWidth);
    ~KxUniCorFile() override;

    /// Parses and checks a description. Interactive calls show the messages of a rejected
    /// description and test the condition of `testKind` (0 3D, 1 position, 2 height) on the sample
    /// line (or on a test record) at `lineNumber`.
    bool SetFormat(const QString& description, const QString* sample, std::int64_t lineNumber, int interactive,
                   int testKind);
    /// True when the description has the parts of the line method (more than 15 part separators).
    static bool HasLineParts(const QString& description);

    int Open(const QString& fileName, int mode) override;
    std::int64_t Read(char16_t* name, std::uint32_t* validity, std::int64_t lineNumber, double* x, double* y,
                      double* z, tag_OBJINFO* info, QString* text) override;

    /// Reads and parses a line; `lineInformation` (may be null) receives the line-information field of
    /// an accepted record. The result of KxFile::Read (negative at the end).
    std::int64_t ReadLine(char16_t* name, std::uint32_t* validity, std::int64_t lineNumber, double* x, double* y,
                          double* z, tag_OBJINFO* info, QString* lineInformation);

    /// With a code width the code element is cut to it (a minus sign at either end goes in front).
    std::uint32_t ReadElements(std::uint32_t kind, const QString& line, const std::vector<int>& positions,
                               const std::vector<int>& lengths, char16_t* name, double* x, double* y, double* z,
                               tag_OBJINFO* info) override;
    QString FormatElement(int field, const char16_t* name, double x, double y, double z, const tag_OBJINFO* info,
                          const QString& braceContent, int numeric) override;
    QString FormatNumber(double value, const QString& braceContent, char16_t coordinate) override;

    /// In line mode: message 5625 and false (such a file is written as a point file only).
    bool CheckPointExport();
    /// The preload of line mode: every record into a point store with the line mark of its line
    /// information, then the lines built from the marks; false when the file holds no record.
    bool LoadPointsAndLines();
    /// Replaces the seven line-code texts (start, continue, end, arc, start all, end all, close).
    void SetLineCodes(const std::vector<QString>& codes) { m_lineCodes = codes; }

    int GetLineMethod() const { return m_lineMethod; }
    int GetEqual() const { return m_equal; }
    int GetDivide() const { return m_divide; }
    int GetLineInfoPosition() const { return m_lineInfoPosition; }
    int GetLineInfoLength() const { return m_lineInfoLength; }

private:
    /// Factors and addends of parts 2 and 3; false (message 5621 when interactive) for a factor
    /// below 1e-12.
    bool SetFactors(const QString& planePart, const QString& heightPart, int interactive);
    /// Line method (0 to 5), equal and divide flags and the line-information field of parts 15 to 18;
    /// false (after the message when interactive) for a number out of range.
    bool SetLineParts(const QString& description, int interactive);
    /// The code element read with the code width: sign moved to the front, cut to 2 or 3 characters.
    QString CodeOfWidth(const QString& element) const;
    /// The code placeholder, padded with leading zeros to the code width.
    QString FormatCode(const tag_OBJINFO* info, int numeric) const;
    /// The line-information text of a line.
    QString LineInformation(const QString& line) const;

    /// The line mark of a record's line information in slot 1 (method 1: the name in marks 2 to 5).
    void SetLineMark(const QString& information, const char16_t* previousName, std::uint64_t marks[6],
                     KxStringList* numbers) const;
    /// Builds the lines of the line method from the marks.
    void BuildLines();
    void ReleasePreload();
    void ResetCursors();
    /// Hands out the next record of the preload: unconnected points, then the lines; -1 at the end.
    std::int64_t ReadPreloaded(std::int64_t lineNumber, Record* record, tag_OBJINFO* info);
    void CopyPoint(const tagPTITEM& item, Record* record, tag_OBJINFO* info) const;
    /// The header record "L-000001" ... of the line under the line cursor.
    void LineHeader(const KxIntArray& line, Record* record, tag_OBJINFO* info) const;
    /// The vertex record at `position` of the line (a point, or an arc marker with the radius in x).
    void Vertex(const KxIntArray& line, std::int64_t position, Record* record, tag_OBJINFO* info);
    /// The radius (m) handed out for the arc marker at `marker`: computed at the first marker of an
    /// arc and kept for its second.
    double ArcRadius(const KxIntArray& line, std::int64_t marker);

    int m_lineMode = 0;
    int m_lineMethod = 0;
    int m_equal = 0;
    int m_divide = 0;
    int m_lineInfoPosition = -1;
    int m_lineInfoLength = 0;
    std::vector<QString> m_lineCodes;
    std::unique_ptr<KxPointArray> m_points;
    std::vector<KxIntArray*> m_lines;
    std::int64_t m_pointCursor = 0;
    std::int64_t m_lineCursor = 0;
    std::int64_t m_vertexCursor = -1;
    double m_pendingRadius = 0.0;
};
