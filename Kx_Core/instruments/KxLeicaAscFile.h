#pragma once
// KxLeicaAscFile: the ASCII point files of Leica's office software (SKI, type 39, ".ASC"). A point is one line
// "@#" with name, easting, northing, height and a coordinate type code 31 to 39 in fixed columns, followed by
// optional info lines "@1" to "@4" that carry code and attributes; the settings say which info line feeds the
// code and each of the eight attributes. Read directly record by record: no preload and no lines.
//
// Point line (0-based offsets): "@#" 0-1, name 2-17 (written left-aligned, read right-aligned), easting 19-32,
// northing 34-47, height 49-62 (4 decimals), type code 76-77 (33 position only, 39 height only, 35 both). A file
// without type codes reads in the dimension the user chose when it was opened.
//
// Coordinates in metres, x east, y north. UI thread only.

#include "stdfile/KxTachyFile.h"

#include <QString>
#include <array>
#include <cstdint>

class KxLeicaAscFile : public KxTachyFile
{
public:
    static constexpr int kType = 39;
    /// Code and attributes 1 to 8.
    static constexpr int kInfoCount = 9;
    /// Characters of a point line read.
    static constexpr int kLineLength = 128;
    /// Characters of an info line read, and of its text taken.
    static constexpr int kInfoLength = 80;
    static constexpr int kInfoTextLength = 78;
    /// Width of an info text written.
    static constexpr int kInfoWidth = 32;

    /// Info line number (1 to 4, 0 not used) of the code and of attributes 1 to 8.
    using InfoLines = std::array<int, kInfoCount>;

    explicit KxLeicaAscFile(KxPointArray* documentPoints);
    ~KxLeicaAscFile() override;

    /// Mode 0 opens plainly; 1 checks the file and runs the sheet for reading; others run it for writing.
    int Open(const QString& path, int mode) override;
    /// A save refused for a point that does not fit keeps the old file (0).
    int Close(int mode = 0) override;
    /// Reads line `line`: a point line gives its name, flags and coordinates and, when asked, the code and the
    /// attributes of the info lines after it; other lines give flags 0. The line's length, negative at the end.
    std::int64_t Read(char16_t* name, std::uint32_t* validity, std::int64_t line, double* x, double* y, double* z,
                      tag_OBJINFO* info, QString* text) override;
    /// The point line and its mapped info lines (the two header lines before the first point); a point without
    /// position and height is passed over. 1, or 0 when a line cannot be written or a value does not fit its
    /// column (message 5812 names the point; the save is then refused).
    int Write(const char16_t* name, double x, double y, double z, std::uint32_t validity, const tag_OBJINFO* info,
              const QString* text) override;
    /// The Test page's text: field 0 "@#" and the name, 1 to 3 the coordinate with 4 decimals, 4 to 12 the info
    /// line written for the code or attribute when it is mapped (empty otherwise).
    QString GetRecordInfo(QString& text, int field, const QString& label, const QVariant& value, int width) override;

    /// 1 when the file has a point line with a type code, or the user chose a dimension for a file without
    /// (5823); 0 for a file without point lines (5802) or without a choice. Batch use: the error file.
    int CheckLeicaAscFile(const QString& path);
    /// Takes the info map and the point-code flag; reading and writing start anew.
    void SetLeicaAscOptions(const InfoLines& infoLines, int pointCode);
    const InfoLines& GetInfoLines() const { return m_infoLines; }
    /// The type code taken for point lines without one: 31, 33 or 0 (none chosen).
    int GetChosenDimension() const { return m_chosenDimension; }
    void SetChosenDimension(int dimension) { m_chosenDimension = dimension; }

    /// The flags of a type code: 31, 32, 34, 35 position and height, 33 position, 36 to 39 height; 0 else.
    static std::uint32_t FlagsOfTypeCode(int code);
    /// The type code of a point line: the first run blank, "3", digit 1 to 9, blank that begins at offset 65 to
    /// 99; 0 without one.
    static int FindTypeCode(QStringView line);
    /// The point line written for a point (80 characters); empty when a value does not fit its column.
    static QString FormatPointLine(const QString& name, double x, double y, double z, std::uint32_t validity);

private:
    bool RunSheet(int load);
    void ReadInfoLines(std::int64_t line, tag_OBJINFO* info);
    /// The text of info k (0 the code) of an object info.
    static QString InfoText(const tag_OBJINFO* info, int k);
    QString InfoLine(int k, const QString& text) const;
    int WriteLine(const QString& line);

    InfoLines m_infoLines{};
    bool m_setUp = false;
    int m_chosenDimension = 0;
    std::int64_t m_recordNumber = 0;
    bool m_refused = false;
    QString m_buffer;
};
