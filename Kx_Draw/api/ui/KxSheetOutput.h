#pragma once
// KxSheetOutput: new sheets of the program's drawing document for the drawings of the upper libraries (the diagrams
// of a network's standardized residuals, ...). StartSheet opens the plan window when none is shown and begins a
// sheet; the caller draws into its element store and calls EndSheet, which adds the sheet when it has elements and
// shows it.
//
// UI thread only.

#include <functional>
#include <vector>

class KxDrawBase;
class QString;

class KxSheetOutput
{
public:
    /// params: x0, y0, a, b, c, d (plan to sheet: sheet = (plan - origin) x matrix, cm), width and height (cm); the
    /// modified flag, the sheet type and its title. The element store to draw into; null when no drawing document
    /// can be made.
    static KxDrawBase* StartSheet(const double params[8], int modified, unsigned type, const QString& title);
    /// Ends the sheet begun last and makes it the current one.
    static void EndSheet();

    /// A density map over the plan rectangle (left, bottom, right, top; cm) that keeps automatically placed names
    /// apart: asked with a text's reference point, height, number of characters, angle (degrees) and alignment, 1
    /// when the place was free (it is then taken). Labels may not overlap.
    static std::function<int(double, double, double, int, double, int)> NamePlaces(const double area[4]);

    /// Fits a sheet begun here to its drawing when the drawing sticks out of the paper or fills less than 0.9 of it,
    /// without asking and without undo (before EndSheet).
    static void FitSheet(KxDrawBase& sheet);

    /// The number of sheets of the drawing document (0 without one): before a drawing of several sheets, the index
    /// its first sheet will get.
    static int SheetCount();
    /// Makes sheet index (from 0) the only selected sheet of the drawing document and its current one, shown in the
    /// plan window; nothing for an index outside the document.
    static void SelectSheet(int index);
    /// Unless the plan window is the active one already: takes the plan window, opening the drawing view when none
    /// is shown (it was closed, say), clears the sheet selection, makes the document's last sheet the current one
    /// and shows the window maximised.
    static void ShowLastSheet();

    /// The parameters of a plan-frame file (index i is R(i+1), cm, as numbers); 0 when it cannot be read.
    static int LoadFrameParams(const QString& file, std::vector<double>& values);
    /// The frame of the file around the rectangle (left, bottom, right, top; cm) of the diagram sheet, built on the
    /// frame sheet (which may be the diagram sheet itself) as a view onto the diagram: the file's stamp, cells and
    /// parameters with the inner width R21 and height R22 taken from `params` (a diagram may have fixed them),
    /// `name` in the margin title, on the layer "FRAME"; noGrid leaves out the coordinate grid. 1 when built.
    static int PrepareFrame(KxDrawBase& frame, KxDrawBase& diagram, const QString& name, const QString& file,
                            const std::vector<double>& params, const double rect[4], int noGrid);
    /// The comment of a sheet begun here (read by the placeholders of plan frames).
    static void SetComment(KxDrawBase& sheet, const QString& comment);
    /// Deletes the sheet's elements whose bounding box has a corner inside the rectangle (cm), each with undo.
    static void DeleteElementsIn(KxDrawBase& sheet, const double rect[4]);
    /// Makes the sheet's paper its drawing's whole extent, without asking and without undo.
    static void FitToDrawing(KxDrawBase& sheet);
};
