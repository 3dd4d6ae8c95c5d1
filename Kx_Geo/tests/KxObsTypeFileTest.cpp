// KxObsType::CreateObsFile: the observation file object made from a file name reads and writes that file, byte
// for byte as the fixture, and one without a name refuses to read or write.

#include "obs/KxObsFile.h"
#include "rawfile/KxObsType.h"

#include "KxTestEnv.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{
// Reading and writing are given the same radius and refraction, so that differing parameters
// cannot disturb the byte comparison.
constexpr double kxObsTypeRadius = 6371000.0;
constexpr double kxObsTypeRefraction = 0.13;

QByteArray ObsTypeFileBytes(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened gives empty bytes, which differ from those of a fixture that
    // holds stations.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

TEST(KxObsTypeFile, CreatedFileReadsAndWritesTheFileItIsNamedFor)
{
    const KxObsType types;
    const QString fixture = kxtest::DataPath(QStringLiteral("obs/normal.7"));
    const std::unique_ptr<KxObsFile> in = types.CreateObsFile(fixture);
    ASSERT_NE(in, nullptr);
    EXPECT_EQ(in->GetFileName(), fixture);
    EXPECT_EQ(in->GetFileType(), types.GetType(0));
    const KxObsFile::ReadResult read =
        in->ReadStations(KxObsFilePrecision::Normal(), kxObsTypeRadius, kxObsTypeRefraction);
    // These must be assertions that end the test, since the lines below index into the stations.
    ASSERT_EQ(read.status, KxObsFile::Status::Ok);
    ASSERT_EQ(read.stations.size(), 2);
    EXPECT_EQ(read.stations[0].name, QStringLiteral("S1"));
    EXPECT_EQ(read.stations[0].targets.size(), 8);

    QTemporaryDir dir;
    // The object for the output starts without a name and gets it afterwards, so the name set
    // later has to be the one used for writing.
    const std::unique_ptr<KxObsFile> out = types.CreateObsFile(QString());
    out->SetFileName(dir.filePath(QStringLiteral("out.7")));
    ASSERT_EQ(out->WriteStations(read.stations, KxObsFilePrecision::Normal(), kxObsTypeRadius, kxObsTypeRefraction),
              KxObsFile::Status::Ok);
    // The writing object still exists here, so WriteStations must have put the whole content on
    // disk before it returned.
    EXPECT_EQ(ObsTypeFileBytes(out->GetFileName()), ObsTypeFileBytes(fixture));
}

TEST(KxObsTypeFile, FileWithoutNameNeitherReadsNorWrites)
{
    QTemporaryDir dir;
    const QString before = QDir::currentPath();
    // The empty temporary directory becomes the current one, so that a file written under some
    // relative name would turn up in the listing below.
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    const std::unique_ptr<KxObsFile> file = KxObsType().CreateObsFile(QString());
    // The station gets a valid distance, so that the refusal comes from the missing name and not
    // from empty data.
    KxObsTarget target;
    target.name = QStringLiteral("P1");
    target.flags = kxObsDistance;
    target.e = 12.5;
    const KxObsStationRecord station{QStringLiteral("S1"), QString(), {target}};
    const KxObsFile::Status written =
        file->WriteStations({station}, KxObsFilePrecision::Normal(), kxObsTypeRadius, kxObsTypeRefraction);
    const KxObsFile::ReadResult read =
        file->ReadStations(KxObsFilePrecision::Normal(), kxObsTypeRadius, kxObsTypeRefraction);
    const QStringList left = QDir(dir.path()).entryList(QDir::Files);
    // The current directory belongs to the whole process. It is restored before the checks and
    // before the temporary directory is removed, and no assertion in between can leave the test
    // early.
    QDir::setCurrent(before);
    EXPECT_EQ(written, KxObsFile::Status::CannotOpen);
    EXPECT_EQ(read.status, KxObsFile::Status::CannotOpen);
    EXPECT_TRUE(read.stations.isEmpty());
    EXPECT_TRUE(left.isEmpty()) << left.join(u' ').toStdString();
}
