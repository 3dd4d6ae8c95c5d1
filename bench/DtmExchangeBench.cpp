// The terrain-model exchange: a model of 10^5 and 10^6 random points over a 10 km square written and read as a
// LandXML surface and as a Trimble TIN file, and the difference model of two such surveys after their cut-and-fill
// run. The reading and writing times should grow about linearly (10^6 against 10^5 at most 12).
// Reading a LandXML surface rebuilds the model from its triangles: the points are triangulated anew and the sides of
// the file's faces forced into that net. Its peer is therefore a bare QXmlStreamReader pass over the same file (what
// any reader of the file costs at least) followed by the same triangulation and forcing of the same points and
// faces through the same core (BM_XmlPassAndRebuild, both timed together); the read should take at most 1.2 times
// that. The reads time the read and the release of the model, not the count of its visible triangles that each
// reports (the check, which the peer does not make either). The bare pass alone (BM_XmlStreamPass) stays for the
// record. Before timing, a small model is written and read back in both formats and must keep its visible
// triangles, and the peer's net must have the lines of the read's.
// The files go to the temporary folder (TMPDIR); the difference run's scratch records of 10^6 points take a few GB
// there.
// On one core (medians of 3, two runs, with the reads' large arrays on large pages): the read 350-358 ms against the
// peer's 391-399 ms at 10^5 (0.88-0.90), 4480-4483 ms against 3378-3505 ms at 10^6 (1.28-1.33; the peer alone varies
// by a fifth between runs); read growth 12.5-12.8, TIN read growth 12.6-13.0. The large pages cut the read's page
// faults at 10^6 from about 83 000 to 30 000 (the peer's about 3 000) but hardly its time: what the read does beyond
// the peer at 10^6 is no longer first touches of memory.

#include "app/KxCoreServices.h"
#include "facade/KxDtmFacade.h"
#include "model/KxDtmBase.h"
#include "dtm/KxDtmForceBatch.h"
#include "model/KxDtmDifference.h"
#include "model/KxDtmExchangeImport.h"
#include "model/KxDtmLandXmlFile.h"
#include "model/KxDtmLandXmlModel.h"
#include "model/KxDtmLineFinder.h"
#include "model/KxDtmVolumes.h"
#include "points/KxPointArray.h"
#include "utilities/KxFeedback.h"

#include "KxBenchReporter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace
{
struct ExchangeSurvey
{
    std::unique_ptr<KxPointArray> store;
    std::unique_ptr<KxDtmBase> model;
};

/// count random points over a 10 km square on a gentle wave lifted by `lift`, triangulated.
ExchangeSurvey MakeExchangeSurvey(std::int64_t count, unsigned seed, double lift)
{
    ExchangeSurvey survey{std::make_unique<KxPointArray>(1000, 0), nullptr};
    survey.store->DtmSubset().SetRound(1);
    std::mt19937_64 random(seed);
    std::uniform_real_distribution<double> coordinate(0.0, 10000.0);
    survey.store->InitFastLoad();
    for (std::int64_t k = 0; k < count; ++k) {
        const double x = coordinate(random), y = coordinate(random);
        const double z = 100.0 + lift + 2.0 * std::sin(x / 97.0) * std::cos(y / 131.0);
        const std::string digits = std::to_string(k + 1);
        const std::u16string name(digits.begin(), digits.end());
        survey.store->AddPoint(name.c_str(), x, y, z, 0x7u | KxPointArray::kDtmPoint, nullptr, nullptr);
    }
    survey.store->FinishFastLoad(KxFeedback::Silent());
    survey.model = std::make_unique<KxDtmBase>(nullptr, survey.store.get());
    survey.model->TriangulateAll(0, KxFeedback::Silent(), 0.0, 0);
    return survey;
}

/// The survey of the size, made once per size for all exchange benchmarks.
const ExchangeSurvey& SurveyOf(std::int64_t count)
{
    static std::map<std::int64_t, ExchangeSurvey> surveys;
    auto found = surveys.find(count);
    if (found == surveys.end())
        found = surveys.emplace(count, MakeExchangeSurvey(count, 31, 0.0)).first;
    return found->second;
}

QTemporaryDir& Folder()
{
    static QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/DtmExchangeBench-XXXXXX"));
    return folder;
}

QString FileOf(const char* format, std::int64_t count)
{
    return Folder().filePath(QStringLiteral("%1-%2").arg(QString::fromLatin1(format)).arg(count));
}

/// The file of the survey in the format, written once.
QString WrittenFile(const char* format, std::int64_t count)
{
    const QString path = FileOf(format, count);
    if (QFile::exists(path))
        return path;
    KxDtmBase& model = *SurveyOf(count).model;
    if (std::string(format) == "xml")
        KxDtmLandXmlModel::Save(model, path, QStringLiteral("Bench"), 3, KxFeedback::Silent());
    else
        model.SaveTrimbleTIN(path, KxFeedback::Silent());
    return path;
}

std::int64_t VisibleTriangles(KxDtmBase& model)
{
    std::int64_t visible = 0, a = 0, b = 0, c = 0;
    for (int restart = 1; model.GetNextTriangle(&a, &b, &c, restart, nullptr) != 0; restart = 0)
        visible += model.IsInvisibleTriangle(a + 1, b + 1, c + 1) == 0 ? 1 : 0;
    return visible;
}

/// Reads the file into a model over a fresh store; its visible triangles, -1 when the read failed. With a state,
/// only the read and the release of the model are timed: counting the triangles is the check, not the read (the
/// rebuilding peer counts nothing either).
std::int64_t ReadBack(const QString& path, bool landXml, benchmark::State* timed = nullptr)
{
    KxPointArray store(1000, 0);
    KxDtmBase model(nullptr, &store);
    const int read = landXml ? KxDtmLandXmlModel::Load(model, path, KxFeedback::Silent())
                             : model.LoadTrimbleTIN(path, KxFeedback::Silent());
    if (timed)
        timed->PauseTiming();
    const std::int64_t visible = read == 0 ? VisibleTriangles(model) : -1;
    if (timed)
        timed->ResumeTiming();
    return visible;
}

void BM_LandXmlWrite(benchmark::State& state)
{
    KxDtmBase& model = *SurveyOf(state.range(0)).model;
    const QString path = FileOf("xml-written", state.range(0));
    for (auto _ : state)
        if (KxDtmLandXmlModel::Save(model, path, QStringLiteral("Bench"), 3, KxFeedback::Silent()) != 0)
            state.SkipWithError("the LandXML file could not be written");
    state.counters["MB"] = static_cast<double>(QFile(path).size()) / 1e6;
}

void BM_LandXmlRead(benchmark::State& state)
{
    const QString path = WrittenFile("xml", state.range(0));
    std::int64_t triangles = 0;
    for (auto _ : state)
        triangles = ReadBack(path, true, &state);
    state.counters["triangles"] = static_cast<double>(triangles);
}

/// Every token of the file read, the text of every element taken: the characters; -1 when the file cannot be read.
std::int64_t BareXmlPass(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    QXmlStreamReader reader(&file);
    std::int64_t characters = 0;
    while (!reader.atEnd())
        if (reader.readNext() == QXmlStreamReader::Characters)
            characters += reader.text().size();
    return reader.hasError() ? -1 : characters;
}

/// The peer: every token of the same file read, the text of every element taken.
void BM_XmlStreamPass(benchmark::State& state)
{
    const QString path = WrittenFile("xml", state.range(0));
    std::int64_t characters = 0;
    for (auto _ : state) {
        characters = BareXmlPass(path);
        benchmark::DoNotOptimize(characters);
    }
    state.counters["characters"] = static_cast<double>(characters);
}

/// What the rebuilding peer is given of a LandXML file: its points (named as the read names them) and its faces as
/// point positions, as the file's reader gives them.
struct RebuildInput
{
    std::vector<KxDtmFilePoint> points;
    std::vector<std::array<std::int64_t, 3>> faces;
};

/// The input of the file of the size, read once outside the timing.
const RebuildInput& RebuildInputOf(std::int64_t count)
{
    static std::map<std::int64_t, RebuildInput> inputs;
    auto found = inputs.find(count);
    if (found != inputs.end())
        return found->second;
    QFile file(WrittenFile("xml", count));
    file.open(QIODevice::ReadOnly);
    const QByteArray bytes = file.readAll();
    std::vector<KxDtmLandXmlSurface> surfaces;
    KxDtmLandXmlContent content;
    KxDtmLandXmlFile::ReadFirst(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), surfaces,
                                content);
    RebuildInput input;
    input.points = content.points;
    for (std::size_t k = 0; k < input.points.size(); ++k) {
        char16_t name[17] = {};
        KxDtmBase::FormatPointIndex(name, content.ids[k]);
        input.points[k].name = QString::fromUtf16(name);
    }
    for (const KxDtmLandXmlFace& face : content.faces)
        input.faces.push_back({face.corners[0], face.corners[1], face.corners[2]});
    return inputs.emplace(count, std::move(input)).first->second;
}

/// The triangulation and forcing that every read of a terrain model from its triangles does: the points stored,
/// coinciding ones moved apart as the read does before it triangulates, triangulated anew (mode 1, tolerance
/// 0.001, grid test), and every side of the faces forced into the net through the same forcing the reader uses
/// (sides the net has are passed over). The lines of the net; -1 when the points could not be triangulated.
std::int64_t Rebuild(const RebuildInput& input)
{
    KxPointArray store(1024, 0);
    store.InitFastLoad();
    for (const KxDtmFilePoint& point : input.points)
        store.AddPoint(reinterpret_cast<const char16_t*>(point.name.utf16()), point.x, point.y, point.z,
                       KxDtmExchangeImport::kFilePointValidity, nullptr, nullptr);
    store.CountAppendedSubsets();
    store.DtmSubset().DistinctPoints(KxDtmExchangeImport::kDistinctDistance);
    KxDtmBase net(nullptr, &store);
    if (net.TriangulateAll(1, KxFeedback::Silent(), 0.001, 1) != 1)
        return -1;
    KxDtmLineFinder lines(net);
    KxDtmForceBatch batch(net);
    const auto force = [&](std::int64_t a, std::int64_t b) {
        int bordersRemoved = 0;
        const int pending = batch.Pending(a, b);
        if (a == b || pending == 1 || (pending < 0 && lines.Line(a, b)))
            return;
        batch.Force(a, b, 0, &bordersRemoved, KxFeedback::Silent());
    };
    net.SetPassTolerance(1e-6);
    for (const auto& face : input.faces) {
        std::int64_t n[3];
        for (int i = 0; i < 3; ++i)
            n[i] = store.DtmSubset().GetIndex(face[static_cast<std::size_t>(i)]) + 1;
        force(n[0], n[1]);
        force(n[0], n[2]);
        force(n[1], n[2]);
    }
    batch.Flush();
    return net.GetLineCount();
}

/// The peer of the read since it rebuilds the model from its triangles: the bare pass over the same file, then the
/// same triangulation and forcing of the same points and faces, timed together.
void BM_XmlPassAndRebuild(benchmark::State& state)
{
    const QString path = WrittenFile("xml", state.range(0));
    const RebuildInput& input = RebuildInputOf(state.range(0));
    std::int64_t lines = 0;
    for (auto _ : state) {
        if (BareXmlPass(path) < 0 || (lines = Rebuild(input)) < 0)
            state.SkipWithError("the file could not be read or its points not triangulated");
        benchmark::DoNotOptimize(lines);
    }
    state.counters["lines"] = static_cast<double>(lines);
}

void BM_TinWrite(benchmark::State& state)
{
    KxDtmBase& model = *SurveyOf(state.range(0)).model;
    const QString path = FileOf("ttm-written", state.range(0));
    for (auto _ : state)
        if (model.SaveTrimbleTIN(path, KxFeedback::Silent()) != 0)
            state.SkipWithError("the TIN file could not be written");
}

void BM_TinRead(benchmark::State& state)
{
    const QString path = WrittenFile("ttm", state.range(0));
    std::int64_t triangles = 0;
    for (auto _ : state)
        triangles = ReadBack(path, false, &state);
    state.counters["triangles"] = static_cast<double>(triangles);
}

/// The core services of a running program, installed for the lifetime of this object: with them the point store
/// sorts and merges within the program's tolerances, not within those of a store used outside any program.
class ProgramServices
{
public:
    ProgramServices() : m_previous(KxCoreServices::Install(&m_services)) {}
    ~ProgramServices() { KxCoreServices::Install(m_previous); }
    ProgramServices(const ProgramServices&) = delete;
    ProgramServices& operator=(const ProgramServices&) = delete;

private:
    KxCoreServices m_services;
    KxCoreServices* m_previous;
};

/// The difference model of two surveys of the size: points, merge, triangulation and shaping after the run, with the
/// core services installed as in the program.
void BM_DifferenceModel(benchmark::State& state)
{
    const ProgramServices services;
    const ExchangeSurvey earlier = MakeExchangeSurvey(state.range(0), 41, 0.0);
    const ExchangeSurvey later = MakeExchangeSurvey(state.range(0), 42, 0.3);
    KxDtmVolumes run(*later.model, earlier.model.get(), {});
    if (run.Run(KxFeedback::Silent()) != 1) {
        state.SkipWithError("the cut-and-fill run gave no result (is the temporary folder full?)");
        return;
    }
    std::int64_t points = 0, lines = 0, triangles = 0, failed = 0;
    for (auto _ : state) {
        KxPointArray target(1000, 0);
        KxDtmFacade facade(&target);
        KxDtmDifference difference(earlier.model.get(), *later.model, run, {});
        if (difference.AddPoints(target, KxFeedback::Silent()) != 1) {
            state.SkipWithError("the difference points could not be added");
            break;
        }
        KxDtmDifference::MergePoints(target, KxCoreServices::Get().GetTolerance(0, 0), KxFeedback::Silent());
        std::vector<std::int64_t> all(static_cast<std::size_t>(target.GetCount()));
        std::iota(all.begin(), all.end(), 0);
        if (facade.SelectDtmPoints(0, KxFeedback::Silent()) < 3 ||
            facade.Triangulate(all.data(), static_cast<std::int64_t>(all.size()), 0, KxFeedback::Silent()) != 1) {
            state.SkipWithError("the difference model could not be triangulated");
            break;
        }
        failed = difference.Shape(*facade.GetDtmBase(), KxFeedback::Silent());
        points = target.GetCount();
        lines = facade.GetDtmBase()->GetLineCount();
        triangles = VisibleTriangles(*facade.GetDtmBase());
    }
    state.counters["points"] = static_cast<double>(points);
    state.counters["lines"] = static_cast<double>(lines);
    state.counters["visible triangles"] = static_cast<double>(triangles);
    state.counters["failed forcings"] = static_cast<double>(failed);
}

BENCHMARK(BM_LandXmlWrite)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_LandXmlRead)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_XmlStreamPass)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_XmlPassAndRebuild)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_TinWrite)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_TinRead)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_DifferenceModel)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

class ExchangeReporter : public KxBenchReporter
{
    void Summary() override
    {
        for (const char* name : {"BM_LandXmlWrite", "BM_LandXmlRead", "BM_TinWrite", "BM_TinRead", "BM_DifferenceModel"}) {
            const auto small = Time(std::string(name) + "/100000/iterations:1");
            const auto large = Time(std::string(name) + "/1000000/iterations:1");
            if (small && large)
                std::printf("%s: time 10^6 against 10^5: %.2f (at most 12)\n", name, *large / *small);
        }
        for (const char* size : {"100000", "1000000"})
            PrintRatio(("LandXML read against the bare QXmlStreamReader pass and the rebuild of the model at " +
                        std::string(size) + " (at most 1.2)")
                           .c_str(),
                       std::string("BM_LandXmlRead/") + size + "/iterations:1",
                       std::string("BM_XmlPassAndRebuild/") + size + "/iterations:1");
    }
};

/// A small model written and read back in both formats keeps its visible triangles.
bool RoundTripsAgree()
{
    if (!Folder().isValid())
        return false;
    const std::int64_t visible = VisibleTriangles(*SurveyOf(2000).model);
    const std::int64_t landXml = ReadBack(WrittenFile("xml", 2000), true);
    const std::int64_t tin = ReadBack(WrittenFile("ttm", 2000), false);
    if (landXml != visible || tin != visible) {
        std::fprintf(stderr, "visible triangles %lld, read back from LandXML %lld, from TIN %lld\n",
                     static_cast<long long>(visible), static_cast<long long>(landXml), static_cast<long long>(tin));
        return false;
    }
    // The rebuilding peer makes the net the read makes.
    KxPointArray store(1000, 0);
    KxDtmBase read(nullptr, &store);
    KxDtmLandXmlModel::Load(read, WrittenFile("xml", 2000), KxFeedback::Silent());
    const std::int64_t rebuilt = Rebuild(RebuildInputOf(2000));
    if (rebuilt != read.GetLineCount())
        std::fprintf(stderr, "lines read from LandXML %lld, rebuilt by the peer %lld\n",
                     static_cast<long long>(read.GetLineCount()), static_cast<long long>(rebuilt));
    return rebuilt == read.GetLineCount();
}
} // namespace

int main(int argc, char** argv)
{
    ExchangeReporter reporter;
    return KxBenchMain(argc, argv, RoundTripsAgree, reporter);
}
