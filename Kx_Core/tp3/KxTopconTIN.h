#pragma once
// KxTopconTIN: one triangulated surface as the TP3 kit exchanges it with a project (KxTopcon3DProject::GetNthTIN,
// AddTIN): a name, points (x, y, z), triangles of three and lines of two point numbers counted from 0 in the point
// order. The kit's own TIN object is built from it by the kit's side of the project. UI thread only.

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

class KxTopconTIN
{
public:
    QString Name() const { return m_name; }
    std::uint32_t NumberOfPoints() const { return static_cast<std::uint32_t>(m_coordinates.size() / 3); }
    std::uint32_t NumberOfTriangles() const { return static_cast<std::uint32_t>(m_triangles.size() / 3); }
    std::uint32_t NumberOfLines() const { return static_cast<std::uint32_t>(m_lines.size() / 2); }

    /// Not 0 when the point exists.
    int GetNthPoint(std::uint32_t point, double& x, double& y, double& z) const;
    /// Not 0 when the triangle exists: its three point numbers.
    int GetNthTriangle(std::uint32_t triangle, std::array<std::uint32_t, 3>& corners) const;
    /// Not 0 when the line exists: its two point numbers.
    int GetNthLine(std::uint32_t line, std::array<std::uint32_t, 2>& ends) const;

    /// Replaces the surface (three coordinates per point, three numbers per triangle, two per line). Not 0 when
    /// built; a triangle or line naming a point the surface lacks builds nothing and leaves the surface as it was.
    int SetTINData(const QString& name, std::uint32_t pointCount, const double* coordinates,
                   std::uint32_t triangleCount, const std::uint32_t* triangles, std::uint32_t lineCount,
                   const std::uint32_t* lines);

private:
    QString m_name;
    std::vector<double> m_coordinates;
    std::vector<std::uint32_t> m_triangles;
    std::vector<std::uint32_t> m_lines;
};
