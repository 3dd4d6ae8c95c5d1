/*
 * Holds what a converter has read until a target is complete, then passes it to SaveValues.
 * Converters reset it once per file, and the setters overwrite single parts, so station and header
 * data last over many targets.
 */
#include "rawconv/KxRawConvState.h"

#include "rawconv/KxRawConvLog.h"

#include "objects/KxObjectTypes.h"

void KxRawConvState::Reset(char16_t stationFill)
{
    values = KxRawValues();
    stationName = QString(16, stationFill);
    targetName = QString(16, u' ');
    KxObjectTypes::ResetLineInfo(&stationInfo);
    KxObjectTypes::ResetLineInfo(&targetInfo);
    lines.fill(0);
    texts = {};
}

int KxRawConvState::Save(KxRawFile& target, const QString& name, int eccentricityRecords, KxFile& source,
                         int secondSetFirst)
{
    // The call is given a copy, so the caller's name stays as it was read.
    QString written = name;
    return target.SaveValues(values, stationName, written, stationInfo, targetInfo, lines, texts, 0, secondSetFirst,
                             eccentricityRecords, &source);
}

bool KxRawConvState::HasObservation() const
{
    for (int slot = 30; slot <= 34; ++slot)
        if (values.flag[slot] > 0)
            return true;
    return false;
}

void KxRawConvState::SetHeaderText(int slot, const QString& text, int64_t line)
{
    texts[slot] = text;
    lines[slot <= 1 ? 1 : 2] = line;
}

void KxRawConvState::StartStation(const QString& name, int64_t line)
{
    stationName = name;
    // The value 0 has no meaning of its own; setting it raises the flag of the slot.
    values.Set(7, 0.0);
    lines[4] = line;
}

void KxRawConvState::StartFile(KxRawFile& target)
{
    target.ClearLinesWritten();
    Reset(u'?');
    // Must follow Reset, which replaces all values and flags.
    values.flag[7] = 1;
}

void KxRawConvState::StartTarget(const QString& name, int64_t line, bool stationRead, KxRawConvLog& log,
                                 const KxFile& source)
{
    // Both warnings only inform; the target is named in either case and can be saved.
    if (!stationRead)
        log.Warn(6358, {source.GetName(), line});
    NameTarget(name, line);
    if (name == stationName)
        log.Warn(6359, {source.GetName(), line, stationName});
}

void KxRawConvState::NameTarget(const QString& name, int64_t line)
{
    targetName = name;
    values.Set(11, 0.0);
    lines[5] = line;
}
