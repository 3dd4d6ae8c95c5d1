#pragma once
// KxProfBaw41File: the reader of BAW-41 waterway profile files (import only). A file holds the measured profiles
// of one waterway as free text of keywords and numbers, read upper-cased and cut into words at blanks: a line that
// begins with "414141" begins a block whose second word is the profile's identifier; "WSTR" is followed by the
// waterway number, "PRNY"/"PRNX" by the east/north coordinate of the profile's null point, "PRGY"/"PRGX" by those
// of its direction point, and after "YXZ0" every word of the block is a point value, three to a point: Y the
// position along the profile line, X the offset across it, Z the elevation (only the first four characters of a
// word are compared with a keyword; every other word is passed over).
//
// A block with all four coordinates and the waterway number of the file check becomes, at its first point, an
// alignment of its own - a straight from the null point to the direction point, stationed from 0, appended with
// undo - and the longitudinal profile at axis distance 0 of that alignment, which takes the block's points
// (station Y, offset X, elevation Z, flags 7, named "01", "02", ... right-aligned). The name of both is the
// identifier written as "#####.####" with its 2nd to 9th characters kept and leading blanks dropped (12345.6 gives
// "2345.600"). Blocks of another waterway, or without all four coordinates, give nothing.
//
// Safety: lines are cut at 512 characters; a value word that is no number stops the reading with the file, the
// line and the reason (what was read before stays in the project); a block whose alignment cannot be made
// (coinciding points) gives no points.

#include "objects/KxObjectType.h"

#include <QString>

#include <cstdint>

class KxAxesFacade;
class KxFeedback;
class KxProfilesFacade;

class KxProfBaw41File
{
public:
    /// The file check's width of a line, and the reading's.
    static constexpr int kCheckWidth = 80;
    static constexpr int kLineWidth = 512;
    /// The message of a file without a waterway number.
    static constexpr unsigned kNoProfilesText = 17041;

    explicit KxProfBaw41File(KxFeedback& feedback);

    /// Scans the file for the waterway number (the word after the first word beginning with "WSTR" from the first
    /// "414141" line on, words cut at blanks and commas). True when found; else false, without a message.
    bool CheckFile(const QString& path);
    /// The waterway number the check found.
    std::int64_t GetWaterway() const { return m_waterway; }
    void SetWaterway(std::int64_t waterway) { m_waterway = waterway; }

    /// The alignments that take the blocks' alignments (not owned; null, the start: the project's of the
    /// collection, made when missing).
    void SetAxes(KxAxesFacade* axes) { m_pAxes = axes; }

    /// Reads the file's blocks of the checked waterway into alignments and longitudinal profiles of the collection's
    /// project, the points with the point type (null: the default). False when the file cannot be opened or a value
    /// is no number (reported); what was read stays.
    bool Read(const QString& path, KxProfilesFacade& profiles, const tag_OBJINFO* info);

    /// The name of the block of the identifier.
    static QString BlockName(double identifier);
    /// The name of the block's point of the running number.
    static QString PointName(std::int64_t number);

    /// What the last Read made: alignments and points.
    std::int64_t GetAxisCount() const { return m_axes; }
    std::int64_t GetPointCount() const { return m_points; }
    /// Whether the last Read could open the file.
    bool WasOpened() const { return m_opened; }

private:
    KxFeedback& m_feedback;
    KxAxesFacade* m_pAxes = nullptr;
    std::int64_t m_waterway = 0;
    std::int64_t m_axes = 0;
    std::int64_t m_points = 0;
    bool m_opened = false;
};
