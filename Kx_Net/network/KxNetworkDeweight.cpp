// KxNetwork: the standard errors the test loop deweighted. The loop changes them in the engine's snapshot of the
// table only; they reach the table when the user lets them remain (one undo step of the project), and every first
// run takes back those that were not kept, so that a new adjustment never starts from an earlier loop's weights.

#include "network/KxNetwork.h"

#include "adjust/KxNetAdjustment.h"
#include "api/KxProject.h"
#include "utilities/KxFeedback.h"

#include <cmath>

std::vector<std::int64_t> KxNetwork::DeweightedRecords() const
{
    std::vector<std::int64_t> records;
    if (!m_engineInput || m_engineInput->obs.size() != m_table.size()) return records;
    for (std::size_t k = 0; k < m_table.size(); ++k)
        if (std::fabs(m_engineInput->obs[k].sigma) != std::fabs(m_table[k].sigma))
            records.push_back(static_cast<std::int64_t>(k));
    return records;
}

void KxNetwork::KeepDeweightings()
{
    const std::vector<std::int64_t> records = DeweightedRecords();
    if (records.empty()) return;
    std::vector<KxNetObs> changed;
    for (const std::int64_t k : records) {
        KxNetObs record = m_table[static_cast<std::size_t>(k)];
        record.sigma = std::fabs(m_engineInput->obs[static_cast<std::size_t>(k)].sigma);
        changed.push_back(record);
    }
    KxUndoMemory* undo = m_project.GetUndoMemory();
    if (undo) m_project.StartUndoGroup(0, 0);
    for (std::size_t i = 0; i < records.size(); ++i)
        ReplaceObs(records[i], changed[i], undo, true);
    if (undo) m_project.CloseUndoGroup();
}

void KxNetwork::UndoDeweighting()
{
    if (DeweightedRecords().empty()) return;
    InvalidateResults(false, true);
}

void KxNetwork::QueryDeweightedObs(KxFeedback& feedback)
{
    const std::int64_t count = static_cast<std::int64_t>(DeweightedRecords().size());
    if (count == 0) return;
    if (m_state == kApplied) {
        feedback.Ask(QStringLiteral("Network"), 0, 1060, 0,
                     QStringLiteral("During the adjustment process, %Id observations were deweighted.\n\nAs you have "
                                    "already applied the adjusted coordinates, the standard error changes remain."),
                     count);
        KeepDeweightings();
        return;
    }
    const int answer = feedback.Ask(QStringLiteral("Network"), 0, 1085, 0,
                                    QStringLiteral("During the adjustment process, %Id observations were deweighted. "
                                                   "The standard error changes should...|&Be removed|&Remain"),
                                    count);
    if (answer == -2)
        KeepDeweightings();
    else
        UndoDeweighting();
}
