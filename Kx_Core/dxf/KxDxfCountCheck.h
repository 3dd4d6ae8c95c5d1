#pragma once
// KxDxfCountCheck: checks, before dxflib reads a DXF file, the item counts that the library believes. For an
// LWPOLYLINE (group 90, vertices), a SPLINE (72 knots, 73 control points, 74 fit points) and a LEADER (76,
// vertices) the library reserves up to four doubles per announced item as soon as it reads the count, computing
// the size in int, so a 33-byte file can ask for gigabytes or overflow the size. Every item takes at least one
// group pair of its entity, so a count larger than the pairs that follow it in the entity is one the file cannot
// hold: such a file is not readable.
//
// The file is read pair by pair with the library's own line reader (DL_Dxf::getStrippedLine: lines of at most
// 1023 bytes, the code line without blanks, the value line without its line end) and group codes and counts are
// converted as the library converts them, so that the check sees the pairs and numbers the library will see.
// An entity begins at a group 0 or 9, as in the library.

#include <QString>

class KxDxfCountCheck
{
public:
    /// True when every announced count of the file fits the group pairs of its entity; false also when the file
    /// cannot be opened.
    static bool CountsFit(const QString& path);
};
