// The definition report of the reference system written through the program's own templates (data/ORTELA.GON):
// every projection has its template, the template takes every value the report sets (a field missing or set twice
// would be a template complaint), and the transverse Mercator report shows the values worked by hand.

#include "KxDatumTestSupport.h"
#include "KxProjectTestSupport.h"
#include "KxTestEnv.h"
#include "api/KxDatum.h"
#include "app/KxReports.h"
#include "platform/KxWnd.h"
#include "testsupport/KxRecordingFeedback.h"
#include "tests/KxListFileSettings.h"
#include "tests/KxTestInstallation.h"

#include <QFile>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

namespace kxdatumreportlisttest
{
class KxDatumReportListTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temp.isValid());
        previousFolder = QDir::currentPath();
        mainWindow.Create(new QWidget);
        app.SetMainWnd(&mainWindow);
        folders = kxtest::InstallWithDataFolders(app, temp.path() + u'/');
        ASSERT_FALSE(folders.work.isEmpty());
        kxtest::ReproducibleListFile(app);
        ASSERT_TRUE(QFile::copy(kxtest::DataPath(QStringLiteral("../../../data/ORTELA.GON")),
                                folders.program + QStringLiteral("ORTELA.GON")));
        Reports().SetFeedback(&templateFeedback);
    }
    void TearDown() override
    {
        EXPECT_EQ(templateFeedback.Messages().join(u'\n').toStdString(), "");
        Reports().SetFeedback(nullptr);
        app.SetMainWnd(nullptr);
        QDir::setCurrent(previousFolder);
    }
    KxReports& Reports() { return *app.GetReports(1); }
    QString ListText()
    {
        Reports().CloseFiles();
        QFile file(folders.work + QStringLiteral("ORTELA.LST"));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    QTemporaryDir temp;
    QString previousFolder;
    kxw::Wnd mainWindow;
    KxProjectTestApp app;
    kxtest::DataFolders folders;
    KxRecordingFeedback templateFeedback;
};

TEST_F(KxDatumReportListTest, EveryProjectionWritesItsReport)
{
    KxDatum base;
    ASSERT_EQ(base.SetDefinition(kxdatumtest::Utm32Definition(), QString()), 1);
    for (int code = 2; code <= 9; ++code) {
        KxDatum datum;
        const double p[6] = {0.9999, 10.0, 45.0, 500000.0, 200000.0, 46.0};
        ASSERT_EQ(datum.SetParams(base.GetRefSystem(), code, p), 1) << code;
        EXPECT_EQ(datum.Report(Reports(), QString(), 1), 1) << code;
    }
}

// Zone 32 about 9 degrees east: the reference longitude 9 degrees is 10 gon, the base meridian 177 degrees
// 196.66667 gon, the strip 6 degrees 6.66667 gon.
TEST_F(KxDatumReportListTest, TransverseMercatorShowsZoneMeridiansAndStrip)
{
    KxDatum utm;
    ASSERT_EQ(utm.SetDefinition(kxdatumtest::Utm32Definition(QStringLiteral("ETRS89"), QStringLiteral("25832;1149|")),
                                QString()),
              1);
    ASSERT_EQ(utm.Report(Reports(), QStringLiteral("Projekt Musterhausen"), 1), 1);
    const QString text = ListText();
    EXPECT_TRUE(text.contains(QStringLiteral("Projekt Musterhausen"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Bezugssystem ETRS89"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("EPSG 25832; 1149"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Zone  32"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Bezugsmeridian   10.00000 [gon]  Hauptmeridian  196.66667 [gon]  "
                                             "Streifenbreite    6.66667 [gon] (  6.00 Grad)")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Maßstab  0.99960000  Ostwert     500000.000 m"))) << text.toStdString();
}
} // namespace kxdatumreportlisttest
