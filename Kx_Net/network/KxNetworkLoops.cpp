// KxNetwork: the loop misclosures of the height differences - repeated observations against their median one, then
// the independent loops of the others, closed or between fixed heights, from the geodetic library's loop search.

#include "network/KxNetwork.h"

#include "api/KxGeo.h"
#include "api/KxProject.h"
#include "app/KxReports.h"
#include "utilities/KxFeedback.h"

#include <cmath>
#include <cstdlib>

namespace kxnetworkloops
{
/// One height difference between network indices.
struct Edge
{
    std::int64_t from = 0;
    std::int64_t to = 0;
    double dh = 0;
    double sigma = 0;
};

/// What the kinds share: the head written, the sums of the overall factor, the counts.
struct Sums
{
    bool head = false;
    double squares = 0;
    double variances = 0;
    std::int64_t differences = 0;
    std::int64_t loops = 0;
};

QString Remark(double factor)
{
    if (factor > 9) return QStringLiteral("!!");
    return factor > 3 ? QStringLiteral("!") : QString();
}

class KindList
{
public:
    KindList(const KxNetwork& network, KxReports& reports, Sums& sums, const QString& title)
        : m_network(network), m_reports(reports), m_sums(sums), m_title(title)
    {
    }
    /// The repeated observations and the loops of the edges; false when a template that must be there is missing.
    bool List(std::vector<Edge> edges, const std::vector<std::int64_t>& fixed, const KxGeo* geo)
    {
        std::vector<bool> consumed(edges.size(), false);
        bool first = true;
        for (std::size_t i = 0; i < edges.size(); ++i)
            if (!consumed[i] && !Repeated(edges, i, consumed, first)) return false;
        std::vector<Edge> rest;
        for (std::size_t i = 0; i < edges.size(); ++i)
            if (!consumed[i]) rest.push_back(edges[i]);
        if (!geo || rest.empty()) return true;
        std::vector<std::int64_t> from, to;
        for (const Edge& e : rest) {
            from.push_back(e.from);
            to.push_back(e.to);
        }
        first = true;
        for (const std::vector<std::int64_t>& loop : geo->FindLoops(m_network.GetNetPointCount(), from, to, fixed))
            if (!Loop(rest, loop, first)) return false;
        return true;
    }

private:
    QString Name(std::int64_t i) const { return m_network.GetNetPointName(i).trimmed(); }
    double Height(std::int64_t i) const
    {
        double z = 0;
        m_network.GetNetPointCoords(i, nullptr, nullptr, &z);
        return z;
    }
    /// The head of the list before its first group or loop; the kind's section once.
    void Section()
    {
        if (!m_sums.head) m_reports.OutputList(1);
        m_sums.head = true;
        if (m_section) return;
        m_section = true;
        if (!m_reports.LoadTemplate(QStringLiteral("Network.ListHeightLoopsX"), 1)) return;
        m_reports.SetListValue(QStringLiteral("$DHTYPE"), m_title);
        m_reports.OutputList(1);
    }
    void Row(const Edge& e, double sign)
    {
        m_reports.SetListValue(QStringLiteral("$NAME1"), Name(sign > 0 ? e.from : e.to));
        m_reports.SetListValue(QStringLiteral("$NAME2"), Name(sign > 0 ? e.to : e.from));
        m_reports.SetListValue(QStringLiteral("DH"), sign * e.dh);
        m_reports.SetListValue(QStringLiteral("SIGMA"), e.sigma);
    }
    bool Repeated(const std::vector<Edge>& edges, std::size_t i, std::vector<bool>& consumed, bool& first)
    {
        std::vector<std::size_t> group{i};
        for (std::size_t j = i + 1; j < edges.size(); ++j) {
            const bool same = edges[j].from == edges[i].from && edges[j].to == edges[i].to;
            const bool opposite = edges[j].from == edges[i].to && edges[j].to == edges[i].from;
            if (!consumed[j] && (same || opposite)) group.push_back(j);
        }
        if (group.size() < 2) return true;
        const auto aligned = [&](std::size_t k) { return edges[k].from == edges[i].from ? edges[k].dh : -edges[k].dh; };
        // The median member: the smallest sum of differences to the others, each in units of the other's sigma.
        std::size_t r = group.front();
        double best = HUGE_VAL;
        for (const std::size_t a : group) {
            double sum = 0;
            for (const std::size_t b : group)
                if (a != b) sum += std::fabs(aligned(a) - aligned(b)) / std::max(edges[b].sigma, 1e-12);
            if (sum < best) {
                best = sum;
                r = a;
            }
        }
        Section();
        if (first && m_reports.LoadTemplate(QStringLiteral("Network.ListHeightLoops2"), 1)) m_reports.OutputList(1);
        first = false;
        if (!m_reports.LoadTemplate(QStringLiteral("Network.ListHeightLoops3"), 1)) return false;
        Row(edges[r], 1);
        for (const char* key : {"DIFF", "SIGD", "FACTOR", "$REMARK"})
            m_reports.SetListValue(QString::fromLatin1(key), QString());
        for (const std::size_t m : group) {
            if (m == r) continue;
            const double k = edges[m].from == edges[r].from ? 1.0 : -1.0;
            const double d = edges[r].dh - k * edges[m].dh;
            const double s = std::hypot(edges[r].sigma, edges[m].sigma);
            const double factor = s > 0 ? std::fabs(d) / s : 0.0;
            Row(edges[m], 1);
            m_reports.SetListValue(QStringLiteral("DIFF"), d);
            m_reports.SetListValue(QStringLiteral("SIGD"), s);
            m_reports.SetListValue(QStringLiteral("FACTOR"), factor);
            m_reports.SetListValue(QStringLiteral("$REMARK"), Remark(factor));
            consumed[m] = true;
            m_sums.squares += d * d;
            m_sums.variances += s * s;
            ++m_sums.differences;
        }
        m_reports.OutputList(1);
        return true;
    }
    /// The two ends of an open loop (p where the chain from the first edge's station ends); both the first edge's
    /// station for a closed one.
    static std::int64_t StartOf(const std::vector<Edge>& edges, const std::vector<std::int64_t>& loop)
    {
        std::vector<bool> used(loop.size(), false);
        used[0] = true;
        const std::int64_t station = edges[static_cast<std::size_t>(std::llabs(loop[0]) - 1)].from;
        const std::int64_t other = edges[static_cast<std::size_t>(std::llabs(loop[0]) - 1)].to;
        std::int64_t end = station;
        for (bool extended = true; extended && end != other;) {
            extended = false;
            for (std::size_t k = 0; k < loop.size(); ++k) {
                const Edge& e = edges[static_cast<std::size_t>(std::llabs(loop[k]) - 1)];
                if (used[k] || (e.from != end && e.to != end)) continue;
                used[k] = true;
                end = e.from == end ? e.to : e.from;
                extended = true;
                break;
            }
        }
        return end == other ? station : end;
    }
    bool Loop(const std::vector<Edge>& edges, const std::vector<std::int64_t>& loop, bool& first)
    {
        if (loop.empty()) return true;
        Section();
        if (first) {
            if (!m_reports.LoadTemplate(QStringLiteral("Network.ListHeightLoops4"), 1)) return false;
            m_reports.OutputList(1);
        }
        first = false;
        if (!m_reports.LoadTemplate(QStringLiteral("Network.ListHeightLoops5"), 1)) return false;
        const std::int64_t p = StartOf(edges, loop);
        std::int64_t at = p;
        double sum = 0, variance = 0;
        std::vector<bool> walked(loop.size(), false);
        for (std::size_t n = 0; n < loop.size(); ++n) {
            for (std::size_t k = 0; k < loop.size(); ++k) {
                const Edge& e = edges[static_cast<std::size_t>(std::llabs(loop[k]) - 1)];
                if (walked[k] || (e.from != at && e.to != at)) continue;
                walked[k] = true;
                const double sign = e.from == at ? 1.0 : -1.0;
                Row(e, sign);
                sum += sign * e.dh;
                variance += e.sigma * e.sigma;
                at = sign > 0 ? e.to : e.from;
                break;
            }
        }
        const double misclosure = (at == p ? 0.0 : Height(p) - Height(at)) + sum;
        const double sigma = std::sqrt(variance);
        const double factor = sigma > 0 ? std::fabs(misclosure) / sigma : 0.0;
        ++m_sums.loops;
        m_reports.SetListValue(QStringLiteral("LOOP"), m_sums.loops);
        m_reports.SetListValue(QStringLiteral("HSUM"), sum);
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
    QString m_title;
    bool m_section = false;
};
} // namespace kxnetworkloops

int KxNetwork::ListHeightLoops(KxReports& reports, KxFeedback& feedback) const
{
    using namespace kxnetworkloops;
    if (!HasObsType(kxNetLevelled) && !HasObsType(kxNetHeight)) {
        feedback.Ask(QStringLiteral("Network"), 0, 1050, 0, 1004u);
        return 0;
    }
    if (!reports.LoadTemplate(QStringLiteral("Network.ListHeightLoops1"), 1)) return 0;
    reports.SetListValue(QStringLiteral("$TITLE"), m_title);
    // The fixed heights: control records of heights without a standard error.
    std::vector<std::int64_t> fixed;
    std::int64_t controls = 0;
    const std::int64_t first = GetObsBlock(kxNetFixed, &controls);
    for (std::int64_t k = first; k < first + controls; ++k) {
        const KxNetObs& record = GetObs(k);
        const bool height = m_kind == kVertical || record.to == 3;
        if (height && std::fabs(record.sigma) < kFixedSigma && record.from >= 1) fixed.push_back(record.from - 1);
    }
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
            edges.push_back({r.from - 1, r.to - 1, r.value, std::fabs(r.sigma)});
        }
        if (edges.empty()) continue;
        if (!KindList(*this, reports, sums, titles.at(type == kxNetLevelled ? 0 : 1)).List(edges, fixed, geo)) break;
    }
    if (!sums.head) {
        reports.OutputList(0);
        feedback.Ask(QStringLiteral("Network"), 0, 1050, 0, 1004u);
        return 0;
    }
    if (sums.differences + sums.loops > 1 && reports.LoadTemplate(QStringLiteral("Network.ListHeightLoops6"), 1)) {
        reports.SetListValue(QStringLiteral("DCOUNT"), sums.differences);
        reports.SetListValue(QStringLiteral("LCOUNT"), sums.loops);
        reports.SetListValue(QStringLiteral("FACTOR"), sums.variances > 0 ? std::sqrt(sums.squares / sums.variances) : 0.0);
        reports.OutputList(1);
    }
    if (sums.loops == 0) {
        feedback.Ask(QStringLiteral("Network"), 0, 1050, 0, 1004u);
        return 0;
    }
    reports.ShowListReport();
    return 1;
}
