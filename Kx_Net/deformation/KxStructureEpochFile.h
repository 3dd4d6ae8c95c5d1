#pragma once
// KxStructureEpochFile: one epoch of a structure monitored by levelling, read from its epoch file: line 1 the date
// (day, month, year), line 2 the observer, lines beginning "BT" and "LT" the concrete and the air temperature, every
// other line a mark in fixed columns (1-10 name, 20-29 height in m, 31 on a remark). The file's extension has three
// characters, two digits (the year) and a digit or A, B, C (the month, A-C for 10-12), which date the epoch when its
// first line is no date. Also the rule by which a project file of such a folder ("NAME_YYYYMM.KX") is taken and
// dated.
//
// The reader is bounded: files above kMaxBytes are refused, lines end at CR, Ctrl-Z ends the text.

#include <QString>
#include <QStringList>
#include <vector>

struct KxStructureMark
{
    QString name;   ///< at most 10 characters, trimmed
    double height;  ///< m
    QString remark; ///< trimmed
};

/// One epoch: its time (KxTime's day count of base 0; below -1e19 none), observer, temperatures (1e100 not set) and
/// marks in file order.
struct KxStructureEpoch
{
    QString fileName; ///< without the folder
    double time = -1e20;
    QString observer;
    double airTemperature = 1e100;
    double concTemperature = 1e100;
    std::vector<KxStructureMark> marks;
};

class KxStructureEpochFile
{
public:
    static constexpr qint64 kMaxBytes = 16 * 1024 * 1024;

    /// Whether the file name has a levelling epoch's extension ("12B", "185").
    static bool IsLevellingName(const QString& fileName);
    /// Whether the file name is a project file of a structure folder: extension KX (any case), a "_" in its name.
    static bool IsProjectName(const QString& fileName);
    /// The date a project file's name gives (the part after the first "_" up to the next, as YYYYMM): day 1 of
    /// that month as a day count; false when the part is no such date.
    static bool DateFromProjectName(const QString& fileName, double& time);
    /// Reads the levelling epoch file; false when the name is not accepted, the file cannot be opened or is too
    /// large.
    static bool Read(const QString& path, KxStructureEpoch& epoch);
    /// The epoch from the text of a file of that name (lines end at CR, LF is dropped, Ctrl-Z ends the text);
    /// false when the name is not accepted.
    static bool Parse(const QString& fileName, const QString& text, KxStructureEpoch& epoch);
    /// The same from the text's lines.
    static bool ParseLines(const QString& fileName, const QStringList& lines, KxStructureEpoch& epoch);
};
