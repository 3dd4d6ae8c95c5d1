// KxCoorSubModels: the computing parts of the project by kind (made on demand by the makers their libraries
// install), the back scenes - drawing sheets held in world coordinates and stored in the back-scene file one
// sheet after the other - and the task notifications to the main frame.

#include "coorbase/KxCoorSubModels.h"

#include "api/KxAxes.h"
#include "api/KxDtm.h"
#include "api/KxGeo.h"
#include "api/KxNet.h"
#include "api/KxObjects3D.h"
#include "api/KxProfiles.h"
#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "coorbase/KxCoorBaseTexts.h"
#include "coorbase/KxCoorDisplay.h"
#include "coorbase/KxCoorTaskTexts.h"
#include "coorbase/KxUser.h"
#include "data/KxOverFrameLink.h"
#include "drawing/KxDrawDesc.h"
#include "files/KxFile.h"
#include "platform/KxFormat.h"
#include "platform/KxTrace.h"
#include "sheet/KxBackSceneFile.h"
#include "sheet/KxDrawFileRecords.h"
#include "sheet/KxDrawSheet.h"
#include "utilities/KxFeedback.h"

#include <QStringView>
#include <algorithm>
#include <array>

namespace
{
/// The makers of the computing parts, by kind.
std::array<KxProject::FacadeMaker, KxCoorFacade::kKindCount> g_SubModelMakers{};
KxProject::EmptyProjectMaker g_SubModelEmptyProjectMaker = nullptr;

/// Core setting of the encoding of written files.
constexpr unsigned kSubModelEncodingSetting = 37;
/// A sheet made from its start record, a sheet header of the drawing file (number, size (cm), type, the six frame
/// parameters and the name) over the layers of the services; null when the record cannot be read.
std::unique_ptr<KxDrawSheet> SceneSheetOf(QStringView start, KxCoreServices& services)
{
    KxDrawFileRecords::Header header;
    if (!KxDrawFileRecords::ReadHeader(start, QString(), header)) return nullptr;
    const double width = header.params[6];
    const double height = header.params[7];
    auto sheet = std::make_unique<KxDrawSheet>(width, height, nullptr, header.type, header.name);
    double params[8] = {};
    std::copy(header.params, header.params + 6, params);
    // Start adds its margin to the size again.
    params[6] = width - 1e-5;
    params[7] = height - 1e-5;
    sheet->SetLayers(services.GetLayers());
    sheet->Start(params, 0, 1, 1);
    sheet->SetNumber(header.number);
    return sheet;
}
} // namespace

// ---- Computing parts ------------------------------------------------------------------------------------

void KxProject::SetFacadeMaker(KxCoorFacadeKind kind, FacadeMaker maker)
{
    g_SubModelMakers[static_cast<std::size_t>(kind)] = maker;
}

int KxProject::HasFacadeMaker(KxCoorFacadeKind kind)
{
    return g_SubModelMakers[static_cast<std::size_t>(kind)] ? 1 : 0;
}

void KxProject::SetEmptyProjectMaker(EmptyProjectMaker maker)
{
    g_SubModelEmptyProjectMaker = maker;
}

KxProject* KxProject::MakeEmptyProject()
{
    KxProject* project = g_SubModelEmptyProjectMaker ? g_SubModelEmptyProjectMaker() : nullptr;
    return project && project->GetPointCount() == 0 ? project : nullptr;
}

KxCoorSubModels::KxCoorSubModels(KxProject& project, State state, Parts parts, Calls calls)
    : m_project(project), m_state(state), m_parts(parts), m_calls(std::move(calls))
{}

KxCoorFacade* KxCoorSubModels::FacadeOf(KxCoorFacadeKind kind, int create)
{
    std::unique_ptr<KxCoorFacade>& facade = m_state.facades[static_cast<std::size_t>(kind)];
    if (facade || !create) return facade.get();
    const KxProject::FacadeMaker maker = g_SubModelMakers[static_cast<std::size_t>(kind)];
    if (!maker) return nullptr;
    facade = maker(m_project);
    if (kind == KxCoorFacadeKind::Dtm) ApplyDtmViewLines();
    return facade.get();
}

void KxCoorSubModels::SetFacade(KxCoorFacadeKind kind, std::unique_ptr<KxCoorFacade> facade)
{
    m_state.facades[static_cast<std::size_t>(kind)] = std::move(facade);
}

void KxCoorSubModels::ApplyDtmViewLines()
{
    KxDtm* dtm = GetDtm(0);
    if (!dtm) return;
    for (const QString& line : m_state.dtmViewLines) {
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        dtm->SetViewParams(line.left(equals), line.mid(equals + 1));
    }
}

KxDtm* KxCoorSubModels::GetDtm(int create)
{
    return dynamic_cast<KxDtm*>(FacadeOf(KxCoorFacadeKind::Dtm, create));
}

KxAxes* KxCoorSubModels::GetAxes(int create)
{
    return dynamic_cast<KxAxes*>(FacadeOf(KxCoorFacadeKind::Axes, create));
}

KxProfiles* KxCoorSubModels::GetProfiles(int create)
{
    if (create) GetAxes(1);
    return dynamic_cast<KxProfiles*>(FacadeOf(KxCoorFacadeKind::Profiles, create));
}

KxObjects3D* KxCoorSubModels::GetObjects3D(int create)
{
    return dynamic_cast<KxObjects3D*>(FacadeOf(KxCoorFacadeKind::Objects3D, create));
}

KxGeo* KxCoorSubModels::GetGeo(int create)
{
    return dynamic_cast<KxGeo*>(FacadeOf(KxCoorFacadeKind::Geo, create));
}

KxNet* KxCoorSubModels::GetNet(int create)
{
    return dynamic_cast<KxNet*>(FacadeOf(KxCoorFacadeKind::Net, create));
}

KxUser* KxCoorSubModels::GetUser(int create)
{
    return dynamic_cast<KxUser*>(FacadeOf(KxCoorFacadeKind::User, create));
}

// ---- Back scenes ----------------------------------------------------------------------------------------

int KxCoorSubModels::ReadBackScenes(const QString& path, KxFeedback& progress,
                                    std::vector<std::unique_ptr<KxDrawSheet>>& scenes, KxCoreServices& services)
{
    KxFile file;
    file.SetFeedback(&progress);
    if (!file.Open(path, 1, 13, 26)) return 0;
    std::vector<std::unique_ptr<KxDrawSheet>> loaded;
    for (const KxBackSceneFile::Block& block : KxBackSceneFile::Blocks(file)) {
        QString start;
        file.Read(start, static_cast<std::uint64_t>(block.first), 0);
        std::unique_ptr<KxDrawSheet> sheet = SceneSheetOf(start, services);
        if (!sheet) {
            progress.Note(kxcoorbase::kModule, kxw::Format(kxcoortasks::Text(29803), path, block.first));
            file.Close(0);
            return 0;
        }
        // No head: an empty sheet, or the loading was cancelled (then the progress still says stop).
        if (block.last > block.first && !sheet->LoadMetaFile(&file, block.first + 1, block.last, 0, nullptr, progress) &&
            !progress.Progress(100.0)) {
            file.Close(0);
            return 0;
        }
        sheet->PlanToUtm(1);
        loaded.push_back(std::move(sheet));
    }
    file.Close(0);
    for (auto& sheet : loaded)
        scenes.push_back(std::move(sheet));
    return 1;
}

int KxCoorSubModels::LoadBackScene(const QString& path, KxFeedback& progress)
{
    return ReadBackScenes(path, progress, m_state.backScenes, *m_state.app);
}

int KxCoorSubModels::LoadBackScene(std::vector<std::unique_ptr<KxDrawSheet>>& scenes, KxFeedback& feedback)
{
    Scenes loaded = m_calls.loadScenes(feedback);
    if (loaded.empty() || !loaded.front()) return 0;
    // The first sheet is taken; the others of the load are dropped.
    std::unique_ptr<KxDrawSheet> sheet = std::move(loaded.front());
    sheet->InvalidateMinMax();
    KxRect extent;
    sheet->GetMinMaxBox(&extent, 0, true);
    KxRect project;
    m_parts.display.GetMinMaxBox(&project, 0, 0, 0);
    if (!extent.IsOverlappedBy(project))
        feedback.Ask(kxcoorbase::kModule, kxcoorbase::kSaveHelp, kxcoorbase::kInformationPicture, 0,
                     kxcoorbase::Text(kxcoorbase::kBackSceneOutside), extent.left, extent.bottom, extent.right,
                     extent.top);
    scenes.push_back(std::move(sheet));
    m_parts.display.SetShowOfItem(20, 1);
    m_state.backSceneModified = 1;
    return 1;
}

int KxCoorSubModels::SaveBackScene(const QString& path, KxFeedback* progress, int archive)
{
    KxFile file;
    KxFeedback& feedback = progress ? *progress : KxFeedback::Silent();
    file.SetFeedback(&feedback);
    // An X file that cannot be written must fail the save: the project file would list it.
    if (!file.Open(path, 4, 13, 26)) return 0;
    file.SetEncoding(m_state.app->GetSetting(kSubModelEncodingSetting));
    int result = 1;
    for (std::size_t i = 0; i < m_state.backScenes.size(); ++i) {
        KxDrawSheet& sheet = *m_state.backScenes[i];
        sheet.UtmToPlan(1);
        if (progress && !progress->Progress(10.0)) {
            result = 0;
        } else if (result && sheet.PrepareOutput(nullptr, nullptr, 1, KxDrawSheet::kOutputFile) == 1) {
            sheet.SetNumber(static_cast<int>(i) + 1);
            std::int64_t viewports = 0;
            result = sheet.SaveMetaFile(&file, sheet.GetName(), &viewports, 0, 1, 1, archive, 0, feedback);
            if (progress && !progress->Progress(90.0)) result = 0;
        }
        sheet.PlanToUtm(1);
    }
    if (!file.Close(0)) result = 0;
    if (!result) kxw::Trace(QStringLiteral("CoorBase.SaveBackScene: %s not written"), path);
    return result;
}

int KxCoorSubModels::RemoveScene()
{
    m_state.backScenes.clear();
    m_state.backSceneModified = 1;
    return 1;
}

int KxCoorSubModels::HasBackSceneImages() const
{
    for (const auto& sheet : m_state.backScenes) {
        if (sheet->HasElementsOfType(kDrawImage)) return 1;
    }
    return 0;
}

int KxCoorSubModels::UndoBackScenes(int undo)
{
    for (const auto& sheet : m_state.backScenes) {
        double x = 0.0;
        double y = 0.0;
        sheet->UtmToPlan(1);
        if (undo)
            sheet->EditUndo(&x, &y);
        else
            sheet->EditRedo(&x, &y);
        sheet->PlanToUtm(1);
    }
    m_state.backSceneModified = 1;
    return 1;
}

// ---- Tasks ----------------------------------------------------------------------------------------------

void KxCoorSubModels::StartTask(unsigned commandId)
{
    if (KxOverFrameLink* frame = KxOverFrameLink::Get()) frame->StartTask(commandId);
}

void KxCoorSubModels::EndTask(unsigned commandId)
{
    if (KxOverFrameLink* frame = KxOverFrameLink::Get()) frame->CloseTask(commandId);
}
