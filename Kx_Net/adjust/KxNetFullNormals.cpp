/*
 * Builds and solves the normal equations of a network adjusted whole, with matrix, right-hand side
 * and its copy in one block. Start sizes and zeroes that block, AddToFullNormals sums the
 * observation rows into it, and Invert works on a copy that Solve then multiplies with the
 * right-hand side still held here. Start has to succeed first, since every offset into the block
 * derives from m_u.
 */
#include "adjust/KxNetFullNormals.h"

#include "adjust/KxNetObsRow.h"
#include "transform/KxTransformation.h"

#include <algorithm>
#include <cmath>
#include <new>

bool KxNetFullNormals::Start(std::int64_t u, double sigma0)
{
    Free();
    if (u <= 0) return false;
    try {
        m_block.assign(static_cast<std::size_t>(u * (u + 1) / 2 + 2 * u), 0.0);
    } catch (const std::bad_alloc&) {
        return false;
    }
    // Set only once the memory is there: after a failed allocation m_u stays 0 and Data() gives
    // null.
    m_u = u;
    m_sigma0 = sigma0;
    return true;
}

void KxNetFullNormals::Free()
{
    m_u = 0;
    m_pll = 0;
    // Swapping with an empty vector gives the memory back, which clear() would not do.
    std::vector<double>().swap(m_block);
}

void KxNetFullNormals::AddToFullNormals(const KxNetObsRow& row, double sigma, double dl)
{
    const double magnitude = std::fabs(sigma);
    const double weight = m_sigma0 * m_sigma0 / (magnitude * magnitude);
    for (int i = 0; i < row.used; ++i) {
        const std::int64_t a = row.unknowns[static_cast<std::size_t>(i)];
        if (a <= 0 || a > m_u) continue;
        const double ca = row.coefficients[static_cast<std::size_t>(i)];
        m_block[static_cast<std::size_t>(Packed() + a - 1)] += weight * ca * dl;
        for (int j = 0; j < row.used; ++j) {
            const std::int64_t b = row.unknowns[static_cast<std::size_t>(j)];
            // Only the upper triangle is stored, and a row's unknowns may come in any order: for
            // unknowns 5 and 2 the pair (5, 2) is skipped and (2, 5) is added.
            if (b < a || b > m_u) continue;
            m_block[static_cast<std::size_t>(KxTransformation::IndexOfMatrix(a - 1, b - 1, m_u))] +=
                weight * ca * row.coefficients[static_cast<std::size_t>(j)];
        }
    }
    m_pll += weight * dl * dl;
}

double KxNetFullNormals::At(std::int64_t i, std::int64_t j) const
{
    return m_block[static_cast<std::size_t>(KxTransformation::IndexOfMatrix(i, j, m_u))];
}

void KxNetFullNormals::SaveRightHandSide()
{
    // n begins right behind the packed matrix and its copy m_u values later.
    const auto n = m_block.begin() + Packed();
    std::copy(n, n + m_u, n + m_u);
}

void KxNetFullNormals::RestoreRightHandSide()
{
    const auto n = m_block.begin() + Packed();
    std::copy(n + m_u, n + 2 * m_u, n);
}

std::int64_t KxNetFullNormals::Invert(std::vector<double>& inverse, const Progress& progress, double percentStart,
                                      double percentRange) const
{
    if (m_u <= 0) return 0;
    try {
        inverse.assign(m_block.begin(), m_block.begin() + Packed());
    } catch (const std::bad_alloc&) {
        return -1;
    }
    KxTransformation::Progress report;
    if (progress) report = [&progress](double percent) { return progress(percent) ? 1 : 0; };
    return KxTransformation::InvertMatrix(inverse.data(), m_u, report, percentStart, percentRange);
}

std::vector<double> KxNetFullNormals::Solve(const std::vector<double>& inverse) const
{
    std::vector<double> x(static_cast<std::size_t>(m_u), 0.0);
    for (std::int64_t k = 0; k < m_u; ++k) {
        double sum = 0;
        for (std::int64_t l = 0; l < m_u; ++l)
            sum += inverse[static_cast<std::size_t>(KxTransformation::IndexOfMatrix(k, l, m_u))] *
                   RightHandSide(l);
        x[static_cast<std::size_t>(k)] = sum;
    }
    return x;
}
