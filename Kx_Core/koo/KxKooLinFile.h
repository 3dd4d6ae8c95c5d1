#pragma once
// KxKooLinFile: the KOO line file (type 64): each run of records of a line number a polyline with its start record,
// the runs of a number joined and chained with JOINLINES; the offsets as in the point file.

#include "koo/KxKooFile.h"

class KxKooLinFile : public KxKooFile
{
public:
    explicit KxKooLinFile(KxPointArray* projectPoints);
};
