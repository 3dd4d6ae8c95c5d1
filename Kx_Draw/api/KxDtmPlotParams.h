#pragma once
// KxDtmPlotParams: the layout parameters of a gradient sheet and its bands as the alignment drawing reads them -
// the values of the axis-plot table (kind 2) and the profile-plot table (kind 0) by row, and the station and
// elevation texts of the sheet's text rows. The drawing's profile layouts implement it (KxProfPlotParams, over a
// KxProfParam), so the face lives with the drawing; CreateStandard gives one with the standard tables, which the
// gradient sheets of the terrain library's project view use.
//
// Units as the tables give them: lengths in centimetres on the sheet (sizes stored in millimetres arrive in
// centimetres), angles in degrees, switches, colours, line types and symbols as stored.

#include <QString>
#include <memory>

class KxDtmPlotParams
{
public:
    virtual ~KxDtmPlotParams() = default;

    /// The value of `row` in the table of `kind` (2 axis plot, 0 profile plot); 0 for a row without one.
    virtual double GetValue(int kind, int row) const = 0;
    /// Gives the row the value in the unit GetValue answers; 0 for a row without a value.
    virtual int SetValue(int kind, int row, double value) = 0;
    /// The station text of a text row (empty: no text).
    virtual QString FormatStation(double station) const = 0;
    /// The elevation text of a text row (empty: no text).
    virtual QString FormatElevation(double elevation) const = 0;

    /// A parameter set of its own with the drawing's standard axis-plot and longitudinal profile-plot tables.
    static std::unique_ptr<KxDtmPlotParams> CreateStandard();
};
