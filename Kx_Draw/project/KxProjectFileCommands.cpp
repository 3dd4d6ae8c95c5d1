// KxProjectFileCommands: loading and saving points, polylines and connections of a project, and its network (whose
// part asks for its own file).

#include "project/KxProjectFileCommands.h"

#include "api/KxNet.h"
#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "coorbase/KxCoorBase.h"
#include "project/KxTaskHost.h"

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

int FileLoad(unsigned id, KxCoorBase& project, const QString& path, KxFeedback& feedback)
{
    if (id == kFileLoadPoints) {
        std::int64_t count = 0;
        return project.LoadCoorFile(path, 0, 0, 0, &count, 0, nullptr, 0, 0, feedback);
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

int FileRunLoader(unsigned id, KxCoorBase& project, KxTaskHost& host)
{
    const QString path = host.AskFile(id, false);
    if (path.isEmpty()) return 0;
    const bool wasEmpty = project.IsEmpty() != 0;
    host.StartTask(id);
    KxReports* reports = KxCoreServices::Get().GetReports(1);
    if (reports) reports->StartSumReport();
    const int loaded = FileLoad(id, project, path, host.GetFeedback());
    if (reports) {
        const bool warned = reports->GetSumCount(2) > 0;
        reports->EndSumReport(warned ? QStringLiteral("Während des Ladevorgangs wurden Warnungen ausgegeben.")
                                     : QString());
    }
    host.EndTask(id);
    if (!loaded) return 0;
    const bool fits = id != kFileLoadVertices && wasEmpty;
    host.Refresh(fits ? 7 : (id == kFileLoadVertices ? 4 : 6), 0);
    return 1;
}
/// Loads a network file into the project's network (made on first use) under a sum report of its warnings.
int FileLoadNetwork(KxCoorBase& project, KxTaskHost& host)
{
    KxNet* net = project.GetNet(1);
    if (!net) return 0;
    const bool wasEmpty = project.IsEmpty() != 0;
    host.StartTask(kFileLoadNetwork);
    KxReports* reports = KxCoreServices::Get().GetReports(1);
    if (reports) reports->StartSumReport();
    const int loaded = net->Load(host.GetFeedback());
    if (reports) {
        const bool warned = reports->GetSumCount(2) > 0;
        reports->EndSumReport(warned ? QStringLiteral("Während des Ladevorgangs wurden Warnungen ausgegeben.")
                                     : QString());
    }
    host.EndTask(kFileLoadNetwork);
    if (loaded) host.Refresh(wasEmpty ? 7 : 6, 0);
    return loaded;
}

int FileSaveNetwork(KxCoorBase& project, KxTaskHost& host)
{
    KxNet* net = project.GetNet(0);
    if (!net) return 0;
    host.StartTask(kFileSaveNetwork);
    const int saved = net->Save(host.GetFeedback());
    host.EndTask(kFileSaveNetwork);
    return saved;
}
} // namespace

int KxProjectFileCommands::Handles(unsigned id)
{
    switch (id) {
    case kFileLoadPoints:
    case kFileLoadLines:
    case kFileLoadVertices:
    case kFileSavePoints:
    case kFileSaveLines:
    case kFileSaveVertices:
    case kFileLoadNetwork:
    case kFileSaveNetwork:
        return 1;
    default:
        return 0;
    }
}

int KxProjectFileCommands::Run(unsigned id, KxTaskHost& host)
{
    KxCoorBase* project = host.GetProject();
    if (!project || !Handles(id)) return 0;
    if (id == kFileLoadNetwork) return FileLoadNetwork(*project, host);
    if (id == kFileSaveNetwork) return FileSaveNetwork(*project, host);
    if (id == kFileLoadPoints || id == kFileLoadLines || id == kFileLoadVertices)
        return FileRunLoader(id, *project, host);
    const QString path = host.AskFile(id, true);
    if (path.isEmpty()) return 0;
    host.StartTask(id);
    const int saved = FileSave(id, *project, path, host.GetFeedback());
    host.EndTask(id);
    return saved;
}
