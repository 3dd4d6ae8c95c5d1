#pragma once
// Helpers of the project window tests: a project document that gives its project a title and a path and records
// the commands routed to it, and a main frame with a task bar whose project windows the tests open.

#include "KxCoorTestSupport.h"
#include "app/ui/KxCoreApp.h"
#include "coorbase/KxCoorBase.h"
#include "coorbase/KxCoorDocLink.h"
#include "platform/KxCmdTarget.h"
#include "platform/KxMessageMap.h"
#include "project/ui/KxCoorFrame.h"
#include "project/ui/KxOverFrame.h"

#include <QCoreApplication>
#include <QList>
#include <QMainWindow>
#include <QString>
#include <memory>
#include <vector>

namespace kxprojecttest
{
/// A project document: title and path, and every command offered to it (saving and closing answered) unless it
/// is told to take none.
class TestProjectDoc : public KxCoorDocLink, public kxw::CmdTarget
{
public:
    TestProjectDoc(const QString& title, const QString& path) : m_title(title), m_path(path) {}
    QString GetTitle() const override { return m_title; }
    void SetTitle(const QString& title, int) override { m_title = title; }
    QString GetPathName() const override { return m_path; }
    void UpdateAllViews(long) override {}

    bool OnCmdMsg(uint id, int code, kxw::CmdUI* ui, kxw::CmdHandlerInfo*) override
    {
        if (ui || code != 0 || !takeCommands) return false;
        commands.append(id);
        return true;
    }

    QList<unsigned> commands;
    /// false: the document takes no command, so that it goes on along the routing.
    bool takeCommands = true;

private:
    QString m_title;
    QString m_path;
};

/// One open project: the database, its document and its window.
struct OpenProject
{
    std::unique_ptr<TestProjectDoc> doc;
    KxCoorBase base;
    KxCoorFrame frame;
};

/// The application with a shown main frame and its task bar.
class ProjectWindows
{
public:
    ProjectWindows()
    {
        frame.CreateFrame(QStringLiteral("ORTELA"));
        app.SetMainWnd(&frame);
        frame.CreateTaskBar(nullptr);
        frame.GetMainWindow()->resize(1000, 700);
        frame.GetMainWindow()->show();
    }
    ~ProjectWindows()
    {
        projects.clear();
        app.SetMainWnd(nullptr);
    }

    /// Opens the small project under the title and path in a new project window.
    OpenProject& Open(const QString& title, const QString& path = QString())
    {
        auto project = std::make_unique<OpenProject>();
        kxcoortest::BuildSmallProject(project->base);
        project->doc = std::make_unique<TestProjectDoc>(title, path);
        project->base.SetDoc(project->doc.get());
        project->frame.LoadFrame(&frame, &project->base);
        QCoreApplication::processEvents();
        projects.push_back(std::move(project));
        return *projects.back();
    }

    KxCoreApp app;
    KxOverFrame frame;
    std::vector<std::unique_ptr<OpenProject>> projects;
};
} // namespace kxprojecttest
