// The RW5 raw conversion: which field books hold raw measurements, and stations, resections, observations with
// their units, line status and attributes converted into the Z-file with the warnings of what cannot be taken.
// The fixtures and the expected angles come from tests/data/rawconv/rw5/make_rw5raw.py.
#include "KxRawTestSupport.h"
#include "KxTestEnv.h"

#include "rawconv/KxRawReformatDriver.h"
#include "rawconv/KxRawRW5File.h"

#include "objects/KxObjectType.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QFile>

namespace
{
// Convert leaves its input list in files and the driver's warning count in warnings, so a test
// reads both only after calling it. The folder dir and the log reports come from the base class.
class KxRawRW5FileTest : public KxRawFileTest
{
protected:
    // Tests work on a copy in dir, never on the shared data file. QFile::copy does not replace an
    // existing file, so asking for the same name twice within one test fails the expectation here.
    QString Fixture(const char* name)
    {
        const QString path = dir.filePath(QString::fromLatin1(name));
        EXPECT_TRUE(QFile::copy(kxtest::DataPath(QStringLiteral("rawconv/rw5/") + QString::fromLatin1(name)), path));
        return path;
    }

    // Runs one file through the driver and reads the written Z-file back as records. A failed run
    // is only an EXPECT, because a function that returns a value cannot use ASSERT, so the caller
    // still gets whatever could be read.
    std::vector<KxRawRecord> Convert(const char* name, const KxRawRW5Options& options, int report = 0)
    {
        // The list is a member because the driver may remove entries from it and because tests
        // build the expected warning text from files.front().
        files = QStringList{Fixture(name)};
        KxRawReformatDriver driver(feedback, &reports);
        const QString zFile = dir.filePath(QStringLiteral("RW5.Z"));
        // Mode 4 writes the Z-file anew instead of appending. With report at 1 the file is read a
        // second time for the protocol, which repeats the warnings in the log.
        EXPECT_EQ(driver.ReformatRW5(files, options, {zFile, 4, report, 0}), 1) << name;
        warnings = driver.GetWarningCount();
        return kxrawtest::ReadRecords(zFile, feedback, reports);
    }

    /// The records of `code` named `name`, in file order.
    static std::vector<KxRawRecord> Find(const std::vector<KxRawRecord>& records, int code, const char* name)
    {
        // A name may occur more than once, for example a target seen from two stations, so all
        // matches are kept and callers tell them apart by their order.
        std::vector<KxRawRecord> found;
        for (const KxRawRecord& record : records)
            if (record.code == code && record.name.trimmed() == QString::fromLatin1(name))
                found.push_back(record);
        return found;
    }

    // The filter matches a part of the text and minds case, so one word such as "Standpunkt" can
    // collect several different warnings.
    QStringList Warnings(const char* text) const { return reports.log.filter(QString::fromUtf8(text)); }

    KxRecordingFeedback feedback;
    QStringList files;
    int64_t warnings = 0;
};

TEST_F(KxRawRW5FileTest, ARawFieldBookNeedsJobModeStationAndObservation)
{
    const struct
    {
        const char* file;
        int type;
    } cases[] = {{"STATIONS.RW5", 24}, {"NOTEMODE.RW5", 0}, {"NOOBS.RW5", 0}};
    for (const auto& c : cases) {
        // A new recorder for each file keeps the message count per case: none for the accepted
        // book, one for each refused one.
        KxRecordingFeedback asked;
        const QString path = Fixture(c.file);
        EXPECT_EQ(KxRawRW5File::GetRawTypeNew(path, 1, asked), c.type) << c.file;
        ASSERT_EQ(asked.Messages().size(), c.type ? 0u : 1u) << c.file;
        if (!c.type) {
            EXPECT_TRUE(asked.Messages()[0].startsWith(
                QStringLiteral("Die Datei %1 enthält keine gültigen Rohmessdaten.").arg(path)))
                << c.file;
        }
    }
    // A missing file gives 0 like a book without measurements, but without a message. NONE.RW5 is
    // deliberately not copied into dir.
    KxRecordingFeedback silent;
    EXPECT_EQ(KxRawRW5File::IsRW5RawFile(dir.filePath(QStringLiteral("NONE.RW5")), 1, silent), 0);
    EXPECT_TRUE(silent.Messages().empty());
}

TEST_F(KxRawRW5FileTest, FindFieldTakesTheFirstFieldOfItsCodeBeforeAnyNote)
{
    // The first field is the record type and is never searched, so "SD5,OP1" has no SD. A "--"
    // inside the record ends both the value and the search: "AR1.5--AR9" gives 1.5. A "--" at the
    // very start does not, so HR is found in the "--Reading:" record.
    const struct
    {
        const char* record;
        const char* code;
        int found;
        const char* value;
    } cases[] = {
        {"SS,OP1,FP2,AR1.5,AR2.5", "AR", 1, "1.5"},
        {"SS,OP1,FP2,AR1.5--AR9,ZE3", "AR", 1, "1.5"},
        {"SS,OP1,FP2,--SD5", "SD", 0, ""},
        {"SD5,OP1", "SD", 0, ""},
        {"--Reading:FP1,HR2.0", "HR", 1, "2.0"},
    };
    for (const auto& c : cases) {
        QString value;
        EXPECT_EQ(KxRawRW5File::FindField(QString::fromLatin1(c.record), QString::fromLatin1(c.code), value), c.found)
            << c.record;
        // After a miss only the return value counts; the content of value is left unchecked.
        if (c.found) {
            EXPECT_EQ(value, QString::fromLatin1(c.value)) << c.record;
        }
    }
}

TEST_F(KxRawRW5FileTest, StationsObservationsAndTheResectionReachTheZFile)
{
    KxRawRW5Options options;
    options.loadLines = 1;
    // The last part of a key is the attribute's position in the record. SPECIES at 1 and DATE at 2
    // therefore give "Oak|01-02-2027", although the date comes first in the field book.
    options.keys = {QStringLiteral("AT|SPECIES|1"), QStringLiteral("DT|DATE|2")};
    const std::vector<KxRawRecord> records = Convert("STATIONS.RW5", options);
    // The list of codes and names serves only as failure text, so that a missing record can be
    // seen among those that were written.
    QStringList seen;
    for (const KxRawRecord& record : records)
        seen << QStringLiteral("%1 %2").arg(record.code).arg(record.name.trimmed());
    const std::string all = seen.join(u',').toStdString();

    const std::vector<KxRawRecord> station = Find(records, 10, "100");
    ASSERT_EQ(station.size(), 1u) << all;
    EXPECT_EQ(station[0].codeField, QStringLiteral("0001550")) << "HI 1.55 m in millimetres";
    EXPECT_TRUE(Find(records, 20, "9").empty()) << "an observation before any station is not written";

    // Angles DDD.MMSS in gon as make_rw5raw.py computes them.
    const struct
    {
        const char* name;
        double distance, direction, zenith;
        const char* lineCode;
    } targets[] = {{"1", 100.0, 100.5555555556, 99.9996913580, "1"},
                   {"2", 0.0, 133.6111111111, 101.1111111111, "2"},
                   {"100", 20.0, 222.2222222222, 100.0, "3"}};
    for (const auto& t : targets) {
        const std::vector<KxRawRecord> found = Find(records, 20, t.name);
        ASSERT_FALSE(found.empty()) << t.name << ": " << all;
        // Name "1" is found twice in this file. The first record is the sight from station 100,
        // the second the reading of the resection checked further down.
        const KxRawRecord& target = found.front();
        // The values are distance, direction and zenith angle in this order. Degrees become gon by
        // dividing by 0.9: 90°30'00" is 90.5 / 0.9 = 100.5556, and 89°59'59" is 99.99969.
        EXPECT_NEAR(target.values[0], t.distance, 5e-5) << t.name;
        EXPECT_NEAR(target.values[1], t.direction, 5e-5) << t.name;
        EXPECT_NEAR(target.values[2], t.zenith, 5e-5) << t.name;
        // The last five digits of the code field hold the target height in millimetres, so 1.7 m
        // becomes 01700.
        EXPECT_EQ(target.codeField.right(5), QStringLiteral("01700")) << t.name << ": HR 1.7 m";
        ASSERT_NE(target.info.pObjType, nullptr) << t.name;
        // Codes find their object type without regard to case: another test may have made it as "Tree".
        EXPECT_EQ(target.info.pObjType->GetCode().toUpper(), QStringLiteral("TREE")) << t.name;
        EXPECT_EQ(target.info.lineCode, QString::fromLatin1(t.lineCode)) << t.name;
    }
    // The date before the first target and the species after it are its attributes; the next target has none.
    EXPECT_EQ(Find(records, 20, "1").front().info.attributes, QStringLiteral("Oak|01-02-2027"));
    EXPECT_TRUE(Find(records, 20, "2").front().info.attributes.isEmpty());

    // The resection: one station 200 with its height, its reading, and the target after OC under it.
    const std::vector<KxRawRecord> resection = Find(records, 10, "200");
    ASSERT_EQ(resection.size(), 1u) << all;
    EXPECT_EQ(resection[0].codeField, QStringLiteral("0001600"));
    const std::vector<KxRawRecord> reading = Find(records, 20, "1");
    ASSERT_EQ(reading.size(), 2u) << all;
    // Index 1 is the resection's reading because records keep file order. Its distance of 50 and
    // height of 2 m set it apart from the earlier sight to the same point at 100 and 1.7 m.
    EXPECT_NEAR(reading[1].values[0], 50.0, 5e-5);
    EXPECT_EQ(reading[1].codeField.right(5), QStringLiteral("02000")) << "HR of the reading";
    const std::vector<KxRawRecord> after = Find(records, 20, "3");
    ASSERT_EQ(after.size(), 1u) << all;
    EXPECT_NEAR(after[0].values[1], 50.0, 5e-5);
    // A backsight with BC as its only horizontal angle.
    const std::vector<KxRawRecord> back = Find(records, 20, "5");
    ASSERT_EQ(back.size(), 1u) << all;
    // 15 degrees are 16.6667 gon, and the zenith angle of 100 gon is a horizontal sight.
    EXPECT_NEAR(back[0].values[1], 16.6666666667, 5e-5);
    EXPECT_NEAR(back[0].values[2], 100.0, 5e-5);

    const QString head = QStringLiteral("Error 2 RW5File: Messwertdatei %1, Zeile ").arg(files.front());
    // Comparing the whole list also fixes the order and rules out further warnings about stations.
    // The two differ in effect: the observation without a station is dropped, while target 100,
    // named like its station, is still written, as the target table above expects.
    EXPECT_EQ(Warnings("Standpunkt"),
              (QStringList{head + QStringLiteral("3: Es fehlt ein vorangehender Standpunkt."),
                           head + QStringLiteral("10: Zielpunktname ist gleich Standpunktname 100.")}));
    EXPECT_EQ(warnings, 2);
    EXPECT_TRUE(feedback.Messages().empty()) << "metres and degrees are valid units";
}

TEST_F(KxRawRW5FileTest, UsSurveyFeetAndGonAreConverted)
{
    const std::vector<KxRawRecord> records = Convert("FEET.RW5", KxRawRW5Options());
    const std::vector<KxRawRecord> station = Find(records, 10, "1");
    ASSERT_EQ(station.size(), 1u);
    EXPECT_EQ(station[0].codeField, QStringLiteral("0001524")) << "HI 5 US ft = 1524.003048 mm";
    const std::vector<KxRawRecord> target = Find(records, 20, "2");
    ASSERT_EQ(target.size(), 1u);
    // The tolerance is tight enough to tell the two feet apart: 100 international feet are 30.48
    // m, which is 0.00006 m less than the expected value and outside 0.00005.
    EXPECT_NEAR(target[0].values[0], 30.48006096, 5e-5) << "100 US ft";
    // A value in gon must be neither divided by 0.9 nor read as degrees, minutes and seconds; 90.3
    // read that way would become 100.5556.
    EXPECT_NEAR(target[0].values[1], 90.3, 5e-5) << "gon stay as they are";
    EXPECT_NEAR(target[0].values[2], 100.0, 5e-5);
    EXPECT_TRUE(feedback.Messages().empty());
}

TEST_F(KxRawRW5FileTest, ControlWordsGiveTheLineStatusAndAttributesFollowTheirObservation)
{
    KxRawRW5Options options;
    options.loadLines = 1;
    // Position 1 is free for target 4, which has no SPECIES, so its text starts with the
    // separator: "|0.012" is an empty first attribute and HSDV as the second. VSDV is not reached
    // and adds nothing.
    options.keys = {QStringLiteral("AT|SPECIES|1"), QStringLiteral("GNSS|HSDV|2"), QStringLiteral("GNSS|VSDV|3")};
    const std::vector<KxRawRecord> records = Convert("LINES.RW5", options);
    // Line status follows the open line of each code. Target 1 opens a line of A with 1, target 2
    // continues it with 2 and target 4 closes it with 9, so target 5 gets none. Target 6 opens the
    // next line with 1 again. Target 3 in between has code B and leaves the line of A untouched.
    const struct
    {
        const char* name;
        const char* code;
        const char* lineCode;
        const char* attributes;
    } targets[] = {
        {"1", "A", "1", "Oak"},   // the first of two pairs of one key
        {"2", "A", "2", ""},      // "_" is the empty value
        {"3", "B", "", "__"},     // no line of its code is open
        {"4", "A", "9", "|0.012"}, // the GNSS pairs end at the first empty field
        {"5", "A", "", ""},       // the closed line takes no more vertices
        {"6", "A", "1", ""},      // a new line of the code
        {"7", "A", "3", ""},
        {"8", "ST", "", ""},      // "--ST" is a code, not a control word
    };
    for (const auto& t : targets) {
        const std::vector<KxRawRecord> found = Find(records, 20, t.name);
        ASSERT_EQ(found.size(), 1u) << t.name;
        ASSERT_NE(found[0].info.pObjType, nullptr) << t.name;
        EXPECT_EQ(found[0].info.pObjType->GetCode(), QString::fromLatin1(t.code)) << t.name;
        EXPECT_EQ(found[0].info.lineCode, QString::fromLatin1(t.lineCode)) << t.name;
        EXPECT_EQ(found[0].info.attributes, QString::fromLatin1(t.attributes)) << t.name;
    }
    // "UN" without a number is US survey feet, and no unit is told.
    EXPECT_NEAR(Find(records, 20, "1").front().values[0], 3.048006096, 5e-5);
    EXPECT_TRUE(feedback.Messages().empty());
}

TEST_F(KxRawRW5FileTest, WithoutLineBuildingTheControlWordStaysInTheCode)
{
    // The same field book as in the test before, now with default options, so that every
    // difference comes from loadLines and the keys.
    const std::vector<KxRawRecord> records = Convert("LINES.RW5", KxRawRW5Options());
    const std::vector<KxRawRecord> first = Find(records, 20, "1");
    ASSERT_EQ(first.size(), 1u);
    ASSERT_NE(first[0].info.pObjType, nullptr);
    // With lines loaded this target has code A and line status 1; here the control word ST is kept
    // as part of the code.
    EXPECT_EQ(first[0].info.pObjType->GetCode(), QStringLiteral("A ST"));
    EXPECT_TRUE(first[0].info.lineCode.isEmpty());
    EXPECT_TRUE(first[0].info.attributes.isEmpty()) << "no key has a number";
}

TEST_F(KxRawRW5FileTest, AnotherStationAfterAResectionIsToldAndTheProtocolPassTellsItAgain)
{
    const std::vector<KxRawRecord> records = Convert("OTHEROC.RW5", KxRawRW5Options(), 1);
    ASSERT_EQ(feedback.Messages().size(), 1u) << "the distance unit only";
    EXPECT_TRUE(feedback.Messages()[0].contains(QStringLiteral("keine gültige Einheit für Strecken")));
    const QStringList told = Warnings("freien Stationierung");
    ASSERT_EQ(told.size(), 2) << "once in the conversion, once in the protocol pass";
    // Both passes must report the same text, including the file and the line number.
    EXPECT_EQ(told[0], told[1]);
    EXPECT_TRUE(told[0].contains(QStringLiteral(", Zeile 5: ")));
    // The station of the resection keeps its reading; the record told ends it, so that the next observation has
    // no station.
    EXPECT_EQ(Find(records, 10, "10").size(), 1u);
    EXPECT_EQ(Find(records, 20, "1").size(), 1u);
    EXPECT_TRUE(Find(records, 20, "2").empty());
    EXPECT_TRUE(Find(records, 10, "11").empty());
    // Dropping the station has a second effect: observation 2 is then reported as having no
    // station, again once per pass. The log thus holds four entries for two warnings, and the
    // counter below gives 2.
    EXPECT_EQ(Warnings("vorangehender Standpunkt").size(), 2);
    EXPECT_EQ(warnings, 2) << "the protocol pass is not counted";
}

TEST_F(KxRawRW5FileTest, AFileWithoutRawMeasurementsIsRefusedAndLeavesTheList)
{
    files = QStringList{Fixture("NOOBS.RW5"), Fixture("FEET.RW5")};
    // The path is kept before the run because the driver removes the refused file from the list it
    // is given.
    const QString refused = files.front();
    KxRawReformatDriver driver(feedback, &reports);
    // One usable file is enough for success; the refused one ahead of it does not stop the run.
    ASSERT_EQ(driver.ReformatRW5(files, KxRawRW5Options(), {dir.filePath(QStringLiteral("TWO.Z")), 4, 0, 0}), 1);
    EXPECT_EQ(files, QStringList{dir.filePath(QStringLiteral("FEET.RW5"))});
    ASSERT_EQ(feedback.Messages().size(), 1u) << "the refusal only: the other file's units are valid";
    EXPECT_TRUE(feedback.Messages()[0].startsWith(
        QStringLiteral("Die Datei %1 enthält keine gültigen Rohmessdaten.").arg(refused)));
    EXPECT_TRUE(reports.log.filter(QStringLiteral("keine Messdaten")).isEmpty()) << "the refused file is not read";
}

TEST_F(KxRawRW5FileTest, TheDriverTakesTheRW5Type)
{
    // 24 is the type that GetRawTypeNew gives for an accepted field book.
    EXPECT_EQ(KxRawReformatDriver::HasConverter(24), 1);
    files = QStringList{Fixture("NOOBS.RW5")};
    KxRawReformatDriver driver(feedback, &reports);
    // When the only file is refused the run returns 0 and creates no Z-file, not even an empty
    // one.
    EXPECT_EQ(driver.ReformatRW5(files, KxRawRW5Options(), {dir.filePath(QStringLiteral("N.Z")), 4, 0, 0}), 0);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("N.Z"))));
}
} // namespace
