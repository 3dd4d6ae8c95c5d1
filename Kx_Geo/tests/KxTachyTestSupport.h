#pragma once
// Helpers of the tachymeter table and raw station tests: a program with data folders (so that the tables read and
// write their files in the scopes and the settings chain answers), the current folder restored afterwards.

#include "KxTestEnv.h"
#include "framework/ui/KxWinApp.h"
#include "tests/KxTestInstallation.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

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
