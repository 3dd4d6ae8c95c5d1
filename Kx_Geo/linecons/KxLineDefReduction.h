#pragma once
// KxLineDefReduction: the reduction of the distances of the line and circle constructions through the project's
// reference system. A typed distance (a parallel distance, a radius) is an observed value and goes into the plane of
// the coordinates with direction 1; a distance taken from coordinates goes into the observation horizon with
// direction 0; the sign stays. The height is the mean height of the defining points that have one, else the site
// level of the reference system. The constructions call the reference system through this object only, so that a
// test can record the calls.
//
// No UI; one thread at a time (the reference system keeps a cache).

#include <optional>

class KxDatum;
class KxLineDefLine;

class KxLineDefReduction
{
public:
    /// datum: the project's reference system (not owned; null: distances stay as they are).
    explicit KxLineDefReduction(KxDatum* datum) : m_datum(datum) {}
    virtual ~KxLineDefReduction() = default;

    KxDatum* GetDatum() const { return m_datum; }
    void SetDatum(KxDatum* datum) { m_datum = datum; }

    /// The distance reduced at the point (x, y, height) along the bearing (gon): direction 1 observed -> plane of
    /// the coordinates, 0 plane -> observation horizon. The distance itself without a reference system that can
    /// reduce.
    virtual double ReduceDist(const double point[3], double distance, double bearing, int direction);
    /// The height a reduction uses: the given mean height, else the site level (0 without a reference system).
    double HeightOr(const std::optional<double>& mean) const;
    /// A distance across the line (a parallel distance) reduced at the line's first vertex, at its mean height,
    /// across its first segment's direction.
    double ReduceAcross(const KxLineDefLine& line, double distance, int direction);

private:
    KxDatum* m_datum = nullptr;
};
