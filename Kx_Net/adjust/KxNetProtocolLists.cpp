#include "adjust/KxNetProtocolLists.h"

#include "adjust/KxNetAdjustment.h"
#include "adjust/KxNetObsTest.h"
#include "app/KxReports.h"
#include "utilities/KxNumbers.h"

#include <algorithm>
#include <cmath>

namespace kxnetprotocollists
{
constexpr double kRho = 63.66197723;

/// An angle brought into (-200, 200] gon.
double NextToZero(double a)
{
    return a - 400.0 * std::ceil((a - 200.0) / 400.0);
}
/// An angle brought into [0, 400) gon.
double NextTo200(double a)
{
    return a - 400.0 * std::floor(a / 400.0);
}

QString Group(int group)
{
    return group != 0 ? QString::number(group) : QString();
}
} // namespace kxnetprotocollists

KxNetProtocolLists::KxNetProtocolLists(const KxNetAdjustment& adjustment, KxNetObsTest& tests)
    : m_adjustment(adjustment), m_tests(tests), m_rows(adjustment.Input().obs.size())
{
    m_adjustment.VisitBuiltRows([this](std::int64_t record, const KxNetObsRow& row, double) {
        m_rows[static_cast<std::size_t>(record)] = row;
        return true;
    });
}

double KxNetProtocolLists::AdjustedBearing(std::int64_t from, std::int64_t to) const
{
    const KxNetCoordinates& c = m_adjustment.Provisional();
    const std::size_t a = static_cast<std::size_t>(from - 1), b = static_cast<std::size_t>(to - 1);
    return ArcTan(c.east[b] - c.east[a], c.north[b] - c.north[a], KxAngleGon, 0);
}

double KxNetProtocolLists::AdjustedDistance(std::int64_t from, std::int64_t to) const
{
    const KxNetCoordinates& c = m_adjustment.Provisional();
    const std::size_t a = static_cast<std::size_t>(from - 1), b = static_cast<std::size_t>(to - 1);
    return std::hypot(c.east[b] - c.east[a], c.north[b] - c.north[a]);
}

double KxNetProtocolLists::Orientation(std::int64_t first, std::int64_t end, std::int64_t skip) const
{
    using namespace kxnetprotocollists;
    const std::vector<KxNetObs>& obs = m_adjustment.Input().obs;
    double sum = 0, weights = 0, reference = 0;
    bool any = false;
    for (std::int64_t i = first; i < end; ++i) {
        if (i == skip) continue;
        const KxNetObs& o = obs[static_cast<std::size_t>(i)];
        double value = AdjustedBearing(o.from, o.to) - o.value;
        if (!any) reference = value;
        value = reference + NextToZero(value - reference);
        const double sigma = std::max(std::fabs(o.sigma), 1.1e-7);
        sum += value / (sigma * sigma);
        weights += 1 / (sigma * sigma);
        any = true;
    }
    return any ? NextTo200(sum / weights) : 0;
}

void KxNetProtocolLists::SetTestKeys(KxReports& reports, std::int64_t index, double v, double effect) const
{
    const KxNetObsTest::Values& x = m_tests.Current();
    const KxNetObsTest::Summary& s = m_tests.Sums();
    const KxNetObs& o = m_adjustment.Input().obs[static_cast<std::size_t>(index)];
    reports.SetListValue(QStringLiteral("APRIO"), x.aprio);
    reports.SetListValue(QStringLiteral("APOST"), x.apost);
    reports.SetListValue(QStringLiteral("$MODIF"), o.sigma < 0 ? QStringLiteral("+") : QString());
    reports.SetListValue(QStringLiteral("MAX"), x.max);
    reports.SetListValue(QStringLiteral("$MAX"), std::fabs(v) > x.max ? QStringLiteral("!!!") : QString());
    reports.SetListValue(QStringLiteral("CAT"), static_cast<std::int64_t>(s.category));
    reports.SetListValue(QStringLiteral("$CAT"), s.category == 2 ? QStringLiteral("!!") : QString());
    reports.SetListValue(QStringLiteral("NV"), x.nv);
    reports.SetListValue(QStringLiteral("RA"), x.r * 100);
    reports.SetListValue(QStringLiteral("EP"), effect);
    reports.SetListValue(QStringLiteral("$GOOD"), QString::fromLatin1(KxNetObsTest::QualityText(s.quality)));
    reports.SetListValue(QStringLiteral("NABLA"),
                         x.nabla > 1000 * x.aprio ? QStringLiteral("infinite") : QString::number(x.nabla, 'f', 6));
    reports.SetListValue(QStringLiteral("NR"), index - m_adjustment.Unknowns().FixedCount() + 1);
}

int KxNetProtocolLists::ListAzimuth(KxReports* reports, KxFeedback& feedback)
{
    using namespace kxnetprotocollists;
    const KxNetInput& input = m_adjustment.Input();
    if (input.Count(kxNetDirection) == 0) return 1;
    if (reports && reports->LoadTemplate(QStringLiteral("Network.ListAzimuth1"), 1)) reports->OutputList(1);
    std::int64_t first = input.BlockStart(kxNetDirection);
    const std::int64_t end = first + input.Count(kxNetDirection);
    for (std::size_t set = 0; set < input.setSizes.size() && first < end; ++set) {
        const std::int64_t last = std::min<std::int64_t>(first + input.setSizes[set], end);
        const double o = Orientation(first, last, -1);
        const bool writing = reports && reports->LoadTemplate(QStringLiteral("Network.ListAzimuth2"), 1);
        for (std::int64_t i = first; i < last; ++i) {
            const std::optional<KxNetObsRow>& row = m_rows[static_cast<std::size_t>(i)];
            if (!row) continue;
            const KxNetObs& obs = input.obs[static_cast<std::size_t>(i)];
            const double azimuth = NextTo200(AdjustedBearing(obs.from, obs.to));
            const double v = NextToZero(azimuth - obs.value - o);
            const double s = AdjustedDistance(obs.from, obs.to);
            m_tests.SetDistance(s);
            m_tests.Test(*row, i, 0, v, feedback);
            if (!writing) continue;
            const double others = Orientation(first, last, i);
            const double r = m_tests.Current().r;
            reports->SetListValue(QStringLiteral("$NAME2"), input.names[static_cast<std::size_t>(obs.to - 1)]);
            reports->SetListValue(QStringLiteral("AZIM1"), obs.value);
            reports->SetListValue(QStringLiteral("ADD"), v);
            reports->SetListValue(QStringLiteral("AZIM2"), azimuth);
            reports->SetListValue(QStringLiteral("DIST"), s);
            reports->SetListValue(QStringLiteral("OFFSET"), v / kRho * s);
            reports->SetListValue(QStringLiteral("$GROUP"), Group(obs.group));
            // The effect across the line: the error less the part the set's orientation takes up.
            SetTestKeys(*reports, i, v, (v / std::max(1e-4, r) - v - NextToZero(o - others)) / kRho * s);
        }
        if (writing) {
            reports->SetListValue(
                QStringLiteral("$NAME1"),
                input.names[static_cast<std::size_t>(input.obs[static_cast<std::size_t>(first)].from - 1)]);
            reports->SetListValue(QStringLiteral("ORIENT"), o);
            reports->OutputList(1);
        }
        first = last;
    }
    return 1;
}

int KxNetProtocolLists::ListHeights(KxReports* reports, KxFeedback& feedback)
{
    using namespace kxnetprotocollists;
    const KxNetInput& input = m_adjustment.Input();
    const KxNetCoordinates& c = m_adjustment.Provisional();
    for (const int kind : {kxNetLevelled, kxNetHeight}) {
        if (input.Count(kind) == 0) continue;
        const QString name = kind == kxNetLevelled            ? QStringLiteral("Network.ListHeightsL")
                             : input.Count(kxNetLevelled) > 0 ? QStringLiteral("Network.ListHeightsX")
                                                              : QStringLiteral("Network.ListHeights");
        const bool writing = reports && reports->LoadTemplate(name, 1);
        const std::int64_t start = input.BlockStart(kind);
        std::int64_t station = 0;
        for (std::int64_t i = start; i < start + input.Count(kind); ++i) {
            const std::optional<KxNetObsRow>& row = m_rows[static_cast<std::size_t>(i)];
            if (!row) continue;
            const KxNetObs& obs = input.obs[static_cast<std::size_t>(i)];
            const double adjusted =
                c.height[static_cast<std::size_t>(obs.to - 1)] - c.height[static_cast<std::size_t>(obs.from - 1)];
            const double v = adjusted - obs.value;
            m_tests.Test(*row, i, 0, v, feedback);
            if (!writing) continue;
            reports->SetListValue(QStringLiteral("$NAME1"), obs.from != station
                                                                ? input.names[static_cast<std::size_t>(obs.from - 1)]
                                                                : QString());
            station = obs.from;
            reports->SetListValue(QStringLiteral("$NAME2"), input.names[static_cast<std::size_t>(obs.to - 1)]);
            reports->SetListValue(QStringLiteral("HEIGHT1"), obs.value);
            reports->SetListValue(QStringLiteral("ADD"), v);
            reports->SetListValue(QStringLiteral("HEIGHT2"), adjusted);
            reports->SetListValue(QStringLiteral("$GROUP"), Group(obs.group));
            SetTestKeys(*reports, i, v, m_tests.Current().effect);
        }
        if (writing) reports->OutputList(1);
    }
    return 1;
}
