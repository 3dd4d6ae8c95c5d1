// The polyline a task dialog adds through the project's face: its object type and attribute text, the next line
// name, the active item, one undo step with the points of the same group, and the vertices it refuses.

#include "KxPointDialogTestSupport.h"
#include "OrtelaFixtureTypes.h"
#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "app/ui/KxCoreApp.h"
#include "coorbase/KxCoorBase.h"
#include "coorbase/KxCoorLine.h"
#include "objects/KxObjectTypes.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>
#include <vector>

namespace kxtaskpolylinetest
{
// Adds polylines by point index through the KxProject reference to a KxCoorBase. SetUp puts three
// points into an empty project, which gives them the indices 0, 1 and 2, and prepares the object
// description that the tests pass on. Results are read back partly through the same reference and
// partly from the concrete project, which share one state.
class KxTaskPolylineTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        kxpointdialogtest::AddPoint(project, "P1", 0, 0, 0, 3);
        kxpointdialogtest::AddPoint(project, "P2", 10, 0, 0, 3);
        kxpointdialogtest::AddPoint(project, "P3", 10, 10, 0, 3);
        tree.pObjType = ortelatest::FixtureObjectType(QStringLiteral("BAUM"));
        tree.attributes = QStringLiteral("H=3");
    }

    KxCoreApp app;
    KxCoorBase project;
    tag_OBJINFO tree;
};

TEST_F(KxTaskPolylineTest, PolylineTakesTheObjectTypeAndBecomesActive)
{
    ASSERT_NE(tree.pObjType, nullptr);
    KxProject& face = project;
    // Must be read before the line is added, because the new line takes this name.
    const QString name = project.GetLineNextName(0).trimmed();
    const std::int64_t vertices[3] = {0, 1, 2};
    const std::int64_t line = face.AddTaskPolyline(vertices, 3, tree);
    ASSERT_EQ(line, 0);
    EXPECT_EQ(face.GetLineName(line), name) << "the project's next line name";
    ASSERT_EQ(face.GetLineVertexCount(line), 3);
    EXPECT_EQ(face.GetLineVertex(line, 2), 2);
    tag_OBJINFO info;
    project.GetLine(line)->GetCode(&info);
    EXPECT_EQ(KxObjectTypes::CodeFromObjInfo(info), QStringLiteral("BAUM"));
    EXPECT_EQ(info.attributes, QStringLiteral("H=3"));
    EXPECT_EQ(project.GetObjTypeIndex(&info), project.GetLine(line)->GetObjType()) << "its presentation entry";
    // Starts at a value other than the expected 1, so the check below passes only if the call has
    // written it.
    unsigned kind = 9;
    EXPECT_EQ(face.GetActiveItem(&kind), line);
    EXPECT_EQ(kind, 1u) << "a polyline is the active item";
}

TEST_F(KxTaskPolylineTest, OneUndoStepTakesPointAndPolylineOfTheGroup)
{
    KxProject& face = project;
    // The group has to be open before the point is added and closed after the line, or one Undo
    // would not take back both.
    ASSERT_EQ(face.StartUndoGroup(0, 0), 1);
    KxRecordingFeedback feedback;
    int mode = 10;
    const std::int64_t added = face.AddTaskPoint(QStringLiteral("P4"), KxPoint3D(0, 10, 0), 3, tree, &mode, feedback);
    ASSERT_GE(added, 0);
    const std::int64_t vertices[4] = {0, 1, 2, added};
    ASSERT_GE(face.AddTaskPolyline(vertices, 4, tree), 0);
    face.CloseUndoGroup();
    // Shows that the line existed; without this the count of 0 after Undo would prove nothing.
    ASSERT_EQ(face.GetLineCount(0), 1);
    project.Undo();
    EXPECT_EQ(face.GetLineCount(0), 0);
    // A negative index means that no point has this name.
    EXPECT_LT(face.GetPointIndex(QStringLiteral("P4"), nullptr), 0);
}

TEST_F(KxTaskPolylineTest, RefusedVertices)
{
    struct Case
    {
        const char* what;
        std::vector<std::int64_t> vertices;
    };
    // The fixture's valid indices are 0 to 2, so 3 is the first one beyond the points.
    const Case cases[] = {
        {"one vertex", {0}},
        {"one point twice", {1, 1}},
        {"an index beyond the points", {0, 1, 3}},
        {"a negative index", {0, -1}},
    };
    KxProject& face = project;
    for (const Case& c : cases) {
        EXPECT_EQ(face.AddTaskPolyline(c.vertices.data(), std::int64_t(c.vertices.size()), tree), -1) << c.what;
        EXPECT_EQ(face.GetLineCount(0), 0) << c.what;
    }
    // The count of 2 would be enough for a line, so the null pointer alone is the reason for the
    // refusal.
    EXPECT_EQ(face.AddTaskPolyline(nullptr, 2, tree), -1);
}
} // namespace kxtaskpolylinetest
