#pragma once
// KxNetFullNormals: the normal equations of a network adjusted whole, as the deformation analysis needs each epoch -
// every unknown a column, the symmetric matrix N held as its packed upper triangle row by row (element (i, j), i <= j,
// from 0, at KxTransformation::IndexOfMatrix(i, j, u)), followed in the same block by the right-hand side n and a
// copy of it. The block is sized for the u unknowns that the set-up produced (coordinates, orientations and any
// further additional unknowns), u(u+1)/2 + 2u values. The inverse is formed on a copy of N by the Cholesky inversion
// of the geometry kernel, which sets aside the rows of a datum defect and gives the Moore-Penrose inverse, so that N
// stays in the block for the caller.

#include <cstdint>
#include <functional>
#include <vector>

struct KxNetObsRow;

class KxNetFullNormals
{
public:
    /// Progress of the inversion in percent; false stops it.
    using Progress = std::function<bool(double percent)>;

    /// u unknowns, N, n and the copy 0, [pll] 0; weights sigma0^2/sigma^2 (sigma0 in m). False when the block
    /// cannot be had.
    bool Start(std::int64_t u, double sigma0);
    /// Frees the block (no unknowns).
    void Free();

    /// Accumulates one observation row with weight sigma0^2/sigma^2 (sigma taken as its magnitude, m or gon) and
    /// misclosure dl: N(a-1, b-1) += p ca cb for the used entries with unknowns 0 < a <= b, n(a-1) += p ca dl,
    /// [pll] += p dl^2.
    void AddToFullNormals(const KxNetObsRow& row, double sigma, double dl);

    std::int64_t Unknowns() const { return m_u; }
    double Pll() const { return m_pll; }
    void SetPll(double pll) { m_pll = pll; }
    /// N(i, j) from 0, either order.
    double At(std::int64_t i, std::int64_t j) const;
    /// n(i) from 0.
    double RightHandSide(std::int64_t i) const { return m_block[static_cast<std::size_t>(Packed() + i)]; }
    /// The packed N followed by n and its copy (null without unknowns).
    const double* Data() const { return m_u > 0 ? m_block.data() : nullptr; }
    double* Data() { return m_u > 0 ? m_block.data() : nullptr; }
    /// Copies n into the second half of its area, or back.
    void SaveRightHandSide();
    void RestoreRightHandSide();

    /// The inverse Q of N (packed like N) into inverse: the number k of linearly independent rows (Q the inverse
    /// of the regular part, the Moore-Penrose inverse when k < u), 0 when no row is regular, -1 when a pivot is not
    /// positive, the memory cannot be had or progress stopped it. percentStart and percentRange place the
    /// inversion's progress.
    std::int64_t Invert(std::vector<double>& inverse, const Progress& progress, double percentStart,
                        double percentRange) const;
    /// x = Q n with a packed inverse of these equations (x from 0).
    std::vector<double> Solve(const std::vector<double>& inverse) const;

private:
    std::int64_t Packed() const { return m_u * (m_u + 1) / 2; }

    std::int64_t m_u = 0;
    double m_sigma0 = 0.001;
    double m_pll = 0;
    std::vector<double> m_block;
};
