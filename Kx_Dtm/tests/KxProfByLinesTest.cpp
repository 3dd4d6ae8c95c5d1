// Profiles by lines: the crossings of section traces and of a parallel with 3D polylines. The fixture
// (data/profbylines/lines.txt) and the expected crossings (expected.txt) are written by crossings_oracle.py: shapely
// intersects the same traces and parallels with the same polylines, numpy interpolates the heights over the plan
// length. The reference alignment A1 runs straight from (1000, 2000) to (1080, 2060), stations 0 to 100.

#include "profile/KxProfByLines.h"

#include "KxDtmListFileFixture.h"
#include "KxProfByLinesFixture.h"
#include "api/KxProfile.h"
#include "api/KxProject.h"
#include "app/KxReports.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "points/KxPointArray.h"
#include "profile/KxProfLineIndex.h"
#include "profile/KxProfilesFacade.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxTestProject.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <variant>
#include <vector>

namespace kxprofbylinestest
{
// Largest absolute difference allowed between a reported value and the oracle's. One bound serves
// coordinates, stations, offsets and heights, so expected.txt must carry enough digits for it.
constexpr double kOracle = 1e-6;

/// Reports that keep every loaded template with its values in the order they were set.
class Recorder : public KxReports
{
public:
    // One loaded template with everything set after it and before the next LoadTemplate. Names may
    // repeat, because a template with several rows sets the same fields once per row; hence a
    // vector of pairs and not a map.
    struct Block
    {
        QString name;
        std::vector<std::pair<QString, std::variant<QString, double>>> values;
        // Stays false until OutputList is called with a non-zero output while this block is the
        // last one, so a template that is loaded but not output can be told apart.
        bool written = false;
    };

    // Starts a new block, and all later SetListValue and OutputList calls go to it. It has to come
    // first: Last() reads blocks.back(), which is undefined on an empty vector.
    int LoadTemplate(const QString& name, int) override
    {
        blocks.push_back({name, {}, false});
        return 1;
    }
    void SetListValue(const QString& name, const QString& text) override { Last().values.push_back({name, text}); }
    void SetListValue(const QString& name, double value) override { Last().values.push_back({name, value}); }
    void SetListValue(const QString& name, std::int64_t value) override
    {
        // Integers are stored as double so that the variant keeps two alternatives and the checks
        // can read every number with std::get<double>.
        Last().values.push_back({name, static_cast<double>(value)});
    }
    int OutputList(int output) override
    {
        Last().written = output != 0;
        return 1;
    }
    Block& Last() { return blocks.back(); }

    std::vector<Block> blocks;
};

/// One row of the oracle: the polyline, its own station, east, north, offset or station, height.
struct Row
{
    QString line;
    // The key is what the rows of a block are ordered by: the offset from the alignment in a cross
    // section, the station in a longitudinal profile.
    double lineStation, east, north, key, height;
};

struct Expected
{
    // Keyed by the section's station, so walking the map gives ascending stations whatever their
    // order in the file. Looking up a literal such as 70.0 works because that number has an exact
    // double.
    std::map<double, std::vector<Row>> sections;
    struct Long
    {
        // from, to and distance are the input of the request; first and last are the range that
        // the code is expected to work with after snapping to the ends of the alignment.
        double from, to, distance, first, last;
        std::vector<Row> rows;
    };
    std::vector<Long> longs;
};

// Reads the file as a small state machine: a "section" or "long" line opens a list, and the "row"
// lines after it are appended to that list. Rows before the first heading and lines with another
// first word are skipped.
Expected ReadExpected()
{
    Expected expected;
    // The list that is being filled. A pointer into the map stays valid when more sections are
    // added. A pointer into longs does not survive a reallocation, so it is taken anew after each
    // push_back there.
    std::vector<Row>* rows = nullptr;
    for (const QString& text : kxprofbylinesfixture::ReadLines(QStringLiteral("expected.txt"))) {
        const QStringList f = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (f[0] == QLatin1String("section")) {
            // operator[] creates the list on first use, so a station without rows still counts as
            // an expected section.
            rows = &expected.sections[f[1].toDouble()];
        } else if (f[0] == QLatin1String("long")) {
            expected.longs.push_back(
                {f[1].toDouble(), f[2].toDouble(), f[3].toDouble(), f[4].toDouble(), f[5].toDouble(), {}});
            rows = &expected.longs.back().rows;
        } else if (f[0] == QLatin1String("row") && rows) {
            rows->push_back(
                {f[1], f[2].toDouble(), f[3].toDouble(), f[4].toDouble(), f[5].toDouble(), f[6].toDouble()});
        }
    }
    return expected;
}

// Height shift that the requests ask for. The tests compare heights with the oracle's directly,
// without subtracting it, so the heights in expected.txt include the shift; changing the value
// here means writing that file again.
constexpr double kShift = 0.25;

// Gives each test a fresh project with A1 and the polylines, and access to the profiles that
// KxProfByLines::Create leaves in it. The facades are plain pointers obtained from the project,
// and the fixture does not delete them.
class KxProfByLinesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Load comes first because it adds A1, which Reference() later looks up by name and
        // dereferences without a check.
        lines = kxprofbylinesfixture::Load(project);
        axes = dynamic_cast<KxAxesFacade*>(project->MakeFacade(KxCoorFacadeKind::Axes));
        profiles = dynamic_cast<KxProfilesFacade*>(project->MakeFacade(KxCoorFacadeKind::Profiles));
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use profiles
        // without checking it again.
        ASSERT_NE(profiles, nullptr);
    }

    KxAxis& Reference() { return *axes->GetAxis(QStringLiteral("A1")); }

    // A request for cross sections at the stations. The widths are left at the defaults of
    // Request, which the report test expects to be -30 and 30; the tolerance 0 stands for the
    // smallest one, 5e-5.
    KxProfByLines::Request Sections(std::vector<double> stations) const
    {
        KxProfByLines::Request request;
        request.stations = std::move(stations);
        request.heightShift = kShift;
        request.tolerance = 0.0;
        request.report = true;
        return request;
    }

    // Compares the rows of one block with the oracle's, where key names the field that holds
    // Row::key ("DIST" or "STATION"). The order of the fields within a row is free, but "$LINE"
    // must be the first field of the first row, since everything before it is taken for the
    // heading. A failed ASSERT leaves only this helper; the calling test goes on.
    static void ExpectRows(const Recorder::Block& block, const std::vector<Row>& rows, const char* key,
                           const std::string& what)
    {
        // The rows' fields come after the heading's, six per row.
        std::vector<std::pair<QString, std::variant<QString, double>>> fields;
        // Once the first "$LINE" is found, fields is no longer empty and every later value is
        // kept. A block without rows gives no fields, which matches an empty list of expected
        // rows.
        for (const auto& value : block.values)
            if (value.first == QLatin1String("$LINE") || !fields.empty()) fields.push_back(value);
        ASSERT_EQ(fields.size(), rows.size() * 6) << what;
        for (std::size_t r = 0; r < rows.size(); ++r) {
            std::map<QString, std::variant<QString, double>> row;
            // Collects six fields into a map by name. For row 2 these are the fields 12 to 17. A
            // field missing from the row would be created as an empty text, and reading it as a
            // double then throws, which gtest reports as a failure.
            for (std::size_t k = 0; k < 6; ++k)
                row[fields[r * 6 + k].first] = fields[r * 6 + k].second;
            const Row& e = rows[r];
            const std::string at = what + " row " + std::to_string(r);
            EXPECT_EQ(std::get<QString>(row[QStringLiteral("$LINE")]), e.line) << at;
            EXPECT_NEAR(std::get<double>(row[QStringLiteral("STATLINE")]), e.lineStation, kOracle) << at;
            EXPECT_NEAR(std::get<double>(row[QStringLiteral("EAST")]), e.east, kOracle) << at;
            EXPECT_NEAR(std::get<double>(row[QStringLiteral("NORTH")]), e.north, kOracle) << at;
            EXPECT_NEAR(std::get<double>(row[QString::fromLatin1(key)]), e.key, kOracle) << at;
            EXPECT_NEAR(std::get<double>(row[QStringLiteral("HEIGHT")]), e.height, kOracle) << at;
        }
    }

    // The first number stored under the name. As the heading's values are set before the rows',
    // this gives the heading's value even if a row uses the same name. A missing name fails the
    // test without ending it and yields 0.
    static double Value(const Recorder::Block& block, const char* name)
    {
        for (const auto& value : block.values)
            if (value.first == QLatin1String(name)) return std::get<double>(value.second);
        ADD_FAILURE() << name;
        return 0.0;
    }

    /// The cross section of A1 at the station in the project's profiles, or null.
    KxProfile* Section(double station) const
    {
        // Compares type and station only, the latter within 1e-9, and returns the first match. The
        // axis name is not looked at; the tests put profiles of A1 alone into the project.
        for (std::int64_t i = 0; i < profiles->GetCount(); ++i) {
            KxProfile* profile = profiles->GetProfile(i);
            if (profile->GetType() == KxProfile::kCrossSection && std::fabs(profile->GetStation() - station) < 1e-9)
                return profile;
        }
        return nullptr;
    }

    // Declared before the facade pointers, which refer to objects obtained from it.
    KxTestProject project;
    KxAxesFacade* axes = nullptr;
    KxProfilesFacade* profiles = nullptr;
    std::vector<std::int64_t> lines;
};

// Creates all the oracle's sections in one call, then checks each twice: the report block, with
// one row per crossing, and the profile stored in the project, where close crossings are joined.
TEST_F(KxProfByLinesTest, CrossSectionsEqualTheOracleAndTheirReportRowsTheGoldenLists)
{
    const Expected expected = ReadExpected();
    std::vector<double> stations;
    for (const auto& section : expected.sections)
        stations.push_back(section.first);
    ASSERT_EQ(stations.size(), 4u);
    Recorder reports;
    KxRecordingFeedback feedback;
    const KxProfByLines::Result result =
        KxProfByLines::Create(*project, Reference(), lines, Sections(stations), feedback, &reports);
    EXPECT_EQ(result.taken, 4) << "the stations -35 and 135 lie on the lengthened alignment";
    // The project holds no profiles before this call, so there is nothing to replace or merge and
    // no reason to ask.
    EXPECT_TRUE(feedback.Questions().empty());
    // One heading block plus one block per station: 1 + 4 = 5. Hence the block of station s is
    // found at index s + 1.
    ASSERT_EQ(reports.blocks.size(), 5u);
    EXPECT_EQ(reports.blocks[0].name, KxProfByLines::HeadTemplate()) << "the heading once, before the first section";
    // The heading gives the range of the alignment itself, 0 to 100, even though sections at -35
    // and 135 are created.
    EXPECT_NEAR(Value(reports.blocks[0], "STATMIN"), 0.0, 1e-9);
    EXPECT_NEAR(Value(reports.blocks[0], "STATMAX"), 100.0, 1e-9);
    for (std::size_t s = 0; s < stations.size(); ++s) {
        const Recorder::Block& block = reports.blocks[s + 1];
        const std::string what = "station " + std::to_string(stations[s]);
        EXPECT_EQ(block.name, KxProfByLines::SectionTemplate()) << what;
        EXPECT_TRUE(block.written) << what;
        EXPECT_NEAR(Value(block, "STATAXIS"), stations[s], 1e-9) << what;
        EXPECT_NEAR(Value(block, "DISTMIN"), -30.0, 1e-9) << what;
        EXPECT_NEAR(Value(block, "DISTMAX"), 30.0, 1e-9) << what;
        const std::vector<Row>& rows = expected.sections.at(stations[s]);
        ExpectRows(block, rows, "DIST", what);
        // The profile holds one point per crossing but for those within the tolerance (5e-5 m for a typed 0).
        const KxProfile* profile = Section(stations[s]);
        ASSERT_NE(profile, nullptr) << what;
        // Works out the expected points from the rows, which must ascend by key. Each row is
        // compared with the last key kept, not with the row before it: for keys 0, 4e-5 and 8e-5
        // the second is dropped, but the third is kept because it is 8e-5 from the first.
        std::vector<double> distinct;
        for (const Row& row : rows)
            if (distinct.empty() || row.key - distinct.back() > KxProfByLines::kMinTolerance)
                distinct.push_back(row.key);
        ASSERT_EQ(profile->GetPointCount(), std::int64_t(distinct.size())) << what;
        for (std::int64_t i = 0; i < profile->GetPointCount(); ++i) {
            const PTPROF& point = profile->GetPoint(i);
            // Wider than kOracle because a point may stand for two joined crossings, while
            // distinct holds the first of them. The pair at station 70 is 3e-5 apart, well within
            // 1e-4.
            EXPECT_NEAR(point.offset, distinct[std::size_t(i)], 1e-4) << what;
            EXPECT_EQ(point.flags, 7u) << what;
            EXPECT_DOUBLE_EQ(point.station, stations[s]) << what;
        }
    }
    // Two report rows at station 70 lie 3e-5 m apart (X3, X4): one point, two rows; X1 and X2 lie 2e-4 m apart.
    EXPECT_EQ(Section(70.0)->GetPointCount(), 4);
    EXPECT_EQ(expected.sections.at(70.0).size(), 5u);
}

// A tolerance as it is put into the request, and the number of profile points expected from the
// five crossings at station 70.
struct ToleranceCase
{
    double typed;
    std::int64_t points;
    const char* what;
};

// Calls CrossSection directly, with a profile outside the project, so only the joining of
// crossings is tested. The five crossings hold one pair 3e-5 apart and one 2e-4 apart: a tolerance
// of 5e-5 joins the first pair, leaving 4 points, and 5e-4 joins both, leaving 3.
TEST_F(KxProfByLinesTest, CrossingsWithinTheToleranceAreOnePointAndATinyToleranceWorksAs5e5)
{
    KxProfLineIndex index;
    index.AddProjectLines(*project, lines);
    const ToleranceCase cases[] = {
        {0.0, 4, "0 works as 5e-5: 3e-5 apart is one point, 2e-4 apart two"},
        {1e-5, 4, "1e-5 works as 5e-5"},
        {-1.0, 4, "a negative tolerance works as 5e-5"},
        {5e-4, 3, "the default 0.0005 joins both pairs"},
        {1e-6 / 10.0, 4, "1e-7 works as 5e-5"},
    };
    for (const ToleranceCase& c : cases) {
        KxProfByLines::Request request = Sections({70.0});
        request.tolerance = c.typed;
        // A new profile for each case, so that points of the case before are neither counted nor
        // joined with the new ones.
        KxProfile profile(axes, QStringLiteral("A1"), KxProfile::kCrossSection, 70.0);
        const std::vector<KxProfByLines::Record> records =
            KxProfByLines::CrossSection(index, Reference(), 70.0, request, 0, &profile);
        EXPECT_EQ(records.size(), 5u) << c.what << ": every crossing is a report row";
        EXPECT_EQ(profile.GetPointCount(), c.points) << c.what;
    }
    EXPECT_DOUBLE_EQ(KxProfByLines::UsedTolerance(0.0), 5e-5);
    EXPECT_DOUBLE_EQ(KxProfByLines::UsedTolerance(0.002), 0.002);
}

// Runs the three ranges of the oracle one after the other in the same project. For each it checks
// the range found by ExtensionFlags, the report and the stored profile.
TEST_F(KxProfByLinesTest, TheLongitudinalProfileEqualsTheOracleAndTheAlignmentIsLengthenedWhereTheRangeReachesBeyond)
{
    const Expected expected = ReadExpected();
    ASSERT_EQ(expected.longs.size(), 3u);
    // Matched by index with the "long" entries of expected.txt, so their order in the file
    // matters: the first range stays on the alignment, the second goes beyond both ends, the third
    // beyond the end only.
    const int flags[] = {0, KxProfByLines::kExtendStart | KxProfByLines::kExtendEnd, KxProfByLines::kExtendEnd};
    for (std::size_t n = 0; n < expected.longs.size(); ++n) {
        const Expected::Long& e = expected.longs[n];
        const std::string what = "from " + std::to_string(e.from) + " to " + std::to_string(e.to);
        KxProfByLines::Request request;
        request.kind = KxProfByLines::kLongitudinal;
        request.from = e.from;
        request.to = e.to;
        request.distance = e.distance;
        request.heightShift = kShift;
        request.report = true;
        // Filled by ExtensionFlags with the range that is actually used.
        double first = 0.0, last = 0.0;
        EXPECT_EQ(KxProfByLines::ExtensionFlags(Reference(), request, first, last), flags[n]) << what;
        EXPECT_DOUBLE_EQ(first, e.first) << what << ": 0.0004 from the start counts as the start";
        EXPECT_DOUBLE_EQ(last, e.last) << what;
        Recorder reports;
        KxRecordingFeedback feedback;
        feedback.SetDefaultAnswer(-2); // "&Ersetze": a second run replaces the profile of the first
        const KxProfByLines::Result result =
            KxProfByLines::Create(*project, Reference(), lines, request, feedback, &reports);
        EXPECT_EQ(result.taken, 1) << what;
        // The heading and the rows of a longitudinal profile share one block, unlike the cross
        // sections, whose heading is a block of its own.
        ASSERT_EQ(reports.blocks.size(), 1u) << what;
        const Recorder::Block& block = reports.blocks[0];
        EXPECT_EQ(block.name, KxProfByLines::LongTemplate()) << what;
        EXPECT_NEAR(Value(block, "MINSTAT"), e.first, 1e-9) << what;
        EXPECT_NEAR(Value(block, "MAXSTAT"), e.last, 1e-9) << what;
        EXPECT_NEAR(Value(block, "DIST"), e.distance, 1e-9) << what;
        std::vector<Row> rows = e.rows;
        // The rows of the template: STATAXIS first, then the polyline's fields.
        Recorder::Block shifted = block;
        shifted.values.clear();
        bool inRows = false;
        // Drops the heading, which is everything before the first STATAXIS, and renames each
        // STATAXIS to STATION, the key name given to ExpectRows below.
        for (const auto& value : block.values) {
            if (value.first == QLatin1String("STATAXIS")) inRows = true;
            if (inRows && value.first != QLatin1String("STATAXIS")) shifted.values.push_back(value);
            if (inRows && value.first == QLatin1String("STATAXIS"))
                shifted.values.push_back({QStringLiteral("STATION"), value.second});
        }
        // ExpectRows starts at the first "$LINE": move each row's station behind its height.
        std::vector<std::pair<QString, std::variant<QString, double>>> ordered;
        // Each group of six starts with the station at k, followed by "$LINE" at k + 1. Without
        // the move ExpectRows would drop the first station as part of the heading and find one
        // field too few. The bound k + 5 keeps an incomplete last group from being read past the
        // end.
        for (std::size_t k = 0; k + 5 < shifted.values.size(); k += 6) {
            for (std::size_t j = 1; j < 6; ++j)
                ordered.push_back(shifted.values[k + j]);
            ordered.push_back(shifted.values[k]);
        }
        shifted.values = ordered;
        ExpectRows(shifted, rows, "STATION", what);
        // Index 0 is enough: each run replaces the longitudinal profile of the run before, so the
        // project holds just one.
        const KxProfile* profile = profiles->GetProfile(0);
        ASSERT_EQ(profile->GetType(), unsigned(KxProfile::kLongSection));
        EXPECT_EQ(profile->GetPointCount(), std::int64_t(rows.size())) << what;
        // Bounded by both counts, because the EXPECT above does not stop the test when they
        // differ.
        for (std::int64_t i = 0; i < profile->GetPointCount() && i < std::int64_t(rows.size()); ++i) {
            EXPECT_NEAR(profile->GetPoint(i).station, rows[std::size_t(i)].key, kOracle) << what;
            EXPECT_NEAR(profile->GetPoint(i).elevation, rows[std::size_t(i)].height, kOracle) << what;
            EXPECT_DOUBLE_EQ(profile->GetPoint(i).offset, e.distance) << what;
        }
    }
}

// Compares the two search modes of CrossSection on the same index, with the walk over every
// polyline as the reference. The order of the crossings must agree too, not just the set.
TEST_F(KxProfByLinesTest, TheGridFindsTheSameCrossingsAsAWalkOverEveryPolyline)
{
    KxProfLineIndex index;
    index.AddProjectLines(*project, lines);
    ASSERT_EQ(index.Count(), lines.size());
    // The list of stations stays empty because CrossSection gets its station as an argument.
    KxProfByLines::Request request = Sections({});
    int crossings = 0;
    // 361 stations, from 40 before the start of the alignment to 40 beyond its end. The step 0.5
    // is exact in binary, so the loop reaches 140 without rounding drift.
    for (double station = -40.0; station <= 140.0; station += 0.5) {
        const auto fast = KxProfByLines::CrossSection(index, Reference(), station, request, 3, nullptr,
                                                      KxProfByLines::Search::kIndex);
        const auto slow = KxProfByLines::CrossSection(index, Reference(), station, request, 3, nullptr,
                                                      KxProfByLines::Search::kEvery);
        ASSERT_EQ(fast.size(), slow.size()) << station;
        for (std::size_t k = 0; k < fast.size(); ++k) {
            EXPECT_EQ(fast[k].line, slow[k].line) << station;
            // Compared exactly, without a tolerance: the search may only change which polylines
            // are looked at, not how a crossing is calculated.
            EXPECT_EQ(fast[k].offset, slow[k].offset) << station;
            EXPECT_EQ(fast[k].height, slow[k].height) << station;
        }
        crossings += int(fast.size());
    }
    // Without this the test would also pass if both searches found nothing.
    EXPECT_GT(crossings, 300);
}

// Puts an old profile at 55 and at 70, so that both new sections meet an existing one, and varies
// the answer to the first question. The second question, if it comes, gets the default answer 1,
// which merges this one profile.
TEST_F(KxProfByLinesTest, AnAnswerForAllProfilesSettlesTheFollowingMergesAndACancelAsksAgain)
{
    struct Case
    {
        std::int64_t first;
        std::size_t questions;
        int taken;
        const char* what;
    };
    const Case cases[] = {
        {-2, 1, 2, "merge all: the second cross section merges without a question"},
        {-5, 1, 2, "replace all"},
        {2, 2, 1, "a cancel leaves the first out and asks about the second"},
    };
    for (const Case& c : cases) {
        // The cases share one project, so the profiles of the case before have to go. Deleting
        // index 0 until none is left avoids keeping track of moving indices.
        while (profiles->GetCount() > 0)
            profiles->DeleteProfile(std::int64_t(0), 0, KxFeedback::Silent());
        for (const double station : {55.0, 70.0}) {
            auto old = std::make_unique<KxProfile>(axes, QStringLiteral("A1"), KxProfile::kCrossSection, station);
            // The old point at offset -29 is not within the tolerance of a crossing at station 70,
            // so a merge shows as exactly one point more.
            old->AddPoint(QStringLiteral("OLD"), -29.0, station, 90.0, nullptr, 7);
            profiles->ReplaceProfile(-1, std::move(old), -1, 0);
        }
        KxRecordingFeedback feedback;
        // AnswerNext settles the first question only; later ones fall back to the default answer
        // set below.
        feedback.AnswerNext(c.first);
        feedback.SetDefaultAnswer(1);
        const KxProfByLines::Result result =
            KxProfByLines::Create(*project, Reference(), lines, Sections({55.0, 70.0}), feedback, nullptr);
        // Fatal on a mismatch, because the next line reads the first question and must not do so
        // on an empty list.
        ASSERT_EQ(feedback.Questions().size(), c.questions) << c.what;
        EXPECT_EQ(feedback.Questions()[0].question.textId, 18355u) << c.what;
        EXPECT_EQ(result.taken, c.taken) << c.what;
        const bool merged = c.first == -2;
        // Station 70 has 4 points of its own. Merging keeps the old one as well, 4 + 1 = 5, both
        // after "merge all" and after the cancel, where the second question is answered with a
        // merge. "Replace all" leaves 4.
        EXPECT_EQ(Section(70.0)->GetPointCount(), merged || c.first == 2 ? 5 : 4) << c.what;
    }
}

// Creates three sections in one call: the one at 55 merges with an old profile, those at 70 and
// 135 are new. A single Undo has to take back the merge and both additions together.
TEST_F(KxProfByLinesTest, OneUndoRestoresTheProfilesAndTheEditLockIsKept)
{
    auto old = std::make_unique<KxProfile>(axes, QStringLiteral("A1"), KxProfile::kCrossSection, 55.0);
    old->AddPoint(QStringLiteral("OLD"), -29.0, 55.0, 90.0, nullptr, 7);
    profiles->ReplaceProfile(-1, std::move(old), -1, 0);
    project->LockEdit(1);
    KxRecordingFeedback feedback;
    feedback.SetDefaultAnswer(-2);
    const KxProfByLines::Result result =
        KxProfByLines::Create(*project, Reference(), lines, Sections({55.0, 70.0, 135.0}), feedback, nullptr);
    EXPECT_EQ(result.taken, 3);
    EXPECT_EQ(project->LockEdit(1), 1) << "the task's edit lock is back";
    // One old profile plus two new ones. The section at 55 is merged in place: its 3 crossings and
    // the old point make the 4 points checked next.
    EXPECT_EQ(profiles->GetCount(), 3);
    EXPECT_EQ(Section(55.0)->GetPointCount(), 4);
    project.Undo();
    ASSERT_EQ(profiles->GetCount(), 1);
    EXPECT_EQ(Section(55.0)->GetPointCount(), 1);
    // Trimmed, so that blanks padding the stored name do not matter.
    EXPECT_EQ(Section(55.0)->GetPointName(0).trimmed(), QStringLiteral("OLD"));
}

TEST_F(KxProfByLinesTest, TheLinesTakenAreSelectedInTheProjectAndStaySoAfterUndo)
{
    ASSERT_GE(lines.size(), 2u);
    // Clears the selection first, so that whatever is selected afterwards comes from Create.
    for (const std::int64_t line : lines)
        project->SetLineSel(line, 0);
    KxRecordingFeedback feedback;
    const std::vector<std::int64_t> taken{lines[0]};
    KxProfByLines::Create(*project, Reference(), taken, Sections({55.0}), feedback, nullptr);
    EXPECT_EQ(project->IsSelLine(lines[0]), 1);
    EXPECT_EQ(project->IsSelLine(lines[1]), 0) << "a line not taken keeps its selection";
    EXPECT_EQ(project->GetSelLineCount(), 1);
    project.Undo();
    EXPECT_EQ(project->IsSelLine(lines[0]), 1) << "the selection is no part of the undo group";
}

// Covers two ways to get no section: an empty width, with left equal to right as the limiting
// case, and a valid width from 25 to 29 that no polyline crosses at station 55.
TEST_F(KxProfByLinesTest, NothingIsTakenWhenTheRightWidthIsNotBeyondTheLeftOrNoPolylineCrosses)
{
    KxRecordingFeedback feedback;
    KxProfByLines::Request request = Sections({55.0});
    request.left = 10.0;
    request.right = 10.0;
    EXPECT_EQ(KxProfByLines::Create(*project, Reference(), lines, request, feedback, nullptr).taken, 0);
    request.left = 25.0;
    request.right = 29.0;
    Recorder reports;
    EXPECT_EQ(KxProfByLines::Create(*project, Reference(), lines, request, feedback, &reports).taken, 0);
    // Not even the heading is loaded, although a Recorder was passed; it is tied to the first
    // section that has points.
    EXPECT_TRUE(reports.blocks.empty()) << "a cross section without points writes no report";
    // Checked once at the end for both calls: neither may leave an empty profile in the project.
    EXPECT_EQ(profiles->GetCount(), 0);
}

TEST_F(KxProfByLinesTest, OwnPointTypeReplacesThePolylinesType)
{
    KxProfLineIndex index;
    index.AddProjectLines(*project, lines);
    // The points of the profile keep the address of this object, so it is declared before the
    // profile and outlives it.
    KxObjectType type;
    KxProfByLines::Request request = Sections({55.0});
    request.ownType = true;
    request.pointType.pObjType = &type;
    request.pointType.attributes = QStringLiteral("a");
    KxProfile profile(axes, QStringLiteral("A1"), KxProfile::kCrossSection, 55.0);
    KxProfByLines::CrossSection(index, Reference(), 55.0, request, 0, &profile);
    // Fatal, because the loop below reads three points by index.
    ASSERT_EQ(profile.GetPointCount(), 3);
    for (std::int64_t i = 0; i < 3; ++i) {
        EXPECT_EQ(profile.GetPoint(i).objInfo.pObjType, &type);
        EXPECT_EQ(profile.GetPoint(i).objInfo.attributes, QStringLiteral("a"));
    }
}
} // namespace kxprofbylinestest

namespace kxprofbylinestest
{
// Base for the test that writes lists through the application's own KxReports instead of the
// Recorder. It does not share the project of KxProfByLinesTest, so the test loads its own.
class KxProfByLinesListTest : public dtmlistfile::Fixture
{
};

TEST_F(KxProfByLinesListTest, TheListsOfCrossSectionsAndOfTheLongitudinalProfileMatchTheGoldenText)
{
    // data/profbylines/lists.lst; check_lists.py finds every number of its rows in the oracle's expected.txt.
    KxTestProject project;
    const std::vector<std::int64_t> lines = kxprofbylinesfixture::Load(project);
    auto* axes = dynamic_cast<KxAxesFacade*>(project->MakeFacade(KxCoorFacadeKind::Axes));
    KxAxis& reference = *axes->GetAxis(QStringLiteral("A1"));
    reference.SetDescription(QStringLiteral("Umgehung"));
    KxReports* reports = app.GetReports(1);
    KxRecordingFeedback feedback;
    // Used for both runs. The second changes the kind and adds the range and the distance, while
    // the height shift, the tolerance and the report flag carry over.
    KxProfByLines::Request request;
    request.stations = {55.0, 70.0};
    request.heightShift = kShift;
    request.tolerance = 0.0;
    request.report = true;
    EXPECT_EQ(KxProfByLines::Create(*project, reference, lines, request, feedback, reports).taken, 2);
    request.kind = KxProfByLines::kLongitudinal;
    request.from = 0.0;
    request.to = 100.0;
    request.distance = 7.0;
    EXPECT_EQ(KxProfByLines::Create(*project, reference, lines, request, feedback, reports).taken, 1);
    // Compared once, after both runs, so the order of the two Create calls is part of the expected
    // text: first the sections at 55 and 70, then the longitudinal profile.
    EXPECT_EQ(Written(QStringLiteral("lists.lst")).toStdString(),
              Read(kxtest::DataPath(QStringLiteral("profbylines/lists.lst"))).toStdString());
}
} // namespace kxprofbylinestest
