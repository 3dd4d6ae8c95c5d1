// The list of a geoid through the report writer and the program's standard templates: the head, the note that
// the geoid is given in the project's system or its values in its own system, and one row per support-grid node
// with a value, in the order of the sampling. The source is a plane over the owner's grid, so every row's
// undulation is known; the nodes' geographic positions are PROJ's:
//   printf "500000 5700000\n510000 5710000\n" | cs2cs -f %.12f +proj=utm +zone=32 +ellps=GRS80 +to \
//       +proj=longlat +ellps=GRS80
//   9.000000000000  51.451182206780 0.000000000000
//   9.144195259670  51.541010945404 0.000000000000
// in gon (x 63.66197723 / 57.2957795): 10.0000000012 57.1679802367 and 10.1602169564 57.2677899463.
// A point file lists its records with height by name; their plan positions are PROJ's (KxGeoidPointFileTest), their
// longitudes and latitudes the records' dd.mmss in gon by the lists' factor 63.66197723 / 57.2957795 (python3:
// 9.00 -> 10.0000000012, 9.05 = 9 5/60 degrees -> 10.0925925938, 9.023 = 9 2.5/60 -> 10.0462962975, 51.25 = 51 25/60
// -> 57.1296296366, 51.30 -> 57.2222222292, 51.273 = 51 27.5/60 -> 57.1759259329). The geoid's part of the
// definition report names the kind and the system.

#include "KxObsListFiles.h"
#include "KxTestEnv.h"
#include "api/KxDatum.h"
#include "geoid/KxGeoid.h"
#include "geoid/KxGeoidLoader.h"
#include "geoid/KxGeoidSource.h"
#include "geoid/KxGeoidSourceMaker.h"
#include "refsys/KxRefSystems.h"

#include <memory>

namespace kxgeoidlisttest
{
constexpr double kListWest = 500000, kListSouth = 5700000;

QString Utm32Text()
{
    return QStringLiteral("ETRS89|14|0.000|0.000|0.000|0.0000|0.0000|0.0000|0.0000|1|0.999600000|9.000000000|"
                          "0.000000000|500000.000|0.000||0.000|0.000|6371000|0.13|");
}

/// 40 m rising 0.02 mm per metre eastwards and 0.05 mm per metre northwards, in the owner's grid.
double ListPlane(double east, double north)
{
    return 40 + 2e-5 * (east - kListWest) + 5e-5 * (north - kListSouth);
}

class ListPlaneSource : public KxGeoidSource
{
public:
    explicit ListPlaneSource(const KxDatum& owner) : m_owner(owner) {}
    bool GetUndulation(double longitude, double latitude, double* undulation) override
    {
        double geo[3] = {longitude, latitude, 0}, grid[3] = {};
        if (!m_owner.TerrestrialToGeo(grid, geo, 0, 0, nullptr)) return false;
        *undulation = ListPlane(grid[0], grid[1]);
        return true;
    }

private:
    const KxDatum& m_owner;
};

class ListPlaneMaker : public KxGeoidSourceMaker
{
public:
    explicit ListPlaneMaker(const KxDatum& owner) : m_owner(owner) {}
    std::unique_ptr<KxGeoidSource> Open(int, const KxGeoidCorners*, double, KxFeedback&, QString&) override
    {
        return std::make_unique<ListPlaneSource>(m_owner);
    }

private:
    const KxDatum& m_owner;
};

/// The fields of a table row of the list.
struct ListRow
{
    QString name;
    std::vector<double> values;
};

class KxGeoidListTest : public KxObsListFiles
{
protected:
    void SetUp() override
    {
        KxObsListFiles::SetUp();
        systems.Load();
        ASSERT_EQ(owner.SetDefinition(Utm32Text(), QString()), 1);
        geoid = std::make_unique<KxGeoid>(&owner, &systems, &feedback);
        geoid->SetSourceMaker(std::make_shared<ListPlaneMaker>(owner));
    }
    /// Kind 2 over the 10 km square at (kListWest, kListSouth) with 2000 m (36 nodes) in the standard system `number`.
    void DefineSquare(int number)
    {
        const KxRect area(kListWest, kListSouth, kListWest + 10000, kListSouth + 10000);
        ASSERT_EQ(geoid->SetDefinition(KxGeoid::kGcg05, systems.FindByNumber(number), QString(), &area, 2000), 1);
    }
    /// The table rows that follow the heading `after` up to the first line that is no row.
    static std::vector<ListRow> RowsAfter(const QString& list, const QString& after)
    {
        std::vector<ListRow> rows;
        const QStringList lines = list.split(u'\n');
        qsizetype at = 0;
        while (at < lines.size() && lines[at].trimmed() != after)
            ++at;
        for (++at; at < lines.size(); ++at) {
            const QStringList parts = lines[at].split(u' ', Qt::SkipEmptyParts);
            bool isNumber = false;
            parts.value(1).toDouble(&isNumber);
            if (!isNumber && rows.empty()) continue; // the column heads
            if (!isNumber) break;
            ListRow row{parts[0], {}};
            for (qsizetype i = 1; i < parts.size(); ++i)
                row.values.push_back(parts[i].toDouble());
            rows.push_back(row);
        }
        return rows;
    }

    KxRefSystems systems;
    KxDatum owner;
    KxRecordingFeedback feedback;
    std::unique_ptr<KxGeoid> geoid;
};
} // namespace kxgeoidlisttest

using kxgeoidlisttest::KxGeoidListTest;

TEST_F(KxGeoidListTest, AGeoidOfTheProjectsSystemListsEveryNodeOnceInTheProjectsSystem)
{
    DefineSquare(2);
    ASSERT_EQ(geoid->List(&Reports()), 1);
    const QString list = ListText();
    EXPECT_TRUE(list.contains(QStringLiteral("Geoid Quasigeoid GCG05 (Deutschland 2005)."))) << list.toStdString();
    EXPECT_TRUE(list.contains(QStringLiteral("Bezugssystem des Geoids ETRS89"))) << list.toStdString();
    EXPECT_TRUE(list.contains(QStringLiteral("Das Geoid ist im Bezugssystem des Projekts gegeben.")));
    EXPECT_FALSE(list.contains(QStringLiteral("Geoidpunkte im Bezugssystem des Geoids")));
    const std::vector<kxgeoidlisttest::ListRow> rows =
        RowsAfter(list, QStringLiteral("Geoidpunkte im Bezugssystem des Projekts"));
    ASSERT_EQ(rows.size(), 36u) << list.toStdString();
    for (size_t i = 0; i < rows.size(); ++i) {
        const kxgeoidlisttest::ListRow& row = rows[i];
        ASSERT_EQ(row.values.size(), 5u) << row.name.toStdString();
        EXPECT_EQ(row.name, QString::number(i + 1));
        // The sampling walks columns from west to east, each from south to north.
        const double east = kxgeoidlisttest::kListWest + 2000.0 * static_cast<double>(i / 6),
                     north = kxgeoidlisttest::kListSouth + 2000.0 * (i % 6);
        EXPECT_NEAR(row.values[0], east, 0.001) << i;
        EXPECT_NEAR(row.values[1], north, 0.001) << i;
        EXPECT_NEAR(row.values[4], kxgeoidlisttest::ListPlane(east, north), 1e-4) << i;
    }
    EXPECT_NEAR(rows.front().values[2], 10.0000000012, 1e-9);
    EXPECT_NEAR(rows.front().values[3], 57.1679802367, 1e-9);
    EXPECT_NEAR(rows.back().values[2], 10.1602169564, 1e-9);
    EXPECT_NEAR(rows.back().values[3], 57.2677899463, 1e-9);
}

TEST_F(KxGeoidListTest, AGeoidOfAnotherSystemListsItsValuesInItsOwnSystemFirst)
{
    DefineSquare(8);
    ASSERT_EQ(geoid->List(&Reports()), 1);
    const QString list = ListText();
    EXPECT_TRUE(list.contains(QStringLiteral("Bezugssystem des Geoids World Geodetic System 1984")))
        << list.toStdString();
    EXPECT_TRUE(list.contains(QStringLiteral("Bezugssystem des Projekts ETRS89"))) << list.toStdString();
    EXPECT_FALSE(list.contains(QStringLiteral("Das Geoid ist im Bezugssystem des Projekts gegeben.")));
    const std::vector<kxgeoidlisttest::ListRow> own =
        RowsAfter(list, QStringLiteral("Geoidpunkte im Bezugssystem des Geoids"));
    const std::vector<kxgeoidlisttest::ListRow> projects =
        RowsAfter(list, QStringLiteral("Geoidpunkte im Bezugssystem des Projekts"));
    ASSERT_EQ(own.size(), 36u) << list.toStdString();
    ASSERT_EQ(projects.size(), 36u);
    for (size_t i = 0; i < own.size(); ++i) {
        ASSERT_EQ(own[i].values.size(), 3u);
        EXPECT_EQ(own[i].name, projects[i].name);
        // WGS 84 and ETRS89 differ by no shift here: positions agree within a metre (1e-5 gon), undulations too.
        EXPECT_NEAR(own[i].values[0], projects[i].values[2], 1e-5) << i;
        EXPECT_NEAR(own[i].values[1], projects[i].values[3], 1e-5) << i;
        EXPECT_NEAR(own[i].values[2], projects[i].values[4], 0.01) << i;
    }
    EXPECT_NEAR(own.front().values[2],
                kxgeoidlisttest::ListPlane(kxgeoidlisttest::kListWest, kxgeoidlisttest::kListSouth), 1e-4);
}

TEST_F(KxGeoidListTest, TypedPointsListTheHeadWithoutRowsAndNoGeoidListsNothing)
{
    ASSERT_EQ(geoid->SetDefinition(KxGeoid::kTyped, systems.FindByNumber(2), QString(), nullptr, 0.0), 1);
    ASSERT_EQ(geoid->List(&Reports()), 1);
    KxGeoid none(&owner, &systems, &feedback);
    EXPECT_EQ(none.List(&Reports()), 0);
    EXPECT_EQ(geoid->List(nullptr), 0);
    const QString list = ListText();
    EXPECT_EQ(list.count(QStringLiteral("Bezugssystem des Geoids ETRS89")), 1) << list.toStdString();
    EXPECT_TRUE(RowsAfter(list, QStringLiteral("Geoidpunkte im Bezugssystem des Projekts")).empty());
}

TEST_F(KxGeoidListTest, APointFileListsItsRecordsWithHeightByName)
{
    const KxRect area(500000, 5695000, 506000, 5706000);
    ASSERT_EQ(geoid->SetDefinition(KxGeoid::kPointFile, systems.FindByNumber(2),
                                   kxtest::DataPath(QStringLiteral("geoid/geoid_points.DAT")), &area, 2000),
              1);
    ASSERT_EQ(geoid->List(&Reports()), 1);
    const QString list = ListText();
    EXPECT_TRUE(list.contains(QStringLiteral("Das Geoid ist im Bezugssystem des Projekts gegeben.")));
    const std::vector<kxgeoidlisttest::ListRow> rows =
        RowsAfter(list, QStringLiteral("Geoidpunkte im Bezugssystem des Projekts"));
    const struct
    {
        const char* name;
        double east, north, lon, lat, height;
    } expected[] = {
        {"G1", 500000.000, 5696161.455, 10.0000000012, 57.1296296366, 47.1234},
        {"G2", 505794.938, 5696164.750, 10.0925925938, 57.1296296366, 47.2345},
        {"G3", 500000.000, 5705429.167, 10.0000000012, 57.2222222292, 47.3456},
        {"G4", 505784.395, 5705432.459, 10.0925925938, 57.2222222292, 47.4567},
        {"G5", 502894.834, 5700796.118, 10.0462962975, 57.1759259329, 47.3012},
    };
    ASSERT_EQ(rows.size(), std::size(expected)) << "the record without height gives no row\n" << list.toStdString();
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        ASSERT_EQ(rows[i].values.size(), 5u);
        EXPECT_EQ(rows[i].name, QString::fromLatin1(expected[i].name));
        EXPECT_NEAR(rows[i].values[0], expected[i].east, 0.0011);
        EXPECT_NEAR(rows[i].values[1], expected[i].north, 0.0011);
        EXPECT_NEAR(rows[i].values[2], expected[i].lon, 2e-9);
        EXPECT_NEAR(rows[i].values[3], expected[i].lat, 2e-9);
        EXPECT_NEAR(rows[i].values[4], expected[i].height, 1e-9);
    }
}

TEST_F(KxGeoidListTest, TheDefinitionReportNamesTheKindAndTheConvertedSystem)
{
    EXPECT_EQ(geoid->Report(nullptr), 0);
    DefineSquare(8);
    ASSERT_EQ(geoid->Report(&Reports()), 1);
    const QString list = ListText();
    EXPECT_TRUE(list.contains(QStringLiteral("Geoid Quasigeoid GCG05 (Deutschland 2005)."))) << list.toStdString();
    EXPECT_TRUE(list.contains(
        QStringLiteral("Bezugssystem des Geoids World Geodetic System 1984 (wird umgerechnet auf obiges Datum).")))
        << list.toStdString();
}

TEST_F(KxGeoidListTest, TheReportOfAGeoidTextNamesItsGeoidOrThatThereIsNone)
{
    const auto maker = std::make_shared<kxgeoidlisttest::ListPlaneMaker>(owner);
    const QString gcg = QStringLiteral("2|ETRS89|14|0.000|0.000|0.000|0.000|0.0000|0.0000|0.0000| |"
                                       "500000.0|5700000.0|510000.0|5710000.0|2000.0|");
    ASSERT_EQ(KxGeoidLoader::Report(Reports(), gcg, owner, maker, &systems), 1);
    // An area field missing: the text defines no geoid that is applied.
    const QString unreadable = QStringLiteral("2|ETRS89|14|0.000|0.000|0.000|0.000|0.0000|0.0000|0.0000| ||||||");
    ASSERT_EQ(KxGeoidLoader::Report(Reports(), unreadable, owner, maker, &systems), 1);
    const QString list = ListText();
    EXPECT_TRUE(list.contains(QStringLiteral("Geoid Quasigeoid GCG05 (Deutschland 2005).\n"
                                             "  Bezugssystem des Geoids ETRS89 (wird umgerechnet auf obiges Datum).")))
        << list.toStdString();
    // The second names no geoid and no system (its "Kein Geoid definiert." is the drawing library's text, which this
    // program does not register; the program's test shows it).
    EXPECT_EQ(list.count(QStringLiteral("Quasigeoid GCG05")), 1) << list.toStdString();
    EXPECT_EQ(list.count(QStringLiteral("Bezugssystem des Geoids")), 2);
    EXPECT_EQ(list.count(QStringLiteral("ETRS89")), 1);
    EXPECT_TRUE(feedback.Questions().isEmpty()) << feedback.Messages().join(u'\n').toStdString();
}
