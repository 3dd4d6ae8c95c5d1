// The coordinate reference system's definition text over the reference systems table (KxRefSysTableLink): the
// older ";" format with a system number, systems resolved by their fields, temporary systems and their comment.

#include "api/KxDrawRegisterComputationResources.h"
#include "api/KxDatum.h"
#include "datumtrans/KxDatumTrans.h"
#include "datumtrans/KxDatumTransPool.h"
#include "datumtrans/KxRefSysTableLink.h"
#include "refsys/KxRefSystem.h"
#include "refsys/KxRefSystems.h"

#include "KxTestEnv.h"
#include "app/KxReports.h"
#include "framework/ui/KxWinApp.h"
#include "points/KxPointArray.h"
#include "tests/KxTestInstallation.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace
{
class KxDatumTableTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The texts of the coordinate reference system belong to the drawing library.
        KxDrawRegisterComputationResources();
        table.Load();
        previous = KxRefSysLink::Get();
        KxRefSysLink::Install(&link);
    }
    void TearDown() override { KxRefSysLink::Install(previous); }

    KxRecordingFeedback feedback;
    KxRefSystems table{&feedback};
    KxRefSysTableLink link{table, feedback};
    KxRefSysLink* previous = nullptr;
};

/// The standard system as a definition text with UTM 32.
QString TableUtm32(const QString& systemFields)
{
    return systemFields + QStringLiteral("|1|0.999600000|9.000000000|6.000000000|32500000.000|0.000||100.000|0.000|"
                                         "6371000|0.13|");
}
} // namespace

// The older format names the system by its number: 7 with UTM 32, site level 100, radius 6371000 and refraction
// 0.13; the geoid token comes back beside the definition.
TEST_F(KxDatumTableTest, OlderFormatBySystemNumber)
{
    KxDatum datum;
    ASSERT_EQ(datum.SetDefinition(QStringLiteral("7;1;0.9996;9;6;32500000;0;100;0;6371000!0.13;GEOID=1"), QString()),
              1);
    EXPECT_EQ(datum.GetRefSystem().name, table.FindByNumber(7)->GetName());
    EXPECT_EQ(datum.GetProjection(nullptr), 1);
    EXPECT_EQ(datum.GetZone(), 32);
    EXPECT_EQ(datum.GetSiteLevel(), 100.0);
    EXPECT_EQ(datum.GetZeroLevel(), 0.0);
    EXPECT_EQ(datum.GetEarthRadius(), 6371000.0);
    EXPECT_EQ(datum.GetRefraction(), 0.13);
    QString geoid;
    const QString text = datum.GetDefinition(geoid);
    EXPECT_EQ(geoid, QStringLiteral("GEOID=1"));
    EXPECT_TRUE(text.startsWith(table.FindByNumber(7)->GetDefinition(false) + QStringLiteral("|1|")))
        << text.toStdString();
    // Without the number token the user would have to choose: the question reaches the feedback, nothing is defined.
    KxDatum unnamed;
    EXPECT_EQ(unnamed.SetDefinition(QStringLiteral("1;0.9996;9;6;32500000;0;100"), QString()), 0);
    EXPECT_EQ(unnamed.IsValid(0), 0);
    EXPECT_EQ(feedback.Questions().back().question.textId, 23201u);
}

// The current format finds the standard system by its fields; a system the table does not know becomes a
// temporary entry that carries the project's name in its comment.
TEST_F(KxDatumTableTest, CurrentFormatResolvesThroughTheTable)
{
    KxDatum standard;
    ASSERT_EQ(standard.SetDefinition(TableUtm32(table.FindByNumber(2)->GetDefinition(false)), QString()), 1);
    EXPECT_EQ(standard.GetRefSystem().name, QStringLiteral("ETRS89"));
    EXPECT_EQ(standard.GetRefSystem().a, 6378137.0);

    KxDatum own;
    own.SetOwnerName(QStringLiteral("Baustelle"));
    ASSERT_EQ(own.SetDefinition(TableUtm32(QStringLiteral("Ortsnetz|1|12.000|-3.000|7.000|1.0000|0.1000|0.0000|0.0000")),
                                QString()),
              1);
    EXPECT_EQ(own.GetRefSystem().name, QStringLiteral("Ortsnetz"));
    const std::vector<KxDataSet*> sets = table.GetDataSetsOfKey(QStringLiteral("Ortsnetz"));
    ASSERT_EQ(sets.size(), 1u);
    EXPECT_EQ(static_cast<KxRefSystem*>(sets[0]->GetData())->GetComment(), QStringLiteral("Von Projekt 'Baustelle'"));
    EXPECT_EQ(own.GetRefSystem().shifts[0], 12.0);
    EXPECT_EQ(own.GetRefSystem().rotations[0], 0.1);
}

// An earth radius that does not suit the ellipsoid is asked about; refused, the default radius stays.
TEST_F(KxDatumTableTest, EarthRadiusIsCheckedAgainstTheEllipsoid)
{
    KxDatum datum;
    QString text = TableUtm32(table.FindByNumber(2)->GetDefinition(false));
    text.replace(QStringLiteral("|6371000|"), QStringLiteral("|6500000|"));
    feedback.SetDefaultAnswer(2);
    ASSERT_EQ(datum.SetDefinition(text, QString()), 1);
    EXPECT_EQ(datum.GetEarthRadius(), 6371000.0);
    ASSERT_FALSE(feedback.Questions().isEmpty());
}

namespace
{
class KxDatumSpecialRoute : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KxDrawRegisterComputationResources();
        ASSERT_TRUE(temp.isValid());
        folders = kxtest::InstallWithDataFolders(app, temp.path() + u'/');
        for (const char* name : {"ntv2/BETA2007.gsb", "datumtrans/dat/POTED5.dat"})
            ASSERT_TRUE(QFile::copy(kxtest::DataFolder() + u'/' + QString::fromLatin1(name),
                                    folders.dat + QString::fromLatin1(name).section(u'/', -1)));
        table.Load();
        previous = KxRefSysLink::Get();
        KxRefSysLink::Install(&link);
    }
    void TearDown() override { KxRefSysLink::Install(previous); }

    QTemporaryDir temp;
    KxWinApp app;
    kxtest::DataFolders folders;
    KxRecordingFeedback feedback;
    KxRefSystems table{&feedback};
    KxRefSysTableLink link{table, feedback};
    KxRefSysLink* previous = nullptr;
};
} // namespace

// DHDN / GK zone 3 into ETRS89 / UTM zone 32 by the special transformation BeTA 2007 of the pool, as PROJ's
// pipeline with hgridshift gives it (tests/data/ntv2/special-route.txt, make-special-route-fixture.py); the same
// number on the target's side moves the points back.
TEST_F(KxDatumSpecialRoute, GridShiftBetweenTwoSystems)
{
    KxDatumTransPool pool(nullptr, &table, &feedback);
    int beta = -1;
    for (int i = 0; i < pool.GetCount(); ++i)
        if (pool.GetAt(i)->GetName().contains(QStringLiteral("BeTA 2007"))) beta = i;
    ASSERT_GE(beta, 0);
    KxDatum gk, utm;
    ASSERT_EQ(gk.SetDefinition(TableUtm32(table.FindByNumber(1)->GetDefinition(false))
                                   .replace(QStringLiteral("|1|0.999600000|9.000000000|6.000000000|32500000.000|"),
                                            QStringLiteral("|0|1.000000000|9.000000000|3.000000000|3500000.000|")),
                               QString()),
              1);
    ASSERT_EQ(utm.SetDefinition(TableUtm32(table.FindByNumber(2)->GetDefinition(false)), QString()), 1);
    gk.SetSpecialTrans(beta);
    QFile file(kxtest::DataPath(QStringLiteral("ntv2/special-route.txt")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    int rows = 0;
    while (!file.atEnd()) {
        const QStringList f = QString::fromUtf8(file.readLine()).split(u' ', Qt::SkipEmptyParts);
        if (f.size() < 6 || f[0].startsWith(u'#')) continue;
        const double in[3] = {f[0].toDouble(), f[1].toDouble(), f[2].toDouble()};
        double out[3] = {};
        ASSERT_EQ(gk.TransPoint(utm, in, out, gk.GetTransWay(utm), 0), 1);
        EXPECT_NEAR(out[0], f[3].toDouble(), 1e-3);
        EXPECT_NEAR(out[1], f[4].toDouble(), 1e-3);
        EXPECT_EQ(out[2], in[2]);
        double back[3] = {};
        ASSERT_EQ(utm.TransPoint(gk, out, back, 2, 0), 1);
        EXPECT_NEAR(back[0], in[0], 1e-3);
        EXPECT_NEAR(back[1], in[1], 1e-3);
        ++rows;
    }
    EXPECT_EQ(rows, 3);
    // A run by the special transformation closes with its name and the number of points.
    KxPointArray points(1000, 0);
    points.AddPoint(u"1", 3500000.0, 5650000.0, 100.0, 7, nullptr, nullptr);
    gk.SetFeedback(&feedback);
    const int asked = static_cast<int>(feedback.Questions().size());
    KxReports reports;
    ASSERT_EQ(gk.TransPointArray(points, utm, 0, 0, nullptr, reports, 0, feedback), 1);
    ASSERT_EQ(feedback.Questions().size(), asked + 1);
    EXPECT_EQ(feedback.Questions().back().question.textId, 23576u);
    EXPECT_TRUE(feedback.Questions().back().question.Message().contains(QStringLiteral("BeTA 2007")));
    gk.SetSpecialTrans(pool.GetCount());
    const double any[3] = {3500000.0, 5650000.0, 0.0};
    double out[3] = {};
    EXPECT_EQ(gk.TransPoint(utm, any, out, 2, 0), 0);
}
