// Point edits of a project with undo: a project of 10^5 or 10^6 points (names "1".."n", no polylines), 10^4
// insertions at random places, 10^4 moves and 10^4 deletions of random points, each through KxCoorBase's
// primitive with an undo record (BM_CoorEditRecorded, time per edit), and undoing all of them
// (BM_CoorUndoAll, time per step). Peer: the same edits on the point store directly, without records,
// polylines or selection count (BM_StoreEdit). Before timing, the edits with undo must leave the project as
// the store edits leave their store, and undoing them must give the project back.
//
// The program prints the ratios of the times (goal: the recorded edit within 1.5 times the store's own edit)
// and the bytes of the undo memory after the edits for both project sizes: the memory grows with the edits,
// not with the project.
//
// One edit with its undo as the user makes it (BM_CoorPointEditUndo, kind 0 move, 1 rename, 2 delete, at
// 10^4, 10^5 and 10^6 points): a point at a random place moved by half a metre or given a new number through
// ReplacePoint, or deleted through DeletePoint, each recorded, then undone; time per edit with its undo
// (goal: at most 20 us at 10^6 points, and no growth with the project). Before timing, each kind must give
// the project back as it was.

#include "coorbase/KxCoorBase.h"
#include "coorbase/KxCoorUndo.h"
#include "points/KxPointArray.h"
#include "utilities/KxFeedback.h"

#include "KxBenchApplication.h"
#include "KxBenchReporter.h"
#include "KxDrawRegisterResources.h"

#include <benchmark/benchmark.h>

#include <QString>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace
{
constexpr int kCoorEditsPerKind = 10000;

/// One edit: 0 insert at `index`, 1 move the point at `index`, 2 delete it.
struct CoorBenchEdit
{
    int kind;
    std::int64_t index;
    double x;
    double y;
};

void CoorBenchName(std::int64_t number, char16_t name[17])
{
    const QString text = QString::number(number).rightJustified(16, u' ');
    std::copy(text.utf16(), text.utf16() + 16, name);
    name[16] = 0;
}

void CoorBenchFill(KxPointArray& store, std::int64_t n)
{
    std::mt19937_64 random(42);
    std::uniform_real_distribution<double> place(0.0, 10000.0);
    char16_t name[17];
    store.InitFastLoad();
    for (std::int64_t i = 0; i < n; ++i) {
        CoorBenchName(i + 1, name);
        store.AddPoint(name, 500000.0 + place(random), 5000000.0 + place(random), 100.0, 7, nullptr, nullptr);
    }
    store.SortNames();
}

/// The edits for a store of n points: inserts, moves and deletes in turn, each index valid when it is applied.
std::vector<CoorBenchEdit> CoorBenchEdits(std::int64_t n)
{
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> place(0.0, 10000.0);
    std::vector<CoorBenchEdit> edits;
    std::int64_t count = n;
    for (int i = 0; i < kCoorEditsPerKind; ++i) {
        for (int kind = 0; kind < 3; ++kind) {
            const std::int64_t range = kind == 0 ? count + 1 : count;
            const std::int64_t index = std::uniform_int_distribution<std::int64_t>(0, range - 1)(random);
            edits.push_back({kind, index, 500000.0 + place(random), 5000000.0 + place(random)});
            count += kind == 0 ? 1 : (kind == 2 ? -1 : 0);
        }
    }
    return edits;
}

std::unique_ptr<tagPTITEM> CoorBenchItem(KxPointArray& store, const CoorBenchEdit& edit, std::int64_t number)
{
    auto item = std::make_unique<tagPTITEM>();
    if (edit.kind == 1)
        store.GetPoint(edit.index, item.get());
    else
        CoorBenchName(number, item->name);
    item->x = edit.x;
    item->y = edit.y;
    item->z = 100.0;
    item->validity = 7;
    return item;
}

struct CoorBenchData
{
    explicit CoorBenchData(std::int64_t n) : size(n), edits(CoorBenchEdits(n))
    {
        CoorBenchFill(*project.GetPointArray(), n);
        project.LockView(0);
        CoorBenchFill(store, n);
    }
    std::int64_t size;
    std::vector<CoorBenchEdit> edits;
    KxCoorBase project;
    KxPointArray store{1000, 0};
};

CoorBenchData& CoorData(std::int64_t n)
{
    static std::map<std::int64_t, std::unique_ptr<CoorBenchData>> data;
    auto& slot = data[n];
    if (!slot)
        slot = std::make_unique<CoorBenchData>(n);
    return *slot;
}

void CoorEditRecorded(CoorBenchData& data)
{
    KxFeedback& feedback = KxFeedback::Default();
    std::int64_t number = data.size + 1;
    KxPointArray& store = *data.project.GetPointArray();
    for (const CoorBenchEdit& edit : data.edits) {
        const std::int64_t index = edit.kind == 0 ? -1 : edit.index;
        auto item = edit.kind == 2 ? nullptr : CoorBenchItem(store, edit, number++);
        data.project.ReplacePoint(index, std::move(item), edit.index, 1, nullptr, nullptr, nullptr, feedback);
    }
}

void CoorEditStore(CoorBenchData& data, KxPointArray& store)
{
    std::int64_t number = data.size + 1;
    for (const CoorBenchEdit& edit : data.edits) {
        if (edit.kind == 2) {
            store.DeletePoint(edit.index);
            continue;
        }
        const auto item = CoorBenchItem(store, edit, number++);
        if (edit.kind == 0)
            store.AddPoint(item.get(), edit.index, nullptr, 1);
        else
            store.Replace(edit.index, item.get(), nullptr);
    }
}

void CoorUndoAll(KxCoorBase& project)
{
    while (project.CanUndo())
        project.Undo();
}

/// Bytes held by the undo memory: the records with their slots and the point items they keep.
std::int64_t CoorUndoBytes(KxCoorUndo& memory)
{
    std::int64_t bytes = 0;
    for (std::int64_t i = 0; i < memory.GetCount(); ++i) {
        const tagUNDORECORD* record = memory.GetRecord(i);
        bytes += static_cast<std::int64_t>(sizeof(tagUNDORECORD) + sizeof(void*));
        if (record->pData && record->nType == kCoorUndoPoint)
            bytes += static_cast<std::int64_t>(sizeof(tagPTITEM));
    }
    return bytes;
}

std::map<std::int64_t, std::int64_t> g_coorUndoBytes;

bool CoorEditAgree(std::int64_t n)
{
    CoorBenchData& data = CoorData(n);
    KxPointArray copy(1000, 0);
    CoorBenchFill(copy, n);
    CoorEditStore(data, copy);
    CoorEditRecorded(data);
    g_coorUndoBytes[n] = CoorUndoBytes(*data.project.GetUndo());
    KxPointArray& edited = *data.project.GetPointArray();
    bool same = edited.GetCount() == copy.GetCount();
    tagPTITEM a;
    tagPTITEM b;
    for (std::int64_t i = 0; same && i < copy.GetCount(); ++i) {
        edited.GetPoint(i, &a);
        copy.GetPoint(i, &b);
        same = KxPointArray::IsEqual(&a, &b, 1, 0) != 0;
    }
    CoorUndoAll(data.project);
    same = same && edited.GetCount() == n && data.project.CanUndo() == 0;
    if (!same)
        std::fprintf(stderr, "the recorded edits and the store's edits differ (%lld points)\n",
                     static_cast<long long>(n));
    return same;
}

void BM_CoorEditRecorded(benchmark::State& state)
{
    CoorBenchData& data = CoorData(state.range(0));
    for (auto _ : state) {
        CoorEditRecorded(data);
        state.PauseTiming();
        CoorUndoAll(data.project);
        data.project.GetUndo()->Clear(0);
        state.ResumeTiming();
    }
    state.counters["edit"] = benchmark::Counter(static_cast<double>(data.edits.size()),
                                                benchmark::Counter::kIsIterationInvariantRate |
                                                    benchmark::Counter::kInvert);
}
BENCHMARK(BM_CoorEditRecorded)->Arg(100000)->Arg(1000000)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_CoorUndoAll(benchmark::State& state)
{
    CoorBenchData& data = CoorData(state.range(0));
    std::int64_t steps = 0;
    for (auto _ : state) {
        state.PauseTiming();
        CoorEditRecorded(data);
        steps = data.project.GetUndo()->GetCount();
        state.ResumeTiming();
        CoorUndoAll(data.project);
        state.PauseTiming();
        data.project.GetUndo()->Clear(0);
        state.ResumeTiming();
    }
    state.counters["step"] = benchmark::Counter(static_cast<double>(steps),
                                                benchmark::Counter::kIsIterationInvariantRate |
                                                    benchmark::Counter::kInvert);
}
BENCHMARK(BM_CoorUndoAll)->Arg(100000)->Arg(1000000)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_StoreEdit(benchmark::State& state)
{
    CoorBenchData& data = CoorData(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        data.store.Empty();
        CoorBenchFill(data.store, data.size);
        state.ResumeTiming();
        CoorEditStore(data, data.store);
    }
    state.counters["edit"] = benchmark::Counter(static_cast<double>(data.edits.size()),
                                                benchmark::Counter::kIsIterationInvariantRate |
                                                    benchmark::Counter::kInvert);
}
BENCHMARK(BM_StoreEdit)->Arg(100000)->Arg(1000000)->Iterations(1)->Unit(benchmark::kMillisecond);

constexpr int kCoorSingleEdits = 200;

/// One edit of the kind (0 move, 1 rename, 2 delete) of the point at `index`, recorded; `number` names a renamed
/// point.
void CoorSingleEdit(KxCoorBase& project, int kind, std::int64_t index, std::int64_t number)
{
    KxFeedback& feedback = KxFeedback::Silent();
    if (kind == 2) {
        project.DeletePoint(index, 0, feedback);
        return;
    }
    auto item = std::make_unique<tagPTITEM>();
    project.GetPointArray()->GetPoint(index, item.get());
    if (kind == 0)
        item->x += 0.5;
    else
        CoorBenchName(number, item->name);
    project.ReplacePoint(index, std::move(item), index, 1, nullptr, nullptr, nullptr, feedback);
}

std::vector<std::int64_t> CoorSinglePlaces(std::int64_t n)
{
    std::mt19937_64 random(11);
    std::vector<std::int64_t> places(kCoorSingleEdits);
    for (std::int64_t& place : places)
        place = std::uniform_int_distribution<std::int64_t>(0, n - 1)(random);
    return places;
}

/// The project after each kind of edit with its undo is the project before.
bool CoorSingleEditsAgree(std::int64_t n)
{
    KxCoorBase& project = CoorData(n).project;
    KxPointArray& store = *project.GetPointArray();
    std::vector<tagPTITEM> before(static_cast<std::size_t>(n));
    for (std::int64_t i = 0; i < n; ++i)
        store.GetPoint(i, &before[static_cast<std::size_t>(i)]);
    bool same = true;
    for (int kind = 0; kind < 3 && same; ++kind) {
        for (const std::int64_t index : CoorSinglePlaces(n)) {
            CoorSingleEdit(project, kind, index, 2 * n + index);
            project.Undo();
        }
        project.GetUndo()->Clear(0);
        tagPTITEM now;
        same = store.GetCount() == n;
        for (std::int64_t i = 0; same && i < n; ++i) {
            store.GetPoint(i, &now);
            same = KxPointArray::IsEqual(&now, &before[static_cast<std::size_t>(i)], 1, 0) != 0 &&
                   store.GetIndex(now.name) == i;
        }
    }
    if (!same)
        std::fprintf(stderr, "an edit with its undo changed the project (%lld points)\n", static_cast<long long>(n));
    return same;
}

void BM_CoorPointEditUndo(benchmark::State& state)
{
    const int kind = static_cast<int>(state.range(0));
    const std::int64_t n = state.range(1);
    KxCoorBase& project = CoorData(n).project;
    const std::vector<std::int64_t> places = CoorSinglePlaces(n);
    std::size_t next = 0;
    for (auto _ : state) {
        const std::int64_t index = places[next++ % places.size()];
        CoorSingleEdit(project, kind, index, 2 * n + index);
        project.Undo();
    }
    project.GetUndo()->Clear(0);
}
BENCHMARK(BM_CoorPointEditUndo)
    ->ArgsProduct({{0, 1, 2}, {10000, 100000, 1000000}})
    ->Iterations(kCoorSingleEdits)
    ->Unit(benchmark::kMicrosecond);

class CoorEditReporter : public KxBenchReporter
{
    void Summary() override
    {
        const char* kinds[] = {"move", "rename", "delete"};
        for (int kind = 0; kind < 3; ++kind) {
            const std::string name = "BM_CoorPointEditUndo/" + std::to_string(kind) + "/";
            if (const auto time = Time(name + "1000000/iterations:200"))
                std::printf("%s with undo at 10^6 points: %.1f us (goal <= 20)\n", kinds[kind], *time);
            PrintRatio((std::string(kinds[kind]) + " with undo, time at 10^6 / time at 10^4 points (goal ~1)").c_str(),
                       name + "1000000/iterations:200", name + "10000/iterations:200");
        }
        PrintRatio("recorded edit / store edit, 10^5 points (goal < 1.5)", "BM_CoorEditRecorded/100000/iterations:1",
                   "BM_StoreEdit/100000/iterations:1");
        PrintRatio("recorded edit / store edit, 10^6 points (goal < 1.5)", "BM_CoorEditRecorded/1000000/iterations:1",
                   "BM_StoreEdit/1000000/iterations:1");
        for (const auto& [n, bytes] : g_coorUndoBytes)
            std::printf("undo memory after %d edits, %lld points: %lld bytes (%.1f per edit)\n", 3 * kCoorEditsPerKind,
                        static_cast<long long>(n), static_cast<long long>(bytes),
                        static_cast<double>(bytes) / (3.0 * kCoorEditsPerKind));
    }
};
} // namespace

int main(int argc, char** argv)
{
    // The drawing library's resources include the pictures of its dialogs, which are painted with the
    // application's fonts.
    KxBenchApplication application(argc, argv);
    KxDrawRegisterResources();
    CoorEditReporter reporter;
    return KxBenchMain(
        argc, argv,
        [] {
            return CoorEditAgree(100000) && CoorEditAgree(1000000) && CoorSingleEditsAgree(10000) &&
                   CoorSingleEditsAgree(100000) && CoorSingleEditsAgree(1000000);
        },
        reporter);
}
