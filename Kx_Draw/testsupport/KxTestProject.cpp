/*
 * Wraps a real project database that the wrapper owns and passes the calls of a test on to it,
 * with fixed arguments where a test needs no choice. The list of open projects stands apart from
 * the single project: it is one static list for the whole process, set through a static method and
 * read by a plain function registered with KxCoorBase. It holds bare pointers, so it has to be
 * emptied before a listed project goes away.
 */
#include "testsupport/KxTestProject.h"

#include "coorbase/KxCoorBase.h"
#include "coorbase/KxCoorGeoTasks.h"
#include "coorbase/KxCoorUndo.h"
#include "utilities/KxFeedback.h"

namespace kxtestproject
{
// A static inside the function is built at the first call, so its use does not depend on the start
// order of other statics.
std::vector<KxCoorBase*>& OpenProjects()
{
    static std::vector<KxCoorBase*> projects;
    return projects;
}

// A free function, so that its address can be registered as the lister; it returns a copy, which
// later changes of the list do not touch.
std::vector<KxCoorBase*> ListOpenProjects()
{
    return OpenProjects();
}
} // namespace kxtestproject

KxTestProject::KxTestProject() : m_project(std::make_unique<KxCoorBase>()) {}

// KxCoorBase is only declared in the header, so the unique_ptr can delete it here but not there.
KxTestProject::~KxTestProject() = default;

KxProject* KxTestProject::get() const
{
    return m_project.get();
}

void KxTestProject::ActivateItem(unsigned kind, std::int64_t index)
{
    m_project->ActivateItem(kind, index);
}

int KxTestProject::SetLineArc(std::int64_t line, std::int64_t entry)
{
    // With three lines the indices 0 to 2 pass; others give 0 before GetLine is called. The entry
    // is passed on unchecked.
    if (line < 0 || line >= m_project->GetLineCount(0)) return 0;
    return m_project->SetLineArc(m_project->GetLine(line), entry, 0, 0, KxFeedback::Silent());
}

std::int64_t KxTestProject::Undo()
{
    return m_project->Undo();
}

std::int64_t KxTestProject::Redo()
{
    return m_project->Redo();
}

int KxTestProject::SaveAs(const QString& path, KxFeedback& feedback)
{
    return m_project->SaveDatabase(path, QString(), 1, 0, feedback);
}

int KxTestProject::Open(const QString& path, KxFeedback& feedback)
{
    return m_project->LoadDatabase(path, 0, feedback);
}

void KxTestProject::Release(KxFeedback& feedback)
{
    m_project->LockCPFile(0, QString(), feedback);
}

void KxTestProject::CountStorePoints()
{
    m_project->LockView(0);
}

void KxTestProject::SetAlias(const QString& alias)
{
    m_project->SetNameAlias(alias);
}

void KxTestProject::SetSurvey(const QString& observer, double airTemperature, double concreteTemperature)
{
    m_project->SetUsername(observer);
    m_project->SetAirTemperature(airTemperature);
    m_project->SetConcTemperature(concreteTemperature);
}

void KxTestProject::SetFacade(KxCoorFacadeKind kind, std::unique_ptr<KxCoorFacade> facade)
{
    m_project->SetFacade(kind, std::move(facade));
}

void KxTestProject::SetUndoFeedback(KxFeedback* feedback)
{
    m_project->GetUndo()->SetProjectFeedback(feedback);
}

void KxTestProject::SetOpenProjects(const std::vector<const KxTestProject*>& projects)
{
    // The new list replaces the old one. The pointers are dereferenced below, so none may be null,
    // and an empty argument also takes the lister away.
    kxtestproject::OpenProjects().clear();
    for (const KxTestProject* project : projects)
        kxtestproject::OpenProjects().push_back(project->base());
    KxCoorBase::SetOpenProjectsLister(projects.empty() ? nullptr : &kxtestproject::ListOpenProjects);
}
