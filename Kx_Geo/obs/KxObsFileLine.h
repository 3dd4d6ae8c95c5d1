#pragma once
// KxObsFileLine: the lines of the observation file (".7"), column-exact, in both precisions.
//
// Columns are 0-based. Names stand right-aligned in columns 0-15; the reader takes them in either alignment.
// A station line: name 0-15, "-" at 16, "1" at 17, blank at 18 (a "." marks a reduced
// station), blanks to 59, "|" at 60, object info from 61. A target line: name 0-15, observation code at 17
// ("1".."7" the sum of distance 1, direction 2, height difference 4; "8" zenith angle alone, "9" zenith angle with
// distance or direction), E 19-31, Hz 33-45, third value 47-58, sigmas 59-66, 67-74, 75-82, heights 83-88 and
// 89-94, "|" at 96, object info from 97. Decimal places: distance, angle, height 4, 5, 5 (normal) or 6, 6, 6
// (high); sigmas one more. The older layout (no "|" at 96) holds the object info at 60 (28 characters) and the
// sigmas and heights as one 36-character block from 88. In both layouts the reader takes the three sigmas only
// when the third is there, and the two heights only when the target height is there.

#include "obs/KxObsTarget.h"

#include <QString>

/// Decimals and reading tolerances of one precision of the file.
struct KxObsFilePrecision
{
    int distanceDecimals = 4;
    int angleDecimals = 5;
    int heightDecimals = 5;
    double distanceTolerance = 5e-5; ///< a distance below this (m) is read as no distance
    double zenithTolerance = 5e-6;   ///< a zenith angle below this (gon) is read as no zenith angle

    static KxObsFilePrecision Normal() { return {}; }
    static KxObsFilePrecision High() { return {6, 6, 6, 5e-7, 5e-7}; }
};

/// One line of the file as read.
struct KxObsFileRecord
{
    enum class Kind
    {
        Comment,   ///< "!" line or empty line
        Station,   ///< a station line that may be loaded
        Refused,   ///< a station line with a code other than "1" or marked reduced
        Target,    ///< a target line
        Invalid,   ///< a target line whose code is not "1".."9"
        Damaged,   ///< a target line with a field that does not hold what the layout puts there (see field)
    };
    /// A field of a target line: its columns (from 0) and its name (a part of string 21269).
    struct Field
    {
        int first = 0;
        int last = 0;
        int name = 0;
    };
    Kind kind = Kind::Comment;
    QString name;       ///< station or target name, trailing blanks removed
    QString objInfo;    ///< object info text, trailing blanks removed
    KxObsTarget target; ///< the target (Kind::Target); flags as read, before tolerances
    int numberErrors = 0; ///< number of numeric fields that could not be read
    Field field;          ///< Kind::Damaged: the first such field in column order
};

class KxObsFileLine
{
public:
    /// The station line of a station.
    static QString FormatStation(const QString& name, const QString& objInfo);
    /// The target line of a target; its sigmas and heights are written only with flags 0x40 and 0x80.
    static QString FormatTarget(const KxObsTarget& target, const KxObsFilePrecision& precision);
    /// The observation code (column 17) of a target's flags.
    static QChar Code(uint32_t flags);
    /// The 16-character name field: the name without trailing blanks, right-aligned (a longer name keeps its last
    /// 16 characters).
    static QString NameField(const QString& name);
    /// Reads one line (either layout). Tolerances are not applied here. A target line is damaged when a value its
    /// code gives (E for a distance, Hz for a direction, the third value for a height difference or zenith angle)
    /// is missing or broken off - numbers stand right-aligned, so such a field ends in its last column - or when
    /// any of its numbers holds a character that no number has.
    static KxObsFileRecord Parse(const QString& line);
    /// The name of a field as the messages give it.
    static QString FieldName(const KxObsFileRecord::Field& field);
};
