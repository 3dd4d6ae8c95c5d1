// KxAxesFacade: loading and saving the alignments through the installed formats.

#include "axis/KxAxesFacade.h"

#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "axis/KxAxis.h"
#include "axis/KxAxisChanges.h"
#include "axis/KxAxisFormats.h"
#include "axis/formats/KxAxisFileFormats.h"
#include "geometry/KxPoint3D.h"
#include "geometry/KxRect.h"
#include "utilities/KxFeedback.h"

#include <algorithm>

namespace kxaxesfacadefiles
{
constexpr unsigned kOneFileText = 18439;
constexpr unsigned kLoadErrorsText = 18429;
constexpr unsigned kLoadOnlyText = 18415;
constexpr unsigned kSameNamesText = 18410;
constexpr unsigned kLoadHelp = 18000;
/// The sum report's count of errors.
constexpr int kErrorCount = 2;

QString NotAvailableText()
{
    return QStringLiteral("Diese Aufgabe ist in dieser Programmversion nicht verfügbar: das Achsformat fehlt.");
}

/// Whether the collection reads and writes the native file itself: without formats, and with the program's, whose
/// native file is the collection's.
bool IsOwnNative(KxAxisFormats* formats, int format)
{
    // Without formats the native file can still be handled here, which is why LoadFile and
    // SaveFile ask this before they give up on a null formats pointer.
    return format == KxAxisFormats::kNative && (!formats || dynamic_cast<KxAxisFileFormats*>(formats));
}

/// The plan extent of the project's points that have a position; empty without such points.
KxRect PointExtent(const KxProject& project)
{
    KxRect extent;
    extent.SetRectEmpty();
    bool first = true;
    const std::int64_t count = project.GetPointCount();
    for (std::int64_t i = 0; i < count; ++i) {
        // Both low bits must be set: a validity of 3 or 7 passes, 1 or 2 is skipped.
        if ((project.GetPointValidity(i) & 3u) != 3u) continue;
        const KxPoint3D point = project.GetPoint3D(i);
        // The flag marks the first point accepted, not point 0, which may itself have been
        // skipped.
        extent.AddPoint(point.x, point.y, first ? 1 : 0);
        first = false;
    }
    return extent;
}
} // namespace kxaxesfacadefiles

// Returns 0 if the user cancels, the undo cannot be cleared or a file fails. The undo is cleared
// before any file is read, so a refusal leaves the collection untouched.
int KxAxesFacade::Load(KxFeedback& feedback)
{
    KxAxisFormats* formats = GetFormats();
    if (!formats) {
        feedback.Ask(Module(), 0, 1050, 0, kxaxesfacadefiles::NotAvailableText());
        return 0;
    }
    KxAxisLoadChoice choice;
    if (!formats->ChooseLoadFiles(m_fileName, choice) || choice.paths.isEmpty()) return 0;
    if (m_pProject && !m_pProject->ClearUndo(feedback)) return 0;
    if (KxAxisFormats::ReadsOneFile(choice.format) && choice.paths.size() > 1) {
        feedback.Ask(Module(), 0, 1050, 0, kxaxesfacadefiles::kOneFileText, choice.paths.front());
        // Only the first path is kept for a format that reads one file, after the user has been
        // told which one.
        choice.paths = QStringList{choice.paths.front()};
    }
    int options[3] = {0, 0, 0};
    // Asked before the sum report starts, so a cancelled dialog leaves no report open. For other
    // formats the three options stay 0.
    if (choice.format == KxAxisFormats::kReb040 && !formats->AskReb040Options(options)) return 0;
    KxReports* reports = Services().GetReports(1);
    if (reports) reports->StartSumReport();
    int result = 1;
    for (const QString& path : choice.paths) {
        if (LoadFile(path, choice.format, options, feedback)) {
            // The project takes the name of a file the user loaded (not that of its own file, which it loads
            // itself); a file that fails leaves it as it was.
            if (m_pProject) m_pProject->SetNameExt(path, 0, 1);
            continue;
        }
        // The first failure ends the loop but keeps what was loaded earlier: if the second of
        // three files fails, the first stays and the third is not tried. The sum report is still
        // closed below.
        result = 0;
        break;
    }
    // The closing text is taken even without reports. It replaces the usual error text, and the
    // report gets 0 instead of either when it counted no errors.
    const unsigned closing = formats->TakeClosingText();
    const unsigned errorsText = closing ? closing : kxaxesfacadefiles::kLoadErrorsText;
    if (reports) reports->EndSumReport(reports->GetSumCount(kxaxesfacadefiles::kErrorCount) > 0 ? errorsText : 0u);
    return result;
}

// Reads into a local list first and touches the collection, file name and modified state only
// after success. Null options are passed to the formats as three zeros.
int KxAxesFacade::LoadFile(const QString& path, int format, const int* options, KxFeedback& feedback)
{
    KxAxisFormats* formats = GetFormats();
    const bool own = kxaxesfacadefiles::IsOwnNative(formats, format);
    if (!formats && !own) return 0;
    if (!own) TellProjectContext(formats);
    std::vector<std::unique_ptr<KxAxis>> read;
    const int none[3] = {0, 0, 0};
    // A file that fails adds nothing: what it gave before the failure may be cut short.
    const int done = own ? ReadStandard(path, feedback, read)
                         : formats->ReadFile(path, format, options ? options : none, feedback, read);
    if (!done) return 0;
    std::vector<KxAxis*> added;
    for (auto& axis : read) {
        // The plain pointer is noted before the move empties the owning one. ApplyLoadAdditions
        // later uses these pointers to match additions to alignments.
        added.push_back(axis.get());
        AddAxis(std::move(axis), 0);
    }
    if (formats && !own) ApplyLoadAdditions(formats->TakeLoadAdditions(), added, feedback);
    m_fileName = path;
    CheckNames(1, feedback);
    SetModified(1);
    return 1;
}

// Must run after the alignments have been added, since gaps are applied to alignments of the
// collection. An addition whose axis is not among those just read is skipped.
void KxAxesFacade::ApplyLoadAdditions(const std::vector<KxAxisLoadAddition>& additions,
                                      const std::vector<KxAxis*>& added, KxFeedback& feedback)
{
    // The pavement books go through the profile collection's hook: the alignments do not know its class.
    KxProfiles* profiles = GetProfiles();
    const KxAxisFollowing* following = KxAxisChanges::Following();
    for (const KxAxisLoadAddition& addition : additions) {
        const auto found = std::find(added.begin(), added.end(), addition.axis);
        if (found == added.end()) continue;
        KxAxis* axis = *found;
        if (profiles && following && following->addSuperElevations && !addition.superStations.empty())
            following->addSuperElevations(*profiles, axis->GetName(), addition.superStations,
                                          addition.superEndStations, addition.superStartValues,
                                          addition.superEndValues, addition.superSides, addition.superMode,
                                          addition.superWidth);
        std::vector<StationGap> gaps;
        // Gaps come as a flat list of triples. Seven values give two gaps, and the odd one at the
        // end is dropped; writing the test as k + 2 keeps it correct for an empty list, where
        // size() - 2 would wrap around.
        for (std::size_t k = 0; k + 2 < addition.gaps.size(); k += 3)
            gaps.push_back({addition.gaps[k], addition.gaps[k + 1], addition.gaps[k + 2]});
        ConsiderStationGaps(axis, std::move(gaps), 1, feedback);
    }
}

// An empty collection counts as saved, without a dialog. Checks on format, choice and names all
// come before the file name is taken over and writing starts.
int KxAxesFacade::Save(KxFeedback& feedback)
{
    if (m_entries.empty()) return 1;
    KxAxisFormats* formats = GetFormats();
    if (!formats) {
        feedback.Ask(Module(), 0, 1050, 0, kxaxesfacadefiles::NotAvailableText());
        return 0;
    }
    const KxAxis* active = ActiveAxis();
    KxAxisSaveRequest request;
    request.proposal = m_fileName;
    // The project's name is only proposed while the collection has no file name of its own.
    if (request.proposal.isEmpty() && m_pProject) request.proposal = m_pProject->GetName(1);
    request.count = GetCount();
    request.selected = GetSelCount();
    request.active = active ? active->GetName() : QString();
    KxAxisSaveChoice choice;
    if (!formats->ChooseSaveFile(request, choice)) return 0;
    if (KxAxisFormats::IsLoadOnly(choice.format)) {
        feedback.Ask(Module(), kxaxesfacadefiles::kLoadHelp, 1055, 0, kxaxesfacadefiles::kLoadOnlyText);
        return 0;
    }
    const int selectedOnly = ChooseAxesToSave(*formats, choice, feedback);
    // A negative value means no alignment was chosen, 0 writes all and 1 writes the selected ones.
    if (selectedOnly < 0) return 0;
    // The name check follows the choice because it depends on it: selectedOnly tells it which
    // alignments to look at.
    if (GetMultipleNames(selectedOnly) != 0) {
        feedback.Ask(Module(), kxaxesfacadefiles::kLoadHelp, 1085, 0, kxaxesfacadefiles::kSameNamesText);
        return 0;
    }
    m_fileName = choice.path;
    if (!SaveFile(choice.path, choice.format, selectedOnly, feedback)) return 0;
    if (m_pProject) m_pProject->SetNameExt(choice.path, 0, 1);
    return 1;
}

// Besides returning the mode, this may change the selection, because AxesToSave later picks the
// alignments by it. For a format holding one alignment, a success leaves exactly one to be
// written.
int KxAxesFacade::ChooseAxesToSave(KxAxisFormats& formats, const KxAxisSaveChoice& choice, KxFeedback& /*feedback*/)
{
    const KxAxis* active = ActiveAxis();
    const std::int64_t activeIndex = GetAxis(active);
    if (!KxAxisFormats::HoldsOneAxis(choice.format)) {
        // With only the selection wanted but nothing selected, the active alignment stands in, so
        // the file is not left without alignments.
        if (choice.selectedOnly && GetSelCount() == 0 && activeIndex >= 0) Select(activeIndex, 1);
        return choice.selectedOnly ? 1 : 0;
    }
    if (GetCount() == 1) {
        Select(0, 1);
        return 1;
    }
    if (GetSelCount() == 1) return 1;
    if (activeIndex >= 0) {
        ClearSel();
        Select(activeIndex, 1);
        return 1;
    }
    QStringList names;
    for (const auto& entry : m_entries)
        names.append(entry->axis->GetName());
    const long long chosen = formats.ChooseOneAxis(names);
    // Checked before ClearSel, so a cancelled choice leaves the selection as it was.
    if (chosen < 0 || chosen >= GetCount()) return -1;
    ClearSel();
    Select(chosen, 1);
    return 1;
}

// Called before each read or write that goes through the formats. The cast gives null for a null
// pointer and for formats of another class, and both are then left alone.
void KxAxesFacade::TellProjectContext(KxAxisFormats* formats) const
{
    auto* program = dynamic_cast<KxAxisFileFormats*>(formats);
    if (!program) return;
    const KxRect extent = m_pProject ? kxaxesfacadefiles::PointExtent(*m_pProject) : KxRect();
    // Without a project the extent is passed as null; a project without usable points passes an
    // empty rectangle instead.
    program->SetProjectContext(GetNextAxisName(), m_pProject ? &extent : nullptr);
    program->SetCollection(this);
    // The program's services are looked up here, at the load's or save's entry, and handed to the formats.
    KxCoreServices& services = Services();
    program->SetServices(services.GetReports(0), services.GetStdType());
}

// Keeps the collection's order. The pointers are borrowed from the entries, so the list must not
// outlive them.
std::vector<const KxAxis*> KxAxesFacade::AxesToSave(int selectedOnly) const
{
    std::vector<const KxAxis*> axes;
    for (const auto& entry : m_entries)
        if (!selectedOnly || entry->axis->IsSelected()) axes.push_back(entry->axis.get());
    return axes;
}

int KxAxesFacade::SaveFile(const QString& path, int format, int selectedOnly, KxFeedback& feedback)
{
    if (m_entries.empty()) return 1;
    KxAxisFormats* formats = GetFormats();
    if (kxaxesfacadefiles::IsOwnNative(formats, format)) return WriteStandard(path, selectedOnly, feedback);
    TellProjectContext(formats);
    const int written = formats ? formats->WriteFile(path, format, AxesToSave(selectedOnly), feedback) : 0;
    // The selection is cleared whether or not writing succeeded, but only after AxesToSave has
    // read it. The native path returns earlier and does not come through here.
    ClearSel();
    return written;
}
