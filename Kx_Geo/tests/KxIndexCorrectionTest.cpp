// The index correction from face-I/face-II zenith pairs: the pairing rules on hand-made readings, and the
// weighted mean with its listing over a small Z-file. Expected means and sigmas are hand calculations of
// i = (400 - (z1 + z2)) / 2 weighted by 1 / s^2 with s = 0.5 mgon + 0.1 mgon*km / D.

#include "calib/KxIndexCorrection.h"
#include "KxCalibTestSupport.h"
#include "tachy/KxInstruments.h"
#include "tachy/KxRawData.h"
#include "tachy/KxRawStation.h"
#include "tests/KxRecordingReports.h"
#include "utilities/KxTime.h"

#include <gtest/gtest.h>
#include <memory>

namespace
{
// Face and pairing follow from v, code, target, ih, th and prism. The defaults for ih, th and
// prism are values that pair, so a case spells them out only to break a rule. A dist of 0 stands
// for a reading without a distance.
struct IndexReading
{
    int code;
    const char* target;
    double v;
    double dist = 0;
    double ih = 1500;
    double th = 1300;
    int prism = 1;
};

struct IndexPairCase
{
    const char* what;
    std::vector<IndexReading> readings;
    /// (face-I reading, face-II reading) of every pair found.
    std::vector<std::pair<int64_t, int64_t>> pairs;
};

// Builds a station in memory, without a Z-file, so a case holds just the readings it needs. The
// caller owns the station.
std::unique_ptr<KxRawStation> MakeIndexStation(const std::vector<IndexReading>& readings)
{
    auto station = std::make_unique<KxRawStation>(QStringLiteral("              S1"), tag_OBJINFO{}, 1, 100);
    int64_t line = 2;
    for (const IndexReading& r : readings) {
        KxRawReading raw;
        raw.code = static_cast<uint32_t>(r.code);
        // The target is right-aligned in 16 characters and a '0' follows, so "P1" becomes 14
        // blanks, P1 and 0. The suffix is the same for all readings, which leaves the target as
        // the only difference between names.
        raw.name = QStringLiteral("%1").arg(QString::fromLatin1(r.target), 16) + u'0';
        raw.v = r.v;
        raw.dist = r.dist;
        raw.ih = r.ih;
        raw.th = r.th;
        raw.prism = r.prism;
        raw.line = line++;
        // Inserting at the current count appends, so a reading's index in the station equals its
        // position in the case. The expected pairs depend on that.
        station->InsertReading(station->GetReadingCount(), raw);
    }
    return station;
}

const IndexPairCase kIndexPairCases[] = {
    {"face I then face II", {{20, "P1", 98.1234}, {20, "P1", 301.8790}}, {{0, 1}}},
    {"face II first takes the face I after it", {{20, "P1", 301.8790}, {20, "P1", 98.1234}}, {{1, 0}}},
    {"a face II nearer backwards sends the search forwards",
     {{20, "P1", 98.1234}, {20, "P1", 301.8790}, {20, "P1", 301.8780}, {20, "P1", 98.1240}},
     {{0, 1}, {3, 2}}},
    {"a second face II without a following face I is passed over",
     {{20, "P1", 98.1234}, {20, "P1", 301.8790}, {20, "P1", 301.8780}},
     {{0, 1}}},
    {"instrument heights 1500 and 1511 mm do not pair",
     {{20, "P1", 98.1234, 0, 1500}, {20, "P1", 301.8790, 0, 1511}},
     {}},
    {"instrument heights 1500 and 1510 mm pair",
     {{20, "P1", 98.1234, 0, 1500}, {20, "P1", 301.8790, 0, 1510}},
     {{0, 1}}},
    {"a target height not given does not pair",
     {{20, "P1", 98.1234, 0, 1500, 99999}, {20, "P1", 301.8790, 0, 1500, 99999}},
     {}},
    {"another prism does not pair",
     {{20, "P1", 98.1234, 0, 1500, 1300, 1}, {20, "P1", 301.8790, 0, 1500, 1300, 2}},
     {}},
    {"another target does not pair", {{20, "P1", 98.1234}, {20, "P2", 301.8790}}, {}},
    {"zenith-only readings pair", {{40, "P1", 98.1234}, {40, "P1", 301.8790}}, {{0, 1}}},
    {"directions and distances carry no zenith angle", {{30, "P1", 98.1234}, {50, "P1", 301.8790}}, {}},
    {"a partner serves one pair only",
     {{20, "P1", 98.1234}, {20, "P2", 99.5}, {20, "P1", 301.8790}, {20, "P2", 300.5}, {20, "P1", 301.8785}},
     {{0, 2}, {1, 3}}},
    {"face II in the reverse order of face I pairs every target",
     {{20, "P1", 98.1234},
      {20, "P2", 99.5},
      {20, "P3", 101.0},
      {20, "P3", 299.0},
      {20, "P2", 300.5},
      {20, "P1", 301.8790}},
     {{2, 3}, {1, 4}, {0, 5}}},
};

class KxIndexPairTest : public ::testing::TestWithParam<IndexPairCase>
{
};
} // namespace

TEST_P(KxIndexPairTest, PairsFollowTheSearchRules)
{
    const auto station = MakeIndexStation(GetParam().readings);
    // The sigma parameters are in gon and gon times metres: 0.5 mgon is 0.0005, and 0.1 mgon*km is
    // 0.0001 gon * 1000 m = 0.1.
    const std::vector<KxIndexPair> pairs = KxIndexCorrection::FindPairs(*station, 0.0005, 0.1);
    std::vector<std::pair<int64_t, int64_t>> found;
    for (const KxIndexPair& p : pairs)
        found.emplace_back(p.face1, p.face2);
    // The vectors are compared element by element, so the order in which pairs are found counts as
    // well. The text names the case, since the generated test names carry just an index.
    EXPECT_EQ(found, GetParam().pairs) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(EveryRule, KxIndexPairTest, ::testing::ValuesIn(kIndexPairCases));

TEST(KxIndexPairValues, CorrectionDistanceAndSigmaOfAPair)
{
    // 98.1234 + 301.8790 = 400.0024 gon: i = -0.0012 gon.
    const auto measured = MakeIndexStation({{20, "P1", 98.1234, 123.456}, {20, "P1", 301.8790, 123.466}});
    const std::vector<KxIndexPair> a = KxIndexCorrection::FindPairs(*measured, 0.0005, 0.1);
    ASSERT_EQ(a.size(), 1u);
    EXPECT_NEAR(a[0].index, -0.0012, 1e-12);
    EXPECT_DOUBLE_EQ(a[0].dist, 123.456); // the face-I distance first
    EXPECT_FALSE(a[0].defaultDist);
    // With D in metres this is 0.0005 + 0.00081 = 0.00131 gon; short sights therefore weigh less
    // in the mean.
    EXPECT_NEAR(a[0].sigma, 0.0005 + 0.1 / 123.456, 1e-15);

    // Only the face-II reading has a distance; then neither: 500 m, marked as the default.
    const auto second = MakeIndexStation({{40, "P1", 98.1234}, {20, "P1", 301.8790, 80.0}});
    // at(0) throws if no pair was found, so a pairing failure ends this test instead of reading
    // past an empty vector.
    EXPECT_DOUBLE_EQ(KxIndexCorrection::FindPairs(*second, 0.0005, 0.1).at(0).dist, 80.0);
    const auto none = MakeIndexStation({{40, "P1", 98.1234}, {40, "P1", 301.8790}});
    const KxIndexPair pair = KxIndexCorrection::FindPairs(*none, 0.0005, 0.1).at(0);
    EXPECT_DOUBLE_EQ(pair.dist, 500.0);
    EXPECT_TRUE(pair.defaultDist);
    // The default distance enters the sigma like a measured one: 0.0005 + 0.0002 = 0.0007 gon.
    EXPECT_NEAR(pair.sigma, 0.0005 + 0.1 / 500, 1e-15);
}

TEST(KxIndexSigmaFields, DegreesStoreSecondsAndShowThemAgain)
{
    struct Case
    {
        bool gon;
        double constField, distField, constSigma, distSigma;
    };
    // A full circle is 400 gon or 1296000 seconds, so 1 gon is 3240 seconds. In degrees the field
    // value 3 means 3 seconds, stored as 3 / 3240 gon. The distance part is per km and stored per
    // metre, hence 0.5 * 1000 / 3240 = 0.5 / 3.24. In gon the factors for mgon and km cancel and
    // 0.5 stays 0.5.
    const Case cases[] = {{true, 3, 0.5, 0.003, 0.5}, {false, 3, 0.5, 3.0 / 3240, 0.5 / 3.24}};
    for (const Case& c : cases) {
        const double constSigma = KxIndexCorrection::ConstSigmaFromField(c.constField, c.gon);
        const double distSigma = KxIndexCorrection::DistSigmaFromField(c.distField, c.gon);
        EXPECT_DOUBLE_EQ(constSigma, c.constSigma);
        EXPECT_DOUBLE_EQ(distSigma, c.distSigma);
        // The way back is compared as the text with two decimals, so rounding in the last bits of
        // the conversion does not matter.
        EXPECT_EQ(QString::asprintf("%.2f", KxIndexCorrection::ConstSigmaToField(constSigma, c.gon)),
                  QStringLiteral("3.00"));
        EXPECT_EQ(QString::asprintf("%.2f", KxIndexCorrection::DistSigmaToField(distSigma, c.gon)),
                  QStringLiteral("0.50"));
    }
}

namespace
{
class KxIndexCorrectionTest : public KxCalibFiles
{
protected:
    /// data/calib/index.z: S2 (instrument 1) one pair at 50 m giving 0; S1 (instrument 1) a pair at 100 m giving
    /// -0.0012 and a zenith-only pair giving 0.0008 (500 m); T1 (instrument 3) a pair that instrument 1 never sees.
    void Load(KxRawData& data, int64_t counts[100])
    {
        // counts is indexed by instrument number and belongs to the caller, who has to zero it
        // first. The assertion sits in a void helper, so a failure leaves Load but not the calling
        // test.
        ASSERT_EQ(data.Preload(kxtest::DataPath(QStringLiteral("calib/index.z")), 2, nullptr, nullptr, counts, 1), 1);
    }
    // Picks the station and distance lines out of the log in their order, so the sequence of
    // listed pairs can be compared as a whole while header values are looked up separately.
    QStringList Rows() const
    {
        QStringList rows;
        for (const QString& line : reports.log)
            if (line.startsWith(QStringLiteral("$SNAME")) || line.startsWith(QStringLiteral("$DIST="))) rows << line;
        return rows;
    }
    KxRecordingReports reports;
};
} // namespace

TEST_F(KxIndexCorrectionTest, WeightedMeanOfThePairsOfOneInstrument)
{
    KxRawData data(feedback, &reports);
    int64_t counts[100] = {};
    Load(data, counts);
    EXPECT_EQ(counts[1], 3);
    EXPECT_EQ(counts[3], 1);
    KxIndexCorrection index(data);
    index.SetCounts(counts);
    // Has to come before Evaluate, because the constant sigma taken from the table goes into the
    // weights of the pairs.
    index.TakeInstrumentValues();
    EXPECT_DOUBLE_EQ(index.GetConstSigma(1), 0.0005); // SIGVT 0.5 mgon of the table
    EXPECT_DOUBLE_EQ(index.GetIndex(1), 0.0003);      // INDEX of the table until evaluated
    ASSERT_TRUE(index.Evaluate(1, reports));
    EXPECT_TRUE(index.IsEvaluated(1));
    EXPECT_FALSE(index.IsEvaluated(3));
    // The sigmas at 50, 100 and 500 m are 0.0025, 0.0015 and 0.0007 gon, the weights 160000,
    // 444444 and 2040816. With the values 0, -0.0012 and 0.0008 the mean is 1099.32 / 2645261 =
    // 0.00041558.
    EXPECT_NEAR(index.GetIndex(1), 0.00041558085310656985, 1e-13);
    // The sigma of the mean comes from the scatter of the pairs: the weighted squared residuals
    // sum to 1.4893, and sqrt(1.4893 / (3 - 1) / 2645261) = 0.00053056.
    EXPECT_NEAR(index.GetSigma(1), 0.0005305629578038794, 1e-13);
    // In name order: S1 with its two pairs (the name once), then S2; the default distance in brackets.
    EXPECT_EQ(Rows(), QStringList({QStringLiteral("$SNAME=              S1"), QStringLiteral("$DIST=100.0"),
                                   QStringLiteral("$SNAME="), QStringLiteral("$DIST=(500.0)"),
                                   QStringLiteral("$SNAME=              S2"), QStringLiteral("$DIST= 50.0")}));
    EXPECT_TRUE(reports.log.contains(QStringLiteral("Load Raw.EvaluateIndexCorr 1")));
    EXPECT_TRUE(reports.log.contains(QStringLiteral("$NAME=TS1")));
    EXPECT_TRUE(reports.log.contains(QStringLiteral("$DATE1=06/15")));
    EXPECT_TRUE(reports.log.contains(QStringLiteral("$SIGVT1=0.50")));
}

TEST_F(KxIndexCorrectionTest, OnePairGivesSigmaZeroAndNoPairGivesZero)
{
    KxRawData data(feedback, &reports);
    int64_t counts[100] = {};
    Load(data, counts);
    KxIndexCorrection index(data);
    index.TakeInstrumentValues();
    ASSERT_TRUE(index.Evaluate(3, reports));
    // (400 - 399.9) / 2 = 0.05 gon. A single pair has no redundancy, so its sigma is reported as 0
    // rather than divided by n - 1 = 0.
    EXPECT_NEAR(index.GetIndex(3), (400 - (98.0 + 301.9)) / 2, 1e-12);
    EXPECT_EQ(index.GetSigma(3), 0.0);
    // An instrument without pairs is still a successful evaluation: it returns true and counts as
    // evaluated, with index and sigma 0. The return value does not tell whether pairs existed.
    ASSERT_TRUE(index.Evaluate(7, reports));
    EXPECT_EQ(index.GetIndex(7), 0.0);
    EXPECT_EQ(index.GetSigma(7), 0.0);
    EXPECT_TRUE(index.IsEvaluated(7));
}

TEST_F(KxIndexCorrectionTest, WithoutTheTemplateTheResultStillCounts)
{
    // Makes loading this report template fail. The mean must come out the same as with the report,
    // and no output may be logged.
    reports.failingTemplates.insert(QStringLiteral("Raw.EvaluateIndexCorr"));
    KxRawData data(feedback, &reports);
    int64_t counts[100] = {};
    Load(data, counts);
    KxIndexCorrection index(data);
    index.TakeInstrumentValues();
    ASSERT_TRUE(index.Evaluate(1, reports));
    EXPECT_TRUE(index.IsEvaluated(1));
    EXPECT_NEAR(index.GetIndex(1), 0.00041558085310656985, 1e-13);
    EXPECT_FALSE(reports.log.contains(QStringLiteral("Output 1")));
}

TEST_F(KxIndexCorrectionTest, TheResultIsStoredInTheInstrumentRecord)
{
    KxRawData data(feedback, &reports);
    int64_t counts[100] = {};
    Load(data, counts);
    KxIndexCorrection index(data);
    index.TakeInstrumentValues();
    {
        KxInstruments table(1);
        EXPECT_FALSE(index.StoreResult(1, table)); // not evaluated yet
    }
    ASSERT_TRUE(index.Evaluate(1, reports));
    // Instrument 0 is evaluated too, so that the refusal to store it below comes from its number
    // and not from a missing evaluation.
    ASSERT_TRUE(index.Evaluate(0, reports));
    // Set after Evaluate, so it changes the stored sigma (0.0004 gon, 0.4 mgon in the record) but
    // not the index, which stays the mean weighted with 0.0005.
    index.SetConstSigma(1, 0.0004);
    {
        KxInstruments table(1);
        ASSERT_TRUE(index.StoreResult(1, table));
        EXPECT_FALSE(index.StoreResult(0, table)); // the standard instrument is never stored
    }
    // A newly constructed table shows what was really written, not the values held by the object
    // that stored them.
    KxInstruments reread(1);
    KxInstrument* stored = reread.GetInstrument(1);
    EXPECT_NEAR(stored->GetValue(KxInstrument::kIndex), 0.00042, 0.000005); // five decimals in the file
    EXPECT_NEAR(stored->GetValue(KxInstrument::kSigVt), 0.4, 1e-9);
    KxTime now;
    EXPECT_EQ(KxInstrument::FormatMonth(stored->GetValue(KxInstrument::kCalDate)),
              KxInstrument::FormatMonth(now.GetTime(0)));
}
