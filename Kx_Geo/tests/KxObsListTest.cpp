// The list of the polar observations: the blocks and rows of a small project against golden text (every value
// is a stored one, formatted with the program's default precision), and the orders of stations and targets
// that the options choose.

#include "obstasks/KxObsList.h"

#include "KxObsListFiles.h"
#include "KxObsTestPoints.h"
#include "obs/KxObsData.h"

namespace obslisttest
{
/// S is a project point and observes T2 (distance, direction, height difference, heights), X9 (no project point,
/// direction only) and T1 (zenith angle without distance: ih - th in the first value); A0, not a project point,
/// observes T1 with a distance. R is not selected.
struct ObsListProject
{
    explicit ObsListProject(bool a0First)
        : points({{QStringLiteral("S"), -1, 1000.0, 2000.0, 100.0},
                  {QStringLiteral("T1"), -1, 1100.0, 2000.0, 1e100},
                  {QStringLiteral("T2"), -1, 1000.0, 2100.0, 101.5}}),
          data(&points)
    {
        KxObsTarget t2 =
            ObsTestTarget("T2", kxObsDistance | kxObsDirection | kxObsHeight | kxObsHeights, 100.0, 300.0, 1.5, 0.002);
        t2.ih = 1.6;
        t2.th = 1.3;
        KxObsTarget t1 = ObsTestTarget("T1", kxObsDirection | kxObsHeight | kxObsZenith, 0.3, 100.0, 99.9, 0);
        t1.ih = 7; // not listed: the heights flag is clear
        const KxObsTarget x9 = ObsTestTarget("X9", kxObsDirection, 0, 50.0, 0, 0);
        const KxObsTarget a0 = ObsTestTarget("T1", kxObsDistance, 141.421, 0, 0, 0.003);
        KxRecordingFeedback feedback;
        if (a0First) data.AddStation({QStringLiteral("A0"), QString(), {a0}}, true, feedback);
        data.AddStation({QStringLiteral("S"), QString(), {t2, x9, t1}}, true, feedback);
        if (!a0First) data.AddStation({QStringLiteral("A0"), QString(), {a0}}, true, feedback);
        data.AddStation({QStringLiteral("R"), QString(), {x9}, false}, true, feedback);
    }
    KxObsTestPoints points;
    KxObsData data;
};

class KxObsListTest : public KxObsListFiles
{
};

/// Records per block the station and its target names in list order.
class ObsListRecorder : public KxReports
{
public:
    int LoadTemplate(const QString& name, int) override
    {
        if (name == u"Obs.List2") blocks.append(QString());
        return 1;
    }
    void SetListValue(const QString& name, const QString& text) override
    {
        if (name == u"$SNAME" || name == u"$NAME2")
            blocks.last() += (blocks.last().isEmpty() ? QString() : QStringLiteral(" ")) + text.trimmed();
    }
    void SetListValue(const QString&, double) override {}
    void SetListValue(const QString&, std::int64_t) override {}
    int OutputList(int) override { return 1; }

    QStringList blocks;
};

TEST_F(KxObsListTest, BlocksAndRowsAsTheGoldenText)
{
    ObsListProject project(true);
    KxObsList::Options options;
    options.stationsCoordinatedFirst = true;
    options.sortKey = 1;
    EXPECT_TRUE(KxObsList::List(project.data, project.points, options, Reports()));
    EXPECT_EQ(ListText().toStdString(), Golden("../obstasks/obslist.lst"));
}

TEST_F(KxObsListTest, OptionsChooseTheOrderOfStationsAndTargets)
{
    struct Case
    {
        bool stationsFirst, targetsFirst, sort;
        int key;
        QStringList order; ///< station, then its targets, per block
    };
    const Case cases[] = {
        // the blocks with stations coordinated first
        {false, false, false, 0, {"S T2 X9 T1", "A0 T1"}}, {true, false, false, 0, {"S T2 X9 T1", "A0 T1"}},
        {false, true, false, 0, {"S T2 T1 X9", "A0 T1"}},  {false, false, true, 0, {"S T1 T2 X9", "A0 T1"}},
        {false, false, true, 1, {"S X9 T1 T2", "A0 T1"}},  {false, true, true, 1, {"S T1 T2 X9", "A0 T1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.order.join(u',').toStdString());
        // A0 comes first but is no project point: it stays first only without "coordinated first".
        ObsListProject project(true);
        ObsListRecorder recorder;
        EXPECT_TRUE(
            KxObsList::List(project.data, project.points, {c.stationsFirst, c.targetsFirst, c.sort, c.key}, recorder));
        QStringList expected = c.order;
        if (!c.stationsFirst) expected.swapItemsAt(0, 1);
        EXPECT_EQ(recorder.blocks, expected);
    }
}
} // namespace obslisttest
