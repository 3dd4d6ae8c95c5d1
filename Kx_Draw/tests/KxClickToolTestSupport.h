#pragma once
// Helpers of the click-tool tests: a host window that keeps the running tool, counts the repaint requests (1044)
// and, on the end message (1045), forgets the tool and deletes it later, as the project view does; and a fixture
// with the application, a main frame with its task bar, the host and a project.

#include "KxCoorTestSupport.h"
#include "KxDrawRegisterResources.h"
#include "KxLineReportsRecorder.h"
#include "api/ui/KxTaskDialog.h"
#include "app/ui/KxCoreApp.h"
#include "coorbase/KxCoorBase.h"
#include "platform/KxMessageMap.h"
#include "platform/KxMessages.h"
#include "project/ui/KxOverFrame.h"
#include "testsupport/KxRecordingBeep.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QCoreApplication>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

namespace kxclicktest
{
class ToolHost : public kxw::Wnd
{
public:
    KxTaskDialog* task = nullptr;
    int endMessages = 0;
    int drawRequests = 0;

    kxw::LRESULT OnTaskEnded()
    {
        ++endMessages;
        ended = task;
        task = nullptr;
        return 0;
    }
    kxw::LRESULT OnTaskDraw()
    {
        ++drawRequests;
        return 0;
    }
    /// Deletes the ended tool (never inside the end message, whose sender is still on the stack).
    void DeleteEnded()
    {
        delete ended;
        ended = nullptr;
    }
    KxTaskDialog* ended = nullptr;
    KXW_DECLARE_MAP();
};

// The map of ToolHost is defined once, in KxArrayDialogTest.cpp.

/// The application whose report writer records the lists (KxLineReportsRecorder).
class ClickToolApp : public KxCoreApp
{
public:
    KxLineReportsRecorder& Reports() { return *static_cast<KxLineReportsRecorder*>(GetReports(1)); }

protected:
    std::unique_ptr<KxReports> CreateReports() override { return std::make_unique<KxLineReportsRecorder>(); }
};

class ClickToolTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KxDrawRegisterResources();
        ASSERT_TRUE(frame.CreateFrame(QStringLiteral("ORTELA")));
        app.SetMainWnd(&frame);
        ASSERT_EQ(frame.CreateTaskBar(nullptr), 1);
        host.Create(new QWidget, &frame);
    }
    void TearDown() override
    {
        delete host.task;
        host.task = nullptr;
        host.DeleteEnded();
        app.SetMainWnd(nullptr);
    }
    /// The tool becomes the host's running task under the command.
    template <class Tool> Tool* Run(Tool* tool, unsigned command)
    {
        host.task = tool;
        tool->SetTaskID(command);
        return tool;
    }
    std::int64_t Point(const char* name) const { return project.GetPointIndex(QString::fromLatin1(name)); }

    ClickToolApp app;
    KxOverFrame frame;
    ToolHost host;
    KxCoorBase project;
    KxRecordingFeedback feedback;
    kxw::RecordingBeep beep;
};
} // namespace kxclicktest
