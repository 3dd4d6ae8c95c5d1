// KxPointUsers: one pass over the lines' vertices against the sorted candidates, and the sentence about the kept.

#include "polytasks/KxPointUsers.h"

#include "coorbase/KxCoorBase.h"
#include "coorbase/KxCoorLine.h"
#include "points/KxPointArray.h"

#include <QStringList>
#include <algorithm>

namespace kxpointusers
{
// The sorted form is what the binary searches in PlaceOf and Ignored rely on.
std::vector<std::int64_t> SortedUnique(std::span<const std::int64_t> values)
{
    std::vector<std::int64_t> sorted(values.begin(), values.end());
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    return sorted;
}

/// The place of the value in the sorted vector, -1 when it is not there.
std::ptrdiff_t PlaceOf(const std::vector<std::int64_t>& sorted, std::int64_t value)
{
    const auto it = std::lower_bound(sorted.begin(), sorted.end(), value);
    return it != sorted.end() && *it == value ? it - sorted.begin() : -1;
}

// Works for points and lines alike, as it looks only at the user bits. The result is sorted anew
// because the uses stand in the caller's order.
std::vector<std::int64_t> FreeOf(const std::vector<KxPointUsers::Use>& uses)
{
    std::vector<std::int64_t> free;
    for (const KxPointUsers::Use& use : uses)
        if (use.users == KxPointUsers::kNoUser) free.push_back(use.index);
    return SortedUnique(free);
}
} // namespace kxpointusers

namespace kxpointusers
{
KxPointUsers::PipeTest& InstalledPipeTest()
{
    // Being local to the function, the test is constructed on first use, so it can be installed
    // even while other static objects are still being initialised.
    static KxPointUsers::PipeTest test;
    return test;
}
} // namespace kxpointusers

// The installed test is copied here: a later InstallPipeTest reaches only instances made after it,
// and SetPipeTest changes this one alone.
KxPointUsers::KxPointUsers(KxCoorBase& project) : m_project(project), m_pipeTest(kxpointusers::InstalledPipeTest())
{
}

void KxPointUsers::InstallPipeTest(PipeTest test)
{
    kxpointusers::InstalledPipeTest() = std::move(test);
}

void KxPointUsers::IgnoreLines(std::vector<std::int64_t> lines)
{
    // Replaces the list of an earlier call, it does not add to it.
    m_ignored = kxpointusers::SortedUnique(lines);
}

bool KxPointUsers::Ignored(std::int64_t line) const
{
    return std::binary_search(m_ignored.begin(), m_ignored.end(), line);
}

std::vector<KxPointUsers::Use> KxPointUsers::PointUsers(std::span<const std::int64_t> points) const
{
    const std::vector<std::int64_t> sorted = kxpointusers::SortedUnique(points);
    // One entry per distinct candidate, at the same place as in sorted, so a place found there
    // indexes both vectors.
    std::vector<Use> found(sorted.size());
    KxPointArray* store = m_project.GetPointArray();
    for (size_t k = 0; k < sorted.size(); ++k) {
        found[k].index = sorted[k];
        // The terrain bit comes from the point itself, so ignoring lines never frees a terrain
        // point.
        if (store && (store->GetValidity(sorted[k]) & KxPointArray::kDtmPoint)) found[k].users |= kDtmUser;
    }
    const std::int64_t lineCount = m_project.GetLineCount();
    // Without candidates the walk over the lines is skipped altogether.
    for (std::int64_t i = 0; i < lineCount && !sorted.empty(); ++i) {
        const KxCoorLine* line = m_project.GetLine(i);
        if (!line || Ignored(i)) continue;
        // -1 means not asked yet. The pipe test runs at most once per line, and only for a line
        // that holds a candidate.
        int isPipe = -1;
        for (std::int64_t e = 0; e < line->GetCountInArray(); ++e) {
            const std::int64_t value = line->GetValueInArray(e);
            // Negative entries are not point indices and hold no point.
            if (value < 0) continue;
            const std::ptrdiff_t place = kxpointusers::PlaceOf(sorted, value);
            if (place < 0) continue;
            if (isPipe < 0) isPipe = m_pipeTest && m_pipeTest(*line) ? 1 : 0;
            Use& use = found[size_t(place)];
            // Bits add up over the lines: a point on a plain line and on a pipe ends with 1 | 4 =
            // 5.
            use.users |= isPipe ? kPipeUser : kLineUser;
            // Lines are walked in ascending order, so the first one to set this is the first in
            // the project. Ignored lines never appear here.
            if (use.line < 0) use.line = i;
        }
    }
    std::vector<Use> uses;
    uses.reserve(points.size());
    // Back to the caller's order, repeats included: candidates 7, 3, 7 are sorted to 3, 7 and read
    // from places 1, 0, 1. Each candidate is in sorted, so the place is never -1.
    for (const std::int64_t point : points) uses.push_back(found[size_t(kxpointusers::PlaceOf(sorted, point))]);
    return uses;
}

std::vector<std::int64_t> KxPointUsers::FreePoints(std::span<const std::int64_t> points) const
{
    return kxpointusers::FreeOf(PointUsers(points));
}

std::vector<KxPointUsers::Use> KxPointUsers::LineUsers(std::span<const std::int64_t> lines) const
{
    std::vector<Use> uses;
    uses.reserve(lines.size());
    for (const std::int64_t index : lines) {
        Use use;
        use.index = index;
        // An index outside the project's lines is not looked up and comes back without users.
        const KxCoorLine* line = index >= 0 && index < m_project.GetLineCount() ? m_project.GetLine(index) : nullptr;
        // The pipe test is the only thing that can hold a line: without one, every candidate line
        // counts as free. Ignored lines play no part here.
        if (line && m_pipeTest && m_pipeTest(*line)) use.users = kPipeUser;
        uses.push_back(use);
    }
    return uses;
}

std::vector<std::int64_t> KxPointUsers::FreeLines(std::span<const std::int64_t> lines) const
{
    return kxpointusers::FreeOf(LineUsers(lines));
}

QString KxPointUsers::KeptText(const std::vector<Use>& uses, bool lines)
{
    std::vector<Use> kept;
    // A candidate that was handed in twice is taken once, so the total counts points or lines and
    // not list entries.
    for (const Use& use : uses)
        if (use.users != kNoUser && std::none_of(kept.begin(), kept.end(), [&](const Use& k) { return k.index == use.index; }))
            kept.push_back(use);
    if (kept.empty()) return QString();
    const auto count = [&](unsigned bit) {
        return std::count_if(kept.begin(), kept.end(), [bit](const Use& u) { return (u.users & bit) != 0; });
    };
    QStringList kinds;
    // A kind with count 0 is left out. A single point with users 3 (line and terrain) gives the
    // total 1 and "Linien: 1, Geländemodell: 1".
    if (const auto n = count(kLineUser)) kinds << QStringLiteral("Linien: %1").arg(n);
    if (const auto n = count(kDtmUser)) kinds << QStringLiteral("Geländemodell: %1").arg(n);
    if (const auto n = count(kPipeUser)) kinds << QStringLiteral("Rohre: %1").arg(n);
    // Number decides noun and verb together, so both must follow the same flag.
    const bool one = kept.size() == 1;
    const QString what = lines ? (one ? QStringLiteral("Linie") : QStringLiteral("Linien"))
                               : (one ? QStringLiteral("Punkt") : QStringLiteral("Punkte"));
    const QString verb = one ? QStringLiteral("wird noch verwendet und bleibt erhalten")
                             : QStringLiteral("werden noch verwendet und bleiben erhalten");
    // The total fills %1 first; noun, verb and the joined kinds then take %2 to %4 in that order.
    return QStringLiteral("%1 %2 %3 (%4).").arg(kept.size()).arg(what, verb, kinds.join(QStringLiteral(", ")));
}
