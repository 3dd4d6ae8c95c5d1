#pragma once
// KxGpsDataFile: the line layout of the native GNSS baseline file (the 8-file). Columns from 1:
//   reference line: name 1-16 (right-aligned), "-" 17, "7" known / "0" 18, X 20-32 (point at 28), Y 34-46 (42),
//     Z 48-59 (55, only with "7"), "|" 61 and the object info;
//   rover line: name 1-16, flags & 7 at 18, dX, dY as above, dZ with flag 4, then the 60-character text from
//     column 60: sX, sY, sZ "##.#####", ratio "###.##", start " %2d%2m%2y %2H%2M", duration " #***#"
//     (hours × 100 + minutes), antenna heights "##.###" twice; "|" 121 and the object info.
// The older layout has no "|": its object-type code stands in columns 61-64 and the rover text from column 65.
// Lines beginning with "!" are comments. Lines are cut at 1024 characters.

#include "fieldrep/KxGpsRecords.h"

#include <QString>
#include <QStringView>
#include <string_view>

class KxGpsDataFile
{
public:
    static constexpr int kLineLength = 1024;

    enum class Kind
    {
        Empty,   ///< blank or comment
        Station, ///< "-" in column 17
        Rover,
    };
    struct Line
    {
        Kind kind = Kind::Empty;
        bool numberError = false; ///< a value column that holds no number
        KxGpsStationRecord station;
        KxGpsTarget target; ///< rover lines: name, flags (validity and the bits of the text), values, info
    };

    /// The reference line of the station (position with "7" only).
    static QString FormatStation(const KxGpsStationRecord& station, bool* cut = nullptr);
    /// The rover line of the baseline; cut set when the line had to be cut at 1024 characters.
    static QString FormatTarget(const KxGpsTarget& target, bool* cut = nullptr);
    static constexpr int kTextLength = 60;
    /// Writes the target's flagged values into the rover text (kTextLength characters, blank beforehand).
    static void FormatText(const KxGpsTarget& target, char16_t* text);
    /// Reads the rover text's fields into the target, adding the flag of each field that holds its value.
    static void ParseText(QStringView text, KxGpsTarget& target);
    /// Reads one line (without its line end).
    static Line Parse(QStringView text);
    /// The same on the bytes of a line of the file: ANSI code page, or UTF-8 with utf8.
    static Line Parse(std::string_view bytes, bool utf8);
    /// The validity digit as read: "0" 1, "3" 3, "4" 4, "7" 7, any other 0.
    static int ReadValidity(QChar digit);
};
