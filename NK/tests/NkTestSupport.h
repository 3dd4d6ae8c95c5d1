#pragma once
// The fixture of the file manager's tests: a temporary installation and home, the application object with a
// recording feedback, the program starts and desktop openings recorded instead of carried out, and the file
// jobs carried out by the program itself.

#include "CMainFrame.h"
#include "NkApp.h"
#include "dirview/ui/KxDirListCommands.h"
#include "files/KxFolders.h"
#include "platform/KxWnd.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxTemporaryHome.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace nktest
{
class RecordingNkApp : public NkApp
{
public:
    KxFeedback& GetFeedback() override { return feedback; }
    KxRecordingFeedback feedback;
};

inline void WriteFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

/// Runs the event loop for ms milliseconds.
inline void Wait(int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
}

class FrameTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temp.isValid());
        workingFolder = QDir::currentPath();
        root = temp.path() + u'/';
        QDir().mkpath(root + QStringLiteral("usr"));
        WriteFile(root + QStringLiteral("prog/VALMOR.INI"), "USR=" + (root + QStringLiteral("usr/")).toUtf8() + "\r\n");
        app.GetFolders()->SetExeFolder(root + QStringLiteral("prog/"));
        previousStarter = KxWinApp::SetStarter([this](const QString& program, const QStringList& arguments) {
            started.append(QStringList{program} + arguments);
            return true;
        });
        CMainFrame::SetShellOpener([this](const QString& path) {
            opened.append(path);
            return shellOpens;
        });
        CMainFrame::SetClock([this] { return now; });
        KxDirListCommands::InstallJobRunner(app.feedback);
    }
    void TearDown() override
    {
        CloseFrame();
        KxWinApp::SetStarter(previousStarter);
        CMainFrame::SetShellOpener({});
        CMainFrame::SetClock({});
        QDir::setCurrent(workingFolder); // the panes made their folders the current one
    }

    /// Makes and shows the main frame with the arguments of the command line.
    CMainFrame& OpenFrame(const QStringList& arguments = {})
    {
        app.ParseCommandLine(arguments);
        frame = new CMainFrame(app);
        wnd = std::make_unique<kxw::Wnd>();
        wnd->Create(frame);
        app.SetMainWnd(wnd.get());
        frame->Create();
        frame->show();
        QApplication::processEvents();
        return *frame;
    }
    void CloseFrame()
    {
        if (!frame)
            return;
        frame->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        app.SetMainWnd(nullptr);
        wnd.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QString UserSettings() const
    {
        QFile file(root + QStringLiteral("usr/KxUser.INI"));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    QString Editor() const { return root + QStringLiteral("prog/TAVERO"); }

    KxTemporaryHome home;
    QTemporaryDir temp;
    QString root;
    QString workingFolder;
    RecordingNkApp app;
    QPointer<CMainFrame> frame; ///< owned by its window object

    std::unique_ptr<kxw::Wnd> wnd;
    KxWinApp::Starter previousStarter;
    QList<QStringList> started;
    QStringList opened;
    bool shellOpens = true;
    double now = 1000.0;
};
} // namespace nktest
