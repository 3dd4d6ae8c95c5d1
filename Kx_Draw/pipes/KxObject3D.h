#pragma once
// KxObject3D: a 3D object with a local frame: an origin and three orthonormal axes U, V, W in world
// coordinates (x east, y north, z height, metres). The pipes need no more of the 3D objects than the
// frame: where a point given in the object's own axes lies in the world.

#include <array>

class KxObject3D
{
public:
    using Vector = std::array<double, 3>;

    virtual ~KxObject3D() = default;

    /// The first cross axis U (unit vector, world axes).
    void GetUVector(double* x, double* y, double* z) const;
    /// origin + u·U + v·V + w·W (local offsets in metres) into the world coordinates (x, y, z).
    void LocalToGlobal(double u, double v, double w, double* x, double* y, double* z) const;

protected:
    KxObject3D() = default;
    void SetFrame(const Vector& origin, const Vector& u, const Vector& v, const Vector& w);

private:
    Vector m_origin{0.0, 0.0, 0.0};
    Vector m_u{1.0, 0.0, 0.0};
    Vector m_v{0.0, 1.0, 0.0};
    Vector m_w{0.0, 0.0, 1.0};
};
