// Renaming a range of points by a start name and an increment or by a name mask: the stepped names, the refusals
// (invalid mask, duplicates under UNIQUE and duplicates made by the cut to the name field) that leave the project
// unchanged, and the one undo step that restores every old name.

#include "KxCoorTestSupport.h"
#include "KxListFileTestSupport.h"

#include "ptnames/KxRenumberNames.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

namespace
{
// Checks how KxRenumberNames builds new names, refuses a run and records it for undo. Each test
// fills a project with AddNamed, sets the Options and calls Run, whose second argument is 1 for
// the selected points and 2 for all of them; a result of 0 means that nothing was renamed, and the
// reason is then read from the feedback. The fixture installs core services of its own, so that
// the settings UNIQUE and MAX8 can be switched per case. A second fixture, based on the list file
// support, checks the written report.
class KxRenamePointsTest : public ::testing::Test
{
protected:
    // Install returns the services that were active before. They are kept for TearDown, which puts
    // them back while m_services still exists; otherwise the program would be left with a pointer
    // to a destroyed member.
    void SetUp() override { m_previous = KxCoreServices::Install(&m_services); }
    void TearDown() override { KxCoreServices::Install(m_previous); }

    static void AddNamed(KxCoorBase& project, const QStringList& names)
    {
        std::vector<kxcoortest::PointSpec> points;
        double x = 0.0;
        // x grows before it is used, which puts the points at x = 10, 20, 30 and so on in the
        // order of the names given.
        for (const QString& name : names)
            points.push_back({name, x += 10.0, 20.0, 5.0, 7, QString(), QString()});
        kxcoortest::AddPoints(project, points);
    }
    /// The names in store order.
    static QStringList Names(const KxCoorBase& project)
    {
        QStringList names;
        for (std::int64_t i = 0; i < project.GetPointCount(); ++i)
            names << project.GetPointName(i, 0);
        return names;
    }
    // Adds the given point indexes to the selection and clears nothing, so an empty list leaves
    // the project as it is.
    static void Select(KxCoorBase& project, const std::vector<std::int64_t>& points)
    {
        for (std::int64_t p : points)
            project.SetPointSel(p, 1);
    }

    KxCoreServices m_services;

private:
    KxCoreServices* m_previous = nullptr;
};

TEST_F(KxRenamePointsTest, StepNameKeepsTheWidthTheNameShows)
{
    struct Case
    {
        const char* name;
        int step;
        bool zeroes;
        QStringList expected; // the name and the next two steps
    };
    // The cases show what counts as the number. A name without digits gets one appended (AB, AB1),
    // a minus sign belongs to the number (A-5 plus 1 is A-4), and leading zeros hold the width
    // (P0099 becomes P0100). P99 has none and grows to P100, while P10 shrinks to P9 unless the
    // zeroes flag keeps two digits.
    const Case cases[] = {
        {"P007", 1, false, {"P007", "P008", "P009"}},     {"P99", 1, false, {"P99", "P100", "P101"}},
        {"P10", -1, false, {"P10", "P9", "P8"}},          {"P10", -1, true, {"P10", "P09", "P08"}},
        {"AB", 1, false, {"AB", "AB1", "AB2"}},           {"A-5", 1, false, {"A-5", "A-4", "A-3"}},
        {"P0099", 1, false, {"P0099", "P0100", "P0101"}}, {"X12", 10, false, {"X12", "X22", "X32"}},
    };
    for (const Case& c : cases) {
        QStringList got{QString::fromLatin1(c.name)};
        // Each step starts from the last result, as in a run over many points, so the width has to
        // survive from one name to the next.
        for (int k = 0; k < 2; ++k)
            got << KxRenumberNames::StepName(got.last(), c.step, c.zeroes);
        EXPECT_EQ(got, c.expected) << c.name << " by " << c.step;
    }
    // A result longer than the field keeps its last 16 characters.
    EXPECT_EQ(KxRenumberNames::StepName(QStringLiteral("ABCDEFGHIJKLMN99"), 1, false),
              QStringLiteral("BCDEFGHIJKLMN100"));
}

TEST_F(KxRenamePointsTest, StartNameRenamesTheRangeInNameOrderAsOneUndoStep)
{
    KxCoorBase project;
    AddNamed(project, {"30", "10", "20", "40"});
    // Selects 30, 10 and 20 and leaves out 40, which must keep its name.
    Select(project, {0, 1, 2});
    KxRecordingFeedback feedback;
    KxRenumberNames renumber(project, feedback);
    KxRenumberNames::Options options;
    options.start = QStringLiteral("P007");
    ASSERT_EQ(renumber.Run(options, 1), 1);
    // Names are given out in the order of the old names, not of the point indexes: 10 becomes
    // P007, 20 becomes P008 and 30 becomes P009. Listed by index this reads P009, P007, P008. The
    // increment is not set here and counts up by 1.
    EXPECT_EQ(Names(project), (QStringList{"P009", "P007", "P008", "40"}));
    EXPECT_TRUE(feedback.Questions().isEmpty());
    EXPECT_EQ(project.Undo(), 1);
    EXPECT_EQ(Names(project), (QStringList{"30", "10", "20", "40"}));
    // If each point had its own undo step, two more would be left after the first Undo.
    EXPECT_EQ(project.CanUndo(), 0) << "one step for the whole run";
    project.Redo();
    EXPECT_EQ(Names(project), (QStringList{"P009", "P007", "P008", "40"}));
}

TEST_F(KxRenamePointsTest, MaskRenamesEveryPointAndAnUnclosedMaskChangesNothing)
{
    KxCoorBase project;
    AddNamed(project, {"12", "7"});
    KxRecordingFeedback feedback;
    KxRenumberNames renumber(project, feedback);
    KxRenumberNames::Options options;
    options.mode = KxRenumberNames::kNameMask;
    options.mask = QStringLiteral("PP_<N");
    // The mask is checked before any point is renamed, so the refusal leaves neither a new name
    // nor an undo step behind.
    EXPECT_EQ(renumber.Run(options, 2), 0);
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions()[0].question.helpId, 11190u);
    EXPECT_TRUE(feedback.Messages()[0].startsWith(QStringLiteral("Die eingegebene Namensmaske ist nicht gültig")));
    EXPECT_EQ(Names(project), (QStringList{"12", "7"}));
    EXPECT_EQ(project.CanUndo(), 0);

    // The same object and options are used again, so this also shows that a refused run does not
    // block the next one.
    options.mask = QStringLiteral("PP_<N>");
    ASSERT_EQ(renumber.Run(options, 2), 1);
    EXPECT_EQ(Names(project), (QStringList{"PP_12", "PP_7"}));
}

TEST_F(KxRenamePointsTest, MaskNamesAreThoseTheMaskEvaluatorGivesForEveryKindOfMask)
{
    // Masks of text and name tags alone are put together without the evaluator; the others (ranges, pictures,
    // escapes, tags without a value, a tag end outside a tag, a tag left open) are evaluated. Either way the names
    // are the evaluator's.
    const struct
    {
        const char* mask;
        const char* first; ///< the name of point "12", by hand
    } cases[] = {
        {"PP_<N>", "PP_12"},     {"<N>", "12"},          {"<N>.<N>", "12.12"},    {"A<N>B", "A12B"},
        {"<N;2,1>X", "2X"},      {"<N;;###.#>", " 12.0"}, {"P\\<N>", "P<N>"},     {"<X>-<N>", "X-12"},
        {"a>b<N><", "ab12"},      {"<NN>", "NN"},         {"PUNKT", "PUNKT"},      {"<N>1234567890123456", "1234567890123456"},
    };
    for (const auto& c : cases) {
        KxCoorBase project;
        // The three names differ in length, and the last has a letter and a blank, so the
        // comparison with the evaluator covers more than plain numbers.
        AddNamed(project, {"12", "7", "B 3"});
        KxRecordingFeedback feedback;
        KxRenumberNames renumber(project, feedback);
        KxRenumberNames::Options options;
        options.mode = KxRenumberNames::kNameMask;
        options.mask = QString::fromUtf8(c.mask);
        // MakeNames builds the names without storing them, so the loop below can still read the
        // old names from the project. It returns them in the order of the indexes passed, here 0,
        // 1, 2, which lets k serve for both lists.
        const QStringList names = renumber.MakeNames(options, {0, 1, 2}, 1);
        ASSERT_EQ(names.size(), 3) << c.mask;
        EXPECT_EQ(names[0].toStdString(), std::string(c.first)) << c.mask;
        for (qsizetype k = 0; k < names.size(); ++k)
            EXPECT_EQ(names[k], KxRenumberNames::MaskName(options.mask, project.GetPointName(k, 0))) << c.mask << k;
    }
}

TEST_F(KxRenamePointsTest, RefusalsLeaveTheProjectUnchanged)
{
    struct Case
    {
        const char* what;
        QStringList names;
        std::vector<std::int64_t> selected; // empty: all points
        QString start;
        int increment;
        int unique;
        int max8;
        std::int64_t answer; // to a question
        QString message;     // the start of the message shown
        QStringList duplicates;
    };
    // In the third case the points 1, 2 and 3 would become 4, 5 and 6, and the 5 is held by a
    // point outside the selection. In the last case the user accepts the increment 0, but both
    // points would then be called Q1; the duplicate is reported once, not once per point.
    const Case cases[] = {
        {"no start name", {"1", "2"}, {}, QString(), 1, 0, 0, 1, "Bitte geben Sie eine Startnummer", {}},
        {"increment 0 declined",
         {"1", "2", "3", "4", "5"},
         {},
         "Q1",
         0,
         0,
         0,
         -2,
         "Das Inkrement ist 0. Alle 5 Punkte",
         {}},
        {"an unselected point 5 under UNIQUE",
         {"1", "2", "3", "5"},
         {0, 1, 2},
         "4",
         1,
         1,
         0,
         1,
         "Im Projekt werden eindeutige",
         {"5"}},
        {"increment 0 accepted under UNIQUE", {"1", "2"}, {}, "Q1", 0, 1, 0, 1, "Im Projekt werden eindeutige", {"Q1"}},
    };
    for (const Case& c : cases) {
        m_services.SetSetting(c.unique, KxCoreServices::kUnique);
        m_services.SetSetting(c.max8, KxCoreServices::kMax8);
        KxCoorBase project;
        AddNamed(project, c.names);
        Select(project, c.selected);
        const QStringList before = Names(project);
        KxRecordingFeedback feedback;
        // Answers each question of the run alike. In the case with a declined increment this is
        // -2, which ends the run, while 1 lets it go on to the check for duplicates.
        feedback.SetDefaultAnswer(c.answer);
        KxRenumberNames renumber(project, feedback);
        KxRenumberNames::Options options;
        options.start = c.start;
        options.increment = c.increment;
        EXPECT_EQ(renumber.Run(options, c.selected.empty() ? 2 : 1), 0) << c.what;
        EXPECT_EQ(Names(project), before) << c.what;
        EXPECT_EQ(project.CanUndo(), 0) << c.what;
        ASSERT_FALSE(feedback.Messages().isEmpty()) << c.what;
        // Looks at the last message, because an accepted question about the increment comes before
        // the refusal.
        EXPECT_TRUE(feedback.Messages().last().startsWith(c.message))
            << c.what << ": " << feedback.Messages().last().toStdString();
        EXPECT_EQ(renumber.GetDuplicates(), c.duplicates) << c.what;
    }
    m_services.SetSetting(0, KxCoreServices::kUnique);
    m_services.SetSetting(0, KxCoreServices::kMax8);
}

TEST_F(KxRenamePointsTest, NamesTheCutToTheFieldMakesEqualAreRefusedBeforeAnyChange)
{
    struct Case
    {
        const char* what;
        int max8;
        int expected;
    };
    // "1_ABCDEFGH" and "2_ABCDEFGH" keep their last eight characters under MAX8 and become equal.
    const Case cases[] = {{"16 characters", 0, 1}, {"MAX8", 1, 0}};
    // The same mask gives 1_ABCDEFGH and 2_ABCDEFGH in both passes. Their 10 characters fit into
    // 16 but not into 8, so the cut under MAX8 decides the result. The test does not switch UNIQUE
    // on for this.
    for (const Case& c : cases) {
        m_services.SetSetting(c.max8, KxCoreServices::kMax8);
        KxCoorBase project;
        AddNamed(project, {"1", "2"});
        KxRecordingFeedback feedback;
        KxRenumberNames renumber(project, feedback);
        KxRenumberNames::Options options;
        options.mode = KxRenumberNames::kNameMask;
        options.mask = QStringLiteral("<N>_ABCDEFGH");
        EXPECT_EQ(renumber.Run(options, 2), c.expected) << c.what;
        // The checks below describe a refused run, so the case that succeeds ends here.
        if (c.expected) continue;
        EXPECT_EQ(renumber.GetDuplicates(), QStringList{QStringLiteral("ABCDEFGH")}) << c.what;
        EXPECT_EQ(Names(project), (QStringList{"1", "2"})) << c.what;
        EXPECT_EQ(project.CanUndo(), 0) << c.what;
    }
    m_services.SetSetting(0, KxCoreServices::kMax8);
}

// Counterpart to the refusal over an unselected point 5: a name held by a point of the range
// itself is no conflict, because that point gets a new name in the same run. A check against all
// the names in the project would refuse this run at 2.
TEST_F(KxRenamePointsTest, UniqueNamesAllowWhatTheRangeItselfGivesUp)
{
    m_services.SetSetting(1, KxCoreServices::kUnique);
    KxCoorBase project;
    AddNamed(project, {"1", "2", "3", "5"});
    KxRecordingFeedback feedback;
    KxRenumberNames renumber(project, feedback);
    KxRenumberNames::Options options;
    options.start = QStringLiteral("2");
    // All points: 2, 3, 4, 5 are new names of the points themselves.
    EXPECT_EQ(renumber.Run(options, 2), 1);
    EXPECT_EQ(Names(project), (QStringList{"2", "3", "4", "5"}));
    m_services.SetSetting(0, KxCoreServices::kUnique);
}

TEST_F(KxRenamePointsTest, SixteenDuplicatesAreListedAsTwelveLinesAndDots)
{
    m_services.SetSetting(1, KxCoreServices::kUnique);
    KxCoorBase project;
    QStringList names;
    for (int k = 1; k <= 32; ++k)
        names << QString::number(k);
    AddNamed(project, names);
    std::vector<std::int64_t> firstHalf;
    for (std::int64_t k = 0; k < 16; ++k)
        firstHalf.push_back(k);
    Select(project, firstHalf); // 1..16 renamed to 17..32, which the other points keep
    KxRecordingFeedback feedback;
    KxRenumberNames renumber(project, feedback);
    KxRenumberNames::Options options;
    options.start = QStringLiteral("17");
    // Each of the 16 new names, 17 to 32, is still held by a point outside the selection, so the
    // run is refused and all of them count as duplicates.
    EXPECT_EQ(renumber.Run(options, 1), 0);
    EXPECT_EQ(renumber.GetDuplicates().size(), 16);
    ASSERT_EQ(feedback.Questions().size(), 1);
    const QStringList lines = feedback.Messages()[0].split(u'\n');
    // Searches for a whole line that reads 17, the first duplicate. The lines before it are the
    // text of the message, whose length does not matter here.
    const qsizetype first = lines.indexOf(QStringLiteral("17"));
    ASSERT_GE(first, 0);
    // Twelve names, 17 to 28, fill the lines up to first + 11, and the thirteenth line holds the
    // dots in place of 29 to 32. GetDuplicates still returns all 16; only the message is
    // shortened.
    EXPECT_EQ(lines.mid(first, 13).last(), QStringLiteral("..."));
    EXPECT_EQ(lines[first + 11], QStringLiteral("28"));
    m_services.SetSetting(0, KxCoreServices::kUnique);
}
} // namespace

namespace
{
// Adds a report template to the list file support. The base SetUp runs first, so that UseTemplates
// works on a fixture that is already set up.
class KxRenamePointsListTest : public KxListFileTest
{
protected:
    void SetUp() override
    {
        KxListFileTest::SetUp();
        UseTemplates(QStringLiteral("../../../data/ORTELA.GON"));
    }
};

TEST_F(KxRenamePointsListTest, TheReportListsNewAndOldNamesWithThePositions)
{
    KxCoorBase project;
    kxcoortest::AddPoints(project, {{QStringLiteral("12"), 4512300.0, 5401200.0, 101.0, 7, {}, {}},
                                    {QStringLiteral("7"), 4512305.5, 5401210.25, 99.0, 7, {}, {}}});
    KxRecordingFeedback feedback;
    KxRenumberNames renumber(project, feedback);
    KxRenumberNames::Options options;
    // The mask is left at its default, and the rows expected below show that it turns 12 into
    // PP_12.
    options.mode = KxRenumberNames::kNameMask;
    // Switches the report on; its text is read back through ListText after the run.
    options.list = 1;
    ASSERT_EQ(renumber.Run(options, 2), 1);
    const QStringList lines = ListText().split(u'\n', Qt::SkipEmptyParts);
    ASSERT_GE(lines.size(), 4) << ListText().toStdString();
    EXPECT_EQ(lines[0].trimmed(), QStringLiteral("Umbenannte Punkte"));
    // Leaves out the title and the line after it, so that the search covers the rows below them.
    const QString rows = lines.mid(2).join(u'\n');
    // A row holds the new name, the old name and the position with three decimals, in fixed
    // columns, so the blanks are part of the check. The search finds a row anywhere and does not
    // test the order of the rows.
    EXPECT_TRUE(rows.contains(QStringLiteral("PP_7              7                    4512305.500     5401210.250")))
        << rows.toStdString();
    EXPECT_TRUE(rows.contains(QStringLiteral("PP_12             12                   4512300.000     5401200.000")))
        << rows.toStdString();
}
} // namespace
