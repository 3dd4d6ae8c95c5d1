#pragma once
// KxUniGeoFile: a point file of global coordinates in a column layout that the user describes:
// geocentric X, Y, Z (metres) or geographic longitude, latitude and ellipsoidal height. The
// file-type registry creates it for the user types 500 to 799.
//
// Longitude travels in x, latitude in y, both packed as D.MMSSsss (degrees, minutes and seconds
// behind the decimal point; DecToHex/HexToDec); the ellipsoidal height in z (metres).
//
// Description parts (separated by U+007F): 0 name, 1 kind "XYZ" or "GEO", 2 separators U+0080
// each-separator flag U+0080 strip-code-zeros flag, 3 angle format index "|" factor, 4 and 5 file
// filter and filter text, 6 to 8 condition, field positions and output template of 3D records, 9 to
// 11 of position-only records ("GEO" only). The factor scales X, Y, Z and the ellipsoidal height;
// angles are never scaled. The field position lists and templates are those of KxUniFile.
//
// Angle formats (pictures of GetAnglePicture; G degrees, M minutes, S seconds, D decimals; in
// pictures 4 and 5 the double-quote sign is the seconds sign):
//   0 GGG.DDDDDDD  1 GGG°DDDDDDD  2 GGG.MMSSDDD  3 GGG MM SS.DDD  4 GGG°MM'SS"DDD  5 GGG°MM'SS.DDD"
//   6 GGG.MMDDD  7 GGG.MM.DDD  8 GGG MM.DDD  9 GGG°MM'DDD  10 GGG°MM.DDD'  11 GGGdMMmSS.DDDs
//   12 GGGdMM.DDDm  13 GGGdDDDDDDD
// The ordinal sign º is read and written like the degree sign °.
//
// Mended faults: formats 11 to 13 can only be read; opening such a "GEO" file for writing is refused
// with a message (the records would have kept the template's characters). Angle fields with
// characters that belong to no angle and no number are rejected as the plane formats reject
// non-numeric coordinates.

#include "stdfile/KxUniFile.h"
#include "utilities/KxFeedback.h"

#include <QString>
#include <cstdint>
#include <vector>

class KxUniGeoFile : public KxUniFile
{
public:
    /// Kinds of coordinates (kept in the variant member).
    enum CoordinateKind { kOther = 0, kGeographic = 1, kGeocentric = 4 };
    /// Number of angle formats.
    static constexpr int kAngleFormats = 14;

    explicit KxUniGeoFile(int type);
    ~KxUniGeoFile() override;

    /// Parses and checks a description; interactive calls show the messages and test the condition of
    /// `testKind` (0 3D, 1 position with "GEO") on the sample line or a test record at line 1.
    bool SetFormat(const QString& description, const QString* sample, int interactive, int testKind);

    int Open(const QString& fileName, int mode) override;
    std::int64_t Read(char16_t* name, std::uint32_t* validity, std::int64_t lineNumber, double* x, double* y,
                      double* z, tag_OBJINFO* info, QString* text) override;

    /// "GEO": longitude and latitude read as angles in the angle format (decimal degrees).
    int ReadValue(int field, const QString& text, int position, int count, double* value) const override;
    /// "GEO": longitude and latitude written as angles in the angle format.
    void WriteValue(QString* line, int field, int position, int length, double value) const override;
    QString FormatElement(int field, const char16_t* name, double x, double y, double z, const tag_OBJINFO* info,
                          const QString& braceContent, int numeric) override;
    QString FormatNumber(double value, const QString& braceContent, char16_t coordinate) override;

    int GetCoordinateKind() const { return m_variant; }
    int GetAngleFormat() const { return m_angleFormat; }

    // ---- angle fields --------------------------------------------------------------------------
    /// The picture of an angle format; mode 1 with the letters as "#", mode 2 also with "º" for "°".
    static QString GetAnglePicture(int index, int mode);
    /// The angle (decimal degrees) in text[start, start + count) (count 0: to the end) read in the
    /// format; `status` (may be null) receives 2 when the field holds a character that belongs to no
    /// angle, 1 when it holds no digit, else 0.
    static double ParseAngle(const QString& text, int format, int start, int count, int* status = nullptr);
    /// Writes the angle (packed D.MMSS) into the picture at buffer[start, start + count); false when
    /// the format cannot be written or the picture lacks its degree sign (the field is then unchanged).
    static bool PutAngle(double packed, QString* buffer, int start, int count, int format);
    /// True for the formats that can be written (0 to 10).
    static bool IsWritableAngleFormat(int format);
    /// How many of the first three separator groups of the structure differ from the format's
    /// picture in the mode (0 to 3).
    static int CountPictureMismatches(const QString& structure, int format, int mode);
    /// The angle format whose picture fits the structure best (the configured one unless another fits
    /// better).
    static int FindAnglePicture(const QString& structure, int format);
    /// Asks (message 5627) whether to keep the configured format when the field's picture suggests
    /// another, through `feedback`; true when kept or nothing else was suggested.
    static bool CheckAnglePicture(const QString& buffer, int start, int count, int format,
                                  KxFeedback& feedback);
};
