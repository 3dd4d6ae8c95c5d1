/*
 * Draws a scale bar as an outline with every second segment filled, plus ticks, numbers and the
 * unit text. ChooseUnits can first settle the unit and segment length in the parameters; Build
 * only reads them, derives the number of segments and the drawn end, and passes that end to the
 * horizontal or vertical labelling. Sizes come in millimetres, positions and drawn lengths are
 * centimetres on the sheet, and ground lengths are metres. The elements are returned as plain
 * pointers for the caller to keep.
 */
#include "measure/KxScaleBar.h"

#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "drawing/KxPolyVertex.h"
#include "elements/KxTextElement.h"

#include <algorithm>
#include <cmath>

namespace kxscalebar
{
/// Bars are aimed at about this many segments.
constexpr double kWantedSegments = 6.0;
/// Text offsets from the bar and tick length (cm).
constexpr double kTextGap = 0.2;
// Text below the bar is anchored farther away than text above it.
constexpr double kTextGapBelow = 0.4;
constexpr double kTick = 0.1;
/// Estimated width of a character and height of a line, as parts of the text height.
constexpr double kCharWidth = 0.8 * 0.6;
// Used with kLineTop to keep stacked numbers of a vertical bar apart.
constexpr double kHalfLine = 0.5;
constexpr double kLineTop = 0.6;

QString Number(std::int64_t value)
{
    return QString::number(value);
}

// Five vertices for four corners: the first is repeated at the end to close the rectangle.
std::vector<tagPOLYVERTEX> Corners(double x1, double y1, double x2, double y2)
{
    const double xs[5] = {x1, x2, x2, x1, x1};
    const double ys[5] = {y1, y1, y2, y2, y1};
    std::vector<tagPOLYVERTEX> list(5);
    for (int i = 0; i < 5; ++i) {
        list[std::size_t(i)].x = xs[i];
        list[std::size_t(i)].y = ys[i];
    }
    return list;
}

void Append(std::vector<tagDRAWDESC*>& out, tagDRAWDESC* e)
{
    if (e) out.push_back(e);
}

// The element must not be null; Rectangle and Tick test it before they call.
void LookOf(tagDRAWDESC* e, const KxScaleBar::Look& look)
{
    e->pLayer = look.firstLayer;
    e->dwPen = kPenInfo;
    e->pResource = look.lineType1;
    KxDrawBase::SetLineFactor(e, 1.0);
}
} // namespace kxscalebar

// The order is part of the logic: the position is the unit code, and UnitFactor treats the first
// four entries as metric.
QStringList KxScaleBar::LabelUnits()
{
    return QStringLiteral("m|Meter|km|Kilometer|Fuß|Yard|Meilen").split(QLatin1Char('|'));
}

double KxScaleBar::UnitFactor(int labelUnit)
{
    const QStringList units = LabelUnits();
    if (labelUnit < 0 || labelUnit >= units.size()) return 1.0;
    const QChar first = units[labelUnit].at(0);
    // The position must be tested before the letter, because "Meter" and "Meilen" both begin with
    // M: entry 1 gives 1, entry 6 gives 1609.344.
    if (labelUnit < 4) return first == QLatin1Char('k') || first == QLatin1Char('K') ? 1000.0 : 1.0;
    if (first == QLatin1Char('F')) return 0.3048;
    if (first == QLatin1Char('Y')) return 0.9144;
    if (first == QLatin1Char('M')) return 1609.344;
    return 1.0;
}

double KxScaleBar::GroundLength(int segmentItem, int labelUnit)
{
    // An item outside the table falls back to the first one, which keeps the array access in
    // range.
    if (segmentItem < 0 || segmentItem >= kSegmentItemCount) segmentItem = 0;
    return double(kSegmentValues[segmentItem]) * UnitFactor(labelUnit);
}

double KxScaleBar::BarLength(const Params& p)
{
    return (p.vertical ? p.heightMm : p.widthMm) * 0.1;
}

// Starts with the unit set and takes the segment that divides the bar into nearly six parts. For a
// bar of 12 cm at a scale of 0.001, a 20 m segment would be 2 cm long and fit exactly six times.
void KxScaleBar::ChooseUnits(Params& p)
{
    const double length = BarLength(p);
    for (int unit = p.labelUnit; unit >= 0; --unit) {
        int best = -1;
        double bestMiss = 0.0;
        for (int i = 0; i < kSegmentItemCount; ++i) {
            const double plan = GroundLength(i, unit) * 100.0 * p.scale;
            // The segment must be shorter than the bar. Written as a negation, the test also
            // rejects a length that is not a number.
            if (!(plan < length) || plan <= 0.0) continue;
            const double miss = std::fabs(length / plan - kxscalebar::kWantedSegments);
            // On a tie the earlier item stays.
            if (best >= 0 && miss >= bestMiss) continue;
            best = i;
            bestMiss = miss;
        }
        // No segment of this unit fits, so the next lower code is tried. If none fits at all, the
        // parameters stay unchanged.
        if (best < 0) continue;
        p.labelUnit = unit;
        p.segmentItem = best;
        return;
    }
}

// Metres on the ground times 100 are centimetres, and the scale, paper over world, brings them
// onto the sheet.
double KxScaleBar::SegmentLength(const Params& p)
{
    return GroundLength(p.segmentItem, p.labelUnit) * 100.0 * p.scale;
}

std::int64_t KxScaleBar::SegmentCount(const Params& p)
{
    const double ground = GroundLength(p.segmentItem, p.labelUnit);
    if (p.scale <= 0.0 || ground <= 0.0) return 1;
    // 120 mm are 12 cm or 0.12 m; at a scale of 0.001 that is 120 m, and with 20 m segments the
    // count is 6. A bar of 125 mm gives 6.25 and also 6. Very short bars still get one segment.
    const auto count = static_cast<std::int64_t>(std::round(BarLength(p) * 0.01 / p.scale / ground));
    return count < 1 ? 1 : count;
}

std::vector<tagDRAWDESC*> KxScaleBar::Build(const Params& p, const Look& look)
{
    std::vector<tagDRAWDESC*> out;
    if (p.scale <= 0.0) return out;
    const std::int64_t n = SegmentCount(p);
    const double s = SegmentLength(p);
    // The requested size holds only across the bar. Along it the end is replaced by whole
    // segments, so 12.5 cm with six segments of 2 cm is drawn 12 cm long.
    double x2 = p.x + p.widthMm * 0.1;
    double y2 = p.y + p.heightMm * 0.1;
    if (p.vertical)
        y2 = p.y + double(n) * s;
    else
        x2 = p.x + double(n) * s;
    kxscalebar::Append(out, Rectangle(p.x, p.y, x2, y2, look));
    // Fills the second, fourth and further even segments. With five segments the integer division
    // gives two fills, and the last segment stays open.
    for (std::int64_t i = 0; i < n / 2; ++i) {
        const double from = double(2 * i + 1) * s;
        const double to = double(2 * i + 2) * s;
        tagDRAWDESC* fill = p.vertical ? Rectangle(p.x, p.y + from, x2, p.y + to, look)
                                       : Rectangle(p.x + from, p.y, p.x + to, y2, look);
        if (!fill) continue;
        // The rectangle only lends its vertices and look to the filled area. It never enters `out`
        // and is freed below even if no area could be made.
        std::vector<tagPOLYVERTEX> corners;
        KxDrawBase::GetVerticesOfPolyline(fill, corners, 1);
        tagDRAWDESC* area = KxDrawBase::CreateItemFromVertices(corners, kDrawArea, 0);
        if (area) {
            area->pLayer = fill->pLayer;
            area->dwPen = fill->dwPen;
            area->pResource = fill->pResource;
            KxDrawBase::SetAreaPattern(area, look.solid, 1);
            KxDrawBase::SetPatternFactor(area, 1.0);
            out.push_back(area);
        }
        KxDrawBase::FreeElement(fill);
    }
    if (p.vertical)
        LabelVertical(p, look, x2, y2, out);
    else
        LabelHorizontal(p, look, x2, y2, out);
    return out;
}

void KxScaleBar::LabelHorizontal(const Params& p, const Look& look, double x2, double y2,
                                 std::vector<tagDRAWDESC*>& out)
{
    using namespace kxscalebar;
    const std::int64_t n = SegmentCount(p);
    const double s = SegmentLength(p);
    const std::int64_t v = kSegmentValues[std::clamp(p.segmentItem, 0, kSegmentItemCount - 1)];
    const double h = p.textMm * 0.1;
    const bool above = p.textSide == 0;
    const double textY = above ? y2 + kTextGap : p.y - kTextGapBelow;
    const double tickFrom = above ? y2 : p.y;
    const double tickTo = above ? y2 + kTick : p.y - kTick;
    const int anchor = above ? 12 : 32;
    // Tick and number are drawn together, so a number left out for lack of room takes its tick
    // with it.
    const auto number = [&](double x, std::int64_t value) {
        kxscalebar::Append(out, Tick(x, tickFrom, x, tickTo, look));
        kxscalebar::Append(out, Text(x, textY, anchor, Number(value), p, look));
    };
    number(p.x, 0);
    const QString end = Number(v * n);
    // Both ends are labelled first and without a test; the numbers between them have to give way.
    number(x2, v * n);
    // Estimated width of the end number: three characters at 3 mm text height take 0.432 cm. The
    // number is centred on the bar's end, so placing the unit a full width further leaves half a
    // width between them.
    const double w = double(end.size()) * kCharWidth * h;
    const QString unit = LabelUnits().value(p.labelUnit);
    kxscalebar::Append(out, Text(x2 + w, textY, above ? 11 : 31, unit, p, look));
    double right = p.x + kCharWidth * h;
    for (std::int64_t k = 1; k < n; ++k) {
        const double x = p.x + double(k) * s;
        const double e = double(Number(v * k).size()) * kCharWidth * h;
        // `e` is the number's full width, although only half of it lies on each side of the
        // centre; the other half serves as spacing. `right` is where the last number written ends,
        // so skipped ones do not block those after them.
        if (x - e < right || x + e > x2 - w) continue;
        number(x, v * k);
        right = x + e;
    }
}

void KxScaleBar::LabelVertical(const Params& p, const Look& look, double x2, double y2, std::vector<tagDRAWDESC*>& out)
{
    using namespace kxscalebar;
    const std::int64_t n = SegmentCount(p);
    const double s = SegmentLength(p);
    const std::int64_t v = kSegmentValues[std::clamp(p.segmentItem, 0, kSegmentItemCount - 1)];
    const double h = p.textMm * 0.1;
    const bool left = p.textSide == 0;
    const double textX = left ? p.x - kTextGap : x2 + kTextGap;
    const double tickFrom = left ? p.x : x2;
    const double tickTo = left ? p.x - kTick : x2 + kTick;
    const int anchor = left ? 23 : 21;
    const QString unit = LabelUnits().value(p.labelUnit);
    const auto number = [&](double y, const QString& text) {
        kxscalebar::Append(out, Tick(tickFrom, y, tickTo, y, look));
        kxscalebar::Append(out, Text(textX, y, anchor, text, p, look));
    };
    number(p.y, Number(0));
    // Numbers to the left end at the bar, so a unit behind the last one would push it out of line
    // with the others; it goes to the other side of the bar. On the right it simply follows the
    // number.
    if (left) {
        number(y2, Number(v * n));
        kxscalebar::Append(out, Text(x2 + kTextGap, y2, 21, unit, p, look));
    } else {
        number(y2, Number(v * n) + QLatin1Char(' ') + unit);
    }
    double top = p.y + kLineTop * h;
    for (std::int64_t k = 1; k < n; ++k) {
        const double y = p.y + double(k) * s;
        // Neighbouring numbers need 0.5 + 0.6 = 1.1 text heights between their centres, 0.33 cm
        // for 3 mm text. The same distance is kept from the end number, which is already written.
        if (y - kHalfLine * h < top || y + kHalfLine * h > y2 - kLineTop * h) continue;
        number(y, Number(v * k));
        top = y + kLineTop * h;
    }
}

tagDRAWDESC* KxScaleBar::Rectangle(double x1, double y1, double x2, double y2, const Look& look)
{
    tagDRAWDESC* e = KxDrawBase::CreateItemFromVertices(kxscalebar::Corners(x1, y1, x2, y2), kDrawPolyline, 0);
    if (e) kxscalebar::LookOf(e, look);
    return e;
}

tagDRAWDESC* KxScaleBar::Tick(double x1, double y1, double x2, double y2, const Look& look)
{
    std::vector<tagPOLYVERTEX> list(2);
    list[0].x = x1;
    list[0].y = y1;
    list[1].x = x2;
    list[1].y = y2;
    tagDRAWDESC* e = KxDrawBase::CreateItemFromVertices(list, kDrawPolyline, 0);
    if (e) kxscalebar::LookOf(e, look);
    return e;
}

tagDRAWDESC* KxScaleBar::Text(double x, double y, int anchor, const QString& text, const Params& p, const Look& look)
{
    KxTextElement::Values values;
    // Reference point and position are the same, so the anchor code alone decides how the text
    // lies around it.
    values.x = values.refX = x;
    values.y = values.refY = y;
    values.heightMm = p.textMm;
    values.rotation = 0.0;
    values.backMode = p.transparent ? KxTextElement::kTransparent : KxTextElement::kLayersBackground;
    values.anchor = anchor;
    values.font = look.font;
    values.text = text;
    tagDRAWDESC* e = KxTextElement::Build(nullptr, values, look.layersBackground);
    // Layer and pen are set here instead of through LookOf, which would also assign a line type
    // and line factor.
    if (e) {
        e->pLayer = look.firstLayer;
        e->dwPen = kPenInfo;
    }
    return e;
}
