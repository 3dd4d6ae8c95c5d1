/*
 * Checks a colour ramp and turns its start, step and end into preview bands or into entries merged
 * with an existing class list. CheckRamp comes first: when it refuses, Bands returns an empty list
 * and both ApplyToClasses leave their lists as they are. The merges build new lists while still
 * reading the old ones and put them in place as the last step.
 */
#include "display/KxColorRamp.h"

#include "display/KxDtmGradient.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <algorithm>
#include <cmath>

namespace kxcolorramp
{
const char16_t* const kStartNotBelowEnd = u"Der Anfangswert %f muss kleiner als der Endwert %f sein.";
const char16_t* const kStepTooSmall = u"Bitte verwenden Sie eine Schrittweite größer als 0.0!";
const char16_t* const kStepCount = u"Aus den eingegebenen Werten ergeben sich keine oder mehr als %d Abstufungen!";

bool Refuse(bool report, KxFeedback& feedback, const char16_t* text)
{
    if (report) feedback.Ask(QStringLiteral("DtmView"), 0, 1085, 0, QString::fromUtf16(text));
    return false;
}
} // namespace kxcolorramp

bool KxColorRamp::CheckRamp(double from, double to, double step, bool report, KxFeedback& feedback)
{
    using namespace kxcolorramp;
    // Written as a negation so that a NaN in either value is refused, as equal values are.
    if (!(from < to)) {
        if (report) feedback.Ask(QStringLiteral("DtmView"), 0, 1085, 0, QString::fromUtf16(kStartNotBelowEnd), from, to);
        return false;
    }
    // Refuses a NaN step too and keeps the divisor of the next line away from zero.
    if (!(step >= 0.0) || std::fabs(step) < 1e-4) return Refuse(report, feedback, kStepTooSmall);
    const double steps = (to - from) / step;
    // From 0 to 10 a step of 2.5 gives 4 and passes; 20 gives 0.5 and 0.005 gives 2000, both
    // refused.
    if (steps < 1.0 || steps > kMaxSteps) {
        if (report) feedback.Ask(QStringLiteral("DtmView"), 0, 1085, 0, QString::fromUtf16(kStepCount), kMaxSteps);
        return false;
    }
    return true;
}

std::uint32_t KxColorRamp::ColorAt(double v) const
{
    return KxDtmGradient::BlendColor(colorFrom, colorTo, from + step, to, v);
}

std::vector<KxColorRamp::Band> KxColorRamp::Bands() const
{
    std::vector<Band> bands;
    if (!CheckRamp(from, to, step, false, KxFeedback::Silent())) return bands;
    // With start 0, step 3 and end 10 the bands end at 3, 6, 9 and 10, so the last one may be
    // narrower.
    for (int k = 1; ValueAt(k) < to; ++k) bands.push_back({ValueAt(k), ColorAt(ValueAt(k))});
    bands.push_back({to, colorTo});
    return bands;
}

QString KxColorRamp::FormatInclination(double value, const QString& reference)
{
    // A ":" wins over a "%" in the reference; 0.025 becomes "1 : " and 40 with the first, 2.5 and
    // " %" with the second.
    if (reference.contains(u':') && value != 0.0) return QStringLiteral("1 : ") + FormatDouble(1.0 / value, 4);
    if (reference.contains(u'%')) return FormatDouble(value * 100.0, 4) + QStringLiteral(" %");
    return FormatDouble(value, 4);
}

void KxColorRamp::ApplyToClasses(std::vector<double>& levels, std::vector<std::int32_t>& colors) const
{
    if (!CheckRamp(from, to, step, false, KxFeedback::Silent())) return;
    const std::size_t count = std::min(levels.size(), colors.size());
    const std::size_t top = count == 0 ? 0 : count - 1;
    std::vector<double> newLevels;
    std::vector<std::int32_t> newColors;
    const auto add = [&](double level, std::int32_t color) {
        newLevels.push_back(level);
        newColors.push_back(color);
    };
    std::size_t copied = 0;
    // Relies on ascending levels: copying ends at the first one not below the start.
    while (copied < top && levels[copied] <= from - kTolerance) {
        add(levels[copied], colors[copied]);
        ++copied;
    }
    // A colour belongs to the band ending at its level, so the start takes the colour of the old
    // band it cuts. Levels 0, 10, 20 and a top entry with a ramp from 5 to 15 by 5 give 0, 5
    // (colour of the old 10), 10, 15, 20 and the top entry.
    add(from, copied > 0 && copied < top ? colors[copied] : -1);
    for (int k = 1; ValueAt(k) <= to - kTolerance; ++k)
        add(ValueAt(k), static_cast<std::int32_t>(ColorAt(ValueAt(k))));
    add(to, static_cast<std::int32_t>(colorTo));
    for (std::size_t i = 0; i < top; ++i) {
        // Old levels inside the ramp, or within the tolerance of its end, are dropped here.
        if (levels[i] >= to + kTolerance) add(levels[i], colors[i]);
    }
    if (count > 0) add(levels[top], colors[top]);
    levels = std::move(newLevels);
    colors = std::move(newColors);
}

void KxColorRamp::ApplyToClasses(std::vector<KxDtmSlopeClass>& classes, const QString& fromText,
                                 const QString& toText) const
{
    if (!CheckRamp(from, to, step, false, KxFeedback::Silent())) return;
    std::vector<KxDtmSlopeClass> result;
    const auto add = [&result](double limit, const QString& text, const QString& description, std::uint32_t color) {
        result.push_back({limit, text, description, static_cast<std::int32_t>(color)});
    };
    std::size_t copied = 0;
    while (copied < classes.size() && classes[copied].inclination < from - kTolerance) {
        result.push_back(classes[copied]);
        ++copied;
    }
    if (copied > 0 && copied < classes.size()) {
        const KxDtmSlopeClass& next = classes[copied];
        // A class already ending at the start keeps its description; otherwise the start text
        // serves as the description too.
        const bool same = std::fabs(next.inclination - from) < kTolerance;
        add(from, fromText, same ? next.description : fromText, static_cast<std::uint32_t>(next.color));
    } else if (copied > 0) {
        // The start lies above every old class, so there is no cut class to take a colour from.
        add(from, fromText, fromText, colorFrom);
    }
    for (int k = 1; ValueAt(k) < to - kTolerance; ++k) {
        const QString text = FormatInclination(ValueAt(k), fromText);
        add(ValueAt(k), text, text, ColorAt(ValueAt(k)));
    }
    add(to, toText, toText, colorTo);
    for (const KxDtmSlopeClass& old : classes) {
        if (old.inclination > to + kTolerance) result.push_back(old);
    }
    classes = std::move(result);
}
