// KxPointStackCalc: the point stack's model - the rows of the measured points, the modes and their ticks, the
// tolerances, filing a result, one point through the engine against the numpy reference of the fixture
// (tests/data/pointstack/pointstack_fixture.py), and OK: moved points, corrections in one undo group, nothing new,
// and the summary list before the lists of the computations.

#include "ptstack/KxPointStackCalc.h"

#include "KxObsListFiles.h"
#include "KxPointStackFixture.h"
#include "app/KxCoreServices.h"
#include "framework/KxUndoMemory.h"
#include "obs/KxObsTable.h"
#include "points/KxPointArray.h"

#include <gtest/gtest.h>

namespace kxpointstackcalctest
{
using Calc = KxPointStackCalc;
using Fixture = KxPointStackFixture;

// The names come in row order, which is sorted by name, so a test can compare the ticks as one
// joined string.
QStringList TickedNames(const Calc& calc)
{
    QStringList names;
    for (const Calc::Row& row : calc.Rows())
        if (row.ticked) names << row.name;
    return names;
}

// Sets the flag in the row itself, as a tick by hand would, without the calc recomputing other
// ticks. The name must have a row, because the index is used unchecked.
void Tick(Calc& calc, const char* name, bool tick)
{
    calc.Rows()[calc.RowOf(QString::fromLatin1(name))].ticked = tick;
}

// The reference points into the rows of calc, so it must not be kept across a call that rebuilds
// them.
const Calc::Row& RowOf(const Calc& calc, const char* name)
{
    return calc.Rows().at(calc.RowOf(QString::fromLatin1(name)));
}

TEST(KxPointStackCalc, StartModeGivesTheMode)
{
    // Start modes 1, 2 and 3 have a mode of their own; 0 and 7 stand for values out of range,
    // which fall back to position.
    const std::pair<int, int> cases[] = {{1, Calc::kModeHeight},
                                         {2, Calc::kModePosition},
                                         {3, Calc::kModeBoth},
                                         {0, Calc::kModePosition},
                                         {7, Calc::kModePosition}};
    for (const auto& [start, mode] : cases)
        EXPECT_EQ(Calc::ModeOfStartMode(start), mode) << start;
    // The merge modes are the validity bits a result must have: 3 for position, 4 for height, and
    // 3 | 4 = 7 for both.
    EXPECT_EQ(Calc::MergeModeOf(Calc::kModePosition), 3u);
    EXPECT_EQ(Calc::MergeModeOf(Calc::kModeHeight), 4u);
    EXPECT_EQ(Calc::MergeModeOf(Calc::kModeBoth), 7u);
}

TEST(KxPointStackCalc, RowsListEveryMeasuredPointByNameWithItsGivenCoordinates)
{
    Fixture f;
    auto calc = f.MakeCalc();
    QStringList names;
    for (const Calc::Row& row : calc->Rows())
        names << row.name;
    EXPECT_EQ(names.join(u' '), QStringLiteral("A B C D L1 N1 N2 P1 P2 T1 T2"));
    const Calc::Row& a = RowOf(*calc, "A");
    EXPECT_TRUE(a.inProject);
    EXPECT_EQ(a.east, QStringLiteral("1000.000"));
    EXPECT_EQ(a.north, QStringLiteral("5000.000"));
    EXPECT_EQ(a.height, QStringLiteral("100.0000"));
    // A row is found by key as well as by name, and both ways must lead to the same row.
    EXPECT_EQ(calc->RowOfKey(a.key), calc->RowOf(QStringLiteral("A")));
    const Calc::Row& p1 = RowOf(*calc, "P1");
    EXPECT_FALSE(p1.inProject);
    // A point without coordinates shows empty texts, not zeros, so it can't be taken for a point
    // at the origin.
    EXPECT_TRUE(p1.east.isEmpty() && p1.height.isEmpty());
    EXPECT_EQ(p1.category, 3) << "seen from C only";
    EXPECT_EQ(RowOf(*calc, "N1").category, 2) << "seen from A and B";
    // Eleven rows stand against four working points: a measured point gets a row at once but
    // enters the working points only when it has coordinates.
    EXPECT_EQ(calc->Working().GetCount(), 4) << "the given points";
    EXPECT_EQ(calc->PositionCount(), 4);
    EXPECT_EQ(calc->HeightCount(), 4);
}

TEST(KxPointStackCalc, TheDataRestrictTheModes)
{
    struct Case
    {
        bool heights, positions;
        int startMode;
        int mode;
        unsigned allowed;
    };
    // The result is a set of bits: 1 allows position and 2 allows height, and with both kinds of
    // data all three modes give 7. A mode the data cannot serve is replaced, as when height
    // without height data becomes position.
    const Case cases[] = {{true, true, Calc::kModeHeight, Calc::kModeHeight, 7u},
                          {false, true, Calc::kModeHeight, Calc::kModePosition, 1u},
                          {true, false, Calc::kModePosition, Calc::kModeHeight, 2u}};
    for (const Case& c : cases) {
        Fixture f(Fixture::kAll, c.heights, c.positions);
        auto calc = f.MakeCalc();
        // The mode is set before the call because RestrictModes corrects it in place.
        calc->mode = c.startMode;
        EXPECT_EQ(calc->RestrictModes(), c.allowed) << c.heights << c.positions;
        EXPECT_EQ(calc->mode, c.mode) << c.heights << c.positions;
    }
}

TEST(KxPointStackCalc, SwitchingTheModeKeepsHandSetTicks)
{
    Fixture f;
    auto calc = f.MakeCalc();
    // N1 has a position now but no height: position mode leaves it, height mode asks for it.
    calc->FileResult(QStringLiteral("N1"), 1150, 5150, 0, 3, KxMultiPtMerge::kAdjusted, false);
    // Ticks every row that lacks what the mode asks for. A to D have all of it and N1 now has its
    // position, so these five stay unticked.
    calc->CheckComputable();
    EXPECT_EQ(TickedNames(*calc).join(u' '), QStringLiteral("L1 N2 P1 P2 T1 T2"));
    // While the ticks still equal the automatic ones, a switch may compute them afresh; N1 then
    // comes back because it lacks a height.
    EXPECT_TRUE(calc->ChecksMatchMode(Calc::kModePosition));
    ASSERT_TRUE(calc->SwitchMode(Calc::kModeHeight)) << "automatic ticks are recomputed";
    EXPECT_EQ(TickedNames(*calc).join(u' '), QStringLiteral("L1 N1 N2 P1 P2 T1 T2"));
    EXPECT_FALSE(calc->SwitchMode(Calc::kModeHeight)) << "the mode already set does nothing";

    // These two changes make the ticks differ from the automatic ones, so the next switch must not
    // compute them afresh. P2 stays off, while D and N1 lose their ticks because both have a
    // position.
    Tick(*calc, "P2", false);
    Tick(*calc, "D", true);
    ASSERT_TRUE(calc->SwitchMode(Calc::kModePosition));
    EXPECT_EQ(TickedNames(*calc).join(u' '), QStringLiteral("L1 N2 P1 T1 T2"))
        << "hand-set ticks stay; only points that no longer lack anything lose theirs";
}

TEST(KxPointStackCalc, TolerancesBelowTheApplicationsMinimumAreRefused)
{
    struct Case
    {
        int mode;
        const char* position;
        const char* height;
        int valid;
    };
    // Only the tolerance that the mode uses is checked: a height tolerance of 0.000001 passes in
    // position mode but is refused in height mode and in the mode for both.
    const Case cases[] = {{Calc::kModePosition, "0.30", "0.60", 1},
                          {Calc::kModePosition, "0.00001", "0.60", 0},
                          {Calc::kModePosition, "0.30", "0.000001", 1},
                          {Calc::kModeHeight, "0.30", "0.000001", 0},
                          {Calc::kModeBoth, "0.30", "0.000001", 0}};
    for (const Case& c : cases) {
        Fixture f;
        auto calc = f.MakeCalc();
        calc->mode = c.mode;
        calc->positionTolerance = QString::fromLatin1(c.position);
        calc->heightTolerance = QString::fromLatin1(c.height);
        EXPECT_EQ(calc->ValidateTolerances(), c.valid) << c.mode << c.position << c.height;
        // A refusal asks exactly one question and a valid pair asks none; the assertion also
        // protects the access to the first entry below.
        ASSERT_EQ(f.feedback.Questions().size(), c.valid ? 0 : 1);
        if (c.valid) continue;
        EXPECT_EQ(f.feedback.Questions()[0].question.textId, unsigned(Calc::kTolerancesSmall));
        EXPECT_EQ(f.feedback.Messages()[0],
                  QStringLiteral("Die Toleranzen in Lage und/oder Höhe sind zu klein.\n\nBitte überprüfen Sie die "
                                 "Toleranzen."));
    }
}

TEST(KxPointStackCalc, FilingKeepsWhatTheResultLacksAndUpdatesTheRow)
{
    Fixture f;
    auto calc = f.MakeCalc();
    // Validity 4 marks only the height as given, so the zeros for east and north must not be filed
    // as coordinates.
    calc->FileResult(QStringLiteral("N1"), 0, 0, 101.2, 4, 5, true);
    EXPECT_TRUE(calc->heightWritten);
    EXPECT_FALSE(calc->positionWritten);
    // This result brings the position alone. Its validity 3 joins the 4 filed before to make 7,
    // and its height of 0 must not replace 101.2.
    calc->FileResult(QStringLiteral("N1"), 1150.0004, 5150.0, 0, 3, KxMultiPtMerge::kAdjusted, true);
    std::uint32_t validity = 0;
    const auto xyz = Fixture::Coordinates(calc->Working(), QStringLiteral("N1"), &validity);
    EXPECT_EQ(validity, 7u);
    EXPECT_DOUBLE_EQ(xyz[0], 1150.0004);
    EXPECT_DOUBLE_EQ(xyz[2], 101.2) << "the height filed before stays";
    EXPECT_EQ(calc->Working().GetCount(), 5) << "one entry per point";
    const Calc::Row& row = RowOf(*calc, "N1");
    EXPECT_FALSE(row.ticked);
    // The row shows 1150.0004 rounded to three decimals, while the working point keeps the full
    // value.
    EXPECT_EQ(row.east, QStringLiteral("1150.000"));
    EXPECT_EQ(row.height, QStringLiteral("101.2000"));
    EXPECT_TRUE(calc->positionWritten);
    tagPTITEM item;
    // N1 was added after the four given points, so it is the last entry. Its slot must hold the
    // kind from the second filing, not the 5 from the first.
    calc->Working().GetPoint(calc->Working().GetCount() - 1, &item);
    EXPECT_EQ(item.userSlots[0], KxMultiPtMerge::kAdjusted);
}

TEST(KxPointStackCalc, OnePointEqualsTheReferenceSolution)
{
    // Reference: pointstack_fixture.py (scipy least squares) - N1 from the polar observations of A and B, N2 as a
    // free station on B, C and D.
    for (const char* name : {"N1", "N2"}) {
        // Each name gets a fresh fixture, so that the solution of N1 cannot serve as a known point
        // for N2.
        Fixture f;
        auto calc = f.MakeCalc();
        calc->mode = Calc::kModeBoth;
        // CalculateCurrent takes its point from currentRow and what to compute from mode, so both
        // are set before the call.
        calc->currentRow = calc->RowOf(QString::fromLatin1(name));
        PTSTACKPOS result;
        PTSTACKSTAT stat;
        // The return value 1 means success; on failure the output shows what the calc told the
        // user.
        ASSERT_EQ(calc->CalculateCurrent(result, stat), 1) << name << f.feedback.Messages().join(u'\n').toStdString();
        const Fixture::Point ref = Fixture::ReferenceOf(name);
        EXPECT_NEAR(result.x1, ref.x, 1e-4) << name;
        EXPECT_NEAR(result.y1, ref.y, 1e-4) << name;
        EXPECT_NEAR(result.z1, ref.z, 1e-4) << name;
        EXPECT_GT(calc->PlainTable().GetCount(), 0);
    }
}

TEST(KxPointStackCalc, APointThatCannotBeComputedIsToldByTheMode)
{
    // X9 has a levelled height difference only, X8 one direction from A only.
    struct Case
    {
        const char* name;
        int mode;
        unsigned text;
        const char* message;
    };
    const Case cases[] = {
        {"X9", Calc::kModePosition, Calc::kNoPosition,
         "Der gewählte Punkt X9 kann nicht in Lage berechnet werden.\n\nVielleicht ist eine Höhenberechnung möglich."},
        {"X8", Calc::kModeHeight, Calc::kNoHeight,
         "Der gewählte Punkt X8 kann nicht in Höhe berechnet werden.\n\nVielleicht ist eine Lageberechnung möglich."}};
    for (const Case& c : cases) {
        // The extra observations go in before MakeCalc, so that X9 and X8 are among the measured
        // points when the rows are made. The check of currentRow below confirms it.
        Fixture f(Fixture::kPolar);
        f.Station(QStringLiteral("D"), {Fixture::Levelled(QStringLiteral("X9"), 60, 1.0)});
        f.Station(QStringLiteral("A"), {Fixture::Target(QStringLiteral("X8"), "r", 0, 10.0, 0)});
        auto calc = f.MakeCalc();
        calc->mode = c.mode;
        calc->currentRow = calc->RowOf(QString::fromLatin1(c.name));
        ASSERT_GE(calc->currentRow, 0) << c.name;
        PTSTACKPOS result;
        PTSTACKSTAT stat;
        EXPECT_EQ(calc->CalculateCurrent(result, stat), 0) << c.name;
        ASSERT_FALSE(f.feedback.Questions().isEmpty()) << c.name;
        // The last question counts, because others may have been asked before it.
        EXPECT_EQ(f.feedback.Questions().last().question.textId, c.text);
        // The expected texts contain umlauts and are read as UTF-8, unlike the plain point names,
        // for which Latin-1 is enough.
        EXPECT_EQ(f.feedback.Messages().last(), QString::fromUtf8(c.message));
    }
}

TEST(KxPointStackCalc, RowsLeftTickedAreCounted)
{
    Fixture f;
    auto calc = f.MakeCalc();
    calc->CheckComputable();
    // CountSelected writes the index of the last ticked row here; -1 stands for none.
    qsizetype last = -1;
    // Seven rows are ticked by CheckComputable and A makes eight. CountSelected removes A again,
    // since its position is known, and returns 7.
    Tick(*calc, "A", true);
    EXPECT_EQ(calc->CountSelected(last), 7) << "A has what position mode asks and loses its tick";
    EXPECT_EQ(calc->Rows().at(last).name, QStringLiteral("T2"));
    EXPECT_FALSE(RowOf(*calc, "A").ticked);
    // Takes the ticks off the polar rows and returns their keys, so that TickKeys can restore
    // exactly these later: 7 - 2 = 5, and then 7 again.
    const QList<std::int64_t> polar = calc->SetAsidePolarRows();
    EXPECT_EQ(polar.size(), 2) << "P1 and P2";
    EXPECT_EQ(calc->TickedCount(), 5);
    calc->TickKeys(polar);
    EXPECT_EQ(calc->TickedCount(), 7);
    // The 9 is the number selected at the start and is handed in; the 7 in the message comes from
    // the rows still ticked.
    calc->ReportNotComputed(9);
    ASSERT_EQ(f.feedback.Questions().size(), 1);
    EXPECT_EQ(f.feedback.Questions()[0].question.textId, unsigned(Calc::kNotComputed));
    EXPECT_TRUE(f.feedback.Messages()[0].startsWith(
        QStringLiteral("Von den 9 ausgewählten Punkten konnten 7 (noch) nicht berechnet werden.")));
}

TEST(KxPointStackCalc, AMoveWithinTheDistanceToleranceDoesNotCount)
{
    // The application's tolerance number 2 is 5e-5 m, number 4 5e-6 m (default core services).
    struct Case
    {
        double dx, dz;
        std::int64_t positions, heights;
    };
    // A shift of 3e-5 m stays below the 5e-5 m for positions and does not count, while 4 mm does.
    // Position and height are counted apart, so the last case gives one of each.
    const Case cases[] = {{3e-5, 0, 0, 0}, {0.004, 0, 1, 0}, {0, 0.002, 0, 1}, {0.004, 0.002, 1, 1}};
    for (const Case& c : cases) {
        Fixture f;
        auto calc = f.MakeCalc();
        // A is filed again with full validity, so the working point differs from the project by dx
        // and dz alone.
        calc->FileResult(QStringLiteral("A"), 1000 + c.dx, 5000, 100 + c.dz, 7, KxMultiPtMerge::kAdjusted, false);
        const Calc::Moved moved = calc->CountMoved();
        EXPECT_EQ(moved.positions, c.positions) << c.dx;
        EXPECT_EQ(moved.heights, c.heights) << c.dz;
    }
}

TEST(KxPointStackCalc, NothingNewLeavesTheDialogOpen)
{
    Fixture f;
    auto calc = f.MakeCalc();
    EXPECT_EQ(calc->Finish(false), Calc::FinishResult::NothingDone);
    ASSERT_EQ(f.feedback.Questions().size(), 1);
    EXPECT_EQ(f.feedback.Questions()[0].question.textId, unsigned(Calc::kNothingDone));
    // No undo group may be opened when there is nothing to take over, or the user would get an
    // empty undo step.
    EXPECT_EQ(f.project.groupsStarted, 0);
    EXPECT_EQ(f.merge.mergeMode, 7u);
    EXPECT_DOUBLE_EQ(f.merge.hzTolerance, 0.3);
    EXPECT_DOUBLE_EQ(f.merge.vtTolerance, 0.5);
}

TEST(KxPointStackCalc, MovedPointsAreKeptChangedOrTheOkIsCancelled)
{
    struct Case
    {
        std::int64_t answer; ///< 1 "&Belassen", -2 "&Verändern", -3 "&Abbrechen"
        Calc::FinishResult result;
        double east; ///< of A in the project afterwards
    };
    const Case cases[] = {{1, Calc::FinishResult::Done, 1000.0},
                          {-2, Calc::FinishResult::Done, 1000.004},
                          {-3, Calc::FinishResult::Returned, 1000.0}};
    for (const Case& c : cases) {
        Fixture f;
        auto calc = f.MakeCalc();
        // A moves by 4 mm in east, enough to count as moved, so Finish has to ask. N1 is new and
        // must follow the same answer without being counted as moved.
        calc->FileResult(QStringLiteral("A"), 1000.004, 5000, 100, 7, KxMultiPtMerge::kAdjusted, false);
        calc->FileResult(QStringLiteral("N1"), 1150, 5150, 101.2, 7, KxMultiPtMerge::kAdjusted, true);
        // The answer is queued before the call because the question comes up inside Finish.
        f.feedback.AnswerNext(c.answer);
        EXPECT_EQ(calc->Finish(false), c.result) << c.answer;
        ASSERT_FALSE(f.feedback.Questions().isEmpty());
        EXPECT_EQ(f.feedback.Questions()[0].question.textId, unsigned(Calc::kExistingMoved));
        EXPECT_TRUE(f.feedback.Messages()[0].startsWith(
            QStringLiteral("Bestehende Punktkoordinaten wurden neu berechnet (1 in Lage, 0 in Höhe).")));
        const std::int64_t a = f.project.GetPointIndex(QStringLiteral("A"), nullptr);
        EXPECT_NEAR(f.project.GetPoint3D(a).x, c.east, 1e-9) << c.answer;
        const bool taken = c.result == Calc::FinishResult::Done;
        // Keeping or changing the old points concerns A only; N1 enters the project in both cases
        // and stays out only after a cancel.
        EXPECT_EQ(f.project.GetPointIndex(QStringLiteral("N1"), nullptr) >= 0, taken) << c.answer;
        // Only the answer to change the points corrects an existing one, and only A has moved, so
        // there is one correction.
        EXPECT_EQ(f.project.corrections, c.answer == -2 ? 1 : 0);
        EXPECT_EQ(f.project.correctedInGroup, f.project.corrections) << "the correction runs in an undo group";
        // The summary list belongs to a completed OK, so its template must not be loaded after a
        // cancel.
        EXPECT_EQ(f.reports.log.contains(QStringLiteral("Load Geo.CalcPointStack 1")), c.answer != -3);
    }
}

TEST(KxPointStackCalc, ARefusedTakeOverKeepsTheWorkingPoints)
{
    Fixture f;
    auto calc = f.MakeCalc();
    calc->FileResult(QStringLiteral("N1"), 1150, 5150, 101.2, 7, KxMultiPtMerge::kAdjusted, true);
    // Makes the project refuse an add during the take-over, so Finish must come back without
    // leaving part of the points in the project.
    f.project.failAt = 1;
    EXPECT_EQ(calc->Finish(false), Calc::FinishResult::Returned);
    EXPECT_EQ(f.project.GetPointIndex(QStringLiteral("N1"), nullptr), -1) << "nothing of the take-over stays";
    EXPECT_EQ(calc->Working().GetCount(), 5) << "the given points and N1 stay for the next try";
    std::uint32_t validity = 0;
    // The given points must keep their full validity too, because the next try starts from these
    // working points.
    Fixture::Coordinates(calc->Working(), QStringLiteral("A"), &validity);
    EXPECT_EQ(validity, 7u);
    // The failure is switched off and the count of adds starts again, so the second Finish runs on
    // the same calc with nothing filed anew.
    f.project.failAt = -1;
    f.project.adds = 0;
    EXPECT_EQ(calc->Finish(false), Calc::FinishResult::Done);
    EXPECT_GE(f.project.GetPointIndex(QStringLiteral("N1"), nullptr), 0);
}

/// The list file of a real report writer: the summary is written last but comes first.
class KxPointStackCalcLists : public KxObsListFiles
{
};

TEST_F(KxPointStackCalcLists, TheSummaryPrecedesTheListsOfTheComputations)
{
    ASSERT_EQ(Reports().OpenFiles(), 1);
    // The list of a computation is written before the calc exists. The summary comes only with
    // Finish, so the writer has to put it in front of text already present.
    Reports().OpenTmpList(2, 0);
    Reports().LoadTemplate(QStringLiteral("Geo.CalcPolarStack3"), 0);
    Reports().SetListValue(QStringLiteral("$NAME"), QStringLiteral("N1"));
    Reports().SetListValue(QStringLiteral("HEIGHT"), QStringLiteral("101.2000"));
    Reports().SetListValue(QStringLiteral("RISE"), QStringLiteral("1.2000"));
    Reports().SetListValue(QStringLiteral("DHRED"), QStringLiteral("1.2000"));
    // Writes the values set above, so each of them must be set before this call.
    Reports().OutputList(1);
    KxPointStackFixture f;
    // The calc is built by hand here because it needs the real report writer; Build then makes the
    // rows that FileResult updates.
    KxPointStackCalc calc(f.project, f.geo, f.merge, &Reports(), KxCoreServices::Get(), f.feedback);
    calc.Build(false);
    calc.FileResult(QStringLiteral("N1"), 1150, 5150, 101.2, 7, KxMultiPtMerge::kAdjusted, true);
    calc.geoid = 0;
    // This is the only test that passes true, as it is the only one with a list from a computation
    // to follow the summary.
    ASSERT_EQ(calc.Finish(true), KxPointStackCalc::FinishResult::Done)
        << f.feedback.Messages().join(u'\n').toStdString();
    const QString text = ListText();
    const qsizetype summary = text.indexOf(QStringLiteral("Punktstapel: Berechnung neuer Punkte"));
    const qsizetype measured = text.indexOf(QStringLiteral("Verzeichnis der Messpunkte"));
    const qsizetype computed = text.indexOf(QStringLiteral("Zielpunkt N1"));
    // A missing text gives -1, so this check and the two after it prove that all three headings
    // are present as well as their order.
    ASSERT_GE(summary, 0) << text.toStdString();
    ASSERT_GT(measured, summary) << text.toStdString();
    EXPECT_GT(computed, measured) << text.toStdString();
    // The measured points: those in the project or not polar first, then the polar points not in the project.
    const qsizetype t2 = text.indexOf(QStringLiteral("T2"), measured);
    // The search starts at the heading of the measured points, so a name in the summary before it
    // cannot match. By name alone P1 would come before T2; the grouping puts it after.
    const qsizetype p1 = text.indexOf(QStringLiteral("P1"), measured);
    EXPECT_GT(p1, t2) << text.toStdString();
}
} // namespace kxpointstackcalctest
