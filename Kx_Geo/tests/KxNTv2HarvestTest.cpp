// The user's NTv2 list brought up to date from the EPSG database and the loaded special transformations: the grid
// query on the dataset's tables (tests/data/epsg/epsg-search.sqlite, written by make-epsg-search-fixture.py: the row
// of 15948 "DHDN to ETRS89 (8)" with its grid file and extent as PROJ's database lists them), and the list written
// into the data folder, or into the user folder when the data folder cannot be written. The test's own copy of the
// fixture gets synthetic grid transformations (made up here, see ExtendFixture).

#include "datumtrans/KxNTv2Harvest.h"
#include "datumtrans/KxDatumTrans.h"
#include "datumtrans/KxDatumTransPool.h"
#include "epsg/KxEpsgDatabase.h"
#include "refsys/KxOldRefSysFile.h"
#include "refsys/KxRefSystems.h"

#include "KxTestEnv.h"
#include "api/KxDatum.h"
#include "framework/ui/KxWinApp.h"
#include "tests/KxTestInstallation.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace kxntv2harvesttest
{
const QString kGk3 = QStringLiteral("DHDN|1|598.100|73.700|418.200|6.7000|-0.2020|-0.0450|2.4550|0|1.000000000|"
                                    "9.000000000|3.000000000|3500000.000|0.000||0.000|0.000|6371000|0.13|");
const QString kUtm32 = QStringLiteral("ETRS89|14|0.000|0.000|0.000|0.0000|0.0000|0.0000|0.0000|1|0.999600000|"
                                      "9.000000000|6.000000000|32500000.000|0.000||0.000|0.000|6371000|0.13|");
const QString kEpsgHeader = QStringLiteral("[NTv2 von EPSG-Code: 15948 mit Datei: de_adv_BETA2007.GSA]");
const QString kBinaryHeader = QStringLiteral("[NTv2 von EPSG-Code: 990024 mit Datei: BIN.gsa]");

bool HaveDrivers()
{
    return QSqlDatabase::isDriverAvailable(QStringLiteral("QODBC")) &&
           QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE")) &&
           KxEpsgDatabase(kxtest::DataPath(QStringLiteral("epsg/epsg-search.sqlite"))).IsOpen();
}

/// Synthetic NTv2 transformations between DHDN (4314) and ETRS89 (4258) in the extent of 15948: the same grid for
/// the reverse direction, a grid that is missing, a reference with a folder part, and a binary grid.
bool ExtendFixture(const QString& path)
{
    bool ok = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("KxNTv2HarvestTest"));
        db.setDatabaseName(path);
        ok = db.open();
        const struct
        {
            int code, source, target;
            const char* file;
        } rows[] = {{990020, 4258, 4314, "de_adv_BETA2007.tif"},
                    {990022, 4314, 4258, "FEHLT.gsb"},
                    {990023, 4314, 4258, "../evil.gsa"},
                    {990024, 4314, 4258, "BIN.gsb"}};
        for (const auto& row : rows) {
            QSqlQuery query(db);
            ok = ok && query.exec(QStringLiteral("INSERT INTO [COORDINATE_OPERATION] (COORD_OP_CODE, COORD_OP_NAME, "
                                                 "COORD_OP_TYPE, COORD_OP_METHOD_CODE, SOURCE_CRS_CODE, "
                                                 "TARGET_CRS_CODE, DEPRECATED) VALUES (%1, 'synthetic', "
                                                 "'transformation', 9615, %2, %3, 0)")
                                      .arg(row.code)
                                      .arg(row.source)
                                      .arg(row.target));
            ok = ok && query.exec(QStringLiteral("INSERT INTO [COORDINATE_OPERATION PARAMETER VALUE] VALUES (%1, "
                                                 "9615, 8656, NULL, NULL, '%2')")
                                      .arg(row.code)
                                      .arg(QLatin1String(row.file)));
            ok = ok && query.exec(QStringLiteral("INSERT INTO [USAGE] VALUES (%1, 'Coordinate_Operation', %1, 3339, "
                                                 "1041)")
                                      .arg(row.code));
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("KxNTv2HarvestTest"));
    return ok;
}

std::unique_ptr<KxDatum> Datum(const QString& definition, int epsg)
{
    auto datum = std::make_unique<KxDatum>();
    datum->SetDefinition(definition, QString());
    const int codes[2] = {epsg, 0};
    datum->SetEPSGCode(codes);
    return datum;
}

QString DefinitionOf(const KxDatum& datum)
{
    QString geoid;
    return datum.GetDefinition(geoid);
}

ino_t InodeOf(const QString& path)
{
    struct stat st
    {
    };
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

QByteArray Bytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace kxntv2harvesttest

class KxNTv2HarvestFiles : public ::testing::Test
{
protected:
    void SetUp() override
    {
        using namespace kxntv2harvesttest;
        if (!HaveDrivers()) GTEST_SKIP() << "no SQLite ODBC driver";
        ASSERT_TRUE(temp.isValid());
        folders = kxtest::InstallWithDataFolders(app, temp.path() + u'/');
        ASSERT_FALSE(folders.work.isEmpty());
        database = temp.path() + QStringLiteral("/epsg.sqlite");
        ASSERT_TRUE(QFile::copy(kxtest::DataPath(QStringLiteral("epsg/epsg-search.sqlite")), database));
        QFile::setPermissions(database, QFile::ReadOwner | QFile::WriteOwner);
        ASSERT_TRUE(ExtendFixture(database));
        // The grid of 15948 only in its text form under "GSA", the binary grid, and a file outside the folders.
        Copy(QStringLiteral("ntv2/BETA2007.gsa"), folders.dat + QStringLiteral("de_adv_BETA2007.GSA"));
        Copy(QStringLiteral("ntv2/small.gsb"), folders.dat + QStringLiteral("BIN.gsb"));
        Copy(QStringLiteral("ntv2/small.gsa"), temp.path() + QStringLiteral("/evil.gsa"));
        Copy(QStringLiteral("ntv2/small.gsa"), folders.reg + QStringLiteral("evil.gsa"));
        start = Datum(kGk3, 31467);
        target = Datum(kUtm32, 25832);
        list = folders.dat + QStringLiteral("UserNTv2.DAT");
    }
    void TearDown() override { KxNTv2Harvest::SetWritableProbe({}); }
    void Copy(const QString& fixture, const QString& to) { ASSERT_TRUE(QFile::copy(kxtest::DataPath(fixture), to)); }
    int Run(KxNTv2Harvest& harvest, const KxDatumTransPool* pool = nullptr)
    {
        harvest.SetEpsgDatabase(database);
        return harvest.HarvestNTv2(*start, *target, pool, pool ? &table : nullptr, false, 0.0, 0.0);
    }
    /// The five lines of an entry.
    QStringList EntryLines(const QString& header, const QString& grid, const QString& area) const
    {
        return {header, kxntv2harvesttest::DefinitionOf(*start), kxntv2harvesttest::DefinitionOf(*target), grid, area};
    }

    QTemporaryDir temp;
    KxWinApp app;
    kxtest::DataFolders folders;
    KxRecordingFeedback feedback;
    KxRefSystems table;
    QString database, list;
    std::unique_ptr<KxDatum> start, target;
};

TEST(KxNTv2Harvest, TheGridQueryGivesTheFixturesNTv2OperationOneWayOnly)
{
    using namespace kxntv2harvesttest;
    if (!HaveDrivers()) GTEST_SKIP() << "no SQLite ODBC driver";
    KxEpsgDatabase db(kxtest::DataPath(QStringLiteral("epsg/epsg-search.sqlite")));
    std::vector<EpsgGridRow> rows;
    ASSERT_TRUE(db.Grids().QueryGridRows(QStringLiteral("31467"), QStringLiteral("25832"), rows));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].fileRef, QStringLiteral("de_adv_BETA2007.tif"));
    EXPECT_EQ(rows[0].extentName, QStringLiteral("Germany - onshore"));
    EXPECT_EQ(QStringList({rows[0].west, rows[0].east, rows[0].south, rows[0].north}).join(u'|'),
              QStringLiteral("5.86|15.04|47.27|55.09"));
    EXPECT_EQ(rows[0].operationCode, QStringLiteral("15948"));
    rows.clear();
    ASSERT_TRUE(db.Grids().QueryGridRows(QStringLiteral("25832"), QStringLiteral("31467"), rows));
    EXPECT_TRUE(rows.empty());
    // The codes are bound numbers: a text that is none runs nothing.
    EXPECT_FALSE(db.Grids().QueryGridRows(QStringLiteral("31467) OR (1=1"), QStringLiteral("25832"), rows));
    EXPECT_TRUE(rows.empty());
}

TEST_F(KxNTv2HarvestFiles, TheFirstRunAppendsOneEntryPerPresentGridAndTheSecondNothing)
{
    using namespace kxntv2harvesttest;
    KxNTv2Harvest harvest(nullptr, &feedback);
    ASSERT_EQ(Run(harvest), 1);
    // 15948 under its "GSA" form (990020 names the same grid the other way: recorded once, start to target); the
    // binary grid under the name of its text form; the missing grid and the reference with a folder part skipped.
    const QStringList expected =
        EntryLines(kEpsgHeader, QStringLiteral("de_adv_BETA2007.GSA"), QStringLiteral("5.86|15.04|47.27|55.09")) +
        EntryLines(kBinaryHeader, QStringLiteral("BIN.gsa"), QStringLiteral("5.86|15.04|47.27|55.09"));
    EXPECT_EQ(KxOldRefSysFile::ReadLines(list), expected);
    EXPECT_TRUE(Bytes(list).startsWith(
        (kEpsgHeader + QStringLiteral("\r\n") + DefinitionOf(*start) + QStringLiteral("\r\n")).toLatin1()))
        << Bytes(list).left(200).toStdString();
    EXPECT_TRUE(feedback.Questions().isEmpty());

    const QByteArray before = Bytes(list);
    KxNTv2Harvest again(nullptr, &feedback);
    EXPECT_EQ(Run(again), 0);
    EXPECT_EQ(Bytes(list), before);

    // The pool loads both entries; the EPSG grid links start to target.
    table.Load();
    KxDatumTransPool pool(nullptr, &table, &feedback);
    QStringList names;
    for (int i = 0; i < pool.GetCount(); ++i)
        names << pool.GetAt(i)->GetName();
    EXPECT_TRUE(names.contains(kEpsgHeader.mid(1, kEpsgHeader.size() - 2))) << names.join(u'\n').toStdString();
    EXPECT_TRUE(names.contains(kBinaryHeader.mid(1, kBinaryHeader.size() - 2))) << names.join(u'\n').toStdString();
}

TEST_F(KxNTv2HarvestFiles, AnExistingListIsReplacedWholeAndItsHeadersCompareExactly)
{
    using namespace kxntv2harvesttest;
    // A header with blanks after "]" counts as that header; one that differs in letter case does not.
    const QByteArray old = "! Eigene Gitter\r\n\r\n" + kBinaryHeader.toLatin1() +
                           "   \r\nA|1|0|0|0|0|0|0|0\r\nB|14|0|0|0|0|0|0|0\r\nBIN.gsa\r\n5|16|47|56\r\n" +
                           kEpsgHeader.toLower().toLatin1() +
                           "\r\nA|1|0|0|0|0|0|0|0\r\nB|14|0|0|0|0|0|0|0\r\nde_adv_BETA2007.GSA\r\n5|16|47|56\r\n";
    WriteBytes(list, old);
    const ino_t inode = InodeOf(list);
    KxNTv2Harvest harvest(nullptr, &feedback);
    ASSERT_EQ(Run(harvest), 1);
    const QByteArray now = Bytes(list);
    EXPECT_TRUE(now.startsWith(old));
    EXPECT_EQ(KxOldRefSysFile::ReadLines(list).mid(12),
              EntryLines(kEpsgHeader, QStringLiteral("de_adv_BETA2007.GSA"), QStringLiteral("5.86|15.04|47.27|55.09")));
    EXPECT_NE(InodeOf(list), inode) << "the list is replaced through a temporary file, not written in place";
    EXPECT_EQ(QFileInfo(list).absoluteDir().entryList(QDir::Hidden | QDir::Files).filter(u".UserNTv2").size(), 0);
}

TEST_F(KxNTv2HarvestFiles, AReadOnlyDataFolderSendsTheEntriesToTheUserFolderWithOneMessage)
{
    using namespace kxntv2harvesttest;
    const QString dataFolder = QFileInfo(list).absolutePath();
    KxNTv2Harvest::SetWritableProbe(
        [dataFolder](const QString& path) { return QFileInfo(path).absolutePath() != dataFolder; });
    KxNTv2Harvest harvest(nullptr, &feedback);
    ASSERT_EQ(Run(harvest), 1);
    EXPECT_FALSE(QFile::exists(list));
    const QString userList = harvest.UserListPath();
    ASSERT_NE(userList, list);
    EXPECT_EQ(KxOldRefSysFile::ReadLines(userList).size(), 10);
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_TRUE(feedback.Messages().value(0).contains(QStringLiteral("schreibgeschützt")))
        << feedback.Messages().join(u'\n').toStdString();
    EXPECT_TRUE(feedback.Messages().value(0).contains(userList));
    // A second run finds the entries in the user's list.
    KxNTv2Harvest again(nullptr, &feedback);
    EXPECT_EQ(Run(again), 0);
    EXPECT_EQ(feedback.Questions().size(), 1);
    // The pool reads the user's list as well.
    table.Load();
    KxDatumTransPool pool(nullptr, &table, &feedback);
    bool found = false;
    for (int i = 0; i < pool.GetCount(); ++i)
        found = found || u'[' + pool.GetAt(i)->GetName() + u']' == kEpsgHeader;
    EXPECT_TRUE(found);
}

TEST_F(KxNTv2HarvestFiles, WithOneCodeOnlyTheLoadedTransformationsThatLinkTheSystemsAreCopied)
{
    using namespace kxntv2harvesttest;
    Copy(QStringLiteral("ntv2/BETA2007.gsb"), folders.dat + QStringLiteral("BETA2007.gsb"));
    const int none[2] = {0, 0};
    target->SetEPSGCode(none);
    table.Load();
    KxDatumTransPool pool(nullptr, &table, &feedback);
    KxNTv2Harvest harvest(nullptr, &feedback);
    ASSERT_EQ(Run(harvest, &pool), 1);
    ASSERT_EQ(harvest.Entries().size(), 1u);
    const KxNTv2Harvest::Entry& copy = harvest.Entries()[0];
    EXPECT_EQ(copy.name, QStringLiteral("[NTv2 - BeTA 2007: DHDN90 -> ETRS89 - (EPSG)]"));
    EXPECT_EQ(copy.gridFile, QStringLiteral("BETA2007.gsa")) << "the binary form is found by the text form's name";
    EXPECT_EQ(copy.from, DefinitionOf(*start));
    EXPECT_EQ(copy.to, DefinitionOf(*target));
    const QStringList area = copy.area.split(u'|');
    ASSERT_EQ(area.size(), 4);
    EXPECT_DOUBLE_EQ(area[0].toDouble(), 5.5);
    EXPECT_DOUBLE_EQ(area[1].toDouble(), 15.666667);
    EXPECT_DOUBLE_EQ(area[2].toDouble(), 47.0);
    EXPECT_DOUBLE_EQ(area[3].toDouble(), 55.3);
    // The reverse direction pairs the definitions the other way; a centre outside the area copies nothing.
    KxNTv2Harvest reverse(nullptr, &feedback);
    reverse.CollectPoolGrids(*target, *start, pool, table, false, 0.0, 0.0);
    ASSERT_EQ(reverse.Entries().size(), 1u);
    EXPECT_EQ(reverse.Entries()[0].from, DefinitionOf(*start));
    KxNTv2Harvest outside(nullptr, &feedback);
    outside.CollectPoolGrids(*start, *target, pool, table, true, 20.0, 50.0);
    EXPECT_TRUE(outside.Entries().empty());
}
