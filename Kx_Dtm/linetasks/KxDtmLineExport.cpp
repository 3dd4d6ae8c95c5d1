/*
 * Turns the visible lines of a model into chains and adds chosen chains to a project as named
 * polylines. Build has to run first: it fills the chain list, the kind per chain and the
 * row-to-chain index, which Kind, Lines, Points, ChainOfRow, Rows and Store then read.
 * KindsPresent needs no chains and reads the line table itself. Before Build and after a failed
 * one the chain count is 0, so the chain queries answer with -1 or empty lists.
 */
#include "linetasks/KxDtmLineExport.h"

#include "api/KxProject.h"
#include "files/KxFileName.h"
#include "points/KxPointArray.h"
#include "utilities/KxFeedback.h"

namespace kxdtmlineexport
{
constexpr int kNameField = 16;
} // namespace kxdtmlineexport

KxDtmLineExport::KxDtmLineExport(KxDtmBase& model) : m_model(model) {}

bool KxDtmLineExport::Build(KxFeedback& feedback)
{
    const int built = m_model.BuildLineChains(m_chains, feedback, 0.0, 100.0);
    // Cleared before the result is looked at, so a stopped run leaves no marks in the model
    // either.
    m_model.ClearLineMarks();
    m_kinds.clear();
    // Rows that end up in no chain keep -1.
    m_chainOfRow.assign(static_cast<std::size_t>(m_model.GetLineCount()), -1);
    if (!built) {
        // Kind checks its argument against ChainCount only, so chains left from a stopped run
        // would make it read past the empty m_kinds.
        m_chains = KxDtmLineChains();
        return false;
    }
    std::int64_t count = 0;
    const std::int64_t* table = m_model.GetLineTable(&count);
    std::int64_t first = 0;
    for (std::size_t chain = 0; chain < m_chains.ends.size(); ++chain) {
        const std::int64_t head = m_chains.entries[static_cast<std::size_t>(first)];
        // Entries are signed 1-based line numbers and the table has five values per row: entry -7
        // is row 6, with its type at index 34.
        m_kinds.push_back(KxDtmBase::GetLineType(table[5 * ((head < 0 ? -head : head) - 1) + 4]));
        for (std::int64_t k = first; k < m_chains.ends[chain]; ++k) {
            const std::int64_t entry = m_chains.entries[static_cast<std::size_t>(k)];
            m_chainOfRow[static_cast<std::size_t>((entry < 0 ? -entry : entry) - 1)] = static_cast<std::int64_t>(chain);
        }
        first = m_chains.ends[chain];
    }
    return true;
}

int KxDtmLineExport::Kind(std::int64_t chain) const
{
    return chain >= 0 && chain < ChainCount() ? m_kinds[static_cast<std::size_t>(chain)] : -1;
}

std::vector<std::int64_t> KxDtmLineExport::Lines(std::int64_t chain) const
{
    if (chain < 0 || chain >= ChainCount()) return {};
    // The ends are exclusive: with 3 and 5, chain 1 covers entries 3 and 4.
    const std::int64_t first = chain == 0 ? 0 : m_chains.ends[static_cast<std::size_t>(chain - 1)];
    const std::int64_t end = m_chains.ends[static_cast<std::size_t>(chain)];
    return std::vector<std::int64_t>(m_chains.entries.begin() + first, m_chains.entries.begin() + end);
}

std::vector<std::int64_t> KxDtmLineExport::Points(std::int64_t chain) const
{
    std::vector<std::int64_t> points;
    int kind = 0;
    if (!m_model.GetChainPoints(chain, m_chains, points, &kind)) points.clear();
    return points;
}

std::int64_t KxDtmLineExport::ChainOfRow(std::int64_t row) const
{
    return row >= 0 && row < static_cast<std::int64_t>(m_chainOfRow.size())
               ? m_chainOfRow[static_cast<std::size_t>(row)]
               : -1;
}

std::array<bool, 4> KxDtmLineExport::KindsPresent() const
{
    std::array<bool, 4> present{};
    std::int64_t count = 0;
    const std::int64_t* table = m_model.GetLineTable(&count);
    for (std::int64_t row = 0; row < count; ++row) {
        const int kind = KxDtmBase::GetLineType(table[5 * row + 4]);
        if (kind >= 0) present[static_cast<std::size_t>(kind)] = true;
    }
    return present;
}

QString KxDtmLineExport::PointName(std::int64_t index) const
{
    const KxPointArray* points = m_model.GetPointArray();
    return points ? points->GetName(index).trimmed() : QString();
}

std::vector<KxDtmLineExport::Row> KxDtmLineExport::Rows(bool others, const std::array<QString, 4>& firstNames) const
{
    std::array<QString, 4> names;
    // Cut and padded to exactly the 16 characters that IncrementName is told to work on; a longer
    // name keeps its end.
    for (std::size_t kind = 0; kind < names.size(); ++kind)
        names[kind] = firstNames[kind].right(kxdtmlineexport::kNameField).rightJustified(kxdtmlineexport::kNameField);
    std::vector<Row> rows;
    for (std::int64_t chain = 0; chain < ChainCount(); ++chain) {
        const int kind = Kind(chain);
        if (kind < 0 || (kind == KxDtmBase::kOtherKind) != others) continue;
        const std::vector<std::int64_t> points = Points(chain);
        // Skipped before the name is used, so such a chain uses up no number.
        if (points.empty()) continue;
        QString& name = names[static_cast<std::size_t>(kind)];
        rows.push_back({chain, PointName(points.front()), PointName(points.back()), name.trimmed()});
        IncrementName(name.data(), kxdtmlineexport::kNameField);
    }
    return rows;
}

int KxDtmLineExport::Store(KxProject& project, const std::vector<Polyline>& polylines) const
{
    if (!project.GetUndoMemory()) return 0;
    // The former lock state is handed back on both ways out below.
    const int locked = project.LockEdit(0);
    if (!project.StartUndoGroup(0, 0)) {
        project.LockEdit(locked);
        return 0;
    }
    int added = 0;
    for (const Polyline& polyline : polylines) {
        const std::vector<std::int64_t> points = Points(polyline.chain);
        if (points.size() < 2) continue;
        if (project.AddNamedTaskPolyline(polyline.name, points.data(), static_cast<std::int64_t>(points.size()),
                                         polyline.info) >= 0)
            ++added;
    }
    project.CloseUndoGroup();
    project.LockEdit(locked);
    return added;
}
