#pragma once
// KxDtmTriangleWalk: every triangle of a terrain model once, in the core's order (the rows of the line table, each
// with its third points above the row's second point), with the corner coordinates taken from one copy of the model
// points made at the start. The visibility test looks at the line table only for triangles with a corner on a
// hidden line. The model must not change while a walk lives. UI thread only.

#include <cstdint>
#include <vector>

class KxDtmBase;

class KxDtmTriangleWalk
{
public:
    explicit KxDtmTriangleWalk(KxDtmBase& model);

    /// The next triangle (model indices a < b < c) with its corners; false after the last one.
    bool Next(std::int64_t tri[3], double x[3], double y[3], double z[3]);
    /// The triangle of the 0-based row with the third point in its slot (2 or 3), as Next gives it; false when
    /// that slot gives none. Reads only, so parts of the table can be walked at the same time.
    bool At(std::int64_t row, int slot, std::int64_t tri[3], double x[3], double y[3], double z[3]) const;
    /// KxDtmCore::IsInvisibleTriangle of the model indices for a triangle with a corner on a hidden line (1 outside
    /// the border, 2 in a hole, 0 visible, -1 a side missing); 0 at once for any other triangle of the walk.
    int Invisible(const std::int64_t tri[3]) const;
    /// The share of the line table walked (percent).
    double Percent() const;
    /// The 0-based row the current triangle came from.
    std::int64_t Row() const { return m_row; }
    std::int64_t LineCount() const { return m_count; }
    std::int64_t PointCount() const { return static_cast<std::int64_t>(m_x.size()); }
    double X(std::int64_t i) const { return m_x[static_cast<std::size_t>(i)]; }
    double Y(std::int64_t i) const { return m_y[static_cast<std::size_t>(i)]; }
    double Z(std::int64_t i) const { return m_z[static_cast<std::size_t>(i)]; }
    /// The heights of all points by model index.
    const double* Heights() const { return m_z.data(); }

private:
    KxDtmBase& m_model;
    const std::int64_t* m_lines = nullptr;
    std::int64_t m_count = 0;
    std::int64_t m_row = 0;
    int m_slot = 2;
    std::vector<double> m_x;
    std::vector<double> m_y;
    std::vector<double> m_z;
    /// Per model index: 1 when a hidden line ends there.
    std::vector<char> m_onHidden;
};
