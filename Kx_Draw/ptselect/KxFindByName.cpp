// KxFindByName.

#include "ptselect/KxFindByName.h"

#include "api/KxAxes.h"
#include "api/KxObjects3D.h"
#include "coorbase/KxCoorBase.h"
#include "coorbase/KxCoorLine.h"
#include "points/KxPointArray.h"
#include "utilities/KxStrings.h"

namespace kxfindbyname
{
// The wildcard test comes first, and the plain comparison still runs when it fails. StrCompare
// takes 1 for regard to case, hence the inverted noCase. The wildcard test is not given noCase.
bool NamesMatch(const QString& name, const KxFindByName::Options& options)
{
    if (options.wildcards && StrMatch(options.pattern, name, 1)) return true;
    return StrCompare(name, options.pattern, options.noCase ? 0 : 1, 0, options.compareLeft) == 0;
}

// CompareName receives only the two names, so noCase and compareLeft have no effect on points.
bool PointMatches(const QString& name, const KxFindByName::Options& options)
{
    if (options.wildcards && StrMatch(options.pattern, name, 1)) return true;
    return KxPointArray::CompareName(options.pattern, name) == 0;
}
} // namespace kxfindbyname

// An unknown kind and a project without alignments or 3D objects both count as 0.
std::int64_t KxFindByName::Count(KxCoorBase& project, int kind)
{
    switch (kind) {
    case kPoint:
        return project.GetPointCount();
    case kLine:
        return project.GetLineCount(0);
    case kAxis: {
        const KxAxes* axes = project.GetAxes(0);
        return axes ? axes->GetCount() : 0;
    }
    case kObject3D: {
        const KxObjects3D* objects = project.GetObjects3D(0);
        return objects ? objects->GetCount() : 0;
    }
    default:
        return 0;
    }
}

// With wildcards on, "P*" over the points P1, Q1, P2 gives the indices 0 and 2: an index is the
// place in the project's storage, not in the result. An empty pattern finds nothing, and so does
// an unknown kind.
std::vector<KxFindByName::Match> KxFindByName::Find(KxCoorBase& project, const Options& options)
{
    std::vector<Match> matches;
    if (options.pattern.isEmpty()) return matches;
    if (options.kind == kPoint) {
        for (std::int64_t i = 0; i < project.GetPointCount(); ++i) {
            // Point names are compared as stored, while the other kinds are trimmed first, both
            // for the comparison and in the result.
            const QString name = project.GetPointName(i, 0);
            if (kxfindbyname::PointMatches(name, options)) matches.push_back({i, name});
        }
    } else if (options.kind == kLine) {
        for (std::int64_t i = 0; i < project.GetLineCount(0); ++i) {
            const KxCoorLine* line = project.GetLine(i);
            // A missing line gets an empty name here and is then skipped by the null test, so it
            // cannot match.
            const QString name = line ? line->GetName(0).trimmed() : QString();
            if (line && kxfindbyname::NamesMatch(name, options)) matches.push_back({i, name});
        }
    } else if (options.kind == kAxis) {
        const KxAxes* axes = project.GetAxes(0);
        // The pointer is tested in the loop condition, so a project without alignments gives an
        // empty result.
        for (std::int64_t i = 0; axes && i < axes->GetCount(); ++i) {
            const QString name = axes->GetName(i).trimmed();
            if (kxfindbyname::NamesMatch(name, options)) matches.push_back({i, name});
        }
    } else if (options.kind == kObject3D) {
        const KxObjects3D* objects = project.GetObjects3D(0);
        for (std::int64_t i = 0; objects && i < objects->GetCount(); ++i) {
            const QString name = objects->GetName(i).trimmed();
            if (kxfindbyname::NamesMatch(name, options)) matches.push_back({i, name});
        }
    }
    return matches;
}
