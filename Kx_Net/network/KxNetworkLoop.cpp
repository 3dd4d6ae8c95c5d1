// KxNetwork: the test loop on the owned engine, the non-observed distances of its solution and the diagrams of the
// standardized residuals of the loop's last pass.

#include "network/KxNetwork.h"

#include "adjust/KxNetAdjustment.h"
#include "adjust/KxNetNonObserved.h"
#include "adjust/KxNetSRDiagram.h"

#include <algorithm>

namespace kxnetworkloop
{
// A null engine counts as unsolved, so callers can pass m_engine.get() without a test of their
// own.
bool IsSolved(const KxNetAdjustment* engine)
{
    return engine && engine->GetState() == KxNetAdjustment::kAdjusted;
}
} // namespace kxnetworkloop

// Runs the loop on an already solved engine; results come back through the two callbacks set on
// the copied options. Returns 1 when the loop ended properly, 0 when it could not start or failed.
int KxNetwork::AdjustAndTest(const KxNetLoop::Options& options, KxFeedback& feedback)
{
    if (m_state < kAdjusted || !kxnetworkloop::IsSolved(m_engine.get())) return 0;
    // Both must be set before the run, because the finish callback reaches ListNonObsDistances,
    // which passes them on.
    m_confidence = options.confidence / 100;
    m_posterior = options.posterior;
    // The loop changes standard errors in the snapshot the engine reads; the table takes them over when it ends,
    // and the user decides afterwards whether the changes stay.
    m_loop = std::make_unique<KxNetLoop>(*m_engineInput, *m_engine);
    m_loop->SetKindNames([this](int code) { return GetObsTypeText(code, false); });
    m_loop->SetKindPlurals([this](int code) { return GetObsTypeText(code, true); });
    KxNetLoop::Options run = options;
    // The callbacks hold options and feedback by reference, so they may be called only while this
    // call is running.
    run.finish = [this, &options, &feedback] {
        // This has to come first: it empties the ellipse list, and the non-observed distances
        // listed below append their own ellipses to it.
        TakeLoopResults(options.reliability);
        SetControlVectors();
        if (options.reports) ListNonObsDistances(*options.reports, feedback);
    };
    run.listResults = [this, &options, &feedback](int continuation) {
        return ListPassResults(*options.reports, continuation, options.wgs, feedback);
    };
    const int ended = m_loop->AdjustAndTest(run, feedback);
    // Done for a failed loop too, hence ahead of the early return.
    RecordDeweightings();
    if (!ended) {
        // std::min can only lower the state, so a failed loop never raises it.
        m_state = std::min(m_state, static_cast<int>(kReady));
        return 0;
    }
    return 1;
}

void KxNetwork::TakeLoopResults(bool reliability)
{
    FreeEllipses();
    for (const KxNetPointEllipse& e : m_loop->Ellipses())
        AddEllipse(e.point, e.bearing, e.major, e.minor, e.heightError, e.flags, e.secondPoint);
    // Cleared even when no reliability is wanted, so figures of an earlier run do not stay beside
    // the new ellipses.
    FreeReliability();
    if (reliability)
        for (const KxNetPointReliability& r : m_loop->Reliability().Points())
            AddReliability({r.bearing, r.plan, r.planObs, r.across, r.acrossObs, r.vertical, r.verticalObs});
    TakeEngineCoordinates();
    m_state = kTested;
}

void KxNetwork::ListNonObsDistances(KxReports& reports, KxFeedback& feedback)
{
    if (!kxnetworkloop::IsSolved(m_engine.get())) return;
    m_state = kTested;
    std::vector<KxNetDistancePair> pairs;
    // Rebuilds each pair from the three parallel lists; the points stay network index + 1.
    for (std::size_t k = 0; k < m_pairKinds.size(); ++k)
        pairs.push_back({m_pairStations[k], m_pairTargets[k], m_pairKinds[k]});
    KxNetNonObserved nonObserved(*m_engine);
    nonObserved.SetConfidence(m_confidence, m_posterior);
    nonObserved.ListNonObsDistances(
        pairs, reports,
        [this](const KxNetPointEllipse& e) {
            // Reports false when the ellipse could not be stored for lack of memory.
            return AddEllipse(e.point, e.bearing, e.major, e.minor, e.heightError, e.flags, e.secondPoint) >= 0;
        },
        feedback);
}

double KxNetwork::CalcNonObsDistance(std::int64_t first, std::int64_t second, unsigned kind, double& distance,
                                     double& sigma)
{
    // Zeroed before the check, so the caller gets defined values from an unsolved engine too.
    distance = 0;
    sigma = 0;
    if (!kxnetworkloop::IsSolved(m_engine.get())) return 0;
    return KxNetNonObserved(*m_engine).CalcNonObsDistance(first, second, kind, distance, sigma, Feedback());
}

bool KxNetwork::CanShowSRDiagram() const
{
    // m_loop is empty until AdjustAndTest has got past its first check; it is kept afterwards so
    // the diagrams can still read its residuals.
    return m_loop && KxNetSRDiagram::CanShow(m_loop->Tests().StandardizedResiduals());
}

int KxNetwork::ShowSRDiagrams(KxNetSheetTarget& target)
{
    if (!CanShowSRDiagram()) return 0;
    return KxNetSRDiagram::DrawAll(
        target, m_loop->Tests().StandardizedResiduals(), [this](int code) { return GetObsTypeText(code, true); },
        GetTitle());
}
