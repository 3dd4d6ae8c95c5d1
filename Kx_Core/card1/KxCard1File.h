#pragma once
// KxCard1File: points in CARD/1's ASCII format of version 8, the point file "*.ASC" (type 43). The file begins
// with a header block between "DATEIHEADER-ANFANG" and "DATEIHEADER-ENDE"; each point is one "HS" record of 212
// columns (read also as "NK"): name in columns 4-19, the validity digits 1 and 2 in 21-23 and 25-27, X, Y and the
// height with four decimals in 29-40, 42-53 and 55-66, the code as a whole number in 113-116, attributes 2 to 4
// in 118-120, 122-124 and 126-129 and attribute 1 in 201-212.
//
// Loading reads the whole file into a point store in Open; the validity comes from the fields: a position when
// the X field reads as a number, a height when the height field does. Saving collects the points and writes the
// header with their extent and every record at Close; a point without a valid position gets blank X and Y, and a
// value too wide for its field fails the save naming the point, the old file kept. Codes that are not whole
// numbers are written as the number of their digits and named once at Close. No option dialog.

#include "stdfile/KxStdFile.h"

#include <QString>
#include <QStringList>
#include <memory>

class KxPointArray;

class KxCard1File : public KxStdFile
{
public:
    static constexpr int kPointType = 43;
    static constexpr int kRecordLength = 212;
    static constexpr unsigned kNoPointFileText = 5770;
    static constexpr unsigned kNoCoordinatesText = 5771;
    static constexpr unsigned kSplinesText = 5772;
    static constexpr unsigned kAlphaCodesText = 5773;

    KxCard1File();
    ~KxCard1File() override;

    std::int64_t Read(char16_t* name, std::uint32_t* validity, std::int64_t record, double* x, double* y, double* z,
                      tag_OBJINFO* info, QString* text) override;
    /// Collects the point for Close; 1.
    int Write(const char16_t* name, double x, double y, double z, std::uint32_t validity, const tag_OBJINFO* info,
              const QString* text) override;
    /// Mode 1 checks the header block and reads every point; modes 4 and 5 start a save. 1 or 0.
    int Open(const QString& path, int mode) override;
    /// After a save: the header and the records of the collected points, then 5773 with the codes that were not
    /// whole numbers. 0 when a value did not fit (the old file stays).
    int Close(int mode = 0) override;

    /// The header block of the point file: its eight lines, the extent of the collected points in line 6.
    QStringList HeaderLines();
    /// The "HS" record of the point without its trailing blanks; empty when a value does not fit its field or the
    /// point has neither position nor height.
    QString FormatPointRecord(const char16_t* name, double x, double y, double z, std::uint32_t validity,
                              const tag_OBJINFO* info);
    /// The codes met while formatting that are not whole numbers, sorted without regard to case.
    const QStringList& GetAlphaCodes() const { return m_alphaCodes; }

private:
    /// The lines of the header block counted from its start line, or 1 without one; -1 when it does not end.
    std::int64_t PreScan(const QString& path);
    bool PrepareRead(const QString& path);
    void AddPointRecord(const QString& line);
    /// The code as the number its digits give; a code that is not a whole number is remembered.
    std::int64_t CodeNumber(const QString& code);
    bool WriteHeader();
    bool WritePoints();
    /// Names the point whose value does not fit its field; false.
    bool RefusePoint(const char16_t* name);

    std::unique_ptr<KxPointArray> m_points;
    std::int64_t m_cursor = 0;
    bool m_saving = false;
    QStringList m_alphaCodes;
};
