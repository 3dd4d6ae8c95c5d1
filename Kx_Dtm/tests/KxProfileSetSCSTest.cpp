// The insertion of a standard cross section into a cross-section plan: each line into the profile of its project,
// hung at the point of the distance and height, named by number, Elling lines numbered on behind the lines there,
// overwriting removes the lines of the section's numbers first, all of it one undo step; a project that cannot be
// had and a missing reference change nothing.

#include "KxProfileEditFixture.h"

#include "api/KxSCS.h"
#include "api/KxSCSP.h"
#include "objects/KxObjectTypes.h"
#include "profile_plans/KxDtmProfileSet.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

using kxprofileedittest::EditFixture;
using kxprofileedittest::ExpectUndoRedo;
using kxprofileedittest::PlanPoints;
using kxprofileedittest::PointsOf;
using kxprofileplantest::Point;

namespace kxprofilesetscstest
{
/// One line of a section: its key, its project and its points (offset, elevation, Elling line and number).
struct LinePoint
{
    double offset;
    double elevation;
    int line = 1;
    int number = 1;
};

std::unique_ptr<KxSCSP> ScsLine(const QString& key, const QString& project, const std::vector<LinePoint>& points)
{
    auto part = std::make_unique<KxSCSP>();
    part->SetKey(key);
    part->SetName(project);
    auto profile = std::make_unique<KxProfile>(QStringLiteral("A"));
    profile->SetType(KxProfile::kCrossSection);
    for (const LinePoint& p : points) {
        tag_OBJINFO info = kxprofileplantest::Info(key, p.line, p.number);
        profile->AddPoint(QString(), p.offset, 0.0, p.elevation, &info, 7);
    }
    part->SetProfile(std::move(profile));
    return part;
}

/// A horizon of the second project and an Elling line of the first.
std::unique_ptr<KxSCS> RoadSection()
{
    auto scs = std::make_unique<KxSCS>();
    scs->SetName(QStringLiteral("RQ 9"));
    scs->AddProfile(ScsLine(QStringLiteral("HZ05"), QStringLiteral("Projekt 2"), {{-4.5, -0.1}, {4.5, -0.1}}));
    scs->AddProfile(ScsLine(QStringLiteral("EP02"), QStringLiteral("Projekt 1"),
                         {{-5.0, -1.0, 1, 1}, {-4.0, -0.5, 1, 2}, {4.0, -0.5, 1, 3}}));
    return scs;
}

/// The points of the code in the profile: offset, elevation, Elling attribute.
std::vector<std::tuple<double, double, QString>> LineOf(const KxProfile& profile, const QString& code)
{
    std::vector<std::tuple<double, double, QString>> found;
    for (std::int64_t k = 0; k < profile.GetPointCount(); ++k) {
        const PTPROF& p = profile.GetPoint(k);
        if (p.objInfo.pObjType && p.objInfo.pObjType->GetCode() == code)
            found.emplace_back(p.offset, p.elevation, KxObjectTypes::GetValueOfAtt(p.objInfo, 0));
    }
    return found;
}

const KxProfile* ProfileOf(const KxDtmProfileSet& plan, const KxProject* project)
{
    for (std::int64_t i = 0; i < plan.GetProfileCount(); ++i)
        if (plan.GetProfile(i)->GetBase() == project) return plan.GetProfile(i);
    return nullptr;
}

/// Horizon 5 and line 1 of Elling position 2 in the first project at station 100.
std::vector<Point> ExistingLines()
{
    return {{"1", -6.0, 100.0, 100.0, "HZ05"},
            {"2", 6.0, 100.0, 100.0, "HZ05"},
            {"3", -1.0, 100.0, 99.0, "EP02", 1},
            {"4", 1.0, 100.0, 99.0, "EP02", 1}};
}
} // namespace kxprofilesetscstest

using namespace kxprofilesetscstest;

TEST(KxProfileSetSCS, EachLineGoesToItsProjectHungAboveTheGradientAndIsOneUndoStep)
{
    EditFixture f(ExistingLines(), 2);
    ASSERT_TRUE(f.plan);
    const PlanPoints before = PointsOf(*f.plan);
    std::unique_ptr<KxSCS> scs = RoadSection();
    // 0.5 right of the axis, 0.2 above the gradient (101 m at station 100).
    EXPECT_EQ(f.plan->AddSCSProfile(scs.get(), 0.5, 0.2, 0, 1, nullptr, -100, -1, QString(), 0, 11, nullptr, 1), 1);
    ASSERT_EQ(f.plan->GetProfileCount(), 2);
    const KxProfile* first = ProfileOf(*f.plan, f.projects.Project(0).get());
    const KxProfile* second = ProfileOf(*f.plan, f.projects.Project(1).get());
    ASSERT_TRUE(first && second);
    using Row = std::tuple<double, double, QString>;
    const auto hz = LineOf(*second, QStringLiteral("HZ05"));
    ASSERT_EQ(hz.size(), 2u);
    EXPECT_NEAR(std::get<0>(hz[0]), -4.0, 1e-12);
    EXPECT_NEAR(std::get<1>(hz[0]), 101.1, 1e-9);
    EXPECT_NEAR(std::get<0>(hz[1]), 5.0, 1e-12);
    // The first project keeps its own horizon 5; its Elling line 1 stays, the section's line follows as 1 + 1 + 1.
    EXPECT_EQ(LineOf(*first, QStringLiteral("HZ05")).size(), 2u);
    const auto ep = LineOf(*first, QStringLiteral("EP02"));
    ASSERT_EQ(ep.size(), 5u);
    std::vector<QString> attributes;
    for (const Row& row : ep)
        attributes.push_back(std::get<2>(row));
    EXPECT_EQ(attributes, (std::vector<QString>{QStringLiteral("3-1"), QStringLiteral("3-2"), QStringLiteral("1-01"),
                                                QStringLiteral("1-02"), QStringLiteral("3-3")}));
    EXPECT_NEAR(std::get<1>(ep[0]), 100.2, 1e-9);
    // The new points are named by their number in the line.
    QString expected;
    second->SetPointName(2, expected, 100.0);
    EXPECT_EQ(second->GetPoint(1).name, expected);
    ExpectUndoRedo(*f.plan, before, PointsOf(*f.plan));
}

TEST(KxProfileSetSCS, OverwritingRemovesTheSectionsNumbersFromEveryPlanProfileFirst)
{
    EditFixture f(ExistingLines(), 2);
    ASSERT_TRUE(f.plan);
    const PlanPoints before = PointsOf(*f.plan);
    std::unique_ptr<KxSCS> scs = RoadSection();
    EXPECT_EQ(f.plan->AddSCSProfile(scs.get(), 0.0, 100.0, 0, 0, nullptr, -100, -1, QString(), 1, 12, nullptr, 1), 1);
    const KxProfile* first = ProfileOf(*f.plan, f.projects.Project(0).get());
    ASSERT_TRUE(first);
    EXPECT_TRUE(LineOf(*first, QStringLiteral("HZ05")).empty()) << "horizon 5 went to the second project";
    const auto ep = LineOf(*first, QStringLiteral("EP02"));
    ASSERT_EQ(ep.size(), 3u);
    EXPECT_EQ(std::get<2>(ep[0]), QStringLiteral("1-1"));
    EXPECT_NEAR(std::get<1>(ep[0]), 99.0, 1e-9);
    ExpectUndoRedo(*f.plan, before, PointsOf(*f.plan));
}

TEST(KxProfileSetSCS, AnInsertionThatCannotBeMadeLeavesThePlanAsItWas)
{
    struct Case
    {
        const char* what;
        const char* project;
        int offsetRef;
        int expected;
    };
    const Case cases[] = {
        // No open project of the name and none can be made.
        {"unknown project", "Projekt 9", 0, 0},
        // Hung at a reference point without a reference line.
        {"no reference", "Projekt 1", 2, 1},
    };
    for (const Case& c : cases) {
        EditFixture f(ExistingLines(), 2);
        ASSERT_TRUE(f.plan);
        const PlanPoints before = PointsOf(*f.plan);
        auto scs = std::make_unique<KxSCS>();
        scs->AddProfile(ScsLine(QStringLiteral("HZ05"), QStringLiteral("Projekt 1"), {{-1.0, 0.0}, {1.0, 0.0}}));
        scs->AddProfile(ScsLine(QStringLiteral("HZ07"), QString::fromUtf8(c.project), {{-1.0, 0.0}, {1.0, 0.0}}));
        EXPECT_EQ(f.plan->AddSCSProfile(scs.get(), 0.0, 0.0, c.offsetRef, c.offsetRef, nullptr, 5, -1,
                                        QStringLiteral("L1"), 0, 13, nullptr, 1),
                  c.expected)
            << c.what;
        EXPECT_TRUE(PointsOf(*f.plan) == before) << c.what;
        EXPECT_EQ(f.plan->CanUndo(), 0) << c.what;
    }
}

TEST(KxProfileSetSCS, APlanWithoutAlignmentRefusesTheSection)
{
    kxprofileplantest::Projects projects(1);
    KxDtmProfileSet plan(nullptr, 0, KxDtmProfileSet::kTypeCrossSection);
    std::unique_ptr<KxSCS> scs = RoadSection();
    EXPECT_EQ(plan.AddSCSProfile(scs.get(), 0.0, 0.0, 0, 0, nullptr, -100, -1, QString(), 0, 14, nullptr, 1), 0);
    EXPECT_EQ(plan.GetProfileCount(), 0);
    EXPECT_EQ(plan.CanUndo(), 0);
}
