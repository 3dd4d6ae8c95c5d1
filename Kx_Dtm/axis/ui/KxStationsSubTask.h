#pragma once
// KxStationsSubTask: the station list (KxStationsDialog) that a task dialog runs as its sub-task over the same view.
// While it runs, the task hands it the clicks and the preview; at the list's end message the task reads its result and
// retires it. The list is still on the stack of its own end message then, so it is deleted only once that message has
// returned; a list still running or retired goes with the task.
//
// UI thread only.

#include <memory>
#include <vector>

class KxStationsDialog;
class QObject;

class KxStationsSubTask
{
public:
    KxStationsSubTask();
    ~KxStationsSubTask();
    KxStationsSubTask(const KxStationsSubTask&) = delete;
    KxStationsSubTask& operator=(const KxStationsSubTask&) = delete;

    /// The running list, or null.
    KxStationsDialog* Get() const { return m_pDialog.get(); }
    /// Runs the list (while none runs).
    void Start(std::unique_ptr<KxStationsDialog> dialog);
    /// Ends the running list: it is deleted as soon as the events are processed again.
    void Retire();

private:
    std::unique_ptr<KxStationsDialog> m_pDialog;
    std::vector<std::unique_ptr<KxStationsDialog>> m_ended;
    std::unique_ptr<QObject> m_pReaper;
};
