/*
 * Keeps the elevation classes in two parallel vectors, levels and colors, that must stay equally
 * long and end with the top entry, whose level slot is no elevation. Searches over the levels
 * therefore stop one entry early. SetRange and SetGradientData supply the input, and UpdateDerived
 * turns it into firstLevel, step and autoClassCount. It has to run after a change of range,
 * interval or density factor and before AutomaticEntries or ResetClasses, which read those
 * results.
 */
#include "display/KxGradientClassList.h"

#include "display/KxDtmGradient.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace kxgradientclasslist
{
const char16_t* const kTooDense = u"Die Höhenstufen sind mit %.4fm für eine sinnvolle Darstellungsgeschwindigkeit zu "
                                  u"dicht.\n\nDie Der Faktor für die Höhenstufen wird auf %.1f gesetzt, so dass sich "
                                  u"ein Abstand von %.4fm ergibt.";

/// The first 1500 entries and the last one.
template <class T> void KeepBounded(std::vector<T>& values)
{
    const auto bound = static_cast<std::size_t>(KxGradientClassList::kMaxEntries);
    if (values.size() <= bound) return;
    // Copied before the resize, which destroys it. 1600 values become 1501: the first 1500 and the
    // former last one.
    const T last = values.back();
    values.resize(bound);
    values.push_back(last);
}
} // namespace kxgradientclasslist

void KxGradientClassList::SetRange(double lowest, double highest)
{
    minElevation = lowest;
    // Keeps the highest elevation above the lowest, so that a flat model still has a range to
    // spread the ramp over.
    maxElevation = std::max(highest, lowest + 1e-4);
}

void KxGradientClassList::SetGradientData(double newInterval, std::uint32_t base, int mode,
                                          const std::vector<std::int32_t>* newColors,
                                          const std::vector<double>* newLevels, const QString& stored)
{
    interval = newInterval;
    baseColor = base;
    activePage = mode;
    colors = newColors ? *newColors : std::vector<std::int32_t>();
    levels = newLevels ? *newLevels : std::vector<double>();
    kxgradientclasslist::KeepBounded(colors);
    kxgradientclasslist::KeepBounded(levels);
    // Entries without a partner in the other vector are dropped, as later code uses one index for
    // both.
    const std::size_t common = std::min(colors.size(), levels.size());
    colors.resize(common);
    levels.resize(common);
    if (interval <= 0.0 && !stored.isEmpty()) {
        const QStringList fields = stored.split(u'|');
        interval = GetDouble(fields.value(0));
        baseColor = static_cast<std::uint32_t>(GetInt(fields.value(1)));
        activePage = static_cast<int>(GetInt(fields.value(2)));
        // QStringList::value gives an empty string past the end, so a short text ends the loop
        // instead of failing.
        for (int k = 0; k < kMaxEntries && !fields.value(3 + 2 * k).isEmpty(); ++k) {
            colors.push_back(static_cast<std::int32_t>(GetInt(fields.value(3 + 2 * k))));
            levels.push_back(GetDouble(fields.value(4 + 2 * k)));
        }
    }
    // Keeps the interval positive for the divisions in UpdateDerived and Denser.
    interval = std::max(interval, 0.001);
    colors.push_back(static_cast<std::int32_t>(baseColor));
    levels.push_back(densityFactor);
}

void KxGradientClassList::GetGradientData(std::uint32_t& base, std::vector<std::int32_t>* outColors,
                                          std::vector<double>* outLevels) const
{
    base = baseColor;
    if (!outColors && !outLevels) return;
    if (activePage == 1 && !colors.empty()) base = static_cast<std::uint32_t>(colors.back());
    if (outColors) {
        // Leaves out the top entry. The check for empty is needed because end() - 1 is not valid
        // on an empty vector.
        outColors->assign(colors.begin(), colors.empty() ? colors.end() : colors.end() - 1);
        kxgradientclasslist::KeepBounded(*outColors);
    }
    if (outLevels) {
        outLevels->assign(levels.begin(), levels.empty() ? levels.end() : levels.end() - 1);
        kxgradientclasslist::KeepBounded(*outLevels);
    }
}

QString KxGradientClassList::SettingsText() const
{
    QString text = QStringLiteral("%1|%2|%3|").arg(FormatDouble(interval, 3)).arg(baseColor).arg(activePage);
    const std::size_t count = std::min<std::size_t>(levels.size(), kMaxEntries);
    for (std::size_t i = 0; i < count; ++i)
        text += QStringLiteral("%1|%2|").arg(colors[i]).arg(FormatDouble(levels[i], 3));
    return text;
}

void KxGradientClassList::UpdateDerived()
{
    const double range = std::fabs(maxElevation - minElevation);
    // For an interval too small for the range, the derived values keep their previous state.
    if (!(interval > range * 1e-5)) return;
    firstLevel = minElevation;
    step = interval / densityFactor;
    // Range 0 to 10 with interval 3 and density factor 1 gives step 3 and floor(3.33) + 1 = 4
    // levels: 0, 3, 6 and 9.
    autoClassCount = static_cast<int>(std::floor(range / step)) + 1;
}

double KxGradientClassList::LowestShown() const
{
    if (activePage == 1 && levels.size() >= 2) return std::min(minElevation, levels.front());
    return minElevation;
}

double KxGradientClassList::HighestShown() const
{
    // The highest real level is the last but one; the last slot belongs to the top entry.
    if (activePage == 1 && levels.size() >= 2) return std::max(maxElevation, levels[levels.size() - 2]);
    return maxElevation;
}

std::uint32_t KxGradientClassList::RampColor(double v, bool signedRamp) const
{
    return KxDtmGradient::GetRampColor(baseColor, minElevation, maxElevation, v, signedRamp);
}

std::vector<KxGradientClassList::Entry> KxGradientClassList::AutomaticEntries() const
{
    std::vector<Entry> entries{{firstLevel, static_cast<std::int32_t>(RampColor(firstLevel, false))}};
    for (int k = 1; static_cast<int>(entries.size()) < autoClassCount; ++k) {
        const double level = firstLevel + k * step;
        // When the range is a multiple of the step, the last step would fall on the highest
        // elevation, which the entry after the loop already adds.
        if (!(level < maxElevation)) break;
        entries.push_back({level, static_cast<std::int32_t>(RampColor(level - step / 2.0, false))});
    }
    entries.push_back({maxElevation, static_cast<std::int32_t>(baseColor)});
    return entries;
}

int KxGradientClassList::ClassAt(double v) const
{
    const int n = Count();
    if (n < 2) return -1;
    if (v <= levels[0]) return 0;
    // A level belongs to the band below it: with levels 10 and 20 and the top entry, 10 gives 0,
    // 15 and 20 give 1, and 25 gives 2.
    for (int i = 1; i < n - 1; ++i) {
        if (levels[i - 1] < v && v <= levels[i]) return i;
    }
    return n - 1;
}

int KxGradientClassList::FindLevelNear(double v, double tolerance) const
{
    for (int i = 0; i + 1 < Count(); ++i) {
        if (std::fabs(levels[i] - v) <= tolerance) return i;
    }
    return -1;
}

void KxGradientClassList::Insert(int at, double level, std::int32_t color)
{
    levels.insert(levels.begin() + at, level);
    colors.insert(colors.begin() + at, color);
}

void KxGradientClassList::Remove(int at)
{
    levels.erase(levels.begin() + at);
    colors.erase(colors.begin() + at);
}

bool KxGradientClassList::InsertLevel(double v, double tolerance)
{
    if (FindLevelNear(v, tolerance) >= 0) return false;
    // Class -1 means that there is no level yet; the new one then goes in front of the top entry
    // with the ramp colour at v itself.
    const int c = ClassAt(v);
    const int n = Count();
    double lo = minElevation;
    double hi = maxElevation;
    if (n >= 2) {
        lo = std::min(lo, levels.front());
        hi = std::max(hi, levels[n - 2]);
    }
    double middle = v;
    // The colour is taken from the middle of the new band. Below the first level this band runs
    // from v up to levels[0], otherwise from the level below up to v.
    if (c == 0) middle = (v + levels[0]) / 2.0;
    if (c > 0) middle = (v + levels[c - 1]) / 2.0;
    const auto color = static_cast<std::int32_t>(KxDtmGradient::GetRampColor(baseColor, lo, hi, middle, false));
    const int at = std::max(c, 0);
    levels.insert(levels.begin() + at, v);
    // Below the first level the new band belongs to entry 1, so the colour goes there and entry 0
    // keeps its own. With levels 10 and 20, inserting 5 gives levels 5, 10, 20 and puts the colour
    // for 7.5 at index 1.
    colors.insert(colors.begin() + (c == 0 ? 1 : at), color);
    return true;
}

bool KxGradientClassList::MoveLevel(int i, double v)
{
    const int c = ClassAt(v);
    // Class i is the band below level i, class i + 1 the one above. With levels 10, 20, 30, level
    // 1 may move to 25 (class 2) but not to 35 (class 3).
    if (i < 0 || i >= Count() - 1 || c < 0 || std::abs(c - i) > 1) return false;
    levels[i] = v;
    return true;
}

bool KxGradientClassList::RemoveLevel(int i)
{
    if (i < 0 || Count() < 2 || i >= Count() - 1) return false;
    // The band above absorbs the removed one: without 20 in 10, 20, 30, the colour of 30 covers 10
    // to 30.
    Remove(i);
    return true;
}

void KxGradientClassList::ClearClasses()
{
    levels = {densityFactor};
    colors = {static_cast<std::int32_t>(baseColor)};
}

bool KxGradientClassList::ResetClasses()
{
    // Checked before anything is cleared, so a refusal leaves the list intact.
    if ((maxElevation - minElevation) / step > kMaxEntries) return false;
    // The signed ramp is used only when the model lies on both sides of elevation 0.
    const bool signedRamp = maxElevation > 0.0 && minElevation < 0.0;
    const auto colorAt = [&](double v) { return static_cast<std::int32_t>(RampColor(v, signedRamp)); };
    levels.clear();
    colors.clear();
    const auto add = [this](double level, std::int32_t color) {
        levels.push_back(level);
        colors.push_back(color);
    };
    add(minElevation, colorAt(minElevation));
    if (firstLevel > minElevation + 1e-6) add(firstLevel, colorAt(firstLevel - step / 2.0));
    for (int k = 1; firstLevel + k * step < maxElevation; ++k) {
        const double level = firstLevel + k * step;
        // Each band takes the ramp colour of its middle. Range 0 to 10 with step 3 gives levels 0,
        // 3, 6, 9 and 10, coloured at 0, 1.5, 4.5, 7.5 and 10, before the top entry.
        add(level, colorAt(level - step / 2.0));
    }
    add(maxElevation, colorAt(maxElevation));
    add(densityFactor, static_cast<std::int32_t>(baseColor));
    return true;
}

void KxGradientClassList::ClipToModel()
{
    if (Count() < 3) return;
    bool bottom = false;
    bool top = false;
    std::int32_t topColor = -1;
    // The tolerance also catches a level lying on the border itself.
    while (Count() >= 3 && levels.front() <= minElevation + 1e-4) {
        Remove(0);
        if (Count() == 2) break;
        bottom = true;
    }
    while (Count() >= 3 && levels[Count() - 2] >= maxElevation - 1e-4) {
        const std::int32_t removed = colors[Count() - 2];
        Remove(Count() - 2);
        if (Count() == 2) break;
        top = true;
        // The last colour taken is that of the lowest removed level, whose band reaches into the
        // model. With levels 10, 20, 30, 40 and a highest elevation of 25, the list ends 10, 20,
        // 25, and 20 to 25 keeps the colour of 20 to 30.
        topColor = removed;
    }
    // Colour -1, as no band of the model lies below its lowest elevation.
    if (bottom) Insert(0, minElevation, -1);
    if (top) Insert(Count() - 1, maxElevation, topColor);
}

bool KxGradientClassList::Denser(KxFeedback& feedback)
{
    // Counts the bands as they would be after doubling: range 100, interval 0.1 and factor 1 give
    // 2000 and are refused, interval 0.2 gives 1000 and passes.
    if ((maxElevation - minElevation) / interval * densityFactor * 2.0 > kMaxEntries) {
        feedback.Ask(QStringLiteral("DtmView"), 18214, 1050, 0, QString::fromUtf16(kxgradientclasslist::kTooDense),
                     interval / (2.0 * densityFactor), densityFactor, interval / densityFactor);
        return false;
    }
    // Only the factor changes here; step and autoClassCount follow with the next UpdateDerived.
    densityFactor *= 2.0;
    return true;
}
