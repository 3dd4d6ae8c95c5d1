#include "testsupport/KxTestProject.h"

#include "coorbase/KxCoorBase.h"
#include "coorbase/KxCoorUndo.h"

KxTestProject::KxTestProject() : m_project(std::make_unique<KxCoorBase>()) {}

KxTestProject::~KxTestProject() = default;

KxProject* KxTestProject::get() const
{
    return m_project.get();
}

void KxTestProject::ActivateItem(unsigned kind, std::int64_t index)
{
    m_project->ActivateItem(kind, index);
}

std::int64_t KxTestProject::Undo()
{
    return m_project->Undo();
}

void KxTestProject::SetUndoFeedback(KxFeedback* feedback)
{
    m_project->GetUndo()->SetProjectFeedback(feedback);
}
