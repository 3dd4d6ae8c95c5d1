#pragma once
// KxSampleTerrain: the terrain models of the sample job. The village's model (the earlier survey) is made of every
// point of the project with an object type and a height (the survey's control marks stay out), with the two kerbs and
// the edge of a levelled storage yard as breaklines; the yard is a square of 20 m at 116.10 m with no other point
// inside, so that the model is a horizontal plane there. The later survey, the project "Baugrube" beside it, holds the
// same points and a pit dug into the yard: its rim is the yard's edge, its flat bottom a square of 10 m, 3 m deep,
// centred in the yard, its four walls planes. Both models agree outside the yard, and inside it the later one is the
// pit's frustum exactly, so that the volume between them is the frustum's: 3 / 6 x (20² + 10² + 4 x 15²) = 700 m³ of
// cut and no fill. In both models the middle house south of the street ("GEB-1-1") is a hole: the ground under a
// building is not surveyed.

#include <QString>

#include <cstdint>
#include <utility>
#include <vector>

class KxCoorBase;
class KxDtmFacade;
class KxFeedback;
struct tag_OBJINFO;

class KxSampleTerrain
{
public:
    /// The yard's south-west corner (m, east and north), its side and height, the pit's bottom side and depth (m).
    static constexpr double kYardWest = 385515.0;
    static constexpr double kYardSouth = 5712315.0;
    static constexpr double kYardSide = 20.0;
    static constexpr double kYardHeight = 116.10;
    static constexpr double kPitBottomSide = 10.0;
    static constexpr double kPitDepth = 3.0;

    /// Adds the yard's corners to the project and builds its model (saved with the project); writes the later
    /// survey "Baugrube.KX" with its points and model into the folder. False when a model or the file failed.
    static bool Build(KxCoorBase& project, const QString& folder, KxFeedback& feedback);

private:
    /// The indices of the project's points of the terrain, but those of `except`: the points with an object type and
    /// a height. Marks without a type (the control points of a survey) stand above or below the ground.
    static std::vector<std::int64_t> TerrainPoints(KxCoorBase& project, const std::vector<std::int64_t>& except);
    /// Adds a point of the code with its position and height (m); its index in the project.
    static std::int64_t AddPoint(KxCoorBase& project, const QString& name, double x, double y, double z,
                                 const QString& code);
    /// Adds a point with its validity and object information (the type may be null); its index in the project.
    static std::int64_t AddPoint(KxCoorBase& project, const QString& name, std::uint32_t validity, double x, double y,
                                 double z, tag_OBJINFO info);
    /// Adds the four corners of the square (centred in the yard, side in m) at the height, named from the first
    /// number on, anticlockwise from the south-west; their indices.
    static std::vector<std::int64_t> AddSquare(KxCoorBase& project, int firstName, double side, double z);
    /// A breakline as the positions (m, east and north) of its points.
    using Breakline = std::vector<std::pair<double, double>>;
    /// The positions of the vertices of the project's line of the name.
    static Breakline LineOf(const KxCoorBase& project, const QString& name);
    /// The positions of the points (project indices); closed repeats the first at the end.
    static Breakline PolylineOf(const KxCoorBase& project, const std::vector<std::int64_t>& points, bool closed);
    /// Triangulates the project's points (indices), forces the breaklines in and makes the holes' outlines holes.
    /// False when a step failed.
    static bool BuildModel(KxCoorBase& project, const std::vector<std::int64_t>& points,
                           const std::vector<Breakline>& breaklines, const std::vector<Breakline>& holes,
                           KxFeedback& feedback);
    /// Joins the project's points (indices) to its model and forces the breaklines in. False when a step failed.
    static bool AddToModel(KxCoorBase& project, const std::vector<std::int64_t>& points,
                           const std::vector<Breakline>& breaklines, KxFeedback& feedback);
    /// Forces the lines into the model and marks them of the model line kind (a breakline, a hole's outline).
    /// False when one failed.
    static bool ForceBreaklines(KxDtmFacade& dtm, const std::vector<Breakline>& breaklines, unsigned kind,
                                KxFeedback& feedback);
    /// A copy of the project's points into the other one, with their codes.
    static void CopyPoints(KxCoorBase& from, KxCoorBase& to);
};
