/*
 * Builds a new alignment from chosen project points and hands it to the collection. The point
 * indices are checked and turned into vertices, the vertices go to Spline or Tangent, AddGradient
 * can add heights to the result, and Store takes over ownership. Vertices leaves the radii at 0,
 * so a caller who wants arcs sets them before calling Tangent. Building steps return null on
 * failure, which Store accepts and answers with -1.
 */
#include "axistasks/KxAxisFromPoints.h"

#include "api/KxProject.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "axis/KxHzElement.h"
#include "geometry/KxPoint3D.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxFrameworkText.h"

#include <cmath>

namespace kxaxisfrompoints
{
constexpr unsigned kWarning = 1085;

QString MessageText(unsigned id)
{
    return kxframework::Text(id);
}

/// Hands the feedback to the alignment while it is built and takes it back after, so that a stored alignment never
/// keeps a task's feedback.
class BorrowedFeedback
{
public:
    BorrowedFeedback(KxAxis& axis, KxFeedback& feedback) : m_axis(axis) { m_axis.SetFeedback(&feedback); }
    // The alignment ends up with no feedback at all; one it had before is not restored.
    ~BorrowedFeedback() { m_axis.SetFeedback(nullptr); }
    BorrowedFeedback(const BorrowedFeedback&) = delete;
    BorrowedFeedback& operator=(const BorrowedFeedback&) = delete;

private:
    KxAxis& m_axis;
};
} // namespace kxaxisfrompoints

KxAxisFromPoints::KxAxisFromPoints(KxFeedback& feedback, unsigned helpId) : m_feedback(feedback), m_helpId(helpId) {}

const QString& KxAxisFromPoints::Module()
{
    static const QString module = QStringLiteral("AxisDlg");
    return module;
}

bool KxAxisFromPoints::CheckPositions(const KxProject& project, const std::vector<std::int64_t>& points) const
{
    // The negative test comes first, so the project is never asked about such an index. The first
    // bad point ends the check with one message, and an empty list passes.
    for (const std::int64_t point : points)
        if (point < 0 || (project.GetPointValidity(point) & kPositionBits) != kPositionBits) {
            m_feedback.Ask(Module(), m_helpId, kxaxisfrompoints::kWarning, 0,
                           kxaxisfrompoints::MessageText(kNoPosition));
            return false;
        }
    return true;
}

std::vector<KxAxisFromPoints::Vertex> KxAxisFromPoints::Vertices(const KxProject& project,
                                                                 const std::vector<std::int64_t>& points)
{
    std::vector<Vertex> vertices;
    vertices.reserve(points.size());
    for (const std::int64_t point : points) {
        // A negative index ends the sequence here, whereas CheckPositions refuses it: 4, 7, -1, 9
        // gives the vertices of 4 and 7.
        if (point < 0) break;
        const KxPoint3D p = project.GetPoint3D(point);
        Vertex v;
        v.point = point;
        v.x = p.x;
        v.y = p.y;
        v.z = p.z;
        v.hasHeight = (project.GetPointValidity(point) & kHeightBit) != 0;
        vertices.push_back(v);
    }
    return vertices;
}

bool KxAxisFromPoints::CheckName(const QString& name) const
{
    // The name is tried on a throwaway alignment, which lets the model's own messages reach the
    // user before anything is built.
    KxAxis probe;
    const kxaxisfrompoints::BorrowedFeedback borrowed(probe, m_feedback);
    return probe.CheckName(name, 1) != 0;
}

std::unique_ptr<KxAxis> KxAxisFromPoints::Spline(const QString& name, const std::vector<Vertex>& vertices,
                                                 double startStation, double startBearing, double endBearing,
                                                 int report) const
{
    auto axis = std::make_unique<KxAxis>(name);
    std::vector<double> x, y;
    for (const Vertex& v : vertices) {
        x.push_back(v.x);
        y.push_back(v.y);
    }
    const double parameters[3] = {startStation, startBearing, endBearing};
    // Declared after the alignment, so it is destroyed first when null is returned. On success the
    // object already belongs to the return value and is still alive when its feedback is taken
    // back.
    const kxaxisfrompoints::BorrowedFeedback borrowed(*axis, m_feedback);
    if (!axis->CreateSpline(x.data(), y.data(), std::int64_t(x.size()), parameters, report)) return nullptr;
    return axis;
}

std::vector<double> KxAxisFromPoints::TangentRadii(const std::vector<Vertex>& vertices)
{
    std::vector<double> radii;
    radii.reserve(vertices.size());
    for (const Vertex& v : vertices)
        radii.push_back(v.radius);
    // Closed means the same project point at both ends, not merely equal coordinates. Radii 0, 20,
    // 30, 50 of such a polygon become 50, 20, 30, 50.
    if (vertices.size() > 2 && vertices.front().point >= 0 && vertices.front().point == vertices.back().point)
        radii.front() = radii.back();
    return radii;
}

std::unique_ptr<KxAxis> KxAxisFromPoints::Tangent(const QString& name, const std::vector<Vertex>& vertices,
                                                  double startStation) const
{
    auto axis = std::make_unique<KxAxis>(name);
    std::vector<double> x, y;
    for (const Vertex& v : vertices) {
        x.push_back(v.x);
        y.push_back(v.y);
    }
    const std::vector<double> radii = TangentRadii(vertices);
    std::int64_t failed = 0;
    {
        // The inner block ends the loan before the messages below are shown; those go to the
        // feedback directly.
        const kxaxisfrompoints::BorrowedFeedback borrowed(*axis, m_feedback);
        if (axis->CreateTangentLine(x.data(), y.data(), radii.data(), std::int64_t(x.size()), startStation, name,
                                    &failed))
            return axis;
    }
    // A failed index above 0 names the vertex whose radius is reported: with four vertices and
    // failed = 2 it is radii[2]. Index 0 is also the initial value, so it is read as a radius
    // problem only for a closed polygon with a real radius at its start and at least one element
    // built. Everything else is reported as too few points.
    if (failed > 0 && failed < std::int64_t(radii.size()))
        m_feedback.Ask(Module(), m_helpId, kxaxisfrompoints::kWarning, 0,
                       kxaxisfrompoints::MessageText(kRadiusTooLarge), radii[std::size_t(failed)]);
    else if (failed == 0 && vertices.size() > 2 && vertices.front().point == vertices.back().point &&
             std::fabs(radii.front()) > 0.001 && axis->GetHzElementCount() > 0)
        m_feedback.Ask(Module(), m_helpId, kxaxisfrompoints::kWarning, 0,
                       kxaxisfrompoints::MessageText(kRadiusTooLarge), radii.front());
    else
        m_feedback.Ask(Module(), m_helpId, kxaxisfrompoints::kWarning, 0, kxaxisfrompoints::MessageText(kTooFewPoints));
    return nullptr;
}

bool KxAxisFromPoints::AddGradient(KxAxis& axis, const std::vector<Vertex>& vertices)
{
    const std::int64_t elements = axis.GetHzElementCount();
    // Element i must run from vertex i to vertex i + 1, so four vertices need exactly three
    // elements. An alignment with extra elements, such as arcs at the vertices, has no such
    // pairing and is turned down.
    if (elements + 1 != std::int64_t(vertices.size())) return false;
    // All heights are checked before the first element is added, so a missing one leaves the
    // gradient untouched.
    for (const Vertex& v : vertices)
        if (!v.hasHeight) return false;
    for (std::int64_t i = 0; i < elements; ++i) {
        const KxHzElement* element = axis.GetHzElement(i);
        if (!axis.AddVtElement(vertices[std::size_t(i)].z, vertices[std::size_t(i) + 1].z, element->GetStartStation(),
                               element->GetEndStation(), 0.0, 0.0))
            return false;
    }
    return true;
}

std::int64_t KxAxisFromPoints::Store(KxProject& project, KxAxesFacade& axes, std::unique_ptr<KxAxis> axis) const
{
    if (!axis) return -1;
    const int lock = project.LockEdit(0);
    // The address is noted before ownership moves away. Afterwards it serves only to look the
    // alignment up in the collection; if it is not found there, the index is negative and nothing
    // is activated.
    const KxAxis* stored = axis.get();
    axes.ReplaceAxis(-1, std::move(axis), -1, 1, nullptr, nullptr, m_feedback);
    const std::int64_t index = axes.GetAxis(stored);
    if (index >= 0) project.ActivateAxis(index);
    // The value returned by the first LockEdit call goes back in, so a lock state set by the
    // caller survives.
    project.LockEdit(lock);
    return index;
}
