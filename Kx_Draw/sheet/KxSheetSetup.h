#pragma once
// KxSheetSetup: the computations behind the new-sheet and sheet-properties dialogs - the start parameters of a
// sheet from its scales, corner and rotation, the lower right corner that follows the paper width, the
// rotation from two corners, the sheet types the new-sheet dialog offers, and the result flags of the
// properties dialog.
//
// The lower left corner of the paper lies at (X1, Y1) in the world, the paper's x axis runs at alpha
// counter-clockwise from the world's x (east) axis, and one centimetre of paper is scale / 100 metres:
//   a1 = 100 / scale * cos(alpha), b1 = 100 / scale * sin(alpha),
//   a2 = -100 / vertical scale * sin(alpha), b2 = 100 / vertical scale * cos(alpha).

#include <QString>

class KxSheetSetup
{
public:
    /// Scale numbers and paper sizes below this are refused.
    static constexpr double kMinValue = 0.001;
    /// Corners closer than this give no rotation.
    static constexpr double kMinCornerDistance = 0.01;
    /// Rotations up to this (degrees) need no confirmation.
    static constexpr double kMaxQuietAngle = 0.001;
    /// The sheet types of the new-sheet dialog's list, in list order.
    static constexpr unsigned kNewSheetTypes[4] = {0, 1, 3, 4};

    /// Result flags of the properties dialog.
    enum PropertyFlag : int
    {
        kNameChanged = 1,
        kScaleChanged = 2,
        kLayoutChanged = 4,
    };

    /// The list index of a type of the new-sheet dialog; -1 for a type it does not offer.
    static int NewSheetTypeIndex(unsigned type);
    /// The type the new-sheet dialog opens with: a stored plan frame, and any type the list does not offer,
    /// opens as a site plan.
    static unsigned OpeningType(int stored);
    /// A number field: blanks around, "." or "," as decimal point; false for anything else.
    static bool ReadNumber(const QString& text, double* value);
    /// X2 = X1 + width / 100 * scale with three decimals; empty when a field is no number or the scale is below
    /// kMinValue.
    static QString LowerRightX(const QString& x1, const QString& width, const QString& scale);
    /// The rotation in degrees of a paper whose lower edge runs from (x1, y1) towards (x2, y2); 0 for corners
    /// not more than kMinCornerDistance apart.
    static double CornerAngle(double x1, double y1, double x2, double y2);
    /// The six transformation parameters: origin (x1, y1), a1, b1, a2, b2.
    static void TransParams(double x1, double y1, double scale, double verticalScale, double alpha, double params[6]);
    /// The eight start parameters of a sheet: the transformation, then width and height.
    static void StartParams(double x1, double y1, double scale, double verticalScale, double alpha, double width,
                            double height, double params[8]);
    /// The flags of the properties dialog: texts are compared as they stand, so the same scale typed in
    /// another form counts as a change.
    static int PropertyFlags(const QString& oldName, const QString& name, const QString& oldScale, const QString& scale,
                             const QString& oldVerticalScale, const QString& verticalScale, int oldLayoutMode,
                             int layoutMode, const QString& oldLayoutFile, const QString& layoutFile);
};
