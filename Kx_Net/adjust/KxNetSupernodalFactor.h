#pragma once
// KxNetSupernodalFactor: the LDL' factorisation of the normal equations in a given elimination order, by supernodes
// (Ng and Peyton, "Block sparse Cholesky algorithms on advanced uniprocessor computers", 1993; the left-looking
// form of Chen, Davis, Hager and Rajamanickam, "Algorithm 887: CHOLMOD", 2008). The symbolic pass finds the
// elimination tree and the column counts of the order, numbers the tree in postorder (a renumbering that leaves the
// factor's entries as they are, only their places change) and joins the chains of columns with nested patterns into
// fundamental supernodes, so that the factor holds exactly the entries of the simplicial one. Each supernode is a
// dense block (its columns by the rows of its pattern); the updates of the supernodes below it come as dense
// products, its own columns as the factorisation of a trapezoid (KxNetDenseBlock). The factor's entries are read by
// the elimination positions of the given order.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class KxNetNormals;

class KxNetSupernodalFactor
{
public:
    /// The symbolic pass for the normals in order (the unknown at each position from 1, index 0 unused).
    void Analyse(const KxNetNormals& normals, const std::vector<std::int64_t>& order);
    /// The entries of L below the diagonal (what a simplicial factor holds).
    std::int64_t LowerEntries() const { return m_lowerEntries; }
    /// The numeric factorisation; false when a pivot's magnitude does not exceed smallPivot or when progress
    /// returns false (called for each column, from 0, before the supernode that holds it).
    bool Factorise(double smallPivot, const std::function<bool(std::int64_t)>& progress);
    bool IsFactorised() const { return m_factorised; }

    std::size_t Size() const { return m_post.size(); }
    /// The position (from 0, in the given order) of the factor's column p (from 0, in postorder), and back.
    std::int32_t PositionOfColumn(std::size_t p) const { return m_post[p]; }
    std::int32_t ColumnOfPosition(std::size_t g) const { return m_columnOf[g]; }
    double Pivot(std::size_t p) const { return m_pivot[p]; }

    std::size_t Supernodes() const { return m_first.size() - 1; }
    std::size_t SupernodeOf(std::size_t p) const { return static_cast<std::size_t>(m_supernodeOf[p]); }
    /// The columns of supernode s (postorder) are First(s) .. First(s + 1) - 1.
    std::size_t First(std::size_t s) const { return static_cast<std::size_t>(m_first[s]); }
    /// The rows of supernode s (its own columns first, then the rows below, ascending postorder columns).
    const std::int32_t* Rows(std::size_t s) const { return m_rows.data() + m_rowStart[s]; }
    std::size_t RowCount(std::size_t s) const { return m_rowStart[s + 1] - m_rowStart[s]; }
    /// The block of supernode s by columns (leading dimension RowCount(s)): L below the diagonal.
    const double* Block(std::size_t s) const { return m_values.get() + m_valueStart[s]; }
    std::size_t BlockStart(std::size_t s) const { return m_valueStart[s]; }
    std::size_t BlockEntries() const { return m_valueStart.back(); }

    /// x (by column, `width` vectors side by side: x[p * width + c]) becomes L^-1 x, from column first on (the
    /// entries before it are 0). A column whose entries are all 0 is passed over.
    template <std::size_t width>
    void Forward(double* x, std::size_t first) const;
    /// x becomes L^-T D^-1 x. Each vector gets the same sums in the same order whatever the width.
    template <std::size_t width>
    void Backward(double* x) const;

    void Clear();

private:
    /// The pairs of positions the matrix couples, each at the later one: for position j those before it.
    void CollectEarlierNeighbours(const KxNetNormals& normals, const std::vector<std::int64_t>& order);
    void BuildTreeAndCounts();
    void NumberInPostorder();
    /// The lower triangle of the matrix by columns in postorder, with its diagonal.
    void CollectLowerColumns(const KxNetNormals& normals, const std::vector<std::int64_t>& order);
    void FindSupernodes();
    void CollectSupernodeRows();
    /// The matrix's columns of supernode s into its block (whose rows the map gives).
    void ScatterMatrix(std::size_t s, double* block);
    /// The update of supernode s by the earlier supernode d whose rows from m_next[d] on reach s.
    void UpdateFrom(std::size_t d, std::size_t s, double* block);
    /// Queues supernode d for the supernode that holds its row at m_next[d].
    void Queue(std::size_t d);

    bool m_factorised = false;
    std::int64_t m_lowerEntries = 0;
    // Symbolic, in the given order's positions.
    std::vector<std::size_t> m_earlierStart;
    std::vector<std::int32_t> m_earlier;
    std::vector<std::int32_t> m_parentOfPosition;
    std::vector<std::int32_t> m_countOfPosition;
    // In postorder.
    std::vector<std::int32_t> m_post;     // the position of each column
    std::vector<std::int32_t> m_columnOf; // the column of each position
    std::vector<std::int32_t> m_parent;
    std::vector<std::int32_t> m_count;
    std::vector<std::size_t> m_lowerStart;
    std::vector<std::int32_t> m_lowerRows;
    std::vector<double> m_lowerValues;
    std::vector<double> m_diagonal;
    std::vector<std::int32_t> m_first;
    std::vector<std::int32_t> m_supernodeOf;
    std::vector<std::size_t> m_rowStart;
    std::vector<std::int32_t> m_rows;
    std::vector<std::size_t> m_valueStart;
    // Numeric.
    std::unique_ptr<double[]> m_values; // BlockEntries(), by the blocks
    std::vector<double> m_pivot;
    std::vector<std::int32_t> m_map;
    std::vector<std::int32_t> m_head; // by supernode: the first supernode queued for it, -1 for none
    std::vector<std::int32_t> m_link; // the next supernode in the same queue
    std::vector<std::size_t> m_next;  // by supernode: its first row not yet taken by an update
    std::vector<double> m_w;
    std::vector<double> m_update;
    std::vector<std::int32_t> m_places; // the places of one update's rows in its target
};
