/*
 * Gives a project one access point to its observation store (kind 2) and its GNSS store (kind 3).
 * The observation store is made on first demand; queries that do not need it answer with zero, an
 * empty value or a fixed result while it is missing. Undo groups closed in either store are
 * recorded in the project's undo memory and come back through ReplayUndo. Placed stations are kept
 * as copies beside the store, and changes to the points or their names call InvalidatePos before
 * touching the stores. Named commands enter through RunTask, which checks their data, prepares the
 * observations and passes them to the installed dialog family.
 */
#include "facade/KxGeoFacade.h"

#include "api/KxNet.h"
#include "api/KxProject.h"
#include "api/KxTaskCall.h"
#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "datumtrans/KxTransDatumDecision.h"
#include "facade/KxObsUndoStep.h"
#include "framework/KxUndoMemory.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "obs/KxObsTable.h"
#include "obs/KxObsTexts.h"
#include "obsanalysis/KxBestPoint.h"
#include "obsanalysis/KxTraverseSearch.h"
#include "platform/KxFormat.h"
#include "points/KxPointArray.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxServices.h"

#include <algorithm>

namespace
{
// One pointer serves all facades of the process. While it is null, RunTask reports the commands of
// the task table as unavailable; the two Remove commands run without it.
KxGeoFacade::DialogFamily g_geoDialogFamily = nullptr;
/// Core settings of the observation file: comment lines at its start, and its encoding.
constexpr unsigned kxGeoSettingComments = 27;
// Read once, when GetObsData makes the store. A later change of the setting does not reach a store
// that already exists through this code.
constexpr unsigned kxGeoSettingEncoding = 37;
/// The project's display item of the observations.
constexpr unsigned kxGeoItemObservations = 16;
/// The network's kind of GNSS baselines.
constexpr int kxGeoNetBaselines = 9;

/// What a task needs before its dialog may start.
enum class KxGeoNeed
{
    Nothing,
    ObsStore,     ///< an observation store
    AnyStore,     ///< an observation or GNSS store
    GnssStations, ///< GNSS stations (none without a GNSS store)
    NetBaselines, ///< GNSS baselines of the project's network
    MakeObsStore, ///< the observation store, made when missing
};

// One row per command that may open a dialog. RunTask finds it by comparing the function name
// exactly, including case.
struct KxGeoTask
{
    const char* function;
    KxGeoNeed need;
    int firstVariant; ///< the variants of the argument that exist; 0, 0: any argument
    int lastVariant;
};

// A command must have a row here to be started: RunTask marks a name that is not found as
// unavailable. Where the need is Nothing, RunTask makes no check of the data itself, so the dialog
// has to cope with missing data.
const KxGeoTask kxGeoTasks[] = {
    {"RunAltitudeDialog", KxGeoNeed::Nothing, 0, 0},
    {"RunPolarDialog", KxGeoNeed::ObsStore, 0, 0},
    {"RunPointStackDialog", KxGeoNeed::AnyStore, 0, 0},
    {"RunNivLineCalcDialog", KxGeoNeed::ObsStore, 0, 0},
    {"RunResectionDialog", KxGeoNeed::Nothing, 0, 0},
    {"RunSectionDialog", KxGeoNeed::Nothing, 0, 0},
    {"RunPolar1Dialog", KxGeoNeed::Nothing, 0, 0},
    {"RunIntersect2DistDialog", KxGeoNeed::Nothing, 0, 0},
    {"RunIntersect3DistDialog", KxGeoNeed::Nothing, 0, 0},
    {"RunFreeStatDialog", KxGeoNeed::Nothing, 0, 0},
    {"RunDatabaseLoadDialog", KxGeoNeed::Nothing, 0, 0},
    {"RunOrientDialog", KxGeoNeed::Nothing, 0, 0},
    {"RunTraverseDialog", KxGeoNeed::Nothing, 1, 4},
    {"RunGpsTraverseDialog", KxGeoNeed::NetBaselines, 0, 0},
    {"RunFacadeDialog", KxGeoNeed::ObsStore, 0, 0},
    {"RunFacadeOffsetDialog", KxGeoNeed::Nothing, 0, 0},
    {"RunLineParDialog", KxGeoNeed::Nothing, 0, 0},
    {"RunIntersectLinesDialog", KxGeoNeed::Nothing, 0, 0},
    {"RunLineJoinByArcDialog", KxGeoNeed::Nothing, 0, 0},
    {"RunCircleDefDialog", KxGeoNeed::Nothing, 0, 0},
    {"RunIntersectCircleDialog", KxGeoNeed::Nothing, 0, 0},
    {"RunIntersectCirclesDialog", KxGeoNeed::Nothing, 0, 0},
    {"RunLineTrimDialog", KxGeoNeed::Nothing, 0, 0},
    {"RunLinePointsDialog", KxGeoNeed::Nothing, 0, 0},
    {"RunOffsetDialog", KxGeoNeed::Nothing, 0, 0},
    {"RunRect3PointsDialog", KxGeoNeed::Nothing, 0, 0},
    {"RunMiddleLineDialog", KxGeoNeed::Nothing, 0, 0},
    {"RunCheckDistDialog", KxGeoNeed::Nothing, 0, 0},
    {"RunLineAzimDialog", KxGeoNeed::Nothing, 0, 0},
    {"RunNivGridDialog", KxGeoNeed::Nothing, 0, 0},
    {"RunIntersectPlaneDialog", KxGeoNeed::MakeObsStore, 0, 0},
    {"RunXyzMoveDialog", KxGeoNeed::Nothing, 0, 0},
    {"RunTransConformDialog", KxGeoNeed::Nothing, 0, 0},
    {"RunTransLinearDialog", KxGeoNeed::Nothing, 1, 4},
    {"RunTransControlDialog", KxGeoNeed::Nothing, 1, 6},
    {"RunReplPointsDialog", KxGeoNeed::Nothing, 0, 0},
    {"RunCoordsRotBaseDialog", KxGeoNeed::Nothing, 0, 0},
    {"RunConvergenceDialog", KxGeoNeed::Nothing, 0, 0},
    {"RunUtmGridDialog", KxGeoNeed::Nothing, 0, 0},
    {"RunGeoidEditDialog", KxGeoNeed::Nothing, 0, 0},
    {"RunEllipsPosDialog", KxGeoNeed::Nothing, 0, 0},
    {"RunSeekObsDialog", KxGeoNeed::Nothing, 2, 9},
    {"ListPolar", KxGeoNeed::ObsStore, 0, 0},
    {"UnitePolar", KxGeoNeed::ObsStore, 0, 0},
    {"ComparePolar", KxGeoNeed::ObsStore, 0, 0},
    {"ReducePolar", KxGeoNeed::ObsStore, 0, 0},
    {"IdentifyPolar", KxGeoNeed::ObsStore, 0, 0},
    {"CheckPolar", KxGeoNeed::ObsStore, 0, 0},
    {"ScaleDistances", KxGeoNeed::Nothing, 0, 0},
    {"ReduceOrthometric", KxGeoNeed::ObsStore, 0, 0},
    {"ListPolarLoops", KxGeoNeed::ObsStore, 0, 0},
    {"DrawPolar", KxGeoNeed::ObsStore, 0, 0},
    {"RunObsEditDialog", KxGeoNeed::MakeObsStore, 0, 0},
    {"RunGpsEditDialog", KxGeoNeed::Nothing, 0, 0},
    {"RunGpsCorrectDialog", KxGeoNeed::Nothing, 0, 0},
    {"RunGpsToUtmDialog", KxGeoNeed::GnssStations, 0, 0},
    {"RunGpsCheckDialog", KxGeoNeed::GnssStations, 0, 0},
    {"UniteGps", KxGeoNeed::Nothing, 0, 0},
    {"EvaluateIndexCorr", KxGeoNeed::Nothing, 0, 0},
    {"CalibrateInstrument", KxGeoNeed::Nothing, 0, 0},
    {"ListRawStakeout", KxGeoNeed::Nothing, 0, 0},
    {"ListGpsStakeout", KxGeoNeed::Nothing, 0, 0},
    {"ListGpsFieldbook", KxGeoNeed::Nothing, 0, 0},
    {"ListGps", KxGeoNeed::GnssStations, 0, 0},
    {"ListGpsLoops", KxGeoNeed::GnssStations, 0, 0},
    {"EditStaves", KxGeoNeed::Nothing, 0, 0},
    {"EditRefSystems", KxGeoNeed::Nothing, 0, 0},
    {"EditInstruments", KxGeoNeed::Nothing, 0, 0},
    {"EditPrisms", KxGeoNeed::Nothing, 0, 0},
    {"ListRawFieldbook", KxGeoNeed::Nothing, 0, 0},
    {"EvaluateRefraction", KxGeoNeed::Nothing, 0, 0},
    {"EditRawFieldbook", KxGeoNeed::Nothing, 0, 0},
    {"EditNivFieldbook", KxGeoNeed::Nothing, 0, 0},
    {"ListNivFieldbook", KxGeoNeed::Nothing, 0, 0},
    {"CheckNivInstrument", KxGeoNeed::Nothing, 0, 0},
    {"LoadRawData", KxGeoNeed::Nothing, 0, 0},
    {"SaveRawDataToNxo", KxGeoNeed::Nothing, 0, 0},
    {"DetectRealized", KxGeoNeed::ObsStore, 0, 0},
    {"LoadNivData", KxGeoNeed::Nothing, 0, 0},
    {"SaveNivDataToNxo", KxGeoNeed::Nothing, 0, 0},
};

/// The observation commands bind the targets to the project's points by name (the links may predate edits of the
/// points) and check that no station has a target of its own name (the report shown through the call's
/// feedback); a failed check stops those that compute with the points, while the list and the editor go on. The
/// comparison and the reductions work on placed stations.
struct KxGeoObsPreparation
{
    const char* function;
    bool stopOnNames;
    bool placed = false;
};

// Commands without a row skip the name check and the placing. RunTask applies a row only when an
// observation store exists.
const KxGeoObsPreparation kxGeoObsPreparations[] = {
    {"ListPolar", false},        {"ComparePolar", true, true}, {"ReducePolar", true, true}, {"UnitePolar", true},
    {"RunObsEditDialog", false}, {"ReduceOrthometric", true},  {"CheckPolar", true},
};

const KxGeoObsPreparation* GeoFindPreparation(const QString& function)
{
    const auto* end = std::end(kxGeoObsPreparations);
    const auto* it = std::find_if(std::begin(kxGeoObsPreparations), end,
                                  [&](const KxGeoObsPreparation& p) { return function == QLatin1String(p.function); });
    return it == end ? nullptr : it;
}

/// False when the command must not start.
bool GeoPrepareObsCommand(const KxGeoObsPreparation* preparation, KxObsData& obs, KxFeedback& feedback)
{
    if (!preparation) return true;
    // The indices are assigned before the names are checked, so that the check meets targets
    // already bound to the current points.
    obs.AssignIndices();
    // UpdateNames stands first so that it runs, and reports, for every prepared command. When it
    // fails, ListPolar still goes on (false || true), while CheckPolar stops (false || false).
    return obs.UpdateNames(true, feedback) || !preparation->stopOnNames;
}

const KxGeoTask* GeoFindTask(const QString& function)
{
    const auto* end = std::end(kxGeoTasks);
    const auto* it = std::find_if(std::begin(kxGeoTasks), end,
                                  [&](const KxGeoTask& t) { return function == QLatin1String(t.function); });
    return it == end ? nullptr : it;
}

/// The search dialogs exist for slope distances, horizontal distances, bearings, height differences and baselines.
bool GeoVariantExists(const KxGeoTask& task, int arg)
{
    // A first variant of 0 marks a command that takes any argument, so the range test below
    // applies only to rows with real limits. RunTraverseDialog with 1 to 4 accepts 4 and refuses
    // 5.
    if (task.firstVariant == 0) return true;
    if (QLatin1String(task.function) == QLatin1String("RunSeekObsDialog"))
        return arg == 2 || arg == 3 || arg == 5 || arg == 7 || arg == 9;
    return arg >= task.firstVariant && arg <= task.lastVariant;
}

} // namespace

const QString& KxGeoFacade::Module()
{
    return kxobs::GeoModule();
}

std::unique_ptr<KxCoorFacade> KxGeoFacade::Make(KxProject& project)
{
    return std::make_unique<KxGeoFacade>(project);
}

void KxGeoFacade::SetDialogFamily(DialogFamily family)
{
    g_geoDialogFamily = family;
}

KxGeoFacade::DialogFamily KxGeoFacade::GetDialogFamily()
{
    return g_geoDialogFamily;
}

KxGeoFacade::KxGeoFacade(KxProject& project) : m_project(project), m_points(project)
{
    // Both recorders capture this facade by address and are held by its own members, so the facade
    // must stay where it was constructed; a moved or copied one would still record through the old
    // object.
    m_undo.SetRecorder([this](int group) { RecordUndoGroup(group); });
    m_gpsUndo.SetRecorder([this](int group, int kind) { RecordGpsUndoGroup(group, kind); });
}

void KxGeoFacade::RecordUndoGroup(int group)
{
    // Without an undo memory no step is created and the group is simply not recorded. The step is
    // converted to KxCoorUndoData before it is stored, because ReplayUndo casts back through that
    // same base; both casts have to change together.
    if (KxUndoMemory* memory = m_project.GetUndoMemory())
        memory->SaveRecord(static_cast<std::uint64_t>(group), 0, 0,
                           static_cast<KxCoorUndoData*>(new KxObsUndoStep(group)), kxObsUndoStation);
}

int KxGeoFacade::ReplayUndo(tagUNDORECORD& record, bool undo)
{
    // GNSS records occupy a range of types and are handled separately, before the test for the
    // observation store, so they can be replayed when there are no observations.
    if (record.nType >= kxGpsUndoStation && record.nType <= kxGpsUndoTarget) return ReplayGpsUndo(record, undo);
    if (record.nType != kxObsUndoStation || !record.pData || !m_obs) return 0;
    auto* step = static_cast<KxObsUndoStep*>(static_cast<KxCoorUndoData*>(record.pData));
    // The step carries the state between the two directions: undo hands its Taken and Redo
    // containers to the store, and a later redo passes the same containers back.
    if (undo) return m_obs->UndoGroup(m_undo, step->GetGroup(), step->Taken(), step->Redo()) ? 1 : 0;
    // An empty Taken means there is nothing from an undo to repeat, so the redo reports 0 and
    // leaves the store alone.
    if (step->Taken().empty()) return 0;
    m_obs->RedoGroup(m_undo, step->Taken(), step->Redo());
    return 1;
}

KxGeoFacade::~KxGeoFacade() = default;

KxCoreServices& KxGeoFacade::Core()
{
    return KxCoreServices::Get();
}

KxPersistence* KxGeoFacade::Settings()
{
    // Null while the services are not installed, so callers have to test the result.
    return KxServices::IsInstalled() ? KxServices::Get().GetPersist() : nullptr;
}

KxObsData* KxGeoFacade::GetObsData(int create)
{
    // With create 0 a missing store stays missing and the result is null. With create set the
    // result is not null, which is why other methods dereference GetObsData(1) directly. The
    // facade keeps ownership, and the pointer ends with DeleteContents.
    if (!m_obs && create) {
        m_obs = std::make_unique<KxObsData>(&m_points, &m_undo);
        KxCoreServices& core = Core();
        m_obs->SetPrecision(core.GetPrecision() ? KxObsFilePrecision::High() : KxObsFilePrecision::Normal());
        m_obs->SetEncoding(core.GetSetting(kxGeoSettingEncoding));
        m_obs->SetComments(core.GetSetting(kxGeoSettingComments) != 0);
    }
    // The earth radius and refraction are passed again on every call, not only at creation, so a
    // store fetched here computes with the current values. Methods that use m_obs directly work
    // with the values of the last such call.
    if (m_obs) PassEarthParams();
    return m_obs.get();
}

void KxGeoFacade::PassEarthParams()
{
    m_obs->SetEarthRadius(GetEarthRadius());
    m_obs->SetRefraction(GetRefraction());
}

int KxGeoFacade::DeleteContents()
{
    // The placed stations are copies of the store's, so they go together with it. The undo
    // memories are emptied too, since their groups refer to contents that no longer exist;
    // observation steps still held by the project then replay as 0 until a store is made again.
    m_placed.clear();
    m_obs.reset();
    m_undo.Clear();
    m_gps.reset();
    m_gpsUndo.Clear();
    return 1;
}

int KxGeoFacade::HasData(int kind) const
{
    switch (kind) {
    case 2:
        return m_obs && m_obs->GetStationCount() > 0 ? 1 : 0;
    case 3:
        return m_gps && m_gps->GetStationCount() > 0 ? 1 : 0;
    case 4:
        // Kind 4 asks for height information rather than for a store: levelled or other height
        // observations are enough.
        return m_obs && (m_obs->HasObsType(kxObsKindLevelled) || m_obs->HasObsType(kxObsKindHeight)) ? 1 : 0;
    default:
        return 0;
    }
}

int KxGeoFacade::HasObsType(int kind) const
{
    // Kind 9, the GNSS baselines, is answered with 0 here even when GNSS data is loaded, because
    // this query covers the observation store only.
    if (kind == 9 || !m_obs) return 0;
    return m_obs->HasObsType(static_cast<unsigned>(kind)) ? 1 : 0;
}

int KxGeoFacade::GetModified() const
{
    return (m_obs && m_obs->GetModified()) || (m_gps && m_gps->GetModified()) ? 1 : 0;
}

int KxGeoFacade::IsEmpty() const
{
    // Stations are counted, not stores: an observation store that GetObsData has just made still
    // leaves the project empty.
    return HasData(2) || HasData(3) ? 0 : 1;
}

void KxGeoFacade::SetModified(int modified)
{
    if (m_obs) m_obs->SetModified(modified);
    if (m_gps) m_gps->SetModified(modified);
}

void KxGeoFacade::SetFileName(const QString& path)
{
    if (m_obs) m_obs->SetFileName(path);
}

int KxGeoFacade::HasEqualStations(int kind) const
{
    if (kind == 3) return m_gps && m_gps->HasEqualStations() ? 1 : 0;
    return kind == 2 && m_obs && m_obs->HasEqualStations() ? 1 : 0;
}

std::int64_t KxGeoFacade::GetStationCount(int kind) const
{
    // An existing kind without a store counts 0, while an unknown kind gives -1. In GetStationInfo
    // both make every index fail the range test.
    if (kind == 2) return m_obs ? m_obs->GetStationCount() : 0;
    if (kind == 3) return m_gps ? m_gps->GetStationCount() : 0;
    return -1;
}

bool KxGeoFacade::GetStationInfo(std::int64_t index, int kind, QString& name, std::int64_t& targets) const
{
    if (index < 0 || index >= GetStationCount(kind)) return false;
    const std::optional<StationInfo> info = GetStation(index, kind);
    if (!info) return false;
    name = info->name;
    targets = info->targets;
    return true;
}

std::optional<KxGeoFacade::StationInfo> KxGeoFacade::GetStation(std::int64_t index, int kind) const
{
    // Only an unknown kind gives no value. For kind 2 or 3 without a station at the index, the
    // info comes back with its initial contents, so GetStationInfo checks the range beforehand.
    if (kind != 2 && kind != 3) return std::nullopt;
    StationInfo info;
    const KxObsStationRecord* s = kind == 2 && m_obs ? m_obs->GetStation(index) : nullptr;
    if (s) {
        info.name = s->name;
        // Only leading blanks are removed from an observation station's name and trailing ones
        // stay, whereas the GNSS name below is trimmed at both ends.
        while (info.name.startsWith(u' '))
            info.name.remove(0, 1);
        info.targets = s->targets.size();
    }
    const KxGpsStation* g = kind == 3 && m_gps ? m_gps->GetStation(index) : nullptr;
    if (g) {
        info.name = g->GetName().trimmed();
        info.targets = g->GetTargetCount();
    }
    return info;
}

int KxGeoFacade::HasHeight(const QString& name) const
{
    if (!m_obs) return 0;
    for (const KxObsStationRecord& s : m_obs->GetStations()) {
        const bool observed = std::any_of(s.targets.cbegin(), s.targets.cend(), [&](const KxObsTarget& t) {
            return t.name.compare(name, Qt::CaseInsensitive) == 0;
        });
        // The pair query runs only for stations that have the point among their targets, compared
        // without regard to case. The first height found ends the search.
        if (observed && !m_obs->GetHeight(s.name, name, 3).isEmpty()) return 1;
    }
    return 0;
}

std::int64_t KxGeoFacade::CountHeights(std::int64_t counts[2])
{
    return GetObsData(1)->CountHeights(counts);
}

std::optional<QString> KxGeoFacade::GetPointInfo(const QString& name) const
{
    // The sources are asked in a fixed order: observations, GNSS data, then the project's points.
    // The first with an answer wins, so a point's own info shows only when neither store knows the
    // name.
    if (std::optional<QString> info = m_obs ? m_obs->GetPointInfo(name) : std::nullopt) return info;
    if (QString gps; m_gps && m_gps->GetObjInfo(name, gps)) return gps;
    const std::int64_t index = m_project.GetPointIndex(name, nullptr);
    KxPointArray* points = index < 0 ? nullptr : m_project.GetPointArray();
    tag_OBJINFO info;
    if (!points || !points->GetInfo(index, &info)) return std::nullopt;
    return KxObjectTypes::ObjInfoToString(info);
}

std::int64_t KxGeoFacade::ReplaceObjTypes(const QHash<QString, QString>& codes, int apply)
{
    // The result adds up both stores, with a missing one counting 0.
    return (m_obs ? m_obs->ReplaceObjTypes(codes, apply != 0) : 0) +
           (m_gps ? m_gps->ReplaceObjTypes(codes, apply != 0) : 0);
}

int KxGeoFacade::ListReduction(const KxPoint& meanPosition)
{
    KxReports* reports = KxCoreServices::IsInstalled() ? Core().GetReports(1) : nullptr;
    KxObsData* obs = GetObsData(1);
    // The store is fetched first because the positions are computed from its stations. The placing
    // is done even when there is no report writer and the method returns 0.
    Reposition(1, 0);
    return reports && obs->ListReduction(meanPosition, true, true, *reports) ? 1 : 0;
}

int KxGeoFacade::SelectByStation(std::int64_t index, int kind, int select)
{
    return kind == 2 && m_obs && m_obs->SelectByStation(index, select != 0) ? 1 : 0;
}

int KxGeoFacade::SelectByObs(int tachymetric, int levelled, int /*withGnss*/, int select)
{
    return m_obs && m_obs->SelectByObs(tachymetric != 0, levelled != 0, select != 0) ? 1 : 0;
}

int KxGeoFacade::CheckObsLoad(KxFeedback& feedback)
{
    return GetObsData(1)->CheckLoad(true, feedback);
}

int KxGeoFacade::LoadObs(const QString& path, int fileType, KxFeedback& feedback)
{
    KxObsData& obs = *GetObsData(1);
    // "Save first" keeps the held observations in their observation file; without one nothing is saved and the
    // load stops.
    const auto saveFirst = [&obs, &feedback] {
        return obs.GetFileType() == kxObsFileStandard && !obs.GetFileName().isEmpty() &&
               obs.SaveObsFile(obs.GetFileName(), kxObsFileStandard, feedback) == 1;
    };
    // Any result other than 1 ends here, before the display setting is changed or stations are
    // placed.
    if (obs.LoadObs(path, fileType, feedback, saveFirst) != 1) return 0;
    // Loaded observations are shown in the views.
    if (!m_project.GetShowOfItem(kxGeoItemObservations)) m_project.SetShowOfItem(kxGeoItemObservations, 1);
    PositionStations(KxObsStation::kPlan);
    return 1;
}

int KxGeoFacade::LoadObsFile(const QString& path, KxFeedback& feedback)
{
    return GetObsData(1)->LoadObsFile(path, feedback);
}

int KxGeoFacade::CheckObsSave() const
{
    // With no store there is nothing that could be lost, so the check passes with 1. SaveObs
    // answers in the same way, while SaveObsFile makes a store and lets it write.
    return m_obs ? m_obs->CheckSave() : 1;
}

int KxGeoFacade::SaveObs(const QString& path, int fileType, KxFeedback& feedback)
{
    return m_obs ? m_obs->SaveObs(path, fileType, feedback) : 1;
}

int KxGeoFacade::SaveObsFile(const QString& path, int fileType, KxFeedback& feedback)
{
    return GetObsData(1)->SaveObsFile(path, fileType, feedback);
}

int KxGeoFacade::UpdateNames(int report, KxFeedback& feedback)
{
    InvalidatePos();
    // The GNSS result is taken into a variable first, so that a failure there does not keep the
    // observations from being checked and reported as well. The result is 1 only if both pass.
    const bool gps = !m_gps || m_gps->UpdateNames(report != 0, feedback);
    return (m_obs ? m_obs->UpdateNames(report != 0, feedback) : true) && gps ? 1 : 0;
}

void KxGeoFacade::UpdateObjTypePointers()
{
    KxObjectTypes* types = Core().GetObjectTypes();
    if (!m_obs || !types) return;
    m_obs->UpdateObjTypePointers(*types);
    // The placed stations are copies of the store's: their infos follow, their positions stay.
    for (KxObsStation& station : m_placed)
        station.UpdateObjTypePointers(*types);
}

void KxGeoFacade::UpdatePoints(std::int64_t index, std::int64_t delta)
{
    // A negative index or a change of 0 moves no point, so the positions are kept in that case.
    if (index < 0 || delta == 0) return;
    InvalidatePos();
    if (m_obs) m_obs->UpdatePoints(index, delta);
    // The GNSS store is stepped one point at a time at the same index: a delta of -3 becomes three
    // calls with -1. The observation store takes the whole delta at once.
    if (m_gps)
        for (std::int64_t i = 0; i < std::abs(delta); ++i)
            m_gps->UpdateIndices(index, delta < 0 ? -1 : 1);
    m_vectors.UpdatePoints(index, delta);
}

void KxGeoFacade::DeletePoints(const QList<std::int64_t>& indices, int undo)
{
    InvalidatePos();
    if (m_obs) m_obs->DeletePoints(indices, undo ? &m_undo : nullptr);
    // The test for an empty list avoids opening an undo group that would hold nothing. The group
    // encloses the whole deletion, so one undo brings all the points' GNSS data back.
    if (m_gps && !indices.isEmpty()) {
        if (undo) m_gpsUndo.StartGroup();
        m_gps->DeletePoints(indices.constData(), indices.size(), undo != 0);
        if (undo) m_gpsUndo.CloseGroup();
    }
}

void KxGeoFacade::AssignPoints()
{
    if (m_obs) m_obs->AssignIndices();
    if (m_gps) m_gps->AssignIndices();
}

std::int64_t KxGeoFacade::ExaminePointCategories(unsigned validity, unsigned what, int withGnss, int strict)
{
    // A GNSS store without stations is treated like a missing one, so it does not cause a ranking
    // copy to be built.
    const KxGpsData* gnss = withGnss && HasData(3) ? m_gps.get() : nullptr;
    m_ranking.reset();
    if (!m_obs && !gnss) {
        // With neither source the results of an earlier examination are released, so that later
        // queries do not answer from old categories.
        ReleasePointCategories();
        return 0;
    }
    if (gnss) {
        // The ranking data is a separate store that joins copies of the observed stations with the
        // GNSS legs. It has no undo memory and works with silent feedback, so building it neither
        // leaves undo steps nor asks the user anything. The project's own store stays unchanged.
        m_ranking = std::make_unique<KxObsData>(&m_points);
        if (m_obs)
            for (const KxObsStationRecord& station : m_obs->GetStations())
                m_ranking->AddStation(station, true, KxFeedback::Silent());
        AppendGnssLegs(*m_ranking);
    }
    // An empty store stands in when only GNSS data exists, because Examine takes its observations
    // by reference.
    const KxObsData none(&m_points);
    return m_categories.Examine(m_obs ? *m_obs : none, &m_points, validity, what, strict != 0, gnss);
}

int KxGeoFacade::ReleasePointCategories()
{
    m_ranking.reset();
    m_categories.ReleaseNodes();
    return m_categories.Release();
}

std::int64_t KxGeoFacade::ExaminePointNodes()
{
    if (!m_obs) {
        m_categories.ReleaseNodes();
        return 0;
    }
    return m_categories.ExamineNodes(*m_obs);
}

int KxGeoFacade::SelectByCategories(int references, int stations, int linking, int polar, int select)
{
    if (!m_obs) return 0;
    // A local table is used so that the categories of the last ExaminePointCategories stay as they
    // are for SeekTraverse and GetBestPoint.
    KxPointCategories table;
    const std::vector<std::int64_t> points =
        table.PointsOfCategories(*m_obs, m_points, references != 0, stations != 0, linking != 0, polar != 0);
    bool changed = false;
    // SetSelected stands before the || on purpose: the other way round, the first changed point
    // would stop the remaining ones from being selected.
    for (const std::int64_t index : points)
        changed = m_points.SetSelected(index, select != 0) || changed;
    return changed ? 1 : 0;
}

std::int64_t KxGeoFacade::SeekTraverse(KxPointArray& points, unsigned required, const KxIntArray& selection,
                                       KxUIntArray& result, int withGnss) const
{
    if (withGnss) {
        // The search runs on observations derived from the GNSS data for this call only, and
        // returns 0 when none can be made. In both branches the point names come from
        // m_categories, so ExaminePointCategories has to run before this.
        const std::unique_ptr<KxObsData> legs = GnssLegs();
        return legs ? KxTraverseSearch::SeekTraverse(*legs, points, m_categories.GetNames(), selection, required, result)
                    : 0;
    }
    if (!m_obs) return 0;
    return KxTraverseSearch::SeekTraverse(*m_obs, points, m_categories.GetNames(), selection, required, result);
}

std::int64_t KxGeoFacade::GetBestPoint(KxPointArray& working, const QStringList& names, unsigned asked,
                                       const KxIntArray* candidates) const
{
    const KxObsData* ranking = GetRankingData();
    // Without ranking data the answer is -1, because 0 is a valid point index.
    return ranking ? KxBestPoint::Choose(*ranking, &m_categories, working, names, asked, candidates) : -1;
}

std::int64_t KxGeoFacade::GetBestPoint(KxPointArray& working, unsigned asked, const KxIntArray* candidates) const
{
    const KxObsData* ranking = GetRankingData();
    return ranking ? KxBestPoint::Choose(*ranking, m_categories, working, asked, candidates) : -1;
}

std::int64_t KxGeoFacade::CountStations(const QList<std::int64_t>& indices) const
{
    return (m_obs ? m_obs->CountStations(indices) : 0) +
           (m_gps ? m_gps->CountStations(indices.constData(), indices.size()) : 0);
}

std::optional<KxObsStationRecord> KxGeoFacade::ReplaceObsStation(std::int64_t index,
                                                                 std::optional<KxObsStationRecord> station,
                                                                 std::int64_t insertAt, int undo)
{
    // This makes the store when it is missing, so a first station can be added this way.
    // ReplaceObsTarget needs an existing store and returns 0 without one. A null undo memory means
    // that the change is not recorded.
    return GetObsData(1)->ReplaceStation(index, std::move(station), insertAt, undo ? &m_undo : nullptr);
}

int KxGeoFacade::ReplaceObsTarget(std::int64_t target, int mode, const KxObsTarget& record, std::int64_t station,
                                  int undo)
{
    return m_obs && m_obs->ReplaceObsTarget(target, mode, record, station, undo ? &m_undo : nullptr) ? 1 : 0;
}

int KxGeoFacade::RemovePolar()
{
    return GetObsData(1)->RemovePolar() ? 1 : 0;
}

int KxGeoFacade::ScaleDistances(const double factors[2], int mode)
{
    return m_obs && m_obs->ScaleDistances(factors[0], factors[1], mode != 0, false, nullptr) ? 1 : 0;
}

KxObsPairQuery::Mean KxGeoFacade::GetRoughDist(const QString& from, const QString& to) const
{
    return m_obs ? m_obs->GetRoughDist(from, to, 3) : KxObsPairQuery::Mean();
}

std::int64_t KxGeoFacade::LoadNetObs(unsigned kind, KxObsTable& table, const KxNetObsSetup& setup, KxFeedback& feedback)
{
    // Baselines are not in the observation store; the overload that fills vectors takes them from
    // the GNSS data instead.
    if (kind == 9) return 0;
    if (!setup.list || setup.reports || !KxCoreServices::IsInstalled())
        return GetObsData(1)->LoadNetObs(kind, table, setup, feedback);
    // The list goes to the program's report writer.
    KxNetObsSetup listed = setup;
    // The setup is constant, so the writer goes into a copy. A caller that brings its own report
    // writer keeps it, because the test above passes such a setup on directly.
    listed.reports = Core().GetReports(1);
    return GetObsData(1)->LoadNetObs(kind, table, listed, feedback);
}

std::int64_t KxGeoFacade::LoadNetObs(unsigned kind, std::vector<KxNetObs>& table, std::vector<unsigned>& setSizes,
                                     const KxNetObsLoad& load, KxFeedback& feedback)
{
    if (kind == 9) return LoadGpsNetObs(table, load, feedback);
    KxNetObsSetup setup;
    // As many values are copied as the rule has room for, so load.params must hold at least that
    // number.
    std::copy_n(load.params.begin(), setup.rule.size(), setup.rule.begin());
    setup.ruleMode = load.rule;
    // Only the lowest bit counts here: an option of 3 averages and an option of 2 does not. The
    // levelling mode is read in the same way.
    setup.average = (load.option & 1u) != 0;
    setup.reduced = load.reduction != 0;
    setup.traverses = (load.levellingMode & 1u) != 0;
    setup.list = load.report;
    setup.progressStart = load.progressStart;
    setup.progressRange = load.progressSpan;
    KxObsTable loaded;
    const std::int64_t count = LoadNetObs(kind, loaded, setup, feedback);
    // A negative count is handed on before anything is written, so the caller's table and set
    // sizes stay as they were.
    if (count < 0) return count;
    // Results are appended and nothing is cleared, so several kinds can be gathered by successive
    // calls. The set sizes follow in the same order as their observations, which lets a reader
    // divide the table into sets again.
    for (qsizetype i = 0; i < loaded.GetCount(); ++i)
        table.push_back(loaded.GetObs(i));
    for (int set = 0; set < loaded.GetStationCount(); ++set)
        setSizes.push_back(static_cast<unsigned>(loaded.GetSetSize(set)));
    return count;
}

bool KxGeoFacade::AddUserStation(KxObsStationRecord station, bool withUndo)
{
    KxObsData& obs = *GetObsData(1);
    int directions = 0;
    for (KxObsTarget& t : station.targets) {
        // A value entered without standard deviations takes the defaults; without them it would never count
        // as an observation again (the pair queries skip distances without a sigma).
        if (!t.Has(kxObsSigmas)) obs.SetDefaultSigmas(t);
        // A distance or height that the project can already supply for this pair of points loses
        // its flag, so that the entered value is not stored as a second observation.
        if (t.Has(kxObsDistance) && !GetHzDist(station.name, t.name, 3).isEmpty()) t.flags &= ~kxObsDistance;
        if (t.Has(kxObsHeight) && !GetHeight(station.name, t.name, 3).isEmpty()) t.flags &= ~kxObsHeight;
        directions += t.Has(kxObsDirection) ? 1 : 0;
    }
    // A direction counts only relative to another, so known angles are tested in pairs and the
    // earlier target of a known pair gives up its direction. With A, B and C and a known angle
    // A-B, A loses its direction and B is then compared with C alone. The last direction has no
    // later partner and stays.
    for (qsizetype i = 0; directions > 1 && i < station.targets.size(); ++i) {
        KxObsTarget& t = station.targets[i];
        if (!t.Has(kxObsDirection)) continue;
        for (qsizetype j = i + 1; j < station.targets.size(); ++j) {
            const KxObsTarget& later = station.targets[j];
            if (later.Has(kxObsDirection) && GetAzimuths(station.name, {t.name, later.name})) {
                t.flags &= ~kxObsDirection;
                break;
            }
        }
    }
    // This comes after the pairs, since dropping directions may have left a single one. Removing
    // the empty targets comes last because it judges by the final flags.
    KxObsData::CheckSingleAzimuth(station);
    station.targets.removeIf(
        [](const KxObsTarget& t) { return (t.flags & (kxObsDistance | kxObsDirection | kxObsHeight)) == 0; });
    // If all the values were known already, no station is stored and no undo step arises; false
    // tells the caller so.
    if (station.targets.isEmpty()) return false;
    // The station is moved into the store, so its targets must not be read after this line.
    obs.ReplaceStation(-1, std::move(station), -1, withUndo ? &m_undo : nullptr);
    return true;
}

void KxGeoFacade::NotifyNotFound(unsigned kind, const QString& from, const QString& to, KxFeedback& feedback)
{
    const QStringList kinds = kxobs::Text(21251).split(u'|');
    // The kinds are mapped to positions in the text list: 2 to 5 give 0 to 3, 6 and 7 share 4, and
    // 8 and 9 give 5 and 6. A kind outside the list, such as 0 with position -2, leaves the
    // description empty.
    const int item = kind <= 5 ? static_cast<int>(kind) - 2 : (kind <= 7 ? 4 : static_cast<int>(kind) - 3);
    const QString what = item >= 0 && item < kinds.size() ? kinds[item] : QString();
    QString text = kxw::Format(kxobs::Text(21252), what, from.left(16).trimmed(), to.left(16).trimmed());
    if (kind == 4) text += kxobs::Text(21253);
    feedback.Ask(Module(), 21100, 1090, 0, text);
}

KxTaskDialog* KxGeoFacade::RunTask(KxTaskCall& call)
{
    // Removing the tachymeter or GNSS observations is a direct command: one undo group, no dialog.
    if (call.function == QLatin1String("RemovePolar")) {
        call.result = RemovePolar();
        return nullptr;
    }
    if (call.function == QLatin1String("RemoveGps")) {
        call.result = RemoveGps();
        return nullptr;
    }
    const KxGeoTask* task = GeoFindTask(call.function);
    // Only this exit clears call.available. The later refusals return null with the flag
    // untouched, so a caller can tell an unknown command from one whose data is missing.
    if (!task || !g_geoDialogFamily) {
        call.available = false;
        return nullptr;
    }
    if (!GeoVariantExists(*task, call.arg)) return nullptr;
    switch (task->need) {
    case KxGeoNeed::ObsStore:
    case KxGeoNeed::AnyStore:
        if (!m_obs) return nullptr;
        break;
    case KxGeoNeed::GnssStations:
        if (!m_gps || m_gps->GetStationCount() == 0) return nullptr;
        // The check compares in the project's system and finds the network's points by name.
        if (call.function == QLatin1String("RunGpsCheckDialog") &&
            (!m_project.GetDatum() || !m_project.GetDatum()->IsValid(1) ||
             !m_project.NeedUniquePointNames(call.feedback ? *call.feedback : KxFeedback::Silent())))
            return nullptr;
        break;
    case KxGeoNeed::NetBaselines:
        // A project without a network is refused just like a network without baselines.
        if (const KxNet* net = GetNet(); !net || !net->HasObsType(kxGeoNetBaselines)) return nullptr;
        break;
    case KxGeoNeed::MakeObsStore:
        // The store is made before the preparation below, so RunObsEditDialog has its names
        // checked even when it starts with no observations.
        GetObsData(1);
        break;
    case KxGeoNeed::Nothing:
        break;
    }
    // The store can be used without a test here, because this command's row demands one and the
    // switch has already refused a missing store.
    if (QLatin1String(task->function) == QLatin1String("RunPolarDialog")) {
        m_obs->Sort();
        m_obs->SelectStations(true, 0);
    }
    const KxGeoObsPreparation* preparation = GeoFindPreparation(call.function);
    if (m_obs && !GeoPrepareObsCommand(preparation, *m_obs, call.feedback ? *call.feedback : KxFeedback::Silent())) {
        // The failed check has already been reported, so the command ends with result 0 and no
        // dialog.
        call.result = 0;
        return nullptr;
    }
    // Placed in the order the dialogs sort the stations into (sorting changes the list, which drops positions).
    if (m_obs && preparation && preparation->placed) {
        m_obs->Sort();
        Reposition(1, kxGeoPlaceObservations);
    }
    return g_geoDialogFamily(call, *this);
}

std::unique_ptr<KxDatum> KxGeoFacade::TransDatum(KxProject& project, int kind, int* heightMode, int* heightShift,
                                                 int* report, KxFeedback& feedback)
{
    const KxPointArray* points = project.GetPointArray();
    // The project must hold at least one point; otherwise the user is not asked at all.
    if (!points || points->GetCount() == 0) return nullptr;
    KxTransDatumDecision decision(project.GetDatum(), kind == 1, feedback);
    // A cancelled decision and one without a target both return null, and the output values are
    // then left unwritten. Each output pointer may be null if the caller does not need it.
    if (!feedback.Decide(decision) || !decision.target) return nullptr;
    if (heightMode) *heightMode = decision.heightMode;
    if (heightShift) *heightShift = decision.heightShift;
    if (report) *report = decision.report;
    // The explicit move is needed: the target is a member of a local object, which a return
    // statement does not move by itself, and a unique_ptr cannot be copied.
    return std::move(decision.target);
}
