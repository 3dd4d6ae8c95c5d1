#include "facade/KxNetFacade.h"

#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "framework/KxUndoMemory.h"
#include "network/KxNetwork1.h"
#include "network/KxNetwork2.h"
#include "network/KxNetwork3.h"
#include "points/KxPointArray.h"
#include "rules/KxNetWeightRule.h"
#include "utilities/KxServices.h"
#include "utilities/KxFeedback.h"

namespace kxnetfacade
{
KxNetFacade::DialogFamily g_netDialogFamily = nullptr;

/// The program's report writer, made when there is none yet (null without one): the lists of the direct commands.
KxReports* NetFacadeReports()
{
    return KxNetFacade::Services().GetReports(1);
}
} // namespace kxnetfacade

KxNetFacade::KxNetFacade(KxProject& project)
    : m_project(project), m_view(Services().ProgramServices().GetPersist())
{}

void KxNetFacade::SetDialogFamily(DialogFamily family)
{
    kxnetfacade::g_netDialogFamily = family;
}

KxTaskDialog* KxNetFacade::RunTask(KxTaskCall& call)
{
    // The observation check and the loop list are direct commands: their lists, no dialog.
    KxFeedback& feedback = call.feedback ? *call.feedback : KxFeedback::Silent();
    if (call.function == QLatin1String("ReportResiduals")) {
        call.result = IsValid() ? ReportResiduals(feedback) : 0;
        return nullptr;
    }
    // The removal of the network asks its save question through the feedback.
    if (call.function == QLatin1String("DeleteContents")) {
        call.result = IsValid() ? DeleteContents(0, feedback) : 0;
        return nullptr;
    }
    // The active point (call.index) joins or leaves the network, each in one undo step.
    if (call.function == QLatin1String("ConnectPoint")) {
        call.result = call.index >= 0 ? ConnectPoint(call.index, 1) : 0;
        return nullptr;
    }
    if (call.function == QLatin1String("RemovePoint")) {
        call.result = call.index >= 0 && RemovePoint(call.index, 1) > 0 ? 1 : 0;
        return nullptr;
    }
    const bool heights = call.function == QLatin1String("ListHeightLoops");
    if (heights || call.function == QLatin1String("ListGpsLoops")) {
        KxReports* reports = kxnetfacade::NetFacadeReports();
        if (!IsValid() || !reports) return nullptr;
        call.result =
            heights ? m_network->ListHeightLoops(*reports, feedback) : m_network->ListGpsLoops(*reports, feedback);
        return nullptr;
    }
    const bool offered = call.function == QLatin1String("RunAdjustDialog") ||
                         call.function == QLatin1String("FactorSigmas") ||
                         call.function == QLatin1String("RunEditObsDialog") ||
                         call.function == QLatin1String("RunAnalyzeDialog") ||
                         call.function == QLatin1String("RunPrognosisDialog") ||
                         call.function == QLatin1String("SetTitle");
    // The set-up and the design plan a network anew and need none yet; the control-point editor any network.
    const bool setup = call.function == QLatin1String("RunSetupDialog");
    const bool design = call.function == QLatin1String("RunDesignDialog");
    const bool editFix = call.function == QLatin1String("RunEditFixDialog");
    // The structure comparison reads epoch files of a folder; it needs no network.
    const bool structures = call.function == QLatin1String("CompareStructures");
    // The epoch comparisons compare the points (and pipes) of the open projects; no network either (the deformation
    // analysis needs one, which its starter checks).
    const bool epochs = call.function == QLatin1String("RunCompEpochDialog") ||
                        call.function == QLatin1String("RunDeformationDialog") ||
                        call.function == QLatin1String("RunPipeCompDialog") ||
                        call.function == QLatin1String("RunPipeSingleDialog");
    if (!(offered || setup || design || editFix || structures || epochs) || !kxnetfacade::g_netDialogFamily) {
        call.available = false;
        return nullptr;
    }
    const bool ready = setup || design || structures || epochs || (editFix ? m_network != nullptr : IsValid());
    return ready ? kxnetfacade::g_netDialogFamily(call, *this) : nullptr;
}

KxNetFacade::~KxNetFacade()
{
    DropNetwork();
}

std::unique_ptr<KxCoorFacade> KxNetFacade::Make(KxProject& project)
{
    return std::make_unique<KxNetFacade>(project);
}

std::unique_ptr<KxNetwork> KxNetFacade::CreateNetwork(KxProject& project, unsigned kind)
{
    if (kind == KxNetwork::kVertical) return std::make_unique<KxNetwork1>(project, Services());
    if (kind == KxNetwork::kPlan) return std::make_unique<KxNetwork2>(project, Services());
    if (kind == KxNetwork::kSpatial) return std::make_unique<KxNetwork3>(project, Services());
    return std::make_unique<KxNetwork>(project, kind, Services());
}

KxCoreServices& KxNetFacade::Services()
{
    return KxCoreServices::Get();
}

KxNetwork* KxNetFacade::EnsureNetwork()
{
    if (!m_network && m_kind >= KxNetwork::kVertical && m_kind <= KxNetwork::kSpatial)
        m_network = CreateNetwork(m_project, m_kind);
    return m_network.get();
}

void KxNetFacade::DropNetwork()
{
    if (!m_network)
        return;
    m_network->FreeObsTable();
    if (KxPointArray* points = m_project.GetPointArray())
        points->NetSubset().ClearFlags();
    m_network.reset();
}

std::vector<std::int64_t> KxNetFacade::NetPoints() const
{
    std::vector<std::int64_t> points;
    for (std::int64_t i = 0; m_network && i < m_network->GetNetPointCount(); ++i)
        points.push_back(m_network->GetPointIndex(i));
    return points;
}

void KxNetFacade::RestoreNetFlags(const std::vector<std::int64_t>& points) const
{
    KxPointArray* store = m_project.GetPointArray();
    if (!store)
        return;
    store->NetSubset().ClearFlags();
    for (const std::int64_t p : points)
        store->NetSubset().SetFlag(p, 1);
}

int KxNetFacade::ApplyCoordinates(int keep, int invalidate, KxFeedback& feedback)
{
    return m_network ? m_network->ApplyCoordinates(keep, invalidate, feedback) : 0;
}

void KxNetFacade::SetNetwork(std::unique_ptr<KxNetwork> network)
{
    m_network = std::move(network);
    if (m_network)
        m_kind = m_network->GetType();
    m_modified = 1;
    m_view.Reset();
}

// ---- State -------------------------------------------------------------------------------------------------------

int KxNetFacade::IsValid() const
{
    return m_network && m_network->IsValid() ? 1 : 0;
}

int KxNetFacade::GetType() const
{
    return IsValid() ? static_cast<int>(m_network->GetType()) : 0;
}

int KxNetFacade::HasObsReal() const
{
    return m_network ? m_network->IsMeasured() : 0;
}

int KxNetFacade::HasObsType(int kind) const
{
    return m_network && m_network->HasObsType(kind) ? 1 : 0;
}

int KxNetFacade::ContainsPoint(std::int64_t index) const
{
    return m_network && m_network->GetNetIndexOfPoint(index) >= 0 ? 1 : 0;
}

int KxNetFacade::CanBuildWgs() const
{
    std::int64_t baselines = 0;
    if (m_network)
        m_network->GetObsBlock(kxNetBaseline, &baselines);
    return m_network && m_network->GetType() == KxNetwork::kSpatial && baselines > 2 ? 1 : 0;
}

int KxNetFacade::GetModified() const
{
    if (!m_network)
        return 0;
    return m_modified || m_project.GetModified(kUndoKinds, 6) ? 1 : 0;
}

void KxNetFacade::SetModified(int modified)
{
    m_modified = modified ? 1 : 0;
    m_project.SetModified(m_modified, kUndoKinds, 6);
}

void KxNetFacade::Invalidate()
{
    if (m_network)
        m_network->InvalidateResults(false, false);
}

QString KxNetFacade::GetFileName() const
{
    return m_network ? m_network->GetFileName() : QString();
}

int KxNetFacade::IsValidResult() const
{
    return m_network && m_network->GetState() > KxNetwork::kUpdating ? 1 : 0;
}

// ---- Edits -------------------------------------------------------------------------------------------------------

KxUndoMemory* KxNetFacade::Undo(int log) const
{
    return log ? m_project.GetUndoMemory() : nullptr;
}

int KxNetFacade::ReplaceObservation(std::int64_t index, int direction, KxNetObs& record, std::int64_t setArg,
                                    int log)
{
    if (!EnsureNetwork())
        return 0;
    m_modified = 1;
    if (direction < 0)
        return m_network->DeleteObs(index, setArg, Undo(log)) ? 1 : 0;
    if (direction > 0)
        return m_network->InsertObs(index, record, setArg, Undo(log)) ? 1 : 0;
    return m_network->ReplaceObs(index, record, Undo(log), false) ? 1 : 0;
}

int KxNetFacade::ShiftIndices(std::int64_t point, std::int64_t b, std::int64_t c, int log)
{
    if (!EnsureNetwork())
        return 0;
    m_modified = 1;
    m_network->ShiftIndices(point, b, c, Undo(log));
    return 1;
}

int KxNetFacade::SwapObs(int type, std::int64_t i, std::int64_t j, int log)
{
    if (!EnsureNetwork())
        return 0;
    m_modified = 1;
    m_network->SwapObs(type, i, j, Undo(log));
    return 1;
}

int KxNetFacade::FactorSigmas(int code, int group, int factor, int log)
{
    if (!EnsureNetwork())
        return 0;
    m_modified = 1;
    m_network->FactorSigmas(code, group, factor, Undo(log));
    return 1;
}

int KxNetFacade::ConnectPoint(std::int64_t point, int group)
{
    if (!EnsureNetwork() || m_network->GetNetIndexOfPoint(point) >= 0)
        return 0;
    KxPointArray* store = m_project.GetPointArray();
    if (!store || point < 0 || point >= store->GetCount())
        return 0;
    KxUndoMemory* undo = m_project.GetUndoMemory();
    if (group && undo)
        undo->StartGroup(0, 0);
    m_modified = 1;
    // The point's index among the network points is recorded whether or not a group was asked for.
    m_network->ConnectPoint(point, undo);
    if (group && undo)
        undo->CloseGroup();
    m_project.ClearActivated();
    return 1;
}

int KxNetFacade::RemovePoint(std::int64_t point, int log)
{
    if (!m_network)
        return -1;
    const std::int64_t index = m_network->GetNetIndexOfPoint(point);
    if (index < 0)
        return 0;
    KxUndoMemory* undo = Undo(log);
    if (undo)
        undo->StartGroup(0, 0);
    m_modified = 1;
    const bool removed = m_network->RemovePoint(index + 1, undo);
    if (undo)
        undo->CloseGroup();
    return removed ? 1 : 0;
}

int KxNetFacade::CanRemainPoint(std::uint32_t validity) const
{
    const unsigned kind = m_network ? m_network->GetType() : m_kind;
    const bool plan = kind == KxNetwork::kPlan || kind == KxNetwork::kSpatial;
    const bool vertical = kind == KxNetwork::kVertical || kind == KxNetwork::kSpatial;
    const bool position = (validity & (KxPointArray::kPosition)) != 0;
    const bool height = (validity & KxPointArray::kHeight) != 0;
    return (!plan || position) && (!vertical || height) ? 1 : 0;
}

// ---- Drawing ------------------------------------------------------------------------------------------------------

int KxNetFacade::Draw(const View& view, std::int64_t point)
{
    KxNetDrawRequest request;
    request.xScale = view.xScale;
    request.left = view.xOrigin;
    request.yScale = view.yScale;
    request.top = view.yOrigin;
    request.clip = view.update;
    request.size = view.size;
    if (point >= 0) {
        // A point outside the network has no control symbols to show.
        request.pointFilter = m_network ? m_network->GetNetIndexOfPoint(point) : -1;
        if (request.pointFilter < 0) return 1;
    }
    request.activeColor = view.activeColor;
    request.pixelsPerCm = view.pixelsPerCm;
    request.contrast = view.contrast;
    request.goOn = view.goOn;
    return m_view.Draw(view.dc, m_network.get(), false, request);
}

int KxNetFacade::SetViewColors(std::uint32_t background, KxFeedback& feedback)
{
    return m_view.SetViewColors(GetType(), background, feedback);
}

void KxNetFacade::GetViewShow(int show[KxNetViewSettings::kElements])
{
    m_view.GetViewShow(show, GetType());
}

void KxNetFacade::SetViewShow(const int show[KxNetViewSettings::kElements])
{
    m_view.SetViewShow(show, GetType());
}

int KxNetFacade::ReportResiduals(KxFeedback& feedback)
{
    KxReports* reports = kxnetfacade::NetFacadeReports();
    if (!m_network || !reports) return 0;
    return m_network->ReportResiduals(*reports, feedback);
}

std::int64_t KxNetFacade::GetEllipseCount() const
{
    return m_network ? m_network->GetEllipseCount() : 0;
}

std::int64_t KxNetFacade::GetEllipse(std::int64_t n, double* bearing, double* major, double* minor,
                                     double* heightError, std::uint32_t* flags) const
{
    if (n < 0 || n >= GetEllipseCount()) return -1;
    return m_network->GetEllipse(n, bearing, major, minor, heightError, flags, nullptr);
}

double KxNetFacade::GetEllipseAveSize() const
{
    return m_network ? m_network->GetEllipseAverage(true) : 0.0;
}

double KxNetFacade::GetEllipseMaxSize() const
{
    return m_network ? m_network->GetEllipseMaximum(true) : 0.0;
}

// ---- Rule texts --------------------------------------------------------------------------------------------------

QString KxNetFacade::GetStdErrorRule(unsigned kind, const double* values, int mode)
{
    // Directions in the form the direction dialog stored (the centring form when none).
    return KxNetWeightRule::FormatRule(static_cast<int>(kind), values, mode, kind == kxNetDirection ? -1 : 0);
}

QString KxNetFacade::GetAddErrorRule(unsigned kind, int type)
{
    static const QString sum = QStringLiteral("Die Std.abw. ist die Summe der einzelnen Anteile");
    static const QString squares = QStringLiteral("Die Std.abw. ist die Wurzel aus der Quadratsumme der Anteile");
    if (kind == kxNetBaseline || type == 2)
        return squares;
    return type == 1 ? sum : QString();
}
