#pragma once
// KxPlanCotesBuilder: the spot-heights kind of a site plan. It writes the height (or, as depth, its magnitude with a
// "+" above zero) of every project point with a height inside the plan rectangle as a text at the point. Texts go
// to one layer per height class ("H_%03d_%d_%d": the class number counted from the lowest height, the class limits
// in mm) or to a layer independent of the height (the object type's, the one layer, or through the mask). Classes
// are STEP metres wide, or the ranges between neighbouring limits of a "/"-separated STEP; a height in no class gets
// no text. Under overwrite protection with PRIOR the points are taken by height (highest first, or lowest first
// with BOTTOM), so that they win contested places; a refused text goes to the hidden layer "UNSICHTBAR".

#include "plangen/KxPlanCotesParams.h"

#include <QString>
#include <cstdint>
#include <vector>

class KxDensityMap;
struct KxPlanBuild;

class KxPlanCotesBuilder
{
public:
    KxPlanCotesBuilder(KxPlanBuild& build, const KxPlanCotesParams& params);

    /// Draws the spot heights; progress from start to start + share percent. 1 to go on, 0 when the user stopped
    /// or the sheet refused an element.
    int Draw(double start, double share, KxDensityMap* density);

    /// The classes of STEP: the class height (1 for a list of limits), the limits of a list (at most 100, read up to
    /// the first empty part); a height of 0 with STEPS 1.
    struct Classes
    {
        double height = 0.0;
        std::vector<double> limits;
    };
    static Classes ReadClasses(int steps, const QString& step);
    /// The class layer of the height ("H_002_12000_13000"), empty when the height lies in no class; without classes
    /// (height 0) empty too.
    static QString ClassLayer(const Classes& classes, double height, double lowest);
    /// The text of the height with the decimals (as depth: the magnitude, "+" above 1e-5).
    static QString HeightText(double height, int decimals, int depth);

private:
    /// The point taken at step k of n.
    std::int64_t PointAt(std::int64_t k, std::int64_t n) const;
    int DrawCote(std::int64_t point, double lowest, KxDensityMap* density);

    KxPlanBuild& m_build;
    KxPlanCotesParams m_params;
    Classes m_classes;
    double m_size = 0.0;  ///< cm
    double m_angle = 0.0; ///< degrees
    int m_prior = 0;
};
