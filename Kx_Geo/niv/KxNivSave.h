#pragma once
// KxNivSave: hands levelling sections, sight by sight and value by value, to the writer of the native levelling
// file (KxNivFile::SaveValue), which builds the records. It is the body of KxNivPart::Save, KxNivLine::Save and
// KxNivData::SaveAs (defined in KxNivSave.cpp).
//
// Per sight: the instrument (as a number) and the line name; the date and time when the sight has a time (above
// 0.5 day numbers), in the date format 0 day-month-year, 1 month-day-year, 2 year-month-day ("%02d%02d%04d" and the
// like, no separators) and the time format 0 hour-minute, 1 hour-minute-second, 2 hour; the pressure when above
// 500 hPa, the temperature when within +-99.5 degrees Celsius; then the sight: a change point as an unnamed back or
// fore sight (mode 1, 2), a named one with its name (11, 12), side shots and profile points as intermediate sights
// (13; a profile point writes its axis, station and offset, 3 decimals, in the name's place); a two-scale sight
// adds its second reading (5, 6). KxNivData::SaveAs writes through a temporary file beside the target and renames
// it over the target only when everything was written, so a failed save keeps the old file.

#include <QString>
#include <cstdint>
#include <vector>

class KxFeedback;
class KxNivFile;
class KxNivLine;
class KxNivPart;
struct NIVSIGHT;

class KxNivSave
{
public:
    /// The writer must be open for writing; the date and time formats are 0 to 2 (settings FMTDATE, FMTTIME).
    KxNivSave(KxNivFile& file, int dateFormat, int timeFormat);

    /// The header texts (record 04), written with the first record.
    bool Header(const QString& project, const QString& crew);
    /// The number of sights written; 0 for a section without sights; -1 when the writer refused a value or the user
    /// stopped through `dialog` (may be null; progress from progStart over progRange percent).
    std::int64_t Part(const KxNivPart& part, KxFeedback* dialog, double progStart, double progRange);
    /// The sections in order, each with an equal share of the progress; 0 when one failed, else 1.
    int Line(const KxNivLine& line, KxFeedback* dialog, double progStart, double progRange);

    /// The date text of a KxTime day number in the date format (0, 1, other: 2).
    static QString DateText(double time, int format);
    /// The time text of a KxTime day number in the time format (0, 1, other: 2).
    static QString TimeText(double time, int format);

private:
    bool Sight(const KxNivPart& part, const NIVSIGHT& sight);
    bool LineValues(const KxNivPart& part);
    bool TimeValues(const NIVSIGHT& sight);
    bool WeatherValues(const NIVSIGHT& sight);
    /// Writes the context records the values before gave, so that the sight's record is the next line.
    bool WriteContext();
    bool SightValues(const NIVSIGHT& sight);
    bool ProfileValues(const NIVSIGHT& sight);
    bool PointCode(const NIVSIGHT& sight);
    /// The writer mode of the sight's values.
    void SetMode(int mode);
    /// A value of the record context (numbered by the writer).
    bool Context(int entry, double value, const QString& text);
    /// A value of the sight, in the mode set for its line.
    bool Value(int entry, double value, const QString& text);

    KxNivFile& m_file;
    int m_dateFormat;
    int m_timeFormat;
    /// The writer's table of modes by line number (from 1).
    std::vector<int> m_modes;
    std::int64_t m_lineIndex = 1;
};
