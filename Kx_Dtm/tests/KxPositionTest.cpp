// The quantity position: intervals and equality, calculation limits (single stations, ranges and their merging,
// refusals on stations of the list), data type 068 records written against the golden file of
// make-volume-fixtures.py and read back into intervals and limits with their messages, and the position's
// section of the position file through a round trip.

#include "profile_plans/KxPosition.h"

#include "KxProfRebTestFixture.h"
#include "KxTestEnv.h"
#include "api/KxProfile.h"
#include "app/KxCoreServices.h"
#include "profile/KxProfilesFacade.h"
#include "profile/formats/KxProfExchangeReader.h"
#include "profile/formats/KxProfExchangeWriter.h"
#include "testsupport/KxTestProject.h"

namespace kxpositiontest
{
// Builds only the path. Nothing checks here that the file exists, so a wrong name shows up later,
// where a test opens the file or compares its bytes.
QString Fixture(const char* name)
{
    return kxtest::DataFolder() + QStringLiteral("/profvolume/") + QString::fromLatin1(name);
}

// The four sides run upper, right, lower, left. A value from 0 is an index into the horizon list,
// -2 is an unbounded side, and -1 is an automatic vertical on the right or left but a missing
// horizon above or below. The defaults therefore give the area between entries 0 and 1 with open
// sides.
KxPosition::Interval Interval(double begin, double end, std::array<int, 4> horizons = {0, -2, 1, -2},
                              std::array<double, 4> extensions = {1.0, -2.0, 1.0, -2.0})
{
    KxPosition::Interval interval;
    interval.begin = begin;
    interval.end = end;
    interval.horizons = horizons;
    interval.extensions = extensions;
    return interval;
}

/// A cross section of the alignment at the station: HZ03 at 100 and HZ05 at 100 - depth from -1 to 1 (by default an
/// area of 2 m² between automatic verticals, so that the station joins a position's station list; a negative depth
/// puts the lower horizon above, a negative area).
std::unique_ptr<KxProfile> Section(double station, double depth = 1.0)
{
    auto profile = std::make_unique<KxProfile>(QStringLiteral("A1"));
    profile->SetStation(station, 0);
    int n = 0;
    // The codes 3 and 5 must match the first two entries that SetUp puts into the horizon list,
    // otherwise a position finds no upper and lower line in the section. With depth 1 the lines
    // lie at 100 and 99 over a width of 2, hence 2 m².
    for (const auto& [code, height] : {std::pair{3, 100.0}, std::pair{5, 100.0 - depth}}) {
        tag_OBJINFO info;
        KxObjectTypes::GetHorizonCode(code, &info, 1);
        for (const double x : {-1.0, 1.0})
            profile->AddPoint(QString::number(++n), x, station, height, &info, 7);
    }
    return profile;
}

/// A position "Alt" in the column form: Oberboden 1.5 above, Unterboden 1.0 below, an automatic vertical left.
QString ColumnForm()
{
    // A negative width pads on the right, a positive one on the left. The form has no separators,
    // so the widths are the format: one letter, 16 characters for the name, then pairs of 16 for a
    // horizon and 10 for its extension, 95 characters together. Changing a width shifts the
    // columns behind it.
    return QStringLiteral("P%1%2%3%4%5")
               .arg(QStringLiteral("Alt"), -16)
               .arg(QStringLiteral("Oberboden"), -16)
               .arg(QStringLiteral("1.5"), 10)
               .arg(QStringLiteral("Unterboden"), -16)
               .arg(QStringLiteral("1.0"), 10) +
           QStringLiteral("%1%2").arg(QStringLiteral("AUTOVERTICAL"), -16).arg(QStringLiteral("0.0"), 10);
}

/// The interval of the sections' box over the whole alignment.
KxPosition::Interval BoxInterval()
{
    // Automatic verticals close the box at the ends of the two lines, which gives the sections an
    // area to measure. The range up to 1000 covers the stations the tests use.
    return Interval(0.0, 1000.0, {0, KxPosition::kAutoVertical, 1, KxPosition::kAutoVertical});
}
} // namespace kxpositiontest

// Holds the horizon list and the helpers that make a position, list its limits and feed it
// records. Positions made here report to the base fixture's m_feedback, so messages of several
// positions in one test add up there.
class KxPositionTest : public KxProfRebTest
{
protected:
    void SetUp() override
    {
        KxProfRebTest::SetUp();
        // The order matters, because intervals name horizons by their index here and not by the
        // code: index 0 is HZ03, 1 is HZ05, 2 is HZ07. The null profiles are enough for tests
        // without cross sections; the others set them before they call Make.
        m_horizons = {{QStringLiteral("Oberboden"), 3, nullptr},
                      {QStringLiteral("Unterboden"), 5, nullptr},
                      {QStringLiteral("Seite"), 7, nullptr}};
    }
    KxPosition Make()
    {
        return KxPosition(m_horizons, nullptr, QStringLiteral("A1"), m_feedback, KxCoreServices::Get().GetReports(1));
    }
    /// The stations' limits as (begin, end, kind).
    static std::vector<std::tuple<double, double, unsigned>> Limits(const KxPosition& position)
    {
        // A single limit has the same station as begin and end, so {50, 50, 1} is a user limit at
        // 50 and {20, 30, 1} a range. The doubles are later compared exactly, which also proves
        // that a merge keeps the stations it was given.
        std::vector<std::tuple<double, double, unsigned>> limits;
        for (std::int64_t i = 0; i < position.GetLimitCount(); ++i)
            limits.emplace_back(position.GetLimitStation(i, true), position.GetLimitStation(i, false),
                                position.GetLimitKind(i));
        return limits;
    }
    /// The text ids of the notes' messages are not kept: the notes themselves, without module.
    QStringList Notes() const
    {
        QStringList notes;
        // The section from field 1 to the end drops the text up to the first ": " and keeps later
        // ones, so a note that itself reads "Position P7: ..." survives whole.
        for (const QString& note : m_feedback.Notes())
            notes.push_back(note.section(QStringLiteral(": "), 1));
        return notes;
    }
    /// Reads the file's records into the position: every record to pass 0, then again to pass 1.
    void ReadRecords(KxPosition& position, const char* name)
    {
        // The lines are collected first because the reader runs through the file once while the
        // position needs the whole set twice. The helper returns void since ASSERT_TRUE can only
        // leave a void function.
        QStringList records;
        KxProfExchangeReader reader(m_feedback);
        ASSERT_TRUE(reader.Open(kxpositiontest::Fixture(name)));
        QString line;
        while (reader.Next(line))
            records.push_back(line);
        // The pass is the outer loop: the second pass must not start before the first has seen the
        // last record, as a limit further down the file can decide whether two intervals may be
        // merged.
        for (int pass : {0, 1})
            for (const QString& record : records)
                EXPECT_EQ(position.ReadRecord068(record, pass), 1);
    }

    // The list that the indices of the intervals refer to. Tests that need other entries or real
    // profiles change it before the position is made.
    KxVolHorizons m_horizons;
};

// ---- Intervals and equality ----------------------------------------------------------------------------------

TEST_F(KxPositionTest, FindIntervalAtASharedEndGivesTheFirstAndMakesItsSidesCurrent)
{
    KxPosition position = Make();
    // The two intervals share station 50 and differ in their sides, so the boundaries asked for
    // below reveal which one is current.
    position.AddInterval(kxpositiontest::Interval(0, 50, {0, -2, 1, -2}, {1.0, -2.0, 1.5, -2.0}));
    position.AddInterval(kxpositiontest::Interval(50, 100, {1, 2, 0, -1}, {0.5, 2.0, 1.0, -7.0}));
    EXPECT_EQ(position.FindInterval(50.0), 0);
    // The sum is 50.00019, more than the tolerance of about 1e-4 beyond the first interval's end,
    // so the second is found. This call also selects the interval for the GetBoundary calls that
    // follow; moving it behind them would change their results.
    EXPECT_EQ(position.FindInterval(50.00009 + 1e-4), 1);
    double extension = 0.0;
    // The horizon index is returned and the extension comes back through the reference: the right
    // side of the second interval is entry 2 with 2.0.
    EXPECT_EQ(position.GetBoundary(KxPosition::kRight, extension), 2);
    EXPECT_DOUBLE_EQ(extension, 2.0);
    EXPECT_EQ(position.GetBoundary(KxPosition::kLeft, extension), KxPosition::kAutoVertical);
    // Before the first interval and behind the last the same tolerance applies: 0.00009 outside
    // still counts as inside, 0.0002 outside gives -1.
    EXPECT_EQ(position.FindInterval(-0.00009), 0);
    EXPECT_EQ(position.FindInterval(-0.0002), -1);
    EXPECT_EQ(position.FindInterval(100.0002), -1);
    // The largest extension is taken by amount across the intervals, so the -7.0 on the left of
    // the second one wins as 7.0.
    EXPECT_DOUBLE_EQ(position.GetMaxExtension(), 7.0);
    std::vector<unsigned> numbers;
    // The numbers are HZ codes, interval by interval, upper and lower before the sides, with
    // repeats kept: 3 and 5 from the first, then 5, 3 and 7 from the second. Unbounded sides and
    // automatic verticals add nothing.
    EXPECT_EQ(position.GetHorizonNumbers(numbers), 5);
    EXPECT_EQ(numbers, (std::vector<unsigned>{3, 5, 5, 3, 7}));
}

TEST_F(KxPositionTest, PositionsAreEqualUpToTheUnboundedSidesAndHalfAMillimetre)
{
    // Two tolerances are at work. Extensions may differ by less than 0.0005, so 1.0004 equals 1.0
    // and 1.0006 does not; interval ends may differ by about 0.0001, so 100.00009 equals 100 and
    // 100.0002 does not.
    struct Case
    {
        std::array<double, 4> extensions;
        double end;
        bool equal;
    } const cases[] = {
        {{1.0, -2.0, 1.0, -2.0}, 100.0, true},
        {{1.0, 5.0, 1.0, 9.0}, 100.0, true},     // the right and left sides are unbounded
        {{1.0004, -2.0, 1.0, -2.0}, 100.0, true},
        {{1.0006, -2.0, 1.0, -2.0}, 100.0, false},
        {{1.0, -2.0, 1.0, -2.0}, 100.00009, true},
        {{1.0, -2.0, 1.0, -2.0}, 100.0002, false},
    };
    for (const Case& c : cases) {
        KxPosition a = Make();
        KxPosition b = Make();
        a.SetName(QStringLiteral("P1"));
        b.SetName(QStringLiteral("P1"));
        a.AddInterval(kxpositiontest::Interval(0, 100));
        // The horizons stay at the defaults, whose right and left sides are -2. That is why the
        // extensions 5.0 and 9.0 of the second case must not make a difference.
        b.AddInterval(kxpositiontest::Interval(0, c.end, {0, -2, 1, -2}, c.extensions));
        EXPECT_EQ(a.IsEqual(b), c.equal ? 1 : 0) << c.extensions[0] << " " << c.end;
    }
    // Fresh positions without intervals, so that first the name alone and then the number of
    // limits decides.
    KxPosition a = Make();
    KxPosition b = Make();
    b.SetName(QStringLiteral("P2"));
    EXPECT_EQ(a.IsEqual(b), 0);
    b.SetName(QString());
    b.AddLimit(10.0, KxPosition::kUserLimit, false);
    EXPECT_EQ(a.IsEqual(b), 0);
    // The limit lies 9e-6 beside that of the other position, so limits are compared with a
    // tolerance as well and not bit by bit.
    a.AddLimit(10.000009, KxPosition::kUserLimit, false);
    EXPECT_EQ(a.IsEqual(b), 1);
}

// ---- Calculation limits ----------------------------------------------------------------------------------------

TEST_F(KxPositionTest, AddLimitRefusesAStationOfTheListAndInsertsInOrder)
{
    KxProfilesFacade profiles(nullptr);
    // The section stands 4e-6 behind 120. A limit at 120.0 must be refused although the two
    // numbers are not identical.
    auto section = kxpositiontest::Section(120.000004);
    // The raw pointer is taken before the move because the facade owns the section afterwards. It
    // serves to check that the station list refers to this very profile.
    KxProfile* kept = section.get();
    ASSERT_EQ(profiles.ReplaceProfile(-1, std::move(section), -1, 0), nullptr);
    // Both lines are in the same cross section, so both horizons take their points from one
    // facade.
    m_horizons[0].profiles = m_horizons[1].profiles = &profiles;
    KxPosition position = Make();
    position.SetName(QStringLiteral("P1"));
    position.AddInterval(kxpositiontest::BoxInterval());
    position.BuildStationList({&profiles});
    ASSERT_EQ(position.GetStationCount(), 1);
    EXPECT_EQ(position.GetStationProfile(0), kept);
    // A station well away from the list is accepted with 1. It is added before 120.1 on purpose:
    // the list below must still come out in ascending order.
    EXPECT_EQ(position.AddLimit(130.0, KxPosition::kUserLimit, true), 1);
    EXPECT_EQ(position.AddLimit(120.0, KxPosition::kUserLimit, true), 0);
    EXPECT_EQ(Asked(), (std::vector<unsigned>{KxPosition::kLimitExistsText}));
    EXPECT_EQ(position.GetWarningCount(), 1);
    EXPECT_EQ(position.AddLimit(120.1, KxPosition::kUserLimit, true), 1);
    EXPECT_EQ(Limits(position), (std::vector<std::tuple<double, double, unsigned>>{{120.1, 120.1, 1}, {130, 130, 1}}));
    // Quiet: the refusal only goes to the error file.
    position.SetQuiet(true);
    EXPECT_EQ(position.AddLimit(120.0, KxPosition::kUserLimit, true), 0);
    EXPECT_EQ(m_feedback.Questions().size(), 1);
    // Two notes, because the first refusal was written to the error file as well as asked about.
    // The count of questions stays at one, so the second note belongs to the quiet call.
    ASSERT_EQ(m_feedback.Notes().size(), 2);
    EXPECT_TRUE(m_feedback.Notes()[1].contains(QStringLiteral("An Station 0+120.000 konnte keine")));
}

TEST_F(KxPositionTest, AZeroProfileAtAUserLimitTurnsItIntoOne)
{
    KxPosition position = Make();
    // The later zero profile is half a millimetre away and counts as the same limit. The entry
    // keeps its station 50 and changes its kind from 1 to 2; no second limit appears.
    EXPECT_EQ(position.AddLimit(50.0, KxPosition::kUserLimit, false), 1);
    EXPECT_EQ(position.AddLimit(50.0005, KxPosition::kZeroProfile, false), 1);
    EXPECT_EQ(Limits(position), (std::vector<std::tuple<double, double, unsigned>>{{50, 50, 2}}));
    EXPECT_EQ(position.GetLimitKindText(0), QStringLiteral("0"));
    EXPECT_EQ(KxPosition::GetLimitKindFromText(QStringLiteral("A")), KxPosition::kAreaLimit);
    // A letter that stands for no kind gives 0, which differs from the kinds used here and can be
    // tested for.
    EXPECT_EQ(KxPosition::GetLimitKindFromText(QStringLiteral("?")), 0u);
}

TEST_F(KxPositionTest, RangesMergeWithRangesAndSingleLimits)
{
    using Limits3 = std::vector<std::tuple<double, double, unsigned>>;
    // The first case traced: 20 to 40 meets 30 to 50, and the smallest begin with the largest end
    // gives 20 to 50. In the last case 30 to 32 lies inside the new range and disappears, while 38
    // to 45 overlaps it and moves the end to 45.
    struct Case
    {
        Limits3 before;
        double begin;
        double end;
        Limits3 after;
    } const cases[] = {
        {{{30, 50, 1}}, 20, 40, {{20, 50, 1}}},
        {{{20, 20, 1}}, 20, 40, {{20, 40, 1}}},
        {{{10, 60, 3}}, 20, 40, {{10, 60, 1}}},
        {{{10, 25, 1}}, 20, 40, {{10, 40, 1}}},
        {{{5, 5, 1}, {50, 50, 2}}, 20, 40, {{5, 5, 1}, {20, 40, 1}, {50, 50, 2}}},
        // The new range reaches the next: absorbed into one.
        {{{10, 25, 1}, {35, 60, 1}}, 20, 40, {{10, 60, 1}}},
        {{{30, 32, 1}, {38, 45, 1}}, 20, 40, {{20, 45, 1}}},
    };
    for (const Case& c : cases) {
        KxPosition position = Make();
        for (const auto& [b, e, kind] : c.before) {
            // The kind is passed on for single limits alone. A range takes no kind and comes out
            // as 1, whatever the table says for it.
            if (b < e)
                position.AddLimitRange(b, e, false);
            else
                position.AddLimit(b, kind, false);
        }
        // The result is 1 even where nothing changes, as for 20 to 40 inside 10 to 60.
        EXPECT_EQ(position.AddLimitRange(c.begin, c.end, false), 1);
        EXPECT_EQ(Limits(position), c.after) << std::get<0>(c.before.front());
    }
}

TEST_F(KxPositionTest, StationsInsideRangesAreDeselectedAndTold)
{
    KxProfilesFacade first(nullptr);
    KxProfilesFacade second(nullptr);
    // The stations sit close around both ends of the later range 100 to 200: 99.99995 lies 5e-5
    // before it, 200.0002 lies 2e-4 behind it.
    for (double station : {50.0, 99.99995, 100.0, 150.0, 200.0, 200.0002})
        first.ReplaceProfile(-1, kxpositiontest::Section(station), -1, 0);
    // Only 1e-5 from the first project's 150, so it counts as the same station: seven sections
    // give six entries.
    auto twin = kxpositiontest::Section(150.00001);
    second.ReplaceProfile(-1, std::move(twin), -1, 0);
    m_horizons[0].profiles = m_horizons[1].profiles = &first;
    KxPosition position = Make();
    position.AddInterval(kxpositiontest::BoxInterval());
    position.BuildStationList({&first, &second});
    // The first project wins at 150; 99.99995 and 100 are two stations (5e-5 apart).
    ASSERT_EQ(position.GetStationCount(), 6);
    // The exact comparison tells the two apart, since the twin's own station is 150.00001.
    EXPECT_EQ(position.GetStationProfile(3)->GetStation(), 150.0);
    position.AddLimitRange(100, 200, false);
    position.DeselectLimitedStations(true);
    std::vector<bool> selected;
    for (std::int64_t i = 0; i < position.GetStationCount(); ++i)
        selected.push_back(position.IsStationSelected(i));
    // The ends of the range belong to it, with a tolerance: 99.99995 is deselected with 100, but
    // 200.0002 is already outside and stays selected.
    EXPECT_EQ(selected, (std::vector<bool>{true, false, false, false, false, true}));
    ASSERT_EQ(m_feedback.Messages().size(), 1);
    // The text shows three decimals, so 99.99995 is rounded and 100.000 appears twice. The
    // stations 50 and 200.0002 must not be listed.
    EXPECT_EQ(m_feedback.Messages()[0],
              QStringLiteral("Folgende Stationen fallen in den Bereich der Berechnungsgrenzen und wurden abgewählt:\n\n"
                             "100.000\n100.000\n150.000\n200.000\n"));
    // A rebuilt list keeps the stations' selection.
    position.ResetStations(false);
    // The list really is empty here, so the selection found after the next build was remembered
    // apart from it.
    EXPECT_EQ(position.GetStationCount(), 0);
    position.BuildStationList({&first, &second});
    EXPECT_FALSE(position.IsStationSelected(3));
    EXPECT_TRUE(position.IsStationSelected(0));
    EXPECT_EQ(position.GetStationMarkText(0), QStringLiteral(" "));
}

// ---- Data type 068 ---------------------------------------------------------------------------------------------

TEST_F(KxPositionTest, Records068MergeConsecutiveStationsAndMatchTheGoldenFile)
{
    KxPosition position = Make();
    const std::array<int, 4> sides{0, -2, 1, -2};
    const unsigned upperLower = KxPosition::kFlagUpper | KxPosition::kFlagLower;
    // Equal flags, sides and offsets at consecutive stations lengthen the last record: 10, 20 and
    // 30 give one record and not three.
    for (double station : {10.0, 20.0, 30.0})
        position.AddRecord068(station, station, upperLower, sides, 0.0, 0.0);
    EXPECT_EQ(position.GetRecords068().size(), 1);
    // A right side at the station where the last record ends. The flags and sides differ, so it
    // cannot be joined.
    position.AddRecord068(30.0, 30.0, upperLower | KxPosition::kFlagRight, {0, 2, 1, -2}, 0.0, 0.0);
    position.AddRecord068(25.0, 25.0, 0, sides, 0.0, 0.0);
    position.AddRecord068(40.0, 40.0, upperLower | KxPosition::kFlagLeft, {0, -2, 1, -1}, -7.5, 0.0);
    // The offsets -7.5 and -7.4999 differ by just 0.0001. The 5 is the one merged record plus the
    // four calls after it, none of which joins its predecessor.
    EXPECT_EQ(position.AddRecord068(50.0, 50.0, upperLower | KxPosition::kFlagLeft, {0, -2, 1, -1}, -7.4999, 0.0), 5);
    const QString path = m_dir.filePath(QStringLiteral("written.d68"));
    KxProfExchangeWriter file(m_feedback);
    ASSERT_TRUE(file.Open(path, KxProfExchangeWriter::kOverwrite));
    EXPECT_EQ(position.WriteRecords068(file, 20), 1);
    // Closing comes before the comparison, so that the whole text has reached the disk. The
    // comparison is by bytes, so blanks and line ends count too.
    ASSERT_TRUE(file.Close());
    EXPECT_EQ(Bytes(path), Bytes(kxpositiontest::Fixture("written.d68")));
}

TEST_F(KxPositionTest, Records068OfTheProjectsWithoutHzCodeAreNumberedFrom90)
{
    KxTestProject first;
    KxTestProject second;
    KxProfilesFacade a(first.get());
    KxProfilesFacade b(second.get());
    // Both entries have code 0 and could not be told apart in a record. What separates them is the
    // project behind their facade.
    m_horizons = {{QStringLiteral("Gelände"), 0, &a}, {QStringLiteral("Planum"), 0, &b}};
    KxPosition position = Make();
    EXPECT_EQ(position.GetHorizonNumber(1), 0);
    // Numbers are given in the order of the projects, starting at 90. Before this call the horizon
    // still answers with its code 0, as checked above.
    EXPECT_EQ(position.SetProjects({first.get(), second.get()}), 2);
    EXPECT_EQ(position.GetHorizonNumber(0), 90);
    EXPECT_EQ(position.GetHorizonNumber(1), 91);
    position.AddRecord068(0.0, 0.0, KxPosition::kFlagUpper | KxPosition::kFlagLower, {0, -2, 1, -2}, 0.0, 0.0);
    // The upper number starts at column 40 and the lower one at column 50: two digits, eight
    // blanks, two digits make the 12 characters.
    EXPECT_EQ(position.GetRecords068()[0].mid(40, 12), QStringLiteral("90        91"));
}

TEST_F(KxPositionTest, ReadingRecordsMergesEqualIntervalsUnlessALimitLiesBetween)
{
    KxPosition merged = Make();
    ReadRecords(merged, "merge.d68");
    // The records describe the same sides throughout, so they end up as one interval from 0 to 80,
    // and no limit is made up for the joints.
    ASSERT_EQ(merged.GetIntervalCount(), 1);
    EXPECT_DOUBLE_EQ(merged.GetInterval(0).begin, 0.0);
    EXPECT_DOUBLE_EQ(merged.GetInterval(0).end, 80.0);
    EXPECT_EQ(merged.GetInterval(0).horizons, (std::array<int, 4>{0, -2, 1, -2}));
    EXPECT_EQ(merged.GetLimitCount(), 0);

    // The same kind of data with limits in the file. Equal intervals must now stay apart, as
    // merging them would carry the volume across a limit.
    KxPosition parted = Make();
    ReadRecords(parted, "barrier.d68");
    ASSERT_EQ(parted.GetIntervalCount(), 2);
    EXPECT_DOUBLE_EQ(parted.GetInterval(1).begin, 50.0);
    EXPECT_EQ(Limits(parted), (std::vector<std::tuple<double, double, unsigned>>{{20, 30, 1}, {60, 60, 1}}));
    EXPECT_EQ(parted.GetWarningCount(), 0);
    EXPECT_TRUE(m_feedback.Notes().isEmpty());
    // A line of another data type is turned down with 0, unlike the records above, which give 1.
    EXPECT_EQ(parted.ReadRecord068(QStringLiteral("66 not an area record"), 0), 0);
}

TEST_F(KxPositionTest, ReadingRecordsTellsLevelsOffsetsAndVerticalLines)
{
    KxPosition position = Make();
    position.SetName(QStringLiteral("P7"));
    ReadRecords(position, "values.d68");
    // What cannot be represented costs a note and the side concerned, not the interval: both are
    // still there.
    ASSERT_EQ(position.GetIntervalCount(), 2);
    // No entry has HZ code 0: the level leaves the interval without upper horizon.
    EXPECT_EQ(position.GetInterval(0).horizons[KxPosition::kUpper], -1);
    EXPECT_EQ(position.GetInterval(1).horizons, (std::array<int, 4>{0, 2, 1, -2}));
    const QStringList notes = Notes();
    ASSERT_EQ(notes.size(), 4) << notes.join(u'\n').toStdString();
    EXPECT_EQ(notes[0], QStringLiteral("Position P7: Im Stationsbereich 0.000 - 10.000 wird für die obere bzw. untere "
                                       "Begrenzung ein horizontales Niveau verwendet. Dies wird momentan von ORTELA "
                                       "nicht unterstützt und konnte somit nicht eingelesen werden."));
    EXPECT_TRUE(notes[1].contains(QStringLiteral("10.000 - 20.000 wird für die obere bzw. untere Begrenzung ein "
                                                 "Horizont mit Höhenversatz")));
    EXPECT_TRUE(notes[2].contains(QStringLiteral("linke bzw. rechte Begrenzung eine vertikale Begrenzungslinie")));
    EXPECT_TRUE(notes[3].contains(QStringLiteral("linke bzw. rechte Begrenzung ein Horizont mit Höhenversatz")));
    // The warnings are counted once for each note, so the two passes over the records do not
    // report the same thing twice.
    EXPECT_EQ(position.GetWarningCount(), 4);

    // With an entry of HZ code 0 the level's number finds it: the height offset is ignored with 17753.
    m_horizons.push_back({QStringLiteral("Gelände"), 0, nullptr});
    // The new entry has index 3, which is what the upper side must hold now. The notes of the
    // first position are still in m_feedback, so they are not counted again here.
    KxPosition withZero = Make();
    ReadRecords(withZero, "values.d68");
    EXPECT_EQ(withZero.GetInterval(0).horizons[KxPosition::kUpper], 3);
}

TEST_F(KxPositionTest, ShortRecordsReadTheirMissingColumnsAsEmpty)
{
    KxPosition position = Make();
    position.SetName(QStringLiteral("P1"));
    ReadRecords(position, "short.d68");
    ASSERT_EQ(position.GetIntervalCount(), 2);
    // The lower horizon's column is missing in the first record. It reads as number 0, which no
    // entry has, so the lower side becomes -1 and the interval stays.
    EXPECT_EQ(position.GetInterval(0).horizons, (std::array<int, 4>{0, -2, -1, -2}));
    EXPECT_EQ(position.GetInterval(1).horizons, (std::array<int, 4>{0, -2, 1, -2}));
    std::vector<unsigned> numbers;
    // The missing side adds no number: one from the first interval and two from the second.
    EXPECT_EQ(position.GetHorizonNumbers(numbers), 3);
    ASSERT_EQ(Notes().size(), 1);
    EXPECT_EQ(Notes()[0], QStringLiteral("Der Horizont 0 in Position P1 ist nicht definiert."));
}

// ---- Position file ---------------------------------------------------------------------------------------------

TEST_F(KxPositionTest, TheSectionOfThePositionFileReadsBackToTheSamePosition)
{
    KxPosition position = Make();
    position.SetName(QStringLiteral("Boden 1"));
    position.AddInterval(kxpositiontest::Interval(0, 50, {0, -2, 1, -1}, {1.0, -2.0, 0.5, -2.5}));
    // 0.00005 is written as 0.000. Reading it back loses 5e-5, less than the 0.0005 that equality
    // allows, so the round trip still holds.
    position.AddInterval(kxpositiontest::Interval(50, 120.5, {1, 2, 0, -2}, {2.0, 0.00005, -2.0, -2.0}));
    position.AddLimit(10.0, KxPosition::kUserLimit, false);
    position.AddLimitRange(20.0, 30.0, false);
    position.AddLimit(40.0, KxPosition::kZeroProfile, false);
    position.SetStyle(QStringLiteral("ERDE"), 0.5, 67.5);
    const QString path = m_dir.filePath(QStringLiteral("section.H"));
    KxProfExchangeWriter file(m_feedback);
    ASSERT_TRUE(file.Open(path, KxProfExchangeWriter::kOverwrite));
    ASSERT_TRUE(position.WritePosition(file));
    ASSERT_TRUE(file.Close());
    // After the stations come upper, lower, left and right, another order than in the interval's
    // arrays. An unbounded side leaves its three fields empty, so its extension is not stored. A
    // range joins its ends with a semicolon, and the zero profile at 40 is left out.
    const QByteArray expected = "[Boden 1]\r\n"
                                "POSITION=0.000|50.000|||Oberboden|||1.000|Unterboden|||0.500|AUTOVERTICAL||-2.500|||\r\n"
                                "POSITION=50.000|120.500|||Unterboden|||2.000|Oberboden|||-2.000||||Seite||0.000\r\n"
                                "BORDER=10.000|20.000;30.000\r\n"
                                "STYLE=ERDE|0.500|67.500\r\n";
    EXPECT_EQ(Bytes(path), expected);

    KxPosition again = Make();
    again.SetName(QStringLiteral("Boden 1"));
    KxProfExchangeReader reader(m_feedback);
    ASSERT_TRUE(reader.Open(path));
    QString line;
    // Skips the line with the name in brackets, which ParseLine is not given. That is why the name
    // is set by hand before.
    ASSERT_TRUE(reader.Next(line));
    while (reader.Next(line))
        EXPECT_EQ(again.ParseLine(line, 0.0, 0.0, 0), 1) << line.toStdString();
    // The zero profile is found again from the cross sections, not read: compare without it.
    position.RemoveLimit(2);
    EXPECT_EQ(again.IsEqual(position), 1);
    double factor = 0.0;
    double angle = 0.0;
    EXPECT_EQ(again.GetStyle(factor, angle), QStringLiteral("ERDE"));
    EXPECT_DOUBLE_EQ(angle, 67.5);
    EXPECT_EQ(again.GetInterval(0).horizons[KxPosition::kLeft], KxPosition::kAutoVertical);
    EXPECT_DOUBLE_EQ(again.GetInterval(0).extensions[KxPosition::kLeft], -2.5);
}

TEST_F(KxPositionTest, APositionReadWithAnEmptyPatternIsWrittenWithTheStandardPattern)
{
    // Every form of the file leaves the pattern empty for the standard pattern, which is "STANDARD".
    struct Case
    {
        // The other style values have defaults too: blanks give factor 1 and angle 45 in the STYLE
        // line, while the column form, which carries no style, gives 0.2 and 45.
        QString line;
        const char* written;
    } const cases[] = {
        {QStringLiteral("STYLE=|0.25|30"), "STYLE=STANDARD|0.250|30.000\r\n"},
        {QStringLiteral("STYLE=  |  |"), "STYLE=STANDARD|1.000|45.000\r\n"},
        {QStringLiteral("P|A1|Oberboden|1|Unterboden|2|||||  |0.5|60"), "STYLE=STANDARD|0.500|60.000\r\n"},
        {kxpositiontest::ColumnForm(), "STYLE=STANDARD|0.200|45.000\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        KxPosition position = Make();
        position.SetName(QStringLiteral("A1"));
        ASSERT_EQ(position.ParseLine(c.line, 0.0, 100.0, 0), 1);
        double factor = 0.0;
        double angle = 0.0;
        EXPECT_EQ(position.GetStyle(factor, angle), QStringLiteral("STANDARD"));
        const QString path = m_dir.filePath(QStringLiteral("standard.H"));
        KxProfExchangeWriter file(m_feedback);
        ASSERT_TRUE(file.Open(path, KxProfExchangeWriter::kOverwrite));
        ASSERT_TRUE(position.WritePosition(file));
        ASSERT_TRUE(file.Close());
        // Comparing the end of the file is enough because the style is the last line of the
        // section, with or without an interval before it.
        EXPECT_TRUE(Bytes(path).endsWith(c.written)) << Bytes(path).toStdString();
    }
}

TEST_F(KxPositionTest, ParseLineRefusesUnknownHorizonsAndMissingUpperOrLower)
{
    struct Case
    {
        // The result serves twice, as return value and as number of intervals: an accepted line
        // adds one, a refused line leaves none behind. An asked value of 0 means that the line is
        // refused or accepted without a question.
        const char* line;
        int result;
        unsigned asked;
    } const cases[] = {
        {"POSITION=0|10|||Lehm|||1|Unterboden|||1||||||", 0, KxPosition::kUndefinedHorizonText},
        {"POSITION=0|10|||Oberboden|||1|||||||||", 0, KxPosition::kNoUpperLowerText},
        {"POSITION=0|10|||Oberboden|||1|Unterboden|||1|AUTOVERTICAL||0|Seite||2", 1, 0},
        {"P|=", 0, 0},
        {"X=1", 0, 0},
    };
    for (const Case& c : cases) {
        // A feedback of its own for each line, so that the questions of the previous case are not
        // counted. Make would tie the position to the shared one.
        KxRecordingFeedback feedback;
        KxPosition position(m_horizons, nullptr, QStringLiteral("A1"), feedback, KxCoreServices::Get().GetReports(1));
        EXPECT_EQ(position.ParseLine(QString::fromUtf8(c.line), 0, 100, 0), c.result) << c.line;
        ASSERT_EQ(feedback.Questions().size(), c.asked ? 1 : 0) << c.line;
        if (c.asked) {
            EXPECT_EQ(feedback.Questions()[0].question.textId, c.asked);
        }
        EXPECT_EQ(position.GetIntervalCount(), c.result);
    }
}

TEST_F(KxPositionTest, EarlierFormsSpanTheAxisAndTurnTheHatchOfColumnForms)
{
    const QString column = kxpositiontest::ColumnForm();
    // The last argument turns the hatch by 22.5 degrees a step: 0 gives 45, 1 gives 67.5 and 2
    // gives 90. The factor is not touched by it.
    for (std::int64_t earlier : {0, 1, 2}) {
        KxPosition position = Make();
        ASSERT_EQ(position.ParseLine(column, 5.0, 250.0, earlier), 1);
        EXPECT_EQ(position.GetName(), QStringLiteral("Alt"));
        const KxPosition::Interval& interval = position.GetInterval(0);
        // The column form holds no stations, so the interval takes the begin and end handed to
        // ParseLine.
        EXPECT_DOUBLE_EQ(interval.begin, 5.0);
        EXPECT_DOUBLE_EQ(interval.end, 250.0);
        EXPECT_EQ(interval.horizons, (std::array<int, 4>{0, -2, 1, -1}));
        EXPECT_DOUBLE_EQ(interval.extensions[KxPosition::kUpper], 1.5);
        double factor = 0.0;
        double angle = 0.0;
        position.GetStyle(factor, angle);
        EXPECT_DOUBLE_EQ(angle, 45.0 + 22.5 * static_cast<double>(earlier));
        EXPECT_DOUBLE_EQ(factor, 0.2);
    }
    KxPosition bar = Make();
    // In this form the left pair comes before the right one: the empty pair leaves the left side
    // unbounded and "Seite" goes to the right. A small p is accepted as well.
    ASSERT_EQ(bar.ParseLine(QStringLiteral("p|Neu|Oberboden|1|Unterboden|2|||Seite|3|ERDE||  |15|25||40"), 0, 90, 0), 1);
    EXPECT_EQ(bar.GetInterval(0).horizons, (std::array<int, 4>{0, 2, 1, -2}));
    double factor = 0.0;
    double angle = 0.0;
    EXPECT_EQ(bar.GetStyle(factor, angle), QStringLiteral("ERDE"));
    EXPECT_DOUBLE_EQ(factor, 1.0);
    EXPECT_DOUBLE_EQ(angle, 45.0);
    // Reading the limits ends at the first empty field, so 15 and 25 are taken and the 40 behind
    // the gap is not.
    EXPECT_EQ(Limits(bar), (std::vector<std::tuple<double, double, unsigned>>{{15, 15, 1}, {25, 25, 1}}));
}

TEST_F(KxPositionTest, TheAreasAtTheStationsGiveAreaLimitsAndZeroProfilesAndStationsWithoutAreaAreTold)
{
    KxProfilesFacade profiles(nullptr);
    m_horizons[0].profiles = m_horizons[1].profiles = &profiles;
    // Boxes of 2 m² at 10, 20, 30 and 50; at 40 the lower horizon lies 1 m above the upper one (no area, a
    // negative one); at 60 it lies below again.
    for (double station : {10.0, 20.0, 30.0, 50.0})
        profiles.ReplaceProfile(-1, kxpositiontest::Section(station), -1, 0);
    auto above = std::make_unique<KxProfile>(QStringLiteral("A1"));
    above->SetStation(40.0, 0);
    int n = 0;
    // The upper horizon HZ03 is at 99 and the lower one HZ05 at 100, so the box of 2 m² counts as
    // negative.
    for (const auto& [code, height] : {std::pair{3, 99.0}, std::pair{5, 100.0}}) {
        tag_OBJINFO info;
        KxObjectTypes::GetHorizonCode(code, &info, 1);
        for (const double x : {-1.0, 1.0}) above->AddPoint(QString::number(++n), x, 40.0, height, &info, 7);
    }
    profiles.ReplaceProfile(-1, std::move(above), -1, 0);
    KxPosition position = Make();
    position.SetName(QStringLiteral("P1"));
    position.AddInterval(kxpositiontest::BoxInterval());
    position.BuildStationList({&profiles});
    std::vector<double> stations;
    for (std::int64_t i = 0; i < position.GetStationCount(); ++i) stations.push_back(position.GetStation(i).station);
    EXPECT_EQ(stations, (std::vector<double>{10.0, 20.0, 30.0, 50.0})) << "40 has no area";
    // 30 -> 40: the area ends (A at 40) and turns negative (zero profile at 35); 40 -> 50 back (zero at 45, A at 40).
    EXPECT_EQ(Limits(position), (std::vector<std::tuple<double, double, unsigned>>{
                                    {35, 35, KxPosition::kZeroProfile},
                                    {40, 40, KxPosition::kAreaLimit},
                                    {45, 45, KxPosition::kZeroProfile}}));
    EXPECT_EQ(Asked(), (std::vector<unsigned>{KxPosition::kStationsNotAddedBox}));
    EXPECT_TRUE(m_feedback.Messages().value(0).contains(QStringLiteral("    0+040.000\n")));
    // Limits that were derived from the areas go with the stations. Otherwise the next build would
    // meet its own earlier results.
    position.ResetStations(false);
    EXPECT_EQ(Limits(position).size(), 0u) << "found again at the next build";
    position.SetQuiet(true);
    position.BuildStationList({&profiles});
    EXPECT_EQ(Limits(position).size(), 3u);
    EXPECT_EQ(Asked().size(), 1u) << "quiet: only the error file";
}

TEST_F(KxPositionTest, AnAreaTurningNegativeBetweenTwoStationsGivesAZeroProfileWhereTheyMeetLinearly)
{
    // Boxes 2 m wide: a depth of 1 m is an area of 2 m², of -3 m a negative area of 6 m².
    struct Case
    {
        const char* what;
        double depth10;
        double depth20;
        // The zero lies where a straight line between the two areas crosses 0. For 2 and -6 that
        // is 10 + 10 * 2 / (2 + 6) = 12.5, for -6 and 2 it is 10 + 10 * 6 / 8 = 17.5.
        std::vector<double> zeros;
    } const cases[] = {
        {"A 2 at 10, N 2 at 20", 1.0, -1.0, {15.0}},
        {"A 2 at 10, N 6 at 20", 1.0, -3.0, {12.5}},
        {"N 6 at 10, A 2 at 20", -3.0, 1.0, {17.5}},
        {"A 2 at 10, A 6 at 20", 1.0, 3.0, {}},
        {"A 2 at 10, N 0.0005 at 20: no negative area that counts", 1.0, -0.00025, {}},
    };
    for (const Case& c : cases) {
        KxProfilesFacade profiles(nullptr);
        m_horizons[0].profiles = m_horizons[1].profiles = &profiles;
        profiles.ReplaceProfile(-1, kxpositiontest::Section(10.0, c.depth10), -1, 0);
        profiles.ReplaceProfile(-1, kxpositiontest::Section(20.0, c.depth20), -1, 0);
        KxPosition position = Make();
        position.SetName(QStringLiteral("P1"));
        position.SetQuiet(true);
        position.AddInterval(kxpositiontest::BoxInterval());
        position.BuildStationList({&profiles});
        std::vector<double> zeros;
        // Limits of other kinds may stand in the list beside the zero profiles, so they are
        // filtered out before counting.
        for (const auto& [begin, end, kind] : Limits(position))
            if (kind == KxPosition::kZeroProfile) zeros.push_back(begin);
        ASSERT_EQ(zeros.size(), c.zeros.size()) << c.what;
        for (std::size_t i = 0; i < zeros.size(); ++i) EXPECT_NEAR(zeros[i], c.zeros[i], 1e-9) << c.what;
    }
}
