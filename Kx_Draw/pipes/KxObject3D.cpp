/*
 * Maps local offsets to world coordinates by adding the scaled axes to the origin. SetFrame stores
 * the axes as given, so derived classes must pass orthonormal ones.
 */
#include "pipes/KxObject3D.h"

void KxObject3D::GetUVector(double* x, double* y, double* z) const
{
    *x = m_u[0];
    *y = m_u[1];
    *z = m_u[2];
}

void KxObject3D::LocalToGlobal(double u, double v, double w, double* x, double* y, double* z) const
{
    *x = m_origin[0] + u * m_u[0] + v * m_v[0] + w * m_w[0];
    *y = m_origin[1] + u * m_u[1] + v * m_v[1] + w * m_w[1];
    *z = m_origin[2] + u * m_u[2] + v * m_v[2] + w * m_w[2];
}

void KxObject3D::SetFrame(const Vector& origin, const Vector& u, const Vector& v, const Vector& w)
{
    m_origin = origin;
    m_u = u;
    m_v = v;
    m_w = w;
}
