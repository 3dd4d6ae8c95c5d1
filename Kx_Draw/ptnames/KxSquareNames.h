#pragma once
// KxSquareNames: names of the cadastral kind for the points of a range: the name of the 1 km x 1 km grid square
// the point lies in, then a running number. Mode 0 "ALK (Gauss-Krueger)": the four east and four north kilometre
// digits, a hyphen and five digits; mode 1 "ALKIS (UTM)": five east digits (zone and kilometres), four north
// digits and six digits (KxPointArray::GetSquareName, GetNameFromSquare). The square table counts, for every
// square that holds points, the active point, the selected points and all points; each square has a start number
// (default 1), an end number (0: none, only compared in the report) and a check flag. Run gives the points of the
// checked squares, in name order within each square, the numbers start, start + 1, ...; the names go through
// KxNameCutCheck (one renaming record, undo kind 8). Points without a position lie in no square and keep their
// names. Counting and renaming walk the points once (a hash of the square names): linear in their number.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

class KxCoorBase;
class KxFeedback;
class KxRect;

class KxSquareNames
{
public:
    enum : unsigned
    {
        kHelpId = 11130,
        kBadNumbers = 11132, ///< message: start or end number out of bounds
        kNothing = 11133,    ///< message: no point to rename
        kBadScheme = 11135,  ///< message: the coordinates do not fit the scheme
    };
    enum Mode : int
    {
        kAlk = 0,
        kAlkis = 1,
    };
    /// One square of the table.
    struct Square
    {
        QString name; ///< 10 characters (mode 0: 9 and a blank)
        std::int64_t active = 0;
        std::int64_t selected = 0;
        std::int64_t total = 0;
        std::int64_t start = 1;
        std::int64_t end = 0;
        int check = 1;
        /// The points of the range (0 active, 1 selected, 2 all) in the square.
        std::int64_t Count(int range) const;
        /// The name as the list shows it: 9 characters in mode 0, 10 in mode 1.
        QString Shown(int mode) const;
    };
    static QString BadNumbersText();
    static QString NothingText();
    static QString BadSchemeText();

    /// The table's capacity for an extent: floor(width / 1000 + 2.01) x floor(height / 1000 + 2.01).
    static std::int64_t Capacity(const KxRect& box);
    /// The largest running number: 99999 in mode 0, 999999 in mode 1.
    static std::int64_t LargestNumber(int mode);
    /// A list text split at any of " -,;/": the first number is the start, a second one the end (0 without).
    /// False when the text holds no number.
    static bool ParseNumbers(const QString& text, std::int64_t* start, std::int64_t* end);

    KxSquareNames(KxCoorBase& base, KxFeedback& feedback);

    /// Who is told about refusals (not owned).
    void SetFeedback(KxFeedback& feedback) { m_pFeedback = &feedback; }
    void SetMode(int mode);
    int GetMode() const { return m_mode; }
    /// The capacity for the project's extent now.
    std::int64_t Capacity() const;
    /// Builds the table again from the project's points: counts, start 1, end 0, check 1, sorted by name.
    void CountSquares();
    std::vector<Square>& Squares() { return m_squares; }
    const std::vector<Square>& Squares() const { return m_squares; }
    /// The entry of a square name (10 characters, or 9 in mode 0); -1 when the table has none.
    std::int64_t Find(const QString& name) const;
    /// The first point of the store (storage order) in the square of the name; -1 when none lies in it.
    std::int64_t FirstPointOf(const QString& name) const;

    /// Checks the numbers of the squares holding points of the range (message 11132), that a checked square holds
    /// points of the range (11133) and that the east values fit the mode (11135: at least 1 000 000, in mode 1 at
    /// least 10 000 000); then renames. Squares without points of the range get check flag 0. 1 when renamed.
    int Run(int range, int list);

private:
    /// The points of the range in the checked squares, square by square in table order, each in name order.
    std::vector<std::vector<std::int64_t>> CheckedPoints(int range);
    bool CheckNumbers(int range);
    bool FitsScheme();
    bool InRange(std::int64_t point, int range) const;
    void Report(const std::vector<std::vector<std::int64_t>>& points, const QStringList& oldNames);

    KxCoorBase& m_base;
    KxFeedback* m_pFeedback;
    int m_mode = kAlk;
    std::vector<Square> m_squares;
};
