// The table of pipes of the same name over several projects: the sorted names of all projects, an empty entry where
// a project lacks a name, the first of chosen projects that has a pipe with records, the projects that hold pipes in
// time order, and the time-of-day check.

#include "KxPipeCompFixture.h"
#include "api/KxPipeFace.h"
#include "pipecomp/KxPipeTable.h"

#include <gtest/gtest.h>

using kxpipecompfixture::EpochProject;
using kxpipecompfixture::SurveyRecords;

TEST(KxPipeTable, NamesOfAllProjectsAndEmptyEntriesWhereOneLacksAName)
{
    EpochProject first(QStringLiteral("Erste")), second(QStringLiteral("Zweite")), none(QStringLiteral("Ohne"));
    ASSERT_EQ(first.AddPipe(QStringLiteral("P1"), 0, 0, 0, SurveyRecords(0, 1)), 1);
    ASSERT_EQ(second.AddPipe(QStringLiteral("P2"), 5, 0, 0, SurveyRecords(1, 1)), 1);
    ASSERT_EQ(second.AddPipe(QStringLiteral("P1"), 0, 0, 0, SurveyRecords(0, 2)), 1);
    none.Add(QStringLiteral("A"), 1, 2, 3);
    first.base.SetTime(44000.25);
    second.base.SetTime(43000.0);
    none.base.SetTime(42000.0);
    const std::vector<KxProject*> holding = KxPipeTable::ProjectsWithPipes({&first.base, &none.base, &second.base});
    EXPECT_EQ(holding, (std::vector<KxProject*>{&second.base, &first.base})) << "in time order, without pipes left out";
    KxPipeTable table;
    table.Build({&first.base, &second.base});
    ASSERT_EQ(table.GetPipeCount(), 2);
    EXPECT_EQ(table.GetPipeName(0), QStringLiteral("P1"));
    EXPECT_EQ(table.GetPipeName(1), QStringLiteral("P2"));
    EXPECT_THROW(table.GetPipeName(2), std::invalid_argument);
    ASSERT_EQ(table.GetProjectCount(), 2);
    EXPECT_NE(table.GetPipe(0, 0), nullptr);
    EXPECT_EQ(table.GetPipe(0, 1), nullptr) << "the first project has no P2";
    ASSERT_NE(table.GetPipe(1, 1), nullptr);
    EXPECT_EQ(table.GetPipe(1, 1)->GetName(), QStringLiteral("P2"));
    EXPECT_THROW(table.GetPipe(2, 0), std::invalid_argument);
    int position = 7;
    EXPECT_EQ(table.GetFirstPipe(1, {0, 1}, &position), table.GetPipe(1, 1));
    EXPECT_EQ(position, 1) << "the first chosen project with the pipe";
    EXPECT_EQ(table.GetFirstPipe(1, {0}, &position), nullptr);
    EXPECT_EQ(position, -1);
    table.Clear();
    EXPECT_EQ(table.GetPipeCount(), 0);
}

TEST(KxPipeTable, TimeOfDay)
{
    EpochProject morning(QStringLiteral("Morgen")), midnight(QStringLiteral("Mitternacht"));
    morning.base.SetTime(44000.25);
    midnight.base.SetTime(44000.0);
    EXPECT_TRUE(KxPipeTable::HasTimeOfDay({&midnight.base, &morning.base}));
    EXPECT_FALSE(KxPipeTable::HasTimeOfDay({&midnight.base}));
    EXPECT_FALSE(KxPipeTable::HasTimeOfDay({}));
}
