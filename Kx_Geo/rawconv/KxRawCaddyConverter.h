#pragma once
// KxRawCaddyConverter: converts one CADdy measurement file (raw type 13, "*.DAT") into records of the native raw
// file. Words are separated by blanks or commas. A station line begins (after blanks) with "-": name and
// instrument height (m); a target line holds name, direction, distance (a trailing "*": horizontal, else slope),
// zenith angle or (after a horizontal distance) height difference, target height (m), object code (a trailing
// "L2" dropped, cut to 2 or 3 characters) and the attribute text, whose "v=", "l=", "h=" or "r=" gives an
// eccentricity (m). The first line must be a station line.

#include "rawconv/KxRawConverter.h"

class KxRawCaddyConverter : public KxRawConverter
{
public:
    using KxRawConverter::KxRawConverter;

    /// Converts the open source file; 0 when writing failed or the file has no first line, else 1.
    int Reformat(KxFile& source, bool threeDigitCodes);

private:
    int ReadTarget(const QStringList& words, int64_t line, bool threeDigitCodes, KxFile& source);

};
