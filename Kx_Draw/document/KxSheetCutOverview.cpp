// KxSheetCutOverview: extent, sheet and elements of the overview plan of the sheet cuts.

#include "document/KxSheetCutOverview.h"

#include "document/KxDrawDoc.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "sheet/KxDrawSheet.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

namespace kxsheetcutoverview
{
/// Text alignment: on the base line, left.
constexpr unsigned kBaseLeft = 11;
/// The offset across the edge is this part of the offset along it.
constexpr double kAcrossFactor = 0.45;

// Turns the four world corners into a closed polyline in plan coordinates. Null when no element
// could be allocated; the layer may be null and is stored as it is.
tagDRAWDESC* Outline(const KxDrawSheet& sheet, const std::array<KxPoint, 4>& corners, KxLayer* layer)
{
    tagDRAWDESC* e = KxDrawBase::AllocElement(kDrawPolyline, 5, 0, 0);
    if (!e) return nullptr;
    KxDrawBase::SetVertexCount(e, 5);
    double* d = KxDrawDesc::Slots(e);
    for (int i = 0; i < 5; ++i) {
        // The index modulo 4 makes the fifth vertex repeat the first corner, which closes the
        // outline.
        const KxPoint p = sheet.UtmToPlan(corners[std::size_t(i % 4)].x, corners[std::size_t(i % 4)].y);
        // Each vertex takes four slots, of which the first two are x and y.
        d[4 * i] = p.x;
        d[4 * i + 1] = p.y;
    }
    KxDrawBase::SetLineFactor(e, 1.0);
    e->pLayer = layer;
    e->dwPen = 0x20000000u;
    return e;
}

tagDRAWDESC* Name(const KxDrawSheet& sheet, const KxPlanAreasTable::Cut& cut, const std::array<KxPoint, 4>& corners,
                  const KxSheetCutOverview::Options& options, KxLayer* layer)
{
    const std::u16string text = cut.name.toStdU16String();
    tagDRAWDESC* e = KxDrawBase::AllocElement(kDrawText, static_cast<std::int64_t>(text.size()));
    if (!e) return nullptr;
    // The direction of the edge from corner 0 to corner 1 is measured in world coordinates but
    // used as the text angle on the plan. This holds because SheetParams only scales and does not
    // rotate.
    const double angle = std::atan2(corners[1].y - corners[0].y, corners[1].x - corners[0].x);
    const double k = options.labelOffset;
    // With a labelOffset of 9 m the name moves 9 m along the edge and 9 / 0.45 = 20 m across it;
    // for an edge running along x the anchor is corner 0 plus (9, 20).
    const double across = k / kAcrossFactor;
    const KxPoint anchor(corners[0].x + k * std::cos(angle) - across * std::sin(angle),
                         corners[0].y + k * std::sin(angle) + across * std::cos(angle));
    const KxPoint at = sheet.UtmToPlan(anchor.x, anchor.y);
    double* d = KxDrawDesc::Slots(e);
    d[KxDrawDesc::kTextX] = d[KxDrawDesc::kTextRefX] = at.x;
    d[KxDrawDesc::kTextX + 1] = d[KxDrawDesc::kTextRefX + 1] = at.y;
    // Plan lengths are in centimetres, so 15 mm become 1.5.
    d[KxDrawDesc::kTextHeight] = options.textHeightMm * 0.1;
    d[KxDrawDesc::kTextAngle] = angle * 180.0 / std::numbers::pi;
    d[KxDrawDesc::kTextWidth] = 1.0;
    d[KxDrawDesc::kTextSlant] = 90.0;
    d[KxDrawDesc::kTextOutline] = KxDrawDesc::kNotComputed;
    e->nInfo = kBaseLeft;
    e->pLayer = layer;
    e->dwPen = 0x20000000u;
    // Copies exactly the number of UTF-16 units the element was allocated for.
    std::copy(text.begin(), text.end(), KxDrawDesc::TextAt(e, KxDrawDesc::kTextSlots));
    return e;
}
} // namespace kxsheetcutoverview

bool KxSheetCutOverview::Extent(const std::vector<KxPlanAreasTable::Cut>& cuts, KxPoint& least, KxPoint& largest)
{
    if (cuts.empty()) return false;
    // Starting from a real corner instead of zero keeps the origin out of the extent, which
    // matters for large world coordinates.
    least = largest = KxPlanAreasTable::WorldCorners(cuts.front())[0];
    for (const KxPlanAreasTable::Cut& cut : cuts)
        for (const KxPoint& corner : KxPlanAreasTable::WorldCorners(cut)) {
            least = KxPoint(std::min(least.x, corner.x), std::min(least.y, corner.y));
            largest = KxPoint(std::max(largest.x, corner.x), std::max(largest.y, corner.y));
        }
    return true;
}

void KxSheetCutOverview::SheetParams(const KxPoint& least, const KxPoint& largest, double scaleNumber,
                                     double params[8])
{
    // Centimetres on paper per world metre. For S = 1000 this is 0.1 and the margin is 5 m, so an
    // extent of 300 by 200 m gives a sheet of 31 by 21 cm; the added 1.0 is the half centimetre on
    // both sides.
    const double perMetre = 100.0 / scaleNumber;
    const double margin = 0.5 * scaleNumber / 100.0;
    params[0] = least.x - margin;
    params[1] = least.y - margin;
    params[2] = perMetre;
    params[3] = 0.0;
    params[4] = 0.0;
    params[5] = perMetre;
    params[6] = (largest.x - least.x) * perMetre + 1.0;
    params[7] = (largest.y - least.y) * perMetre + 1.0;
}

KxLayer* KxSheetCutOverview::VisibleLayer(KxLayers& layers, const QString& name)
{
    int index = layers.GetLayerIndex(name, 0);
    if (index < 0) index = layers.AddLayer(std::make_unique<KxLayer>(name, 0), -1);
    KxLayer* layer = index >= 0 ? layers.GetLayer(index, 0) : nullptr;
    // A layer that already exists but is switched off is switched on as well.
    if (layer) layer->SetVisible(1);
    return layer;
}

KxDrawSheet* KxSheetCutOverview::Build(KxDrawDoc& document, KxLayers* layers,
                                       const std::vector<KxPlanAreasTable::Cut>& cuts, const Options& options)
{
    using namespace kxsheetcutoverview;
    KxPoint least;
    KxPoint largest;
    // Written as a negated comparison so that NaN is refused along with zero and negative scales,
    // before SheetParams divides by the number.
    if (!(options.scaleNumber > 0.0) || !Extent(cuts, least, largest)) return nullptr;
    double params[8];
    SheetParams(least, largest, options.scaleNumber, params);
    KxDrawSheet* sheet = document.StartSheet(params, 1, kSheetSitePlan, options.name, -1);
    if (!sheet) return nullptr;
    // Without any layer table both layers stay null and the elements are still added, just without
    // a layer.
    KxLayers* table = layers ? layers : sheet->GetLayers();
    KxLayer* names = table ? VisibleLayer(*table, QString::fromUtf16(kNameLayer)) : nullptr;
    KxLayer* outlines = table ? VisibleLayer(*table, QString::fromUtf16(kOutlineLayer)) : nullptr;
    // An element that could not be allocated is skipped, so a cut may lack its name while the rest
    // of the plan is still built.
    for (const KxPlanAreasTable::Cut& cut : cuts)
        if (tagDRAWDESC* e = Name(*sheet, cut, KxPlanAreasTable::WorldCorners(cut), options, names))
            sheet->AddElement(e, 0);
    for (const KxPlanAreasTable::Cut& cut : cuts)
        if (tagDRAWDESC* e = Outline(*sheet, KxPlanAreasTable::WorldCorners(cut), outlines)) sheet->AddElement(e, 0);
    document.EndSheet();
    // The sheet returned is the last one in the document after EndSheet, not the pointer
    // StartSheet gave, so nothing may add a sheet in between.
    const int count = document.GetSheetCount(-1);
    return count > 0 ? document.GetSheet(count - 1) : nullptr;
}
