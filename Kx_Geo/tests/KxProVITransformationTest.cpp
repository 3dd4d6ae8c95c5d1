// The point-transformation interface for a road-design host, called as the host calls it: stored sets of PARAM.DAT
// by type (hand calculations of the fixture's parameters), the 7-parameter route and the special transformation
// BeTA 2007 between the systems of two project files against PROJ cs2cs and cct on the same route, the trace file.
// Fixtures and the oracles' commands with their output: tests/data/hosttrans/README.md.

#include "hosttrans/KxProVITransformation.h"

#include "api/KxDrawRegisterComputationResources.h"
#include "KxTestEnv.h"
#include "framework/ui/KxWinApp.h"
#include "tests/KxTestInstallation.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{
QString HostText(const char16_t* text)
{
    return QString::fromUtf16(text);
}

QStringList HostList(const char16_t** list, std::int64_t count)
{
    QStringList texts;
    for (std::int64_t i = 0; i < count; ++i)
        texts << HostText(list[i]);
    return texts;
}

std::u16string Wide(const QString& text)
{
    return text.toStdU16String();
}

QStringList ReadLines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
    return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

class KxProVITransformationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KxDrawRegisterComputationResources();
        ASSERT_TRUE(temp.isValid());
        folders = kxtest::InstallWithDataFolders(app, temp.path() + u'/');
        ASSERT_FALSE(folders.work.isEmpty());
        CopyFixture(QStringLiteral("hosttrans/PARAM.DAT"), folders.dat + QStringLiteral("PARAM.DAT"));
        for (const char* name : {"gk3-dhdn.prj", "utm32-etrs89.prj", "two-datum.prj", "no-datum.prj"})
            CopyFixture(QStringLiteral("hosttrans/") + QLatin1String(name), folders.work + QLatin1String(name));
        host.SetFeedback(&feedback);
    }
    void CopyFixture(const QString& fixture, const QString& target)
    {
        ASSERT_TRUE(QFile::copy(kxtest::DataFolder() + u'/' + fixture, target)) << target.toStdString();
    }
    int SetFolder() { return host.SetIniFolder(Wide(folders.program).c_str()); }
    int SetSystems(const char* source, const char* target)
    {
        return host.DatumSetSourceSystem(Wide(folders.work + QLatin1String(source)).c_str()) +
               host.DatumSetTargetSystem(Wide(folders.work + QLatin1String(target)).c_str());
    }
    QStringList Methods()
    {
        const char16_t** names = nullptr;
        const std::int64_t count = host.DatumGetMethods(&names);
        return HostList(names, count);
    }

    QTemporaryDir temp;
    KxWinApp app;
    kxtest::DataFolders folders;
    KxRecordingFeedback feedback;
    KxProVITransformation host;
};
} // namespace

// Types in the order of their first set (sets by name: Helmert Rest, Helmert Test, Hoehe Test, Raeumlich Test), the
// names of a type, and the components each type changes.
TEST_F(KxProVITransformationTest, StoredSetsByTypeTransformTheirComponents)
{
    const char16_t** list = nullptr;
    double p[3] = {1000.0, 2000.0, 300.0};
    EXPECT_EQ(host.KXGetTransformationTypes(&list), 0);
    EXPECT_EQ(host.KXTransformPoint(p), 0);
    ASSERT_EQ(SetFolder(), 1);
    const std::int64_t types = host.KXGetTransformationTypes(&list);
    ASSERT_EQ(types, 3);
    EXPECT_EQ(HostText(list[0]), QStringLiteral("Helmert-Transformation (2D)"));
    const QStringList typeNames = HostList(list, types);

    struct Case
    {
        std::int64_t type;
        QString name;
        double expected[3];
    };
    const Case cases[] = {
        // x' = 1234.5 + 0.99·1000 + 0.01·2000, y' = −250.125 − 0.01·1000 + 0.99·2000; the height stays
        {0, QStringLiteral("Helmert Test"), {2244.5, 1719.875, 300.0}},
        // the same plus the residual of its single control point (0.012, −0.003), which any position takes
        {0, QStringLiteral("Helmert Rest"), {2244.512, 1719.872, 300.0}},
        // z' = 1.25 + 1.0001·300; east and north stay
        {1, QStringLiteral("Hoehe Test"), {1000.0, 2000.0, 301.28}},
        // the full matrix: 10 + 1000.01 + 0.04 + 0.009, 20 − 0.02 + 2000.02 − 0.003, 30 − 0.03 + 0.02 + 300.003
        {2, QStringLiteral("Raeumlich Test"), {1010.059, 2019.997, 329.993}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        ASSERT_EQ(host.KXSetTransformationType(c.type), 1);
        const char16_t** names = nullptr;
        const std::int64_t count = host.KXGetTransformationNames(&names);
        const QStringList found = HostList(names, count);
        const auto index = found.indexOf(c.name);
        ASSERT_GE(index, 0) << found.join(u',').toStdString();
        ASSERT_EQ(host.KXSetTransformation(index), 1);
        double q[3] = {1000.0, 2000.0, 300.0};
        ASSERT_EQ(host.KXTransformPoint(q), 1);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(q[i], c.expected[i], 1e-9) << i;
    }
    EXPECT_EQ(typeNames.size(), 3);
    // Outside the type list nothing changes: the spatial set stays current.
    EXPECT_EQ(host.KXSetTransformationType(-1), 0);
    EXPECT_EQ(host.KXSetTransformationType(types), 0);
    EXPECT_EQ(host.KXSetTransformation(5), 0);
    double q[3] = {1000.0, 2000.0, 300.0};
    ASSERT_EQ(host.KXTransformPoint(q), 1);
    EXPECT_NEAR(q[2], 329.993, 1e-9);
}

// Grid, geographic and cartesian points of DHDN / GK zone 3 into ETRS89 / UTM zone 32 by the seven parameters,
// as cs2cs (grid and geographic positions) and cct (heights, cartesian points) give them; README.md holds the
// commands.
TEST_F(KxProVITransformationTest, SevenParameterRouteEqualsProj)
{
    ASSERT_EQ(SetFolder(), 1);
    ASSERT_EQ(SetSystems("gk3-dhdn.prj", "utm32-etrs89.prj"), 2);
    double p[3] = {3500000.0, 5650000.0, 100.0};
    EXPECT_EQ(host.DatumTransformPoint(p, 7, 0, 0), 0) << "before a method was chosen";
    const QStringList methods = Methods();
    ASSERT_GE(methods.size(), 1);
    EXPECT_EQ(methods[0], QStringLiteral("Standard (7-Parameter)"));
    ASSERT_EQ(host.DatumSetMethod(0), 1);

    using K = KxProVITransformation;
    struct Case
    {
        const char* what;
        unsigned valid, source, target;
        std::int64_t transH;
        double in[3], expected[3], tolerance;
    };
    const Case cases[] = {
        {"grid, height kept",
         7,
         K::kGrid,
         K::kGrid,
         0,
         {3500000, 5650000, 100},
         {32499926.4412, 5648179.6686, 100},
         2e-3},
        {"grid, height moved",
         7,
         K::kGrid,
         K::kGrid,
         1,
         {3440000, 5520000, 512.3},
         {32439949.3950, 5518232.2924, 562.1203},
         2e-3},
        {"grid north", 7, K::kGrid, K::kGrid, 1, {3610000, 5950000, -20}, {32609885.1302, 5948058.6185, 19.0999}, 2e-3},
        {"grid to geographic",
         7,
         K::kGrid,
         K::kGeographic,
         0,
         {3440000, 5520000, 512.3},
         {8.1653084503, 49.8135270378, 512.3},
         2e-8},
        {"grid to cartesian",
         7,
         K::kGrid,
         K::kCartesian,
         0,
         {3610000, 5950000, -20},
         {3721511.6230, 700718.2655, 5115064.9526},
         2e-3},
        {"geographic to grid",
         7,
         K::kGeographic,
         K::kGrid,
         0,
         {9.5, 51.0, 100},
         {32535006.8565, 5649803.2821, 100},
         2e-3},
        {"cartesian to grid, height moved",
         7,
         K::kCartesian,
         K::kGrid,
         0,
         {3990000, 660000, 4940000},
         {32527531.2054, 5636558.7904, 19740.4831},
         2e-3},
        // Without a height the site level of the source (100 m) stands in; the caller's height comes back.
        {"grid without height",
         3,
         K::kGrid,
         K::kGrid,
         0,
         {3500000, 5650000, 0},
         {32499926.4412, 5648179.6686, 0},
         5e-4},
        // A cartesian point has no height to replace: Valid without the height bit leaves its Z as it is.
        {"cartesian without height bit",
         3,
         K::kCartesian,
         K::kGrid,
         0,
         {3990000, 660000, 4940000},
         {32527531.2054, 5636558.7904, 19740.4831},
         2e-3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(host.DatumSetTransH(c.transH), 1);
        double q[3] = {c.in[0], c.in[1], c.in[2]};
        ASSERT_EQ(host.DatumTransformPoint(q, c.valid, c.source, c.target), 1);
        EXPECT_NEAR(q[0], c.expected[0], c.tolerance);
        EXPECT_NEAR(q[1], c.expected[1], c.tolerance);
        EXPECT_NEAR(q[2], c.expected[2], c.target == K::kGeographic ? 1e-9 : 2e-3);
    }
    // With height 0 (bit set) the result is the other one cs2cs gives (2.2 mm further south).
    double q[3] = {3500000, 5650000, 0};
    ASSERT_EQ(host.DatumTransformPoint(q, 7, 0, 0), 1);
    EXPECT_NEAR(q[1], 5648179.6664, 5e-4);
    // A kind the routes do not know fails and leaves the point.
    double r[3] = {1, 2, 3};
    EXPECT_EQ(host.DatumTransformPoint(r, 7, 3, 0), 0);
    EXPECT_EQ(r[0], 1.0);
}

// Methods need both systems; BeTA 2007 joins the list once its grid is in the data folder and leads the points as
// cs2cs with the grid does; from the UTM side the same entry applies backwards and brings the GK points back; a box
// far from its area leaves the standard route alone.
TEST_F(KxProVITransformationTest, SpecialTransformationBetweenTheSystems)
{
    CopyFixture(QStringLiteral("ntv2/BETA2007.gsb"), folders.dat + QStringLiteral("BETA2007.gsb"));
    ASSERT_EQ(SetFolder(), 1);
    ASSERT_EQ(host.DatumSetSourceSystem(Wide(folders.work + QStringLiteral("gk3-dhdn.prj")).c_str()), 1);
    EXPECT_TRUE(Methods().isEmpty());
    EXPECT_EQ(host.DatumSetMethod(0), 0);
    ASSERT_EQ(host.DatumSetTargetSystem(Wide(folders.work + QStringLiteral("utm32-etrs89.prj")).c_str()), 1);
    const QStringList methods = Methods();
    const auto beta = methods.indexOf(QStringLiteral("BeTA 2007"), 1) >= 0
                          ? methods.indexOf(QStringLiteral("BeTA 2007"), 1)
                          : methods.indexOf(QRegularExpression(QStringLiteral(".*BeTA 2007.*")), 1);
    ASSERT_GT(beta, 0) << methods.join(u',').toStdString();
    ASSERT_EQ(host.DatumSetMethod(beta), 1);

    const double gk[3][3] = {{3500000, 5650000, 100}, {3440000, 5520000, 512.3}, {3610000, 5950000, -20}};
    const double utm[3][2] = {
        {32499925.8375, 5648179.9205}, {32439948.8567, 5518231.9047}, {32609885.9318, 5948058.3922}};
    const double geo[3][2] = {
        {8.9989434328, 50.9852076046}, {8.1653010287, 49.8135234969}, {10.6633107775, 53.6696994000}};
    for (int i = 0; i < 3; ++i) {
        double p[3] = {gk[i][0], gk[i][1], gk[i][2]};
        ASSERT_EQ(host.DatumTransformPoint(p, 7, 0, 0), 1);
        EXPECT_NEAR(p[0], utm[i][0], 2e-3);
        EXPECT_NEAR(p[1], utm[i][1], 2e-3);
        EXPECT_EQ(p[2], gk[i][2]);
        double g[3] = {gk[i][0], gk[i][1], gk[i][2]};
        ASSERT_EQ(host.DatumTransformPoint(g, 7, 0, 1), 1);
        EXPECT_NEAR(g[0], geo[i][0], 3e-8);
        EXPECT_NEAR(g[1], geo[i][1], 3e-8);
    }
    // The other way round: the entry leads from the target's system.
    ASSERT_EQ(SetSystems("utm32-etrs89.prj", "gk3-dhdn.prj"), 2);
    const QStringList back = Methods();
    ASSERT_EQ(host.DatumSetMethod(back.indexOf(methods[beta])), 1);
    for (int i = 0; i < 3; ++i) {
        double p[3] = {utm[i][0], utm[i][1], 0.0};
        ASSERT_EQ(host.DatumTransformPoint(p, 7, 0, 0), 1);
        EXPECT_NEAR(p[0], gk[i][0], 2e-3);
        EXPECT_NEAR(p[1], gk[i][1], 2e-3);
    }
    // A box around a point in Spain (UTM 32 grid of 3 E, 40 N) is outside BeTA's area.
    const double box[4] = {31999000.0, 4428000.0, 32001000.0, 4430000.0};
    ASSERT_EQ(host.DatumSetBoundingBox(box), 1);
    EXPECT_FALSE(Methods().contains(methods[beta]));
    const double unset[4] = {1e100, 0, 0, 0};
    ASSERT_EQ(host.DatumSetBoundingBox(unset), 1);
    EXPECT_TRUE(Methods().contains(methods[beta]));
}

// A system needs a DATUM= line (the last one counts) and the folder set; the five info texts end with the file name.
TEST_F(KxProVITransformationTest, SystemsFromProjectFiles)
{
    const QString gk = folders.work + QStringLiteral("gk3-dhdn.prj");
    EXPECT_EQ(host.DatumSetSourceSystem(Wide(gk).c_str()), 0) << "before SetIniFolder";
    ASSERT_EQ(SetFolder(), 1);
    EXPECT_EQ(host.DatumSetSourceSystem(Wide(folders.work + QStringLiteral("no-datum.prj")).c_str()), 0);
    EXPECT_EQ(host.DatumSetSourceSystem(Wide(folders.work + QStringLiteral("fehlt.prj")).c_str()), 0);
    const char16_t** info = nullptr;
    EXPECT_EQ(host.DatumGetSourceName(&info), 0);
    ASSERT_EQ(host.DatumSetSourceSystem(Wide(gk).c_str()), 1);
    ASSERT_EQ(host.DatumGetSourceName(&info), 5);
    EXPECT_TRUE(HostText(info[0]).contains(QStringLiteral("DHDN"))) << HostText(info[0]).toStdString();
    EXPECT_EQ(HostText(info[4]), gk);
    ASSERT_EQ(host.DatumSetTargetSystem(Wide(folders.work + QStringLiteral("two-datum.prj")).c_str()), 1);
    ASSERT_EQ(host.DatumGetTargetName(&info), 5);
    EXPECT_EQ(HostText(info[0]), QStringLiteral("ETRS89"));
    const char16_t* folder = nullptr;
    ASSERT_EQ(host.GetDatFolder(&folder), 1);
    EXPECT_EQ(HostText(folder), folders.dat);
    KxProVITransformation fresh;
    EXPECT_EQ(fresh.GetUsrFolder(&folder), 0);
    EXPECT_EQ(fresh.SetIniFolder(Wide(folders.program + QStringLiteral("fehlt/")).c_str()), 0);
}

// Tracing before SetIniFolder goes to $TEMP (none: the message, mode 0); each switch-on starts a fresh file with its
// message; the lines carry the time and the member's text; mode 0 ends it.
TEST_F(KxProVITransformationTest, TraceFileInTempThenInTheUserFolder)
{
    const QByteArray oldTemp = qgetenv("TEMP");
    const bool hadTemp = qEnvironmentVariableIsSet("TEMP");
    qputenv("TEMP", QByteArray());
    EXPECT_EQ(host.SetTraceMode(1), 0);
    EXPECT_EQ(host.GetTraceMode(), 0);
    ASSERT_FALSE(feedback.Messages().isEmpty());
    EXPECT_EQ(feedback.Messages().back(), QStringLiteral("TEMP folder not found!\nTrace mode will be ignored."));
    qputenv("TEMP", temp.path().toUtf8());
    EXPECT_EQ(host.SetTraceMode(1), 0);
    const QString inTemp = temp.path() + QStringLiteral("/ProVITrans.REC");
    EXPECT_EQ(host.GetTraceFileName(), inTemp);
    EXPECT_EQ(feedback.Messages().back(),
              QStringLiteral("SetTraceMode: Trace will be written to file '%1'.").arg(inTemp));
    ASSERT_EQ(SetFolder(), 1);
    const QStringList lines = ReadLines(inTemp);
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral("  SetIniFolder() start - Folder = ") + folders.program))
        << lines[0].toStdString();
    EXPECT_TRUE(lines.back().endsWith(QStringLiteral("  SetIniFolder() end")));
    // Now the user folder; a second switch-on empties the file again.
    EXPECT_EQ(host.SetTraceMode(1), 1);
    const QString inUsr = temp.path() + QStringLiteral("/usr/ProVITrans.REC");
    EXPECT_EQ(host.GetTraceFileName(), inUsr);
    double p[3] = {1.0, 2.0, 3.0};
    host.KXTransformPoint(p);
    EXPECT_EQ(ReadLines(inUsr).size(), 1);
    EXPECT_TRUE(ReadLines(inUsr)[0].endsWith(
        QStringLiteral("  KxTransformPoint() start - x =          1.000  y =          2.000  z =          3.000")));
    EXPECT_EQ(host.SetTraceMode(1), 1);
    EXPECT_TRUE(ReadLines(inUsr).isEmpty());
    host.Trace(u"Host %s %d", QStringLiteral("Zeile"), 7);
    EXPECT_TRUE(ReadLines(inUsr)[0].endsWith(QStringLiteral("  Host Zeile 7")));
    EXPECT_EQ(host.SetTraceMode(0), 1);
    host.Trace(u"nach dem Ende");
    EXPECT_EQ(ReadLines(inUsr).size(), 1);
    if (hadTemp)
        qputenv("TEMP", oldTemp);
    else
        qunsetenv("TEMP");
}
