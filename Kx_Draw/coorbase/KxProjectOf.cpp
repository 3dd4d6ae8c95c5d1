// KxProjectOf, KxCoorBaseOf: the database is a project; KxLoadDetachedProject: a database of its own.

#include "api/KxProjectOf.h"

#include "coorbase/KxCoorBase.h"

KxProject* KxProjectOf(KxCoorBase* base)
{
    return base;
}

KxCoorBase* KxCoorBaseOf(KxProject* project)
{
    return dynamic_cast<KxCoorBase*>(project);
}

std::unique_ptr<KxProject> KxLoadDetachedProject(const QString& path, KxFeedback& feedback)
{
    auto project = std::make_unique<KxCoorBase>();
    if (project->LoadDatabase(path, 0, feedback) != 1) return nullptr;
    project->LockCPFile(0, QString(), feedback);
    return project;
}
