#pragma once
// Helpers of the tachymeter table and raw station tests: a program with data folders (so that the tables read and
// write their files in the scopes and the settings chain answers), the current folder restored afterwards.

#include "KxTestEnv.h"
#include "app/ui/KxCoreApp.h"
#include "framework/ui/KxWinApp.h"
#include "platform/KxWnd.h"
#include "obs/KxObsData.h"
#include "tests/KxTestInstallation.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QDir>
#include <QFile>
#include <QTextStream>
#include <QTemporaryDir>
#include <QWidget>
#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace kxtachytest
{
/// Copies the instrument and prism tables GERAET.DAT and PRISMA.DAT of test data folder `fixture` into the
/// settings folder; false when one cannot be copied.
inline bool InstallTables(const QString& fixture, const QString& settings)
{
    for (const char* name : {"GERAET.DAT", "PRISMA.DAT"})
    {
        const QString file = QString::fromLatin1(name);
        if (!QFile::copy(kxtest::DataPath(fixture + u'/' + file), settings + file))
            return false;
    }
    return true;
}
/// One reduced target of the reference: E, dH (m), Hz (gon) and their sigmas.
struct ExpectedTarget
{
    QString station;
    QString target;
    uint32_t flags = 0;
    double e = 0, dh = 0, hz = 0, sigmaE = 0, sigmaDH = 0, sigmaHz = 0;
};

/// The reduced targets of the reduction fixture (data/tachy/make-reduction-fixture.py).
inline std::vector<ExpectedTarget> ReadExpected()
{
    std::vector<ExpectedTarget> rows;
    QFile file(kxtest::DataPath(QStringLiteral("tachy/reduction-expected.txt")));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return rows;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (line.startsWith(u'#') || line.trimmed().isEmpty())
            continue;
        const QStringList f = line.split(u' ', Qt::SkipEmptyParts);
        rows.push_back({f[0], f[1], f[2].toUInt(), f[3].toDouble(), f[4].toDouble(), f[5].toDouble(), f[6].toDouble(),
                        f[7].toDouble(), f[8].toDouble()});
    }
    return rows;
}

/// The store holds every reduced target of the reference with its flags, E, Hz and (where taken) dH.
inline void ExpectReferenceTargets(const KxObsData& store)
{
    const std::vector<ExpectedTarget> expected = ReadExpected();
    ASSERT_EQ(expected.size(), 11u);
    for (const ExpectedTarget& x : expected) {
        SCOPED_TRACE((x.station + u' ' + x.target).toStdString());
        const KxObsStationRecord* station = store.GetStation(store.FindStation(x.station));
        ASSERT_NE(station, nullptr);
        const auto t = std::find_if(station->targets.begin(), station->targets.end(),
                                    [&](const KxObsTarget& target) { return target.name == x.target; });
        ASSERT_NE(t, station->targets.end());
        EXPECT_EQ(t->flags, x.flags);
        EXPECT_NEAR(t->e, x.e, 1e-5);
        EXPECT_NEAR(t->hz, x.hz, 1e-5);
        if (x.flags & kxObsHeight) {
            EXPECT_NEAR(t->dH, x.dh, 1e-5);
        }
    }
}
} // namespace kxtachytest

class KxTachyFiles : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temp.isValid());
        folders = kxtest::InstallWithDataFolders(app, temp.path() + u'/');
        ASSERT_FALSE(folders.work.isEmpty());
    }
    void TearDown() override { QDir::setCurrent(previousFolder); }

    QString previousFolder = QDir::currentPath();
    QTemporaryDir temp;
    KxWinApp app;
    kxtest::DataFolders folders;
    KxRecordingFeedback feedback;
};

/// The suite's core application (the user's angle unit, the object types) over data folders, with a main window.
class KxTachyCoreApp : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temp.isValid());
        folders = kxtest::InstallWithDataFolders(app, temp.path() + u'/');
        mainWindow.Create(new QWidget);
        app.SetMainWnd(&mainWindow);
    }
    void TearDown() override
    {
        app.SetMainWnd(nullptr);
        QDir::setCurrent(previousFolder);
    }

    QString previousFolder = QDir::currentPath();
    QTemporaryDir temp;
    KxCoreApp app;
    kxtest::DataFolders folders;
    kxw::Wnd mainWindow;
};

/// The files above with a main window (message boxes are shown to the modal driver) and data/tachy/reduction.z
/// copied to `path`.
class KxTachyReductionFiles : public KxTachyFiles
{
protected:
    void SetUp() override
    {
        KxTachyFiles::SetUp();
        mainWindow.Create(new QWidget);
        app.SetMainWnd(&mainWindow);
        ASSERT_TRUE(kxtachytest::InstallTables(QStringLiteral("tachy"), folders.settings));
        path = temp.filePath(QStringLiteral("reduction.z"));
        ASSERT_TRUE(QFile::copy(kxtest::DataPath(QStringLiteral("tachy/reduction.z")), path));
    }
    void TearDown() override
    {
        app.SetMainWnd(nullptr);
        KxTachyFiles::TearDown();
    }

    kxw::Wnd mainWindow;
    QString path;
};
