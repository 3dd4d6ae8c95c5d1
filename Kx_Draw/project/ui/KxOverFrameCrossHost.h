#pragma once
// KxOverFrameCrossHost: the main frame as the host of its tasks over several projects (KxCrossTasks): the projects
// of its project windows, the active one, the selection dialog "Wahl des Projektes", and the main view of each
// project window.
//
// UI thread only.

#include "project/KxCrossHost.h"

class KxMainView;
class KxOverFrame;

class KxOverFrameCrossHost : public KxCrossHost
{
public:
    explicit KxOverFrameCrossHost(KxOverFrame& frame) : m_frame(frame) {}

    KxCoorBase* GetActiveProject() override;
    std::vector<KxCoorBase*> GetProjects() override;
    /// The feedback of the active project's main view.
    KxFeedback& GetFeedback() override;
    int ChooseProject(const QStringList& names, const QString& question) override;
    void* GetOwner() override;
    int ClearTask(KxCoorBase& project) override;
    void SetTaskDialog(KxCoorBase& project, KxTaskDialog* dialog, unsigned taskId) override;
    void EndTaskDialog(KxCoorBase& project) override;
    bool RunsTaskDialog(KxCoorBase& project, const KxTaskDialog* dialog) override;
    void PrepareTaskDraw(KxCoorBase& project, int mode) override;
    void CatchPoint(KxCoorBase& project, const QString& name) override;

private:
    /// The main view of the project's window; null when no open window shows the project.
    KxMainView* ViewOf(const KxCoorBase& project) const;

    KxOverFrame& m_frame;
};
