#pragma once
// KxRawDb80Converter: converts one DB80 file (raw type 12, "*.DB") into records of the native raw file. Fixed
// columns (from 0): 1-2 the record code (20 station, 30 target), 4-10 the name; a target holds direction 20-28,
// zenith angle 30-38 and slope distance 40-48. Heights are written as 0.

#include "rawconv/KxRawConverter.h"

class KxRawDb80Converter : public KxRawConverter
{
public:
    using KxRawConverter::KxRawConverter;

    /// Converts the open source file; 0 when writing failed, else 1.
    int Reformat(KxFile& source);
};
