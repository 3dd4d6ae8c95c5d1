// KxGeoFacade: the GNSS data of the project - made on first need, their undo records in the project's undo memory,
// the 8-file (loaded after the checks before a load, saved through the user's save dialog), the network records of
// kind 9 and the baselines between named points.

#include "facade/KxGeoFacade.h"
#include "gps/KxGpsSetupList.h"

#include "api/KxDatum.h"
#include "api/KxNet.h"
#include "api/KxNetObs.h"
#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "framework/KxUndoMemory.h"
#include "gps/KxGpsDataUndoStep.h"
#include "gps/KxGpsWgsNet.h"
#include "obs/KxObsData.h"
#include "points/KxPointArray.h"
#include "stdfile/KxStdFile.h"
#include "utilities/KxFeedback.h"

#include <QFileInfo>
#include <QHash>

namespace kxgeogps
{
constexpr unsigned kSettingComments = 27;
constexpr unsigned kSettingEncoding = 37;
/// The project's display item of the GNSS baselines.
constexpr unsigned kItemBaselines = 16;
/// The picture of the question about the reference system, and the reference-system sheet's pages.
constexpr unsigned kDatumQuestionPicture = 1055;
constexpr unsigned kDatumAllPages = 15;
constexpr unsigned kDatumFirstPage = 1;

/// The least-squares stage of the WGS networks through the project's network part: the working points as a point
/// set (one per point, in their order, as the baselines number them), adjusted there and taken back; 0 when the
/// project has no network part or the set could not be made one to one.
KxGpsWgsNet::Adjuster NetworkAdjuster(KxProject* project)
{
    return [project](std::vector<KxGpsWgsPoint>& points, const std::vector<KxNetObs>& baselines) {
        auto* net = dynamic_cast<KxNet*>(project->MakeFacade(KxCoorFacadeKind::Net));
        if (!net || points.empty()) return 0;
        KxPointArray set(1000, 0);
        KxGpsWgsNet::ToPointArray(points, set);
        if (set.GetCount() != static_cast<std::int64_t>(points.size())) return 0;
        if (!net->AdjustWgsNet(set, baselines, nullptr)) return 0;
        for (std::size_t i = 0; i < points.size(); ++i)
            set.GetPoint(static_cast<std::int64_t>(i), &points[i].xyz[0], &points[i].xyz[1], &points[i].xyz[2]);
        return 1;
    };
}

/// The question whether the reference system is defined now, in the words of the project's tasks that need one.
QString DatumQuestion()
{
    return QStringLiteral("Die anstehende Aufgabe setzt die Definition des Koordinatensystems (Ellipsoid, Abbildung) "
                          "voraus.\n\nMöchten Sie das Koordinatensystem jetzt festlegen?|&Ja|&Nein");
}

/// The reference system converts between WGS 84 and the project: a local system or one that can reduce.
bool HasGpsDatum(const KxProject& project)
{
    const KxDatum* datum = project.GetDatum();
    return datum && (datum->IsLocal() || datum->CanReduce());
}

/// The data's own file, else a file named after the project in its folder.
QString ProposedGpsFile(const KxProject& project)
{
    const QString base = QFileInfo(project.GetName(1)).completeBaseName();
    return project.ProposePointFileName((base.isEmpty() ? QStringLiteral("GNSS") : base) + QStringLiteral(".8"));
}
} // namespace kxgeogps

KxGpsWgsNet::Adjuster KxGeoFacade::GetGpsNetAdjuster()
{
    return kxgeogps::NetworkAdjuster(&m_project);
}

KxGpsData* KxGeoFacade::GetGpsData(int create)
{
    if (!m_gps && create) {
        m_gps = std::make_unique<KxGpsData>(&m_points, &m_gpsUndo);
        if (KxCoreServices::IsInstalled()) {
            KxCoreServices& core = Core();
            m_gps->SetEncoding(core.GetSetting(kxgeogps::kSettingEncoding));
            m_gps->SetComments(core.GetSetting(kxgeogps::kSettingComments) != 0);
        }
        // The suite's program name, as every other file of the project names it (not the running executable's).
        m_gps->SetProgram(KxStdFile::GetProgramName());
        // Positions of stations and points the baselines alone give (mean baselines, local components).
        m_gps->SetWgsNetBuilder(KxGpsWgsNet::Builder(kxgeogps::NetworkAdjuster(&m_project)));
        m_gps->SetFileProposer([this] { return kxgeogps::ProposedGpsFile(m_project); });
    }
    return m_gps.get();
}

void KxGeoFacade::RecordGpsUndoGroup(int group, int kind)
{
    if (KxUndoMemory* memory = m_project.GetUndoMemory())
        memory->SaveRecord(static_cast<std::uint64_t>(group), 0, 0,
                           static_cast<KxCoorUndoData*>(new KxGpsDataUndoStep(group)), static_cast<unsigned>(kind));
}

int KxGeoFacade::ReplayGpsUndo(tagUNDORECORD& record, bool undo)
{
    if (!record.pData || !m_gps) return 0;
    auto* step = static_cast<KxGpsDataUndoStep*>(static_cast<KxCoorUndoData*>(record.pData));
    if (undo) return m_gps->UndoGroup(step->GetGroup(), step->Taken(), step->Redo()) ? 1 : 0;
    if (step->Taken().empty()) return 0;
    m_gps->RedoGroup(step->Taken(), step->Redo());
    return 1;
}

int KxGeoFacade::LoadGpsFile(const QString& path, KxFeedback& feedback)
{
    if (!GetGpsData(1)->LoadFile(path, feedback)) return 0;
    if (!m_project.GetShowOfItem(kxgeogps::kItemBaselines)) m_project.SetShowOfItem(kxgeogps::kItemBaselines, 1);
    return 1;
}

int KxGeoFacade::SaveGpsFile(const QString& path, int mode, KxFeedback& feedback)
{
    return !m_gps || m_gps->SaveFile(path, mode, feedback) ? 1 : 0;
}

int KxGeoFacade::SaveGps(KxFeedback& feedback)
{
    if (!m_gps || m_gps->GetStationCount() == 0) return 1;
    if (!m_project.NeedUniquePointNames(feedback)) return 0;
    return m_gps->Save(feedback) ? 1 : 0;
}

int KxGeoFacade::CheckGpsLoad(int onlyCheck, KxFeedback& feedback)
{
    using namespace kxgeogps;
    if (!m_project.NeedUniquePointNames(feedback)) return 0;
    if (!HasGpsDatum(m_project)) {
        if (feedback.Ask(KxGpsData::Module(), 0, kDatumQuestionPicture, 0, DatumQuestion()) != 1) return 0;
        m_project.QueryDatumPages(nullptr, kDatumAllPages, kDatumFirstPage, feedback);
        if (!HasGpsDatum(m_project)) return 0;
    }
    if (onlyCheck) return 1;
    if (!GetGpsData(1)->CheckLoad(feedback) || !m_project.ClearUndo(feedback)) return 0;
    m_gpsUndo.Clear();
    return 1;
}

std::optional<KxGpsStation> KxGeoFacade::ReplaceGpsStation(std::int64_t index, std::optional<KxGpsStation> station,
                                                           std::int64_t position, int undo)
{
    return GetGpsData(1)->ReplaceStation(index, std::move(station), position, undo != 0);
}

int KxGeoFacade::ReplaceGpsTarget(std::int64_t baseline, int mode, KxGpsTarget& record, std::int64_t station, int undo)
{
    const KxGpsStation* s = m_gps && station >= 0 ? m_gps->GetStation(station) : nullptr;
    if (!s) return 0;
    const qsizetype limit = mode > 0 ? s->GetTargetCount() + 1 : s->GetTargetCount();
    if (baseline < 0 || baseline >= limit) return 0;
    m_gps->ReplaceTarget(baseline, mode, record, station, undo != 0);
    return 1;
}

int KxGeoFacade::RemoveGps()
{
    return m_gps && m_gps->Remove() ? 1 : 0;
}

std::unique_ptr<KxObsData> KxGeoFacade::GnssLegs() const
{
    if (!HasData(3)) return nullptr;
    auto legs = std::make_unique<KxObsData>(&m_points);
    AppendGnssLegs(*legs);
    return legs;
}

void KxGeoFacade::AppendGnssLegs(KxObsData& legs) const
{
    if (!m_gps) return;
    // A baseline is a leg both ways: the search walks from station to station through their targets.
    QList<KxObsStationRecord> stations;
    QHash<QString, qsizetype> stationOf;
    const auto link = [&](const QString& from, const QString& to) {
        const QString key = from.trimmed();
        auto found = stationOf.constFind(key);
        if (found == stationOf.constEnd()) {
            found = stationOf.insert(key, stations.size());
            stations.append(KxObsStationRecord{from, QString(), {}});
        }
        KxObsTarget target;
        target.name = to;
        target.flags = kxObsDistance | kxObsDirection | kxObsHeight;
        stations[*found].targets.append(target);
    };
    for (const KxGpsStation& station : m_gps->GetStations())
        for (const KxGpsTarget& baseline : station.GetTargets()) {
            link(station.GetName(), baseline.name);
            link(baseline.name, station.GetName());
        }
    for (const KxObsStationRecord& record : stations)
        legs.AddStation(record, true, KxFeedback::Silent());
}

int KxGeoFacade::GetGpsBaseline(const QString& from, const QString& to, double xyz[3], int local, int withGeoid) const
{
    return m_gps && m_gps->GetBaseline(from, to, xyz, local != 0, withGeoid) ? 1 : 0;
}

std::int64_t KxGeoFacade::LoadGpsNetObs(std::vector<KxNetObs>& table, const KxNetObsLoad& load, KxFeedback& feedback)
{
    if (!m_gps) return 0;
    const bool list = load.report && KxCoreServices::IsInstalled();
    QList<KxGpsSetupRow> rows;
    const std::int64_t count = m_gps->LoadNetObs(table, load.params.data(), load.rule, list ? &rows : nullptr, feedback,
                                                 load.progressStart, load.progressSpan);
    if (count <= 0 || !list) return count;
    // The set-up list with the network's rule texts of the baselines.
    const auto* net = dynamic_cast<const KxNet*>(m_project.GetFacade(KxCoorFacadeKind::Net));
    if (KxReports* reports = Core().GetReports(1))
        KxGpsSetupList::Write(*reports, rows,
                              net ? net->GetStdErrorRuleText(kxNetBaseline, load.params.data(), load.rule) : QString(),
                              net ? net->GetAddErrorRuleText(kxNetBaseline, load.rule) : QString());
    return count;
}
