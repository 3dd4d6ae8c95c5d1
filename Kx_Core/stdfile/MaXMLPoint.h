#pragma once
// MaXMLPoint: one point of a MAXML field book as the coordinate file keeps it until it is handed out: the name
// (blanks around it removed), the validity (3 east and north, 4 height), east, north and height in metres (1e100
// where the file gives none), the line information of its tps:Code and whether a line uses it (such a point is
// handed out only as a vertex of that line). A plain value class.

#include "objects/KxObjectType.h"

#include <QString>

#include <cstdint>

struct MaXMLPoint
{
    static constexpr double kNoValue = 1e100;

    MaXMLPoint() = default;
    MaXMLPoint(const QString& pointName, double pointEast, double pointNorth, double pointHeight,
               std::uint32_t pointFlags, const tag_LINEINFO& info, int usedInLine)
        : name(pointName.trimmed())
        , flags(pointFlags)
        , east(pointEast)
        , north(pointNorth)
        , height(pointHeight)
        , lineInfo(info)
        , inLine(usedInLine)
    {
    }

    QString name;
    std::uint32_t flags = 0;
    double east = 0.0;
    double north = 0.0;
    double height = 0.0;
    tag_LINEINFO lineInfo;
    int inLine = 0;
};
