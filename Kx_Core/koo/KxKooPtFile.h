#pragma once
// KxKooPtFile: the KOO point file (type 17): the points of every line number gathered, no start records; the offsets
// set before Open are added when reading and subtracted when writing.

#include "koo/KxKooFile.h"

class KxKooPtFile : public KxKooFile
{
public:
    explicit KxKooPtFile(KxPointArray* projectPoints);
};
