#pragma once
// KxSimplex: the weighted L1 (least absolute deviations) solution of an overdetermined system A·x ≈ b with free
// unknowns: minimises Σ wᵢ·|bᵢ − Aᵢ·x| by a two-stage simplex method on a tableau the caller owns. Stage 1 brings
// the unknowns into the basis, stage 2 exchanges residuals until no exchange lowers the objective (or the objective
// stalls over eight iterations). The WGS network build fits each component of a network with it before the
// least-squares adjustment, so that one bad baseline moves the solution far less than in least squares.
//
// Variables are numbered from 1: 1..n positive parts of the unknowns, n+1..2n their negative parts, 2n+1..2n+m
// positive residuals of the rows, 2n+m+1..2n+2m negative residuals. The solver keeps no state and allocates nothing.

#include <cstdint>

class KxSimplex
{
public:
    /// The kinds of the variable numbers.
    enum Kind
    {
        kUnknownPlus = 1,
        kUnknownMinus = 2,
        kResidualPlus = 3,
        kResidualMinus = 4
    };

    /// Where a pivot enters and leaves; both 0 when there is none.
    struct Choice
    {
        std::int64_t entering = 0;
        std::int64_t row = 0; ///< 1-based leaving row
    };

    /// The complement of a variable number; kind and base (unknown or row index from 0) when asked.
    static std::int64_t GetVarKind(std::int64_t m, std::int64_t n, std::int64_t number, int* kind = nullptr,
                                   std::int64_t* base = nullptr);

    /// Solves in place. A: m rows × n columns, row-major with the row stride given (≥ n); b: the m right sides, on
    /// return the values of the basic variables; cost: n doubles of work; w: the m positive row weights; basic: m
    /// entries out, the basic variable of each row; nonbasic: n entries out; info out: [0] the initial objective
    /// Σ wᵢ·|bᵢ|, [1] the objective after stage 1, [2] the final objective, [3] stage-1 and [4] stage-2 iterations.
    /// tolerance: the stall test of stage 2 (objective units). Always 0. Read the result with Unknowns; the row
    /// holding number 2n + i + 1 holds the residual Aᵢ·x − bᵢ of row i (rows holding no residual fit exactly).
    int Solve(double* A, double* b, double* cost, const double* w, std::int64_t* basic, std::int64_t* nonbasic,
              std::int64_t stride, std::int64_t m, std::int64_t n, double info[5], double tolerance);

    /// The unknowns from a solved tableau: unknown j is b of the row holding number j + 1, 0 when no row holds it.
    static void Unknowns(const std::int64_t* basic, const double* b, std::int64_t m, std::int64_t n, double* x);

    /// The entering variable and the leaving row of the next iteration of the stage (1 or 2).
    Choice ChoosePivot(int stage) const;
    /// Exchanges the variable entering with the basic variable of the row (1-based); false when refused.
    bool Pivot(std::int64_t row, std::int64_t entering);

private:
    double& At(std::int64_t row, std::int64_t column) const { return m_A[row * m_stride + column]; }
    void NegateRow(std::int64_t row);
    /// The column holding the variable or its complement (flipped when flip is set), -1 when none.
    std::int64_t ColumnOf(std::int64_t variable, bool* flip) const;
    /// The reduced cost of a column after its variable were replaced by its complement.
    double ComplementCost(std::int64_t column) const;
    bool ChooseColumn(int stage, std::int64_t* column, std::int64_t* entering, int* direction) const;
    std::int64_t ChooseRow(std::int64_t column, int direction) const;
    void SignResult();

    double* m_A = nullptr;
    double* m_b = nullptr;
    double* m_cost = nullptr;
    const double* m_w = nullptr;
    std::int64_t* m_basic = nullptr;
    std::int64_t* m_nonbasic = nullptr;
    std::int64_t m_stride = 0;
    std::int64_t m_m = 0;
    std::int64_t m_n = 0;
    double m_z = 0;     ///< minus the current objective
    double m_scale = 1; ///< the initial objective, scales the zero tests of the objective
};
