// KxDtmProfileSet: the annotations that volume computations and the terrain model's sections add to a drawn plan -
// hatched areas with their size, guide lines, the legend of the positions, and offsets as the plan labels them.
// Everything is placed through the sheet's transformation, which the plan's drawing set to its own, so the elements
// stand where the plan draws the same profile values.

#include "profile_plans/KxDtmProfileSet.h"
#include "profile_plans/KxEllPosition.h"

#include "api/KxProfilePlanDrawing.h"
#include "api/KxProfileSheetFace.h"
#include "api/KxSheetFace.h"
#include "app/KxCoreServices.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "drawing/KxDrawGeometry.h"
#include "drawing/KxDrawRecords.h"
#include "objects/KxLayer.h"
#include "objects/KxPattern.h"
#include "objects/KxPatterns.h"
#include "utilities/KxNumbers.h"

#include <array>
#include <vector>

namespace kxdtmprofilesetannotate
{
// The unit code is the index into the table of these entries, so the order of the table is part of
// the interface: moving an entry changes the unit of a label whose caller passes the code.
struct AreaUnit
{
    const char16_t* text;
    double factor;
};

/// The units of the area labels by code, with their factors applied to m².
constexpr std::array<AreaUnit, 10> kAreaUnits{{{u"", 1.0},
                                               {u"m²", 1.0},
                                               {u"qm", 1.0},
                                               {u"km²", 1e-6},
                                               {u"qkm", 1e-6},
                                               {u"ar", 0.01},
                                               {u"ha", 1e-4},
                                               {u"sq.ft.", 10.763910416709722},
                                               {u"sq.yd.", 1.1959900463010802},
                                               {u"acres", 0.0002471053828349333}}};

constexpr std::uint32_t kGuideColour = 0xC0C000;
constexpr int kGuideLineType = 3;
/// Texts centred on their point.
constexpr int kCentred = 22;

/// Texts left of their point, and the legend's name and value columns.
constexpr int kMeasured = 11;
constexpr int kNameAlign = 31;
constexpr int kValueAlign = 33;

/// One row of the legend as it is drawn.
struct LegendRow
{
    QString layer;
    std::uint32_t pen = 0;
    bool line = false;
    // Read only for the line style of a line row; it may be null.
    const KxObjectType* type = nullptr;
    KxPattern* pattern = nullptr;
    QString patternName;
    double patternScale = 1.0;
    double patternAngle = 0.0;
    QString name;
    QString value;
};

/// The pattern's name; for none the standard pattern's of the services' table ("STANDARD" without one).
QString PatternName(KxCoreServices* services, KxPattern* pattern)
{
    if (pattern) return pattern->GetName();
    KxPatterns* patterns = services ? services->GetPatterns() : nullptr;
    KxPattern* standard = patterns ? patterns->GetStandardPattern() : nullptr;
    return standard ? standard->GetName() : QStringLiteral("STANDARD");
}

// Rows come out in drawing order, the plain positions first and the Elling positions after them. A
// null list adds no rows. Plain positions are always areas in m²; an Elling position of kind 1
// becomes a line with its value in m.
std::vector<LegendRow> LegendRows(KxCoreServices* services, const std::vector<POS>* positions,
                                  const std::vector<EllPOS>* ellings)
{
    std::vector<LegendRow> rows;
    const std::uint32_t layerPen = KxLayer::ComposeWeightColor(0, 1, 0, 1, 1);
    // The conditional yields a temporary, a copy of the list or an empty one for null, which lives
    // until the loop ends. Rows must therefore hold values and no references into it.
    for (const POS& position : positions ? *positions : std::vector<POS>()) {
        rows.push_back({position.name, layerPen, false, nullptr, position.pattern,
                        PatternName(services, position.pattern), position.patternScale, position.patternAngle,
                        position.name, QString::asprintf("%04.2f m²", position.area)});
    }
    for (const EllPOS& entry : ellings ? *ellings : std::vector<EllPOS>()) {
        // An entry without a position has no code, name or type to show. Skipping it here leaves
        // no gap, as the legend's height is taken from the finished rows.
        if (!entry.position) continue;
        const KxEllPosition& position = *entry.position;
        const KxObjectType* type = position.GetObjectType();
        const bool line = position.GetKind() == 1;
        LegendRow row{position.GetCode(),
                      type ? type->GetPen() : layerPen,
                      line,
                      type,
                      nullptr,
                      QString(),
                      1.0,
                      0.0,
                      position.GetName(),
                      QString::asprintf(line ? "%04.2f m" : "%04.2f m²", entry.value)};
        // The call writes scale and angle straight into the row, so it has to come before the row
        // is copied into the list. Without a type both stay at 1.0 and 0.0, and the standard
        // pattern's name is used.
        const QString pattern = type ? type->GetPattern(&row.patternScale, &row.patternAngle) : QString();
        row.patternName = pattern.isEmpty() ? PatternName(services, nullptr) : pattern;
        rows.push_back(row);
    }
    return rows;
}

/// The width (cm) of the text at the height as the sheet sets it left aligned; the measuring text goes again.
double MeasuredWidth(KxDrawBase& elements, const QString& text, double height)
{
    // Remembered to tell whether AddText really appended something; otherwise the removal below
    // would take away an element that was there before.
    const tagDRAWDESC* before = elements.GetLastElement();
    elements.SetTextAlign(kMeasured);
    if (!elements.AddText(0.0, 0.0, height, text, 0.0)) return 0.0;
    tagDRAWDESC* added = elements.GetLastElement();
    if (!added || added == before) return 0.0;
    double xs[6] = {}, ys[6] = {};
    KxDrawGeometry::GetCornersOfText(KxDrawDesc::Slots(added), kMeasured, xs, ys, nullptr, nullptr, 1.0);
    // The text is the tail of a doubly linked list: its predecessor becomes the new tail, or the
    // list is set to empty when there is none. The unlinking must precede FreeElement, or the list
    // would still point to freed memory.
    tagDRAWDESC* previous = added->pPrev;
    if (previous) previous->pNext = nullptr;
    elements.SetElements(previous ? elements.GetElements() : nullptr);
    KxDrawRecords::FreeElement(added);
    return *std::max_element(xs, xs + 6) - *std::min_element(xs, xs + 6);
}
} // namespace kxdtmprofilesetannotate

// Scales an area in m² to the unit and appends the unit's text. For example 12500 m² with unit 6
// gives 12500 * 1e-4 = 1.25, labelled "1.25 ha" with two decimals. Unit 0 gives the bare number,
// and a code outside the table is treated as 0.
QString KxDtmProfileSet::AreaUnitText(double area, int unit, int decimals)
{
    using kxdtmprofilesetannotate::kAreaUnits;
    if (unit < 0 || unit >= static_cast<int>(kAreaUnits.size())) unit = 0;
    const kxdtmprofilesetannotate::AreaUnit& entry = kAreaUnits[static_cast<std::size_t>(unit)];
    QString text = FormatDouble(area * entry.factor, decimals);
    if (unit != 0) text += u' ' + QString::fromUtf16(entry.text);
    return text;
}

// The outline and labelPoint are profile values, not sheet coordinates. label holds four numbers:
// area in m², text height, decimals and unit code. Null means no label. A return of 0 does not
// prove that nothing was drawn, since the label can fail after the hatching was added.
int KxDtmProfileSet::HatchArea(const double* xs, const double* zs, std::int64_t count, KxPattern* pattern, double scale,
                               double angle, KxDrawSheet* sheet, const QString& layer, const double* label,
                               const double* labelPoint)
{
    using namespace kxdtmprofilesetannotate;
    KxSheetFace* face = SheetFaceOf(sheet);
    if (!face || !xs || !zs || count < 1) return 0;
    KxDrawBase& elements = face->SheetElements();
    const auto n = static_cast<std::size_t>(count);
    std::vector<double> abscissae(xs, xs + n);
    // A mirrored plan draws abscissae with the opposite sign. The change is made on the copy, so
    // the caller's outline stays as it was.
    if (m_mirror)
        for (double& x : abscissae)
            x = -x;
    std::vector<double> px(n), py(n);
    if (!elements.UtmToPlan(abscissae.data(), zs, n, px.data(), py.data())) return 0;
    if (!elements.AddArea(px.data(), py.data(), count, layer, PatternName(m_services, pattern), scale, angle, 0, -1, 1,
                          nullptr))
        return 0;
    if (!label) return 1;
    // Default label place: the mean of the corners with the first one counted twice, hence the
    // division by count + 1. For corners (0,0), (4,0), (4,4), (0,4) this gives 8 / 5 = 1.6 in both
    // directions.
    double lx = px[0], ly = py[0];
    for (std::size_t k = 0; k < n; ++k) {
        lx += px[k];
        ly += py[k];
    }
    lx /= static_cast<double>(count + 1);
    ly /= static_cast<double>(count + 1);
    // A given point replaces the mean and needs the same change of sign as the outline, or the
    // label would land on the other side of the axis.
    if (labelPoint && !elements.UtmToPlan(m_mirror ? -labelPoint[0] : labelPoint[0], labelPoint[1], &lx, &ly)) return 0;
    const QString text = AreaUnitText(label[0], static_cast<int>(label[3]), static_cast<int>(label[2]));
    elements.SetLayer(layer, 0);
    elements.SetPen(KxLayer::ComposeWeightColor(0, 1, 0, 1, 1));
    elements.SetTextAlign(kCentred);
    return elements.AddText(lx, ly, label[1], text, 0.0);
}

int KxDtmProfileSet::DrawDottedLine(double x1, double z1, double x2, double z2, KxDrawSheet* sheet)
{
    using namespace kxdtmprofilesetannotate;
    KxSheetFace* face = SheetFaceOf(sheet);
    if (!face) return 0;
    KxDrawBase& elements = face->SheetElements();
    double a[2] = {}, b[2] = {};
    // Both ends are transformed before anything is added, so a failure at either leaves no partial
    // line.
    if (!elements.UtmToPlan(m_mirror ? -x1 : x1, z1, &a[0], &a[1])) return 0;
    if (!elements.UtmToPlan(m_mirror ? -x2 : x2, z2, &b[0], &b[1])) return 0;
    return elements.AddLine(a[0], a[1], b[0], b[1], KxLayer::GetDefaultName(0), kGuideColour, kGuideLineType);
}

// Works in place, sign first and shift second: with a zero shift of 2, an offset of 5 becomes 3,
// or -7 in a mirrored plan. Calling it twice on the same values converts them twice. A null array
// is left alone.
void KxDtmProfileSet::ConvertOffsets(double* values, std::int64_t count) const
{
    for (std::int64_t k = 0; values && k < count; ++k)
        values[k] = (m_mirror ? -values[k] : values[k]) - m_zeroShift;
}

// Placement 1 puts the legend to the right of the plan, starting near its top; any other value
// stacks it near the lower left. It returns 1 even when there is no sheet to draw on.
int KxDtmProfileSet::DrawPositionList(double textHeight, int placement, const std::vector<POS>* positions,
                                      const std::vector<EllPOS>* ellings)
{
    using namespace kxdtmprofilesetannotate;
    KxProfilePlanDrawing* drawing = KxProfilePlanDrawing::Get();
    KxDrawSheet* sheet = drawing ? drawing->GetProfileSheet(this) : nullptr;
    if (!sheet) sheet = m_sheet;
    KxSheetFace* face = SheetFaceOf(sheet);
    if (!face) return 1;
    double width = 0.0, height = 0.0;
    GetPlanSize(&width, &height, nullptr);
    KxDrawBase& elements = face->SheetElements();
    elements.SetClipWindow(1e100, 1e100, 1e100, 1e100);
    const double x = textHeight;
    const std::vector<LegendRow> rows = LegendRows(m_services, positions, ellings);
    double c = 0.0, d = Item(0, 28) - 1.0;
    if (placement == 1) {
        // The same item is added again for the left edge, so the samples begin exactly at the
        // plan's width.
        c = width - Item(0, 32);
        // Smallest width for the names: with it the value column lies at c + 1.5 + (Item(0, 28) -
        // 4.5) + 3.0 = c + Item(0, 28). A longer name pushes the column further right.
        double names = Item(0, 28) - 4.5;
        for (const LegendRow& row : rows)
            names = std::max(names, MeasuredWidth(elements, row.name, x));
        d = c + 1.5 + names + 3.0;
    }
    const double left = c + Item(0, 32);
    const auto count = static_cast<double>(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const LegendRow& row = rows[i];
        const double step = 2.0 * x * static_cast<double>(i);
        // Rows run downwards in both placements. At the lower left the start is raised by the
        // height of all rows, so the last one always ends at the same level: with x = 0.5 and
        // three rows the tops lie 3, 2 and 1 above Item(0, 34) + 2.
        const double top = placement == 1 ? height - Item(0, 30) - step : count * 2.0 * x + Item(0, 34) + 2.0 - step;
        // The sample fills 1.6 of the 2.0 text heights of a row, which leaves a gap of 0.4 to the
        // next.
        const double bottom = top - 1.6 * x;
        elements.SetLayer(row.layer, 0);
        elements.SetPen(row.pen);
        if (row.line) {
            elements.SetLineStyle(row.type ? row.type->GetLineType(0) : nullptr, 1.0);
            elements.AddToLine(left, 0.5 * (top + bottom), 0);
            elements.AddToLine(left + 1.0, 0.5 * (top + bottom), 1);
            elements.AddNewPolyLine();
            // Resets the style so that the type's line style does not carry over to later
            // elements.
            elements.SetLineStyle(1, 1.0);
        } else {
            const double bx[] = {left, left + 1.0, left + 1.0, left, left};
            const double by[] = {bottom, bottom, top, top, bottom};
            elements.AddArea(bx, by, 5, row.layer, row.patternName, row.patternScale, row.patternAngle, 0, -1, 1,
                             nullptr);
        }
        elements.SetTextAlign(kNameAlign);
        elements.AddText(left + 1.5, top - 0.3 * x, x, row.name, 0.0);
        elements.SetTextAlign(kValueAlign);
        elements.AddText(d, top - 0.3 * x, x, row.value, 0.0);
    }
    // Beside the plan the legend lies outside its width, so the sheet is fitted anew to reach 0.5
    // past the value column.
    if (placement == 1) ProfileSheetFaceOf(sheet)->FitProfileSheet(0.0, 0.0, d + 0.5, height);
    return 1;
}
