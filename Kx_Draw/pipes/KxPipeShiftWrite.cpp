// KxPipeShift, the write of an editing task: all pipes in one undo group, all or nothing.

#include "pipes/KxPipeShift.h"

#include "coorbase/KxCoorBase.h"
#include "coorbase/KxCoorUndo.h"
#include "utilities/KxFeedback.h"

namespace kxpipewrite
{
const QString kFailed = QStringLiteral("Die Rohre konnten nicht in das Projekt geschrieben werden (Rohr %s).\n\n"
                                       "Alle Änderungen an den Rohren wurden zurückgenommen.");

/// Runs the steps in order; the name of the pipe whose step failed, or a null string.
QString RunSteps(KxCoorBase* project, const std::vector<KxPipeShift*>& removed,
                 const std::vector<KxPipeShift*>& modified, KxFeedback& feedback)
{
    for (KxPipeShift* pipe : removed)
        if (!pipe->RemoveFromCoorBase(project, feedback)) return pipe->GetName();
    for (KxPipeShift* pipe : modified)
        if (!pipe->RemoveFromCoorBase(project, feedback)) return pipe->GetName();
    for (KxPipeShift* pipe : modified)
        if (!pipe->UpdateCoorBase(project, feedback)) return pipe->GetName();
    return QString();
}
} // namespace kxpipewrite

int KxPipeShift::WritePipes(KxCoorBase* project, const std::vector<KxPipeShift*>& removed,
                            const std::vector<KxPipeShift*>& modified, KxFeedback& feedback)
{
    if (removed.empty() && modified.empty()) return 1;
    std::vector<std::pair<KxPipeShift*, KxCoorLine*>> bindings;
    for (const auto* list : {&removed, &modified})
        for (KxPipeShift* pipe : *list)
            bindings.emplace_back(pipe, pipe->m_line);
    KxCoorUndo* undo = project->GetUndo();
    undo->StartGroup(0, 0);
    const int locked = project->LockEdit(0);
    const QString failed = kxpipewrite::RunSteps(project, removed, modified, feedback);
    project->LockEdit(locked);
    const int recorded = undo->CloseGroup();
    if (failed.isNull()) return 1;
    // The undo puts the very lines taken out back into the table: the old bindings hold again.
    if (recorded) project->Undo();
    for (const auto& [pipe, line] : bindings)
        pipe->m_line = line;
    feedback.Ask(QStringLiteral("PipeShft"), 0, 1085, 0, kxpipewrite::kFailed, failed);
    return 0;
}
