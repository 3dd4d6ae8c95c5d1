#pragma once
// KxVisAllTerrain: what the VIS-All export reads of a terrain model - its points and visible triangles, the levels
// its contour view shows with their contour lines, its breaklines and triangle sides as chains of point indices, the
// colours it gives VIS-All and its colour gradient. KxVisAllDtmTerrain reads it from the project's terrain model.

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

class KxVisAllTerrain
{
public:
    virtual ~KxVisAllTerrain() = default;

    /// All model points.
    virtual std::int64_t GetPointCount() const = 0;
    /// The model point of the 0-based index (m).
    virtual void GetPoint(std::int64_t index, double* x, double* y, double* z) const = 0;
    /// All triangles.
    virtual std::int64_t GetTriangleCount() const = 0;
    /// The next triangle (start 1 begins at the first) with its three 0-based point indices; its running number
    /// above 0, or 0 after the last.
    virtual std::int64_t GetNextTriangle(int start, std::int64_t corners[3]) = 0;
    /// 1 when the triangle of the running number is hidden (in a hole or outside the border).
    virtual int IsHiddenTriangle(std::int64_t triangle) const = 0;
    /// The regular levels and the single levels that the contour view shows (m).
    virtual void GetContourLevels(std::vector<double>& regular, std::vector<double>& single) const = 0;
    /// 1 when a model point lies within the model's extent.
    virtual int HasPointsInExtent() const = 0;
    /// The contour lines of the level as x, y pairs (m).
    virtual std::vector<std::vector<std::array<double, 2>>> GetContourPolylines(double level) = 0;
    /// Clears the marks GetLineChain leaves on the lines it handed out.
    virtual void ClearLineMarks() = 0;
    /// The next chain of point indices of the kind (3 breaklines, 4 every triangle side); empty at the end.
    virtual std::vector<std::int64_t> GetLineChain(int kind) = 0;
    /// The colour word (0x00BBGGRR) VIS-All draws the lines of the kind in (0 triangle sides, 1 contours, 2 single
    /// contours, 3 breaklines).
    virtual std::uint32_t GetColor(unsigned kind) const = 0;
    /// The stops of the colour gradient in ascending height with their colour words (0x00BBGGRR).
    virtual void GetGradient(std::vector<double>& heights, std::vector<std::uint32_t>& colors) const = 0;
};
