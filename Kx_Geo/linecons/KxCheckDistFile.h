#pragma once
// KxCheckDistFile: the list file of the taped distances ("Strecken.DAT"): one distance a line, start point name,
// end point name and measured value separated by ";", with the 3D mark as a fourth field when there is one. A file
// written here begins with the suite's standard comment header (lines beginning with "!"). Reading skips the
// comment lines and uses at most 79 characters of a line.
//
// Saving goes through a temporary file renamed over the target; appending copies the old content into the
// temporary file and writes the new header and rows after it, so a failed save leaves the old file whole.
//
// No UI. UI thread only.

#include <QString>
#include <vector>

class KxFeedback;

class KxCheckDistFile
{
public:
    /// One line of the file as read (the measured value as its text).
    struct Entry
    {
        QString start;
        QString end;
        QString measured;
        QString mark3D;
    };

    static constexpr int kLineWidth = 79;
    /// Open modes of the save: a new file (replacing one), or appended to the old content.
    static constexpr int kNew = 4;
    static constexpr int kAppend = 5;

    /// The default file name.
    static QString DefaultName() { return QStringLiteral("Strecken.DAT"); }

    /// The file's entries in file order; false when the file cannot be opened.
    static bool Load(const QString& path, std::vector<Entry>& entries, KxFeedback& feedback);
    /// The line of an entry (its measured text as given).
    static QString Line(const Entry& entry);
    /// Writes the header and the entries (mode kNew or kAppend); false when the file could not be saved (the old
    /// file stays as it was).
    static bool Save(const QString& path, int mode, const std::vector<Entry>& entries, KxFeedback& feedback);
};
