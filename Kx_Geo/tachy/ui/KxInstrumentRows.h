#pragma once
// KxInstrumentRows: the 21 rows "label|value" of an instrument record in the value lists of the instrument
// dialogs: name, distance-meter constants, cyclic amplitudes, fine scale, reference index, accuracies, heights
// h1 to h3, angle division, distance unit, index correction and calibration month. Angles are shown in the
// user's unit (core setting 45): mgon, or arc seconds (mgon x 3.24) with the unit '"' when it is degrees; the
// index correction (gon in the record) is shown in mgon or arc seconds too.
//
// UI thread only.

#include <QString>

class KxInstrument;
class KxListCtrl;

class KxInstrumentRows
{
public:
    static constexpr int kRowCount = 21;
    /// Value-list rows whose highlight (row - 3) marks h1, h2 or h3 on the sketch.
    static constexpr int kFirstHeightRow = 14;
    static constexpr int kNameRow = 0;
    static constexpr int kDateRow = 20;

    /// Inserts the 21 rows with their labels and values.
    static void Insert(KxListCtrl& list, KxInstrument& record);
    /// Rewrites the value column of every row.
    static void Show(KxListCtrl& list, KxInstrument& record);
    /// Reads the value column into the record (every value through SetValue, so the record is modified).
    static void Read(KxListCtrl& list, KxInstrument& record);
    /// The first row of a number (values, angles, index) whose text is no number (KxNumberField::IsNumber, ","
    /// allowed), which Read would take as its digits or 0; -1 when there is none.
    static int FirstRowNotANumber(KxListCtrl& list);

    /// The label of a row (with the angle unit where the row has one).
    static QString Label(int row);
    /// The value text of a row.
    static QString Value(KxInstrument& record, int row);
    /// "%3B/%4Y" of a calibration date (KxTime day number), e.g. "Jun/2015"; empty without a date (below day 1).
    static QString FormatMonth(double day);
    /// The calibration month of a text read as month and year ("Jun/2015", "06.2015"); 0 when none.
    static double ReadMonth(const QString& text);
    /// True when the user's angle unit is degrees.
    static bool InDegrees();
};
