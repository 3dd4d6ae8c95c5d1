// KxProjectFileCommands: loading and saving points, polylines and connections of a project, and its parts (terrain
// model, alignments, profiles, 3D objects, network; each part asks for its own file).

#include "project/KxProjectFileCommands.h"

#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "coorbase/KxCoorBase.h"
#include "coorbase/KxCoorBaseTexts.h"
#include "coorbase/KxCoorLineFileTexts.h"
#include "points/KxPointArray.h"
#include "project/KxCoorFileChoice.h"
#include "project/KxTaskHost.h"
#include "stdfile/KxStdType.h"

#include <QString>
#include <algorithm>

namespace
{
// These ids select the file kind, the load or save call and the refresh hint. The two network ids
// belong to the table of part commands further down instead.
constexpr unsigned kFileLoadPoints = 34037;
constexpr unsigned kFileLoadLines = 34039;
constexpr unsigned kFileLoadVertices = 34040;
constexpr unsigned kFileSavePoints = 34079;
constexpr unsigned kFileSaveLines = 34080;
constexpr unsigned kFileSaveVertices = 34081;
constexpr unsigned kFileLoadNetwork = 34359;
constexpr unsigned kFileSaveNetwork = 34371;
/// The kind of file of a load or save command: 0 points, 6 lines, 7 vertex connections.
unsigned FileKindOf(unsigned id)
{
    if (id == kFileLoadPoints || id == kFileSavePoints) return KxStdType::kPoints;
    if (id == kFileLoadLines || id == kFileSaveLines) return KxStdType::kLines;
    return KxStdType::kVertices;
}

int FileLoad(unsigned id, KxCoorBase& project, const KxCoorFileChoice& choice, KxFeedback& feedback)
{
    if (id == kFileLoadPoints) {
        // The loader needs a place for its count, but the value is not used here; success is
        // judged by the return value alone.
        std::int64_t count = 0;
        return project.LoadCoorFile(choice.path, choice.type, 0, 0, &count, choice.list, choice.activeLine,
                                    choice.insideLine, choice.inHeightRange, feedback);
    }
    if (id == kFileLoadLines) return project.LoadLineFile(choice.path, choice.type, nullptr, feedback);
    return project.LoadVertexFile(choice.path, choice.type, feedback);
}

// The point saver takes the choice's appendMode, while the line and vertex savers take its
// openMode.
int FileSave(unsigned id, KxCoorBase& project, const KxCoorFileChoice& choice, KxFeedback& feedback)
{
    if (id == kFileSavePoints)
        return project.SaveCoorFile(choice.path, choice.type, choice.appendMode, choice.onlySelected, 0, 0, feedback);
    if (id == kFileSaveLines)
        return project.SaveLineFile(choice.path, choice.type, choice.openMode, choice.onlySelected,
                                    choice.onlySelectedPoints, 0, 0, nullptr, feedback);
    return project.SaveVertexFile(choice.path, choice.type, choice.openMode, choice.onlySelected, feedback);
}

/// The extension of the type's first wildcard ("*.K" gives "K"); empty for a wildcard extension ("*.*").
QString FileTypeExtension(KxStdType& registry, unsigned kind, unsigned type)
{
    // The filter is looked up by index, so the type is first converted with GetIndex for the same
    // kind.
    const QString wildcards = registry.GetFilter(registry.GetIndex(type, kind, 0, 0), kind, 0);
    const QString first = wildcards.section(u';', 0, 0).trimmed();
    const int dot = first.lastIndexOf(u'.');
    // For "*.K;*.KOO" the first entry is "*.K", its last dot is at 1 and the result is "K". An
    // entry without a dot gives no extension.
    const QString extension = dot < 0 ? QString() : first.mid(dot + 1);
    return extension.startsWith(u'*') ? QString() : extension;
}

/// The proposed name of a saver: the project's, given the extension of the default save type when that type
/// differs from the default load type or when the project has no name.
QString FileProposeSaveName(KxCoorBase& project, KxStdType& registry, unsigned kind, unsigned saveType)
{
    QString name = project.ProposeFileName(QString());
    const bool unnamed = project.GetName(0).isEmpty();
    // When the save type equals the default load type (flag 1), a named project keeps its proposed
    // name, extension included.
    if (saveType == registry.GetDefaultType(kind, 1) && !unnamed) return name;
    const QString extension = FileTypeExtension(registry, kind, saveType);
    // Without this return the name would end in a bare dot.
    if (extension.isEmpty()) return name;
    const int slash = std::max(name.lastIndexOf(u'/'), name.lastIndexOf(u'\\'));
    const int dot = name.lastIndexOf(u'.');
    // A dot counts as the start of an extension only behind the last separator. In "C:/a.b/plan"
    // the dot is at 4 and the slash at 6, so nothing is cut and the extension is appended to
    // "plan".
    if (dot > slash) name.truncate(dot);
    return name + u'.' + extension;
}

// The choice is prefilled with the proposed name and the default load type, then handed to the
// host to complete. Everything that changes the project or starts the task comes after the host
// has agreed, so a cancelled question leaves undo memory and data as they were.
int FileRunLoader(unsigned id, KxCoorBase& project, KxTaskHost& host)
{
    KxCoorFileChoice choice;
    choice.kind = FileKindOf(id);
    choice.path = project.ProposeFileName(QString());
    KxStdType* registry = project.Services().GetStdType();
    choice.type = registry ? registry->GetDefaultType(choice.kind, 1) : 0;
    if (id == kFileLoadPoints) choice.activeLine = project.GetActiveLine();
    if (!host.AskCoorFile(id, false, choice)) return 0;
    // Loaded polylines cannot be undone step by step: the undo memory is emptied first.
    if (id == kFileLoadLines && !project.ClearUndo(host.GetFeedback())) return 0;
    // Has to be read before loading, since the load itself fills the project; it decides the
    // refresh hint below.
    const bool wasEmpty = project.IsEmpty() != 0;
    host.StartTask(id);
    KxReports* reports = project.Services().GetReports(1);
    if (reports) reports->StartSumReport();
    const int loaded = FileLoad(id, project, choice, host.GetFeedback());
    // The summary and the task are closed before the result is tested, so a failed load does not
    // leave either of them open.
    KxProjectFileCommands::EndLoadSummary(reports);
    host.EndTask(id);
    if (!loaded) return 0;
    const bool fits = id != kFileLoadVertices && wasEmpty;
    // Points into an empty project give 7, lines into a filled one 6, and connections 4 even if
    // the project was empty.
    host.Refresh(fits ? 7 : (id == kFileLoadVertices ? 4 : 6), 0);
    return 1;
}

/// Vertex connections name their points: with equal names the polylines are saved with their coordinates.
bool FileVerticesNeedLines(KxCoorBase& project, KxFeedback& feedback)
{
    KxPointArray* store = project.GetPointArray();
    // No point array, or no name used twice, means the connections can be written as they are.
    if (!store || store->GetMultipleNames(nullptr) <= 0) return false;
    feedback.Ask(kxcoorbase::kModule, kxlinefiles::kSaveHelp, 1085, 0,
                 kxlinefiles::Text(kxlinefiles::kEqualNamesAsLines));
    return true;
}

// Returns 0 without asking for a file when the project has no points, whichever of the three kinds
// is to be saved.
int FileRunSaver(unsigned id, KxCoorBase& project, KxTaskHost& host)
{
    if (project.GetPointCount() <= 0) return 0;
    // The call repeats at most once, because the line id does not meet this condition again. The
    // second run makes its own choice with the line kind, and the host sees the line id for the
    // question and the task.
    if (id == kFileSaveVertices && FileVerticesNeedLines(project, host.GetFeedback()))
        return FileRunSaver(kFileSaveLines, project, host);
    KxCoorFileChoice choice;
    choice.kind = FileKindOf(id);
    KxStdType* registry = project.Services().GetStdType();
    // Flag 0 asks for the default save type; the loader uses flag 1 for the default load type.
    choice.type = registry ? registry->GetDefaultType(choice.kind, 0) : 0;
    choice.path = registry ? FileProposeSaveName(project, *registry, choice.kind, choice.type)
                           : project.ProposeFileName(QString());
    if (!host.AskCoorFile(id, true, choice)) return 0;
    host.StartTask(id);
    const int saved = FileSave(id, project, choice, host.GetFeedback());
    host.EndTask(id);
    return saved;
}
/// The loaders and savers of the parts, which ask for their own files.
struct FilePartCommand
{
    unsigned id;
    bool load;
    // Member function of the project that does the work. All entries share this signature, which
    // lets one runner serve them.
    int (KxCoorBase::*run)(KxFeedback&);
};
// A part command is added by one entry here: Handles and Run both find it through
// FilePartCommandOf.
constexpr FilePartCommand kFilePartCommands[] = {
    {34147, true, &KxCoorBase::LoadDtm},       {34160, false, &KxCoorBase::SaveDtm},
    {34173, true, &KxCoorBase::LoadAxes},      {34183, false, &KxCoorBase::SaveAxes},
    {34223, true, &KxCoorBase::LoadProfiles},  {34230, false, &KxCoorBase::SaveProfiles},
    {34381, true, &KxCoorBase::LoadObjects3D}, {34392, false, &KxCoorBase::SaveObjects3D},
    {kFileLoadNetwork, true, &KxCoorBase::LoadNetwork}, {kFileSaveNetwork, false, &KxCoorBase::SaveNetwork},
};

// The returned pointer refers to the constant table, so it stays valid after the call. Null means
// that the id is no part command.
const FilePartCommand* FilePartCommandOf(unsigned id)
{
    for (const FilePartCommand& command : kFilePartCommands)
        if (command.id == id) return &command;
    return nullptr;
}

/// Loads a part under a sum report of its warnings and refreshes the views, or saves it.
int FileRunPart(const FilePartCommand& command, KxCoorBase& project, KxTaskHost& host)
{
    // Unlike in FileRunLoader, the task starts before the file is chosen, since the project's
    // function does both.
    host.StartTask(command.id);
    if (!command.load) {
        const int saved = (project.*command.run)(host.GetFeedback());
        host.EndTask(command.id);
        return saved;
    }
    const bool wasEmpty = project.IsEmpty() != 0;
    KxReports* reports = project.Services().GetReports(1);
    if (reports) reports->StartSumReport();
    const int loaded = (project.*command.run)(host.GetFeedback());
    KxProjectFileCommands::EndLoadSummary(reports);
    host.EndTask(command.id);
    // A failed load leaves the views alone, but its summary and task have already been ended.
    if (loaded) host.Refresh(wasEmpty ? 7 : 6, 0);
    return loaded;
}
} // namespace

void KxProjectFileCommands::EndLoadSummary(KxReports* reports)
{
    if (!reports) return;
    // The count is read while the sum report is still open, because it decides the closing text.
    const bool warned = reports->GetSumCount(2) > 0;
    reports->EndSumReport(warned ? QStringLiteral("Während des Ladevorgangs wurden Warnungen ausgegeben.") : QString());
}

int KxProjectFileCommands::Handles(unsigned id)
{
    switch (id) {
    case kFileLoadPoints:
    case kFileLoadLines:
    case kFileLoadVertices:
    case kFileSavePoints:
    case kFileSaveLines:
    case kFileSaveVertices:
        return 1;
    default:
        return FilePartCommandOf(id) ? 1 : 0;
    }
}

// The Handles test is required because the last line takes whatever is left: an unknown id would
// otherwise reach FileRunSaver and be written as vertex connections.
int KxProjectFileCommands::Run(unsigned id, KxTaskHost& host)
{
    KxCoorBase* project = host.GetProject();
    if (!project || !Handles(id)) return 0;
    if (const FilePartCommand* part = FilePartCommandOf(id)) return FileRunPart(*part, *project, host);
    if (id == kFileLoadPoints || id == kFileLoadLines || id == kFileLoadVertices)
        return FileRunLoader(id, *project, host);
    return FileRunSaver(id, *project, host);
}
