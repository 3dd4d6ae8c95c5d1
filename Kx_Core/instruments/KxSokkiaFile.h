#pragma once
// KxSokkiaFile: the coordinate records of Sokkia SDR2x and SDR33 data-collector files (types 20 and 21, read as
// lines under 71 and 72). A record is a line whose columns 1-2 give its code; a point is a record 08 (name, x, y,
// z and an area for code and attributes) after the header record, the first line with "SDR2" in columns 5-8 or
// "SDR33" in columns 5-9. The header's column 42 "2" makes the lengths read feet and its column 45 "1" exchanges
// the first two coordinate fields.
//
// Record 08 (columns from 1):  SDR2x: name 5-8, x 9-18, y 19-28, z 29-38, code area 39-54
//                              SDR33: name 5-20, x 21-36, y 37-52, z 53-68, code area 69-84
// Which columns carry name, code, attributes and line code the column table says (entry 11 the name, 21 to 29
// code and attributes 1 to 8, 6 the line code), each with a condition column and the value that must stand there.
//
// Writing gives the header line and one record "08KI" per point; a coordinate that does not fit its field even
// without decimals fails the save: the point is named and the old file stays.
//
// Coordinates in metres, x east, y north; the constants are added when reading and subtracted when writing.
// UI thread only.

#include "stdfile/KxTachyFile.h"

#include <QDateTime>
#include <QString>
#include <array>
#include <cstdint>

class KxObjectTypes;

class KxSokkiaFile : public KxTachyFile
{
public:
    static constexpr int kTableSize = 49;
    static constexpr int kLineCodeEntry = 6;
    static constexpr int kNameEntry = 11;
    static constexpr int kInfoEntry = 21;
    static constexpr int kInfoCount = 9;
    /// Characters of a line read.
    static constexpr int kLineLength = 85;
    static constexpr double kFeet = 0.3048;

    /// The columns of the fields: column code, condition column code and condition value per entry.
    struct Tables
    {
        std::array<int, kTableSize> columns{};
        std::array<int, kTableSize> conditions{};
        std::array<int, kTableSize> values{};
    };
    struct Options
    {
        int pointCode = 0;
        int onlyDigits = 1; ///< writing: only the digits of a name
        int heights = 1;    ///< heights read and written
    };

    /// Types 20 and 21 points, 71 and 72 the same files read as lines.
    KxSokkiaFile(int type, KxPointArray* documentPoints, int lineMode);
    ~KxSokkiaFile() override;

    int Open(const QString& path, int mode) override;
    int Close(int mode = 0) override;
    std::int64_t ReadRecord(char16_t* name, std::uint32_t* validity, std::int64_t record, double* x, double* y,
                            double* z, tag_OBJINFO* info, QString* lineInformation) override;
    int Write(const char16_t* name, double x, double y, double z, std::uint32_t validity, const tag_OBJINFO* info,
              const QString* text) override;
    /// The Test page's text: the characters of the field's columns in an empty record after the value was placed
    /// there (field 0 the name, 1 to 3 x, y and z, 4 to 12 code and attributes at the columns of `label`).
    QString GetRecordInfo(QString& text, int field, const QString& label, const QVariant& value, int width) override;

    /// Finds the header record: sets the type 20 or 21, its line, the unit factor and the coordinate order; else
    /// message 5862 (batch use: the error file) and 0.
    int DetectFormat(const QString& path);
    /// The tables of a fresh sheet for the file's type: the name in columns 5-8 or 5-20, when reading the code
    /// from 39-42 or 69-72 of records whose columns 1-2 hold 8.
    Tables DefaultTables(bool load) const;
    /// Takes the tables, the options, the unit factor and the constants; reading and writing start anew.
    void SetOptions(const Tables& tables, const Options& options, double unitFactor, double x, double y, double z);
    const Tables& GetTables() const { return m_tables; }
    double GetUnitFactor() const { return m_unitFactor; }
    bool IsSdr33() const { return m_format == 21; }
    /// The column code of a sheet text "first-last" (any other characters between; one number is one column)
    /// clipped to the record's columns; 0 for an empty text. `error` (may be null) tells a missing first number or
    /// a clipping.
    int ParseSokkiaColumns(const QString& text, bool* error) const;
    /// The same with the last column of a record given.
    static int ParseSokkiaColumns(const QString& text, int lastColumn, bool* error);
    int GetLastColumn() const { return m_lastColumn; }
    /// The columns "first-last" of the x (axis 0), y (1) or z (2) field of the layout.
    QString FieldColumns(int axis) const;
    /// Places a value in `record` (an empty record of the type): field 0 the name right-aligned at the columns of
    /// `code`, 1 to 3 a coordinate in its field with as many of 8 decimals as fit, others a text from the first
    /// column (its last characters when longer). 0 for a code without columns, -1 for a number that does not fit.
    int PutSokkiaField(int field, int code, const QVariant& value, QString& record) const;
    /// The object types that convert names when the point-code conversion is on (not owned; may be null).
    void SetObjectTypes(KxObjectTypes* types) { m_types = types; }
    /// The time the header of a written file shows (not set: the time of writing).
    void SetHeaderTime(const QDateTime& time) { m_headerTime = time; }

private:
    /// The option sheet shown (false when cancelled), or in batch use its stored settings applied unshown.
    bool RunSheet(int load);

    struct Field
    {
        int start = 0; ///< 1-based first column
        int width = 0;
    };
    void SetLayout(int type);
    QString EmptyRecord() const;
    QString HeaderLine() const;
    QString WrittenName(const char16_t* name) const;
    int WriteLine(const QString& line);

    int m_format = 0;
    Field m_x;
    Field m_y;
    Field m_z;
    int m_lastColumn = 84;
    double m_unitFactor = 1.0;
    std::int64_t m_headerLine = 0;
    Tables m_tables;
    Options m_options;
    bool m_setUp = false;
    bool m_refused = false;
    std::int64_t m_written = 0;
    KxObjectTypes* m_types = nullptr;
    QDateTime m_headerTime;
    QString m_line;
    qsizetype m_lineWritten = 0;
};
