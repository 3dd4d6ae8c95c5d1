/*
 * Turns the view settings of a terrain model into bar-separated texts and back, and fills them
 * from the user's stored settings. The readers address fields by index, so each Get method and its
 * Set counterpart must keep the same field order. Variable-length lists follow a fixed head and
 * end at the first empty field, which the bar after the last entry provides. Loading the stored
 * defaults runs through the same Set methods and then adjusts their result.
 */
#include "display/KxDtmViewSettings.h"

#include "display/KxDtmViewSections.h"

#include "files/KxPersistence.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxStrings.h"

#include <algorithm>

namespace
{
QString ViewField(const QString& text, int index)
{
    return StrPart(text, index, u'|');
}

int ViewInt(const QString& text, int index)
{
    return static_cast<int>(GetInt(ViewField(text, index)));
}

double ViewDouble(const QString& text, int index)
{
    return GetDouble(ViewField(text, index));
}
} // namespace

void KxDtmViewSettings::LoadLineView(KxPersistence* settings)
{
    // A view that was loaded or set is left alone. The mark is also set when there are no
    // settings, so a later call that does pass settings returns here as well.
    if (lineViewLoaded) return;
    const KxDtmViewSettings defaults;
    // The defaults go in first, so that each LoadKey below starts from the default of its kind.
    std::copy(std::begin(defaults.lineColor), std::end(defaults.lineColor), lineColor);
    std::copy(std::begin(defaults.lineShown), std::end(defaults.lineShown), lineShown);
    lineViewLoaded = 1;
    if (!settings) return;
    for (int k = 0; k < kLineKinds; ++k) {
        settings->LoadKey(1, StoredSection(), LineColorKey(k), &lineColor[k]);
        settings->LoadKey(1, StoredSection(), LineShowKey(k), &lineShown[k]);
    }
}

void KxDtmViewSettings::LoadStoredDefaults(KxPersistence* persist)
{
    if (!persist) return;
    // Must come before the first LoadKey, as the keys below are read from the new sections only.
    KxDtmViewSections::TakeOverOldSettings(persist);
    QString gradient = DefaultStoredGradient();
    persist->LoadKey(1, GradientSection(), QStringLiteral("DTMGRADIENTVIEW"), &gradient);
    SetGradientViewParams(gradient);
    // A stored step of 0 or less, which would mean the automatic step, becomes 0.001 here.
    gradientStep = std::max(gradientStep, kLeastGradientStep);
    int mode = 0;
    int color = 0x00FFFF;
    QString classes;
    persist->LoadKey(1, SlopeSection(), QStringLiteral("DTMSLOPEMODE"), &mode);
    persist->LoadKey(1, SlopeSection(), QStringLiteral("DTMSLOPECOLOR"), &color);
    persist->LoadKey(1, SlopeSection(), QStringLiteral("DTMSLOPEVIEW"), &classes);
    SetSlopeViewParams(classes);
    // SetSlopeViewParams has just overwritten mode and colour with fields 0 and 1 of the class
    // text, so the values of their own keys are assigned after it.
    shadingMode = mode;
    slopeColor = color;
}

QString KxDtmViewSettings::GetLineViewParams() const
{
    QString text;
    for (int k = 0; k < kLineKinds; ++k) {
        text += QString::asprintf("%d|%d|%.2f", lineShown[k], lineColor[k], 0.0);
        if (k + 1 < kLineKinds) text += u'|';
    }
    return text;
}

void KxDtmViewSettings::SetLineViewParams(const QString& text)
{
    for (int k = 0; k < kLineKinds; ++k) {
        // Three fields per kind: kind 2 has its flag in field 6 and its colour in field 7, and
        // field 8, the width, is passed over.
        lineShown[k] = ViewInt(text, 3 * k);
        lineColor[k] = ViewInt(text, 3 * k + 1);
    }
    lineViewLoaded = 1;
}

QString KxDtmViewSettings::GetContourViewParams() const
{
    QString text =
        QString::asprintf("%.3f|%d|%d|%d|", contourInterval, contourFlags, equidistantColor, individualColor);
    for (const double level : individualLevels)
        text += QString::asprintf("%.3f|", level);
    return text;
}

void KxDtmViewSettings::SetContourViewParams(const QString& text)
{
    contourInterval = ViewDouble(text, 0);
    contourFlags = ViewInt(text, 1);
    equidistantColor = ViewInt(text, 2);
    individualColor = ViewInt(text, 3);
    individualLevels.clear();
    for (int k = 4;; ++k) {
        const QString field = ViewField(text, k);
        // The only way out of the loop. A level of 0 does not end it, because it is written as
        // "0.000".
        if (field.isEmpty()) break;
        individualLevels.push_back(GetDouble(field));
    }
}

QString KxDtmViewSettings::GetGradientViewParams() const
{
    QString text = QString::asprintf("%.3f|%d|%d|", gradientStep, gradientColor, gradientTableMode);
    // The shorter vector sets the count, so that colours and levels of unequal length are not read
    // past their end.
    const std::size_t count =
        std::min({gradientLevels.size(), gradientColors.size(), static_cast<std::size_t>(kMaxGradientEntries)});
    for (std::size_t k = 0; k < count; ++k)
        text += QString::asprintf("%d|%.3f|", gradientColors[k], gradientLevels[k]);
    return text;
}

void KxDtmViewSettings::SetGradientViewParams(const QString& text)
{
    gradientStep = ViewDouble(text, 0);
    gradientColor = ViewInt(text, 1);
    gradientTableMode = ViewInt(text, 2);
    gradientLevels.clear();
    gradientColors.clear();
    for (int k = 0; k < kMaxGradientEntries; ++k) {
        const QString colorField = ViewField(text, 3 + 2 * k);
        if (colorField.isEmpty()) break;
        const auto color = static_cast<std::int32_t>(GetInt(colorField));
        const double level = ViewDouble(text, 4 + 2 * k);
        // Skips the pair but goes on reading: levels 10, 10, 12 give 10 and 12. A skipped pair
        // still uses up one of the 1500 rounds. The first pair may have colour -1.
        if (!gradientLevels.empty() && (level <= gradientLevels.back() || color < 0)) continue;
        gradientLevels.push_back(level);
        gradientColors.push_back(color);
    }
}

QString KxDtmViewSettings::GetSlopeViewParams() const
{
    QString text = QString::asprintf("%d|%d|", slopeColor, shadingMode);
    for (const KxDtmSlopeClass& slope : slopeClasses)
        text += slope.text + u'|' + slope.description + u'|' + QString::number(slope.color) + u'|';
    return text;
}

void KxDtmViewSettings::SetSlopeViewParams(const QString& text)
{
    slopeColor = ViewInt(text, 0);
    shadingMode = ViewInt(text, 1);
    slopeClasses.clear();
    // Fields 0 and 1 are the head, so classes start at fields 2, 5, 8 and so on.
    for (int k = 2;; k += 3) {
        KxDtmSlopeClass slope;
        slope.text = ViewField(text, k);
        if (slope.text.isEmpty()) break;
        slope.description = ViewField(text, k + 1);
        slope.color = ViewInt(text, k + 2);
        slope.inclination = GetInclination(slope.text);
        slopeClasses.push_back(slope);
    }
}

double KxDtmViewSettings::GetInclination(const QString& text)
{
    return GetInclinationOfString(text, 1);
}

std::int64_t KxDtmViewSettings::GetGradientTable(double* step) const
{
    // Written before the mode is checked, so the caller gets the step even when the result is -1.
    if (step) *step = gradientStep;
    if (gradientTableMode != 1) return -1;
    const auto count = static_cast<std::int64_t>(gradientColors.size());
    return count == 1 ? 0 : count;
}
