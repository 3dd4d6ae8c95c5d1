/*
 * Finds out which outline owns each envelope vertex and follows the real outlines between the
 * vertices where the owner changes. Build triangulates the vertices of both outlines in a
 * temporary model, takes its envelope and looks each envelope vertex up by position in model 1 and
 * model 2, because the temporary model has numbers of its own. AppendBorderStretch then copies one
 * stretch from each outline, and the border is left open for the caller to close.
 */
#include "tasks/KxDtmMergeStandardBorder.h"

#include "facade/KxDtmFacade.h"
#include "model/KxDtmBase.h"
#include "platform/KxTrace.h"
#include "points/KxPointArray.h"
#include "tasks/KxDtmMergeOutline.h"
#include "utilities/KxArrays.h"
#include "utilities/KxFeedback.h"

#include <algorithm>

namespace kxdtmmergestandardborder
{
/// Validity of the envelope's temporary points: position, height and the terrain-model bit.
constexpr std::uint32_t kEnvelopePoint = 0x87;

/// The vertices of both outlines (without their closing vertices) as the points of a model of their own.
bool FillEnvelopePoints(const KxDtmMergeOutline& outline1, const KxDtmMergeOutline& outline2, KxPointArray& points)
{
    // The count runs on through both outlines so that no name occurs twice: with 4 and 3 vertices
    // the second outline gets 5 to 7.
    std::int64_t running = 0;
    for (const KxDtmMergeOutline* outline : {&outline1, &outline2})
        for (std::int64_t k = 0; k + 1 < outline->Count(); ++k) {
            const std::u16string name = QString::number(++running).toStdU16String();
            int mode = 1;
            if (points.AddPoint(name.c_str(), kEnvelopePoint, outline->xs[k], outline->ys[k], 0.0, nullptr, nullptr,
                                -1, &mode, 1) < 0)
                return false;
        }
    return true;
}

/// The 1-based number of the model point within 1 mm of the position, 0 when there is none.
std::int64_t NumberNear(KxDtmFacade& model, double x, double y)
{
    KxDtmBase* base = model.GetDtmBase();
    const std::int64_t index = base ? base->GetNearestPoint(x, y, 0.001) : -1;
    return index >= 0 ? index + 1 : 0;
}
} // namespace kxdtmmergestandardborder

bool KxDtmMergeStandardBorder::AppendBorderStretch(const KxDtmMergeOutline& outline, int modelNumber,
                                                   std::int64_t start, std::int64_t end,
                                                   std::vector<KxDtmMergeVertex>& border)
{
    const std::int64_t c = static_cast<std::int64_t>(outline.numbers.size());
    if (c < 2) return false;
    // The closing entry is left out of this search, so the walk starts at position c - 2 at most.
    const auto first = std::find(outline.numbers.begin(), outline.numbers.end() - 1, start);
    if (first == outline.numbers.end() - 1 ||
        std::find(outline.numbers.begin(), outline.numbers.end(), end) == outline.numbers.end())
        return false;
    std::int64_t position = first - outline.numbers.begin();
    // One pass round the ring is enough to meet the end number. With the numbers 7 8 9 10 7 (c =
    // 5), going from 10 to 8 visits positions 3, 0, 1 and appends 10, 7, 8. Equal start and end
    // numbers append one vertex.
    for (std::int64_t step = 0; step < c; ++step) {
        KxDtmMergeVertex v;
        v.x = outline.xs[position];
        v.y = outline.ys[position];
        v.model = modelNumber;
        v.number = outline.numbers[position];
        border.push_back(v);
        kxw::Trace(QStringLiteral("Dtm.AddDtm lu inserted [%Id]: %Id "), static_cast<std::int64_t>(border.size() - 1),
                   v.number);
        if (v.number == end) return true;
        position = position + 1 <= c - 2 ? position + 1 : 0;
    }
    return false;
}

bool KxDtmMergeStandardBorder::Build(KxDtmFacade& model1, const KxDtmMergeOutline& outline1, KxDtmFacade& model2,
                                     const KxDtmMergeOutline& outline2, std::vector<KxDtmMergeVertex>& border)
{
    using namespace kxdtmmergestandardborder;
    border.clear();
    KxPointArray points(1000, 0);
    if (!FillEnvelopePoints(outline1, outline2, points)) return false;
    KxDtmBase envelope(nullptr, &points);
    KxSilentFeedback silent;
    if (!envelope.TriangulateAll(1, silent, 0.001, 1)) return false;
    KxIntArray ring;
    // The ring is closed, so 4 entries are a triangle.
    if (!envelope.GetHull(&ring, 1, 1, 0) || ring.GetSize() < 4) return false;
    const std::int64_t m = ring.GetSize() - 1;
    std::vector<int> member(static_cast<std::size_t>(m), 0);
    std::vector<std::int64_t> number(static_cast<std::size_t>(m), 0);
    for (std::int64_t k = 0; k < m; ++k) {
        const KxPoint p = envelope.GetPoint(ring[k] - 1);
        // Model 1 is asked first, so a vertex that both models share counts as model 1's. A vertex
        // found in neither keeps owner 0, and between a 1 and a 2 it hides the change.
        if (const std::int64_t n1 = NumberNear(model1, p.x, p.y)) {
            member[k] = 1;
            number[k] = n1;
        } else if (const std::int64_t n2 = NumberNear(model2, p.x, p.y)) {
            member[k] = 2;
            number[k] = n2;
        }
        kxw::Trace(QStringLiteral("Dtm.AddDtm point 1: %Id "), number[k]);
    }
    int changes12 = 0;
    int changes21 = 0;
    std::int64_t last1 = 0, first2 = 0, last2 = 0, first1 = 0;
    for (std::int64_t k = 0; k < m; ++k) {
        // The neighbour wraps round, so a change between the last and the first vertex counts too.
        // With the owners 1 1 2 2, k = 1 sets last1 and first2, and k = 3 with j = 0 sets last2
        // and first1.
        const std::int64_t j = (k + 1) % m;
        if (member[k] == 1 && member[j] == 2) {
            ++changes12;
            last1 = number[k];
            first2 = number[j];
        } else if (member[k] == 2 && member[j] == 1) {
            ++changes21;
            last2 = number[k];
            first1 = number[j];
        }
    }
    // After several changes the four numbers would describe only the last one each way, and
    // without a change they would still be 0.
    if (changes12 != 1 || changes21 != 1) return false;
    return AppendBorderStretch(outline1, 1, first1, last1, border) &&
           AppendBorderStretch(outline2, 2, first2, last2, border);
}
