#pragma once
// KxCorFile: the native point files: type 0 (K file: name, validity digit, east, north, height),
// 1 (longitude and latitude as DDD.MMSSsssss, ellipsoidal height), 4 (geocentric X, Y, Z) and 9
// (a point file variant whose x and y columns are not checked for number errors).
//
// One record per point; lines carrying a header marker are comments to the reader. The records carry
// no extra text.

#include "stdfile/KxStdFile.h"

class KxCorFile : public KxStdFile
{
public:
    explicit KxCorFile(int type = 0);
};
