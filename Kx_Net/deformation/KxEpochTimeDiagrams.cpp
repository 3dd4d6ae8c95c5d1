/*
 * Draws time-distance diagrams: how far compared points moved, or how fast, over the times of the
 * epochs, either for the setup's rows together with a legend or for a single point. Draw finds the
 * value range and time span, fits them to the measures of the frame file, gathers the positions in
 * a Layout and opens a sheet through the target. DrawAxes and then DrawCurves fill that sheet.
 * Their order matters: on a logarithmic axis DrawAxes stores the factor that later calls of
 * Layout::X rely on. Paper lengths are in cm, times in days.
 */
#include "deformation/KxEpochTimeDiagrams.h"

#include "api/KxProject.h"
#include "app/KxReports.h"
#include "deformation/KxAxisReference.h"
#include "deformation/KxCompareLists.h"
#include "deformation/KxEpochSet.h"
#include "deformation/KxEpochSheetTarget.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawResources.h"
#include "drawing/KxDrawScales.h"
#include "objects/KxLayer.h"
#include "objects/KxLineTypes.h"
#include "platform/KxFormat.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxTime.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace kxepochtimediagrams
{
using Ops = KxEpochDiagramOps;
using Paper = KxEpochDiagramOps::Paper;

// Positions in the setup's parameter list, which must hold at least fifteen entries. Numbers are
// read through Param; the frame file is taken as text.
enum Param
{
    kLengthScale = 10,
    kLogarithmic = 11,
    kFrameFile = 12,
    kDecimals = 13,
    kMinChange = 14,
};

struct TimeString
{
    unsigned id;
    const char* text;
};

// The ids within a group must stay consecutive and in the order easting, northing, elevation, 2D,
// 3D, because ByMask computes them by offset. Texts with "|" hold alternatives that Part picks by
// position, so their order counts as well.
const TimeString kTimeStrings[] = {
    {29199, "For the diagram %s an FRM file with fixed height (Parameter R22: %.1f cm) is used. However, the diagram "
            "is higher than this: %.1f cm. Please adapt the scale of the lenghts or the plan height."},
    {29269, "Representation of easting changes in %s"},
    {29270, "Representation of northing changes in %s"},
    {29271, "Representation of elevation changes in %s"},
    {29272, "Representation of 2D distance changes in %s"},
    {29273, "Representation of 3D distance changes in %s"},
    {29274, " (relating to first epoch)| (relating to previous epoch)"},
    {29275, "Change in easting (%s)"},
    {29276, "Change in northing (%s)"},
    {29277, "Change in elevation (%s)"},
    {29278, "Change in 2D distance (%s)"},
    {29279, "Change in 3D distance (%s)"},
    {29290, "Change in easting at point %s in %s"},
    {29291, "Change in northing at point %s in %s"},
    {29292, "Change in elevation at point %s in %s"},
    {29293, "Change in 2D distance at point %s in %s"},
    {29294, "Change in 3D distance at point %s in %s"},
    {29295, "Scale of displacements|Scale of velocities"},
    {29296, "Zero value = "},
    {29297, "Time-Distance Diagram"},
    {29298, "Diagram %s"},
    {29299, "Point name"},
    {29300, "Year|Month|Day|Years|Months|Days"},
    {29305, "Representation of alignment station changes in %s"},
    {29306, "Representation of alignment offset changes in %s"},
    {29307, "Change in alignment station (%s)"},
    {29308, "Change in alignment offset (%s)"},
    {29319, "Change in alignment station at point %s in %s"},
    {29320, "Change in alignment offset at point %s in %s"},
};

QString Text(unsigned id)
{
    return kxw::LoadString(id);
}

// Parts count from 0, so Part(29300, 3) is "Years". A part past the last one gives an empty
// string.
QString Part(unsigned id, int part)
{
    return Text(id).section(u'|', part, part);
}

/// The string of the mask among the five of a kind (easting, northing, elevation, 2D, 3D), the first two referred to
/// an alignment by their own.
unsigned ByMask(unsigned first, unsigned alignmentFirst, int mask, bool alignment)
{
    // Only the single coordinates 1 and 2 have alignment texts: with first 29275 and
    // alignmentFirst 29307, mask 2 gives 29308. Elevation and the distances share their texts with
    // the plain case.
    if (alignment && (mask == 1 || mask == 2)) return alignmentFirst + static_cast<unsigned>(mask - 1);
    switch (mask) {
    case 1: return first;
    case 2: return first + 1;
    case 4: return first + 2;
    // Masks are bit sums while the texts put elevation before the 2D distance, so mask 4 takes the
    // third text and mask 3 the fourth.
    case 3: return first + 3;
    default: return first + 4;
    }
}

// Height of the ordinary labels. A character is reckoned as 0.7 of it, 0.126 cm, to judge whether
// a label fits its space.
constexpr double kLabel = 0.18;
constexpr double kCharacter = 0.7 * kLabel;
/// The width (cm) the days are labelled at on the calendar axis, at the least: a label with room on both sides.
constexpr double kDayLabelWidth = 0.324;
/// The width (cm) of a day's label itself: two characters.
constexpr double kDayLabelText = 2 * kCharacter;

// Removes leading blanks only; tabs and trailing blanks stay. An empty text or one of blanks alone
// gives an empty text.
QString TrimmedLeft(const QString& text)
{
    qsizetype k = 0;
    while (k < text.size() && text[k] == u' ')
        ++k;
    return text.mid(k);
}

// The first call passes 0 to begin a new line and the others 1 to continue it; the fifth point
// repeats the first to close the box.
void Box(KxDrawBase& sheet, const Paper& paper, double left, double bottom, double right, double top)
{
    sheet.AddToLine(paper.X(left), paper.Y(bottom), 0);
    sheet.AddToLine(paper.X(left), paper.Y(top), 1);
    sheet.AddToLine(paper.X(right), paper.Y(top), 1);
    sheet.AddToLine(paper.X(right), paper.Y(bottom), 1);
    sheet.AddToLine(paper.X(left), paper.Y(bottom), 1);
}

struct Date
{
    int year, month, day;
};

Date DateOf(double days)
{
    KxTime t;
    t.SetTime(days, 0);
    return {t.GetYear(), t.GetMonth(), t.GetDay()};
}

/// One counter of the logarithmic axis: its unit in days, its row and where it ticked last.
struct LogCounter
{
    double unit;
    double rowTop;
    // Units passed at the last tick, counted in steps of 1 up to 10, then of 10 up to 100, and so
    // on.
    double count = 0;
    double step = 1;
    // The count at which the step next grows tenfold; this count also gets a label.
    double decade = 10;
    double last = 0;
};
} // namespace kxepochtimediagrams

KXW_REGISTER_RESOURCES(KxEpochTimeDiagrams)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    for (const kxepochtimediagrams::TimeString& s : kxepochtimediagrams::kTimeStrings)
        r.AddString(module, static_cast<int>(s.id), QString::fromUtf8(s.text));
}

/// Where the parts of a diagram lie on its sheet (cm) and how its time axis maps days.
struct KxEpochTimeDiagrams::Layout
{
    KxEpochDiagramOps::Paper paper;
    // Left edge of the boxes, origin of the time axis 1 cm to its right, and right edge. The strip
    // between the first two holds the value labels.
    double xl = 0, xo = 0, xr = 0;
    // Bottom and top of the plot area. The epoch dates hang below yb.
    double yb = 0, top = 0;
    double legendY = 0;
    // Bottom of the time band's box, bottom of the legend box and height of the legend box.
    double B = 0, F = 0, lambda = 0;
    // The value range in the units shown. It includes zero, which the tick loops in DrawAxes count
    // on.
    double lo = 0, hi = 0;
    double first = 0, t1 = 0;
    // The day at the axis origin; X subtracts it from a time.
    double t0 = 0;
    bool logarithmic = false;
    // Paper length of one decade on a logarithmic axis. It is 0 until DrawAxes has drawn that
    // axis, so X must not be used before then in logarithmic mode.
    double factor = 0;
    bool legend = true;
    double scale = 1;
    /// The sheet x of a time (days).
    double X(double time) const
    {
        double x = 0, y = 0;
        KxEpochDiagramOps::ToPlanPoint(paper, time - t0, 0, logarithmic, factor, xo, &x, &y);
        return x;
    }
};

// The setup's epochs pointer is dereferenced here and must not be null.
KxEpochTimeDiagrams::KxEpochTimeDiagrams(const KxEpochVectorDiagrams::Setup& setup, KxEpochSheetTarget& target,
                                         KxReports& reports)
    : m_setup(setup), m_epochs(*setup.epochs), m_target(target), m_reports(reports)
{
}

// Blank or unreadable text counts as 0, which Draw rejects for the length scale and which means a
// calendar axis for the logarithmic switch.
double KxEpochTimeDiagrams::Param(int index) const
{
    return m_setup.parameters[static_cast<std::size_t>(index)].trimmed().toDouble();
}

bool KxEpochTimeDiagrams::WithTimes() const
{
    return m_epochs.HasTimes();
}

// Fetches the row's coordinates in an epoch, as station and offset when an axis mode is set and a
// reference exists. False means that the row has no point there or that the reference gave no
// position; callers then skip the epoch, so a curve joins the neighbouring epochs directly.
bool KxEpochTimeDiagrams::RowPoint(std::int64_t row, int epoch, double p[3]) const
{
    KxAxisReference* reference = m_epochs.GetAxisMode() != 0 ? m_epochs.GetAxisReference() : nullptr;
    const std::int64_t index = reference ? reference->GetPointIndex(row, epoch) : m_epochs.GetPointIndex(row, epoch);
    if (index < 0) return false;
    KxProject* project = m_epochs.GetProject(epoch, 1);
    p[0] = p[1] = p[2] = 0;
    if (reference) return reference->GetPoint(project, index, &p[0], &p[1], &p[2], false) != 0;
    KxEpochSet::GetPoint(project, index, &p[0], &p[1], &p[2]);
    return true;
}

// Single coordinates keep their sign, while 2D and 3D distances are never negative. A shift of (3,
// -4, 0) gives 3 for mask 1, -4 for mask 2 and 5 for mask 3.
double KxEpochTimeDiagrams::Change(const double p[3], const double reference[3], int mask)
{
    const double dx = p[0] - reference[0];
    const double dy = p[1] - reference[1];
    const double dz = p[2] - reference[2];
    switch (mask) {
    case 1: return dx;
    case 2: return dy;
    case 3: return std::hypot(dx, dy);
    case 4: return dz;
    default: return std::sqrt(dx * dx + dy * dy + dz * dz);
    }
}

// Goes through the epochs as DrawCurves does, so that the range fits the curve drawn later. A row
// with fewer than two found points gives 0 for both limits.
double KxEpochTimeDiagrams::GetChangeRange(std::int64_t row, int mask, double* smallest, double* largest) const
{
    const KxCompareLists::Units& u = m_setup.units;
    // Starting from zero keeps the zero line within the range even if all changes have the same
    // sign.
    double lo = 0, hi = 0;
    bool have = false;
    double reference[3] = {0, 0, 0};
    double referenceTime = 0;
    for (int e = 0; e < m_epochs.GetCount(1); ++e) {
        double p[3];
        if (!RowPoint(row, e, p)) continue;
        const double time = m_epochs.GetProject(e, 1)->GetTime();
        if (have) {
            const double v = KxCompareLists::ConvertDisplacement(Change(p, reference, mask), time - referenceTime,
                                                                 u.dimension, u.lengthUnit, u.timeUnit, nullptr, 7,
                                                                 false, false);
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
        // The first point found becomes the reference. With dimension 1, velocities, the reference
        // moves on to each found epoch: eastings 10.000, 10.002, 9.999 give changes of +0.002 and
        // -0.001 against the first epoch, but +0.002 and -0.003 against the previous one.
        if (!have || u.dimension == 1) {
            std::copy(p, p + 3, reference);
            referenceTime = time;
        }
        have = true;
    }
    if (smallest) *smallest = lo;
    if (largest) *largest = hi;
    return hi - lo;
}

// Chooses the rows by the paper width of a month, then walks the days from t0 to t1. Whenever a
// day, month or year changes, it closes the interval just passed with a tick and labels that
// interval, not the new one, in its middle.
void KxEpochTimeDiagrams::DrawCalendarAxis(KxDrawBase& sheet, const KxEpochDiagramOps::Paper& paper, double t0,
                                           double t1, const Band& band)
{
    using namespace kxepochtimediagrams;
    const double c = band.height / 3;
    const double yt = band.top;
    const double y1 = yt - c / 2;
    const double y2 = y1 - c;
    const double y3 = y1 - 2 * c;
    const double g = 365 * paper.ax;
    const double h = g / 12;
    const double dayWidth = g / 365;
    // Below 0.05 cm a month, ticks for months would run together, so only years are ticked and
    // about every fifth is labelled. Above 0.252 cm, the width of two characters, months and days
    // get rows of their own.
    const bool fiveYears = g <= 0.252 || h < 0.05;
    const bool threeRows = !fiveYears && h > 0.252;
    const int monthStep = h < 0.12 ? 2 : 1;
    const int rows = threeRows ? 3 : 2;
    const double bottom = yt - rows * c;
    // Days between two day ticks, so that a label fits: at 0.1 cm a day, 0.324 / 0.1 gives 4 days.
    // The small tolerance keeps rounding from adding a day.
    double step = threeRows ? std::max(1.0, std::ceil(kDayLabelWidth / dayWidth - 1e-9)) : 1.0;
    const double firstStep = step;
    sheet.SetOldPen(38);
    sheet.SetLineStyle(1, 1.0);
    Box(sheet, paper, band.x0, bottom, band.x0 + band.width, yt);
    Ops::DrawLine(sheet, paper, band.x0, yt - c, band.x0 + band.width, yt - c);
    if (threeRows) Ops::DrawLine(sheet, paper, band.x0, yt - 2 * c, band.x0 + band.width, yt - 2 * c);
    sheet.SetTextAlign(23);
    Ops::DrawText(sheet, paper, band.x0 - 0.09, fiveYears ? y2 : y1, kLabel, Part(29300, 0));
    if (threeRows) {
        Ops::DrawText(sheet, paper, band.x0 - 0.09, y2, kLabel, Part(29300, 1));
        Ops::DrawText(sheet, paper, band.x0 - 0.09, y3, kLabel, Part(29300, 2));
    }
    const auto tick = [&](double x, double from, double to) { Ops::DrawLine(sheet, paper, x, from, x, to); };
    const auto label = [&](double x, double y, const QString& text, int align) {
        if (text.isEmpty()) return;
        sheet.SetTextAlign(align);
        Ops::DrawText(sheet, paper, x, y, kLabel, text);
    };
    bool started = false;
    Date last{};
    double yearX = 0, monthX = 0, dayX = 0;
    int labelledYear = DateOf(t0).year;
    // The bound uses the first step because the step may grow to 365 in the loop. It reaches past
    // t1 so that a position at or after t1 can close the last intervals.
    for (double pos = std::floor(t0); pos < t1 + firstStep; pos += step) {
        const Date d = DateOf(pos);
        // The first and last intervals begin and end with the axis, not at whole days or a step beyond it, so that
        // their labels stay on the band.
        const double x = paper.SheetX(std::clamp(pos, t0, t1) - t0);
        if (!started) {
            started = true;
            last = d;
            yearX = monthX = dayX = x;
            continue;
        }
        // Long steps move on day by day to the first day of the next year.
        if (step > 30 && d.year == last.year) {
            // Together with the loop's own increment this advances one day. From 1 January of a
            // leap year, 365 days lead only to 31 December, and one more day reaches the new year.
            pos += 1 - step;
            continue;
        }
        const bool end = pos >= t1;
        // The end of the axis counts as a change of year, and so of month and day, which labels
        // the intervals still open. No tick is drawn there, as the box already has its side.
        const bool yearChange = d.year != last.year || end;
        const bool monthChange = d.month != last.month || yearChange;
        const bool dayChange = d.day != last.day || monthChange;
        if (threeRows && dayChange) {
            if (!end) tick(x, yt - 2 * c, bottom);
            // The first and last intervals may be cut by the axis: one too narrow for its label stays blank.
            if (x - dayX >= kDayLabelText - 1e-9)
                label((dayX + x) / 2, y3, QStringLiteral("%1").arg(last.day, 2, 10, QLatin1Char('0')), 22);
            dayX = x;
        }
        if (threeRows && monthChange) {
            if (!end) tick(x, yt - c, bottom);
            label((monthX + x) / 2, y2, Ops::FormatMonthLabel(last.month, x - monthX, last.day, kLabel), 22);
            monthX = x;
        }
        if (yearChange) {
            if (fiveYears) {
                if (!end) tick(x, yt, yt - c);
                // Starting in 2001, the change to 2007 labels 2006, and the change to 2012 labels
                // 2011.
                if (d.year > labelledYear + 5) {
                    tick((yearX + x) / 2, yt - c, yt - c - 0.15);
                    label(x, y2, QString::number(last.year), 23);
                    labelledYear = last.year;
                    // From the first label on, whole years are enough.
                    step = 365;
                }
            } else {
                if (!end) tick(x, yt, bottom);
                label((yearX + x) / 2, y1, Ops::FormatYearLabel(last.year, x - yearX, kLabel), 22);
                for (int j = monthStep; !threeRows && j < last.month; j += monthStep) {
                    // A year that ran to December is measured back from its end, because the first
                    // one may begin in mid-year at the axis origin. An unfinished last year is
                    // measured forward from its start.
                    const double mx = last.month == 12 ? x - j * h : yearX + j * h;
                    if (mx > band.x0) tick(mx, yt - c, yt - 2 * c);
                }
            }
            yearX = x;
        }
        last = d;
        if (end) break;
    }
}

// Draws rows for years, months of 30 days and years of 365 days, with days at the bottom, and
// returns the paper length of a decade. The span must exceed one day, or its logarithm is not
// positive; Draw sees to this by choosing the calendar axis otherwise.
double KxEpochTimeDiagrams::DrawLogTimeAxis(KxDrawBase& sheet, const KxEpochDiagramOps::Paper& paper, double t0,
                                            double t1, const Band& band)
{
    using namespace kxepochtimediagrams;
    const double c = band.height / 3;
    const double yt = band.top;
    // Day 1 lies at the origin, since its logarithm is 0. With a 12 cm band and 1000 days, f is 4
    // cm and day 10 lies at 4 cm, day 100 at 8 cm.
    const double f = band.width / std::log10(t1 - t0);
    sheet.SetOldPen(38);
    sheet.SetLineStyle(1, 1.0);
    Box(sheet, paper, band.x0, yt - 3 * c, band.x0 + band.width, yt);
    Ops::DrawLine(sheet, paper, band.x0, yt - c, band.x0 + band.width, yt - c);
    Ops::DrawLine(sheet, paper, band.x0, yt - 2 * c, band.x0 + band.width, yt - 2 * c);
    sheet.SetTextAlign(23);
    for (int row = 0; row < 3; ++row)
        Ops::DrawText(sheet, paper, band.x0 - 0.09, yt - (row + 0.5) * c, kLabel, Part(29300, 3 + row));
    sheet.SetTextAlign(21);
    std::array<LogCounter, 3> counters{{{1, yt - 2 * c}, {30, yt - c}, {365, yt}}};
    for (double d = t0; d < t1 + 1; d += 1) {
        // Rounding removes what repeated addition to a fractional start leaves over. The counters
        // compare with exact day numbers, so no whole day may be missed.
        const double e = std::round(d - t0);
        if (e < 1) continue;
        const double x = band.x0 + std::log10(e) * f;
        for (LogCounter& counter : counters) {
            // The day counter ticks at 1 to 10, then 20, 30 and on to 100; the month counter ticks
            // at days 30, 60 and on to 300, then 600.
            if (std::fabs(e - counter.last - counter.step * counter.unit) > 1e-9) continue;
            counter.count += counter.step;
            counter.last = e;
            Ops::DrawLine(sheet, paper, x, counter.rowTop, x, counter.rowTop - c);
            const QString text = QString::number(counter.count, 'f', 0);
            const bool labelled = counter.count == 1 || counter.count == counter.decade;
            // Labels stand at 1, 10, 100 and so on, provided the text still fits before the band's
            // right end.
            if (labelled && band.width - (x - band.x0) >= text.size() * kCharacter)
                Ops::DrawText(sheet, paper, x, counter.rowTop - c / 2, kLabel, text);
            // This follows the label test, which needs the decade just reached.
            if (counter.count >= counter.decade) {
                counter.decade *= 10;
                counter.step *= 10;
            }
        }
    }
    return f;
}

int KxEpochTimeDiagrams::DrawTimeDistDiagram(int mask)
{
    return Draw(-1, mask);
}

int KxEpochTimeDiagrams::DrawPointTimeDistDiagram(std::int64_t row, int mask)
{
    return Draw(row, mask);
}

// Draws each row on a layer of its own name, with a symbol per found epoch and lines between them.
// With a legend it adds the row's entry and styles the layer; a single point gets its zero value
// written inside the plot instead.
void KxEpochTimeDiagrams::DrawCurves(KxDrawBase& sheet, const Layout& layout, const std::vector<std::int64_t>& rows,
                                     int mask)
{
    using namespace kxepochtimediagrams;
    const KxCompareLists::Units& u = m_setup.units;
    const Paper& paper = layout.paper;
    const double minimum = Param(kMinChange);
    const int decimals = std::max(0, static_cast<int>(Param(kDecimals)));
    double legendY = layout.legendY;
    int k = 0;
    const double zeroY = paper.SheetY(0);
    for (std::int64_t row : rows) {
        const QString name = TrimmedLeft(m_epochs.GetRowName(row));
        sheet.SetLayer(name, 0);
        sheet.SetOldPen(28);
        bool have = false;
        double reference[3] = {0, 0, 0};
        double zero[3] = {0, 0, 0};
        double referenceTime = 0;
        double px = 0, py = 0;
        // The cycles of symbols, line types and colours advance with every point.
        const int number = layout.legend ? KxEpochDiagramOps::EpochSymbol(k) : 3;
        // Found once for the point's symbols in every epoch and its legend row.
        KxSymbol* symbol = KxDrawResources::GetSymbol(sheet.GetSymbols(), number);
        for (int e = 0; e < m_epochs.GetCount(1); ++e) {
            double p[3];
            if (!RowPoint(row, e, p)) continue;
            const double time = m_epochs.GetProject(e, 1)->GetTime();
            if (!have) {
                std::copy(p, p + 3, reference);
                std::copy(p, p + 3, zero);
                referenceTime = time;
            }
            double change = have ? Change(p, reference, mask) : 0;
            // Compared before the conversion, thus in the coordinates' own unit and not in the
            // unit or velocity shown.
            if (std::fabs(change) < minimum) change = 0;
            const double value = KxCompareLists::ConvertDisplacement(change, time - referenceTime, u.dimension,
                                                                     u.lengthUnit, u.timeUnit, nullptr, 7, false,
                                                                     false);
            const double x = layout.X(time);
            const double y = zeroY + KxEpochDiagramOps::ToPlanLength(value, u.lengthUnit, layout.scale);
            sheet.AddSymbol(symbol, paper.X(x), paper.Y(y), paper.H(0.1), 0);
            if (have) KxEpochDiagramOps::DrawLine(sheet, paper, px, py, x, y);
            px = x;
            py = y;
            // Moves the reference as GetChangeRange does. The zero value keeps the first found
            // coordinates for the legend.
            if (have && u.dimension == 1) {
                std::copy(p, p + 3, reference);
                referenceTime = time;
            }
            have = true;
        }
        // The coordinates chosen by the mask's bits: mask 3 lists easting and northing, mask 4 the
        // elevation alone.
        QString zeros;
        for (int bit = 0; bit < 3; ++bit)
            if (mask & (1 << bit)) zeros += FormatDouble(zero[bit], decimals, 0, 0) + u' ';
        zeros += QStringLiteral("(m)");
        if (!layout.legend) {
            sheet.SetTextAlign(11);
            KxEpochDiagramOps::DrawText(sheet, paper, layout.xo + 0.2, layout.yb + 0.1, kLabel,
                                        Text(29296) + u' ' + zeros);
            continue;
        }
        sheet.SetTextAlign(21);
        KxEpochDiagramOps::DrawText(sheet, paper, layout.xo + 5, legendY, kLabel, zeros);
        KxEpochDiagramOps::DrawText(sheet, paper, layout.xo, legendY, kLabel, name);
        sheet.AddSymbol(symbol, paper.X(layout.xo + 3.25), paper.Y(legendY), paper.H(0.1), 0);
        KxEpochDiagramOps::DrawLine(sheet, paper, layout.xo + 3.5, legendY, layout.xo + 4.75, legendY);
        // The same 0.5 cm a row that Draw reckons with for the legend's height.
        legendY -= 0.5;
        if (KxLayer* layer = sheet.GetCurrentLayer()) {
            if (KxLineTypes* table = sheet.GetLineTypes())
                if (KxLineType* type = table->GetLineType(KxEpochDiagramOps::EpochLineType(k), 0))
                    layer->SetStyle(type);
            // A layer that already has a colour keeps it.
            if (layer->GetColor() == 0) layer->SetColor(KxEpochDiagramOps::EpochColour(k));
        }
        ++k;
    }
}

// Draws everything except the curves. The layout is not const because the logarithmic axis
// supplies its factor here.
void KxEpochTimeDiagrams::DrawAxes(KxDrawBase& sheet, Layout& layout, std::int64_t row, int mask)
{
    using namespace kxepochtimediagrams;
    const KxCompareLists::Units& u = m_setup.units;
    const Paper& paper = layout.paper;
    const auto plan = [&](double v) { return KxEpochDiagramOps::ToPlanLength(v, u.lengthUnit, layout.scale); };
    const QString shortUnit = KxCompareLists::GetUnitText(u.dimension, u.lengthUnit, u.timeUnit, true);
    sheet.SetOldPen(28);
    Box(sheet, paper, layout.xl, layout.B + 2.5, layout.xr, layout.top);
    KxEpochDiagramOps::DrawLine(sheet, paper, layout.xl, layout.yb, layout.xr, layout.yb);
    KxEpochDiagramOps::DrawLine(sheet, paper, layout.xo, layout.yb, layout.xo, layout.top);
    // The time band: its axis first, whose factor places every later position on a logarithmic axis.
    const Band band{layout.xo, layout.B + 2, layout.xr - layout.xo, 2};
    if (layout.logarithmic) {
        layout.factor = DrawLogTimeAxis(sheet, paper, layout.t0, layout.t1, band);
    } else {
        DrawCalendarAxis(sheet, paper, layout.t0, layout.t1, band);
    }
    sheet.SetOldPen(28);
    // On a calendar axis with a legend the caption starts at the line of the first epoch, which
    // lies a little right of the origin.
    const double captionX = !layout.legend || layout.logarithmic ? layout.xo : layout.X(layout.first);
    sheet.SetTextAlign(31);
    KxEpochDiagramOps::DrawText(sheet, paper, captionX + 0.2, layout.top - 0.2, kLabel,
                                kxw::Format(Text(ByMask(29275, 29307, mask, m_epochs.GetAxisMode() != 0)), shortUnit));
    int decimals = 0;
    const double step = KxEpochDiagramOps::GetTickStep(layout.scale, u.lengthUnit, &decimals);
    // Ticks run up from zero and then down from the first negative step, so zero is ticked once.
    // With a step of 5 and a range of -7 to 12 they stand at 0, 5, 10 and -5. The 0.001 keeps a
    // tick at the limit despite rounding.
    for (double v = 0; v < layout.hi + 0.001; v += step)
        KxEpochDiagramOps::DrawAxisTick(sheet, paper, 0, plan(v), 1, v, decimals);
    for (double v = -step; v > layout.lo - 0.001; v -= step)
        KxEpochDiagramOps::DrawAxisTick(sheet, paper, 0, plan(v), 1, v, decimals);
    sheet.SetOldPen(28);
    Box(sheet, paper, layout.xl, layout.B, layout.xr, layout.B + 2);
    KxEpochDiagramOps::DrawLine(sheet, paper, layout.X(layout.t0), paper.SheetY(0), layout.xr, paper.SheetY(0));
    if (layout.legend) {
        Box(sheet, paper, layout.xl, layout.F, layout.xr, layout.F + layout.lambda);
        sheet.SetTextAlign(11);
        KxEpochDiagramOps::DrawText(sheet, paper, layout.xo, layout.B - 1.0, 0.25, Text(29299));
        KxEpochDiagramOps::DrawText(sheet, paper, layout.xo + 5, layout.B - 1.0, 0.25, Text(29296));
    }
    // The diagram of a single point marks just the epochs where that point exists; the common one
    // marks them all.
    for (int e = 0; e < m_epochs.GetCount(1); ++e) {
        double p[3];
        if (row >= 0 && !RowPoint(row, e, p)) continue;
        const double time = m_epochs.GetProject(e, 1)->GetTime();
        const double x = layout.X(time);
        KxEpochDiagramOps::DrawLine(sheet, paper, x, layout.yb, x, layout.top);
        sheet.SetTextAlign(21);
        KxEpochDiagramOps::DrawText(sheet, paper, x, layout.yb - 0.3, kLabel,
                                    KxEpochDiagramOps::FormatEpochDate(time, WithTimes()), -90);
    }
}

// A negative row stands for the setup's rows together. The checks that can fail come before
// StartSheet or with it, so a return of 0 leaves m_made at 0 and no content drawn.
int KxEpochTimeDiagrams::Draw(std::int64_t row, int mask)
{
    using namespace kxepochtimediagrams;
    m_made = 0;
    const bool single = row >= 0;
    const KxCompareLists::Units& u = m_setup.units;
    const QString file = m_setup.parameters[kFrameFile].trimmed();
    std::vector<double> r;
    if (!m_target.LoadFrame(file, r)) return 0;
    // Makes R(21) and R(22) readable for short frame files; the 0 filled in means that width and
    // height are not fixed.
    r.resize(std::max<std::size_t>(r.size(), 22), 0);
    const auto R = [&](int n) { return r[static_cast<std::size_t>(n - 1)]; };
    const double S = Param(kLengthScale);
    const int epochs = m_epochs.GetCount(1);
    if (S <= 0 || epochs < 1) return 0;
    const bool alignment = m_epochs.GetAxisMode() != 0;
    const QString rowName = single ? TrimmedLeft(m_epochs.GetRowName(row)) : QString();
    QString name = single ? kxw::Format(Text(29298), rowName) : Text(29297);
    if (m_setup.titleOption) name = m_setup.title + QStringLiteral(" - ") + name;
    // The time axis: a calendar one starts a little before the first epoch; a logarithmic one over a day or less
    // would have no decade to show and is drawn as a calendar axis.
    const double first = m_epochs.GetProject(0, 1)->GetTime();
    const double lastTime = m_epochs.GetProject(epochs - 1, 1)->GetTime();
    const bool logarithmic = Param(kLogarithmic) != 0 && lastTime - first > 1;
    // The margins are 5 %: epochs spanning 100 days start the axis 5 days early and end it 5.25
    // days late. The first and last epochs give the span, so the epochs are expected in time
    // order.
    const double t0 = logarithmic ? first : first - 0.05 * (lastTime - first);
    double t1 = lastTime + 0.05 * (lastTime - t0);
    // With a single epoch the span is zero, which would make the time scale below divide by zero.
    if (t1 <= t0) t1 = t0 + 1;
    const bool fixedWidth = R(21) < -0.1;
    const bool fixedHeight = R(22) < -0.1;
    // A negative R21 fixes the width of the framed rectangle: -25 leads to A = 24 and a rectangle
    // of A + 1 = 25 cm.
    const double totalWidth = fixedWidth ? 2 * R(4) + R(1) + R(2) - R(21) : 20.9;
    const double A = totalWidth - R(1) - 2 * R(4) - R(2) - 1.0;
    if (A <= 1) return 0;
    // Time scale as days per 100 cm: 200 days over 20 cm give 1000, thus 100 / k = 0.1 cm a day.
    const double k = (t1 - t0) / (A - 1) * 100;
    // The value range, at least 2 cm high on paper, widened evenly about its middle.
    const std::vector<std::int64_t> rows = single ? std::vector<std::int64_t>{row} : m_setup.rows;
    double lo = 0, hi = 0;
    for (std::int64_t r0 : rows) {
        double a = 0, b = 0;
        GetChangeRange(r0, mask, &a, &b);
        lo = std::min(lo, a);
        hi = std::max(hi, b);
    }
    const auto plan = [&](double v) { return KxEpochDiagramOps::ToPlanLength(v, u.lengthUnit, S); };
    if (plan(hi - lo) < 2) {
        // A flat range has no tenth to widen by and takes a tiny fixed step instead.
        const double s = hi - lo < 1e-5 ? 1e-5 : 0.1 * (hi - lo);
        const double perStep = plan(2 * s);
        // A range 1 cm high grows by 0.2 cm a step, so 5 steps reach 2 cm. The loop after it makes
        // up for a step lost to rounding.
        double n = std::max(0.0, std::ceil((2 - plan(hi - lo)) / perStep - 1e-12));
        while (plan(hi - lo + 2 * n * s) < 2)
            ++n;
        lo -= n * s;
        hi += n * s;
    }
    const double D = plan(hi - lo);
    // Leaves 1 cm free below the lowest value and 1 cm above the highest.
    double P = D + 2;
    const double times = WithTimes() ? 0.75 : 0;
    // Five rows need 4 * 0.5 + 0.3 + 0.9 = 3.2 cm: 0.9 above the first row for the headings and
    // 0.3 below the last.
    const double lambda = single ? 0 : (static_cast<double>(rows.size()) - 1) * 0.5 + 0.3 + 0.9;
    const double Ry = R(7) + R(6);
    const double Rx = R(4) + R(2);
    const double F = Ry + 0.5;
    const double B = single ? F : F + lambda + 0.5;
    const double legendPart = single ? 0 : lambda + 0.5;
    double E = legendPart + 5.5 + P + times;
    if (fixedHeight) {
        // The plot reaches up to 0.5 cm below the frame's top.
        P = std::max(P, -R(22) - legendPart - 5.5 - times);
        // E still holds the height needed, so the message can state it. The diagram is drawn all
        // the same, with the frame kept at its fixed height.
        if (E > -R(22)) {
            ++m_warnings;
            m_reports.WriteError(1, QStringLiteral("CompEpo"), kxw::Format(Text(kTooHigh), name, -R(22), E));
        }
        E = -R(22);
    }
    Layout layout;
    layout.xl = Rx + 0.5;
    layout.xo = Rx + 1.5;
    layout.xr = Rx + 0.5 + A;
    layout.yb = B + 4.5 + times;
    layout.top = layout.yb + P;
    layout.t0 = t0;
    layout.legend = !single;
    layout.scale = S;
    layout.legendY = B - 1.4;
    layout.B = B;
    layout.F = F;
    layout.lambda = lambda;
    layout.lo = lo;
    layout.hi = hi;
    layout.first = first;
    layout.t1 = t1;
    layout.logarithmic = logarithmic;
    // The first two values are the time and the value at the sheet's corner. With xo = 3.5 and k =
    // 1000 the corner lies 35 days before t0, which puts t0 at 3.5 cm; likewise the lowest value
    // comes to lie 1 cm above yb.
    const double params[8] = {-layout.xo * k / 100, (plan(lo) - layout.yb - 1) * S / 100, 100 / k, 0, 0, 100 / S,
                              R(4) + R(1) + (A + 1) + R(4) + R(2), Ry + E + R(5) + R(7)};
    KxDrawBase* store = m_target.StartSheet(params, 1, 3, name);
    if (!store) return 0;
    KxDrawBase& sheet = *store;
    layout.paper = KxEpochDiagramOps::Paper::Of(params);
    sheet.SetLayer(Part(29260, 0), 0);
    const QString longUnit = KxCompareLists::GetUnitText(u.dimension, u.lengthUnit, u.timeUnit, false);
    const QString title1 = single ? kxw::Format(Text(ByMask(29290, 29319, mask, alignment)), rowName, longUnit)
                                  : kxw::Format(Text(ByMask(29269, 29305, mask, alignment)), longUnit) +
                                        Part(29274, u.dimension);
    const QString title2 = Part(29295, u.dimension) + u' ' + KxDrawScales::FormatScale(1 / S, 1);
    KxEpochSheetTarget::FrameCall call;
    call.name = name;
    call.file = file;
    call.rect[0] = Rx;
    call.rect[1] = Ry;
    call.rect[2] = Rx + A + 1;
    call.rect[3] = Ry + E;
    call.noGrid = 1;
    call.params = r;
    m_target.PrepareFrame(sheet, sheet, call);
    DrawAxes(sheet, layout, row, mask);
    sheet.SetLineStyle(0, 1.0);
    DrawCurves(sheet, layout, rows, mask);
    sheet.Close();
    m_target.EndSheet();
    // Eight parts, the first three empty. Passing all texts in one arg call keeps a "%1" inside a
    // title from being replaced in turn.
    m_target.SetComment(sheet, QStringLiteral("|||%1|%2|%3|%4|%5")
                                   .arg(m_setup.title, title1, title2, m_setup.parameters[kLengthScale].trimmed(),
                                        QString::number(u.lengthUnit)));
    m_made = 1;
    return 1;
}
