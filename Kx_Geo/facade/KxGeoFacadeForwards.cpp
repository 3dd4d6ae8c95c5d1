// KxGeoFacade: the interactive commands the project forwards to its geodetic part (see KxGeoFacade.h).

#include "facade/KxGeoFacade.h"

#include "api/KxProject.h"
#include "api/KxTaskCall.h"
#include "obs/KxObsData.h"
#include "obs/KxObsFileDecision.h"
#include "platform/KxStringTable.h"
#include "rawfile/KxObsType.h"

#include <QFileInfo>

namespace kxgeofacadeforwards
{
/// Runs the dialog function of the user interface's family as a direct command; -1 when it is not offered.
int RunFamilyCommand(KxGeoFacade& geo, const char* function, KxFeedback& feedback)
{
    KxTaskCall call;
    call.function = QString::fromLatin1(function);
    call.feedback = &feedback;
    geo.RunTask(call);
    return call.available ? call.result : -1;
}

/// The observation file types of the registry as the file dialog offers them.
QList<KxObsFileDecision::Type> OfferedObsTypes(const KxObsType& types)
{
    QList<KxObsFileDecision::Type> offered;
    for (int index = 0; index < types.GetTypeCount(); ++index)
        offered.append({types.GetFilterDesc(index), types.GetFilter(index), types.GetType(index)});
    return offered;
}

/// The observations' own file, else a file named after the project in its folder.
QString ProposedObsFile(const KxObsData& obs, const KxProject& project)
{
    if (!obs.GetFileName().isEmpty()) return obs.GetFileName();
    const QString base = QFileInfo(project.GetName(1)).completeBaseName();
    return project.ProposePointFileName((base.isEmpty() ? QStringLiteral("Polar") : base) + QStringLiteral(".7"));
}
} // namespace kxgeofacadeforwards

int KxGeoFacade::LoadObs(KxFeedback& feedback)
{
    using namespace kxgeofacadeforwards;
    KxObsData& obs = *GetObsData(1);
    if (!obs.CheckLoad(true, feedback)) return 0;
    const KxObsType types;
    KxObsFileDecision decision(false, kxw::LoadString(KxObsFileDecision::kLoadTitle), ProposedObsFile(obs, m_project),
                               OfferedObsTypes(types), types.GetType(0));
    if (!feedback.Decide(decision) || decision.path.isEmpty()) return 0;
    return LoadObs(decision.path, static_cast<int>(decision.type), feedback);
}

int KxGeoFacade::SaveObs(KxFeedback& feedback)
{
    using namespace kxgeofacadeforwards;
    KxObsData& obs = *GetObsData(1);
    if (!obs.CheckSave() || !m_project.NeedUniquePointNames(feedback)) return 0;
    const KxObsType types;
    KxObsFileDecision decision(true, kxw::LoadString(KxObsFileDecision::kSaveTitle), ProposedObsFile(obs, m_project),
                               OfferedObsTypes(types), types.GetType(types.GetDefaultIndex()));
    if (!feedback.Decide(decision) || decision.path.isEmpty()) return 0;
    return SaveObs(decision.path, static_cast<int>(decision.type), feedback);
}

int KxGeoFacade::LoadRawData(KxFeedback& feedback)
{
    return kxgeofacadeforwards::RunFamilyCommand(*this, "LoadRawData", feedback);
}

int KxGeoFacade::SaveRawDataToNxo(KxFeedback& feedback)
{
    return kxgeofacadeforwards::RunFamilyCommand(*this, "SaveRawDataToNxo", feedback);
}

int KxGeoFacade::SaveNivDataToNxo(KxFeedback& feedback)
{
    return kxgeofacadeforwards::RunFamilyCommand(*this, "SaveNivDataToNxo", feedback);
}

int KxGeoFacade::NeedUnitedStations(KxFeedback& feedback)
{
    KxTaskCall call;
    call.feedback = &feedback;
    return NeedUnitedStations(call);
}
