#pragma once
// KxCoorRecord: one coordinate record as the point and line file readers hand it out and the point store
// takes it: the name (16 characters, blank padded, and a terminating 0), the validity word (0x1 and 0x2
// together a known position, 0x1 alone a provisional one, 0x4 a valid height, 0x20 a header record), x east,
// y north and z height in metres, the object information and the extra text of the formats that carry one.
// A plain value.

#include "objects/KxObjectType.h"

#include <QString>
#include <cstdint>

struct KxCoorRecord
{
    char16_t name[17] = {};
    std::uint32_t validity = 0;
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    tag_OBJINFO info;
    QString text;
};
