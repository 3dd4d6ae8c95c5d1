#pragma once
// KxO3DGridPlan: the planarity grid as a plan - the frame of a new plan sheet turned to the grid's first row, or
// the enlarged frame of an existing plan sheet that is to take the grid, and the grid's lines and labels drawn on
// the sheet. World coordinates in metres (east, north), paper in centimetres, angles counter-clockwise from east.

#include <QString>

class KxDrawBase;
class KxFeedback;
class KxGridPlanSheets;
class KxO3DPlanarity;

/// The confirmed plan parameters.
struct KxO3DGridPlanParams
{
    double originEast = 0.0, originNorth = 0.0; ///< world position of the plan's lower-left corner (m)
    double width = 0.0, height = 0.0;           ///< the sheet's size on paper (cm)
    double planAngle = 0.0;                     ///< turn of the sheet's x axis (radians)
    double scale = -1.0;                        ///< denominator of 1 : scale; -1 chosen from the grid's size
    double gridAngle = 0.0;                     ///< direction of the grid's rows (radians, 0 to 2 pi)
    double textHeight = 0.75;                   ///< of the labels (mm); 0 adds none
    int labelPosition = 0;                      ///< 0 at the start of each line, 1 at its end, 2 at both
    int upright = 0;                            ///< 1: labels that would read upside down are turned by 180 degrees
};

/// A computed frame: the parameters' frame fields and the frame's size in the world (m).
struct KxO3DGridPlanFrame
{
    double originEast = 0.0, originNorth = 0.0;
    double worldWidth = 0.0, worldHeight = 0.0;
    double planAngle = 0.0;
    double scale = 0.0;
    int covered = 1; ///< 0 when the grid lies wholly beside the existing sheet
};

class KxO3DGridPlan
{
public:
    /// The factor by which a frame is enlarged about its centre.
    static constexpr double kMargin = 1.2;

    /// The direction of the grid's first row, corner 0 to corner 1 (radians, 0 to 2 pi).
    static double EdgeAngle(const double corners[4][2]);
    /// A new sheet turned to the first row around the four grid corners, enlarged by kMargin; a scale not above
    /// 0 is chosen from the frame's size.
    static KxO3DGridPlanFrame NewPlanFrame(const double corners[4][2], double scale);
    /// An existing sheet (origin, four coefficients, width and height in cm) enlarged by kMargin around itself
    /// and the grid corners, at its own turn and scale.
    static KxO3DGridPlanFrame SheetFrame(const double sheet[8], const double corners[4][2]);
    /// The sheet's frame as the drawing takes it: origin, the coefficients of the turn at 100 / scale, size.
    static void SheetParams(const KxO3DGridPlanParams& params, double out[8]);

    /// The grid's lines on the line layer and, with a text height above 0, its row letters and position numbers
    /// on the text layer. On a new sheet the labels run along the rows; on an existing one they follow the grid's
    /// turn against the sheet's, turned upright when asked.
    static void Draw(KxDrawBase& sheet, const KxO3DPlanarity& check, const KxO3DGridPlanParams& params,
                     const QString& lineLayer, const QString& textLayer, bool newSheet);
    /// The whole plan: the scale checked with the user, a new sheet (target < 0) or the plan sheet at the target
    /// position, the grid drawn, the sheet shown. The sheet's index, -1 when none was made.
    static int Make(KxGridPlanSheets& sheets, const KxO3DPlanarity& check, const KxO3DGridPlanParams& params,
                    const QString& title, const QString& lineLayer, const QString& textLayer, int target,
                    const QString& datum, KxFeedback& feedback);
};
