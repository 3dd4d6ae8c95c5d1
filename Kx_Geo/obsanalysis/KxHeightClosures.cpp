/*
 * Turns the height differences of an observation store into comparison rows, loop misclosures and
 * the sums behind the accuracy figures. Build collects the names and connections of one kind,
 * PoolRepeated reduces repeated connections to one per pair of points, and LineLoops or CycleBasis
 * gives loops as signed connection numbers for WalkLoop to sum leg by leg. Differences and loops
 * both feed m_fit and their own square sums, which the two accuracy methods read after a Build.
 * Connection ends are positions in m_names, so that list must keep its order while connections are
 * in use.
 */
#include "obsanalysis/KxHeightClosures.h"

#include "obs/KxObsData.h"
#include "obs/KxObsPoints.h"
#include "obs/KxObsSet.h"
#include "obsanalysis/KxObsNameTable.h"
#include "transform/KxTransformation.h"
#include "obsanalysis/KxObsAnalysisTexts.h"
#include "platform/KxFormat.h"
#include "platform/KxTrace.h"
#include "utilities/KxFeedback.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <cmath>

namespace
{
constexpr double kClosureDefaultLength = 100;
constexpr unsigned kClosureNoLoopsHelp = 21160;
constexpr double kClosureMemberSigma = 1;

// Scales a misclosure to a length of 1 km: w = 0.003 m over L = 500 m gives sqrt(0.000009 / 500 *
// 1000) = 0.0042 m. A length of 0 gives 0 instead of a division by zero.
double ClosureSigma(double w, double length)
{
    return length > 0 ? std::sqrt(w * w / length * 1000) : 0;
}

// Sorts a target into one of the two kinds by sigmaE: -1 is levelled, 0 is of the other kind, and
// exactly -0.5 belongs to neither. A target with the kxObsZenith flag is refused for both kinds,
// even when it has a height.
bool ClosureTakes(const KxObsTarget& t, bool levelled)
{
    if (!t.Has(kxObsHeight) || t.Has(kxObsZenith))
        return false;
    return levelled ? t.sigmaE < -0.5 : t.sigmaE > -0.5;
}

/// The sides of the closed lines as unordered pairs of name entries, compared under the project's name rule.
class ClosureLineSides
{
public:
    // A null pointer leaves the set empty, and Build then does not ask for neighbours. Otherwise
    // the names go in first and Finish comes before the first Find, because the sides are stored
    // as positions in the finished table.
    explicit ClosureLineSides(const QList<KxClosedLine>* lines)
    {
        if (!lines)
            return;
        for (const KxClosedLine& line : *lines) {
            for (const QString& name : line.vertices)
                m_names.Add(name);
        }
        m_names.Finish();
        for (const KxClosedLine& line : *lines) {
            // The remainder closes the line: for vertices A, B, C the sides are A-B, B-C and, with
            // (2 + 1) % 3 = 0, C-A.
            for (qsizetype v = 0; v < line.vertices.size(); ++v)
                m_sides.insert(Key(m_names.Find(line.vertices[v]),
                                   m_names.Find(line.vertices[(v + 1) % line.vertices.size()])));
        }
    }
    bool AreNeighbours(const QString& a, const QString& b) const
    {
        const std::int64_t i = m_names.Find(a);
        const std::int64_t j = m_names.Find(b);
        return i >= 0 && j >= 0 && m_sides.contains(Key(i, j));
    }

private:
    // Smaller position first, so that a side matches whichever way it was observed: (7, 3) and (3,
    // 7) both give (3, 7).
    static std::pair<std::int64_t, std::int64_t> Key(std::int64_t a, std::int64_t b)
    {
        return {std::min(a, b), std::max(a, b)};
    }
    KxObsNameTable m_names;
    QSet<std::pair<std::int64_t, std::int64_t>> m_sides;
};

// Finds the root of a point's tree in the forest of CycleBasis; equal roots mean that two points
// are already connected. Each step hangs the entry on its grandparent, which shortens later
// searches without changing the root.
std::int64_t ClosureRoot(QList<std::int64_t>& parent, std::int64_t i)
{
    while (parent[i] != i) {
        parent[i] = parent[parent[i]];
        i = parent[i];
    }
    return i;
}
} // namespace

int KxHeightClosures::Build(const KxObsData& store, bool levelled, KxFeedback& feedback)
{
    Options options;
    options.levelled = levelled;
    return Build(store, options, feedback);
}

int KxHeightClosures::Build(const KxObsData& store, const Options& options, KxFeedback& feedback)
{
    *this = KxHeightClosures();
    const ClosureLineSides sides(options.lines);
    const auto takes = [&](const QString& station, const KxObsTarget& t) {
        return ClosureTakes(t, options.levelled) && (!options.lines || sides.AreNeighbours(station, t.name));
    };
    // The first pass gathers names alone, because positions are looked up in the finished table;
    // the second applies the same test and looks them up. Connections keep the input order, which
    // later decides ties between references, the tree edges and the loop starts.
    KxObsNameTable table;
    std::int64_t taken = 0;
    for (const KxObsStationRecord& station : store.GetStations()) {
        for (const KxObsTarget& t : station.targets) {
            if (!takes(station.name, t))
                continue;
            table.Add(station.name);
            table.Add(t.name);
            ++taken;
        }
    }
    table.Finish();
    // A single difference can neither be repeated nor close a loop, so the results stay empty and
    // no message is given.
    if (table.GetCount() < 2 || taken < 2)
        return 0;
    m_names = table.GetNames();
    QList<Connection> connections;
    for (const KxObsStationRecord& station : store.GetStations()) {
        for (const KxObsTarget& t : station.targets) {
            if (takes(station.name, t))
                connections.append({table.Find(station.name), table.Find(t.name),
                                    Reduced(t.dH, station.name, t.name, options),
                                    t.Has(kxObsDistance) ? t.e : kClosureDefaultLength});
        }
    }
    // Pooling marks members by position, so the removal has to wait until it is done. From here on
    // a pair of points has one connection, and loop numbers refer to this shortened list.
    PoolRepeated(connections);
    connections.removeIf([](const Connection& c) { return c.consumed; });
    if (options.lines) {
        for (const auto& [loop, name] : LineLoops(connections, *options.lines, feedback)) {
            // The sign tells which end of the first side is the line's first vertex: a positive
            // number starts at from, a negative one at to.
            const Connection& first = connections[std::abs(loop.first()) - 1];
            KxClosureLoop walked = WalkLoop(store, connections, loop, loop.first() > 0 ? first.from : first.to,
                                            options);
            walked.lineName = name;
            AddLoop(std::move(walked));
        }
    } else {
        for (QList<std::int64_t> loop : CycleBasis(connections, m_names.size())) {
            // The earliest connection goes first, so that the walk starts along it.
            const auto head = std::min_element(loop.begin(), loop.end(), [](std::int64_t a, std::int64_t b) {
                return std::abs(a) < std::abs(b);
            });
            std::rotate(loop.begin(), head, loop.end());
            // The sign of the first number does not matter here: the walk starts at that
            // connection's from point, even when CycleBasis passed it backwards.
            AddLoop(WalkLoop(store, connections, loop, connections[std::abs(loop.first()) - 1].from, options));
        }
    }
    // The differences pooled above remain available through Differences() although 0 is returned.
    if (m_loops.isEmpty()) {
        feedback.Ask(KxObsData::Module(), kClosureNoLoopsHelp, 0, 0, 21287u);
        return 0;
    }
    return 1;
}

// The squared sigma is the loop's w^2 / L * 1000, its term in GetLevelAccuracy. The number is
// taken before the append, so the first loop gets 0 + 1 = 1.
void KxHeightClosures::AddLoop(KxClosureLoop loop)
{
    loop.number = static_cast<int>(m_loops.size() + 1);
    m_loopSum += loop.sigma * loop.sigma;
    AddToFit(loop.diff, loop.sumDist);
    m_loops.append(std::move(loop));
}

// Returns dh unchanged unless the kind is levelled and both parameters and points are given. Build
// applies it to single differences and WalkLoop to the store's means, so that both tables compare
// like with like.
double KxHeightClosures::Reduced(double dh, const QString& from, const QString& to, const Options& options) const
{
    if (!options.levelled || !options.ortho || !options.points)
        return dh;
    const KxObsPoints& points = *options.points;
    return KxObsOrtho::Reduce(points, points.FindPoint(from), points.FindPoint(to), dh, *options.ortho).value;
}

QList<std::pair<QList<std::int64_t>, QString>> KxHeightClosures::LineLoops(const QList<Connection>& connections,
                                                                           const QList<KxClosedLine>& lines,
                                                                           KxFeedback& feedback) const
{
    QHash<std::pair<std::int64_t, std::int64_t>, std::int64_t> byPair; ///< (from, to) -> first connection
    // Runs backwards so that the lowest position is written last and remains for its pair and
    // direction.
    for (qsizetype i = connections.size() - 1; i >= 0; --i)
        byPair[{connections[i].from, connections[i].to}] = i;
    KxObsNameTable names;
    for (const QString& name : m_names)
        names.Add(name);
    names.Finish();
    QList<std::pair<QList<std::int64_t>, QString>> loops;
    std::int64_t dropped = 0;
    for (const KxClosedLine& line : lines) {
        QList<std::int64_t> loop;
        for (qsizetype v = 0; v < line.vertices.size(); ++v) {
            const QString& a = line.vertices[v];
            const QString& b = line.vertices[(v + 1) % line.vertices.size()];
            const std::int64_t from = names.Find(a);
            const std::int64_t to = names.Find(b);
            const auto forward = byPair.constFind({from, to});
            const auto backward = byPair.constFind({to, from});
            // One gap spoils the whole line: a vertex without a position in m_names, or a side
            // without a connection in either direction, ends the search, and the cleared loop
            // marks the line as dropped below.
            if (from < 0 || to < 0 || (forward == byPair.cend() && backward == byPair.cend())) {
                feedback.Note(KxObsData::Module(), kxw::Format(kxobsanalysis::Text(21285), a.trimmed(), b.trimmed(),
                                                               line.name.trimmed()));
                loop.clear();
                break;
            }
            // The number is the position plus 1, since 0 could carry no sign: position 4 becomes 5
            // along the connection and -5 against it.
            const bool useForward = forward != byPair.cend() && (backward == byPair.cend() || *forward <= *backward);
            loop.append(useForward ? *forward + 1 : -(*backward + 1));
        }
        if (loop.isEmpty())
            ++dropped;
        else
            loops.append({loop, line.name});
    }
    if (dropped > 0)
        feedback.Ask(KxObsData::Module(), kClosureNoLoopsHelp, 0, 0, 21286u, dropped);
    return loops;
}

// Values are turned into the direction of the first member before they are compared: B to A with
// -1.231 counts as 1.231 beside A to B with 1.234. Each value carries its position in connections,
// by which the chosen member is found again whatever order the set keeps. The group must not be
// empty.
qsizetype KxHeightClosures::MedianMember(const QList<Connection>& connections, const QList<qsizetype>& members)
{
    // The connections carry no standard deviation: every member weighs the same.
    const Connection& first = connections[members.first()];
    KxObsSet set(members.size(), 0);
    for (const qsizetype i : members) {
        const Connection& c = connections[i];
        set.Add(c.from == first.from ? c.dh : -c.dh, kClosureMemberSigma, i);
    }
    qsizetype position = -1;
    set.GetMedian(&position);
    return static_cast<qsizetype>(set.GetMyDat(position));
}

// Groups by the unordered pair of points in the order of their first connection; the median member (by its value
// in the direction of the group's first connection) is the reference.
void KxHeightClosures::PoolRepeated(QList<Connection>& connections)
{
    // A QHash has no dependable order, so the pairs are also kept by first appearance; otherwise
    // the groups could be listed differently from run to run.
    QHash<std::pair<std::int64_t, std::int64_t>, QList<qsizetype>> groups;
    QList<std::pair<std::int64_t, std::int64_t>> order;
    for (qsizetype i = 0; i < connections.size(); ++i) {
        const Connection& c = connections[i];
        const std::pair<std::int64_t, std::int64_t> key{std::min(c.from, c.to), std::max(c.from, c.to)};
        auto it = groups.find(key);
        if (it == groups.end()) {
            it = groups.insert(key, {});
            order.append(key);
        }
        it->append(i);
    }
    for (const auto& key : order) {
        const QList<qsizetype>& members = groups[key];
        if (members.size() < 2)
            continue;
        // The reference is not marked as consumed, so it is the group's one connection that goes
        // on into the loops.
        const qsizetype reference = MedianMember(connections, members);
        const Connection& ref = connections[reference];
        const auto row = [&](const Connection& c) {
            return KxClosureRow{m_names[c.from], m_names[c.to], c.dh, c.length};
        };
        QList<KxClosureRow> rows{row(ref)};
        for (const qsizetype i : members) {
            if (i == reference)
                continue;
            Connection& c = connections[i];
            const double s = c.from == ref.from ? 1.0 : -1.0;
            // Compares in the reference's direction: A to B with 1.234 m over 200 m against B to A
            // with -1.231 m over 300 m gives w = 1.234 - 1.231 = 0.003 m and L = 500 m. The row
            // still shows the member in its own direction.
            const double w = ref.dh - s * c.dh;
            const double length = ref.length + c.length;
            KxClosureRow r = row(c);
            r.hasDiff = true;
            r.diff = w;
            r.sigma = ClosureSigma(w, length);
            rows.append(r);
            m_diffSum += w * w / length * 1000;
            m_diffHalfSum += w * w / (length / 2) * 1000;
            AddToFit(w, length);
            c.consumed = true;
        }
        m_differences.append(rows);
    }
}

// With A to B, B to C and A to C, the first two join separate trees and become tree edges; the
// third finds equal roots and closes a loop. The path from C back to A runs against both edges, so
// the loop is 3, -2, -1.
QList<QList<std::int64_t>> KxHeightClosures::CycleBasis(const QList<Connection>& connections, std::int64_t nameCount)
{
    QList<std::int64_t> parent(nameCount);
    for (std::int64_t i = 0; i < nameCount; ++i)
        parent[i] = i;
    QList<QList<std::pair<std::int64_t, qsizetype>>> tree(nameCount); ///< neighbour and connection
    QList<QList<std::int64_t>> loops;
    for (qsizetype i = 0; i < connections.size(); ++i) {
        const Connection& c = connections[i];
        if (c.from == c.to)
            continue;
        const std::int64_t a = ClosureRoot(parent, c.from);
        const std::int64_t b = ClosureRoot(parent, c.to);
        if (a != b) {
            parent[a] = b;
            tree[c.from].append({c.to, i});
            tree[c.to].append({c.from, i});
            continue;
        }
        // The forest's path from c.to back to c.from, found breadth first.
        QList<std::pair<std::int64_t, qsizetype>> came(nameCount, {-1, -1});
        QList<std::int64_t> queue{c.to};
        // A negative first value means not reached yet. The start is entered as its own
        // predecessor, so that the search does not visit it again.
        came[c.to] = {c.to, -1};
        for (qsizetype q = 0; q < queue.size() && came[c.from].first < 0; ++q) {
            for (const auto& [next, via] : tree[queue[q]]) {
                if (came[next].first < 0) {
                    came[next] = {queue[q], via};
                    queue.append(next);
                }
            }
        }
        QList<std::int64_t> path;
        // Equal roots guarantee that c.from was reached, so this chain ends at c.to. Prepending
        // turns it into the order from c.to to c.from.
        for (std::int64_t p = c.from; p != c.to; p = came[p].first)
            path.prepend(came[p].second);
        QList<std::int64_t> loop{static_cast<std::int64_t>(i + 1)};
        std::int64_t at = c.to;
        for (const std::int64_t via : path) {
            const Connection& leg = connections[via];
            loop.append(leg.from == at ? via + 1 : -(via + 1));
            at = leg.from == at ? leg.to : leg.from;
        }
        loops.append(loop);
    }
    return loops;
}

// Takes the direction of a leg from the point reached so far and ignores the signs in the loop.
// With A to B 1.002, B to C 0.500 and A to C 1.500, walked from A, the last leg is turned and diff
// = 1.002 + 0.500 - 1.500 = 0.002 m.
KxClosureLoop KxHeightClosures::WalkLoop(const KxObsData& store, const QList<Connection>& connections,
                                         const QList<std::int64_t>& loop, std::int64_t start,
                                         const Options& options) const
{
    KxClosureLoop result;
    std::int64_t current = start;
    QList<bool> used(loop.size(), false);
    for (qsizetype step = 0; step < loop.size(); ++step) {
        qsizetype k = 0;
        // The search begins at the front for each step, because the walk may run round the loop
        // the other way than the list does.
        while (k < loop.size() && (used[k] || (connections[std::abs(loop[k]) - 1].from != current &&
                                               connections[std::abs(loop[k]) - 1].to != current)))
            ++k;
        if (k == loop.size())
            break;
        used[k] = true;
        const Connection& c = connections[std::abs(loop[k]) - 1];
        const bool forward = c.from == current;
        const std::int64_t next = forward ? c.to : c.from;
        const QString& a = m_names[current];
        const QString& b = m_names[next];
        const KxObsPairQuery::Mean mean = KxObsPairQuery::WeightedMean(store.GetHeight(a, b, 3));
        // The store's mean is asked for in walking direction and still has to be reduced; the
        // connection's own value was reduced in Build and needs just its sign turned when walked
        // backwards.
        const double dh = mean.found ? Reduced(mean.value, a, b, options) : (forward ? c.dh : -c.dh);
        const KxObsPairQuery::Mean rough = store.GetRoughDist(a, b, 3);
        const double length = rough.found ? rough.value : c.length;
        result.legs.append({a, b, dh, length});
        result.diff += dh;
        result.sumDist += length;
        current = next;
    }
    result.sigma = ClosureSigma(result.diff, result.sumDist);
    if (kxw::IsTraceOn())
        kxw::Trace(QStringLiteral("Obs.ListClosure x = %s, y = %s"), QString::number(result.sumDist, 'f', 3),
                   QString::number(std::fabs(result.diff), 'f', 3));
    return result;
}

bool KxHeightClosures::GetLevelAccuracy(LevelAccuracy& accuracy) const
{
    const qsizetype loops = m_loops.size();
    // The first row of a group is the reference and has no difference, so a group of 3 rows counts
    // 2.
    qsizetype differences = 0;
    for (const QList<KxClosureRow>& group : m_differences)
        differences += group.size() - 1;
    if (loops + differences <= 1)
        return false;
    accuracy.sigma = std::sqrt((m_diffSum + m_loopSum) / static_cast<double>(differences + loops)) * 1000;
    // Half the length doubles each term and the divisor 2n takes this back: a mean term of
    // 0.000018 for L is 0.000036 for L / 2, and both lead to 4.2 mm.
    accuracy.sigmaDiff = differences > 0 ? std::sqrt(m_diffHalfSum / (2.0 * differences)) * 1000 : 0;
    accuracy.sigmaLoop = loops > 0 ? std::sqrt(m_loopSum / static_cast<double>(loops)) * 1000 : 0;
    return true;
}

// Positions 12 to 15 take the digits: after the eight blanks, 7 gives "LOOP   7" and 123 gives
// "LOOP 123". A number above 9999 keeps its last four digits.
QString KxHeightClosures::LoopLineName(int number)
{
    QString name = QStringLiteral("        LOOP***#");
    const QString digits = QString::number(number);
    qsizetype pos = name.size() - 1;
    for (qsizetype d = digits.size() - 1; d >= 0 && pos >= 12; --d, --pos)
        name[pos] = digits[d];
    for (; pos >= 12; --pos)
        name[pos] = QLatin1Char(' ');
    return name;
}

// As power starts at 1, m_fit[0] is the number of closures, which GetOtherAccuracy tests. The sign
// of w is dropped because the model describes the size of a misclosure.
void KxHeightClosures::AddToFit(double w, double length)
{
    double power = 1;
    for (int k = 0; k < 5; ++k, power *= length)
        m_fit[k] += power;
    m_fit[5] += std::fabs(w);
    m_fit[6] += std::fabs(w) * length;
    m_fit[7] += std::fabs(w) * length * length;
}

bool KxHeightClosures::GetOtherAccuracy(OtherAccuracy& accuracy) const
{
    constexpr double kThreshold = 1e-8;
    if (m_fit[0] <= 1)
        return false;
    const double* f = m_fit;
    // Normal equations of the parabola in L, row by row; the solution comes back in c. Fewer than
    // three different lengths leave this matrix singular.
    double normal[9] = {f[0], f[1], f[2], f[1], f[2], f[3], f[2], f[3], f[4]};
    double c[3] = {f[5], f[6], f[7]};
    if (KxTransformation::SolveGausz(normal, c, 3, 3, 1, kThreshold) != 0)
        return false;
    // From metres, c1 becomes mm/km by 1e6 and c2 mm/km^2 by 1e9: c1 = 0.000002 is 2 mm/km.
    if (c[0] * 1000 >= 0) {
        accuracy = {c[0] * 1000, c[1] * 1e6, c[2] * 1e9};
        return true;
    }
    // Without the constant term its row and column fall away, leaving the sums that belong to L
    // and L^2.
    double origin[4] = {f[2], f[3], f[3], f[4]};
    double d[2] = {f[6], f[7]};
    if (KxTransformation::SolveGausz(origin, d, 2, 2, 1, kThreshold) != 0)
        return false;
    accuracy = {0, d[0] * 1e6, d[1] * 1e9};
    return true;
}
