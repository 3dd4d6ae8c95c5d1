#pragma once
// KxRawConvState: what a device converter collects for the next target and hands to KxRawFile::SaveValues: the
// 39 value slots, the station and target names (16 characters), their line information, the source lines of
// records 04, 05, 06, 10 and the target, and the texts of slots 0 to 3.

#include "rawfile/KxRawFile.h"

class KxRawConvLog;

struct KxRawConvState
{
    KxRawValues values;
    QString stationName;
    QString targetName;
    tag_LINEINFO stationInfo;
    tag_LINEINFO targetInfo;
    std::array<int64_t, 6> lines{};
    std::array<QString, 4> texts;

    /// Empty slots, lines and texts, the station name filled with `stationFill`, the target name with blanks.
    void Reset(char16_t stationFill);
    /// The start of a source file: no record written yet, the state reset with the station name "?" and the
    /// station flag set, so that a target before any station is written under station "?".
    void StartFile(KxRawFile& target);
    /// The text of header slot `slot` (0 to 3) and its source line `line` (slots 0 and 1 share one line, 2 and 3
    /// the other).
    void SetHeaderText(int slot, const QString& text, int64_t line);
    /// A station `name` from source line `line`: the name, the station flag (slot 7, value 0) and the line.
    void StartStation(const QString& name, int64_t line);
    /// A target `name` from source line `line`: the name, the target flag (slot 11, value 0) and the line.
    void NameTarget(const QString& name, int64_t line);
    /// A target `name` from source line `line`: the name, its flag and line; warning 6358 without a station read
    /// before, 6359 when the name is the station's.
    void StartTarget(const QString& name, int64_t line, bool stationRead, KxRawConvLog& log, const KxFile& source);
    /// Writes the target under `name` (autoNumber 0; secondSetFirst 1 writes face readings as records of their own);
    /// 0 when writing failed.
    int Save(KxRawFile& target, const QString& name, int eccentricityRecords, KxFile& source, int secondSetFirst = 0);
    int Save(KxRawFile& target, int eccentricityRecords, KxFile& source)
    {
        return Save(target, targetName, eccentricityRecords, source);
    }
    /// 1 when one of the measurement slots 30 to 34 holds a value.
    bool HasObservation() const;
};
