#pragma once
// The drawing application of the project tests: questions go to a recording feedback, the error file to a
// recording report writer; and helpers that copy the hand-made project into a folder.

#include "KxTestEnv.h"
#include "app/KxReports.h"
#include "project/ui/KxDrawApp.h"
#include "project/ui/KxOverFrame.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QStringList>

/// Records the messages of the error file ("<type> <sender>: <text>") and the closing texts of summaries.
class KxProjectTestReports : public KxReports
{
public:
    int WriteError(int type, const QString& sender, const QString& text) override
    {
        errors << QStringLiteral("%1 %2: %3").arg(type).arg(sender, text);
        return 1;
    }
    void StartSumReport() override { ++sumDepth; }
    int EndSumReport(const QString& text) override
    {
        --sumDepth;
        closings << text;
        return 1;
    }
    int IsRunningSumReport() const override { return sumDepth > 0 ? 1 : 0; }

    QStringList errors;
    QStringList closings;
    int sumDepth = 0;
};

class KxProjectTestApp : public KxDrawApp
{
public:
    KxFeedback& GetFeedback() override { return feedback; }
    KxProjectTestReports& Reports() { return *static_cast<KxProjectTestReports*>(GetReports(1)); }

    KxRecordingFeedback feedback;

protected:
    std::unique_ptr<KxReports> CreateReports() override { return std::make_unique<KxProjectTestReports>(); }
};

/// The test application as the first base of a fixture: it is installed before the fixture's document is made, so
/// that the document is handed the application's services, as in the program.
struct KxProjectTestAppFirst
{
    KxProjectTestApp app;
};

/// The program's main frame made and shown as the application's main window: project windows open under it.
inline bool ShowMainFrame(KxOverFrame& mainFrame, KxDrawApp& app)
{
    if (!mainFrame.CreateFrame(QStringLiteral("ORTELA"))) return false;
    app.SetMainWnd(&mainFrame);
    mainFrame.CreateTaskBar(nullptr);
    mainFrame.GetMainWindow()->resize(1000, 700);
    mainFrame.GetMainWindow()->show();
    return true;
}

/// Copies the small project "a" (project file and point file) into the folder; its project path.
inline QString CopyProjectA(const QString& folder)
{
    for (const char* name : {"a.KX", "a.L"}) {
        const QString target = QDir(folder).filePath(QString::fromLatin1(name));
        QFile::remove(target);
        QFile::copy(kxtest::DataPath(QStringLiteral("project/") + QString::fromLatin1(name)), target);
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
    }
    return QDir(folder).filePath(QStringLiteral("a.KX"));
}
