#pragma once
// KxTachyFile: the base of the coordinate files of total stations and data collectors (Geodimeter,
// Leica, Sokkia, Topcon, Trimble, Zeiss, JobXML, LandXML, MAXML).
//
// A format class parses its own device records (ReadRecord) into one current record; the base cuts
// fixed-column fields out of record texts, preloads the whole file into a point store when it is
// opened for reading, builds lines from the records' line information by one of the line methods
// (0 none, 1 connect to a named point, 2 line number, 3 line code 1-2...2-3, 4 and 5 negative point
// code joins forward or backward) and hands the points and lines out through Read: first every point
// that stands in no line, then each line as a header record "L-000001" followed by its vertices (an
// arc point between two markers, each marker a record of validity 1 with the arc radius in x).
//
// Coordinates in metres, x east, y north. The option sheet (KxTachyDialog) sets constants, flags and
// line options on the file before it is opened; constants are added when reading, subtracted when
// writing.
//
// UI thread only.

#include "stdfile/KxStdFile.h"

#include <QString>
#include <QVariant>
#include <cstdint>
#include <memory>
#include <vector>

class KxIntArray;
class KxPointArray;
class KxStringList;

class KxTachyFile : public KxStdFile
{
public:
    /// `documentPoints`: the project's point store (not owned; may be null); `lineMode`: the file is
    /// read or written as points and lines.
    KxTachyFile(int type, KxPointArray* documentPoints, int lineMode);
    ~KxTachyFile() override;

    // ---- Record exchange --------------------------------------------------------------------------

    /// Hands out the preload: 1 per record, -1 at the end or without a preload. A record number of 1
    /// or less starts again with the first record.
    std::int64_t Read(char16_t* name, std::uint32_t* validity, std::int64_t record, double* x, double* y, double* z,
                      tag_OBJINFO* info, QString* text) override;
    /// A format writes one record; the base writes nothing (0).
    int Write(const char16_t* name, double x, double y, double z, std::uint32_t validity, const tag_OBJINFO* info,
              const QString* text) override;
    /// A format opens for reading (and then calls LoadPointsAndLines) or writing (after
    /// CheckPointExport); the base opens nothing (0).
    int Open(const QString& path, int mode) override;
    /// The text of one field as the format writes it: field 0 the name, 1 to 3 x, y and z (`value` a
    /// double, `width` the decimals), 4 the code, 5 to 12 attributes 1 to 8; `label` the word of the
    /// field. Sets and returns `text`; empty in the base.
    virtual QString GetRecordInfo(QString& text, int field, const QString& label, const QVariant& value, int width);
    /// Parses the next device record into the outputs (`lineInformation` the text that links it to a
    /// line); a negative result ends the file, a validity of 0 rejects the record. The base calls Read.
    virtual std::int64_t ReadRecord(char16_t* name, std::uint32_t* validity, std::int64_t record, double* x,
                                    double* y, double* z, tag_OBJINFO* info, QString* lineInformation);

    // ---- Current record -----------------------------------------------------------------------------

    /// x, y, z, the validity and the five further values become 0; with `withInfo` the info is reset.
    void ResetValues(int withInfo);
    /// ResetValues(1); the name becomes 15 blanks and "0"; the line information is emptied.
    void ResetRecord();
    /// The current record's name (16 characters, zero-terminated).
    const char16_t* GetRecordName() const { return m_name; }

    // ---- Options ------------------------------------------------------------------------------------

    /// In line mode: message 5756 and false (a staking file is exported as a point file only).
    bool CheckPointExport();
    /// Line method 0 to 5, the equal and divide flags of the line builders, and the seven line-code
    /// texts of method 3.
    void SetLineOptions(int method, int equal, int divide, const std::vector<QString>& lineCodes);
    int GetLineMode() const { return m_lineMode; }
    int GetLineMethod() const { return m_lineMethod; }
    /// Constants (metres) added to the coordinates read and subtracted from those written.
    void SetConstants(double x, double y, double z);
    double GetConstantX() const { return m_constantX; }
    double GetConstantY() const { return m_constantY; }
    double GetConstantZ() const { return m_constantZ; }
    void SetOnlyDigits(int onlyDigits) { m_onlyDigits = onlyDigits; }
    int GetOnlyDigits() const { return m_onlyDigits; }
    void SetPointCodeConversion(int convert) { m_pointCode = convert; }
    int GetPointCodeConversion() const { return m_pointCode; }
    /// The project's point store given at construction (may be null).
    KxPointArray* GetPointArray() const { return m_documentPoints; }

    // ---- Preload --------------------------------------------------------------------------------------

    /// Reads every record (ReadRecord 1, 2, ... until a negative result) into a new point store in
    /// fast-loading mode, each with the line mark of its line information in user slot 1, and builds
    /// the lines in line mode. False when no record had a position or height.
    bool LoadPointsAndLines();
    /// The preloaded store (null before LoadPointsAndLines) and the number of lines built.
    const KxPointArray* GetPreloadedPoints() const { return m_points.get(); }
    std::int64_t GetPreloadedLineCount() const { return static_cast<std::int64_t>(m_lines.size()); }

    // ---- Fields of device records -------------------------------------------------------------------

    /// The number formed by all decimal digits of the first `length` characters (below 1: the whole
    /// text) in their order; every other character ignored; 0 without digits. "A12-3B" gives 123.
    static double DigitsToNumber(const QString& text, int length);
    /// The field record[from, to) without its sign and blanks (with `trim` also without leading zeros,
    /// and "0" put before a leading '.' or ','). A sign leads the field or trails it; for attributes
    /// (part above 0) a minus stays where it stood, for the code (part 0) signs are dropped.
    static QString CutRecordField(int part, const QString& record, int from, int to, int trim);
    /// Part 0 sets the info's object type to that of the field's code (created when new; an empty code
    /// leaves the type); part n from 1 replaces the n-th attribute value by the field.
    static void SetObjInfoField(tag_OBJINFO* info, int part, const QString& record, int from, int to, int trim);
    /// The field record[from, to) with a leading sign cut off, blanks removed (with `trim` also
    /// leading zeros) and a leading '-' put back. "+0007" gives "7", "-0.5" gives "-.5".
    static void GetRecordField(QString& text, const QString& record, int from, int to, int trim);
    /// KxPointArray::RemoveLeadingZeros.
    static void RemoveLeadingZeros(char16_t* name, std::int64_t length);
    /// A point a format assembled, copied to the outputs of ReadRecord that are not null: the name (16
    /// characters; it may be `name` itself), the position, the info and, in line mode, the line code.
    void HandOutPoint(QStringView pendingName, const double position[3], const tag_OBJINFO& pendingInfo,
                      const QString& pendingLineCode, char16_t* name, double* x, double* y, double* z,
                      tag_OBJINFO* info, QString* lineCode) const;
    /// Reads the line into `buffer` as the fixed-width read of its size does (the line's characters, blanks up to
    /// the size) and answers as it. `written` counts the characters at the buffer's start that may differ from
    /// blanks; only those and the line are written, not the whole buffer for every line.
    std::int64_t ReadPaddedLine(QString& buffer, qsizetype& written, std::uint64_t line);

protected:
    /// Five further values of the current record, cleared with the coordinates.
    double m_values[5] = {};
    char16_t m_name[kNameLength + 1] = {};
    double m_x = 0.0;
    double m_y = 0.0;
    double m_z = 0.0;
    tag_OBJINFO m_info;
    QString m_lineInfo;
    std::uint32_t m_validity = 0;
    /// The last record number read, kept by the record parsers to notice a restart.
    std::int64_t m_lastRecord = 0;

private:
    /// User slots of a new point: the line mark of the record's line information in slot 1 (method 1:
    /// the name of the point to connect to in slots 2 to 5).
    void LineMarks(const char16_t* previousName, KxStringList& numbers, std::uint64_t marks[6]) const;
    void BuildLines();
    void ReleasePreload();
    void Restart();
    /// The record of the line under the line cursor: its header, a vertex or an arc marker.
    bool NextLineRecord(char16_t* name, std::uint32_t* validity, double* x, double* y, double* z, tag_OBJINFO* info);
    void PointRecord(std::int64_t index, char16_t* name, std::uint32_t* validity, double* x, double* y, double* z,
                     tag_OBJINFO* info) const;
    /// The info of the line's first point (the line header's info).
    void FirstPointInfo(const KxIntArray& line, tag_OBJINFO* info) const;
    /// The radius (m) handed out for the arc marker at `marker`: computed at the first marker of an arc
    /// and kept pending for the second.
    double ArcRadius(const KxIntArray& line, std::int64_t marker);

    KxPointArray* m_documentPoints = nullptr;
    int m_onlyDigits = 0;
    int m_pointCode = 0;
    double m_constantX = 0.0;
    double m_constantY = 0.0;
    double m_constantZ = 0.0;
    double m_pendingRadius = 0.0;
    std::unique_ptr<KxPointArray> m_points;
    std::vector<KxIntArray*> m_lines;
    std::int64_t m_pointCursor = 0;
    std::int64_t m_lineCursor = 0;
    std::int64_t m_vertexCursor = -1;
    int m_lineMode = 0;
    int m_lineMethod = 0;
    int m_equal = 0;
    int m_divide = 0;
    std::vector<QString> m_lineCodes;
};
