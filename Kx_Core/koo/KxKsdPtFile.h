#pragma once
// KxKsdPtFile: the KSD point file (type 50): the points of every line number gathered, the attribute text from column
// 72; no offsets.

#include "koo/KxKooFile.h"

class KxKsdPtFile : public KxKooFile
{
public:
    explicit KxKsdPtFile(KxPointArray* projectPoints);
};
