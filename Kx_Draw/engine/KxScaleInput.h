#pragma once
// KxScaleInput: reads the scale a user types into the scale box of a drawing window and turns it into zoom
// factors. The text is the denominator of the screen scale ("500" for 1 : 500, decimal comma allowed). Plans
// (site plans and plan frames) take one number for both axes; other sheets may take a horizontal and a vertical
// number separated by a comma ("1000,100"), a single number then serving both.
//
// The sheet scales given are those of the sheet times the focus scale of the axis (paper over world, 1/500 for a
// plan at 1 : 500): zoom = 1 / (scale x denominator).

#include <QString>

class KxScaleInput
{
public:
    /// String ids of the box title and of the messages of an entry that was not understood.
    static constexpr unsigned kTitlePlan = 10038;
    static constexpr unsigned kTitleSection = 10040;
    static constexpr unsigned kErrorPlan = 10041;
    static constexpr unsigned kErrorHorizontal = 10042;
    static constexpr unsigned kErrorVertical = 10043;
    /// Denominators below this are not understood.
    static constexpr double kMinDenominator = 0.001;

    /// The result: `error` 0 with both zooms, else the string id of the message (the zooms then 0).
    struct Result
    {
        unsigned error = 0;
        double xZoom = 0.0;
        double yZoom = 0.0;
    };

    /// 1 for the sheet types that take one number (site plan 0, plan frame 4).
    static int IsSingleScale(unsigned sheetType);
    /// The title string of the box for the sheet type.
    static unsigned TitleId(unsigned sheetType);
    /// Reads the text for a sheet of the type: `scale` serves single-scale sheets, `hzScale` and `vtScale` the
    /// others.
    static Result Parse(const QString& text, unsigned sheetType, double scale, double hzScale, double vtScale);
    /// Splits at the first comma found from the second character up to the next-to-last one; without one the
    /// whole text is the horizontal part and the vertical part is empty. True when split.
    static bool Split(const QString& text, QString* horizontal, QString* vertical);
};
