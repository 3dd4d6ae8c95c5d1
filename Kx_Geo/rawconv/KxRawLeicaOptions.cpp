/*
 * Builds the word codes and conditions by which the GSI converter finds its values. Defaults
 * splits the preset row of each slot from 0 to 29 at its first bar, and the measurement words then
 * fill slots 30 to 34 by rule.
 */
#include "rawconv/KxRawLeicaOptions.h"

#include "instruments/KxLeicaWords.h"

namespace kxrawleicaoptions
{
// Fields that run to the end of the word stop at column 23 in GSI-16 and 15 in GSI-8, hence two
// texts; short ones such as 71.08-09 are the same in both.
struct Preset
{
    int slot;
    const char* gsi16;
    const char* gsi8;
};

// Project, station, target, extras and the code: the usual code blocks 41 (4 project, 5 date and time,
// 6 weather, 10 station), the standard heights 87 and 88, the remark word 71 for eccentricities, the subtense
// bar and the point code.
constexpr Preset kPresets[] = {
    {0, "42.08-23|[41.08-23] = 4", "42.08-15|[41.08-15] = 4"},
    {2, "43.10-23|[41.08-23] = 5", "43.10-15|[41.08-15] = 5"},
    {3, "42.12-23|[41.08-23] = 5", "42.12-15|[41.08-15] = 5"},
    {4, "43.08-23|[41.08-23] = 6", "43.08-15|[41.08-15] = 6"},
    {5, "42.07-23|[41.08-23] = 6", "42.07-15|[41.08-15] = 6"},
    {7, "42.08-23|[41.08-23] = 10", "42.08-15|[41.08-15] = 10"},
    {8, "88.07-23|", "88.07-15|"},
    {9, "44.08-23|[41.08-23] = 10", "44.08-15|[41.08-15] = 10"},
    {11, "11.08-23|", "11.08-15|"},
    {12, "87.07-23|", "87.07-15|"},
    {14, "71.12-23|[71.08-09] = 21", "71.12-15|[71.08-09] = 21"},
    {15, "71.12-23|[71.08-09] = 22", "71.12-15|[71.08-09] = 22"},
    {16, "71.12-23|[71.08-09] = 23", "71.12-15|[71.08-09] = 23"},
    {17, "71.12-23|[71.08-09] = 24", "71.12-15|[71.08-09] = 24"},
    {19, "|[71.08-09] = 90", "|[71.08-09] = 90"},
    {21, "71.10-11|[71.08-08] = 2", "71.10-11|[71.08-08] = 2"},
};
} // namespace kxrawleicaoptions

void KxRawLeicaOptions::SetMeasurementWords(int rawType)
{
    // The fraction holds the first and last column as four digits: 31 + 0.0723 = 31.0723 is word
    // 31, columns 07 to 23.
    const double columns = rawType == 3 ? 0.0723 : 0.0715;
    const int words[5] = {31, 21, 22, 32, 33};
    for (int i = 0; i < 5; ++i)
        wordCodes[30 + i] = words[i] + columns;
}

void KxRawLeicaOptions::SetRow(int slot, const QString& where, const QString& condition)
{
    // There is no range check, so slot must be 0 to 38.
    const size_t index = static_cast<size_t>(slot);
    wordCodes[index] = ParseLeicaWordCode(where, nullptr);
    conditions[index] = condition;
}

const char* KxRawLeicaOptions::DefaultRow(int rawType, int slot)
{
    for (const kxrawleicaoptions::Preset& preset : kxrawleicaoptions::kPresets)
        if (preset.slot == slot)
            return rawType == 3 ? preset.gsi16 : preset.gsi8;
    return "|";
}

KxRawLeicaOptions KxRawLeicaOptions::Defaults(int rawType)
{
    KxRawLeicaOptions options;
    for (int slot = 0; slot < 30; ++slot) {
        const QString row = QString::fromLatin1(DefaultRow(rawType, slot));
        // The condition is everything after the first bar. "88.07-23|" gives an empty condition,
        // and slot 19 has a condition but no position.
        options.SetRow(slot, row.section(u'|', 0, 0), row.section(u'|', 1));
    }
    options.SetMeasurementWords(rawType);
    return options;
}
