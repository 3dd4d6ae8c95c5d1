#pragma once
// KxProfileFile: the native profile file (6 file, type 2). Per profile a header record: axis name,
// "-", the profile kind 1 to 4 and by kind the offset (x) and station (y); lane lines of the road
// surface are header records whose text begins with "R" or "L" (lane name from column 64). Point
// records: name, digit, offset (x), station (y), height (z, metres); a point record with validity
// exactly 1 carries east, north and height with the point file's decimals. The extra text is passed
// through.

#include "stdfile/KxStdFile.h"

class KxProfileFile : public KxStdFile
{
public:
    KxProfileFile();
};
