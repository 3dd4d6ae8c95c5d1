// KxNetwork1: section lines taken from the project's polylines, kept as polylines and handed to the project.

#include "network/KxNetwork1.h"

#include "api/KxProject.h"
#include "network/KxNetworkTexts.h"
#include "utilities/KxFeedback.h"

namespace kxnetwork1polylines
{
const QString kModule = QStringLiteral("Network1");
} // namespace kxnetwork1polylines

bool KxNetwork1::LoadSectionLines(const KxProject* other)
{
    using kxnetwork1polylines::kModule;
    const KxProject* source = &GetProject();
    // The other project is consulted only when the network's own has no polylines. It may be null,
    // which the next line tests.
    if (source->GetLineCount(0) <= 0) source = other;
    if (!source || source->GetLineCount(0) <= 0) return false;
    std::vector<KxNetSectionLines::Line> lines;
    std::size_t entries = 0;
    std::int64_t skipped = 0;
    for (std::int64_t l = 0; l < source->GetLineCount(0); ++l) {
        const std::int64_t vertices = source->GetLineVertexCount(l);
        if (vertices < 2) continue;
        KxNetSectionLines::Line line;
        for (std::int64_t v = 0; v < vertices; ++v) {
            const std::int64_t store = source->GetLineVertex(l, v);
            // Store indices are valid only within their own project. Vertices from another
            // project, or without a store index, are therefore matched by name.
            const std::int64_t i = store < 0 || source != &GetProject() ? GetNetIndex(source->GetPointName(store, 0))
                                                                        : GetNetIndexOfPoint(store);
            if (i >= 0) {
                line.push_back(i);
                continue;
            }
            // Only the vertex is left out: its neighbours become adjacent in the line.
            ++skipped;
            Feedback().Note(kModule, kxw::Format(kxnetwork::Text(29457), source->GetPointName(store, 0).trimmed(),
                                                 source->GetLineName(l).trimmed()));
        }
        if (line.size() < 2) continue;
        entries += line.size();
        lines.push_back(std::move(line));
    }
    if (entries < 2) return false;
    if (skipped > 0) Feedback().Ask(kModule, 0, 1085, 0, kxnetwork::Text(29458), skipped);
    // Has to run before the lines are assigned, since it clears and rebuilds m_sectionLines. The
    // flag takes its result because WriteSectionFile indexes the prepared heights; without them
    // PrepareSectionPlan prepares afresh.
    const bool prepared = PrepareSectionData();
    m_sectionLines = std::move(lines);
    m_loadedLines = prepared;
    return true;
}

bool KxNetwork1::SaveSectionLines()
{
    m_savedLines.clear();
    std::size_t entries = 0;
    for (const KxNetSectionLines::Line& line : m_sectionLines)
        entries += line.size();
    if (entries < 2) return true;
    for (const KxNetSectionLines::Line& line : m_sectionLines) {
        SavedLine saved;
        // The third line becomes "HN_L0003" with eight leading blanks, 16 characters in all.
        saved.name = QStringLiteral("HN_L%1").arg(m_savedLines.size() + 1, 4, 10, QLatin1Char('0')).rightJustified(16);
        // Network indices become store indices, which is what AddPolyline receives later.
        for (const std::int64_t i : line)
            saved.points.push_back(GetPointIndex(i));
        m_savedLines.push_back(std::move(saved));
    }
    Feedback().Ask(kxnetwork1polylines::kModule, 0, 1050, 0, kxnetwork::Text(29459),
                   static_cast<std::int64_t>(m_savedLines.size()), GetProject().GetName(0));
    return true;
}

bool KxNetwork1::CommitSectionLines()
{
    bool all = true;
    // The call stands left of && so that it runs for each line, even after an earlier one has
    // failed.
    for (const SavedLine& line : m_savedLines)
        all = GetProject().AddPolyline(line.name, line.points.data(), static_cast<std::int64_t>(line.points.size())) >=
                  0 &&
              all;
    m_savedLines.clear();
    return all;
}
