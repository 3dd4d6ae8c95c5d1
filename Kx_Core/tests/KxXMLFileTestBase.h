#pragma once
// The set-up the XML reader tests share: a temporary folder for the documents they write, the recording application
// (its error report receives the reader's warnings) and the modal driver.

#include "KxRecordingApp.h"
#include "testsupport/KxModalDriverGTest.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <string>

class KxXMLFileTestBase : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(temp.isValid()); }

    /// Writes the bytes into the file of that name in the temporary folder; its path.
    std::wstring Write(const char* name, const QByteArray& content)
    {
        const QString path = temp.filePath(QString::fromUtf8(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return path.toStdWString();
    }

    QTemporaryDir temp;
    KxRecordingApp app;
    kxw::test::ModalDriver modal;
};
