// The packed inversion with rank detection over its unpacked, blocked work matrix, compared with the former
// unblocked inversion in packed storage (kept below as the reference): the same rank, the same pivot decisions
// (the trace lines with their diagonals), the same progress calls and stops, and the same inverse within 1e-12
// of its largest element.

#include "app/KxCoreServices.h"
#include "platform/KxFormat.h"
#include "testsupport/KxRecordingTrace.h"
#include "transform/KxTransformation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <new>
#include <random>
#include <vector>

// The former inversion, unchanged but for its trace going to the caller.
namespace kxpackedinversionreference
{
using T = KxTransformation;
using Progress = KxTransformation::Progress;

constexpr double kPivotLimit = 1e-10;

// Element access of a packed symmetric matrix in either index order.
class Packed
{
public:
    Packed(double* data, std::int64_t n) : m_data(data), m_n(n) {}
    double& operator()(std::int64_t i, std::int64_t j) const
    {
        return m_data[T::IndexOfMatrix(i, j, m_n)];
    }

private:
    double* m_data;
    std::int64_t m_n;
};

// A row-by-row block of a work buffer.
struct Block
{
    double* data;
    std::int64_t columns;
    double& operator()(std::int64_t r, std::int64_t c) const { return data[r * columns + c]; }
};

// Reports progress at start + fraction·span; false when the caller asks to stop.
class Reporter
{
public:
    Reporter(const Progress& progress, double start, double span)
        : m_progress(progress), m_start(start), m_span(span)
    {
    }
    bool At(double fraction) const { return !m_progress || m_progress(m_start + fraction * m_span) != 0; }

private:
    const Progress& m_progress;
    double m_start;
    double m_span;
};

// Cholesky factorisation with rank detection: singular unknowns are moved behind the regular ones.
// The number of regular unknowns (m), or 0 / −1 as InvertMatrix returns them.
std::int64_t Factorise(const Packed& N, std::int64_t n, std::vector<std::int64_t>& singular, const Reporter& report,
                       void (*trace)(const QString&))
{
    std::int64_t m = n;
    double pivotSum = 0.0;
    std::int64_t i = 0;
    while (i < m) {
        const double a = N(i, i);
        const bool regular = std::fabs(a) > kPivotLimit && (i == 0 || std::fabs(a) > pivotSum / i * kPivotLimit);
        if (!regular) {
            trace(kxw::Format(QStringLiteral("Trans.InvertMatrix (Cholesky): i=%Id aii=%.10f = irregular"), i, a));
            singular.push_back(i);
            --m;
            if (m == 0)
                return 0;
            T::ExchangeRowCol(&N(0, 0), n, i, m);
            for (std::int64_t k = m + 1; k < n; ++k)
                N(m, k) = 0.0;
            continue;
        }
        trace(kxw::Format(QStringLiteral("Trans.InvertMatrix (Cholesky): i=%Id aii=%.10f = regular"), i, a));
        if (a < kPivotLimit)
            return -1;
        pivotSum += std::fabs(a);
        // Rows of the packed upper triangle are contiguous from their diagonal on.
        const double* rowI = &N(i, i);
        for (std::int64_t j = i + 1; j < m; ++j) {
            const double f = rowI[j - i] / a;
            double* rowJ = &N(j, j);
            const double* fromI = rowI + (j - i);
            for (std::int64_t k = 0; k < n - j; ++k)
                rowJ[k] -= f * fromI[k];
        }
        const double root = std::sqrt(a);
        double* pivotRow = &N(i, i);
        for (std::int64_t k = 0; k < n - i; ++k)
            pivotRow[k] /= root;
        ++i;
        if (!report.At(0.4 * i / m))
            return -1;
    }
    return m;
}

// Inverts the upper triangular factor of the regular block in place, column by column from the last.
bool InvertFactor(const Packed& R, std::int64_t m, const Reporter& report)
{
    for (std::int64_t c = m - 1; c >= 0; --c) {
        R(c, c) = 1.0 / R(c, c);
        for (std::int64_t r = c - 1; r >= 0; --r) {
            double sum = 0.0;
            for (std::int64_t k = r + 1; k <= c; ++k)
                sum += R(r, k) * R(k, c);
            R(r, c) = -sum / R(r, r);
        }
        if (!report.At(0.4 + 0.4 * (m - c) / m))
            return false;
    }
    return true;
}

// X = R⁻¹·R12 (m×d): N11⁻¹·N12 of the regular block and the coupling block.
void FormCoupling(const Packed& N, std::int64_t m, std::int64_t d, const Block& X)
{
    for (std::int64_t r = 0; r < m; ++r)
        for (std::int64_t q = 0; q < d; ++q) {
            double sum = 0.0;
            for (std::int64_t k = r; k < m; ++k)
                sum += N(r, k) * N(k, m + q);
            X(r, q) = sum;
        }
}

// Q11 = R⁻¹·R⁻ᵀ in place over the regular block.
void FormRegularInverse(const Packed& N, std::int64_t m)
{
    for (std::int64_t j = 0; j < m; ++j)
        for (std::int64_t k = j; k < m; ++k) {
            const double* rowJ = &N(j, k);
            const double* rowK = &N(k, k);
            double sum = 0.0;
            for (std::int64_t l = 0; l < m - k; ++l)
                sum += rowJ[l] * rowK[l];
            N(j, k) = sum;
        }
}

// The Moore–Penrose inverse from Q11 = N11⁻¹ and X = N11⁻¹·N12: with G = [I, X] the result is
// Gᵀ·(I + XXᵀ)⁻¹·N11⁻¹·(I + XXᵀ)⁻¹·G, formed in the blocks Q11, Q12 and Q22 of the packed matrix.
bool FormPseudoInverse(const Packed& N, std::int64_t m, std::int64_t d, const Block& X, const Block& M,
                       const Block& T, const Reporter& report)
{
    auto Q12 = [&](std::int64_t r, std::int64_t q) -> double& { return N(r, m + q); };
    if (!report.At(0.84))
        return false;
    for (std::int64_t p = 0; p < d; ++p)
        for (std::int64_t q = 0; q < d; ++q) {
            double sum = p == q ? 1.0 : 0.0;
            for (std::int64_t r = 0; r < m; ++r)
                sum += X(r, p) * X(r, q);
            M(p, q) = sum;
        }
    if (!report.At(0.86))
        return false;
    T::InvertMatrix(d, M.data, 1e-15);
    if (!report.At(0.88))
        return false;
    for (std::int64_t r = 0; r < m; ++r) {  // T(r) = (Q11·X)(r), then Q12 = T·M
        for (std::int64_t q = 0; q < d; ++q) {
            double sum = 0.0;
            for (std::int64_t k = 0; k < m; ++k)
                sum += N(r, k) * X(k, q);
            T(0, q) = sum;
        }
        for (std::int64_t q = 0; q < d; ++q) {
            double sum = 0.0;
            for (std::int64_t p = 0; p < d; ++p)
                sum += T(0, p) * M(p, q);
            Q12(r, q) = sum;
        }
    }
    if (!report.At(0.90))
        return false;
    for (std::int64_t j = 0; j < m; ++j)
        for (std::int64_t k = j; k < m; ++k) {
            double sum = 0.0;
            for (std::int64_t q = 0; q < d; ++q)
                sum += Q12(j, q) * X(k, q) + X(j, q) * Q12(k, q);
            N(j, k) -= sum;
        }
    if (!report.At(0.92))
        return false;
    for (std::int64_t p = 0; p < d; ++p)  // T = Q12ᵀ·X, then M := T·M
        for (std::int64_t q = 0; q < d; ++q) {
            double sum = 0.0;
            for (std::int64_t r = 0; r < m; ++r)
                sum += Q12(r, p) * X(r, q);
            T(p, q) = sum;
        }
    for (std::int64_t q = 0; q < d; ++q) {  // column by column: the column of M is read before it is written
        std::vector<double> column(d);
        for (std::int64_t p = 0; p < d; ++p) {
            double sum = 0.0;
            for (std::int64_t k = 0; k < d; ++k)
                sum += T(p, k) * M(k, q);
            column[p] = sum;
        }
        for (std::int64_t p = 0; p < d; ++p)
            M(p, q) = column[p];
    }
    if (!report.At(0.94))
        return false;
    for (std::int64_t r = 0; r < m; ++r)
        for (std::int64_t q = 0; q < d; ++q) {
            double sum = 0.0;
            for (std::int64_t p = 0; p < d; ++p)
                sum += X(r, p) * M(p, q);
            Q12(r, q) = sum;
        }
    if (!report.At(0.96))
        return false;
    for (std::int64_t j = 0; j < m; ++j)
        for (std::int64_t k = j; k < m; ++k) {
            double sum = 0.0;
            for (std::int64_t q = 0; q < d; ++q)
                sum += Q12(j, q) * X(k, q);
            N(j, k) += sum;
        }
    if (!report.At(0.97))
        return false;
    for (std::int64_t r = 0; r < m; ++r)
        for (std::int64_t q = 0; q < d; ++q) {
            double sum = 0.0;
            for (std::int64_t k = 0; k < m; ++k)
                sum += N(r, k) * X(k, q);
            Q12(r, q) = sum;
        }
    if (!report.At(0.98))
        return false;
    for (std::int64_t p = 0; p < d; ++p)
        for (std::int64_t q = p; q < d; ++q) {
            double sum = 0.0;
            for (std::int64_t r = 0; r < m; ++r)
                sum += X(r, p) * Q12(r, q);
            N(m + p, m + q) = sum;
        }
    return report.At(0.99);
}

std::int64_t InvertAsBefore(double* packed, std::int64_t n, const Progress& progress, void (*trace)(const QString&))
{
    const Packed N(packed, n);
    const Reporter report(progress, 0.0, 100.0);
    std::vector<std::int64_t> singular;
    const std::int64_t m = Factorise(N, n, singular, report, trace);
    if (m <= 0)
        return m;
    if (!InvertFactor(N, m, report))
        return -1;
    const std::int64_t d = n - m;
    // One work buffer, only for a rank defect: X (m×d), M (d×d) and a d×d scratch.
    std::vector<double> work;
    if (d > 0) {
        try {
            work.assign(static_cast<std::size_t>((m + 2 * d) * d), 0.0);
        } catch (const std::bad_alloc&) {
            return -1;
        }
        FormCoupling(N, m, d, Block{work.data(), d});
    }
    if (!report.At(0.82))
        return -1;
    FormRegularInverse(N, m);
    if (d == 0)
        return n;
    const Block X{work.data(), d}, M{work.data() + m * d, d}, T{work.data() + (m + d) * d, d};
    if (!FormPseudoInverse(N, m, d, X, M, T, report))
        return -1;
    for (std::int64_t t = d - 1, target = n - d; t >= 0; --t, ++target)
        T::ExchangeRowCol(packed, n, singular[static_cast<std::size_t>(t)], target);
    if (!report.At(1.0))
        return -1;
    return m;
}
} // namespace kxpackedinversionreference

namespace
{
using T = KxTransformation;

struct PackedInversionRun
{
    std::int64_t rank = 0;
    std::vector<double> inverse;
    QStringList trace;
    std::vector<double> progress;
};

QStringList* g_packedInversionReferenceLines = nullptr;

void RecordPackedInversionReferenceLine(const QString& text)
{
    g_packedInversionReferenceLines->append(text);
}

// Refuses (answers 0) at call `stopAt` and records the percentages; -1: never refuses.
T::Progress RecordPackedInversionProgress(std::vector<double>& progress, std::int64_t stopAt)
{
    return [&progress, stopAt](double percent) {
        progress.push_back(percent);
        return static_cast<std::int64_t>(progress.size()) - 1 == stopAt ? 0 : 1;
    };
}

PackedInversionRun InvertAsBefore(const std::vector<double>& packed, std::int64_t n, std::int64_t stopAt = -1)
{
    PackedInversionRun run;
    run.inverse = packed;
    g_packedInversionReferenceLines = &run.trace;
    run.rank = kxpackedinversionreference::InvertAsBefore(run.inverse.data(), n,
                                                          RecordPackedInversionProgress(run.progress, stopAt),
                                                          &RecordPackedInversionReferenceLine);
    g_packedInversionReferenceLines = nullptr;
    return run;
}

// The inversion under test, its trace lines written through installed core services.
PackedInversionRun InvertBlocked(const std::vector<double>& packed, std::int64_t n, std::int64_t stopAt = -1)
{
    PackedInversionRun run;
    run.inverse = packed;
    KxRecordingTrace trace;
    KxCoreServices services;
    KxCoreServices* previous = KxCoreServices::Install(&services);
    run.rank = T::InvertMatrix(run.inverse.data(), n, RecordPackedInversionProgress(run.progress, stopAt), 0.0, 100.0);
    KxCoreServices::Install(previous);
    run.trace = trace.Lines();
    return run;
}

// `tolerance` relative to the largest element of the inverse: 1e-12 for well-conditioned matrices; a free levelling
// grid has a regular block of condition 1e4 and more, whose inverse each summation order rounds differently (the
// former and the blocked inverse fulfil QNQ = Q equally well, to about 1e-10 at 289 unknowns).
void ExpectSameInversion(const std::vector<double>& packed, std::int64_t n, std::int64_t rank, const std::string& what,
                         double tolerance = 1e-12)
{
    const PackedInversionRun expected = InvertAsBefore(packed, n);
    const PackedInversionRun actual = InvertBlocked(packed, n);
    ASSERT_EQ(expected.rank, rank) << what << ": the case does not test what it is meant to";
    EXPECT_EQ(actual.rank, expected.rank) << what;
    EXPECT_EQ(actual.trace, expected.trace) << what;
    EXPECT_EQ(actual.progress, expected.progress) << what;
    if (expected.rank <= 0)
        return;
    double largest = 0.0, worst = 0.0;
    std::size_t worstAt = 0;
    for (std::size_t i = 0; i < expected.inverse.size(); ++i) {
        largest = std::max(largest, std::fabs(expected.inverse[i]));
        const double difference = std::fabs(actual.inverse[i] - expected.inverse[i]);
        if (difference > worst) {
            worst = difference;
            worstAt = i;
        }
    }
    EXPECT_LE(worst, tolerance * largest) << what << ": packed element " << worstAt;
}

// Builds a packed normal matrix Aᵀ·A (+ shift·I) from the rows of A.
std::vector<double> PackedNormals(const std::vector<std::vector<double>>& rows, std::int64_t n, double shift)
{
    std::vector<double> packed(static_cast<std::size_t>(n * (n + 1) / 2), 0.0);
    for (const auto& row : rows)
        for (std::int64_t i = 0; i < n; ++i) {
            if (row[i] == 0.0)
                continue;
            for (std::int64_t j = i; j < n; ++j)
                packed[static_cast<std::size_t>(T::IndexOfMatrix(i, j, n))] += row[i] * row[j];
        }
    for (std::int64_t i = 0; i < n; ++i)
        packed[static_cast<std::size_t>(T::IndexOfMatrix(i, i, n))] += shift;
    return packed;
}

// A positive definite matrix of random entries, its unknowns scaled differently.
std::vector<double> RandomDefinite(std::int64_t n, std::mt19937& random)
{
    std::uniform_real_distribution<double> value(-2.0, 2.0), scale(0.5, 4.0);
    std::vector<std::vector<double>> rows(static_cast<std::size_t>(n), std::vector<double>(n));
    for (auto& row : rows)
        for (double& v : row)
            v = value(random);
    std::vector<double> packed = PackedNormals(rows, n, static_cast<double>(n));
    std::vector<double> scales(static_cast<std::size_t>(n));
    for (double& s : scales)
        s = scale(random);
    for (std::int64_t i = 0; i < n; ++i)
        for (std::int64_t j = i; j < n; ++j)
            packed[static_cast<std::size_t>(T::IndexOfMatrix(i, j, n))] *= scales[i] * scales[j];
    return packed;
}

// Observations of height differences: each row of A holds +1 and −1 at its two benchmarks, times the root
// of its weight.
void ObserveHeightDifference(std::vector<std::vector<double>>& rows, std::int64_t n, std::int64_t a, std::int64_t b,
                             double weight)
{
    std::vector<double> row(static_cast<std::size_t>(n), 0.0);
    row[a] = std::sqrt(weight);
    row[b] = -std::sqrt(weight);
    rows.push_back(row);
}

// A free levelling grid of side × side benchmarks (datum defect 1); `nets` interleaved grids give one defect
// each; the unknowns in `unobserved` take no observation (one defect each, met where they stand).
std::vector<double> LevellingGrids(int side, int nets, std::initializer_list<std::int64_t> unobserved,
                                   std::int64_t& n)
{
    n = std::int64_t(side) * side * nets + static_cast<std::int64_t>(unobserved.size());
    std::vector<std::int64_t> benchmarks;
    for (std::int64_t k = 0; k < n; ++k)
        if (std::find(unobserved.begin(), unobserved.end(), k) == unobserved.end())
            benchmarks.push_back(k);
    std::vector<std::vector<double>> rows;
    for (int net = 0; net < nets; ++net) {
        auto at = [&](int r, int c) { return benchmarks[static_cast<std::size_t>((r * side + c) * nets + net)]; };
        for (int r = 0; r < side; ++r)
            for (int c = 0; c < side; ++c) {
                const double weight = 1.0 + 0.1 * ((r * side + c) % 7);
                if (c + 1 < side)
                    ObserveHeightDifference(rows, n, at(r, c), at(r, c + 1), weight);
                if (r + 1 < side)
                    ObserveHeightDifference(rows, n, at(r, c), at(r + 1, c), weight * 0.8);
            }
    }
    return PackedNormals(rows, n, 0.0);
}

// Random observations of n unknowns whose columns in `dependent` combine the two columns before them.
std::vector<double> DependentColumns(std::int64_t n, std::initializer_list<std::int64_t> dependent,
                                     std::mt19937& random)
{
    std::uniform_real_distribution<double> value(-1.0, 1.0);
    std::vector<std::vector<double>> rows(static_cast<std::size_t>(n + 10), std::vector<double>(n));
    for (auto& row : rows) {
        for (double& v : row)
            v = value(random);
        for (std::int64_t c : dependent)
            row[c] = 0.5 * row[c - 1] - 2.0 * row[c - 2];
    }
    return PackedNormals(rows, n, 0.0);
}
} // namespace

TEST(KxPackedInversion, RandomDefiniteMatricesGiveTheFormerInverse)
{
    std::mt19937 random(20261217);
    for (std::int64_t n : {1, 2, 3, 4, 5, 7, 31, 32, 33, 63, 64, 65, 97, 128, 129, 191, 256, 257, 300}) {
        const std::vector<double> packed = RandomDefinite(n, random);
        ExpectSameInversion(packed, n, n, "n = " + std::to_string(n));
    }
}

TEST(KxPackedInversion, LevellingNetsWithDatumDefectsGiveTheFormerPivotsAndInverse)
{
    struct Case
    {
        const char* what;
        int side, nets;
        std::initializer_list<std::int64_t> unobserved;
        std::int64_t defect;
    } cases[] = {
        {"free grid", 10, 1, {}, 1},
        {"free grid over block boundaries", 17, 1, {}, 1},
        {"two interleaved free grids", 9, 2, {}, 2},
        {"unobserved unknowns first, at a panel boundary and inside a panel", 11, 1, {0, 32, 40}, 4},
        {"two grids and neighbouring unobserved unknowns", 8, 2, {70, 71, 100}, 5},
    };
    for (const Case& c : cases) {
        std::int64_t n = 0;
        const std::vector<double> packed = LevellingGrids(c.side, c.nets, c.unobserved, n);
        ExpectSameInversion(packed, n, n - c.defect, c.what, 3e-11);
    }
}

TEST(KxPackedInversion, DependentColumnsInTheMiddleAreDroppedAsBefore)
{
    std::mt19937 random(4711);
    struct Case
    {
        const char* what;
        std::int64_t n;
        std::initializer_list<std::int64_t> dependent;
    } cases[] = {
        {"one inside the first panel", 60, {20}},
        {"at and after a panel boundary", 150, {32, 33, 90}},
        {"the last unknown", 70, {69}},
        {"several in one panel of a larger matrix", 270, {100, 105, 110, 260}},
    };
    for (const Case& c : cases) {
        const std::vector<double> packed = DependentColumns(c.n, c.dependent, random);
        ExpectSameInversion(packed, c.n, c.n - static_cast<std::int64_t>(c.dependent.size()), c.what);
    }
}

TEST(KxPackedInversion, NegativePivotsAndMatricesWithoutRegularUnknownsAnswerAsBefore)
{
    std::mt19937 random(99);
    std::vector<double> negative = RandomDefinite(80, random);
    negative[static_cast<std::size_t>(T::IndexOfMatrix(45, 45, 80))] = -1e6;
    ExpectSameInversion(negative, 80, -1, "negative diagonal inside a panel");
    const std::vector<double> zeros(static_cast<std::size_t>(40 * 41 / 2), 0.0);
    ExpectSameInversion(zeros, 40, 0, "no regular unknown");
}

TEST(KxPackedInversion, ARefusedProgressStopsAtTheSameCall)
{
    std::int64_t n = 0;
    const std::vector<double> packed = LevellingGrids(9, 1, {5, 50}, n);
    const std::int64_t calls = static_cast<std::int64_t>(InvertAsBefore(packed, n).progress.size());
    ASSERT_GT(calls, 2 * n);
    for (std::int64_t stopAt : {std::int64_t(0), std::int64_t(31), std::int64_t(32), n - 3, n + 5, 2 * n - 2,
                                calls - 3, calls - 1}) {
        const PackedInversionRun expected = InvertAsBefore(packed, n, stopAt);
        const PackedInversionRun actual = InvertBlocked(packed, n, stopAt);
        EXPECT_EQ(expected.rank, -1) << stopAt;
        EXPECT_EQ(actual.rank, -1) << stopAt;
        EXPECT_EQ(actual.progress, expected.progress) << "refusal at call " << stopAt;
        EXPECT_EQ(actual.trace, expected.trace) << "refusal at call " << stopAt;
    }
}
