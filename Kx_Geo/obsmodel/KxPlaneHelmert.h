#pragma once
// KxPlaneHelmert: the plane similarity transformation (shift, rotation clockwise as bearings, scale) fitted by least
// squares to pairs of local and project points, all of weight 1, with the elimination of control points whose
// residual exceeds a limit (the worst first, at least two kept).

#include "geometry/KxPoint.h"

#include <QList>

class KxPlaneHelmert
{
public:
    void Add(const KxPoint& local, const KxPoint& target);
    qsizetype GetCount() const { return m_pairs.size(); }
    /// Fits the active pairs; false for fewer than two or coinciding local points.
    bool Solve();
    /// Solves, then drops the pair of the largest residual while it exceeds `limit` and more than two remain.
    bool SolveChecked(double limit);
    /// The image of a local point.
    KxPoint Apply(const KxPoint& local) const;
    /// The rotation in gon, [0, 400).
    double RotationGon() const;
    double Scale() const;
    /// Whether the pair takes part in the fit (false after its elimination).
    bool IsActive(qsizetype pair) const { return m_pairs.at(pair).active; }

private:
    struct Pair
    {
        KxPoint local;
        KxPoint target;
        bool active = true;
    };
    QList<Pair> m_pairs;
    double m_tx = 0;
    double m_ty = 0;
    double m_a = 1; ///< scale times cos(rotation)
    double m_b = 0; ///< scale times sin(rotation)
};
