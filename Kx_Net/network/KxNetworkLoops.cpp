// KxNetwork: the loop misclosures of the height differences and of the GNSS baselines - repeated observations
// against their median one, then the independent loops of the others (closed, or between fixed heights) from the
// geodetic library's loop search.

#include "network/KxNetwork.h"

#include "api/KxGeo.h"
#include "api/KxProject.h"
#include "app/KxReports.h"
#include "utilities/KxFeedback.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <numeric>
#include <span>
#include <unordered_map>
#include <utility>
#include <vector>

namespace kxnetworkloops
{
/// One height difference (one component) or baseline (three) between network indices.
struct Edge
{
    // Counted from 0, while the observation records count from 1; the listing methods subtract 1
    // when they fill the edges.
    std::int64_t from = 0;
    std::int64_t to = 0;
    // A height difference uses only the first component and leaves the others 0, which lets the
    // loops over three components serve both kinds.
    std::array<double, 3> value{};
    std::array<double, 3> sigma{}; ///< magnitudes
};

/// What the kinds share: the head written, the sums of the overall factor, the counts.
struct Sums
{
    // Shared by all kinds of one report, so the head is written once even when two KindLists
    // follow each other.
    bool head = false;
    // Squared differences and misclosures go in here and their variances into the next field;
    // ListSummary takes the root of the quotient.
    double squares = 0;
    double variances = 0;
    std::int64_t differences = 0;
    std::int64_t loops = 0;
};

// The limits themselves belong to the lower class: 3 gives no mark, 4 and 9 give "!", 9.5 gives
// "!!".
QString Remark(double factor)
{
    if (factor > 9) return QStringLiteral("!!");
    return factor > 3 ? QStringLiteral("!") : QString();
}

// Lists one kind of observation: List first has Repeated compare observations of the same point
// pair, then passes what remains to the loop search and each found loop to Loop. Network, reports
// and sums are held by reference and must outlive the object.
class KindList
{
public:
    /// components 1: height differences (templates "Network.ListHeightLoops..."), 3: baselines ("...GpsLoops...").
    KindList(const KxNetwork& network, KxReports& reports, Sums& sums, int components, const QString& title)
        : m_network(network), m_reports(reports), m_sums(sums), m_components(components), m_title(title),
          m_prefix(components == 1 ? QStringLiteral("Network.ListHeightLoops") : QStringLiteral("Network.ListGpsLoops"))
    {}
    /// The repeated observations and the loops of the edges; false when a template that must be there is missing.
    bool List(const std::vector<Edge>& edges, const std::vector<std::int64_t>& fixed, const KxGeo* geo)
    {
        // Marks the repeated observations already compared with their median, which keeps them out
        // of later groups and out of the loop search.
        std::vector<bool> consumed(edges.size(), false);
        bool first = true;
        const PairIndex pairs(edges);
        // False from Repeated means a missing template, not that the pair has no repetition.
        for (std::size_t i = 0; i < edges.size(); ++i)
            if (!consumed[i] && !Repeated(edges, i, pairs.Of(i), consumed, first)) return false;
        // Holds single observations and the median one of each group, so a repeated pair enters
        // the loop search once. The numbers in the found loops refer to this vector, not to edges.
        std::vector<Edge> rest;
        for (std::size_t i = 0; i < edges.size(); ++i)
            if (!consumed[i]) rest.push_back(edges[i]);
        // Without the geodetic library the repeated observations are still listed and only the
        // loops are left out.
        if (!geo || rest.empty()) return true;
        std::vector<std::int64_t> from, to;
        for (const Edge& e : rest) {
            from.push_back(e.from);
            to.push_back(e.to);
        }
        // Set again because the loops have a heading of their own.
        first = true;
        for (const std::vector<std::int64_t>& loop : geo->FindLoops(m_network.GetNetPointCount(), from, to, fixed))
            if (!Loop(rest, loop, first)) return false;
        return true;
    }

private:
    bool Heights() const { return m_components == 1; }
    QString Template(const char* suffix) const { return m_prefix + QLatin1String(suffix); }
    QString Name(std::int64_t i) const { return m_network.GetNetPointName(i).trimmed(); }
    double Height(std::int64_t i) const
    {
        double z = 0;
        m_network.GetNetPointCoords(i, nullptr, nullptr, &z);
        return z;
    }
    /// The length of a baseline, the height difference itself.
    double Size(const std::array<double, 3>& v) const
    {
        // Keeps its sign for a height difference but is never negative for a baseline, so callers
        // take the absolute value where they need a magnitude.
        return Heights() ? v[0] : std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    }
    double Sigma(const Edge& e) const
    {
        // For heights the last two are 0 and the result is the one sigma; for a baseline 3, 4 and
        // 12 mm give 13 mm.
        return std::sqrt(e.sigma[0] * e.sigma[0] + e.sigma[1] * e.sigma[1] + e.sigma[2] * e.sigma[2]);
    }
    /// The head of the list before its first group or loop; the kind's section of the heights once.
    void Section()
    {
        // Writes the template that the listing method loaded at its start. Section must therefore
        // run before Repeated or Loop loads a template of its own.
        if (!m_sums.head) m_reports.OutputList(1);
        m_sums.head = true;
        // m_sums.head covers the whole report, m_section this kind only. Baselines stop here, as
        // they have no section line.
        if (m_section || !Heights()) return;
        m_section = true;
        if (!m_reports.LoadTemplate(Template("X"), 1)) return;
        m_reports.SetListValue(QStringLiteral("$DHTYPE"), m_title);
        m_reports.OutputList(1);
    }
    // A negative sign lists the edge against its observed direction: 4 to 7 with 1.25 becomes 7 to
    // 4 with -1.25. The sigmas do not change.
    void Row(const Edge& e, double sign)
    {
        static const char* const kAxes[3] = {"X", "Y", "Z"};
        m_reports.SetListValue(QStringLiteral("$NAME1"), Name(sign > 0 ? e.from : e.to));
        m_reports.SetListValue(QStringLiteral("$NAME2"), Name(sign > 0 ? e.to : e.from));
        if (Heights()) {
            m_reports.SetListValue(QStringLiteral("DH"), sign * e.value[0]);
        } else {
            for (std::size_t c = 0; c < 3; ++c)
                m_reports.SetListValue(QStringLiteral("D") + QLatin1String(kAxes[c]), sign * e.value[c]);
            for (std::size_t c = 0; c < 3; ++c)
                m_reports.SetListValue(QStringLiteral("SIGMA") + QLatin1String(kAxes[c]), e.sigma[c]);
        }
        m_reports.SetListValue(QStringLiteral("SIGMA"), Sigma(e));
    }
    /// The edges of every point pair (either direction) in ascending order, found without a scan of all edges.
    class PairIndex
    {
    public:
        // Sorts the edge numbers by unordered point pair, so each pair forms one run in m_order.
        // Edges 1-2, 3-4, 2-1 give m_order 0, 2, 1: edges 0 and 2 have their run at 0 with end 2,
        // edge 1 has its run at 2 with end 3.
        explicit PairIndex(const std::vector<Edge>& edges) : m_order(edges.size()), m_first(edges.size())
        {
            const auto key = [&edges](std::size_t i) {
                return std::make_pair(std::min(edges[i].from, edges[i].to), std::max(edges[i].from, edges[i].to));
            };
            std::iota(m_order.begin(), m_order.end(), std::size_t{0});
            std::sort(m_order.begin(), m_order.end(), [&key](std::size_t a, std::size_t b) {
                // The edge number as second key keeps each run ascending, which Of promises to its
                // callers.
                return std::make_pair(key(a), a) < std::make_pair(key(b), b);
            });
            m_end.assign(m_order.size(), 0);
            for (std::size_t k = 0, start = 0; k < m_order.size(); ++k) {
                if (k > 0 && key(m_order[k]) != key(m_order[k - 1])) start = k;
                m_first[m_order[k]] = start;
                // Every member moves the end on, so the last one leaves the true end of the run.
                // Only entries at the start of a run are meaningful.
                m_end[start] = k + 1;
            }
        }
        /// The edges of i's pair, ascending (i among them).
        std::span<const std::size_t> Of(std::size_t i) const
        {
            const std::size_t start = m_first[i];
            // The span points into m_order and is valid only as long as the index lives.
            return {m_order.data() + start, m_end[start] - start};
        }

    private:
        std::vector<std::size_t> m_order;
        std::vector<std::size_t> m_first; // by edge: where its pair's run starts in m_order
        std::vector<std::size_t> m_end;   // by the start of a run in m_order: its end
    };

    bool Repeated(const std::vector<Edge>& edges, std::size_t i, std::span<const std::size_t> pair,
                  std::vector<bool>& consumed, bool& first)
    {
        // Collects i and the later observations of its pair that are still free. When List later
        // comes to the median member itself, its companions are consumed, the group has one member
        // and nothing is listed twice.
        std::vector<std::size_t> group{i};
        for (const std::size_t j : pair)
            if (j > i && !consumed[j]) group.push_back(j);
        if (group.size() < 2) return true;
        // Makes the members comparable whatever their direction. Heights 1 to 2 with 1.250 and 2
        // to 1 with -1.252 become 1.250 and 1.252; baselines are compared by length, which has no
        // direction.
        const auto aligned = [&](std::size_t k) {
            const double size = Size(edges[k].value);
            return Heights() && edges[k].from != edges[i].from ? -size : size;
        };
        // The median member: the smallest sum of differences to the others, each in units of the other's sigma.
        std::size_t r = group.front();
        double best = HUGE_VAL;
        for (const std::size_t a : group) {
            double sum = 0;
            // The lower bound avoids a division by zero for an observation with sigma 0. In a
            // group of two differing by 4 mm with sigmas 1 and 2 mm, the sums are 2 and 4, so the
            // more precise one is chosen.
            for (const std::size_t b : group)
                if (a != b) sum += std::fabs(aligned(a) - aligned(b)) / std::max(Sigma(edges[b]), 1e-12);
            // Strictly smaller, so the earliest member wins a tie.
            if (sum < best) {
                best = sum;
                r = a;
            }
        }
        Section();
        if (first && m_reports.LoadTemplate(Template("2"), 1)) m_reports.OutputList(1);
        first = false;
        if (!m_reports.LoadTemplate(Template("3"), 1)) return false;
        Row(edges[r], 1);
        // The median is the reference and has no difference to itself, so these columns are
        // emptied.
        for (const char* key : {"DIFF", "SIGD", "FACTOR", "$REMARK"})
            m_reports.SetListValue(QString::fromLatin1(key), QString());
        for (const std::size_t m : group) {
            if (m == r) continue;
            // Turns the member into the direction of the median. Median 1 to 2 with 1.250 and
            // member 2 to 1 with -1.252 give 1.250 - 1.252 = -0.002.
            const double k = edges[m].from == edges[r].from ? 1.0 : -1.0;
            std::array<double, 3> difference{};
            for (std::size_t c = 0; c < 3; ++c)
                difference[c] = edges[r].value[c] - k * edges[m].value[c];
            const double d = Size(difference);
            // Sigma of the difference of two observations: 3 and 4 mm give 5 mm, so a difference
            // of 20 mm has factor 4 and the mark "!".
            const double s = std::hypot(Sigma(edges[r]), Sigma(edges[m]));
            const double factor = s > 0 ? std::fabs(d) / s : 0.0;
            // Listed in its observed direction, even where the difference was formed with the
            // direction turned.
            Row(edges[m], 1);
            m_reports.SetListValue(QStringLiteral("DIFF"), d);
            m_reports.SetListValue(QStringLiteral("SIGD"), s);
            m_reports.SetListValue(QStringLiteral("FACTOR"), factor);
            m_reports.SetListValue(QStringLiteral("$REMARK"), Remark(factor));
            // The median is never marked, so it stays available to the loop search.
            consumed[m] = true;
            m_sums.squares += d * d;
            m_sums.variances += s * s;
            ++m_sums.differences;
        }
        m_reports.OutputList(1);
        return true;
    }
    /// The edges of a loop by their nodes: the first edge not yet taken at a node, in loop order, found without a
    /// scan of the whole loop.
    class LoopEdges
    {
    public:
        LoopEdges(const std::vector<Edge>& edges, const std::vector<std::int64_t>& loop) : m_taken(loop.size(), false)
        {
            for (std::size_t k = 0; k < loop.size(); ++k) {
                // Loop entries are edge numbers counted from 1 with a sign: -3 means edges[2]. The
                // sign is dropped here, because the walk finds the direction from the nodes.
                const Edge& e = edges[static_cast<std::size_t>(std::llabs(loop[k]) - 1)];
                m_at[e.from].positions.push_back(k);
                // An edge from a point to itself is entered once, not twice at the same node.
                if (e.to != e.from) m_at[e.to].positions.push_back(k);
            }
        }
        /// The first edge not taken at the node, taken now; -1 when none is left.
        std::ptrdiff_t Take(std::int64_t node)
        {
            const auto found = m_at.find(node);
            if (found == m_at.end()) return -1;
            Node& n = found->second;
            // Passes over edges already taken from their other end. A taken edge is never
            // released, so next only moves forward and no position is looked at twice.
            while (n.next < n.positions.size() && m_taken[n.positions[n.next]])
                ++n.next;
            if (n.next == n.positions.size()) return -1;
            const std::size_t k = n.positions[n.next++];
            m_taken[k] = true;
            return static_cast<std::ptrdiff_t>(k);
        }
        // Takes an edge out of the walk without going along it.
        void Mark(std::size_t k) { m_taken[k] = true; }

    private:
        struct Node
        {
            std::vector<std::size_t> positions;
            std::size_t next = 0;
        };
        std::unordered_map<std::int64_t, Node> m_at;
        std::vector<bool> m_taken;
    };

    static const Edge& EdgeOf(const std::vector<Edge>& edges, const std::vector<std::int64_t>& loop, std::size_t k)
    {
        return edges[static_cast<std::size_t>(std::llabs(loop[k]) - 1)];
    }
    /// Where the walk of a loop starts: the end of an open loop reached from the first edge's station; that
    /// station for a closed one.
    static std::int64_t StartOf(const std::vector<Edge>& edges, const std::vector<std::int64_t>& loop)
    {
        LoopEdges open(edges, loop);
        // With the first edge set aside, the walk leaves its from station over the other edges.
        // Reaching the first edge's other end proves the loop closed; running out of edges before
        // that leaves the walk at an open end.
        open.Mark(0);
        const std::int64_t station = EdgeOf(edges, loop, 0).from;
        const std::int64_t other = EdgeOf(edges, loop, 0).to;
        std::int64_t end = station;
        while (end != other) {
            const std::ptrdiff_t k = open.Take(end);
            if (k < 0) break;
            const Edge& e = EdgeOf(edges, loop, static_cast<std::size_t>(k));
            end = e.from == end ? e.to : e.from;
        }
        // Edges 5-6 and 4-5 between fixed 4 and 6: from 5 the walk goes to 4 and stops, so the
        // start is 4. For 1-2, 2-3, 3-1 it goes 1, 3, 2, which closes the loop, and the start is
        // 1.
        return end == other ? station : end;
    }
    bool Loop(const std::vector<Edge>& edges, const std::vector<std::int64_t>& loop, bool& first)
    {
        if (loop.empty()) return true;
        // Must come before the templates below, as it writes the one still loaded.
        Section();
        if (first) {
            if (!m_reports.LoadTemplate(Template("4"), 1)) return false;
            m_reports.OutputList(1);
        }
        first = false;
        if (!m_reports.LoadTemplate(Template("5"), 1)) return false;
        const std::int64_t p = StartOf(edges, loop);
        std::int64_t at = p;
        std::array<double, 3> sum{};
        double variance = 0;
        // A fresh set of taken marks, since StartOf used up its own.
        LoopEdges walk(edges, loop);
        for (std::size_t n = 0; n < loop.size(); ++n) {
            const std::ptrdiff_t k = walk.Take(at);
            if (k < 0) continue;
            const Edge& e = EdgeOf(edges, loop, static_cast<std::size_t>(k));
            // Positive when the edge is walked as observed. The value enters the sum with this
            // sign, and at moves on to the far end.
            const double sign = e.from == at ? 1.0 : -1.0;
            Row(e, sign);
            for (std::size_t c = 0; c < 3; ++c)
                sum[c] += sign * e.value[c];
            // Variances add up whatever the direction, so the sigma of the loop is the root of
            // their sum.
            variance += Sigma(e) * Sigma(e);
            at = sign > 0 ? e.to : e.from;
        }
        const double sigma = std::sqrt(variance);
        ++m_sums.loops;
        // A running number over all kinds of the report, not restarted for the second kind.
        m_reports.SetListValue(QStringLiteral("LOOP"), m_sums.loops);
        double misclosure = Size(sum);
        if (Heights()) {
            // An open loop is closed by the heights of its two ends: from 100.000 over a sum of
            // 2.503 to 102.500 the misclosure is 0.003. A closed loop ends where it began and
            // needs no such term.
            misclosure += at == p ? 0.0 : Height(p) - Height(at);
            m_reports.SetListValue(QStringLiteral("HSUM"), sum[0]);
        } else {
            m_reports.SetListValue(QStringLiteral("DXSUM"), sum[0]);
            m_reports.SetListValue(QStringLiteral("DYSUM"), sum[1]);
            m_reports.SetListValue(QStringLiteral("DZSUM"), sum[2]);
        }
        // A loop without any sigma gets factor 0 and so no remark.
        const double factor = sigma > 0 ? std::fabs(misclosure) / sigma : 0.0;
        m_reports.SetListValue(QStringLiteral("DIFF"), misclosure);
        m_reports.SetListValue(QStringLiteral("SIGD"), sigma);
        m_reports.SetListValue(QStringLiteral("FACTOR"), factor);
        m_reports.SetListValue(QStringLiteral("$REMARK"), Remark(factor));
        m_reports.OutputList(1);
        m_sums.squares += misclosure * misclosure;
        m_sums.variances += variance;
        return true;
    }

    const KxNetwork& m_network;
    KxReports& m_reports;
    Sums& m_sums;
    int m_components;
    QString m_title;
    QString m_prefix;
    bool m_section = false;
};

/// The overall factor when more than one difference or loop was listed.
void ListSummary(KxReports& reports, const Sums& sums, const QString& name)
{
    // A single entry would only repeat its own factor. The template is loaded only when there is a
    // summary to write.
    if (sums.differences + sums.loops <= 1 || !reports.LoadTemplate(name, 1)) return;
    reports.SetListValue(QStringLiteral("DCOUNT"), sums.differences);
    reports.SetListValue(QStringLiteral("LCOUNT"), sums.loops);
    // Misclosures of 3 and 4 mm with 5 mm sigma each give the root of 25 / 50, about 0.71.
    reports.SetListValue(QStringLiteral("FACTOR"), sums.variances > 0 ? std::sqrt(sums.squares / sums.variances) : 0.0);
    reports.OutputList(1);
}
} // namespace kxnetworkloops

int KxNetwork::ListHeightLoops(KxReports& reports, KxFeedback& feedback) const
{
    using namespace kxnetworkloops;
    if (!HasObsType(kxNetLevelled) && !HasObsType(kxNetHeight)) {
        feedback.Ask(QStringLiteral("Network"), 0, 1050, 0, 1004u);
        return 0;
    }
    // Stays loaded until the first group or loop makes Section write it, so no other template may
    // be loaded in between.
    if (!reports.LoadTemplate(QStringLiteral("Network.ListHeightLoops1"), 1)) return 0;
    reports.SetListValue(QStringLiteral("$TITLE"), m_title);
    // The fixed heights: control records of heights without a standard error.
    std::vector<std::int64_t> fixed;
    std::int64_t controls = 0;
    const std::int64_t first = GetObsBlock(kxNetFixed, &controls);
    for (std::int64_t k = first; k < first + controls; ++k) {
        const KxNetObs& record = GetObs(k);
        // In a vertical network every control record is a height; otherwise only those with 3 in
        // to are.
        const bool height = m_kind == kVertical || record.to == 3;
        // The magnitude is tested, so the sign of sigma does not matter, and from must be at least
        // 1 to give a valid index.
        if (height && std::fabs(record.sigma) < kFixedSigma && record.from >= 1) fixed.push_back(record.from - 1);
    }
    // Null when the facade is not a KxGeo; the list then holds repeated observations but no loops.
    const auto* geo = dynamic_cast<const KxGeo*>(m_project.MakeFacade(KxCoorFacadeKind::Geo));
    const QStringList titles =
        QStringLiteral("==> LEVELED HEIGHT DIFFERENCES|==> OTHER HEIGHT DIFFERENCES (NOT LEVELED)").split(u'|');
    Sums sums;
    for (const int type : {kxNetLevelled, kxNetHeight}) {
        std::int64_t count = 0;
        const std::int64_t start = GetObsBlock(type, &count);
        std::vector<Edge> edges;
        for (std::int64_t k = start; k < start + count; ++k) {
            const KxNetObs& r = GetObs(k);
            edges.push_back({r.from - 1, r.to - 1, {r.value, 0, 0}, {std::fabs(r.sigma), 0, 0}});
        }
        // A kind without observations gets no section line.
        if (edges.empty()) continue;
        const QString& title = titles.at(type == kxNetLevelled ? 0 : 1);
        // A missing template ends the listing for both kinds; the entries counted so far stay in
        // sums.
        if (!KindList(*this, reports, sums, 1, title).List(edges, fixed, geo)) break;
    }
    if (!sums.head) reports.OutputList(0);
    // Repeated observations alone do not count as success: without a loop the user is told and the
    // report is not shown.
    if (sums.loops == 0) {
        feedback.Ask(QStringLiteral("Network"), 0, 1050, 0, 1004u);
        return 0;
    }
    ListSummary(reports, sums, QStringLiteral("Network.ListHeightLoops6"));
    reports.ShowListReport();
    return 1;
}

int KxNetwork::ListGpsLoops(KxReports& reports, KxFeedback& feedback) const
{
    using namespace kxnetworkloops;
    if (!HasObsType(kxNetBaseline)) {
        feedback.Ask(QStringLiteral("Network"), 0, 1050, 0, 1004u);
        return 0;
    }
    if (!reports.LoadTemplate(QStringLiteral("Network.ListGpsLoops1"), 1)) return 0;
    reports.SetListValue(QStringLiteral("$TITLE"), m_title);
    std::int64_t count = 0;
    const std::int64_t start = GetObsBlock(kxNetBaseline, &count);
    std::vector<Edge> edges;
    // Three consecutive records form one baseline. The condition leaves out an incomplete last
    // group: 7 records give two baselines.
    for (std::int64_t k = start; k + 2 < start + count; k += 3) {
        // Reads the next two records through the pointer, which relies on the records lying next
        // to each other in memory.
        const KxNetObs* c = &GetObs(k);
        edges.push_back({c[0].from - 1,
                         c[0].to - 1,
                         {c[0].value, c[1].value, c[2].value},
                         {std::fabs(c[0].sigma), std::fabs(c[1].sigma), std::fabs(c[2].sigma)}});
    }
    Sums sums;
    const auto* geo = dynamic_cast<const KxGeo*>(m_project.MakeFacade(KxCoorFacadeKind::Geo));
    // No fixed points are passed for baselines, and the title stays empty because Section writes
    // one for heights only.
    KindList(*this, reports, sums, 3, QString()).List(edges, {}, geo);
    if (!sums.head) reports.OutputList(0);
    if (sums.loops == 0) return 0;
    ListSummary(reports, sums, QStringLiteral("Network.ListGpsLoops6"));
    reports.ShowListReport();
    return 1;
}
