// KxDtmProfileSet: the band table under the profiles - its frame and band lines, the ordinates of the labelled
// points with their ticks and connectors (pass 0), and the reference height, band titles and the elevation,
// station and description rows (pass 1). Every label decision keeps the running end of the last label of its row
// (and stack level), so the table is one walk over the plan points, which are sorted by abscissa.

#include "profile_plans/KxDtmProfileSet.h"
#include "profile_plans/KxDtmProfileSetPass.h"

#include "api/KxProfParam.h"
#include "axis/KxAxis.h"
#include "drawing/KxDrawBase.h"
#include "objects/KxObjectTypes.h"
#include "utilities/KxNumbers.h"

#include <algorithm>
#include <cmath>

namespace kxdtmprofilesettable
{
// Marks an element as switched off: each drawing step compares its pen with this value and skips
// the element on a match.
constexpr std::uint32_t kNoPen = 0xFFFFFFFFu;
// Degrees in one radian. Layout angles are in degrees and are divided by this before std::cos and
// std::sin.
constexpr double kDegrees = 57.29577951308232;
// Points with this code get no elevation or description label. Their ordinate runs towards the
// sheet top instead of to the point, and in the station rows they set a new base.
constexpr std::int64_t kTsCode = 100;
/// Rows of one height (cm) are one row.
constexpr double kSameRow = 0.1;
// Size of the levelEnds array in DrawStationRows, so the level count read from the layout has to
// be clamped to it.
constexpr int kStackLevels = 10;
// Lies left of any real label, so the first label of a row or stack level finds its place free.
constexpr double kNoEnd = -1e20;

/// The band lines A, B and C: pen row and height row.
constexpr int kLinePens[3] = {0, 2, 37};
// Entry n here, in kLinePens and in kTickModes belongs to the same band line, so the three arrays
// must keep the same order.
constexpr int kLineHeights[3] = {1, 3, 38};
/// Their tick modes.
constexpr int kTickModes[3] = {8, 9, 39};

/// A text row of a band while a pass runs: its height with the upward shift, the last label's end.
struct Row
{
    double height = 0.0;
    double end = kNoEnd;
};

// Without a layout the result is 0, which the callers treat as a height too small to draw or a
// mode that is off.
double Value(const KxProfParam* layout, int kind, int row, int band)
{
    double value = 0.0;
    if (layout) layout->GetValue(kind, row, value, band);
    return value;
}

int IntValue(const KxProfParam* layout, int kind, int row, int band)
{
    int value = 0;
    if (layout) layout->GetValue(kind, row, value, band);
    return value;
}

// The fallback is kNoPen rather than 0, because 0 would count as a usable pen.
std::uint32_t PenValue(const KxProfParam* layout, int kind, int row, int band)
{
    std::uint32_t pen = kNoPen;
    if (layout) layout->GetValue(kind, row, pen, band);
    return pen;
}

// For a point with a non-zero code, the pen of its object type wins over the band's pen, provided
// the type has one. Callers test the band's pen for kNoPen first, so an object type can't switch
// on a band element that is off.
std::uint32_t CodedPen(std::uint32_t pen, std::int64_t code, const tag_OBJINFO& info)
{
    if (code != 0 && info.pObjType && info.pObjType->GetPen() != kNoPen) return info.pObjType->GetPen();
    return pen;
}
} // namespace kxdtmprofilesettable

// Tells whether the ticks drawn by DrawOrdinates can run through a text row, so that the text must
// move aside. That holds if the row's own line has a tick mode, or if another line below the text
// has mode 2 or more, since those ticks go up to the table top. With line B at 10 in mode 2 and
// the elevation text at 30 the result is 1; with line B at 40 it plays no part. Row 0 is the
// elevation, 1 the station, anything else the description.
int KxDtmProfileSet::IndentText(const KxProfParam* layout, int kind, int band, int row)
{
    using namespace kxdtmprofilesettable;
    const int modeA = IntValue(layout, kind, 8, band);
    const int modeB = IntValue(layout, kind, 9, band);
    const int modeC = IntValue(layout, kind, 39, band);
    const double lineA = Value(layout, kind, 1, band);
    const double lineB = Value(layout, kind, 3, band);
    const double lineC = Value(layout, kind, 38, band);
    switch (row) {
    case 0: {
        const double height = Value(layout, kind, 22, band);
        return modeA != 0 || (height > lineB && modeB >= 2) || (height > lineC && modeC >= 2) ? 1 : 0;
    }
    case 1: {
        const double height = Value(layout, kind, 14, band);
        return modeB != 0 || (height > lineA && modeA >= 2) || (height > lineC && modeC >= 2) ? 1 : 0;
    }
    default: {
        const double height = Value(layout, kind, 40, band);
        return modeC != 0 || (height > lineA && modeA >= 2) || (height > lineB && modeB >= 2) ? 1 : 0;
    }
    }
}

// Returns the text length, so 0 tells DrawDescriptionRow to skip the point. The shift is in
// abscissa units, not sheet units, and stays 0 except for the distance text.
int KxDtmProfileSet::FormatDescription(std::int64_t index, const KxProfPlanPoints& points, const KxProfParam* layout,
                                       int kind, int band, const KxAxis* axis, double station, double deviation,
                                       const double position[2], QString& text, double* shift)
{
    using namespace kxdtmprofilesettable;
    text.clear();
    if (shift) *shift = 0.0;
    if (Value(layout, kind, 43, band) < 0.01 || index < 0 || index >= points.Count()) return 0;
    const auto at = static_cast<std::size_t>(index);
    const int decimals = IntValue(layout, kind, 44, band);
    double axisElevation = 0.0;
    // True only if the axis has vertical elements and yields an elevation at this station.
    // Otherwise the two height differences stay empty instead of being taken against 0.
    const bool gradient = axis && axis->GetVtElementCount() > 0 && axis->GetElevation(station, &axisElevation);
    switch (IntValue(layout, kind, 45, band)) {
    case 0:
        text = points.names[at]->trimmed();
        break;
    case 1:
        text = KxObjectTypes::CodeFromObjInfo(points.infos[at]);
        break;
    // Cases 2 and 3 differ only in sign: with the axis at 105.20 and the point at 103.70 they give
    // 1.50 and -1.50.
    case 2:
        if (gradient) text = FormatDouble(axisElevation - points.z[at], decimals);
        break;
    case 3:
        if (gradient) text = FormatDouble(points.z[at] - axisElevation, decimals);
        break;
    case 4:
        // Points of several bands are mixed in the list, so the search goes back to the nearest
        // earlier point of the same band. The first point of a band finds none and gets no text.
        // For abscissas 10 and 14 the distance is 4 and the shift -2, which puts the text midway
        // between the two.
        for (std::int64_t k = index - 1; k >= 0; --k) {
            if (points.bands[static_cast<std::size_t>(k)] != points.bands[at]) continue;
            const double distance = points.x[at] - points.x[static_cast<std::size_t>(k)];
            text = FormatDouble(distance, decimals);
            if (shift) *shift = -distance / 2.0;
            break;
        }
        break;
    case 5:
        text = FormatDouble(deviation, decimals);
        break;
    case 6:
        if (position) text = FormatDouble(position[0], decimals) + QStringLiteral("\r\n") + FormatDouble(position[1], decimals);
        break;
    default:
        break;
    }
    return static_cast<int>(text.size());
}

// Finds where a tick of mode 1 ends: the lowest drawn band line above the given height, or the
// table top if there is none. With lines at 10, 25 and 40 and the top at 60, a tick from 10 ends
// at 25 and one from 40 at 60.
double KxDtmProfileSet::NextLineAbove(double height) const
{
    using namespace kxdtmprofilesettable;
    const double top = Item(0, 34);
    double next = top;
    for (int band = 0; band < m_bandCount; ++band) {
        for (int line = 0; line < 3; ++line) {
            // A line without a pen isn't drawn, so a tick must not stop at it.
            if (Pen(1, kLinePens[line], band) == kNoPen) continue;
            const double at = Item(1, kLineHeights[line], band);
            // The margin of 0.01 keeps the line the tick starts from out of the search; without it
            // rounding could give a tick of no length.
            if (at > height + 0.01 && at < top) next = std::min(next, at);
        }
    }
    return next;
}

// Called with textPass 0 for the linework and non-zero for the texts. Bands are passed on with
// kind 1, the axis band with kind 2 and the index m_bandCount.
void KxDtmProfileSet::DrawBandTable(KxProfPlanPass& pass, int textPass)
{
    using namespace kxdtmprofilesettable;
    KxDrawBase& sheet = pass.sheet;
    const double tableTop = Item(0, 34);
    // The frame is an open line: up the left side, along the table top and down the right side to
    // the foot.
    if (!textPass && Pen(0, 35) != kNoPen) {
        sheet.SetPen(Pen(0, 35));
        sheet.AddToLine(Item(0, 32), pass.foot, 0);
        sheet.AddToLine(Item(0, 32), tableTop, 1);
        sheet.AddToLine(pass.width - Item(0, 33), tableTop, 1);
        sheet.AddToLine(pass.width - Item(0, 33), pass.foot, 1);
        sheet.AddNewPolyLine();
    }
    if (textPass && Pen(0, 39) != kNoPen) {
        pass.Layer(QStringLiteral("GRADIENTE"));
        sheet.SetPen(Pen(0, 39));
        sheet.SetTextAlign(13);
        sheet.AddText(Item(0, 36), tableTop + Item(0, 37), Item(0, 38), FormatDouble(m_refHeight, IntItem(0, 40)));
    }
    // Kept outside the band loop because the elevation row also looks at the ends of other bands
    // that share its height. The extra entry leaves room for the axis band's index.
    std::vector<double> elevationEnds(static_cast<std::size_t>(m_bandCount + 1), kNoEnd);
    std::vector<double> descriptionEnds(static_cast<std::size_t>(m_bandCount + 1), kNoEnd);
    for (int band = 0; band < m_bandCount; ++band) {
        std::vector<double> lineHeights;
        if (!textPass) {
            // Must come before DrawOrdinates, which reads the line heights filled in here to place
            // its ticks.
            DrawBandLines(pass, 1, band, lineHeights);
            DrawOrdinates(pass, 1, band, lineHeights);
            continue;
        }
        DrawBandTitle(pass, 1, band);
        DrawElevationRow(pass, 1, band, elevationEnds);
        DrawDescriptionRow(pass, 1, band, descriptionEnds);
    }
    // The axis band after the last band: its lines and title here, its ordinates and rows with the gradient.
    if (m_drawAxis && !textPass) {
        std::vector<double> lineHeights;
        DrawBandLines(pass, 2, m_bandCount, lineHeights);
    } else if (m_drawAxis) {
        DrawBandTitle(pass, 2, m_bandCount);
    }
    // Runs once after the loop and not per band, since labels of several bands may share one
    // station row and must be placed together.
    if (textPass) DrawStationRows(pass);
}

void KxDtmProfileSet::DrawBandLines(KxProfPlanPass& pass, int kind, int band, std::vector<double>& lineHeights)
{
    using namespace kxdtmprofilesettable;
    KxDrawBase& sheet = pass.sheet;
    pass.Layer(QStringLiteral("RAHMEN"));
    sheet.SetLineStyle(1, 1.0);
    // A height of -1 marks a line that isn't drawn, and DrawOrdinates then leaves out its ticks.
    // The entry's place is the line's number, so skipped lines must keep theirs.
    lineHeights.assign(3, -1.0);
    for (int line = 0; line < 3; ++line) {
        const std::uint32_t pen = Pen(kind, kLinePens[line], band);
        if (pen == kNoPen) continue;
        const double height = Item(kind, kLineHeights[line], band);
        lineHeights[static_cast<std::size_t>(line)] = height;
        sheet.SetPen(pen);
        sheet.AddToLine(Item(0, 32), height, 0);
        sheet.AddToLine(pass.width - Item(0, 33), height, 1);
        sheet.AddNewPolyLine();
    }
}

// Draws up to two parts per point: ticks inside the table at the label abscissa, and above the
// table a connector that leads from there to the point's true abscissa. The two abscissas differ
// where labels have been moved apart.
void KxDtmProfileSet::DrawOrdinates(KxProfPlanPass& pass, int kind, int band, const std::vector<double>& lineHeights)
{
    using namespace kxdtmprofilesettable;
    KxDrawBase& sheet = pass.sheet;
    const double tableTop = Item(0, 34);
    const double connector = Item(0, 31);
    const double foot = Item(0, 51);
    const bool symbols = IntItem(kind, 33, band) != 0;
    for (std::int64_t i = 0; i < m_points.Count(); ++i) {
        const auto at = static_cast<std::size_t>(i);
        // The points store band numbers from 1, while the loops count from 0.
        if (m_points.bands[at] != band + 1) continue;
        const std::int64_t code = m_points.codes[at];
        const tag_OBJINFO& info = m_points.infos[at];
        const double trueX = pass.X(m_points.x[at]);
        const double labelX = pass.X(m_points.labelX[at]);
        std::uint32_t pen = Pen(kind, 10, band);
        int lineType = IntItem(kind, 11, band);
        double top = pass.Y(m_points.z[at]);
        pass.Layer(GetLayerNameOfKZ(i, band, m_bandCount));
        if (code == kTsCode) {
            // The ordinate ends below a strip of height row 55, and the symbol is placed at half
            // the strip's height. For a sheet height of 60, a margin of 2 and a strip of 4 the
            // ordinate ends at 54 and the symbol sits at 56.
            top = pass.height - Item(0, 45) - Item(0, 55);
            pen = Pen(0, 52);
            lineType = IntItem(0, 53);
            if (IntItem(0, 54) > 0) {
                const QString name = m_points.names[at]->trimmed();
                sheet.SetPen(pen);
                sheet.AddSymbol(IntItem(0, 54), trueX, pass.height - Item(0, 45) - Item(0, 55) / 2.0, Item(0, 55), 0.0,
                                0.0, &name);
            }
        } else if (symbols && info.pObjType) {
            double size = 0.0;
            info.pObjType->GetSymbol(&size, nullptr);
            // Ends the ordinate half a symbol size below the point, so that the line doesn't run
            // into the symbol's middle.
            top -= size / 2.0;
        }
        if (pen == kNoPen || lineType <= 0) continue;
        sheet.SetPen(CodedPen(pen, code, info));
        sheet.SetLineStyle(lineType, 1.0);
        for (int line = 2; line >= 0; --line) {
            // An empty list means no ticks at all; only the connector above the table is drawn
            // then.
            const double height = lineHeights.empty() ? -1.0 : lineHeights[static_cast<std::size_t>(line)];
            const int mode = IntItem(kind, kTickModes[line], band);
            if (height < 0.0 || mode <= 0) continue;
            sheet.AddToLine(labelX, height, 0);
            // Mode 1 stops at the next line above, while higher modes cross all rows up to the
            // table top. IndentText relies on this difference.
            sheet.AddToLine(labelX, mode == 1 ? NextLineAbove(height) : tableTop, 1);
            sheet.AddNewPolyLine();
        }
        // There is room for the full connector: a short upright foot at the label, a slanted piece
        // to the true abscissa, then upright to the point. With the table top at 50, foot 2,
        // connector height 8, label at 31 and point at 30 with top 90, the corners are (31, 50),
        // (31, 52), (30, 58) and (30, 90).
        if (top > tableTop + connector) {
            sheet.AddToLine(labelX, tableTop, 0);
            sheet.AddToLine(labelX, tableTop + foot, 1);
            sheet.AddToLine(trueX, tableTop + connector, 1);
            sheet.AddToLine(trueX, top, 1);
            sheet.AddNewPolyLine();
        } else if (top > tableTop) {
            sheet.AddToLine(labelX, tableTop, 0);
            sheet.AddToLine(labelX, tableTop + foot, 1);
            sheet.AddToLine(trueX, top, 1);
            sheet.AddNewPolyLine();
        }
    }
    // The last ordinate's line type would otherwise carry over to whatever is drawn next.
    sheet.SetLineStyle(1, 1.0);
}

void KxDtmProfileSet::DrawBandTitle(KxProfPlanPass& pass, int kind, int band)
{
    // An index past the last band is the axis band, which has no entry among the band names and is
    // titled with its layer name.
    const QString name = band >= m_bandCount ? BandLayerName(band) : GetBandName(band);
    const std::uint32_t pen = Pen(kind, 6, band);
    const double height = Item(kind, 7, band);
    if (name.isEmpty() || pen == kxdtmprofilesettable::kNoPen || height <= 0.01) return;
    KxDrawBase& sheet = pass.sheet;
    pass.Layer(BandLayerName(band));
    sheet.SetPen(pen);
    sheet.SetTextAlign(11);
    sheet.AddText(Item(kind, 4, band), Item(kind, 5, band), height, name);
}

void KxDtmProfileSet::DrawElevationRow(KxProfPlanPass& pass, int kind, int band, std::vector<double>& rowEnds)
{
    using namespace kxdtmprofilesettable;
    const std::uint32_t pen = Pen(kind, 24, band);
    if (pen == kNoPen) return;
    KxDrawBase& sheet = pass.sheet;
    const double height = Item(kind, 25, band);
    const double angle = Item(kind, 23, band);
    // Shift and indent split the same offset of 0.9 text heights by the text's angle. For height
    // 2, horizontal text moves up by 1.8 and not sideways; text at 90 degrees moves left by 1.8,
    // if IndentText asks for it, and not up.
    const double shift = 0.9 * height * std::cos(angle / kDegrees);
    const double indent = IndentText(m_layout.get(), kind, band, 0) ? 0.9 * height * std::sin(angle / kDegrees) : 0.0;
    const double rowHeight = Item(kind, 22, band) + shift;
    const bool collisions = IntItem(0, 60) != 1;
    // Despite its name this gives a yes or no: whether the other band's elevation text, its own
    // shift included, lies within kSameRow of this row.
    const auto sameRowEnd = [&](int other) {
        const double otherHeight = Item(kind, 25, other);
        const double otherShift = 0.9 * otherHeight * std::cos(Item(kind, 23, other) / kDegrees);
        return std::fabs(Item(kind, 22, other) + otherShift - rowHeight) <= kSameRow;
    };
    for (std::int64_t i = 0; i < m_points.Count(); ++i) {
        const auto at = static_cast<std::size_t>(i);
        if (m_points.bands[at] != band + 1 || m_points.codes[at] == kTsCode) continue;
        QString text;
        if (!FormatElevation(m_points.z[at], m_layout.get(), kind, band, text)) continue;
        const double x = pass.X(m_points.labelX[at]) - indent;
        // Horizontal text is as wide as its estimated characters, at a third of the height each
        // way: row 26 set to 2 and height 3 give 8. For any other angle only the text height
        // counts, here 1.53.
        const double halfWidth = std::fabs(angle) < 1e-8 ? (IntItem(kind, 26, band) + 6) * height / 3.0
                                                          : height / 2.0 + 0.03;
        bool hidden = false;
        if (collisions) {
            // A band that has placed no label yet still holds kNoEnd and can't hide anything.
            for (int other = 0; other < m_bandCount && !hidden; ++other)
                hidden = sameRowEnd(other) && rowEnds[static_cast<std::size_t>(other)] > x - halfWidth;
        }
        // A label that doesn't fit is still added, but as invisible, and it leaves the row's end
        // alone. The next label is thus measured against the last visible one.
        if (hidden) pass.Invisible();
        else {
            pass.Layer(GetLayerNameOfKZ(i, band, m_bandCount));
            rowEnds[static_cast<std::size_t>(band)] = x + halfWidth;
        }
        sheet.SetPen(CodedPen(pen, m_points.codes[at], m_points.infos[at]));
        sheet.SetTextAlign(22);
        sheet.AddText(x, Item(kind, 22, band) + shift, height, text, angle);
    }
}

// Works row by row instead of band by band: it collects the station text heights, merges those
// that are nearly equal, and walks all points once per row so that labels of different bands
// compete for the same space in abscissa order.
void KxDtmProfileSet::DrawStationRows(KxProfPlanPass& pass)
{
    using namespace kxdtmprofilesettable;
    KxDrawBase& sheet = pass.sheet;
    std::vector<double> heights;
    for (int band = 0; band < m_bandCount; ++band) {
        // The same pen and text height conditions are repeated for inRow below and must stay in
        // step, or a band would get a row without labels.
        if (Pen(1, 17, band) == kNoPen || Item(1, 18, band) < 0.01 || Item(1, 14, band) <= 0.0) continue;
        heights.push_back(Item(1, 14, band));
    }
    std::sort(heights.begin(), heights.end(), std::greater<>());
    const bool collisions = IntItem(0, 60) != 1;
    const bool cross = m_type == kTypeCrossSection;
    double base = pass.tsStation;
    double taken = 1e100;
    for (const double rowHeight : heights) {
        // Heights come in falling order, so one close to the last row taken belongs to that row.
        // Of 30.0, 29.95 and 20.0 the second joins the first through inRow, and 20.0 opens a new
        // row.
        if (rowHeight >= taken - kSameRow) continue;
        taken = rowHeight;
        std::vector<char> inRow(static_cast<std::size_t>(m_bandCount), 0);
        for (int band = 0; band < m_bandCount; ++band) {
            const double own = Item(1, 14, band);
            inRow[static_cast<std::size_t>(band)] = Pen(1, 17, band) != kNoPen && Item(1, 18, band) >= 0.01 &&
                                                     own <= rowHeight && own > rowHeight - kSameRow;
        }
        double levelEnds[kStackLevels];
        // The ends start afresh for each row, and all bands of the row share them.
        std::fill(levelEnds, levelEnds + kStackLevels, kNoEnd);
        for (std::int64_t i = 0; i < m_points.Count(); ++i) {
            const auto at = static_cast<std::size_t>(i);
            const int band = static_cast<int>(m_points.bands[at]) - 1;
            if (band < 0 || band >= m_bandCount || !inRow[static_cast<std::size_t>(band)]) continue;
            // Has to come before FormatStation, so that the point itself is already formatted with
            // the new base, as are the points after it.
            if (m_points.codes[at] == kTsCode) base = m_points.x[at];
            const double value = m_mirror && !cross ? -m_points.x[at] : m_points.x[at];
            QString text;
            if (!FormatStation(value, m_layout.get(), 1, band, text, base, m_zeroShift)) continue;
            const int decimals = IntItem(1, 20, band);
            // Drops a label that would repeat its neighbour: the previous point is in the same
            // band and at most half a unit of the last decimal away, which is 0.005 for two
            // decimals. Only the directly preceding list entry is compared.
            if (i > 0 && m_points.bands[at - 1] == m_points.bands[at] &&
                m_points.labelX[at] - m_points.labelX[at - 1] <= 0.5 / std::pow(10.0, decimals))
                continue;
            const double height = Item(1, 18, band);
            const double angle = Item(1, 15, band);
            const double shift = 0.9 * height * std::cos(angle / kDegrees);
            const bool ordinates = Pen(1, 10, band) != kNoPen && IntItem(1, 11, band) > 0;
            // Unlike in the other two rows, the text moves aside only if the band really draws
            // ordinates.
            const double indent = ordinates && IndentText(m_layout.get(), 1, band, 1)
                                      ? 0.9 * height * std::sin(angle / kDegrees)
                                      : 0.0;
            const double x = (m_points.labelX[at] - pass.windowLeft) * pass.trans[2] + Item(0, 28) - indent;
            const double own = Item(1, 14, band);
            double y = own;
            if (std::fabs(angle) < 1e-8) {
                // Only the last digit of row 19 counts towards the width. With 2 decimals, a last
                // digit of 3 and height 3 the half width is 7.5.
                const double halfWidth = (decimals + IntItem(1, 19, band) % 10 + 2.5) * height / 3.0;
                const int stack = IntItem(1, 16, band);
                // A setting of 0 still gives one level, which sits at the row's own height.
                const int levels = std::clamp(stack, 1, kStackLevels);
                int level = -1;
                // Takes the first level whose last label ends left of this one. With half width 5
                // and labels at 10, 14 and 22, the second overlaps the first and goes to level 1,
                // and the third fits on level 0 again.
                for (int j = 0; j < levels && level < 0; ++j) {
                    if (levelEnds[j] <= x - halfWidth) level = j;
                }
                // With every level occupied the label is left out altogether, whatever the
                // collision setting says.
                if (level < 0) continue;
                levelEnds[level] = x + halfWidth;
                const double step = 1.55 * 0.9 * height;
                y = own + (stack == 0 ? -step : step) * level;
                pass.Layer(GetLayerNameOfKZ(i, band, m_bandCount));
            } else {
                // Text at an angle isn't stacked. It uses level 0 only, and an overlapping label
                // is made invisible rather than dropped.
                const double halfWidth = height / 2.0 + 0.03;
                if (x - halfWidth < levelEnds[0] && collisions) pass.Invisible();
                else pass.Layer(GetLayerNameOfKZ(i, band, m_bandCount));
                levelEnds[0] = x + halfWidth;
            }
            sheet.SetPen(CodedPen(Pen(1, 17, band), m_points.codes[at], m_points.infos[at]));
            sheet.SetTextAlign(22);
            sheet.AddText(x, y + shift, height, text, angle);
        }
    }
}

void KxDtmProfileSet::DrawDescriptionRow(KxProfPlanPass& pass, int kind, int band, std::vector<double>& rowEnds)
{
    using namespace kxdtmprofilesettable;
    const std::uint32_t pen = Pen(kind, 42, band);
    const double height = Item(kind, 43, band);
    if (pen == kNoPen || height < 0.01) return;
    KxDrawBase& sheet = pass.sheet;
    const double angle = Item(kind, 41, band);
    const double shift = 0.9 * height * std::cos(angle / kDegrees);
    const double indent = IndentText(m_layout.get(), kind, band, 2) ? 0.9 * height * std::sin(angle / kDegrees) : 0.0;
    const bool collisions = IntItem(0, 60) != 1;
    const bool cross = m_type == kTypeCrossSection;
    // A band without an axis of its own takes its positions and gradient from the set's best axis.
    KxAxis* axis = GetBandAxis(band) ? GetBandAxis(band) : GetBestAxis();
    for (std::int64_t i = 0; i < m_points.Count(); ++i) {
        const auto at = static_cast<std::size_t>(i);
        if (m_points.bands[at] != band + 1 || m_points.codes[at] == kTsCode) continue;
        // In a cross section the station is the same for all points and the abscissa is the offset
        // from the axis. In the other types the abscissa is the station itself and the offset is
        // 0.
        const double station = cross ? m_station : m_points.x[at];
        double position[2] = {0.0, 0.0};
        double direction[4] = {0.0, 0.0, 0.0, 0.0};
        if (axis) axis->GetPosition(station, cross ? m_points.x[at] : 0.0, position, direction, 1);
        QString text;
        double textShift = 0.0;
        if (!FormatDescription(i, m_points, m_layout.get(), kind, band, axis, station, m_points.deviation[at], position,
                               text, &textShift))
            continue;
        // The shift is added before the conversion to sheet units, so that it follows the plan's
        // scale.
        const double x = pass.X(m_points.labelX[at] + textShift) - indent;
        const double halfWidth = std::fabs(angle) < 1e-8 ? (IntItem(kind, 44, band) + 6) * height / 3.0
                                                          : height / 2.0 + 0.03;
        // Only the band's own last label is compared here; description rows of other bands aren't
        // looked at.
        if (collisions && rowEnds[static_cast<std::size_t>(band)] > x - halfWidth) pass.Invisible();
        else {
            pass.Layer(GetLayerNameOfKZ(i, band, m_bandCount));
            rowEnds[static_cast<std::size_t>(band)] = x + halfWidth;
        }
        sheet.SetPen(CodedPen(pen, m_points.codes[at], m_points.infos[at]));
        sheet.SetTextAlign(22);
        sheet.AddText(x, Item(kind, 40, band) + shift, height, text, angle);
    }
}
