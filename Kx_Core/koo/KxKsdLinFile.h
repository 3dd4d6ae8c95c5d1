#pragma once
// KxKsdLinFile: the KSD line file (type 65): the runs of records of a line number as polylines, joined and chained
// with JOINLINES; the attribute text from column 72; no offsets.

#include "koo/KxKooFile.h"

class KxKsdLinFile : public KxKooFile
{
public:
    explicit KxKsdLinFile(KxPointArray* projectPoints);
};
