#pragma once
// KxNetNonObserved: the non-observed distances of a solved adjustment - for point pairs that the user marked, the
// adjusted distance (vertical, horizontal, spatial, east or north difference), its standard error by error
// propagation s * sqrt(g' Qxx g) with the row g of the kind's observation between the points, for horizontal pairs
// the relative confidence ellipse of the coordinate difference, and the cofactor blocks of both points - and their
// list "Network.ListNonObsDistances". The row is built with group 0, so the distance constant and scale of group 0
// (or the slope-distance scale) take part where the network has them. Coordinates are the adjusted ones; cofactors
// those of the last solution, one column of the kept factor per unknown involved.

#include "adjust/KxNetReliability.h"

#include <array>
#include <cstdint>
#include <functional>
#include <span>

class KxFeedback;
class KxNetAdjustment;
class KxReports;

/// A marked point pair (network index + 1) and its kind 1 vertical, 2 horizontal, 3 spatial, 4 east, 5 north.
struct KxNetDistancePair
{
    std::int64_t first = 0;
    std::int64_t second = 0;
    unsigned kind = 0;
};

/// The figures of one pair.
struct KxNetNonObservedDistance
{
    double distance = 0; ///< m, never negative
    double sigma = 0;    ///< m; 0 when a cofactor column could not be computed
    double qff = 0;      ///< cofactor of the distance
    bool hasEllipse = false;
    KxNetPointEllipse ellipse; ///< the relative ellipse (horizontal pairs): point P, bearing 0 to 200 gon, flags 3
    /// Q(a, b) of the components X1 Y1 Z1 X2 Y2 Z2 (easting, northing, height of both points); 0 for components the
    /// network has not and fixed ones.
    std::array<std::array<double, 6>, 6> cofactors{};
};

class KxNetNonObserved
{
public:
    /// Row codes of the pair kinds 1 to 5.
    static int RowCode(unsigned kind);
    /// "Vertical", "Horizontal", "Spatial", "D-East", "D-North" (empty for other kinds).
    static QString KindText(unsigned kind);

    explicit KxNetNonObserved(const KxNetAdjustment& adjustment);

    /// The confidence level of the relative ellipses (fraction; 0.1 or less: standard ellipses, factor 1) and
    /// whether the a-posteriori standard error of unit weight is used for the factor.
    void SetConfidence(double level, bool posterior);

    /// The cofactor Qff of the derived distance between P and Q (network index + 1) with the distance and its
    /// standard error; 0 (and sigma 0) when a cofactor column cannot be computed.
    double CalcNonObsDistance(std::int64_t first, std::int64_t second, unsigned kind, double& distance, double& sigma,
                              KxFeedback& feedback) const;
    /// Everything the list shows of one pair.
    KxNetNonObservedDistance Calc(const KxNetDistancePair& pair, KxFeedback& feedback) const;

    /// Receives each relative ellipse; false ends the list there.
    using EllipseSink = std::function<bool(const KxNetPointEllipse&)>;
    /// "Network.ListNonObsDistances": one row per pair in order. Nothing without pairs or template (0), else 1.
    int ListNonObsDistances(std::span<const KxNetDistancePair> pairs, KxReports& reports, const EllipseSink& addEllipse,
                            KxFeedback& feedback) const;

private:
    /// The unknown numbers of X1 Y1 Z1 X2 Y2 Z2 (0 where none).
    std::array<std::int64_t, 6> ComponentUnknowns(std::int64_t first, std::int64_t second) const;

    const KxNetAdjustment& m_adjustment;
    KxNetReliability m_reliability;
    double m_confidence = 0;
    bool m_posterior = true;
};
