// The profile plan model: the pool's maker with its station tolerance, bands, the layout values both ways, the
// limits, the plan type and name, and the layout file's bands.

#include "KxProfilePlanFixture.h"

#include "api/KxProfBand.h"
#include "api/KxProfParam.h"
#include "api/KxProfilePool.h"
#include "profile/KxProfilesFacade.h"
#include "profile_plans/KxDtmProfileSet.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using kxprofileplantest::MakePlan;
using kxprofileplantest::Projects;

namespace
{
} // namespace

TEST(KxDtmProfileSet, TheMakerTakesTheCrossSectionsOfOneStationFromEveryProject)
{
    Projects projects;
    projects.AddProfile(0, 3, 100.0, {{"1", -2.0, 100.0, 101.0}, {"2", 3.0, 100.0, 101.5}});
    // Same project as the profile before, so a tolerance that is too wide shows up as a third
    // profile, while the number of bands would stay at 2.
    projects.AddProfile(0, 3, 100.0001, {{"3", -1.0, 100.0001, 100.5}});
    projects.AddProfile(1, 3, 100.00004, {{"4", 1.0, 100.00004, 102.0}});
    std::unique_ptr<KxDtmProfileSet> plan = MakePlan(3, 100.0);
    ASSERT_TRUE(plan);
    EXPECT_EQ(plan->GetProfileCount(), 2) << "100.0001 is a station of its own";
    EXPECT_EQ(plan->GetBandCount(0), 2);
    EXPECT_EQ(plan->GetBandName(0), QStringLiteral("Projekt 1"));
    EXPECT_EQ(plan->GetBandName(1), QStringLiteral("Projekt 2"));
    // The band refers to the project object itself, not to a copy. The plan is declared after
    // projects and is therefore destroyed before it.
    EXPECT_EQ(plan->GetBandBase(1), projects.Project(1).get());
    // 1 means that the plan points at profiles owned elsewhere; a plan filled through AddProfile
    // answers 0.
    EXPECT_EQ(plan->HasPtrStatus(), 1);
    EXPECT_EQ(plan->GetType(), 3);
    EXPECT_EQ(plan->GetPlanType(), 2u);
    EXPECT_EQ(plan->GetPlanName(), QStringLiteral("0+100"));
    std::unique_ptr<KxDtmProfileSet> second = MakePlan(3, 100.0001);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->GetProfileCount(), 1);
    // With no profile at the station the maker hands back an empty pointer rather than an empty
    // plan, so callers must test the result before use.
    EXPECT_FALSE(MakePlan(3, 150.0)) << "no profile there";
}

TEST(KxDtmProfileSet, ALongitudinalPlanIsNamedAfterItsAlignment)
{
    Projects projects(1);
    projects.AddProfile(0, 2, 0.0, {{"1", 0.0, 10.0, 101.0}, {"2", 0.0, 20.0, 101.5}});
    std::unique_ptr<KxDtmProfileSet> plan = MakePlan(2, 0.0);
    ASSERT_TRUE(plan);
    EXPECT_EQ(plan->GetPlanName(), QStringLiteral("A"));
    EXPECT_EQ(plan->GetType(), 2);
    // The plan type is numbered differently from the profile type: a profile type of 2 gives plan
    // type 1 here, and a profile type of 3 gives plan type 2 in the cross-section test.
    EXPECT_EQ(plan->GetPlanType(), 1u);
}

TEST(KxDtmProfileSet, BandsOfProfilesWithoutProjectAndTheLimits)
{
    KxRecordingFeedback feedback;
    KxDtmProfileSet plan(nullptr, 0, 0);
    plan.SetFeedback(&feedback);
    // This profile belongs to no project, so its band gets a placeholder name with the index 0 in
    // it. It lives on the stack, so the plan must not take over the object itself.
    KxProfile loose(QStringLiteral("A"));
    loose.SetType(3);
    ASSERT_EQ(plan.AddProfile(&loose), 1);
    EXPECT_EQ(plan.GetBandName(0), QStringLiteral("Projektname 0"));
    EXPECT_EQ(plan.GetType(), 3);
    EXPECT_EQ(plan.HasPtrStatus(), 0);
    // AddProfile has already filled the first place, hence the start at 1. The next call after the
    // loop meets a full plan, returns 0 and reports the limit through the feedback set above.
    for (int i = 1; i < KxDtmProfileSet::kMaxProfiles; ++i) ASSERT_EQ(plan.AddProfPtr(&loose), 1) << i;
    EXPECT_EQ(plan.HasPtrStatus(), 0) << "a plan that owns copies keeps owning all its profiles";
    EXPECT_EQ(plan.AddProfPtr(&loose), 0);
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions()[0].question.textId, 1000u);
    EXPECT_EQ(feedback.Questions()[0].question.module, QStringLiteral("ProfSet"));
    EXPECT_EQ(feedback.Questions()[0].question.args.size(), 1);
    EXPECT_TRUE(feedback.Questions()[0].question.Formatted().contains(QStringLiteral("20")))
        << feedback.Questions()[0].question.Formatted().toStdString();
    plan.ResetToPtr(1);
    for (int i = 0; i < KxDtmProfileSet::kMaxBands; ++i) plan.SetBand(i, nullptr, nullptr, nullptr);
    // The loop goes by the band count and so does not depend on how many bands the cleared slots
    // leave. The assertion inside also ends it if AddBand refuses early with -1, where it would
    // otherwise run forever.
    const QString name = QStringLiteral("x");
    while (plan.GetBandCount(0) < KxDtmProfileSet::kMaxBands) ASSERT_GE(plan.AddBand(nullptr, nullptr, &name), 0);
    EXPECT_EQ(plan.AddBand(nullptr, nullptr, &name), -1);
    EXPECT_EQ(plan.GetBandCount(0), 20);
    EXPECT_EQ(plan.RemoveBand(-1), -1);
    EXPECT_EQ(plan.GetProfBand(20), nullptr);
    // The two bad indices behave differently: 0 throws as no profile is left after ResetToPtr,
    // whereas -1 quietly gives null.
    EXPECT_THROW(plan.GetProfile(0), std::invalid_argument);
    EXPECT_EQ(plan.GetProfile(-1), nullptr);
}

TEST(KxDtmProfileSet, TheTypeWithoutProfilesFollowsTheAxisOptions)
{
    KxDtmProfileSet plan(nullptr, 0, 0);
    EXPECT_EQ(plan.GetType(), 0);
    KxProfParam layout;
    kxprofileplantest::PrepareLayout(layout, 0);
    // This value at 1.0 makes a plan without profiles answer type 2; the plan without a layout
    // answers 0.
    layout.SetValue(0, 0, 1.0);
    KxDtmProfileSet withAxis(&layout, 0, 0);
    EXPECT_EQ(withAxis.GetType(), 2);
    KxProfile detail(QStringLiteral("A"));
    detail.SetType(1);
    // Once a profile is in the plan its own type decides, so the 2 from the layout gives way to 1.
    withAxis.AddProfile(&detail);
    EXPECT_EQ(withAxis.GetType(), 1);
}

TEST(KxDtmProfileSet, LayoutValuesComeBackExceptTheIgnoredAndRoundedOnes)
{
    KxDtmProfileSet plan(nullptr, 0, 3);
    // Slot 8 holds a number far beyond 32 bits with a fraction. Doubles of that size lie about
    // 2e-6 apart, so the bound of 1e-9 below demands exactly the same value back.
    const double given[23] = {500.0, 50.0, 0.0005, 30.0, 2.6, 95.5, 0.7, 20.0, 11050000000.2, 0.7, 10.0, 90.0,
                              1.4, 13.0, 3.0, 1.0, 0.0, 1.0, 1.0, 99.25, 1.0, 0.6, 1.2};
    plan.SetLayout(given, nullptr, nullptr, nullptr, nullptr);
    double back[23];
    plan.GetLayout(back, nullptr, nullptr, nullptr, nullptr);
    double expected[23];
    std::copy(given, given + 23, expected);
    expected[2] = 0.0;
    expected[4] = 3.0;
    expected[6] = 1.0;
    expected[9] = 1.0;
    expected[12] = 1.0;
    expected[13] = 0.0;
    expected[21] = 1.0;
    expected[22] = 1.0;
    for (int i = 0; i < 23; ++i) EXPECT_NEAR(back[i], expected[i], 1e-9) << i;
    // The second pass starts again from the given values. With slot 18 at 0.0 the 2.5 in slot 2
    // survives, whereas the first pass had 1.0 in slot 18 and returned 0.0 for slot 2.
    double water[23];
    std::copy(given, given + 23, water);
    water[18] = 0.0;
    water[2] = 2.5;
    plan.SetLayout(water, nullptr, nullptr, nullptr, nullptr);
    plan.GetLayout(back, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(back[18], 0.0);
    EXPECT_EQ(back[2], 2.5);
}

TEST(KxDtmProfileSet, HandedBandsKeepTheirProjectOnlyWithAProfileOfIt)
{
    Projects projects;
    projects.AddProfile(0, 3, 100.0, {{"1", -2.0, 100.0, 101.0}});
    std::unique_ptr<KxDtmProfileSet> plan = MakePlan(3, 100.0);
    ASSERT_TRUE(plan);
    tagPROFBAND first{projects.Project(1).get(), nullptr, QStringLiteral("Fremd")};
    tagPROFBAND second{projects.Project(0).get(), nullptr, QStringLiteral("Eigen")};
    // The slots after the second are null and do not count as bands.
    tagPROFBAND* bands[20] = {&first, &second};
    plan->SetLayout(nullptr, bands, nullptr, nullptr, nullptr);
    ASSERT_EQ(plan->GetBandCount(0), 2);
    // Project 1 has no profile in this plan, so its band loses the project but keeps its name and
    // its place.
    EXPECT_EQ(plan->GetBandBase(0), nullptr);
    EXPECT_EQ(plan->GetBandName(0), QStringLiteral("Fremd"));
    EXPECT_EQ(plan->GetBandBase(1), projects.Project(0).get());
    tagPROFBAND* copies[20] = {};
    plan->GetLayout(nullptr, copies, nullptr, nullptr, nullptr);
    ASSERT_TRUE(copies[1]);
    EXPECT_EQ(copies[1]->strName, QStringLiteral("Eigen"));
    EXPECT_EQ(copies[2], nullptr);
    // GetLayout hands out bands that the caller has to delete; deleting the null entries does
    // nothing.
    for (tagPROFBAND* copy : copies) delete copy;
}

TEST(KxDtmProfileSet, ALayoutFileOfMoreBandsAddsEmptyBands)
{
    Projects projects(1);
    projects.AddProfile(0, 3, 100.0, {{"1", -2.0, 100.0, 101.0}});
    std::unique_ptr<KxDtmProfileSet> plan = MakePlan(3, 100.0);
    ASSERT_TRUE(plan);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("DREI.PRM"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("P0-28|7.5\nRH1-12|32000000\nRH3-14|0.3\nR2-18|1.8\n");
    // Closing flushes the buffered text to disk; the plan opens the file by its path and could
    // otherwise find it empty.
    file.close();
    plan->SetLayoutFile(1, path);
    ASSERT_EQ(plan->GetBandCount(0), 3);
    EXPECT_EQ(plan->GetBandName(0), QStringLiteral("Projekt 1"));
    // The one project band stays first, and the added bands are numbered among themselves, so the
    // band at index 1 is empty band 1.
    EXPECT_EQ(plan->GetBandName(1), QStringLiteral("Leeres Band 1"));
    EXPECT_EQ(plan->GetBandName(2), QStringLiteral("Leeres Band 2"));
    QString back;
    EXPECT_EQ(plan->GetLayoutFile(back), 1);
    EXPECT_EQ(back, path);
}
