// The Verm.esn point file: fixtures packed with struct from the 102-byte record table
// (tests/data/vermesn/make_vermesn_fixtures.py) read through the element assignment and the key file, the points read
// written back byte for byte, the text of every element, the version check and the checks of the assignment.

#include "vermesn/KxVermesnFile.h"

#include "vermesn/KxVermesnDecision.h"

#include "KxRebFileTesting.h"
#include "KxTestEnv.h"
#include "app/KxCoreServices.h"
#include "points/KxPointArray.h"
#include "stdfile/KxStdType.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace
{

QString VermesnFixture(const char* name)
{
    return kxtest::DataPath(QStringLiteral("vermesn/") + QString::fromUtf8(name));
}

/// The name, the code and attribute 1 of the points: name element 1, code element 9 (PArt), attribute 1 element 2.
std::vector<int> VermesnAssignment(int name, int code, int first, int second = 0)
{
    // Slot 0 is the name, slot 1 the code, slot n + 1 attribute n, and 0 means no element. Slots
    // not given stay 0, so VermesnAssignment(1, 9, 2) feeds attribute 1 alone.
    std::vector<int> assignment(static_cast<std::size_t>(KxObjectTypes::GetMaxAtt() + 2), 0);
    assignment[0] = name;
    assignment[1] = code;
    assignment[2] = first;
    assignment[3] = second;
    return assignment;
}

KxVermesnFile::Record VermesnRecord(const QString& path, int index)
{
    QFile file(path);
    KxVermesnFile::Record record{};
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    // Index 0 is the file header, so point record 1 starts at byte 102. The widening to qint64
    // comes before the multiplication. If the file does not open, the test is marked failed and a
    // zeroed record comes back.
    file.seek(static_cast<qint64>(index) * KxVermesnFile::kRecordSize);
    EXPECT_EQ(file.read(reinterpret_cast<char*>(record.data()), KxVermesnFile::kRecordSize),
              KxVermesnFile::kRecordSize);
    return record;
}

/// The attributes ParseRecord reads from the record with the slots fed from `elements` (name: point number, code:
/// point kind).
QString VermesnAttributesRead(const KxVermesnFile::Record& record, const std::vector<int>& elements)
{
    std::vector<int> assignment = VermesnAssignment(KxVermesnFile::kNumber, KxVermesnFile::kPointKind, 0);
    // The copy starts at slot 2, behind name and code, and checks no bounds: `elements` may hold
    // at most GetMaxAtt() entries.
    std::copy(elements.begin(), elements.end(), assignment.begin() + 2);
    KxVermesnFile file;
    file.SetAssignment(assignment, 0);
    struct
    {
        QString name;
        std::uint32_t validity = 0;
        double x = 0, y = 0, z = 0;
        tag_OBJINFO info;
    } read;
    // ParseRecord works on the record and the assignment alone; no file is opened, and with the
    // key switched off none is needed.
    file.ParseRecord(record, read.name, read.validity, read.x, read.y, read.z, &read.info);
    return read.info.attributes;
}

class KxVermesnFileTest : public kxrebtest::FileTest
{
protected:
    /// All records of `path` opened in mode 0 with the assignment, the validity-0 records included.
    std::vector<kxrebtest::ReadPoint> ReadWith(const QString& path, const std::vector<int>& assignment, int applyKey)
    {
        KxVermesnFile file;
        file.SetFeedback(&feedback);
        file.SetAssignment(assignment, applyKey);
        std::vector<kxrebtest::ReadPoint> read;
        // A refused file and a file without points both give an empty vector, so a test that has
        // to tell them apart must call Open itself.
        if (file.Open(path, 0) != 1)
            return read;
        // Records count from 1 because record 0 is the header. Only a negative result ends the
        // loop, so a record without a point number is kept with validity 0 and the indexes stay
        // aligned: read[k] is record k + 1.
        for (std::int64_t record = 1;; ++record) {
            char16_t name[KxStdFile::kNameLength];
            kxrebtest::ReadPoint point;
            point.result = file.Read(name, &point.validity, record, &point.x, &point.y, &point.z, &point.info, nullptr);
            if (point.result < 0)
                break;
            // The name buffer is exactly kNameLength characters with no room for a terminator, so
            // the length must be passed. Names are right-aligned and keep their leading blanks.
            point.name = QString::fromUtf16(name, KxStdFile::kNameLength);
            read.push_back(point);
        }
        file.Close();
        return read;
    }

    /// A copy of the fixture points.kf (with or without its key file) in the test's folder.
    QString CopyPoints(bool withKey)
    {
        const QString path = Path("POINTS.KF");
        EXPECT_TRUE(QFile::copy(VermesnFixture("points.kf"), path));
        // The key file is found through the base name it shares with the point file. Without this
        // copy the folder holds no keys, and a test can put its own POINTS.SC there.
        if (withKey)
            EXPECT_TRUE(QFile::copy(VermesnFixture("points.sc"), Path("POINTS.SC")));
        return path;
    }

    // Each test gets a new fixture object, so the recorded questions start empty; within one test
    // they add up over all files that share this feedback.
    KxRecordingFeedback feedback;
};

TEST_F(KxVermesnFileTest, TheKeyFileTurnsPointNumbersIntoNamesAndItsListsStayAligned)
{
    const std::vector<kxrebtest::ReadPoint> read = ReadWith(CopyPoints(true), VermesnAssignment(1, 9, 2, 21), 1);
    ASSERT_EQ(read.size(), 4u);
    const struct
    {
        const char* name;
        std::uint32_t validity;
        double x, y, z;
        const char* code;
        const char* station;
        const char* system;
    } expected[] = {
        {"     ABCDEF00125", 7, 4500000.1234, 5600000.5678, 123.456, "GEB", "12.5000", "ETR"},
        // Key record 2 is empty: its prefix is "------" and its position-system code empty.
        {"     ------00042", 3, 4500010.25, 5600020.75, 0.0, "BAUM", "", ""},
        // k.00999 keeps its last digits (00999), which truncating the number x 100000 would lose.
        {"     PRE01700999", 7, 4500050.5, 5600060.5, 0.5, "", "-3.2500", "G17"},
    };
    // The record without a number still takes its place as read[2], which is why the four entries
    // face three expected ones.
    EXPECT_EQ(read[2].validity, 0u) << "a point number that is not set feeds no name";
    for (std::size_t k = 0; k < 3; ++k) {
        // Skips the record without a number: k = 0, 1, 2 reads entries 0, 1 and 3.
        const kxrebtest::ReadPoint& point = read[k < 2 ? k : 3];
        EXPECT_EQ(point.name, QString::fromUtf8(expected[k].name)) << k;
        // Validity 7 includes the height and 3 leaves it out, so the z of 0.0 in the second point
        // means no height, not a height of zero.
        EXPECT_EQ(point.validity, expected[k].validity) << k;
        EXPECT_DOUBLE_EQ(point.x, expected[k].x) << k;
        EXPECT_DOUBLE_EQ(point.y, expected[k].y) << k;
        EXPECT_DOUBLE_EQ(point.z, expected[k].z) << k;
        EXPECT_EQ(KxObjectTypes::CodeFromObjInfo(point.info), QString::fromUtf8(expected[k].code)) << k;
        EXPECT_EQ(KxObjectTypes::GetValueOfAtt(point.info, 0), QString::fromUtf8(expected[k].station)) << k;
        EXPECT_EQ(KxObjectTypes::GetValueOfAtt(point.info, 1), QString::fromUtf8(expected[k].system)) << k;
    }
}

TEST_F(KxVermesnFileTest, AKeyFileThatCannotBeReadLeavesTheNumbersAndARecordsFolderOpensNot)
{
    // Point 1 holds the number 3.00125 (make_vermesn_fixtures.py): without keys it is its own name.
    const QString unkeyed = QStringLiteral("3.00125").rightJustified(KxStdFile::kNameLength, u' ');
    const QString path = CopyPoints(false);
    // A null `bytes` writes no file, while "" writes an empty one; the two must stay distinct for
    // the first and third case to differ.
    const struct
    {
        const char* what;
        bool folder;
        const char* bytes;
    } cases[] = {
        {"no key file", false, nullptr},
        {"a folder of the key file's name", true, nullptr},
        {"an empty key file", false, ""},
        {"a key file shorter than one entry", false, "ETRABC"},
    };
    for (const auto& c : cases) {
        if (c.folder) {
            ASSERT_TRUE(QDir().mkpath(Path("POINTS.SC"))) << c.what;
        }
        if (c.bytes) {
            kxrebtest::WriteText(Path("POINTS.SC"), QByteArray(c.bytes));
        }
        // The key is asked for in every case. When it yields no entry the reading must go on with
        // the plain number instead of failing, and the position system, which comes from the key
        // file, stays empty.
        const std::vector<kxrebtest::ReadPoint> read = ReadWith(path, VermesnAssignment(1, 9, 2, 21), 1);
        ASSERT_EQ(read.size(), 4u) << c.what;
        EXPECT_EQ(read[0].name, unkeyed) << c.what;
        EXPECT_EQ(read[0].validity, 7u) << c.what;
        EXPECT_EQ(KxObjectTypes::GetValueOfAtt(read[0].info, 1), QString()) << c.what << ": no position system";
        // Both removals run after each case because the name may stand for a folder or a file; the
        // one that does not apply does nothing. A leftover would decide the outcome of the next
        // case.
        QDir(Path("POINTS.SC")).removeRecursively();
        QFile::remove(Path("POINTS.SC"));
    }
    ASSERT_TRUE(QDir().mkpath(Path("FOLDER.KF")));
    EXPECT_TRUE(ReadWith(Path("FOLDER.KF"), VermesnAssignment(1, 9, 2, 21), 1).empty()) << "a folder holds no records";
}

TEST_F(KxVermesnFileTest, AReadingWithoutTheKeyLeavesTheNumbersAndStillGivesTheKeyFilesPrefixes)
{
    const QString path = CopyPoints(true);
    // ReadWith is not used here, because its file object is gone when it returns and the prefixes
    // are asked of this one after Close.
    KxVermesnFile file;
    file.SetAssignment(VermesnAssignment(1, 9, 2, 21), 0);
    ASSERT_EQ(file.Open(path, 0), 1);
    char16_t name[KxStdFile::kNameLength];
    std::uint32_t validity = 0;
    double x = 0, y = 0, z = 0;
    tag_OBJINFO info;
    ASSERT_EQ(file.Read(name, &validity, 1, &x, &y, &z, &info, nullptr), 1);
    EXPECT_EQ(QString::fromUtf16(name, KxStdFile::kNameLength),
              QStringLiteral("3.00125").rightJustified(KxStdFile::kNameLength, u' '));
    EXPECT_EQ(KxObjectTypes::GetValueOfAtt(info, 1), QString()) << "no position system without the key";
    file.Close();

    // The prefixes are those that reading the key file gives, one per key record.
    KxVermesnFile keys;
    // ReadKeyFile takes the path of the point file, not of the key file, and needs no Open before
    // it.
    keys.ReadKeyFile(path);
    const std::vector<QString> prefixes = file.GetPrefixes();
    EXPECT_EQ(prefixes, keys.GetPrefixes());
    // An empty key record counts too, with the prefix "------". Leaving it out would shift every
    // later key number to the wrong prefix.
    EXPECT_EQ(static_cast<qint64>(prefixes.size()),
              QFileInfo(Path("POINTS.SC")).size() / KxVermesnFile::kKeyRecordSize);
    EXPECT_NE(std::find(prefixes.begin(), prefixes.end(), QStringLiteral("ABCDEF")), prefixes.end());
    EXPECT_NE(std::find(prefixes.begin(), prefixes.end(), QStringLiteral("------")), prefixes.end());
}

TEST_F(KxVermesnFileTest, ThePointsReadAreWrittenBackAsTheScriptPackedThem)
{
    const QString source = CopyPoints(false);
    const std::vector<kxrebtest::ReadPoint> read = ReadWith(source, VermesnAssignment(1, 9, 2), 0);
    ASSERT_EQ(read.size(), 4u);
    EXPECT_EQ(read[0].name, QStringLiteral("         3.00125"));
    KxVermesnFile file;
    file.SetFeedback(&feedback);
    // No dialog and no SetAssignment: the writer uses the assignment it finds by itself. The bytes
    // can match only if that puts name, code and attribute 1 into elements 1, 9 and 2, from which
    // they were read.
    file.SetShowDialog(0);
    const QString target = Path("WRITTEN.KF");
    ASSERT_EQ(file.Open(target, 4), 1);
    // The third point has validity 0. Write returns 1 for it as well but adds no record, so the
    // result of Write does not tell whether the file grew.
    for (const kxrebtest::ReadPoint& point : read)
        EXPECT_EQ(file.Write(reinterpret_cast<const char16_t*>(point.name.utf16()), point.x, point.y, point.z,
                             point.validity, &point.info, nullptr),
                  1);
    EXPECT_EQ(file.Close(), 1);
    // The record without a point number is not read, so not written.
    const QByteArray fixture = kxrebtest::Bytes(source);
    const int size = KxVermesnFile::kRecordSize;
    // The expected bytes are the fixture without record 3: bytes 0 to 305 hold the header and
    // records 1 and 2, and record 4 starts at byte 408. The header has to match as well. Hex keeps
    // a mismatch readable.
    EXPECT_EQ(kxrebtest::Bytes(target).toHex(), (fixture.left(3 * size) + fixture.mid(4 * size)).toHex());
    EXPECT_TRUE(feedback.Questions().isEmpty());
}

TEST_F(KxVermesnFileTest, EveryElementHasItsText)
{
    KxVermesnFile file;
    const KxVermesnFile::Record record = VermesnRecord(VermesnFixture("elements.kf"), 1);
    // The position in this table is the element number. Elements 0, 18 and 21 give an empty text
    // and still report valid as 1, so emptiness alone does not mean unset; 21 is empty because no
    // key file was read.
    const char* const expected[KxVermesnFile::kElements] = {
        "",   "5.50000", "1234.5679", "A",  "LAGETEXT", "M",    "H",    "HOEHENTEXT123", "S",  "PA", "7",
        "-12", "345",    "-70000",    "2",  "N12",      "AUF",  "L",    "",              "12.5", "9", ""};
    for (int element = 0; element < KxVermesnFile::kElements; ++element) {
        int valid = -1;
        EXPECT_EQ(file.GetElement(record, element, &valid), QString::fromUtf8(expected[element])) << element;
        EXPECT_EQ(valid, 1) << element;
    }
    EXPECT_EQ(KxVermesnFile::ElementName(21), QStringLiteral("Lagesystem"));
    EXPECT_EQ(KxVermesnFile::ElementName(11), QStringLiteral("MP in mm"));
}

TEST_F(KxVermesnFileTest, AnElementFedIntoSeveralAttributesFillsEachOfThem)
{
    // Starting from the template gives the fields not set here their default contents instead of
    // zero bytes.
    KxVermesnFile::Record record = KxVermesnFile::Template();
    KxVermesnFile::SetElement(QStringLiteral("3.5"), record, KxVermesnFile::kNumber);
    KxVermesnFile::SetElement(QStringLiteral("PA"), record, KxVermesnFile::kPointKind);
    KxVermesnFile::SetElement(QStringLiteral("LAGE"), record, 4);
    KxVermesnFile::SetElement(QStringLiteral("HOEHE"), record, 7);
    // The lists fill the attributes from the first on. {0, 0, 4} leaves two empty ones in front of
    // LAGE, while the unassigned slots behind the last text add no separators.
    const struct
    {
        std::vector<int> attributes;
        const char* expected;
    } cases[] = {
        {{4, 4, 0, 4}, "LAGE|LAGE||LAGE"},
        {{7, 4, 7, 4}, "HOEHE|LAGE|HOEHE|LAGE"},
        {{0, 0, 4}, "||LAGE"},
    };
    for (const auto& c : cases) {
        std::vector<int> assignment(static_cast<std::size_t>(KxObjectTypes::GetMaxAtt() + 2), 0);
        assignment[0] = KxVermesnFile::kNumber;
        assignment[1] = KxVermesnFile::kPointKind;
        std::copy(c.attributes.begin(), c.attributes.end(), assignment.begin() + 2);
        KxVermesnFile file;
        file.SetAssignment(assignment, 0);
        QString name;
        std::uint32_t validity = 0;
        double x = 0, y = 0, z = 0;
        tag_OBJINFO info;
        file.ParseRecord(record, name, validity, x, y, z, &info);
        EXPECT_EQ(KxObjectTypes::CodeFromObjInfo(info), QStringLiteral("PA")) << c.expected;
        EXPECT_EQ(info.attributes, QString::fromUtf8(c.expected));
    }
}

TEST_F(KxVermesnFileTest, AnAttributeTextWithTheSeparatorShiftsTheAttributesBehindIt)
{
    // The attributes are one text separated by '|': a separator inside an element's text starts the next attribute
    // there, which the next slot then overwrites; a missing slot is filled up with empty ones, and an element
    // beyond the record's sets an empty attribute.
    KxVermesnFile::Record record = KxVermesnFile::Template();
    KxVermesnFile::SetElement(QStringLiteral("3.5"), record, KxVermesnFile::kNumber);
    KxVermesnFile::SetElement(QStringLiteral("PA"), record, KxVermesnFile::kPointKind);
    KxVermesnFile::SetElement(QStringLiteral("A|B"), record, 4);
    KxVermesnFile::SetElement(QStringLiteral("C"), record, 7);
    // For {4, 7, 0, 7}, "A|B" fills attributes 1 and 2, C replaces the B, attribute 3 stays empty
    // and C comes again as the fourth: "A|C||C". In {4, 0, 7} the second slot is unassigned, so
    // nothing overwrites the B and it stays.
    const struct
    {
        std::vector<int> attributes;
        const char* expected;
    } cases[] = {
        {{4, 7, 0, 7}, "A|C||C"},
        {{KxVermesnFile::kElements, 4}, "|A|B"},
        {{4, 0, 7}, "A|B|C"},
        {{0, 4, 0, 0, 4}, "|A|B||A|B"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VermesnAttributesRead(record, c.attributes), QString::fromUtf8(c.expected)) << c.expected;
}

TEST_F(KxVermesnFileTest, ElementsStoredFromTextsReadBackAsTheirTexts)
{
    KxVermesnFile file;
    KxVermesnFile::Record record = KxVermesnFile::Template();
    // Texts longer than their field are cut: 19 characters become 13 in element 4, nine digits
    // become eight in element 16. Element 11 is tried with -32768, the lowest signed 16-bit value.
    const struct
    {
        int element;
        const char* text;
        const char* read;
    } cases[] = {
        {2, "", ""}, {3, "Q", "Q"}, {4, "EIN LANGER LAGETEXT", "EIN LANGER LA"}, {10, "9", "9"},
        {11, "-32768", "-32768"}, {12, "1200", "1200"}, {13, "2000000000", "2000000000"}, {15, "A", "A00"},
        {16, "123456789", "12345678"}, {19, "7", "7000"},
    };
    for (const auto& c : cases) {
        // All cases store into the same record, so the station emptied by the first one must still
        // read as unset after the others, which is checked behind the loop.
        KxVermesnFile::SetElement(QString::fromUtf8(c.text), record, c.element);
        int valid = 1;
        EXPECT_EQ(file.GetElement(record, c.element, &valid), QString::fromUtf8(c.read)) << c.element;
    }
    // A shorter text keeps the template's characters behind it ("A" over "V00", "7" over "0000").
    int valid = 1;
    EXPECT_EQ(file.GetElement(record, 2, &valid), QString());
    EXPECT_EQ(valid, 0) << "an empty station is not set";
}

TEST_F(KxVermesnFileTest, AWrittenFileStartsWithVersionSevenAndAPointWithoutHeightGetsTheMarker)
{
    KxVermesnFile file;
    file.SetShowDialog(0);
    file.SetAssignment(VermesnAssignment(1, 9, 9), 0);
    const QString path = Path("NEW.KF");
    ASSERT_EQ(file.Open(path, 4), 1);
    // Set once more after Open, so that the writes use this assignment whatever Open has put in
    // its place.
    file.SetAssignment(VermesnAssignment(1, 9, 9), 0);
    const tag_OBJINFO info = kxrebtest::Info("GEB|BAUM");
    // The height 5.0 is passed, but validity 3 does not cover it: the record gets the marker 1e39
    // instead of the 5.
    EXPECT_EQ(file.Write(u"              12", 10.0, 20.0, 5.0, 3, &info, nullptr), 1);
    // Validity 0 is accepted with 1 but stores nothing, so the file ends up with the header and
    // one record, 204 bytes.
    EXPECT_EQ(file.Write(u"              13", 0.0, 0.0, 0.0, 0, &info, nullptr), 1);
    EXPECT_EQ(file.Close(), 1);
    const QByteArray bytes = kxrebtest::Bytes(path);
    ASSERT_EQ(bytes.size(), 2 * KxVermesnFile::kRecordSize);
    // The text has 11 characters; the length of 12 takes in the terminating zero, which must be in
    // the file too.
    EXPECT_EQ(bytes.mid(40, 12), QByteArray("VERSION 7.0", 12));
    double z = 0, number = 0;
    // Copied with memcpy because byte 102 is not aligned for a double. The number stands at the
    // start of the record and the height 24 bytes into it.
    std::memcpy(&number, bytes.constData() + 102, 8);
    std::memcpy(&z, bytes.constData() + 102 + 24, 8);
    EXPECT_EQ(number, 12.0);
    EXPECT_EQ(z, 1e39);
    // Code and attribute 1 share element 9: the later item, the attribute, stands.
    EXPECT_EQ(bytes.mid(102 + 70, 4), QByteArray("BAUM"));
    const std::vector<kxrebtest::ReadPoint> read = ReadWith(path, VermesnAssignment(1, 9, 0), 0);
    ASSERT_EQ(read.size(), 1u);
    // Read back, the marker means no height: the validity is 3 again and not 7.
    EXPECT_EQ(read[0].validity, 3u);
}

TEST_F(KxVermesnFileTest, OnlyVersionsFiveToSevenAreReadAndAHeaderAloneGivesNoPoints)
{
    KxVermesnFile old;
    old.SetFeedback(&feedback);
    old.SetShowDialog(0);
    EXPECT_EQ(old.Open(VermesnFixture("version4.kf"), 1), 0);
    // The refusal is reported exactly once, and ReadWith below uses the same feedback, so a
    // message from it would raise this count.
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions().front().question.textId, KxVermesnFile::kVersionText);
    EXPECT_TRUE(feedback.Messages().front().contains(QStringLiteral("Formatversionen 5, 6 und 7")));

    const QString header = Path("HEADER.KF");
    // The first 102 bytes are a valid header with nothing behind it. CountRecords leaves the
    // header out and therefore gives 0, not 1.
    kxrebtest::WriteText(header, kxrebtest::Bytes(VermesnFixture("points.kf")).left(KxVermesnFile::kRecordSize));
    EXPECT_EQ(KxVermesnFile::CountRecords(header), 0);
    EXPECT_TRUE(ReadWith(header, VermesnAssignment(1, 9, 2), 0).empty());
    kxrebtest::WriteText(header, "VERSION 7.0");
    KxVermesnFile shortFile;
    shortFile.SetShowDialog(0);
    EXPECT_EQ(shortFile.Open(header, 1), 0);
    EXPECT_EQ(feedback.Questions().size(), 1) << "a short header is refused without a message";
}

TEST_F(KxVermesnFileTest, TheAssignmentNeedsANameAndAsksAboutNamesAndValuesThatAreNoNumbers)
{
    KxPointArray store(10, 0);
    tag_OBJINFO info = kxrebtest::Info("GEB|X1");
    store.AddPoint(u"              A1", 3, 1.0, 2.0, 0.0, &info, nullptr, -1, nullptr, 1);
    store.AddPoint(u"              B2", 3, 1.0, 2.0, 0.0, &info, nullptr, -1, nullptr, 1);
    KxVermesnDecision decision(Path("OUT.KF"), false, {}, 2);
    // Without stored settings Load falls back to the defaults: point number, code in element 9,
    // attribute 1 in element 2, key applied.
    decision.Load(nullptr);
    EXPECT_EQ(decision.assignment, VermesnAssignment(1, 9, 2));
    EXPECT_EQ(decision.applyKey, 1);

    // A missing name is refused even with answer 1, since no answer can supply it. The other
    // questions go on with 1 and stop with 2. Element 4 holds text, so a name stored there raises
    // no question, and the last two cases reach the check of the values: GEB for element 11, X1
    // for element 13.
    const struct
    {
        std::vector<int> assignment;
        std::int64_t answer;
        bool accepted;
        unsigned textId;
        const char* named;
    } cases[] = {
        {VermesnAssignment(0, 9, 2), 1, false, KxVermesnDecision::kNoNameText, ""},
        {VermesnAssignment(1, 9, 2), 2, false, KxVermesnDecision::kNameNumberText, "A1"},
        {VermesnAssignment(1, 9, 0), 1, true, KxVermesnDecision::kNameNumberText, "A1"},
        {VermesnAssignment(4, 11, 2), 2, false, KxVermesnDecision::kValueNumberText, "GEB"},
        {VermesnAssignment(4, 9, 13), 1, true, KxVermesnDecision::kValueNumberText, "X1"},
    };
    for (const auto& c : cases) {
        // A new recorder for each case, so the count of 1 covers this Accept alone. Both stored
        // points would give cause to ask, but the question names the first and is not repeated.
        KxRecordingFeedback asked;
        asked.AnswerNext(c.answer);
        decision.assignment = c.assignment;
        EXPECT_EQ(decision.Accept(&store, asked), c.accepted) << c.textId;
        ASSERT_EQ(asked.Questions().size(), 1) << c.textId;
        EXPECT_EQ(asked.Questions().front().question.textId, c.textId);
        EXPECT_TRUE(asked.Messages().front().contains(QString::fromUtf8(c.named))) << c.textId;
    }
    KxRecordingFeedback quiet;
    // Name and code both go to text elements and no attribute is assigned, so there is nothing to
    // ask.
    decision.assignment = VermesnAssignment(4, 9, 0);
    EXPECT_TRUE(decision.Accept(&store, quiet));
    EXPECT_TRUE(quiet.Questions().isEmpty());
}

TEST_F(KxVermesnFileTest, ASaveOfNamesThatAreNoNumbersStopsWhenTheUserWouldRatherNot)
{
    KxPointArray store(10, 0);
    store.AddPoint(u"              A1", 3, 1.0, 2.0, 0.0, nullptr, nullptr, -1, nullptr, 1);
    KxVermesnFile file(&store);
    file.SetFeedback(&feedback);
    // Takes the place of the dialog: it agrees to this dialog's id without touching the
    // assignment. The name A1 therefore stays with the point number, which leads to the question
    // answered by the next line.
    feedback.DecideWith([](KxDecision& decision) { return decision.GetDialogId() == KxVermesnDecision::kDialogId; });
    feedback.AnswerNext(-2);
    EXPECT_EQ(file.Open(Path("REFUSED.KF"), 4), 0);
    EXPECT_EQ(feedback.Decisions().size(), 1);
    // The refusal has to come before the target is created; otherwise a cancelled save would leave
    // an empty file or replace an existing one.
    EXPECT_FALSE(QFile::exists(Path("REFUSED.KF")));
}

TEST_F(KxVermesnFileTest, TheRegistryMakesTheFileWithItsDialogs)
{
    KxStdType& registry = *KxCoreServices::Get().GetStdType();
    KxPointArray store(10, 0);
    // The caller owns the file, while the file keeps the plain pointer to `store`. The store is
    // declared first and so outlives it.
    std::unique_ptr<KxStdFile> file =
        registry.CreateStdFile(Path("ANY.KF"), KxVermesnFile::kType, &store, 0, feedback);
    // The registry returns the base class; a wrong type for kType shows up as null here and ends
    // the test before the pointer is used.
    auto* vermesn = dynamic_cast<KxVermesnFile*>(file.get());
    ASSERT_NE(vermesn, nullptr);
    EXPECT_EQ(vermesn->GetPoints(), &store);
    EXPECT_EQ(vermesn->HasLoadDialog(), 1);
    EXPECT_EQ(vermesn->HasSaveDialog(), 1);
    EXPECT_EQ(vermesn->CanBatch(), 3);
    EXPECT_TRUE(feedback.Questions().isEmpty());
}
} // namespace
