#pragma once
// KxProfParam: the layout parameters of profile plots, as typed tables read by row - kind 0 the profile plot as a
// whole, kind 1 the bands of the band stack (one table per band), kind 2 the axis plot (the gradient of an
// alignment with its bands under a profile plot or on a gradient sheet). A fresh set is empty; PrepareParams and
// PrepareAxisParams load the standard tables of kinds 0 and 2. The sheet of a profile layout template owns one and
// deletes it with itself.
//
// Every row has a type that fixes its unit: 1 switch and 2 integer, 3 length in centimetres on the sheet, 4 colour
// (a pen word, -1 not drawn), 5 line type, 6 symbol, 7 angle in degrees, 8 size kept in millimetres and answered in
// centimetres; type 0 is a free row without a value.
//
// Not held yet: the band tables of kind 1 and the reading of a parameter file (both answer 0).
//
// UI thread only.

#include <cstdint>
#include <vector>

class KxProfParam
{
public:
    /// The tables.
    enum Kind
    {
        kProfilePlot = 0,
        kBands = 1,
        kAxisPlot = 2
    };
    /// The row types.
    enum RowType
    {
        kFree = 0,
        kSwitch = 1,
        kInteger = 2,
        kLength = 3,
        kColour = 4,
        kLineType = 5,
        kSymbol = 6,
        kAngle = 7,
        kSize = 8
    };

    KxProfParam() = default;
    virtual ~KxProfParam() = default;

    /// The value of the row of the table of `kind` (band: the band of kind 1): 1 when the row has one, else 0 and
    /// the value is left alone. The integer form serves integers, switches, line types and symbols, and answers the
    /// integer part of other rows; sizes of type 8 arrive in centimetres in the double form.
    int GetValue(int kind, int row, int& value, int band = 0) const;
    /// The colour of the row (a pen word; -1 gives 0xFFFFFFFF).
    int GetValue(int kind, int row, std::uint32_t& colour, int band = 0) const;
    int GetValue(int kind, int row, double& value, int band = 0) const;
    /// Gives the row a value in its stored unit (sizes of type 8 in millimetres); 0 for a row without a value.
    int SetValue(int kind, int row, double value, int band = 0);
    /// The type of the row (kFree for a row without a value).
    int GetType(int kind, int row, int band = 0) const;

    /// Loads the standard profile-plot table (kind 0) of a plot of `bands` bands the first time; later calls keep
    /// the values set since. 1 when the table is there; 0 with fromFile set (no parameter file is read yet).
    int PrepareParams(int bands, int fromFile, int keep);
    /// Loads the standard axis-plot table (kind 2) the first time, as PrepareParams does.
    int PrepareAxisParams(int bands, int fromFile, int keep);

private:
    struct Row
    {
        int type = kFree;
        double value = 0.0;
    };

    const Row* Find(int kind, int row, int band) const;
    Row* Find(int kind, int row, int band);

    std::vector<Row> m_profilePlot;
    std::vector<Row> m_axisPlot;
};
