// The progress and the stop of the protocol lists: each list shows its kind's name and moves the progress from its
// start over its span, one step per observation; a writer's sum report brackets it; a refused step drops the
// pending rows, ends the sum report and stops the list, and through it the adjustment loop. The loop gives each
// list of a dimension its own range.

#include "KxNetTestNetworks.h"
#include "adjust/KxNetLoop.h"
#include "adjust/KxNetObsTest.h"
#include "adjust/KxNetProtocolLists.h"
#include "adjust/KxNetSnoopingDecision.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <variant>
#include <vector>

namespace kxnetprotocolprogresstest
{
QString KindName(int code)
{
    return QStringLiteral("kind %1").arg(code);
}

/// The recorder's rows, with the sum report's start and end and the dropped rows among them as events.
class BracketRecorder : public kxnettest::ListRecorder
{
public:
    int LoadTemplate(const QString& name, int open) override
    {
        m_template = name;
        return ListRecorder::LoadTemplate(name, open);
    }
    void StartSumReport() override
    {
        events << QStringLiteral("sum start");
        ++depth;
    }
    int EndSumReport(const QString&) override
    {
        events << QStringLiteral("sum end");
        --depth;
        return 1;
    }
    int OutputList(int output) override
    {
        events << (output ? QStringLiteral("out ") : QStringLiteral("drop ")) + m_template;
        return ListRecorder::OutputList(output);
    }
    QStringList events;
    int depth = 0;

private:
    QString m_template;
};

/// Progress texts and values in the order they came; stops at the given call (0: never).
class ProgressRecorder : public KxRecordingFeedback
{
public:
    bool Progress(double percent) override
    {
        calls.emplace_back(percent);
        return KxRecordingFeedback::Progress(percent);
    }
    bool Progress(const QString& text) override
    {
        calls.emplace_back(text);
        return KxRecordingFeedback::Progress(text);
    }
    /// The values shown after each text of a kind, by the text: a kind's steps rise, so a value below the last
    /// (the next pass's start) ends them.
    std::map<QString, std::vector<double>> ByKind() const
    {
        std::map<QString, std::vector<double>> out;
        QString current;
        double last = 0;
        for (const auto& call : calls) {
            if (const QString* text = std::get_if<QString>(&call)) {
                current = text->startsWith(u"kind ") ? *text : QString();
                last = 0;
                continue;
            }
            const double value = std::get<double>(call);
            if (value < last) current.clear();
            last = value;
            if (!current.isEmpty()) out[current].push_back(value);
        }
        return out;
    }
    std::vector<std::variant<double, QString>> calls;
};

struct AdjustedRun
{
    explicit AdjustedRun(const QString& file)
    {
        net = kxnettest::ReadOracleNetwork(file, QStringLiteral("netfile"));
        adjustment = std::make_unique<KxNetAdjustment>(net.input);
        KxNetRunOptions options;
        adjusted = adjustment->Adjust(options, feedback) == 1;
        adjustment->ResetDatumCoordinates();
        options.firstRun = false;
        adjusted = adjusted && adjustment->Adjust(options, feedback) == 1;
    }
    kxnettest::OracleNetwork net;
    KxRecordingFeedback feedback;
    std::unique_ptr<KxNetAdjustment> adjustment;
    bool adjusted = false;
};

/// The lists of an adjusted run with fresh tests, showing their progress from start over span.
struct ProgressLists
{
    ProgressLists(const AdjustedRun& run, double start, double span)
        : tests(*run.adjustment), lists(*run.adjustment, tests)
    {
        tests.Reset();
        lists.SetProgress(start, span, KindName);
    }
    KxNetObsTest tests;
    KxNetProtocolLists lists;
};
} // namespace kxnetprotocolprogresstest

TEST(KxNetProtocolProgress, EachListShowsItsKindAndStepsOverItsRangeInsideItsSumReport)
{
    using namespace kxnetprotocolprogresstest;
    AdjustedRun run(QStringLiteral("plan.txt"));
    ASSERT_TRUE(run.adjusted);
    using List = KxNetProtocolLists;
    const struct
    {
        int code;
        int (*list)(List&, KxReports*, KxFeedback&);
        std::int64_t steps;
    } cases[] = {
        {kxNetFixed, [](List& l, KxReports* r, KxFeedback& f) { return l.ListObsCoor(r, true, f); },
         2 * run.net.input.PointCount()},
        {kxNetDistance, [](List& l, KxReports* r, KxFeedback& f) { return l.ListHzDist(r, f); },
         run.net.input.Count(kxNetDistance)},
        {kxNetDirection, [](List& l, KxReports* r, KxFeedback& f) { return l.ListAzimuth(r, f); },
         run.net.input.Count(kxNetDirection)},
        {kxNetBearing, [](List& l, KxReports* r, KxFeedback& f) { return l.ListGyro(r, f); },
         run.net.input.Count(kxNetBearing)},
    };
    for (const auto& c : cases) {
        ASSERT_GT(c.steps, 1) << c.code;
        ProgressLists p(run, 25, 25);
        BracketRecorder reports;
        ProgressRecorder feedback;
        ASSERT_EQ(c.list(p.lists, &reports, feedback), 1) << c.code;
        ASSERT_FALSE(feedback.calls.empty());
        EXPECT_EQ(std::get<QString>(feedback.calls.front()), KindName(c.code));
        const std::vector<double> steps = feedback.ByKind()[KindName(c.code)];
        ASSERT_EQ(static_cast<std::int64_t>(steps.size()), c.steps) << c.code;
        for (std::size_t i = 0; i < steps.size(); ++i)
            EXPECT_DOUBLE_EQ(steps[i], 25 + 25.0 * static_cast<double>(i + 1) / static_cast<double>(steps.size()))
                << c.code << ' ' << i;
        ASSERT_GE(reports.events.size(), 3) << c.code;
        EXPECT_EQ(reports.events.front(), QStringLiteral("sum start")) << c.code;
        EXPECT_EQ(reports.events.back(), QStringLiteral("sum end")) << c.code;
        EXPECT_EQ(reports.depth, 0) << c.code;
    }
}

TEST(KxNetProtocolProgress, AStoppedListDropsItsPendingRowsAndEndsItsSumReport)
{
    using namespace kxnetprotocolprogresstest;
    AdjustedRun run(QStringLiteral("plan.txt"));
    ASSERT_TRUE(run.adjusted);
    const struct
    {
        int stopAt;
        QStringList events;
    } cases[] = {
        // The text refused: nothing started.
        {1, {}},
        // The second direction refused: the heading is out, the first set's block dropped.
        {3, {"sum start", "out Network.ListAzimuth1", "drop Network.ListAzimuth2", "sum end"}},
    };
    for (const auto& c : cases) {
        ProgressLists p(run, 50, 25);
        BracketRecorder reports;
        ProgressRecorder feedback;
        feedback.StopAtProgress(c.stopAt);
        EXPECT_EQ(p.lists.ListAzimuth(&reports, feedback), 0) << c.stopAt;
        EXPECT_EQ(reports.events, c.events) << c.stopAt;
        EXPECT_EQ(reports.depth, 0) << c.stopAt;
    }
    // Without a progress the lists neither show nor ask anything.
    KxNetObsTest tests(*run.adjustment);
    tests.Reset();
    KxNetProtocolLists lists(*run.adjustment, tests);
    ProgressRecorder silent;
    silent.StopAtProgress(1);
    EXPECT_EQ(lists.ListAzimuth(nullptr, silent), 1);
    EXPECT_TRUE(silent.calls.empty());
}

TEST(KxNetProtocolProgress, TheLoopGivesEachListOfTheDimensionItsRange)
{
    using namespace kxnetprotocolprogresstest;
    using Ranges = std::map<int, std::pair<double, double>>;
    const struct
    {
        const char* file;
        Ranges ranges; // by kind code: start, span
    } cases[] = {
        {"levelling.txt", {{1, {10, 20}}, {7, {30, 70}}}},
        {"plan.txt", {{1, {10, 15}}, {3, {25, 25}}, {4, {50, 25}}, {5, {75, 25}}}},
        {"spatialobs.txt", {{1, {10, 10}}, {3, {20, 15}}, {4, {35, 15}}, {7, {60, 10}}, {8, {70, 5}}}},
    };
    for (const auto& c : cases) {
        AdjustedRun run(QString::fromLatin1(c.file));
        ASSERT_TRUE(run.adjusted) << c.file;
        KxNetLoop loop(run.net.input, *run.adjustment);
        loop.SetKindPlurals(KindName);
        kxnettest::ListRecorder reports;
        KxNetLoop::Options options;
        options.reports = &reports;
        options.observationLists = true;
        ProgressRecorder feedback;
        ASSERT_EQ(loop.AdjustAndTest(options, feedback), 1) << c.file;
        const std::map<QString, std::vector<double>> shown = feedback.ByKind();
        EXPECT_EQ(shown.size(), c.ranges.size()) << c.file;
        for (const auto& [code, range] : c.ranges) {
            const auto found = shown.find(KindName(code));
            ASSERT_NE(found, shown.end()) << c.file << ' ' << code;
            for (const double value : found->second) {
                EXPECT_GT(value, range.first) << c.file << ' ' << code;
                EXPECT_LE(value, range.first + range.second) << c.file << ' ' << code;
            }
            EXPECT_DOUBLE_EQ(found->second.back(), range.first + range.second) << c.file << ' ' << code;
        }
    }
}

TEST(KxNetProtocolProgress, AListStoppedInTheLoopStopsTheLoop)
{
    using namespace kxnetprotocolprogresstest;
    AdjustedRun run(QStringLiteral("plan.txt"));
    ASSERT_TRUE(run.adjusted);
    KxNetLoop loop(run.net.input, *run.adjustment);
    loop.SetKindPlurals(KindName);
    BracketRecorder reports;
    KxNetLoop::Options options;
    options.reports = &reports;
    options.observationLists = true;
    ProgressRecorder feedback;
    // The pass's own two calls, the control coordinates' text and their first step go through.
    feedback.StopAtProgress(5);
    EXPECT_EQ(loop.AdjustAndTest(options, feedback), 0);
    EXPECT_EQ(reports.depth, 0);
    EXPECT_FALSE(reports.events.contains(QStringLiteral("out Network.ListHzDist1")));
    EXPECT_TRUE(reports.events.contains(QStringLiteral("drop Network.ListObsCoor")));
}

namespace kxnetprotocolprogresstest
{
/// The loop over the plan network with a planted distance blunder (data/adjust/snooping-plan-distance.txt), every
/// blunder deweighted; the protocol lists off, so only the passes after a deweighting show kinds.
struct SnoopingRun
{
    SnoopingRun() : run(kxnettest::AdjustTwice(QStringLiteral("snooping-plan-distance.txt")))
    {
        loop = std::make_unique<KxNetLoop>(run->net.input, *run->adjustment);
        loop->SetKindPlurals(KindName);
        feedback.DecideWith([](KxDecision& decision) {
            auto* snooping = dynamic_cast<KxNetSnoopingDecision*>(&decision);
            if (snooping) snooping->continuation = KxNetSnoopingDecision::kDeweightAll;
            return snooping != nullptr;
        });
    }
    int Run()
    {
        KxNetLoop::Options options;
        options.run.defects.flags = run->net.defects;
        return loop->AdjustAndTest(options, feedback);
    }
    std::unique_ptr<kxnettest::AdjustedNetwork> run;
    std::unique_ptr<KxNetLoop> loop;
    ProgressRecorder feedback;
};
} // namespace kxnetprotocolprogresstest

TEST(KxNetProtocolProgress, ThePassesAfterADeweightingTestInTheListsRangesAndCanBeStopped)
{
    using namespace kxnetprotocolprogresstest;
    SnoopingRun whole;
    ASSERT_EQ(whole.run->second, 1);
    ASSERT_EQ(whole.Run(), 1) << whole.feedback.Messages().join(u'\n').toStdString();
    ASSERT_GT(whole.loop->Deweighted(), 0);
    const std::map<QString, std::vector<double>> shown = whole.feedback.ByKind();
    ASSERT_FALSE(shown.empty());
    for (const int code : {kxNetFixed, kxNetDistance, kxNetDirection}) {
        const auto found = shown.find(KindName(code));
        ASSERT_NE(found, shown.end()) << code;
        const auto [start, span] = KxNetLoop::ListRange(2, code);
        for (const double value : found->second) {
            EXPECT_GT(value, start) << code;
            EXPECT_LE(value, start + span) << code;
        }
        EXPECT_DOUBLE_EQ(found->second.back(), start + span) << code;
    }
    // Stopped at the first step after the first kind's name: the loop ends without its last run.
    const auto& calls = whole.feedback.calls;
    auto isKind = [](const std::variant<double, QString>& call) {
        const QString* text = std::get_if<QString>(&call);
        return text && text->startsWith(u"kind ");
    };
    std::size_t first = 0;
    while (first < calls.size() && !isKind(calls[first]))
        ++first;
    ASSERT_LT(first, calls.size());
    SnoopingRun stopped;
    stopped.feedback.StopAtProgress(static_cast<int>(first) + 2);
    EXPECT_EQ(stopped.Run(), 0);
    EXPECT_EQ(stopped.feedback.calls.size(), first + 2) << "nothing runs after the refused step";
}
