#include "model/KxDtmExchangeImport.h"

#include "dtm/KxDtmForceBatch.h"
#include "model/KxDtmBase.h"
#include "model/KxDtmLineFinder.h"
#include "platform/KxResourceRegistry.h"
#include "points/KxPointArray.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxLargeMemory.h"

namespace kxdtmexchangeimport
{
const QString kModule = QStringLiteral("DtmBase");
constexpr unsigned kTooFewPointsHelp = 16130;
constexpr unsigned kTooFewPointsPicture = 1105;
/// The distance (m) within which a side of the file's triangles runs through a point beside it: numbers that the
/// products of the coordinates no longer tell from 0.
constexpr double kSidePassTolerance = 1e-6;

void RegisterStringsDtmExchangeImport(kxw::ResourceRegistry& registry)
{
    registry.AddString(QStringLiteral(KXW_MODULE_NAME), KxDtmExchangeImport::kTooFewPoints,
                       QString::fromUtf8("Das DGM kann nicht geladen werden.\n\nEs müssen mindestens 3 Punkte vorliegen."));
}

/// The points stored in file order, so that the store index of a position is the position itself. They are appended
/// without name look-ups: the scratch store is read by position and terrain-model order only, and a point added
/// without merging lands behind the others just as an appended one. Only the terrain-model points, which the
/// appends leave uncounted, are counted afterwards; the names need no order.
void StorePoints(const std::vector<KxDtmFilePoint>& points, KxPointArray& store)
{
    store.InitFastLoad();
    for (const KxDtmFilePoint& point : points)
        store.AddPoint(reinterpret_cast<const char16_t*>(point.name.utf16()), point.x, point.y, point.z,
                       KxDtmExchangeImport::kFilePointValidity, nullptr, nullptr);
    store.CountAppendedSubsets();
}

/// The net's point k into the point: its position and height, and its name, the file's name where that is the
/// same (shared instead of copied).
void ReadNetPoint(KxDtmBase& net, std::int64_t k, const QString* fileName, KxDtmFilePoint& point)
{
    char16_t name[17] = {};
    net.GetPoint(k, &point.x, &point.y, &point.z, name, nullptr);
    if (fileName && QStringView(name) == *fileName)
        point.name = *fileName;
    else
        point.name = QString::fromUtf16(name);
}

/// Per row of the net's store its model position, when the store holds the `rows` points of a file one a row and
/// each of them is a model point of its own (the model order is a reordering of the rows); else empty.
std::vector<std::int64_t> ModelOrderOf(KxDtmBase& net, std::size_t rows)
{
    KxPointArray* store = net.GetPointArray();
    if (!store || store->GetCount() != static_cast<std::int64_t>(rows) || net.GetPointCount(0) != store->GetCount())
        return {};
    std::vector<std::int64_t> order(rows);
    std::vector<char> taken(rows, 0);
    for (std::size_t r = 0; r < rows; ++r) {
        const std::int64_t k = store->DtmSubset().GetIndex(static_cast<std::int64_t>(r));
        if (k < 0 || k >= static_cast<std::int64_t>(rows) || taken[static_cast<std::size_t>(k)])
            return {};
        taken[static_cast<std::size_t>(k)] = 1;
        order[r] = k;
    }
    return order;
}
} // namespace kxdtmexchangeimport

KXW_REGISTER_RESOURCES(KxDtmExchangeImport)
{
    kxdtmexchangeimport::RegisterStringsDtmExchangeImport(r);
}

int KxDtmExchangeImport::Run(KxDtmBase& model, KxFeedback& feedback, QString* reason)
{
    using namespace kxdtmexchangeimport;
    KxPointArray store(1024, 0);
    StorePoints(points, store);
    if (store.GetCount() < 3) {
        feedback.Ask(kModule, kTooFewPointsHelp, kTooFewPointsPicture, 0, kTooFewPoints);
        return 1;
    }
    store.DtmSubset().DistinctPoints(kDistinctDistance);
    KxDtmBase scratch(nullptr, &store);
    if (scratch.TriangulateAll(1, feedback, 0.001, 1) != 1) {
        *reason = QStringLiteral("the points cannot be triangulated");
        return -2;
    }
    // Point number in the scratch model of a file position, 0 for a position that names no stored point.
    auto number = [&](std::int64_t position) -> std::int64_t {
        if (position < 0 || position >= store.GetCount())
            return 0;
        return store.DtmSubset().GetIndex(position) + 1;
    };
    // The sides are forced in a batch, whose pending edits the finder does not see: a line they add or delete is
    // answered by the batch, any other by the finder.
    KxDtmLineFinder lines(scratch);
    KxDtmForceBatch batch(scratch);
    auto force = [&](std::int64_t a, std::int64_t b) {
        int bordersRemoved = 0;
        if (a == b)
            return;
        const int pending = batch.Pending(a, b);
        if (pending == 1 || (pending < 0 && lines.Line(a, b)))
            return;
        batch.Force(a, b, 0, &bordersRemoved, feedback);
    };
    // The corners of a source triangle as point numbers; false when one of them names no stored point. Forcing
    // neither adds nor moves points, so the numbers stay those the forcing used.
    auto corners = [&](std::int64_t k, std::int64_t* numbers) {
        for (int i = 0; i < 3; ++i)
            numbers[i] = number(triangles[static_cast<std::size_t>(k)][static_cast<std::size_t>(i)]);
        return numbers[0] > 0 && numbers[1] > 0 && numbers[2] > 0;
    };
    const auto sourceTriangles = static_cast<std::int64_t>(triangles.size());
    // A side of the file's triangles runs through no point: one that a sliver's third corner lies beside within the
    // coordinate tolerance is forced all the same, else the sliver and its neighbour come out hidden.
    scratch.SetPassTolerance(kSidePassTolerance);
    for (std::int64_t k = 0; k < sourceTriangles; ++k) {
        std::int64_t numbers[3] = {};
        if (!corners(k, numbers))
            continue;
        force(numbers[0], numbers[1]);
        force(numbers[0], numbers[2]);
        force(numbers[1], numbers[2]);
    }
    scratch.SetPassTolerance(-1.0);
    std::vector<std::array<std::int64_t, 2>> ridges;
    for (const auto& line : breaklines) {
        const std::int64_t a = number(line[0]), b = number(line[1]);
        if (a <= 0 || b <= 0 || a == b)
            continue;
        force(a, b);
        ridges.push_back({a, b});
    }
    batch.Flush();
    scratch.ExcludeLineless(sourceTriangles, corners);
    for (const auto& ridge : ridges)
        if (const std::int64_t line = scratch.GetLineIndex(ridge[0], ridge[1]))
            scratch.SetLineInfo(line, scratch.GetLineInfo(line) | KxDtmCore::kBreakLine);
    scratch.ClearLineMarks();
    // On a virtual machine a fresh page costs more than the work done on it: the triangles go back before the
    // net's points are taken, and the file's points, already in memory, become those points where they can.
    std::vector<std::array<std::int64_t, 3>>().swap(triangles);
    const KxDtmFileContent netPoints = TakePointsOf(scratch, points);
    // The scratch store's memory goes back before the adoption builds its stores, which take it up again.
    store.Empty();
    return model.AdoptNet(scratch, netPoints, feedback, reason) ? 0 : -2;
}

KxDtmFileContent KxDtmExchangeImport::ContentOf(KxDtmBase& net)
{
    KxDtmFileContent content = PointsOf(net);
    std::int64_t count = 0;
    const std::int64_t* table = net.GetLineTable(&count);
    content.rows.resize(static_cast<std::size_t>(count));
    for (std::int64_t r = 0; r < count; ++r)
        content.rows[static_cast<std::size_t>(r)] = {table[5 * r], table[5 * r + 1], table[5 * r + 2],
                                                     table[5 * r + 3], table[5 * r + 4]};
    return content;
}

KxDtmFileContent KxDtmExchangeImport::PointsOf(KxDtmBase& net, const std::vector<KxDtmFilePoint>* stored)
{
    KxDtmFileContent content;
    const std::int64_t n = net.GetPointCount(0);
    // Written at once and then by model order: on large pages.
    KxLargeMemory::Reserve(content.points, static_cast<std::size_t>(n));
    content.points.resize(static_cast<std::size_t>(n));
    KxPointArray* store = net.GetPointArray();
    if (!store)
        return content;
    // The points are read in the store's order, so that a large store is read from start to end; each goes to
    // its place in model order. A stored row that holds the file point of its position under the same name
    // shares that name instead of making a copy of its own.
    const bool inFileOrder = stored && static_cast<std::int64_t>(stored->size()) == store->GetCount();
    for (std::int64_t r = 0; r < store->GetCount(); ++r) {
        const std::int64_t k = store->DtmSubset().GetIndex(r);
        if (k < 0 || k >= n)
            continue;
        const QString* fileName = inFileOrder ? &(*stored)[static_cast<std::size_t>(r)].name : nullptr;
        kxdtmexchangeimport::ReadNetPoint(net, k, fileName, content.points[static_cast<std::size_t>(k)]);
    }
    return content;
}

KxDtmFileContent KxDtmExchangeImport::TakePointsOf(KxDtmBase& net, std::vector<KxDtmFilePoint>& stored)
{
    using namespace kxdtmexchangeimport;
    std::vector<std::int64_t> modelOrder = ModelOrderOf(net, stored.size());
    if (modelOrder.empty()) {
        KxDtmFileContent content = PointsOf(net, &stored);
        std::vector<KxDtmFilePoint>().swap(stored);
        return content;
    }
    // Each stored row becomes the net's point of its model position where it stands, then the rows are moved to
    // those positions: swapping a row to its place puts one more row in its final place each time.
    for (std::size_t r = 0; r < stored.size(); ++r)
        ReadNetPoint(net, modelOrder[r], &stored[r].name, stored[r]);
    for (std::size_t r = 0; r < stored.size(); ++r)
        while (modelOrder[r] != static_cast<std::int64_t>(r)) {
            const auto k = static_cast<std::size_t>(modelOrder[r]);
            std::swap(stored[r], stored[k]);
            std::swap(modelOrder[r], modelOrder[k]);
        }
    KxDtmFileContent content;
    content.points = std::move(stored);
    stored = {};
    return content;
}
