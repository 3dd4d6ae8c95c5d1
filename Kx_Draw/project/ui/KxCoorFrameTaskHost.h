#pragma once
// KxCoorFrameTaskHost: the project window as the host of its commands' dispatch (KxTaskDispatch): the project,
// the main view's running task, the edit check of the frame, the task bar of the main frame and the refresh of
// the views. The window's own operations that exist (printing, zooming, the overview's fixed mode, ...) are its
// message map's; every other operation answers that it is not there.
//
// UI thread only.

#include "project/KxTaskHost.h"

class KxCoorFrame;
class KxMainView;
class QByteArray;

class KxCoorFrameTaskHost : public KxTaskHost
{
public:
    explicit KxCoorFrameTaskHost(KxCoorFrame& frame) : m_frame(frame) {}

    KxCoorBase* GetProject() override;
    kxw::Wnd* GetView() override;
    std::vector<KxCoorBase*> GetProjects() override;
    KxFeedback& GetFeedback() override;
    KxProjectFacts GetFacts() override;
    int ClearTask() override;
    int IsRunningTask(unsigned id) override;
    void EndTaskDialog() override;
    void SetRunningTask(KxTaskDialog* dialog, unsigned taskId) override;
    bool CanEdit() override;
    void ActivateMainView() override;
    void StartTask(unsigned id) override;
    void EndTask(unsigned id) override;
    void Refresh(int hint, int flag) override;
    /// The suite's file dialog: a file that must exist for a loader, one that may be overwritten for a saver.
    QString AskFile(unsigned command, bool save) override;
    /// The open or save dialog of points, lines or vertex connections, narrowed to the types of its kind.
    bool AskCoorFile(unsigned command, bool save, KxCoorFileChoice& choice) override;
    bool HasOperation(const char* name) override;
    bool RunOperation(const KxCommandRow& row) override;
    KxTaskDialog* StartViewTask(KxTaskCall& call) override;

private:
    /// Deletes the active alignment, the gradient of the alignment a task works on, or reverses the active one.
    static int RunAxisOperation(KxCoorBase& project, const QByteArray& name);
    /// The operations on points that run a modal dialog (KxCoorFramePointTasks.cpp): finding objects by name, the
    /// selections by type, validity, time, role and station, the mean of equal names, the project properties and
    /// the range edits. Whether the operation is one of them; RunPointOperation is false for any other.
    static bool HasPointOperation(const char* name);
    bool RunPointOperation(const KxCommandRow& row, KxMainView& view, KxCoorBase& project);

    KxCoorFrame& m_frame;
};
