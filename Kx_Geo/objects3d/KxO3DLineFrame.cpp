// KxO3DLineFrame: the frame of detail points along a spatial line.

#include "objects3d/KxO3DLineFrame.h"

#include <cmath>

// Builds perpendicular unit vectors from bearing t and zenith z. A level line due north gives l =
// (0, 1, 0), m = (1, 0, 0), n = (0, 0, 1). Coincident points act as a line straight up, because
// atan2(0, 0) is 0.
KxO3DLineFrame::KxO3DLineFrame(const double from[3], const double to[3])
{
    const double de = to[0] - from[0], dn = to[1] - from[1], dh = to[2] - from[2];
    const double t = std::atan2(de, dn), z = std::atan2(std::hypot(de, dn), dh);
    const double st = std::sin(t), ct = std::cos(t), sz = std::sin(z), cz = std::cos(z);
    for (int c = 0; c < 3; ++c) start[c] = from[c];
    l[0] = st * sz;
    l[1] = ct * sz;
    l[2] = cz;
    m[0] = ct;
    m[1] = -st;
    m[2] = 0.0;
    n[0] = -st * cz;
    n[1] = -ct * cz;
    n[2] = sz;
    sinZenith = sz;
}

void KxO3DLineFrame::Point(double lambda, double mu, double nu, bool vertical, double point[3]) const
{
    for (int c = 0; c < 3; ++c) point[c] = start[c] + lambda * l[c] + mu * m[c] + (vertical ? 0.0 : nu * n[c]);
    if (vertical) point[2] += nu;
}

void KxO3DLineFrame::Foot(const double point[3], double foot[3]) const
{
    double along = 0.0;
    // l has length 1, so the dot product is already metres from the start, negative before it.
    for (int c = 0; c < 3; ++c) along += (point[c] - start[c]) * l[c];
    for (int c = 0; c < 3; ++c) foot[c] = start[c] + along * l[c];
}

bool KxO3DLineFrame::Distance(double horizontal, double tolerance, double* distance) const
{
    // Guards the division, so the tolerance must be above 0. With sinZenith 0.6, 3 m horizontal
    // become 5 m.
    if (std::fabs(sinZenith) < tolerance) return false;
    *distance = horizontal / sinZenith;
    return true;
}
