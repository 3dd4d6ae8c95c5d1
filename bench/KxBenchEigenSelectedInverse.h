#pragma once
// The peer of the network's cofactors on the pattern of its factor: Eigen's SimplicialLDLT (AMD ordering) of the
// normal equations, inverted on the pattern of its factor by the recurrence of Takahashi, Fagan and Chin,
// Z = D^-1 L^-1 - L' Z, column by column from the last; each column reads the columns of its later rows, which the
// pattern holds (the elimination tree closes it), scanning them against a mark of its own rows. Include only where Eigen is found (KX_BENCH_EIGEN).

#include <Eigen/OrderingMethods>
#include <Eigen/SparseCholesky>

#include <algorithm>
#include <optional>
#include <vector>

class KxBenchEigenSelectedInverse
{
public:
    using SparseMatrix = Eigen::SparseMatrix<double>;
    using Ldlt = Eigen::SimplicialLDLT<SparseMatrix, Eigen::Upper, Eigen::AMDOrdering<int>>;

    /// Factorises the upper triangle of the normal equations; Invert then takes the entries on the pattern.
    void Factorise(const SparseMatrix& normals)
    {
        m_ldlt.compute(normals);
        m_position.resize(static_cast<std::size_t>(normals.rows()));
        const auto& indices = m_ldlt.permutationP().indices();
        for (Eigen::Index a = 0; a < normals.rows(); ++a)
            m_position[static_cast<std::size_t>(a)] = indices[a];
    }

    /// True when the factorisation succeeded and the pattern held every entry the inversion read.
    bool Ok() const { return m_ldlt.info() == Eigen::Success && m_closed; }
    const Ldlt& Factor() const { return m_ldlt; }

    void Invert()
    {
        const SparseMatrix& l = m_ldlt.matrixL().nestedExpression();
        const Eigen::VectorXd& d = m_ldlt.vectorD();
        const int n = static_cast<int>(l.cols());
        const int* outer = l.outerIndexPtr();
        const int* inner = l.innerIndexPtr();
        const double* value = l.valuePtr();
        m_values.assign(static_cast<std::size_t>(l.nonZeros()), 0.0);
        m_diagonal.assign(static_cast<std::size_t>(n), 0.0);
        std::vector<int> slot(static_cast<std::size_t>(n), -1);
        std::vector<double> y;
        for (int j = n - 1; j >= 0; --j) {
            // y = Z(S, S) l over the later rows S of column j: the column of each row S_a holds every later S_b,
            // found by marking S.
            const int begin = outer[j], m = outer[j + 1] - begin;
            if (m == 0) {
                m_diagonal[static_cast<std::size_t>(j)] = 1 / d[j];
                continue;
            }
            y.assign(static_cast<std::size_t>(m), 0.0);
            for (int a = 0; a < m; ++a)
                slot[static_cast<std::size_t>(inner[begin + a])] = a;
            const int last = inner[begin + m - 1];
            for (int a = 0; a < m; ++a) {
                const int k = inner[begin + a];
                const double lk = value[begin + a];
                double ya = y[static_cast<std::size_t>(a)] + m_diagonal[static_cast<std::size_t>(k)] * lk;
                int hits = 0;
                for (int p = outer[k]; p < outer[k + 1] && inner[p] <= last; ++p) {
                    const int b = slot[static_cast<std::size_t>(inner[p])];
                    if (b < 0) continue;
                    const double z = m_values[static_cast<std::size_t>(p)];
                    ya += z * value[begin + b];
                    y[static_cast<std::size_t>(b)] += z * lk;
                    ++hits;
                }
                y[static_cast<std::size_t>(a)] = ya;
                m_closed = m_closed && hits == m - 1 - a;
            }
            double q = 1 / d[j];
            for (int a = 0; a < m; ++a) {
                m_values[static_cast<std::size_t>(begin + a)] = -y[static_cast<std::size_t>(a)];
                q += value[begin + a] * y[static_cast<std::size_t>(a)];
                slot[static_cast<std::size_t>(inner[begin + a])] = -1;
            }
            m_diagonal[static_cast<std::size_t>(j)] = q;
        }
    }

    /// q(a, b) of the unknowns a and b (from 0); empty off the pattern.
    std::optional<double> Q(int a, int b) const
    {
        int i = m_position[static_cast<std::size_t>(a)], k = m_position[static_cast<std::size_t>(b)];
        if (i == k) return m_diagonal[static_cast<std::size_t>(i)];
        if (i < k) std::swap(i, k);
        const SparseMatrix& l = m_ldlt.matrixL().nestedExpression();
        const int* begin = l.innerIndexPtr() + l.outerIndexPtr()[k];
        const int* end = l.innerIndexPtr() + l.outerIndexPtr()[k + 1];
        const int* found = std::lower_bound(begin, end, i);
        if (found == end || *found != i) return std::nullopt;
        return m_values[static_cast<std::size_t>(found - l.innerIndexPtr())];
    }

private:
    Ldlt m_ldlt;
    std::vector<double> m_values;   // aligned with the entries of the factor L
    std::vector<double> m_diagonal; // by position
    std::vector<int> m_position;    // by unknown
    bool m_closed = true;
};
