// The export to VIS-All into a double that only counts the calls: 10^5 and 10^6 points, 10^4 and 10^5 polylines of
// five vertices, 10^3 and 10^4 buildings with a ridge line each, and the surface of a grid model of 10^5 and 10^6
// points. The times should grow about linearly (at most 12 per tenfold), and the point and line steps should take at
// most twice a bare loop over the same elements that makes the same calls on the same double. Before timing, the
// exporter and the bare loops must make the same number of calls on a small project.

#include "api/KxProject.h"
#include "utilities/KxArrays.h"
#include "utilities/KxFeedback.h"
#include "visall/KxVisAll.h"
#include "visall/KxVisAllAutomation.h"
#include "visall/KxVisAllProvider.h"
#include "visall/KxVisAllTerrain.h"

#include "KxBenchReporter.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{
// One object for every interface: each call only counts.
class CountingVisAll : public KxVisAllAutomation, public KxVisAllProvider
{
public:
    // The object-returning calls all go through Count() and hand back this same object. A chain
    // such as QueryInterface, GetObject, InvokeObject therefore never meets a null pointer, and
    // its calls add up in one counter.
    KxVisAllAutomation* QueryInterface(const QString&) override { return Count(); }
    KxVisAllAutomation* GetObject(int) override { return Count(); }
    void Call(int, int) override { ++calls; }
    // Counts and frees nothing: the object lives on the stack of the function that made it, and
    // the many pointers handed out are all this one address.
    void Release() override { ++calls; }
    // The caller has already built the argument list when the call arrives, so the cost of the
    // QVariants stays in the measured time although the values are ignored here.
    QVariantList Invoke(int, const char*, const QVariantList&) override
    {
        ++calls;
        return {};
    }
    KxVisAllAutomation* InvokeObject(int, const char*, const QVariantList&) override { return Count(); }
    KxVisAllAutomation* CreateObject(const QString&, const QString&) override { return Count(); }

    // One per interface call, releases included. It is never reset, so a part of a run is counted
    // as a difference of two readings, as ExportCalls does.
    std::int64_t calls = 0;

private:
    KxVisAllAutomation* Count()
    {
        ++calls;
        return this;
    }
};

// A project of points and polylines held in plain vectors.
class BenchProject : public KxProject
{
public:
    struct Point
    {
        double x, y, z;
        QString name, code;
    };
    // The vertices are indices into BenchProject::points, not coordinates. A closed line repeats
    // its first index at the end, so a four-cornered outline holds five entries.
    struct Line
    {
        std::vector<std::int64_t> vertices;
        QString name, code;
    };

    QString GetName(int) const override { return QStringLiteral("Bench-Projekt"); }
    // The box is fixed and not derived from the points, so adding points does not change it.
    int GetMinMaxBox(KxRect* rect, int, int, unsigned) override
    {
        *rect = KxRect(0.0, 0.0, 1000.0, 1000.0);
        return 1;
    }
    std::int64_t GetPointCount() const override { return static_cast<std::int64_t>(points.size()); }
    // The index is not checked here or in the other getters by index; the caller must stay within
    // 0 and the count minus one.
    KxPoint3D GetPoint3D(std::int64_t i) const override
    {
        const Point& p = points[static_cast<std::size_t>(i)];
        return KxPoint3D(p.x, p.y, p.z);
    }
    // 7 sets the three lowest bits, which PeerPoints tests with & 7, so its validity test drops no
    // point.
    std::uint32_t GetPointValidity(std::int64_t) const override { return 7; }
    QString GetPointName(std::int64_t i, int) const override { return points[static_cast<std::size_t>(i)].name; }
    QString GetPointCode(std::int64_t i) const override { return points[static_cast<std::size_t>(i)].code; }
    // Names are not looked up: the answer is -1 for any name, and the second parameter is left
    // unwritten.
    std::int64_t GetPointIndex(const QString&, std::int64_t*) const override { return -1; }
    std::int64_t GetLineCount(int) const override { return static_cast<std::int64_t>(lines.size()); }
    std::int64_t GetLineIndex(const QString&) const override { return -1; }
    QString GetLineName(std::int64_t l) const override { return lines[static_cast<std::size_t>(l)].name; }
    QString GetLineCode(std::int64_t l) const override { return lines[static_cast<std::size_t>(l)].code; }
    int IsLineClosed(std::int64_t l) const override
    {
        // Closed is decided by the indices, not by equal coordinates, and needs more than two
        // entries. An outline {0, 1, 2, 3, 0} gives 1, a ridge {4, 5} gives 0.
        const auto& v = lines[static_cast<std::size_t>(l)].vertices;
        return v.size() > 2 && v.front() == v.back() ? 1 : 0;
    }
    int IsLineFull3D(std::int64_t) const override { return 1; }
    std::int64_t GetLineVertexCount(std::int64_t l) const override
    {
        return static_cast<std::int64_t>(lines[static_cast<std::size_t>(l)].vertices.size());
    }
    std::int64_t GetLineVertex(std::int64_t l, std::int64_t n) const override
    {
        return lines[static_cast<std::size_t>(l)].vertices[static_cast<std::size_t>(n)];
    }
    int SetNotify(int) override { return 1; }
    int GetNotify() const override { return 1; }
    void RefreshView(long) override {}
    void SetModified(int, const int*, int) override {}
    int StartUndoGroup(std::int64_t, std::uint64_t) override { return 1; }
    int CloseUndoGroup() override { return 1; }
    QString GetReferenceSystem(QString& geoid) const override
    {
        // The geoid is an output, so it is emptied; otherwise the caller would go on with whatever
        // text it held before.
        geoid.clear();
        return QString();
    }
    // The points live only in the vector below and are reached through the getters; there is no
    // point array behind this project.
    KxPointArray* GetPointArray() override { return nullptr; }

    std::int64_t AddPoint(double x, double y, double z, const QString& code)
    {
        // The name takes the size before the insertion, so the number in it equals the index
        // returned: the first point is P0 at index 0.
        points.push_back({x, y, z, QStringLiteral("P%1").arg(points.size()), code});
        return static_cast<std::int64_t>(points.size()) - 1;
    }

    std::vector<Point> points;
    std::vector<Line> lines;
};

// A square grid model of m by m points on 1 m, two triangles per cell.
class GridTerrain : public KxVisAllTerrain
{
public:
    explicit GridTerrain(std::int64_t m) : m_side(m) {}
    std::int64_t GetPointCount() const override { return m_side * m_side; }
    // Points run row by row, x fastest. With m = 316, point 317 lies at x = 1, y = 1 and has z =
    // 100.01. GetNextTriangle relies on this order for its indices.
    void GetPoint(std::int64_t i, double* x, double* y, double* z) const override
    {
        *x = static_cast<double>(i % m_side);
        *y = static_cast<double>(i / m_side);
        *z = 100.0 + 0.01 * *x;
    }
    // There are m - 1 cells along a side, so m = 316 gives 2 * 315 * 315 = 198450 triangles, about
    // two per point.
    std::int64_t GetTriangleCount() const override { return 2 * (m_side - 1) * (m_side - 1); }
    // Walks the triangles with a position kept in the object: a nonzero start rewinds it, and each
    // call then fills c with three point indices. The result is the triangle's number counted from
    // 1, so that 0 can mean the end; c is left untouched then.
    std::int64_t GetNextTriangle(int start, std::int64_t c[3]) override
    {
        if (start)
            m_next = 0;
        // This test also covers m = 1, where there are no cells: the count is 0 and the divisions
        // by m_side - 1 below are not reached.
        if (m_next >= GetTriangleCount())
            return 0;
        // Two successive positions share a cell. With m = 316, position 631 is in cell 315, which
        // is row 1, column 0, so a = 316; being odd it gives the corners 316, 632 and 633.
        const std::int64_t cell = m_next / 2;
        const std::int64_t r = cell / (m_side - 1), col = cell % (m_side - 1);
        const std::int64_t a = r * m_side + col;
        // Both triangles contain the diagonal from a to a + m_side + 1. The even one adds the
        // corner to the right of a, the odd one the corner above it, so together they fill the
        // cell without overlap.
        if (m_next % 2 == 0)
        {
            c[0] = a;
            c[1] = a + 1;
            c[2] = a + m_side + 1;
        }
        else
        {
            c[0] = a;
            c[1] = a + m_side;
            c[2] = a + m_side + 1;
        }
        return ++m_next;
    }
    int IsHiddenTriangle(std::int64_t) const override { return 0; }
    void GetContourLevels(std::vector<double>& r, std::vector<double>& s) const override
    {
        // No contour levels: both lists are emptied because they may come in filled.
        // GetContourPolylines and GetLineChain return nothing either, so the terrain consists of
        // its points and triangles alone.
        r.clear();
        s.clear();
    }
    int HasPointsInExtent() const override { return 1; }
    std::vector<std::vector<std::array<double, 2>>> GetContourPolylines(double) override { return {}; }
    void ClearLineMarks() override {}
    std::vector<std::int64_t> GetLineChain(int) override { return {}; }
    std::uint32_t GetColor(unsigned) const override { return 0; }
    void GetGradient(std::vector<double>& h, std::vector<std::uint32_t>& c) const override
    {
        // The two heights enclose the surface for the sizes used here: z is 100 + 0.01 x, which
        // reaches 109.99 at m = 1000.
        h = {100.0, 110.0};
        c = {0xFFu, 0xFF0000u};
    }

private:
    std::int64_t m_side;
    // Position of the next triangle, from 0 up to GetTriangleCount(). One object therefore serves
    // one walk at a time.
    std::int64_t m_next = 0;
};

// The first field of a row is the code carried by the generated points (K1) or lines (L1). The
// exporters receive the address of this list, so it has to outlive them.
const QStringList kMapping{QStringLiteral("K1|Topo-Kataster-Polygonpunkt|3.0|0.0|Rund-Kreis|0.05|255"),
                           QStringLiteral("L1|Topo-Kataster-Polygonpunkt|3.0|0.0|Rund-Kreis|0.05|255")};
// The first field here repeats the second field of the mapping rows, and in kProfiles the fifth
// one. Keep these texts alike when changing a name.
const QStringList kSymbols{QStringLiteral("Topo-Kataster-Polygonpunkt|S1|/vis/s1.x")};
const QStringList kProfiles{QStringLiteral("Rund-Kreis|R1|/vis/r1.x")};

// The position in the list decides which flag a value sets, so the order of the values matters,
// not just their number.
KxUIntArray FlagsOf(std::initializer_list<std::uint64_t> values)
{
    KxUIntArray flags;
    for (std::uint64_t v : values)
        flags.Add(v);
    return flags;
}

// Built once per size and then shared by the export, its bare loop and their repetitions, so both
// sides run over the same data. The map owns the projects through pointers, so a returned
// reference stays valid when another size is added.
const BenchProject& PointsProject(std::int64_t n)
{
    static std::map<std::int64_t, std::unique_ptr<BenchProject>> projects;
    auto& project = projects[n];
    if (!project)
    {
        project = std::make_unique<BenchProject>();
        // Rows of 1000 points: point 2345 lies at x = 345, y = 2. All carry K1, the code that the
        // export and the bare loop select.
        for (std::int64_t i = 0; i < n; ++i)
            project->AddPoint(static_cast<double>(i % 1000), static_cast<double>(i / 1000), 100.0, QStringLiteral("K1"));
    }
    return *project;
}

const BenchProject& LinesProject(std::int64_t n)
{
    static std::map<std::int64_t, std::unique_ptr<BenchProject>> projects;
    auto& project = projects[n];
    if (!project)
    {
        project = std::make_unique<BenchProject>();
        // Line l runs along y = l from x = 0 to 4 with five points of its own, so 10^5 lines bring
        // 5 * 10^5 points. Its ends are different points, which makes it open.
        for (std::int64_t l = 0; l < n; ++l)
        {
            BenchProject::Line line{{}, QStringLiteral("L%1").arg(l), QStringLiteral("L1")};
            // The vertices carry K2 instead of K1, which sets them apart from the points of
            // PointsProject.
            for (int v = 0; v < 5; ++v)
                line.vertices.push_back(project->AddPoint(static_cast<double>(v), static_cast<double>(l), 100.0,
                                                          QStringLiteral("K2")));
            project->lines.push_back(std::move(line));
        }
    }
    return *project;
}

// Buildings 20 m by 8 m on a row 30 m apart, each with a ridge line of two vertices inside.
const BenchProject& BuildingsProject(std::int64_t n)
{
    static std::map<std::int64_t, std::unique_ptr<BenchProject>> projects;
    auto& project = projects[n];
    if (!project)
    {
        project = std::make_unique<BenchProject>();
        for (std::int64_t b = 0; b < n; ++b)
        {
            const double x = 30.0 * static_cast<double>(b);
            const QString geb = QStringLiteral("GEB");
            // AddPoint returns consecutive indices, so only the first corner's is kept and the
            // others follow as p0 + 1 to p0 + 3. The order of these calls is thus the order of the
            // outline. A building takes six points: number 2 starts at x = 60 with p0 = 12 and r0
            // = 16.
            const std::int64_t p0 = project->AddPoint(x, 0, 100, geb);
            project->AddPoint(x + 20, 0, 100, geb);
            project->AddPoint(x + 20, 8, 100, geb);
            project->AddPoint(x, 8, 100, geb);
            project->lines.push_back({{p0, p0 + 1, p0 + 2, p0 + 3, p0}, QStringLiteral("H%1").arg(b), geb});
            // The ridge runs halfway across the 8 m width, 2 m in from both ends and 5 m above the
            // outline. Its two vertices leave it an open line.
            const std::int64_t r0 = project->AddPoint(x + 2, 4, 105, geb);
            project->AddPoint(x + 18, 4, 105, geb);
            project->lines.push_back({{r0, r0 + 1}, QStringLiteral("F%1").arg(b), geb});
        }
    }
    return *project;
}

// The calls the exporter makes to reach a new feature of the type named, as a bare loop makes them.
KxVisAllAutomation* PeerFeature(KxVisAllAutomation& app, const QString& type, int number)
{
    // Repeats the whole walk from the application to the feature type for one feature: 18 counted
    // calls, of which 8 are releases. Adding or dropping one shifts the count that SameCalls
    // compares by one per element.
    KxVisAllAutomation* state = app.QueryInterface(QStringLiteral("{55495DF1-738E-45DC-A635-44F65A9E92AD}"));
    KxVisAllAutomation* document = state->GetObject(7);
    KxVisAllAutomation* documentFace = document->QueryInterface(QStringLiteral("{624C1611-2AB2-4014-951A-B121C488E7DE}"));
    KxVisAllAutomation* types = documentFace->GetObject(8);
    KxVisAllAutomation* typesFace = types->QueryInterface(QStringLiteral("{D960D6F8-0136-40CD-9678-0309B5B02C23}"));
    KxVisAllAutomation* item = typesFace->InvokeObject(17, "Item", {type, true});
    KxVisAllAutomation* typeFace = item->QueryInterface(QStringLiteral("{D64446A1-B7CA-491A-AF39-12E18EEF1543}"));
    // The objects passed on the way are given back in the reverse order of getting them. typeFace
    // is kept because CreateFeature is still to be called on it.
    for (KxVisAllAutomation* o : {item, typesFace, types, documentFace, document, state})
        o->Release();
    KxVisAllAutomation* feature = typeFace->InvokeObject(10, "CreateFeature", {number});
    KxVisAllAutomation* featureFace = feature->QueryInterface(QStringLiteral("{9B97B26A-F476-4716-9592-4E8370F03B04}"));
    // Editing begins here and is ended by PeerEnd, so a feature from this function has to be
    // passed on to PeerEnd, which also releases it.
    featureFace->Invoke(7, "BeginEdit", {});
    typeFace->Release();
    feature->Release();
    return featureFace;
}

// Finishes a feature from PeerFeature with five calls, the last being its release; the feature
// must not be used afterwards.
void PeerEnd(KxVisAllAutomation& feature, const QString& name)
{
    feature.Invoke(22, "SetName", {name});
    feature.Invoke(13, "SetSwitchA", {true});
    feature.Invoke(15, "SetSwitchB", {false});
    feature.Invoke(8, "EndEdit", {true});
    feature.Release();
}

void PeerPoints(CountingVisAll& vis, const BenchProject& project, KxFeedback& feedback)
{
    // The double ignores its arguments, so this text affects the time of building and passing it
    // but not the number of calls.
    const QString type = QStringLiteral("Bench_Projekt-Point-K1");
    const std::int64_t n = project.GetPointCount();
    int number = 1;
    for (std::int64_t i = 0; i < n; ++i)
    {
        // The project is asked for code and validity point by point, so that the selection is part
        // of the measured time even though it passes all points of PointsProject.
        if (project.GetPointCode(i) != QLatin1String("K1") || (project.GetPointValidity(i) & 7u) != 7u)
            continue;
        const KxPoint3D p = project.GetPoint3D(i);
        KxVisAllAutomation* feature = PeerFeature(vis, type, number++);
        // From here a point costs 7 calls of its own; with 18 for PeerFeature and 5 for PeerEnd
        // that makes 30 per point.
        KxVisAllAutomation* geometry = feature->GetObject(9);
        KxVisAllAutomation* point = geometry->QueryInterface(QStringLiteral("{F3871C1A-8A21-4015-BBC5-C2CA4252A1E4}"));
        point->Invoke(8, "SetX", {p.x});
        point->Invoke(10, "SetY", {p.y});
        point->Invoke(12, "SetZ", {p.z});
        PeerEnd(*feature, project.GetPointName(i, 0));
        point->Release();
        geometry->Release();
        // i is the index before the step, so the report stays below 100: the last of 1000 points
        // gives 99.9. An empty project does not enter the loop, so n is not zero here.
        feedback.Progress(100.0 * static_cast<double>(i) / static_cast<double>(n));
    }
}

void PeerLines(CountingVisAll& vis, const BenchProject& project, KxFeedback& feedback)
{
    const QString type = QStringLiteral("Bench_Projekt-Line-L1");
    const std::int64_t n = project.GetLineCount(0);
    int number = 1;
    for (std::int64_t l = 0; l < n; ++l)
    {
        if (project.GetLineCode(l) != QLatin1String("L1") || !project.IsLineFull3D(l))
            continue;
        KxVisAllAutomation* feature = PeerFeature(vis, type, number++);
        KxVisAllAutomation* geometry = feature->GetObject(10);
        KxVisAllAutomation* line = geometry->QueryInterface(QStringLiteral("{838F9B36-78DD-4FF3-882A-30F2F094C674}"));
        // One call per vertex. A line of five vertices costs 10 calls here, and with the 23 of
        // PeerFeature and PeerEnd 33 in all.
        for (std::int64_t v = 0; v < project.GetLineVertexCount(l); ++v)
        {
            const KxPoint3D p = project.GetPoint3D(project.GetLineVertex(l, v));
            line->Invoke(10, "AddVertex", {p.x, p.y, p.z});
        }
        line->Invoke(8, "SetSwitch", {false});
        PeerEnd(*feature, project.GetLineName(l));
        line->Release();
        geometry->Release();
        feedback.Progress(100.0 * static_cast<double>(l) / static_cast<double>(n));
    }
}

// The exporter's calls for the points, lines or buildings of the project (after connecting).
std::int64_t ExportCalls(const BenchProject& project, int kind)
{
    // Declared before the exporter so that it is destroyed after it.
    CountingVisAll vis;
    // The exporter takes a pointer to a changeable project. The cached projects were not created
    // const, so the cast is allowed, but a change made through it would carry over to later runs.
    // The notify, modified and undo overrides of BenchProject change nothing.
    BenchProject& p = const_cast<BenchProject&>(project);
    KxVisAll exporter(&KxFeedback::Silent(), 2000, &p, 1, FlagsOf({0, 0, 0, 1, 1, 1}), &kMapping, QString());
    exporter.Create(vis, nullptr);
    // Connecting makes calls of its own; they are taken off the result so that it can be compared
    // with the bare loops, which do not connect. The time of connecting still belongs to the
    // measured run.
    const std::int64_t connected = vis.calls;
    const QStringList points{QStringLiteral("K1")};
    const QStringList lines{QStringLiteral("L1")};
    if (kind == 0)
        exporter.ExportPoints(&points, kSymbols);
    else if (kind == 1)
        exporter.ExportLines(&lines, &kProfiles, 0, nullptr);
    else
        exporter.ExportBuildings(QStringLiteral("GEB|6|2|4|0|-1"));
    return vis.calls - connected;
}

void BM_ExportPoints(benchmark::State& state)
{
    // Fetched before the loop, so the time of building the project is not measured.
    const BenchProject& project = PointsProject(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(ExportCalls(project, 0));
}

void BM_ExportPointsPeer(benchmark::State& state)
{
    const BenchProject& project = PointsProject(state.range(0));
    for (auto _ : state)
    {
        // A new counter per iteration, as ExportCalls makes one on the other side.
        CountingVisAll vis;
        PeerPoints(vis, project, KxFeedback::Silent());
        benchmark::DoNotOptimize(vis.calls);
    }
}

void BM_ExportLines(benchmark::State& state)
{
    const BenchProject& project = LinesProject(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(ExportCalls(project, 1));
}

void BM_ExportLinesPeer(benchmark::State& state)
{
    const BenchProject& project = LinesProject(state.range(0));
    for (auto _ : state)
    {
        CountingVisAll vis;
        PeerLines(vis, project, KxFeedback::Silent());
        benchmark::DoNotOptimize(vis.calls);
    }
}

void BM_ExportBuildings(benchmark::State& state)
{
    const BenchProject& project = BuildingsProject(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(ExportCalls(project, 2));
}

void BM_ExportDtm(benchmark::State& state)
{
    // Rounded to the nearest whole side, since 10^5 is not a square: 316 gives 99856 points, while
    // 10^6 gives exactly 1000 a side.
    const auto side = static_cast<std::int64_t>(std::lround(std::sqrt(static_cast<double>(state.range(0)))));
    // The project stays empty: the surface comes from the terrain alone.
    BenchProject project;
    for (auto _ : state)
    {
        // The terrain keeps its walking position, so a new one per iteration starts from the first
        // triangle. It is declared before the exporter, which is given its address.
        GridTerrain terrain(side);
        CountingVisAll vis;
        KxVisAll exporter(&KxFeedback::Silent(), 2500, &project, 1, FlagsOf({0, 0, 0, 0, 0, 0}), &kMapping, QString());
        exporter.Create(vis, &terrain);
        exporter.ExportDTM(terrain);
        benchmark::DoNotOptimize(vis.calls);
    }
}
} // namespace

// The sizes become part of the run names, as in BM_ExportPoints/100000, by which VisAllReporter
// finds the times. A change of sizes here has to be made in Summary too.
BENCHMARK(BM_ExportPoints)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportPointsPeer)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportLines)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportLinesPeer)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportBuildings)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportDtm)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

namespace
{
class VisAllReporter : public KxBenchReporter
{
    void Summary() override
    {
        // Pairs of sizes a factor of ten apart, written as they appear in the run names. The bare
        // loops are left out, as only the exporter's growth is judged.
        const struct
        {
            const char* name;
            const char* small;
            const char* large;
        } growth[] = {{"BM_ExportPoints", "100000", "1000000"},
                      {"BM_ExportLines", "10000", "100000"},
                      {"BM_ExportBuildings", "1000", "10000"},
                      {"BM_ExportDtm", "100000", "1000000"}};
        for (const auto& g : growth)
        {
            const auto small = Time(std::string(g.name) + "/" + g.small);
            const auto large = Time(std::string(g.name) + "/" + g.large);
            // A time can be absent, for instance when a filter on the command line leaves a run
            // out; the line is then not printed. Times of 520 and 50 print 10.40.
            if (small && large)
                std::printf("%s: time of the tenfold against the smaller: %.2f (at most 12)\n", g.name, *large / *small);
        }
        // Only points and lines have a bare loop to be compared with; buildings and the surface
        // are judged by their growth alone.
        for (const char* size : {"100000", "1000000"})
            PrintRatio(("points against the bare loop at " + std::string(size) + " (at most 2)").c_str(),
                       std::string("BM_ExportPoints/") + size, std::string("BM_ExportPointsPeer/") + size);
        for (const char* size : {"10000", "100000"})
            PrintRatio(("lines against the bare loop at " + std::string(size) + " (at most 2)").c_str(),
                       std::string("BM_ExportLines/") + size, std::string("BM_ExportLinesPeer/") + size);
    }
};

// The exporter and the bare loops make the same calls on a small project (the feature types aside).
bool SameCalls()
{
    // The sizes are small but chosen with the limit of 100 below in mind: a single extra call per
    // element adds 1000 for the points and 100 for the lines, and both miss the limit. With fewer
    // than 100 lines such a difference would pass.
    const BenchProject& points = PointsProject(1000);
    CountingVisAll peerPoints;
    PeerPoints(peerPoints, points, KxFeedback::Silent());
    const BenchProject& lines = LinesProject(100);
    CountingVisAll peerLines;
    PeerLines(peerLines, lines, KxFeedback::Silent());
    // The bare loop makes 30 * 1000 = 30000 calls for the points and 33 * 100 = 3300 for the
    // lines, so the exporter has to stay within 30000 to 30099 and 3300 to 3399.
    const std::int64_t exportedPoints = ExportCalls(points, 0);
    const std::int64_t exportedLines = ExportCalls(lines, 1);
    // Printed whether or not the counts agree, so that a failed check shows its numbers.
    std::printf("calls: points %lld against the bare loop's %lld, lines %lld against %lld\n",
                static_cast<long long>(exportedPoints), static_cast<long long>(peerPoints.calls),
                static_cast<long long>(exportedLines), static_cast<long long>(peerLines.calls));
    // The exporter adds its feature types (a few calls per mapping row) to the calls of the elements.
    return exportedPoints >= peerPoints.calls && exportedPoints - peerPoints.calls < 100 &&
           exportedLines >= peerLines.calls && exportedLines - peerLines.calls < 100;
}
} // namespace

int main(int argc, char** argv)
{
    VisAllReporter reporter;
    // SameCalls is passed as a function, not called here; KxBenchMain decides when it runs.
    return KxBenchMain(argc, argv, SameCalls, reporter);
}
