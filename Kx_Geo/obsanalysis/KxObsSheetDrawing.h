#pragma once
// KxObsSheetDrawing: the observations of a store added to a drawing sheet, station by station in list order
// (KxObsStation::DrawObs) on the sheet's current layer and pen. With `observed` every station is placed first (on
// its point, by its polar targets or by chaining, also onto the GNSS approximate points, KxStationChaining) and drawn
// as observed; otherwise its sights run between the project points. The progress advances by range / station count
// after each station; a cancellation ends the drawing with 0.

#include "ctrltrans/KxCtrlTolerances.h"
#include "obsmodel/KxObsSheetPainter.h"

class KxDrawBase;
class KxRect;
class KxFeedback;
class KxGpsData;
class KxObsData;
class KxObsPoints;

class KxObsSheetDrawing
{
public:
    struct Params
    {
        double textSize = 0.18;   ///< plan units (cm) of point names
        double arrowLength = 0.4; ///< plan units (cm) of the largest marks
        unsigned bits = 0;        ///< 1 distances, 2 directions, 4 height differences, 8 zenith angles
        bool observed = true;
        KxObsSheetPainter::NamePlaces places; ///< null: every name is placed
        double progressStart = 0;             ///< percent
        double progressRange = 0;             ///< percent; no progress when 0
        KxFeedback* feedback = nullptr;
        /// The project's GNSS data, whose approximate points place stations as observed; null: none.
        KxGpsData* gps = nullptr;
        /// What the fits of the stations' local systems compare against (the program's precision level).
        KxCtrlTolerances tolerances = KxCtrlTolerances::Standard();
    };
    /// 1 when drawn through (also with nothing to draw), 0 when the sheet refused a line or the user cancelled.
    static int Draw(const KxObsData& store, const KxObsPoints* points, KxDrawBase& sheet, const Params& params);
    /// The frame of a sheet of its own for the observations in `box` (plan, m): an A4 landscape sheet (29.7 x 21
    /// cm) centred on the box at the first scale of 1:100, 1:200, 1:250, 1:500 and their powers of ten (up to
    /// 1:1000000) at which the box fits within a margin of 1 cm; params as KxSheetOutput::StartSheet takes them
    /// (origin, matrix in cm per m, width and height). The scale's denominator.
    static double SheetFrame(const KxRect& box, double params[8]);
};
