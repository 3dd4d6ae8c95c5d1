// KxCrossTasks: the main frame's tasks over several projects, their checks and the slots of the running one.

#include "project/KxCrossTasks.h"

#include "api/KxAxes.h"
#include "api/KxDatum.h"
#include "api/KxGeo.h"
#include "api/KxNet.h"
#include "api/KxProfiles.h"
#include "coorbase/KxCoorBase.h"
#include "pipes/KxPipeShift.h"
#include "platform/KxResourceRegistry.h"
#include "points/KxPointArray.h"
#include "project/KxCrossHost.h"
#include "project/KxCrossProject.h"
#include "project/KxProjectFacts.h"
#include "project/KxTaskDispatch.h"
#include "utilities/KxArrays.h"
#include "utilities/KxFeedback.h"

#include <algorithm>
#include <array>

namespace
{
/// The string told when both projects have the same datum.
constexpr unsigned kCrossTaskSameDatumText = 11885;
// ReplacePoints passes this question along with SelectTarget, so the wording has to suit a
// replacement as well as a transformation.
const QString kCrossTaskQuestion = QStringLiteral("Welches Projekt enthält die Passpunkte mit den Zielkoordinaten?");

/// A task over several projects that a part's dialog-starting function runs: command, function, argument.
struct CrossTaskCommand
{
    // CrossTaskFind matches on this id, so an id may occur only once within a table; a second
    // entry with the same id would never be reached.
    unsigned id;
    // Copied into the call as Latin-1 and matched by name in the part that runs the task, so a
    // typing error here shows up only at run time, not when compiling.
    const char* function;
    // Separates commands that share a function: 34315 and 34351 both run RunDeformationDialog,
    // with 0 and 1. Only Compare hands it on; ProfileVolume leaves the call's own default.
    int arg;
};
// Membership in this table decides the route: Execute sends these ids to ProfileVolume, which runs
// them through the profiles part of the active project.
constexpr std::array<CrossTaskCommand, 3> kCrossTaskVolumes = {{
    {34234, "RunVolumeDialog", 0},
    {34219, "RunEllingDialog", 0},
    {34225, "RunEllingSurfDialog", 0},
}};
// These ids go to Compare and the net part. An id added here also needs its own branch in Update,
// since without one its command stays disabled.
constexpr std::array<CrossTaskCommand, 5> kCrossTaskComparisons = {{
    {34338, "RunCompEpochDialog", 0},
    {34315, "RunDeformationDialog", 0},
    {34351, "RunDeformationDialog", 1},
    {34350, "RunPipeCompDialog", 0},
    {34352, "RunPipeSingleDialog", 0},
}};

// Returns a pointer into the constexpr table, valid for the whole run, or null for an unknown id.
// Handles and Update use it as a plain yes or no.
template <std::size_t N>
const CrossTaskCommand* CrossTaskFind(const std::array<CrossTaskCommand, N>& commands, unsigned id)
{
    const auto it = std::find_if(commands.begin(), commands.end(), [id](const auto& c) { return c.id == id; });
    return it != commands.end() ? &*it : nullptr;
}

// A project without a net counts as type 0, which is why Update asks for a type above 0 before it
// compares the types of two projects.
int CrossTaskNetType(KxCoorBase& project)
{
    const KxNet* net = project.GetNet(0);
    return net ? net->GetType() : 0;
}

/// Whether the project has cross sections along one of its own alignments.
bool CrossTaskHasCrossSections(KxCoorBase& project)
{
    const KxProfiles* profiles = project.GetProfiles(0);
    const KxAxes* axes = project.GetAxes(0);
    if (!profiles || !axes) return false;
    // Stops at the first alignment that has cross sections. The lookup goes by name, so profiles
    // that belong to an alignment the project does not hold itself are not found.
    for (std::int64_t i = 0; i < axes->GetCount(); ++i)
        if (profiles->GetCountOfAxis(axes->GetName(i), 3) > 0) return true;
    return false;
}

/// Whether both reference systems are the same: the same system and projection with equal parameters, and the
/// same geoid.
bool CrossTaskSameDatum(const KxDatum* a, const KxDatum* b)
{
    // A missing datum on either side counts as different, so TransEllPos goes on instead of
    // telling the user that the systems are equal.
    if (!a || !b) return false;
    QString geoidA;
    QString geoidB;
    a->GetDefinition(geoidA);
    b->GetDefinition(geoidB);
    // The geoid definitions are compared as exact text, in addition to the systems and their
    // parameters. Two projects that agree in everything but the geoid still count as different.
    return a->Compare(*b) == 0 && geoidA == geoidB;
}

/// Both projects have point stores and unique point names (each may ask to make them unique).
bool CrossTaskUniqueNames(KxCoorBase& active, KxCoorBase& target, KxFeedback& feedback)
{
    // Both stores are tested before the first question, and the target is asked only once the
    // active project has passed. Callers rely on a true result when they dereference GetPointArray
    // without a check of their own.
    return active.GetPointArray() && target.GetPointArray() && active.NeedUniquePointNames(feedback) &&
           target.NeedUniquePointNames(feedback);
}

/// The index lists of the control points of the mode into the call.
void CrossTaskIndices(KxCoorBase& active, KxCoorBase& target, unsigned mode, KxTaskCall& call)
{
    auto indices = std::make_shared<KxIntArray>();
    auto secondIndices = std::make_shared<KxIntArray>();
    // One call fills both lists, so they belong together. The lists are complete before they move
    // into the call, which holds them from then on. Neither store is checked here:
    // CrossTaskUniqueNames must have succeeded first.
    active.GetPointArray()->FindControlPoints(target.GetPointArray(), indices.get(), secondIndices.get(), mode);
    call.indices = std::move(indices);
    call.secondIndices = std::move(secondIndices);
}
} // namespace

KXW_REGISTER_RESOURCES(KxCrossTasks)
{
    r.AddString(QStringLiteral(KXW_MODULE_NAME), kCrossTaskSameDatumText,
                QStringLiteral("Das Datum der beiden ausgewählten Projekte ist gleich."));
}

bool KxCrossTasks::Handles(unsigned id)
{
    // KindOfTaskId gives 0 for a foreign id and 1 to 6 for the transformations, so the kind itself
    // serves as the truth value.
    return KxCrossProject::KindOfTaskId(id) || id == kEllipsoid || id == kReplacePoints ||
           CrossTaskFind(kCrossTaskVolumes, id) || CrossTaskFind(kCrossTaskComparisons, id);
}

bool KxCrossTasks::Update(unsigned id, KxCommandState* state)
{
    KxCoorBase* active = m_host.GetActiveProject();
    // Nothing is written to the state before this test, so a false result leaves the caller's
    // state untouched.
    if (!active || !state || !Handles(id)) return false;
    const KxProjectFacts facts = KxProjectFacts::Of(active);
    const std::vector<KxCoorBase*> projects = m_host.GetProjects();
    // Tests the projects other than the active one, by address. The comparisons use it because the
    // active project must not count as its own counterpart.
    const auto another = [&](auto fits) {
        return std::any_of(projects.begin(), projects.end(), [&](KxCoorBase* p) { return p != active && fits(*p); });
    };
    const int netType = CrossTaskNetType(*active);
    bool enabled = false;
    if (const unsigned kind = KxCrossProject::KindOfTaskId(id))
        enabled = facts.points > (kind == 4 || kind == 5 ? 2 : 1);
    else if (id == kEllipsoid)
        enabled = facts.positionPoints > 0;
    else if (id == kReplacePoints)
        enabled = facts.points > 1;
    else if (CrossTaskFind(kCrossTaskVolumes, id))
        enabled = CanProfVolume() != 0;
    else if (id == 34338 || id == 34315)
        enabled = facts.points > 0 && another([](KxCoorBase& p) { return p.GetPointCount() > 0; });
    else if (id == 34351)
        enabled = netType > 0 && another([netType](KxCoorBase& p) { return CrossTaskNetType(p) == netType; });
    // The pipe comparison needs a second epoch and something to compare; a pipe is a line of points, so points are
    // what to look for. The single-pipe diagrams need a pipe in one of the open projects.
    else if (id == 34350)
        enabled = another([](KxCoorBase&) { return true; }) &&
                  (facts.points > 0 || another([](KxCoorBase& p) { return p.GetPointCount() > 0; }));
    else if (id == 34352)
        enabled = std::any_of(projects.begin(), projects.end(),
                              [](KxCoorBase* p) { return p && KxPipeShift::GetPipeNames(p, nullptr) > 0; });
    // Reached for every handled id, enabled or not: the return value says that the command is
    // known here, not that it can run.
    state->enabled = enabled;
    state->checked = false;
    return true;
}

bool KxCrossTasks::Execute(unsigned id)
{
    // This filter lets the last branch pass everything left over to Compare without looking at the
    // id again.
    if (!Handles(id)) return false;
    if (const unsigned kind = KxCrossProject::KindOfTaskId(id))
        TransControlPoints(kind);
    else if (id == kEllipsoid)
        TransEllPos();
    else if (id == kReplacePoints)
        ReplacePoints(nullptr, nullptr);
    else if (CrossTaskFind(kCrossTaskVolumes, id))
        ProfileVolume(id);
    else
        Compare(id);
    // True means that the command belonged here. A task that was refused or cancelled gives true
    // as well, because the results of the methods called are dropped.
    return true;
}

void KxCrossTasks::TellNotAvailable(KxCoorFacadeKind part, bool dialog)
{
    KxTaskDispatch::TellNotAvailable(part, dialog, m_host.GetFeedback());
}

// Runs the checks from the cheapest to the one that needs the user: a second project with points,
// the geodetic part, the datum of the active project, and only then the choice. Nobody is asked to
// choose a target for a task that the active project already rules out.
KxCoorBase* KxCrossTasks::SelectTarget(KxCoorBase& active, bool needDatum)
{
    KxFeedback& feedback = m_host.GetFeedback();
    const std::vector<KxCoorBase*> projects = m_host.GetProjects();
    if (!KxCrossProject::NeedSecondDatabase(&active, projects, 1, feedback)) return nullptr;
    if (!active.GetGeo(1)) {
        TellNotAvailable(KxCoorFacadeKind::Geo, false);
        return nullptr;
    }
    if (needDatum && !active.NeedDatum(0, feedback)) return nullptr;
    const KxCrossProject::Chooser chooser = [this](const QStringList& names, const QString& question) {
        return m_host.ChooseProject(names, question);
    };
    KxCoorBase* target = KxCrossProject::SelectDatabase(&active, projects, kCrossTaskQuestion, 1, chooser, feedback);
    // The target's datum can be checked only after the choice. A null target skips the test and is
    // returned as it is, so callers see one result for cancelled and for unsuitable.
    if (target && needDatum && !target->NeedDatum(0, feedback)) return nullptr;
    return target;
}

// Narrows down step by step: target, unique names, pairs of equal names, then the check for the
// kind. Names must be unique before the pairs are counted, because points are paired by name
// alone.
int KxCrossTasks::TransControlPoints(unsigned kind)
{
    KxCoorBase* active = m_host.GetActiveProject();
    if (!active) return 0;
    KxFeedback& feedback = m_host.GetFeedback();
    KxCoorBase* target = SelectTarget(*active, false);
    if (!target || !CrossTaskUniqueNames(*active, *target, feedback)) return 0;
    const KxCrossProject::Pairs pairs =
        KxCrossProject::CountControlPoints(*active->GetPointArray(), *target->GetPointArray());
    unsigned mode = 0;
    // Also fills the mode, which CrossTaskIndices needs below; for heights, for example, it is 4.
    // The index lists can therefore not be built before this check.
    if (KxCrossProject::CheckControlPoints(pairs, kind, &mode, feedback) != KxCrossProject::Check::Go) return 0;
    KxTaskCall call;
    call.function = QStringLiteral("RunTransControlDialog");
    call.taskId = KxCrossProject::TaskIdOfKind(kind);
    call.arg = int(kind);
    call.second = target;
    // Tells the dialog which message to post when the user wants to go on with replacing the
    // control points.
    call.message = kReplacePoints;
    CrossTaskIndices(*active, *target, mode, call);
    // GetGeo is dereferenced without a test because SelectTarget has already returned null for a
    // project whose GetGeo(1) gives nothing.
    return StartFirst(*active, *active->GetGeo(0), KxCoorFacadeKind::Geo, call, true);
}

int KxCrossTasks::TransEllPos()
{
    KxCoorBase* active = m_host.GetActiveProject();
    if (!active) return 0;
    KxFeedback& feedback = m_host.GetFeedback();
    KxCoorBase* target = SelectTarget(*active, true);
    if (!target) return 0;
    // Placed before the check for unique names, so that the user is not asked to change point
    // names for a task that equal systems rule out anyway.
    if (CrossTaskSameDatum(active->GetDatum(0), target->GetDatum(0))) {
        feedback.Ask(QStringLiteral("OverFrm"), 0, 1055, 0, kCrossTaskSameDatumText);
        return 0;
    }
    if (!CrossTaskUniqueNames(*active, *target, feedback)) return 0;
    const KxCrossProject::Pairs pairs =
        KxCrossProject::CountEllipsoidPoints(*active->GetPointArray(), *target->GetPointArray());
    if (KxCrossProject::CheckEllipsoidPoints(pairs, feedback) != KxCrossProject::Check::Go) return 0;
    KxTaskCall call;
    call.function = QStringLiteral("RunEllipsPosDialog");
    call.taskId = kEllipsoid;
    call.second = target;
    // Mode 7 takes the points with both position and height, whatever the check before it found;
    // there is no kind here from which a mode could follow.
    CrossTaskIndices(*active, *target, 7, call);
    return StartFirst(*active, *active->GetGeo(0), KxCoorFacadeKind::Geo, call, true);
}

// Serves two callers: the menu command passes null for both arguments, and a transformation that
// goes on passes its indices and the target's store. Without a match among the open projects the
// user chooses the second project.
int KxCrossTasks::ReplacePoints(std::shared_ptr<const KxIntArray> indices, const KxPointArray* target)
{
    KxCoorBase* active = m_host.GetActiveProject();
    if (!active) return 0;
    KxFeedback& feedback = m_host.GetFeedback();
    const std::vector<KxCoorBase*> projects = m_host.GetProjects();
    if (!KxCrossProject::NeedSecondDatabase(active, projects, 1, feedback)) return 0;
    if (!active->GetGeo(1)) {
        TellNotAvailable(KxCoorFacadeKind::Geo, false);
        return 0;
    }
    // The store is only compared with those of the open projects: its project may have been closed meanwhile.
    KxCoorBase* second = nullptr;
    // Compares addresses only and never reads through the target pointer, so a pointer to a store
    // that is gone does no harm here.
    for (KxCoorBase* project : projects)
        if (target && project->GetPointArray() == target) second = project;
    if (!second) {
        const KxCrossProject::Chooser chooser = [this](const QStringList& names, const QString& question) {
            return m_host.ChooseProject(names, question);
        };
        second = KxCrossProject::SelectDatabase(active, projects, kCrossTaskQuestion, 1, chooser, feedback);
    }
    if (!second || !CrossTaskUniqueNames(*active, *second, feedback)) return 0;
    KxTaskCall call;
    call.function = QStringLiteral("RunReplPointsDialog");
    call.taskId = kReplacePoints;
    call.second = second;
    // May be null, as it is when the command comes from Execute; the dialog then gets no list of
    // points.
    call.indices = std::move(indices);
    return StartFirst(*active, *active->GetGeo(0), KxCoorFacadeKind::Geo, call, true);
}

// The two conditions may be met by different projects: the active one needs axes with profiles,
// while any open project, itself included, may supply the cross sections along its own alignments.
int KxCrossTasks::CanProfVolume()
{
    KxCoorBase* active = m_host.GetActiveProject();
    const std::vector<KxCoorBase*> projects = m_host.GetProjects();
    if (!active || projects.empty()) return 0;
    const KxProfiles* profiles = active->GetProfiles(0);
    if (!profiles || profiles->GetProfAxisCount(1) <= 0) return 0;
    return std::any_of(projects.begin(), projects.end(), [](KxCoorBase* p) { return CrossTaskHasCrossSections(*p); });
}

int KxCrossTasks::ProfileVolume(unsigned id)
{
    const CrossTaskCommand* command = CrossTaskFind(kCrossTaskVolumes, id);
    KxCoorBase* active = m_host.GetActiveProject();
    // Repeats the test that Update uses for the item state, because Execute can arrive without a
    // preceding Update.
    if (!command || !active || !CanProfVolume()) return 0;
    KxProfiles* profiles = active->GetProfiles(0);
    if (!profiles || profiles->GetCount() < 2) return 0;
    KxTaskCall call;
    call.function = QString::fromLatin1(command->function);
    call.taskId = id;
    return StartFirst(*active, *profiles, KxCoorFacadeKind::Profiles, call, false);
}

// The running task ends first, since it may hold the lock on this very project. IsLocked is asked
// only afterwards, so a lock still found belongs to something else and stops the start.
int KxCrossTasks::StartFirst(KxCoorBase& active, KxCoorFacade& part, KxCoorFacadeKind kind, KxTaskCall& call, bool lock)
{
    if (!EndRunning() || !m_host.ClearTask(active) || active.IsLocked()) return 0;
    call.project = &active;
    call.view = m_host.GetOwner();
    // Set before the dialog is created, so that the project is already locked while the dialog
    // sets itself up. Every way out without a dialog has to release it again, as the branch below
    // does.
    if (lock) active.LockEdit(1);
    KxTaskDialog* dialog = part.RunTask(call);
    if (!call.available) TellNotAvailable(kind, true);
    if (!dialog) {
        if (lock) active.LockEdit(0);
        return 0;
    }
    // The slots are filled only once a dialog exists. Until then they stay empty from EndRunning,
    // so a failed start leaves no half-registered task behind.
    m_pFirstProject = &active;
    m_pFirstView = &active;
    m_pDialog = dialog;
    m_host.SetTaskDialog(active, dialog, call.taskId);
    return 1;
}

int KxCrossTasks::Compare(unsigned id)
{
    const CrossTaskCommand* command = CrossTaskFind(kCrossTaskComparisons, id);
    KxCoorBase* active = m_host.GetActiveProject();
    if (!command || !active) return 0;
    const std::vector<KxCoorBase*> projects = m_host.GetProjects();
    if (id == 34351) {
        const int netType = CrossTaskNetType(*active);
        // Maps the net types 1, 2 and 3 to the project kinds 2, 3 and 4, so a net of type 2 asks
        // for a second project of kind 3. Any other type gives 0, which every project fits.
        const int kind = netType >= 1 && netType <= 3 ? netType + 1 : 0;
        if (!KxCrossProject::NeedSecondDatabase(active, projects, kind, m_host.GetFeedback())) return 0;
    }
    if (!EndRunning()) return 0;
    // A comparison involves the other projects too, so all of them must give up their tasks and be
    // unlocked, unlike StartFirst, which looks at the active one only. One refusal ends the start,
    // though projects earlier in the list have then already ended theirs.
    for (KxCoorBase* project : projects)
        if (!m_host.ClearTask(*project)) return 0;
    if (std::any_of(projects.begin(), projects.end(), [](KxCoorBase* p) { return p->IsLocked() != 0; })) return 0;
    KxNet* net = active->GetNet(1);
    if (!net) {
        TellNotAvailable(KxCoorFacadeKind::Net, false);
        return 0;
    }
    KxTaskCall call;
    call.function = QString::fromLatin1(command->function);
    call.taskId = id;
    call.arg = command->arg;
    call.project = active;
    call.view = m_host.GetOwner();
    KxTaskDialog* dialog = net->RunTask(call);
    if (!call.available) TellNotAvailable(KxCoorFacadeKind::Net, true);
    if (!dialog) return 0;
    // Only the second pair of slots is set; EndRunning has emptied the first pair, so CatchPoint
    // and the redraw requests reach this view.
    m_pSecondProject = active;
    m_pSecondView = active;
    m_pDialog = dialog;
    m_host.SetTaskDialog(*active, dialog, id);
    return 1;
}

void KxCrossTasks::DropClosed()
{
    const std::vector<KxCoorBase*> projects = m_host.GetProjects();
    // Walks over the addresses of the members so that each can be cleared in place. A slot is only
    // compared with the open projects, never dereferenced, because its project may already be
    // destroyed.
    for (KxCoorBase** slot : {&m_pFirstProject, &m_pSecondProject, &m_pFirstView, &m_pSecondView})
        if (*slot && std::find(projects.begin(), projects.end(), *slot) == projects.end()) *slot = nullptr;
    // The dialog pointer means nothing without a view to hold it, so it goes when both views are
    // gone.
    if (!m_pFirstView && !m_pSecondView) m_pDialog = nullptr;
}

bool KxCrossTasks::EndRunning()
{
    // Must come first: the loop below dereferences the views and projects, which is allowed only
    // for those still open.
    DropClosed();
    // A view that still runs the task's dialog is asked to end it; the project's lock was then the task's own.
    const std::pair<KxCoorBase*, KxCoorBase*> pairs[] = {{m_pFirstView, m_pFirstProject},
                                                         {m_pSecondView, m_pSecondProject}};
    for (const auto& [view, project] : pairs) {
        if (!view || !m_host.RunsTaskDialog(*view, m_pDialog)) continue;
        // On a refusal the slots and the lock stay as they are, so the task simply keeps running
        // and the new one does not start.
        if (!m_host.ClearTask(*view)) return false;
        if (project) project->LockEdit(0);
    }
    m_pFirstProject = m_pSecondProject = m_pFirstView = m_pSecondView = nullptr;
    m_pDialog = nullptr;
    return true;
}

int KxCrossTasks::CatchPoint(const QString& name)
{
    // Each request from the dialog may arrive after a project was closed, so the slots are brought
    // up to date before one is used.
    DropClosed();
    if (m_pFirstProject && m_pFirstView)
        m_host.CatchPoint(*m_pFirstView, name);
    else if (m_pSecondProject && m_pSecondView)
        m_host.CatchPoint(*m_pSecondView, name);
    return 0;
}

void KxCrossTasks::PrepareTaskDraw(int mode)
{
    DropClosed();
    for (KxCoorBase* view : {m_pFirstView, m_pSecondView})
        if (view) m_host.PrepareTaskDraw(*view, mode);
}

void KxCrossTasks::EndTaskDialog()
{
    DropClosed();
    if (!m_pFirstView && !m_pSecondView) return;
    // Only a view that still runs the task's dialog ends it; its project's lock is then the task's own.
    const auto endView = [this](KxCoorBase*& view) {
        const bool ran = view && m_host.RunsTaskDialog(*view, m_pDialog);
        if (ran) m_host.EndTaskDialog(*view);
        view = nullptr;
        return ran;
    };
    const bool secondRan = endView(m_pSecondView);
    // Unlocks only when the view really ran the dialog. Otherwise a lock found on the project may
    // belong to another task and must stay.
    if (m_pSecondProject && secondRan) m_pSecondProject->LockEdit(0);
    m_pSecondProject = nullptr;
    const bool firstRan = endView(m_pFirstView);
    if (m_pFirstProject && firstRan) m_pFirstProject->LockEdit(0);
    m_pFirstProject = nullptr;
    m_pDialog = nullptr;
}
