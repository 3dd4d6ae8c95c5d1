#pragma once
// KxProfDesyFile: the reader of DESY cross-section files (import only). Every line is read as 29 characters
// padded with blanks: columns 1-3 "*  ", "66,", "66." or "-7 " mark a line that is passed over; columns 3-13 hold
// the station (m) of a line whose last non-blank character within columns 1-13 stands at column 2 or later (a
// station line, which begins a cross section); columns 14-21 the offset and 22-29 the elevation of the line's point
// (m, point or comma as decimal sign). Lines without a station continue the current cross section; before the first
// station line they are passed over. A station line is itself the first point of its cross section.
//
// The points go through the import's filing (KxProfExchangeImport: blank names numbered, near-axis rule). A blank
// line carries no point and is passed over; a field that is no number stops the reading with the file, the line and
// the reason, as does a refused point or a cross section that cannot be had. What was read before stays.

#include <QString>

class KxFeedback;
class KxProfExchangeImport;

class KxProfDesyFile
{
public:
    static constexpr int kLineWidth = 29;
    /// The message of a file without a station line.
    static constexpr unsigned kNoProfilesText = 17050;

    explicit KxProfDesyFile(KxFeedback& feedback);

    /// True when the file has a station line that is no skip line (no message).
    bool CheckFile(const QString& path);
    /// Reads the file's points into the import's cross sections (Begin and Finish are the caller's). False when the
    /// file cannot be opened or the reading stopped (reported).
    bool Read(const QString& path, KxProfExchangeImport& import);

    /// The line (padded to 29) is a skip line, or a station line.
    static bool IsSkipLine(const QString& line);
    static bool IsStationLine(const QString& line);

private:
    KxFeedback& m_feedback;
};
