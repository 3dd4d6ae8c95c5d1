#include "facade/KxNetFacade.h"

#include "api/KxProject.h"
#include "framework/KxUndoMemory.h"
#include "network/KxNetwork1.h"
#include "network/KxNetwork2.h"
#include "network/KxNetwork3.h"
#include "points/KxPointArray.h"

KxNetFacade::KxNetFacade(KxProject& project) : m_project(project) {}

KxNetFacade::~KxNetFacade() = default;

std::unique_ptr<KxCoorFacade> KxNetFacade::Make(KxProject& project)
{
    return std::make_unique<KxNetFacade>(project);
}

std::unique_ptr<KxNetwork> KxNetFacade::CreateNetwork(KxProject& project, unsigned kind)
{
    if (kind == KxNetwork::kVertical) return std::make_unique<KxNetwork1>(project);
    if (kind == KxNetwork::kPlan) return std::make_unique<KxNetwork2>(project);
    if (kind == KxNetwork::kSpatial) return std::make_unique<KxNetwork3>(project);
    return std::make_unique<KxNetwork>(project, kind);
}

int KxNetFacade::Setup(unsigned kind, std::vector<std::int64_t>& block, std::int64_t points, int value,
                       KxFeedback& feedback, int report)
{
    m_network.reset();
    std::unique_ptr<KxNetwork> network = CreateNetwork(m_project, kind);
    network->SetFeedback(&feedback);
    const int done = network->Setup(block, points, value, feedback, report);
    network->SetFeedback(nullptr);
    if (!done) {
        // A failed set-up leaves no network and no network marks.
        if (KxPointArray* store = m_project.GetPointArray())
            store->NetSubset().ClearFlags();
        return 0;
    }
    m_network = std::move(network);
    m_modified = 1;
    return 1;
}

int KxNetFacade::ApplyCoordinates(int keep, int invalidate, KxFeedback& feedback)
{
    return m_network ? m_network->ApplyCoordinates(keep, invalidate, feedback) : 0;
}

void KxNetFacade::SetNetwork(std::unique_ptr<KxNetwork> network)
{
    m_network = std::move(network);
    m_modified = 1;
}

int KxNetFacade::IsValid() const
{
    return m_network && m_network->IsValid() ? 1 : 0;
}

int KxNetFacade::GetType() const
{
    return m_network ? static_cast<int>(m_network->GetType()) : 0;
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

int KxNetFacade::ReplayUndo(tagUNDORECORD& record, bool undo)
{
    if (!m_network)
        return 0;
    m_modified = 1;
    return m_network->ReplayUndo(record, undo) ? 1 : 0;
}

int KxNetFacade::LoadFile(const QString& path, unsigned kind, KxFeedback& feedback)
{
    std::unique_ptr<KxNetwork> network = CreateNetwork(m_project, kind);
    network->SetFeedback(&feedback);
    const bool loaded = network->LoadFile(path, feedback);
    network->SetFeedback(nullptr);
    if (!loaded) {
        // The project keeps no half-loaded network, nor its network marks.
        if (KxPointArray* points = m_project.GetPointArray())
            points->NetSubset().ClearFlags();
        m_network.reset();
        return 0;
    }
    m_network = std::move(network);
    m_modified = 0;
    return 1;
}

int KxNetFacade::SaveFile(const QString& path, KxFeedback& feedback)
{
    if (!m_network || !m_network->SaveFile(path, feedback))
        return 0;
    m_modified = 0;
    return 1;
}

KxUndoMemory* KxNetFacade::Undo(int log) const
{
    return log ? m_project.GetUndoMemory() : nullptr;
}

int KxNetFacade::ReplaceObservation(std::int64_t index, int direction, KxNetObs& record, std::int64_t setArg,
                                    int log)
{
    if (!m_network)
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
    if (!m_network)
        return 0;
    m_modified = 1;
    m_network->ShiftIndices(point, b, c, Undo(log));
    return 1;
}

int KxNetFacade::SwapObs(int type, std::int64_t i, std::int64_t j, int log)
{
    if (!m_network)
        return 0;
    m_modified = 1;
    m_network->SwapObs(type, i, j, Undo(log));
    return 1;
}

int KxNetFacade::FactorSigmas(int code, int group, int factor, int log)
{
    if (!m_network)
        return 0;
    m_modified = 1;
    m_network->FactorSigmas(code, group, factor, Undo(log));
    return 1;
}

int KxNetFacade::IsObsReduced() const
{
    return m_network && m_network->GetType() != KxNetwork::kVertical && m_network->IsReduced() ? 1 : 0;
}
