// A project carried into the system of one of its planes: the 3D points at the local u, v, w numpy gives them
// (data/objects3d/offsets_reference.py, the plane), points without height left out, lines over 3D points rebuilt
// (their missing vertices added once and told with 24624, lines over other points told with 24620), the plane
// itself becoming the horizontal plane through the origin, the coordinate plane over the project's extent and its
// test; the dialog refuses an empty name and ends once the new project is made.

#include "facade/KxO3DProjectByPlane.h"

#include "api/KxProject.h"
#include "facade/KxObjects3DFacade.h"
#include "geometry/KxPoint3D.h"
#include "objects/KxObjectType.h"
#include "objects3d/KxO3Dplane.h"
#include "objects3d/ui/KxO3Ddialog.h"
#include "objects3d/ui/KxProjectByPlaneDialog.h"
#include "platform/KxIds.h"
#include "KxO3DTaskTestLog.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxTaskEndHost.h"
#include "testsupport/KxTestProject.h"

#include <QCoreApplication>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

namespace kxo3dprojectbyplanetest
{
// offsets_reference.py, the plane "Dach": u, v, w of A and B.
const double kLocal[2][3] = {{0.90746500852678569, -1.2566944536882498, 1.3417717050112032},
                             {5.6089352914843191, 1.6170434665084752, -3.6297403933840728}};
// Coordinates around 4.5 and 5.4 million have a double spacing of about 9.3e-10, so 1e-9 leaves
// barely one step. It suffices because the test coordinates are binary fractions and their
// differences from the plane's origin come out exact.
constexpr double kPlace = 1e-9;

// The maker given to SetEmptyProjectMaker() is a plain function without an argument, so the target
// project reaches it through this global. It is set only around the click that makes the project.
KxTestProject* g_projectByPlaneTarget = nullptr;
// Lends the fixture's project; the KxTestProject keeps owning it. The global must be set before
// this is called.
KxProject* ProjectByPlaneTarget()
{
    return g_projectByPlaneTarget->get();
}

// The source project holds the tilted plane "Dach" as object 0 and the points A, B and C; the
// target starts empty. Each test transfers from one to the other or looks at the coordinate plane
// and the dialog.
class KxO3DProjectByPlaneTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Borrowed from the source project, which has to outlive every use of the pointer.
        m_objects = KxO3Ddialog::GetObjects3D(m_source.get());
        ASSERT_NE(m_objects, nullptr);
        m_objects->ReplaceObject3D(
            -1,
            std::make_unique<KxO3Dplane>(
                QStringLiteral("2|Dach|4567100|5432100|120.5|75|30|0|-5|-2.5|5|-2.5|5|2.5|-5|2.5|0|0|"), nullptr),
            -1, 0);
        // A lies 1.25, 1.5 and 0.625 from the plane's origin. Turning into the plane's system
        // keeps the length: the squares sum to 4.203125 here as well as for the u, v, w of A in
        // kLocal.
        m_a = Add("A", 4567101.25, 5432101.5, 121.125, 7);
        m_b = Add("B", 4567095.0, 5432104.0, 118.0, 7);
        // Validity 3 instead of 7 makes C the point without height, which the transfer leaves out.
        m_c = Add("C", 4567098.0, 5432099.0, 0.0, 3);
    }
    std::int64_t Add(const char* name, double x, double y, double z, std::uint32_t validity)
    {
        int mode = 0;
        m_source->StartUndoGroup(1, 0);
        // Silent feedback keeps the set-up out of m_feedback, whose questions the tests count.
        const std::int64_t index = m_source->AddTaskPoint(QString::fromLatin1(name), KxPoint3D(x, y, z), validity,
                                                          tag_OBJINFO(), &mode, KxFeedback::Silent());
        m_source->CloseUndoGroup();
        return index;
    }
    void AddLine(const char* name, std::vector<std::int64_t> points)
    {
        m_source->StartUndoGroup(1, 0);
        ASSERT_GE(m_source->AddNamedTaskPolyline(QString::fromLatin1(name), points.data(),
                                                 static_cast<std::int64_t>(points.size()), tag_OBJINFO()),
                  0);
        m_source->CloseUndoGroup();
    }
    // Carries the source over into the system of object 0, the plane stored in SetUp(). A default
    // Choice takes the points along.
    KxO3DProjectByPlane::Result Transfer(const KxO3DProjectByPlane::Choice& choice)
    {
        KxO3DProjectByPlane transfer(*m_source, m_objects, *m_objects->GetObject3D(0), 24620, m_feedback);
        return transfer.Transfer(*m_target, choice);
    }
    // Negative when the target has no point of that name.
    std::int64_t Target(const char* name) const
    {
        return kxo3dtasktest::PointIndex(*m_target, name);
    }

    KxTestProject m_source;
    KxTestProject m_target;
    KxRecordingFeedback m_feedback;
    KxObjects3DFacade* m_objects = nullptr;
    std::int64_t m_a = -1, m_b = -1, m_c = -1;
};

// With the default choice A and B arrive with their validity of 7, while C is missing in the
// target. Leaving it out raises no question.
TEST_F(KxO3DProjectByPlaneTest, The3DPointsLieAtTheirLocalPlaceAsNumpyGivesAndPointsWithoutHeightStay)
{
    const KxO3DProjectByPlane::Result result = Transfer({});
    EXPECT_EQ(result.points, 2);
    ASSERT_EQ(m_target->GetPointCount(), 2);
    EXPECT_LT(Target("C"), 0);
    const char* const names[2] = {"A", "B"};
    for (int i = 0; i < 2; ++i) {
        const std::int64_t index = Target(names[i]);
        ASSERT_GE(index, 0) << names[i];
        const KxPoint3D p = m_target->GetPoint3D(index);
        EXPECT_NEAR(p.x, kLocal[i][0], kPlace) << names[i];
        EXPECT_NEAR(p.y, kLocal[i][1], kPlace) << names[i];
        EXPECT_NEAR(p.z, kLocal[i][2], kPlace) << names[i];
        EXPECT_EQ(m_target->GetPointValidity(index), 7u);
    }
    EXPECT_TRUE(m_feedback.Questions().isEmpty());
}

// L1 brings A and B, L2 finds B and brings only D, which makes 3 vertices and not 4. L3 needs C
// and is left out whole, so nothing of it reaches the target.
TEST_F(KxO3DProjectByPlaneTest, LinesOverOtherPointsAreLeftAndMissingVerticesAreAddedOnceAndTold)
{
    const std::int64_t d = Add("D", 4567099.0, 5432100.5, 120.0, 7);
    AddLine("L1", {m_a, m_b});
    AddLine("L2", {m_b, d});
    AddLine("L3", {m_a, m_c});
    KxO3DProjectByPlane::Choice choice;
    // Without the points the target starts with no vertices, so each one there must have been
    // added for a line.
    choice.points = false;
    const KxO3DProjectByPlane::Result result = Transfer(choice);
    EXPECT_EQ(result.lines, 2);
    EXPECT_EQ(result.linesLeft, 1) << "L3 runs over C without height";
    EXPECT_EQ(result.verticesAdded, 3) << "B is added for L1 and found again for L2";
    EXPECT_EQ(m_target->GetPointCount(), 3);
    EXPECT_EQ(m_target->GetLineCount(0), 2);
    // Two messages in a fixed order: first the lines left out, then the vertices added.
    ASSERT_EQ(m_feedback.Questions().size(), 2);
    EXPECT_EQ(m_feedback.Questions()[0].question.textId, unsigned(KxO3DProjectByPlane::kLinesLeft));
    EXPECT_EQ(m_feedback.Questions()[1].question.textId, unsigned(KxO3DProjectByPlane::kVerticesAdded));
    EXPECT_TRUE(m_feedback.Messages().value(1).startsWith(QStringLiteral("3 Stützpunkte"))) << m_feedback.Messages().value(1).toStdString();
    const std::int64_t line = m_target->GetLineIndex(QStringLiteral("L2"));
    ASSERT_GE(line, 0);
    // L2 starts at the same point that was added for L1, not at a second copy of it.
    EXPECT_EQ(m_target->GetLineVertex(line, 0), Target("B"));
}

// Seen from its own system the plane has its origin at 0, 0, 0 and no tilt. That makes it a
// coordinate plane in the target, while in the source it is none.
TEST_F(KxO3DProjectByPlaneTest, ThePlaneItselfBecomesTheHorizontalPlaneThroughTheOrigin)
{
    KxO3DProjectByPlane::Choice choice;
    choice.activePlane = true;
    EXPECT_EQ(Transfer(choice).objects, 1);
    KxObjects3DFacade* objects = KxO3Ddialog::GetObjects3D(m_target.get());
    ASSERT_NE(objects, nullptr);
    ASSERT_EQ(objects->GetCount(), 1);
    double params[5];
    // The first three parameters are the origin and the one at index 4 is the tilt, which gets the
    // wider tolerance of 1e-7.
    objects->GetObject3D(0)->GetBaseParameters(params);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(params[k], 0.0, kPlace) << k;
    EXPECT_NEAR(params[4], 0.0, 1e-7) << "its normal points up";
    EXPECT_TRUE(KxO3DProjectByPlane::HasCoordinatePlane(*objects, 1e-4, 1e-4, 1e-4));
    EXPECT_FALSE(KxO3DProjectByPlane::HasCoordinatePlane(*m_objects, 1e-4, 1e-4, 1e-4)) << "Dach is tilted";
}

TEST_F(KxO3DProjectByPlaneTest, TheCoordinatePlaneCoversTheProjectsExtentOrTwoHundredMetresWithout)
{
    // With no points there is no extent, so the plane falls back to 100 on each side of the
    // origin.
    KxTestProject empty;
    const std::unique_ptr<KxO3Dplane> around = KxO3DProjectByPlane::MakeCoordinatePlane(*empty, QStringLiteral("Leer"));
    double corners[9];
    around->GetCorners(corners);
    // Eight numbers are four x, y pairs, counter-clockwise from the lower left corner. They are
    // compared exactly, as 100 has no rounding in a double.
    EXPECT_EQ(std::vector<double>(corners, corners + 8),
              (std::vector<double>{-100, -100, 100, -100, 100, 100, -100, 100}));
    double params[5];
    around->GetBaseParameters(params);
    EXPECT_EQ(params[4], 0.0);
    // The frame comes from the azimuth 200 in gon through the suite's ten-digit gon constant.
    double x = 0, y = 0, z = 0;
    // Two different values show a swap of the axes, which would give 40, 30, as well as a wrong
    // sign. At 50 from the origin an angle error of 1e-9 already shifts the point by 5e-8, hence
    // 1e-7 below.
    around->LocalToGlobal(30.0, 40.0, 0.0, &x, &y, &z);
    EXPECT_NEAR(x, 30.0, 1e-7) << "u runs east";
    EXPECT_NEAR(y, 40.0, 1e-7) << "v runs north";
    EXPECT_NEAR(z, 0.0, 1e-7);
}

TEST_F(KxO3DProjectByPlaneTest, TheDialogRefusesAnEmptyNameAndEndsOnceTheNewProjectIsMade)
{
    // Declared before the dialog, so it is destroyed after it.
    KxTaskEndHost host;
    host.Create(new QWidget);
    std::unique_ptr<KxProjectByPlaneDialog> dialog(kxo3dtasktest::Started<KxProjectByPlaneDialog>(
        *m_objects, "RunCreateProjectDialog", m_source.base(), &host, 0));
    ASSERT_NE(dialog, nullptr);
    dialog->SetFeedback(m_feedback);
    kxw::test::UiProbe ui(dialog.get());
    // The plane's name is the proposal for the project's name.
    EXPECT_EQ(ui.text(KxProjectByPlaneDialog::kProjectName), QStringLiteral("Dach"));
    EXPECT_EQ(ui.check(KxProjectByPlaneDialog::kPoints), 1);
    EXPECT_FALSE(ui.enabled(KxProjectByPlaneDialog::kOtherObjects)) << "no other object";
    EXPECT_FALSE(ui.visible(KxProjectByPlaneDialog::kPointsMode)) << "nothing selected";
    // Blanks alone count as an empty name: the question comes up and the dialog stays open.
    ui.type(KxProjectByPlaneDialog::kProjectName, QStringLiteral("  "));
    ui.click(IDOK);
    ASSERT_EQ(m_feedback.Questions().size(), 1);
    EXPECT_EQ(m_feedback.Questions()[0].question.textId, unsigned(KxProjectByPlaneDialog::kEmptyName));
    EXPECT_EQ(host.ended, 0);
    // The maker hands out the fixture's target in place of a new project, so the result can be
    // examined after the click.
    g_projectByPlaneTarget = &m_target;
    KxProject::SetEmptyProjectMaker(&ProjectByPlaneTarget);
    ui.type(KxProjectByPlaneDialog::kProjectName, QStringLiteral("Dachsystem"));
    ui.click(IDOK);
    // The maker is a process-wide setting. Left in place, it would give later tests a project that
    // is gone together with this fixture.
    KxProject::SetEmptyProjectMaker(nullptr);
    g_projectByPlaneTarget = nullptr;
    EXPECT_EQ(host.ended, 1);
    // A and B; C has no height and stays behind.
    EXPECT_EQ(m_target->GetPointCount(), 2);
    EXPECT_EQ(m_source->GetPointCount(), 3) << "the current project stays";
    dialog.reset();
    QCoreApplication::processEvents();
}
} // namespace kxo3dprojectbyplanetest
