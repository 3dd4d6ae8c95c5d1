#pragma once
// A temporary installation for tests of the report writer: program, data, regional and working
// folders (the working folder is current), the standard template in the program folder as
// "ORTELA.GON", the user's cache folder below the root, a main window for message boxes, and the core
// settings that make list and error files reproducible (no version, time or user lines, overwrite).

#include "app/KxReports.h"
#include "app/ui/KxCoreApp.h"
#include "app/ui/KxReportBox.h"
#include "KxTestEnv.h"
#include "platform/KxWnd.h"
#include "tests/KxTestInstallation.h"
#include "testsupport/KxModalDriver.h"
#include "testsupport/KxUiProbe.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

namespace kxtest
{
class ReportsFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temp.isValid());
        root = temp.path() + u'/';
        oldCache = qgetenv("XDG_CACHE_HOME");
        oldUser = qgetenv("USERNAME");
        qputenv("XDG_CACHE_HOME", (root + QStringLiteral("cache")).toLocal8Bit());
        qputenv("USERNAME", "Vermesser");
        mainWindow.Create(new QWidget);
        app.SetMainWnd(&mainWindow);
        folders = InstallWithDataFolders(app, root);
        ASSERT_FALSE(folders.work.isEmpty());
        using R = KxReports;
        for (unsigned index : {R::kLstVers, R::kLstTime, R::kLstUser, R::kLstPage, R::kLstAuto, R::kErrVers,
                               R::kErrTime, R::kErrUser, R::kBell, R::kErrLong})
            app.SetSetting(0, index);
        app.SetSetting(4, R::kLstInit);
        app.SetSetting(4, R::kErrInit);
    }
    void TearDown() override
    {
        qputenv("XDG_CACHE_HOME", oldCache);
        qputenv("USERNAME", oldUser);
        app.SetMainWnd(nullptr);
    }

    /// Writes the text as UTF-8 with its byte-order mark, "\n" becoming CR LF.
    static void Write(const QString& path, const QString& text)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        QString lines = QChar(0xFEFF) + text;
        file.write(lines.replace(QStringLiteral("\n"), QStringLiteral("\r\n")).toUtf8());
    }
    static QByteArray Read(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    /// The lines of a file written by the suite (byte-order mark dropped, CR LF line ends).
    static QStringList Lines(const QString& path)
    {
        QString text = QString::fromUtf8(Read(path));
        if (text.startsWith(QChar(0xFEFF)))
            text.remove(0, 1);
        if (text.endsWith(QStringLiteral("\r\n")))
            text.chop(2);
        return text.isEmpty() ? QStringList() : text.split(QStringLiteral("\r\n"));
    }
    static QByteArray Fixture(const QString& name)
    {
        return Read(kxtest::DataPath(QStringLiteral("reports/") + name));
    }
    /// The standard template (the program's "ORTELA.GON").
    void WriteStandard(const QString& text) { Write(folders.program + QStringLiteral("ORTELA.GON"), text); }
    QString Work(const QString& name) const { return folders.work + name; }
    /// Scripts the report box once: its text goes to `text`; it is closed ("&Schließen") or, with
    /// `showFile`, ended with its button to the error file.
    static void OnReportBox(kxw::test::ModalDriver& modal, QString& text, bool showFile = false)
    {
        modal.onModal(KxReportBox::kTemplateId, [&text, showFile](kxw::test::UiProbe& d) {
            text = d.text(5251);
            d.click(showFile ? KxReportBox::kShowFileId : 2);
        });
    }

    QTemporaryDir temp;
    QString root;
    QByteArray oldCache;
    QByteArray oldUser;
    KxCoreApp app;
    kxw::Wnd mainWindow;
    DataFolders folders;
};
} // namespace kxtest
