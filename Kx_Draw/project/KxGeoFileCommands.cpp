// KxGeoFileCommands: the geodetic part's file commands through the project (see KxGeoFileCommands.h).

#include "project/KxGeoFileCommands.h"

#include "api/KxGeo.h"
#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "coorbase/KxCoorBase.h"
#include "project/KxProjectFileCommands.h"
#include "project/KxTaskDispatch.h"
#include "project/KxTaskHost.h"

namespace kxgeofilecommands
{
// Picks the path in RunCommand: a Save is called directly, both loads go through RunLoad, and only
// Load opens a summary of reports there.
enum class Kind
{
    Load,        ///< a load under a summary of its warnings, the stations placed again
    QuietLoad,   ///< a load without a summary, the stations placed again
    Save,        ///< a save or export
};

// One row per command id; `run` is a member pointer, so the same table serves whichever project
// the host gives at the time of the call.
struct Command
{
    unsigned id;
    Kind kind;
    int (KxCoorBase::*run)(KxFeedback&);
};

// Searched from the top with the first match winning, so an id may stand only once here and must
// not appear in kFileTransformations, which RunCommand asks first.
constexpr Command kCommands[] = {
    {34284, Kind::Load, &KxCoorBase::LoadPolar},
    {34298, Kind::Load, &KxCoorBase::LoadGps},
    {34266, Kind::QuietLoad, &KxCoorBase::LoadRawData},
    {34275, Kind::QuietLoad, &KxCoorBase::LoadNivData},
    {34290, Kind::Save, &KxCoorBase::SavePolar},
    {34302, Kind::Save, &KxCoorBase::SaveGps},
    {34433, Kind::Save, &KxCoorBase::SaveRawDataToNxo},
    {34434, Kind::Save, &KxCoorBase::SaveNivDataToNxo},
};

struct FileTransformation
{
    unsigned id;
    // Handed to `run` as its first argument, which lets two ids share a method: 34246 calls
    // TransPointFile with 0, 34248 calls it with 1.
    int byParameters;
    int (KxCoorBase::*run)(int, KxFeedback&);
};

constexpr FileTransformation kFileTransformations[] = {
    {34246, 0, &KxCoorBase::TransPointFile},
    {34248, 1, &KxCoorBase::TransPointFile},
    {34245, 0, &KxCoorBase::TransDxfFile},
    {34247, 1, &KxCoorBase::TransDxfFile},
};

/// Both stores of the geodetic part, placed anew on the points.
constexpr int kRebuildPositions = 1;
constexpr unsigned kBothStores = 0;
/// Refresh hint of other items than points and polylines.
constexpr int kHintItems = 4;

const Command* CommandOf(unsigned id)
{
    for (const Command& command : kCommands)
        if (command.id == id) return &command;
    return nullptr;
}

const FileTransformation* FileTransformationOf(unsigned id)
{
    for (const FileTransformation& transformation : kFileTransformations)
        if (transformation.id == id) return &transformation;
    return nullptr;
}

// Returns the loader's own result unchanged, so a negative value reaches Run and leads to the
// message there.
int RunLoad(const Command& command, KxCoorBase& project, KxTaskHost& host)
{
    // Stays null for a QuietLoad, so no summary is started; EndLoadSummary is called in either
    // case and gets that null.
    KxReports* reports = command.kind == Kind::Load ? project.Services().GetReports(1) : nullptr;
    if (reports) reports->StartSumReport();
    const int loaded = (project.*command.run)(host.GetFeedback());
    // Comes before the result is looked at, so that a summary is also closed after a cancelled or
    // failed load.
    KxProjectFileCommands::EndLoadSummary(reports);
    // With 0 or a negative result nothing was loaded, and the stations and views stay as they are.
    if (loaded > 0) {
        if (KxGeo* geo = project.GetGeo(0)) geo->Reposition(kRebuildPositions, kBothStores);
        host.Refresh(kHintItems, 0);
    }
    return loaded;
}

// The id must have passed Handles: the result of CommandOf is dereferenced without a test for
// null.
int RunCommand(unsigned id, KxCoorBase& project, KxTaskHost& host)
{
    if (const FileTransformation* transformation = FileTransformationOf(id))
        return (project.*transformation->run)(transformation->byParameters, host.GetFeedback());
    const Command& command = *CommandOf(id);
    if (command.kind == Kind::Save) return (project.*command.run)(host.GetFeedback());
    return RunLoad(command, project, host);
}
} // namespace kxgeofilecommands

int KxGeoFileCommands::Handles(unsigned id)
{
    return kxgeofilecommands::CommandOf(id) || kxgeofilecommands::FileTransformationOf(id) ? 1 : 0;
}

int KxGeoFileCommands::Run(unsigned id, KxTaskHost& host)
{
    KxCoorBase* project = host.GetProject();
    if (!project || !Handles(id)) return 0;
    // Asked before StartTask, so a command whose part is missing never starts a task in the host.
    if (!KxProject::HasFacadeMaker(KxCoorFacadeKind::Geo)) {
        KxTaskDispatch::TellNotAvailable(KxCoorFacadeKind::Geo, false, host.GetFeedback());
        return -1;
    }
    host.StartTask(id);
    const int result = kxgeofilecommands::RunCommand(id, *project, host);
    host.EndTask(id);
    // The part is there but the command came back negative; the task is ended first, so the
    // message does not appear inside it.
    if (result < 0) KxTaskDispatch::TellNotAvailable(KxCoorFacadeKind::Geo, true, host.GetFeedback());
    return result;
}
