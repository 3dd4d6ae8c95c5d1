#pragma once
// KxSheetCutList: the ready-made plan sections ("Blattschnitte") that the plan section task offers, read from a
// sheet-cut table file (".PA", compared without regard to case; read through KxPlanAreasFile's scan) or from a
// corner-list file, and the rectangle a section's corners give.
//
// Corner list: a line beginning with "[" opens a sheet cut named by the text up to the first "]" (or the line
// end); each following line holds a point "x y" (m, separated by blanks); lines of one character or less and lines
// beginning with "!" are skipped. Points before the first "[" line form a cut "Unbenannt" that a later "[" line
// drops. A cut holds 2 to 4 points; a fifth point or a line that is not a point is an error, and a file with errors
// loads nothing.
//
// Table lines: the current layout gives a cut with its scale number N' and the four corners of its rectangle
// (corner, rotation in gon, width and height in plan cm x N' / 100); while the plan's layout is fixed only lines
// of the plan's scale number (within 0.001) and rotation (within 1e-4 gon) are taken. The old layout gives a cut
// without scale (width and height in metres). The indentations are not used.
//
// Messages (module "RectDlg") through the caller's feedback: 10863 a file without valid entries, 10864 a table
// with invalid lines, 10851 a corner list with errors.

#include "clicktools/KxRectEntry.h"
#include "geometry/KxPoint.h"

#include <QString>
#include <vector>

class KxFeedback;

class KxSheetCutList
{
public:
    /// One sheet cut of a list: its name, scale number (-1 when the source gives none) and 2 to 4 corners (m).
    struct Cut
    {
        QString name;
        double scaleNumber = -1.0;
        std::vector<KxPoint> corners;
    };
    /// The plan the cuts are offered for: free layout (a new plan), else the plan's scale number and rotation.
    struct Plan
    {
        bool freeLayout = true;
        double scaleNumber = 1000.0;
        double rotation = 0.0; ///< gon
    };
    /// What a load did: the cuts were read, the file did not open, the user is to choose another file, or the
    /// file gave nothing (its message was shown).
    enum class Outcome
    {
        kLoaded,
        kNotOpened,
        kChooseAgain,
        kFailed
    };

    /// Reads the file into `cuts` (emptied first).
    static Outcome Load(const QString& path, const Plan& plan, std::vector<Cut>& cuts, KxFeedback& feedback);
    /// The rectangle of a cut's corners: 2 corners their axis-parallel box (rotation 0); 3 or 4 the bounding box
    /// in the frame turned by the direction from corner 0 to corner 1. False for another count or when the first two
    /// corners are closer than 0.001 m.
    static bool RectOf(const Cut& cut, KxRectEntry::Rect& rect);
    /// The chooser's entry: the name, with " (1 : N)" for a cut with a scale number.
    static QString EntryText(const Cut& cut);

private:
    static Outcome LoadTable(const QString& path, const Plan& plan, std::vector<Cut>& cuts, KxFeedback& feedback);
    static Outcome LoadCorners(const QString& path, std::vector<Cut>& cuts, KxFeedback& feedback);
};
