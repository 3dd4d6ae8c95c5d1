// KxNetwork: one epoch of the deformation analysis - the network of the temporary mode adjusted whole by its engine,
// the epoch's result lists, and the normal equations handed back for the comparison of the epochs.

#include "network/KxNetwork.h"

#include "adjust/KxNetAdjustment.h"
#include "adjust/KxNetInput.h"
#include "utilities/KxFeedback.h"

#include <algorithm>

const double* KxNetwork::AdjustForDeformation(const KxNetEpochOptions& options, double level, KxReports* reports,
                                              std::int64_t& u, double& ratio, KxFeedback& feedback)
{
    u = 0;
    ratio = 0;
    if (!m_temporary) return nullptr;
    UndoDeweighting();
    KxNetAdjustment& engine = Engine();
    RefreshEngineInput(); // the mode may have been switched on after the engine's snapshot was made
    m_loop.reset();
    KxNetEpochOptions run = options;
    run.prepare = [this, &feedback] { return PrepareReduction(feedback); };
    const auto stopped = [this] {
        m_state = std::min(m_state, static_cast<int>(kReady));
        return nullptr;
    };
    if (!engine.AdjustWhole(run, feedback)) return stopped();
    SetAdjustmentCounts(engine.FullNormals().Unknowns(), engine.EpochDefect(), engine.Unknowns().SlotCount());
    TakeEngineCoordinates();
    m_state = kAdjusted;
    ratio = engine.GetUnitWeightSigma() / m_sigma0;
    if (!ListResults(level, reports, feedback)) return stopped();
    engine.RestartFromPointStore();
    if (options.reportProgress && !feedback.Progress(options.progressStart + options.progressRange)) return stopped();
    u = engine.FullNormals().Unknowns();
    return engine.FullNormals().Data();
}
