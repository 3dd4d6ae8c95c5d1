/*
 * Turns the shift records of pipes into values, curves, extents, scales, sheet placement and axis
 * ticks, without drawing or keeping state between calls. GetPipeValues reads a record and delivers
 * metres; ComparisonCurves converts these to the unit of the plan kind, whereas EpochExtent leaves
 * them in metres. ComparisonExtent measures the finished curves, GetPlanScales derives s and g
 * from an extent, and SheetRecord places that extent on paper with them. Missing values are marked
 * by kUnset and have to be filtered with IsSet before any arithmetic.
 */
#include "pipecomp/KxPipePlanLayout.h"

#include "api/KxPipeFace.h"
#include "deformation/KxCompareLists.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"

#include <algorithm>
#include <cmath>

namespace kxpipeplanlayout
{
constexpr unsigned kDataTexts = 29091;
constexpr unsigned kLabelPairs = 29101;

QString PlanString(unsigned id)
{
    QString text;
    kxw::StringTable::Load(id, text);
    return text;
}

// The limit lies below kUnset, so the mark is recognised by size rather than by equality. Scaling
// can defeat this: kUnset times 0.001 is 1e97 and would pass as a real value.
bool IsSet(double value)
{
    return value < 1e99;
}

/// Both components missing: missing; else the length with the missing one taken as 0.
double Length(std::initializer_list<double> components)
{
    // Components 3 and 4 give 5, and 3 with an unset one gives 3. The flag tells all components
    // unset, which gives kUnset, from a true length of 0.
    double sum = 0;
    bool any = false;
    for (const double c : components)
        if (IsSet(c)) {
            sum += c * c;
            any = true;
        }
    return any ? std::sqrt(sum) : KxPipePlanLayout::kUnset;
}

/// The label of a tick with the decimals, the unit behind it when given.
QString TickLabel(double value, int decimals, const QString& unit)
{
    QString text = QString::number(value, 'f', std::max(decimals, 0));
    if (!unit.isEmpty()) text += u' ' + unit;
    return text;
}

/// The ticks of one side of the displacement axis, outwards from 0 in direction `sign` up to `end`.
void SideTicks(double end, double t, int sign, int decimals, const QString& unit,
               std::vector<KxPipePlanLayout::Tick>& ticks)
{
    bool labelledYet = false;
    // Ticks of the other side may already be in the list, so the index starts at its present end,
    // and the test after the loop finds out whether this side added anything.
    std::size_t lastLabel = ticks.size();
    bool lastByEnd = false;
    for (int k = 1;; ++k) {
        // Multiplied out from k instead of summed up, so rounding errors do not grow along the
        // axis.
        const double x = sign * k * t;
        if (sign < 0 ? x < end : x > end) break;
        const double fifth = x / (5 * t);
        const bool byFive = std::fabs(fifth - std::round(fifth)) < 1e-5;
        // A side too short for a fifth tick gets its label on the last tick that fits. With t = 1
        // and an end of 3.001, tick 2 is 1.001 away and stays bare, while tick 3 is labelled.
        // Hence a side with ticks always has a label.
        const bool byEnd = !labelledYet && !byFive && std::fabs(x - end) < t;
        KxPipePlanLayout::Tick tick{x, byFive || byEnd, QString()};
        if (tick.labelled) {
            tick.label = TickLabel(x, decimals, QString());
            labelledYet = true;
            lastLabel = ticks.size();
            lastByEnd = byEnd;
        }
        ticks.push_back(tick);
    }
    // The positive side's last label carries the unit: the one past which no fifth tick fits, or the end's.
    if (sign > 0 && lastLabel < ticks.size()) {
        KxPipePlanLayout::Tick& last = ticks[lastLabel];
        // With t = 1, xh = 12 and unit mm the labels stand at 5 and 10, and the latter becomes "10
        // mm".
        if (lastByEnd || last.at + 5 * t > end) last.label = TickLabel(last.at, decimals, unit);
    }
}
} // namespace kxpipeplanlayout

KXW_REGISTER_RESOURCES(KxPipePlanLayout)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    // The first five entries stand in the order of the main values in GetPipeValues;
    // GetComponentText picks them by the same number, so they cannot be reordered alone.
    r.AddString(module, static_cast<int>(kxpipeplanlayout::kDataTexts),
                QStringLiteral("Direction A|Direction B|Longitudinal|Vector A+B|3D vector length|Direction A + Long.|"
                               "Direction B + Long.|Vector A+B + Long.|3D vector length + Long."));
    // Bars separate the pairs and the sign U+20AC the two sides within a pair, the negative side
    // first, as GetLabelPair takes them apart.
    r.AddString(module, static_cast<int>(kxpipeplanlayout::kLabelPairs),
                QString::fromUtf8("Subsidence\u20acUplift|Rate of subsidence\u20acRate of uplift|Compression\u20ac"
                                  "Expansion|Rate of compression\u20acRate of expansion"));
}

double KxPipePlanLayout::ConvertForKind(int kind, double value, double days, const Units& units)
{
    constexpr unsigned texts = KxCompareLists::kPipeUnitTexts;
    // Kinds 4 and 5 are converted like 2 and 3, as plain differences and rates; ComparisonCurves
    // divides by the metres of pipe afterwards.
    if (kind == 1 || kind == 2 || kind == 4)
        return KxCompareLists::ConvertDisplacement(value, 0, 0, units.unit, 0, nullptr, 6, false, false, texts);
    if (kind == 3 || kind == 5)
        return KxCompareLists::ConvertDisplacement(value, days, 1, units.rateUnit, units.rateTimeUnit, nullptr, 6,
                                                   false, false, texts);
    return kUnset;
}

// The result has one entry per pipe slot, so its index remains the epoch index and a missing pipe
// leaves empty curves. Within an epoch each set value adds one point, measured against the
// previous epoch's record for kinds 2 to 5 and taken as it is for kind 1.
std::vector<KxPipePlanLayout::EpochCurves> KxPipePlanLayout::ComparisonCurves(const std::vector<KxPipeFace*>& pipes,
                                                                              const std::vector<double>& times,
                                                                              int type, int kind, const Units& units,
                                                                              KxFeedback& feedback)
{
    using kxpipeplanlayout::IsSet;
    std::vector<EpochCurves> curves(pipes.size());
    KxPipeFace* previous = nullptr;
    double previousTime = 0;
    const bool distortion = kind == 4 || kind == 5;
    for (std::size_t e = 0; e < pipes.size() && e < times.size(); ++e) {
        KxPipeFace* pipe = pipes[e];
        if (!pipe) continue;
        // Counts from the last epoch that had the pipe: with times 0, 30 and 60 and no pipe at 30,
        // the third epoch gets 60 days. For the first pipe the number has no meaning and is not
        // used.
        const double days = times[e] - previousTime;
        // The last set value and its length per curve, from which a distortion is the change per metre.
        double last[2] = {kUnset, kUnset}, lastLength[2] = {0, 0};
        auto add = [&](Curve& curve, int which, double value, double length) {
            // An unset value adds neither value nor length, which keeps the two lists of the curve
            // parallel.
            if (!IsSet(value)) return;
            double point = 0;
            // The first epoch with the pipe has nothing to be compared with, so kinds 2 to 5 draw
            // it as a zero line at its own lengths.
            if (!previous) {
                point = kind == 1 ? ConvertForKind(1, value, 0, units) : 0.0;
            } else {
                const double v = ConvertForKind(kind, value, days, units);
                point = v;
                if (distortion) {
                    // Values 2 at 10 m and 5 at 12 m give (2 - 5) / (12 - 10) = -1.5, so a rising
                    // value counts negative. The first set value of a curve has no neighbour and
                    // gives 0; last is kept per curve so that main and second do not mix.
                    point = IsSet(last[which]) ? (last[which] - v) / (length - lastLength[which]) : 0.0;
                    last[which] = v;
                    lastLength[which] = length;
                }
            }
            curve.values.push_back(point);
            curve.lengths.push_back(length);
        };
        // Kind 1 never gets a reference, since its values are meant from the zero observation on.
        KxPipeFace* reference = previous && kind >= 2 ? previous : nullptr;
        for (int i = 0; i < pipe->GetCount(); ++i) {
            RecordValues values;
            if (!GetPipeValues(*pipe, reference, type, i, feedback, values)) continue;
            add(curves[e].main, 0, values.main, values.length);
            add(curves[e].second, 1, values.second, values.length);
        }
        previous = pipe;
        previousTime = times[e];
    }
    return curves;
}

KxPipePlanLayout::Extent KxPipePlanLayout::EpochExtent(KxPipeFace& pipe, int type, KxFeedback& feedback)
{
    Extent extent;
    for (int i = 0; i < pipe.GetCount(); ++i) {
        RecordValues values;
        // Records that cannot be read and unset values leave the extent alone; if nothing is
        // added, it stays empty with xMin above xMax.
        if (!GetPipeValues(pipe, nullptr, type, i, feedback, values)) continue;
        for (const double v : {values.main, values.second})
            if (kxpipeplanlayout::IsSet(v)) extent.Add(v, values.length);
    }
    return extent;
}

KxPipePlanLayout::Extent KxPipePlanLayout::ComparisonExtent(const std::vector<EpochCurves>& curves, int kind,
                                                            int order, bool smoothAll)
{
    Extent extent;
    const bool smooth = smoothAll || kind == 4 || kind == 5;
    // The inner loop takes each curve by value, so the smoothing below works on a copy and the
    // caller's curves stay unsmoothed.
    for (const EpochCurves& epoch : curves)
        for (Curve curve : {epoch.main, epoch.second}) {
            if (smooth && curve.values.size() >= 2) SmoothValues(curve.values, curve.lengths, order);
            // Bounded by both lists because an even order leaves them unequal: 10 values smoothed
            // with order 4 give 7 means but 6 lengths.
            for (std::size_t i = 0; i < curve.values.size() && i < curve.lengths.size(); ++i)
                extent.Add(curve.values[i], curve.lengths[i]);
        }
    return extent;
}

// The limits start reversed at 1e100 and -1e100, so the first point sets all four. An unset value
// passed in would become xMax, so callers filter beforehand.
void KxPipePlanLayout::Extent::Add(double x, double length)
{
    xMin = std::min(xMin, x);
    xMax = std::max(xMax, x);
    lengthMin = std::min(lengthMin, length);
    lengthMax = std::max(lengthMax, length);
}

// Reads the three components, subtracts the reference where given, and only then forms lengths, so
// a vector length is that of the difference and not the difference of two lengths. On a return of
// 0 the caller's values are untouched.
int KxPipePlanLayout::GetPipeValues(KxPipeFace& pipe, KxPipeFace* reference, int type, int index,
                                    KxFeedback& feedback, RecordValues& values)
{
    using kxpipeplanlayout::IsSet;
    double station = 0, l = kUnset, a = kUnset, b = kUnset;
    if (!pipe.GetShift(index, &station, &l, &a, &b, 0, feedback)) return 0;
    if (reference) {
        // The reference record is matched by index, its station is not compared, and the zeros are
        // the starting values for a reference without such a record.
        double refStation = 0, rl = 0, ra = 0, rb = 0;
        reference->GetShift(index, &refStation, &rl, &ra, &rb, 0, feedback);
        // A component is missing when either record lacks it.
        auto minus = [](double own, double other) { return IsSet(own) && IsSet(other) ? own - other : kUnset; };
        l = minus(l, rl);
        a = minus(a, ra);
        b = minus(b, rb);
    }
    using kxpipeplanlayout::Length;
    const double mains[] = {a, b, l, Length({a, b}), Length({a, b, l})};
    // Types 5 to 8 repeat the mains 0, 1, 3 and 4 and add the longitudinal value as second: type 7
    // gives the length of A and B with l beside it. GetComponentText holds the same mapping and
    // must change with this one.
    const int main = type <= 4 ? type : type == 5 ? 0 : type == 6 ? 1 : type == 7 ? 3 : 4;
    values.length = station;
    // The range is tested before the array is read, so a type outside 0 to 8 yields unset values
    // instead of a read beyond mains.
    values.main = type >= 0 && type <= 8 ? mains[main] : kUnset;
    values.second = type >= 5 && type <= 8 ? l : kUnset;
    // Records hold millimetres.
    if (IsSet(values.main)) values.main *= 0.001;
    if (IsSet(values.second)) values.second *= 0.001;
    return 1;
}

// Uses a running sum: each step adds the new value and drops the oldest of the window. Values 1,
// 2, 6, 4 with order 3 give 9 / 3 = 3 and 12 / 3 = 4, and lengths 0, 1, 2, 3 shrink to 1, 2. Both
// lists are changed in place.
int KxPipePlanLayout::SmoothValues(std::vector<double>& values, std::vector<double>& lengths, int order)
{
    const auto k = static_cast<std::size_t>(std::max(order, 0));
    if (order < 2 || values.size() < k) return static_cast<int>(values.size());
    std::vector<double> means;
    double sum = 0;
    for (std::size_t i = 0; i < values.size(); ++i) {
        sum += values[i];
        if (i + 1 < k) continue;
        means.push_back(sum / static_cast<double>(k));
        sum -= values[i + 1 - k];
    }
    values = std::move(means);
    const std::size_t half = k / 2;
    // Lists of lengths too short for both cuts are left as they are, since erasing would run past
    // their ends.
    if (lengths.size() >= 2 * half) {
        lengths.erase(lengths.end() - static_cast<std::ptrdiff_t>(half), lengths.end());
        lengths.erase(lengths.begin(), lengths.begin() + static_cast<std::ptrdiff_t>(half));
    }
    return static_cast<int>(values.size());
}

std::vector<double> KxPipePlanLayout::Distortions(const std::vector<double>& values, const std::vector<double>& lengths)
{
    std::vector<double> out;
    // Goes as far as the shorter list. Consecutive lengths have to differ, as their difference is
    // the divisor.
    for (std::size_t i = 0; i < values.size() && i < lengths.size(); ++i)
        out.push_back(i == 0 ? 0.0 : (values[i - 1] - values[i]) / (lengths[i] - lengths[i - 1]));
    return out;
}

KxPipePlanLayout::Extent KxPipePlanLayout::RoundExtent(const Extent& extent)
{
    Extent r;
    // Truncation goes towards zero, so the further step of 1 is what makes the range enclose its
    // values: -2.3 becomes -3 and 2.3 as upper end becomes 3. Even a single value gets a width of
    // at least 2, which gives GetPlanScales something to divide.
    r.xMin = std::trunc(extent.xMin) - 1;
    r.xMax = std::trunc(extent.xMax) + 1;
    r.lengthMin = 0;
    r.lengthMax = std::trunc(extent.lengthMax) + 1;
    return r;
}

bool KxPipePlanLayout::GetPlanScales(const ScaleChoice& choice, double windowWidth, double windowHeight,
                                     Extent& extent, double* s, double* g)
{
    // The fixed extent is written back to the caller's one, then type 2 goes on like the free
    // choice. Type 1 looks at neither window nor extent.
    if (choice.type == 2) extent = choice.fixedExtent;
    if (choice.type == 1) {
        *s = choice.lengthScale;
        *g = choice.displacementScale;
        return *s > 0 && *g > 0;
    }
    // A window of 2 cm or less has no room inside its margins; an extent without width or height no scale.
    const double width = extent.xMax - extent.xMin, height = extent.lengthMax - extent.lengthMin;
    // Written as a negated condition so that NaN is refused too; s and g are then not written. A
    // height of 40 m in a window 22 cm high gives 40 / (20 * 0.01) = 200, thus 1:200.
    if (!(windowWidth > 2 && windowHeight > 2 && width > 0 && height > 0)) return false;
    *s = height / ((windowHeight - 2) * 0.01);
    *g = width / ((windowWidth - 2) * 0.01);
    return true;
}

std::array<double, 8> KxPipePlanLayout::SheetRecord(const Extent& extent, double s, double g, const double frame[67])
{
    const double r21 = std::fabs(frame[21]), r22 = std::fabs(frame[22]);
    const double a = extent.xMin, b = extent.xMax;
    // The paper left of the range: the window's left edge, its margin of 1 cm and half the room the range leaves.
    // The range's own lower end is where it starts, also when the whole range lies above zero.
    const double left = frame[2] + frame[4] + 1 + (r21 - 2 - (b - a) / (g / 100)) * 0.5;
    // World x at the left edge of the sheet, so that xMin falls at left on the paper. With r21 =
    // 22, a range of 10 units and g = 100, the range takes 10 cm and 5 cm stay free on either side
    // within the margins.
    const double x0 = a - left * g / 100;
    // World y at the lower edge; it is negative because lengths run downwards from 0.
    const double y0 = -(r22 + frame[6] + frame[7] - 1) * s / 100;
    return {x0, y0, 100 / g, 0, 0, 100 / s, r21 + frame[1] + frame[2] + 2 * frame[4],
            r22 + frame[5] + frame[6] + 2 * frame[7]};
}

std::vector<KxPipePlanLayout::Tick> KxPipePlanLayout::DisplacementTicks(double xl, double xh, double t, int decimals,
                                                                        const QString& unit)
{
    std::vector<Tick> ticks;
    // A step of 0 would keep SideTicks at x = 0 without end, so a step that is not positive, NaN
    // included, gives no ticks.
    if (!(t > 0)) return ticks;
    // The slack of 0.001 on either side keeps a tick that falls right on the limit. Zero itself
    // gets no tick, as both sides start one step away from it.
    kxpipeplanlayout::SideTicks(xl - 0.001, t, -1, decimals, unit, ticks);
    kxpipeplanlayout::SideTicks(xh + 0.001, t, 1, decimals, unit, ticks);
    return ticks;
}

std::vector<KxPipePlanLayout::Tick> KxPipePlanLayout::LengthTicks(double from, double to)
{
    std::vector<Tick> ticks;
    std::size_t last = 0;
    bool any = false;
    for (double at = from + 1; at <= to + 0.001; at += 1) {
        const double fifth = at / 5;
        Tick tick{at, std::fabs(fifth - std::round(fifth)) < 1e-5, QString()};
        if (tick.labelled) {
            // The absolute value lets lengths counted negatively be labelled like positive ones.
            tick.label = QString::number(std::llround(std::fabs(at)));
            last = ticks.size();
            any = true;
        }
        ticks.push_back(tick);
    }
    // From 0 to 12 the labels are "5" and "10 m". The flag is needed because index 0 can be a
    // labelled tick, as with from = 4; without a labelled tick the unit is dropped.
    if (any) ticks[last].label += QStringLiteral(" m");
    return ticks;
}

QString KxPipePlanLayout::GetComponentText(int type, bool second)
{
    const QStringList texts = kxpipeplanlayout::PlanString(kxpipeplanlayout::kDataTexts).split(u'|');
    if (second) return type >= 5 && type <= 8 ? texts.value(2) : QString();
    const int main = type <= 4 ? type : type == 5 ? 0 : type == 6 ? 1 : type == 7 ? 3 : 4;
    return texts.value(main);
}

// Built from the separate component texts, so type 5 reads "Direction A + Longitudinal" with the
// registered wording.
QString KxPipePlanLayout::GetDataText(int type)
{
    const QString second = GetComponentText(type, true);
    return GetComponentText(type, false) + (second.isEmpty() ? QString() : QStringLiteral(" + ") + second);
}

std::array<QString, 2> KxPipePlanLayout::GetLabelPair(int kind)
{
    // Kinds 0 to 2 share the first pair, and kinds 3, 4 and 5 take pairs 1, 2 and 3: kind 4 gives
    // Compression and Expansion. A kind above 5 finds no pair and gives two empty texts.
    const int pair = kind <= 2 ? 0 : kind - 2;
    const QString texts = kxpipeplanlayout::PlanString(kxpipeplanlayout::kLabelPairs).split(u'|').value(pair);
    return {texts.section(QChar(0x20AC), 0, 0), texts.section(QChar(0x20AC), 1, 1)};
}
