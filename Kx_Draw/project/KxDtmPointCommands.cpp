// KxDtmPointCommands: the selected points into and out of the terrain model.

#include "project/KxDtmPointCommands.h"

#include "api/KxDtm.h"
#include "coorbase/KxCoorBase.h"
#include "coorbase/KxCoorUndo.h"
#include "platform/KxResourceRegistry.h"
#include "project/KxTaskHost.h"
#include "utilities/KxFeedback.h"

namespace
{
const QString kDtmPointsModule = QStringLiteral("CoorFrm");
constexpr unsigned kDtmPointsPicture = 1050;
/// Point validity bit of a point that belongs to the terrain model.
constexpr std::uint32_t kDtmPointsInModel = 0x80;
/// The strings of the messages: all already in the model, only some built in, none in the model.
constexpr unsigned kDtmPointsAllInText = 11880;
// The two placeholders are filled in this order: the number of selected points, then the number
// built in.
constexpr unsigned kDtmPointsSomeAddedText = 11881;
constexpr unsigned kDtmPointsNoneInText = 11882;

/// Counts the selected points that belong to the model.
std::int64_t DtmPointsInModel(const KxCoorBase& project, const std::int64_t* indices, std::int64_t count)
{
    std::int64_t inModel = 0;
    // The comparison yields 0 or 1, so the sum is the count. Other validity bits are masked out
    // and do not matter.
    for (std::int64_t i = 0; i < count; ++i)
        inModel += (project.GetPointValidity(indices[i]) & kDtmPointsInModel) != 0;
    return inModel;
}

/// The selected points of a project with a terrain model; null without model or selection.
std::unique_ptr<std::int64_t[]> SelectedPoints(KxCoorBase* project, const KxDtm* dtm, std::int64_t* count)
{
    // A null project is covered by the first test, because both callers then pass a null model;
    // the project is dereferenced only after that.
    if (!dtm || project->GetSelPointCount() <= 0) return nullptr;
    std::unique_ptr<std::int64_t[]> indices = project->GetSelIndices(1, 0, count, 0, 0);
    // An empty list becomes null too, so callers test the pointer alone and can rely on a count of
    // at least 1.
    return *count > 0 ? std::move(indices) : nullptr;
}
} // namespace

KXW_REGISTER_RESOURCES(KxDtmPointCommands)
{
    const struct
    {
        unsigned id;
        const char* text;
    } strings[] = {
        {kDtmPointsAllInText, "Die selektierten Punkte sind bereits alle im DGM enthalten und können daher nicht "
                              "hinzugefügt werden."},
        {kDtmPointsSomeAddedText, "Von %Id Punkten konnten nur %Id Punkte ins DGM eingebaut werden. Genaueres finden "
                                  "Sie in der ERR-Datei."},
        {kDtmPointsNoneInText, "Die selektierten Punkte sind alle nicht im DGM enthalten und können daher nicht aus "
                               "dem DGM entfernt werden."},
    };
    for (const auto& s : strings)
        r.AddString(QStringLiteral(KXW_MODULE_NAME), static_cast<int>(s.id), QString::fromUtf8(s.text));
}

// Connects the points one by one and returns how many succeeded. It refuses only when all selected
// points are in the model: with 5 selected and 2 already in it, the task runs over all 5.
long KxDtmPointCommands::AddSelectedPoints(KxTaskHost& host)
{
    KxCoorBase* project = host.GetProject();
    KxDtm* dtm = project ? project->GetDtm(0) : nullptr;
    std::int64_t count = 0;
    const std::unique_ptr<std::int64_t[]> indices = SelectedPoints(project, dtm, &count);
    if (!indices) return 0;
    KxFeedback& feedback = host.GetFeedback();
    if (DtmPointsInModel(*project, indices.get(), count) == count) {
        feedback.Ask(kDtmPointsModule, 0, kDtmPointsPicture, 0, kDtmPointsAllInText);
        return 0;
    }
    host.StartTask(kAddCommand);
    KxCoorUndo* undo = project->GetUndo();
    // Puts the whole loop into one undo group, so the points added are undone together. The group
    // is closed before the task ends; without an undo object both steps are skipped.
    if (undo) undo->StartGroup(0, 0);
    long added = 0;
    for (std::int64_t i = 0; i < count; ++i) {
        // A fresh call for each point keeps the result of the previous one from being counted
        // again.
        KxTaskCall call;
        call.function = QStringLiteral("ConnectPoint");
        call.taskId = kAddCommand;
        call.project = project;
        call.index = indices[i];
        call.feedback = &feedback;
        dtm->RunTask(call);
        // Only a result of exactly 1 from a function that the model offers counts as added.
        added += call.available && call.result == 1;
    }
    // With 10 points selected and 7 connected, the message names 10 and 7, and the views are still
    // refreshed for the 7. The message also appears when none could be added.
    if (added < count)
        feedback.Ask(kDtmPointsModule, 0, kDtmPointsPicture, 0, kDtmPointsSomeAddedText, count, std::int64_t(added));
    if (added > 0) host.Refresh(4, 0);
    if (undo) undo->CloseGroup();
    host.EndTask(kAddCommand);
    return added;
}

// Unlike adding, removal is a single call for the whole selection. The indices fetched here serve
// only to check that at least one selected point is in the model; the call itself carries just the
// project.
int KxDtmPointCommands::RemoveSelectedPoints(KxTaskHost& host)
{
    KxCoorBase* project = host.GetProject();
    KxDtm* dtm = project ? project->GetDtm(0) : nullptr;
    std::int64_t count = 0;
    const std::unique_ptr<std::int64_t[]> indices = SelectedPoints(project, dtm, &count);
    if (!indices) return 0;
    if (DtmPointsInModel(*project, indices.get(), count) == 0) {
        host.GetFeedback().Ask(kDtmPointsModule, 0, kDtmPointsPicture, 0, kDtmPointsNoneInText);
        return 0;
    }
    host.StartTask(kRemoveCommand);
    KxTaskCall call;
    call.function = QStringLiteral("RemovePoints");
    call.taskId = kRemoveCommand;
    call.project = project;
    call.feedback = &host.GetFeedback();
    dtm->RunTask(call);
    // Redraws only when the model offered the function and reported a result, so an attempt
    // without effect causes no refresh.
    if (call.available && call.result) host.Refresh(4, 0);
    host.EndTask(kRemoveCommand);
    return call.result ? 1 : 0;
}
