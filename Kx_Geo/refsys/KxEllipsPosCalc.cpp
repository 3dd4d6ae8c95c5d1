/*
 * Estimates the free ones of seven datum parameters (three shifts, scale, three rotations) by
 * least squares, so that the first system's points fall on their partners in the second. Compute
 * repeats one cycle: ApplyParams writes the current parameters into the datum copy, BuildNormals
 * sums the normal equations from the differences GetPairDifference finds with that copy, and the
 * solved change is added. The datum copy is thus shared state, and parameters must be applied
 * before differences are taken. After convergence ComputeSigmas derives the accuracies from the
 * remaining differences and the last inverse.
 */
#include "refsys/KxEllipsPosCalc.h"

#include "api/KxDatum.h"
#include "transform/KxTransformation.h"

#include <cmath>

namespace kxellipsposcalc
{
constexpr double kDegPerRad = 57.2957795;
constexpr double kPivotLimit = 1e-10;
constexpr double kShiftLimit = 1e-4;    // m
constexpr double kScaleLimit = 1e-4;    // ppm
constexpr double kRotationLimit = 1e-7; // rad

// Rotations are kept in arc seconds, while the trigonometry and the convergence test need radians.
double SecondsToRad(double seconds)
{
    return seconds / 3600.0 / kDegPerRad;
}

double RadToSeconds(double radians)
{
    return radians * kDegPerRad * 3600.0;
}

using Matrix = std::array<std::array<double, 3>, 3>;

Matrix Multiply(const Matrix& a, const Matrix& b)
{
    Matrix c{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            for (int k = 0; k < 3; ++k)
                c[i][j] += a[i][k] * b[k][j];
    return c;
}

/// The rotation of the coordinate frame about one axis (0 X, 1 Y, 2 Z) and its derivative by the angle.
Matrix AxisRotation(int axis, double angle, bool derivative)
{
    const double c = std::cos(angle), s = std::sin(angle);
    // The derivative replaces cos by -sin and sin by cos.
    const double dc = derivative ? -s : c, ds = derivative ? c : s;
    // Cyclic indices give all three axes the same sign pattern: axis 0 turns rows 1 and 2, axis 1
    // rows 2 and 0.
    const int i = (axis + 1) % 3, j = (axis + 2) % 3;
    Matrix m{};
    // In the derivative this element stays 0, because the constant 1 does not depend on the angle.
    if (!derivative) m[axis][axis] = 1.0;
    m[i][i] = dc;
    m[j][j] = dc;
    m[i][j] = ds;
    m[j][i] = -ds;
    return m;
}

/// R = R3(rZ)·R2(rY)·R1(rX), and its derivatives by rX, rY and rZ.
std::array<Matrix, 4> Rotations(const double angles[3])
{
    std::array<Matrix, 4> result{};
    // Index 0 is the plain rotation. Each angle occurs in just one factor, so differentiating that
    // factor alone gives the derivative of the whole product.
    for (int d = 0; d < 4; ++d) {
        const Matrix r1 = AxisRotation(0, angles[0], d == 1);
        const Matrix r2 = AxisRotation(1, angles[1], d == 2);
        const Matrix r3 = AxisRotation(2, angles[2], d == 3);
        result[d] = Multiply(r3, Multiply(r2, r1));
    }
    return result;
}

std::array<double, 3> Apply(const Matrix& m, const double p[3])
{
    std::array<double, 3> v{};
    for (int i = 0; i < 3; ++i)
        v[i] = m[i][0] * p[0] + m[i][1] * p[1] + m[i][2] * p[2];
    return v;
}
} // namespace kxellipsposcalc

// Works on a copy of the first datum, since Compute overwrites its reference system again and
// again.
KxEllipsPosCalc::KxEllipsPosCalc(const KxDatum& datum1, const KxDatum& datum2)
    : m_datum(datum1.Copy()), m_datum2(datum2)
{}

KxEllipsPosCalc::~KxEllipsPosCalc() = default;

void KxEllipsPosCalc::AddPair(const Pair& pair)
{
    m_pairs.push_back(pair);
    // Weights run parallel to the pairs, so both vectors must grow together.
    m_weights.push_back(1.0);
}

void KxEllipsPosCalc::SwitchPair(int index, bool on)
{
    // The sign of the weight is the switch and its magnitude is kept, so switching a pair off and
    // on again restores its weight. A bad index throws.
    const double magnitude = std::fabs(m_weights.at(index));
    m_weights.at(index) = on ? magnitude : -magnitude;
}

const KxDatumSystem& KxEllipsPosCalc::GetSystem() const
{
    return m_datum->GetRefSystem();
}

void KxEllipsPosCalc::PairGrids(const Pair& pair, double grid1[3], double grid2[3]) const
{
    for (int i = 0; i < 3; ++i) {
        grid1[i] = pair.point1[i];
        grid2[i] = pair.point2[i];
    }
    // A missing height is borrowed from the partner, so that it does not show up as a false height
    // difference; with neither height, both points are set to 0.
    if (pair.height1 && !pair.height2) grid2[2] = grid1[2];
    if (pair.height2 && !pair.height1) grid1[2] = grid2[2];
    if (!pair.height1 && !pair.height2) grid1[2] = grid2[2] = 0.0;
}

bool KxEllipsPosCalc::GetPairDifference(int index, Difference& difference) const
{
    const Pair& pair = m_pairs.at(index);
    PairGrids(pair, difference.grid1.data(), difference.grid2.data());
    // A working copy, so that grid1 in the result keeps the input coordinates whatever the
    // conversion does with its array.
    double grid[3] = {difference.grid1[0], difference.grid1[1], difference.grid1[2]};
    int ok = 1;
    if (!m_datum->TerrestrialToCartesian(grid, difference.cartesian1.data(), 1, 1, &ok)) return false;
    if (!m_datum->TerrestrialToWgs(difference.grid1[0], difference.grid1[1], difference.grid1[2],
                                   difference.wgs1.data(), 1))
        return false;
    if (!m_datum2.TerrestrialToWgs(difference.grid2[0], difference.grid2[1], difference.grid2[2],
                                   difference.wgs2.data(), 1))
        return false;
    // Second minus first, so the sign is that of the correction the first system still needs. It
    // depends on the parameters currently set in m_datum.
    for (int i = 0; i < 3; ++i)
        difference.delta[i] = difference.wgs2[i] - difference.wgs1[i];
    KxDatum::WgsToLocalVector(difference.wgs1.data(), difference.delta.data(), difference.local.data());
    return true;
}

void KxEllipsPosCalc::ApplyParams(const Vector& params)
{
    // Starts from the current system so that its name and ellipsoid are kept and only the seven
    // parameters are replaced.
    KxDatumSystem system = m_datum->GetRefSystem();
    system.shifts = {params[kShiftX], params[kShiftY], params[kShiftZ]};
    system.scale = params[kScale];
    system.rotations = {params[kRotX], params[kRotY], params[kRotZ]};
    m_datum->SetRefSystem(system);
}

std::vector<int> KxEllipsPosCalc::FreeParams() const
{
    std::vector<int> free;
    for (int j = 0; j < kParamCount; ++j)
        if (m_free[j]) free.push_back(j);
    return free;
}

bool KxEllipsPosCalc::BuildNormals(const Vector& params, std::vector<double>& normals, Vector& rhs) const
{
    using namespace kxellipsposcalc;
    normals.assign(kParamCount * kParamCount, 0.0);
    rhs.fill(0.0);
    const double angles[3] = {SecondsToRad(params[kRotX]), SecondsToRad(params[kRotY]), SecondsToRad(params[kRotZ])};
    const std::array<Matrix, 4> rotations = Rotations(angles);
    // The scale is in ppm: 10 gives a factor of 1.00001.
    const double m = 1.0 + params[kScale] * 1e-6;
    for (int pair = 0; pair < GetPairCount(); ++pair) {
        const double w = m_weights[pair];
        if (!TakesPart(w)) continue;
        Difference difference;
        // A single active pair that cannot be converted fails the whole computation, while pairs
        // switched off are not even tried.
        if (!GetPairDifference(pair, difference)) return false;
        // The derivatives of T + m·R·p by the parameters, p on the point's own ellipsoid.
        const double* p = difference.cartesian1.data();
        const std::array<double, 3> rp = Apply(rotations[0], p);
        const std::array<double, 3> drx = Apply(rotations[1], p), dry = Apply(rotations[2], p),
                                    drz = Apply(rotations[3], p);
        for (int i = 0; i < 3; ++i) {
            Vector a{};
            a[i] = 1.0;
            // Scale and rotations are solved in millionths (ppm and 1e-6 rad). With earth-centred
            // coordinates of some 6.4 million metres their coefficients then reach about 6 and
            // stay comparable with the 1 of the shifts.
            a[kScale] = rp[i] * 1e-6;
            a[kRotX] = m * drx[i] * 1e-6;
            a[kRotY] = m * dry[i] * 1e-6;
            a[kRotZ] = m * drz[i] * 1e-6;
            const double l = difference.delta[i];
            for (int r = 0; r < kParamCount; ++r) {
                rhs[r] += w * a[r] * l;
                // Sums over all seven parameters, fixed ones included; Compute picks out the rows
                // and columns of the free ones.
                for (int c = 0; c < kParamCount; ++c)
                    normals[r * kParamCount + c] += w * a[r] * a[c];
            }
        }
    }
    return true;
}

KxEllipsPosCalc::Result KxEllipsPosCalc::Compute()
{
    using namespace kxellipsposcalc;
    const std::vector<int> free = FreeParams();
    const int u = static_cast<int>(free.size());
    // Fixed parameters keep their values from m_values, while free ones start at 0 and not at an
    // earlier result.
    Vector params = m_values;
    for (int j : free)
        params[j] = 0.0;
    // Needed before the first BuildNormals, whose differences would otherwise come from the
    // parameters left in the datum.
    ApplyParams(params);
    std::vector<double> normals;
    Vector rhs{};
    for (int updates = 0;; ++updates) {
        if (!BuildNormals(params, normals, rhs)) return Result::Failed;
        std::vector<double> reduced(static_cast<size_t>(u) * u);
        for (int r = 0; r < u; ++r)
            for (int c = 0; c < u; ++c)
                reduced[r * u + c] = normals[free[r] * kParamCount + free[c]];
        // The inversion works in place, so from here on reduced holds the inverse that
        // ComputeSigmas needs. Without free parameters there is nothing to invert and the first
        // pass converges.
        if (u > 0 && !KxTransformation::InvertMatrix(u, reduced.data(), kPivotLimit)) return Result::Failed;
        Vector change{};
        for (int r = 0; r < u; ++r)
            for (int c = 0; c < u; ++c)
                change[free[r]] += reduced[r * u + c] * rhs[free[c]];
        // The datum keeps the last applied parameters here, but m_values and the sigmas are not
        // updated.
        if (updates == kMaxUpdates) return Result::Stopped;
        bool converged = true;
        for (int j : free) {
            const double limit = j < kScale ? kShiftLimit : j == kScale ? kScaleLimit : kRotationLimit;
            // Rotation changes come in 1e-6 rad and are tested in radians but added in arc
            // seconds: a change of 4.848 is 4.848e-6 rad, or about 1 second.
            const double value = j > kScale ? change[j] * 1e-6 : change[j];
            if (std::fabs(value) > limit) converged = false;
            params[j] += j > kScale ? RadToSeconds(change[j] * 1e-6) : change[j];
        }
        // The last small change is applied too, so the sigmas are computed from differences that
        // belong to the final parameters.
        ApplyParams(params);
        if (!converged) continue;
        m_valid = true;
        for (int j : free)
            m_values[j] = params[j];
        ComputeSigmas(free, reduced);
        return Result::Converged;
    }
}

void KxEllipsPosCalc::ComputeSigmas(const std::vector<int>& free, const std::vector<double>& inverse)
{
    const int u = static_cast<int>(free.size());
    double sum = 0.0;
    int pairs = 0;
    for (int pair = 0; pair < GetPairCount(); ++pair) {
        if (!TakesPart(m_weights[pair])) continue;
        Difference difference;
        if (!GetPairDifference(pair, difference)) continue;
        const auto& d = difference.delta;
        sum += m_weights[pair] * (d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
        ++pairs;
    }
    // Each pair gives three equations: 4 pairs with 7 free parameters leave 12 - 7 = 5. Pairs that
    // do not convert are not counted.
    m_redundancy = 3 * pairs - u;
    // Without redundancy no accuracy can be derived, so the unit sigma and with it every parameter
    // sigma is 0.
    m_unitSigma = m_redundancy > 0 ? std::sqrt(sum / m_redundancy) : 0.0;
    // Fixed parameters keep this 0.
    m_sigmas.fill(0.0);
    for (int r = 0; r < u; ++r) {
        const int j = free[r];
        const double sigma = std::sqrt(std::fabs(inverse[r * u + r])) * m_unitSigma;
        // Takes rotations from 1e-6 rad to arc seconds, the unit of the parameters; shifts stay in
        // metres and the scale in ppm.
        m_sigmas[j] = j > kScale ? kxellipsposcalc::RadToSeconds(sigma * 1e-6) : sigma;
    }
}
