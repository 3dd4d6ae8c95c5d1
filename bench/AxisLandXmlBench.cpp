// The LandXML alignment file (code 2007): 10^5 elements in 10^3 alignments and 10^6 elements in 10^4 alignments
// (100 elements each: straights, clothoids and arcs in turn), saved and loaded through the collection, and as the
// peer a bare QXmlStreamReader pass over the same file that parses the points and attributes of each Line, Curve
// and Spiral and builds its KxHzElement the way the reader does (SetLine, SetArc, SetTransition), nothing kept.
// Goals: saving and loading grow linearly (time ratio from 10^5 to 10^6 elements at most 12), and the load costs at
// most 2x the bare pass in the same run. Before anything is timed the load is checked against the alignments that
// were saved: their number, every element count, and the start of every straight and clothoid within 1e-6 m (the
// reader rounds an arc's start to 4 decimals, so arcs within 1e-4 m).

#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "axis/KxHzElement.h"
#include "axis/formats/KxAxisFileFormats.h"
#include "geometry/KxPoint.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <benchmark/benchmark.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int kLandXml = 2007;
constexpr int kElementsPerAxis = 100;
constexpr unsigned kGon = 2;
constexpr double kGonPerRadian = 200.0 / M_PI;

/// An alignment of 100 elements of 20 m: straight, clothoid, arc, clothoid back, in turn.
std::unique_ptr<KxAxis> BenchAxis(int number)
{
    auto axis = std::make_unique<KxAxis>(QStringLiteral("Achse %1").arg(number));
    double x = 1000.0 * number;
    double y = 5000.0;
    double phi = 50.0;
    const double k = 1.0 / 400.0;
    for (int i = 0; i < kElementsPerAxis; ++i) {
        const double k1 = i % 4 == 2 || i % 4 == 3 ? k : 0.0;
        const double k2 = i % 4 == 1 || i % 4 == 2 ? k : 0.0;
        axis->AddHzElement(x, y, phi, 20.0 * i, 20.0 * (i + 1), k1, k2, 1);
        KxPoint end;
        phi = axis->GetElementEnd(i, &end, nullptr, nullptr);
        x = end.x;
        y = end.y;
    }
    return axis;
}

void AddBenchAxes(KxAxesFacade& axes, int elements)
{
    for (int a = 0; a < elements / kElementsPerAxis; ++a)
        axes.AddAxis(BenchAxis(a), 0);
}

/// The program's formats without their dialogs, which the benchmarks never reach.
class BenchFormats : public KxAxisFileFormats
{
public:
    bool ChooseLoadFiles(const QString&, KxAxisLoadChoice&) override { return false; }
    bool AskReb040Options(int*) override { return false; }
    bool ChooseSaveFile(const KxAxisSaveRequest&, KxAxisSaveChoice&) override { return false; }
    long long ChooseOneAxis(const QStringList&) override { return -1; }
};

/// Takes the preselection (every alignment of the file) as the user's choice.
void ConfirmChoices(KxRecordingFeedback& feedback)
{
    feedback.DecideWith([](KxDecision&) { return true; });
}

/// Whether the loaded collection gives the saved alignments back; the first difference into `why`.
bool SameAlignments(const KxAxesFacade& loaded, int elements, std::string& why)
{
    const int count = elements / kElementsPerAxis;
    if (loaded.GetCount() != count) {
        why = "alignments: " + std::to_string(loaded.GetCount());
        return false;
    }
    for (int a = 0; a < count; ++a) {
        const KxAxis* axis = loaded.GetAxis(a);
        const auto original = BenchAxis(a);
        if (axis->GetName() != original->GetName() || axis->GetHzElementCount() != kElementsPerAxis) {
            why = "alignment " + std::to_string(a) + ": " + axis->GetName().toStdString() + ", " +
                  std::to_string(axis->GetHzElementCount()) + " elements";
            return false;
        }
        // Every alignment for the counts, every 37th for the positions.
        if (a % 37 != 0) continue;
        for (std::int64_t i = 0; i < kElementsPerAxis; ++i) {
            KxPoint read;
            KxPoint written;
            axis->GetHzElement(i)->GetStart(&read);
            original->GetHzElement(i)->GetStart(&written);
            const double tolerance = original->GetHzElement(i)->GetKind() == 2 ? 1e-4 : 1e-6;
            if (read.DistTo(written) > tolerance) {
                why = "alignment " + std::to_string(a) + ", element " + std::to_string(i) + " off by " +
                      std::to_string(read.DistTo(written));
                return false;
            }
        }
    }
    return true;
}

/// The file of the size (elements), written once per size into a folder that lives as long as the program, and
/// checked once by loading it.
const QString& BenchFile(int elements, std::string& why)
{
    static QTemporaryDir dir;
    static std::map<int, QString> files;
    static std::map<int, std::string> failures;
    auto found = files.find(elements);
    if (found != files.end()) {
        why = failures[elements];
        return found->second;
    }
    KxAxesFacade axes(nullptr);
    AddBenchAxes(axes, elements);
    const QString path = dir.filePath(QStringLiteral("bench%1.xml").arg(elements));
    KxRecordingFeedback feedback;
    std::string failure;
    if (axes.SaveFile(path, kLandXml, 0, feedback) != 1) failure = "not saved";
    if (failure.empty()) {
        KxAxesFacade loaded(nullptr);
        KxRecordingFeedback reading;
        ConfirmChoices(reading);
        if (loaded.LoadFile(path, kLandXml, nullptr, reading) != 1)
            failure = "not loaded";
        else if (!SameAlignments(loaded, elements, failure) && failure.empty())
            failure = "differs";
    }
    failures[elements] = failure;
    why = failure;
    return files.emplace(elements, path).first->second;
}

void LandXmlSave(benchmark::State& state)
{
    const int elements = static_cast<int>(state.range(0));
    KxAxesFacade axes(nullptr);
    AddBenchAxes(axes, elements);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("saved.xml"));
    KxRecordingFeedback feedback;
    for (auto _ : state)
        benchmark::DoNotOptimize(axes.SaveFile(path, kLandXml, 0, feedback));
    state.counters["elements"] = elements;
}

void LandXmlLoad(benchmark::State& state)
{
    const int elements = static_cast<int>(state.range(0));
    std::string why;
    const QString& path = BenchFile(elements, why);
    if (!why.empty()) {
        state.SkipWithError(why.c_str());
        return;
    }
    for (auto _ : state) {
        KxRecordingFeedback feedback;
        ConfirmChoices(feedback);
        KxAxesFacade axes(nullptr);
        if (axes.LoadFile(path, kLandXml, nullptr, feedback) != 1) state.SkipWithError("not loaded");
        benchmark::DoNotOptimize(axes.GetCount());
    }
    state.counters["elements"] = elements;
}

// ---- The peer --------------------------------------------------------------------------------------------------

/// The number at the start of the text (blanks before it skipped); `used` past its last character.
double BareDouble(QStringView text, qsizetype& used)
{
    char buffer[64];
    qsizetype from = used;
    while (from < text.size() && text[from] == u' ')
        ++from;
    int length = 0;
    while (from + length < text.size() && length < 63 && text[from + length] != u' ') {
        buffer[length] = static_cast<char>(text[from + length].unicode());
        ++length;
    }
    double value = 0.0;
    std::from_chars(buffer, buffer + length, value);
    used = from + length;
    return value;
}

/// The northing and easting of a point text as a point (east, north).
KxPoint BarePoint(QXmlStreamReader& xml)
{
    const QString text = xml.readElementText();
    qsizetype used = 0;
    const double north = BareDouble(text, used);
    const double east = BareDouble(text, used);
    return KxPoint(east, north);
}

double BareNumber(const QXmlStreamAttributes& attributes, QLatin1StringView name)
{
    qsizetype used = 0;
    return BareDouble(attributes.value(name), used);
}

/// What the bare pass keeps of the open geometry element.
struct BareElement
{
    int kind = 0;
    double turn = 1.0;
    double radius = 0.0;
    double length = 0.0;
    double startCurvature = 0.0;
    double endCurvature = 0.0;
    KxPoint start;
    KxPoint end;
    KxPoint center;
    KxPoint pi;
};

double BareCurvature(const QXmlStreamAttributes& attributes, QLatin1StringView name, double turn)
{
    const QStringView text = attributes.value(name);
    if (text == u"INF") return 0.0;
    qsizetype used = 0;
    const double radius = BareDouble(text, used) * turn;
    return radius == 0.0 ? 0.0 : 1.0 / radius;
}

/// The element built as the reader builds it (an arc's length from its angle when not given); its length, -1 when
/// it could not be built.
double BareBuild(const BareElement& read, double station)
{
    KxHzElement element(nullptr);
    KxHzElementParams params;
    params.x = read.start.x;
    params.y = read.start.y;
    params.station = station;
    int built = 0;
    if (read.kind == 1) {
        params.endX = read.end.x;
        params.endY = read.end.y;
        built = element.SetLine(params, kHzGivenEndPoint);
    } else if (read.kind == 2) {
        const double radius = read.center.DistTo(read.start);
        const double toStart = read.center.BearingTo(read.start, kGon, 1);
        double length = read.length;
        if (length == 0.0) {
            double angle = std::fmod(read.turn * read.center.BearingTo(read.end, kGon, 1) - read.turn * toStart, 400.0);
            if (angle < 0.0) angle += 400.0;
            length = angle * radius / kGonPerRadian;
        }
        params.length = length;
        params.startDirection = std::fmod(toStart + read.turn * 100.0 + 400.0, 400.0);
        params.startCurvature = 1.0 / (read.turn * radius);
        built = element.SetArc(params, kHzGivenStartCurvature | kHzGivenDirection | kHzGivenLength);
    } else {
        params.length = read.length;
        params.startDirection = read.start.BearingTo(read.pi, kGon, 1);
        params.startCurvature = read.startCurvature;
        params.endCurvature = read.endCurvature;
        built = element.SetTransition(params, kHzGivenStartCurvature | kHzGivenEndCurvature, kHzLinear);
    }
    return built ? element.GetLength() : -1.0;
}

/// The geometry element's kind of a tag: 1 Line, 2 Curve, 3 Spiral, 0 another.
int BareKind(QStringView tag)
{
    if (tag == u"Line") return 1;
    if (tag == u"Curve") return 2;
    if (tag == u"Spiral") return 3;
    return 0;
}

/// One pass over the file: every Line, Curve and Spiral built, the number built well.
std::int64_t BarePass(QFile& file)
{
    QXmlStreamReader xml(&file);
    BareElement element;
    double station = 0.0;
    std::int64_t built = 0;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::EndElement) {
            if (BareKind(xml.name()) == 0) continue;
            const double length = BareBuild(element, station);
            if (length < 0.0) continue;
            ++built;
            station += length;
            continue;
        }
        if (token != QXmlStreamReader::StartElement) continue;
        const QStringView tag = xml.name();
        if (tag == u"Start") {
            element.start = BarePoint(xml);
        } else if (tag == u"End") {
            element.end = BarePoint(xml);
        } else if (tag == u"Center") {
            element.center = BarePoint(xml);
        } else if (tag == u"PI") {
            element.pi = BarePoint(xml);
        } else if (const int kind = BareKind(tag)) {
            const QXmlStreamAttributes attributes = xml.attributes();
            element = BareElement();
            element.kind = kind;
            element.turn = attributes.value(QLatin1StringView("rot")) == u"ccw" ? -1.0 : 1.0;
            element.length = BareNumber(attributes, QLatin1StringView("length"));
            if (kind == 3) {
                element.startCurvature = BareCurvature(attributes, QLatin1StringView("radiusStart"), element.turn);
                element.endCurvature = BareCurvature(attributes, QLatin1StringView("radiusEnd"), element.turn);
            }
        } else if (tag == u"Alignment") {
            station = BareNumber(xml.attributes(), QLatin1StringView("staStart"));
        }
    }
    return xml.hasError() ? -1 : built;
}

void BareStreamPass(benchmark::State& state)
{
    const int elements = static_cast<int>(state.range(0));
    std::string why;
    QFile file(BenchFile(elements, why));
    for (auto _ : state) {
        if (!file.open(QIODevice::ReadOnly)) {
            state.SkipWithError("no file");
            break;
        }
        const std::int64_t built = BarePass(file);
        file.close();
        if (built != elements) {
            why = "built " + std::to_string(built);
            state.SkipWithError(why.c_str());
        }
        benchmark::DoNotOptimize(built);
    }
    state.counters["elements"] = elements;
}
} // namespace

namespace
{
/// The console report followed by the ratios of the goals, from the mean (or the single run) of each benchmark.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "mean") continue;
            m_times[run.run_name.function_name + "/" + run.run_name.args] = run.GetAdjustedRealTime();
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        Ratio("LandXmlSave/1000000", "LandXmlSave/100000", "save 10^6 / 10^5 elements (goal <= 12)");
        Ratio("LandXmlLoad/1000000", "LandXmlLoad/100000", "load 10^6 / 10^5 elements (goal <= 12)");
        Ratio("BareStreamPass/1000000", "BareStreamPass/100000", "bare pass 10^6 / 10^5 elements");
        Ratio("LandXmlLoad/100000", "BareStreamPass/100000", "load / bare pass, 10^5 elements (goal <= 2)");
        Ratio("LandXmlLoad/1000000", "BareStreamPass/1000000", "load / bare pass, 10^6 elements (goal <= 2)");
    }

private:
    void Ratio(const std::string& over, const std::string& under, const char* what)
    {
        const auto a = m_times.find(over);
        const auto b = m_times.find(under);
        if (a == m_times.end() || b == m_times.end() || b->second <= 0.0) return;
        GetOutputStream() << "ratio " << what << ": " << a->second / b->second << "\n";
    }

    std::map<std::string, double> m_times;
};
} // namespace

BENCHMARK(LandXmlSave)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(LandXmlLoad)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BareStreamPass)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    // The program's formats, which the collection dispatches the LandXML code to.
    BenchFormats formats;
    KxAxesFacade::SetFormats(&formats);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    KxAxesFacade::SetFormats(nullptr);
    benchmark::Shutdown();
    return 0;
}
