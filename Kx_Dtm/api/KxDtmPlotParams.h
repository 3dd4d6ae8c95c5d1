#pragma once
// KxDtmPlotParams: the layout parameters of a gradient sheet and its bands as the alignment drawing reads them -
// the values of the axis-plot table (kind 2) and the profile-plot table (kind 0) by row, and the station and
// elevation texts of the sheet's text rows. The drawing's parameter sets implement it; without one the alignment
// drawing uses its built-in defaults (KxAxisSheetParams).
//
// Units as the tables give them: lengths in centimetres on the sheet (sizes stored in millimetres arrive in
// centimetres), angles in degrees, switches, colours, line types and symbols as stored.

#include <QString>

class KxDtmPlotParams
{
public:
    virtual ~KxDtmPlotParams() = default;

    /// The value of `row` in the table of `kind` (2 axis plot, 0 profile plot).
    virtual double GetValue(int kind, int row) const = 0;
    /// The station text of a text row (empty: no text).
    virtual QString FormatStation(double station) const = 0;
    /// The elevation text of a text row (empty: no text).
    virtual QString FormatElevation(double elevation) const = 0;
};
