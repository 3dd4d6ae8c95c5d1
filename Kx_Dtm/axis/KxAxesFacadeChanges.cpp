// KxAxesFacade: the changes of alignments that tasks commit - the single replacement with undo and profiles, the
// same change across the open projects holding exactly one alignment of the name (each project in its own undo
// group, the profile question asked once for all), its wrappers, and the splitting of a loaded alignment at its
// station gaps.
//
// A change across projects is planned before anything changes: the projects, their targets, the answers and the
// copies to store; only then is each project changed in turn. A project that refuses its undo group stays as it
// was; every other step of a project's change cannot fail, so each project ends unchanged or wholly changed.

#include "axis/KxAxesFacade.h"

#include "api/KxProfiles.h"
#include "api/KxProject.h"
#include "axis/KxAxis.h"
#include "axis/KxAxisChanges.h"
#include "axis/KxHzElement.h"
#include "framework/KxUndoMemory.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxInvalidArgument.h"

#include <QStringList>

#include <cmath>

namespace kxaxesfacadechanges
{
constexpr unsigned kHelp = 16000;
constexpr unsigned kQuestionPicture = 1075;
constexpr unsigned kErrorPicture = 1085;
constexpr unsigned kShiftText = 16785;
constexpr unsigned kOthersText = 16786;
constexpr unsigned kGradientText = 16787;
constexpr unsigned kSkippedText = 16788;
constexpr unsigned kClashText = 16789;
constexpr unsigned kVerbText = 16790;
constexpr unsigned kAmbiguousText = 16791;
constexpr unsigned kOnlyOthersButtons = 16792;
constexpr unsigned kButtons = 16793;
constexpr unsigned kNotTransferredText = 16794;
constexpr unsigned kReverseText = 18432;
constexpr unsigned kGapsText = 18423;
constexpr unsigned kGapFailedText = 18424;
constexpr unsigned kGapsHelp = 18000;
constexpr unsigned kGapsPicture = 1055;
/// The item kind of the alignments among the project's shown items.
constexpr unsigned kAxesItemKind = 12;
/// A station shift below this size (m) is none.
constexpr double kShiftTolerance = 1e-4;
/// The station window widening (m) and the offset window (m) of the search of a gap point.
constexpr double kGapStationWindow = 0.1;
constexpr double kGapOffsetWindow = 10.0;
/// A gap point farther off the alignment (m) cannot be placed.
constexpr double kGapMaxOffset = 5.0;
/// Stations within this distance (m) are the same.
constexpr double kGapStationTolerance = 0.001;
/// The tolerances of the comparison of a joined alignment with the others (m, gon, tangent components).
constexpr double kEqualPosition = 1e-4;
constexpr double kEqualDirection = 5e-6;
constexpr double kEqualTangent = 5e-7;

/// The texts of the questions and error lines (format texts with their buttons).
QString Text(unsigned id)
{
    switch (id) {
    case kShiftText:
        return QString::fromUtf8(
            "Die Anfangsstation wurde um %.3f m verschoben. Soll diese Verschiebung auch auf zugeordnete "
            "Profile und / oder Deckenbücher angewendet werden?|&Ja|&Nein");
    case kOthersText:
        return QString::fromUtf8("Es gibt %d weitere Projekte mit eindeutiger Achse '%s'.\n\nAchse auch dort %s?%s|%s");
    case kGradientText:
        return QString::fromUtf8(
            "Achse '%s' besitzt hier keine Gradiente.\nBeim Übernehmen gehen in anderen Projekten "
            "Gradienten verloren!\n\nNur auf Projekte übertragen, deren Achse '%s' ebenfalls keine "
            "Gradiente besitzt?|&Ja|Auf &Alle");
    case kSkippedText:
        return QString::fromUtf8("Übergangene Projekte:\n%s");
    case kClashText:
        return QString::fromUtf8(
            "Gleichnamige Achsen können nicht getrennt gespeichert werden!\n\nZu bereinigende Projekte:\n%s");
    case kVerbText:
        return QString::fromUtf8("übernehmen|löschen");
    case kAmbiguousText:
        return QString::fromUtf8("\n\n(Übergeht %d Projekte mit mehrdeutiger Achse '%s'!)");
    case kOnlyOthersButtons:
        return QString::fromUtf8("&Nein|&Überall");
    case kButtons:
        return QString::fromUtf8("&Nur Hier|&Überall|&Abbruch");
    case kNotTransferredText:
        return QString::fromUtf8("Achse konnte nicht übertragen werden.\nBitte beachten Sie die ERR-Datei.|OK");
    case kReverseText:
        return QString::fromUtf8(
            "Es gibt Profile und / oder ein Deckenbuch in Bezug auf die Achse. Soll die Umkehrung auch auf "
            "diese angewendet werden?|&Ja|&Nein");
    case kGapsText:
        return QString::fromUtf8(
            "Es wurden %Id Stationssprünge gefunden.\n\nDie Gesamtachse %s wurde an den Sprungstellen geteilt "
            "und neu stationiert. Die Namen der Teilachsen wurden verlängert und automatisch hochgezählt.");
    case kGapFailedText:
        return QString::fromUtf8(
            "Der Stationssprung an der Stelle Rechts=%.3f Hoch=%.3f (neue Station=%.3f) konnte nicht "
            "verwertet werden. Mögliche Ursachen: Sprungstelle außerhalb der Achse oder im "
            "Übergangsbogen.");
    default:
        return QString();
    }
}

/// One project to change: its alignments and the alignment replaced there (null: none).
struct Change
{
    KxAxesFacade* axes = nullptr;
    KxAxis* target = nullptr;
};

/// The profiles of the project when the profile side is installed, else null.
KxProfiles* ProfilesOf(const KxAxesFacade& axes)
{
    return KxAxisChanges::Following() ? axes.GetProfiles() : nullptr;
}

const KxAxisFollowing& Follow()
{
    return *KxAxisChanges::Following();
}

/// The alignments of an open project, or null when it has none.
KxAxesFacade* AxesOf(KxProject* project)
{
    return project ? dynamic_cast<KxAxesFacade*>(project->GetFacade(KxCoorFacadeKind::Axes)) : nullptr;
}

/// The alignment of exactly the name when it is the only one; `matches` counts up to two.
KxAxis* OnlyAxisNamed(const KxAxesFacade& axes, const QString& name, int& matches)
{
    matches = 0;
    KxAxis* found = nullptr;
    for (std::int64_t i = 0; i < axes.GetCount() && matches < 2; ++i) {
        if (axes.GetName(i) != name) continue;
        ++matches;
        found = axes.GetAxis(i);
    }
    return matches == 1 ? found : nullptr;
}

bool RefersTo(const KxAxesFacade& axes, const KxAxis* axis)
{
    const KxProfiles* profiles = ProfilesOf(axes);
    return profiles && axis && Follow().refersTo(*profiles, axis);
}

QString ProjectName(const KxAxesFacade& axes)
{
    return axes.GetCoorBase() ? axes.GetCoorBase()->GetName(0) : QString();
}

/// Writes the project names of the list after the text as one error line.
void NoteProjects(KxFeedback& feedback, unsigned textId, const QStringList& names)
{
    feedback.Note(KxAxesFacade::Module(), kxw::Format(Text(textId), names.join(QStringLiteral(", "))));
}

} // namespace kxaxesfacadechanges

// ---- Single replacement ----------------------------------------------------------------------------------------

KxAxis* KxAxesFacade::ReplaceAxis(std::int64_t index, std::unique_ptr<KxAxis> axis, std::int64_t position, int undo,
                                  bool* clash, std::unique_ptr<KxAxis>* taken, KxFeedback& feedback)
{
    const bool recorded = undo && GetUndo();
    KxAxis* out = nullptr;
    KxProfiles* profiles = kxaxesfacadechanges::ProfilesOf(*this);
    if (index < 0) {
        if (!axis) return nullptr;
        auto entry = std::make_unique<KxAxesEntry>();
        entry->axis = std::move(axis);
        entry->axis->SetPrecision(&Services());
        const std::int64_t at = position >= 0 && position < GetCount() ? position : GetCount();
        CountName(entry.get(), 1);
        m_entries.insert(m_entries.begin() + static_cast<std::ptrdiff_t>(at), std::move(entry));
        if (recorded) RecordUndo(at, nullptr, false, true);
    } else {
        KxAxesEntry* entry = GetEntry(index);
        if (!entry) throw kx::InvalidArgument("KxAxesFacade::ReplaceAxis: index outside the list");
        CountName(entry, -1);
        auto old = std::make_unique<KxAxesEntry>();
        old->axis = std::move(entry->axis);
        old->draw = entry->draw;
        out = old->axis.get();
        const bool replaced = axis != nullptr;
        if (replaced) {
            if (profiles && axis->GetName() != out->GetName())
                kxaxesfacadechanges::Follow().rename(*profiles, out->GetName(), axis->GetName());
            entry->axis = std::move(axis);
            entry->axis->SetPrecision(&Services());
            CountName(entry, 1);
        } else {
            m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(index));
        }
        if (recorded)
            RecordUndo(index, std::move(old), true, replaced);
        else if (taken)
            *taken = std::move(old->axis);
    }
    ResetNextElement();
    if (profiles) kxaxesfacadechanges::Follow().invalidate(*profiles);
    if (!clash)
        CheckNames(1, feedback);
    else if (CheckNames(0, feedback))
        *clash = true;
    return out;
}

// ---- Replacement across projects -----------------------------------------------------------------------------

namespace kxaxesfacadechanges
{
/// The plan of a change across projects, made before anything changes.
struct Plan
{
    int kind = 0;
    const KxAxis* named = nullptr;
    std::vector<Change> candidates;
    std::vector<KxAxesFacade*> skipped;
};

/// The verb and the buttons of the question of the kind.
QString Verb(int kind)
{
    return Text(kVerbText).section(QLatin1Char('|'), kind == KxAxesFacade::kChangeDelete ? 1 : 0,
                                   kind == KxAxesFacade::kChangeDelete ? 1 : 0);
}

QStringList Names(const std::vector<KxAxesFacade*>& projects)
{
    QStringList names;
    for (const KxAxesFacade* axes : projects)
        names << ProjectName(*axes);
    return names;
}

/// Step through the other open projects: candidates hold exactly one alignment of the name, skipped ones more.
void FindCandidates(const KxAxesFacade& self, Plan& plan)
{
    for (KxProject* project : KxProject::GetOpenProjects()) {
        if (project == self.GetCoorBase()) continue;
        KxAxesFacade* axes = AxesOf(project);
        if (!axes) continue;
        int matches = 0;
        KxAxis* match = OnlyAxisNamed(*axes, plan.named->GetName(), matches);
        if (match) plan.candidates.push_back({axes, match});
        if (matches > 1) plan.skipped.push_back(axes);
    }
}

/// The question whether the change goes to the candidates: false when cancelled.
bool AskOthers(Plan& plan, KxFeedback& feedback)
{
    if (plan.candidates.empty()) return true;
    const QString note = plan.skipped.empty() ? QString()
                                              : kxw::Format(Text(kAmbiguousText), static_cast<int>(plan.skipped.size()),
                                                            plan.named->GetName());
    const QString buttons = Text(plan.kind == KxAxesFacade::kChangeElsewhere ? kOnlyOthersButtons : kButtons);
    const std::int64_t answer =
        feedback.Ask(KxAxesFacade::Module(), kHelp, kQuestionPicture, 0, Text(kOthersText),
                     static_cast<int>(plan.candidates.size()), plan.named->GetName(), Verb(plan.kind), note, buttons);
    if (answer == 1) {
        plan.candidates.clear();
        plan.skipped.clear();
    }
    return answer == 1 || answer == -2;
}

/// Candidates whose alignment has a gradient the named one lacks go to the skipped ones when the user says so.
void AskGradientLoss(Plan& plan, KxFeedback& feedback)
{
    if (plan.kind == KxAxesFacade::kChangeDelete || plan.named->GetVtElementCount() > 0) return;
    int answer = 0;
    for (std::size_t i = plan.candidates.size(); i-- > 0;) {
        if (plan.candidates[i].target->GetVtElementCount() <= 0) continue;
        if (answer == 0)
            answer = static_cast<int>(feedback.Ask(KxAxesFacade::Module(), kHelp, kQuestionPicture, 0,
                                                   Text(kGradientText), plan.named->GetName(), plan.named->GetName()));
        if (answer != 1) return;
        plan.skipped.push_back(plan.candidates[i].axes);
        plan.candidates.erase(plan.candidates.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

/// Reports the skipped projects; false when none is left to change elsewhere and the change was meant for them.
void ReportSkipped(const Plan& plan, KxFeedback& feedback)
{
    if (plan.skipped.empty()) return;
    NoteProjects(feedback, kSkippedText, Names(plan.skipped));
    if (plan.candidates.empty())
        feedback.Ask(KxAxesFacade::Module(), kHelp, kErrorPicture, 0, Text(kNotTransferredText));
}

/// The profile question, asked once before any project changes: 1 when the profiles follow.
int AskProfiles(const std::vector<Change>& changes, const KxAxis* named, int kind, double shift, KxFeedback& feedback)
{
    const bool reverse = kind == KxAxesFacade::kChangeReverse;
    if (!reverse && std::abs(shift) <= kShiftTolerance) return 0;
    bool refers = false;
    for (const Change& change : changes)
        refers = refers || RefersTo(*change.axes, change.target ? change.target : named);
    if (!refers) return 0;
    const std::int64_t answer =
        reverse ? feedback.Ask(KxAxesFacade::Module(), kHelp, kQuestionPicture, 0, Text(kReverseText))
                : feedback.Ask(KxAxesFacade::Module(), kHelp, kQuestionPicture, 0, Text(kShiftText), shift);
    return answer == 1 ? 1 : 0;
}
} // namespace kxaxesfacadechanges

int KxAxesFacade::ReplaceAxes(int kind, std::int64_t index, const KxAxis* axis, std::int64_t position, int undo,
                              const KxAxis* reference, double shift, KxFeedback& feedback)
{
    using namespace kxaxesfacadechanges;
    KxAxis* old = index >= 0 ? GetAxis(index) : nullptr;
    if (index >= 0 && !old) throw kx::InvalidArgument("KxAxesFacade::ReplaceAxes: index outside the list");
    if (kind < 0 || (index < 0 && !axis)) {
        // Names used twice are told through the caller's feedback, not the silent one of the project's share.
        bool clash = false;
        const bool changed = ChangeProject(old, axis, position, undo, nullptr, 0, kind, 0.0, &clash);
        if (clash) CheckNames(1, feedback);
        return changed ? 1 : 0;
    }
    Plan plan;
    plan.kind = kind;
    plan.named = old ? old : axis;
    if (kind < kChangeNew) {
        FindCandidates(*this, plan);
        if (!AskOthers(plan, feedback)) return -1;
        AskGradientLoss(plan, feedback);
        ReportSkipped(plan, feedback);
    }
    if (old && axis && std::abs(shift) <= kShiftTolerance) {
        double oldFirst = 0.0;
        double newFirst = 0.0;
        double last = 0.0;
        old->GetMinMaxStation(&oldFirst, &last, 1);
        axis->GetMinMaxStation(&newFirst, &last, 1);
        shift = newFirst - oldFirst;
    }
    std::vector<Change> changes = plan.candidates;
    if (kind != kChangeElsewhere) changes.push_back({this, old});
    const int follow = AskProfiles(changes, plan.named, kind, shift, feedback);
    QStringList clashes;
    bool changedHere = false;
    for (const Change& change : changes) {
        bool clash = false;
        const bool done =
            change.axes->ChangeProject(change.target, axis, position, undo, reference, follow, kind, shift, &clash);
        if (done && change.axes == this) changedHere = true;
        if (!done) feedback.Note(Module(), kxw::Format(Text(kSkippedText), ProjectName(*change.axes)));
        if (clash) clashes << ProjectName(*change.axes);
    }
    if (axis && !clashes.isEmpty()) {
        const QString text = kxw::Format(Text(kClashText), clashes.join(QStringLiteral(", ")));
        feedback.Note(Module(), text);
        feedback.Ask(Module(), kHelp, kQuestionPicture, 0, QStringLiteral("%s|OK"), text);
    }
    return kind == kChangeElsewhere || changedHere ? 1 : 0;
}

bool KxAxesFacade::ChangeProject(KxAxis* target, const KxAxis* axis, std::int64_t position, int undo,
                                 const KxAxis* reference, int follow, int kind, double shift, bool* clash)
{
    using namespace kxaxesfacadechanges;
    KxProject* project = GetCoorBase();
    // Everything this project needs is made before its change begins.
    std::unique_ptr<KxAxis> copy = axis ? KxAxisChanges::Copy(*axis, true) : nullptr;
    std::unique_ptr<KxAxis> appended =
        kind == kChangeDivide && reference ? KxAxisChanges::Copy(*reference, true) : nullptr;
    if ((axis && !copy) || (kind == kChangeDivide && reference && !appended)) return false;
    const int lock = project ? project->LockEdit(0) : 0;
    const bool group = undo && project && GetUndo();
    if (group && !project->StartUndoGroup(4, 0)) {
        project->LockEdit(lock);
        return false;
    }
    KxProfiles* profiles = ProfilesOf(*this);
    const KxAxis* followed = target ? target : axis;
    if (follow && profiles) {
        if (kind == kChangeReverse)
            Follow().reverse(*profiles, followed, undo);
        else
            Follow().shift(*profiles, followed, shift, undo);
    }
    // The appended alignment leaves the project: here it is the reference itself, in another project the alignment
    // of its name and geometry (another alignment of the same geometry under its own name stays).
    if (kind == kChangeJoin && reference)
        for (std::int64_t i = GetCount() - 1; i >= 0; --i) {
            const KxAxis* candidate = GetAxis(i);
            if (candidate == target) continue;
            if (candidate == reference ||
                candidate->IsEqual(*reference, 1, kEqualPosition, kEqualDirection, kEqualTangent))
                ReplaceAxis(i, nullptr, -1, undo, clash, nullptr, KxFeedback::Silent());
        }
    const KxAxis* activated = appended ? appended.get() : copy.get();
    if (appended) ReplaceAxis(-1, std::move(appended), -1, undo, clash, nullptr, KxFeedback::Silent());
    const std::int64_t at = target ? GetAxis(target) : -1;
    if (copy || at >= 0) ReplaceAxis(at, std::move(copy), position, undo, clash, nullptr, KxFeedback::Silent());
    Activate(activated);
    if (group) project->CloseUndoGroup();
    if (project) project->LockEdit(lock);
    return true;
}

void KxAxesFacade::Activate(const KxAxis* axis)
{
    KxProject* project = GetCoorBase();
    if (!project) return;
    const std::int64_t index = axis ? GetAxis(axis) : -1;
    if (index < 0 || !project->ActivateAxis(index)) project->ClearActivated();
}

// ---- Wrappers ----------------------------------------------------------------------------------------------------

int KxAxesFacade::DeleteAxis(const KxAxis* axis, int everywhere, int undo, KxFeedback& feedback)
{
    const std::int64_t index = GetAxis(axis);
    if (index < 0) return 0;
    ReplaceAxes(everywhere ? kChangeDelete : kChangeHere, index, nullptr, -1, undo, nullptr, 0.0, feedback);
    return 1;
}

int KxAxesFacade::RenameAxis(const KxAxis* axis, const QString& name, int everywhere, int undo, KxFeedback& feedback)
{
    const std::int64_t index = GetAxis(axis);
    if (index < 0) return 0;
    std::unique_ptr<KxAxis> copy = KxAxisChanges::Copy(*axis, true);
    if (!copy) return 0;
    copy->SetName(name);
    return ReplaceAxes(everywhere ? kChangeRename : kChangeHere, index, copy.get(), index, undo, nullptr, 0.0,
                       feedback) > 0
               ? 1
               : 0;
}

int KxAxesFacade::ReverseAxis(const KxAxis* axis, int undo, KxFeedback& feedback)
{
    const std::int64_t index = GetAxis(axis);
    if (index < 0) return 0;
    std::unique_ptr<KxAxis> reversed = KxAxisChanges::Reversed(*axis);
    if (!reversed) return 0;
    return ReplaceAxes(kChangeReverse, index, reversed.get(), index, undo, nullptr, 0.0, feedback) > 0 ? 1 : 0;
}

int KxAxesFacade::DeleteAxisGradient(const KxAxis* axis, int undo, KxFeedback& feedback)
{
    const std::int64_t index = GetAxis(axis);
    if (index < 0 || axis->GetVtElementCount() <= 0) return 0;
    KxProject* project = GetCoorBase();
    const bool group = undo && project && GetUndo();
    std::unique_ptr<KxAxis> copy = KxAxisChanges::Copy(*axis, false);
    if (!copy || (group && !project->StartUndoGroup(1, 0))) return 0;
    ReplaceAxis(index, std::move(copy), index, undo, nullptr, nullptr, feedback);
    if (group) project->CloseUndoGroup();
    return 1;
}

// ---- Pasting from another project --------------------------------------------------------------------------

int KxAxesFacade::PasteAxis(KxAxes& source, const void* item, KxFeedback& feedback)
{
    const auto* from = dynamic_cast<const KxAxesFacade*>(&source);
    if (!from || from == this || !item) return 0;
    const std::int64_t index = from->GetAxis(static_cast<const KxAxis*>(item));
    if (index < 0) return 0;
    std::unique_ptr<KxAxis> copy = KxAxis::CopyAxis(*from->GetAxis(index), 1, 0.0);
    if (!copy) return 0;
    const KxAxis* pasted = copy.get();
    ReplaceAxis(-1, std::move(copy), -1, 1, nullptr, nullptr, feedback);
    if (m_pProject && !m_pProject->GetShowOfItem(kxaxesfacadechanges::kAxesItemKind))
        m_pProject->SetShowOfItem(kxaxesfacadechanges::kAxesItemKind, 1);
    Activate(pasted);
    return 1;
}

// ---- Joining alignments whose ends meet -----------------------------------------------------------------------

namespace kxaxesfacadechanges
{
/// An end of an alignment: its point and its unit tangent in the direction of stationing.
struct End
{
    KxPoint point;
    KxPoint tangent;
};

End StartOf(const KxAxis& axis)
{
    End end;
    axis.GetElementStart(0, &end.point, &end.tangent, nullptr);
    return end;
}

End EndOf(const KxAxis& axis)
{
    End end;
    axis.GetElementEnd(axis.GetHzElementCount() - 1, &end.point, &end.tangent, nullptr);
    return end;
}

/// Whether the two ends meet: closer than the distance, and the direction of travel out of the first part (its
/// tangent, turned when `turnFirst`) agreeing with the one into the second part (turned when `turnSecond`) within
/// the angle (gon).
bool Meet(const End& first, bool turnFirst, const End& second, bool turnSecond, double distance, double angle)
{
    if (std::hypot(first.point.x - second.point.x, first.point.y - second.point.y) >= distance) return false;
    const double s1 = turnFirst ? -1.0 : 1.0;
    const double s2 = turnSecond ? -1.0 : 1.0;
    const double cross = s1 * first.tangent.x * s2 * second.tangent.y - s1 * first.tangent.y * s2 * second.tangent.x;
    const double dot = s1 * first.tangent.x * s2 * second.tangent.x + s1 * first.tangent.y * s2 * second.tangent.y;
    return std::abs(std::atan2(cross, dot)) * 63.66197723 < angle;
}

/// The joined alignment: a copy of the first part with its gradient and the second part's elements appended, each
/// starting at the end station of the element before it; null when a copy cannot be made.
std::unique_ptr<KxAxis> Joined(const KxAxis& first, const KxAxis& second, const QString& name)
{
    std::unique_ptr<KxAxis> joined = KxAxisChanges::Copy(first, true);
    if (!joined) return nullptr;
    for (std::int64_t i = 0; i < second.GetHzElementCount(); ++i) {
        double end = 0.0;
        double unused = 0.0;
        joined->GetElementMinMaxStation(joined->GetHzElementCount() - 1, &unused, &end);
        std::unique_ptr<KxHzElement> element = second.CopyHzElement(i);
        element->ShiftStations(end - element->GetStartStation());
        joined->AddHzElement(std::move(element));
    }
    joined->SetName(name);
    return joined;
}
} // namespace kxaxesfacadechanges

int KxAxesFacade::Concatenate(double distance, double angle, KxFeedback& feedback)
{
    using namespace kxaxesfacadechanges;
    KxProject* project = GetCoorBase();
    const bool group = project && GetUndo() && project->StartUndoGroup(2, 0);
    int joinedAny = 0;
    for (bool found = true; found;) {
        found = false;
        for (std::int64_t a = 0; a < GetCount() && !found; ++a) {
            for (std::int64_t b = a + 1; b < GetCount() && !found; ++b) {
                const KxAxis& first = *GetAxis(a);
                const KxAxis& second = *GetAxis(b);
                if (first.GetHzElementCount() == 0 || second.GetHzElementCount() == 0) continue;
                const End aStart = StartOf(first);
                const End aEnd = EndOf(first);
                const End bStart = StartOf(second);
                const End bEnd = EndOf(second);
                std::unique_ptr<KxAxis> joined;
                if (Meet(bStart, true, aStart, false, distance, angle)) {
                    std::unique_ptr<KxAxis> reversed = KxAxisChanges::Reversed(second);
                    if (reversed) joined = Joined(*reversed, first, first.GetName());
                } else if (Meet(bEnd, false, aStart, false, distance, angle)) {
                    joined = Joined(second, first, first.GetName());
                } else if (Meet(aEnd, false, bStart, false, distance, angle)) {
                    joined = Joined(first, second, first.GetName());
                } else if (Meet(aEnd, false, bEnd, true, distance, angle)) {
                    std::unique_ptr<KxAxis> reversed = KxAxisChanges::Reversed(second);
                    if (reversed) joined = Joined(first, *reversed, first.GetName());
                }
                if (!joined) continue;
                ReplaceAxis(a, std::move(joined), a, 1, nullptr, nullptr, feedback);
                ReplaceAxis(b, nullptr, -1, 1, nullptr, nullptr, feedback);
                found = true;
                joinedAny = 1;
            }
        }
    }
    if (group) project->CloseUndoGroup();
    return joinedAny;
}

// ---- Station gaps ----------------------------------------------------------------------------------------------

namespace kxaxesfacadechanges
{
/// The station of the gap point on the alignment within the widened station range and the offset window;
/// false when it has no foot there (result 0 or -1) or lies too far off.
bool GapStation(const KxAxis& axis, const KxAxesFacade::StationGap& gap, double& station)
{
    double first = 0.0;
    double last = 0.0;
    if (!axis.GetMinMaxStation(&first, &last, 1)) return false;
    double result[2] = {0.0, 0.0};
    const int found = axis.GetStation(gap.x, gap.y, first - kGapStationWindow, last + kGapStationWindow,
                                      -kGapOffsetWindow, kGapOffsetWindow, result, nullptr);
    if (found == 0 || found == -1 || std::abs(result[0]) > kGapMaxOffset) return false;
    station = result[1];
    return true;
}

/// The base of the part names: the trimmed name cut to leave room for "_" and the digits.
QString PartName(const QString& name, int digits, std::int64_t number)
{
    return name.trimmed().left(15 - digits) + QLatin1Char('_') +
           QStringLiteral("%1").arg(number, digits, 10, QLatin1Char('0'));
}
} // namespace kxaxesfacadechanges

std::unique_ptr<KxAxis> KxAxesFacade::SplitAtStationGap(KxAxis& axis, const StationGap& gap, int withGradient,
                                                        KxFeedback& feedback)
{
    using namespace kxaxesfacadechanges;
    double c = 0.0;
    std::unique_ptr<KxAxis> part = GapStation(axis, gap, c) ? KxAxisChanges::CutAt(axis, c) : nullptr;
    if (!part) {
        feedback.Note(Module(), kxw::Format(Text(kGapFailedText), gap.x, gap.y, gap.station));
        return nullptr;
    }
    part->SetStartStation(gap.station, withGradient);
    return part;
}

std::int64_t KxAxesFacade::ConsiderStationGaps(KxAxis* axis, std::vector<StationGap> gaps, int withGradient,
                                               KxFeedback& feedback)
{
    using namespace kxaxesfacadechanges;
    if (!axis || GetAxis(axis) < 0 || gaps.empty()) return 0;
    std::stable_sort(gaps.begin(), gaps.end(),
                     [](const StationGap& a, const StationGap& b) { return a.station < b.station; });
    const int digits = static_cast<int>(QString::number(gaps.size()).size());
    const QString name = axis->GetName();
    KxProfiles* profiles = ProfilesOf(*this);
    KxAxis* current = axis;
    std::int64_t parts = 0;
    for (const StationGap& gap : gaps) {
        double station = 0.0;
        double first = 0.0;
        double last = 0.0;
        current->GetMinMaxStation(&first, &last, 1);
        if (GapStation(*current, gap, station) && std::abs(station - gap.station) < kGapStationTolerance) continue;
        if (GapStation(*current, gap, station) && std::abs(station - first) < kGapStationTolerance) {
            current->SetStartStation(gap.station, withGradient);
            continue;
        }
        std::unique_ptr<KxAxis> part = SplitAtStationGap(*current, gap, withGradient, feedback);
        if (!part) break;
        part->SetName(PartName(name, digits, ++parts));
        KxAxis* added = part.get();
        AddAxis(std::move(part), 0);
        if (profiles) Follow().splitSurface(*profiles, current, added, station, gap.station);
        current = added;
    }
    if (parts > 0) feedback.Ask(Module(), kGapsHelp, kGapsPicture, 0, Text(kGapsText), parts, name);
    return parts;
}
