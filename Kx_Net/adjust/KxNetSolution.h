#pragma once
// KxNetSolution: the solution of the sparse normal equations by symmetric Gaussian elimination with a pivot chosen
// at each step - the row of least degree (the minimum-degree order that keeps the fill-in low) whose diagonal
// exceeds 1e-8, or with pivoting the largest diagonal among the rows of no higher degree than the next one. The
// datum condition rows stay at the end and are pulled forward only when no ordinary row has a usable pivot, which is
// how a datum defect is absorbed. When neither an ordinary row nor a condition row has one (a condition that reaches
// only unknowns not yet eliminated, as the northing conditions of two datum points on one northing do), two rows
// that meet with a usable 2x2 block are eliminated together (the block pivot of Bunch and Kaufman). Without pivoting
// the order is first found on the pattern alone, as the rule gives it while every pivot is usable, and factorised
// left-looking; where that factor meets a small pivot, the rule goes on step by step from the remaining matrix of the
// steps before. The eliminated rows stay as the factor, so that any column of the inverse (the cofactors Qxx) is one
// forward and one backward pass later.

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class KxFeedback;
class KxNetNormals;
class KxNetSupernodalFactor;
namespace kxnetsolution
{
class ActiveMatrix;
struct HandOver;
class LeftLookingFactor;
} // namespace kxnetsolution

class KxNetSolution
{
public:
    struct Settings
    {
        bool pivoting = false;
        bool firstRun = true;
        bool reportProgress = false; ///< progress texts and percentages through the feedback
        double progressStart = 45;
        double progressRange = 55;
        /// A later run of the same pattern: eliminate in the order of the last least-degree solution (the choice
        /// the rule makes again) by a left-looking factorisation; the rule decides anew when a pivot turns small.
        bool reuseOrder = false;
    };

    /// Solves the equations (u' unknowns, the last c of them datum conditions). Returns the number of elements that
    /// the fill-in created, or -1 when the equations cannot be solved (reported) or the user stopped. nameOf gives
    /// the text of an unknown for the message of a linear dependency.
    std::int64_t Solve(const KxNetNormals& normals, const Settings& settings, KxFeedback& feedback,
                       const std::function<QString(std::int64_t)>& nameOf);

    bool IsSolved() const { return m_solved; }
    std::int64_t Total() const { return m_total; }
    /// The solved value of unknown k (from 1).
    double Value(std::int64_t k) const { return m_x[static_cast<std::size_t>(k)]; }
    /// The elimination position (from 1) of unknown k.
    std::int64_t PositionOf(std::int64_t k) const { return m_positionOf[static_cast<std::size_t>(k)]; }
    /// The number of condition rows that were pulled forward.
    std::int64_t ConditionsUsed() const { return m_conditionsUsed; }
    /// Elements of the factor (diagonals included, the coupling of each 2x2 pivot once).
    std::int64_t FactorElements() const
    {
        return static_cast<std::int64_t>(m_columns.size()) + m_lowerBySupernodes + m_total + m_pairs;
    }
    /// The number of 2x2 pivots the elimination took.
    std::int64_t PairPivots() const { return m_pairs; }

    /// Column k of the inverse into column (indexed by unknown number, size u' + 1). 1, or 0 after the note of an
    /// unresolved line in the error file.
    int ComputeCofactorColumn(std::int64_t k, std::vector<double>& column, KxFeedback& feedback) const;
    /// values (indexed by unknown number, size u' + 1) becomes the inverse times values: one forward and one backward
    /// pass; only meaningful when no cofactor column is unresolved.
    void ApplyInverse(std::vector<double>& values) const;
    /// The same for width vectors side by side (values[k * width + c] is entry k of vector c; width 1 or 8): each
    /// vector without -0 entries gets exactly what ApplyInverse gives it, the vectors' sums run side by side.
    void ApplyInverse(std::vector<double>& values, std::size_t width) const;

    /// Takes the solution of equations that were inverted whole (the epoch adjustment of the deformation analysis):
    /// x by unknown from 0 and the inverse of u unknowns packed as its upper triangle row by row. No factor is kept;
    /// the cofactor columns read the inverse.
    void TakeInverse(std::vector<double> x, std::vector<double> inverse);

    void Clear();

private:
    // Reads the kept factor (pivot rows, couplings) to invert it on its pattern.
    friend class KxNetSelectedInverse;

    struct PivotRow
    {
        std::int64_t unknown;
        double diagonal;
        std::size_t first; // into m_columns and m_values
        std::size_t count;
        /// 0 a single pivot; 1 and 2 the first and second row of a 2x2 pivot (consecutive, each without the
        /// other's column), both with their coupling.
        int pair = 0;
        double coupling = 0;
    };
    /// The pivot block of rows g and g + 1 of a pair, inverted onto (a, b).
    static void SolvePair(const PivotRow& first, const PivotRow& second, double& a, double& b);

    void BackSubstitute(std::vector<double>& values) const;
    /// The forward and backward passes of ApplyInverse over width vectors side by side.
    template <std::size_t width>
    void ApplyInverseSideBySide(std::vector<double>& values) const;
    /// The forward pass with the pivot rows kept so far.
    void ForwardReduce(std::vector<double>& values) const;
    /// The forward pass from pivot row start (from 0, not the second row of a pair) on.
    void ReduceFrom(std::size_t start, std::vector<double>& values) const;
    /// Keeps the row of a pivot (without the column of its partner in a pair) as a row of the factor.
    void KeepPivotRow(const kxnetsolution::ActiveMatrix& active, std::int64_t pivot, std::int64_t partner, int pair,
                      double coupling);
    /// The elimination in the kept order: the fill, -1 when stopped, -2 when a pivot is small, -3 when the fill
    /// exceeds the element store (not reported). At a small pivot, with a handOver, the factor keeps the steps before
    /// it and the handOver the state the rule goes on from.
    std::int64_t SolveInOrder(const KxNetNormals& normals, const Settings& settings, KxFeedback& feedback,
                              kxnetsolution::HandOver* handOver = nullptr);
    /// Keeps the rows of the factor eliminated before the stop of the order's elimination.
    void KeepFactorRows(kxnetsolution::LeftLookingFactor& factor);
    /// The factorisation in the kept order by supernodes: the fill, -1 when stopped, -2 when a pivot is small (the
    /// factor is then found row by row to hand the remainder to the rule), -3 over the element store.
    std::int64_t SolveBySupernodes(const KxNetNormals& normals, const Settings& settings, KxFeedback& feedback);
    /// Keeps the pivots of the supernodal factor by elimination position (its entries stay in its blocks).
    void KeepSupernodalPivots(const KxNetSupernodalFactor& factor);
    /// values (by unknown, width vectors side by side) becomes the inverse times values through the supernodal
    /// factor; the entries of its columns before fromColumn are 0.
    template <std::size_t width>
    void ApplySupernodalInverse(std::vector<double>& values, std::size_t fromColumn) const;
    /// Completes the handOver at a small pivot: its rows sorted, the right-hand sides reduced, the elements counted.
    void HandOverRemainder(const KxNetNormals& normals, std::int64_t remainingElements,
                           kxnetsolution::HandOver& handOver) const;
    /// The pivot rule step by step from position first on, with the elements of the store in use.
    std::int64_t EliminateByTheRule(const KxNetNormals& normals, const Settings& settings, KxFeedback& feedback,
                                    const std::function<QString(std::int64_t)>& nameOf,
                                    kxnetsolution::ActiveMatrix& active, std::int64_t first, std::int64_t elements);
    /// The warning that some of the condition rows were not needed (first runs only).
    void WarnOfUnneededConditions(std::int64_t conditions, const Settings& settings, KxFeedback& feedback) const;
    /// Solves for the right-hand side of the normals with the factor and keeps the positions.
    void FinishSolution(const KxNetNormals& normals);

    bool m_solved = false;
    std::int64_t m_total = 0;
    std::int64_t m_conditionsUsed = 0;
    std::int64_t m_pairs = 0;
    std::vector<PivotRow> m_pivots; // in elimination order
    std::vector<std::int64_t> m_columns;
    std::vector<double> m_values;
    std::vector<std::int64_t> m_positionOf;
    std::vector<double> m_x;
    // The factor by supernodes, where the elimination in the kept order made it (its inverse on the pattern is
    // computed on its blocks).
    std::shared_ptr<const KxNetSupernodalFactor> m_supernodal;
    std::vector<std::int64_t> m_unknownOfColumn; // the unknown of each of its columns
    std::int64_t m_lowerBySupernodes = 0;         // its entries below the diagonal
    std::vector<double> m_inverse; // the packed inverse of equations inverted whole (empty after a factorisation)
    // The order of the last least-degree elimination (the unknown at each position from 1), kept between runs with
    // the element count of its pattern and the number of conditions it pulled forward.
    std::vector<std::int64_t> m_order;
    std::int64_t m_orderElements = 0;
    std::int64_t m_orderConditionsUsed = 0;
};
