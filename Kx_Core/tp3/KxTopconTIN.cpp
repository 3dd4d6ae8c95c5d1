/*
 * Keeps a triangulated surface in flat arrays, three coordinates per point, three point numbers
 * per triangle and two per line, so item n starts at n times that width. SetTINData fills the
 * arrays after checking every point number, and the getters then check only the item number and
 * leave their outputs untouched when it is out of range.
 */
#include "tp3/KxTopconTIN.h"

#include <algorithm>

namespace kxtopcontin
{
// With 4 points the numbers 0 to 3 pass and 4 fails.
bool AllBelow(const std::uint32_t* numbers, std::size_t count, std::uint32_t limit)
{
    return count == 0 || std::all_of(numbers, numbers + count, [limit](std::uint32_t n) { return n < limit; });
}
} // namespace kxtopcontin

int KxTopconTIN::GetNthPoint(std::uint32_t point, double& x, double& y, double& z) const
{
    if (point >= NumberOfPoints()) return 0;
    const std::size_t at = 3 * static_cast<std::size_t>(point);
    x = m_coordinates[at];
    y = m_coordinates[at + 1];
    z = m_coordinates[at + 2];
    return 1;
}

int KxTopconTIN::GetNthTriangle(std::uint32_t triangle, std::array<std::uint32_t, 3>& corners) const
{
    if (triangle >= NumberOfTriangles()) return 0;
    const auto at = m_triangles.begin() + 3 * static_cast<std::ptrdiff_t>(triangle);
    std::copy(at, at + 3, corners.begin());
    return 1;
}

int KxTopconTIN::GetNthLine(std::uint32_t line, std::array<std::uint32_t, 2>& ends) const
{
    if (line >= NumberOfLines()) return 0;
    const auto at = m_lines.begin() + 2 * static_cast<std::ptrdiff_t>(line);
    std::copy(at, at + 2, ends.begin());
    return 1;
}

int KxTopconTIN::SetTINData(const QString& name, std::uint32_t pointCount, const double* coordinates,
                            std::uint32_t triangleCount, const std::uint32_t* triangles, std::uint32_t lineCount,
                            const std::uint32_t* lines)
{
    // Widened before multiplying, so that the product is not limited to 32 bits where size_t is
    // larger.
    const std::size_t corners = 3 * static_cast<std::size_t>(triangleCount);
    const std::size_t ends = 2 * static_cast<std::size_t>(lineCount);
    // A null array is accepted when its count is 0.
    if ((pointCount && !coordinates) || (corners && !triangles) || (ends && !lines)) return 0;
    if (!kxtopcontin::AllBelow(triangles, corners, pointCount) || !kxtopcontin::AllBelow(lines, ends, pointCount))
        return 0;
    m_name = name;
    m_coordinates.assign(coordinates, coordinates + 3 * static_cast<std::size_t>(pointCount));
    m_triangles.assign(triangles, triangles + corners);
    m_lines.assign(lines, lines + ends);
    return 1;
}
