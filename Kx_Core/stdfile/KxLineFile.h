#pragma once
// KxLineFile: the native line file (L file, type 6). Per polyline a header record (line name, "-",
// digit, "|" and the line's object info), then one record per vertex: a point record (name,
// coordinates, validity, object info) or an arc record (blank name, validity 1 written as digit "0",
// the radius in the x column with two more decimals, the arc type in the y column). The records carry
// no extra text.

#include "stdfile/KxStdFile.h"

class KxLineFile : public KxStdFile
{
public:
    KxLineFile();
};
