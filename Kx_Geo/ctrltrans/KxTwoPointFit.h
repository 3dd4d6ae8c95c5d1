#pragma once
// KxTwoPointFit: the plane similarity (shift, rotation, scale) through two points of a project whose new
// coordinates the user types in, as the two-point task computes it. Heights are not changed. The questions
// (a scale far from 1, points covering a small part of the project) go through the feedback.

#include "ctrltrans/KxCtrlPairs.h"

#include <QString>

class KxFeedback;
class KxPointArray;
class KxTransformation;

struct KxTwoPointInput
{
    QString name1, name2;                 ///< the two points of the project
    double east1 = 0, north1 = 0;         ///< their new coordinates (m)
    double east2 = 0, north2 = 0;
};

class KxTwoPointFit
{
public:
    /// Fits the plane part of `transformation` (the height part stays). False when a name is not found, the
    /// fit fails (both points at one position), or the user declines a question: the scale outside 1 ± 1e-4
    /// (asked on every call) and, with `checkExtent`, the project's extent diagonal above three times the
    /// distance of the new coordinates. `record` receives the fit's centroids and precision.
    static bool Compute(KxPointArray& points, const KxTwoPointInput& input, bool checkExtent,
                        KxTransformation& transformation, KxCtrlFitRecord& record, KxFeedback& feedback);
    /// The distance of the two points (m) with the distance decimals of the precision level, proposed as the
    /// second point's east in a local system (the first at the origin, the second on the east axis); empty when a
    /// name is missing.
    static QString ProposedDistance(KxPointArray& points, const QString& name1, const QString& name2,
                                    int distanceDecimals);
};
