#pragma once
// KxNivEvaluateTolerance: the allowed misclosure of a levelling line, TOL1 + TOL2 · √(L / 1000) (L the levelled
// length in metres), with the levelling coefficients of the height-traverse tolerance in the section
// "TolTravHeightDialog" of the project's settings chain (scope 2; defaults 0.006 and 0.0002 m) - the rule the
// tolerance dialog of the point computations edits. Read anew for every object.

class KxPersistence;

class KxNivEvaluateTolerance
{
public:
    /// Reads the coefficients from `settings` (null: the defaults hold).
    explicit KxNivEvaluateTolerance(KxPersistence* settings);
    /// The allowed misclosure (m) of a line of that length (m).
    double Get(double length) const;

private:
    double m_constant = 0.006;
    double m_perRootKm = 0.0002;
};
