/*
 * Corrects a height difference for gravity in two steps: Reduce gathers position, height and
 * gravity of both ends and fills the gaps, then Terms evaluates the formulas on the completed
 * pairs. Values of 1e100 stand for unset, so the gaps must be filled before Terms is called. The
 * values used and the marks are stored in the result even when the method asks for no reduction.
 */
#include "obs/KxObsOrtho.h"

#include "api/KxDatum.h"
#include "obs/KxObsPoints.h"

#include <cmath>

namespace
{
// Lies below the 1e100 that marks unset values, so a plain less-than tells set from unset without
// comparing for equality.
constexpr double kxOrthoUnset = 1e99;
/// Normal gravity (Gal) assumed without a reference system.
constexpr double kxOrthoGravityWithoutDatum = 981;

/// The point's gravity value from its attribute; unset when the point or a numeric text is missing.
double OrthoGravity(const KxObsPoints& points, std::int64_t index, const QString& attribute)
{
    if (index < 0)
        return 1e100;
    bool ok = false;
    const double value = points.AttributeValue(index, attribute).trimmed().toDouble(&ok);
    return ok && std::isfinite(value) ? value : 1e100;
}

/// Each of the pair keeps its own value, takes its partner's when it has none; false when neither has one.
bool OrthoShare(double own[2])
{
    const bool has0 = own[0] < kxOrthoUnset;
    const bool has1 = own[1] < kxOrthoUnset;
    if (has0 != has1)
        own[has0 ? 1 : 0] = own[has0 ? 0 : 1];
    return has0 || has1;
}
} // namespace

void KxObsOrtho::Terms(int method, double dH, double dNorth, double meanHeight, const double gravity[2],
                       const double normalGravity[2], const double coeff[4], double* normalTerm, double* gravityTerm)
{
    *normalTerm = 0;
    *gravityTerm = 0;
    if (method != 0 && method != 1)
        return;
    *normalTerm = dNorth * coeff[0] * meanHeight / 1e6;
    // With gravity 981.01 and 981.03 against 981 at both ends, method 1 gives (0.01 + 0.03) * dH *
    // k2 * 0.5 = 0.02 * dH * k2.
    if (method == 0)
        *gravityTerm = (coeff[2] * meanHeight + (gravity[0] + gravity[1]) / 2 - coeff[3]) * dH * coeff[1] / 1000;
    else
        *gravityTerm = ((gravity[0] - normalGravity[0]) + (gravity[1] - normalGravity[1])) * dH * coeff[1] * 0.5;
}

KxObsOrtho::Result KxObsOrtho::Reduce(const KxObsPoints& points, std::int64_t station, std::int64_t target,
                                      double dH, const Params& params)
{
    Result r;
    const bool known[2] = {station >= 0, target >= 0};
    const KxPoint3D p[2] = {known[0] ? points.Position(station) : KxPoint3D(1e100, 1e100, 1e100),
                            known[1] ? points.Position(target) : KxPoint3D(1e100, 1e100, 1e100)};
    const auto hasPlan = [](const KxPoint3D& q) { return q.x < kxOrthoUnset && q.y < kxOrthoUnset; };
    const bool plan = hasPlan(p[0]) && hasPlan(p[1]);
    r.northMark = plan ? QString() : QStringLiteral("?");
    r.dNorth = plan ? p[1].y - p[0].y : 0;

    double heights[2] = {p[0].z, p[1].z};
    // Heights are settled before normal gravity, which is computed at the height used: with 120 m
    // at the station and none at the target both get 120, and no mark is set.
    if (!OrthoShare(heights)) {
        heights[0] = heights[1] = params.meanHeight;
        r.heightMark = QStringLiteral("?");
    }
    double gravity[2] = {OrthoGravity(points, station, params.attributeName),
                         OrthoGravity(points, target, params.attributeName)};
    if (!OrthoShare(gravity)) {
        gravity[0] = gravity[1] = params.meanGravity;
        r.gravityMark = QStringLiteral("?");
    }
    for (int i = 0; i < 2; ++i) {
        r.height[i] = heights[i];
        r.gravity[i] = gravity[i];
    }
    r.value = dH;
    if (params.method != 0 && params.method != 1)
        return r;
    // The normal gravity at each end with a position, at the height used.
    double gamma[2] = {kxOrthoGravityWithoutDatum, kxOrthoGravityWithoutDatum};
    const KxDatum* datum = params.method == 1 ? points.Datum() : nullptr;
    for (int i = 0; datum && i < 2; ++i) {
        const double point[3] = {p[i].x, p[i].y, heights[i]};
        // An end without plan position keeps 981, even when the other end gets its value from the
        // datum.
        if (hasPlan(p[i]))
            gamma[i] = datum->CalcNormalGravity(point);
    }
    Terms(params.method, dH, r.dNorth, (heights[0] + heights[1]) / 2, gravity, gamma, params.coeff, &r.normalTerm,
          &r.gravityTerm);
    r.value = dH + r.normalTerm + r.gravityTerm;
    return r;
}
