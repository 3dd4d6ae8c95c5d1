// KxCoorBase: what the database adds to its sub-models: the open projects as the project's face lists them, the
// interactive back-scene load the drawing document installs, and a point added together with its connection into the
// terrain model.

#include "coorbase/KxCoorBase.h"

#include "api/KxDtm.h"
#include "coorbase/KxCoorUndo.h"
#include "sheet/KxDrawSheet.h"

namespace
{
/// The interactive back-scene load of the drawing document.
KxCoorBase::BackSceneLoader g_CoorBaseSceneLoader = nullptr;
} // namespace

std::vector<KxProject*> KxProject::GetOpenProjects()
{
    const std::vector<KxCoorBase*> open = KxCoorGeoTasks::GetOpenProjects();
    return std::vector<KxProject*>(open.begin(), open.end());
}

void KxCoorBase::SetBackSceneLoader(BackSceneLoader loader)
{
    g_CoorBaseSceneLoader = loader;
}

KxCoorSubModels::Scenes KxCoorBase::LoadScenes(KxFeedback& feedback)
{
    if (!g_CoorBaseSceneLoader) return {};
    return g_CoorBaseSceneLoader(*this, feedback);
}

int KxCoorBase::AddPointToDtm(char16_t* name, double x, double y, double z, std::uint32_t validity,
                              const tag_OBJINFO& info, int undo, KxFeedback& feedback)
{
    KxDtm* dtm = GetDtm(0);
    if (!dtm) return 0;
    KxCoorUndo* memory = undo ? GetUndo() : nullptr;
    if (memory) memory->StartGroup(0, 0);
    const std::int64_t index = AddNewPoint(name, x, y, z, validity, info, undo, nullptr, 0, feedback);
    const int connected = index >= 0 ? dtm->ConnectPoint(index, undo, false, feedback) : 0;
    if (memory) memory->CloseGroup();
    if (!connected) return 0;
    RefreshView(kWatchPoints);
    return 1;
}
