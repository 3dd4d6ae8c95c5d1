// Loading and checking the readings of raw stations from small Z-files written here in the record layout
// (columns from 0: line 0-3, code 5-6, code field 8-14, name 16-31, values 32-43, 44-55, 56-67, "|" at 70).

#include "KxTachyTestSupport.h"
#include "KxTestEnv.h"
#include "app/KxCoreServices.h"
#include "objects/KxObjectTypes.h"
#include "tachy/KxRawData.h"
#include "tachy/KxRawStation.h"
#include "tests/KxRecordingReports.h"
#include "utilities/KxArrays.h"
#include "utilities/KxTime.h"

#include <QFile>
#include <functional>
#include <map>
#include <gtest/gtest.h>

namespace
{
// Builds one record by fixed widths: 4, 2, 7 and 16 characters, then three values of 11, each
// after one blank, which puts the "|" at column 70. Names are set right, so "P1" gets 14 leading
// blanks. The widths are minimums: a longer name or value would push all later columns to the
// right.
QString ZRecord(int line, int code, const QString& codeField, const QString& name, double d = 0, double hz = 0,
                double v = 0, const QString& info = QString())
{
    // Each arg call fills the lowest marker still left, so a code field or name must not contain a
    // percent sign followed by a digit, or the next value would land inside it.
    return QStringLiteral("%1 %2 %3 %4 %5 %6 %7  |%8")
        .arg(line, 4)
        .arg(code, 2, 10, QChar(u'0'))
        .arg(codeField, 7)
        .arg(name, 16)
        .arg(QString::number(d, 'f', 4), 11)
        .arg(QString::number(hz, 'f', 5), 11)
        .arg(QString::number(v, 'f', 5), 11)
        .arg(info);
}

class KxRawStationTest : public KxTachyFiles
{
protected:
    // The base class runs first, because the prism table is copied into its settings folder. A
    // failed copy is fatal here, and gtest then skips the test body.
    void SetUp() override
    {
        KxTachyFiles::SetUp();
        ASSERT_TRUE(QFile::copy(kxtest::DataPath(QStringLiteral("tachy/PRISMA.DAT")),
                                folders.settings + QStringLiteral("PRISMA.DAT")));
    }
    // Writes to the same path on each call, so a later call replaces the earlier file. A test that
    // calls it twice must be done with the first content or write the same lines again.
    QString Write(const QStringList& lines)
    {
        const QString path = folders.work + QStringLiteral("test.z");
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            for (const QString& line : lines)
                file.write((line + QStringLiteral("\r\n")).toLatin1());
        // Latin-1 gives one byte per character, so the columns of the records are byte offsets
        // too.
        return path;
    }
    // Takes a file through the three steps in their order: Preload finds the stations,
    // UniteStations joins set-ups of one name, and PostLoad reads the readings. A failed ASSERT
    // leaves only this helper, not the calling test, which then goes on with data that is not
    // loaded.
    void Load(KxRawData& data, const QStringList& lines, const KxRawParams& params = KxRawParams())
    {
        ASSERT_EQ(data.Preload(Write(lines), 0, nullptr, nullptr, nullptr, 1), 1);
        data.UniteStations();
        ASSERT_EQ(data.PostLoad(0, 0, 0, 100, &params, 0, nullptr), 1);
    }
    // Looks for a whole log entry, not a part of one, and accepts it at level 1 or 2. The message
    // must therefore be given complete, with its final full stop.
    bool Logged(const QString& message) const
    {
        return reports.log.contains(QStringLiteral("Error 2 RawData: ") + message) ||
               reports.log.contains(QStringLiteral("Error 1 RawData: ") + message);
    }
    KxRecordingReports reports;
};
} // namespace

TEST_F(KxRawStationTest, ReadingsTakeTheContextOfTheirLinesAndSetUps)
{
    KxRawData data(feedback, &reports);
    // In the code field the first two digits are the instrument (station record) or the prism
    // (reading), and the other five are the height in mm: 0101550 is instrument 01 at 1550 mm. In
    // the date record the field carries the time, 0000815 for 08:15. The weather record has its
    // values in the name: 0905 and 1013.
    Load(data, {ZRecord(1, 5, QStringLiteral("0000815"), QStringLiteral("19.12.2026")),
                ZRecord(2, 6, QStringLiteral("0000000"), QStringLiteral("09051013")),
                ZRecord(3, 10, QStringLiteral("0101550"), QStringLiteral("S1")),
                ZRecord(4, 20, QStringLiteral("0101500"), QStringLiteral("P1"), 50, 10, 100),
                ZRecord(5, 20, QStringLiteral("0000000"), QStringLiteral("P1"), 50, 210, 300),
                ZRecord(6, 20, QStringLiteral("0500500"), QStringLiteral("ROD"), 30, 20, 100),
                ZRecord(7, 20, QStringLiteral("0501000"), QStringLiteral("ROD"), 30, 20, 99.99),
                ZRecord(8, 20, QStringLiteral("0501500"), QStringLiteral("ROD"), 30, 20, 99.98),
                ZRecord(9, 10, QStringLiteral("0201480"), QStringLiteral("S2")),
                ZRecord(10, 20, QStringLiteral("0101500"), QStringLiteral("X1"), 40, 30, 100),
                ZRecord(11, 10, QStringLiteral("0101600"), QStringLiteral("S1")),
                ZRecord(12, 20, QStringLiteral("0000000"), QStringLiteral("P1"), 50, 10, 100)});
    // Both set-ups of S1 still count as stations after uniting. The second stays in the list at
    // index 2 but is not selected, and its reading is found in the first.
    ASSERT_EQ(data.GetStationCount(), 3);
    KxRawStation* s1 = data.GetStation(0);
    int64_t first = 0;
    int64_t last = 0;
    s1->GetLineRange(&first, &last);
    EXPECT_EQ(first, 3);
    EXPECT_EQ(last, 12);
    EXPECT_FALSE(data.GetStation(2)->IsSelected());
    // Five readings of the first set-up and one of the second. The check is fatal because the loop
    // below uses the reading's index for the six cases.
    ASSERT_EQ(s1->GetReadingCount(), 6); // the reading of S2 between the two set-ups is not S1's

    KxTime stamp;
    stamp.SetTime(2026, 12, 19, 8, 15, 0);
    struct Case
    {
        const char* name; // 16 characters and the set character, leading blanks removed
        int prism;
        double th;
        double ih;
        int setup;
    };
    const Case cases[] = {
        {"P10", 1, 1500, 1550, 1},
        {"P10", 1, 1500, 1550, 1},   // "00" keeps the prism, "00000" the target height of the target
        {"ROD1", 5, 500, 1550, 1},    // each reading to a rod is a target of its own
        {"ROD2", 5, 1000, 1550, 1},
        {"ROD3", 5, 1500, 1550, 1},
        {"P10", 0, 99999, 1600, 2},   // a new set-up clears the prism and makes the target height unknown
    };
    for (int64_t i = 0; i < s1->GetReadingCount(); ++i) {
        const KxRawReading* r = s1->GetReadingPtr(i);
        const Case& c = cases[i];
        EXPECT_EQ(r->name.trimmed(), QString::fromLatin1(c.name)) << i;
        EXPECT_EQ(r->prism, c.prism) << i;
        EXPECT_EQ(r->th, c.th) << i;
        EXPECT_EQ(r->ih, c.ih) << i;
        EXPECT_EQ(r->setup, c.setup) << i;
        EXPECT_EQ(r->temp, -5.0) << i;   // 905 codes -5 degrees Celsius
        EXPECT_EQ(r->press, 1013.0) << i;
        EXPECT_NEAR(r->time, stamp.GetTime(0), 1e-9) << i;
        EXPECT_NEAR(r->shz, 0.001, 1e-15) << i;   // the standard instrument's 1 mgon
        // 4 mm plus 4 mm per km: a distance of 50 m gives 0.004 + 0.0002 = 0.0042 m.
        EXPECT_NEAR(r->sdist, 0.004 + 4e-6 * r->dist, 1e-15) << i;
    }
    // P1 and the three rod positions. The reading of P1 from the second set-up joins the existing
    // target, although its prism and target height differ.
    EXPECT_EQ(s1->GetTargetCount(), 4);
}

TEST_F(KxRawStationTest, StationWithoutReadingsAndSentinelsOfAnEmptyFile)
{
    KxRawData data(feedback, &reports);
    // Station records followed only by a control direction are no stations; a file without any is refused.
    EXPECT_EQ(data.Preload(Write({ZRecord(1, 10, QStringLiteral("0101500"), QStringLiteral("S1")),
                                  ZRecord(2, 85, QStringLiteral("0101500"), QStringLiteral("P1"), 0, 10, 0)}),
                           0, nullptr, nullptr, nullptr, 1),
              0);
    EXPECT_EQ(data.GetStationCount(), 0);
}

TEST_F(KxRawStationTest, ChecksCompareFaceTwoZenithsFoldedAndRenameTheStation)
{
    KxRawData data(feedback, &reports);
    // Face II of P1 folds to 210.001 - 200 = 10.001 and 400 - 302 = 98, close to its face I. P2
    // fits as well in direction (310 - 200 = 110) and zenith (400 - 299 = 101), so only its
    // distances of 80 and 83 m can raise the message. The last reading aims at the station's own
    // name.
    Load(data, {ZRecord(1, 10, QStringLiteral("0101550"), QStringLiteral("S1")),
                ZRecord(2, 20, QStringLiteral("0101500"), QStringLiteral("P1"), 50, 10, 98.0),
                ZRecord(3, 20, QStringLiteral("0101500"), QStringLiteral("P1"), 50.001, 210.001, 302.0),
                ZRecord(4, 20, QStringLiteral("0101500"), QStringLiteral("P2"), 80, 110, 101.0),
                ZRecord(5, 20, QStringLiteral("0101500"), QStringLiteral("P2"), 83, 310, 299.0),
                ZRecord(6, 20, QStringLiteral("0101500"), QStringLiteral("S1"), 20, 150, 100.0)});
    KxRawStation* s1 = data.GetStation(0);
    // The messages and the renaming below come from this call, so it must precede them.
    s1->CheckReadings(0);
    // Two faces of P1 agree once face II is folded; P2's distances are 3 m apart.
    EXPECT_FALSE(reports.log.contains(QStringLiteral(
        "Error 2 RawData: Standpunkt S1: Überprüfen Sie bitte die Messungen zum Zielpunkt P1.")));
    // This also gives the check on P1 its force: both texts differ only in the point name, so a
    // changed wording would fail here instead of letting the P1 check pass unnoticed.
    EXPECT_TRUE(reports.log.contains(QStringLiteral(
        "Error 2 RawData: Standpunkt S1: Überprüfen Sie bitte die Messungen zum Zielpunkt P2.")));
    EXPECT_TRUE(reports.log.contains(QStringLiteral(
        "Error 2 RawData: Standpunkt S1: Es wurde ein gleichnamiger Zielpunkt gefunden. Der Zielpunkt wurde "
        "umbenannt in S1$.")));
    // The "$" goes between the name and the set character, which stays 0.
    EXPECT_EQ(s1->GetReadingPtr(4)->name.trimmed(), QStringLiteral("S1$0"));
}

// Loads each set of lines as a file of its own and looks for the messages that ProcessAzimuths
// writes about it. Only the listed messages are required; others in the log do not fail the test.
TEST_F(KxRawStationTest, DirectionSetsWarnAboutFaceAndCirclePositions)
{
    struct Case
    {
        const char* what;
        QStringList lines;
        QStringList messages;
    };
    const QString station = QStringLiteral("S1");
    // In the first case the zenith of 250 gon lies above 200, which marks face II; the later
    // reading of P1 matches it in face I (210 - 200 = 10, 400 - 250 = 150). In the second, P3 and
    // P4 appear only after the new station record, so nothing links the two circles. In the third,
    // P1 is read at 10 and 210.0004 gon, and without a zenith only the difference of about 200 gon
    // hints at the other face.
    const Case cases[] = {
        {"first direction in face II",
         {ZRecord(1, 10, QStringLiteral("0101550"), station),
          ZRecord(2, 20, QStringLiteral("0101500"), QStringLiteral("P1"), 50, 210, 250),
          ZRecord(3, 20, QStringLiteral("0101500"), QStringLiteral("P2"), 60, 310, 300),
          ZRecord(4, 20, QStringLiteral("0101500"), QStringLiteral("P1"), 50, 10, 150)},
         {QStringLiteral("Standpunkt S1: Richtungsmessung beginnt in Lage II.")}},
        {"a second set-up without a common target",
         {ZRecord(1, 10, QStringLiteral("0101550"), station),
          ZRecord(2, 20, QStringLiteral("0101500"), QStringLiteral("P1"), 50, 10, 100),
          ZRecord(3, 20, QStringLiteral("0101500"), QStringLiteral("P2"), 60, 110, 100),
          ZRecord(4, 10, QStringLiteral("0101550"), station),
          ZRecord(5, 20, QStringLiteral("0101500"), QStringLiteral("P3"), 70, 210, 100),
          ZRecord(6, 20, QStringLiteral("0101500"), QStringLiteral("P4"), 80, 310, 100)},
         {QStringLiteral("Standpunkt S1: Richtungsverdrehung ab Zielpunkt P3."),
          QStringLiteral("Standpunkt S1: Der 2.-te Aufbau kann nicht orientiert werden, da ein gemeinsamer Zielpunkt "
                         "fehlt.")}},
        {"directions without zenith angles",
         {ZRecord(1, 10, QStringLiteral("0101550"), station),
          ZRecord(2, 80, QStringLiteral("0101500"), QStringLiteral("P1"), 0, 10, 0),
          ZRecord(3, 80, QStringLiteral("0101500"), QStringLiteral("P2"), 0, 110, 0),
          ZRecord(4, 80, QStringLiteral("0101500"), QStringLiteral("P1"), 0, 210.0004, 0)},
         {QStringLiteral("Standpunkt S1: Unsichere Zuordnung Lage I/II. Die Messung von Zenitwinkeln wäre besser.")}},
    };
    for (const Case& c : cases) {
        // The log belongs to the fixture and lasts over all cases. Without clearing it, a message
        // of an earlier case could satisfy a later one.
        reports.log.clear();
        KxRawData data(feedback, &reports);
        Load(data, c.lines);
        ASSERT_EQ(data.GetStation(0)->ProcessAzimuths(0, 0, 100), 1) << c.what;
        for (const QString& message : c.messages)
            EXPECT_TRUE(Logged(message)) << c.what << ": " << message.toStdString();
    }
}

TEST_F(KxRawStationTest, DirectionsWithoutZenithTakeTheFaceTurnedBy200)
{
    KxRawData data(feedback, &reports);
    Load(data, {ZRecord(1, 10, QStringLiteral("0101550"), QStringLiteral("S1")),
                ZRecord(2, 80, QStringLiteral("0101500"), QStringLiteral("P1"), 0, 10.0000, 0),
                ZRecord(3, 80, QStringLiteral("0101500"), QStringLiteral("P2"), 0, 110.0000, 0),
                ZRecord(4, 80, QStringLiteral("0101500"), QStringLiteral("P1"), 0, 210.0010, 0),
                ZRecord(5, 80, QStringLiteral("0101500"), QStringLiteral("P2"), 0, 310.0000, 0)});
    KxRawStation* s1 = data.GetStation(0);
    ASSERT_EQ(s1->ProcessAzimuths(0, 0, 100), 1);
    ASSERT_EQ(s1->GetTargetCount(), 2);
    // One circle; face II is turned onto face I by the mean of its differences (199.9995 gon, equal weights), and
    // each direction is the mean of its face I and its turned face II.
    EXPECT_NEAR(s1->GetTargetPtr(0)->hz, 10.00025, 1e-9);
    // P1 is the mean of 10 and 210.0010 - 200.0005 = 10.0005, P2 that of 110 and 310 - 200.0005 =
    // 109.9995. The rest of the scatter is thus shared evenly between the two targets.
    EXPECT_NEAR(s1->GetTargetPtr(1)->hz, 109.99975, 1e-9);
    // ProcessAzimuths sets the direction alone. The flags for heights and sigmas appear only on
    // targets that went through Reduce, as in the tests below.
    EXPECT_EQ(s1->GetTargetPtr(0)->flags, static_cast<uint32_t>(kxObsDirection));
}

TEST_F(KxRawStationTest, FinishingReducesToZeroAndDropsALoneDirection)
{
    // P3 has a distance record (code 60). Its direction column holds 0, which must not be taken
    // for a measured direction of 0 gon.
    const QStringList lines = {ZRecord(1, 10, QStringLiteral("0101550"), QStringLiteral("S1")),
                               ZRecord(2, 20, QStringLiteral("0101500"), QStringLiteral("P1"), 50, 10, 100),
                               ZRecord(3, 20, QStringLiteral("0101500"), QStringLiteral("P2"), 60, 110, 100),
                               ZRecord(4, 60, QStringLiteral("0101500"), QStringLiteral("P3"), 70, 0, 0)};
    KxRawParams params;
    // With this parameter the first direction is subtracted from all of them: 10 and 110 become 0
    // and 100. It has to be in the parameters given to Load.
    params[KxRawParams::kAzNull] = 1;
    KxRawData data(feedback, &reports);
    Load(data, lines, params);
    KxRawStation* s1 = data.GetStation(0);
    ASSERT_EQ(s1->Reduce(0, 0, 0, 0, 0, 100), 1);
    ASSERT_EQ(s1->GetTargetCount(), 3);
    EXPECT_NEAR(s1->GetTargetPtr(0)->hz, 0, 1e-9);
    EXPECT_NEAR(s1->GetTargetPtr(1)->hz, 100, 1e-9);
    // No direction flag here: the distance was measured, and finishing added the heights and
    // sigmas.
    EXPECT_EQ(s1->GetTargetPtr(2)->flags, static_cast<uint32_t>(kxObsDistance | kxObsHeights | kxObsSigmas));

    // With only one target that has a direction, the direction tells nothing: it is dropped, and a target left
    // without any value is removed.
    KxRawData lone(feedback, &reports);
    // P1 has nothing but its direction, so dropping that empties the target and removes it. P3
    // then moves up to index 0.
    Load(lone, {ZRecord(1, 10, QStringLiteral("0101550"), QStringLiteral("S1")),
                ZRecord(2, 80, QStringLiteral("0101500"), QStringLiteral("P1"), 0, 10, 0),
                ZRecord(3, 60, QStringLiteral("0101500"), QStringLiteral("P3"), 70, 0, 0)});
    KxRawStation* station = lone.GetStation(0);
    ASSERT_EQ(station->Reduce(0, 0, 0, 0, 0, 100), 1);
    ASSERT_EQ(station->GetTargetCount(), 1);
    KxObsTarget target;
    station->GetTarget(0, &target);
    // GetTarget hands out the bare name, without the leading blanks and the set character that the
    // names behind GetTargetPtr carry.
    EXPECT_EQ(target.name, QStringLiteral("P3"));
    EXPECT_NEAR(target.e, 70, 1e-9);
    EXPECT_EQ(station->GetState(), 2);
}

TEST_F(KxRawStationTest, UndefinedInstrumentsAndPrismsAreAskedAbout)
{
    KxRawData data(feedback, &reports);
    // The numbers come from the first two digits of the code fields: instrument 07 in the station
    // record, prism 12 in the reading. PostLoad is not needed, as the pre-read has already
    // collected them.
    ASSERT_EQ(data.Preload(Write({ZRecord(1, 10, QStringLiteral("0701550"), QStringLiteral("S1")),
                                  ZRecord(2, 20, QStringLiteral("1201500"), QStringLiteral("P1"), 50, 10, 100)}),
                           0, nullptr, nullptr, nullptr, 1),
              1);
    // The answer has to be queued before the call, which asks its question and returns only once
    // it is answered.
    feedback.AnswerNext(1);
    EXPECT_EQ(data.CheckInstruments(), 1);
    // One question covers both the instrument and the prism.
    ASSERT_EQ(feedback.Questions().size(), 1);
    const QString question = feedback.Messages().at(0);
    EXPECT_TRUE(question.contains(QStringLiteral("Instrument Nr  07"))) << question.toStdString();
    EXPECT_TRUE(question.contains(QStringLiteral("Prisma Nr  12"))) << question.toStdString();
    // After the answer 1 the lists of used instruments and prisms both contain 0, a number that
    // neither record names.
    EXPECT_GE(data.GetUsedInstruments()->FindIndex(0), 0);
    EXPECT_GE(data.GetUsedPrisms()->FindIndex(0), 0);
    // The answer -2 makes the check fail with 0, where the answer 1 let it go on.
    feedback.AnswerNext(-2);
    EXPECT_EQ(data.CheckInstruments(), 0);
}

TEST_F(KxRawStationTest, PreloadModesDecideWhichReadingsMakeAStation)
{
    // The first A has its only reading before the date record, so mode 1 drops it. Only B has a
    // zenith above 200 gon (300), so mode 2 keeps B alone. B and the second A use instrument 02.
    const QStringList lines = {ZRecord(1, 10, QStringLiteral("0101550"), QStringLiteral("A")),
                               ZRecord(2, 20, QStringLiteral("0101500"), QStringLiteral("P1"), 50, 10, 100),
                               ZRecord(3, 5, QStringLiteral("0000815"), QStringLiteral("19.12.2026")),
                               ZRecord(4, 10, QStringLiteral("0201550"), QStringLiteral("B")),
                               ZRecord(5, 20, QStringLiteral("0101500"), QStringLiteral("P1"), 50, 210, 300),
                               ZRecord(6, 10, QStringLiteral("0201550"), QStringLiteral("A")),
                               ZRecord(7, 20, QStringLiteral("0101500"), QStringLiteral("P2"), 50, 110, 100)};
    struct Case
    {
        int mode;
        std::vector<QString> stations;
        int64_t countsOfInstrument2;
    };
    const Case cases[] = {
        {0, {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("A")}, 0},
        {1, {QStringLiteral("B"), QStringLiteral("A")}, 0}, // readings before the first date record do not count
        {2, {QStringLiteral("B")}, 1},                      // only zenith angles in face II, counted per instrument
    };
    const QString path = Write(lines);
    for (const Case& c : cases) {
        // UniteStations is left out on purpose here: the two set-ups of A must stay separate to
        // show which of them a mode keeps.
        KxRawData data(feedback, &reports);
        int hasTime = 0;
        // One slot for each two-digit instrument number, 00 to 99, starting from zero for each
        // case.
        std::array<int64_t, 100> counts{};
        ASSERT_EQ(data.Preload(path, c.mode, &hasTime, nullptr, counts.data(), 1), 1) << c.mode;
        EXPECT_EQ(hasTime, 1);
        ASSERT_EQ(data.GetStationCount(), static_cast<int64_t>(c.stations.size())) << c.mode;
        for (size_t i = 0; i < c.stations.size(); ++i)
            EXPECT_EQ(data.GetStation(static_cast<int64_t>(i))->GetName().trimmed(), c.stations[i]) << c.mode;
        // Slot 2 stays 0 in modes 0 and 1, although instrument 02 has readings there: the counting
        // belongs to mode 2.
        EXPECT_EQ(counts[2], c.countsOfInstrument2) << c.mode;
    }
    // Name order keeps the file order of equal names.
    KxRawData data(feedback, &reports);
    ASSERT_EQ(data.Preload(path, 0, nullptr, nullptr, nullptr, 1), 1);
    // The argument is the place in name order and the result the station's index in the file: A
    // (0), A (2), B (1).
    EXPECT_EQ(data.GetSortedIndex(0), 0);
    EXPECT_EQ(data.GetSortedIndex(1), 2);
    EXPECT_EQ(data.GetSortedIndex(2), 1);
}

TEST_F(KxRawStationTest, RenamingAvoidsACircleShift)
{
    KxRawParams params;
    // The renaming happens while loading, so the parameter must be set before Load, and no
    // separate check call follows.
    params[KxRawParams::kRename] = 1;
    KxRawData data(feedback, &reports);
    // The second reading of P1 fits neither its first direction nor that turned by 200 gon.
    Load(data,
         {ZRecord(1, 10, QStringLiteral("0101550"), QStringLiteral("S1")),
          ZRecord(2, 20, QStringLiteral("0101500"), QStringLiteral("P1"), 50, 10, 100),
          ZRecord(3, 20, QStringLiteral("0101500"), QStringLiteral("P2"), 60, 110, 100),
          ZRecord(4, 20, QStringLiteral("0101500"), QStringLiteral("P1"), 50, 60, 100)},
         params);
    KxRawStation* s1 = data.GetStation(0);
    // Only the reading that does not fit is renamed: 60 is 50 gon away from the first direction of
    // 10, and turned by 200 gon it is no closer.
    EXPECT_EQ(s1->GetReadingPtr(2)->name.trimmed(), QStringLiteral("P1$0"));
    // The new target takes the place of the old name among the targets.
    ASSERT_EQ(s1->GetTargetCount(), 3);
    // The new name stands at index 0 and P1 follows at 1, so the order of the targets is not that
    // of the readings here.
    EXPECT_EQ(s1->GetTargetPtr(0)->name.trimmed(), QStringLiteral("P1$0"));
    EXPECT_EQ(s1->GetTargetPtr(1)->name.trimmed(), QStringLiteral("P10"));
    EXPECT_TRUE(Logged(QStringLiteral("Um eine Teilkreisverstellung auf dem Standpunkt S1 zu vermeiden, wurde der "
                                      "neue Zielpunkt P1$ anstelle von P1 eingeführt.")));
    // The loading of each station is one sum report, so that repeated messages are written once with a count.
    ASSERT_EQ(reports.log.size(), 3);
    EXPECT_EQ(reports.log.front(), QStringLiteral("StartSum"));
    EXPECT_EQ(reports.log.back(), QStringLiteral("EndSum "));
}

TEST(KxRawReadings, EqualWithinTheToleranceOfTheirKinds)
{
    // Heights are in mm, the distance in metres and the angles in gon, so a change of 0.00004 in
    // the distance is 0.04 mm, while 0.8 in the target height is 0.8 mm.
    KxRawReading a;
    a.name = QStringLiteral("              P10");
    a.code = 20;
    a.prism = 1;
    a.th = 1500;
    a.ih = 1550;
    a.dist = 50;
    a.hz = 10;
    a.v = 100;
    a.temp = 18;
    a.press = 1005;
    struct Case
    {
        const char* what;
        std::function<void(KxRawReading&)> change;
        bool equal;
    };
    // 99999 and -999 stand for a height and a temperature that were not given. Against a real
    // value they count as different, so a missing value does not match everything.
    const Case cases[] = {
        {"the same", [](KxRawReading&) {}, true},
        {"target height 0.8 mm off", [](KxRawReading& r) { r.th += 0.8; }, true},
        {"target height 1 mm off", [](KxRawReading& r) { r.th += 1.0; }, false},
        {"target height not given", [](KxRawReading& r) { r.th = 99999; }, false},
        {"distance 0.04 mm off", [](KxRawReading& r) { r.dist += 0.00004; }, true},
        {"distance 0.1 mm off", [](KxRawReading& r) { r.dist += 0.0001; }, false},
        {"direction 0.007 mgon off", [](KxRawReading& r) { r.hz += 0.000007; }, true},
        {"direction 0.01 mgon off", [](KxRawReading& r) { r.hz += 0.00001; }, false},
        {"temperature 0.4 off", [](KxRawReading& r) { r.temp += 0.4; }, true},
        {"temperature not given", [](KxRawReading& r) { r.temp = -999; }, false},
        {"another prism", [](KxRawReading& r) { r.prism = 2; }, false},
        {"another code", [](KxRawReading& r) { r.code = 22; }, false},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case, so that the changes do not add up.
        KxRawReading b = a;
        c.change(b);
        EXPECT_EQ(KxRawStation::IsEqualReading(a, b), c.equal) << c.what;
    }
}

// A point observed from several stations: every reading of it and every target record of it holds the same text
// of its key, while the keys of the readings in between (the prisms of a rod among them) stay their own.
TEST_F(KxRawStationTest, ReadingsOfOnePointShareTheTextOfItsKeyAcrossStations)
{
    KxRawData data(feedback, &reports);
    // S2 sights P2 before P1, the reverse of S1, and a rod lies between the two in S1. Sharing
    // only with the directly preceding reading would therefore not be enough to pass.
    Load(data, {ZRecord(1, 10, QStringLiteral("0101550"), QStringLiteral("S1")),
                ZRecord(2, 20, QStringLiteral("0101500"), QStringLiteral("P1"), 50, 10, 100),
                ZRecord(3, 20, QStringLiteral("0500500"), QStringLiteral("ROD"), 30, 20, 100),
                ZRecord(4, 20, QStringLiteral("0501000"), QStringLiteral("ROD"), 30, 20, 99.99),
                ZRecord(5, 20, QStringLiteral("0101500"), QStringLiteral("P2"), 60, 110, 100),
                ZRecord(6, 10, QStringLiteral("0101550"), QStringLiteral("S2")),
                ZRecord(7, 20, QStringLiteral("0101500"), QStringLiteral("P2"), 70, 210, 100),
                ZRecord(8, 20, QStringLiteral("0101500"), QStringLiteral("P1"), 80, 310, 100),
                ZRecord(9, 20, QStringLiteral("0000000"), QStringLiteral("P1"), 80, 110, 300)});
    ASSERT_EQ(data.GetStationCount(), 2);
    const std::vector<std::pair<int, const char*>> expected = {
        {0, "P10"}, {0, "ROD1"}, {0, "ROD2"}, {0, "P20"}, {1, "P20"}, {1, "P10"}, {1, "P10"}};
    // The pointers lead into the stations of data, which must stay loaded and unchanged while they
    // are used.
    std::vector<const KxRawReading*> readings;
    for (int64_t s = 0; s < 2; ++s)
        for (int64_t i = 0; i < data.GetStation(s)->GetReadingCount(); ++i)
            readings.push_back(data.GetStation(s)->GetReadingPtr(i));
    ASSERT_EQ(readings.size(), expected.size());
    // Holds for each key the address of the text that was seen first.
    std::map<QString, const QChar*> texts;
    for (size_t i = 0; i < readings.size(); ++i) {
        const QString& name = readings[i]->name;
        // 16 characters of the name and the set character.
        EXPECT_EQ(name.size(), 17) << i;
        EXPECT_EQ(name.trimmed(), QString::fromLatin1(expected[i].second)) << i;
        // emplace leaves an existing entry alone and returns it, so the first reading of a key
        // sets the address and later ones are measured against it. Comparing addresses works
        // because copies of a QString share their characters until one is changed, and constData
        // does not detach them.
        const QChar*& text = texts.emplace(name, name.constData()).first->second;
        EXPECT_EQ(name.constData(), text) << i << " does not share the text of its key";
    }
    // P10, ROD1, ROD2 and P20; the seven readings need no more texts than that.
    EXPECT_EQ(texts.size(), 4u);
    for (int64_t s = 0; s < 2; ++s)
        for (int64_t t = 0; t < data.GetStation(s)->GetTargetCount(); ++t) {
            const QString& name = data.GetStation(s)->GetTargetPtr(t)->name;
            // Must be fatal: for an unknown key, operator[] below would insert a null pointer and
            // hide that the name is missing.
            ASSERT_TRUE(texts.count(name)) << s << " " << t;
            EXPECT_EQ(name.constData(), texts[name]) << s << " " << t;
        }
}

TEST_F(KxRawStationTest, WeatherBeforeAStationIsInForceWithoutReadingTheFileFromItsStart)
{
    // The weather is coded in the name column: 00181005 gives 18 degrees and 1005, 09050980 gives
    // -5 degrees and 980. The second record stands inside S1, so it must change S1's second
    // reading and still hold for S2, which has no weather record of its own.
    const QStringList lines = {ZRecord(1, 6, QStringLiteral("0000000"), QStringLiteral("00181005")),
                               ZRecord(2, 10, QStringLiteral("0101550"), QStringLiteral("S1")),
                               ZRecord(3, 20, QStringLiteral("0101500"), QStringLiteral("P1"), 50, 10, 100),
                               ZRecord(4, 6, QStringLiteral("0000000"), QStringLiteral("09050980")),
                               ZRecord(5, 20, QStringLiteral("0101500"), QStringLiteral("P2"), 60, 110, 100),
                               ZRecord(6, 10, QStringLiteral("0101550"), QStringLiteral("S2")),
                               ZRecord(7, 20, QStringLiteral("0101500"), QStringLiteral("Q1"), 70, 210, 100)};
    KxRawData data(feedback, &reports);
    Load(data, lines);
    ASSERT_EQ(data.GetStationCount(), 2);
    EXPECT_EQ(data.GetStation(0)->GetReadingPtr(0)->temp, 18.0);
    EXPECT_EQ(data.GetStation(0)->GetReadingPtr(1)->temp, -5.0);
    EXPECT_EQ(data.GetStation(1)->GetReadingPtr(0)->temp, -5.0);
    EXPECT_EQ(data.GetStation(1)->GetReadingPtr(0)->press, 980.0);

    // The same station read from line 1 of the file gives the same readings.
    KxRawData fromStart(feedback, &reports);
    // The file is written again with the same lines. UniteStations can be skipped, since no
    // station name occurs twice.
    ASSERT_EQ(fromStart.Preload(Write(lines), 0, nullptr, nullptr, nullptr, 1), 1);
    // Must come between Preload, which makes the station, and PostLoad, which reads from the
    // context lines. With -1 for both, the station has no known place to start from.
    fromStart.GetStation(1)->SetContextLines(-1, -1);
    ASSERT_EQ(fromStart.PostLoad(0, 0, 0, 100, nullptr, 0, nullptr), 1);
    // The comparison covers the whole station, so the shortcut must not lose any other context
    // either.
    EXPECT_TRUE(fromStart.GetStation(1)->IsEqual(*data.GetStation(1)));
}

TEST_F(KxRawStationTest, ZenithOnlyTargetCarriesItsMeanZenithAndHeights)
{
    KxRawData data(feedback, &reports);
    Load(data, {ZRecord(1, 10, QStringLiteral("0101550"), QStringLiteral("S1")),
                ZRecord(2, 20, QStringLiteral("0101500"), QStringLiteral("P1"), 50, 10, 100),
                ZRecord(3, 80, QStringLiteral("0101500"), QStringLiteral("Z1"), 0, 110, 0),
                ZRecord(4, 40, QStringLiteral("0101500"), QStringLiteral("Z1"), 0, 0, 99.5),
                ZRecord(5, 40, QStringLiteral("0101500"), QStringLiteral("Z1"), 0, 0, 300.5),
                ZRecord(6, 40, QStringLiteral("0101600"), QStringLiteral("Z1"), 0, 0, 99.4),
                ZRecord(7, 80, QStringLiteral("0101500"), QStringLiteral("D1"), 0, 210, 0)});
    KxRawStation* s1 = data.GetStation(0);
    ASSERT_EQ(s1->Reduce(0, 0, 0, 0, 0, 100), 1);
    KxObsTarget z1;
    KxObsTarget d1;
    // Searches by name, so the test does not depend on the order in which the targets are kept.
    for (int64_t i = 0; i < s1->GetTargetCount(); ++i) {
        KxObsTarget t;
        s1->GetTarget(i, &t);
        if (t.name == u"Z1")
            z1 = t;
        if (t.name == u"D1")
            d1 = t;
    }
    // Zenith angles only, with a direction: 8 + 2 becomes 9, then 0x8A with the heights, and finished like every
    // target (0x40).
    EXPECT_EQ(z1.flags, 138u | kxObsSigmas);
    // The heights: (H1 + ih - th - t1) / 1000 with the standard instrument (H1 0) and prism 1 (t1 20 mm).
    EXPECT_NEAR(z1.e, (1550 - 1500 - 20) / 1000.0, 1e-12);
    // 400 - 300.5 = 99.5, the same as face I, so the mean has no scatter.
    EXPECT_NEAR(z1.dH, 99.5, 1e-9);                // face II folded into face I
    EXPECT_NEAR(z1.sigmaDH, 0.001, 1e-12);         // no scatter: the instrument's zenith sigma
    EXPECT_NEAR(z1.sigmaE, 0.13, 1e-12);           // the mean refraction coefficient
    EXPECT_TRUE(Logged(QStringLiteral("Standpunkt S1: Zenitwinkel zum Zielpunkt Z1 wurden mit unterschiedlichen Höhen "
                                      "ih / th gemessen. Die Mittelung der Zenitwinkel wird daher unterbrochen.")));
    // A target with directions only keeps its direction and nothing else.
    EXPECT_EQ(d1.flags, static_cast<uint32_t>(kxObsDirection | kxObsHeights | kxObsSigmas));
    // Without zenith or distance nothing is entered here, although the heights flag is set.
    EXPECT_EQ(d1.e, 0.0);
}

TEST_F(KxRawStationTest, FinishedTargetTakesTheObjectTypeOfItsReadings)
{
    // The rest of the test rests on this object type being in the table, so it is asked for before
    // the file is loaded, and its absence is fatal.
    ASSERT_NE(KxCoreServices::Get().GetObjectTypes()->GetObjectType(QStringLiteral("BAUM"), 1, 1), nullptr);
    KxRawData data(feedback, &reports);
    Load(data, {ZRecord(1, 10, QStringLiteral("0101550"), QStringLiteral("S1")),
                ZRecord(2, 20, QStringLiteral("0101500"), QStringLiteral("P1"), 50, 10, 100),
                ZRecord(3, 20, QStringLiteral("0101500"), QStringLiteral("P2"), 60, 110, 100, QStringLiteral("BAUM"))});
    // Only the second reading carries text after the "|", so P1 must stay without a type.
    KxRawStation* s1 = data.GetStation(0);
    ASSERT_EQ(s1->Reduce(0, 0, 0, 0, 0, 100), 1);
    KxObsTarget p1;
    KxObsTarget p2;
    s1->GetTarget(0, &p1);
    s1->GetTarget(1, &p2);
    EXPECT_EQ(p1.objInfo, QString());
    // Only the beginning is compared, so the text may go on after the type's name.
    EXPECT_TRUE(p2.objInfo.startsWith(QStringLiteral("BAUM"))) << p2.objInfo.toStdString();
}

TEST_F(KxRawStationTest, StationsTakeTheTolerancesOfTheirRawData)
{
    KxRawData data(feedback, &reports);
    // The order is distance, angle, height. Three different values are used so that a mix-up would
    // show. They are set before Load, since the pre-read already gives them to the stations it
    // makes.
    data.SetTolerances({0.011, 0.0022, 0.033});
    Load(data, {ZRecord(1, 10, QStringLiteral("0101550"), QStringLiteral("A")),
                ZRecord(2, 20, QStringLiteral("0101500"), QStringLiteral("P1"), 50, 10, 100)});
    ASSERT_EQ(data.GetStationCount(), 1);
    EXPECT_EQ(data.GetStation(0)->Tolerances().angle, 0.0022) << "made by the pre-read";
    // The index -1 appends the station, and the raw data takes over its ownership. It is made
    // without tolerances of its own being set, so those checked below come from the raw data.
    data.SetStation(-1, std::make_unique<KxRawStation>(QStringLiteral("B"), tag_OBJINFO{}, 0, 0));
    ASSERT_EQ(data.GetStationCount(), 2);
    EXPECT_EQ(data.GetStation(1)->Tolerances().distance, 0.011) << "handed in";
    EXPECT_EQ(data.GetStation(1)->Tolerances().height, 0.033) << "handed in";
}
