#pragma once
// KxTargetRefinement: the weighted least-squares refinement of one target's horizontal distance E and height
// difference dH (m) from the first solution of KxTargetEstimation - the current values, the normal equations of
// a pass, the weighted sums of the distance residuals and the warnings written so far - with its steps. The
// final pass writes the warnings and leaves in the k slot of each slope distance its reduction to the horizontal
// (mm); the sigmas of the result are in mm.

#include "tachy/KxTargetEstimation.h"

#include <QString>

class KxTargetRefinement
{
public:
    /// The refinement of the first solution in `result` (code 1, 4 or 5) over the readings r.
    KxTargetRefinement(const KxTargetEstimation& estimation, const QString& target, KxTargetReadings& r,
                       KxTargetResult& result);

    /// Passes until E and dH change by less than 0.3 times the distance tolerance, then the final pass; after
    /// 31 passes the first solution comes back with result 0.
    void Iterate();
    /// The weighted root mean square of the distance residuals as the sigma of E (not for result 4).
    void SetDistanceSigma();
    /// After a warning about a zenith angle or a height difference, E from the target's horizontal distances
    /// (result 1); false when it has none.
    bool FallBackToHorizontal();
    /// The sigma of dH: 10 mm for result 4, from the instrument's sigmas for result 5.
    void SetHeightSigma();

private:
    /// Normal equations of E and dH, packed (nEE, nEH, nHH) with the right-hand side.
    struct Normals
    {
        double n[6] = {};
        double rE = 0;
        double rH = 0;

        void Add(const KxObservationRow& row);
    };

    void AddReadings(Normals& normals);
    void AddDistance(Normals& normals, const KxObservationRow& row);
    void AddZenith(Normals& normals, size_t i, const KxReadingTerms& t, int type);
    void AddHeight(Normals& normals, size_t i, const KxReadingTerms& t);
    void Solve(Normals& normals, int pass);
    void Warn(unsigned id) const;
    template <class A>
    void Warn(unsigned id, const A& value) const;

    const KxTargetEstimation& m_estimation;
    const QString& m_target;
    KxTargetReadings& m_r;
    KxTargetResult& m_result;
    double m_e;
    double m_dh;
    const double m_firstE;
    const double m_firstDH;
    bool m_final = false;
    bool m_distanceWarned = false;
    bool m_heightWarned = false;
    double m_sumV = 0;
    double m_sumP = 0;
    KxReadingTerms m_last;
};
