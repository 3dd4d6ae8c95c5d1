#pragma once
// KxDtmFacadePlan: the terrain model as plan generation and VIS-All read it - the contour levels of the view settings
// (kept until the contour settings change, with one category word per level), contour lines traced on the curved
// surface of the form parameters, the shaded sub-triangles and the gradient areas of the visible triangles one after
// the other (the plan's own triangle cursor), the contour and gradient data of VIS-All, and the triangle numbers as
// texts of a plan sheet. Heights and levels in metres.
//
// A public base of KxDtmFacade: callers reach these members on the facade. It holds the plan's cursor and the kept
// levels and the gradient of a run, and reads the facade's model and view settings.
//
// UI thread only.

#include "display/KxDtmGradient.h"
#include "display/KxDtmTriangleCursor.h"

#include <cstdint>
#include <optional>
#include <vector>

class KxDrawBase;
class KxDtmBase;
class KxDtmFacade;
class KxFeedback;
class KxRect;
struct KxDtmShadedTriangle;
struct KxDtmTracedContours;
class KxDtmViewSettings;

class KxDtmFacadePlan
{
public:
    /// The plan's view of the facade's model (the facade must outlive it).
    explicit KxDtmFacadePlan(KxDtmFacade& facade) : m_facade(facade) {}
    KxDtmFacadePlan(const KxDtmFacadePlan&) = delete;
    KxDtmFacadePlan& operator=(const KxDtmFacadePlan&) = delete;

    /// The level traced on the curved surface of the form parameters (KxDtmContourTracer): the number of lines, 0
    /// for a model that is not valid, -1 on failure or a stop.
    std::int64_t GetContourLines(const double form[8], double level, KxDtmTracedContours& lines, KxFeedback& feedback,
                                 double start, double range);

    /// The contour levels of plan generation, filled when empty: the equidistant levels of the interval and the
    /// density factor (the project's size 9) when they are switched on, else the individual levels. The
    /// categories hold one 0 per level.
    const std::vector<double>& GetContours(double density);

    /// The shaded sub-triangles of the next visible triangle with a corner in the rectangle (restart: from the first
    /// line) for plans, with the form parameters of the curved surface. The number of sub-triangles; 0 when none is
    /// left, the model is not valid or the progress was stopped.
    std::int64_t GetTriangleShading(const double form[8], const KxRect& rect, KxDtmShadedTriangle& out, int restart,
                                    KxFeedback& feedback, double start, double range);

    /// The gradient areas of the next visible triangle with a corner in the rectangle (restart: from the first line,
    /// the cursor of GetTriangleShading) for plans with the density factor (the project's size 10): the class bands
    /// of the triangle when form [7] is above -0.5, else the whole triangle; in shading mode 2 hill-shaded. The
    /// number of areas; 0 when none is left, the model is not valid or the progress was stopped. The gradient (the
    /// classes over the model's height range) is made at the first triangle after a restart and serves the run's
    /// later triangles while the density factor stays.
    std::int64_t GetColorGradientAreas(const double form[8], const KxRect& rect, double density,
                                       KxDtmGradientAreas& out, int restart, KxFeedback& feedback, double start,
                                       double range);

    /// One category word per level of GetContours, for plan generation to fill.
    std::vector<std::uint32_t>& GetCategories() { return m_categories; }

    /// For VIS-All: the equidistant levels of the interval and density factor (the project's size 9) when they are
    /// switched on, and the individual levels when they are.
    void GetContourData(double density, std::vector<double>& equidistant, std::vector<double>& individual);

    /// For VIS-All: the gradient as a stepped colour table (KxDtmGradient::GetGradientData) with the density factor
    /// (the project's size 10).
    void GetGradientData(double density, std::vector<double>& levels, std::vector<std::int64_t>& colors);

    /// Every visible triangle's number as a text of the height (plan units) centred at its centroid mapped into the
    /// plan of the sheet, with the mean height of its corners and the plan's text attribute (the text's background
    /// argument); progress from start over range (percent) by the share of lines done. 1, also for a model that
    /// is not valid (nothing written); 0 when the progress was stopped.
    int DrawTriNoInPlan(KxDrawBase& sheet, double textHeight, KxFeedback& feedback, double start, double range,
                        int attribute);

protected:
    ~KxDtmFacadePlan() = default;

    /// The levels of GetContours and their categories; the facade empties both when the contour settings change.
    std::vector<double> m_contourCache;
    std::vector<std::uint32_t> m_categories;

private:
    /// The facade's model proper (only while the facade is valid).
    KxDtmBase& Model() const;
    const KxDtmViewSettings& Settings() const;

    KxDtmFacade& m_facade;
    KxDtmTriangleCursor m_planCursor;
    /// The gradient of the run of GetColorGradientAreas and its density factor.
    std::optional<KxDtmGradient> m_planGradient;
    double m_planGradientDensity = 0.0;
};
