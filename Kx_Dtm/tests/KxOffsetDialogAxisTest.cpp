// The station and offset click tool of the project view against the alignment that the alignment model builds from
// the active project polyline: the stations and signed offsets of clicked points equal the model's GetStation and
// shapely's project and distance (Kx_Geo/tests/data/linecons/offset/drop_points.py, the polyline A (2000, 5000),
// M (2030, 5040), B (2060, 5080) prolonged at both ends), also beyond the polyline's ends within the tool's search
// window; the foot point lies on the alignment.

#include "KxDrawRegisterResources.h"
#include "KxDtmTaskHost.h"

#include "api/KxLineAxis.h"
#include "api/KxProject.h"
#include "clicktools/ui/KxOffsetDialog.h"
#include "objects/KxObjectType.h"
#include "testsupport/KxTestProject.h"
#include "utilities/KxFeedback.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace kxoffsetdialogaxistest
{
/// A plan point with its station and signed offset (positive to the right) from drop_points.py.
struct Dropped
{
    double x, y, station, offset;
};
const Dropped kDropped[] = {
    {2008.305193933, 5045.601598643, 41.464395274, -20.716804039},
    {2113.077449358, 5074.439148755, 127.397788619, 45.798470233},
    {2047.605383779, 4984.993334594, 16.557897943, 47.088306267},
    {1982.538803483, 4988.356225764, -19.791737299, -6.982692672},
    {2005.728381760, 5024.194198571, 22.792387913, -9.933813734},
    {2065.220476176, 5066.199010166, 92.091493838, 12.456974841},
};
} // namespace kxoffsetdialogaxistest

using namespace kxoffsetdialogaxistest;

TEST(KxOffsetDialogAxisTest, StationsAndOffsetsOfClickedPointsEqualTheModelsAndShapely)
{
    KxDrawRegisterResources();
    KxTestProject project;
    int mode = 0;
    project->StartUndoGroup(0, 0);
    const KxPoint3D vertices[3] = {KxPoint3D(2000.0, 5000.0, 0.0), KxPoint3D(2030.0, 5040.0, 0.0),
                                   KxPoint3D(2060.0, 5080.0, 0.0)};
    std::int64_t indexes[3];
    for (int i = 0; i < 3; ++i)
        indexes[i] = project->AddTaskPoint(QStringLiteral("V%1").arg(i + 1), vertices[i], 3u, tag_OBJINFO(), &mode,
                                           KxFeedback::Silent());
    ASSERT_GE(project->AddPolyline(QStringLiteral("L1"), indexes, 3), 0);
    std::vector<std::int64_t> points;
    int n = 0;
    for (const Dropped& d : kDropped)
        points.push_back(project->AddTaskPoint(QStringLiteral("P%1").arg(++n), KxPoint3D(d.x, d.y, 0.0), 3u,
                                               tag_OBJINFO(), &mode, KxFeedback::Silent()));
    project->CloseUndoGroup();
    project->ActivateLineAt(0);

    KxDtmTaskHost host;
    host.Create(new QWidget);
    auto tool = std::make_unique<KxOffsetDialog>(&host, project.base());
    const KxLineAxis* axis = tool->GetReference();
    ASSERT_NE(axis, nullptr) << "the alignment of the active polyline";
    EXPECT_EQ(axis->GetName(), QStringLiteral("L1"));
    for (std::size_t i = 0; i < points.size(); ++i) {
        SCOPED_TRACE(i);
        const Dropped& d = kDropped[i];
        ASSERT_EQ(tool->CatchPoint(points[i]), 1);
        ASSERT_EQ(tool->GetSize(), std::int64_t(i + 1)) << "measured";
        double result[2] = {}, foot[2] = {};
        ASSERT_NE(axis->GetStation(d.x, d.y, -1000.0, 1000.0, -1000.0, 1000.0, result, foot), 0);
        EXPECT_DOUBLE_EQ(tool->GetStation(), result[1]);
        EXPECT_DOUBLE_EQ(tool->GetOffset(), result[0]);
        EXPECT_NEAR(tool->GetStation(), d.station, 1e-9);
        EXPECT_NEAR(tool->GetOffset(), d.offset, 1e-9);
        double x = 0.0, y = 0.0;
        ASSERT_EQ(axis->GetPosition(d.station, 0.0, &x, &y), 1);
        EXPECT_NEAR(tool->GetFoot().x, x, 1e-9);
        EXPECT_NEAR(tool->GetFoot().y, y, 1e-9);
    }
}
