#pragma once
// KxListFileTest: a test installation whose report writer takes the program's standard templates from a given
// template file and whose list file is read back as text for a comparison with golden text.

#include "KxProjectTestSupport.h"
#include "KxTestEnv.h"

#include "app/KxReports.h"
#include "platform/KxWnd.h"
#include "tests/KxListFileSettings.h"
#include "tests/KxTestInstallation.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

class KxListFileTest : public ::testing::Test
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
    }
    void TearDown() override
    {
        app.SetMainWnd(nullptr);
        QDir::setCurrent(previousFolder);
    }
    /// The template file (below the test data folder) as the program's standard templates (UTF-8 with byte-order
    /// mark, CR LF).
    void UseTemplates(const QString& path)
    {
        QString text = QString::fromUtf8(ReadFile(kxtest::DataPath(path)));
        text.remove(QChar(0xFEFF));
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        QFile out(folders.program + QStringLiteral("ORTELA.GON"));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write((QChar(0xFEFF) + text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"))).toUtf8());
    }
    static QByteArray ReadFile(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    /// The list file as text lines, without byte-order mark and empty lines.
    QString ListText()
    {
        KxReports* reports = app.GetReports(1);
        reports->CloseFiles();
        QString text = QString::fromUtf8(ReadFile(folders.work + QStringLiteral("ORTELA.LST")));
        text.remove(QChar(0xFEFF));
        QStringList lines = text.split(QStringLiteral("\r\n"));
        lines.removeIf([](const QString& line) { return line.trimmed().isEmpty(); });
        return lines.join(u'\n') + u'\n';
    }

    QTemporaryDir temp;
    QString previousFolder;
    kxw::Wnd mainWindow;
    KxProjectTestApp app;
    kxtest::DataFolders folders;
};
