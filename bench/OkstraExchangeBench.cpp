// The OKSTRA file as point and line format over the class library's double, and the terrain-model export.
//
// BM_ExchangeLoad: KxOkstraFile::Open(path, 1) of a data set of n points and n/10 lines of 10 vertices (main version
// 2, the load decision confirmed as it stands) and Read of every record. Its peer BM_ExchangeLoadWalk walks the same
// objects of the same data set with the same getters (terrain-model flag, meaning, number, position; meaning and
// geometry of a line) and adds the points and vertices to a point store. The double builds the data set when it is
// asked for it, so both pay for that.
//
// BM_ExchangeSave: Open(path, 4), Write of the same n points and n/10 lines and Close (the save decision confirmed
// with a meaning per code). Its peer BM_ExchangeSaveWalk makes the same objects with the same setters in a new data
// set (the points, the lines' vertices as point objects, as the save writes every point of its store, and the lines)
// and writes it through the double's output converter, as Close does.
//
// BM_DtmSave: DTMCloseFile of a model of n triangles on a grid (corners shared, found through the point store's
// index). Before timing, the load must hand out every point and line with its vertices, the save must read back
// with every point and line, and the model with every triangle and one point object per grid node.
// The program prints the ratios (goals: load and save below 2 times their walks at each size, each growth per
// tenfold below 12).

#include "objects/KxObjectTypes.h"
#include "okstra/KxOkstra.h"
#include "okstra/KxOkstraFile.h"
#include "okstra/KxOkstraLoadDecision.h"
#include "okstra/KxOkstraSaveDecision.h"
#include "okstra/KxOkstraWalk.h"
#include "okstra/OklabiAnyType.h"
#include "okstra/OklabiAusgabeKonverter.h"
#include "okstra/OklabiFachobjekt.h"
#include "okstra/OklabiGeometrie.h"
#include "drawing/KxPolyVertex.h"
#include "points/KxPointArray.h"
#include "testsupport/KxOklabiDouble.h"
#include "testsupport/KxRecordingFeedback.h"

#include "KxBenchReporter.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>
#include <vector>

namespace
{
constexpr int kExchangeLineVertices = 10;
constexpr int kExchangeMajor = 2;

/// The double with its resource folders and the feature meaning list "Alle" 2.17.
struct ExchangeBenchLibrary
{
    ExchangeBenchLibrary()
    {
        library.UseFolders(folder.path(), {QStringLiteral("2017")});
        QFile list(folder.filePath(QStringLiteral("fb/fb-Alle-217.csv")));
        if (list.open(QIODevice::WriteOnly)) list.write("GP;Grenzpunkt;Punkt\nSTR;Straßenachse;Linie\n");
        KxOkstraFile::SetEnvironment({});
        feedback.DecideWith(&ExchangeBenchLibrary::Confirm);
    }

    /// Both decisions confirmed; the save maps each code onto a meaning of the list.
    static bool Confirm(KxDecision& decision)
    {
        if (auto* load = dynamic_cast<KxOkstraLoadDecision*>(&decision)) load->accepted = true;
        if (auto* save = dynamic_cast<KxOkstraSaveDecision*>(&decision)) {
            KxOkstraFile& file = save->GetFile();
            file.SetSchemaVersion(QStringLiteral("2.017"));
            file.SetFblVersion(2, 17, QStringLiteral("Alle"));
            for (auto* codes : {file.GetCodePoints(), file.GetCodeLines(), file.GetCodeAreas()})
                for (auto& [code, choice] : *codes) choice.first = code == "GP" ? "Grenzpunkt" : "Straßenachse";
            save->accepted = true;
        }
        return true;
    }

    QTemporaryDir folder;
    KxOklabiDouble library;
    KxRecordingFeedback feedback;
    KxObjectTypes types;
};

ExchangeBenchLibrary& ExchangeLibrary()
{
    static ExchangeBenchLibrary held;
    return held;
}

double ExchangePointX(int i) { return 500000.0 + (i % 1000); }
double ExchangePointY(int i) { return 5600000.0 + (i / 1000); }
/// Line k runs east along its own row, clear of the points and of the other lines.
double ExchangeVertexX(int j) { return 520000.0 + j; }
double ExchangeVertexY(int k) { return 5600000.0 + k; }

QString ExchangePointName(int i) { return QStringLiteral("P%1").arg(i, 7, 10, QLatin1Char('0')); }

std::vector<tagPOLYVERTEX> ExchangeLineVertices(int k)
{
    std::vector<tagPOLYVERTEX> vertices(kExchangeLineVertices);
    for (int j = 0; j < kExchangeLineVertices; ++j) {
        vertices[static_cast<std::size_t>(j)].x = ExchangeVertexX(j);
        vertices[static_cast<std::size_t>(j)].y = ExchangeVertexY(k);
    }
    return vertices;
}

/// n points "GP" and n/10 lines "STR" of 10 vertices into the data set.
void ExchangeFill(Oklabi::Datenbestand& data, int count)
{
    for (int i = 0; i < count; ++i)
        KxOkstra::CreatePointObject(&data, kExchangeMajor, ExchangePointName(i), QStringLiteral("GP"), 7,
                                    ExchangePointX(i), ExchangePointY(i), 100.0, false);
    for (int k = 0; k < count / kExchangeLineVertices; ++k) {
        Oklabi::Fachobjekt* object = KxOkstra::CreateFachobjekt(&data, QStringLiteral("allgemeines_Linienobjekt"));
        KxOkstra::SetString(object, QStringLiteral("fachliche_Bedeutung"), QStringLiteral("STR"));
        object->Setze(QStringLiteral("Liniengeometrie"),
                      Oklabi::AnyType::Erzeuge(KxOkstra::CreateLineObject_2(ExchangeLineVertices(k))));
    }
}

/// The input path of n objects, described to the double once.
QString ExchangeInput(int count)
{
    ExchangeBenchLibrary& bench = ExchangeLibrary();
    const QString path = bench.folder.filePath(QStringLiteral("in%1.xml").arg(count));
    if (!bench.library.FindInput(path)) {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly)) file.write("<okstra/>");
        bench.library
            .AddInput(path, Oklabi::Version(2, 17), Oklabi::FblVersion(2, 17, QStringLiteral("Alle")))
            .fill = [count](KxOklabiDoubleData& data) { ExchangeFill(data, count); };
    }
    return path;
}

/// What Read handed out: stand-alone points, line headers and vertices.
struct ExchangeCounts
{
    std::int64_t points = 0;
    std::int64_t lines = 0;
    std::int64_t vertices = 0;
};

ExchangeCounts ExchangeReadAll(KxOkstraFile& file)
{
    ExchangeCounts counts;
    bool inLine = false;
    for (std::int64_t n = 1;; ++n) {
        char16_t name[KxStdFile::kNameLength + 1] = {};
        std::uint32_t validity = 0;
        double x = 0, y = 0, z = 0;
        tag_OBJINFO info;
        if (file.Read(name, &validity, n, &x, &y, &z, &info, nullptr) < 0) break;
        if (validity & KxStdFile::kHeaderRecord) {
            inLine = true;
            ++counts.lines;
        } else if (inLine) {
            ++counts.vertices;
        } else {
            ++counts.points;
        }
    }
    return counts;
}

ExchangeCounts ExchangeLoad(const QString& path)
{
    ExchangeBenchLibrary& bench = ExchangeLibrary();
    KxOkstraFile file(true, false, false, false, &bench.feedback, &bench.types);
    if (file.Open(path, 1) != 1) return {};
    return ExchangeReadAll(file);
}

/// The walk of the load: the same getters on the same objects, each point and vertex into a store.
std::int64_t ExchangeLoadWalk(int count)
{
    ExchangeBenchLibrary& bench = ExchangeLibrary();
    KxOklabiDoubleData data(bench.library, Oklabi::Version(2, 17));
    data.SetzeFbl(Oklabi::FblVersion(2, 17, QStringLiteral("Alle")));
    ExchangeFill(data, count);
    KxPointArray store(1000, 0);
    store.InitFastLoad();
    KxOkstraWalk points = KxOkstraTypeWalk(&data, "allgemeines_Punktobjekt");
    for (points->Erstes(); !points->IstAmEnde(); points->Naechstes()) {
        Oklabi::Fachobjekt* object = points->GibObjekt();
        if (KxOkstra::GetBoolean(object, QStringLiteral("DGM_proprietaer"), true) == 1) continue;
        benchmark::DoNotOptimize(KxOkstra::GetString(object, QStringLiteral("fachliche_Bedeutung"), true, true, 0));
        const QString number = KxOkstra::GetString(object, QStringLiteral("Punktnummer"), true, true, 0);
        double x = 0.0, y = 0.0, z = 0.0;
        const int validity = KxOkstra::GetPointObject(object, &x, &y, &z, kExchangeMajor, false);
        store.AddPoint(reinterpret_cast<const char16_t*>(number.utf16()), x, y, z, static_cast<std::uint32_t>(validity),
                       nullptr, nullptr);
    }
    std::int64_t n = 0;
    KxOkstraWalk lines = KxOkstraTypeWalk(&data, "allgemeines_Linienobjekt");
    for (lines->Erstes(); !lines->IstAmEnde(); lines->Naechstes()) {
        Oklabi::Fachobjekt* object = lines->GibObjekt();
        ++n;
        benchmark::DoNotOptimize(KxOkstra::GetString(object, QStringLiteral("fachliche_Bedeutung"), true, true, 0));
        const Oklabi::Geometrie geometry = object->Gib(QStringLiteral("Liniengeometrie"))->GibGeometrie();
        int entry = 0;
        for (const Oklabi::Geometrie::Teil& part : geometry.GibTeile())
            for (const Oklabi::Koordinate& vertex : part.punkte) {
                const QString name = QStringLiteral("LI_%1-%2").arg(n, 4, 10, QLatin1Char('0')).arg(entry++, 3, 10,
                                                                                                      QLatin1Char('0'));
                store.AddPoint(reinterpret_cast<const char16_t*>(name.utf16()), vertex.X(), vertex.Y(), vertex.Z(), 3,
                               nullptr, nullptr);
            }
    }
    store.FinishFastLoad(bench.feedback);
    return store.GetCount();
}

/// The records to save: n points and n/10 lines of 10 vertices, names padded as the framework hands them.
struct ExchangeRecords
{
    explicit ExchangeRecords(int count)
    {
        ExchangeBenchLibrary& bench = ExchangeLibrary();
        bench.types.ObjInfoFromString(QStringLiteral("GP"), &point, 0, 1);
        bench.types.ObjInfoFromString(QStringLiteral("STR"), &line, 0, 1);
        for (int i = 0; i < count; ++i) points.push_back(ExchangePointName(i).leftJustified(KxStdFile::kNameLength));
        for (int k = 0; k < count / kExchangeLineVertices; ++k) {
            lines.push_back(QStringLiteral("L%1").arg(k, 7, 10, QLatin1Char('0')).leftJustified(KxStdFile::kNameLength));
            for (int j = 0; j < kExchangeLineVertices; ++j)
                vertices.push_back(QStringLiteral("V%1-%2").arg(k).arg(j).leftJustified(KxStdFile::kNameLength));
        }
    }
    std::vector<QString> points;
    std::vector<QString> lines;
    std::vector<QString> vertices;
    tag_OBJINFO point;
    tag_OBJINFO line;
};

ExchangeRecords& ExchangeRecordsOf(int count)
{
    static std::unique_ptr<ExchangeRecords> small;
    static std::unique_ptr<ExchangeRecords> large;
    std::unique_ptr<ExchangeRecords>& held = count <= 100000 ? small : large;
    if (!held) held = std::make_unique<ExchangeRecords>(count);
    return *held;
}

const char16_t* ExchangeText(const QString& text) { return reinterpret_cast<const char16_t*>(text.utf16()); }

int ExchangeSave(const ExchangeRecords& records, const QString& path)
{
    ExchangeBenchLibrary& bench = ExchangeLibrary();
    KxOkstraFile file(true, false, false, false, &bench.feedback, &bench.types);
    if (file.Open(path, 4) != 1) return 0;
    for (std::size_t i = 0; i < records.points.size(); ++i)
        file.Write(ExchangeText(records.points[i]), ExchangePointX(static_cast<int>(i)),
                   ExchangePointY(static_cast<int>(i)), 100.0, 7, &records.point, nullptr);
    for (std::size_t k = 0; k < records.lines.size(); ++k) {
        file.Write(ExchangeText(records.lines[k]), 0, 0, 0, KxStdFile::kHeaderRecord, &records.line, nullptr);
        for (int j = 0; j < kExchangeLineVertices; ++j)
            file.Write(ExchangeText(records.vertices[k * kExchangeLineVertices + static_cast<std::size_t>(j)]),
                       ExchangeVertexX(j), ExchangeVertexY(static_cast<int>(k)), 0, 3, &records.line, nullptr);
    }
    return file.Close();
}

/// The walk of the save: the same objects with the same setters, written by the double's converter.
void ExchangeSaveWalk(const ExchangeRecords& records, const QString& path)
{
    ExchangeBenchLibrary& bench = ExchangeLibrary();
    std::unique_ptr<Oklabi::Datenbestand> data(bench.library.ErzeugeDatenbestand(Oklabi::Version(2, 17)));
    data->SetzeFbl(Oklabi::FblVersion(2, 17, QStringLiteral("Alle")));
    for (std::size_t i = 0; i < records.points.size(); ++i)
        KxOkstra::CreatePointObject(data.get(), kExchangeMajor, records.points[i].trimmed(), QStringLiteral("Grenzpunkt"),
                                    7, ExchangePointX(static_cast<int>(i)), ExchangePointY(static_cast<int>(i)), 100.0,
                                    false);
    // A line's vertices are points of the store too: the save writes each as a point object before the lines.
    for (std::size_t k = 0; k < records.lines.size(); ++k)
        for (int j = 0; j < kExchangeLineVertices; ++j)
            KxOkstra::CreatePointObject(data.get(), kExchangeMajor,
                                        records.vertices[k * kExchangeLineVertices + static_cast<std::size_t>(j)].trimmed(),
                                        QStringLiteral("Straßenachse"), 3, ExchangeVertexX(j),
                                        ExchangeVertexY(static_cast<int>(k)), 0.0, false);
    for (std::size_t k = 0; k < records.lines.size(); ++k) {
        Oklabi::Fachobjekt* object = KxOkstra::CreateFachobjekt(data.get(), QStringLiteral("allgemeines_Linienobjekt"));
        KxOkstra::SetString(object, QStringLiteral("fachliche_Bedeutung"), QStringLiteral("Straßenachse"));
        object->Setze(QStringLiteral("Liniengeometrie"),
                      Oklabi::AnyType::Erzeuge(KxOkstra::CreateLineObject_2(ExchangeLineVertices(static_cast<int>(k)))));
    }
    std::unique_ptr<Oklabi::AusgabeKonverter> output(bench.library.ErzeugeXMLAusgabeKonverter(path));
    output->Schreibe(*data);
    output->Schliesse();
}

/// A model of n triangles: 100 rows of n/200 cells, two triangles a cell, corners named after their node.
std::vector<OK_DTMTRIANGLE> ExchangeTriangles(int count)
{
    const int columns = count / 200;
    const auto node = [columns](int row, int column, OK_DTMTRIANGLE& t, int corner) {
        t.x[corner] = 500000.0 + 2.0 * column;
        t.y[corner] = 5600000.0 + 2.0 * row;
        t.z[corner] = 100.0 + 0.01 * column;
        t.pointName[corner] = QStringLiteral("D%1").arg(row * (columns + 1) + column);
        t.sideKind[corner] = QStringLiteral("1");
    };
    std::vector<OK_DTMTRIANGLE> triangles;
    triangles.reserve(static_cast<std::size_t>(count));
    for (int row = 0; row < 100; ++row)
        for (int column = 0; column < columns; ++column) {
            OK_DTMTRIANGLE lower;
            lower.number = static_cast<std::int64_t>(triangles.size());
            node(row, column, lower, 0);
            node(row, column + 1, lower, 1);
            node(row + 1, column + 1, lower, 2);
            triangles.push_back(lower);
            OK_DTMTRIANGLE upper;
            upper.number = static_cast<std::int64_t>(triangles.size());
            node(row, column, upper, 0);
            node(row + 1, column + 1, upper, 1);
            node(row + 1, column, upper, 2);
            triangles.push_back(upper);
        }
    return triangles;
}

const std::vector<OK_DTMTRIANGLE>& ExchangeTrianglesOf(int count)
{
    static std::vector<OK_DTMTRIANGLE> small;
    static std::vector<OK_DTMTRIANGLE> large;
    std::vector<OK_DTMTRIANGLE>& held = count <= 100000 ? small : large;
    if (held.empty()) held = ExchangeTriangles(count);
    return held;
}

int ExchangeDtmSave(const std::vector<OK_DTMTRIANGLE>& triangles, const QString& path)
{
    ExchangeBenchLibrary& bench = ExchangeLibrary();
    KxOkstraFile file(false, false, false, false, &bench.feedback);
    if (file.OpenFile(path, 4) != 1) return 0;
    file.SetSchemaVersion(QStringLiteral("2.017"));
    file.DTMSet({QStringLiteral("Gelände"), QStringLiteral("Aufnahme"), QStringLiteral("1"), QString(), QString()});
    file.DTMAddTriangles(triangles);
    return file.DTMCloseFile(0);
}

QString ExchangeOutput(const char* name, int count)
{
    return ExchangeLibrary().folder.filePath(QStringLiteral("%1%2.xml").arg(QString::fromLatin1(name)).arg(count));
}

void BM_ExchangeLoad(benchmark::State& state)
{
    const QString path = ExchangeInput(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(ExchangeLoad(path).vertices);
}
void BM_ExchangeLoadWalk(benchmark::State& state)
{
    for (auto _ : state) benchmark::DoNotOptimize(ExchangeLoadWalk(static_cast<int>(state.range(0))));
}
void BM_ExchangeSave(benchmark::State& state)
{
    const ExchangeRecords& records = ExchangeRecordsOf(static_cast<int>(state.range(0)));
    const QString path = ExchangeOutput("save", static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(ExchangeSave(records, path));
}
void BM_ExchangeSaveWalk(benchmark::State& state)
{
    const ExchangeRecords& records = ExchangeRecordsOf(static_cast<int>(state.range(0)));
    const QString path = ExchangeOutput("walk", static_cast<int>(state.range(0)));
    for (auto _ : state) ExchangeSaveWalk(records, path);
}
void BM_DtmSave(benchmark::State& state)
{
    const std::vector<OK_DTMTRIANGLE>& triangles = ExchangeTrianglesOf(static_cast<int>(state.range(0)));
    const QString path = ExchangeOutput("dgm", static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(ExchangeDtmSave(triangles, path));
}
BENCHMARK(BM_ExchangeLoad)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExchangeLoadWalk)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExchangeSave)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExchangeSaveWalk)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DtmSave)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

bool ExchangeCountsAre(const char* what, const ExchangeCounts& counts, int count)
{
    const std::int64_t lines = count / kExchangeLineVertices;
    if (counts.points == count && counts.lines == lines && counts.vertices == lines * kExchangeLineVertices)
        return true;
    std::fprintf(stderr, "%s: %lld points, %lld lines, %lld vertices for %d points and %lld lines\n", what,
                 static_cast<long long>(counts.points), static_cast<long long>(counts.lines),
                 static_cast<long long>(counts.vertices), count, static_cast<long long>(lines));
    return false;
}

std::int64_t ExchangeObjectCount(Oklabi::Datenbestand* data, const char* type)
{
    std::int64_t n = 0;
    KxOkstraWalk walk = KxOkstraTypeWalk(data, type);
    for (walk->Erstes(); !walk->IstAmEnde(); walk->Naechstes()) ++n;
    return n;
}

bool ExchangeDtmAgrees(int count)
{
    const QString path = ExchangeOutput("check", count);
    if (ExchangeDtmSave(ExchangeTrianglesOf(count), path) != 1) {
        std::fprintf(stderr, "the model was not written\n");
        return false;
    }
    KxOkstraFile in(false, false, false, false, &ExchangeLibrary().feedback);
    std::vector<OK_DTM> models;
    if (in.OpenFile(path, 1) != 1 || in.DTMGetList(models) != 1) {
        std::fprintf(stderr, "the model written does not read back\n");
        return false;
    }
    const std::int64_t nodes = 101LL * (count / 200 + 1);
    const std::int64_t objects = ExchangeObjectCount(in.GetOkData(), "allgemeines_Punktobjekt");
    const std::int64_t triangles = in.DTMLoad(models[0]);
    if (triangles != count || objects != nodes) {
        std::fprintf(stderr, "%lld triangles and %lld point objects for %d triangles over %lld nodes\n",
                     static_cast<long long>(triangles), static_cast<long long>(objects), count,
                     static_cast<long long>(nodes));
        return false;
    }
    return true;
}

/// The walk of the save writes as many point and line objects as the save.
bool ExchangeSaveWalkAgrees(const ExchangeRecords& records, const QString& saved)
{
    const QString walked = ExchangeOutput("walk", static_cast<int>(records.points.size()));
    ExchangeSaveWalk(records, walked);
    for (const char* type : {"allgemeines_Punktobjekt", "allgemeines_Linienobjekt"}) {
        std::int64_t counts[2] = {0, 0};
        for (int k = 0; k < 2; ++k) {
            KxOkstraFile in(false, false, false, false, &ExchangeLibrary().feedback);
            if (in.OpenFile(k == 0 ? saved : walked, 1) != 1) {
                std::fprintf(stderr, "the %s file does not read back\n", k == 0 ? "saved" : "walked");
                return false;
            }
            counts[k] = ExchangeObjectCount(in.GetOkData(), type);
        }
        if (counts[0] != counts[1]) {
            std::fprintf(stderr, "%s: the save wrote %lld, its walk %lld\n", type, static_cast<long long>(counts[0]),
                         static_cast<long long>(counts[1]));
            return false;
        }
    }
    return true;
}

bool ExchangeAgrees()
{
    const int count = 100000;
    if (!ExchangeCountsAre("load", ExchangeLoad(ExchangeInput(count)), count)) return false;
    const std::int64_t walked = ExchangeLoadWalk(count);
    if (walked != count + count) {
        std::fprintf(stderr, "the load walk stored %lld points\n", static_cast<long long>(walked));
        return false;
    }
    const QString saved = ExchangeOutput("save", count);
    if (ExchangeSave(ExchangeRecordsOf(count), saved) != 1) {
        std::fprintf(stderr, "the save failed: %s\n", qPrintable(ExchangeLibrary().feedback.Messages().join(u'|')));
        return false;
    }
    if (!ExchangeCountsAre("save read back", ExchangeLoad(saved), count)) return false;
    if (!ExchangeSaveWalkAgrees(ExchangeRecordsOf(count), saved)) return false;
    return ExchangeDtmAgrees(count);
}

class OkstraExchangeReporter : public KxBenchReporter
{
    void Summary() override
    {
        PrintRatio("load / walk at 10^5 (goal <= 2)", "BM_ExchangeLoad/100000", "BM_ExchangeLoadWalk/100000");
        PrintRatio("load / walk at 10^6 (goal <= 2)", "BM_ExchangeLoad/1000000", "BM_ExchangeLoadWalk/1000000");
        PrintRatio("save / walk at 10^5 (goal <= 2)", "BM_ExchangeSave/100000", "BM_ExchangeSaveWalk/100000");
        PrintRatio("save / walk at 10^6 (goal <= 2)", "BM_ExchangeSave/1000000", "BM_ExchangeSaveWalk/1000000");
        PrintRatio("load growth 10^5 to 10^6 (goal <= 12)", "BM_ExchangeLoad/1000000", "BM_ExchangeLoad/100000");
        PrintRatio("save growth 10^5 to 10^6 (goal <= 12)", "BM_ExchangeSave/1000000", "BM_ExchangeSave/100000");
        PrintRatio("model save growth 10^5 to 10^6 (goal <= 12)", "BM_DtmSave/1000000", "BM_DtmSave/100000");
    }
};
} // namespace

int main(int argc, char** argv)
{
    OkstraExchangeReporter reporter;
    return KxBenchMain(argc, argv, ExchangeAgrees, reporter);
}
