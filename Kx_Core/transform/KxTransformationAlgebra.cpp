// KxTransformation: inversion, composition, and the split of the spatial matrix into a scale and
// three rotations.

#include "transform/KxTransformation.h"

#include "utilities/KxFrameworkText.h"
#include "utilities/KxNumbers.h"

#include <algorithm>
#include <cmath>

namespace
{
using Matrix = double[9];
using P = KxTransformation;

// 200/π to eight decimals; an angle in gon divided by it is in radians.
constexpr double kGonPerRadian = 63.66197723;

// The parameter order is not the row order: a33 is stored before a13, and a21 before a22 but apart
// from a23. The nine terms are therefore picked by index to give a row-by-row matrix.
void GetMatrix(const double* p, double m[9])
{
    const double values[9] = {p[P::kA11], p[P::kA12], p[P::kA13], p[P::kA21], p[P::kA22],
                              p[P::kA23], p[P::kA31], p[P::kA32], p[P::kA33]};
    std::copy(values, values + 9, m);
}

// Counterpart of GetMatrix; the three shifts keep their old values, on which Append relies.
void SetMatrix(const double m[9], double* p)
{
    const int order[9] = {P::kA11, P::kA12, P::kA13, P::kA21, P::kA22, P::kA23, P::kA31, P::kA32, P::kA33};
    for (int i = 0; i < 9; ++i)
        p[order[i]] = m[i];
}

void MulVector(const double m[9], const double v[3], double out[3])
{
    for (int r = 0; r < 3; ++r)
        out[r] = m[3 * r] * v[0] + m[3 * r + 1] * v[1] + m[3 * r + 2] * v[2];
}

double Gon(double y, double x)
{
    return ArcTan(y, x, KxAngleGon, 0);
}
} // namespace

int KxTransformation::Invert()
{
    // Passing 4 instead of m_type tests the full 3×3 determinant whatever the stored type. A
    // uniform scale of 0.004 (determinant 6.4e-8) is refused before anything is written.
    if (!Check(m_params, 4))
        return 0;
    const double determinant = GetDeterminante();
    Matrix m;
    GetMatrix(m_params, m);
    // Transposed cofactors divided by the determinant.
    const Matrix inverse = {(m[4] * m[8] - m[5] * m[7]) / determinant, (m[2] * m[7] - m[1] * m[8]) / determinant,
                            (m[1] * m[5] - m[2] * m[4]) / determinant, (m[5] * m[6] - m[3] * m[8]) / determinant,
                            (m[0] * m[8] - m[2] * m[6]) / determinant, (m[2] * m[3] - m[0] * m[5]) / determinant,
                            (m[3] * m[7] - m[4] * m[6]) / determinant, (m[1] * m[6] - m[0] * m[7]) / determinant,
                            (m[0] * m[4] - m[1] * m[3]) / determinant};
    // Solving x' = t + M·x for x gives the shift −M⁻¹·t. With a uniform scale of 2 and tx = 10,
    // a11 becomes 0.5 and tx becomes −5.
    const double shift[3] = {m_params[kTx], m_params[kTy], m_params[kTz]};
    double moved[3];
    MulVector(inverse, shift, moved);
    SetMatrix(inverse, m_params);
    m_params[kTx] = -moved[0];
    m_params[kTy] = -moved[1];
    m_params[kTz] = -moved[2];
    return 1;
}

void KxTransformation::Append(const KxTransformation& other)
{
    Matrix a, b, product;
    GetMatrix(m_params, a);
    GetMatrix(other.m_params, b);
    // The matrix applied later stands on the left. With x' = 10 + 2x here and 1 + 3x' in the
    // other, the result is 31 + 6x. Both matrices are copies and the shifts are read before they
    // are overwritten, so an object can also be appended to itself.
    MulMatrix(b, a, product);
    const double shift[3] = {m_params[kTx], m_params[kTy], m_params[kTz]};
    double moved[3];
    MulVector(b, shift, moved);
    SetMatrix(product, m_params);
    m_params[kTx] = other.m_params[kTx] + moved[0];
    m_params[kTy] = other.m_params[kTy] + moved[1];
    m_params[kTz] = other.m_params[kTz] + moved[2];
    Determine();
}

void KxTransformation::BuildRotMatrix(double angle, int axis, double out[9])
{
    const double s = std::sin(angle / kGonPerRadian), c = std::cos(angle / kGonPerRadian);
    // By these signs 100 gon about axis 3 turns (1, 0, 0) into (0, 1, 0). An axis other than 1 or
    // 2 is taken as 3.
    if (axis == 1) {
        const Matrix m = {1, 0, 0, 0, c, -s, 0, s, c};
        std::copy(m, m + 9, out);
    } else if (axis == 2) {
        const Matrix m = {c, 0, s, 0, 1, 0, -s, 0, c};
        std::copy(m, m + 9, out);
    } else {
        const Matrix m = {c, -s, 0, s, c, 0, 0, 0, 1};
        std::copy(m, m + 9, out);
    }
}

void KxTransformation::MulMatrix(const double a[9], const double b[9], double out[9])
{
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            out[3 * r + c] = a[3 * r] * b[c] + a[3 * r + 1] * b[3 + c] + a[3 * r + 2] * b[6 + c];
}

int KxTransformation::SplitMatrix(double angles[3], int axes[3], double* scale, int verify,
                                  KxFeedback& feedback) const
{
    const double determinant = GetDeterminante();
    // A mirroring matrix has a negative determinant and ends here too, since no product of
    // rotations yields it. The outputs are still unwritten.
    if (determinant < 1e-8) {
        feedback.Ask(QStringLiteral("Trans"), 0, 1090, 0, kxframework::Text(6259));
        return 0;
    }
    // A uniform scale enters the determinant in its third power: 8 gives 2.
    const double m = std::cbrt(determinant);
    *scale = m;
    axes[0] = 3;
    axes[1] = 2;
    axes[2] = 1;
    Matrix n;
    GetMatrix(m_params, n);
    for (double& value : n)
        value /= m;
    // n row by row: a11 a12 a13 / a21 a22 a23 / a31 a32 a33
    angles[0] = Gon(n[3], n[0]);
    // In R3·R2·R1 the first column is (cos3·cos2, sin3·cos2, −sin2). The root is thus the
    // magnitude of cos2, which keeps the second angle within a quarter turn of zero.
    angles[1] = Gon(-n[6], std::sqrt(n[3] * n[3] + n[0] * n[0]));
    angles[2] = Gon(n[7], n[8]);
    if (std::fabs(n[6]) > 0.999999)
        angles[2] = angles[0] - (Gon(n[5], n[2]) + Gon(-n[1], n[4])) / 2.0;
    // Without verification a matrix that is not conformal also returns 1.
    if (!verify)
        return 1;
    Matrix r3, r2, r1, r32, rotation;
    BuildRotMatrix(angles[0], 3, r3);
    BuildRotMatrix(angles[1], 2, r2);
    BuildRotMatrix(angles[2], 1, r1);
    MulMatrix(r3, r2, r32);
    MulMatrix(r32, r1, rotation);
    Matrix original;
    GetMatrix(m_params, original);
    // Largest difference of a single term, measured against the matrix with its scale.
    double deviation = 0.0;
    for (int i = 0; i < 9; ++i)
        deviation = std::max(deviation, std::fabs(original[i] - m * rotation[i]));
    if (deviation <= 1e-12)
        return 1;
    const QString question = kxframework::Text(6260);
    // Angles, axes and scale are already written, even when the user declines.
    return feedback.Ask(QStringLiteral("Trans"), 0, 1075, 0, question, deviation) == 1 ? 1 : 0;
}
