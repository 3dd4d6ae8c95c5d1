// KxProjectFileCommands: loading and saving points, polylines and connections of a project, and its parts (terrain
// model, alignments, profiles, 3D objects, network; each part asks for its own file).

#include "project/KxProjectFileCommands.h"

#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "coorbase/KxCoorBase.h"
#include "project/KxTaskHost.h"
#include "stdfile/KxStdType.h"

#include <QString>

namespace
{
constexpr unsigned kFileLoadPoints = 34037;
constexpr unsigned kFileLoadLines = 34039;
constexpr unsigned kFileLoadVertices = 34040;
constexpr unsigned kFileSavePoints = 34079;
constexpr unsigned kFileSaveLines = 34080;
constexpr unsigned kFileSaveVertices = 34081;
constexpr unsigned kFileLoadNetwork = 34359;
constexpr unsigned kFileSaveNetwork = 34371;
/// Line files are opened anew.
constexpr int kFileOpenNew = 4;

int FileLoad(unsigned id, KxCoorBase& project, const QString& path, unsigned type, KxFeedback& feedback)
{
    if (id == kFileLoadPoints) {
        std::int64_t count = 0;
        return project.LoadCoorFile(path, type, 0, 0, &count, 0, nullptr, 0, 0, feedback);
    }
    if (id == kFileLoadLines) return project.LoadLineFile(path, 0, nullptr, feedback);
    return project.LoadVertexFile(path, 0, feedback);
}

int FileSave(unsigned id, KxCoorBase& project, const QString& path, KxFeedback& feedback)
{
    if (id == kFileSavePoints) return project.SaveCoorFile(path, 0, -1, 0, 0, 0, feedback);
    if (id == kFileSaveLines) return project.SaveLineFile(path, 0, kFileOpenNew, 0, 0, 0, 0, nullptr, feedback);
    return project.SaveVertexFile(path, 0, kFileOpenNew, 0, feedback);
}

/// The file of a loader; for points with its type, the registry's preset load type proposed.
QString FileAskLoad(unsigned id, KxTaskHost& host, unsigned& type)
{
    if (id != kFileLoadPoints) return host.AskFile(id, false);
    KxStdType* registry = KxCoreServices::Get().GetStdType();
    type = registry ? registry->GetDefaultType(0, 1) : 0;
    return host.AskPointFile(id, type);
}

int FileRunLoader(unsigned id, KxCoorBase& project, KxTaskHost& host)
{
    unsigned type = 0;
    const QString path = FileAskLoad(id, host, type);
    if (path.isEmpty()) return 0;
    const bool wasEmpty = project.IsEmpty() != 0;
    host.StartTask(id);
    KxReports* reports = KxCoreServices::Get().GetReports(1);
    if (reports) reports->StartSumReport();
    const int loaded = FileLoad(id, project, path, type, host.GetFeedback());
    KxProjectFileCommands::EndLoadSummary(reports);
    host.EndTask(id);
    if (!loaded) return 0;
    const bool fits = id != kFileLoadVertices && wasEmpty;
    host.Refresh(fits ? 7 : (id == kFileLoadVertices ? 4 : 6), 0);
    return 1;
}
/// The loaders and savers of the parts, which ask for their own files.
struct FilePartCommand
{
    unsigned id;
    bool load;
    int (KxCoorBase::*run)(KxFeedback&);
};
constexpr FilePartCommand kFilePartCommands[] = {
    {34147, true, &KxCoorBase::LoadDtm},       {34160, false, &KxCoorBase::SaveDtm},
    {34173, true, &KxCoorBase::LoadAxes},      {34183, false, &KxCoorBase::SaveAxes},
    {34223, true, &KxCoorBase::LoadProfiles},  {34230, false, &KxCoorBase::SaveProfiles},
    {34381, true, &KxCoorBase::LoadObjects3D}, {34392, false, &KxCoorBase::SaveObjects3D},
    {kFileLoadNetwork, true, &KxCoorBase::LoadNetwork}, {kFileSaveNetwork, false, &KxCoorBase::SaveNetwork},
};

const FilePartCommand* FilePartCommandOf(unsigned id)
{
    for (const FilePartCommand& command : kFilePartCommands)
        if (command.id == id) return &command;
    return nullptr;
}

/// Loads a part under a sum report of its warnings and refreshes the views, or saves it.
int FileRunPart(const FilePartCommand& command, KxCoorBase& project, KxTaskHost& host)
{
    host.StartTask(command.id);
    if (!command.load) {
        const int saved = (project.*command.run)(host.GetFeedback());
        host.EndTask(command.id);
        return saved;
    }
    const bool wasEmpty = project.IsEmpty() != 0;
    KxReports* reports = KxCoreServices::Get().GetReports(1);
    if (reports) reports->StartSumReport();
    const int loaded = (project.*command.run)(host.GetFeedback());
    KxProjectFileCommands::EndLoadSummary(reports);
    host.EndTask(command.id);
    if (loaded) host.Refresh(wasEmpty ? 7 : 6, 0);
    return loaded;
}
} // namespace

void KxProjectFileCommands::EndLoadSummary(KxReports* reports)
{
    if (!reports) return;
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

int KxProjectFileCommands::Run(unsigned id, KxTaskHost& host)
{
    KxCoorBase* project = host.GetProject();
    if (!project || !Handles(id)) return 0;
    if (const FilePartCommand* part = FilePartCommandOf(id)) return FileRunPart(*part, *project, host);
    if (id == kFileLoadPoints || id == kFileLoadLines || id == kFileLoadVertices)
        return FileRunLoader(id, *project, host);
    const QString path = host.AskFile(id, true);
    if (path.isEmpty()) return 0;
    host.StartTask(id);
    const int saved = FileSave(id, *project, path, host.GetFeedback());
    host.EndTask(id);
    return saved;
}
