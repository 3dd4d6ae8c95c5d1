#pragma once
// KxZeissFile: the coordinate records of Zeiss recorder files, REC 500 (type 25), REC-E (M5) (26), R4 (27) and R5
// (28), read as lines under 75 to 78. A record is a line of fixed columns (at most 128 read); a coordinate record
// carries the labels "Y" (east), "X" (north) and "Z" (height) in front of its values:
//
//                   x field   y field   z field   text columns  record number  length
//   REC 500         37-50     52-66     68-78     9-35          4-7            78
//   REC-E (M5)      50-72     73-95     96-118    22-48         12-16          119
//   R4              19-38     39-58     59-78     11-17         none           78
//   R5              28-47     48-67     68-87     20-26         12-15          87
//
// REC-E values carry their unit text ("m", "ft", ...) at columns 68, 91 and 114. Which columns carry name, code,
// attributes and line code the column table says (entry 11 the name, 21 to 29 code and attributes 1 to 8, 6 the
// line code), each with a condition, a term over the record text such as "[09-09] = 2".
//
// Writing gives one record per point from the empty record of the type, its "#" places filled; a point without
// height gets z -9999.000, which reads back as no height. A coordinate that does not fit its places fails the save:
// the point is named and the old file stays.
//
// Coordinates in metres, x east, y north; the constants are added when reading and subtracted when writing.
// UI thread only.

#include "stdfile/KxTachyFile.h"

#include <QString>
#include <array>
#include <cstdint>
#include <memory>

class KxLogiTerm;
class KxObjectTypes;

class KxZeissFile : public KxTachyFile
{
public:
    static constexpr int kTableSize = 49;
    static constexpr int kLineCodeEntry = 6;
    static constexpr int kNameEntry = 11;
    static constexpr int kInfoEntry = 21;
    static constexpr int kInfoCount = 9;
    /// Characters of a line read.
    static constexpr int kLineLength = 128;
    /// The height written for a point without one.
    static constexpr double kNoHeight = -9999.0;

    using Columns = std::array<int, kTableSize>;
    using Conditions = std::array<QString, kTableSize>;
    struct Options
    {
        int pointCode = 0;
        int heights = 1;     ///< reading: heights taken
        int removeZeros = 1; ///< reading: leading zeros of names removed
    };

    /// Types 25 to 28 points, 75 to 78 the same files read as lines.
    KxZeissFile(int type, KxPointArray* documentPoints, int lineMode);
    ~KxZeissFile() override;

    int Open(const QString& path, int mode) override;
    int Close(int mode = 0) override;
    std::int64_t ReadRecord(char16_t* name, std::uint32_t* validity, std::int64_t record, double* x, double* y,
                            double* z, tag_OBJINFO* info, QString* lineInformation) override;
    int Write(const char16_t* name, double x, double y, double z, std::uint32_t validity, const tag_OBJINFO* info,
              const QString* text) override;
    /// The Test page's text: the characters of the field's columns in an empty record after the value was placed
    /// there (field 0 the name, 1 to 3 x, y and z, 4 to 12 code and attributes at the columns of `label`).
    QString GetRecordInfo(QString& text, int field, const QString& label, const QVariant& value, int width) override;

    /// Finds the first coordinate line and sets the format 25 to 28 it shows; else message 5832 (batch use: the
    /// integrity report) and 0.
    int DetectFormat(const QString& path);
    /// The format, 25 to 28.
    int GetFormat() const { return m_format; }
    /// Takes the columns, the condition texts (a term is built for each one that is not empty; a column whose
    /// condition the term language refuses is not used), the options and the constants; reading and writing start
    /// anew.
    void SetOptions(const Columns& columns, const Conditions& conditions, const Options& options, double x, double y,
                    double z);
    const Columns& GetColumns() const { return m_columns; }
    /// The column code of a sheet text clipped to the text columns of the format; `clipped` as ParseZeissColumns.
    int ParseZeissColumns(const QString& text, bool* clipped) const;
    /// The number columns "first-last" of the x (axis 0), y (1) or z (2) field as the sheet shows them.
    QString FieldColumns(int axis) const;
    /// Places a value in `record` (an empty record of the format): 1 to 3 a coordinate in the "#" places of its
    /// field, others a text right-aligned to the last column of `code` (its last characters when longer). 0 for a
    /// code without columns, -1 for a number that does not fit.
    int PutZeissField(int field, int code, const QVariant& value, QString& record) const;
    /// The empty record of the format.
    QString EmptyRecord() const;
    /// The object types that convert names when the point-code conversion is on (not owned; may be null).
    void SetObjectTypes(KxObjectTypes* types) { m_types = types; }

    /// The columns of a format's fields and its empty record.
    struct Layout;

private:
    /// The option sheet shown (false when cancelled), or in batch use its stored settings applied unshown.
    bool RunSheet(int load);
    const Layout& CurrentLayout() const;
    int FieldCode(int axis) const;
    bool IsCoordinateLine(const QString& line) const;
    /// The record's name into the 16 characters of `name`; false when the record has no name columns.
    bool RecordName(const QString& line, char16_t* name) const;
    void ReadValues(const QString& line, std::uint32_t& flags, double values[3]) const;
    void ReadInfo(const QString& line, QString* lineInformation);
    KxLogiTerm* Term(int entry) const;

    int m_format = 25;
    Columns m_columns{};
    Conditions m_conditions;
    std::array<std::unique_ptr<KxLogiTerm>, kTableSize> m_terms;
    Options m_options;
    bool m_setUp = false;
    bool m_refused = false;
    std::int64_t m_written = 0;
    KxObjectTypes* m_types = nullptr;
    QString m_line;
    qsizetype m_lineWritten = 0;
};
