// The set-up lists of the network observations and the zenith reduction list, written by the program's report
// writer through the standard templates of data/ORTELA.GON and compared with golden text. The points form a square
// of 100 m (A origin, B east, C north, E north-east) so that every computed value can be checked by hand.

#include "obs/KxObsData.h"
#include "obs/KxObsTable.h"

#include "KxObsTestPoints.h"
#include "KxTestEnv.h"
#include "app/KxReports.h"
#include "app/ui/KxCoreApp.h"
#include "platform/KxWnd.h"
#include "testsupport/KxRecordingFeedback.h"
#include "tests/KxTestInstallation.h"

#include <QFile>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

namespace
{
KxObsTarget ListTarget(const char* name, uint32_t flags, double value, double sigma, double sigmaE = 0.002)
{
    KxObsTarget t;
    t.name = QString::fromLatin1(name);
    t.flags = flags;
    t.sigmaE = flags == kxObsDistance ? sigma : sigmaE;
    if (flags & kxObsDistance)
        t.e = flags == kxObsDistance ? value : 100;
    if (flags & kxObsDirection) {
        t.hz = value;
        t.sigmaHz = sigma;
    }
    if (flags & (kxObsHeight | kxObsZenith)) {
        t.dH = value;
        t.sigmaDH = sigma;
    }
    return t;
}

QByteArray ListRead(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class KxObsSetupListTest : public ::testing::Test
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
        // Lists without version, time, user and page lines, written anew.
        using R = KxReports;
        for (unsigned index : {R::kLstVers, R::kLstTime, R::kLstUser, R::kLstPage, R::kLstAuto})
            app.SetSetting(0, index);
        app.SetSetting(4, R::kLstInit);
        app.GetReports(1)->SetAppName(QStringLiteral("ORTELA"));
        // The program's standard templates, as the build puts them beside the program.
        ASSERT_TRUE(QFile::copy(kxtest::DataPath(QStringLiteral("../../../data/ORTELA.GON")),
                                folders.program + QStringLiteral("ORTELA.GON")));
        Add("A", {ListTarget("B", kxObsDistance, 100.002, 0.002), ListTarget("C", kxObsDistance, 100.030, 0.002),
                  ListTarget("E", kxObsDistance, 141.4214, 0.002), ListTarget("B", kxObsDirection, 0, 0.0003),
                  ListTarget("C", kxObsDirection, 300, 0.0003), ListTarget("E", kxObsDirection, 350.001, 0.0003),
                  ListTarget("B", kxObsDistance | kxObsHeight, 1.234, 0.001, -3),
                  ListTarget("C", kxObsHeight, 0.002, 0.001, 0),
                  ListTarget("B", kxObsZenith, 99.2157, 0.0005, 0.13)});
        Add("B", {ListTarget("A", kxObsDistance, 100.000, 0.004), ListTarget("A", kxObsDirection, 0, 0.0003),
                  ListTarget("E", kxObsDirection, 100, 0.0003),
                  ListTarget("A", kxObsDistance | kxObsHeight, -1.230, 0.001, -3)});
        Add("A", {ListTarget("B", kxObsDistance, 100.004, 0.002)});
    }
    void TearDown() override
    {
        app.SetMainWnd(nullptr);
        QDir::setCurrent(previousFolder);
    }
    void Add(const char* station, QList<KxObsTarget> targets)
    {
        ASSERT_EQ(data.AddStation({QString::fromLatin1(station), QString(), std::move(targets)}, true, feedback), 1);
    }
    /// Sets up one kind with its list into a fresh list file; the file's lines without byte-order mark and empty
    /// lines.
    QString Listed(unsigned kind, const KxNetObsSetup& setup)
    {
        KxReports* reports = app.GetReports(1);
        EXPECT_EQ(reports->OpenFiles(), 1);
        KxObsTable table;
        EXPECT_GT(data.LoadNetObs(kind, table, setup, feedback), 0);
        reports->CloseFiles();
        QString text = QString::fromUtf8(ListRead(folders.work + QStringLiteral("ORTELA.LST")));
        text.remove(QChar(0xFEFF));
        QStringList lines = text.split(QStringLiteral("\r\n"));
        lines.removeIf([](const QString& line) { return line.trimmed().isEmpty(); });
        return lines.join(u'\n') + u'\n';
    }

    QTemporaryDir temp;
    QString previousFolder;
    kxw::Wnd mainWindow;
    KxCoreApp app;
    kxtest::DataFolders folders;
    KxRecordingFeedback feedback;
    KxObsTestPoints points{
        {{"A", 0, 0, 0, 100}, {"B", 1, 100, 0, 101.232}, {"C", 2, 0, 100, 100}, {"E", 3, 100, 100, 100}}};
    KxObsData data{&points};
};
} // namespace

TEST_F(KxObsSetupListTest, EveryKindListsAsTheGoldenText)
{
    struct Case
    {
        unsigned kind;
        const char* golden;
    };
    const Case cases[] = {{3, "setup-e.lst"}, {4, "setup-r.lst"}, {6, "setup-l.lst"}, {7, "setup-h.lst"},
                          {8, "setup-v.lst"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.golden);
        KxNetObsSetup setup;
        setup.average = true;
        setup.list = true;
        setup.reports = app.GetReports(1);
        setup.sigmaText = QStringLiteral("Regel der Art %1").arg(c.kind);
        setup.sigAddText = QStringLiteral("Summe der Anteile");
        const QString golden =
            QString::fromUtf8(ListRead(kxtest::DataPath(QStringLiteral("obs/") + QString::fromLatin1(c.golden))));
        EXPECT_EQ(Listed(c.kind, setup).toStdString(), golden.toStdString());
    }
}

// Without a report writer the records are set up and nothing is listed.
TEST_F(KxObsSetupListTest, NoWriterListsNothing)
{
    KxNetObsSetup setup;
    setup.list = true;
    EXPECT_EQ(Listed(3, setup), QStringLiteral("\n"));
}
