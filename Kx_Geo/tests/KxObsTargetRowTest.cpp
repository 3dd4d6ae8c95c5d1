// The rows of the station target editor: which observations a row stands for, the round trip of a target through
// its row, the next row and the switch between height difference and zenith angle, and the checks of the store.

#include "obstasks/ui/KxObsTargetRow.h"

#include "controls/ui/KxHexEdit.h"
#include "obs/KxObsData.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

namespace
{
/// A row of the fixed cells: name, first value, direction (gon), third value (gon when zenith), ih, th.
QString RowOf(const char* name, const char* first, double direction, const char* third, bool zenith,
              const char* ih = "", const char* th = "")
{
    // The cells not set here, 5 to 7 and those from 10 on, stay empty but are still joined, so a
    // row has kFixedCells cells whatever the arguments are.
    QStringList cells(KxObsTargetRow::kFixedCells);
    cells[0] = QString::fromLatin1(name);
    cells[1] = QString::fromLatin1(first);
    // A negative direction means none and leaves the cell empty; 0 is a direction of its own and
    // is written.
    if (direction >= 0) cells[2] = KxHexEdit::GonToUser(direction, -1, 0);
    cells[3] = QString::fromLatin1(third);
    if (zenith) {
        cells[4] = QStringLiteral("Z");
        if (cells[3].size()) cells[3] = KxHexEdit::GonToUser(cells[3].toDouble(), -1, 0);
    }
    cells[8] = QString::fromLatin1(ih);
    cells[9] = QString::fromLatin1(th);
    return cells.join(u'|');
}

TEST(KxObsTargetRow, ParseSetsTheFlagsOfWhatTheRowHolds)
{
    struct Case
    {
        QString row;
        uint32_t flags;
        const char* what;
    };
    // The limits are exclusive: a distance or zenith angle of exactly 0.001 sets no flag, while
    // the other values of the row still count. In a zenith row the first value never counts as a
    // distance, and the two heights set their flag only together.
    const Case cases[] = {
        {RowOf("1001", "25.125", 100, "1.250", false), kxObsDistance | kxObsDirection | kxObsHeight, "polar"},
        {RowOf("1001", "0.001", -1, "1.250", false), kxObsHeight, "distance at the limit: height only"},
        {RowOf("1001", "25.125", -1, "", false), kxObsDistance, "distance alone"},
        {RowOf("1002", "1.5", -1, "0.001", true), 0, "zenith angle at the limit: nothing"},
        {RowOf("1002", "1.5", 80, "0.001", true), kxObsDirection, "zenith at the limit with direction"},
        {RowOf("1003", "0.12", 80, "98.5", true), kxObsDirection | kxObsZenith, "zenith row: no distance"},
        {RowOf("", "25.125", 100, "1.250", false), 0, "no name: no flags"},
        {RowOf("1004", "25.125", -1, "", false, "1.5", "1.6"), kxObsDistance | kxObsHeights, "heights"},
        {RowOf("1004", "25.125", -1, "", false, "1.5", ""), kxObsDistance, "one height only"},
    };
    for (const Case& c : cases) {
        const KxObsTarget t = KxObsTargetRow::Parse(c.row, nullptr);
        EXPECT_EQ(t.flags, c.flags) << c.what;
        EXPECT_EQ(t.pointIndex, -1) << c.what;
        // HasValues must agree with Parse, also for the row without a name: its cells hold
        // numbers, yet it counts as having no values.
        EXPECT_EQ(KxObsTargetRow::HasValues(c.row), (c.flags & kxObsValueFlags) != 0) << c.what;
    }
}

TEST(KxObsTargetRow, ZenithRowReadsTheAngleAndTheInstrumentMinusTarget)
{
    const KxObsTarget t = KxObsTargetRow::Parse(RowOf("1003", "0.12", 80, "98.5", true), nullptr);
    // In a zenith row dH carries the angle, not a height difference. Both angles went through the
    // user's angle unit and back, hence a tolerance; the first value is plain text and must come
    // back exactly.
    EXPECT_NEAR(t.dH, 98.5, 1e-6);
    EXPECT_NEAR(t.hz, 80, 1e-6);
    EXPECT_DOUBLE_EQ(t.e, 0.12);
}

TEST(KxObsTargetRow, MissingSigmasAreCompletedByTheStoreRules)
{
    KxObsData data;
    // The row leaves its sigma cells empty, so the positive sigmas can only come from the data
    // object passed as second argument.
    const KxObsTarget t = KxObsTargetRow::Parse(RowOf("1001", "25.125", 100, "1.250", false), &data);
    EXPECT_TRUE(t.Has(kxObsSigmas));
    EXPECT_GT(t.sigmaE, 0);
    EXPECT_GT(t.sigmaHz, 0);
    EXPECT_GT(t.sigmaDH, 0);
    // Without a name nothing is completed, even with the data object at hand.
    const KxObsTarget none = KxObsTargetRow::Parse(RowOf("", "25.125", 100, "", false), &data);
    EXPECT_FALSE(none.Has(kxObsSigmas));
}

TEST(KxObsTargetRow, FormattedTargetParsesBack)
{
    KxObsTarget t;
    t.name = QStringLiteral("1005");
    t.flags = kxObsDistance | kxObsDirection | kxObsHeight | kxObsHeights | kxObsSigmas;
    t.e = 25.125;
    t.hz = 123.4567;
    t.dH = -1.25;
    t.sigmaE = 0.003;
    t.sigmaHz = 0.001;
    t.sigmaDH = 0.002;
    t.ih = 1.5;
    t.th = 1.65;
    // The info contains the row's own separator and so spreads over three cells; Parse has to join
    // them again without adding or losing a separator.
    t.objInfo = QStringLiteral("2003|H=1|rot");
    const QString row = KxObsTargetRow::Format(t, 3);
    EXPECT_EQ(row.split(u'|').size(), KxObsTargetRow::kFixedCells + 3);
    const KxObsTarget back = KxObsTargetRow::Parse(row, nullptr);
    EXPECT_EQ(back.name, t.name);
    // Without a data object Parse does not set the sigma flag, although the sigma values in the
    // cells are read, as the check of sigmaE below shows.
    EXPECT_EQ(back.flags, t.flags & ~kxObsSigmas);
    // The tolerances leave room for rounding in the cell text: 123.4567 read back as 123.457 is
    // off by 0.0003 and passes.
    EXPECT_NEAR(back.e, t.e, 1e-3);
    EXPECT_NEAR(back.hz, t.hz, 1e-3);
    EXPECT_NEAR(back.dH, t.dH, 1e-3);
    EXPECT_NEAR(back.sigmaE, t.sigmaE, 1e-4);
    EXPECT_NEAR(back.ih, t.ih, 1e-9);
    EXPECT_NEAR(back.th, t.th, 1e-9);
    EXPECT_EQ(back.objInfo, t.objInfo);
}

TEST(KxObsTargetRow, NextRowIncrementsTheNameAndKeepsHeightsAndType)
{
    QStringList cells = RowOf("1005", "25.125", 100, "1.25", false, "1.5", "1.6").split(u'|');
    // RowOf does not fill this cell; it is set here to see that it is carried over with the two
    // heights.
    cells[10] = QStringLiteral("2003");
    const QStringList next = KxObsTargetRow::Next(cells.join(u'|'), 0).split(u'|');
    ASSERT_EQ(next.size(), KxObsTargetRow::kFixedCells);
    EXPECT_EQ(next[0], QStringLiteral("1006"));
    // Cells 1 to 7 hold what belongs to one observation, including the zenith mark in cell 4, so
    // the next row starts without them.
    for (int c = 1; c <= 7; ++c)
        EXPECT_TRUE(next[c].isEmpty()) << c;
    EXPECT_EQ(next[8], QStringLiteral("1.5"));
    EXPECT_EQ(next[9], QStringLiteral("1.6"));
    EXPECT_EQ(next[10], QStringLiteral("2003"));
}

TEST(KxObsTargetRow, SwitchToZenithDropsTheHeightDifference)
{
    const QString row = RowOf("1001", "25.125", 100, "1.250", false);
    const QStringList zenith = KxObsTargetRow::SwitchKind(row, true).split(u'|');
    // A height difference cannot be taken over as an angle, so the third value is cleared while
    // the first keeps its text.
    EXPECT_TRUE(zenith[3].isEmpty());
    EXPECT_EQ(zenith[4], QStringLiteral("Z"));
    EXPECT_EQ(zenith[1], QStringLiteral("25.125"));
    // Switching to the kind the row already has gives it back unchanged, character for character.
    EXPECT_EQ(KxObsTargetRow::SwitchKind(row, false), row);
}

class KxObsTargetStoreTest : public ::testing::Test
{
protected:
    KxObsStationRecord station{QStringLiteral("1000"), QString(), {}};
    KxRecordingFeedback feedback;
};

TEST_F(KxObsTargetStoreTest, EmptyRowsAreSkippedAndTheOrderKept)
{
    // The names are out of order on purpose, so that sorting would show. The middle row consists
    // of separators only and must be passed over before the name check, which would otherwise ask
    // a question.
    const QStringList rows = {RowOf("1002", "20.5", -1, "", false), QStringLiteral("||||||||||"),
                              RowOf("1001", "10.5", -1, "", false)};
    EXPECT_EQ(KxObsTargetRow::StoreTargets(station, rows, true, nullptr, feedback), -1);
    ASSERT_EQ(station.targets.size(), 2);
    EXPECT_EQ(station.targets[0].name, QStringLiteral("1002"));
    EXPECT_EQ(station.targets[1].name, QStringLiteral("1001"));
    EXPECT_TRUE(feedback.Questions().isEmpty());
}

TEST_F(KxObsTargetStoreTest, CheckedStoreStopsAtTheFirstRowInError)
{
    struct Case
    {
        QString bad;
        unsigned textId; ///< 0: the name check's own message
        const char* what;
    };
    // Each bad row is later placed between two good ones. The second has a name, but its angle
    // lies at the limit and sets no flag, so it holds no values.
    const Case cases[] = {
        {RowOf("1000", "20.5", -1, "", false), 21119, "target named like the station"},
        {RowOf("1003", "1.5", -1, "0.001", true), 21121, "no values"},
        {RowOf("", "20.5", -1, "", false), 0, "no name"},
    };
    // All cases share one station, so each store has to replace the targets of the one before: the
    // unchecked store leaves three, and the next checked store must end with one.
    for (const Case& c : cases) {
        KxRecordingFeedback asked;
        const QStringList rows = {RowOf("1001", "10.5", -1, "", false), c.bad, RowOf("1002", "20.5", -1, "", false)};
        // The result is the index of the row in error, -1 if there is none. Row 0 is stored by
        // then and stays; row 2 is not reached.
        EXPECT_EQ(KxObsTargetRow::StoreTargets(station, rows, true, nullptr, asked), 1) << c.what;
        ASSERT_EQ(station.targets.size(), 1) << c.what;
        EXPECT_EQ(station.targets[0].name, QStringLiteral("1001"));
        ASSERT_EQ(asked.Questions().size(), 1) << c.what;
        if (c.textId) {
            EXPECT_EQ(asked.Questions()[0].question.textId, c.textId) << c.what;
        }
        KxRecordingFeedback unchecked;
        EXPECT_EQ(KxObsTargetRow::StoreTargets(station, rows, false, nullptr, unchecked), -1) << c.what;
        // Without the check even the row with no name and the one with no values become targets,
        // and no question is asked.
        EXPECT_EQ(station.targets.size(), 3) << c.what;
        EXPECT_TRUE(unchecked.Questions().isEmpty()) << c.what;
    }
}
} // namespace
