/*
 * Runs the adjustment and the test loop on a network and words their results in German. What
 * starts a calculation goes through Engine(), which first writes the session's test level and
 * additional unknowns into the network's engine. The readers of results use the network's
 * GetEngine() or GetLoop() instead; these can be null, and the readers then settle for 0, false,
 * or an empty or shortened text.
 */
#include "wizard/KxAdjustSession.h"

#include "adjust/KxNetAdjustment.h"
#include "adjust/KxNetDistributions.h"
#include "network/KxNetwork.h"
#include "platform/KxFormat.h"
#include "utilities/KxFeedback.h"

#include <cmath>
#include <utility>

namespace kxadjustsession
{
constexpr std::int64_t kSnoopingDegrees = 10000;

QString Metres(double value, int decimals)
{
    return QString::number(value, 'f', decimals);
}
} // namespace kxadjustsession

KxAdjustSession::KxAdjustSession(KxNetwork& network) : m_network(network) {}

KxAdjustSession::~KxAdjustSession() = default;

bool KxAdjustSession::CriticalValue(const QString& percent, double& k)
{
    bool ok = false;
    const double p = percent.trimmed().toDouble(&ok);
    // Written as negated comparisons so that a NaN is turned away too; p <= 0 would let it
    // through.
    if (!ok || !(p > 0) || !(p < 200)) return false;
    // The error probability is split over two tails: 0.1 percent becomes 0.0005 on either side.
    k = kxnet::StudentQuantile(kxadjustsession::kSnoopingDegrees, p / 200);
    return std::isfinite(k);
}

KxNetAdjustment& KxAdjustSession::Engine()
{
    KxNetAdjustment& engine = m_network.Engine();
    engine.SetGlobalTestLevel(m_alpha);
    for (int kind = 7; kind <= 13; ++kind) {
        const double setting = m_unknowns[static_cast<std::size_t>(kind - 7)];
        // The setting packs switch and mode into one number: 0 is off, 1 is on with mode 0, 2 is
        // on with mode 1. The limits 0.5 and 1.5 avoid comparing doubles for equality. The result
        // is not stored, so m_unknowns stays as SetAdditionalUnknown left it.
        engine.Unknowns().SetAdditionalUnknown(engine.Input(), setting > 0.5, setting > 1.5 ? 1 : 0, kind);
    }
    return engine;
}

double KxAdjustSession::SetAdditionalUnknown(bool on, int mode, int kind)
{
    // Also guards the array index below: kinds 7 to 13 map to slots 0 to 6.
    if (kind < 7 || kind > 13) return 0;
    KxNetAdjustment& engine = m_network.Engine();
    const double setting = engine.Unknowns().SetAdditionalUnknown(engine.Input(), on, mode, kind);
    // Keeps what the engine granted, not what was asked for, so Engine() later repeats the granted
    // setting.
    m_unknowns[static_cast<std::size_t>(kind - 7)] = setting;
    return setting;
}

KxNetDatumDefects KxAdjustSession::FindDatumDefects()
{
    return Engine().FindDatumDefects();
}

const std::vector<std::int64_t>* KxAdjustSession::GetDatumPoints(bool create)
{
    // The list belongs to the engine, so the pointer must not be kept across an edit of the table,
    // which frees the engine.
    return Engine().GetDatumPoints(create);
}

void KxAdjustSession::SetDatumPoints(std::vector<std::int64_t> points)
{
    Engine().SetDatumPoints(std::move(points));
}

int KxAdjustSession::RunAdjustment(const KxNetDatumDefects& defects, bool pivoting, const MATOUTPARAMS* matrix,
                                   const QString& matrixFile, KxFeedback& feedback)
{
    // Called for its effect alone: the settings must be in the engine before the first run.
    Engine();
    KxNetRunOptions options;
    options.defects = defects;
    options.pivoting = pivoting;
    options.firstRun = true;
    options.reportProgress = true;
    options.matrixOutput = matrix;
    options.matrixFile = matrixFile;
    if (!m_network.Adjust(options, feedback)) return 0;
    // Must lie between the two runs, so that the second starts from the stored datum coordinates.
    // A failed first run has already returned 0.
    m_network.Engine().ResetDatumCoordinates();
    options.firstRun = false;
    // The matrix output belongs to the first run; without this the second would be asked for it
    // again.
    options.matrixOutput = nullptr;
    return m_network.Adjust(options, feedback);
}

std::int64_t KxAdjustSession::GetRedundancy() const
{
    const KxNetAdjustment* engine = m_network.GetEngine();
    return engine ? engine->GetRedundancy() : 0;
}

QString KxAdjustSession::GlobalTestText(double ratio, std::int64_t redundancy, double lower, double upper)
{
    if (redundancy <= 0) return QStringLiteral("Die Standardabweichungen a priori lassen sich nicht prüfen");
    // A ratio equal to a bound counts as comparable. With a corridor from 0.85 to 1.16, 0.80 reads
    // as better, 1.16 as comparable and 1.20 as worse.
    const QString verdict = ratio < lower   ? QStringLiteral("besser als die vorherige Schätzung")
                            : ratio > upper ? QStringLiteral("schlechter als die vorherige Schätzung")
                                            : QStringLiteral("vergleichbar mit der vorherigen Schätzung");
    return kxw::Format(QStringLiteral("%.2f - Das Ergebnis ist %s\n(Chi²-Bereich von %.2f bis %.2f)"), ratio, verdict,
                       lower, upper);
}

QString KxAdjustSession::GlobalTestText() const
{
    const KxNetAdjustment* engine = m_network.GetEngine();
    if (!engine) return QString();
    const KxNetAdjustment::GlobalTest test = engine->GetGlobalTest();
    return GlobalTestText(test.ratio, engine->GetRedundancy(), test.lower, test.upper);
}

QString KxAdjustSession::ResultText(KxFeedback& feedback) const
{
    using kxadjustsession::Metres;
    QString text =
        kxw::Format(QStringLiteral("Die Redundanz (Überbestimmung) des Netzes beträgt %Id."), GetRedundancy()) +
        QStringLiteral("\n\n");
    const KxNetAdjustment* engine = m_network.GetEngine();
    KxNetAdjustment::AccuracySummary summary;
    if (!engine || engine->GetAccuracySummary(summary, feedback) != 1) return text;
    const unsigned kind = m_network.GetType();
    const auto pointName = [this, &summary](std::size_t component) {
        // The summary numbers its points from 1, the network's names are indexed from 0.
        return m_network.GetNetPointName(summary.pointOfMaximum[component] - 1).trimmed();
    };
    // The two conditions overlap on purpose: a spatial network passes both and gets position and
    // height, a vertical one skips this block and a plan one the next.
    if (kind != KxNetwork::kVertical) {
        text += kxw::Format(QStringLiteral("Die mittlere Standardabweichung der Lage beträgt %s m."),
                            Metres(summary.average[3], 3)) +
                u'\n' +
                kxw::Format(QStringLiteral("Die größte Standardabweichung der Lage beträgt %s m, im Punkt %s."),
                            Metres(summary.maximum[3], 3), pointName(3)) +
                QStringLiteral("\n\n");
    }
    if (kind != KxNetwork::kPlan) {
        text += kxw::Format(QStringLiteral("Die mittlere Standardabweichung der Höhe beträgt %s m."),
                            Metres(summary.average[2], 4)) +
                u'\n' +
                kxw::Format(QStringLiteral("Die größte Standardabweichung der Höhe beträgt %s m, im Punkt %s."),
                            Metres(summary.maximum[2], 4), pointName(2));
    }
    return text;
}

int KxAdjustSession::AdjustAndTest(const TestOptions& options, KxFeedback& feedback)
{
    Engine();
    KxNetLoop::Options loop;
    loop.confidence = options.confidence;
    loop.posterior = options.posterior;
    loop.reliability = options.reliability;
    loop.reports = options.reports;
    loop.wgs = options.wgs;
    loop.observationLists = true;
    // The threshold travels with the loop's options; Engine() does not hand it over.
    loop.threshold = m_threshold;
    loop.run.defects = options.defects;
    loop.run.pivoting = options.pivoting;
    loop.run.reportProgress = true;
    return m_network.AdjustAndTest(loop, feedback);
}

bool KxAdjustSession::GetWorstObservation(std::int64_t& station, std::int64_t& target) const
{
    const KxNetLoop* loop = m_network.GetLoop();
    if (!loop) return false;
    const std::int64_t index = loop->Tests().Sums().indexOfMax;
    if (index < 0) return false;
    const KxNetInput& input = m_network.Engine().Input();
    // The index stems from the loop's last pass while the input is the engine's present one, so it
    // is checked before use.
    if (static_cast<std::size_t>(index) >= input.obs.size()) return false;
    const KxNetObs& record = input.obs[static_cast<std::size_t>(index)];
    station = record.from;
    target = record.type == kxNetFixed ? 0 : record.to;
    return true;
}

void KxAdjustSession::QueryDeweightedObs(KxFeedback& feedback)
{
    m_network.QueryDeweightedObs(feedback);
}
