/*
 * Checks how well GNSS baselines agree: repeats of a baseline are compared with one of them, loops
 * of baselines are summed to their misclosure, and an accuracy with a constant and a
 * length-dependent part is fitted to the results. Run collects the baselines as entries, lets
 * CompareRepeats mark the surplus ones, and searches loops among the rest; SumLoop then adds up
 * each loop and FitAccuracy works on the sums gathered on the way. This order matters, since the
 * later steps address entries by position and rely on the marks. List runs it and writes the
 * results through report templates.
 */
#include "KxGpsLoops.h"

#include "api/KxDatum.h"
#include "app/KxReports.h"
#include "gps/KxGpsData.h"
#include "gps/KxGpsDataTexts.h"
#include "obs/KxLoopGraph.h"
#include "obs/KxObsPoints.h"
#include "obs/KxObsSet.h"
#include "obs/KxObsTable.h"
#include "platform/KxFormat.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <QHash>
#include <cmath>

namespace KxGpsLoopsSteps
{
constexpr unsigned kHelp = 21590;

double Norm(const std::array<double, 3>& v)
{
    return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
}
std::int64_t Decoded(std::int64_t index)
{
    return index < 0 ? ~index : index;
}
} // namespace KxGpsLoopsSteps

void KxGpsLoops::Samples::Add(double w, double length)
{
    // Keeps just the sums that a straight-line fit of misclosure w over length needs, so
    // FitAccuracy can work without a list of the samples.
    n += 1;
    sumL += length;
    sumL2 += length * length;
    sumWL += w * length;
    sumW += w;
}

KxGpsLoops::KxGpsLoops(const KxGpsData& data, KxFeedback& feedback) : m_data(data), m_feedback(feedback) {}

bool KxGpsLoops::IsLineSegment(const QString& a, const QString& b) const
{
    for (const KxGpsPolyline& line : m_lines) {
        if (!line.closed) continue;
        // Neighbouring vertices are compared in both directions, as a baseline may be measured
        // either way. No edge leads from the last vertex back to the first, so that edge counts
        // only if the line repeats its first vertex at the end.
        for (qsizetype k = 0; k + 1 < line.vertices.size(); ++k) {
            const QString& u = line.vertices[k];
            const QString& v = line.vertices[k + 1];
            if ((u == a && v == b) || (u == b && v == a)) return true;
        }
    }
    return false;
}

bool KxGpsLoops::Run(const Options& options)
{
    // Results of an earlier run are dropped first, so Run may be called again on the same object.
    m_samples = {};
    m_groups.clear();
    m_loops.clear();
    m_summary = {};
    CollectEntries(options);
    if (m_entries.isEmpty()) return false;
    CompareRepeats(options);
    QList<std::int64_t> kept;
    // kept holds positions in m_entries, not copies. Entries that CompareRepeats marked have a
    // negative from and are left out, so that one baseline per pair of points enters the loop
    // search.
    for (qsizetype i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].from >= 0) kept.append(i);
    const QList<QList<std::int64_t>> loops = SearchLoops(options, kept);
    if (loops.isEmpty()) {
        // Without a loop the repeats found so far stay in m_groups, so List can still write them,
        // but no accuracy is fitted.
        m_feedback.Ask(KxGpsData::Module(), KxGpsLoopsSteps::kHelp, 1090, 0, 21319u);
        return false;
    }
    for (const QList<std::int64_t>& loop : loops)
        SumLoop(loop, kept, options);
    m_summary.loops = static_cast<int>(m_loops.size());
    // Each repeat and each loop gives one sample, and a line with two unknowns needs at least two:
    // one repeat and one loop are enough.
    m_summary.written = m_summary.loops + m_summary.repeats > 1;
    if (m_summary.written) FitAccuracy(m_samples, m_summary.sigma0, m_summary.sigma1);
    // A loop without entries adds nothing in SumLoop, so m_loops can be empty even though the
    // search returned something.
    return !m_loops.isEmpty();
}

bool KxGpsLoops::List(KxReports& reports, const Options& options)
{
    if (!reports.LoadTemplate(QStringLiteral("Gps.ListClosures1"), 1)) return false;
    const bool found = Run(options);
    // Tells whether the opening list is out. Whichever of WriteRepeats and WriteLoops first has
    // something to print writes it, so a run without results prints no head.
    bool head = false;
    // Comes before the test of found, because repeats are worth listing without loops too.
    WriteRepeats(reports, options, head);
    if (!found) return false;
    WriteLoops(reports, options, head);
    if (m_summary.written && reports.LoadTemplate(QStringLiteral("Gps.ListClosures6"), 0)) {
        reports.SetListValue(QStringLiteral("DCOUNT"), static_cast<std::int64_t>(m_summary.repeats));
        reports.SetListValue(QStringLiteral("LCOUNT"), static_cast<std::int64_t>(m_summary.loops));
        reports.SetListValue(QStringLiteral("SIGMA0"), m_summary.sigma0);
        reports.SetListValue(QStringLiteral("SIGMA1"), m_summary.sigma1);
        reports.OutputList(1);
    }
    return true;
}

void KxGpsLoops::WriteRepeats(KxReports& reports, const Options& options, bool& head) const
{
    const QString suffix = options.output ? QStringLiteral("a") : QString();
    for (const QList<KxGpsLoopLine>& group : m_groups) {
        if (!head) {
            // The opening list loaded by List has to go out before another template is loaded.
            reports.OutputList(1);
            head = true;
            if (reports.LoadTemplate(QStringLiteral("Gps.ListClosures2") + suffix, 0)) reports.OutputList(1);
        }
        if (!reports.LoadTemplate(QStringLiteral("Gps.ListClosures3") + suffix, 0)) return;
        // The values of all lines in the group are set first and go out with a single OutputList.
        for (const KxGpsLoopLine& line : group) {
            reports.SetListValue(QStringLiteral("$NAME1"), line.name1);
            reports.SetListValue(QStringLiteral("$NAME2"), line.name2);
            reports.SetListValue(QStringLiteral("DX"), line.d[0]);
            reports.SetListValue(QStringLiteral("DY"), line.d[1]);
            reports.SetListValue(QStringLiteral("DZ"), line.d[2]);
            // The reference line gets an empty text instead of 0, as it is not compared with
            // itself. Local differences are shown with 3 decimals, WGS differences with 7.
            reports.SetListValue(QStringLiteral("DIFF"),
                                 line.reference ? QString() : FormatDouble(line.diff, options.output ? 3 : 7));
            if (options.output)
                reports.SetListValue(QStringLiteral("DIFFHZ"),
                                     line.reference ? QString() : FormatDouble(line.diffHz, 3));
        }
        reports.OutputList(1);
    }
}

void KxGpsLoops::WriteLoops(KxReports& reports, const Options& options, bool& head) const
{
    if (!head) {
        reports.OutputList(1);
        head = true;
    }
    if (reports.LoadTemplate(QStringLiteral("Gps.ListClosures4"), 0)) reports.OutputList(1);
    const QString name = options.output ? QStringLiteral("Gps.ListClosures5a") : QStringLiteral("Gps.ListClosures5");
    for (const KxGpsLoop& loop : m_loops) {
        if (!reports.LoadTemplate(name, 0)) return;
        // The lines of the loop are set first, then its sums, and one OutputList writes them
        // together.
        for (const KxGpsLoopLine& line : loop.lines) {
            reports.SetListValue(QStringLiteral("$NAME1"), line.name1);
            reports.SetListValue(QStringLiteral("$NAME2"), line.name2);
            reports.SetListValue(QStringLiteral("DX"), line.d[0]);
            reports.SetListValue(QStringLiteral("DY"), line.d[1]);
            reports.SetListValue(QStringLiteral("DZ"), line.d[2]);
            reports.SetListValue(QStringLiteral("LENGTH"), line.length);
        }
        reports.SetListValue(QStringLiteral("LOOP"), static_cast<std::int64_t>(loop.number));
        reports.SetListValue(QStringLiteral("SUMDX"), loop.sum[0]);
        reports.SetListValue(QStringLiteral("SUMDY"), loop.sum[1]);
        reports.SetListValue(QStringLiteral("SUMDZ"), loop.sum[2]);
        reports.SetListValue(QStringLiteral("DIFF"), loop.diff);
        if (options.output) reports.SetListValue(QStringLiteral("DIFFHZ"), loop.diffHz);
        reports.OutputList(1);
    }
}

void KxGpsLoops::CollectEntries(const Options& options)
{
    m_names.clear();
    m_entries.clear();
    QHash<QString, std::int64_t> index;
    // Gives a point name its position in m_names and appends unknown names. The size is read
    // before the append, so the stored index is that of the new element; the hash keeps a name
    // from entering twice.
    const auto nameIndex = [&](const QString& name) {
        const auto it = index.constFind(name);
        if (it != index.constEnd()) return *it;
        index.insert(name, m_names.size());
        m_names.append(name);
        return static_cast<std::int64_t>(m_names.size() - 1);
    };
    const KxObsPoints* points = m_data.GetPoints();
    const KxDatum* datum = points ? points->Datum() : nullptr;
    for (const KxGpsStation& station : m_data.GetStations()) {
        const std::int64_t from = nameIndex(station.GetName());
        double start[3] = {0, 0, 0};
        station.GetWgs(start);
        double local0[3] = {0, 0, 0};
        // Local differences need a datum, a station with known position and a transformation that
        // succeeds. Otherwise e.local keeps its initial values, while the WGS vector is still
        // used.
        const bool local = datum && station.IsKnown() && datum->TerrestrialToWgs(local0, start, 0, 0, nullptr);
        for (const KxGpsTarget& t : station.GetTargets()) {
            // In loop mode 1 just baselines along an edge of a closed polyline take part, in the
            // repeat comparison as well.
            if (options.loopMode == 1 && !IsLineSegment(station.GetName(), t.name)) continue;
            Entry e;
            e.from = from;
            e.to = nameIndex(t.name);
            for (int k = 0; k < 3; ++k)
                e.d[k] = t.d[k], e.s[k] = t.s[k];
            // The rover's WGS position is transformed as a point and the local start is subtracted
            // from it, rather than transforming the vector itself.
            double end[3] = {start[0] + t.d[0], start[1] + t.d[1], start[2] + t.d[2]};
            double local1[3] = {0, 0, 0};
            if (local && datum->TerrestrialToWgs(local1, end, 0, 0, nullptr))
                for (int k = 0; k < 3; ++k)
                    e.local[k] = local1[k] - local0[k];
            m_entries.append(e);
        }
    }
}

void KxGpsLoops::CompareRepeats(const Options& options)
{
    using namespace KxGpsLoopsSteps;
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        // Members of a group already handled are skipped. The reference stays unmarked, but when
        // the loop reaches it later its repeats are marked, so it finds no partner and makes no
        // second group.
        if (m_entries[i].from < 0) continue;
        const std::int64_t a = m_entries[i].from, b = m_entries[i].to;
        QList<qsizetype> members{i};
        for (qsizetype j = i + 1; j < m_entries.size(); ++j) {
            const Entry& e = m_entries[j];
            // A baseline measured in the opposite direction counts as a repeat too.
            if (e.from >= 0 && ((e.from == a && e.to == b) || (e.from == b && e.to == a))) members.append(j);
        }
        if (members.size() < 2) continue;
        // The reference is the weighted median of the lengths, so that a less accurate repeat never becomes it
        // merely by lying between the others.
        QList<double> lengths;
        KxObsSet set(members.size(), 0);
        for (qsizetype m = 0; m < members.size(); ++m) {
            lengths.append(Norm(m_entries[members[m]].d));
            // The length goes in with the norm of its sigmas and the member number m, which leads
            // from the median found back to its baseline.
            set.Add(lengths[m], Norm(m_entries[members[m]].s), m);
        }
        qsizetype median = 0;
        set.GetMedian(&median);
        const auto r = static_cast<qsizetype>(set.GetMyDat(median));
        const Entry ref = m_entries[members[r]];
        QList<KxGpsLoopLine> group;
        KxGpsLoopLine head{m_names[ref.from], m_names[ref.to], options.output ? ref.local : ref.d, true, 0, 0, 0};
        group.append(head);
        for (qsizetype m = 0; m < members.size(); ++m) {
            if (m == r) continue;
            Entry& k = m_entries[members[m]];
            // A repeat in the opposite direction is turned round before the comparison: a
            // reference of 100 in X and a reversed repeat of -99.98 differ by 100 - 99.98 = 0.02,
            // not by 199.98.
            const double u = k.from == ref.to && k.to == ref.from ? -1 : 1;
            std::array<double, 3> wgs{}, loc{};
            for (int c = 0; c < 3; ++c) {
                wgs[c] = ref.d[c] - u * k.d[c];
                loc[c] = ref.local[c] - u * k.local[c];
            }
            KxGpsLoopLine line{m_names[k.from], m_names[k.to], options.output ? k.local : k.d, false, 0, 0, 0};
            line.diff = options.output ? Norm(loc) : Norm(wgs);
            line.diffHz = std::hypot(loc[0], loc[1]);
            group.append(line);
            // The sample uses the WGS difference whatever the output option is, so the fitted
            // accuracy does not depend on the listing. Its length is that of both baselines, like
            // a loop out and back.
            m_samples.Add(Norm(wgs), lengths[m] + lengths[r]);
            // The complement marks the entry as used up and works for index 0 too, as ~0 is -1,
            // where a minus sign would not. The entry stays in place so that positions remain
            // valid. The names above must be read before this, since a negative index is no
            // position in m_names.
            k.from = ~k.from;
            k.to = ~k.to;
        }
        m_groups.append(group);
        m_summary.repeats += static_cast<int>(members.size() - 1);
    }
}

QList<QList<std::int64_t>> KxGpsLoops::SearchLoops(const Options& options, const QList<std::int64_t>& kept) const
{
    // Both ways return the same form: lists of 1-based positions in kept, negative when the
    // baseline is passed against its direction.
    if (options.loopMode == 1) {
        QList<std::int64_t> from, to;
        for (std::int64_t i : kept)
            from.append(m_entries[i].from), to.append(m_entries[i].to);
        return BuildLoopsFromLines(m_lines, m_names, from, to, m_feedback);
    }
    KxLoopGraph graph;
    graph.names = m_names;
    graph.columns = 1;
    graph.stride = kept.size();
    for (qsizetype i = 0; i < kept.size(); ++i) {
        graph.from.append(m_entries[kept[i]].from);
        graph.to.append(m_entries[kept[i]].to);
        // The one value column carries the position in kept, so that an edge can be traced back
        // after the search.
        graph.values.append(static_cast<double>(i));
    }
    QList<QList<std::int64_t>> found;
    KxObsTable::BuildLoops(graph, found);
    // The search reorders the edges; the value column leads back to the kept baselines.
    QList<QList<std::int64_t>> loops;
    for (const QList<std::int64_t>& loop : found) {
        QList<std::int64_t> mapped;
        for (std::int64_t e : loop) {
            if (e == 0) continue;
            // An edge number is 1-based and signed. With e = -3 and 7.0 in values[2] the baseline
            // at position 7 of kept is meant, and -8 is stored.
            const auto original = static_cast<std::int64_t>(graph.values[std::abs(e) - 1]);
            mapped.append(e > 0 ? original + 1 : -(original + 1));
        }
        loops.append(mapped);
    }
    return loops;
}

void KxGpsLoops::SumLoop(const QList<std::int64_t>& loop, const QList<std::int64_t>& kept, const Options& options)
{
    using namespace KxGpsLoopsSteps;
    QList<const Entry*> entries;
    // Pointers into m_entries are good here because the list is not changed while the loop is
    // summed. The signs from the search are not used; the direction follows from the points during
    // the walk below.
    for (std::int64_t e : loop)
        if (e != 0) entries.append(&m_entries[kept[std::abs(e) - 1]]);
    if (entries.isEmpty()) return;
    // The start: grow a chain from both ends of the first entry; the end grown from its from point.
    std::int64_t a = entries[0]->from, b = entries[0]->to;
    QList<bool> used(entries.size(), false);
    used[0] = true;
    // Repeats until a pass adds no entry, since the entries may come in any order. For A-B, C-A,
    // B-C the end a moves from A to C and then to B, where it meets b: the loop is closed. In an
    // open chain a ends at one of its ends, so the walk can pass through from there.
    for (bool grown = true; grown;) {
        grown = false;
        for (qsizetype i = 1; i < entries.size(); ++i) {
            if (used[i]) continue;
            const Entry& e = *entries[i];
            if (e.from == a || e.to == a) {
                a = e.from == a ? e.to : e.from;
            } else if (e.from == b || e.to == b) {
                b = e.from == b ? e.to : e.from;
            } else {
                continue;
            }
            used[i] = grown = true;
        }
    }
    KxGpsLoop result;
    result.number = static_cast<int>(m_loops.size()) + 1;
    std::array<double, 3> sumWgs{}, sumLocal{};
    double length = 0;
    // The marks served to grow the chain and are cleared for the walk that does the summing.
    used.fill(false);
    for (std::int64_t current = a;;) {
        qsizetype next = -1;
        // Takes the first unused entry that touches the current point. Each step uses one up, so
        // the walk ends when none is left there.
        for (qsizetype i = 0; i < entries.size() && next < 0; ++i)
            if (!used[i] && (entries[i]->from == current || entries[i]->to == current)) next = i;
        if (next < 0) break;
        used[next] = true;
        const Entry& e = *entries[next];
        // A baseline walked from its to point to its from point is subtracted. For a loop without
        // errors the signed vectors add up to zero, so the sum is the misclosure.
        const double E = e.from == current ? 1 : -1;
        const std::int64_t other = E > 0 ? e.to : e.from;
        KxGpsLoopLine line{m_names[current], m_names[other], {}, false, 0, 0, 0};
        std::array<double, 3> local{};
        for (int k = 0; k < 3; ++k) {
            sumWgs[k] += E * e.d[k];
            sumLocal[k] += E * e.local[k];
            local[k] = E * e.local[k];
            line.d[k] = options.output ? local[k] : E * e.d[k];
        }
        line.length = options.output ? Norm(local) : Norm(e.d);
        // The total length is taken from the WGS vectors, also when the lines show local lengths.
        length += Norm(e.d);
        result.lines.append(line);
        current = other;
    }
    result.sum = options.output ? sumLocal : sumWgs;
    result.diff = Norm(result.sum);
    // The horizontal part comes from the first two local components, whichever system the listed
    // sums use.
    result.diffHz = std::hypot(sumLocal[0], sumLocal[1]);
    m_samples.Add(Norm(sumWgs), length);
    m_loops.append(result);
}

QList<QList<std::int64_t>> KxGpsLoops::BuildLoopsFromLines(const QList<KxGpsPolyline>& lines, const QStringList& names,
                                                           const QList<std::int64_t>& from,
                                                           const QList<std::int64_t>& to, KxFeedback& feedback)
{
    QHash<QString, std::int64_t> index;
    for (qsizetype i = 0; i < names.size(); ++i)
        index.insert(names[i], i);
    // The first baseline of every pair of points, in baseline order.
    QHash<QPair<std::int64_t, std::int64_t>, std::int64_t> firstOfPair;
    for (qsizetype j = 0; j < from.size(); ++j) {
        // The sign tells the direction and the count starts at 1, because 0 cannot carry a sign:
        // the first baseline from point 4 to point 7 gives 1 for (4, 7) and -1 for (7, 4).
        if (!firstOfPair.contains({from[j], to[j]})) firstOfPair.insert({from[j], to[j]}, j + 1);
        if (!firstOfPair.contains({to[j], from[j]})) firstOfPair.insert({to[j], from[j]}, -(j + 1));
    }
    QList<QList<std::int64_t>> loops;
    std::int64_t failed = 0;
    for (const KxGpsPolyline& line : lines) {
        if (!line.closed) continue;
        QList<std::int64_t> loop;
        bool usable = true;
        for (qsizetype k = 0; usable && k + 1 < line.vertices.size(); ++k) {
            const QString& u = line.vertices[k];
            const QString& v = line.vertices[k + 1];
            const auto a = index.constFind(u), b = index.constFind(v);
            // A vertex name without an index is treated like a pair without a baseline.
            const auto pair = a != index.constEnd() && b != index.constEnd() ? firstOfPair.constFind({*a, *b})
                                                                             : firstOfPair.constEnd();
            if (pair == firstOfPair.constEnd()) {
                // One missing baseline makes the whole line unusable. The note names the edge and
                // the line, and the search stops at the first gap, so a line is noted once.
                feedback.Note(KxGpsData::Module(), kxw::Format(kxgps::Text(21317), u, v, line.name));
                usable = false;
                break;
            }
            loop.append(*pair);
        }
        if (!usable) {
            ++failed;
            continue;
        }
        loops.append(loop);
    }
    // The user is asked once after the last line, with the number of lines that failed.
    if (failed > 0) feedback.Ask(KxGpsData::Module(), KxGpsLoopsSteps::kHelp, 1085, 0, 21318u, failed);
    return loops;
}

void KxGpsLoops::FitAccuracy(const Samples& s, double& sigma0, double& sigma1)
{
    double delta = s.n * s.sumL2 - s.sumL * s.sumL;
    // The determinant becomes 0 when the lengths are equal or there is one sample; the small value
    // avoids a division by zero.
    if (std::abs(delta) < 1e-8) delta = 1e-8;
    // Least squares for w = a + b * length. Misclosures of 0.003 over 1000 and 0.007 over 3000
    // give delta = 4e6, a = 4000 / 4e6 = 0.001 and b = 8 / 4e6 = 2e-6.
    double a = (s.sumL2 * s.sumW - s.sumL * s.sumWL) / delta;
    double b = 0;
    // Neither part may be negative. If the constant would be, the line is fitted again through the
    // origin; if the slope would be, the constant becomes the mean misclosure.
    if (a < 0) {
        a = 0;
        b = s.sumL2 > 0 ? s.sumWL / s.sumL2 : 0;
    } else {
        b = (s.n * s.sumWL - s.sumW * s.sumL) / delta;
        if (b < 0) {
            b = 0;
            a = s.n > 0 ? s.sumW / s.n : 0;
        }
    }
    // Metres become millimetres, and the slope becomes parts per million: 0.001 and 2e-6 are
    // returned as 1 and 2.
    sigma0 = a * 1000;
    sigma1 = b * 1e6;
}
