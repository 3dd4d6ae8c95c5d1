// The REB name lists "Datenart 048" and "Datenart 049": fixtures written from the layouts
// (tests/data/reb/make_reb_fixtures.py) read as polylines POL_0001, POL_0002, ... of point names and written back
// byte for byte, the continuation of a full 048 record, the records numbered in 049, arcs passed over, and the
// refusal of a 049 polyline too long for its record numbers, which leaves the old file.

#include "reb/KxDa48File.h"
#include "KxRebFileTesting.h"
#include "KxTestEnv.h"
#include "reb/KxDa49File.h"
#include "stdfile/KxStdType.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
using kxrebtest::Bytes;
using kxrebtest::WriteText;

QString Da48Fixture(const char* name)
{
    return kxtest::DataPath(QStringLiteral("reb/") + QString::fromUtf8(name));
}

std::unique_ptr<KxRebNameListFile> Da48Make(int type)
{
    if (type == 101) return std::make_unique<KxDa48File>();
    return std::make_unique<KxDa49File>();
}

/// The records as "[start name]" and names; every name record has validity 4 and no coordinates.
QStringList Da48Read(KxStdFile& file, const QString& path)
{
    QStringList sequence;
    if (!file.Open(path, 1)) return {QStringLiteral("<not opened>")};
    for (const kxrebtest::ReadPoint& p : kxrebtest::ReadAll(file)) {
        const QString name = p.name.trimmed();
        sequence << (p.validity == 0x20 ? u'[' + name + u']' : name);
        EXPECT_TRUE(p.validity == 0x20 || p.validity == 4) << name.toStdString();
        EXPECT_EQ(p.x + p.y + p.z, 0.0);
    }
    file.Close();
    return sequence;
}

QStringList Da48Names(const char* prefix, int first, int last)
{
    QStringList names;
    for (int k = first; k <= last; ++k)
        names << QString::fromUtf8(prefix) + QString::number(k);
    return names;
}

class KxDa48FileTest : public kxrebtest::FileTest
{
};
} // namespace

TEST_F(KxDa48FileTest, ThePolylinesOfTheFixturesAreReadInOrder)
{
    const struct
    {
        int type;
        const char* fixture;
        QStringList sequence;
    } cases[] = {
        {101, "lines.d48",
         QStringList{"[POL_0001]"} + Da48Names("P", 1, 8) + QStringList{"[POL_0002]"} + Da48Names("Q", 1, 14) +
             QStringList{"[POL_0003]"} + Da48Names("C", 1, 7) + QStringList{"[POL_0004]"} + Da48Names("D", 1, 7)},
        {102, "lines.d49",
         QStringList{"[POL_0001]"} + Da48Names("R", 1, 14) + QStringList{"[POL_0002]", "ABCDEFGH", "S2", "S3"}},
    };
    for (const auto& c : cases) {
        std::unique_ptr<KxRebNameListFile> file = Da48Make(c.type);
        EXPECT_EQ(Da48Read(*file, Da48Fixture(c.fixture)), c.sequence) << c.fixture;
    }
}

TEST_F(KxDa48FileTest, PolylinesReadAreWrittenBackByteForByte)
{
    for (const int type : {101, 102}) {
        const QString fixture = Da48Fixture(type == 101 ? "lines.d48" : "lines.d49");
        std::unique_ptr<KxRebNameListFile> in = Da48Make(type);
        ASSERT_EQ(in->Open(fixture, 1), 1);
        const std::vector<kxrebtest::ReadPoint> read = kxrebtest::ReadAll(*in);
        in->Close();
        std::unique_ptr<KxRebNameListFile> out = Da48Make(type);
        ASSERT_EQ(out->Open(Path("out"), 4), 1);
        for (const kxrebtest::ReadPoint& p : read)
            out->Write(reinterpret_cast<const char16_t*>(p.name.utf16()), 0, 0, 0, p.validity, nullptr, nullptr);
        ASSERT_EQ(out->Close(), 1);
        // The line of another data type in the 048 fixture is not written again.
        EXPECT_EQ(Bytes(Path("out")), Bytes(fixture).replace("45 kein Satz\r\n", "")) << type;
    }
}

TEST_F(KxDa48FileTest, ArcsArePassedOverAndSevenNamesTakeOneRecord)
{
    std::vector<kxrebtest::Point> points = {{QString("L1").rightJustified(16).toStdU16String(), 0, 0, 0, 0x20}};
    for (const char* name : {"1", "2", "", "3", "4", "5", "6", "ABCDEFGHIJKL"}) {
        const bool arc = *name == 0; // an arc record: blank name, validity 1
        points.push_back({QString::fromUtf8(name).rightJustified(16).toStdU16String(), arc ? 25.0 : 1.0, 2, 3,
                          arc ? 1u : 7u});
    }
    const struct
    {
        int type;
        QByteArray bytes;
    } cases[] = {
        {101, "48     10          1         2         3         4         5         6CDEFGHIJKL\r\n"},
        {102, "49     10  1       1         2         3         4         5         6  EFGHIJKL\r\n"},
    };
    for (const auto& c : cases) {
        std::unique_ptr<KxRebNameListFile> file = Da48Make(c.type);
        ASSERT_EQ(kxrebtest::WritePoints(*file, Path("sieben"), points), 1) << c.type;
        EXPECT_EQ(Bytes(Path("sieben")), c.bytes) << c.type;
    }
}

TEST_F(KxDa48FileTest, RecordsWithoutNamesOrWithoutAFirstRecordStillGiveTheirPolylines)
{
    const QString path48 = Path("leer.d48");
    WriteText(path48, "48     10\r\n48     10         A1        A2\r\n");
    KxDa48File da48;
    EXPECT_EQ(Da48Read(da48, path48), (QStringList{"[POL_0001]", "[POL_0002]", "A1", "A2"}));
    const QString path49 = Path("ohne1.d49");
    WriteText(path49, "49     10  2      B1\r\n49     10  1\r\n49     10  1      B2\r\n");
    KxDa49File da49;
    EXPECT_EQ(Da48Read(da49, path49), (QStringList{"[POL_0001]", "B1", "[POL_0002]", "[POL_0003]", "B2"}));
}

TEST_F(KxDa48FileTest, A049PolylineOfMoreThan99RecordsIsRefusedNamingItAndTheOldFileStays)
{
    const QString path = Path("alt.d49");
    WriteText(path, "49     10  1       X\r\n");
    std::vector<kxrebtest::Point> points = {{u"           LANG1", 0, 0, 0, 0x20}};
    for (int k = 1; k <= 700; ++k) {
        const std::u16string name = QString::number(k).rightJustified(16).toStdU16String();
        points.push_back({name, 1, 2, 3, 7});
    }
    for (const int interactive : {1, 0}) {
        KxRecordingFeedback feedback;
        KxDa49File file;
        file.SetFeedback(&feedback);
        file.SetShowDialog(interactive);
        EXPECT_EQ(kxrebtest::WritePoints(file, path, points), 0) << interactive;
        EXPECT_EQ(Bytes(path), QByteArray("49     10  1       X\r\n")) << interactive;
        const QStringList said = interactive ? feedback.Messages() : feedback.Notes();
        ASSERT_EQ(said.size(), 1) << interactive;
        EXPECT_TRUE(said.first().contains(QStringLiteral("Die Linie LANG1 hat mehr als 99 Datensätze")))
            << said.first().toStdString();
    }
    points.resize(1 + 693); // 99 records of seven names fit
    KxDa49File file;
    EXPECT_EQ(kxrebtest::WritePoints(file, path, points), 1);
    EXPECT_TRUE(Bytes(path).contains("49     10 99     687"));
}

TEST_F(KxDa48FileTest, TheRegistryMakesBothNameLists)
{
    KxStdType registry(nullptr);
    for (const int type : {101, 102}) {
        std::unique_ptr<KxStdFile> file = registry.CreateStdFile(Path("x"), type, nullptr, 0, KxFeedback::Silent());
        ASSERT_NE(dynamic_cast<KxRebNameListFile*>(file.get()), nullptr) << type;
        EXPECT_EQ(file->GetType(), type);
        EXPECT_EQ(file->CheckUniquePointNames(), 1);
    }
}

// A file whose lines end with LF alone (its first line end is a LF) may hold a CR inside a name; written again with CR LF line ends that CR would
// end the record and lose the rest of the name.
TEST_F(KxDa48FileTest, AControlCharacterInANameReadsAsABlankSoThatTheNameSurvivesWriting)
{
    const QString path = Path("cr.d49");
    WriteText(path, QByteArray("--\n49     10  1    B1\r1       X\tY\n"));
    KxDa49File da49;
    const QStringList read = Da48Read(da49, path);
    EXPECT_EQ(read, (QStringList{"[POL_0001]", "B1 1", "X Y"}));
    std::vector<kxrebtest::Point> points = {{u"        POL_0001", 0, 0, 0, 0x20}};
    for (const QString& name : read.mid(1))
        points.push_back({name.rightJustified(16).toStdU16String(), 0, 0, 0, 4});
    const QString again = Path("cr-again.d49");
    KxDa49File out;
    ASSERT_EQ(kxrebtest::WritePoints(out, again, points), 1);
    KxDa49File back;
    EXPECT_EQ(Da48Read(back, again), read);
    const QString path48 = Path("cr.d48");
    WriteText(path48, QByteArray("--\n48     10        A\r2\n"));
    KxDa48File da48;
    EXPECT_EQ(Da48Read(da48, path48), (QStringList{"[POL_0001]", "A 2"}));
}

// Opened for replacing, the file keeps its old content until the new one is complete; a save of no polylines
// wrote nothing new, and the old polylines were still read from the file after a save reported as done.
TEST_F(KxDa48FileTest, ASaveOfNoPolylinesOverAnOldFileLeavesNoneOfItsPolylines)
{
    for (const int type : {101, 102}) {
        const QString path = Path(type == 101 ? "alt.d48" : "alt.d49");
        WriteText(path, type == 101 ? "48     10         X1        X2\r\n" : "49     10  1      X1        X2\r\n");
        std::unique_ptr<KxRebNameListFile> out = Da48Make(type);
        ASSERT_EQ(kxrebtest::WritePoints(*out, path, {}), 1) << type;
        EXPECT_EQ(Bytes(path), QByteArray()) << type;
        std::unique_ptr<KxRebNameListFile> back = Da48Make(type);
        EXPECT_EQ(Da48Read(*back, path), QStringList()) << type;
    }
}

// A name holding a character outside the Basic Multilingual Plane (read from a UTF-8 file) is one byte in a
// single-byte file, while its surrogate pair is two units: the field was formatted a column short, every later
// field of the line moved by one, and the next read cut a character from each of those names.
TEST_F(KxDa48FileTest, ANameWithACharacterOutsideTheBasicPlaneKeepsTheColumnsOfTheFieldsBehindIt)
{
    const QString smile = QString::fromUtf8("\xF0\x9F\x98\x80"); // U+1F600, a surrogate pair
    const QStringList names = {u'A' + smile + u'B', QStringLiteral("1234567") + smile + u'9', QStringLiteral("C3")};
    std::vector<kxrebtest::Point> points = {{u"              L1", 0, 0, 0, 0x20}};
    for (const QString& name : names)
        points.push_back({name.rightJustified(16).toStdU16String(), 0, 0, 0, 4});
    const struct
    {
        int type;
        bool utf8;
        QByteArray bytes; // the single-byte file's bytes; none to compare for UTF-8
        QStringList back;
    } cases[] = {
        {101, false, "48     10        A#B 1234567#9        C3\r\n", {"[POL_0001]", "A#B", "1234567#9", "C3"}},
        {102, false, "49     10  1     A#B  234567#9        C3\r\n", {"[POL_0001]", "A#B", "234567#9", "C3"}},
        {101, true, {}, QStringList{"[POL_0001]"} + names},
        {102, true, {}, {"[POL_0001]", names[0], QStringLiteral("34567") + smile + u'9', "C3"}},
    };
    for (const auto& c : cases) {
        const QString path = Path(c.utf8 ? "utf8.d4x" : "ansi.d4x");
        if (c.utf8) WriteText(path, "\xEF\xBB\xBF");
        std::unique_ptr<KxRebNameListFile> out = Da48Make(c.type);
        ASSERT_EQ(kxrebtest::WritePoints(*out, path, points), 1) << c.type;
        if (!c.utf8) EXPECT_EQ(Bytes(path), c.bytes) << c.type;
        std::unique_ptr<KxRebNameListFile> back = Da48Make(c.type);
        EXPECT_EQ(Da48Read(*back, path), c.back) << c.type << " utf8 " << c.utf8;
    }
}
