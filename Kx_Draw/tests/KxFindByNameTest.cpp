// Finding points, polylines, alignments and 3D objects of a project by name: exact names under the project's rules, patterns
// only with the wildcards on (a "?" otherwise finds only a name holding it; point names cannot), alignment names
// without their outer blanks, storage order.

#include "ptselect/KxFindByName.h"
#include "KxCoorTestSupport.h"
#include "api/KxAxes.h"
#include "api/KxObjects3D.h"
#include "coorbase/KxCoorBase.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace kxfindbynametest
{
// Searches a small project for points, lines, alignments and 3D objects by name and compares the
// indices found with lists written by hand. SetUp stores points and lines in the project itself,
// while alignments and 3D objects come from stub facades that serve their names from a string
// list. A facade gets its names before it is moved into the project, as the test's own pointer is
// empty afterwards. The fixture's Find reduces the matches to their indices.
class NamedAxes : public KxAxes
{
public:
    std::int64_t GetCount() const override { return names.size(); }
    QString GetName(std::int64_t index) const override { return names.value(index); }
    QStringList names;
};

// SetUp installs no facade of this kind, so Count gives 0 for 3D objects until a test sets one.
class NamedObjects3D : public KxObjects3D
{
public:
    std::int64_t GetCount() const override { return names.size(); }
    // QStringList::value returns an empty string for an index outside the list instead of failing.
    QString GetName(std::int64_t index) const override { return names.value(index); }
    QStringList names;
};

class KxFindByNameTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Point 1001 is stored twice, at index 0 and 4, so an exact search has to return both and
        // not stop at the first.
        kxcoortest::AddPoints(project, {{"1001", 0, 0, 0, 7, "", ""},
                                        {"1002", 1, 0, 0, 7, "", ""},
                                        {"P1", 2, 0, 0, 7, "", ""},
                                        {"PA", 3, 0, 0, 7, "", ""},
                                        {"1001", 4, 0, 0, 7, "", ""}});
        // The question mark belongs to this line's name. With wildcards off, "L?" finds index 0
        // alone; with them on, it also finds "LA" at index 1.
        kxcoortest::AddLine(project, "L?", "", {"1001", "1002"});
        kxcoortest::AddLine(project, "LA", "", {"1002", "PA"});
        kxcoortest::AddLine(project, "la", "", {"1002", "P1"});
        auto axes = std::make_unique<NamedAxes>();
        // The first name has outer blanks that a search for "Achse 1" must ignore, and the last
        // holds a real star, which is found literally when wildcards are off.
        axes->names = {QStringLiteral("  Achse 1 "), QStringLiteral("Achse 10"), QStringLiteral("Achse*")};
        project.SetFacade(KxCoorFacadeKind::Axes, std::move(axes));
    }

    std::vector<std::int64_t> Find(int kind, const QString& pattern, int wildcards, int noCase = 0)
    {
        KxFindByName::Options options{kind, pattern, wildcards, noCase, 0};
        std::vector<std::int64_t> indices;
        // The order of the matches is kept, so comparing the vectors checks the storage order as
        // well as the hits.
        for (const KxFindByName::Match& match : KxFindByName::Find(project, options))
            indices.push_back(match.index);
        return indices;
    }

    KxCoorBase project;
};

TEST_F(KxFindByNameTest, NamesAndPatternsFindTheirObjectsInStorageOrder)
{
    struct Case
    {
        int kind;
        QString pattern;
        int wildcards;
        int noCase;
        std::vector<std::int64_t> found;
    };
    // An empty pattern finds nothing even with wildcards on. "Achse 1*" passes over index 2, whose
    // name has a star where the pattern wants a blank.
    const std::vector<Case> cases = {
        {KxFindByName::kPoint, "1001", 0, 0, {0, 4}},   {KxFindByName::kPoint, "10*", 0, 0, {}},
        {KxFindByName::kPoint, "10*", 1, 0, {0, 1, 4}}, {KxFindByName::kPoint, "P?", 0, 0, {}},
        {KxFindByName::kPoint, "P?", 1, 0, {2, 3}},     {KxFindByName::kLine, "L?", 0, 0, {0}},
        {KxFindByName::kLine, "L?", 1, 0, {0, 1}},      {KxFindByName::kLine, "LA", 0, 0, {1}},
        {KxFindByName::kLine, "LA", 0, 1, {1, 2}},      {KxFindByName::kLine, "l?", 1, 1, {0, 2}},
        {KxFindByName::kAxis, "Achse 1", 0, 0, {0}},    {KxFindByName::kAxis, "Achse 1*", 1, 0, {0, 1}},
        {KxFindByName::kAxis, "Achse*", 0, 0, {2}},     {KxFindByName::kAxis, "achse 10", 0, 1, {1}},
        {KxFindByName::kAxis, "achse 10", 0, 0, {}},    {KxFindByName::kPoint, "", 1, 0, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Find(c.kind, c.pattern, c.wildcards, c.noCase), c.found)
            << c.kind << " " << c.pattern.toStdString() << " wildcards " << c.wildcards << " nocase " << c.noCase;
}

TEST_F(KxFindByNameTest, MatchesCarryTheNamesShownInThePickList)
{
    const auto matches = KxFindByName::Find(project, {KxFindByName::kAxis, "Achse 1*", 1, 0, 0});
    ASSERT_EQ(matches.size(), 2u);
    // The match carries the name without the outer blanks it was stored with.
    EXPECT_EQ(matches[0].name, QStringLiteral("Achse 1"));
    EXPECT_EQ(matches[1].name, QStringLiteral("Achse 10"));
    // Count goes by stored objects, not by different names: 1001 counts twice among the 5 points.
    EXPECT_EQ(KxFindByName::Count(project, KxFindByName::kPoint), 5);
    EXPECT_EQ(KxFindByName::Count(project, KxFindByName::kLine), 3);
    EXPECT_EQ(KxFindByName::Count(project, KxFindByName::kAxis), 3);
    EXPECT_EQ(KxFindByName::Count(project, KxFindByName::kObject3D), 0);
}

// The "Suche" dialog offered 3D objects but found none of them: the search never looked at them.
TEST_F(KxFindByNameTest, ThreeDObjectsAreFoundByTheirNamesAsTheOtherKinds)
{
    auto objects = std::make_unique<NamedObjects3D>();
    objects->names = {QStringLiteral("ACHSE"), QStringLiteral("Dach"), QStringLiteral("Dachfirst")};
    project.SetFacade(KxCoorFacadeKind::Objects3D, std::move(objects));
    EXPECT_EQ(Find(KxFindByName::kObject3D, "ACHSE", 0), (std::vector<std::int64_t>{0}));
    EXPECT_EQ(Find(KxFindByName::kObject3D, "Dach*", 1), (std::vector<std::int64_t>{1, 2}));
    // Ignoring case still compares whole names, so "dach" finds "Dach" but not "Dachfirst".
    EXPECT_EQ(Find(KxFindByName::kObject3D, "dach", 0, 1), (std::vector<std::int64_t>{1}));
    EXPECT_EQ(Find(KxFindByName::kObject3D, "dach", 0, 0), (std::vector<std::int64_t>{}));
    EXPECT_EQ(KxFindByName::Count(project, KxFindByName::kObject3D), 3);
}
} // namespace kxfindbynametest
