#pragma once
// KxDtm: the terrain model of a project - the least face the project database needs of it. The library that builds
// the part derives its facade from this class and installs its maker (KxProject::SetFacadeMaker).

#include "api/KxCoorFacade.h"

#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class KxDoubleArray;
class KxDrawBase;
class KxFeedback;
class KxIntArray;
class KxPointArray;
class KxRect;
namespace kxw
{
class DC;
}

class KxDtm : public KxCoorFacade
{
public:
    /// The drawing of the model into a view: the device context, the mapping x scale, x origin, y scale, y origin
    /// (X = truncate((x - x origin) x scale + 0.5), Y = truncate((y origin - y) y scale + 0.5)), the update
    /// rectangle and an optional second one (model coordinates), and the feedback asked after each drawn item.
    struct View
    {
        kxw::DC& dc;
        double xScale;
        double xOrigin;
        double yScale;
        double yOrigin;
        const KxRect& update;
        const KxRect* second;
        KxFeedback& feedback;
    };

    /// 1 when the model holds a valid triangulation.
    virtual int IsValid() const { return 0; }
    /// 1 when the model has an outer border, holes, breaklines.
    virtual int HasBorder() const { return 0; }
    virtual int HasHoles() const { return 0; }
    virtual int HasRidges() const { return 0; }
    /// 1 when the terrain-model line of the index is a border, a hole, a breakline.
    virtual int IsBorderLine(std::int64_t /*line*/) const { return 0; }
    virtual int IsHoleLine(std::int64_t /*line*/) const { return 0; }
    virtual int IsRidgeLine(std::int64_t /*line*/) const { return 0; }
    /// 1 for a model line (0-based row) hidden outside the outer border, 2 for one inside a hole, else 0.
    virtual int IsInvisibleLine(std::int64_t /*row*/) const { return 0; }
    /// The 0-based row of the nearest model line whose foot from (x, y) falls inside it within the tolerance (m):
    /// type 2 among all kinds, any other among the kinds the view shows; with start >= 0 the first found from that
    /// row on. -1 when none is found or the model is not valid.
    virtual std::int64_t GetNearestLine(double /*x*/, double /*y*/, double /*tolerance*/, int /*type*/,
                                        std::int64_t /*start*/) const
    {
        return -1;
    }
    /// The number of project points the model is built of.
    virtual std::int64_t GetPointCount() const { return 0; }
    /// Loads the model from the file in the format of the code (the project's data file: 1000, the native
    /// file); the model is then changed. 1 on success; 0 when it failed (the model stays as it was).
    virtual int LoadFile(const QString& /*path*/, int /*format*/, KxFeedback& /*feedback*/) { return 0; }
    /// Joins the project point to the model, takes the model point out (both in one undo group when undo is
    /// set), or takes many project points out at once without undo after the user confirmed it; the project's
    /// edits of points call them. 1 when the model changed.
    virtual int ConnectPoint(std::int64_t /*index*/, int /*undo*/, bool /*report*/, KxFeedback& /*feedback*/)
    {
        return 0;
    }
    virtual int RemovePoint(std::int64_t /*index*/, int /*undo*/, KxFeedback& /*feedback*/) { return 0; }
    virtual int RemoveSelPoints(const std::int64_t* /*indices*/, std::int64_t /*count*/, KxFeedback& /*feedback*/)
    {
        return 0;
    }
    /// Saves the model in the native file (the project's data file); the model is then saved. 1 on success.
    virtual int SaveFile(const QString& /*path*/, KxFeedback& /*feedback*/) { return 0; }
    /// Marks the model changed (1) or as it is in its file (0).
    virtual void SetModified(int /*modified*/) {}
    /// The file the model's own save writes to (the project names its data file after a save).
    virtual void SetFileName(const QString& /*path*/) {}
    /// Takes the new order of the model's points after their coordinates changed: map[old model index] is the
    /// new model index (null: nothing moved, only what depends on positions is dropped).
    virtual void UpdateIndices(const std::int64_t* /*map*/) {}

    // The layers of the model in the project view; each answers 1 when drawn (also when there is nothing to
    // draw) and 0 when the feedback stopped it.
    /// The model lines of the view settings; `active` the 0-based row drawn highlighted (-1 none), `numberSize` the
    /// size factor of the triangle numbers.
    virtual int DrawLines(const View& /*view*/, std::int64_t /*active*/, double /*numberSize*/) { return 1; }
    /// The contour lines with the density factor (the size of the view item).
    virtual int DrawContourLines(const View& /*view*/, double /*density*/) { return 1; }
    /// The colour gradient with the density factor.
    virtual int DrawColorGradient(const View& /*view*/, double /*density*/) { return 1; }
    /// The slope shading with the vertical exaggeration.
    virtual int DrawSlopeShading(const View& /*view*/, double /*exaggeration*/) { return 1; }
    /// Takes one of the view settings as the project file keeps them: the key "DTMLINEVIEW", "DTMCONTOURVIEW",
    /// "DTMGRADIENTVIEW" or "DTMSLOPEVIEW" and its text; other keys are ignored.
    virtual void SetViewParams(const QString& /*key*/, const QString& /*text*/) {}
    /// The view dialogs of the model's layers: lines (8), contours (9) and colour gradient (10) - both with the
    /// layer's density, which takes the dialog's on OK - and slope shading (11). 1 when confirmed.
    virtual int AskViewColors(KxFeedback& /*feedback*/) { return 0; }
    virtual int AskContourColors(double& /*density*/, KxFeedback& /*feedback*/) { return 0; }
    virtual int AskGradientColors(double& /*density*/, KxFeedback& /*feedback*/) { return 0; }
    virtual int AskSlopeColors(KxFeedback& /*feedback*/) { return 0; }
    /// The slope list of a valid model (the classes asked first) into the program's list file, which then shows;
    /// 1 when listed, 0 when the model is not valid or the user cancelled.
    virtual int ListSlopes(KxFeedback& /*feedback*/) { return 0; }

    /// The area list of a valid model (every triangle, the totals, the border ring) into the program's list file,
    /// which then shows; nothing for a model that is not valid.
    virtual void ListArea() {}

    /// The list of a valid model - its points, lines and triangles as the user chooses them - into the program's
    /// list file, which then shows; 1 when listed, 0 when the model is not valid, the user cancelled or stopped.
    virtual int List(KxFeedback& /*feedback*/) { return 0; }
    /// The legends of the colour gradient (classes per row, decimals) and of the slope shading (angle step in gon,
    /// decimals) of a valid model on page sheets of the program (KxPlanPages), under the title with its head on the
    /// layer, texts and rows of the heights (sheet units). The number of pages; 0 for a model that is not valid or
    /// when no page can be started.
    virtual int DrawColorGradientLegend(const QString& /*title*/, const QString& /*layer*/, double /*textHeight*/,
                                        double /*rowHeight*/, int /*classesPerRow*/, int /*decimals*/)
    {
        return 0;
    }
    virtual int DrawSlopeShadingLegend(const QString& /*title*/, const QString& /*layer*/, double /*textHeight*/,
                                       double /*rowHeight*/, double /*angleStep*/, int /*decimals*/)
    {
        return 0;
    }

    // ---- Cuts with 3D objects -------------------------------------------------------------------------------
    /// The piercing points of the spatial line from (x, y, z) with the bearing and zenith angle (gon): distances
    /// along the line (m) in ascending order and their hit kinds (10 visible, 11 hidden outside, 12 in a hole;
    /// hidden ones only with includeHidden), against the terrain raised by the shift (m); appended to the arrays.
    /// The number of distances; 0 without a valid model.
    virtual std::int64_t IntersectLine(double /*x*/, double /*y*/, double /*z*/, double /*bearing*/,
                                       double /*zenith*/, KxDoubleArray& /*distances*/, KxIntArray& /*kinds*/,
                                       double /*shift*/, int /*includeHidden*/)
    {
        return 0;
    }
    /// The polylines along which the spatial plane (20 values: base point, U, V and main vectors, four boundary
    /// corners (u, v)) cuts the terrain raised by the shift: vertices to x, y, z, after each polyline the vertex
    /// total to ends and a 1 to kinds; with bounded only cuts reaching inside the boundary. The number of polylines;
    /// 0 without a valid model.
    virtual std::int64_t IntersectPlane(const double /*plane*/[20], KxDoubleArray& /*x*/, KxDoubleArray& /*y*/,
                                        KxDoubleArray& /*z*/, KxIntArray& /*ends*/, KxIntArray& /*kinds*/,
                                        double /*shift*/, int /*includeHidden*/, int /*bounded*/)
    {
        return 0;
    }

    // ---- Loading and saving through the part's own dialogs --------------------------------------------------
    /// Loads the terrain model interactively (the part asks for its file); 1 when loaded.
    virtual int Load(KxFeedback& /*feedback*/) { return 0; }
    /// Saves the terrain model interactively; 1 when written.
    virtual int Save(KxFeedback& /*feedback*/) { return 0; }
    // ---- A model of its own points and its contours on the curved surface (the contour sheet's preview) ------

    /// Marks the project points with position and height (with selectedOnly only the selected ones) as the
    /// model's points and says how many were left out; the number marked, 0 without points.
    virtual std::int64_t SelectDtmPoints(int /*selectedOnly*/, KxFeedback& /*feedback*/) { return 0; }
    /// Triangulates the project points of the indices (into the store) with the core's method; they alone are the
    /// model's points afterwards. 1 on success.
    virtual int Triangulate(const std::int64_t* /*indices*/, std::int64_t /*count*/, int /*method*/,
                            KxFeedback& /*feedback*/)
    {
        return 0;
    }
    /// Stores the info word of the model line of the 0-based row (2 breakline), with undo; 1 when stored.
    virtual int SetLineInfo(std::int64_t /*row*/, std::int64_t /*info*/, int /*undo*/) { return 0; }
    /// The contour lines of the level (m) traced on the surface the eight form parameters shape: each line its
    /// points (x east, y north, m) in order; empty without a model or when the tracing fails.
    virtual std::vector<std::vector<std::array<double, 2>>> TraceContours(const double /*form*/[8], double /*level*/,
                                                                          KxFeedback& /*feedback*/)
    {
        return {};
    }

    // ---- Plan generation: the model's lines and triangle numbers drawn into a plan sheet -------------------------

    /// The lines that are not hidden under the switched-on kinds (border, holes, breaklines, other lines: a line
    /// counts under the first of the first three it is and whose switch is on, else under other lines).
    virtual std::int64_t CountLines(const int /*enable*/[4]) { return 0; }
    /// Clears the marks GetDtmLines leaves on the lines it handed out.
    virtual void ClearLineMarks() {}
    /// The next chain of lines of the kind (1 border, 2 holes, 3 breaklines, 4 any line) not handed out before, as
    /// 0-based model point numbers (a ring repeats its first point); 1, also for an empty chain; 0 on failure.
    virtual int GetDtmLines(int /*kind*/, std::vector<std::int64_t>& /*points*/) { return 0; }
    /// The position and height (m) of the model point; 0 outside the model.
    virtual int GetModelPoint(std::int64_t /*index*/, double* /*x*/, double* /*y*/, double* /*z*/) const { return 0; }
    /// Contour lines of one level for plans: the points of line k (x east, y north, m) up to its end index.
    struct PlanContours
    {
        std::vector<double> x;
        std::vector<double> y;
        std::vector<std::uint32_t> ends;
    };
    /// Filled areas handed out for plans in batches: the corners of area k (m) up to its end index, its colour (-1
    /// none) and class; for shading also the batch's triangle: the x and y of its corners, the horizontal slope
    /// direction (v, w; its length the sine of the slope) and the reference value.
    struct PlanAreas
    {
        std::vector<double> x;
        std::vector<double> y;
        std::vector<double> z;
        std::vector<std::uint32_t> ends;
        std::vector<std::int64_t> colors;
        std::vector<int> classes;
        double triangle[9] = {0, 0, 0, 0, 0, 0, 0, 0, 1};
    };
    /// The level traced on the surface of the form parameters: the number of lines, -1 on failure or a stop.
    virtual std::int64_t GetContourLines(const double /*form*/[8], double /*level*/, PlanContours& /*lines*/,
                                         KxFeedback& /*feedback*/, double /*start*/, double /*range*/)
    {
        return 0;
    }
    /// The contour heights of plan generation (the view's levels with the density factor) and one category (0, 1
    /// or 2) per height, in the same order.
    virtual std::vector<double> GetContourHeights(double /*density*/) { return {}; }
    virtual std::vector<std::uint32_t> GetContourCategories() { return {}; }
    /// Replaces the contour heights of plan generation and their categories (one per height).
    virtual void SetContourHeights(const std::vector<double>& /*heights*/,
                                   const std::vector<std::uint32_t>& /*categories*/)
    {}
    /// The height steps of the view: the number of individual steps, negative for automatic steps, 0 when nothing
    /// is coloured.
    virtual std::int64_t GetGradientStepCount() const { return 0; }
    /// The shading mode of the view (2 and more: hill shading).
    virtual int GetViewShadingMode() const { return 0; }
    /// The next batch of height-step areas of a visible triangle with a corner in the rectangle (world, m;
    /// restart: from the first); the number of areas, 0 when none is left or the progress was stopped.
    virtual std::int64_t GetColorGradientAreas(const double /*form*/[8], const KxRect& /*rect*/, double /*density*/,
                                               PlanAreas& /*out*/, int /*restart*/, KxFeedback& /*feedback*/,
                                               double /*start*/, double /*range*/)
    {
        return 0;
    }
    /// The next batch of shaded sub-triangles, as GetColorGradientAreas.
    virtual std::int64_t GetTriangleShading(const double /*form*/[8], const KxRect& /*rect*/, PlanAreas& /*out*/,
                                            int /*restart*/, KxFeedback& /*feedback*/, double /*start*/,
                                            double /*range*/)
    {
        return 0;
    }
    /// The colour of the view's slope shading (red in the low byte).
    virtual std::uint32_t GetViewSlopeColor() const { return 0; }
    /// The height step of the view's automatic height steps (m).
    virtual double GetGradientStep() const { return 0.0; }
    /// The number of slope classes of the view's shading by classes (mode 1), else 0.
    virtual int GetViewShadingClasses() const { return 0; }
    /// The height range (m) of the visible model points; 0 for a model that is not valid.
    virtual int GetMinMaxHeight(double* /*minimum*/, double* /*maximum*/) const { return 0; }
    /// Gives the breakline bit to every line that meets an end point of a breakline and lacks it (the surface of
    /// contours, height steps and shading then respects the breaklines); the number of lines changed.
    virtual std::int64_t ExtendRidgeLines() { return 0; }
    /// Takes the bit the last ExtendRidgeLines gave away again.
    virtual void ResetRidgeLines() {}
    /// Every visible triangle's number as a text of the height (plan units) into the sheet, progress from start
    /// over range (percent); attribute is the texts' background argument. 1, 0 when the progress was stopped.
    virtual int DrawTriNoInPlan(KxDrawBase& /*sheet*/, double /*textHeight*/, KxFeedback& /*feedback*/,
                                double /*start*/, double /*range*/, int /*attribute*/)
    {
        return 1;
    }

    // ---- A geoid model: a model of its own over a point array of undulations (x, y and the undulation as z) -------

    /// A model over the point array (not owned, it must outlive the model), made by the library that builds the
    /// part (SetGeoidMaker at its registration); null without one.
    static std::unique_ptr<KxDtm> MakeGeoid(KxPointArray& points)
    {
        return s_geoidMaker ? s_geoidMaker(points) : nullptr;
    }
    using GeoidMaker = std::unique_ptr<KxDtm> (*)(KxPointArray& points);
    static void SetGeoidMaker(GeoidMaker maker) { s_geoidMaker = maker; }
    /// Triangulates the array once, from scratch (of points closer than 0.1 m the first in array order); 1 when the
    /// triangulation succeeded, 0 with 2 points or fewer or when it failed.
    virtual int TriangulateGeoid(KxFeedback& /*feedback*/) { return 0; }
    /// The undulation (m) at (x, y): the plane height inside the triangulation, that of the nearest hull side
    /// outside it. 1 when a value was found; 0 for a model that is not valid or a degenerate triangle.
    virtual int GetUndulation(double /*x*/, double /*y*/, double* /*undulation*/) const { return 0; }
    /// The model's height (m) at (x, y): 1 in the model, else 0 (z then untouched).
    virtual int GetElevation(double /*x*/, double /*y*/, double* /*z*/) const { return 0; }
    /// The geoid model's colour gradient: the ramp of the base colour (0x00BBGGRR) at the automatic step of the
    /// density factor. 1 when drawn or nothing to draw, 0 when the feedback stopped it.
    virtual int DrawGeoidColorGradient(const View& /*view*/, double /*density*/, std::uint32_t /*base*/) { return 1; }
    /// The geoid model's contour lines: equidistant lines at the automatic step of the density factor in the
    /// colour. 1 / 0 as the gradient.
    virtual int DrawGeoidContourLines(const View& /*view*/, std::uint32_t /*color*/, double /*density*/) { return 1; }

    // ---- The export to VIS-All --------------------------------------------------------------------------------------

    /// Whether the export to VIS-All can be offered, as the library that builds the part tells (SetVisAllProbe at
    /// its registration); false without one.
    static bool IsVisAllInstalled() { return s_visAllProbe && s_visAllProbe(); }
    using VisAllProbe = bool (*)();
    static void SetVisAllProbe(VisAllProbe probe) { s_visAllProbe = probe; }

private:
    inline static GeoidMaker s_geoidMaker = nullptr;
    inline static VisAllProbe s_visAllProbe = nullptr;
};
