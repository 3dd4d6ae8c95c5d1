/*
 * Builds the pane and popup texts from the view mapping and the sheet, keeping no state between
 * calls. For the coordinates, CoordsPaneText decides which sheet lies under the cursor and turns
 * the client point into a plan point of that sheet. CursorCoordsText then converts it to map
 * coordinates and takes the number of decimals from PixelSize through CoordDecimals. Where a pane
 * has nothing to show, the functions return an empty string.
 */
#include "engine/KxDrawStatus.h"

#include "drawing/KxDrawDesc.h"
#include "drawing/KxPeephole.h"
#include "data/KxDrawEngineTexts.h"
#include "engine/KxViewMapping.h"
#include "objects/KxLayer.h"
#include "objects/KxSymbol.h"
#include "platform/KxFormat.h"
#include "api/KxDatum.h"
#include "sheet/KxDrawSheet.h"
#include "utilities/KxNumbers.h"

#include <cmath>
#include <numbers>

namespace
{
constexpr double kStatusNoFactor = 1e-20;
constexpr double kStatusBorderTolerance = 1e-6;

int StatusIsSection(unsigned kind)
{
    return kind == kSheetProfilePlan || kind == kSheetCrossSection ? 1 : 0;
}

/// Plan point through the peephole's shift and scales, then to map coordinates unless planCoor; false when the
/// sheet cannot convert.
bool StatusGroundPoint(KxDrawSheet* sheet, const kxdrawstatus::KxPeepholeView& view, int planCoor, double x, double y,
                       double* e, double* n)
{
    // The shift is in units of the frame sheet, so it comes off before the division by the scale.
    // The scales must not be zero; the default view leaves the point unchanged.
    x = (x - view.dx) / view.sx;
    y = (y - view.dy) / view.sy;
    if (planCoor) {
        *e = x;
        *n = y;
        return true;
    }
    return sheet->PlanToUtm(x, y, e, n) == 1;
}
} // namespace

namespace kxdrawstatus
{
int CoordDecimals(double pixelSize, int sectionSheet)
{
    // Section sheets switch at half the pixel size of the others: a pixel of 0.7 gives one decimal
    // there (0.7 >= 0.5) but two on other sheets (0.7 < 1).
    const double unit = sectionSheet ? 5.0 : 10.0;
    if (pixelSize >= unit) return 0;
    if (pixelSize >= unit / 10.0) return 1;
    if (pixelSize >= unit / 100.0) return 2;
    return 3;
}

QString FormatCoord(double value, int decimals)
{
    if (decimals <= 0) return QString::number(IntOfDouble(value));
    return FormatDouble(value, decimals);
}

QString DatumInfo(KxDrawSheet* sheet)
{
    KxDatum* datum = sheet ? sheet->GetDatum(0, 0) : nullptr;
    // The empty result lets CursorCoordsText append the datum without a check of its own.
    if (!datum || !datum->IsValid(0)) return QString();
    QString info = QStringLiteral("  (") + datum->GetInfo(1);
    if (datum->IsZoneSystem()) info += u' ' + FormatDouble(datum->GetCentralMeridian(), 6, 0, 1) + u'°';
    return info + u')';
}

double PixelSize(const KxViewMapping& mapping, KxDrawSheet* sheet, const KxPeepholeView& view, int planCoor,
                 int horizontal)
{
    double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
    mapping.ClientToPlan(QPoint(100, 100), &x1, &y1, 0);
    mapping.ClientToPlan(horizontal ? QPoint(101, 100) : QPoint(100, 101), &x2, &y2, 0);
    double e1 = 0.0, n1 = 0.0, e2 = 0.0, n2 = 0.0;
    // A failed conversion gives size 0, for which CoordDecimals returns its maximum of three
    // decimals.
    if (!StatusGroundPoint(sheet, view, planCoor, x1, y1, &e1, &n1) ||
        !StatusGroundPoint(sheet, view, planCoor, x2, y2, &e2, &n2))
        return 0.0;
    // One pixel step along a screen axis can change both map coordinates, so the length is taken
    // over both differences.
    return std::hypot(e2 - e1, n2 - n1);
}

QString CursorCoordsText(const KxViewMapping& mapping, KxDrawSheet* sheet, double x, double y,
                         const KxPeepholeView& view, int planCoor, const KxSnapPoint& snap)
{
    using kxdrawengine::Text;
    // The snap point counts only when both of its coordinates are set.
    if (snap.x != KxViewMapping::kNotSet && snap.y != KxViewMapping::kNotSet) {
        x = snap.x;
        y = snap.y;
    }
    double e = 0.0, n = 0.0;
    // The conversion is also required for plan coordinates: a sheet that cannot convert gives no
    // text, even though e and n are replaced by the plan point afterwards.
    if (sheet->PlanToUtm(x, y, &e, &n) != 1) return QString();
    if (planCoor) {
        e = x;
        n = y;
    }
    const unsigned kind = sheet->GetType();
    const int section = StatusIsSection(kind);
    const int hDecimals = CoordDecimals(PixelSize(mapping, sheet, view, planCoor, 1), section);
    if (section) {
        // Station and height can have different scales, so the height gets its decimals from a
        // vertical pixel step. On other sheets the horizontal step serves both values.
        const int vDecimals = CoordDecimals(PixelSize(mapping, sheet, view, planCoor, 0), section);
        QString text = kxw::Format(Text(kxdrawengine::kStationPane), FormatCoord(e, hDecimals));
        if (planCoor) text += Text(kxdrawengine::kPlanUnit);
        text += kxw::Format(Text(kxdrawengine::kHeightPane), FormatCoord(n, vDecimals));
        return text + Text(planCoor ? kxdrawengine::kPlanUnit : kxdrawengine::kMapUnit);
    }
    QString text =
        kxw::Format(Text(kxdrawengine::kEastNorthPane), FormatCoord(e, hDecimals), FormatCoord(n, hDecimals));
    if (planCoor) return text + Text(kxdrawengine::kPlanUnit);
    // The order matters: a drawing sheet shows the plan unit when plan coordinates are wanted, but
    // no unit otherwise.
    if (kind == kSheetDrawing) return text;
    text += Text(kxdrawengine::kMapUnit);
    return kind == kSheetSitePlan ? text + DatumInfo(sheet) : text;
}

QString CoordsPaneText(const KxViewMapping& mapping, KxDrawSheet* frameSheet, const QPoint& cursor, const QRect& client,
                       int planCoor, const KxSnapPoint& snap)
{
    if (!frameSheet || mapping.m_xCmToPixelFact <= kStatusNoFactor) return QString();
    // The cursor is relative to the client's corner, so it is compared with the extent. QRect's
    // right() is left + width - 1, so a client 800 pixels wide accepts 0 to 799.
    if (cursor.x() < 0 || cursor.y() < 0 || cursor.x() > client.right() - client.left() ||
        cursor.y() > client.bottom() - client.top())
        return QString();
    double X = 0.0, Y = 0.0;
    mapping.ClientToPlan(cursor, &X, &Y, 0);
    const std::int64_t count = frameSheet->GetPeepholeCount();
    for (std::int64_t i = 0; i < count; ++i) {
        KxPeephole* peephole = frameSheet->GetPeephole(i);
        auto* child = peephole ? dynamic_cast<KxDrawSheet*>(peephole->GetChildSheet()) : nullptr;
        // The border is tested with the point in the frame sheet's plan units, before it is
        // transformed. Where peepholes overlap, the one with the lowest index wins.
        if (!child || !peephole->PtInBorder(X, Y, kStatusBorderTolerance)) continue;
        KxPeepholeView view;
        double r = 0.0;
        peephole->GetTransParams(&view.dx, &view.dy, &view.sx, &view.sy, &r);
        const double rad = r * std::numbers::pi / 180.0;
        // Undoes the peephole's shift, scale and rotation. With r = 90, no shift and scales of 1,
        // the frame point (0, 5) becomes x = 5, y = 0 on the child sheet.
        const double x = ((Y - view.dy) * std::sin(rad)) / view.sy + ((X - view.dx) * std::cos(rad)) / view.sx;
        const double y = ((Y - view.dy) * std::cos(rad)) / view.sy - ((X - view.dx) * std::sin(rad)) / view.sx;
        return CursorCoordsText(mapping, child, x, y, view, planCoor, snap);
    }
    return CursorCoordsText(mapping, frameSheet, X, Y, KxPeepholeView(), planCoor, snap);
}

QString ScalePaneText(const KxViewMapping& mapping, KxDrawSheet* sheet)
{
    // The lower limits also stop a zero factor or resolution, which would leave no usable scale or
    // divide by zero.
    if (!sheet || mapping.m_xCmToPixelFact < kStatusNoFactor || mapping.m_dPixelPerCm <= 0.0) return QString();
    const double scale = sheet->GetScale();
    if (scale < kStatusNoFactor) return QString();
    // The sheet's scale is multiplied by the enlargement on the screen: 80 pixels per plan cm on a
    // screen with 40 pixels per cm double it, before the focus scale is applied.
    const QString h =
        KxDrawBase::FormatScale(scale * mapping.m_xCmToPixelFact * mapping.m_dFocusScaleX / mapping.m_dPixelPerCm, 1);
    if (sheet->GetType() == kSheetSitePlan) return kxw::Format(kxdrawengine::Text(kxdrawengine::kScalePane), h);
    const QString v = KxDrawBase::FormatScale(
        mapping.m_dFocusScaleY * mapping.m_yCmToPixelFact / mapping.m_dPixelPerCm * sheet->GetVtScale(), 1);
    return kxw::Format(kxdrawengine::Text(kxdrawengine::kScalePaneHV), h, v);
}

KxSymbolInfo SymbolInfo(KxDrawSheet* sheet, tagDRAWDESC* symbol)
{
    using kxdrawengine::Text;
    KxSymbolInfo info;
    double* d = nullptr;
    // The sheet and the symbol must not be null, and d must point to at least three values
    // afterwards, as it is read without a check. The data text may be null and then counts as
    // having no point name.
    const char16_t* data = KxDrawBase::GetPointersOfElement(symbol, &d);
    sheet->PlanToUtm(d[0], d[1], &info.east, &info.north);
    const QString name = data ? QString::fromUtf16(data).section(u'|', 0, 0) : QString();
    // The cast is unchecked, so the element passed in must be a symbol whose resource is a
    // KxSymbol.
    const auto* type = static_cast<const KxSymbol*>(symbol->pResource);
    info.lines[0] = name.isEmpty()
                        ? kxw::Format(Text(kxdrawengine::kSymbolNoPointName), type ? type->GetName() : QString())
                        : kxw::Format(Text(kxdrawengine::kSymbolPointName), name);
    const unsigned kind = sheet->GetType();
    const bool mapSheet = kind == kSheetSitePlan || kind == kSheetDrawing || kind == kSheetPlanFrame;
    info.lines[1] =
        kxw::Format(Text(mapSheet ? kxdrawengine::kEastNorthInfo : kxdrawengine::kStationInfo), info.east, info.north);
    // A plan frame shows east and north but no height; its third line stays empty, as on section
    // sheets.
    if (kind == kSheetSitePlan || kind == kSheetDrawing)
        info.lines[2] = kxw::Format(Text(kxdrawengine::kHeightInfo), d[2]);
    info.lines[3] = kxw::Format(Text(kxdrawengine::kLayerInfo), symbol->pLayer ? symbol->pLayer->GetName() : QString());
    return info;
}
} // namespace kxdrawstatus
