// The computation of the section task over two open projects whose models are the planes z = 100 + 0.01 x and
// z = 101 - 0.01 x (points every 10 m over 0..100). Expected values: the heights are numpy's plane at each point's
// station; the fill and cut areas are scipy's integral of |h1 - h2| (data/sections/section_areas.py, output in
// section_areas.txt).

#include "KxDtmRegisterComputationResources.h"
#include "api/KxProfile.h"
#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "facade/KxDtmFacade.h"
#include "points/KxPointArray.h"
#include "profile/KxProfilesFacade.h"
#include "tasks/KxDtmSectionAreas.h"
#include "tasks/KxDtmSectionRun.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxTestProject.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>

namespace kxdtmsectionruntest
{
/// The section along y = 35 from x = 1 to x = 99.
const KxDtmSectionRun::Line kAlongX{QStringLiteral("S1"), 1.0, 35.0, 99.0, 35.0};

// Gives a test two fresh projects with one triangulated model each. A test starts the task through
// Run and then compares the section it fills with what Axes and Profiles find in the projects.
class KxDtmSectionRunTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KxDtmRegisterComputationResources();
        previous = KxCoreServices::Install(&services);
        services.GetObjectTypes()->EditNewObjectTypes(0);
        models[0] = Plane(projects[0], 100.0, 0.01);
        models[1] = Plane(projects[1], 101.0, -0.01);
        // Plane gives null on failure. A fatal failure in SetUp keeps googletest from running the
        // test body, so the tests use both models without checking them again.
        ASSERT_TRUE(models[0] && models[1]);
    }
    void TearDown() override { KxCoreServices::Install(previous); }

    // Fills the project with 11 x 11 points whose height depends on x alone and triangulates them;
    // gives null unless that returns 1. With z0 = 100 and ax = 0.01, i = 2 and j = 1 make point 14
    // at (20, 10, 100.2).
    static KxDtmFacade* Plane(KxTestProject& project, double z0, double ax)
    {
        std::vector<std::int64_t> all;
        for (int j = 0; j <= 10; ++j)
            for (int i = 0; i <= 10; ++i) {
                const std::u16string name = QString::number(j * 11 + i + 1).rightJustified(16, u' ').toStdU16String();
                all.push_back(project->GetPointArray()->AddPoint(name.c_str(), 7, 10.0 * i, 10.0 * j,
                                                                 z0 + ax * 10.0 * i, nullptr, nullptr, -1, nullptr, 1));
            }
        auto* dtm = dynamic_cast<KxDtmFacade*>(project->MakeFacade(KxCoorFacadeKind::Dtm));
        KxRecordingFeedback silent;
        return dtm && dtm->Triangulate(all.data(), std::int64_t(all.size()), 0, silent) == 1 ? dtm : nullptr;
    }
    KxAxesFacade& Axes(int k) { return *dynamic_cast<KxAxesFacade*>(projects[k]->MakeFacade(KxCoorFacadeKind::Axes)); }
    KxProfilesFacade& Profiles(int k)
    {
        return *dynamic_cast<KxProfilesFacade*>(projects[k]->MakeFacade(KxCoorFacadeKind::Profiles));
    }
    // Hands the run the fixture's own feedback, so a stop set with StopAtProgress reaches it. A
    // failed Begin is recorded, but the run is still returned.
    std::unique_ptr<KxDtmSectionRun> Run(const KxDtmSectionRun::Options& options)
    {
        auto run = std::make_unique<KxDtmSectionRun>(std::vector<KxDtmFacade*>{models[0], models[1]}, options, feedback);
        EXPECT_TRUE(run->Begin());
        return run;
    }

    // Declared before the projects, so it is destroyed after them.
    KxCoreServices services;
    KxCoreServices* previous = nullptr;
    std::array<KxTestProject, 2> projects;
    // Plain pointers that nothing here deletes; null until SetUp fills them.
    std::array<KxDtmFacade*, 2> models{};
    KxRecordingFeedback feedback;
};
} // namespace kxdtmsectionruntest

using namespace kxdtmsectionruntest;

TEST_F(KxDtmSectionRunTest, EachModelGetsItsProfileOnThePlaneWithStationsEveryTenthWithoutSpacing)
{
    KxDtmSectionRun::Options options;
    options.kinds[4] = 1;
    options.step = 0.0;
    // The run has to outlive the checks: without keep, its end takes the alignments and profiles
    // out of the projects again.
    auto run = Run(options);
    KxDtmSectionRun::Section section;
    ASSERT_TRUE(run->RunLine(kAlongX, 0.0, 100.0, section));
    ASSERT_EQ(section.profiles.size(), 2u);
    const std::array<std::array<double, 2>, 2> planes{{{100.0, 0.01}, {101.0, -0.01}}};
    for (int k = 0; k < 2; ++k) {
        const KxProfile* profile = section.profiles[k];
        ASSERT_NE(profile, nullptr) << k;
        // The same pointer, not just an equal name: the section refers to the alignment held in
        // the project.
        EXPECT_EQ(Axes(k).GetAxis(QStringLiteral("S1")), section.axes[k]);
        EXPECT_EQ(Profiles(k).GetCount(), 1);
        // 0 .. 98 every 0.1 m, the crossings of the grid lines falling on them.
        EXPECT_GE(profile->GetPointCount(), 981) << k;
        for (std::int64_t i = 0; i < profile->GetPointCount(); ++i) {
            const PTPROF& point = profile->GetPoint(i);
            // The line starts at x = 1, so x is the station plus 1. Station 49 lies at x = 50,
            // where both planes are 100.5 high.
            EXPECT_NEAR(point.elevation, planes[k][0] + planes[k][1] * (1.0 + point.station), 1e-6) << k << " " << i;
        }
    }
}

TEST_F(KxDtmSectionRunTest, FillAndCutOfTheTwoModelsEqualScipy)
{
    auto run = Run(KxDtmSectionRun::Options());
    KxDtmSectionRun::Section section;
    ASSERT_TRUE(run->RunLine(kAlongX, 0.0, 100.0, section));
    ASSERT_TRUE(section.profiles[0] && section.profiles[1]);
    const std::vector<PROFPAIR> list = KxDtmSectionAreas::CompareProfiles(
        KxDtmSectionAreas::ProfileLine(*section.profiles[0]), KxDtmSectionAreas::ProfileLine(*section.profiles[1]));
    const std::vector<KxDtmSectionAreas::Region> regions = KxDtmSectionAreas::Regions(list);
    ASSERT_EQ(regions.size(), 2u);
    // Left of the crossing the first model is the lower one: at x = 1 it has 100.01 against
    // 100.99.
    EXPECT_EQ(regions[0].sign, -1);
    EXPECT_EQ(regions[1].sign, 1);
    EXPECT_NEAR(list[regions[0].last].station + 1.0, 50.0, 1e-6) << "the models cross at x = 50";
    for (const auto& region : regions)
        EXPECT_NEAR(region.area, 24.01, 1e-6);
}

TEST_F(KxDtmSectionRunTest, ANameTakenInAnyProjectIsCountedOnUntilFreeInAll)
{
    // S1 is taken only in the second project and S2 only in the first, so a search that looked at
    // one project alone would stop too early.
    Axes(1).AddAxis(std::make_unique<KxAxis>(QStringLiteral("S1"), 0.0, 0.0, 10.0, 0.0, 0.0, 0.0, 0), 0);
    Axes(0).AddAxis(std::make_unique<KxAxis>(QStringLiteral("S2"), 0.0, 0.0, 10.0, 0.0, 0.0, 0.0, 0), 0);
    auto run = Run(KxDtmSectionRun::Options());
    KxDtmSectionRun::Section section;
    ASSERT_TRUE(run->RunLine(kAlongX, 0.0, 100.0, section));
    EXPECT_EQ(section.name, QStringLiteral("S3"));
    EXPECT_EQ(section.axes[1]->GetName(), QStringLiteral("S3"));
}

TEST_F(KxDtmSectionRunTest, WithoutKeepingEveryProjectHoldsWhatItHadAfterDoneCancelOrGone)
{
    Axes(0).AddAxis(std::make_unique<KxAxis>(QStringLiteral("Bestand"), 0.0, 0.0, 10.0, 0.0, 0.0, 0.0, 0), 0);
    const int lock = projects[1]->LockEdit(1);
    ASSERT_EQ(lock, 0);
    // Ending 0 finishes a completed line, 1 finishes after a stop at the first progress call, and
    // 2 destroys the run without Finish.
    for (int ending = 0; ending < 3; ++ending) {
        if (ending == 1) feedback.StopAtProgress(1);
        auto run = Run(KxDtmSectionRun::Options());
        KxDtmSectionRun::Section section;
        const bool done = run->RunLine(kAlongX, 0.0, 100.0, section);
        EXPECT_EQ(done, ending != 1) << ending;
        EXPECT_EQ(projects[1]->LockEdit(1), 0) << "unlocked while the run lasts";
        if (ending < 2) run->Finish();
        // After Finish the destructor must find nothing more to remove; in ending 2 it has to do
        // all the clearing itself. "Bestand" was there before the run and survives every ending.
        run.reset();
        EXPECT_EQ(Axes(0).GetCount(), 1) << ending;
        EXPECT_NE(Axes(0).GetAxis(QStringLiteral("Bestand")), nullptr);
        EXPECT_EQ(Axes(1).GetCount(), 0) << ending;
        EXPECT_EQ(Profiles(0).GetCount() + Profiles(1).GetCount(), 0) << ending;
        EXPECT_EQ(projects[1]->LockEdit(1), 1) << "the lock is back";
        // Takes the stop back, as ending 2 needs its line to run through.
        feedback.StopAtProgress(0);
    }
}

TEST_F(KxDtmSectionRunTest, KeptAlignmentsAndProfilesStay)
{
    KxDtmSectionRun::Options options;
    options.keep = true;
    {
        auto run = Run(options);
        KxDtmSectionRun::Section section;
        ASSERT_TRUE(run->RunLine(kAlongX, 0.0, 100.0, section));
        // The first pass left S1 in both projects, so the same line now becomes S2.
        ASSERT_TRUE(run->RunLine(kAlongX, 0.0, 100.0, section));
        EXPECT_EQ(section.name, QStringLiteral("S2"));
    }
    // Counted after the inner block has destroyed the run, which shows that its end spares kept
    // objects.
    for (int k = 0; k < 2; ++k) {
        EXPECT_EQ(Axes(k).GetCount(), 2) << k;
        EXPECT_EQ(Profiles(k).GetCount(), 2) << k;
    }
}

TEST_F(KxDtmSectionRunTest, AStopInTheMiddleOfALineLeavesNoAlignmentOrProfileBehind)
{
    bool midRow = false;
    for (const int stop : {1, 2, 3, 5, 8, 13, 21}) {
        feedback.StopAtProgress(stop);
        {
            auto run = Run(KxDtmSectionRun::Options());
            KxDtmSectionRun::Section section;
            // Looked at while the run still exists: a stopped RunLine leaves its partial work in
            // the projects until the run is destroyed.
            if (!run->RunLine(kAlongX, 0.0, 100.0, section))
                midRow = midRow || (Profiles(0).GetCount() == 1 && Axes(1).GetCount() == 1);
        }
        for (int k = 0; k < 2; ++k) {
            EXPECT_EQ(Axes(k).GetCount(), 0) << stop << " " << k;
            EXPECT_EQ(Profiles(k).GetCount(), 0) << stop << " " << k;
        }
    }
    // Without this the test could pass with stops that all come before anything was made, leaving
    // nothing to clear.
    EXPECT_TRUE(midRow) << "one of the stops falls after the first model's profile";
}
