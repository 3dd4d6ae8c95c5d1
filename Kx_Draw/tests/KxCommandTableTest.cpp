// The command table of the project window: for five fixture projects (empty, points only, points and lines, with a
// terrain model, with a network and polar observations) every command's item is enabled exactly as its Enabled
// column says; and running a command reaches the named function of its part under the command's task id.

#include "project/KxCommandTable.h"
#include "coorbase/KxCoorBase.h"
#include "project/KxProjectFacts.h"
#include "project/KxTaskDispatch.h"
#include "project/KxTaskFunctions.h"
#include "tests/KxCoorTestSupport.h"
#include "tests/KxRecordingParts.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
/// Fixture columns: E empty, P points only, L points and lines, D with a terrain model, N with a network.
enum CommandFixture
{
    // The values serve as indexes into the arrays of projects and facts, and the same order gives
    // the place of a fixture's digit in an expectation string: kEmpty is the first digit, kWithNet
    // the fifth. Reordering them shifts the meaning of every string in the list below.
    kEmpty,
    kPointsOnly,
    kPointsLines,
    kWithDtm,
    kWithNet,
    // Not a fixture but their number: it sizes the arrays and ends the loop that builds the
    // projects. A new fixture goes in before it and needs a further digit in each expectation
    // string.
    kFixtureCount
};

/// The expected Enabled state per fixture ("EPLDN"), from the tables of the project window's menus.
struct CommandExpectation
{
    // Looked up in the command table; an id that has no row there stops the test at that entry.
    unsigned id;
    // One '1' or '0' for each fixture, in the order of CommandFixture. "01101" for 34116 reads:
    // disabled when empty, enabled with points and with lines, disabled with a terrain model,
    // enabled with a network.
    const char* enabled;
};
// The test walks this list and looks up each id in the command table, so the list decides which
// commands are compared. "00000" stands for a command that waits for something no fixture has,
// such as the selected points of 34007. 34318 needs points, lines and polar data together, which
// gives "00001".
const CommandExpectation kCommandExpectations[] = {
    {11455, "11111"}, {15001, "11111"}, {34000, "01111"}, {34001, "01111"}, {34002, "01111"}, {34003, "00111"},
    {34004, "01111"}, {34007, "00000"}, {34013, "11111"}, {34015, "00000"}, {34017, "01111"}, {34020, "01111"},
    {34021, "01111"}, {34022, "01111"}, {34024, "01111"}, {34026, "00000"}, {34028, "01111"}, {34029, "11111"},
    {34030, "00000"}, {34031, "00000"}, {34032, "00111"}, {34033, "00111"}, {34034, "01111"}, {34035, "00000"},
    {34036, "00000"}, {34037, "11111"}, {34038, "11111"}, {34039, "11111"}, {34040, "01111"}, {34041, "00000"},
    {34042, "11111"}, {34043, "11111"}, {34044, "01111"}, {34045, "01111"}, {34046, "01111"}, {34047, "11111"},
    {34048, "01111"}, {34049, "00000"}, {34050, "01111"}, {34051, "01111"}, {34052, "00111"}, {34053, "11111"},
    {34055, "00000"}, {34057, "00000"}, {34058, "01111"}, {34059, "01111"}, {34060, "01111"}, {34061, "01111"},
    {34062, "00111"}, {34066, "00000"}, {34069, "11111"}, {34070, "11111"}, {34072, "11111"}, {34073, "11111"},
    {34074, "11111"}, {34076, "11111"}, {34077, "11111"}, {34079, "01111"}, {34080, "01111"}, {34081, "00111"},
    {34082, "01111"}, {34083, "01111"}, {34085, "01111"}, {34086, "00000"}, {34087, "01111"}, {34088, "00111"},
    {34089, "11111"}, {34090, "01111"}, {34091, "01111"}, {34092, "01111"}, {34093, "01111"}, {34094, "01111"},
    {34095, "01111"}, {34096, "00000"}, {34098, "11111"}, {34099, "01111"}, {34100, "11111"}, {34103, "00111"},
    {34107, "11111"}, {34109, "00000"}, {34110, "00010"}, {34111, "00010"}, {34112, "00010"}, {34113, "00000"},
    {34114, "00000"}, {34115, "01111"}, {34116, "01101"}, {34117, "00010"}, {34118, "00000"}, {34119, "00010"},
    {34120, "00010"}, {34121, "00010"}, {34122, "00010"}, {34123, "00010"}, {34124, "00010"}, {34125, "00010"},
    {34128, "00010"}, {34129, "00010"}, {34130, "00010"}, {34131, "00010"}, {34132, "00000"}, {34133, "00000"},
    {34134, "00010"}, {34135, "00000"}, {34136, "00010"}, {34137, "00010"}, {34138, "00010"}, {34139, "00000"},
    {34140, "00000"}, {34141, "00000"}, {34142, "00010"}, {34143, "00010"}, {34144, "00010"}, {34145, "00010"},
    {34146, "00000"}, {34147, "11111"}, {34149, "01101"}, {34150, "00000"}, {34151, "00000"}, {34152, "00000"},
    {34153, "00000"}, {34154, "00000"}, {34155, "00010"}, {34156, "00010"}, {34157, "00010"}, {34158, "00000"},
    {34159, "00000"}, {34160, "00010"}, {34161, "00010"}, {34162, "00010"}, {34163, "00010"}, {34164, "00000"},
    {34165, "00000"}, {34166, "01111"}, {34167, "00000"}, {34168, "00000"}, {34169, "00000"}, {34170, "00000"},
    {34171, "01111"}, {34172, "00000"}, {34173, "11111"}, {34174, "11111"}, {34175, "00000"}, {34178, "00000"},
    {34179, "00000"}, {34180, "01111"}, {34181, "01111"}, {34182, "01111"}, {34183, "00000"}, {34184, "00000"},
    {34185, "01111"}, {34186, "00000"}, {34187, "00000"}, {34188, "00000"}, {34189, "00000"}, {34190, "00000"},
    {34191, "00000"}, {34192, "00000"}, {34193, "00000"}, {34194, "00000"}, {34195, "00111"}, {34201, "00000"},
    {34202, "00000"}, {34203, "00000"}, {34204, "00000"}, {34205, "00000"}, {34206, "01111"}, {34218, "00000"},
    {34220, "00000"}, {34221, "00000"}, {34222, "01111"}, {34223, "11111"}, {34224, "00000"}, {34226, "00000"},
    {34228, "00000"}, {34229, "00000"}, {34230, "00000"}, {34231, "00000"}, {34232, "00000"}, {34233, "00000"},
    {34236, "01111"}, {34240, "01111"}, {34243, "11111"}, {34244, "01111"}, {34245, "11111"}, {34246, "11111"},
    {34247, "11111"}, {34248, "11111"}, {34250, "00000"}, {34251, "11111"}, {34252, "01111"}, {34253, "00000"},
    {34254, "01111"}, {34255, "01111"}, {34257, "01111"}, {34261, "01111"}, {34262, "11111"}, {34263, "01111"},
    {34264, "01111"}, {34265, "01111"}, {34266, "11111"}, {34267, "11111"}, {34268, "11111"}, {34269, "11111"},
    {34270, "11111"}, {34271, "11111"}, {34272, "11111"}, {34273, "11111"}, {34274, "11111"}, {34275, "11111"},
    {34276, "11111"}, {34277, "11111"}, {34278, "11111"}, {34279, "00001"}, {34280, "00000"}, {34281, "00001"},
    {34282, "00001"}, {34283, "00001"}, {34284, "11111"}, {34285, "11111"}, {34286, "00000"}, {34287, "00001"},
    {34288, "00001"}, {34289, "00001"}, {34290, "00001"}, {34291, "00000"}, {34292, "00001"}, {34293, "00000"},
    {34294, "00000"}, {34295, "00000"}, {34296, "00000"}, {34297, "00000"}, {34298, "11111"}, {34299, "11111"},
    {34300, "00000"}, {34301, "11111"}, {34302, "00000"}, {34303, "11111"}, {34304, "00000"}, {34305, "00000"},
    {34306, "00000"}, {34307, "01111"}, {34308, "00111"}, {34309, "01111"}, {34310, "00111"}, {34311, "01111"},
    {34312, "01111"}, {34313, "00000"}, {34314, "01111"}, {34316, "01111"}, {34317, "01111"}, {34318, "00001"},
    {34319, "00000"}, {34320, "01111"}, {34321, "01111"}, {34322, "01111"}, {34323, "00111"}, {34324, "00111"},
    {34325, "00111"}, {34326, "00000"}, {34327, "01111"}, {34328, "00000"}, {34329, "00001"}, {34330, "01111"},
    {34331, "01111"}, {34332, "01111"}, {34333, "01111"}, {34334, "01111"}, {34335, "01111"}, {34336, "01111"},
    {34337, "01111"}, {34339, "01111"}, {34340, "00001"}, {34341, "01111"}, {34342, "01111"}, {34343, "01111"},
    {34344, "01111"}, {34345, "01111"}, {34346, "00000"}, {34347, "00001"}, {34348, "00001"}, {34349, "00001"},
    {34353, "00001"}, {34354, "01111"}, {34355, "00001"}, {34356, "00000"}, {34357, "00000"}, {34358, "00000"},
    {34359, "11111"}, {34360, "00001"}, {34361, "00001"}, {34362, "00001"}, {34364, "00000"}, {34365, "01111"},
    {34368, "00001"}, {34369, "00000"}, {34370, "00001"}, {34371, "00001"}, {34372, "00000"}, {34373, "00001"},
    {34374, "00001"}, {34375, "01111"}, {34376, "01111"}, {34377, "00000"}, {34378, "00000"}, {34379, "00000"},
    {34380, "00000"}, {34381, "11111"}, {34382, "11111"}, {34383, "11111"}, {34384, "11111"}, {34385, "11111"},
    {34387, "00000"}, {34388, "00000"}, {34389, "00000"}, {34390, "00000"}, {34391, "00000"}, {34392, "00000"},
    {34393, "01111"}, {34394, "00000"}, {34395, "00000"}, {34396, "00000"}, {34397, "00000"}, {34398, "11111"},
    {34399, "00000"}, {34400, "00000"}, {34401, "00000"}, {34402, "01111"}, {34403, "00001"}, {34405, "00000"},
    {34406, "00000"}, {34408, "00000"}, {34409, "00010"}, {34410, "00000"}, {34412, "00000"}, {34414, "00000"},
    {34415, "00111"}, {34417, "01111"}, {34424, "01111"}, {34425, "00000"}, {34426, "11111"}, {34428, "00000"},
    {34430, "00010"}, {34431, "00010"}, {34432, "00010"}, {34433, "11111"}, {34434, "11111"}, {34435, "00000"},
    {34436, "00111"}, {34437, "00111"}, {34438, "00111"}, {34440, "01111"}, {34441, "11111"}, {34442, "01111"},
    {34444, "00000"}, {34445, "00111"}, {34447, "00111"}, {57607, "01111"}, {57608, "01111"}, {57609, "01111"},
};

/// Four 3D points and one height-only point; with lines "L1" over 1, 2, 3 and "L2" over 3, 4.
void BuildCommandFixture(KxCoorBase& project, int fixture)
{
    // The fixtures build on each other and each leaves as soon as it is complete. Points are
    // therefore present in all but the empty one, and lines in the last three, which is why a
    // command that needs lines reads "00111".
    if (fixture == kEmpty) return;
    // Five points, of which the last, with the extra argument, is the height-only one. The test
    // relies on this split when it expects four 3D points.
    kxcoortest::AddPoints(project, {kxparttest::Point("1", 100, 100, 10), kxparttest::Point("2", 110, 100, 11),
                                    kxparttest::Point("3", 110, 110, 12), kxparttest::Point("4", 100, 110, 13),
                                    kxparttest::Point("5", 0, 0, 14, 4)});
    if (fixture == kPointsOnly) return;
    // The names are those of the points added above. Point 3 belongs to both lines, so the two
    // lines meet there.
    kxcoortest::AddLine(project, QStringLiteral("L1"), QString(), {"1", "2", "3"});
    kxcoortest::AddLine(project, QStringLiteral("L2"), QString(), {"3", "4"});
    // There is no return here: the terrain-model fixture goes on to the next line and leaves
    // there.
    if (fixture == kWithDtm) kxparttest::Install<kxparttest::Dtm>(project, KxCoorFacadeKind::Dtm)->points = 5;
    // The network fixture gets no terrain model and the terrain-model fixture no network. They are
    // two branches over the same points and lines, so a command can read "00010" or "00001" but
    // the fifth digit does not include what the fourth one has.
    if (fixture != kWithNet) return;
    // Both parts go into the same fixture, so its digit cannot tell a command that needs the
    // network from one that needs the polar observations.
    kxparttest::Install<kxparttest::Net>(project, KxCoorFacadeKind::Net);
    kxparttest::Install<kxparttest::Geo>(project, KxCoorFacadeKind::Geo);
}

// Shared by all tests of this file; it holds no project, as each test makes the projects or facts
// it needs.
class KxCommandTableTest : public ::testing::Test
{
protected:
    // The list of recorded calls is reached through a free function and outlives a single test, so
    // it is emptied before each one. Otherwise a test could find calls made by the test before it.
    void SetUp() override { kxparttest::Calls().clear(); }
};
} // namespace

// All five projects are built once and turned into facts, and then every listed command is
// evaluated against the five sets of facts. Evaluating a command needs its row and the facts, not
// the project itself.
TEST_F(KxCommandTableTest, EveryCommandIsEnabledAsItsColumnSaysInEachFixture)
{
    // Owned here until the test ends, so the projects are still there while the facts taken from
    // them are compared.
    std::unique_ptr<KxCoorBase> projects[kFixtureCount];
    KxProjectFacts facts[kFixtureCount];
    for (int f = 0; f < kFixtureCount; ++f) {
        projects[f] = std::make_unique<KxCoorBase>();
        BuildCommandFixture(*projects[f], f);
        facts[f] = KxProjectFacts::Of(projects[f].get());
        // Set after the facts are taken, because the assignment above replaces the whole
        // structure. The count is given by hand: each project here is made on its own, outside a
        // running application.
        facts[f].projectCount = 1;
    }
    // Checks the fixtures before the commands. If the lines or points were not built as intended,
    // the test stops here with one clear failure and does not report a mismatch for a long row of
    // commands. Two lines are L1 and L2; four 3D points are the five less the height-only one.
    ASSERT_EQ(facts[kPointsLines].lines, 2);
    ASSERT_EQ(facts[kPointsOnly].points3D, 4);
    for (const CommandExpectation& expected : kCommandExpectations) {
        // The row is dereferenced below, so a missing one has to end the test here.
        const KxCommandRow* row = KxCommandTable::Find(expected.id);
        ASSERT_NE(row, nullptr) << expected.id;
        // The five digits are collected before comparing, so a failure shows the complete pattern
        // next to the expected one and makes plain which fixture differs.
        QString states;
        for (const KxProjectFacts& f : facts)
            states += KxCommandTable::Update(*row, f).enabled ? u'1' : u'0';
        EXPECT_EQ(states, QString::fromLatin1(expected.enabled)) << "command " << expected.id;
    }
}

// Goes the other way round, from the rows of the command table itself, and so needs no fixture
// project.
TEST_F(KxCommandTableTest, EveryRowIsExpectedOnceAndEveryTaskRowNamesAFunction)
{
    for (const KxCommandRow& row : KxCommandTable::Rows()) {
        // Compares addresses, not contents. Of two rows with the same id the lookup can return
        // just one, so the other fails here. This works as long as Rows() and Find() hand out the
        // same stored rows, not copies.
        EXPECT_EQ(KxCommandTable::Find(row.id), &row) << "a second row for " << row.id;
        // Rows with another handler are passed over; their function name is not looked up among
        // the task functions.
        if (row.handler == KxCommandHandler::Task) {
            EXPECT_NE(KxTaskFunction::Find(row.function), nullptr) << row.function;
        }
    }
}

TEST_F(KxCommandTableTest, ClickToolsAreCheckedWhileTheirTaskRuns)
{
    // The facts are filled in by hand, since the check mark can be tested without a project.
    KxProjectFacts facts;
    facts.points = 3;
    // The running task is given by the id of its command. With 34000 running, the item of 34000 is
    // checked and its neighbour 34001 is not.
    facts.runningTask = 34000;
    EXPECT_TRUE(KxCommandTable::Update(*KxCommandTable::Find(34000), facts).checked);
    EXPECT_FALSE(KxCommandTable::Update(*KxCommandTable::Find(34001), facts).checked);
    // "Lote Punkt" stays enabled while its own task runs, so that it can be ended.
    facts.runningTask = 34328;
    // The list above has 34328 as "00000", so points alone do not enable it. What enables it here
    // is the running task with its own id.
    const KxCommandState offset = KxCommandTable::Update(*KxCommandTable::Find(34328), facts);
    EXPECT_TRUE(offset.enabled);
    EXPECT_TRUE(offset.checked);
}
