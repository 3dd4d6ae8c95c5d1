#pragma once
// Open projects for the tests of the tasks that work against the terrain models of other projects: each a
// KxDtmTargetProject named as given, its model a square of planar ground z = z0 + ax x + ay y triangulated over a
// regular grid of points, or no model, or an empty model that is not valid.

#include "KxDtmTargetProject.h"

#include "model/KxDtmBase.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QString>

#include <memory>
#include <vector>

/// The ground of a fixture model: the plane z = z0 + ax x + ay y over the square from (x0, y0) of the side (m),
/// points every side / cells metres named first, first + 1, ...
struct KxDtmPlaneGround
{
    double z0 = 100.0;
    double ax = 0.0;
    double ay = 0.0;
    double side = 100.0;
    int cells = 10;
    double x0 = 0.0;
    double y0 = 0.0;
    int first = 1;
};

/// The open projects of a test in document order; each made by one of the Add members.
class KxDtmPlaneProjects
{
public:
    /// A project whose model is triangulated over the ground; null when the triangulation failed.
    KxDtmTargetProject* AddPlane(const QString& name, const KxDtmPlaneGround& ground)
    {
        return AddPoints(name, GroundPoints(ground));
    }
    /// A project whose model is triangulated over the named points (x east, y north, z height in m).
    struct NamedPoint
    {
        QString name;
        double x, y, z;
    };
    KxDtmTargetProject* AddPoints(const QString& name, const std::vector<NamedPoint>& points)
    {
        KxDtmTargetProject& project = Add(name);
        for (const NamedPoint& p : points) {
            const std::u16string pointName = p.name.toStdU16String();
            project.points.AddPoint(pointName.c_str(), 0x87, p.x, p.y, p.z, nullptr, nullptr, -1, nullptr, 1);
        }
        KxRecordingFeedback quiet;
        project.MakeFacade(KxCoorFacadeKind::Dtm);
        return project.Dtm()->GetDtmBase()->TriangulateAll(0, quiet, 0.0, 0) == 1 ? &project : nullptr;
    }
    /// The points of the ground (names from its first number) for AddPoints.
    static std::vector<NamedPoint> GroundPoints(const KxDtmPlaneGround& ground)
    {
        std::vector<NamedPoint> points;
        const double step = ground.side / ground.cells;
        int number = ground.first;
        for (int j = 0; j <= ground.cells; ++j)
            for (int i = 0; i <= ground.cells; ++i) {
                const double x = ground.x0 + step * i, y = ground.y0 + step * j;
                points.push_back({QString::number(number++), x, y, ground.z0 + ground.ax * x + ground.ay * y});
            }
        return points;
    }
    /// A project without a model.
    KxDtmTargetProject* AddWithoutModel(const QString& name) { return &Add(name); }
    /// A project whose model exists but holds nothing.
    KxDtmTargetProject* AddEmptyModel(const QString& name)
    {
        KxDtmTargetProject& project = Add(name);
        project.MakeFacade(KxCoorFacadeKind::Dtm);
        project.Dtm()->GetDtmBase();
        return &project;
    }
    /// The projects as the document list gives them.
    std::vector<KxProject*> List() const
    {
        std::vector<KxProject*> list;
        for (const std::unique_ptr<KxDtmTargetProject>& project : m_projects)
            list.push_back(project.get());
        return list;
    }

private:
    KxDtmTargetProject& Add(const QString& name)
    {
        m_projects.push_back(std::make_unique<KxDtmTargetProject>());
        m_projects.back()->name = name;
        return *m_projects.back();
    }
    std::vector<std::unique_ptr<KxDtmTargetProject>> m_projects;
};
