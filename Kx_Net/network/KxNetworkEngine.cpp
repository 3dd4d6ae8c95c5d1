// KxNetwork: the owned adjustment engine - the snapshot it reads, its runs and the hooks that free it.

#include "network/KxNetwork.h"

#include "adjust/KxNetAdjustment.h"
#include "api/KxDatum.h"
#include "api/KxProject.h"

#include <algorithm>

// Builds the adjustment engine on first demand from a snapshot of the network, runs it and copies
// its coordinates back. The engine is constructed on the snapshot object itself, so the refresh
// methods update that object in place and do nothing while there is none. The results hook frees
// the loop, then the engine, then the snapshot, so that the input goes last. The next call of
// Engine() then fills a new snapshot from the network's current state.
void KxNetwork::ConnectEngine()
{
    m_resultsHook = [this] {
        m_loop.reset();
        m_engine.reset();
        m_engineInput.reset();
    };
    m_redundancyHook = [this] { return Engine().CalcRedundancy(); };
}

void KxNetwork::RefreshEngineInput()
{
    if (!m_engineInput) return;
    m_engineInput->obs = m_table;
    m_engineInput->setSizes = m_setSizes;
    m_engineInput->sigma0 = m_sigma0;
    m_engineInput->temporary = m_temporary;
    m_engineInput->measured = m_measured != 0;
    m_engineInput->CountKinds();
}

void KxNetwork::FillInput(KxNetInput& input)
{
    input.dimension = static_cast<int>(m_kind);
    input.title = GetTitle();
    const std::size_t n = static_cast<std::size_t>(m_netPointCount);
    input.names.assign(n, QString());
    input.east.assign(n, 0.0);
    input.north.assign(n, 0.0);
    input.height.assign(n, 0.0);
    for (std::size_t i = 0; i < n; ++i) {
        const std::int64_t k = static_cast<std::int64_t>(i);
        input.names[i] = GetNetPointName(k);
        GetNetPointCoords(k, &input.east[i], &input.north[i], &input.height[i]);
    }
    input.obs = m_table;
    input.setSizes = m_setSizes;
    input.sigma0 = m_sigma0;
    input.temporary = m_temporary;
    input.measured = m_measured != 0;
    input.CountKinds();
    input.toWgs = nullptr;
    input.undulations = m_undulations;
    // Only a spatial network with baselines gets a WGS conversion; for the others toWgs stays
    // empty.
    if (m_kind != kSpatial || input.Count(kxNetBaseline) == 0) return;
    input.toWgs = GridToWgs(false);
}

void KxNetwork::RefreshEngineWgs()
{
    if (!m_engineInput || m_kind != kSpatial) return;
    m_engineInput->undulations = m_undulations;
    if (m_engineInput->Count(kxNetBaseline) > 0) m_engineInput->toWgs = GridToWgs(false);
}

std::function<bool(const double grid[3], double wgs[3])> KxNetwork::GridToWgs(bool valid) const
{
    const KxDatum* datum = m_project.GetDatum();
    if (!datum || (valid && !datum->IsValid(1))) return nullptr;
    // The heights as given: the engine adds the points' geoid heights (KxNetInput::PointToWgs).
    return [datum](const double grid[3], double wgs[3]) {
        // A local copy is passed on, which leaves the caller's grid array untouched. The function
        // holds the datum by pointer, so the datum must outlive it.
        double at[3] = {grid[0], grid[1], grid[2]};
        return datum->TerrestrialToWgs(at, wgs, 1, 0, nullptr) != 0;
    };
}

int KxNetwork::PrepareReduction(KxFeedback& /*feedback*/)
{
    return 1;
}

KxNetAdjustment& KxNetwork::Engine()
{
    if (!m_engine) {
        auto input = std::make_unique<KxNetInput>();
        FillInput(*input);
        // The snapshot reaches its member before the engine is constructed on it.
        m_engineInput = std::move(input);
        m_engine = std::make_unique<KxNetAdjustment>(*m_engineInput);
    }
    return *m_engine;
}

int KxNetwork::Adjust(const KxNetRunOptions& options, KxFeedback& feedback)
{
    // This comes before Engine(), so a snapshot filled there already copies the table without the
    // deweighting.
    if (options.firstRun) UndoDeweighting();
    KxNetAdjustment& engine = Engine();
    m_loop.reset(); // its pass belongs to the run this one replaces
    KxNetRunOptions run = options;
    if (run.firstRun) run.prepare = [this, &feedback] { return PrepareReduction(feedback); };
    if (!engine.Adjust(run, feedback)) {
        // A failed run can lower the state to kReady but does not raise a lower one.
        m_state = std::min(m_state, static_cast<int>(kReady));
        return 0;
    }
    SetAdjustmentCounts(engine.Normals().Unknowns(), engine.GetDatumParameterCount(), engine.Unknowns().SlotCount());
    TakeEngineCoordinates();
    m_state = kAdjusted;
    return 1;
}

void KxNetwork::TakeEngineCoordinates()
{
    const KxNetCoordinates& at = m_engine->Provisional();
    // One array holds all east values, then all north, then all height. With 4 points, point 1 has
    // its values at 1, 5 and 9.
    m_provisional.clear();
    m_provisional.insert(m_provisional.end(), at.east.begin(), at.east.end());
    m_provisional.insert(m_provisional.end(), at.north.begin(), at.north.end());
    m_provisional.insert(m_provisional.end(), at.height.begin(), at.height.end());
}
