#pragma once
// KxO3DProjectByPlane: the 3D points, the polylines over 3D points and chosen 3D objects of a project carried into
// another project in the local system of one of its planes (u, v in the plane as east and north, w along its
// normal as height), so that the plane becomes the horizontal plane of height 0 there. A 3D point has position and
// height (validity 7); a polyline goes over only when every vertex is one, and a vertex not carried as a point is
// added while its line is built. The coordinate plane is the horizontal plane through the project's origin over its
// extent. Messages (the lines left out, the vertices added) go to the feedback with the module "O3Ddlgs".

#include <QString>

#include <cstdint>
#include <memory>

class KxFeedback;
class KxO3Dplane;
class KxObject3D;
class KxObjects3DFacade;
class KxProject;

class KxO3DProjectByPlane
{
public:
    enum Texts : unsigned
    {
        kLinesLeft = 24620,
        kVerticesAdded = 24624,
    };

    /// What goes over: points (all or the selected ones), polylines (all or the selected ones), the plane itself,
    /// the other 3D objects and the coordinate plane of the project named.
    struct Choice
    {
        bool points = true;
        bool selectedPoints = false;
        bool lines = true;
        bool selectedLines = false;
        bool activePlane = false;
        bool otherObjects = false;
        bool coordinatePlane = false;
        QString projectName;
    };
    struct Result
    {
        std::int64_t points = 0;
        std::int64_t lines = 0;
        std::int64_t linesLeft = 0;
        std::int64_t verticesAdded = 0;
        std::int64_t objects = 0;
    };

    /// The project, its 3D objects (may be null) and the plane among them; the help id of the messages.
    KxO3DProjectByPlane(KxProject& source, KxObjects3DFacade* objects, const KxObject3D& plane, unsigned helpId,
                        KxFeedback& feedback);

    /// Carries the chosen parts into the target project and its 3D objects (made when null and needed).
    Result Transfer(KxProject& target, const Choice& choice);

    /// The points with position and height (only the selected ones with `selectedOnly`).
    static std::int64_t Count3DPoints(const KxProject& project, bool selectedOnly);
    /// The polylines whose vertices all have position and height (only the selected ones with `selectedOnly`).
    static std::int64_t Count3DLines(const KxProject& project, bool selectedOnly);
    /// True when the objects hold a plane through the origin whose normal points up, within a tenth of the position,
    /// height and angle tolerances handed in (m, m, gon).
    static bool HasCoordinatePlane(const KxObjects3DFacade& objects, double position, double height, double angle);
    /// The horizontal plane through the origin named `name` whose corners are the project's extent in east and
    /// north ((-100, -100) to (100, 100) when it has none).
    static std::unique_ptr<KxO3Dplane> MakeCoordinatePlane(KxProject& project, const QString& name);

private:
    void TransferPoints(KxProject& target, const Choice& choice, Result& result);
    void TransferLines(KxProject& target, const Choice& choice, Result& result);
    void TransferObjects(KxProject& target, const Choice& choice, Result& result);
    /// The point's plane-local coordinates.
    void ToLocal(std::int64_t index, double local[3]) const;
    /// The target's point of the source point's name at its local place; added (and counted) when it has none.
    std::int64_t VertexInTarget(KxProject& target, std::int64_t index, Result& result);

    KxProject& m_source;
    KxObjects3DFacade* m_objects;
    const KxObject3D& m_plane;
    unsigned m_helpId;
    KxFeedback& m_feedback;
};
