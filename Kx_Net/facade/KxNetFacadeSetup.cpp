// KxNetFacade: setting the network up from the project, planning it from design stations, scaling its distances,
// and the undo records of both (40 set-up, 45 distance scaling) beside the table edits' 41 to 44.

#include "facade/KxNetFacade.h"

#include "api/KxProject.h"
#include "app/KxReports.h"
#include "framework/KxUndoMemory.h"
#include "network/KxDesignStation.h"
#include "network/KxNetwork.h"
#include "network/KxNetworkTexts.h"
#include "platform/KxTrace.h"
#include "points/KxPointArray.h"
#include "utilities/KxFeedback.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>

namespace
{
/// The words of a set-up record ahead of its block: value, report.
constexpr std::size_t kSetupHead = 2;
/// The project's view item of the network display.
constexpr unsigned kSetupNetworkItem = 17;
} // namespace

// Returns 1 to go on with the set-up; coordinates becomes 1 when the user picks the other course.
// The two are never 1 together, and an answer other than 1 or -2 leaves both at 0, which cancels.
int KxNetFacade::CheckSetupPoints(unsigned kind, const QStringList& observed, std::int64_t unusable,
                                  int& coordinates, KxFeedback& feedback) const
{
    coordinates = 0;
    if (kind < KxNetwork::kVertical || kind > KxNetwork::kSpatial)
        return 0;
    // Required validity bits: 4 for a vertical network, 1 and 2 for a plan one, all three for a
    // spatial one. A plan point with validity 1 is insufficient, because 1 & 3 is not 3.
    const std::uint32_t needs = kind == KxNetwork::kVertical ? 4u : kind == KxNetwork::kPlan ? 3u : 7u;
    std::int64_t missing = 0;
    std::int64_t insufficient = 0;
    for (const QString& name : observed) {
        const std::int64_t p = m_project.GetPointIndex(name, nullptr);
        if (p < 0)
            ++missing;
        else if ((m_project.GetPointValidity(p) & needs) != needs)
            ++insufficient;
    }
    const auto count = static_cast<std::int64_t>(observed.size());
    // With 10 observed points, 1 unusable, 2 insufficient and 3 missing, 4 remain. The caller's
    // unusable count must not include points counted here, or they would be subtracted twice.
    const std::int64_t usable = count - unusable - insufficient - missing;
    // Answers 1 and -2 swap their roles between this question and the one below: here 1 asks for
    // coordinates and -2 goes on, there 1 goes on.
    if (usable < 2) {
        const std::int64_t answer = feedback.Ask(QStringLiteral("Net"), 28160, 1090, 0, kxnetwork::Text(29450), count);
        coordinates = answer == 1 ? 1 : 0;
        return answer == -2 ? 1 : 0;
    }
    if (missing == 0 && insufficient == 0 && unusable == 0)
        return 1;
    const std::int64_t answer = feedback.Ask(QStringLiteral("Net"), 28160, 1090, 0, kxnetwork::Text(29451), count,
                                             usable, KxNetwork::GetNetworkKindText(kind), missing, insufficient);
    coordinates = answer == -2 ? 1 : 0;
    return answer == 1 ? 1 : 0;
}

// Builds the new network beside the current one and swaps it in only after Setup has succeeded, so
// a failure leaves m_network in place. Both Setup and the redo in ReplaySetup come through here.
int KxNetFacade::SetupNetwork(unsigned kind, std::vector<std::int64_t>& block, std::int64_t points, int value,
                              KxFeedback& feedback, int report)
{
    if (!m_project.GetPointArray())
        return 0;
    // Must be read before the new network marks its points, since a failed set-up restores the
    // marks from this list.
    const std::vector<std::int64_t> previous = NetPoints();
    std::unique_ptr<KxNetwork> network = CreateNetwork(m_project, kind);
    network->SetFeedback(&feedback);
    // The views draw nothing of the project while the set-up marks its points.
    m_project.LockView(1);
    const int done = network->Setup(block, points, value, feedback, report);
    // Unlocking and letting go of the feedback come before the test of done, so that both outcomes
    // release them. The feedback belongs to the caller and must not stay behind in a network that
    // outlives the call.
    m_project.LockView(0);
    network->SetFeedback(nullptr);
    if (!done) {
        // The set-up marked its own points; the previous network gets its marks back (none without one).
        RestoreNetFlags(previous);
        return 0;
    }
    if (m_network)
        m_network->FreeObsTable();
    m_network = std::move(network);
    m_kind = kind;
    m_modified = 1;
    m_view.Reset();
    m_project.SetShowOfItem(kSetupNetworkItem, 1);
    return 1;
}

// Wraps SetupNetwork with the question about discarding and with the undo record. With undo zero,
// or without undo memory, the set-up still counts as done.
int KxNetFacade::Setup(unsigned kind, std::vector<std::int64_t>& block, std::int64_t points, int value,
                       KxFeedback& feedback, int report, int ask, int undo)
{
    bool clearUndo = false;
    if (ask && !ConfirmDiscard(1, feedback, clearUndo))
        return 0;
    // SetupNetwork takes the block by a reference it may change, while a redo needs the input as
    // it was given.
    const std::vector<std::int64_t> given = block;
    if (!SetupNetwork(kind, block, points, value, feedback, report))
        return 0;
    KxUndoMemory* memory = m_project.GetUndoMemory();
    // Delayed until the set-up has succeeded, so a failed one does not cost the user the earlier
    // undo records. It must also precede SaveRecord, or the new record would be lost.
    if (clearUndo && memory)
        memory->Free();
    if (!undo || !memory)
        return 1;
    // Layout: value, report, then the block. ReplaySetup reads it by the same offsets, so the two
    // must change together.
    auto* data = new std::uint64_t[kSetupHead + given.size()];
    data[0] = static_cast<std::uint64_t>(value);
    data[1] = static_cast<std::uint64_t>(report);
    for (std::size_t k = 0; k < given.size(); ++k)
        data[kSetupHead + k] = static_cast<std::uint64_t>(given[k]);
    memory->StartGroup(1, 0);
    // The record carries the kind in nPos, the points argument in nBefore and the block length
    // without the two head words in nAfter.
    memory->SaveRecord(kind, points, static_cast<std::int64_t>(given.size()), data, KxNetwork::kUndoSetup);
    memory->CloseGroup();
    return 1;
}

int KxNetFacade::ReplaySetup(const tagUNDORECORD& record, bool undo)
{
    if (undo) {
        // The network that the set-up replaced is not kept: undoing the set-up leaves the project without one.
        DropNetwork();
        m_view.Reset();
        return 1;
    }
    const auto* data = static_cast<const std::uint64_t*>(record.pData);
    // A negative length would turn into a huge size in the cast below.
    if (!data || record.nAfter < 0)
        return 0;
    std::vector<std::int64_t> block(static_cast<std::size_t>(record.nAfter));
    for (std::size_t k = 0; k < block.size(); ++k)
        block[k] = static_cast<std::int64_t>(data[kSetupHead + k]);
    // A redo runs with silent feedback and passes report 0 in place of the stored data[1].
    return SetupNetwork(static_cast<unsigned>(record.nPos), block, record.nBefore, static_cast<int>(data[0]),
                        KxFeedback::Silent(), 0);
}

// Expects the network to be scaled already: old holds the values from before, in the order of the
// distance block, and the new ones are read from the records.
void KxNetFacade::ListScaledDistances(double scale, double constant, const std::vector<double>& old,
                                      KxReports& reports) const
{
    if (!reports.LoadTemplate(QStringLiteral("Network.ScaleDistances"), 1))
        return;
    reports.SetListValue(QStringLiteral("SCALE"), scale);
    reports.SetListValue(QStringLiteral("CONST"), constant);
    // The scale as parts per million: 1.00002 gives 20.
    reports.SetListValue(QStringLiteral("PPM"), (scale - 1.0) * 1e6);
    std::int64_t count = 0;
    const std::int64_t first = m_network->GetObsBlock(kxNetDistance, &count);
    std::int64_t previous = -1;
    for (std::int64_t i = 0; i < count && i < static_cast<std::int64_t>(old.size()); ++i) {
        const KxNetObs& r = m_network->GetObs(first + i);
        const QString station = m_network->GetNetPointName(r.from - 1).trimmed();
        // $NAMES shows a station just on the first of its consecutive rows, while $NAME1 repeats
        // it on each. Record numbers start at 1, so the initial -1 matches no station.
        reports.SetListValue(QStringLiteral("$NAMES"), r.from == previous ? QString() : station);
        reports.SetListValue(QStringLiteral("$NAME1"), station);
        reports.SetListValue(QStringLiteral("$NAME2"), m_network->GetNetPointName(r.to - 1).trimmed());
        reports.SetListValue(QStringLiteral("DIST1"), old[static_cast<std::size_t>(i)]);
        reports.SetListValue(QStringLiteral("DIST2"), r.value);
        previous = r.from;
    }
    reports.OutputList(1);
}

int KxNetFacade::ScaleDistances(double scale, double constant, int forward, int log, KxReports* reports)
{
    if (!EnsureNetwork())
        return 0;
    // The network overwrites its distances when scaling, so the old values for the list have to be
    // copied first.
    std::vector<double> old;
    std::int64_t count = 0;
    const std::int64_t first = m_network->GetObsBlock(kxNetDistance, &count);
    for (std::int64_t i = first; i < first + count; ++i)
        old.push_back(m_network->GetObs(i).value);
    if (!m_network->ScaleDistances(scale, constant, forward != 0))
        return 0;
    if (reports)
        ListScaledDistances(scale, constant, old, *reports);
    m_modified = 1;
    // Reached only after a successful scaling, so a refused one leaves no record to replay.
    if (KxUndoMemory* undo = Undo(log)) {
        // Keeps the exact bits of both numbers, so that a replay computes with the very same scale
        // and constant.
        auto* data = new std::uint64_t[2]{std::bit_cast<std::uint64_t>(scale), std::bit_cast<std::uint64_t>(constant)};
        undo->StartGroup(1, 0);
        undo->SaveRecord(0, forward ? 1 : 0, 0, data, KxNetwork::kUndoScale);
        undo->CloseGroup();
    }
    return 1;
}

int KxNetFacade::ReplayScale(const tagUNDORECORD& record, bool undo)
{
    const auto* data = static_cast<const std::uint64_t*>(record.pData);
    if (!m_network || !data)
        return 0;
    // Undo reverses the stored direction and redo repeats it. A forward scaling has nBefore 1:
    // undo gives 1 != 1, so backward; redo gives 1 != 0, so forward.
    const bool forward = (record.nBefore != 0) != undo;
    return m_network->ScaleDistances(std::bit_cast<double>(data[0]), std::bit_cast<double>(data[1]), forward) ? 1 : 0;
}

// Set-up records are handled before the test for a network, because undoing a set-up drops the
// network and its redo must work without one.
int KxNetFacade::ReplayUndo(tagUNDORECORD& record, bool undo)
{
    if (record.nType == KxNetwork::kUndoSetup)
        return ReplaySetup(record, undo);
    if (record.nType == KxNetwork::kUndoScale)
        return ReplayScale(record, undo);
    if (!m_network)
        return 0;
    return m_network->ReplayUndo(record, undo) ? 1 : 0;
}

// ---- Planning ----------------------------------------------------------------------------------------------------

int KxNetFacade::CreatePlan(unsigned kind, const std::vector<KxDesignStation>& stations, const QString& title,
                            KxFeedback& feedback)
{
    // Controls and distance pairs are carried over from the old network to the plan. They are kept
    // by point index, since net indices belong to one network and need not fit the next.
    std::vector<KxPlanControl> controls;
    std::vector<std::array<std::int64_t, 3>> pairs;
    if (m_network) {
        // A plan is replaced without a question; a measured network goes only on answer 1, and a
        // refusal returns before anything has changed.
        if (m_network->IsMeasured() && feedback.Ask(QStringLiteral("Net"), 28260, 1085, 0, kxnetwork::Text(29452)) != 1)
            return 0;
        // The control records stand at the start of the table.
        const std::int64_t n = std::min(m_network->GetCount(2) + m_network->GetCount(3), m_network->GetObsCount());
        for (std::int64_t i = 0; i < n; ++i) {
            const KxNetObs& r = m_network->GetObs(i);
            // The standard error is stored as a whole number of millionths: 0.005 becomes 5000.
            // Rounding rather than truncating keeps a quotient just under 5000 from ending up as
            // 4999.
            controls.push_back({m_network->GetPointIndex(r.from - 1), r.to, std::llround(std::abs(r.sigma) / 1e-6)});
        }
        for (std::int64_t k = 0; k < m_network->GetDistancePairCount(); ++k) {
            std::int64_t s = 0, t = 0;
            const unsigned pairKind = m_network->GetDistancePair(k, &s, &t);
            pairs.push_back({m_network->GetPointIndex(s - 1), m_network->GetPointIndex(t - 1), pairKind});
        }
        // Has to follow both loops, which still read from the old network.
        DropNetwork();
    }
    m_network = CreateNetwork(m_project, kind);
    m_kind = kind;
    kxw::Trace(QStringLiteral("Net.CreatePlan: Type=%d m_pNetwork=%p"), static_cast<int>(kind),
               reinterpret_cast<std::uintptr_t>(m_network.get()));
    if (!m_network->CreatePlan(stations, title, controls))
        return 0;
    SetModified(1);
    m_view.Reset();
    for (const auto& [s, t, pairKind] : pairs) {
        // Looks the points up again in the new network. A pair with an end that is not in the plan
        // is left out, and the + 1 returns to the numbering from 1.
        const std::int64_t a = m_network->GetNetIndexOfPoint(s);
        const std::int64_t b = m_network->GetNetIndexOfPoint(t);
        if (a >= 0 && b >= 0)
            m_network->AddDistancePair(a + 1, b + 1, static_cast<unsigned>(pairKind));
    }
    return 1;
}

// The counterpart of Observed: null without a network or for a measured one, leaving count and
// sizes untouched.
const KxNetObs* KxNetFacade::GetPlannedObs(std::int64_t* count, std::vector<unsigned>* sizes) const
{
    if (!m_network || m_network->IsMeasured())
        return nullptr;
    return m_network->GetObsTable(count, sizes);
}
