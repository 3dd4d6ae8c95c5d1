#pragma once
// KxRefLineElev: the heights of points entered on a measurement line. A row keeps its height as a text that carries
// its mode, so that the row keeps its meaning when it is loaded again, stored or reported:
//   mode 0  the height as typed ("" no height)             "101.25"
//   mode 1  reference height and difference                "100.000+0.25", "100.000-1.5", "-100.000-1.5"
//   mode 2  the line height at the abscissa                "L=100.500"
//   mode 3  line height + height above the line            "l=100.700"
//   mode 4  line height, cross slope added at evaluation   "C=100.500/2 %"
//   mode 5  (3) with a cross slope                         "c=100.700/2 %"
// A cross slope counts with the magnitude of the ordinate: a crown falls (or rises) alike on both sides of the line.
// The line height itself comes from KxRefLine::LineHeight.
//
// No UI; any thread.

#include <QString>

class KxRefLineElev
{
public:
    enum Mode : int
    {
        kSingle = 0,
        kReference = 1,
        kLine = 2,
        kAboveLine = 3,
        kLineSlope = 4,
        kAboveLineSlope = 5,
    };
    /// The task's height settings (MHEIGHT, REFHEIGHT, CROSS1, CROSS2).
    struct Settings
    {
        int mode = kSingle;
        double reference = 0.0;
        QString cross1 = QStringLiteral("0 %");
        QString cross2 = QStringLiteral("0 %");
    };
    /// The value and difference of a height text; the height is value + difference.
    struct Evaluated
    {
        double value = 0.0;
        double difference = 0.0;
        double Height() const { return value + difference; }
    };

    /// The mode a height text carries.
    static int GetHeightMode(const QString& text);
    /// The value and difference of the text for a row at the ordinate.
    static Evaluated EvalHeight(const QString& text, double ordinate);
    /// Whether a row with this height text has a height (a non-empty text).
    static bool HasHeight(const QString& text) { return !text.trimmed().isEmpty(); }

    /// The row's height text from the task's height edit (`edit`) in the settings' mode; `lineHeight` is the line
    /// height at the row's abscissa, `decimals` the height decimals. In modes 2 and 4 `edit` is set to the plain line
    /// height (with three decimals), as the task's edit then shows it.
    static QString RowText(const Settings& settings, QString* edit, double lineHeight, int decimals);
    /// Loading a row's height text into the task's fields: the mode, the reference height or cross slope it carries
    /// go into the settings, and the text the height edit shows is returned (`lineHeight` at the row's abscissa).
    static QString EditText(const QString& text, double lineHeight, Settings* settings);
    /// The height edit's text right after the mode was chosen (modes 2 and 4; other modes: `edit` unchanged). Mode 4
    /// shows the height that is stored: line height + |ordinate| x slope.
    static QString EditAfterChoice(const Settings& settings, const QString& edit, double lineHeight, double ordinate);

    /// The leading number of a text (sign, digits, one decimal point or comma); 0 when there is none.
    static double LeadingNumber(const QString& text);
    /// A number with the decimals.
    static QString Format(double value, int decimals);
};
