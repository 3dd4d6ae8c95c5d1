#pragma once
// KxDtmDxfFile: the terrain model of one layer of a DXF file, read from its 3D faces (3DFACE) and polyface meshes
// (POLYLINE with flag bit 64 and its VERTEX entities).
//
// The text is scanned as pairs of lines, a group code and its value. The layers that hold faces or meshes are
// listed in the order found; the faces of the chosen layer give points and triangles: a 3DFACE gives corners 1, 2, 3
// and, when its fourth corner differs from the third by more than 1e-4, a second triangle 1, 3, 4; a mesh vertex
// (flags 128 and 64, not at 0, 0, 0) joins the mesh's vertex list, and a face record whose numbers 71, 72, 73 are
// positive gives a triangle, with a positive 74 a second one. Points within 0.001 in x and y of an earlier point
// (in x order, heights not compared) are taken as that point; a triangle whose corners fall together drops out.
// The points are named "DXF" and their running number zero-padded to 5 to 13 digits, 16 characters in all.
//
// The reader refuses a group code that is no number, a pair cut off by the end of the file, a coordinate that is
// no finite number and a face record naming a vertex the mesh does not hold, with the record (pair number from 1)
// and the reason. Pure computation, any thread.

#include "model/KxDtmNativeFile.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <vector>

/// One pair of a DXF file: the group code and its value line (trimmed).
struct KxDxfGroup
{
    int code = 0;
    QByteArray value;
};

/// The points and triangles of one layer of a DXF file.
struct KxDtmDxfContent
{
    /// The points after merging equal positions, in file order.
    std::vector<KxDtmFilePoint> points;
    /// The corners of each triangle as 0-based positions in points.
    std::vector<std::array<std::int64_t, 3>> triangles;
};

class KxDtmDxfFile
{
public:
    /// The distance (m) in x and in y within which two points are one.
    static constexpr double kMergeDistance = 0.001;
    /// The distance (m) by which a fourth corner must differ from the third to form a second triangle.
    static constexpr double kFourthCornerDistance = 1e-4;

    /// Splits the text into pairs of group code and value. False with the defect (part "group") on a code that is
    /// no number or a code without its value line. The pair (0, "EOF") ends the scan.
    static bool Scan(const QByteArray& bytes, std::vector<KxDxfGroup>& groups, KxDtmFileDefect& defect);
    /// The layers of the entities section that hold 3D faces or polyface meshes, in the order found.
    static QStringList Layers(const std::vector<KxDxfGroup>& groups);
    /// Reads the faces and meshes of `layer`. False with the defect (part "3DFACE" or "VERTEX", the pair number
    /// from 1) on a coordinate that is no finite number or a face record naming a vertex the mesh lacks.
    static bool ReadLayer(const std::vector<KxDxfGroup>& groups, const QString& layer, KxDtmDxfContent& content,
                          KxDtmFileDefect& defect);
    /// The final name of point `number` (from 1) of `count` points: "DXF" and the number zero-padded to the
    /// digits of the count (5 to 13), right-aligned in 16 characters.
    static QString PointName(std::int64_t number, std::int64_t count);
};
