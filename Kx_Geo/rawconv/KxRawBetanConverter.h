#pragma once
// KxRawBetanConverter: converts one BETAN measurement file (raw type 26, "*.BEO") into records of the native raw
// file. A record is a line longer than 15 characters that begins with a blank; its fields stand in fixed columns
// (from 0): 2-5 record type, 6-15 value A, 16-30 name or value B, 33-35 code, 36-50, 51-65 and 66-80 the three
// measured values, 81-95 the height (m). Type 0 is the header (A 24), 1 project and crew, 2 date and time, 3
// pressure and temperature, 10 a station, 20-29 a target with slope distance, direction and zenith angle, 50-59 one
// with horizontal distance, direction and height difference; 21-24 and 51-54 carry an eccentricity in A (in front,
// left, behind, right). Other types are told (7592) and skipped.

#include "rawconv/KxRawConverter.h"

#include <QString>

class KxFeedback;
class KxFile;

class KxRawBetanConverter : public KxRawConverter
{
public:
    using KxRawConverter::KxRawConverter;

    /// Converts the open source file; 0 when writing a record failed, else 1.
    int Reformat(KxFile& source);

    /// 26 for a BEO file: no header with a value A other than 24, a station and a target record of types 20 to
    /// 39 or 50 to 59; else 0, with `showMessage` message 7591 (module "Betan").
    static int DetectBetanType(const QString& path, int showMessage, KxFeedback& feedback);

private:
    void ReadStation(const QString& line, int64_t number);
    int ReadTarget(const QString& line, int type, int64_t number, KxFile& source);
};
