/*
 * Draws curves of coordinate change against time, at most one sheet per call of
 * DrawTimeDistanceAll or DrawTimeDistancePoint, which DrawTimeDistanceDiagrams calls for the
 * ordered types. Both take the value range from Changes, widen it and compute the layout, then ask
 * the target for a sheet and draw title, time band, value axis and curves. DrawTimeBand has to
 * come before the curves, because on a logarithmic axis it sets m_factor, which TimeToPaper reads.
 * Times are in days, and each change passes through ConvertDisplacement, so it is a displacement
 * or a velocity in the comparison's units.
 */
#include "pipecomp/KxPipeTimeDiagrams.h"

#include "adjust/KxNetSheetTarget.h"
#include "api/KxProject.h"
#include "deformation/KxCompareLists.h"
#include "deformation/KxEpochDiagramOps.h"
#include "deformation/KxEpochSet.h"
#include "deformation/KxEpochTimeDiagrams.h"
#include "drawing/KxDrawBase.h"
#include "pipecomp/KxPipeComparison.h"
#include "pipecomp/KxPipeSheetOps.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "points/KxPointCoordTexts.h"
#include "utilities/KxFeedback.h"

#include <algorithm>
#include <cmath>

namespace kxpipetimediagrams
{
constexpr unsigned kChanges = 29049;  // by code: 29049 easting, 29050 northing, 29051 elevation, 29052 2D, 29053 3D
constexpr unsigned kRelating = 29054;
constexpr unsigned kCaptions = 29055; // 29055 .. 29059 in the same order
constexpr unsigned kPointChanges = 29069; // 29069 .. 29073 in the same order
constexpr unsigned kScales = 29074;
constexpr unsigned kZeroValue = 29075;
constexpr unsigned kAllName = 29076;
constexpr unsigned kPointName = 29077;
constexpr unsigned kLegendName = 29078;
constexpr int kTextPen = 28;
constexpr double kWidth = 17.4;

// A part of -1 gives the whole text, otherwise the piece at that position between the bars: part 1
// of "Scale of displacements|Scale of velocities" is "Scale of velocities". A part beyond the last
// one gives an empty string.
QString TimeString(unsigned id, int part = -1)
{
    QString text;
    kxw::StringTable::Load(id, text);
    return part < 0 ? text : text.split(u'|').value(part);
}

/// 0 easting, 1 northing, 2 elevation, 3 2D distance, 4 3D distance of a component code.
unsigned TimeCodeIndex(int code)
{
    return code == 1 ? 0 : code == 2 ? 1 : code == 4 ? 2 : code == 3 ? 3 : 4;
}

void TimeLine(KxDrawBase& sheet, double x1, double y1, double x2, double y2)
{
    sheet.AddToLine(x1, y1, 0);
    sheet.AddToLine(x2, y2, 1);
    sheet.AddNewPolyLine();
}

// The first corner is added again at the end, since the polyline is closed only by returning to
// its start.
void TimeBox(KxDrawBase& sheet, double x1, double y1, double x2, double y2)
{
    sheet.AddToLine(x1, y1, 0);
    for (const auto& [x, y] : {std::pair{x2, y1}, {x2, y2}, {x1, y2}, {x1, y1}})
        sheet.AddToLine(x, y, 1);
    sheet.AddNewPolyLine();
}

/// The paper height (cm) of the range a..b at the scale, the range widened by a tenth each way while that stays
/// below 2 cm.
double TimeWidenRange(double& a, double& b, int unit, double ds)
{
    // Each pass makes the range 1.2 times as wide. An empty range would never grow by a share of
    // itself, so below 0.00001 a fixed step of 0.00001 is used: 0..0 becomes -0.00001..0.00001
    // first. The limit of 64 passes ends the loop when the scale is too small to reach 2 cm. The
    // callers go on with the widened a and b, which belong to the returned height.
    double c = KxEpochDiagramOps::ToPlanLength(b - a, unit, ds);
    for (int widen = 0; c < 2 && widen < 64; ++widen) {
        const double g = b - a < 0.00001 ? 0.1 * 0.0001 : 0.1 * (b - a);
        a -= g;
        b += g;
        c = KxEpochDiagramOps::ToPlanLength(b - a, unit, ds);
    }
    return c;
}

void TimeText(KxDrawBase& sheet, double x, double y, double height, const QString& text, int align, double angle = 0)
{
    sheet.SetTextAlign(align);
    sheet.AddText(x, y, height, text, angle);
}
} // namespace kxpipetimediagrams

KXW_REGISTER_RESOURCES(KxPipeTimeDiagrams)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    using namespace kxpipetimediagrams;
    // The point texts hold two "%s", the point name first and the unit second.
    // DrawTimeDistancePoint fills the first and DrawTitle the rest, so a changed wording has to
    // keep this order.
    const std::pair<unsigned, const char*> texts[] = {
        {kChanges + 3, "2D distance changes in %s"},
        {kChanges + 4, "3D distance changes in %s"},
        {kCaptions + 3, "2D distance change (%s)"},
        {kCaptions + 4, "3D distance change (%s)"},
        {kPointChanges, "Change of easting at point %s in %s"},
        {kPointChanges + 1, "Change of northing at point %s in %s"},
        {kPointChanges + 2, "Change of elevation at point %s in %s"},
        {kPointChanges + 3, "Change in 2D distance at point %s in %s"},
        {kPointChanges + 4, "Change in 3D distance at point %s in %s"},
        {kScales, "Scale of displacements|Scale of velocities"},
        {kZeroValue, "Zero value = "},
        {kAllName, "Time-Distance Diagram"},
        {kPointName, "Diagram %s"},
        {kLegendName, "Point name"},
    };
    for (const auto& [id, text] : texts)
        r.AddString(module, static_cast<int>(id), QString::fromLatin1(text));
}

/// The time span of a diagram and how elapsed days reach the paper.
struct KxPipeTimeDiagrams::Axis
{
    // On the linear axis t0 stands at x = 1 cm and t1 at 17.4 cm, the right edge of the sheet.
    // Both are project times in days and already include the margins that MakeAxis adds.
    double t0 = 0;
    double t1 = 0;
    double timeScale = 1; ///< days per metre of paper on the linear axis
};

KxPipeTimeDiagrams::KxPipeTimeDiagrams(KxPipeComparison& data, KxNetSheetTarget& sheets, Order order)
    : m_data(data), m_sheets(sheets), m_order(std::move(order))
{
}

int KxPipeTimeDiagrams::CodeOfType(int type)
{
    // The remainder folds the types 5-9 onto 0-4, so 3 and 8 both give code 3 and 9 gives 7. The
    // clamp catches negative types, whose remainder is negative as well: -1 gives code 1.
    static constexpr int codes[5] = {1, 2, 4, 3, 7};
    return codes[std::clamp(type % 5, 0, 4)];
}

bool KxPipeTimeDiagrams::DrawTimeDistanceDiagrams(double start, double span, KxFeedback& feedback)
{
    if (m_order.points.empty() || m_order.types.empty()) return true;
    // Each type gets the same share of the span, however many sheets it makes. With a span of 100,
    // the types 0 and 5 and four points, type 0 advances by 12.5 per point and type 5 by 50 at
    // once.
    const double perType = span / static_cast<double>(m_order.types.size());
    double at = start;
    for (const int type : m_order.types) {
        if (type >= 5) {
            if (!DrawTimeDistanceAll(CodeOfType(type))) return false;
            at += perType;
            if (!feedback.Progress(at)) return false;
            continue;
        }
        for (const std::int64_t row : m_order.points) {
            if (!DrawTimeDistancePoint(row, CodeOfType(type))) return false;
            at += perType / static_cast<double>(m_order.points.size());
            if (!feedback.Progress(at)) return false;
        }
    }
    return true;
}

// Walks the epochs in order and compares each position with a base. Displacements keep the first
// epoch that holds the point as base, velocities move it on each time: with the point in epochs 0,
// 1 and 3, epoch 3 is compared with 0 for displacements and with 1 for velocities. The first entry
// has the change 0.
std::vector<std::pair<double, double>> KxPipeTimeDiagrams::Changes(std::int64_t row, int code, double t0) const
{
    KxEpochSet& points = m_data.Points();
    std::vector<std::pair<double, double>> changes;
    bool based = false;
    double base[3] = {0, 0, 0}, baseTime = t0;
    const bool velocity = m_data.GetVectorDimension() == 1;
    for (int e = 0; e < points.GetCount(1); ++e) {
        const std::int64_t index = points.GetPointIndex(row, e);
        // An epoch without the point adds no entry, so the result can be shorter than the epoch
        // list and its index is not an epoch number.
        if (index < 0) continue;
        KxProject* project = points.GetProject(e, 1);
        double at[3] = {0, 0, 0};
        KxEpochSet::GetPoint(project, index, &at[0], &at[1], &at[2]);
        if (!based) std::copy(at, at + 3, base);
        const double change = based ? KxEpochTimeDiagrams::Change(at, base, code) : 0.0;
        const double converted = KxCompareLists::ConvertDisplacement(
            change, project->GetTime() - baseTime, m_data.GetVectorDimension(), m_data.GetVectorUnit(),
            m_data.GetTimeUnit(), nullptr, 3, false, false, KxCompareLists::kPipeUnitTexts);
        // The elapsed time counts from the caller's t0 and not from the base, because it becomes
        // the x position on the axis.
        changes.emplace_back(project->GetTime() - t0, converted);
        // With velocities each value is the change since the previous epoch that holds the point.
        if (!based || velocity) {
            std::copy(at, at + 3, base);
            baseTime = project->GetTime();
        }
        based = true;
    }
    return changes;
}

double KxPipeTimeDiagrams::GetChangeRange(std::int64_t row, int code, double* smallest, double* largest) const
{
    *smallest = *largest = 0;
    // Only the changes are used here, so the time origin can be 0. Both limits start from 0, which
    // keeps the zero line inside the range: changes of 0, 3 and 5 give 0 and 5, and a point
    // without epochs gives 0 and 0.
    for (const auto& [elapsed, change] : Changes(row, code, 0)) {
        *smallest = std::min(*smallest, change);
        *largest = std::max(*largest, change);
    }
    return *largest - *smallest;
}

KxPipeTimeDiagrams::Axis KxPipeTimeDiagrams::MakeAxis() const
{
    KxEpochSet& points = m_data.Points();
    Axis axis;
    const int n = points.GetCount(1);
    axis.t0 = n > 0 ? points.GetProject(0, 1)->GetTime() : 0;
    axis.t1 = n > 0 ? points.GetProject(n - 1, 1)->GetTime() : 0;
    // A linear axis leaves a twentieth of the span before the first epoch and after the last; a logarithmic one
    // only after it, its first epoch standing at the axis's start.
    if (!m_order.logarithmic) axis.t0 -= 0.05 * (axis.t1 - axis.t0);
    // The margin at the end is taken from the span as it stands after the line above. For epochs
    // from day 100 to day 200 the linear axis runs from 95 to 205.25, the logarithmic one from 100
    // to 205.
    axis.t1 += 0.05 * (axis.t1 - axis.t0);
    // With one epoch, or none, the span is zero and TimeToPaper would divide by a zero time scale,
    // so the axis gets a length of one day.
    if (!(axis.t1 > axis.t0)) axis.t1 = axis.t0 + 1;
    // 16.4 cm is the sheet width of 17.4 cm without the first centimetre, where the axis begins. A
    // span of 110.25 days gives about 672 days per metre.
    axis.timeScale = (axis.t1 - axis.t0) / 16.4 * 100;
    return axis;
}

double KxPipeTimeDiagrams::TimeToPaper(const Axis& axis, double elapsed) const
{
    // At 672 days per metre, 5 elapsed days stand at 1 + 500 / 672, about 1.74 cm.
    if (!m_order.logarithmic) return 1 + elapsed * 100 / axis.timeScale;
    // The logarithm has no value at zero or below, so the first epoch is put at the start of the
    // axis. With 5 cm per decade, 100 days stand at 1 + 5 * 2 = 11 cm. m_factor has to come from
    // DrawTimeBand of the same sheet.
    return elapsed > 0 ? 1 + m_factor * std::log10(elapsed) : 1;
}

bool KxPipeTimeDiagrams::DrawTimeDistanceAll(int code)
{
    using namespace kxpipetimediagrams;
    KxEpochSet& points = m_data.Points();
    const int unit = m_data.GetVectorUnit();
    const double ds = m_order.distanceScale;
    double a = 0, b = 0;
    for (const std::int64_t row : m_order.points) {
        double lo = 0, hi = 0;
        GetChangeRange(row, code, &lo, &hi);
        a = std::min(a, lo);
        b = std::max(b, hi);
    }
    double c = kxpipetimediagrams::TimeWidenRange(a, b, unit, ds);
    c += 2;
    const bool withTimes = points.HasTimes();
    // The layout grows from the lower edge: legend, time band, dates, diagram, title. Four points
    // give a legend up to 2.7, the band from 3.2 to 5.2, the diagram box from 5.7 and the line
    // above the dates at 7.7. Epochs with a time of day have longer date texts and get 0.75 cm
    // more.
    const double e = 0.5 * static_cast<double>(m_order.points.size()) + 0.7;
    const double f = e + (withTimes ? 5.75 : 5), top = f + c, sheetTop = top + 2.5;
    // The lowest value a is zero or negative, so subtracting it lifts the zero line until a stands
    // 1 cm above f.
    const double zeroY = f + 1 - KxEpochDiagramOps::ToPlanLength(a, unit, ds);
    const Axis axis = MakeAxis();
    // The first two values are the time and the change at the lower left corner of the paper. One
    // centimetre is timeScale / 100 days, which puts t0 at x = 1 and the change 0 at zeroY,
    // matching TimeToPaper.
    const double placement[8] = {axis.t0 - axis.timeScale / 100, -zeroY * ds / 100, 100 / axis.timeScale, 0, 0,
                                 100 / ds, kWidth, sheetTop};
    const QString name = TimeString(kAllName);
    KxDrawBase* sheet =
        m_sheets.StartSheet(placement, 1, 3, m_order.titleInNames ? m_order.title + QStringLiteral(" - ") + name : name);
    // Without a sheet the diagram is left out but counts as done. Returning false would end the
    // whole run as if the user had stopped it.
    if (!sheet) return true;
    sheet->SetLayer(QStringLiteral("FRAME"), 0);
    sheet->SetOldPen(kTextPen);
    DrawTitle(*sheet, sheetTop, TimeString(kChanges + TimeCodeIndex(code)));
    // Has to stay ahead of the value axis and the epoch lines, whose x positions need the m_factor
    // set in here on a logarithmic axis.
    DrawTimeBand(*sheet, axis, e + 0.5, zeroY);
    TimeBox(*sheet, 0, e + 3, kWidth, top);
    TimeLine(*sheet, 0, f, kWidth, f);
    // The caption of the value axis starts beside the first epoch's line. The count is checked
    // because GetProject(0, 1) needs an epoch.
    DrawValueAxis(*sheet, f, top, TimeToPaper(axis, points.GetCount(1) > 0 ? points.GetProject(0, 1)->GetTime() - axis.t0 : 0),
                  zeroY, a, b, code);
    for (int epoch = 0; epoch < points.GetCount(1); ++epoch) {
        const double time = points.GetProject(epoch, 1)->GetTime();
        const double x = TimeToPaper(axis, time - axis.t0);
        TimeLine(*sheet, x, f, x, top);
        TimeText(*sheet, x, f - 0.3, 0.18, KxEpochDiagramOps::FormatEpochDate(time, withTimes), 21, -90);
    }
    TimeBox(*sheet, 0, 0, kWidth, e);
    TimeText(*sheet, 1, e - 0.5, 0.25, TimeString(kLegendName), 11);
    TimeText(*sheet, 6, e - 0.5, 0.25, TimeString(kZeroValue), 11);
    // The rows go down by 0.5 cm from here. As e grows by 0.5 cm per point, the last row stands
    // 0.3 cm above the lower edge for each number of points.
    double legendY = e - 0.9;
    for (std::size_t j = 0; j < m_order.points.size(); ++j) {
        const std::int64_t row = m_order.points[j];
        const QString pointName = points.GetRowName(row).trimmed();
        sheet->SetLayer(pointName, 0);
        // The symbols start again from the first when there are more points than symbols. The same
        // symbol is used on the curve and in the legend row below.
        const int symbol = KxEpochDiagramOps::EpochSymbol(static_cast<int>(j) % KxEpochDiagramOps::kEpochSymbols);
        bool placed = false;
        for (const auto& [elapsed, change] : Changes(row, code, axis.t0)) {
            const double x = TimeToPaper(axis, elapsed), y = zeroY + KxEpochDiagramOps::ToPlanLength(change, unit, ds);
            sheet->AddToLine(x, y, placed ? 1 : 0);
            placed = true;
        }
        sheet->AddNewPolyLine();
        // The curve is finished before its symbols are placed, so the changes are computed again
        // with the same arguments.
        for (const auto& [elapsed, change] : Changes(row, code, axis.t0))
            sheet->AddSymbol(symbol, TimeToPaper(axis, elapsed),
                             zeroY + KxEpochDiagramOps::ToPlanLength(change, unit, ds), 0.1, 0, 0, &pointName);
        TimeText(*sheet, 1, legendY, 0.18, pointName, 21);
        TimeText(*sheet, 6, legendY, 0.18, ZeroValue(row, code), 21);
        sheet->AddSymbol(symbol, 4.25, legendY, 0.1, 0);
        TimeLine(*sheet, 4.5, legendY, 5.75, legendY);
        legendY -= 0.5;
    }
    m_sheets.EndSheet();
    return true;
}

bool KxPipeTimeDiagrams::DrawTimeDistancePoint(std::int64_t row, int code)
{
    using namespace kxpipetimediagrams;
    KxEpochSet& points = m_data.Points();
    const int unit = m_data.GetVectorUnit();
    const double ds = m_order.distanceScale;
    double a = 0, b = 0;
    GetChangeRange(row, code, &a, &b);
    double c = kxpipetimediagrams::TimeWidenRange(a, b, unit, ds);
    const bool withTimes = points.HasTimes();
    // There is no legend here, so the band starts at the lower edge and the diagram box at 2.5. A
    // value range of 2 cm without times of day gives the top at 8.5 and a sheet 11 cm high.
    const double p = withTimes ? 5.25 : 4.5, top = p + c + 2, sheetTop = top + 2.5;
    const double zeroY = p + 1 - KxEpochDiagramOps::ToPlanLength(a, unit, ds);
    const Axis axis = MakeAxis();
    const double placement[8] = {axis.t0 - axis.timeScale / 100, -zeroY * ds / 100, 100 / axis.timeScale, 0, 0,
                                 100 / ds, kWidth, sheetTop};
    const QString pointName = points.GetRowName(row).trimmed();
    const QString name = TimeString(kPointName).replace(QStringLiteral("%s"), pointName);
    KxDrawBase* sheet =
        m_sheets.StartSheet(placement, 1, 3, m_order.titleInNames ? m_order.title + QStringLiteral(" - ") + name : name);
    if (!sheet) return true;
    sheet->SetLayer(QStringLiteral("FRAME"), 0);
    sheet->SetOldPen(kTextPen);
    QString first = TimeString(kPointChanges + TimeCodeIndex(code));
    // Replaces the first "%s" alone. The second stays in the text for DrawTitle, which puts the
    // unit there.
    first.replace(first.indexOf(QStringLiteral("%s")), 2, pointName);
    DrawTitle(*sheet, sheetTop, first);
    DrawTimeBand(*sheet, axis, 0, zeroY);
    TimeBox(*sheet, 0, 2.5, kWidth, top);
    TimeLine(*sheet, 0, p, kWidth, p);
    DrawValueAxis(*sheet, p, top, 1, zeroY, a, b, code);
    const std::vector<std::pair<double, double>> changes = Changes(row, code, axis.t0);
    std::size_t k = 0;
    for (int epoch = 0; epoch < points.GetCount(1); ++epoch) {
        // k runs through the changes and epoch through all epochs, so k moves on only at epochs
        // that hold the point: with the point in epochs 0 and 2, changes 0 and 1 belong to them.
        if (points.GetPointIndex(row, epoch) < 0 || k >= changes.size()) continue;
        const double x = TimeToPaper(axis, changes[k].first);
        const double y = zeroY + KxEpochDiagramOps::ToPlanLength(changes[k].second, unit, ds);
        ++k;
        sheet->SetLayer(pointName, 0);
        sheet->AddSymbol(3, x, y, 0.1, 0);
        sheet->SetLayer(QStringLiteral("FRAME"), 0);
        TimeLine(*sheet, x, p, x, y);
        TimeText(*sheet, x, p - 0.3, 0.18,
                 KxEpochDiagramOps::FormatEpochDate(points.GetProject(epoch, 1)->GetTime(), withTimes), 21, -90);
    }
    sheet->SetLayer(pointName, 0);
    // The curve is drawn in a loop of its own, because each TimeLine above ends a polyline and
    // would cut the curve into pieces.
    for (std::size_t i = 0; i < changes.size(); ++i)
        sheet->AddToLine(TimeToPaper(axis, changes[i].first),
                         zeroY + KxEpochDiagramOps::ToPlanLength(changes[i].second, unit, ds), i == 0 ? 0 : 1);
    sheet->AddNewPolyLine();
    sheet->SetLayer(QStringLiteral("FRAME"), 0);
    TimeText(*sheet, 1.2, p + 0.1, 0.18, TimeString(kZeroValue) + u' ' + ZeroValue(row, code), 11);
    m_sheets.EndSheet();
    return true;
}

void KxPipeTimeDiagrams::DrawTitle(KxDrawBase& sheet, double top, const QString& first) const
{
    using namespace kxpipetimediagrams;
    // The vector dimension serves as the part number in the texts with two variants: 0 takes the
    // wording for displacements, 1 the one for velocities.
    const int dimension = m_data.GetVectorDimension();
    const QString unitText = KxCompareLists::GetUnitText(dimension, m_data.GetVectorUnit(), m_data.GetTimeUnit(),
                                                         false, KxCompareLists::kPipeUnitTexts);
    TimeBox(sheet, 0, top - 2, kWidth, top);
    TimeText(sheet, 8.7, top - 0.4, 0.35, m_order.title, 22);
    TimeLine(sheet, 0, top - 0.8, kWidth, top - 0.8);
    TimeText(sheet, 1, top - 1.3, 0.25,
             QString(first).replace(QStringLiteral("%s"), unitText) + TimeString(kRelating, dimension), 11);
    TimeText(sheet, 1, top - 1.8, 0.25,
             TimeString(kScales, dimension) + u' ' + KxDrawBase::FormatScale(1 / m_order.distanceScale, 1), 11);
    KxPipeSheetOps::DrawScaleBar(sheet, KxEpochDiagramOps::Paper{}, 8.7, 16.4, top - 1.8, m_order.distanceScale,
                                 m_data.GetVectorUnit(), nullptr);
}

void KxPipeTimeDiagrams::DrawValueAxis(KxDrawBase& sheet, double bottom, double top, double x, double zeroY,
                                       double a, double b, int code) const
{
    using namespace kxpipetimediagrams;
    const int unit = m_data.GetVectorUnit();
    const double ds = m_order.distanceScale;
    TimeLine(sheet, 1, bottom, 1, top);
    const QString shortUnit = KxCompareLists::GetUnitText(m_data.GetVectorDimension(), unit, m_data.GetTimeUnit(),
                                                          true, KxCompareLists::kPipeUnitTexts);
    TimeText(sheet, x + 0.2, top - 0.2, 0.18,
             TimeString(kCaptions + TimeCodeIndex(code)).replace(QStringLiteral("%s"), shortUnit), 31);
    int decimals = 0;
    const double s = KxPipeSheetOps::GetNiceStep(ds, unit, &decimals);
    const KxEpochDiagramOps::Paper paper;
    // Both loops start at zero and go outwards, so zero has a tick whatever the range. The 0.001
    // keeps a tick that falls on the limit despite rounding. For a range of -12 to 25 and a step
    // of 10 the ticks are 0, 10, 20 and -10. The step must be positive, or the loops would not
    // end.
    for (double v = 0; v < b + 0.001; v += s)
        KxEpochDiagramOps::DrawAxisTick(sheet, paper, 1, zeroY + KxEpochDiagramOps::ToPlanLength(v, unit, ds), 1, v,
                                        decimals);
    for (double v = -s; v > a - 0.001; v -= s)
        KxEpochDiagramOps::DrawAxisTick(sheet, paper, 1, zeroY + KxEpochDiagramOps::ToPlanLength(v, unit, ds), 1, v,
                                        decimals);
}

void KxPipeTimeDiagrams::DrawTimeBand(KxDrawBase& sheet, const Axis& axis, double bottom, double zeroY)
{
    const KxEpochTimeDiagrams::Band band{1, bottom + 2, 16.4, 2};
    // The calendar places its ticks by the days elapsed since t0 at the time scale: t0 at x = 1, so that the days
    // of the span fill the band and no more.
    const KxEpochDiagramOps::Paper paper{-axis.timeScale / 100, 0, 100 / axis.timeScale, 1};
    if (m_order.logarithmic)
        m_factor = KxEpochTimeDiagrams::DrawLogTimeAxis(sheet, paper, axis.t0, axis.t1, band);
    else
        KxEpochTimeDiagrams::DrawCalendarAxis(sheet, paper, axis.t0, axis.t1, band);
    // Set again so that the box and the zero line get this layer and pen whatever the band drawing
    // has left behind.
    sheet.SetLayer(QStringLiteral("FRAME"), 0);
    sheet.SetOldPen(kxpipetimediagrams::kTextPen);
    kxpipetimediagrams::TimeBox(sheet, 0, bottom, kxpipetimediagrams::kWidth, bottom + 2);
    kxpipetimediagrams::TimeLine(sheet, TimeToPaper(axis, 0), zeroY, kxpipetimediagrams::kWidth, zeroY);
}

QString KxPipeTimeDiagrams::ZeroValue(std::int64_t row, int code) const
{
    double at[3] = {0, 0, 0};
    m_data.Points().GetFirstPoint(row, &at[0], &at[1], &at[2], nullptr);
    QString text;
    // The code is a set of bits, 1 easting, 2 northing and 4 elevation: code 3 lists two
    // coordinates and code 7 all three, each followed by a space.
    for (int bit = 0; bit < 3; ++bit)
        if (code & (1 << bit)) text += KxPointCoordTexts::FormatZ(at[bit], 3, 0, u'.', 0) + u' ';
    return text + QStringLiteral("(m)");
}
