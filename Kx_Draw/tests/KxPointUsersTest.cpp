// Who still uses project points and lines before a task deletes them: the lines holding a point (lines the caller
// deletes or replaces disregarded), the terrain model by the point's validity bit, pipes through the pipe test of
// their lines; only the free candidates are offered for deletion, and the kept ones are named in one sentence.

#include "KxCoorLineTableTestSupport.h"
#include "polytasks/KxPointUsers.h"

#include <gtest/gtest.h>

namespace kxpointuserstest
{
/// P0..P5 on a row; A through P0-P1-P2, B through P2-P3, C through P3-P4 (the pipe in the pipe tests);
/// P5 is a terrain-model point of no line, P6 a point of nothing.
struct UsersProject : kxlinetabletest::Project
{
    UsersProject()
    {
        for (int i = 0; i < 5; ++i) Add(QStringLiteral("P%1").arg(i), 10.0 * i, 0.0, 100.0);
        Add(QStringLiteral("P5"), 60.0, 0.0, 100.0, 7 | KxPointArray::kDtmPoint);
        Add(QStringLiteral("P6"), 70.0, 0.0, 100.0);
        Line(QStringLiteral("A"), {0, 1, 2});
        Line(QStringLiteral("B"), {2, 3});
        Line(QStringLiteral("C"), {3, 4});
    }
};

bool UsersTestIsPipeC(const KxCoorLine& line)
{
    return line.GetName(0) == QStringLiteral("C");
}
} // namespace kxpointuserstest

using namespace kxpointuserstest;
using Use = KxPointUsers::Use;

TEST(KxPointUsersTest, EachCandidateGetsItsUsersAndItsFirstHoldingLine)
{
    UsersProject p;
    KxPointUsers users(p.base);
    // In the candidates' order, repeats and a point outside the store included.
    const std::vector<std::int64_t> candidates{6, 2, 5, 99, 3, 2};
    const std::vector<Use> uses = users.PointUsers(candidates);
    ASSERT_EQ(uses.size(), candidates.size());
    const struct
    {
        std::int64_t index;
        unsigned users;
        std::int64_t line;
    } expected[] = {{6, KxPointUsers::kNoUser, -1}, {2, KxPointUsers::kLineUser, 0}, {5, KxPointUsers::kDtmUser, -1},
                    {99, KxPointUsers::kNoUser, -1}, {3, KxPointUsers::kLineUser, 1}, {2, KxPointUsers::kLineUser, 0}};
    for (size_t k = 0; k < uses.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(uses[k].index, expected[k].index);
        EXPECT_EQ(uses[k].users, expected[k].users);
        EXPECT_EQ(uses[k].line, expected[k].line);
    }
    EXPECT_EQ(users.FreePoints(candidates), (std::vector<std::int64_t>{6, 99}));
}

TEST(KxPointUsersTest, ALineTheCallerReplacesHoldsNothingButAnotherLineStillDoes)
{
    // The thinning case: A loses P1 and P2; P1 is held by A alone, P2 also by B.
    UsersProject p;
    KxPointUsers users(p.base);
    users.IgnoreLines({0});
    const std::vector<std::int64_t> dropped{1, 2};
    EXPECT_EQ(users.FreePoints(dropped), (std::vector<std::int64_t>{1}));
    const std::vector<Use> uses = users.PointUsers(dropped);
    EXPECT_EQ(uses[1].line, 1) << "the first line not disregarded";
}

TEST(KxPointUsersTest, APipeLineKeepsItsPointsAndItselfOnlyWhenPipesAreTold)
{
    UsersProject p;
    KxPointUsers users(p.base);
    const std::vector<std::int64_t> lines{2, 0, 7};
    EXPECT_EQ(users.FreeLines(lines), (std::vector<std::int64_t>{0, 2, 7})) << "without a pipe test nothing holds a line";

    users.SetPipeTest(&UsersTestIsPipeC);
    EXPECT_EQ(users.FreeLines(lines), (std::vector<std::int64_t>{0, 7}));
    const std::vector<Use> lineUses = users.LineUsers(lines);
    EXPECT_EQ(lineUses[0].users, KxPointUsers::kPipeUser);
    EXPECT_EQ(lineUses[0].line, -1);

    const std::vector<Use> pointUses = users.PointUsers(std::vector<std::int64_t>{4, 3});
    EXPECT_EQ(pointUses[0].users, KxPointUsers::kPipeUser) << "P4 only on the pipe";
    EXPECT_EQ(pointUses[1].users, KxPointUsers::kLineUser | KxPointUsers::kPipeUser) << "P3 on B and on the pipe";
    EXPECT_EQ(pointUses[1].line, 1);
}

TEST(KxPointUsersTest, TheKeptSentenceCountsEachCandidateOnceAndNamesOnlyTheKindsThatOccur)
{
    const unsigned line = KxPointUsers::kLineUser;
    const unsigned dtm = KxPointUsers::kDtmUser;
    const unsigned pipe = KxPointUsers::kPipeUser;
    const struct
    {
        std::vector<Use> uses;
        bool lines;
        QString text;
    } cases[] = {
        {{{1, 0, -1}, {2, 0, -1}}, false, QString()},
        {{{1, line, 0}}, false, QStringLiteral("1 Punkt wird noch verwendet und bleibt erhalten (Linien: 1).")},
        {{{1, line | dtm, 0}, {2, dtm, -1}, {1, line | dtm, 0}, {3, 0, -1}},
         false,
         QStringLiteral("2 Punkte werden noch verwendet und bleiben erhalten (Linien: 1, Geländemodell: 2).")},
        {{{4, pipe, -1}, {5, 0, -1}}, true, QStringLiteral("1 Linie wird noch verwendet und bleibt erhalten (Rohre: 1).")},
        {{{4, pipe, -1}, {6, pipe, -1}},
         true,
         QStringLiteral("2 Linien werden noch verwendet und bleiben erhalten (Rohre: 2).")},
    };
    for (const auto& c : cases) EXPECT_EQ(KxPointUsers::KeptText(c.uses, c.lines), c.text);
}
