#pragma once
// KxTopconFile: point files of Topcon total stations in two text forms. The GTS-7 data file (type 22, read as
// lines under 73) has records that begin with a keyword padded to 8 characters: "STN" with name, instrument
// height and code, then "XYZ" with easting, northing and height; a written file starts with "GTS-700 v1.0" and
// "UNITS   M,D". The coordinate file (type 23) holds one point a line: name, easting, northing, height and code,
// separated by commas. Fields are comma-separated and empty fields are not counted.
//
// Code and attributes are written behind the point as one further field, each at the columns (1 to 256) the
// sheet gives as "from-to"; when reading, the code is the code field. A "UNITS" line other than metres makes the
// lengths read international feet.
//
// Coordinates in metres, x east, y north; the constants are added when reading and subtracted when writing.
// UI thread only.

#include "stdfile/KxTachyFile.h"

#include <QString>
#include <array>
#include <cstdint>

class KxObjectTypes;

class KxTopconFile : public KxTachyFile
{
public:
    static constexpr int kTableSize = 49;
    static constexpr int kLineCodeEntry = 6;
    static constexpr int kInfoEntry = 21;
    static constexpr int kInfoCount = 9;
    /// Columns of the info field written.
    static constexpr int kInfoColumns = 256;
    static constexpr double kFeet = 0.3048;

    struct Options
    {
        int pointCode = 0;
        int onlyDigits = 1;   ///< writing: only the digits of a name
        int heightImport = 1; ///< reading: heights are taken
    };

    /// Type 22 or 23 points, 73 a GTS-7 data file read as lines.
    KxTopconFile(int type, KxPointArray* documentPoints, int lineMode);
    ~KxTopconFile() override;

    int Open(const QString& path, int mode) override;
    int Close(int mode = 0) override;
    std::int64_t ReadRecord(char16_t* name, std::uint32_t* validity, std::int64_t record, double* x, double* y,
                            double* z, tag_OBJINFO* info, QString* lineInformation) override;
    int Write(const char16_t* name, double x, double y, double z, std::uint32_t validity, const tag_OBJINFO* info,
              const QString* text) override;
    /// The Test page's text: field 0 the first `width` characters of the name, 1 to 3 the value with 3 decimals,
    /// 4 to 12 the characters of the columns of `label` after the value was placed there (empty when it cannot be).
    QString GetRecordInfo(QString& text, int field, const QString& label, const QVariant& value, int width) override;

    /// 1 for a file with an "STN" record (type 22) or a line with two commas among its first 80 characters (type
    /// 23); else message 5902 (batch use: the error file) and 0. Sets the type and the unit factor.
    int CheckFormat(const QString& path);
    /// Takes the column table (entry 6 the line code, 21 to 29 code and attributes 1 to 8, each to + 1000 × from,
    /// 0 not used), the options, the unit factor and the constants; reading and writing start anew.
    void SetParameters(const std::array<int, kTableSize>& table, const Options& options, double unitFactor, double x,
                       double y, double z);
    const std::array<int, kTableSize>& GetTable() const { return m_table; }
    const Options& GetOptions() const { return m_options; }
    double GetUnitFactor() const { return m_unitFactor; }
    bool IsGts() const { return GetType() != 23; }
    /// The object types that convert names when the point-code conversion is on (not owned; may be null).
    void SetObjectTypes(KxObjectTypes* types) { m_types = types; }

    /// The column code (to + 1000 × from) of a text "from-to" (any of " .,-_=" between; one number is one
    /// column); 0 for an empty text. `notValid` (may be null) is set for a missing first number, a first column
    /// below 1, a last one above 256 or before the first; the code then holds the columns clamped.
    static int ParseTopconColumns(const QString& text, bool* notValid);
    /// Places `text` (its first `count` characters, 0: up to its last non-blank; leading blanks dropped) at the
    /// columns of `code` of `line` (1-based, at least 256 characters): from the first column on, or its last
    /// characters when it is longer than the range. 0 when the code has no first column, the range is empty or
    /// it ends beyond column 256.
    static int PlaceTopconField(int code, const QString& text, QString& line, int count);

private:
    bool RunSheet(int load);
    /// Hands out the current record (flags, coordinates with factor and constants, name, info) and resets it.
    void OutputPoint(char16_t* name, double* x, double* y, double* z, std::uint32_t* validity, tag_OBJINFO* info);
    void ReadName(const QStringList& fields);
    void ReadStation(const QStringList& fields);
    void ReadCoordinates(const QStringList& fields, int first);
    void ReadCode(const QString& code);
    void WarnEmptyField(std::int64_t record) const;
    QString InfoField(const tag_OBJINFO* info) const;
    QString WrittenName(const char16_t* name, const tag_OBJINFO* info, tag_OBJINFO& converted) const;
    int WriteLine(const QString& line);
    /// A point whose coordinate file line would not read as one (a value so long that the line's second comma
    /// lies past the columns the read check looks at): message 5907, and the file is not saved.
    int RefusePoint(const QString& name);

    /// The point being read: a station's name and code wait for its coordinates. Kept apart from the base's
    /// current record, which the preload hands in as the outputs.
    struct Pending
    {
        char16_t name[kNameLength + 1] = {};
        double x = 0.0;
        double y = 0.0;
        double z = 0.0;
        std::uint32_t validity = 0;
        tag_OBJINFO info;
    };
    void ResetPending(bool withName);

    Pending m_pending;
    std::array<int, kTableSize> m_table{};
    Options m_options;
    double m_unitFactor = 1.0;
    bool m_setUp = false;
    bool m_refused = false;
    std::int64_t m_written = 0;
    KxObjectTypes* m_types = nullptr;
    QString m_line;
    QString m_code;
};
