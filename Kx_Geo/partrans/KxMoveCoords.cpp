// KxMoveCoords: parameters, solved constants, marks and arrow head of the shift-and-scale task.

#include "partrans/KxMoveCoords.h"

#include "transform/KxTransformation.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace kxmovecoords
{
/// a·b/c with a 64-bit product, rounded half away from zero (the integer arithmetic of the drawing).
int MulDiv(int a, int b, int c)
{
    // Widening one factor first makes the whole multiplication 64-bit, so large pixel products do
    // not overflow. c must not be zero.
    const std::int64_t product = std::int64_t(a) * b;
    const std::int64_t half = (c < 0 ? -c : c) / 2;
    // Division truncates toward zero, so half the divisor is first added away from zero: 7·3/2
    // gives (21 + 1) / 2 = 11, and -7·3/2 gives (-21 - 1) / 2 = -11.
    const std::int64_t rounded =
        (product < 0) == (c < 0) ? product + (c < 0 ? -half : half) : product - (c < 0 ? -half : half);
    return static_cast<int>(rounded / c);
}
} // namespace kxmovecoords

bool KxMoveCoords::Params(const double factors[3], const double constants[3], double params[8])
{
    // The negated comparison also refuses a NaN factor, and testing all three before the first
    // write leaves params untouched on failure.
    for (int k = 0; k < 3; ++k)
        if (!(std::fabs(factors[k]) >= kMinimumFactor)) return false;
    using T = KxTransformation;
    params[T::kTx] = constants[0];
    params[T::kTy] = constants[1];
    params[T::kTz] = constants[2];
    params[T::kA11] = factors[0];
    params[T::kA12] = 0.0;
    params[T::kA21] = 0.0;
    params[T::kA22] = factors[1];
    params[T::kA33] = factors[2];
    return true;
}

bool KxMoveCoords::SetTransformation(const double factors[3], const double constants[3], KxTransformation& trans)
{
    double params[8];
    if (!Params(factors, constants, params)) return false;
    trans.SetParams(params, 8);
    trans.SetType(9);
    return true;
}

bool KxMoveCoords::IsMarkedFactor(double value, double tolerance)
{
    // Strictly greater: a deviation equal to the tolerance is not marked, nor is a NaN.
    return std::fabs(value - 1.0) > tolerance;
}

bool KxMoveCoords::IsMarkedConstant(double value, double tolerance)
{
    return std::fabs(value) > tolerance;
}

int KxMoveCoords::HeadSize(int length)
{
    // Integer division: 79 pixels give 3, while 16 pixels give 0, raised to 2.
    return std::clamp(length / 20, 2, 6);
}

QPolygon KxMoveCoords::ArrowHead(const QPoint& from, const QPoint& to)
{
    const int dx = to.x() - from.x(), dy = to.y() - from.y();
    const int length = static_cast<int>(std::lround(std::hypot(double(dx), double(dy))));
    // This also keeps a zero length from reaching the divisions below.
    if (length < kMinimumHeadLength) return {};
    const int n = HeadSize(length);
    // From (0,0) to (100,0): n = 5, back = (25,0), across = (0,5), corners (75,5) and (75,-5).
    const QPoint back(kxmovecoords::MulDiv(dx, 5 * n, length), kxmovecoords::MulDiv(dy, 5 * n, length));
    const QPoint across(kxmovecoords::MulDiv(-dy, n, length), kxmovecoords::MulDiv(dx, n, length));
    const QPoint base = to - back;
    return QPolygon({to, base + across, base - across});
}
