#pragma once
// KxStationFile: the station files (".STA") and offset files (".STO") of the station and offset lists: text files of
// the suite's standard data-file kind (type -1).
//
// Writing: the standard comment block ("Stationswerte:" / "Abstandswerte:", written when the comment setting is
// on), then one value per line: a station with the list's decimals, followed by two blanks and its nominal station
// when that differs by more than 0.0002; an offset with four decimals. A new or overwritten file is written beside
// the target and renamed over it at the end, an append is written into a copy of the old file, so that a failed
// write leaves the old file as it was.
//
// Reading: every line (its first 80 characters) that does not begin with "!" and holds a blank-separated token is a
// value line: the first token is the value (a plain number or a station text such as 1+020.5), the second, when
// present, the nominal station. A line whose first token is no number is left out and counted (the caller names
// the first such line).
//
// Values in metres. No state; UI thread only.

#include <QString>

#include <cstdint>
#include <vector>

class KxDoubleArray;
class KxFeedback;

/// The value lines of one station or offset file.
struct KxStationFileData
{
    std::vector<double> values;
    /// The second token of each value line, else the value itself.
    std::vector<double> nominal;
    /// Lines whose first token is no number: their count and the number of the first (from 1).
    std::int64_t refused = 0;
    std::int64_t firstRefusedLine = 0;
};

class KxStationFile
{
public:
    /// Open modes of the writers: a new or overwritten file, or appended to an existing one.
    static constexpr int kOverwrite = 4;
    static constexpr int kAppend = 5;
    /// Characters of a line that are read.
    static constexpr int kLineLength = 80;
    /// The least difference (m) between a station and its nominal station that is written.
    static constexpr double kNominalDifference = 0.0002;

    /// Reads the value lines of the file; false when it cannot be opened.
    static bool Read(const QString& path, KxStationFileData& data, KxFeedback& feedback);
    /// Writes a station file: the stations with `decimals` decimals, with the nominal stations (may be null; same
    /// count) where they differ. False when the file cannot be opened or a line cannot be written.
    static bool WriteStations(const QString& path, int mode, const KxDoubleArray& stations,
                              const KxDoubleArray* nominal, int decimals, KxFeedback& feedback);
    /// Writes an offset file: the offsets with four decimals.
    static bool WriteOffsets(const QString& path, int mode, const KxDoubleArray& offsets, KxFeedback& feedback);

    /// The text of one station line.
    static QString StationLine(double station, const double* nominal, int decimals);

    /// Takes the loaded values into a sorted list: the first value line empties it (and the nominal list, may be
    /// null), a value within the tolerance of one in the list is skipped, the others go to their ascending place
    /// with their nominal value at the same index. False (the list unchanged) when the data holds no value.
    static bool Merge(const KxStationFileData& data, double tolerance, KxDoubleArray& values, KxDoubleArray* nominal);

private:
    static bool Write(const QString& path, int mode, const QString& comment, const std::vector<QString>& lines,
                      KxFeedback& feedback);
};
