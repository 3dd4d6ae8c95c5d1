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
// The band tables of kind 1 come with PrepareParams, one per band. Without a layout file the bands are stacked 2 cm
// each, the first band on top, and the profile-plot row 34 (the top of the band table) is their height. Of a layout
// file ("*.PRM") only the band numbers of its band rows are read (GetBands); its other rows are not held yet, and a
// layout with a file draws with the standard tables.
//
// UI thread only.

#include <QString>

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

    /// The number of band tables a layout holds at most.
    static constexpr int kMaxBands = 20;
    /// The height of one band of the standard layout (cm).
    static constexpr double kBandHeight = 2.0;

    KxProfParam() = default;
    virtual ~KxProfParam() = default;
    KxProfParam(const KxProfParam&) = default;
    KxProfParam& operator=(const KxProfParam&) = default;
    /// Takes over every table and the file name of the other layout.
    void Copy(const KxProfParam& other) { *this = other; }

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

    /// Loads the standard profile-plot table (kind 0) the first time, later calls keep the values set since; with
    /// `bands` of 1 or more the band tables (kind 1) of that many bands too: new bands with the standard rows,
    /// stacked 2 cm each without a layout file, row 34 then the height of the stack. 1 when the tables are there;
    /// 0 with fromFile set and no layout file named.
    int PrepareParams(int bands, int fromFile, int keep);
    /// The horizon tables: the layout keeps none of its own (the object types draw the horizons); 1, or 0 as
    /// PrepareParams.
    int PrepareHorizonParams(int bands, int fromFile, int keep) const;
    /// Loads the standard axis-plot table (kind 2) the first time, as PrepareParams does.
    int PrepareAxisParams(int bands, int fromFile, int keep);
    /// The number of band tables held.
    int GetBandTableCount() const { return static_cast<int>(m_bands.size()); }
    /// The lowest height (cm) the layout draws at under the band table: the foot of its frame lines.
    double GetMinFootHeight() const { return 0.0; }

    /// The layout file (empty: the standard layout).
    void SetFileName(const QString& name, int /*reload*/) { m_fileName = name; }
    QString GetFileName() const { return m_fileName; }
    /// The highest band number (1-20) named by the band rows of the layout file ("RH" + band + "-" + row + "|" +
    /// value, or the older "R" + band + "-" form); 0 without file, for an empty or unreadable file.
    int GetBands() const;

private:
    struct Row
    {
        int type = kFree;
        double value = 0.0;
    };

    const Row* Find(int kind, int row, int band) const;
    Row* Find(int kind, int row, int band);

    void StackBands();

    std::vector<Row> m_profilePlot;
    std::vector<Row> m_axisPlot;
    std::vector<std::vector<Row>> m_bands;
    QString m_fileName;
};
