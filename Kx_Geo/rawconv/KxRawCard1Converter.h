#pragma once
// KxRawCard1Converter: converts one CARD/1 WSH file (raw type 18) into records of the native raw file. Fixed
// columns (from 0): 0 the record kind (1 station, 2 to 9 target), 3-18 name, 19-29 direction, 30-40 zenith
// angle, 41-51 slope distance, 61-68 instrument or target height (m), 86-127 the target's object code, 89 the
// prism number.

#include "rawconv/KxRawConverter.h"

class KxRawCard1Converter : public KxRawConverter
{
public:
    using KxRawConverter::KxRawConverter;

    /// Converts the open source file; 0 when writing failed, else 1.
    int Reformat(KxFile& source);
};
