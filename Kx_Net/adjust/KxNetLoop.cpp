/*
 * Tests an adjusted network and, while the tests call for it, changes it and adjusts again.
 * AdjustAndTest drives the loop: TestObservations fills m_tests, DecideNextStep turns the largest
 * test value and the user's answers into the next step, DeweightWorstObs enlarges one sigma in the
 * shared input, and Readjust solves again. Results are listed before the first change and once
 * more after the last. Enlarged sigmas stay in the input; the negative sign that marks them is
 * taken off at the end.
 */
#include "adjust/KxNetLoop.h"

#include "adjust/KxNetAdjustTexts.h"
#include "adjust/KxNetDistributions.h"
#include "adjust/KxNetProtocolLists.h"
#include "adjust/KxNetSnoopingDecision.h"
#include "app/KxReports.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxFeedback.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace kxnetloop
{
/// The strings of the loop's warnings and questions.
constexpr unsigned kAllRemovedText = 29342;
constexpr unsigned kOutOfRangeText = 29343;
constexpr unsigned kProvisionalText = 29344;
constexpr unsigned kNoConvergenceText = 29345;
const QString kModule = QStringLiteral("Network");
// Both limits are compared after counting, so the loop in AdjustAndTest breaks off once the 11th
// relinearisation or the 1001st deweighting has been run and tested.
constexpr int kMaxRelinearisations = 10;
constexpr int kMaxDeweightings = 1000;
// Eight values give seven changes; DecideNextStep judges slow progress only when all eight are
// held.
constexpr std::size_t kHistory = 8;
constexpr std::size_t kWorstHeld = 10;
} // namespace kxnetloop

KXW_REGISTER_RESOURCES(KxNetLoop)
{
    using namespace kxnetloop;
    // Bars part a message from its button labels. %Id takes the number of redundancy shares out of
    // range, which DecideNextStep passes along with the text.
    const struct
    {
        unsigned id;
        const char* text;
    } strings[] = {
        {kAllRemovedText, "Warnung:\n\nDurch das Abwerten von Beobachtungen sind alle gefundenen groben Fehler "
                          "beseitigt.\n\nAber: Solange ihre Ursachen nicht geklärt und behoben sind, ist das Ergebnis "
                          "nicht(!) vertrauenswürdig.|Zur Kenntnis genommen"},
        {kOutOfRangeText, "%Id Redundanzanteile liegen außerhalb von 0 bis 1.01: die Beobachtungstests dieses Netzes "
                          "sind nicht verlässlich."},
        {kProvisionalText, "Die Näherungskoordinaten sind ungeeignet oder es liegt ein Datumsproblem vor (z. B. zu "
                           "wenige Anschlusspunkte, schlechte Koordinaten).\n\nSollen die Näherungskoordinaten in "
                           "einem zweiten Durchlauf verbessert werden?|&Ja|&Nein"},
        {kNoConvergenceText, "Die Iteration konvergiert nicht.|&Abbrechen|&Wiederholen"},
    };
    for (const auto& s : strings)
        r.AddString(QStringLiteral(KXW_MODULE_NAME), static_cast<int>(s.id), QString::fromUtf8(s.text));
}

KxNetLoop::KxNetLoop(KxNetInput& input, KxNetAdjustment& adjustment)
    : m_input(input), m_adjustment(adjustment), m_tests(adjustment), m_reliability(adjustment)
{}

QString KxNetLoop::ModuleOfDimension() const
{
    return QStringLiteral("Network%1").arg(m_input.dimension);
}

// Gives start and width, in percent, of a list's progress band. The bands follow the order in
// which ListObservations works, not the codes: in a spatial network control coordinates run from
// 10 to 20 and horizontal distances from 20 to 35, while slope distances, code 2, wait for 75 to
// 80. They adjoin, so changing one width means shifting the bands behind it. A zero pair stands
// for a kind that the dimension does not list, and for codes outside 1 to 9.
std::pair<double, double> KxNetLoop::ListRange(int dimension, int code)
{
    // By kind code: control coordinates, slope distances, horizontal distances, directions, gyro azimuths, (6
    // unused), height differences, zenith angles, baselines.
    static const std::array<std::pair<double, double>, 9> vertical = {
        {{10, 20}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {30, 70}, {0, 0}, {0, 0}}};
    static const std::array<std::pair<double, double>, 9> plan = {
        {{10, 15}, {0, 0}, {25, 25}, {50, 25}, {75, 25}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}};
    static const std::array<std::pair<double, double>, 9> spatial = {
        {{10, 10}, {75, 5}, {20, 15}, {35, 15}, {50, 10}, {0, 0}, {60, 10}, {70, 5}, {80, 20}}};
    if (code < 1 || code > 9) return {0, 0};
    const auto& table = dimension == 1 ? vertical : (dimension == 2 ? plan : spatial);
    return table[static_cast<std::size_t>(code - 1)];
}

// Has to run after each Readjust, because DecideNextStep, DeweightWorstObs and FormatWorstObs read
// the results it leaves in m_tests. Null reports suppress the lists only: ListObsStatistic is
// called all the same, as it also refreshes the group factors. On false, neither lists nor factors
// have been touched.
bool KxNetLoop::TestObservations(KxFeedback& feedback, KxReports* reports, bool progress)
{
    m_tests.Reset();
    const int d = m_input.dimension;
    const KxNetObsTest::PassProgress shown{m_kindPlurals, [d](int code) { return ListRange(d, code); }};
    // Without the kind texts a null pointer goes in, even when progress was asked for.
    if (!m_tests.TestAll(feedback, progress && m_kindPlurals ? &shown : nullptr)) return false;
    if (reports) ListBaarda(*reports);
    ListObsStatistic(reports);
    return true;
}

bool KxNetLoop::ListObservations(KxReports& reports, KxFeedback& feedback)
{
    if (reports.LoadTemplate(QStringLiteral("Network.ListObsTitle"), 1)) reports.OutputList(1);
    // The lists test on their own: the decisions of the pass are those of TestObservations.
    KxNetObsTest tests(m_adjustment);
    // Threshold and posterior setting must equal those of m_tests, or the lists would judge by
    // another limit than the decisions do.
    tests.SetThreshold(m_threshold);
    tests.SetPosterior(m_tests.Posterior());
    tests.Reset();
    KxNetProtocolLists lists(m_adjustment, tests);
    using List = KxNetProtocolLists;
    // Pairs a list method with the kind code under which ListRange finds its progress band.
    struct Step
    {
        int (List::*list)(KxReports*, KxFeedback&);
        int code;
    };
    // The lists of each dimension in order, each in its progress range.
    const int d = m_input.dimension;
    std::vector<Step> steps;
    if (d == 1) steps = {{&List::ListHeights, kxNetHeight}};
    if (d == 2)
        steps = {
            {&List::ListHzDist, kxNetDistance}, {&List::ListAzimuth, kxNetDirection}, {&List::ListGyro, kxNetBearing}};
    if (d == 3)
        steps = {{&List::ListHzDist, kxNetDistance},     {&List::ListAzimuth, kxNetDirection},
                 {&List::ListGyro, kxNetBearing},        {&List::ListHeights, kxNetHeight},
                 {&List::ListZenithAngles, kxNetZenith}, {&List::ListSlopeDist, kxNetSlopeDistance},
                 {&List::ListBaselines, kxNetBaseline}};
    const std::pair<double, double> control = ListRange(d, kxNetFixed);
    // Control coordinates come first and outside the table, since their list takes an extra
    // argument and does not fit the method pointer. The first list that returns 0 ends the whole
    // output.
    lists.SetProgress(control.first, control.second, m_kindPlurals);
    if (!lists.ListObsCoor(&reports, d > 1, feedback)) return false;
    for (const Step& step : steps) {
        const std::pair<double, double> range = ListRange(d, step.code);
        lists.SetProgress(range.first, range.second, m_kindPlurals);
        if (!(lists.*step.list)(&reports, feedback)) return false;
    }
    return true;
}

// Solves again with the run options that AdjustAndTest stored in m_run. They are copied, so the
// changed flags do not stick. Only a result of 1 from Adjust counts as success; after anything
// else AdjustAndTest returns 0.
bool KxNetLoop::Readjust(bool check, KxFeedback& feedback)
{
    m_adjustment.ResetDatumCoordinates();
    KxNetAdjustment::RunOptions run = m_run;
    run.firstRun = false;
    run.check = check;
    return m_adjustment.Adjust(run, feedback) == 1;
}

// Expects a network that has been adjusted already, as the first pass tests the results at hand
// before any call of Adjust. The outer loop runs at most twice. The first pass lists, tests and
// lets the inner loop make its changes; if there were any, a checked run follows, and the second
// pass lists and tests the final state and leaves at the counters. Returns 1 when it got through,
// 0 when it ended early.
int KxNetLoop::AdjustAndTest(const Options& options, KxFeedback& feedback)
{
    // The confidence arrives in percent: 95 is handed on as 0.95.
    m_reliability.SetConfidence(options.confidence / 100, options.posterior);
    m_tests.SetThreshold(options.threshold);
    m_tests.SetPosterior(options.posterior);
    m_threshold = options.threshold;
    m_run = options.run;
    m_deweighted = 0;
    m_relinearisations = 0;
    m_result = -1;
    m_history.clear();
    m_mode = 0;
    for (;;) {
        if (!feedback.Progress(1.0) || !feedback.Progress(kxnetadjust::Text(29408))) return 0;
        KxReports* reports = options.reports;
        if (reports && options.listResults && !options.listResults(m_deweighted)) return 0;
        if (reports && options.observationLists && !ListObservations(*reports, feedback)) return 0;
        TestObservations(feedback, reports);
        if (m_deweighted + m_relinearisations != 0) break;
        double x = DecideNextStep(m_tests.Current().nvMax, m_deweighted, m_relinearisations, feedback);
        bool softening = false;
        // The value of the decision selects the step: above -0.1 the worst observation is
        // deweighted before the new run, from -0.1 down to just above -0.6 the network is only
        // solved again, and at -0.6 or less the loop ends.
        while (x > -0.6) {
            // The list is opened at the first deweighting and stays open over the later ones, each
            // adding its row, until it is put out behind the loop.
            if (x > -0.1 && m_deweighted == 0 && reports &&
                reports->LoadTemplate(QStringLiteral("Network.SoftenObs"), 1)) {
                reports->SetListValue(QStringLiteral("THRESH"), m_threshold);
                softening = true;
            }
            if (x > -0.1) DeweightWorstObs(softening ? reports : nullptr);
            if (!Readjust(false, feedback)) return 0;
            // Null reports keep this test from loading another template while the list of
            // deweightings is still open.
            if (!TestObservations(feedback, nullptr, true)) return 0;
            // Counted after the run and its test, so DeweightWorstObs numbers its row with the
            // counter plus one. Either counter above 0 brings about the checked run and the second
            // pass.
            if (x <= -0.1 ? ++m_relinearisations > kxnetloop::kMaxRelinearisations
                          : ++m_deweighted > kxnetloop::kMaxDeweightings)
                break;
            x = DecideNextStep(m_tests.Current().nvMax, m_deweighted, m_relinearisations, feedback);
        }
        if (softening) reports->OutputList(m_deweighted > 0 ? 1 : 0);
        if (m_relinearisations > 0 && reports && reports->LoadTemplate(QStringLiteral("Network.Iterations"), 1)) {
            reports->SetListValue(QStringLiteral("ITER"), m_relinearisations);
            reports->OutputList(1);
        }
        if (m_deweighted + m_relinearisations == 0) break;
        if (!Readjust(true, feedback)) return 0;
    }
    // The marks last through the lists and tests of the second pass and go only now.
    ClearDeweightMarks();
    m_ellipses = m_reliability.CalcEllipses(feedback);
    if (!options.reliability)
        m_reliability.FreeReliability();
    else if (!m_reliability.CalcReliability(feedback))
        return 0;
    else if (options.reports)
        m_reliability.ListReliability(*options.reports);
    if (options.finish) options.finish();
    // m_records still holds the deweighted observations although their marks are gone, so the
    // warning appears whenever there are entries.
    if (!m_records.empty()) feedback.Ask(ModuleOfDimension(), 27770, 1055, 0, kxnetloop::kAllRemovedText);
    return 1;
}

// Until something has been deweighted, doubtful coordinates take precedence over gross errors: a
// non-linear network is offered another run first, and as long as it stays non-linear the earlier
// answer is reused without asking. After the first deweighting only the largest test value, its
// history and the continuation chosen by the user count.
double KxNetLoop::DecideNextStep(double nvMax, int deweighted, int relinearisations, KxFeedback& feedback)
{
    const KxNetObsTest::Summary& sums = m_tests.Sums();
    const double v = std::fabs(nvMax);
    // Offers the worst observation with its present sigma and the one it would get, v times as
    // large. The chosen continuation is stored only on consent; it steers the later calls.
    auto snooping = [&](bool first) {
        const KxNetObs& o = m_input.obs[static_cast<std::size_t>(sums.indexOfMax)];
        KxNetSnoopingDecision decision(first, FormatWorstObs(), std::fabs(o.sigma), v * std::fabs(o.sigma));
        const bool deweight = feedback.Decide(decision);
        if (deweight) m_mode = decision.continuation;
        return deweight;
    };
    if (deweighted == 0) {
        m_history.clear();
        m_mode = 0;
        if (sums.outOfRange > 0)
            feedback.Ask(kxnetloop::kModule, 27770, 1090, 0, kxnetloop::kOutOfRangeText, sums.outOfRange);
        if (sums.nonLinear) {
            if (relinearisations > 0) return m_result;
            const std::int64_t answer = feedback.Ask(kxnetloop::kModule, 27770, 1090, 0, kxnetloop::kProvisionalText);
            m_result = answer == 1 ? kRelinearise : kStop;
            return m_result;
        }
        // The index is checked ahead of snooping(true), which uses it to address the observation
        // table.
        m_result = v > m_threshold && sums.indexOfMax >= 0 && snooping(true) ? kDeweight : kStop;
        return m_result;
    }
    if (v < m_threshold) return kStop;
    // Drops the oldest value, so that the window never exceeds eight.
    if (m_history.size() == kxnetloop::kHistory) m_history.erase(m_history.begin());
    m_history.push_back(v);
    // Starts at 4 and loses one for each of the seven changes below 3 percent, so four of them
    // bring it to 0. From 5.00 to 5.10 the change is 0.10 / 5.10 = 0.0196 and counts; from 5.00 to
    // 6.00 it is 0.167 and does not. With fewer than eight values it stays 4.
    int a = 4;
    if (m_history.size() == kxnetloop::kHistory)
        for (std::size_t i = 1; i < m_history.size(); ++i) {
            const double change = (m_history[i] - m_history[i - 1]) / m_history[i];
            if (change > -0.03 && change < 0.03) --a;
        }
    // A value more than three times its predecessor, such as 13 after 4, counts as divergence at
    // once, without waiting for a full window.
    if (m_history.size() >= 2 && m_history.back() > 3 * m_history[m_history.size() - 2]) a = -1;
    if (m_mode == KxNetSnoopingDecision::kConfirmEach) return snooping(false) ? m_result : kStop;
    // In the remaining modes a has no effect: deweighting goes on unasked until the value falls
    // below the threshold or the limit on runs is reached.
    if (a > 0 || m_mode != KxNetSnoopingDecision::kStopIfNoConvergence) return m_result;
    const std::int64_t answer = feedback.Ask(kxnetloop::kModule, 27770, 1055, 0, kxnetloop::kNoConvergenceText);
    if (answer != -2) return kStop;
    // With the old values kept, the next call could put the same question again straight away;
    // emptied, the window must fill anew before slow progress is noticed.
    m_history.clear();
    return m_result;
}

void KxNetLoop::DeweightWorstObs(KxReports* reports)
{
    const KxNetObsTest::Summary& sums = m_tests.Sums();
    const double v = std::fabs(m_tests.Current().nvMax);
    if (sums.indexOfMax < 0 || v < m_threshold) return;
    KxNetObs& o = m_input.obs[static_cast<std::size_t>(sums.indexOfMax)];
    // The row is written before sigma changes, because OLD and NEW are both worked out from the
    // old value.
    if (reports) {
        const Description d = Describe(sums.indexOfMax, sums.componentOfMax, 0);
        reports->SetListValue(QStringLiteral("NO"), m_deweighted + 1);
        reports->SetListValue(QStringLiteral("$TYPE"), d.kind);
        reports->SetListValue(QStringLiteral("$NAME1"), d.station);
        reports->SetListValue(QStringLiteral("$NAME2"), d.second);
        reports->SetListValue(QStringLiteral("NV"), v);
        reports->SetListValue(QStringLiteral("OLD"), std::fabs(o.sigma));
        reports->SetListValue(QStringLiteral("NEW"), v * std::fabs(o.sigma));
    }
    // The negative sign marks the observation as deweighted. A sigma of 0.002 with a test value of
    // 5 becomes -0.010, which makes a weight of sigma0^2/sigma^2 25 times smaller. Taking the
    // magnitude first keeps the sign negative when the same observation comes up again: a value of
    // 3 then gives -0.030.
    o.sigma = -(v * std::fabs(o.sigma));
    m_records.push_back(sums.indexOfMax);
}

// Removes the sign but keeps the enlarged magnitude. An observation deweighted twice is recorded
// twice, which does no harm, since the second pass over it changes nothing.
void KxNetLoop::ClearDeweightMarks()
{
    for (const std::int64_t record : m_records) {
        KxNetObs& o = m_input.obs[static_cast<std::size_t>(record)];
        o.sigma = std::fabs(o.sigma);
    }
}

KxNetLoop::Description KxNetLoop::Describe(std::int64_t index, int component, double error) const
{
    const KxNetObs& o = m_input.obs[static_cast<std::size_t>(index)];
    // A baseline's component is added to 9, which gives its components codes of their own, counted
    // from 9.
    const int code = o.type == kxNetBaseline ? 9 + component : o.type;
    // Points are numbered from 1; a number outside the table gives an empty name.
    auto name = [this](std::int64_t point) {
        return point >= 1 && point <= m_input.PointCount()
                   ? m_input.names[static_cast<std::size_t>(point - 1)].trimmed()
                   : QString();
    };
    static const char* const axes[] = {"Ost", "Nord", "Höhe"};
    Description d;
    d.kind = m_kindNames ? m_kindNames(code) : QString(QLatin1Char("FDERKLHVB"[(o.type - 1) % 9]));
    d.station = name(o.from);
    // For a control record the field holds the component instead of a second point, from 1: 2
    // gives Nord. A vertical network has heights only, so the field is not consulted there.
    d.second = o.type == kxNetFixed
                   ? QString::fromUtf8(axes[m_input.dimension == 1 ? 2 : std::clamp<std::int64_t>(o.to - 1, 0, 2)])
                   : name(o.to);
    const bool angle = code == kxNetDirection || code == kxNetBearing || code == kxNetZenith;
    d.error = QString::number(error, 'f', 4) + (angle ? QStringLiteral(" gon") : QStringLiteral(" m"));
    return d;
}

QString KxNetLoop::FormatWorstObs() const
{
    const KxNetObsTest::Summary& sums = m_tests.Sums();
    if (sums.indexOfMax < 0) return QString();
    const KxNetObsTest::Values& values = m_tests.Current();
    const Description d = Describe(sums.indexOfMax, sums.componentOfMax, values.errorOfMax);
    // All texts go in through a single call of arg, so a percent sign inside a point name is not
    // taken for a place marker. The redundancy share is shown in percent, 0.35 as 35.
    return QStringLiteral("%1 von %2 -%3 (NV=%4, RA=%5%, möglicher Fehler %6)")
        .arg(d.kind, d.station, d.second, QString::number(values.nvMax, 'f', 2),
             QString::number(values.rOfMax * 100, 'f', 0), d.error);
}

void KxNetLoop::ListBaarda(KxReports& reports) const
{
    const KxNetObsTest::Summary& sums = m_tests.Sums();
    const KxNetObsTest::Values& values = m_tests.Current();
    if (sums.indexOfMax < 0 || !reports.LoadTemplate(QStringLiteral("Network.ListBaarda1"), 1)) return;
    const double k = m_tests.Threshold();
    auto group = [this](std::int64_t index) {
        const int g = m_input.obs[static_cast<std::size_t>(index)].group;
        return g != 0 ? QString::number(g) : QString();
    };
    const Description worst = Describe(sums.indexOfMax, sums.componentOfMax, values.errorOfMax);
    reports.SetListValue(QStringLiteral("MAXNV"), values.nvMax);
    reports.SetListValue(QStringLiteral("THRESH"), k);
    // Two-sided error probability of the threshold in percent, with 10000 degrees of freedom
    // standing in for the normal distribution: k = 3.29 gives about (1 - 0.9995) * 200 = 0.1.
    reports.SetListValue(QStringLiteral("ERRPRO"), (1 - kxnet::StudentDistribution(10000, k)) * 200);
    reports.SetListValue(QStringLiteral("$TYPE"), worst.kind);
    reports.SetListValue(QStringLiteral("$NAME1"), worst.station);
    reports.SetListValue(QStringLiteral("$NAME2"), worst.second);
    reports.SetListValue(QStringLiteral("$GROUP"), group(sums.indexOfMax));
    reports.SetListValue(QStringLiteral("$ERROR"),
                         values.nvMax > k ? worst.error : QStringLiteral("Kein grober Fehler gefunden."));
    reports.OutputList(1);
    // The ten largest of the offered observations in descending order (equal ones in test order).
    std::vector<KxNetObsTest::Offer> offers = m_tests.Offers();
    std::stable_sort(offers.begin(), offers.end(), [](const auto& a, const auto& b) { return a.nv > b.nv; });
    if (offers.size() > kxnetloop::kWorstHeld) offers.resize(kxnetloop::kWorstHeld);
    if (offers.size() <= 1 || !reports.LoadTemplate(QStringLiteral("Network.ListBaarda2"), 1)) return;
    // Starts at 1, because the worst observation has a list of its own above; at most nine rows
    // follow.
    for (std::size_t i = 1; i < offers.size(); ++i) {
        const Description d = Describe(offers[i].index, offers[i].component, offers[i].error);
        reports.SetListValue(QStringLiteral("$TYPE"), d.kind);
        reports.SetListValue(QStringLiteral("$NAME1"), d.station);
        reports.SetListValue(QStringLiteral("$NAME2"), d.second);
        reports.SetListValue(QStringLiteral("$GROUP"), group(offers[i].index));
        reports.SetListValue(QStringLiteral("ERROR"), offers[i].error);
        reports.SetListValue(QStringLiteral("$ERROR"), d.error);
        reports.SetListValue(QStringLiteral("NV"), offers[i].nv);
    }
    // Counts all offers, not just the rows kept after the cut to ten.
    reports.SetListValue(QStringLiteral("COUNT"), static_cast<std::int64_t>(m_tests.Offers().size()));
    reports.SetListValue(QStringLiteral("THRESH"), k);
    reports.OutputList(1);
}

void KxNetLoop::ListObsStatistic(KxReports* reports)
{
    KxNetObsTest::GroupTotals totals;
    const std::vector<KxNetObsTest::GroupRow> rows = m_tests.GroupStatistics(totals);
    // Without redundancy the method leaves before the factors are cleared, so those of an earlier
    // test stay in force.
    if (m_adjustment.GetRedundancy() == 0) return;
    m_groupFactors.clear();
    const bool writing = reports && reports->LoadTemplate(QStringLiteral("Network.ListObsStatistic"), 1);
    if (writing) reports->SetListValue(QStringLiteral("APRIO"), m_input.sigma0);
    for (const KxNetObsTest::GroupRow& row : rows) {
        // Code and group share one key, code 3 with group 2 giving 32; this stays unique as long
        // as groups run from 0 to 9. Stored ahead of the check for writing, so that the factors
        // exist without a report too.
        m_groupFactors[row.code * 10 + row.group] = row.factor;
        if (!writing) continue;
        const QString kind = m_kindNames ? m_kindNames(row.code) : QString(QLatin1Char("FDERKLHVBBB"[row.code - 1]));
        reports->SetListValue(QStringLiteral("APOST"), row.apost);
        reports->SetListValue(QStringLiteral("$TYPE"), kind);
        // In the rows of control coordinates the group is the component, shown as a letter.
        reports->SetListValue(QStringLiteral("$GROUP"), row.code == kxNetFixed
                                                            ? QString(QLatin1Char("ENH"[std::clamp(row.group, 0, 2)]))
                                                            : QString::number(row.group));
        reports->SetListValue(QStringLiteral("COUNT"), row.count);
        reports->SetListValue(QStringLiteral("RA"), row.redundancy);
        reports->SetListValue(QStringLiteral("PVV"), row.pvv);
        reports->SetListValue(QStringLiteral("FACTOR"), row.factor);
    }
    if (!writing) return;
    const KxNetObsTest::Summary& sums = m_tests.Sums();
    // At least 1, so that the percentages stay finite when no observation was counted.
    const double total = static_cast<double>(std::max<std::int64_t>(1, totals.count));
    reports->SetListValue(QStringLiteral("TOTAL"), totals.count);
    reports->SetListValue(QStringLiteral("RASUM"), totals.redundancy);
    reports->SetListValue(QStringLiteral("PVVSUM"), totals.pvv);
    reports->SetListValue(QStringLiteral("AVEPOST"), totals.apost);
    reports->SetListValue(QStringLiteral("AVEFACT"), totals.factor);
    reports->SetListValue(QStringLiteral("COUNT1"), sums.category1);
    reports->SetListValue(QStringLiteral("COUNT2"), sums.category2);
    reports->SetListValue(QStringLiteral("PERCENT1"), static_cast<double>(sums.category1) * 100 / total);
    reports->SetListValue(QStringLiteral("PERCENT2"), static_cast<double>(sums.category2) * 100 / total);
    reports->OutputList(1);
}

// Must form its key just as ListObsStatistic does. The fallback is returned for a group without a
// row in the last statistic, and for all groups before there has been one.
double KxNetLoop::GetGroupFactor(int code, int group, double fallback) const
{
    const auto it = m_groupFactors.find(static_cast<std::int64_t>(code) * 10 + group);
    return it == m_groupFactors.end() ? fallback : it->second;
}
