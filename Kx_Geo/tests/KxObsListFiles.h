#pragma once
// KxObsListFiles: the base of the tests that compare lists of the observations with golden text. It installs a
// program with data folders, the program's standard templates (data/ORTELA.GON, as the build puts them beside the
// program) and lists without version, time, user and page lines, written anew; the report writer's questions (a
// field without place, a field shown once but set twice, a missing template) go to a recording feedback, and any
// of them fails the test. The fixtures' golden lists lie in tests/data/obs/.

#include "KxTestEnv.h"
#include "app/KxReports.h"
#include "app/ui/KxCoreApp.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxWnd.h"
#include "tests/KxTestInstallation.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>
#include <string>

class KxObsListFiles : public ::testing::Test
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
        using R = KxReports;
        for (unsigned index : {R::kLstVers, R::kLstTime, R::kLstUser, R::kLstPage, R::kLstAuto})
            app.SetSetting(0, index);
        app.SetSetting(4, R::kLstInit);
        Reports().SetAppName(QStringLiteral("ORTELA"));
        Reports().SetFeedback(&templateFeedback);
        ASSERT_TRUE(QFile::copy(kxtest::DataPath(QStringLiteral("../../../data/ORTELA.GON")),
                                folders.program + QStringLiteral("ORTELA.GON")));
        // Types made for the codes of the files read are not offered for editing in the single object-type dialog.
        app.GetObjectTypes()->EditNewObjectTypes(0);
    }
    void TearDown() override
    {
        EXPECT_EQ(templateFeedback.Messages().join(u'\n').toStdString(), "");
        Reports().SetFeedback(nullptr);
        app.SetMainWnd(nullptr);
        QDir::setCurrent(previousFolder);
    }
    KxReports& Reports() { return *app.GetReports(1); }
    /// Closes the list file and gives its lines without byte-order mark and empty lines, each ending with "\n".
    QString ListText()
    {
        Reports().CloseFiles();
        QString text = QString::fromUtf8(Read(folders.work + QStringLiteral("ORTELA.LST")));
        text.remove(QChar(0xFEFF));
        QStringList lines = text.split(QStringLiteral("\r\n"));
        lines.removeIf([](const QString& line) { return line.trimmed().isEmpty(); });
        return lines.join(u'\n') + u'\n';
    }
    /// The list text of ListText with the working folder written as "<work>/", also where a flexible field broke
    /// the folder's path (after a '/', '\\', blank, ',', ';' or '-', going on in the next line below the field):
    /// the comparison does not depend on the length of the temporary folder's path.
    QString ListTextInWork()
    {
        QString folder;
        for (const QChar c : folders.work) {
            folder += QRegularExpression::escape(QString(c));
            if (QStringView(u"\\/ ,;-\t").contains(c)) folder += QStringLiteral("(?:\n +)?");
        }
        return ListText().replace(QRegularExpression(folder), QStringLiteral("<work>/"));
    }
    /// The golden list of that name in tests/data/obs/.
    static std::string Golden(const char* name)
    {
        return QString::fromUtf8(Read(kxtest::DataPath(QStringLiteral("obs/") + QString::fromLatin1(name))))
            .toStdString();
    }
    static QByteArray Read(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir temp;
    QString previousFolder;
    kxw::Wnd mainWindow;
    KxCoreApp app;
    kxtest::DataFolders folders;
    KxRecordingFeedback templateFeedback;
};
