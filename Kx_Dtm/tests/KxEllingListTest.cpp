// The lists of an Elling run written through the program's own templates (data/ORTELA.GON) into the list file:
// both passes (position header and station rows twice, the point rows and the line areas of a section with two
// lines in the detailed pass), equal to the golden file data/elling/elling-run.lst; a template that is missing is
// skipped.
#include "KxDtmListFileFixture.h"
#include "KxProfilePlanFixture.h"

#include "api/KxProfile.h"
#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "axis/KxAxis.h"
#include "profile_plans/KxProfElling.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kxellinglisttest
{
using kxprofileplantest::Point;

std::vector<Point> Square(double station, double x, double size, int line)
{
    return {{"Q1", x, station, 0, "EP01", line},
            {"Q2", x + size, station, 0, "EP01", line},
            {"Q3", x + size, station, -size, "EP01", line},
            {"Q4", x, station, -size, "EP01", line},
            {"Q5", x + 1e-6, station, 0, "EP01", line}};
}

class KxEllingListTest : public dtmlistfile::Fixture
{
};

TEST_F(KxEllingListTest, BothPassesEqualTheGoldenList)
{
    kxprofileplantest::Projects projects(1);
    kxtest::ReproducibleListFile(KxCoreServices::Get()); // the projects' services read the list settings now
    projects.AddProfile(0, KxProfile::kCrossSection, 0, Square(0, 1, 1, 1));
    std::vector<Point> two = Square(10, 1, 2, 1);
    for (const Point& p : Square(10, -4, 1, 2)) two.push_back(p);
    projects.AddProfile(0, KxProfile::kCrossSection, 10, two);
    projects.AddProfile(0, KxProfile::kCrossSection, 20, Square(20, 2, 1, 1));
    const double angle = 50.0 / 100.0;
    const double chord = 200.0 * std::sin(angle / 2);
    KxAxis axis(QStringLiteral("A"), 0.0, 0.0, chord * std::sin(angle / 2), chord * std::cos(angle / 2), 0.0, 100.0,
                0);
    KxRecordingFeedback feedback;
    KxProfElling elling(0, feedback);
    elling.CollectPositions(KxProject::GetOpenProjects(), QStringLiteral("A"), QStringLiteral("Hauptachse"),
                            KxCoreServices::Get().GetObjectTypes());
    ASSERT_EQ(elling.GetCount(), 1);
    ASSERT_EQ(elling.Compute(nullptr, QStringLiteral("Los 1"), &axis, 0, nullptr, nullptr, app.GetReports(1)), 1);
    const QString written = Written(QStringLiteral("elling-run.lst"));
    EXPECT_EQ(written, Read(kxtest::DataPath(QStringLiteral("elling/elling-run.lst")))) << written.toStdString();
}
} // namespace kxellinglisttest
