#pragma once
// KxTrimbleFile: point coordinates in the records of Trimble DC data-collector files (type 37, read and written as
// lines under 74). Line 1 is the header "00NMSC" with the version in characters 6-19, the distance unit in
// character 41 ("2" international foot, "3" US survey foot, else metres) and the coordinate order in character 44
// ("1" north before east, else swapped). Point records of type 69 carry name, north, east, height and code in
// fixed columns; the records 87 to 92 after one add attributes to it. Which columns hold name, code, attributes
// and line code, under which conditions, the option sheet sets.
//
// Writing gives the header with the current time, metres and north first, and one "69KI" record per point. A
// value too long for its column fails the save: the point is named and the old file stays.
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
class KxPointArray;

class KxTrimbleFile : public KxTachyFile
{
public:
    static constexpr int kTableSize = 49;
    static constexpr int kLineCodeEntry = 6;
    static constexpr int kPointEntry = 11;
    static constexpr int kCodeEntry = 21;
    /// Characters of a record read.
    static constexpr int kRecordLength = 87;

    struct Options
    {
        int pointCode = 0;   ///< convert names and codes through the point-code table
        int onlyDigits = 0;  ///< names as the number of their digits; a point without name gets the next name
        int readHeights = 1; ///< read the height column
    };
    /// Start (0-based) and width of the east, north and height columns.
    struct Columns
    {
        int eastStart = 36;
        int eastWidth = 16;
        int northStart = 20;
        int northWidth = 16;
        int heightStart = 52;
        int heightWidth = 16;
    };

    /// Type 37 points, 74 lines.
    KxTrimbleFile(int type, KxPointArray* documentPoints, int lineMode);
    ~KxTrimbleFile() override;

    int Open(const QString& path, int mode) override;
    int Close(int mode = 0) override;
    std::int64_t ReadRecord(char16_t* name, std::uint32_t* validity, std::int64_t record, double* x, double* y,
                            double* z, tag_OBJINFO* info, QString* lineInformation) override;
    int Write(const char16_t* name, double x, double y, double z, std::uint32_t validity, const tag_OBJINFO* info,
              const QString* text) override;
    QString GetRecordInfo(QString& text, int field, const QString& label, const QVariant& value, int width) override;

    /// 1 when line 1 is a DC header of a version read here (V10, V07-7x, V07); else message 5882 (batch use: the
    /// error file) and 0. Takes unit and coordinate order from the header either way.
    int CheckTrimbleFile(const QString& path);
    /// Takes the table, the options, the coordinate columns, the unit factor and the constants; reading starts
    /// from the beginning.
    void ApplyTrimbleSettings(const std::array<int, kTableSize>& codes, const std::array<QString, kTableSize>& conditions,
                              const Options& options, const Columns& columns, double unitFactor, double x, double y,
                              double z);
    /// The object types that convert names when the point-code conversion is on (not owned; may be null).
    void SetObjectTypes(KxObjectTypes* types) { m_types = types; }
    void SetDefaultColumns() { m_columns = Columns(); }
    const Columns& GetColumns() const { return m_columns; }
    double GetUnitFactor() const { return m_unitFactor; }
    int GetColumnCode(int entry) const { return m_codes[std::size_t(entry)]; }

private:
    /// Hands the pending point to the outputs when it has a name and a position; 5884 for what cannot be placed.
    std::uint32_t FlushPoint(char16_t* name, double* x, double* y, double* z, tag_OBJINFO* info, QString* lineCode);
    void StartPoint(const QString& record);
    void ReadInfos(const QString& record);
    double ReadValue(const QString& record, int start, int width) const;
    /// The record of the point, empty when a value does not fit its column.
    QString FormatRecord(const char16_t* name, double x, double y, double z, std::uint32_t validity,
                         const tag_OBJINFO* info) const;
    static bool PutNumber(QString& record, int start, int width, double value);
    QString PointName(const char16_t* name) const;
    int WriteHeader();

    std::array<int, kTableSize> m_codes{};
    std::array<QString, kTableSize> m_conditions;
    std::array<std::unique_ptr<KxLogiTerm>, kTableSize> m_terms;
    Options m_options;
    KxObjectTypes* m_types = nullptr;
    Columns m_columns;
    double m_unitFactor = 1.0;
    int m_headerLine = 0;
    std::int64_t m_written = 0;
    bool m_refused = false;
    QString m_record;
    /// The characters at the record's start that may differ from blanks.
    qsizetype m_recordWritten = 0;
    // The point being read: later records add to it until the next point record.
    QString m_pendingName;
    bool m_nameSet = false;
    QString m_lastName;
    std::uint32_t m_pendingFlags = 0;
    double m_pendingX = 0.0;
    double m_pendingY = 0.0;
    double m_pendingZ = 0.0;
    tag_OBJINFO m_pendingInfo;
    bool m_infoSet = false;
    QString m_pendingLineCode;
};
