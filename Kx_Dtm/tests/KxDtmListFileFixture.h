#pragma once
// A core application installed in a temporary folder with the program's standard templates beside the program and a
// list file that comes out the same on every run: the fixture of the tests that compare list files with golden text.

#include "KxTestEnv.h"
#include "app/KxReports.h"
#include "app/ui/KxCoreApp.h"
#include "tests/KxListFileSettings.h"
#include "tests/KxTestInstallation.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>

namespace dtmlistfile
{
class Fixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temp.isValid());
        previousFolder = QDir::currentPath();
        folders = kxtest::InstallWithDataFolders(app, temp.path() + u'/');
        ASSERT_FALSE(folders.work.isEmpty());
        kxtest::ReproducibleListFile(app);
        // The program's standard templates, as the build puts them beside the program.
        ASSERT_TRUE(QFile::copy(kxtest::DataPath(QStringLiteral("../../../data/ORTELA.GON")),
                                folders.program + QStringLiteral("ORTELA.GON")));
    }
    void TearDown() override { QDir::setCurrent(previousFolder); }

    /// The list file written, also into KXDTM_REFERENCE_OUT (when set) under the name, to look at it.
    QString Written(const QString& name)
    {
        app.GetReports(1)->CloseFiles();
        const QString written = Read(folders.work + QStringLiteral("ORTELA.LST"));
        if (const char* out = std::getenv("KXDTM_REFERENCE_OUT")) {
            QFile file(QString::fromLocal8Bit(out) + u'/' + name);
            if (file.open(QIODevice::WriteOnly)) file.write(written.toUtf8());
        }
        return written;
    }

    /// The text of the file without byte-order mark, with plain line ends.
    static QString Read(const QString& path)
    {
        QFile file(path);
        QString text = file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
        text.remove(QChar(0xFEFF));
        return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    }

    QTemporaryDir temp;
    QString previousFolder;
    KxCoreApp app;
    kxtest::DataFolders folders;
};
} // namespace dtmlistfile
