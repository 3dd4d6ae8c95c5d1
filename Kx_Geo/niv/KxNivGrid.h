#pragma once
// KxNivGrid: the plan positions of a grid levelling ("Rostnivellement"). The points of a regular grid are named after
// their place in it: some characters of the 16-character name field (point numbers right-aligned, characters counted
// from 1) hold the row number, others the position within the row. A row unit is rowSpacing metres along the local
// north axis (bearing in gon, clockwise from north), a position unit posSpacing metres along the axis 100 gon to the
// right of it; the smallest row and position numbers of the ticked points lie at the origin.
//
// The dialog (niv/ui/KxNivGridDialog) reads its fields into Input, checks them with Prepare and moves the ticked
// points with Apply; everything here runs without a window.

#include "geometry/KxPoint.h"

#include <QString>
#include <cstdint>
#include <vector>

class KxFeedback;
class KxProject;

class KxNivGrid
{
public:
    /// The messages of a refused grid (string ids of the levelling dialogs).
    enum Message : unsigned
    {
        kNone = 0,
        kBadRanges = 22272, ///< a range outside 1-16, reversed, or the two ranges overlapping
        kTooFew = 22273,    ///< no ticked point, or all ticked points in one row and one position
        kTooClose = 22274,  ///< a spacing below kMinSpacing
    };
    /// The smallest spacing of the grid (m).
    static constexpr double kMinSpacing = 0.001;
    /// The length of a point name field.
    static constexpr int kNameLength = 16;

    /// Characters from..to (1-based, in the 16-character name field).
    struct Range
    {
        int from = 0;
        int to = 0;
    };
    /// The smallest and largest number found over the ticked points.
    struct Numbers
    {
        std::int64_t min = 99999999;
        std::int64_t max = 0;
    };
    /// The dialog's fields as typed.
    struct Input
    {
        QString rowRange = QStringLiteral("14-16");
        QString rowSpacing = QStringLiteral("1.000");
        QString posRange = QStringLiteral("11-13");
        QString posSpacing = QStringLiteral("1.000");
        KxPoint origin;       ///< x east, y north (m)
        double bearing = 0.0; ///< of the local north (row) axis, gon
    };
    /// A checked grid.
    struct Layout
    {
        Range row, pos;
        double rowSpacing = 1.0; ///< m per row unit
        double posSpacing = 1.0; ///< m per position unit
        Numbers rows, positions;
        KxPoint origin;
        double bearing = 0.0; ///< gon
    };
    /// One point of the project to be placed.
    struct Target
    {
        std::int64_t index = -1; ///< in the project
        KxPoint position;        ///< its grid position (m)
    };

    /// "from-to" or "from,to"; false unless 1 <= from <= to <= 16.
    static bool ParseRange(const QString& text, Range* range);
    /// True when the two ranges share a character.
    static bool Overlap(const Range& a, const Range& b);
    /// The number in the characters of the range of the name field (a name is right-aligned into 16 characters
    /// first); 0 when they hold no digit.
    static std::int64_t NumberOf(const QString& name, const Range& range);
    /// The smallest and largest numbers of the names; false for no names.
    static bool FindNumbers(const std::vector<QString>& names, const Range& range, Numbers* numbers);

    /// Checks the fields over the names of the ticked points and fills the layout: the message of the first refusal,
    /// kNone when the grid stands. Without forOK (the dialog's refresh while typing) overlapping ranges and a grid of
    /// a single row and position pass.
    static Message Prepare(const Input& input, const std::vector<QString>& ticked, bool forOK, Layout* layout);

    /// The grid position of row number `row` and position number `pos` (x east, y north, m).
    static KxPoint Position(const Layout& layout, std::int64_t row, std::int64_t pos);
    /// The grid position of the point of that name.
    static KxPoint PositionOf(const Layout& layout, const QString& name);
    /// The row and position distance of the point from the origin (m).
    static double RowDistance(const Layout& layout, const QString& name);
    static double PosDistance(const Layout& layout, const QString& name);

    /// The points offered: with fewer than two selected points every point with a height that lacks a plan
    /// coordinate, else every selected point with a height; in the order of the project.
    static std::vector<std::int64_t> Candidates(const KxProject& project);

    /// The centre of the extent of the project's positioned points (m); (0, 0) without any.
    static KxPoint ProjectCentre(KxProject& project);

    /// Moves the points to their grid positions in one undo group, heights kept, both plan coordinates then valid.
    /// The number of points moved; 0 when the project refused the group.
    static std::int64_t Apply(KxProject& project, const std::vector<Target>& targets, KxFeedback& feedback);
};
