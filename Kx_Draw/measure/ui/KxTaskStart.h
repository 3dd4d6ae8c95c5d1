#pragma once
// KxTaskStart: how the drawing view's commands start a dimensioning task - the task's window made from the
// arguments, its messages sent to the given feedback, its task id (Task::kTaskId) set - or nothing when the window
// cannot be made. UI thread only.

#include <memory>
#include <utility>

class KxFeedback;

class KxTaskStart
{
public:
    template <class Task, class... Args>
    static std::unique_ptr<Task> Make(KxFeedback& feedback, Args&&... args)
    {
        auto task = std::make_unique<Task>(std::forward<Args>(args)...);
        task->SetFeedback(&feedback);
        task->SetTaskID(Task::kTaskId);
        if (!task->GetSafeHwnd()) return nullptr;
        return task;
    }
};
