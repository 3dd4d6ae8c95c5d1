#pragma once
// KxDtmTinFile: the bytes of the binary Trimble TIN file (".TTM") turned into points and triangles and back.
//
// Layout (little-endian): a header of 149 bytes (byte 0 is 1; the centre north and east as doubles at 57 and 65;
// the extent at 73 to 104; the sizes of a stored plan coordinate, a height and a point number at 105, 106 and
// 108; offset, count and record size of the point block at 109, 113, 117 and of the triangle block at 119, 123,
// 127; the border list at 129, 133, 137; the sample block at 139, 143, 147). Every pair is stored north first,
// relative to the centre. A point record holds north, east (4-byte floats or doubles) and the height behind
// them; a triangle record its three corners as point numbers from 1 (16- or 32-bit), clockwise seen from above,
// then the three neighbour triangles (-1 on the border of the visible area). The border list names the
// triangles with a side on that border; the sample holds the centres of at most 40 triangles.
//
// The reader checks every count and offset against the bytes present before it reserves memory. It refuses a
// header that is short or does not start with 1, fewer than 3 points, no triangle, a point block that ends early
// and a coordinate that is no finite number; a triangle block that ends early is taken as far as it goes, and a triangle naming point 0 or a point
// beyond the count drops out. The writer hands the bytes on in pieces of 1 MB. Pure computation, any thread.

#include "model/KxDtmNativeFile.h"

#include <QByteArray>
#include <QIODevice>

#include <array>
#include <cstdint>
#include <vector>

/// What a TIN file holds, with absolute coordinates (x east, y north).
struct KxDtmTinContent
{
    double centreX = 0.0;
    double centreY = 0.0;
    /// The extent written to the header (smallest and largest east and north).
    double minX = 0.0;
    double minY = 0.0;
    double maxX = 0.0;
    double maxY = 0.0;
    /// The points in file order; the name of each is left empty.
    std::vector<KxDtmFilePoint> points;
    /// The corners of each triangle as point numbers from 1.
    std::vector<std::array<std::int32_t, 3>> triangles;
    /// Written only: per triangle the neighbours across corner 1-2, 2-3 and 1-3 (triangle numbers from 1, -1 on the
    /// border).
    std::vector<std::array<std::int32_t, 3>> neighbours;
    /// Written only: the triangle numbers (from 1) with a side on the border of the visible area.
    std::vector<std::int32_t> borderTriangles;
    /// Read only: the triangle records left out because a corner names no point of the file.
    std::int64_t droppedTriangles = 0;
};

class KxDtmTinFile
{
public:
    static constexpr std::int64_t kHeaderSize = 149;
    /// The number of sample records written at most.
    static constexpr std::int64_t kMaxSamples = 40;

    /// Reads the bytes of a TIN file. True when they hold at least 3 points and one triangle record; otherwise
    /// false with the defect (part "header", "point" or "triangle", the record from 1, the reason).
    static bool Read(const QByteArray& bytes, KxDtmTinContent& content, KxDtmFileDefect& defect);
    /// Read with the triangles' corners as positions from 0 in the points, into `positions` instead of
    /// content.triangles (which stays empty): the list a model is built from, without a second one.
    static bool Read(const QByteArray& bytes, KxDtmTinContent& content,
                     std::vector<std::array<std::int64_t, 3>>& positions, KxDtmFileDefect& defect);
    /// The bytes of a TIN file with doubles and 32-bit point numbers.
    static QByteArray Write(const KxDtmTinContent& content);
    /// The same bytes written to the open device in pieces of 1 MB; false when the device took fewer.
    static bool Write(const KxDtmTinContent& content, QIODevice& device);
    /// The triangle numbers (from 1) of the sample of n triangles: min(n, 40) of them, spread evenly.
    static std::vector<std::int64_t> SampleTriangles(std::int64_t n);
};
