// The reduction list of distances and directions into the projection: the rows of a station 250 km east of the
// central meridian of UTM zone 32 against golden text (the reductions themselves are checked against PROJ in
// KxObsZenithProjectionTest), the head with the scale of the project's middle, and which stations are listed.

#include "obs/KxObsData.h"

#include "KxObsListFiles.h"
#include "KxObsTestPoints.h"
#include "api/KxDatum.h"
#include "geometry/KxPoint.h"

namespace
{
QString ReductionUtm32()
{
    return QStringLiteral("ETRS89|14|0.000|0.000|0.000|0.0000|0.0000|0.0000|0.0000|1|0.999600000|9.000000000|"
                          "6.000000000|32500000.000|0.000||0.000|0.000|6371000|0.13|");
}

/// Records the templates loaded and the values set, in order.
class ReductionRecorder : public KxReports
{
public:
    int LoadTemplate(const QString& name, int) override
    {
        calls.append(name);
        return 1;
    }
    void SetListValue(const QString& name, const QString& text) override { values[name] = text; }
    void SetListValue(const QString& name, double value) override { numbers[name] = value; }
    void SetListValue(const QString& name, std::int64_t value) override { numbers[name] = double(value); }
    int OutputList(int) override { return 1; }

    QStringList calls;
    QHash<QString, QString> values;
    QHash<QString, double> numbers;
};

/// S (network point) observes T 1 km north with distance and direction, U 1 km east with a direction and X (not in
/// the project) with a distance; R, off the network, observes S.
struct ReductionStations
{
    KxDatum utm;
    KxObsTestPoints points{{{"S", 0, 32750000, 5500000, 0},
                            {"T", 1, 32750000, 5501000, 0},
                            {"U", 2, 32751000, 5500000, 0},
                            {"R", -1, 32749000, 5500000, 0}}};
    KxObsData data{&points};
    ReductionStations()
    {
        EXPECT_EQ(utm.SetDefinition(ReductionUtm32(), QString()), 1);
        points.datum = &utm;
        KxRecordingFeedback feedback;
        const uint32_t polar = kxObsDistance | kxObsDirection;
        EXPECT_EQ(data.AddStation({"S", QString(),
                                   {ObsTestTarget("T", polar, 1000, 0), ObsTestTarget("U", kxObsDirection, 0, 100),
                                    ObsTestTarget("X", kxObsDistance, 500, 0)}},
                                  true, feedback),
                  1);
        EXPECT_EQ(data.AddStation({"R", QString(), {ObsTestTarget("S", kxObsDistance, 1000, 0)}}, true, feedback), 1);
    }
};

using KxObsReductionListTest = KxObsListFiles;
} // namespace

// The distance to T shrinks by the scale 250 km off the central meridian grows it; U's direction keeps its place
// against T's by the arc-to-chord corrections; X has no point (no direction column, its reduction at the station).
TEST_F(KxObsReductionListTest, StationRowsAsTheGoldenText)
{
    ReductionStations s;
    ASSERT_EQ(Reports().OpenFiles(), 1);
    ASSERT_TRUE(s.data.ListReduction(KxPoint(32750000, 5500000), true, false, Reports()));
    EXPECT_EQ(ListText().toStdString(), Golden("reduce.lst"));
}

// The head: the mean position given, the site level, the radius and the scale of 100 m at the middle of the points
// (250.5 km east of the central meridian: 0.9996 (1 + x^2 / 2R^2) with R 6382 km, 370 ppm).
TEST(KxObsReductionList, HeadThenTheReferenceSystemThenTheStations)
{
    ReductionStations s;
    ReductionRecorder reports;
    ASSERT_TRUE(s.data.ListReduction(KxPoint(32750100, 5500200), false, true, reports));
    ASSERT_GE(reports.calls.size(), 4);
    EXPECT_EQ(reports.calls.first(), QStringLiteral("Obs.Reduce1"));
    EXPECT_TRUE(reports.calls.contains(QStringLiteral("Datum.ReportUTM")));
    EXPECT_EQ(reports.calls.mid(reports.calls.size() - 3),
              (QStringList{"Obs.Reduce2", "Obs.Reduce3", "Obs.Reduce3"}));
    EXPECT_EQ(reports.numbers.value(QStringLiteral("MEANX")), 32750100);
    EXPECT_EQ(reports.numbers.value(QStringLiteral("MEANY")), 5500200);
    EXPECT_EQ(reports.numbers.value(QStringLiteral("MEANZ")), 0);
    EXPECT_EQ(reports.numbers.value(QStringLiteral("RADIUS")), 6371000);
    EXPECT_NEAR(reports.numbers.value(QStringLiteral("SCALE")), 1.00037, 5e-6);
    EXPECT_NEAR(reports.numbers.value(QStringLiteral("PPM")), (reports.numbers.value(QStringLiteral("SCALE")) - 1) * 1e6,
                1e-6);
}

// Network stations only with netOnly, else the selected ones; nothing without a reference system that reduces.
TEST(KxObsReductionList, WhichStationsAreListed)
{
    ReductionStations s;
    ReductionRecorder reports;
    ASSERT_TRUE(s.data.ListReduction(KxPoint(), true, false, reports));
    EXPECT_EQ(reports.calls, QStringList{"Obs.Reduce3"});
    s.data.SetSelection({false, true});
    reports.calls.clear();
    ASSERT_TRUE(s.data.ListReduction(KxPoint(), false, false, reports));
    EXPECT_EQ(reports.calls, QStringList{"Obs.Reduce3"});
    EXPECT_EQ(reports.values.value(QStringLiteral("$SNAME")), QStringLiteral("R"));
    s.data.SetSelection({false, false});
    EXPECT_FALSE(s.data.ListReduction(KxPoint(), false, false, reports));
    KxDatum none;
    s.points.datum = &none;
    s.data.SetSelection({true, true});
    EXPECT_FALSE(s.data.ListReduction(KxPoint(), false, false, reports));
}
