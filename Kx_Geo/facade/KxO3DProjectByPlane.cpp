// KxO3DProjectByPlane: a project's 3D points, lines and objects carried into the local system of one of its planes.

#include "facade/KxO3DProjectByPlane.h"

#include "api/KxGeoObject3D.h"
#include "api/KxProject.h"
#include "facade/KxObjects3DFacade.h"
#include "geometry/KxPoint3D.h"
#include "geometry/KxRect.h"
#include "objects/KxObjectType.h"
#include "objects3d/KxO3Dplane.h"
#include "platform/KxResourceRegistry.h"
#include "points/KxPointArray.h"
#include "transform/KxTransformation.h"
#include "utilities/KxFeedback.h"

#include <cmath>
#include <vector>

namespace
{
const char* const kProjectByPlaneModule = "O3Ddlgs";
constexpr unsigned kProjectByPlaneWarning = 1090;
constexpr unsigned kProjectByPlaneInformation = 1055;
// Both bits must be set together; a point with position alone does not count as 3D.
constexpr std::uint32_t kProjectByPlane3D = KxPointArray::kPosition | KxPointArray::kHeight;
/// The half size of the coordinate plane of a project without extent (m).
constexpr double kProjectByPlaneHalfSize = 100.0;

// Tests the range first, so that a vertex number that names no point is simply not 3D.
bool ProjectByPlaneIs3D(const KxProject& project, std::int64_t point)
{
    return point >= 0 && point < project.GetPointCount() &&
           (project.GetPointValidity(point) & kProjectByPlane3D) == kProjectByPlane3D;
}

bool ProjectByPlaneLineIs3D(const KxProject& project, std::int64_t line)
{
    const std::int64_t count = project.GetLineVertexCount(line);
    for (std::int64_t n = 0; n < count; ++n)
        if (!ProjectByPlaneIs3D(project, project.GetLineVertex(line, n))) return false;
    // A line without vertices is not 3D either, so it is never carried over.
    return count > 0;
}
} // namespace

// Registers the message texts under the numbers that TransferLines hands to the feedback.
KXW_REGISTER_RESOURCES(KxO3DProjectByPlane)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, int(KxO3DProjectByPlane::kLinesLeft),
                QString::fromUtf8("%Id Linien wurden nicht in das neue Projekt übertragen, da die Stützpunkte "
                                  "(teilweise) nicht 3D-wertig waren."));
    r.AddString(module, int(KxO3DProjectByPlane::kVerticesAdded),
                QString::fromUtf8("%Id Stützpunkte wurden zum Projekt zusätzlich hinzugefügt, da diese im aktuellen "
                                  "Projekt nicht selektiert sind, jedoch für den Aufbau der Linien notwendig sind."));
}

// Only references and pointers are kept, so everything handed in must outlive this object. The
// plane has to be the very object in the list, not a copy of it, because TransferObjects
// recognises it by its address.
KxO3DProjectByPlane::KxO3DProjectByPlane(KxProject& source, KxObjects3DFacade* objects, const KxObject3D& plane,
                                         unsigned helpId, KxFeedback& feedback)
    : m_source(source), m_objects(objects), m_plane(plane), m_helpId(helpId), m_feedback(feedback)
{
}

// Uses the same test as TransferPoints, so the count tells beforehand how many points would be
// tried.
std::int64_t KxO3DProjectByPlane::Count3DPoints(const KxProject& project, bool selectedOnly)
{
    std::int64_t count = 0;
    for (std::int64_t i = 0; i < project.GetPointCount(); ++i)
        if (ProjectByPlaneIs3D(project, i) && (!selectedOnly || project.IsSelPoint(i))) ++count;
    return count;
}

// A selected line with a single vertex that lacks a height is not counted, just as Transfer would
// leave it out.
std::int64_t KxO3DProjectByPlane::Count3DLines(const KxProject& project, bool selectedOnly)
{
    std::int64_t count = 0;
    for (std::int64_t line = 0; line < project.GetLineCount(0); ++line)
        if ((!selectedOnly || project.IsSelLine(line)) && ProjectByPlaneLineIs3D(project, line)) ++count;
    return count;
}

bool KxO3DProjectByPlane::HasCoordinatePlane(const KxObjects3DFacade& objects, double position, double height,
                                             double angle)
{
    for (std::int64_t i = 0; i < objects.GetCount(); ++i) {
        const KxObject3D* object = objects.GetObject3D(i);
        if (!object || object->GetType() != KxObject3D::kPlane) continue;
        double params[5];
        object->GetBaseParameters(params);
        // The comparisons are strict, so a tolerance of 0 finds no plane at all. The fourth
        // parameter takes no part.
        if (std::fabs(params[0]) < position && std::fabs(params[1]) < position && std::fabs(params[2]) < height &&
            std::fabs(params[4]) < angle)
            return true;
    }
    return false;
}

std::unique_ptr<KxO3Dplane> KxO3DProjectByPlane::MakeCoordinatePlane(KxProject& project, const QString& name)
{
    KxRect extent;
    const bool any = project.GetMinMaxBox(&extent, 0, 0, 0) != 0;
    const double h = kProjectByPlaneHalfSize;
    const double x1 = any ? extent.left : -h, y1 = any ? extent.bottom : -h;
    const double x2 = any ? extent.right : h, y2 = any ? extent.top : h;
    const double params[5] = {0.0, 0.0, 0.0, 200.0, 0.0};
    auto plane = std::make_unique<KxO3Dplane>(params, &name, 0, nullptr);
    // The corners run round the extent from the south-west: an extent of 0 to 50 east and 10 to 30
    // north gives (0, 10), (50, 10), (50, 30), (0, 30).
    const double corners[9] = {x1, y1, x2, y1, x2, y2, x1, y2, 0.0};
    plane->SetCorners(corners, 0);
    return plane;
}

void KxO3DProjectByPlane::ToLocal(std::int64_t index, double local[3]) const
{
    const KxPoint3D p = m_source.GetPoint3D(index);
    m_plane.GlobalToLocal(p.x, p.y, p.z, &local[0], &local[1], &local[2]);
}

KxO3DProjectByPlane::Result KxO3DProjectByPlane::Transfer(KxProject& target, const Choice& choice)
{
    Result result;
    // Points and lines form one undo step of the target. The objects come after the group is
    // closed and are put in without undo records.
    target.StartUndoGroup(m_source.GetPointCount(), 0);
    // The points go first, so that the lines find them in the target as vertices. In the other
    // order the vertices would be added while the lines are built and reported to the user as
    // extra points.
    if (choice.points) TransferPoints(target, choice, result);
    if (choice.lines) TransferLines(target, choice, result);
    target.CloseUndoGroup();
    if (choice.activePlane || choice.otherObjects || choice.coordinatePlane) TransferObjects(target, choice, result);
    return result;
}

void KxO3DProjectByPlane::TransferPoints(KxProject& target, const Choice& choice, Result& result)
{
    for (std::int64_t i = 0; i < m_source.GetPointCount(); ++i) {
        if (!ProjectByPlaneIs3D(m_source, i) || (choice.selectedPoints && !m_source.IsSelPoint(i))) continue;
        double local[3];
        ToLocal(i, local);
        int mode = 0;
        // A point the target does not take gives a negative index and is left out of the count.
        if (target.AddTaskPoint(m_source.GetPointName(i, 0), KxPoint3D(local[0], local[1], local[2]),
                                kProjectByPlane3D, m_source.GetPointObjInfo(i), &mode, m_feedback) >= 0)
            ++result.points;
    }
}

std::int64_t KxO3DProjectByPlane::VertexInTarget(KxProject& target, std::int64_t index, Result& result)
{
    double local[3];
    ToLocal(index, local);
    // The lookup reads the name as plain characters, so it is brought to the full stored length:
    // blanks fill it up on the left, and a longer name is cut.
    const QString stored = m_source.GetPointName(index, 1).rightJustified(KxPointArray::kNameLength, u' ', true);
    KxPointArray* points = target.GetPointArray();
    // Name and place must both agree, so a point of the same name elsewhere in the target is not
    // taken for the vertex.
    const std::int64_t found =
        points ? points->GetIndex(reinterpret_cast<const char16_t*>(stored.utf16()), local[0], local[1], local[2],
                                  kProjectByPlane3D)
               : -1;
    if (found >= 0) return found;
    int mode = 0;
    const std::int64_t added = target.AddTaskPoint(m_source.GetPointName(index, 0), KxPoint3D(local[0], local[1], local[2]),
                                                   kProjectByPlane3D, m_source.GetPointObjInfo(index), &mode, m_feedback);
    // A vertex shared by two lines is counted once, since the second line finds the point that the
    // first one added.
    if (added >= 0) ++result.verticesAdded;
    return added;
}

void KxO3DProjectByPlane::TransferLines(KxProject& target, const Choice& choice, Result& result)
{
    for (std::int64_t line = 0; line < m_source.GetLineCount(0); ++line) {
        // An unselected line is passed over before the 3D test, so the message about lines left
        // out speaks of chosen lines only.
        if (choice.selectedLines && !m_source.IsSelLine(line)) continue;
        if (!ProjectByPlaneLineIs3D(m_source, line)) {
            ++result.linesLeft;
            continue;
        }
        std::vector<std::int64_t> vertices;
        for (std::int64_t n = 0; n < m_source.GetLineVertexCount(line); ++n) {
            const std::int64_t vertex = VertexInTarget(target, m_source.GetLineVertex(line, n), result);
            if (vertex >= 0) vertices.push_back(vertex);
        }
        if (target.AddNamedTaskPolyline(m_source.GetLineName(line), vertices.data(),
                                        static_cast<std::int64_t>(vertices.size()), m_source.GetLineObjInfo(line)) >= 0)
            ++result.lines;
    }
    // The messages come once after the loop with the totals, not for each line.
    const QString module = QString::fromLatin1(kProjectByPlaneModule);
    if (result.linesLeft > 0)
        m_feedback.Ask(module, m_helpId, kProjectByPlaneWarning, 0, kLinesLeft, result.linesLeft);
    if (result.verticesAdded > 0)
        m_feedback.Ask(module, m_helpId, kProjectByPlaneInformation, 0, kVerticesAdded, result.verticesAdded);
}

void KxO3DProjectByPlane::TransferObjects(KxProject& target, const Choice& choice, Result& result)
{
    auto* objects = dynamic_cast<KxObjects3DFacade*>(target.MakeFacade(KxCoorFacadeKind::Objects3D));
    if (!objects) return;
    KxTransformation inverse;
    m_plane.GetTransformation(&inverse);
    // The plane's transformation leads from its local system out to the project's. The objects
    // need the way back, which is the one ToLocal takes for the points.
    inverse.Invert();
    // Without a list of objects the loop does not run, but the coordinate plane below can still be
    // made.
    for (std::int64_t i = 0; m_objects && i < m_objects->GetCount(); ++i) {
        const KxObject3D* object = m_objects->GetObject3D(i);
        // The plane itself follows its own choice; the remaining objects share the other one.
        if (!object || !(object == &m_plane ? choice.activePlane : choice.otherObjects)) continue;
        std::unique_ptr<KxObject3D> copy = object->Copy();
        if (!copy) break;
        copy->Transform(inverse, 0);
        objects->ReplaceObject3D(-1, std::move(copy), -1, 0);
        ++result.objects;
    }
    // Built in the source's coordinates first and then carried over like the other objects.
    if (choice.coordinatePlane) {
        std::unique_ptr<KxO3Dplane> plane = MakeCoordinatePlane(m_source, choice.projectName);
        plane->Transform(inverse, 0);
        // The current east and north axes as the new system sees them.
        double o[3], e[3], n[3];
        m_plane.GlobalToLocal(0.0, 0.0, 0.0, &o[0], &o[1], &o[2]);
        m_plane.GlobalToLocal(1.0, 0.0, 0.0, &e[0], &e[1], &e[2]);
        m_plane.GlobalToLocal(0.0, 1.0, 0.0, &n[0], &n[1], &n[2]);
        // Taking the origin's image away leaves pure directions. For a plane with parallel axes
        // and its origin at (100, 50, 0) the origin becomes (-100, -50, 0) and the east point
        // (-99, -50, 0), which gives the axis (1, 0, 0).
        plane->SetAxes(e[0] - o[0], e[1] - o[1], e[2] - o[2], n[0] - o[0], n[1] - o[1], n[2] - o[2]);
        objects->ReplaceObject3D(-1, std::move(plane), -1, 0);
        ++result.objects;
    }
    // The insertions left no undo records from which the target could tell that its objects
    // changed, so the state is set by hand.
    if (result.objects > 0) objects->SetModified(1);
}
