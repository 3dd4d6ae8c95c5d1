#pragma once
// KxPlanContoursBuilder: the contours kind of a site plan. The model's contour heights are drawn category by
// category, each on its layer in the layer's pen and style, as the polylines the model traces at the height (those
// shorter than the shortest drawn left out), labelled with the height either once at the line's straightest
// stretch or repeatedly at a spacing along it.

#include "plangen/KxPlanTerrainParams.h"

#include <QString>
#include <cstdint>
#include <vector>

class KxDtm;
struct KxPlanBuild;

class KxPlanContoursBuilder
{
public:
    KxPlanContoursBuilder(KxPlanBuild& build, KxDtm& dtm, const KxPlanContourParams& params);

    /// Draws the heights (with one category each) from progress start over share; 1 to go on, 0 when the user
    /// stopped, the model failed or the sheet refused a line.
    int Draw(const std::vector<double>& heights, const std::vector<std::uint32_t>& categories, double start,
             double share);
    /// One height with the label height (cm) and spacing (cm) of its category.
    int DrawLevel(double height, double size, double spacing, double start, double share);

    /// The label of a height: up to three decimals, trailing zeros and point dropped (125.5, 125, 125.125).
    static QString Label(double height);
    /// The window of a single label on the points first..end-1 (world): its first point m and the point far
    /// whose chord from m is at least length long, the window deviating least from its chord; false when none.
    static bool StraightestWindow(const std::vector<double>& x, const std::vector<double>& y, std::size_t first,
                                  std::size_t end, double length, std::size_t* m, std::size_t* far);
    /// The arc lengths of spaced labels along a line of the length (world) at the spacing (world).
    static std::vector<double> SpacedStations(double length, double spacing);

private:
    int DrawLine(const std::vector<double>& x, const std::vector<double>& y, std::size_t first, std::size_t end,
                 double height, double size, double spacing);

    KxPlanBuild& m_build;
    KxDtm& m_dtm;
    KxPlanContourParams m_params;
};
