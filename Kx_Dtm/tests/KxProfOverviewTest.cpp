// The profile overview chart: the projects listed for an alignment name, the proposed station range and scale
// (1 : 5000 up to a range of 1 km, else the scale that gives the range 20 cm), at most twenty rows, and the chart
// on its sheet with one name per row and the station labels that do not crowd each other.

#include "profile/KxProfOverview.h"

#include "api/KxProfile.h"
#include "api/KxProject.h"
#include "drawing/KxDrawBase.h"
#include "profile/KxProfilesFacade.h"
#include "testsupport/KxTestProject.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace kxprofoverviewtest
{
void AddCross(KxTestProject& project, const QString& name, double station)
{
    auto* profiles = dynamic_cast<KxProfilesFacade*>(project->MakeFacade(KxCoorFacadeKind::Profiles));
    auto profile = std::make_unique<KxProfile>(nullptr, name, KxProfile::kCrossSection, station, nullptr);
    profile->AddPoint(QString(), 0.0, station, 10.0, nullptr, 7);
    profiles->ReplaceProfile(-1, std::move(profile), -1, 0);
}

constexpr int kTextType = 2;

int TextCount(const KxDrawBase& sheet)
{
    std::int64_t types[64] = {};
    sheet.GetElementCount(types, 1);
    return static_cast<int>(types[kTextType]);
}

TEST(KxProfOverview, TheProposedScaleGivesTheRangeTwentyCentimetresButNoFinerThan5000)
{
    struct Case
    {
        double from;
        double to;
        int scale;
    };
    const Case cases[] = {
        {0.0, 480.0, 5000},     // 48 000 / 5000 = 9.6: not more than 20
        {0.0, 2000.0, 10000},   // 200 000 / 20
        {250.0, 250.0, 5000},   // a single cross section
        {0.0, 1000.0, 5000},    // exactly 20: not more
        {100.0, 3100.0, 15000}, // 300 000 / 20
    };
    for (const Case& c : cases)
        EXPECT_EQ(KxProfOverview::ProposeScale(c.from, c.to), c.scale) << c.from << " " << c.to;
}

TEST(KxProfOverview, TheProjectsWithCrossSectionsOfTheNameAreListedWithTheirStationRange)
{
    KxTestProject first;
    KxTestProject without;
    KxTestProject second;
    KxTestProject third;
    AddCross(first, QStringLiteral("A1"), 0.0);
    AddCross(first, QStringLiteral("A1"), 5.0);
    AddCross(without, QStringLiteral("B7"), 900.0);
    AddCross(second, QStringLiteral("A1"), 100.0);
    AddCross(third, QStringLiteral("A1"), 480.0);
    const std::vector<KxProject*> projects{first.get(), without.get(), second.get(), third.get()};

    const KxProfOverview::Proposal proposal = KxProfOverview::Propose(projects, QStringLiteral("A1"));
    ASSERT_EQ(proposal.rows.size(), 3u);
    EXPECT_EQ(proposal.rows[0].key, 0);
    EXPECT_EQ(proposal.rows[1].key, 2) << "the key is the place among the open projects";
    EXPECT_EQ(proposal.rows[2].key, 3);
    EXPECT_DOUBLE_EQ(proposal.from, 0.0);
    EXPECT_DOUBLE_EQ(proposal.to, 480.0);
    EXPECT_EQ(proposal.scale, 5000);

    KxDrawBase sheet;
    const std::vector<KxProject*> chosen{first.get(), second.get(), third.get()};
    ASSERT_EQ(KxProfOverview::Draw(sheet, chosen, QStringLiteral("A1"), proposal.from, proposal.to, proposal.scale), 1);
    // Title, alignment and scale lines, "Stationen" and the labels of 0, 100 and 480: the label of 5 lies 0.1 cm
    // after the one of 0 and is left out (the test projects have no names to write).
    EXPECT_EQ(kxprofoverviewtest::TextCount(sheet), 3 + 1 + 3);
}

TEST(KxProfOverview, AProjectIsListedUnderItsAlias)
{
    KxTestProject aliased;
    KxTestProject plain;
    AddCross(aliased, QStringLiteral("A1"), 0.0);
    AddCross(plain, QStringLiteral("A1"), 50.0);
    aliased.SetAlias(QStringLiteral("Ortslage Nord"));
    const std::vector<KxProject*> projects{aliased.get(), plain.get()};

    const KxProfOverview::Proposal proposal = KxProfOverview::Propose(projects, QStringLiteral("A1"));
    ASSERT_EQ(proposal.rows.size(), 2u);
    EXPECT_EQ(proposal.rows[0].name, QStringLiteral("Ortslage Nord"));
    EXPECT_EQ(proposal.rows[1].name, plain.get()->GetName(0)) << "without an alias the name stands";
}

TEST(KxProfOverview, AtMostTwentyProjectsAreListed)
{
    std::vector<std::unique_ptr<KxTestProject>> owned;
    std::vector<KxProject*> projects;
    for (int i = 0; i < 23; ++i) {
        owned.push_back(std::make_unique<KxTestProject>());
        AddCross(*owned.back(), QStringLiteral("A1"), 10.0 * i);
        projects.push_back(owned.back()->get());
    }
    const KxProfOverview::Proposal proposal = KxProfOverview::Propose(projects, QStringLiteral("A1"));
    EXPECT_EQ(proposal.rows.size(), 20u);
    EXPECT_DOUBLE_EQ(proposal.to, 190.0) << "the range comes from the listed projects";
}

TEST(KxProfOverview, AChartWithoutAPositiveScaleOrWithAReversedRangeIsNotDrawn)
{
    KxDrawBase sheet;
    EXPECT_EQ(KxProfOverview::Draw(sheet, {}, QStringLiteral("A1"), 0.0, 100.0, 0), 0);
    EXPECT_EQ(KxProfOverview::Draw(sheet, {}, QStringLiteral("A1"), 100.0, 0.0, 5000), 0);
    EXPECT_EQ(kxprofoverviewtest::TextCount(sheet), 0);
    EXPECT_EQ(KxProfOverview::Draw(sheet, {}, QStringLiteral("A1"), 0.0, 100.0, 5000), 1) << "no rows: frame only";
}
} // namespace kxprofoverviewtest
