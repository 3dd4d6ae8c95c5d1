// KxNetwork: the standard errors the test loop deweighted. The loop changes them in the engine's snapshot of the
// table; when it ends the table takes them over, each change one step of the project's undo memory. The question
// after the adjustment lets them remain or takes them back through that memory, and every first run takes back
// those still open, so that a new adjustment never starts from an earlier loop's weights unasked.

#include "network/KxNetwork.h"

#include "adjust/KxNetAdjustment.h"
#include "adjust/KxNetInput.h"
#include "api/KxProject.h"
#include "framework/KxUndoMemory.h"
#include "network/KxNetworkTexts.h"
#include "utilities/KxFeedback.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace kxnetdeweight
{
/// Whether the step that logged the change of record ends at undoPos and stands last in the undo memory.
bool IsLastStep(KxUndoMemory* undo, std::int64_t undoPos, std::int64_t record)
{
    if (!undo || undoPos <= 0 || undo->GetPos() != undoPos) return false;
    const tagUNDORECORD* logged = undo->GetRecord(undoPos - 1);
    return logged->nType == KxNetwork::kUndoObs && logged->nPos == static_cast<std::uint64_t>(record);
}
} // namespace kxnetdeweight

void KxNetwork::RecordDeweightings()
{
    if (!m_loop || !m_engineInput || m_engineInput->obs.size() != m_table.size()) return;
    std::vector<std::int64_t> records = m_loop->DeweightedRecords();
    std::sort(records.begin(), records.end());
    records.erase(std::unique(records.begin(), records.end()), records.end());
    KxUndoMemory* undo = m_project.GetUndoMemory();
    const int locked = m_project.LockEdit(0);
    for (const std::int64_t k : records) {
        KxNetObs& engineRecord = m_engineInput->obs[static_cast<std::size_t>(k)];
        engineRecord.sigma = std::fabs(engineRecord.sigma);
        KxNetObs record = m_table[static_cast<std::size_t>(k)];
        const double before = record.sigma;
        if (engineRecord.sigma == std::fabs(before)) continue;
        record.sigma = engineRecord.sigma;
        if (!ExchangeObs(k, record, undo)) continue;
        m_deweightings.push_back({k, before, engineRecord.sigma, undo ? undo->GetPos() : 0});
    }
    m_project.LockEdit(locked);
}

void KxNetwork::UndoDeweighting()
{
    if (m_deweightings.empty()) return;
    const std::vector<Deweighting> changes = std::exchange(m_deweightings, {});
    // Taking a change back discards the datum points with the results; the ones chosen for this network stay.
    const std::vector<std::int64_t> datumPoints = m_datumPoints;
    std::optional<std::vector<std::int64_t>> engineDatum;
    if (m_engine && m_engine->GetDatumPointList()) engineDatum = *m_engine->GetDatumPointList();
    KxUndoMemory* undo = m_project.GetUndoMemory();
    const int locked = m_project.LockEdit(0);
    for (auto change = changes.rbegin(); change != changes.rend(); ++change) {
        if (kxnetdeweight::IsLastStep(undo, change->undoPos, change->record)) {
            undo->Undo();
            continue;
        }
        const std::size_t k = static_cast<std::size_t>(change->record);
        if (k >= m_table.size() || m_table[k].sigma != change->after) continue;
        KxNetObs record = m_table[k];
        record.sigma = change->before;
        ReplaceObs(change->record, record, undo, true);
    }
    m_project.LockEdit(locked);
    m_datumPoints = datumPoints;
    if (m_engine && engineDatum) m_engine->SetDatumPoints(*engineDatum);
    InvalidateResults(false, true);
}

void KxNetwork::QueryDeweightedObs(KxFeedback& feedback)
{
    const std::int64_t count = GetDeweightedCount();
    if (count == 0) return;
    if (m_state == kApplied) {
        feedback.Ask(QStringLiteral("Network"), 0, 1060, 0, kxnetwork::Text(29460), count);
        KeepDeweightings();
        return;
    }
    const int answer = feedback.Ask(QStringLiteral("Network"), 0, 1085, 0, kxnetwork::Text(29461), count);
    if (answer == -2)
        KeepDeweightings();
    else
        UndoDeweighting();
}
