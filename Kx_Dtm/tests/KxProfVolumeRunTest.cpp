// The run of a position set: every selected position computed once per chosen list kind, the list by stations from
// the result lines of a pass (blocks in station order, the positions of a station in one block), the station check
// of the point stations, a cancel that fails the run; the horizon entries of the open projects (aliases for the
// points without HZ code, one entry per HZ code, 17741 for fewer than two) and the check of the HZ codes used; the
// list file of a run with all three list kinds and the station list, written through the program's templates,
// against the golden file data/profvolume/volume-run.lst.

#include "profile_plans/KxProfVolume.h"

#include "KxAxisListFixture.h"
#include "KxDtmListFileFixture.h"
#include "KxProfRebTestFixture.h"
#include "api/KxProfile.h"
#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "tests/KxRecordingReports.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxTestProject.h"

#include <cmath>
#include <tuple>
#include <memory>

namespace kxprofvolumeruntest
{
/// A box of 4 m width and the height between two flat horizons (codes 3 and 5) at the station.
std::unique_ptr<KxProfile> Box(double station, double height)
{
    // The points span -2 to 2, so the area is 4 m times the height: 4 m² for a height of 1 with
    // the lower line at 99.0, and 8 m² for a height of 2.
    auto section = std::make_unique<KxProfile>(QStringLiteral("A1"));
    section->SetStation(station, 0);
    tag_OBJINFO upper;
    tag_OBJINFO lower;
    KxObjectTypes::GetHorizonCode(3, &upper, 1);
    KxObjectTypes::GetHorizonCode(5, &lower, 1);
    section->AddPoint(QStringLiteral("1"), -2.0, station, 100.0, &upper, 7);
    section->AddPoint(QStringLiteral("2"), 2.0, station, 100.0, &upper, 7);
    section->AddPoint(QStringLiteral("3"), -2.0, station, 100.0 - height, &lower, 7);
    section->AddPoint(QStringLiteral("4"), 2.0, station, 100.0 - height, &lower, 7);
    return section;
}

/// A position over 0 .. 100 between both horizons of the set, closed by automatic verticals.
std::unique_ptr<KxPosition> BoxPosition(KxProfVolume& set, const QString& name, KxFeedback& feedback)
{
    // The position is built on the set's own horizon list, so SetAxis and GetHorizons of the set
    // have to be filled before this call.
    auto position = std::make_unique<KxPosition>(set.GetHorizons(), nullptr, QStringLiteral("A1"), feedback,
                                                 KxCoreServices::Get().GetReports(1));
    position->SetName(name);
    KxPosition::Interval interval;
    // The begin keeps its default. The end of 100 lies beyond the last station used in these
    // tests, 50, so no box is cut off by the interval.
    interval.end = 100.0;
    // Entry 0 is the upper side and entry 1 the lower one. They are indices into the horizon list,
    // not horizon codes.
    interval.horizons = {0, KxPosition::kAutoVertical, 1, KxPosition::kAutoVertical};
    position->AddInterval(interval);
    return position;
}
} // namespace kxprofvolumeruntest

// Tests add positions to m_set, build their stations from boxes and read the results from recorded
// template loads and fields. The stations hold plain pointers to sections that m_sections owns, so
// the fixture has to keep every box until the run is over.
class KxProfVolumeRunTest : public KxProfRebTest
{
protected:
    void SetUp() override
    {
        KxProfRebTest::SetUp();
        m_set.SetAxis(QStringLiteral("A1"), QString());
        // Codes 3 and 5 are the ones Box gives its points. With other codes here the position
        // would find no line in the boxes.
        m_set.GetHorizons() = {{QStringLiteral("Gelände"), 3, nullptr}, {QStringLiteral("Aushub"), 5, nullptr}};
    }
    // The assertion leaves only this helper when it fails. The calling test goes on, with the
    // failure recorded.
    void AddPosition(const QString& name)
    {
        ASSERT_EQ(m_set.AddPosition(kxprofvolumeruntest::BoxPosition(m_set, name, m_feedback)), nullptr);
    }
    /// The stations of a position: boxes of 1 m height (area 4 m²), the mean point station `shift` off.
    std::vector<KxPosition::CalcStation> Stations(const std::vector<double>& at, double shift = 0.0)
    {
        std::vector<KxPosition::CalcStation> stations;
        for (const double station : at) {
            // The vector may move its unique_ptrs when it grows, but the boxes stay where they
            // are. Pointers handed out by earlier calls remain valid, so several calls can feed
            // one run.
            m_sections.push_back(kxprofvolumeruntest::Box(station, 1.0));
            // First the nominal station, then the mean station of the points. With shift 0.005 the
            // box at 10 carries 10 and 10.005.
            stations.push_back({station, station + shift, {{m_sections.back().get(), nullptr}}});
        }
        return stations;
    }
    /// The values of the field set after the template was loaded the n-th time (from 1).
    static int LoadCount(const axislists::RecordingReports& reports, const QString& name)
    {
        // Counts how often the name stands among the recorded loads, so a template loaded once for
        // each of two positions in three passes gives 6.
        return static_cast<int>(reports.loaded.count(name));
    }

    KxProfVolume m_set{m_feedback, KxCoreServices::Get().GetReports(1)};
    std::vector<std::unique_ptr<KxProfile>> m_sections;
};

// The expected counts follow from two positions with two stations each. One pass gives 4 result
// lines, three passes give 12. The stations 10, 20, 20 and 30 form three blocks, so three passes
// load the block template 9 times.
TEST_F(KxProfVolumeRunTest, EveryListKindComputesEachPositionAndTheStationListGroupsTheirStations)
{
    AddPosition(QStringLiteral("Boden"));
    AddPosition(QStringLiteral("Kies"));
    axislists::RecordingReports reports;
    KxProfVolume::RunOptions options;
    options.reports = &reports;
    // All three list kinds are switched on, which makes three passes over the same positions.
    options.listKinds = {1, 1, 1};
    options.byStations = true;
    options.store068 = true;
    // The outer index is the index of the position in the set: "Boden" gets 10 and 20, "Kies" gets
    // 20 and 30. Station 20 is shared on purpose, so that one block has to hold two positions.
    const KxProfVolume::RunStations stations{Stations({10.0, 20.0}), Stations({20.0, 30.0})};
    ASSERT_EQ(m_set.CalculateAll(stations, options), 1);
    EXPECT_EQ(LoadCount(reports, QStringLiteral("Profile.Volume1")), 1);
    EXPECT_EQ(LoadCount(reports, QStringLiteral("Profile.Volume2")), 6) << "two positions, three passes";
    EXPECT_EQ(LoadCount(reports, QStringLiteral("Profile.Volume6")), 8) << "pass 1: loaded again at a station's first area";
    EXPECT_EQ(LoadCount(reports, QStringLiteral("Profile.Volume7")), 8) << "pass 2";
    EXPECT_EQ(LoadCount(reports, QStringLiteral("Profile.Volume10")), 3);
    EXPECT_EQ(LoadCount(reports, QStringLiteral("Profile.Volume11")), 9) << "blocks 10, 20, 30 in every pass";
    const QStringList volumes = reports.Field(QStringLiteral("DELTAV"));
    ASSERT_EQ(volumes.size(), 12) << "four result lines in each pass";
    // Per pass the numbers of Volume10 (1, 2) and then the blocks: 10 {1}, 20 {1, 2}, 30 {2}.
    const QStringList numbers = reports.Field(QStringLiteral("POSNO"));
    // Each pass sets the number 2 times in the list of positions and 4 times in the blocks, so
    // three passes give 18.
    ASSERT_EQ(numbers.size(), 18);
    EXPECT_EQ(numbers.mid(0, 6), (QStringList{"1", "2", "1", "1", "2", "2"}));
    // 4 m² over the 10 m between the two stations is 40 m³. It stays 40 after three passes, so a
    // pass starts from zero and does not add to the one before.
    EXPECT_DOUBLE_EQ(m_set.GetPosition(0)->GetVolume(), 40.0);
    EXPECT_DOUBLE_EQ(m_set.GetPosition(1)->GetVolume(), 40.0);
    EXPECT_EQ(m_set.GetPosition(0)->GetRecords068().size(), 1) << "one record 10-20, written again in every pass";
}

// The result lines are handed over directly, without a run. The first field is the position
// number, the second the station, and the lines are unsorted so that the test sees the ordering
// done by ListByStations.
TEST_F(KxProfVolumeRunTest, TheStationListTakesTheLinesWithinATenthOfAMillimetreAsOneBlock)
{
    AddPosition(QStringLiteral("Boden"));
    axislists::RecordingReports reports;
    KxProfVolume::RunOptions options;
    options.reports = &reports;
    // 10.00005 and 10.000 differ by 0.00005 m, half of the tolerance of 0.0001 m, and so belong
    // together. The line with the larger value comes first, which shows that the block is still
    // headed by the smaller one.
    const QStringList lines{"1|20.000|4.000|0.000|1.000000000|40.000|40.000", "2|10.00005|4.000|0.000|1.000000000|0.000|0.000",
                            "1|10.000|4.000|0.000|1.000000000|0.000|0.000", "2|30.000|4.000|0.000|1.000000000|40.000|80.000"};
    ASSERT_EQ(m_set.ListByStations(lines, options), 1);
    EXPECT_EQ(reports.Field(QStringLiteral("STAT")),
              (QStringList{"10.000000", "20.000000", "30.000000"}))
        << "the smallest station opens a block";
    // The set holds just one position, so the list of positions contributes a single "1" even
    // though the lines also name number 2.
    EXPECT_EQ(reports.Field(QStringLiteral("POSNO")), (QStringList{"1", "2", "1", "1", "2"}))
        << "Volume10's number, then the block of 10 (10.00005 within it) in file order, 20 and 30";
    // From here on no template can be loaded, and the call has to report this with 0.
    reports.loadable = 0;
    EXPECT_EQ(m_set.ListByStations(lines, options), 0) << "no template";
}

// The point stations are a choice for the whole run: a single position whose points lie exactly on
// the nominal stations brings every position back to the nominal ones.
TEST_F(KxProfVolumeRunTest, PointStationsCountOnlyWhenEveryPositionsPointsLieOffTheirStations)
{
    struct Case
    {
        const char* what;
        bool secondExact;
        bool listed;
        double volume;
    };
    // Boxes of 4 m² at 10 and 20 with the points 5 mm further on: 40 either way, but listed only when off.
    for (const Case& c : {Case{"one position 5 mm off", false, true, 40.0}, Case{"a second one exact", true, true, 40.0}}) {
        // Removes what the case before left. Otherwise the equal "Boden" would be refused by
        // AddPosition and the second case would fail. In the first case the set is still empty,
        // and the call has to cope with that.
        m_set.RemovePosition(-1);
        AddPosition(QStringLiteral("Boden"));
        KxProfVolume::RunStations stations{Stations({10.0, 20.0}, 0.005)};
        if (c.secondExact) {
            AddPosition(QStringLiteral("Kies"));
            // Without a shift the mean point stations equal the nominal ones, which is what makes
            // this position the exact one.
            stations.push_back(Stations({10.0, 20.0}));
        }
        axislists::RecordingReports reports;
        KxProfVolume::RunOptions options;
        options.reports = &reports;
        // Asks for the point stations. Whether they are really used is decided by the check over
        // all positions.
        options.stationKind = 1;
        options.byStations = true;
        ASSERT_EQ(m_set.CalculateAll(stations, options), 1) << c.what;
        EXPECT_EQ(LoadCount(reports, QStringLiteral("Profile.StationDifference")), c.listed ? 1 : 0) << c.what;
        // Two differences belong to the two stations of "Boden". The exact stations of "Kies" add
        // none, otherwise the second case would give four.
        EXPECT_EQ(reports.Field(QStringLiteral("STDIFF")).size(), 2) << c.what;
        // Both stations move by the same 5 mm, so the distance stays 10 m and the volume 4 times
        // 10. The volume alone cannot show which stations were used; the first listed station
        // below does.
        EXPECT_NEAR(m_set.GetPosition(0)->GetVolume(), c.volume, 1e-9) << c.what;
        const QStringList at = reports.Field(QStringLiteral("STAT"));
        ASSERT_FALSE(at.isEmpty()) << c.what;
        EXPECT_EQ(at.first(), c.secondExact ? QStringLiteral("10.000000") : QStringLiteral("10.005000"))
            << c.what << ": nominal stations as soon as one position lies on them";
    }
}

TEST_F(KxProfVolumeRunTest, ACancelFailsTheRunAndListsNoStations)
{
    AddPosition(QStringLiteral("Boden"));
    AddPosition(QStringLiteral("Kies"));
    axislists::RecordingReports reports;
    KxProfVolume::RunOptions options;
    options.reports = &reports;
    options.byStations = true;
    int calls = 0;
    // The first call returns true and the second false, so the run is stopped at its second report
    // of progress.
    options.progress = [&](double) { return ++calls < 2; };
    const KxProfVolume::RunStations stations{Stations({10.0, 20.0}), Stations({20.0, 30.0})};
    EXPECT_EQ(m_set.CalculateAll(stations, options), 0);
    // A cancelled run returns before the list by stations, so the template that opens that list is
    // not loaded although byStations is set.
    EXPECT_EQ(LoadCount(reports, QStringLiteral("Profile.Volume10")), 0);
    EXPECT_EQ(LoadCount(reports, QStringLiteral("Profile.Volume2")), 1) << "the second position is not computed";
}

// Two open projects, "Bestand" and "Planung", each with an axis "A1" and a profile facade, under
// services of its own. What SetUp installs globally refers to members of this fixture, so TearDown
// has to take it back before they are destroyed.
class KxProfVolumeHorizonsTest : public KxProfRebTest
{
protected:
    /// Services whose reports record (no summary box).
    class Services : public KxCoreServices
    {
    protected:
        std::unique_ptr<KxReports> CreateReports() override { return std::make_unique<KxRecordingReports>(); }
    };
    void SetUp() override
    {
        KxProfRebTest::SetUp();
        // Install hands back the services that were active before; they are kept for TearDown.
        m_outer = KxCoreServices::Install(&m_recording);
        m_recording.GetObjectTypes()->EditNewObjectTypes(0);
        // The axis is added before any section, because AddSection builds its profiles on the
        // project's axes under the name "A1". The order of the loop makes m_profiles[0] "Bestand"
        // and m_profiles[1] "Planung".
        for (KxTestProject* project : {&m_first, &m_second}) {
            auto* axes = dynamic_cast<KxAxesFacade*>((*project)->MakeFacade(KxCoorFacadeKind::Axes));
            axes->AddAxis(std::make_unique<KxAxis>(QStringLiteral("A1"),
                                                   std::vector<KxPoint>{KxPoint(0.0, 0.0), KxPoint(1000.0, 0.0)}),
                          0);
            m_profiles.push_back(dynamic_cast<KxProfilesFacade*>((*project)->MakeFacade(KxCoorFacadeKind::Profiles)));
        }
        m_first->SetNameAlias(QStringLiteral("Bestand"));
        m_second->SetNameAlias(QStringLiteral("Planung"));
        KxTestProject::SetOpenProjects({&m_first, &m_second});
        m_set.SetAxis(QStringLiteral("A1"), QString());
    }
    void TearDown() override
    {
        // The reverse of SetUp: first the list of open projects is emptied, then the former
        // services return, and the base fixture is closed last.
        KxTestProject::SetOpenProjects({});
        KxCoreServices::Install(m_outer);
        KxProfRebTest::TearDown();
    }
    /// A cross section at the station with two points of each code (0: no HZ code).
    void AddSection(KxProfilesFacade& profiles, double station, std::initializer_list<int> codes)
    {
        auto profile =
            std::make_unique<KxProfile>(profiles.GetAxes(), QStringLiteral("A1"), KxProfile::kCrossSection, station);
        // Counts on over all codes, so the point names stay unique within the section. Codes {0,
        // 5} give points 1 and 2 without code and 3 and 4 with HZ05.
        int n = 0;
        for (const int code : codes) {
            tag_OBJINFO info = Horizon(code);
            // Code 0 passes a null pointer instead of an object info, and that is how a point
            // without HZ code is made. All points lie at height 100.0, since these tests look at
            // codes and not at areas.
            for (const double x : {-5.0, 5.0})
                profile->AddPoint(QString::number(++n), x, station, 100.0, code ? &info : nullptr, 7);
        }
        profiles.ReplaceProfile(-1, std::move(profile), -1, 0);
    }
    QStringList Names() const
    {
        // Joins name and code as "Bestand/0", so one comparison covers the order, the names and
        // the codes of the entries.
        QStringList names;
        for (const KxVolHorizon& entry : m_set.GetHorizons()) names << entry.name + u'/' + QString::number(entry.code);
        return names;
    }

    Services m_recording;
    KxCoreServices* m_outer = nullptr;
    KxTestProject m_first;
    KxTestProject m_second;
    std::vector<KxProfilesFacade*> m_profiles;
    // This initializer runs before SetUp installs m_recording. The tests therefore fetch the
    // reports again for the calls that should record.
    KxProfVolume m_set{m_feedback, KxCoreServices::Get().GetReports(1)};
};

// Four kinds of points in two projects give three entries. The points without code belong to their
// project and appear under each alias, while HZ05 is shared and listed once, at the first project
// that has it.
TEST_F(KxProfVolumeHorizonsTest, PointsWithoutCodeGiveOneEntryPerProjectAndACodeOneEntry)
{
    AddSection(*m_profiles[0], 10.0, {0, 5});
    AddSection(*m_profiles[1], 10.0, {0, 5});
    ASSERT_EQ(m_set.CollectHorizons(m_profiles, KxCoreServices::Get().GetObjectTypes()), 1);
    EXPECT_EQ(Names(), (QStringList{"Bestand/0", "Objektart HZ05/5", "Planung/0"}));
    EXPECT_EQ(m_set.GetHorizons()[1].profiles, m_profiles[0]) << "the first project's HZ05";
    EXPECT_TRUE(m_feedback.Questions().empty());
    // Emptied so that the second collection is judged by itself. One project with code 0 and HZ05
    // gives exactly two entries, the smallest number that is accepted.
    m_set.GetHorizons().clear();
    ASSERT_EQ(m_set.CollectHorizons({m_profiles[0]}, KxCoreServices::Get().GetObjectTypes()), 1);
    EXPECT_EQ(Names(), (QStringList{"Bestand/0", "Objektart HZ05/5"}));
}

// Two points without code make a single entry. That is below the minimum of two, so the call
// returns 0, leaves the list empty and tells the user once.
TEST_F(KxProfVolumeHorizonsTest, OneProjectWithoutCodesIsTooFewAndSaysSo)
{
    AddSection(*m_profiles[0], 10.0, {0});
    EXPECT_EQ(m_set.CollectHorizons({m_profiles[0]}, KxCoreServices::Get().GetObjectTypes()), 0);
    EXPECT_TRUE(m_set.GetHorizons().empty());
    ASSERT_EQ(m_feedback.Questions().size(), 1u);
    EXPECT_EQ(m_feedback.Questions()[0].question.textId, KxProfVolume::kTooFewHorizonsText);
    // value(0) gives an empty string when no message exists, so the expectation fails cleanly
    // instead of reading past the end.
    EXPECT_TRUE(m_feedback.Messages().value(0).startsWith(QStringLiteral("Es wurden weniger als 2 Horizonte")));
}

// The run is blocked only if a selected position uses the code and both projects have it in a
// cross section at a checked station. The three checks below start with the full conflict and then
// take away one condition at a time.
TEST_F(KxProfVolumeHorizonsTest, ACodeOfTheSelectedPositionsInTwoProjectsAtAStationBlocksTheRun)
{
    AddSection(*m_profiles[0], 10.0, {0, 3});
    AddSection(*m_profiles[1], 10.0, {3, 5});
    ASSERT_EQ(m_set.CollectHorizons(m_profiles, KxCoreServices::Get().GetObjectTypes()), 1);
    auto position = std::make_unique<KxPosition>(m_set.GetHorizons(), m_profiles[0], QStringLiteral("A1"), m_feedback,
                                                 KxCoreServices::Get().GetReports(1));
    position->SetName(QStringLiteral("Boden"));
    KxPosition::Interval interval;
    interval.end = 100.0;
    // The codes are turned into indices of the collected list, because the intervals store
    // indices. The entry positions depend on what CollectHorizons found and are not written down
    // here.
    interval.horizons = {m_set.FindHorizonByCode(3), KxPosition::kUnbounded, m_set.FindHorizonByCode(5),
                         KxPosition::kUnbounded};
    position->AddInterval(interval);
    ASSERT_EQ(m_set.AddPosition(std::move(position)), nullptr);
    EXPECT_EQ(m_set.CheckHorizonCodes({10.0}, QStringLiteral("A1"), KxCoreServices::Get().GetReports(1)), 0)
        << "HZ03 in both projects at 10";
    EXPECT_EQ(m_set.CheckHorizonCodes({20.0}, QStringLiteral("A1"), KxCoreServices::Get().GetReports(1)), 1)
        << "no cross section there";
    m_set.GetPosition(0)->SetSelected(false);
    EXPECT_EQ(m_set.CheckHorizonCodes({10.0}, QStringLiteral("A1"), KxCoreServices::Get().GetReports(1)), 1)
        << "no selected position uses a code";
}

// A range cuts the solid at both ends. Without it the five boxes would give 4 m² over 40 m, which
// is 160 m³.
TEST_F(KxProfVolumeRunTest, StationsInsideARangeAddNothingEvenWhenTheyAreStillSelected)
{
    AddPosition(QStringLiteral("Boden"));
    KxPosition& position = *m_set.GetPosition(0);
    // Set before the run, since the limits decide how CalculateAll treats the stations. The
    // reference points to the position that the set owns, so its volume can be read from it
    // afterwards.
    ASSERT_EQ(position.AddLimitRange(15.0, 45.0, false), 1);
    axislists::RecordingReports reports;
    KxProfVolume::RunOptions options;
    options.reports = &reports;
    const KxProfVolume::RunStations stations{Stations({10.0, 20.0, 30.0, 40.0, 50.0})};
    ASSERT_EQ(m_set.CalculateAll(stations, options), 1);
    // 4 m² at 10 closed at 15 (10 m³), opened at 45 up to 4 m² at 50 (10 m³); 20, 30 and 40 lie in the range.
    EXPECT_NEAR(position.GetVolume(), 20.0, 1e-9);
    // The listed stations are 10, 15, 45 and 50, hence the distances 0, 5, 30 and 5. The 30 m
    // across the range has area 0 at both ends and adds nothing, while each outer piece is (4 + 0)
    // / 2 times 5.
    EXPECT_EQ(reports.Field(QStringLiteral("DSTAT")), (QStringList{"0.000000", "5.000000", "30.000000", "5.000000"}));
}

/// The run's lists written through the program's own templates (data/ORTELA.GON) into the list file.
class KxProfVolumeListFileTest : public dtmlistfile::Fixture
{
};

TEST_F(KxProfVolumeListFileTest, AllListKindsAndTheStationListEqualTheGoldenList)
{
    KxCoreServices::Get().GetObjectTypes()->EditNewObjectTypes(0);
    KxRecordingFeedback feedback;
    KxProfVolume set(feedback, KxCoreServices::Get().GetReports(1));
    set.SetAxis(QStringLiteral("A1"), QString());
    set.GetHorizons() = {{QStringLiteral("Gelände"), 3, nullptr}, {QStringLiteral("Aushub"), 5, nullptr}};
    // "Boden" over boxes of 4 m² at 10 and 20, "Kies" over boxes of 8 m² at 20 and 30.
    std::vector<std::unique_ptr<KxProfile>> sections;
    // Sized for both positions beforehand, because the loop below writes to an index instead of
    // appending.
    KxProfVolume::RunStations stations(2);
    for (const auto& [name, height, at] : {std::tuple{QStringLiteral("Boden"), 1.0, std::vector<double>{10.0, 20.0}},
                                           std::tuple{QStringLiteral("Kies"), 2.0, std::vector<double>{20.0, 30.0}}}) {
        ASSERT_EQ(set.AddPosition(kxprofvolumeruntest::BoxPosition(set, name, feedback)), nullptr);
        for (const double station : at) {
            sections.push_back(kxprofvolumeruntest::Box(station, height));
            // The position was added just before, so count minus one is its index: 0 for "Boden"
            // and 1 for "Kies". Should a position be refused, the assertion above stops the test
            // before stations reach the wrong entry.
            stations[static_cast<std::size_t>(set.GetPositionCount() - 1)].push_back(
                {station, station, {{sections.back().get(), nullptr}}});
        }
    }
    KxProfVolume::RunOptions options;
    options.title = QStringLiteral("Los 1");
    // These are the fixture's real reports and not a recorder, so the templates are truly filled
    // and a list file is produced.
    options.reports = app.GetReports(1);
    options.listKinds = {1, 1, 1};
    options.byStations = true;
    ASSERT_EQ(set.CalculateAll(stations, options), 1);
    EXPECT_DOUBLE_EQ(set.GetPosition(0)->GetVolume(), 40.0);
    // 8 m² over 10 m. The two volumes differ so that a mix-up of the positions would show in the
    // list.
    EXPECT_DOUBLE_EQ(set.GetPosition(1)->GetVolume(), 80.0);
    const QString written = Written(QStringLiteral("volume-run.lst"));
    EXPECT_EQ(written, Read(kxtest::DataPath(QStringLiteral("profvolume/volume-run.lst")))) << written.toStdString();
}
