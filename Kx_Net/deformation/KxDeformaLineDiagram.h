#pragma once
// KxDeformaLineDiagram: the deformation wizard's line diagrams: for a polyline of the current project whose
// vertices are matched points, the change of one coordinate component (1 easting, 2 northing, 4 elevation) of each
// vertex in every epoch against the chainage along the line, one polyline per epoch, on a new sheet. The chainage
// runs at the longitudinal scale, the changes (in the wizard's units: lengths since the first epoch, or velocities
// since the previous one) at the vertical scale. The sheet is at least 17.4 cm wide; the legend lists the epochs.
// In a deformation analysis that labels its significant points, their columns and marks go to "SIGNIFICANT".
//
// Sheet lengths are centimetres, the sheet's y upwards from its lower edge. UI thread only.

#include "deformation/KxCompareLists.h"

#include <QHash>
#include <QString>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

class KxDrawBase;
class KxEpochSet;
class KxNetSheetTarget;

class KxDeformaLineDiagram
{
public:
    /// What every line diagram shares: the title (and whether it goes in front of the sheet names), the units,
    /// the scale denominators along the line and of the changes.
    struct Settings
    {
        QString title;
        bool titleInNames = false;
        KxCompareLists::Units units;
        double longitudinalScale = 1000;
        double verticalScale = 1;
        /// A deformation analysis labels its significantly displaced points: their columns go to the layer
        /// "SIGNIFICANT" and a strip above the plot marks them.
        bool significant = false;
    };

    /// Over the epoch set, drawing onto new sheets of the target (both must outlive the diagram).
    KxDeformaLineDiagram(KxEpochSet& set, KxNetSheetTarget& sheets, Settings settings);

    /// The point indices (current project) of the line's vertices that are matched points of the reference epoch,
    /// in line order; their number.
    std::int64_t GetLineVertices(std::int64_t line, std::vector<std::int64_t>& vertices) const;
    /// The plan length (m) through those vertices.
    double GetLineLength(std::int64_t line) const;
    /// Over those vertices the smallest and largest change of the component (both from 0); largest minus smallest.
    double GetLineChangeRange(std::int64_t line, int component, double& smallest, double& largest) const;
    /// The chainage (m) of each listed vertex from the first.
    std::vector<double> GetChainages(const std::vector<std::int64_t>& vertices) const;
    /// The change of the component of the named point in the epoch in the display units; false when the epoch
    /// does not hold the point.
    bool GetChange(const QString& name, int component, int epoch, double& change) const;
    /// One diagram; 1 when its sheet was made, 0 without a sheet.
    int Draw(std::int64_t line, int component);

private:
    /// The matched row of a point name (as the store holds it), or -1; the names are indexed once.
    std::int64_t RowOf(const QString& name) const;
    /// The line's vertices as GetLineVertices lists them and the matched row of each.
    void GetLineRows(std::int64_t line, std::vector<std::int64_t>& vertices, std::vector<std::int64_t>& rows) const;
    /// The change of the component of every row in every epoch (row by row, the epochs of a row side by side);
    /// empty where the epoch does not hold the row's point.
    std::vector<std::optional<double>> GetRowChanges(const std::vector<std::int64_t>& rows, int component) const;
    /// The smallest and largest of the changes (both from 0); largest minus smallest.
    static double ChangeRange(const std::vector<std::optional<double>>& changes, double& smallest, double& largest);
    /// The change of the component of the row in the epoch in the display units; false when the epoch does not
    /// hold the row's point.
    bool GetRowChange(std::int64_t row, int component, int epoch, double& change) const;
    /// Draws onto a sheet in sheet centimetres: a sheet's elements lie in them, as the drawing view shows and prints
    /// them (its placement only tells where the sheet lies over the world).
    struct Pen
    {
        KxDrawBase& sheet;
        void Line(double x1, double y1, double x2, double y2) const;
        void Rectangle(double x1, double y1, double x2, double y2) const;
        void Text(double x, double y, double height, const QString& text, int align, double angle = 0) const;
        void Symbol(int number, double x, double y, double size, const QString& label) const;
    };
    double SheetLength(double value, double scale) const;
    void DrawHeader(const Pen& pen, double width, double top, const QString& lineName, int component) const;
    void DrawLegendRow(const Pen& pen, int epoch, double y, double projectColumn) const;
    /// The value ticks of the change axis at chainage 0 from lo to hi, change 0 at zeroY.
    void DrawValueTicks(const Pen& pen, double lo, double hi, double zeroY) const;
    /// The component's coordinate text of the row in the first epoch holding it.
    QString ZeroValue(std::int64_t row, int component) const;
    /// The open outline of the strip above the plot and a downward arrow over each significant vertex column.
    void DrawSignificanceStrip(const Pen& pen, double width, double top, const std::vector<double>& columns,
                               const std::vector<bool>& significant) const;

    KxEpochSet& m_set;
    KxNetSheetTarget& m_sheets;
    Settings m_settings;
    mutable std::unordered_map<QString, std::int64_t> m_rows;
};
