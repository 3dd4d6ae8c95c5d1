// The drawing element store (KxDrawBase) at 10^6 mixed elements - polylines of 2 to 5 vertices, named
// symbols, texts and closed areas of 5 vertices - filled and walked (every element's first coordinate and
// text read through GetPointersOfElement). The peer keeps the same records back to back in one plain
// std::vector (an arena of bytes with an offset per element): the least a store of these records can
// cost. The program prints elements per second and bytes per element of both, and the store/peer ratios
// (goal: at most 1.5). Before timing, both walks are checked to read the same sums.
// The store's walk follows pNext from record to record, so each step waits for the previous load; the
// peer's steps are independent. The walked store is filled after another store was filled and freed. Fills of
// fresh memory are dominated by page faults on a virtual machine: the record pool keeps its memory for the next
// fill, while each arena maps its vector anew. The store's bytes are those of the record pool's slabs in use.

#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawRecordPool.h"

#include "KxBenchReporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr std::int64_t kElements = 1000000;
constexpr std::u16string_view kSymbolName = u"12|OA1201";
constexpr std::u16string_view kText = u"Flur 12";

/// Element i of the mix: its type and counts (vertices or text slots).
struct DrawBenchSpec
{
    unsigned type;
    std::int64_t count;
};

DrawBenchSpec DrawBenchSpecOf(std::int64_t i)
{
    switch (i % 10) {
    case 0:
    case 1:
    case 2:
    case 3:
        return {kDrawPolyline, 2 + i % 4};
    case 4:
    case 5:
    case 6:
        return {kDrawSymbol, static_cast<std::int64_t>(kSymbolName.size()) + 1};
    case 7:
    case 8:
        return {kDrawText, static_cast<std::int64_t>(kText.size())};
    default:
        return {kDrawArea, 5};
    }
}

/// Writes the body of element i into a record initialised for its type and counts.
void DrawBenchWriteBody(tagDRAWDESC* e, std::int64_t i)
{
    double* d = KxDrawDesc::Slots(e);
    const double x = 1000.0 + static_cast<double>(i % 5000);
    const double y = 2000.0 + static_cast<double>(i / 5000);
    if (KxDrawDesc::IsLine(e->nType)) {
        const std::int64_t v = DrawBenchSpecOf(i).count;
        KxDrawBase::SetVertexCount(e, static_cast<int>(v));
        for (std::int64_t k = 0; k < v; ++k) {
            d[4 * k] = x + (k == v - 1 && e->nType == kDrawArea ? 0.0 : static_cast<double>(k));
            d[4 * k + 1] = y + static_cast<double>(k % 2);
        }
        d[4 * v] = 1.0;
        return;
    }
    d[0] = x;
    d[1] = y;
    d[3] = 2.5;
    const std::u16string_view text = e->nType == kDrawSymbol ? kSymbolName : kText;
    std::memcpy(KxDrawBase::GetPointersOfElement(e, nullptr), text.data(), text.size() * sizeof(char16_t));
}

/// What a walk reads: the sum of the first coordinates and of the text lengths.
struct DrawBenchSums
{
    double x = 0.0;
    std::int64_t characters = 0;

    void Add(tagDRAWDESC* e)
    {
        double* d = nullptr;
        const char16_t* text = KxDrawBase::GetPointersOfElement(e, &d);
        x += d[0];
        if (text) characters += KxDrawDesc::TextLength(text);
    }
};

std::unique_ptr<KxDrawBase> DrawBenchFillStore(std::int64_t n)
{
    auto store = std::make_unique<KxDrawBase>();
    for (std::int64_t i = 0; i < n; ++i) {
        const DrawBenchSpec spec = DrawBenchSpecOf(i);
        tagDRAWDESC* e = KxDrawBase::AllocElement(spec.type, spec.count);
        DrawBenchWriteBody(e, i);
        store->AddElement(e, 1);
    }
    return store;
}

/// The peer: the records back to back in one vector, each starting at its offset.
struct DrawBenchArena
{
    std::vector<std::byte> bytes;
    std::vector<std::size_t> offsets;

    tagDRAWDESC* At(std::size_t k) { return reinterpret_cast<tagDRAWDESC*>(bytes.data() + offsets[k]); }
};

/// The record as AllocElement initialises it, built in place.
void DrawBenchInitRecord(tagDRAWDESC* e, const DrawBenchSpec& spec)
{
    double* d = KxDrawDesc::Slots(e);
    e->nType = spec.type;
    if (spec.type == kDrawText) {
        e->nInfo = 11;
        d[KxDrawDesc::kTextBackColor] = 0xFFFFFF;
        std::fill(d + KxDrawDesc::kTextOutline, d + KxDrawDesc::kTextOutline + 12, KxDrawDesc::kNotComputed);
        return;
    }
    e->dwPen = kPenInfo;
    if (spec.type == kDrawSymbol) e->nInfo = static_cast<std::uint32_t>(spec.count);
}

std::size_t DrawBenchRecordSize(const DrawBenchSpec& spec)
{
    switch (spec.type) {
    case kDrawSymbol:
        return 88 + 2 * spec.count;
    case kDrawText:
        return 258 + 2 * spec.count;
    case kDrawArea:
        return 104 + 32 * spec.count;
    default:
        return 72 + 32 * spec.count;
    }
}

std::unique_ptr<DrawBenchArena> DrawBenchFillArena(std::int64_t n)
{
    auto arena = std::make_unique<DrawBenchArena>();
    arena->offsets.reserve(static_cast<std::size_t>(n));
    // Records stay 8-byte aligned for their double slots; the arena is sized once, as a vector at its best.
    const auto alignedSize = [](std::int64_t i) {
        return (DrawBenchRecordSize(DrawBenchSpecOf(i)) + 7) & ~std::size_t(7);
    };
    std::size_t total = 0;
    for (std::int64_t i = 0; i < n; ++i)
        total += alignedSize(i);
    arena->bytes.reserve(total);
    for (std::int64_t i = 0; i < n; ++i) {
        const DrawBenchSpec spec = DrawBenchSpecOf(i);
        const std::size_t offset = arena->bytes.size();
        arena->bytes.resize(offset + alignedSize(i));
        arena->offsets.push_back(offset);
        tagDRAWDESC* e = arena->At(arena->offsets.size() - 1);
        DrawBenchInitRecord(e, spec);
        DrawBenchWriteBody(e, i);
    }
    return arena;
}

DrawBenchSums DrawBenchWalkStore(const KxDrawBase& store)
{
    DrawBenchSums sums;
    for (tagDRAWDESC* e = store.GetElements(); e; e = e->pNext)
        sums.Add(e);
    return sums;
}

DrawBenchSums DrawBenchWalkArena(DrawBenchArena& arena)
{
    DrawBenchSums sums;
    for (std::size_t k = 0; k < arena.offsets.size(); ++k)
        sums.Add(arena.At(k));
    return sums;
}

/// Bytes per element: the record pool's slabs that hold live records (with the unused rest of each slab and of
/// each block of a size class), against the arena's capacity and its offsets. Only the measured store is alive.
double DrawBenchStoreBytes()
{
    const KxDrawRecordPool::Usage usage = KxDrawRecordPool::Records().GetUsage();
    return static_cast<double>(usage.slabBytes) / static_cast<double>(kElements);
}

double DrawBenchArenaBytes(const DrawBenchArena& arena)
{
    return static_cast<double>(arena.bytes.capacity() + arena.offsets.capacity() * sizeof(std::size_t)) /
           static_cast<double>(kElements);
}

bool DrawBenchSumsAgree()
{
    const auto store = DrawBenchFillStore(10000);
    const auto arena = DrawBenchFillArena(10000);
    const DrawBenchSums a = DrawBenchWalkStore(*store);
    const DrawBenchSums b = DrawBenchWalkArena(*arena);
    if (a.x != b.x || a.characters != b.characters) {
        std::printf("store and arena walks differ: %.1f/%lld against %.1f/%lld\n", a.x,
                    static_cast<long long>(a.characters), b.x, static_cast<long long>(b.characters));
        return false;
    }
    return true;
}

void BM_StoreFill(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(DrawBenchFillStore(kElements));
    state.SetItemsProcessed(state.iterations() * kElements);
}
BENCHMARK(BM_StoreFill)->Unit(benchmark::kMillisecond);

void BM_ArenaFill(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(DrawBenchFillArena(kElements));
    state.SetItemsProcessed(state.iterations() * kElements);
}
BENCHMARK(BM_ArenaFill)->Unit(benchmark::kMillisecond);

void BM_StoreWalk(benchmark::State& state)
{
    // The store walked is a refill: a store filled and freed before it, as in a program that has loaded and
    // closed a drawing, leaves the allocator's free lists behind.
    DrawBenchFillStore(kElements).reset();
    const auto store = DrawBenchFillStore(kElements);
    for (auto _ : state)
        benchmark::DoNotOptimize(DrawBenchWalkStore(*store));
    state.SetItemsProcessed(state.iterations() * kElements);
    state.counters["bytes/element"] = DrawBenchStoreBytes();
}
BENCHMARK(BM_StoreWalk)->Unit(benchmark::kMillisecond);

void BM_ArenaWalk(benchmark::State& state)
{
    const auto arena = DrawBenchFillArena(kElements);
    for (auto _ : state)
        benchmark::DoNotOptimize(DrawBenchWalkArena(*arena));
    state.SetItemsProcessed(state.iterations() * kElements);
    state.counters["bytes/element"] = DrawBenchArenaBytes(*arena);
}
BENCHMARK(BM_ArenaWalk)->Unit(benchmark::kMillisecond);

class DrawStoreReporter : public KxBenchReporter
{
    void Summary() override
    {
        for (const char* name : {"BM_StoreFill", "BM_ArenaFill", "BM_StoreWalk", "BM_ArenaWalk"})
            if (const auto ms = Time(name))
                std::printf("%s: %.2f million elements per second\n", name, kElements / (*ms * 1000.0));
        PrintRatio("fill, store / vector of the records (goal <= 1.5)", "BM_StoreFill", "BM_ArenaFill");
        PrintRatio("walk, store / vector of the records (goal <= 1.5)", "BM_StoreWalk", "BM_ArenaWalk");
        const auto store = DrawBenchFillStore(kElements);
        const auto arena = DrawBenchFillArena(kElements);
        const double ours = DrawBenchStoreBytes();
        const double peer = DrawBenchArenaBytes(*arena);
        std::printf("bytes per element: store %.1f, vector of the records %.1f, ratio %.2f (goal <= 1.5)\n", ours, peer,
                    ours / peer);
    }
};
} // namespace

int main(int argc, char** argv)
{
    DrawStoreReporter reporter;
    return KxBenchMain(argc, argv, DrawBenchSumsAgree, reporter);
}
