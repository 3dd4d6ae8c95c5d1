/*
 * Lists the profile lines that have points and moves chosen ones from one project's profiles to
 * another's. Move first runs CheckOrMove as a pure check, asks the user if the target is occupied,
 * and only then runs it again in the chosen mode inside the undo groups. Both runs split a profile
 * into the points that stay and the points that leave, but only the second stores the result.
 */
#include "profile/KxProfLineMove.h"

#include "api/KxProject.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "profile/KxProfilesFacade.h"
#include "utilities/KxFeedback.h"

#include <memory>

namespace kxproflinemove
{
constexpr int kLineCount = 100;
constexpr int kCrossSections = 3;
constexpr unsigned kQuestionPicture = 1085;
// The two answers on which Move goes ahead; it takes any other value as a cancel.
constexpr std::int64_t kAnswerReplace = 1;
constexpr std::int64_t kAnswerComplete = -2;
KxProfLineMove::Starter g_moveStarter = nullptr;

QString DescriptionOf(const QString& code, KxObjectTypes* types)
{
    const KxObjectType* type = types ? types->GetObjectType(code, 0, 1) : nullptr;
    // Falls back to the code when there are no types, the code is unknown or its description is
    // empty, so a row is not left without a text on that account.
    return type && !type->GetDescription().isEmpty() ? type->GetDescription() : code;
}

/// Opens an undo group in the project with its edit lock released; the previous lock.
int Open(KxProject* project)
{
    if (!project) return 0;
    const int lock = project->LockEdit(0);
    project->StartUndoGroup(0, 0);
    return lock;
}

// Undoes Open in reverse order: the group is closed before the previous lock returns. A null
// project is skipped in both, so the pair can be called without a check.
void Close(KxProject* project, int lock)
{
    if (!project) return;
    project->CloseUndoGroup();
    project->LockEdit(lock);
}
} // namespace kxproflinemove

std::vector<KxProfLineMove::Row> KxProfLineMove::Rows(const KxProfilesFacade& source, const QString& name,
                                                      KxObjectTypes* types)
{
    using namespace kxproflinemove;
    std::vector<Row> rows;
    // Zeroed, so that a line for which the source enters no count is left out of the list.
    int horizons[kLineCount] = {};
    int positions[kLineCount] = {};
    source.GetHorizons(name, horizons, kCrossSections, nullptr);
    source.GetEllingPositions(name, positions, kCrossSections, nullptr, nullptr);
    for (int i = 0; i < kLineCount; ++i) {
        if (horizons[i] <= 0) continue;
        const QString code = KxObjectTypes::GetHorizonCode(i, 1);
        rows.push_back(Row{i, code, i == 0 ? code : DescriptionOf(code, types), horizons[i]});
    }
    // Starts at 1 because the key is the negated number: position 7 becomes -7 beside horizon 7,
    // but position 0 would share key 0 with horizon 0.
    for (int k = 1; k < kLineCount; ++k) {
        if (positions[k] <= 0) continue;
        const QString code = KxObjectTypes::GetEllingCode(k);
        rows.push_back(Row{-k, code, DescriptionOf(code, types), positions[k]});
    }
    return rows;
}

bool KxProfLineMove::CheckOrMove(KxProfilesFacade& source, const KxProfile::LineRows& rows, KxProject* target,
                                 const QString& name, int mode)
{
    if (mode == kCheck && !target) return false;
    // In a check, a missing profiles facade leaves targetProfiles null, so nothing counts as
    // occupied.
    KxCoorFacade* facade = !target          ? nullptr
                           : mode == kCheck ? target->GetFacade(KxCoorFacadeKind::Profiles)
                                            : target->MakeFacade(KxCoorFacadeKind::Profiles);
    auto* targetProfiles = dynamic_cast<KxProfilesFacade*>(facade);
    bool moved = false;
    // Runs from the end, so that an entry dropped or added at i would not shift those still to be
    // visited.
    for (std::int64_t i = source.GetCount() - 1; i >= 0; --i) {
        KxProfile* profile = source.GetProfile(i);
        if (!name.isEmpty() && profile->GetAxisName() != name) continue;
        // Declared per pass, so a part that nobody takes over is deleted at the end of the pass;
        // this is how lines are removed when there is no target.
        std::unique_ptr<KxProfile> rest, part;
        if (mode == kCheck) {
            if (!profile->DeboneProfile(rows, rest, part, 0)) continue;
            // Together with axis name and type this value identifies the profile in the target:
            // the station for a cross section, the distance from the axis for the other types. The
            // first match ends the check.
            const double value =
                profile->GetType() == KxProfile::kCrossSection ? profile->GetStation() : profile->GetAxisDist();
            if (targetProfiles && targetProfiles->GetProfile(profile->GetAxisName(), profile->GetType(), value, 0))
                return true;
            continue;
        }
        if (!profile->DeboneProfile(rows, rest, part, 1)) continue;
        source.ReplaceProfile(i, std::move(rest), -1, 1);
        moved = true;
        // What leaves the target's list without an undo record of its own is deleted here.
        if (targetProfiles) std::unique_ptr<KxProfile> left(targetProfiles->MergeOrGetAt(part, mode, 1));
    }
    return moved;
}

bool KxProfLineMove::Move(KxProfilesFacade& source, const KxProfile::LineRows& rows, KxProject* target,
                          const QString& name, KxFeedback& feedback)
{
    using namespace kxproflinemove;
    // Stays in force without a target or when no station is occupied, and then no question is
    // asked.
    int mode = kReplace;
    if (target && CheckOrMove(source, rows, target, name, kCheck)) {
        // Asked before any undo group is opened, so a cancel returns with both projects untouched.
        const std::int64_t answer =
            feedback.Ask(QStringLiteral("ProfEdit"), 0, kQuestionPicture, 0, OccupiedQuestion());
        if (answer == kAnswerReplace)
            mode = kReplace;
        else if (answer == kAnswerComplete)
            mode = kComplete;
        else
            return false;
    }
    KxProject* project = source.GetCoorBase();
    const int sourceLock = Open(project);
    // If source and target are the same project it is opened and closed only once; the guard must
    // match the one at the closing below.
    const int targetLock = target != project ? Open(target) : 0;
    const bool moved = CheckOrMove(source, rows, target, name, mode);
    Close(project, sourceLock);
    if (target != project) Close(target, targetLock);
    return moved;
}

QString KxProfLineMove::OccupiedQuestion()
{
    return QString::fromUtf8("In mindestens einer Station besitzt das Zielprojekt bereits Profile.\n\nDie "
                             "verschobenen Horizonte bzw. EPs sollen vorhandene Profile (nur dort!) ... "
                             "|Er&setzen|Er&gänzen|Abbruch");
}

void KxProfLineMove::SetStarter(Starter starter)
{
    kxproflinemove::g_moveStarter = starter;
}

KxProfLineMove::Starter KxProfLineMove::GetStarter()
{
    return kxproflinemove::g_moveStarter;
}
