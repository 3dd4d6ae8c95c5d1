// GEOgraf orders (types 35 and 63) through an in-memory double of GEOgraf's library: the points and the line elements
// read with their names, arcs and the closing report, points and polylines written as line elements, the overwrite
// question, and PARX archives unpacked and packed again (python3's zipfile is the oracle of the archives).

#include "geograf/KxHhkParFile.h"

#include "testsupport/KxGGOrderDouble.h"
#include "geograf/KxHhkParDecision.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <array>

namespace kxhhkparfiletest
{
using Order = KxGGOrderDouble::Order;

/// Points 1 "P1", 3 "P3" (no valid position) and 42 without name; lines 100 to 111 from 1 to 3, the 11th a
/// clothoid, the 12th an arc of radius 25.
Order HhkTestOrder()
{
    Order order;
    // The low half of the status marks a valid position and the high half a valid height. So 0x11
    // is read as validity 7, and the 0x10 of P3 as 4, the height alone.
    order.dots[1] = {0, QStringLiteral("P1"), 10.0, 20.0, 30.0, 0x11, {}, 5, 0, 1};
    order.dots[3] = {0, QStringLiteral("P3"), 11.0, 21.0, 31.0, 0x10, {}, 5, 0, 3};
    order.dots[42] = {0, QString(), 12.0, 22.0, 32.0, 0x11, {}, 5, 0, 42};
    for (std::int32_t i = 0; i < 12; ++i) {
        tagGGLIN line;
        line.start = 1;
        line.end = 3;
        line.type = 7;
        // The links 100 to 111 differ from the running numbers 1 to 12, so the test can tell which
        // of the two a record carries.
        line.link = 100 + i;
        // The shape sits in the bits from 12 upwards: 0 is a straight, 1 an arc, 2 a clothoid.
        if (i == 10) line.kind = 2u << 12;
        if (i == 11) {
            line.kind = 1u << 12;
            line.arc = 25.0;
        }
        order.lines[line.link] = line;
    }
    order.next = 200;
    return order;
}

// Builds the name field that Write takes: sixteen UTF-16 units, filled with blanks from the left
// and without a terminating zero. The padding makes the text at least 16 long, so the loop can
// index it even for an empty name; of a longer text the first 16 units are used.
std::array<char16_t, 16> HhkTestName(const QString& text)
{
    std::array<char16_t, 16> name{};
    const QString padded = text.rightJustified(16, u' ');
    for (int i = 0; i < 16; ++i)
        name[static_cast<std::size_t>(i)] = padded[i].unicode();
    return name;
}

/// The output of python3 on a script; empty without python3.
QByteArray HhkTestPython(const QString& script)
{
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty()) return {};
    QProcess process;
    process.start(python, {QStringLiteral("-c"), script});
    process.waitForFinished(30000);
    // Only standard output is returned, so a script that prints nothing yields an empty array as
    // well.
    return process.readAllStandardOutput().trimmed();
}

// Runs KxHhkParFile against the in-memory library. The loader, the function table and the list of
// calls are global, so SetUp and TearDown have to set and reset them around each test.
class KxHhkParFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        GGFUNCTIONS::SetLoader(&m_loader);
        // The list outlives a single test, and a "kill" left from an earlier one would fail the
        // cancel test.
        KxGGOrderDouble::Calls().clear();
        // Fills m_tree as the type BAUM, the same name that the code map in Make uses, so that
        // written points and lines find their entry.
        m_types.ObjInfoFromString(QStringLiteral("BAUM"), &m_tree, 0, 1);
        // Accepts the decision of this file type and declines every other kind.
        m_feedback.DecideWith([](KxDecision& decision) { return dynamic_cast<KxHhkParDecision*>(&decision); });
    }
    void TearDown() override
    {
        // The loader is a member of the fixture, so the global pointer to it must go before the
        // fixture is destroyed.
        GGFUNCTIONS::SetLoader(nullptr);
        GGFUNCTIONS::Table().Unload();
    }

    // Builds a file object ready for Open, with an installation folder, the recording feedback and
    // a code map. In the map value 5|1|0|7|2|0 the first number becomes the type of a written
    // point, the fourth the type of a line and the fifth its level.
    std::unique_ptr<KxHhkParFile> Make(int type)
    {
        auto file = std::make_unique<KxHhkParFile>(type, nullptr, &m_types, KxGGInstallation{QStringLiteral("/opt/gg"), {}});
        file->SetFeedback(&m_feedback);
        file->SetCodeMap({{QStringLiteral("BAUM"), QStringLiteral("5|1|0|7|2|0")}});
        return file;
    }

    // Returns an empty array when the file cannot be opened, so a caller that compares contents
    // must first make sure there are some.
    QByteArray Bytes(const QString& path) const
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir m_folder;
    KxGGOrderLoader m_loader;
    KxObjectTypes m_types;
    tag_OBJINFO m_tree;
    KxRecordingFeedback m_feedback;
};

struct HhkTestRecord
{
    QString name;
    std::uint32_t validity;
    double x, y;
    std::int64_t result;
};

// Reads until Read returns a negative result, which ends one pass. The file object remembers where
// it stands: for the line type the first call of this helper delivers the points and the second
// the line elements, although n starts at 1 both times. The limit of 200 keeps a missing end from
// looping forever.
std::vector<HhkTestRecord> HhkTestReadPass(KxHhkParFile& file)
{
    std::vector<HhkTestRecord> records;
    for (std::int64_t n = 1; n < 200; ++n) {
        // Name and values start at zero for each record, so what Read leaves unset does not look
        // like data of the record before.
        std::array<char16_t, 16> name{};
        std::uint32_t validity = 0;
        double x = 0, y = 0, z = 0;
        tag_OBJINFO info;
        const std::int64_t result = file.Read(name.data(), &validity, n, &x, &y, &z, &info, nullptr);
        if (result < 0) break;
        // The length is passed because a full name leaves no room for a terminating zero.
        records.push_back({QString::fromUtf16(name.data(), 16), validity, x, y, result});
    }
    return records;
}

TEST_F(KxHhkParFileTest, AnOrderReadsItsPointsThenItsLineElementsAndReportsWhatItCouldNotTake)
{
    const QString path = m_folder.filePath(QStringLiteral("auftrag.par"));
    ASSERT_TRUE(KxGGOrderDouble::Put(path, HhkTestOrder()));
    auto file = Make(KxHhkParFile::kLineType);
    ASSERT_EQ(file->Open(path, 1), 1);
    const std::vector<HhkTestRecord> points = HhkTestReadPass(*file);
    ASSERT_EQ(points.size(), 4u) << "the line file's mark, then the three points";
    // Validity 0x20 marks a start instead of a point; among the line elements it opens each line.
    EXPECT_EQ(points[0].validity, 0x20u);
    EXPECT_EQ(points[1].name.trimmed(), QStringLiteral("P1"));
    EXPECT_EQ(points[1].validity, 7u);
    EXPECT_EQ(points[2].validity, 4u) << "P3 has no valid position";
    // A point without a name gets one made from its link 42, filled with zeros to the sixteen
    // places of a name.
    EXPECT_EQ(points[3].name, QStringLiteral("GGP-000000000042"));
    EXPECT_EQ(points[3].result, 42);
    const std::vector<HhkTestRecord> lines = HhkTestReadPass(*file);
    // Twelve lines of three records make 36, and the one arc adds a record between its two end
    // points, which gives 37.
    ASSERT_EQ(lines.size(), 12u * 3u + 1u) << "start, start point, end point per line, one arc record";
    // Eleven lines of three records come first, so the twelfth starts at index 33. The clothoid
    // among them adds no record of its own.
    const std::size_t twelfth = 11 * 3;
    // The name counts the lines from one, while the result further down is the link 111.
    EXPECT_EQ(lines[twelfth].name, QStringLiteral("        GGL-0012"));
    EXPECT_EQ(lines[twelfth].validity, 0x20u);
    EXPECT_EQ(lines[twelfth].result, 111);
    EXPECT_EQ(lines[twelfth + 1].name.trimmed(), QStringLiteral("P1"));
    EXPECT_EQ(lines[twelfth + 2].validity, 1u);
    // An arc record carries no position: x holds the radius and y the arc type.
    EXPECT_EQ(lines[twelfth + 2].x, 25.0);
    EXPECT_EQ(lines[twelfth + 2].y, 0.0);
    EXPECT_EQ(lines[twelfth + 3].name.trimmed(), QStringLiteral("P3"));
    // the clothoid reads as the straight between its ends
    EXPECT_EQ(lines[10 * 3 + 1].name.trimmed(), QStringLiteral("P1"));
    EXPECT_EQ(lines[10 * 3 + 2].name.trimmed(), QStringLiteral("P3"));
    EXPECT_EQ(file->Close(), 0);
    // What could not be taken is collected while reading and reported once, by Close.
    ASSERT_EQ(m_feedback.Messages().size(), 1);
    const QString report = m_feedback.Messages().front();
    EXPECT_TRUE(report.startsWith(QString::fromUtf8("Nicht alle Liniengeometrien von GEOgraf können in ORTELA "
                                                    "abgebildet werden. 1 GEOgraf-Linien")))
        << report.toStdString();
    EXPECT_TRUE(report.contains(QStringLiteral("\n\n1 Punkte waren ohne Punktnummer.")));
    // P3 counts once among the points and once more as the end of each of the twelve lines, hence
    // 13.
    EXPECT_TRUE(report.contains(QString::fromUtf8("13 Punkte haben ungültige Lagekoordinaten.")));
}

TEST_F(KxHhkParFileTest, PointsOfAnOrderEndWithThemAlsoWhenAskedAgain)
{
    const QString path = m_folder.filePath(QStringLiteral("auftrag.par"));
    ASSERT_TRUE(KxGGOrderDouble::Put(path, HhkTestOrder()));
    auto file = Make(KxHhkParFile::kPointType);
    ASSERT_EQ(file->Open(path, 1), 1);
    // The point type starts without the 0x20 record, so only the three points come.
    EXPECT_EQ(HhkTestReadPass(*file).size(), 3u);
    // Where the line type would go on with line elements, the point type must stay at its end.
    EXPECT_TRUE(HhkTestReadPass(*file).empty());
}

TEST_F(KxHhkParFileTest, PolylinesAreWrittenAsLineElementsBetweenStoredPoints)
{
    const QString path = m_folder.filePath(QStringLiteral("neu.par"));
    auto file = Make(KxHhkParFile::kLineType);
    // Mode 4 opens for writing, 1 for reading.
    ASSERT_EQ(file->Open(path, 4), 1);
    EXPECT_EQ(file->GetWriteMode(), 1);
    // Mirrors the arguments of Write. Validity 7 is a position with height, 3 a position alone,
    // 0x20 the start of a polyline and 1 an arc for the segment that follows.
    struct Record
    {
        const char* name;
        double x, y, z;
        std::uint32_t validity;
    };
    // a point, then a polyline A (arc of radius -20, arc type 1) B C, then a polyline of the single vertex D
    const Record records[] = {{"Q0", 1, 1, 1, 7},    {"L1", 0, 0, 0, 0x20}, {"A", 0, 0, 5, 7},    {"", -20, 1, 0, 1},
                              {"B", 20, 20, 5, 7},  {"C", 40, 0, 5, 3},    {"L2", 0, 0, 0, 0x20}, {"D", 9, 9, 9, 7}};
    // The order of the records carries the meaning: the arc must stand between A and B, and each
    // vertex is joined to the one before it until the next start.
    for (const Record& r : records)
        EXPECT_EQ(file->Write(HhkTestName(QString::fromLatin1(r.name)).data(), r.x, r.y, r.z, r.validity, &m_tree,
                              nullptr),
                  1)
            << r.name;
    EXPECT_EQ(file->Close(), 1);
    // Looked up after Close, so the test sees the finished order.
    const Order* order = KxGGOrderDouble::At(path);
    ASSERT_NE(order, nullptr);
    QStringList names;
    std::map<QString, std::int32_t> links;
    // The map is sorted by link, so the names come out in the order in which the points were
    // stored.
    for (const auto& [link, dot] : order->dots) {
        names << dot.name.trimmed();
        links[dot.name.trimmed()] = link;
        EXPECT_EQ(dot.type, 5);
    }
    EXPECT_EQ(names, QStringList({QStringLiteral("Q0"), QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}))
        << "B once, D not at all";
    // The high half of the status is the height mark, which must stay empty because C was written
    // with validity 3.
    EXPECT_EQ(order->dots.at(links["C"]).status & 0xF0, 0) << "C has no height";
    // A to B and B to C give two lines. D has no second vertex, so it yields neither a line nor a
    // stored point.
    ASSERT_EQ(order->lines.size(), 2u);
    const tagGGLIN& arc = order->lines.begin()->second;
    EXPECT_EQ(arc.kind >> 12, 1);
    // The radius keeps its sign even though the ends are swapped.
    EXPECT_EQ(arc.arc, -20.0);
    EXPECT_EQ(arc.start, links["B"]) << "a negative radius swaps the ends";
    EXPECT_EQ(arc.end, links["A"]);
    EXPECT_EQ(arc.type, 7);
    EXPECT_EQ(arc.level, 2);
    const tagGGLIN& straight = std::next(order->lines.begin())->second;
    EXPECT_EQ(straight.kind >> 12, 0);
    EXPECT_EQ(straight.start, links["B"]);
    EXPECT_EQ(straight.end, links["C"]);
}

TEST_F(KxHhkParFileTest, ACancelAfterTheOverwriteQuestionLeavesTheOrderAndItsArchive)
{
    // The order has the name that it also carries inside the archive, so both paths of the loop
    // stand for the same order.
    const QString order = m_folder.filePath(QStringLiteral("$geograf$.par"));
    ASSERT_TRUE(KxGGOrderDouble::Put(order, HhkTestOrder()));
    const QString archive = m_folder.filePath(QStringLiteral("auftrag.PARX"));
    const QByteArray listed = HhkTestPython(
        QStringLiteral("import zipfile\nwith zipfile.ZipFile(r'%1', 'w') as z: z.write(r'%2', '$geograf$.par')\n"
                       "print(zipfile.ZipFile(r'%1').namelist())")
            .arg(archive, order));
    if (listed.isEmpty()) GTEST_SKIP() << "python3 is missing";
    // Kept to prove that a cancelled write leaves the archive the same byte for byte.
    const QByteArray before = Bytes(archive);
    for (const QString& path : {order, archive}) {
        m_feedback.AnswerNext(1); // "&Ja": overwrite
        // Replaces the answer from SetUp: overwriting is confirmed, but the decision that follows
        // is cancelled.
        m_feedback.DecideWith([](KxDecision&) { return false; });
        {
            // The inner block ends the life of the file object, so the checks after it also cover
            // what its destructor does.
            auto file = Make(KxHhkParFile::kLineType);
            EXPECT_EQ(file->Open(path, 4), 0) << path.toStdString();
        }
        // A recorded "kill" would mean that the old order was removed before the user had decided.
        EXPECT_FALSE(KxGGOrderDouble::Calls().contains(QStringLiteral("kill")));
        EXPECT_EQ(KxGGOrderDouble::At(order)->dots.size(), 3u);
    }
    EXPECT_EQ(Bytes(archive), before);
    // One overwrite question for the order and one for the archive.
    ASSERT_EQ(m_feedback.Messages().size(), 2);
    EXPECT_TRUE(m_feedback.Messages().front().startsWith(QString::fromUtf8("Beim Überschreiben eines GEOgraf Auftrags")));
}

TEST_F(KxHhkParFileTest, AWrittenArchiveHoldsTheOrderAndAnEscapingOneIsRefused)
{
    const QString archive = m_folder.filePath(QStringLiteral("neu.PARX"));
    {
        // The block closes and destroys the file object before python3 opens the archive.
        auto file = Make(KxHhkParFile::kPointType);
        ASSERT_EQ(file->Open(archive, 4), 1);
        EXPECT_EQ(file->Write(HhkTestName(QStringLiteral("Q0")).data(), 1, 2, 3, 7, &m_tree, nullptr), 1);
        EXPECT_EQ(file->Close(), 1);
    }
    const QByteArray names = HhkTestPython(
        QStringLiteral("import zipfile\nprint(zipfile.ZipFile(r'%1').namelist())").arg(archive));
    // The skip comes after the writing checks, so those run without python3 too.
    if (names.isEmpty()) GTEST_SKIP() << "python3 is missing";
    // The entry has its fixed name whatever the archive is called, and nothing else is packed with
    // it.
    EXPECT_EQ(names, QByteArray("['$geograf$.par']"));
    const QString escaping = m_folder.filePath(QStringLiteral("böse.PARX"));
    // The entry name ../x points out of the folder into which an archive is unpacked. The script
    // prints nothing, so its output is not looked at.
    HhkTestPython(QStringLiteral("import zipfile\nwith zipfile.ZipFile(r'%1', 'w') as z: z.writestr('../x', 'x')\n")
                      .arg(escaping));
    const QByteArray before = Bytes(escaping);
    // Proves that the archive exists; without this a missing file could also explain the refusal
    // below.
    ASSERT_FALSE(before.isEmpty());
    {
        auto file = Make(KxHhkParFile::kPointType);
        EXPECT_EQ(file->Open(escaping, 1), 0);
    }
    EXPECT_EQ(Bytes(escaping), before);
    EXPECT_FALSE(QFile::exists(m_folder.filePath(QStringLiteral("x"))));
}

TEST_F(KxHhkParFileTest, WithoutGEOgrafTheOrderIsNotOpened)
{
    // Built directly because Make would supply an installation. The library double is still set as
    // loader, so the refusal comes from the empty installation and not from a library that fails
    // to load.
    KxHhkParFile file(KxHhkParFile::kPointType, nullptr, &m_types, {});
    file.SetFeedback(&m_feedback);
    EXPECT_EQ(file.Open(m_folder.filePath(QStringLiteral("auftrag.par")), 1), 0);
    ASSERT_EQ(m_feedback.Messages().size(), 1);
    EXPECT_TRUE(m_feedback.Messages().front().startsWith(
        QStringLiteral("GEOgraf ist auf Ihrem Rechner anscheinend nicht installiert")));
}
} // namespace kxhhkparfiletest
