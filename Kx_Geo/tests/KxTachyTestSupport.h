#pragma once
// Helpers of the tachymeter table and raw station tests: a program with data folders (so that the tables read and
// write their files in the scopes and the settings chain answers), the current folder restored afterwards.

#include "framework/ui/KxWinApp.h"
#include "tests/KxTestInstallation.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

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
