// The ".N" network file: hand-written fixtures in the file's layout load with all their blocks and save to the same
// bytes; a file in another reference system and a malformed row are refused before any point is stored; a save
// that stops keeps the old file.

#include "KxNetTestProject.h"

#include "KxTestEnv.h"
#include "api/KxDatum.h"
#include "app/KxCoreServices.h"
#include "network/KxNetwork.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <array>

#include <gtest/gtest.h>

namespace
{
QString NetFixture(const QString& name)
{
    return kxtest::DataFolder() + QStringLiteral("/nfile/") + name;
}

// A file that cannot be opened gives an empty array, just like an empty file. The comparisons
// therefore come after a load or save that has shown the file to be there.
QByteArray NetBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Replaces the whole content; the file is closed when the function returns, so a network can read
// it at once. The function has to return void because ASSERT_TRUE leaves it with a plain return,
// and a failure here ends the helper but not the calling test.
void WriteNetBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

/// ETRS89 with UTM zone 32 and DHDN with Gauss-Krueger zone 3, as the reference system definitions read them.
QString NetUtm32()
{
    return QStringLiteral("ETRS89|14|0.000|0.000|0.000|0.0000|0.0000|0.0000|0.0000|1|0.999600000|9.000000000|"
                          "6.000000000|32500000.000|0.000||0.000|0.000|6371000|0.13|");
}

// The foreign system for the refusal test, which later exchanges this text for that of NetUtm32 in
// the same bytes.
QString NetGk3()
{
    return QStringLiteral("DHDN|1|598.100|73.700|418.200|6.7000|-0.2020|-0.0450|2.4550|0|1.000000000|9.000000000|"
                          "3.000000000|3500000.000|0.000||0.000|0.000|6371000|0.13|");
}

class KxNetworkFileTest : public ::testing::Test
{
protected:
    QTemporaryDir folder;
    KxNetTestProject project;
    KxRecordingFeedback feedback;
    QString Temp(const QString& name) const { return folder.filePath(name); }
};

// The checks on single records show that each block was understood; the byte comparison at the end
// shows that nothing was lost or reformatted between reading and writing.
TEST_F(KxNetworkFileTest, EveryBlockOfTheFileLoadsAndSavesToTheSameBytes)
{
    KxNetwork network(project, KxNetwork::kSpatial, KxCoreServices::Get());
    ASSERT_TRUE(network.LoadFile(NetFixture(QStringLiteral("spatial.N")), feedback));
    EXPECT_TRUE(feedback.Notes().isEmpty()) << feedback.Notes().join(u'\n').toStdString();
    EXPECT_EQ(network.GetState(), KxNetwork::kReady);
    EXPECT_EQ(network.GetNetPointCount(), 4);
    EXPECT_EQ(network.GetTitle(), QStringLiteral("Musternetz Nord"));
    EXPECT_EQ(network.IsMeasured(), 1);
    // The expected number of records of the types 1 to 9, so type t is at index t - 1. The set
    // sizes 3, 2 and 2 checked below add up to the 7 records of type 4, and the 6 of type 9 are
    // two baselines of three components.
    const std::int64_t counts[] = {4, 2, 3, 7, 1, 2, 1, 2, 6};
    for (int type = 1; type <= 9; ++type) {
        std::int64_t count = 0;
        // GetObsBlock returns the index of the first record of a type and stores the number of
        // records through the pointer; adding 1 or 2 to the index, as below, reaches the second or
        // third record.
        network.GetObsBlock(type, &count);
        EXPECT_EQ(count, counts[type - 1]) << "type " << type;
    }
    EXPECT_EQ(network.GetSetSizes(), (std::vector<unsigned>{3, 2, 2}));
    const KxNetObs& e2 = network.GetObs(network.GetObsBlock(3, nullptr) + 1);
    EXPECT_EQ(e2.group, 2);
    EXPECT_EQ(e2.from, 2);
    EXPECT_DOUBLE_EQ(e2.value, 128.7654);
    EXPECT_DOUBLE_EQ(network.GetObs(3).sigma, 0.01) << "the weighted height of P2";
    EXPECT_EQ(network.GetObs(network.GetObsBlock(8, nullptr) + 1).group, 1);
    double xyz[3] = {};
    EXPECT_EQ(network.GetWgsReference(xyz), 1);
    EXPECT_DOUBLE_EQ(xyz[2], 4900000.25);
    // A baseline is three records in the order x, y, z, so the third record of the block is the z
    // component of the first baseline.
    const KxNetObs& dz = network.GetObs(network.GetObsBlock(9, nullptr) + 2);
    EXPECT_EQ(dz.from, 1);
    EXPECT_EQ(dz.to, 2);
    EXPECT_DOUBLE_EQ(dz.value, 8.25);
    ASSERT_EQ(network.GetDistancePairCount(), 2);
    QString station, target;
    EXPECT_EQ(network.GetDistancePairNames(0, station, target), 3u);
    // The name is trimmed because it may come back with the blanks of its field.
    EXPECT_EQ(target.trimmed(), QStringLiteral("P4"));

    ASSERT_TRUE(network.SaveFile(Temp(QStringLiteral("saved.N")), feedback));
    EXPECT_EQ(NetBytes(Temp(QStringLiteral("saved.N"))), NetBytes(NetFixture(QStringLiteral("spatial.N"))));
}

// The lower-case headers are what makes IsMeasured return 0. The save has to write them in lower
// case again, or the bytes would differ and the network would come back as a measured one.
TEST_F(KxNetworkFileTest, LowerCaseHeadersMakeAPlannedNetworkThatSavesAsItCame)
{
    KxNetwork network(project, KxNetwork::kPlan, KxCoreServices::Get());
    ASSERT_TRUE(network.LoadFile(NetFixture(QStringLiteral("planned.N")), feedback));
    EXPECT_EQ(network.IsMeasured(), 0);
    EXPECT_EQ(network.GetCount(2), 2);
    EXPECT_EQ(network.GetCount(3), 1);
    ASSERT_TRUE(network.SaveFile(Temp(QStringLiteral("planned.N")), feedback));
    EXPECT_EQ(NetBytes(Temp(QStringLiteral("planned.N"))), NetBytes(NetFixture(QStringLiteral("planned.N"))));
}

// The same rows are loaded twice and differ in the definition on the DATUM line. With the
// Gauss-Krueger text the load fails after one question and the project still has no points; with
// the project's own text the three points arrive.
TEST_F(KxNetworkFileTest, AFileInAnotherReferenceSystemIsRefusedBeforeAnyPointIsStored)
{
    KxDatum utm;
    ASSERT_EQ(utm.SetDefinition(NetUtm32(), QString()), 1);
    // The project holds a pointer, so utm has to live as long as the networks that use the
    // project; it is declared before them and destroyed after them.
    project.datum = &utm;
    QByteArray bytes = NetBytes(NetFixture(QStringLiteral("planned.N")));
    bytes.prepend(QByteArrayLiteral("! DATUM=") + NetGk3().toLatin1() + QByteArrayLiteral("\r\n"));
    WriteNetBytes(Temp(QStringLiteral("gk.N")), bytes);
    KxNetwork network(project, KxNetwork::kPlan, KxCoreServices::Get());
    EXPECT_FALSE(network.LoadFile(Temp(QStringLiteral("gk.N")), feedback));
    EXPECT_EQ(project.GetPointCount(), 0);
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions().at(0).question.picture, 1090u);
    EXPECT_TRUE(feedback.Messages().at(0).contains(QStringLiteral("cannot therefore be loaded")));

    bytes.replace(NetGk3().toLatin1(), NetUtm32().toLatin1());
    WriteNetBytes(Temp(QStringLiteral("utm.N")), bytes);
    KxNetwork same(project, KxNetwork::kPlan, KxCoreServices::Get());
    EXPECT_TRUE(same.LoadFile(Temp(QStringLiteral("utm.N")), feedback)) << "the project's own system loads";
    EXPECT_EQ(project.GetPointCount(), 3);
}

// The faults are in a value, a standard error and a control mark. Each replacement is as long as
// the text it replaces, so the columns stay in place and the bad character is the sole reason for
// the refusal.
TEST_F(KxNetworkFileTest, AMalformedRowStopsWithFileLineAndReason)
{
    struct Case
    {
        QByteArray from;
        QByteArray to;
        int line;
        const char* reason;
    };
    const Case cases[] = {
        {"   100.0000   0.00300", "   100.0x00   0.00300", 19, "The value is no number."},
        {"  103.0776   0.00300", "  103.0776   0.0O300", 20, "The standard error is no number."},
        {"              N1         2", "              N1         Z", 15, "The control mark is no number."},
    };
    const QByteArray good = NetBytes(NetFixture(QStringLiteral("planned.N")));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        QByteArray bytes = good;
        // Without this check a changed fixture would leave the bytes intact, and the failure would
        // look like a reader that accepts bad rows.
        ASSERT_TRUE(bytes.contains(c.from));
        bytes.replace(c.from, c.to);
        const QString path = Temp(QStringLiteral("bad.N"));
        WriteNetBytes(path, bytes);
        KxRecordingFeedback answers;
        KxNetwork network(project, KxNetwork::kPlan, KxCoreServices::Get());
        EXPECT_FALSE(network.LoadFile(path, answers));
        // The cases share one project, which works because a refused file stores no points in it.
        EXPECT_EQ(project.GetPointCount(), 0);
        ASSERT_EQ(answers.Messages().size(), 1);
        EXPECT_EQ(answers.Messages().at(0), QStringLiteral("Network file %1, line %2: %3 The network cannot be loaded.")
                                                .arg(path)
                                                .arg(c.line)
                                                .arg(QString::fromLatin1(c.reason)));
    }
}

TEST_F(KxNetworkFileTest, RowsThatNameNoPointOrOnePointTwiceAreReportedWithTheirLines)
{
    QByteArray bytes = NetBytes(NetFixture(QStringLiteral("planned.N")));
    bytes.replace("              N2              N3", "              N2              X9");
    // The 30 blanks are an empty station field and the padding of the target, so this hits a
    // direction row that continues its station. With N3 as target it points at its own station.
    bytes.replace("                              N2", "                              N3");
    // The added row has no station, and the empty line before it has ended the block, so there is
    // no set that it could join.
    bytes.append("\r\n                              N1     1.00000  0.000500\r\n");
    WriteNetBytes(Temp(QStringLiteral("names.N")), bytes);
    KxNetwork network(project, KxNetwork::kPlan, KxCoreServices::Get());
    ASSERT_TRUE(network.LoadFile(Temp(QStringLiteral("names.N")), feedback));
    const QStringList notes = feedback.Notes();
    // Other notes may stand between the two row notes and the closing warning, so the warning is
    // searched for and not expected at a fixed place.
    ASSERT_GE(notes.size(), 3);
    EXPECT_EQ(notes.at(0), QStringLiteral("Network: Network file %1, line 20: Invalid network point X9 has been "
                                          "ignored.")
                               .arg(Temp(QStringLiteral("names.N"))));
    EXPECT_EQ(notes.at(1), QStringLiteral("Network: Network file, line 25: target point = station point! "
                                          "Observation will be skipped."));
    EXPECT_TRUE(notes.contains(QStringLiteral("Network: Warnings were emitted during the loading of a network from "
                                              "file %1.")
                                   .arg(Temp(QStringLiteral("names.N")))));
    std::int64_t count = 0;
    network.GetObsBlock(3, &count);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(network.GetSetCount(), 0) << "a set left with one direction goes; the row after the empty line too";
}

// Baselines entered by hand come without a reference point, so the save has to work one out: it
// takes G1, the station, and converts its project coordinates. The result is compared with the
// oracle file and then read back into a second project.
TEST_F(KxNetworkFileTest, BaselinesGetTheirReferencePointInWgs84FromTheProjectsSystem)
{
    // Oracle: PROJ cct through Kx_Net/tests/data/wgs/make-reference-fixtures.py (command line in the file).
    QFile oracle(kxtest::DataFolder() + QStringLiteral("/wgs/reference.txt"));
    ASSERT_TRUE(oracle.open(QIODevice::ReadOnly | QIODevice::Text));
    std::vector<std::array<double, 6>> points;
    for (const QByteArray& line : oracle.readAll().split('\n')) {
        if (line.isEmpty() || line.startsWith('#')) continue;
        // simplified() reduces runs of blanks to one, so the split gives exactly the six fields:
        // project coordinates in 0-2 and the expected WGS84 coordinates in 3-5.
        const QList<QByteArray> fields = line.simplified().split(' ');
        ASSERT_EQ(fields.size(), 6);
        std::array<double, 6> values{};
        for (int k = 0; k < 6; ++k)
            values[static_cast<std::size_t>(k)] = fields[k].toDouble();
        points.push_back(values);
    }
    ASSERT_EQ(points.size(), 2u);
    KxDatum utm;
    ASSERT_EQ(utm.SetDefinition(NetUtm32(), QString()), 1);
    project.datum = &utm;
    std::vector<std::int64_t> indices;
    for (std::size_t k = 0; k < points.size(); ++k)
        indices.push_back(project.Add(QStringLiteral("G%1").arg(k + 1), points[k][0], points[k][1], points[k][2]));
    KxNetwork network(project, KxNetwork::kSpatial, KxCoreServices::Get());
    network.SetNetPoints(indices.data(), 2);
    KxNetObs obs;
    obs.type = kxNetSlopeDistance;
    obs.from = 1;
    obs.to = 2;
    obs.value = 26714.2;
    obs.sigma = 0.01;
    ASSERT_TRUE(network.InsertObs(0, obs, 0, nullptr));
    obs.type = kxNetBaseline;
    // Adds the x, y and z components in this order at the end. The comma expression sets the value
    // before obs is passed on, and the type, points and sigma stay the same for the three records.
    for (double value : {19615.64, -11423.76, -13801.31})
        ASSERT_TRUE(network.InsertObs(network.GetObsCount(), (obs.value = value, obs), 0, nullptr));
    const QString path = Temp(QStringLiteral("gnss.N"));
    ASSERT_TRUE(network.SaveFile(path, feedback));
    const QList<QByteArray> lines = NetBytes(path).split('\n');
    // The lines still end in a carriage return after the split, so the header to look for is "B"
    // with that character.
    const auto header = std::find(lines.begin(), lines.end(), QByteArrayLiteral("B\r"));
    ASSERT_NE(header, lines.end());
    const auto reference = header + 1;
    ASSERT_EQ(reference->left(18), QByteArrayLiteral("              G1 7"));
    // The reference row has the columns of a coordinate row: 16 for the name, 2 for " 7", then
    // fields of 14, 14 and 13 characters.
    const double xyz[3] = {reference->mid(18, 14).trimmed().toDouble(), reference->mid(32, 14).trimmed().toDouble(),
                           reference->mid(46, 13).trimmed().toDouble()};
    for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(xyz[k], points[0][static_cast<std::size_t>(3 + k)], 1e-4) << "component " << k;
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const QByteArray& line) {
        return line.startsWith("! DATUM=ETRS89|14|");
    })) << "a measured network with distances names the system its values were reduced in";

    KxNetTestProject second;
    second.datum = &utm;
    KxNetwork reread(second, KxNetwork::kSpatial, KxCoreServices::Get());
    ASSERT_TRUE(reread.LoadFile(path, feedback));
    // One slope distance and the three components of the baseline. The reference point is not a
    // record.
    EXPECT_EQ(reread.GetObsCount(), 4);
    ASSERT_NE(reread.GetFileDatum(), nullptr);
    EXPECT_EQ(reread.GetFileDatum()->Compare(utm), 0);
}

// The recorder stops the save at its second progress step. After that the old bytes must still be
// there, and the folder listing shows that no temporary file remains.
TEST_F(KxNetworkFileTest, ASaveThatStopsKeepsTheOldFileAndLeavesNothingBeside)
{
    KxNetwork network(project, KxNetwork::kPlan, KxCoreServices::Get());
    ASSERT_TRUE(network.LoadFile(NetFixture(QStringLiteral("planned.N")), feedback));
    const QString path = Temp(QStringLiteral("kept.N"));
    WriteNetBytes(path, QByteArrayLiteral("old content\r\n"));
    KxRecordingFeedback stop;
    stop.StopAtProgress(2);
    EXPECT_FALSE(network.SaveFile(path, stop));
    EXPECT_EQ(NetBytes(path), QByteArrayLiteral("old content\r\n"));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("kept.N")});
    // The stopped save must not have changed the network: the next one writes the complete file
    // over the old content.
    EXPECT_TRUE(network.SaveFile(path, feedback));
    EXPECT_EQ(NetBytes(path), NetBytes(NetFixture(QStringLiteral("planned.N"))));
}
} // namespace
