/*
 * Holds one process-wide maker for extension objects: Install stores it and hands the project
 * database an adapter, and that adapter goes through Create, which falls back to the task-less
 * base class when no maker is set.
 */
#include "coorbase/KxUser.h"

#include "api/KxProject.h"
#include "api/KxProjectOf.h"

namespace
{
KxUser::Maker g_UserMaker = nullptr;

// The project database is the only project that makes its parts.
std::unique_ptr<KxCoorFacade> MakeProjectUser(KxProject& project)
{
    return KxUser::Create(KxCoorBaseOf(&project));
}
} // namespace

std::vector<std::pair<unsigned, QString>> KxUser::ListTasks() const
{
    std::vector<std::pair<unsigned, QString>> tasks;
    const int count = GetTaskCount();
    for (int i = 0; i < count; ++i) {
        const unsigned id = GetTaskID(i);
        if (IsUserTask(id)) tasks.emplace_back(id, GetTaskMenuText(id));
    }
    return tasks;
}

std::unique_ptr<KxUser> KxUser::Create(KxCoorBase* project)
{
    if (g_UserMaker) return g_UserMaker(project);
    return std::make_unique<KxUser>(project);
}

KxUser::Maker KxUser::Install(Maker maker)
{
    const Maker previous = g_UserMaker;
    g_UserMaker = maker;
    // A null maker withdraws the adapter too, so both routes to an extension object change
    // together.
    KxProject::SetFacadeMaker(KxCoorFacadeKind::User, maker ? &MakeProjectUser : nullptr);
    return previous;
}
