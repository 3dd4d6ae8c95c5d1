// KxPointCategories: categories, consecutive networks, links, the validity and observation filters and the
// levelling node table, over small hand-made stores.

#include "obs/KxObsData.h"
#include "obsanalysis/KxObsNameTable.h"
#include "obsanalysis/KxPointCategories.h"
#include "points/KxPointArray.h"

#include "KxObsTestPoints.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

namespace
{
KxObsTarget CategoryTarget(const char* name, std::uint32_t flags = kxObsDistance | kxObsDirection)
{
    KxObsTarget t;
    t.name = QString::fromLatin1(name);
    t.flags = flags;
    t.e = 100;
    t.hz = 50;
    t.dH = 1;
    return t;
}

void CategoryAdd(KxObsData& data, const char* station, QList<KxObsTarget> targets)
{
    KxRecordingFeedback feedback;
    ASSERT_EQ(data.AddStation({QString::fromLatin1(station), QString(), std::move(targets)}, true, feedback), 1);
}

struct CategoryCase
{
    const char* name;
    int category;
    std::int64_t network;
    std::int64_t links;
};

/// The category and network of every name, as a printable text for a whole-table comparison.
QString CategoryTable(const KxPointCategories& table)
{
    QString text;
    for (std::int64_t i = 0; i < table.GetCount(); ++i)
        text += QStringLiteral("%1:%2/%3/%4 ")
                    .arg(table.GetPointName(i))
                    .arg(table.GetPointCategory(i))
                    .arg(table.GetPointNetwork(i))
                    .arg(table.GetPointLinks(i));
    return text.trimmed();
}
} // namespace

// S1 sees A, B and S2; S2 sees B and C twice; S3 sees X and Y apart from the others.
TEST(KxPointCategories, CategoriesNetworksAndLinksOfTwoGroups)
{
    KxObsData data;
    CategoryAdd(data, "S1", {CategoryTarget("A"), CategoryTarget("B"), CategoryTarget("S2")});
    CategoryAdd(data, "S2", {CategoryTarget("B"), CategoryTarget("C"), CategoryTarget("C")});
    CategoryAdd(data, "S3", {CategoryTarget("X"), CategoryTarget("Y")});
    KxPointCategories table;
    ASSERT_EQ(table.Examine(data, nullptr, 0, kxObsPartAll, false), 8);
    const CategoryCase cases[] = {
        {"A", 3, 1, 1},  {"B", 2, 1, 2},  {"C", 3, 1, 2},  {"S1", 1, 1, 3},
        {"S2", 1, 1, 4}, {"S3", 1, 2, 2}, {"X", 3, 2, 1},  {"Y", 3, 2, 1},
    };
    for (const CategoryCase& c : cases) {
        const std::int64_t i = table.GetPointIndex(QString::fromLatin1(c.name));
        ASSERT_GE(i, 0) << c.name;
        EXPECT_EQ(table.GetPointCategory(i), c.category) << c.name;
        EXPECT_EQ(table.GetPointNetwork(i), c.network) << c.name;
        EXPECT_EQ(table.GetPointLinks(i), c.links) << c.name;
    }
    EXPECT_EQ(table.GetNetworkCount(), 2);
    EXPECT_EQ(table.GetPointIndex(QStringLiteral("Q")), -1);
    EXPECT_EQ(table.GetPointCategory(-1), -1);

    // Strict: a point shot twice from the same station links.
    ASSERT_EQ(table.Examine(data, nullptr, 0, kxObsPartAll, true), 8);
    EXPECT_EQ(table.GetPointCategory(table.GetPointIndex(QStringLiteral("C"))), KxPointCategories::kLinking);
    EXPECT_EQ(table.Release(), 1);
    EXPECT_EQ(table.Release(), 0);
    EXPECT_EQ(table.GetCount(), 0);
    EXPECT_EQ(table.GetNetworkCount(), 0);
}

// Networks 1 (S1), 2 (S2), 3 (S4) issued in that order; S3 then joins the first two. The larger number is given up
// and the numbers close up: S4's network becomes 2.
TEST(KxPointCategories, JoiningNetworksKeepsTheNumbersConsecutive)
{
    KxObsData data;
    CategoryAdd(data, "S1", {CategoryTarget("A")});
    CategoryAdd(data, "S2", {CategoryTarget("B")});
    CategoryAdd(data, "S4", {CategoryTarget("Z")});
    CategoryAdd(data, "S3", {CategoryTarget("B"), CategoryTarget("A")});
    KxPointCategories table;
    ASSERT_EQ(table.Examine(data, nullptr, 0, kxObsPartAll, false), 7);
    EXPECT_EQ(CategoryTable(table).toStdString(), "A:2/1/2 B:2/1/2 Z:3/2/1 S1:1/1/1 S2:1/1/1 S3:1/1/2 S4:1/2/1");
    EXPECT_EQ(table.GetNetworkCount(), 2);
}

// With validity 3 only project points with a plan position take part; the observation part filters the targets.
TEST(KxPointCategories, ValidityAndObservationFilters)
{
    KxObsTestPoints points({{QStringLiteral("S1"), -1, 0, 0, 1e100},
                            {QStringLiteral("A"), -1, 10, 0, 1e100},
                            {QStringLiteral("B"), -1, 1e100, 1e100, 5}});
    KxObsData data(&points);
    CategoryAdd(data, "S1", {CategoryTarget("A"), CategoryTarget("B"), CategoryTarget("N"),
                             CategoryTarget("H", kxObsHeight)});
    KxPointCategories table;
    ASSERT_EQ(table.Examine(data, &points, 3, kxObsPartAll, false), 2);
    EXPECT_EQ(table.GetPointIndex(QStringLiteral("B")), -1) << "no plan position";
    EXPECT_EQ(table.GetPointIndex(QStringLiteral("N")), -1) << "no project point";
    EXPECT_EQ(table.GetPointCategory(table.GetPointIndex(QStringLiteral("A"))), KxPointCategories::kPolar);

    ASSERT_EQ(table.Examine(data, nullptr, 0, kxObsPartHeight, false), 2);
    EXPECT_GE(table.GetPointIndex(QStringLiteral("H")), 0);
    EXPECT_EQ(table.GetPointIndex(QStringLiteral("A")), -1) << "a direction is no height difference";
    ASSERT_EQ(table.Examine(data, nullptr, 0, kxObsPartPlan, false), 4);
    EXPECT_EQ(table.GetPointIndex(QStringLiteral("H")), -1);

    KxObsData empty;
    EXPECT_EQ(table.Examine(empty, nullptr, 0, kxObsPartAll, false), 0);
    EXPECT_EQ(table.GetNetworkCount(), 0);
}

TEST(KxPointCategories, CategoryNamesComeFromTheStringTable)
{
    KxObsData data;
    CategoryAdd(data, "S1", {CategoryTarget("A"), CategoryTarget("S2")});
    CategoryAdd(data, "S2", {CategoryTarget("A")});
    KxPointCategories table;
    ASSERT_EQ(table.Examine(data, nullptr, 0, kxObsPartAll, false), 3);
    QString text;
    EXPECT_EQ(table.GetPointCategory(table.GetPointIndex(QStringLiteral("A")), text), 2);
    EXPECT_EQ(text, QStringLiteral("Verknüpfungspunkt"));
    EXPECT_EQ(table.GetPointCategory(table.GetPointIndex(QStringLiteral("S1")), text), 1);
    EXPECT_EQ(text, QStringLiteral("Standpunkt"));
    EXPECT_EQ(table.GetPointCategory(-1, text), -1);
    EXPECT_TRUE(text.isEmpty());
}

// The node table follows the levelled connections: a chain A - B - C has two ends and one intermediate point.
TEST(KxPointCategories, NodeTableOfALevellingChain)
{
    KxObsData data;
    KxObsTarget ab = CategoryTarget("B", kxObsDistance | kxObsHeight);
    ab.sigmaE = -2;
    KxObsTarget bc = CategoryTarget("C", kxObsDistance | kxObsHeight);
    bc.sigmaE = -2;
    CategoryAdd(data, "A", {ab});
    CategoryAdd(data, "B", {bc});
    KxPointCategories table;
    EXPECT_EQ(table.ExamineNodes(data), 0) << "no category table yet";
    ASSERT_EQ(table.Examine(data, nullptr, 0, kxObsPartAll, false), 3);
    ASSERT_EQ(table.ExamineNodes(data), 3);
    EXPECT_EQ(table.GetPointNode(0), kxLevelEnd);
    EXPECT_EQ(table.GetPointNode(1), kxLevelIntermediate);
    EXPECT_EQ(table.GetPointNode(2), kxLevelEnd);
    EXPECT_EQ(table.ReleaseNodes(), 1);
    EXPECT_EQ(table.ReleaseNodes(), 0);
}

// Only polar points asked: exactly the project points of category 3; a point outside the table is never chosen.
TEST(KxPointCategories, PointsOfTheAskedCategories)
{
    KxObsTestPoints points({{QStringLiteral("S1"), -1, 0, 0, 0},
                            {QStringLiteral("A"), -1, 10, 0, 0},
                            {QStringLiteral("B"), -1, 20, 0, 0},
                            {QStringLiteral("Q"), -1, 30, 0, 0},
                            {QStringLiteral("S2"), -1, 40, 0, 0}});
    KxObsData data(&points);
    CategoryAdd(data, "S1", {CategoryTarget("A"), CategoryTarget("B")});
    CategoryAdd(data, "S2", {CategoryTarget("B")});
    KxPointCategories table;
    EXPECT_EQ(table.PointsOfCategories(data, points, false, false, false, true), (std::vector<std::int64_t>{1}));
    EXPECT_EQ(table.PointsOfCategories(data, points, false, true, true, false),
              (std::vector<std::int64_t>{0, 2, 4}));
    EXPECT_TRUE(table.PointsOfCategories(data, points, true, false, false, false).empty());
    EXPECT_EQ(table.GetCount(), 0) << "the table is released";
}

// Names equal under the running name rule are one entry, spelled as first added, found under either spelling.
TEST(KxObsNameTable, EqualNamesAreOneEntry)
{
    const bool ignoreCase = KxPointArray::CompareName(QStringLiteral("a"), QStringLiteral("A")) == 0;
    KxObsNameTable table;
    for (const char* name : {"b", "A", "a", "B", "A", "10", "9"})
        table.Add(QString::fromLatin1(name));
    table.Finish();
    ASSERT_EQ(table.GetCount(), ignoreCase ? 4 : 6);
    const std::int64_t a = table.Find(QStringLiteral("A"));
    ASSERT_GE(a, 0);
    EXPECT_EQ(table.GetName(a), QStringLiteral("A"));
    EXPECT_EQ(table.Find(QStringLiteral("a")) == a, ignoreCase);
    if (ignoreCase) {
        EXPECT_EQ(table.GetName(table.Find(QStringLiteral("B"))), QStringLiteral("b")) << "the first spelling";
    }
    EXPECT_LT(table.Find(QStringLiteral("9")), table.Find(QStringLiteral("10"))) << "the project's name order";
    EXPECT_EQ(table.Find(QStringLiteral("Z")), -1);
}
