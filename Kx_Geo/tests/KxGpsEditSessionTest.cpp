// The working copy of the GNSS station editor: the fields of a station (name, WGS X, Y, Z) taken with their checks,
// and what the rows hand back to the project's GNSS data - as one undo group that undoes to exactly the data
// before, with the note on antenna heights once and nothing at all when a station keeps a rover of its own name.
//
// WGS positions: the geocentric coordinates of 10° E, 50° N at several ellipsoidal heights, from PROJ:
//   echo "10 50 H" | cs2cs -f %.4f +proj=longlat +ellps=WGS84 +to +proj=geocent +ellps=WGS84
// H = 200 m: 4045583.0098 713345.4373 4862942.2466 (1.6 km below the mean radius 6367444 m: valid)
// H = 18000 m: 4056850.8053 715332.2537 4876577.8377 (16.2 km above it: valid)
// H = 22500 m: 4059699.4053 715834.5387 4880025.0377 (20.7 km above it: refused)

#include "gps/KxGpsEditSession.h"

#include "gps/KxGpsData.h"
#include "gps/KxGpsDataUndo.h"

#include "KxObsTestPoints.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

namespace kxgpseditsessiontest
{
// The valid position at H = 200 m, shared by the known stations and the simulated network builds.
constexpr double kWgs200[3] = {4045583.0098, 713345.4373, 4862942.2466};

KxObsTestPoints& SessionPoints()
{
    // The order matters: a point's place, counted from 0, is the index a baseline gets, so 2001
    // has index 3. The object is static because stations and data keep its address and must not
    // outlive it.
    static KxObsTestPoints points({{"1001", -1, 0, 0, 10},
                                   {"1002", -1, 100, 0, 11},
                                   {"1003", -1, 0, 100, 10},
                                   {"2001", -1, 100, 100, 12},
                                   {"2002", -1, 50, 50, 12},
                                   {"2003", -1, 60, 50, 12}});
    return points;
}

KxGpsTarget Baseline(const char* rover, double dx, double heightRef = 1.5, double heightRover = 1.8)
{
    // Only dx differs between most baselines, which makes each recognisable in Describe(). The
    // point index is left unset, so a test can see it being looked up on take-over.
    KxGpsTarget t;
    t.name = QString::fromLatin1(rover);
    t.flags = kxGpsVector | kxGpsHeights;
    t.d[0] = dx;
    t.d[1] = 20.0;
    t.d[2] = -5.0;
    t.heights[0] = heightRef;
    t.heights[1] = heightRover;
    return t;
}

KxGpsStation Station(const char* name, std::initializer_list<KxGpsTarget> targets, bool known = false)
{
    // A known station carries the flags 7 and the position at 200 m, any other the flags 0 and
    // zeros. The tests compare these flag values directly.
    KxGpsStationRecord record{QString::fromLatin1(name), QString(), known ? 7u : 0u, 0, 0, 0};
    if (known) {
        record.x = kWgs200[0];
        record.y = kWgs200[1];
        record.z = kWgs200[2];
    }
    KxGpsStation station(&SessionPoints(), record);
    for (const KxGpsTarget& t : targets)
        station.AppendTarget(t);
    return station;
}

/// The data as text: per station its name, position state and baselines with their antenna heights.
QStringList Describe(const KxGpsData& data)
{
    // The first station of the set-up reads "1001 4045583.009800 2001:10.0000/1.800
    // 2002:20.0000/1.800". Of the position just X is printed, of a baseline dx and the rover's
    // antenna height.
    QStringList lines;
    for (const KxGpsStation& s : data.GetStations()) {
        double wgs[3];
        s.GetWgs(wgs);
        QString line =
            s.GetName() + (s.IsKnown() ? QStringLiteral(" %1").arg(wgs[0], 0, 'f', 6) : QStringLiteral(" -"));
        for (const KxGpsTarget& t : s.GetTargets())
            line += QStringLiteral(" %1:%2/%3").arg(t.name).arg(t.d[0], 0, 'f', 4).arg(t.heights[1], 0, 'f', 3);
        lines.push_back(line);
    }
    return lines;
}

// Each test starts with three stations in the project's data and an empty undo list; a session
// copies them, is edited, and hands its rows back through Apply().
class KxGpsEditSessionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Index -1 adds a station instead of replacing one. These calls leave no undo record,
        // which the record counts in the tests rely on.
        data.ReplaceStation(-1, Station("1001", {Baseline("2001", 10), Baseline("2002", 20)}, true), -1, false);
        data.ReplaceStation(-1, Station("1002", {Baseline("1001", -30)}), -1, false);
        data.ReplaceStation(-1, Station("1003", {Baseline("2003", 40)}), -1, false);
        before = Describe(data);
    }
    /// The records saved since the set-up all share one group; that group undoes to the data of the set-up.
    void ExpectOneGroupUndoingAll(std::size_t records)
    {
        // Needs at least one record, because record 0 names the group. A test that expects no
        // change checks the count itself.
        ASSERT_EQ(undo.GetCount(), records);
        const int group = undo.GetRecord(0).group;
        for (std::size_t i = 1; i < records; ++i)
            EXPECT_EQ(undo.GetRecord(i).group, group);
        std::vector<KxGpsUndoRecord> taken, redo;
        // The undo really changes the data, so afterwards they are as SetUp left them and a loop
        // can go on with its next case.
        ASSERT_TRUE(data.UndoGroup(group, taken, redo));
        EXPECT_EQ(Describe(data), before);
    }
    /// The station of the row changed by `change` and stored back.
    template <class Change> void Edit(KxGpsEditSession& session, qsizetype row, Change change)
    {
        // The change works on a copy, and the row keeps its old content until Store() puts the
        // copy back. Rows shift after Remove(), so `row` counts the rows as they are now.
        KxGpsStation station = session.Station(row)->Copy();
        change(station);
        session.Store(row, std::move(station));
    }

    // Declared before data, which holds its address, so that it is built first and destroyed last.
    KxGpsDataUndo undo;
    KxGpsData data{&SessionPoints(), &undo};
    KxRecordingFeedback feedback;
    QStringList before;
};
} // namespace kxgpseditsessiontest

using namespace kxgpseditsessiontest;

TEST_F(KxGpsEditSessionTest, FieldsAreTakenWithTheirChecks)
{
    using E = KxGpsEditSession::FieldError;
    struct Case
    {
        const char* label;
        const char* name;
        const char* x;
        const char* y;
        const char* z;
        E error;
        // Each case starts from a station with the flags 7, so 7 after a refusal means untouched,
        // and 0 means the position was taken away.
        std::uint32_t flags; ///< of the station afterwards
        unsigned textId;     ///< the question asked, 0 none
    };
    // The limit lies between two cases: 16.2 km above the mean radius passes, 20.7 km does not. A
    // blank counts as empty, but one empty field beside two filled ones is an error. The missing
    // name is reported by the return value alone, without a question.
    const Case cases[] = {
        {"position at 200 m", "1009", "4045583.0098", "713345.4373", "4862942.2466", E::None, 7, 0},
        {"position at 18 km", "1009", "4056850.8053", "715332.2537", "4876577.8377", E::None, 7, 0},
        {"three empty fields: no position", "1009", "", " ", "", E::None, 0, 0},
        {"position at 22.5 km", "1009", "4059699.4053", "715834.5387", "4880025.0377", E::Wgs, 7, 21548},
        {"one field empty", "1009", "4045583.0098", "", "4862942.2466", E::Wgs, 7, 21548},
        {"no number", "1009", "abc", "713345.4373", "4862942.2466", E::Wgs, 7, 21548},
        {"no name", "", "4045583.0098", "713345.4373", "4862942.2466", E::Name, 7, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Fresh for each case, since recorded questions add up.
        KxRecordingFeedback asked;
        KxGpsStation station = Station("1001", {Baseline("2001", 10)}, true);
        const KxGpsEditSession::Fields fields{QString::fromLatin1(c.name), QString::fromLatin1(c.x),
                                              QString::fromLatin1(c.y), QString::fromLatin1(c.z), QStringLiteral("VP")};
        EXPECT_EQ(KxGpsEditSession::ApplyFields(station, fields, asked), c.error);
        EXPECT_EQ(station.GetData().flags, c.flags);
        if (c.textId) {
            ASSERT_EQ(asked.Questions().size(), 1);
            EXPECT_EQ(asked.Questions()[0].question.textId, c.textId);
            EXPECT_EQ(asked.Questions()[0].question.module, QStringLiteral("GpsDlgs"));
            EXPECT_EQ(asked.Messages().value(0), QStringLiteral("WGS Koordinaten sind ungültig."));
        }
        // Taking the fields is all or nothing: with a bad position the valid name 1009 isn't
        // stored either.
        if (c.error != E::None) {
            EXPECT_EQ(station.GetName(), QStringLiteral("1001")) << "a refused station stays as it was";
            continue;
        }
        EXPECT_TRUE(asked.Questions().isEmpty());
        EXPECT_EQ(station.GetName(), QStringLiteral("1009"));
        EXPECT_EQ(station.GetInfo(), QStringLiteral("VP"));
        // Without a position there are no coordinates to compare.
        if (c.flags == 0) continue;
        double wgs[3];
        station.GetWgs(wgs);
        EXPECT_NEAR(wgs[0], QString::fromLatin1(c.x).toDouble(), 1e-9);
        EXPECT_NEAR(wgs[2], QString::fromLatin1(c.z).toDouble(), 1e-9);
    }
}

TEST_F(KxGpsEditSessionTest, ATextLeftAsShownKeepsTheExactPosition)
{
    // The values have more digits than the four decimals a field shows: X 4045583.009812 appears
    // as 4045583.0098. Reading the text back would shift it by 0.000012 m.
    KxGpsStation station(&SessionPoints(),
                         {QStringLiteral("1001"), QString(), 7, 4045583.009812, 713345.437349, 4862942.246551});
    KxGpsEditSession::Fields fields = KxGpsEditSession::FieldsOf(station);
    EXPECT_EQ(fields.x, QStringLiteral("4045583.0098"));
    EXPECT_EQ(fields.y, QStringLiteral("713345.4373"));
    // Z alone differs from the text shown, so it alone may be read from its field.
    fields.z = QStringLiteral("4862942.2500");
    ASSERT_EQ(KxGpsEditSession::ApplyFields(station, fields, feedback), KxGpsEditSession::FieldError::None);
    double wgs[3];
    station.GetWgs(wgs);
    // Compared exactly on purpose; a tolerance of a tenth of a millimetre would hide the rounding
    // this test is about.
    EXPECT_EQ(wgs[0], 4045583.009812);
    EXPECT_EQ(wgs[1], 713345.437349);
    EXPECT_EQ(wgs[2], 4862942.25) << "the typed value";
}

TEST_F(KxGpsEditSessionTest, RenamesDeletionsAndNewStationsGoOverAsOneUndoGroupInNameOrder)
{
    KxGpsEditSession session(data);
    ASSERT_EQ(session.RowCount(), 3);
    // Keys are the station numbers of the project counted from 1, so row 2 has key 3.
    EXPECT_EQ(session.Key(2), 3);
    // 1003 becomes 1000 and so has to move from the last place to the first on take-over.
    Edit(session, 2, [](KxGpsStation& s) {
        KxGpsStationRecord r = s.GetData();
        r.name = QStringLiteral("1000");
        s.SetData(r);
    });
    // Removing row 1 moves the renamed station up to row 1, and the appended one then becomes row
    // 2.
    session.Remove(1);
    session.Append(Station("1005", {Baseline("2001", 50)}));
    EXPECT_EQ(session.Key(2), 0) << "a station added here";
    EXPECT_EQ(Describe(data), before) << "nothing reaches the project before Apply";

    const KxGpsEditSession::Result result = session.Apply(feedback);
    EXPECT_TRUE(result.applied);
    EXPECT_FALSE(result.heightsChanged);
    EXPECT_TRUE(feedback.Questions().isEmpty());
    const QStringList after = Describe(data);
    ASSERT_EQ(after.size(), 3);
    EXPECT_TRUE(after[0].startsWith(QStringLiteral("1000 - 2003"))) << after[0].toStdString();
    EXPECT_TRUE(after[1].startsWith(QStringLiteral("1001 "))) << after[1].toStdString();
    EXPECT_TRUE(after[2].startsWith(QStringLiteral("1005 - 2001"))) << after[2].toStdString();
    // 2001 is the fourth of the session points, index 3, although the baseline was made without an
    // index.
    EXPECT_EQ(data.GetStation(2)->GetTargetPtr(0).pointIndex, 3) << "the indices are looked up";
    // Two records for the rename, one for the deletion of 1002 and one for the added 1005 make
    // four.
    ExpectOneGroupUndoingAll(4); // the rename: out, and in at its place in name order
}

TEST_F(KxGpsEditSessionTest, ChangedAntennaHeightsAreNotedOnce)
{
    struct Case
    {
        const char* label;
        bool heights; ///< change the rover heights of two stations, else only their names
        int notes;
        std::size_t records;
    };
    // A changed height replaces a station in place, one record each, so two stations give 2. A
    // changed name takes a station out and puts it in again, so two stations give 4.
    const Case cases[] = {{"heights of two stations", true, 1, 2}, {"names only", false, 0, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        KxRecordingFeedback asked;
        KxGpsEditSession session(data);
        for (qsizetype row : {0, 2})
            Edit(session, row, [&](KxGpsStation& s) {
                if (c.heights) {
                    // Raises the rover height from 1.8 to 1.9 in the working copy.
                    s.GetTargetPtr(0).heights[1] += 0.1;
                    return;
                }
                KxGpsStationRecord r = s.GetData();
                r.name += QStringLiteral("9");
                s.SetData(r);
            });
        EXPECT_EQ(session.Apply(asked).heightsChanged, c.heights);
        // Two stations changed their heights, yet one note is expected: it belongs to the
        // take-over, not to the station.
        ASSERT_EQ(asked.Questions().size(), c.notes);
        if (c.notes) {
            EXPECT_EQ(asked.Questions()[0].question.textId, 21559u);
            EXPECT_TRUE(asked.Messages()[0].startsWith(QStringLiteral("Die Auswirkung der Antennenhöhen")));
        }
        ExpectOneGroupUndoingAll(c.records);
        // The data are already undone; clearing the list lets the next case count its records from
        // zero.
        undo.Clear();
    }
}

TEST_F(KxGpsEditSessionTest, EmptiedWgsFieldsAreStoredAsNoPosition)
{
    // The network build places every station, also the one whose position the user takes away.
    data.SetWgsNetBuilder([](const KxGpsData&, bool, int, KxGpsData::WgsPositions& out) {
        for (const char* name : {"1001", "1002", "1003"})
            out.insert(QString::fromLatin1(name), {kWgs200[0], kWgs200[1], kWgs200[2]});
        return true;
    });
    // The builder has to be set before the session is made, because the session's copy of the
    // stations is what it places.
    KxGpsEditSession session(data);
    KxGpsStation station = session.Station(0)->Copy();
    KxGpsEditSession::Fields fields = KxGpsEditSession::FieldsOf(station);
    fields.x.clear();
    fields.y.clear();
    fields.z.clear();
    ASSERT_EQ(KxGpsEditSession::ApplyFields(station, fields, feedback), KxGpsEditSession::FieldError::None);
    session.Store(0, std::move(station));
    // Edited() gives the station as the user left it. The position from the network build must not
    // come back here, or the emptied fields would fill again.
    EXPECT_FALSE(session.Edited(0).IsKnown()) << "the fields show no position again";
    EXPECT_TRUE(KxGpsEditSession::FieldsOf(session.Edited(0)).x.isEmpty());
    ASSERT_TRUE(session.Apply(feedback).applied);
    ASSERT_TRUE(data.GetStation(0)->GetName() == QStringLiteral("1001"));
    EXPECT_FALSE(data.GetStation(0)->IsKnown());
    EXPECT_EQ(data.GetStation(0)->GetData().flags, 0u);
    // The name is unchanged, so the station is replaced in place with a single record.
    ExpectOneGroupUndoingAll(1);
}

TEST_F(KxGpsEditSessionTest, PositionsOfTheNetworkBuildAreNoEdit)
{
    // The copy places 1002, which has no WGS position, by the network build; taking over changes nothing.
    data.SetWgsNetBuilder([](const KxGpsData&, bool, int, KxGpsData::WgsPositions& out) {
        // The position lies some metres off the shared one and is given to 1002 alone, the station
        // whose state the test looks at.
        out.insert(QStringLiteral("1002"), {kWgs200[0] + 30, kWgs200[1] - 20, kWgs200[2] + 5});
        return true;
    });
    KxGpsEditSession session(data);
    EXPECT_TRUE(session.Station(1)->IsKnown());
    EXPECT_FALSE(data.GetStation(1)->IsKnown()) << "the project's data are not placed";
    // A take-over without changes still counts as applied. Were the built position taken for an
    // edit, 1002 would leave a record and become known in the project.
    ASSERT_TRUE(session.Apply(feedback).applied);
    EXPECT_EQ(undo.GetCount(), 0u);
    EXPECT_EQ(Describe(data), before);
}

TEST_F(KxGpsEditSessionTest, ARoverOfTheStationsOwnNameKeepsTheDataAsTheyWere)
{
    KxGpsEditSession session(data);
    // Station 1001 gets a rover called 1001, a baseline from the point to itself.
    Edit(session, 0, [](KxGpsStation& s) { s.AppendTarget(Baseline("1001", 5)); });
    // This deletion would be valid by itself. It shows that one bad station stops the whole
    // take-over, not just its own row.
    session.Remove(2);
    const KxGpsEditSession::Result result = session.Apply(feedback);
    EXPECT_FALSE(result.applied);
    ASSERT_EQ(feedback.Messages().size(), 1);
    EXPECT_TRUE(feedback.Messages()[0].contains(QStringLiteral("gleichnamige Roverpunkte gefunden:\n1001")))
        << feedback.Messages()[0].toStdString();
    EXPECT_EQ(undo.GetCount(), 0u);
    EXPECT_EQ(Describe(data), before);
    // Three rows less the removed one: the edits survive the refusal, and the session can be
    // corrected and applied again.
    EXPECT_EQ(session.RowCount(), 2) << "the rows stay for another try";
}
