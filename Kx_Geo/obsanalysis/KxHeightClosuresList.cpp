/*
 * Writes the closure list for levelled and other height differences, one kind after the other, and
 * reads the project's closed lines as input for line loops. List prepares the reduction parameters
 * and loads the head, then ClosuresKind builds the closures of a kind and hands them to the parts
 * for differences, loops and statistics. ClosuresListState travels through the first two and holds
 * back head and title until there is something to list. The loaded template belongs to the shared
 * reports object, so a part loads its own before it sets values.
 */
#include "obsanalysis/KxHeightClosuresList.h"

#include "api/KxProject.h"
#include "app/KxReports.h"
#include "obs/KxObsData.h"
#include "obs/KxObsPoints.h"
#include "obsanalysis/KxHeightClosures.h"
#include "obsanalysis/KxObsAnalysisTexts.h"

#include <vector>

namespace
{
/// What the kinds of one list share: whether the list head and the kind's title are written.
struct ClosuresListState
{
    KxReports& reports;
    bool headWritten = false;
    bool titleWritten = false;
    QString title;
};

// Outputs whatever template is loaded at the moment, so it has to run while the head loaded by
// List is still current, before another LoadTemplate.
void ClosuresFlushHead(ClosuresListState& state)
{
    if (!state.headWritten) state.reports.OutputList(1);
    state.headWritten = true;
}

/// The head if needed, then the kind's title once.
bool ClosuresTitle(ClosuresListState& state)
{
    ClosuresFlushHead(state);
    if (state.titleWritten) return true;
    state.titleWritten = true;
    if (!state.reports.LoadTemplate(QStringLiteral("Obs.ListClosuresX"), 0)) return false;
    state.reports.SetListValue(QStringLiteral("$DHTYPE"), state.title);
    return state.reports.OutputList(1) != 0;
}

void ClosuresRow(KxReports& reports, const KxClosureRow& row)
{
    reports.SetListValue(QStringLiteral("$NAME1"), row.name1);
    reports.SetListValue(QStringLiteral("$NAME2"), row.name2);
    reports.SetListValue(QStringLiteral("DH"), row.dh);
    reports.SetListValue(QStringLiteral("DIST"), row.dist);
}

void ClosuresDifferences(ClosuresListState& state, const KxHeightClosures& closures)
{
    if (closures.Differences().isEmpty() || !ClosuresTitle(state)) return;
    KxReports& reports = state.reports;
    if (!reports.LoadTemplate(QStringLiteral("Obs.ListClosures2"), 0) || !reports.OutputList(1)) return;
    for (const QList<KxClosureRow>& group : closures.Differences()) {
        if (!reports.LoadTemplate(QStringLiteral("Obs.ListClosures3"), 0)) return;
        // The rows of a group are set one after the other and output together by the single
        // OutputList behind the loop.
        for (const KxClosureRow& row : group) {
            ClosuresRow(reports, row);
            if (row.hasDiff) {
                reports.SetListValue(QStringLiteral("DIFF"), row.diff);
                reports.SetListValue(QStringLiteral("SIGMA"), row.sigma);
            } else {
                // The reference row gets empty texts instead of being skipped; otherwise a group
                // would set fewer DIFF and SIGMA values than names.
                reports.SetListValue(QStringLiteral("DIFF"), QString());
                reports.SetListValue(QStringLiteral("SIGMA"), QString());
            }
        }
        reports.OutputList(1);
    }
}

/// The polyline of a loop through its points that the project knows, closed back to its first.
void ClosuresMakeLine(KxProject& project, const KxObsPoints& points, const KxClosureLoop& loop)
{
    std::vector<std::int64_t> vertices;
    // The start points of the legs, in walking order, are the corners: legs A-B, B-C, C-A give A,
    // B, C, and the first index is added again to close the line. A point that is not found is
    // left out, so the line runs straight on to the next known one.
    for (const KxClosureRow& leg : loop.legs) {
        const std::int64_t index = points.FindPoint(leg.name1);
        if (index >= 0) vertices.push_back(index);
    }
    if (!vertices.empty()) vertices.push_back(vertices.front());
    project.AddPolyline(KxHeightClosures::LoopLineName(loop.number), vertices.data(),
                        static_cast<std::int64_t>(vertices.size()));
}

// True as soon as one loop is output, even if the template fails for a later one. A polyline
// follows its listed loop and needs both the project and the points.
bool ClosuresLoops(ClosuresListState& state, const KxHeightClosures& closures, KxProject* lineProject,
                   const KxObsPoints* points)
{
    KxReports& reports = state.reports;
    if (!ClosuresTitle(state) || !reports.LoadTemplate(QStringLiteral("Obs.ListClosures4"), 0) ||
        !reports.OutputList(1))
        return false;
    bool listed = false;
    for (const KxClosureLoop& loop : closures.Loops()) {
        if (!reports.LoadTemplate(QStringLiteral("Obs.ListClosures5"), 0)) break;
        for (const KxClosureRow& leg : loop.legs)
            ClosuresRow(reports, leg);
        reports.SetListValue(QStringLiteral("LOOP"), loop.number);
        reports.SetListValue(QStringLiteral("$LNAME"), loop.lineName);
        reports.SetListValue(QStringLiteral("SUMDIST"), loop.sumDist);
        reports.SetListValue(QStringLiteral("DIFF"), loop.diff);
        reports.SetListValue(QStringLiteral("SIGMA"), loop.sigma);
        reports.OutputList(1);
        listed = true;
        if (lineProject && points) ClosuresMakeLine(*lineProject, *points, loop);
    }
    return listed;
}

void ClosuresStatistics(KxReports& reports, const KxHeightClosures& closures, bool levelled)
{
    // Counts as the accuracy methods do, without the reference rows: groups of 3 and 2 rows give 2
    // + 1 = 3 differences.
    qsizetype differences = 0;
    for (const QList<KxClosureRow>& group : closures.Differences())
        differences += group.size() - 1;
    if (levelled) {
        KxHeightClosures::LevelAccuracy accuracy;
        // The figures are asked for before the template is loaded, so too few closures leave no
        // empty table in the list.
        if (!closures.GetLevelAccuracy(accuracy) || !reports.LoadTemplate(QStringLiteral("Obs.ListClosures6"), 0))
            return;
        reports.SetListValue(QStringLiteral("SIGMA"), accuracy.sigma);
        reports.SetListValue(QStringLiteral("SIGMADIFF"), accuracy.sigmaDiff);
        reports.SetListValue(QStringLiteral("SIGMALOOP"), accuracy.sigmaLoop);
    } else {
        KxHeightClosures::OtherAccuracy accuracy;
        if (!closures.GetOtherAccuracy(accuracy) || !reports.LoadTemplate(QStringLiteral("Obs.ListClosures7"), 0))
            return;
        reports.SetListValue(QStringLiteral("SIGMA0"), accuracy.sigma0);
        reports.SetListValue(QStringLiteral("SIGMA1"), accuracy.sigma1);
        reports.SetListValue(QStringLiteral("SIGMA2"), accuracy.sigma2);
    }
    reports.SetListValue(QStringLiteral("DCOUNT"), static_cast<std::int64_t>(differences));
    reports.SetListValue(QStringLiteral("LCOUNT"), static_cast<std::int64_t>(closures.Loops().size()));
    reports.OutputList(1);
}

/// One kind's part of the list; true when a loop was listed.
bool ClosuresKind(ClosuresListState& state, const KxObsData& store, const KxHeightClosures::Options& options,
                  bool statistics, KxProject* lineProject, KxFeedback& feedback)
{
    KxHeightClosures closures;
    const int found = closures.Build(store, options, feedback);
    // Comes before the test for loops, because repeated observations are worth listing even when
    // Build returns 0.
    ClosuresDifferences(state, closures);
    if (!found) return false;
    // The new polylines share one undo group. If it cannot be started, the project is withheld
    // from ClosuresLoops and the loops are listed without making lines.
    const bool undo = lineProject && lineProject->StartUndoGroup(closures.Loops().size(), 0) != 0;
    const bool listed = ClosuresLoops(state, closures, undo ? lineProject : nullptr, options.points);
    if (undo) lineProject->CloseUndoGroup();
    if (listed && statistics) ClosuresStatistics(state.reports, closures, options.levelled);
    return listed;
}
} // namespace

QList<KxClosedLine> KxHeightClosuresList::ClosedLines(const KxProject& project)
{
    QList<KxClosedLine> lines;
    for (std::int64_t line = 0; line < project.GetLineCount(0); ++line) {
        if (!project.IsLineClosed(line)) continue;
        std::int64_t count = project.GetLineVertexCount(line);
        // Some lines store the first point again at the end: A, B, C, A has count 4 and is cut to
        // 3. Left in, it would make a side from A to A, for which LineLoops normally finds no
        // connection, and the line would be dropped.
        if (count > 1 && project.GetLineVertex(line, count - 1) == project.GetLineVertex(line, 0)) --count;
        KxClosedLine closed{project.GetLineName(line), {}};
        for (std::int64_t n = 0; n < count; ++n)
            closed.vertices.append(project.GetPointName(project.GetLineVertex(line, n), 0));
        lines.append(closed);
    }
    return lines;
}

int KxHeightClosuresList::List(const KxObsData& store, const KxObsPoints* points, KxProject* project,
                               const Options& options, KxReports& reports, KxFeedback& feedback)
{
    // A local copy, so that the means set below do not change the caller's options. It stays
    // empty, and the differences stay as observed, when levelled differences are not wanted, the
    // attribute has no name or there are no points.
    std::optional<KxObsOrtho::Params> ortho;
    if (options.levelled && options.ortho && !options.ortho->attributeName.isEmpty() && points) {
        ortho = options.ortho;
        // Gets the same reports object as the list, so it runs before the head template is loaded;
        // later it could disturb the head that is waiting to be written.
        store.ListOrthoReduction(*ortho, false, true, reports, feedback);
        // The means already in the parameters go in as starting values, and whatever the array
        // holds after the call is used for the reduction.
        double means[2] = {ortho->meanHeight, ortho->meanGravity};
        store.GetMeanHeightAndAttrib(ortho->attributeName, means);
        ortho->meanHeight = means[0];
        ortho->meanGravity = means[1];
    }
    if (!reports.LoadTemplate(QStringLiteral("Obs.ListClosures1"), 1)) return 0;
    // Has to outlive the loop below, since kind.lines points to it. With fromLines but no project
    // the list is empty yet the pointer is not null, so no difference takes part, rather than the
    // graph being used instead.
    const QList<KxClosedLine> lines = options.fromLines && project ? ClosedLines(*project) : QList<KxClosedLine>();
    // One text holds both titles, split at the bar: levelled first, then the others. A missing
    // part gives an empty title through value().
    const QStringList titles = kxobsanalysis::Text(21293).split(u'|');
    ClosuresListState state{reports, false, false, QString()};
    bool listed = false;
    for (const bool levelled : {true, false}) {
        if (levelled ? !options.levelled : !options.others) continue;
        KxHeightClosures::Options kind;
        kind.levelled = levelled;
        kind.lines = options.fromLines ? &lines : nullptr;
        kind.ortho = levelled ? ortho : std::nullopt;
        kind.points = points;
        state.title = titles.value(levelled ? 0 : 1);
        // The title is due again for the next kind, while headWritten carries over, so the head
        // appears once for both.
        state.titleWritten = false;
        const bool statistics = levelled ? options.levelledStatistics : options.othersStatistics;
        // The call stands before listed on purpose: the other way round, a loop found for the
        // first kind would skip the second kind altogether.
        listed =
            ClosuresKind(state, store, kind, statistics, options.makeLines ? project : nullptr, feedback) || listed;
    }
    // No kind had anything to list, so the head is still loaded and unwritten; it is ended here
    // with 0 instead of 1.
    if (!state.headWritten) reports.OutputList(0);
    return listed ? 1 : 0;
}
